#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "reflection/RTTIRegistration.h"

// The script of one war, as the scenarios configuration lists it. So far it
// carries what the loot placement consults: its name and the items never
// placed into containers; the scenario code brings the rest.
class DravonTimelineDef : public RTTIReflected<DravonTimelineDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimelineDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonTimelineDef>& builder);

    // Whether `itemName` is among m_bannedItemsFromScavenge (interned).
    bool IsBannedFromScavenge(const NameString& itemName) const;

    NameString m_name;
    // Item names the loot generator never places into containers.
    DynarraySafe<NameString> m_bannedItemsFromScavenge;
};
