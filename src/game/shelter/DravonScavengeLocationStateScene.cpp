// A location state's capture of the running scene and its restore.
#include "game/shelter/DravonScavengeLocationState.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"

#include <cmath>

namespace ScavengeLocationCapture
{
// The share of the location searched, 0 to 1: the seen floor area weighted
// by `areaWeight`, plus (once the location's first item count is known) the
// share of its item stacks taken weighted by `itemsWeight`.
float Progress(double explored, double total, u32 itemsLeft, u32 originalItems, float areaWeight, float itemsWeight)
{
    double progress = total > 0.0 ? explored / total * areaWeight : areaWeight;
    if (originalItems != 0)
        progress += (1.0 - static_cast<double>(itemsLeft) / static_cast<double>(originalItems)) * itemsWeight;
    const double weights = static_cast<double>(areaWeight) + static_cast<double>(itemsWeight);
    // Weights that sum to nothing (or are not numbers) measure nothing: no
    // progress rather than a division by zero on the scavenge map.
    if (!(std::fabs(weights) > 0.0) || !std::isfinite(weights))
        return 0.0f;
    const double share = progress / weights;
    return std::isfinite(share) ? static_cast<float>(share) : 0.0f;
}
} // namespace ScavengeLocationCapture

void DravonScavengeLocationState::Capture()
{
    RecordGameSystemCall("DravonScavengeLocationState::Capture");
    DravonGlobalState& campaign = GetDravonGlobalState();
    m_entities.CaptureScene();

    DravonScene* scene = GetRunningDravonScene();
    const u32 areaCount = scene != nullptr ? static_cast<u32>(scene->GetFloorAreas().Size()) : 0u;
    const u32 itemsLeft = scene != nullptr ? campaign.CountLocationItems() : 0u;
    m_roomVisibilityFlags.Resize(areaCount);
    double total = 0.0;
    double explored = 0.0;
    for (u32 i = 0; i < areaCount; ++i)
    {
        const FloorArea& area = scene->GetFloorAreas()[static_cast<i32>(i)];
        const double size = (static_cast<double>(area.Box.max[0]) - static_cast<double>(area.Box.min[0])) *
                            (static_cast<double>(area.Box.max[2]) - static_cast<double>(area.Box.min[2]));
        total += size;
        if (area.Seen)
        {
            m_roomVisibilityFlags.Set(i, true);
            explored += size;
        }
    }

    if (scene != nullptr)
        scene->CopyPreservedAIValues(m_preservedAIValues);
    else
        m_preservedAIValues.Clear();

    const DravonMainParams& params = GetDravonMainParams();
    m_scavengeProgress =
        ScavengeLocationCapture::Progress(explored, total, itemsLeft, m_originalItemCount,
                                          params.m_scavengeProgressAreaWeight, params.m_scavengeProgressItemsWeight);

    // Every dead enemy joins the removed ones, even when it is listed
    // already: the list only ever answers "is it listed".
    DynarraySafe<SafePointer<DravonGameEntity>> enemies;
    DravonScene::CollectLiveGameEntitiesInGroups(DRAVON_GROUP_ENEMY, enemies);
    for (const SafePointer<DravonGameEntity>& enemy : enemies)
    {
        if (enemy.Get() != nullptr && enemy->IsDead())
            m_removedEntities.Add(enemy->GetGUID());
    }

    m_visitedOnDay = campaign.GetCurrentDay();
}

void DravonScavengeLocationState::Restore()
{
    RecordGameSystemCall("DravonScavengeLocationState::Restore");
    m_entities.RestoreComponentStates();
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    DynarraySafe<FloorArea>& areas = scene->GetFloorAreas();
    // A scene file changed since the capture has other floor areas: its
    // stored flags would mark the wrong ones.
    if (static_cast<u32>(areas.Size()) == m_roomVisibilityFlags.GetBitCount())
    {
        for (i32 i = 0; i < areas.Size(); ++i)
            areas[i].Seen = m_roomVisibilityFlags.Get(static_cast<u32>(i));
        GetDravonFieldOfVision().SubmitVisibilityAreas();
    }
    scene->RestorePreservedAIValues(m_preservedAIValues);
}
