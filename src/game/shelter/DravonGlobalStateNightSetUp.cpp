// The campaign state's part of the night set-up: the carried dwellers'
// records and the preparation of a location scene for a visit.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

#include <cmath>

DravonGameStateEntityState* DravonGlobalState::FindDwellerRecord(const SimpleGUID& dwellerGUID)
{
    if (dwellerGUID.IsNull())
        return nullptr;
    for (DravonGameStateEntityState& record : m_dwellers)
    {
        if (record.m_guid == dwellerGUID)
            return &record;
    }
    return nullptr;
}

void DravonGlobalState::RebuildDwellerSnapshot()
{
    RecordGameSystemCall("DravonGlobalState::RebuildDwellerSnapshot");
}

void DravonGlobalState::PrepareLocation(const NameString& sceneName, float timeLimit,
                                        const SimpleGUID& scavengerGUID, const SimpleGUID& templateGUID)
{
    (void)sceneName;
    (void)scavengerGUID;
    (void)templateGUID;
    RecordGameSystemCall("DravonGlobalState::PrepareLocation");
    // A limit the night's clock cannot divide by would end the night at
    // once or never: it counts as no time.
    m_scavengeTime = std::isfinite(timeLimit) && timeLimit > 0.0f ? timeLimit : 0.0f;
}
