#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One entry of a container's loot pool: an item name or, with m_tag, a tag
// (the loot generator gives the flag its meaning), and the entry's relative
// weight in the roll. A plain record embedded by value; a new one has the
// empty name, no tag and weight 0.
class DravonLootItemEntry : public RTTIReflected<DravonLootItemEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootItemEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonLootItemEntry>& builder);

    NameString m_name;
    bool m_tag = false;
    u32 m_weight = 0;
};
