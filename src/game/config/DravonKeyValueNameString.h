#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// A pair of names, "Key" and "Value": a small lookup entry embedded by value
// in lists that map one name to another (a quantity tag to the text key of
// its line, a location to its scene version). Lookups compare the interned
// handles; the first matching entry wins.
class DravonKeyValueNameString : public RTTIReflected<DravonKeyValueNameString, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonKeyValueNameString";
    static void RegisterRTTI(RTTIClassBuilder<DravonKeyValueNameString>& builder);

    bool operator==(const DravonKeyValueNameString& other) const
    {
        return m_key == other.m_key && m_value == other.m_value;
    }

    NameString m_key;
    NameString m_value;
};
