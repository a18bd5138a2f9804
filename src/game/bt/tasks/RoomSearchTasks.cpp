/*
 * Lets agents search a building room by room, keeping the searched rooms and exhausted levels in a
 * group that belongs to the running scene. The first task puts the agent into a group and writes
 * level, room, direction and group id to its level data. The next-room task reads these back,
 * ranks the unsearched rooms by walking cost and changes level when nothing is left to choose. The
 * decorator marks the rooms the body passes through and signs the agent off at the end. Between
 * steps the group is known by its id alone, so it is looked up again and may be gone.
 */
#include "game/bt/tasks/RoomSearchTasks.h"

#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSearchGroup.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/triggers/TriggerEntity.h"

static const DravonTaskRegistration<BTTaskDravonEntityLookForEnemyDecorator> s_lookForEnemyRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom>
    s_firstLevelAndRoomRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel>
    s_nextRoomAtLevelRegistration;

namespace RoomSearchSteps
{
constexpr u32 kRoomSearchInput = kBehaviourPropertyListenable;

// The point comes by value, so the caller's position keeps its height; z is the vertical axis.
Vector Raised(Vector point, float lift)
{
    point.z += lift;
    return point;
}

// The agent's group: the running scene's group whose id its "LevelData"
// holds; null when there is none (any more).
DravonSearchGroup* FindAgentGroup(DravonScene& scene, const DravonLevelData& levelData)
{
    // Looking the group up by id lets an agent outlive it: once another member has dissolved the
    // group, the result is null and the callers treat the search as gone.
    return scene.GetSearchGroups().Find(levelData.groupId);
}

// The agent leaves `group`; a group without searchers is dissolved.
void LeaveGroup(DravonScene& scene, DravonSearchGroup& group, const DravonGameEntity* agent)
{
    // The removal comes first, so that the test below sees whether anyone but this agent is still
    // searching. The group may be gone on return; the callers do not touch it afterwards.
    group.RemoveSearcher(agent);
    if (!group.HasSearchers())
        scene.GetSearchGroups().Remove(group.GetId());
}

// The index of `area` among its own level's rooms; -1 when it is not one.
i32 RoomIndexOnItsLevel(const DravonScene& scene, const FloorArea& area)
{
    // A negative level would become a huge unsigned index in the cast below.
    if (area.Level < 0)
        return -1;
    const u32 level = static_cast<u32>(area.Level);
    for (i32 i = 0; i < scene.GetLevelFloorAreaCount(level); ++i)
    {
        // Rooms are told apart by address: `area` has to be the scene's own object, as a copy with
        // the same box would give -1.
        if (scene.GetLevelFloorArea(level, i) == &area)
            return i;
    }
    return -1;
}


// What limits the choice of rooms, read once per step.
struct RoomLimits
{
    // Negative numbers and a null trigger mean no limit, so a default-built object leaves the
    // choice unrestricted.
    float maxRange = -1.0f;
    i32 floorsUp = -1;
    i32 floorsDown = -1;
    TriggerEntity* trigger = nullptr;
};

// Whether the level walk may enter `level`: within the scene, not
// exhausted (levels outside the group's table count as exhausted) and
// within the floor limits counted from the start level.
bool MayEnterLevel(const DravonSearchGroup& group, const DravonLevelData& levelData, const RoomLimits& limits,
                   i32 level)
{
    if (group.IsLevelExhausted(level))
        return false;
    // With start level 3 and one floor down allowed, level 2 gives 1 and passes, level 1 gives 2
    // and is refused. For a level above the start the difference is negative, so this test
    // concerns the way down only and the next one the way up.
    if (limits.floorsDown >= 0 && levelData.startLevel - level > limits.floorsDown)
        return false;
    if (limits.floorsUp >= 0 && level - levelData.startLevel > limits.floorsUp)
        return false;
    return true;
}

// The first level from `from` in `direction` that the walk may enter; -1
// when none before the scene's end.
i32 NextLevel(const DravonSearchGroup& group, const DravonLevelData& levelData, const RoomLimits& limits,
              i32 levelCount, i32 from, i32 direction)
{
    // The scan steps over refused levels instead of stopping at them: from 1 upwards among four
    // levels, with 2 exhausted, it gives 3. `direction` has to be 1 or -1; with 0 a refused level
    // would be tested forever.
    for (i32 next = from + direction; next >= 0 && next < levelCount; next += direction)
    {
        if (MayEnterLevel(group, levelData, limits, next))
            return next;
    }
    return -1;
}

// The cost of walking `route` into `box`: its length up to the first point
// inside the box (the point raised by 0.5), the whole length when none is.
float RouteCostInto(const Dynarray<DravonRoutePoint>& route, const BoundingBox4& box)
{
    // RemainingLength counts down along the route, so the first point holds the full length and
    // the difference is the distance already walked: 12 in all with 4 left at the first point
    // inside costs 8. The route must not be empty.
    const float total = route[0].RemainingLength;
    for (const DravonRoutePoint& point : route)
    {
        if (box.Inside3D(
                Raised(point.Position, BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom::kSearchPointLift)))
            return total - point.RemainingLength;
    }
    return total;
}

// The room search on `level`: the cheapest reachable unsearched room (the
// lower index on equal costs), -1 when none. Rooms ruled out by range or
// trigger are marked searched on the way.
i32 CheapestRoom(DravonScene& scene, DravonSearchGroup& group, DravonGameEntity& agent,
                 const RoomLimits& limits, i32 level)
{
    const Dravon* world = scene.GetDravonObject();
    const Vector& origin = group.GetOrigin();
    const Vector from = agent.GetGlobalPosition();
    // Zero to begin with, so an agent that does not answer the event adds no mask bits.
    i32 additionalMask = 0;
    agent.SendGameEvent(DRAVON_EVENT_GETADDITIONALIGNOREMASK, &additionalMask, true);
    DravonNewMovementComponentEdgeEvaluator rules;
    rules.Walker = SafePointer<DravonGameEntity>(&agent);
    rules.UseScriptEvaluators = true;

    i32 chosen = -1;
    float chosenCost = 0.0f;
    Dynarray<DravonRoutePoint> route;
    const u32 levelIndex = static_cast<u32>(level);
    for (i32 room = 0; room < scene.GetLevelFloorAreaCount(levelIndex); ++room)
    {
        const FloorArea* area = scene.GetLevelFloorArea(levelIndex, room);
        // Marks made by other members count here too, which is what divides the rooms among the
        // searchers.
        if (area == nullptr || group.IsRoomSearched(level, room))
            continue;
        Vector centre;
        area->Box.GetCenter(centre);
        // Only y is flattened. x and z stay at the middle of the box, so the range, trigger and
        // route tests use a point at half the room's height, not on its floor.
        centre.y = 0.0f;
        centre.w = 1.0f;
        if (limits.maxRange >= 0.0f)
        {
            // Both sides are squared, which saves a root. The outer test has to keep a negative
            // range out, since squaring would turn -1 into a real limit of 1. The distance runs
            // from the group's origin, so the circle does not move along with the agent.
            if (SquaredDistanceXZ(centre, origin) > limits.maxRange * limits.maxRange)
            {
                // The mark goes to the shared group: a room ruled out by this agent's limits is
                // closed for the other members as well.
                group.MarkRoomSearched(level, room);
                continue;
            }
        }
        if (limits.trigger != nullptr && !limits.trigger->IsPositionInside(centre))
        {
            group.MarkRoomSearched(level, room);
            continue;
        }
        // Tested after the marking steps, so rooms outside the limits are closed even when there
        // is no world to find a route in.
        if (world == nullptr)
            continue;
        route.Clear();
        // A room without a route is passed over unmarked, so a later step on this level can try it
        // again. An empty route is refused because RouteCostInto reads the first point.
        if (!DravonPathSearch::FindPath(*world, from, centre, route, static_cast<u32>(additionalMask), -1.0f,
                                        false, false, &rules, -1, nullptr, false) ||
            route.IsEmpty())
            continue;
        const float cost = RouteCostInto(route, area->Box);
        // The first reachable room is taken whatever it costs, as chosenCost means nothing before
        // that. Afterwards only a strictly lower cost wins: costs 8, 5, 5 choose the second room.
        if (chosen < 0 || cost < chosenCost)
        {
            chosen = room;
            chosenCost = cost;
        }
    }
    return chosen;
}
} // namespace RoomSearchSteps

// ---- The decorator ----

void BTTaskDravonEntityLookForEnemyDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityLookForEnemyDecorator>& builder)
{
    (void)builder;
}

// The group is looked up on each update because another member may have dissolved it since the
// last one. Then nothing is marked and the branch simply runs on.
i32 BTTaskDravonEntityLookForEnemyDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonScene* scene = GetRunningDravonScene();
    const DravonLevelData* levelData =
        agent != nullptr ? GetLevelDataVariable(agent->GetAIBlackboard()) : nullptr;
    DravonSearchGroup* group = scene != nullptr && levelData != nullptr
                                   ? RoomSearchSteps::FindAgentGroup(*scene, *levelData)
                                   : nullptr;
    if (group == nullptr)
        return kBehaviourRunning;
    // Where the body is; the agent's own place for one without a body.
    const MeshEntity* body = agent->GetCollidableChild();
    const Vector at =
        RoomSearchSteps::Raised(body != nullptr ? body->GetGlobalPosition() : agent->GetGlobalPosition(),
                                BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom::kSearchPointLift);
    // Level and room come from the area found, not from the agent's level data, so a room merely
    // crossed on the way, even on another level, counts as searched.
    if (const FloorArea* area = scene->FindFloorAreaAt(at))
    {
        const i32 room = RoomSearchSteps::RoomIndexOnItsLevel(*scene, *area);
        if (room >= 0)
            group->MarkRoomSearched(area->Level, room);
    }
    return kBehaviourRunning;
}

// A normal and an interrupted end are treated alike. When the next-room task has already dissolved
// the group, the lookup gives null and nothing is left to do.
void BTTaskDravonEntityLookForEnemyDecorator::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    (void)interrupted;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonScene* scene = GetRunningDravonScene();
    const DravonLevelData* levelData =
        agent != nullptr ? GetLevelDataVariable(agent->GetAIBlackboard()) : nullptr;
    if (scene == nullptr || levelData == nullptr)
        return;
    if (DravonSearchGroup* group = RoomSearchSteps::FindAgentGroup(*scene, *levelData))
        RoomSearchSteps::LeaveGroup(*scene, *group, agent);
}

// ---- Starting a search ----

void BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom>& builder)
{
    using T = BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom;
    builder.Add("GoToTags", &T::m_goToTags, 0, "Tagi dla celu (nieuzywane przez zadanie)");
}

i32 BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonScene* scene = GetRunningDravonScene();
    if (agent == nullptr || scene == nullptr)
        return kBehaviourFailure;
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    DravonLevelData* levelData = GetLevelDataVariable(blackboard);
    if (levelData == nullptr)
        return kBehaviourFailure;
    const Vector at = RoomSearchSteps::Raised(agent->GetGlobalPosition(), kSearchPointLift);
    const i32 level = scene->GetLevelIndexAt(at);
    // Checked before any group is touched: a searcher added and then left behind by a failure
    // would keep the group from being dissolved.
    if (level < 0 || static_cast<u32>(level) >= scene->GetLevelCount())
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "[WARNING] [BTTaskDravonEntityLookForEnemyGetFirstLevelAndRoom] %s stands "
            "on no level of the scene; no search",
            agent->GetName().c_str());
        return kBehaviourFailure;
    }

    DravonSearchGroupRegistry& groups = scene->GetSearchGroups();
    // An agent that joins an existing group takes over its marks and its origin, so the range
    // limit is then measured from where that group was opened.
    DravonSearchGroup* group = groups.GetCount() == 0 ? groups.Open(at, *scene) : groups.Get(0);
    if (group == nullptr)
        return kBehaviourFailure;
    group->AddSearcher(agent);

    // The last room of the level holding the place; none leaves -1, so that
    // no room of an earlier search is marked on this level.
    i32 room = -1;
    for (i32 i = 0; i < scene->GetLevelFloorAreaCount(static_cast<u32>(level)); ++i)
    {
        const FloorArea* area = scene->GetLevelFloorArea(static_cast<u32>(level), i);
        // There is no break, so where boxes overlap the highest index wins: with rooms 1 and 3
        // around the point, 3 is recorded.
        if (area != nullptr && area->Box.Inside3D(at))
            room = i;
    }
    // This keeps the level walk from coming back here later. The next-room task still looks
    // through this level's rooms, because it begins with the level stored below before it asks for
    // another.
    group->MarkLevelExhausted(level);
    if (room >= 0)
        group->MarkRoomSearched(level, room);

    levelData->direction = 1;
    levelData->level = level;
    levelData->room = room;
    levelData->startRoom = room;
    levelData->startLevel = level;
    // The agent's link to its group: the decorator and the next-room task find the group through
    // this id.
    levelData->groupId = group->GetId();
    if (const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run))
        levelData->direction = at.z > target->GetGlobalPosition().z ? -1 : 1;

    PointGoToDestinationAt(blackboard, kBlackboardGoToDestination, at, true);
    return kBehaviourSuccess;
}

// ---- The next room ----

void BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel>& builder)
{
    using T = BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel;
    using RoomSearchSteps::kRoomSearchInput;
    // Start hands the names of these four inputs to the bound reads, so a name changed here has to
    // change there too.
    builder.Add("MaxRange", &T::m_maxRange, kRoomSearchInput,
                "Pokoje dalej niz tyle od poczatku poszukiwan sa pomijane; ujemna bez limitu");
    builder.Add("FloorsLimitUp", &T::m_floorsLimitUp, kRoomSearchInput,
                "Ile pieter w gore od startowego; ujemna bez limitu");
    builder.Add("FloorsLimitDown", &T::m_floorsLimitDown, kRoomSearchInput,
                "Ile pieter w dol od startowego; ujemna bez limitu");
    builder.Add("RangeTriggerName", &T::m_rangeTriggerName, kRoomSearchInput,
                "Trigger ograniczajacy poszukiwania do pokoi wewnatrz niego");
    builder.Add("GoToTags", &T::m_goToTags, 0, "Tagi dla celu (nieuzywane przez zadanie)");
}

i32 BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel::Start(BehaviourTreeInstance& ctx, u32 base)
{
    using namespace RoomSearchSteps;
    (void)base;
    // The results are reversed: 0 ends the search.
    constexpr i32 kSearchOver = kBehaviourSuccess;
    constexpr i32 kRoomChosen = kBehaviourFailure;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonScene* scene = GetRunningDravonScene();
    if (agent == nullptr || scene == nullptr)
        return kSearchOver;
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    DravonLevelData* levelData = GetLevelDataVariable(blackboard);
    DravonSearchGroup* group = levelData != nullptr ? FindAgentGroup(*scene, *levelData) : nullptr;
    if (group == nullptr)
        return kSearchOver;
    const i32 levelCount = static_cast<i32>(scene->GetLevelCount());
    if (levelData->level < 0 || levelData->level >= levelCount)
    {
        // The floors were rebuilt under the search: this agent stops.
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "[WARNING] [BTTaskDravonEntityLookForEnemyGetNextRoomAtLevel] %s searches "
            "level %d, which the scene does not have; search over",
            agent->GetName().c_str(), levelData->level);
        LeaveGroup(*scene, *group, agent);
        return kSearchOver;
    }

    // Read once before the walk, so that the same limits hold for each level visited in this step.
    // An empty trigger name leaves the trigger null and its test switched off.
    RoomLimits limits;
    limits.maxRange = ReadBoundFloat(*this, &ctx, "MaxRange", m_maxRange);
    limits.floorsUp = ReadBoundInt(*this, &ctx, "FloorsLimitUp", m_floorsLimitUp);
    limits.floorsDown = ReadBoundInt(*this, &ctx, "FloorsLimitDown", m_floorsLimitDown);
    const NameString triggerName = ReadBoundName(*this, &ctx, "RangeTriggerName", m_rangeTriggerName);
    if (!triggerName.IsEmpty() && GetEntityManager().IsInitialised())
        limits.trigger = TriggerEntity::From(GetEntityManager().FindEntityByName(triggerName.c_str()));

    // Each pass either chooses a room or exhausts one more level, and the
    // walk enters only levels not yet exhausted: at most one pass per level.
    i32 room = CheapestRoom(*scene, *group, *agent, limits, levelData->level);
    while (room < 0)
    {
        // Closes the level for the whole group, so the walks of the other members skip it as well.
        group->MarkLevelExhausted(levelData->level);
        i32 next = NextLevel(*group, *levelData, limits, levelCount, levelData->level, levelData->direction);
        if (next < 0)
        {
            // The turn is stored, so later steps keep the new direction. With four levels and a
            // start at 1 going up, the walk takes 2 and 3 and finds nothing above; turned round,
            // it skips the exhausted 2 and 1 and enters 0.
            levelData->direction = -levelData->direction;
            next = NextLevel(*group, *levelData, limits, levelCount, levelData->level, levelData->direction);
        }
        if (next < 0)
        {
            // The building is exhausted: the search ends for every member.
            const i32 id = group->GetId();
            group->RemoveSearcher(agent);
            scene->GetSearchGroups().Remove(id);
            return kSearchOver;
        }
        levelData->level = next;
        levelData->room = -1;
        room = CheapestRoom(*scene, *group, *agent, limits, next);
    }

    levelData->room = room;
    // Marked when chosen, not on arrival, so that another member choosing in the meantime gets a
    // different room.
    group->MarkRoomSearched(levelData->level, room);
    // The area needs no null test: CheapestRoom skips null areas, so the index it returned has
    // one.
    const FloorArea* area = scene->GetLevelFloorArea(static_cast<u32>(levelData->level), room);
    Vector point;
    area->Box.GetCenter(point);
    // Lowers the height only: a centre at z 2.5 gives a destination at 1.18.
    point.z -= kRoomPointDrop;
    point.w = 1.0f;
    PointGoToDestinationAt(blackboard, kBlackboardGoToDestination, point, true);
    PointGoToDestinationAt(blackboard, kBlackboardConditionGoToDestination, point, false);
    return kRoomChosen;
}
