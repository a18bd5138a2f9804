#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/items/DravonInventoryContainer.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// One dweller out scavenging: who he is, what he carried when he left, what
// he brought back that he did not take, and when and how he comes home.
// A plain record held by value in the scavenge-return table and saved with
// it: "EntityGUID", "DwellerName", "InitialEquipment", "Loot",
// "ReturnTime", "DelayedReturn", "SeenByEnemies", in that order.
//
// A copy copies every field, the container deeply. Main thread only.
class DravonScavengerData : public RTTIReflected<DravonScavengerData, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengerData";
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengerData>& builder);

    DravonScavengerData() = default;
    DravonScavengerData(const DravonScavengerData& other) { *this = other; }
    DravonScavengerData& operator=(const DravonScavengerData& other);

    // The GUID of the dweller's entity, also the key of his saved entity
    // state in the home shelter.
    SimpleGUID m_entityGUID;
    NameString m_dwellerName;
    // What he carried when he left, by name and count.
    DravonInventoryContainer m_initialEquipment;
    // What he brought back that was not in m_initialEquipment.
    DynarraySafe<DravonSimpleItemListEntry> m_loot;
    // The campaign day, with a fraction, at which he comes back; 0 until the
    // night's end sets it (due at once).
    float m_returnTime = 0.0f;
    // The night's time ran out with him outside a safe-return area.
    bool m_delayedReturn = false;
    // An enemy had him in range when the night ended.
    bool m_seenByEnemies = false;
};
