#pragma once
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SerializationMode.h"
#include "reflection/properties/TypedProperty.h"

// An enumeration held in an unsigned integer member of type V (u32 or u8;
// flag kPropertyEnumerated, extra data: the value names, a null-terminated
// table) whose text form is the value's name, so that the XML form writes
// and reads "Video" rather than 0. The binary form is the plain V, and type
// code and flags are those of any enumerated V, so the layout check value
// does not change.
//
// Reading text: a value name (exact, the first match wins) gives its index;
// a decimal number that V can hold is taken as the value itself (older
// sources wrote numbers); anything else is logged as a warning and leaves
// the value as it was. Writing text: the value's name, or its number when no
// name covers it.
template <class V> class EnumeratedValuePropertyOf final : public RTTIDirectAccessTypedProperty<V>
{
public:
    EnumeratedValuePropertyOf(const char* name, const char* const* valueNames, const char* helpText)
        : RTTIDirectAccessTypedProperty<V>(name, kPropertyEnumerated, valueNames, helpText)
    {
    }

    void FromString(void* object, const char* text) const override;
    u32 ToString(const void* object, char* buffer, u32 size) const override;

    // The name of `value`, or null when the table has none for it.
    const char* FindValueName(u32 value) const;
    // The index of the value named `text`; false when no value has that name.
    bool FindValue(const char* text, u32& value) const;

private:
    const char* const* ValueNames() const { return static_cast<const char* const*>(this->GetExtraData()); }
};

// Defined for these two in EnumeratedValueProperty.cpp.
extern template class EnumeratedValuePropertyOf<u32>;
extern template class EnumeratedValuePropertyOf<u8>;
using EnumeratedValueProperty = EnumeratedValuePropertyOf<u32>;

// Registers `member` as an enumeration stored by the names in `valueNames`.
template <class T, class V>
RTTIPropertyHandle AddEnumeratedValue(RTTIClassBuilder<T>& builder, const char* key, V T::*member,
                                      const char* const* valueNames, const char* helpText = nullptr)
{
    return builder.AddCustom(new EnumeratedValuePropertyOf<V>(key, valueNames, helpText), member);
}
