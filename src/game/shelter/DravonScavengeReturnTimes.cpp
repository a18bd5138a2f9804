// The night's end: every scavenger's return time.
#include "game/shelter/DravonScavengeReturnSystem.h"

#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "core/random/RandomLCG.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <cmath>

namespace ScavengeReturnTimes
{
constexpr const char* kSafeAreaName = "SafeReturnTrigger";
// Just below 0.8 / 65536 in single precision: a 16-bit draw spreads over
// [0.1, 0.9).
constexpr float kDrawScale = 1.22070305e-05f;

// The delay of a night whose time ran out, in days: between the two bounds,
// the outer tenths excluded, plus one. One draw for every dweller.
float DrawDelay()
{
    const DravonMainParams& params = GetDravonMainParams();
    const float u = static_cast<float>(RandomLCG());
    const float e = 0.1f + u * kDrawScale;
    const float delay =
        (1.0f - e) * params.m_scavengeReturnInDaysMax + e * params.m_scavengeReturnInDaysMin + 1.0f;
    // Bounds that give no day to count (not a number, or a delay before the
    // night's end) would keep the scavenger away for good or bring him back
    // before he left: he is due the next morning but one instead.
    if (!std::isfinite(delay) || delay < 0.0f)
    {
        GameConsole::PrintWarningMessage(0, "[WARNING] [DravonScavengeReturnSystem] The return bounds %f and %f "
                                            "give no delay: the scavenger returns in a day",
                                         params.m_scavengeReturnInDaysMin, params.m_scavengeReturnInDaysMax);
        return 1.0f;
    }
    return delay;
}

// Whether `point` lies, bounds included, in the world-aligned box around
// one of the safe areas.
bool IsInSafeArea(const Dynarray<Entity*>& safeAreas, const Vector& point)
{
    for (Entity* area : safeAreas)
    {
        BoundingBox4 box = BoundingBox4::INVALID;
        box.Expand3D(area->GetLocalBounds(), area->GetGlobalLocationMatrix());
        if (box.Inside3D(point))
            return true;
    }
    return false;
}

// Every live game entity of the enemy group, held weakly: an answer may
// change the scene.
void CollectWatchers(DynarraySafe<SafePointer<DravonGameEntity>>& out)
{
    for (Entity* entity : GetLiveEntities())
    {
        if (entity == nullptr || !entity->IsInGroups(DRAVON_GROUP_ENEMY))
            continue;
        if (DravonGameEntity* watcher = DravonGameEntity::From(entity))
            out.Add(SafePointer<DravonGameEntity>(watcher));
    }
}

// Whether a watcher, asked in turn, has `dweller` in sight.
bool IsSeen(const DynarraySafe<SafePointer<DravonGameEntity>>& watchers, DravonGameEntity& dweller)
{
    for (const SafePointer<DravonGameEntity>& slot : watchers)
    {
        DravonGameEntity* watcher = slot.Get();
        if (watcher == nullptr)
            continue;
        DravonInRangeQuery query;
        query.Subject = &dweller;
        watcher->SendGameEvent(DRAVON_EVENT_ISINRANGE, &query, true);
        if (query.InSight)
            return true;
    }
    return false;
}
} // namespace ScavengeReturnTimes

bool DravonScavengeReturnSystem::SetReturnTimes(bool timeRanOut)
{
    RecordGameSystemCall("DravonScavengeReturnSystem::SetReturnTimes");
    const float delay = timeRanOut ? ScavengeReturnTimes::DrawDelay() : 0.0f;
    Dynarray<Entity*> safeAreas;
    GetEntityManager().FindEntitiesByName(ScavengeReturnTimes::kSafeAreaName, safeAreas);
    DynarraySafe<SafePointer<DravonGameEntity>> watchers;
    ScavengeReturnTimes::CollectWatchers(watchers);

    const float today = static_cast<float>(GetDravonGlobalState().GetCurrentDay());
    bool anyDelayed = false;
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    if (const DravonScene* scene = GetRunningDravonScene())
        scene->CopyDwellers(dwellers);
    for (const SafePointer<DravonGameEntity>& slot : dwellers)
    {
        DravonGameEntity* dweller = slot.Get();
        if (dweller == nullptr)
            continue;
        bool delayed = timeRanOut;
        float days = delay;
        if (ScavengeReturnTimes::IsInSafeArea(safeAreas, dweller->GetGlobalPosition()))
        {
            delayed = false;
            days = 0.0f;
        }
        const bool seen = ScavengeReturnTimes::IsSeen(watchers, *dweller);
        anyDelayed = anyDelayed || delayed;
        for (DravonScavengerData& record : m_table)
        {
            if (!(record.m_entityGUID == dweller->GetGUID()))
                continue;
            record.m_returnTime = today + days;
            record.m_delayedReturn = delayed;
            record.m_seenByEnemies = seen;
            break;
        }
    }
    SortByReturnTime();
    return anyDelayed;
}
