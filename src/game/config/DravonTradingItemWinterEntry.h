#pragma once
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// One item entry of the winter configuration: the item's name. A plain
// record held by value.
class DravonTradingItemWinterEntry : public RTTIReflected<DravonTradingItemWinterEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTradingItemWinterEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonTradingItemWinterEntry>& builder);

    NameString m_name;
};
