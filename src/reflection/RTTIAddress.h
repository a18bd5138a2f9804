#pragma once
#include "reflection/RTTIPolyBaseClass.h"

#include <type_traits>

// Property member offsets are measured from an object's reflected address:
// its RTTIPolyBaseClass subobject for polymorphic objects, its
// RTTIPropertiesBase subobject for plain records. Every level of one object
// therefore shares one address, whatever other bases the class has.
template <class T>
concept RTTIReflectedClass =
    std::is_base_of_v<RTTIPolyBaseClass, T> || std::is_base_of_v<RTTIPropertiesBase, T>;

template <class T>
using RTTIRootOf =
    std::conditional_t<std::is_base_of_v<RTTIPolyBaseClass, T>, RTTIPolyBaseClass, RTTIPropertiesBase>;

template <RTTIReflectedClass T> void* RTTIObjectAddress(T* object)
{
    return static_cast<RTTIRootOf<T>*>(object);
}

template <RTTIReflectedClass T> const void* RTTIObjectAddress(const T* object)
{
    return static_cast<const RTTIRootOf<T>*>(object);
}

template <RTTIReflectedClass T> T* RTTIObjectFromAddress(void* address)
{
    return static_cast<T*>(static_cast<RTTIRootOf<T>*>(address));
}

template <RTTIReflectedClass T> const T* RTTIObjectFromAddress(const void* address)
{
    return static_cast<const T*>(static_cast<const RTTIRootOf<T>*>(address));
}
