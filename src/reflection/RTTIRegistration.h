#pragma once
#include "core/containers/Dynarray.h"
#include "core/memory/Memory.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/properties/DynarrayProperty.h"
#include "reflection/properties/EntityPointerProperties.h"
#include "reflection/properties/MemoryBlockProperty.h"
#include "reflection/properties/ObjectProperties.h"
#include "reflection/properties/ScriptValueProperty.h"
#include "reflection/properties/TypedProperty.h"

#include <new>
#include <type_traits>

// Registration of reflected classes.
//
// A reflected class derives through RTTIReflected, which takes its reflected
// base as a template argument (so the compiler checks it) and supplies
// GetRTTIClass:
//
//     class Lamp : public RTTIReflected<Lamp, Entity>
//     {
//     public:
//         static constexpr const char* kRTTIClassName = "Lamp";
//         static void RegisterRTTI(RTTIClassBuilder<Lamp>& builder)
//         {
//             builder.SetVersion(2);
//             builder.Add("Colour", &Lamp::m_colour);
//             builder.Add("Flicker", &Lamp::m_flicker).SinceVersion(2);
//         }
//         ...
//     };
//
// and one line in its .cpp builds the record before main:
//
//     static const RTTIRegistration<Lamp> s_lampRegistration;
//
// Records are built on first request, bases first, so static initialisers
// may run in any order. A class that must not be created by name declares
// `static constexpr bool kRTTICreatable = false;`.

template <class T> const RTTIClass* GetRTTIClassOf();

namespace rtti_detail
{
template <class T>
constexpr bool IsRoot = std::is_same_v<T, RTTIPolyBaseClass> || std::is_same_v<T, RTTIPropertiesBase>;

template <class T> constexpr bool IsCreatable()
{
    if constexpr (requires { T::kRTTICreatable; })
    {
        return T::kRTTICreatable;
    }
    else
    {
        return !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    }
}

// Classes created by name through the class factory; a class that has a
// create function but must not be made by name declares
// `static constexpr bool kRTTIInClassFactory = false;`.
template <class T> constexpr bool IsInClassFactory()
{
    if constexpr (requires { T::kRTTIInClassFactory; })
    {
        return T::kRTTIInClassFactory;
    }
    else
    {
        return true;
    }
}

template <class T> void* CreateInStorage(void* storage)
{
    if constexpr (IsCreatable<T>())
    {
        T* object = storage != nullptr ? new (storage) T() : new T();
        return object != nullptr ? RTTIObjectAddress(object) : nullptr;
    }
    else
    {
        (void)storage;
        return nullptr;
    }
}

template <class T> RTTIPolyBaseClass* CreateByClassId(i32)
{
    return new T();
}

// Offset of a member from the class's reflected address, measured on
// uninitialised storage (nothing is constructed or read).
template <class T, class M> u32 MemberOffset(M T::*member)
{
    alignas(T) static unsigned char s_storage[sizeof(T)];
    T* object = reinterpret_cast<T*>(s_storage);
    const auto* base = static_cast<const unsigned char*>(RTTIObjectAddress(object));
    return static_cast<u32>(reinterpret_cast<const unsigned char*>(&(object->*member)) - base);
}

// SafePointer<E> (value) and DynarraySafe<SafePointer<E>> (kIsArray) of an
// entity class E.
template <class> struct EntitySafePointerParts : std::false_type
{
    static constexpr bool kIsArray = false;
};
template <RTTISafeEntityClass E> struct EntitySafePointerParts<SafePointer<E>> : std::true_type
{
    static constexpr bool kIsArray = false;
    using EntityClass = E;
};
template <RTTISafeEntityClass E> struct EntitySafePointerParts<DynarraySafe<SafePointer<E>>> : std::false_type
{
    static constexpr bool kIsArray = true;
    using EntityClass = E;
};

template <class> struct DynarrayParts : std::false_type
{
};
template <class E, class Manager> struct DynarrayParts<Dynarray<E, Manager>> : std::true_type
{
    using Element = E;
};
} // namespace rtti_detail

// Lets a registration mark the property just added.
class RTTIPropertyHandle
{
public:
    explicit RTTIPropertyHandle(RTTIClass* record) : m_record(record) {}
    // The class version in which the property appeared.
    RTTIPropertyHandle& SinceVersion(u32 version)
    {
        m_record->SetLastPropertyVersion(version);
        return *this;
    }

private:
    RTTIClass* m_record;
};

// Adds T's properties to its record, in declaration order. The member's type
// picks the property kind; kinds that need more than a type have their own
// calls.
template <class T> class RTTIClassBuilder
{
public:
    explicit RTTIClassBuilder(RTTIClass* record) : m_record(record) {}

    RTTIClass* GetRecord() const { return m_record; }
    void SetVersion(u32 version) { m_record->SetVersion(version); }
    // The XML form writes this class's properties as attributes. Call before
    // adding properties.
    void SetAttributeForm()
    {
        m_record->SetRecordFlags(m_record->GetRecordFlags() | RTTIClass::kFlagAttributeForm);
    }

    // The class's summary of one object (RTTIClass::DisplayTextFunction).
    template <void (*Summary)(const T& object, char* buffer, u32 size)> void SetDisplayText()
    {
        m_record->SetDisplayTextFunction([](const void* object, char* buffer, u32 size)
                                         { Summary(*RTTIObjectFromAddress<T>(object), buffer, size); });
    }

    // A member of a value kind, an array of values, an embedded record, an
    // owned pointer to one, or an array of records or of owned pointers.
    // `extraData` is kind-specific (value names of enumerated integers).
    template <class M>
    RTTIPropertyHandle Add(const char* name, M T::*member, u32 flags = 0, const char* helpText = nullptr,
                           const void* extraData = nullptr)
    {
        RTTIProperty* property = MakeProperty<M>(name, flags, helpText, extraData);
        return Install(property, rtti_detail::MemberOffset(member));
    }

    // A fixed-size byte block (u8[N]).
    template <u32 N>
    RTTIPropertyHandle AddMemoryBlock(const char* name, u8 (T::*member)[N], u32 flags = 0,
                                      const char* helpText = nullptr)
    {
        return Install(new RTTIPureMemoryBlockProperty(name, flags, helpText, N),
                       rtti_detail::MemberOffset(member));
    }

    // A value reached through a getter and a setter.
    template <RTTIValueKind V>
    RTTIPropertyHandle AddSG(const char* name, typename RTTISGProperty<T, V>::Getter getter,
                             typename RTTISGProperty<T, V>::Setter setter, u32 flags = 0,
                             const char* helpText = nullptr)
    {
        return Install(new RTTISGProperty<T, V>(name, flags, nullptr, helpText, getter, setter), 0);
    }

    // A named script value (bool, i32, float or text) in the owner's list.
    template <class V>
    RTTIPropertyHandle AddScriptValue(const char* name, RTTIScriptValueList T::*list, u32 flags = 0,
                                      const char* helpText = nullptr)
    {
        return Install(new RTTISGOProperty<V>(name, flags, nullptr, helpText),
                       rtti_detail::MemberOffset(list));
    }

    // An owned pointer to an object of any factory class that is an E.
    template <class E>
    RTTIPropertyHandle AddPolyPointer(const char* name, E* T::*member, const char* baseClassName,
                                      u32 flags = 0, const char* helpText = nullptr)
    {
        return Install(new RTTIEmbeddedPolyObjectPointerProperty<E>(name, flags, helpText, baseClassName),
                       rtti_detail::MemberOffset(member));
    }

    // An array of owned pointers to objects of any factory class that is an
    // E; stored names leave out `classNamePrefix`.
    template <class E, class Manager>
    RTTIPropertyHandle AddPolyPointerArray(const char* name, Dynarray<E*, Manager> T::*member,
                                           const char* classNamePrefix, const char* baseClassName,
                                           u32 flags = 0, const char* helpText = nullptr)
    {
        using Property = RTTIDynarrayOfPolyObjectPointersProperty<E, Dynarray<E*, Manager>>;
        return Install(new Property(name, flags, helpText, classNamePrefix, baseClassName),
                       rtti_detail::MemberOffset(member));
    }

    // The same array, also carried by the XML form (one "Entry" per element
    // with its class name in "Class").
    template <class E, class Manager>
    RTTIPropertyHandle AddPolyPointerArrayInXML(const char* name, Dynarray<E*, Manager> T::*member,
                                                const char* classNamePrefix, const char* baseClassName,
                                                u32 flags = 0, const char* helpText = nullptr)
    {
        using Property = RTTIDynarrayOfPolyObjectPointersProperty<E, Dynarray<E*, Manager>>;
        auto* property = new Property(name, flags, helpText, classNamePrefix, baseClassName);
        if (property != nullptr)
        {
            property->SetCarriedInXML(true);
        }
        return Install(property, rtti_detail::MemberOffset(member));
    }

    // An array of owned E objects whose elements are made by `creator`
    // (handed the owning object's reflected address).
    template <class E, class Manager>
    RTTIPropertyHandle AddObjectPointerArray(const char* name, Dynarray<E*, Manager> T::*member,
                                             E* (*creator)(void* owner), u32 flags = 0,
                                             const char* helpText = nullptr)
    {
        using Property = RTTIDynarrayOfEmbeddedObjectPointersProperty<E, Dynarray<E*, Manager>>;
        return Install(new Property(name, flags | kPropertyUsesCreator, helpText, creator),
                       rtti_detail::MemberOffset(member));
    }

    // A pointer to an entity of class E reached through a getter and a
    // setter. `expectedKind` is a template type id (0: any kind).
    template <RTTIEntityClass E>
    RTTIPropertyHandle AddEntityPointer(const char* name, E* (*getter)(const T& owner),
                                        void (*setter)(T& owner, E* entity), u32 expectedKind = 0,
                                        u32 flags = 0, const char* helpText = nullptr)
    {
        return Install(
            new RTTIEntityPointerProperty<T, E>(name, flags, helpText, expectedKind, getter, setter), 0);
    }

    // A SafePointer<E> member, or a DynarraySafe of them, whose targets
    // must be of `expectedKind` (0: any kind).
    template <RTTISafeEntityClass E>
    RTTIPropertyHandle AddEntitySafePointer(const char* name, SafePointer<E> T::*member, u32 expectedKind,
                                            u32 flags = 0, const char* helpText = nullptr)
    {
        return Install(MakeEntitySafePointer<E>(name, flags, helpText, expectedKind),
                       rtti_detail::MemberOffset(member));
    }
    template <RTTISafeEntityClass E>
    RTTIPropertyHandle AddEntitySafePointer(const char* name, DynarraySafe<SafePointer<E>> T::*member,
                                            u32 expectedKind, u32 flags = 0, const char* helpText = nullptr)
    {
        return Install(new RTTIEntitySafePointerArrayProperty<E>(name, flags, helpText, expectedKind),
                       rtti_detail::MemberOffset(member));
    }

    // Any other descriptor, built by the caller; the builder sets its offset.
    template <class M> RTTIPropertyHandle AddCustom(RTTIProperty* property, M T::*member)
    {
        return Install(property, rtti_detail::MemberOffset(member));
    }
    RTTIPropertyHandle AddCustom(RTTIProperty* property) { return Install(property, 0); }

    RTTIPropertyHandle AddGroup(const char* name, i32 count, const char* helpText = nullptr)
    {
        return Install(new RTTIPropertyGroup(name, count, helpText), 0);
    }
    RTTIPropertyHandle AddSeparator() { return Install(new RTTIPropertySeparator(), 0); }

private:
    template <class M>
    static RTTIProperty* MakeProperty(const char* name, u32 flags, const char* helpText,
                                      const void* extraData)
    {
        if constexpr (rtti_detail::EntitySafePointerParts<M>::value)
        {
            using E = typename rtti_detail::EntitySafePointerParts<M>::EntityClass;
            return MakeEntitySafePointer<E>(name, flags, helpText, 0);
        }
        else if constexpr (rtti_detail::EntitySafePointerParts<M>::kIsArray)
        {
            using E = typename rtti_detail::EntitySafePointerParts<M>::EntityClass;
            return new RTTIEntitySafePointerArrayProperty<E>(name, flags, helpText, 0);
        }
        else if constexpr (RTTIValueKind<M>)
        {
            return new RTTIDirectAccessTypedProperty<M>(name, flags, extraData, helpText);
        }
        else if constexpr (RTTIReflectedClass<M>)
        {
            return new RTTIEmbeddedObjectProperty<M>(name, flags, extraData, helpText);
        }
        else if constexpr (std::is_pointer_v<M> && RTTIReflectedClass<std::remove_pointer_t<M>>)
        {
            return new RTTIEmbeddedObjectPointerProperty<std::remove_pointer_t<M>>(name, flags, extraData,
                                                                                   helpText);
        }
        else if constexpr (rtti_detail::DynarrayParts<M>::value)
        {
            using E = typename rtti_detail::DynarrayParts<M>::Element;
            if constexpr (RTTIValueKind<E>)
            {
                return new RTTIDynarrayProperty<E, M>(name, flags, extraData, helpText);
            }
            else if constexpr (RTTIReflectedClass<E>)
            {
                return new RTTIDynarrayOfEmbeddedObjectsProperty<E, M>(name, flags, extraData, helpText);
            }
            else
            {
                static_assert(std::is_pointer_v<E> && RTTIReflectedClass<std::remove_pointer_t<E>>,
                              "no property kind for this array's elements");
                return new RTTIDynarrayOfEmbeddedObjectPointersProperty<std::remove_pointer_t<E>, M>(
                    name, flags, helpText, nullptr);
            }
        }
        else
        {
            static_assert(sizeof(M) == 0, "no property kind for this member type");
            return nullptr;
        }
    }

    // The property reads the member as its untyped weak-pointer base, at the
    // member's own address.
    template <RTTISafeEntityClass E>
    static RTTIProperty* MakeEntitySafePointer(const char* name, u32 flags, const char* helpText,
                                               u32 expectedKind)
    {
        static_assert(std::is_standard_layout_v<SafePointer<E>> &&
                          sizeof(SafePointer<E>) == sizeof(SafePointerBase),
                      "a weak pointer is its untyped base");
        return new RTTIEntitySafePointerProperty(name, flags, helpText, expectedKind,
                                                 &RTTIEntitySafePointerProperty::IsOfClass<E>);
    }

    RTTIPropertyHandle Install(RTTIProperty* property, u32 offset)
    {
        if (property != nullptr)
        {
            property->SetMemberOffset(offset);
            m_record->AddProperty(property);
        }
        return RTTIPropertyHandle(m_record);
    }

    RTTIClass* m_record;
};

namespace rtti_detail
{
template <class T> const char* BaseClassName()
{
    // A class may name its record's base apart from its C++ base (the levels
    // between them then stay out of its record). Its own subclasses, which
    // see the name through it, keep their C++ base.
    if constexpr (
        requires { T::kRTTIRecordBaseName; } && !requires { T::Base::kRTTIRecordBaseName; })
    {
        return T::kRTTIRecordBaseName;
    }
    else if constexpr (IsRoot<typename T::Base>)
    {
        return kRootBaseClassName;
    }
    else
    {
        return T::Base::kRTTIClassName;
    }
}

template <class T> RTTIClass* BuildRecord()
{
    static_assert(RTTIReflectedClass<T>,
                  "a reflected class derives from RTTIPolyBaseClass or RTTIPropertiesBase");
    if constexpr (!IsRoot<typename T::Base>)
    {
        // The base's record first, so the base link and ancestor list resolve.
        GetRTTIClassOf<typename T::Base>();
    }
    auto* record = new RTTIClass();
    if (record == nullptr)
    {
        return nullptr;
    }
    record->Register(T::kRTTIClassName, BaseClassName<T>());
    if constexpr (std::is_base_of_v<RTTIPolyBaseClass, T> && IsCreatable<T>() && IsInClassFactory<T>())
    {
        record->SetClassId(
            ClassFactory::Register(T::kRTTIClassName, BaseClassName<T>(), &CreateByClassId<T>));
    }
    RTTIClassBuilder<T> builder(record);
    T::RegisterRTTI(builder);
    record->SetCreateFunction(IsCreatable<T>() ? &CreateInStorage<T> : nullptr);
    return record;
}
} // namespace rtti_detail

// T's class record, built on the first call (during static initialisation,
// through RTTIRegistration) and the same record afterwards.
template <class T> const RTTIClass* GetRTTIClassOf()
{
    static const RTTIClass* const s_record = rtti_detail::BuildRecord<T>();
    return s_record;
}

// Ties a reflected class to its base and supplies its record.
template <class Derived, RTTIReflectedClass BaseClass> class RTTIReflected : public BaseClass
{
public:
    using Base = BaseClass;
    using BaseClass::BaseClass;

    static const RTTIClass* GetStaticRTTIClass() { return GetRTTIClassOf<Derived>(); }
    // Overrides RTTIPolyBaseClass::GetRTTIClass for polymorphic classes.
    const RTTIClass* GetRTTIClass() const { return GetRTTIClassOf<Derived>(); }
};

// One static instance per class, in the class's .cpp, builds its record
// before main.
template <class T> struct RTTIRegistration
{
    RTTIRegistration() { GetRTTIClassOf<T>(); }
};
