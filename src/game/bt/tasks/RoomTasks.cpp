/*
 * Sends an agent to a randomly drawn room that it can reach and does not already stand in. The
 * condition collects the reachable floor areas, filters them by tagged items and by the route to
 * their navigation point, draws one and proposes it in the condition-phase variables. The drawn
 * index stays in the task's data, and Start works from that index instead of drawing again,
 * writing the same room to the variables of both phases. A proposal that replaced the target can
 * be taken back when the condition fails after all.
 */
#include "game/bt/tasks/RoomTasks.h"

#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/random/Rand.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/spatial/NearEntitiesGatherer.h"

static const DravonTaskRegistration<BTTaskDravonEntityFindRandomRoom> s_findRandomRoomRegistration;

namespace
{
constexpr u32 kRoomTaskInput = kBehaviourPropertyListenable;
// An input the editor shows as a bit mask.
constexpr u32 kRoomTaskMaskInput = kBehaviourPropertyListenable | 0x20000;

// Where the agent stands for the room search: the centre of its body's world
// box, else its own position.
Vector RoomTaskOrigin(const DravonGameEntity& agent)
{
    const MeshEntity* body = agent.GetCollidableChild();
    if (body == nullptr)
        return agent.GetGlobalPosition();
    // Starts out invalid so that the body's bounds alone shape the box; a box at zero would
    // stretch from the world's origin to the body.
    BoundingBox4 world = BoundingBox4::INVALID;
    world.Expand3D(body->GetLocalBounds(), body->GetGlobalLocationMatrix());
    Vector centre;
    world.GetCenter(centre);
    centre.w = 1.0f;
    return centre;
}

// The point handed over for an area: its box's middle, one unit above its
// floor.
Matrix RoomTaskPointTransform(const FloorArea& area)
{
    Vector centre;
    area.Box.GetCenter(centre);
    Matrix transform;
    // The height is measured from the lower side of the box, not from its middle: a box from z 3
    // to 9 gives 4, where the centre would be at 6. A tall room therefore does not lift the
    // destination.
    transform.LoadTranslation(centre.x, centre.y,
                              area.Box.min.z + BTTaskDravonEntityFindRandomRoom::kRoomPointLift);
    return transform;
}

// The area's navigation point as a target: its helper entity when that is a
// live game entity (the target variables hold game entities only).
DravonGameEntity* RoomTaskNavigationTarget(const FloorArea& area)
{
    return DravonGameEntity::From(area.AreaEntity.Get());
}

// Whether an item entity inside `box` carries `tag` (an empty tag matches
// nothing).
bool RoomTaskHoldsTaggedItem(const BoundingBox4& box, const NameString& tag)
{
    EntityManager& manager = GetEntityManager();
    // An empty tag returns before the entity grid is asked, so with no tag set this rules out no
    // room.
    if (tag.IsEmpty() || !manager.IsInitialised())
        return false;
    NearEntitiesGatherer gatherer(manager.GetEntityGrid());
    gatherer.Init(DRAVON_GROUP_ITEM, box);
    for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
    {
        const DravonGameEntity* item = DravonGameEntity::From(gatherer.GetEntity(i));
        if (item != nullptr && item->HasTagName(tag))
            return true;
    }
    return false;
}

// The phase's destination set to the room point, its action and item
// cleared (the override animation only when asked).
void RoomTaskWriteDestination(AIBlackboard& blackboard, const char* name, const Matrix& transform,
                              bool clearAnimation)
{
    // A blackboard without this variable is passed over silently; the caller gets no sign of it.
    DravonGoToDestination* destination = GetGoToDestinationVariable(blackboard, name);
    if (destination == nullptr)
        return;
    destination->transform = transform;
    // Action and item belong to the former destination and would otherwise be carried over to the
    // new point.
    destination->action = nullptr;
    destination->item = nullptr;
    if (clearAnimation)
        destination->overrideAnimation = NameString();
}
} // namespace

void BTTaskDravonEntityFindRandomRoom::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityFindRandomRoom>& builder)
{
    using T = BTTaskDravonEntityFindRandomRoom;
    builder.SetVersion(2);
    builder.Add("AvoidEntityWithTag", &T::m_avoidEntityWithTag, kRoomTaskInput,
                "Pomija pokoje z przedmiotem o tym tagu");
    builder.Add("IgnoreWalkingNodesMask", &T::m_ignoreWalkingNodesMask, kRoomTaskMaskInput,
                "Maska polaczen, ktorych nie wolno uzyc");
    builder.Add("IgnoreWalkingNodeEntityTag", &T::m_ignoreWalkingNodeEntityTag, kRoomTaskInput,
                "Wezly z obiektem o tym tagu sa zablokowane");
    builder.Add("AdditionalIgnoreWalkingNodeEntityTags", &T::m_additionalIgnoreWalkingNodeEntityTags,
                kRoomTaskInput, "Dalsze tagi blokujace wezly");
    builder.Add("GoToTags", &T::m_goToTags, 0, "Tagi dla celu (nieuzywane przez zadanie)");
    // This property and CheckPathDistance are read straight from their members, not through a
    // bound read, and so are registered without the input flag.
    builder.Add("SaveRoomAsTarget", &T::m_saveRoomAsTarget, 0, "Zapisuje punkt nawigacyjny pokoju jako cel");
    builder
        .Add("CheckPathDistance", &T::m_checkPathDistance, 0,
             "Najdluzsza droga do punktu nawigacyjnego; ujemna bez limitu")
        .SinceVersion(2);
}

// Up to the draw neither the blackboard nor the task's data is written, so a failure leaves the
// former choice and destinations as they were.
i32 BTTaskDravonEntityFindRandomRoom::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (agent == nullptr || world == nullptr)
        return kBehaviourFailure;
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    BTTaskDravonEntityFindRandomRoomData* data = TaskData(ctx, base);

    const Vector origin = RoomTaskOrigin(*agent);
    const NameString avoidTag = ReadBoundName(*this, &ctx, "AvoidEntityWithTag", m_avoidEntityWithTag);
    DravonNewMovementComponentEdgeEvaluator rules;
    rules.Walker = SafePointer<DravonGameEntity>(agent);
    rules.UseScriptEvaluators = true;
    const NameString ignoreTag =
        ReadBoundName(*this, &ctx, "IgnoreWalkingNodeEntityTag", m_ignoreWalkingNodeEntityTag);
    // Unset names are kept out of the forbidden tags, here and in the list below.
    if (!ignoreTag.IsEmpty())
        rules.ForbiddenTags.Add(ignoreTag);
    DynarraySafe<NameString> moreTags;
    ReadBoundNameList(*this, &ctx, "AdditionalIgnoreWalkingNodeEntityTags",
                      m_additionalIgnoreWalkingNodeEntityTags, moreTags);
    for (i32 i = 0; i < moreTags.Size(); ++i)
    {
        if (!moreTags[i].IsEmpty())
            rules.ForbiddenTags.Add(moreTags[i]);
    }
    i32 additionalMask = 0;
    agent->SendGameEvent(DRAVON_EVENT_GETADDITIONALIGNOREMASK, &additionalMask, true);
    // A connection type barred by either source stays barred: 0x1 from the property and 0x4 from
    // the agent give 0x5.
    const u32 mask = ReadBoundUInt(*this, &ctx, "IgnoreWalkingNodesMask", m_ignoreWalkingNodesMask) |
                     static_cast<u32>(additionalMask);

    Dynarray<i32> reachable;
    // The same mask and rules go into this collection and into the route search below, so both
    // judge the connections alike.
    world->CollectReachableFloorAreas(origin.x, origin.z, mask, reachable, &rules);
    const DynarraySafe<FloorArea>& areas = scene->GetFloorAreas();
    Dynarray<i32> candidates;
    Dynarray<DravonRoutePoint> route;
    for (i32 r = 0; r < reachable.Size(); ++r)
    {
        // The collected values are indices into the scene's floor areas; one that does not fit is
        // dropped before it is used.
        const i32 index = reachable[r];
        if (index < 0 || index >= areas.Size())
            continue;
        const FloorArea& area = areas[index];
        // Leaving out the room the agent stands in makes the draw a real change of place; when it
        // is the only reachable room, the condition fails.
        if (area.Box.Inside3D(origin) || RoomTaskHoldsTaggedItem(area.Box, avoidTag))
            continue;
        // An area without a navigation entity is accepted on reachability alone: no route is
        // searched and the distance limit does not apply to it.
        if (const Entity* navigation = area.AreaEntity.Get())
        {
            route.Clear();
            if (!DravonPathSearch::FindPath(*world, origin, navigation->GetGlobalPosition(), route, mask,
                                            -1.0f, false, false, &rules, -1, nullptr, false))
                continue;
            // With a limit of 10 a route of 12.5 is dropped and one of exactly 10 stays. An empty
            // route has no first point to read and passes the limit.
            if (m_checkPathDistance >= 0.0f && !route.IsEmpty() &&
                route[0].RemainingLength > m_checkPathDistance)
                continue;
        }
        candidates.Add(index);
    }
    if (candidates.IsEmpty())
        return kBehaviourFailure;

    // The test above keeps the modulus from being zero. With candidates 2, 5 and 9 a draw of 7
    // gives 7 mod 3 = 1, so floor area 5 is stored; the data holds the area's index, not its place
    // among the candidates.
    data->chosenRoom = candidates[Rand() % candidates.Size()];
    const FloorArea& chosen = areas[data->chosenRoom];
    if (DravonGoToDestination* destination =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination))
    {
        // Saved before the write below replaces it. The override animation is left alone in this
        // phase and cleared in Start for the run-phase destination.
        data->proposal.savedConditionGoToDestination = *destination;
        RoomTaskWriteDestination(blackboard, kBlackboardConditionGoToDestination,
                                 RoomTaskPointTransform(chosen), false);
    }
    data->proposal.Forget();
    if (m_saveRoomAsTarget)
    {
        DravonGameEntity* navigation = RoomTaskNavigationTarget(chosen);
        DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget);
        if (navigation != nullptr && target != nullptr)
        {
            // The old target has to be saved before it is overwritten. The flag is set only when a
            // replacement really takes place; without a navigation entity or a target variable the
            // proposal consists of the destination alone.
            data->proposal.savedConditionAttackTarget = target->entity;
            data->proposal.targetReplaced = true;
            target->entity = SafePointer<DravonGameEntity>(navigation);
        }
    }
    return kBehaviourSuccess;
}

void BTTaskDravonEntityFindRandomRoom::OnConditionFailed(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityFindRandomRoomData* data = TaskData(ctx, base);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // Only a proposal that replaced the target is taken back, the destination
    // with it; a destination proposed alone stays.
    if (blackboard != nullptr)
        data->proposal.Restore(*blackboard);
}

i32 BTTaskDravonEntityFindRandomRoom::Start(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityFindRandomRoomData* data = TaskData(ctx, base);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonScene* scene = GetRunningDravonScene();
    // The scene's areas may have changed since the condition ran, so the stored index is tested
    // again. If it still fits, the area found there now is the one used.
    if (blackboard == nullptr || scene == nullptr || data->chosenRoom < 0 ||
        data->chosenRoom >= scene->GetFloorAreas().Size())
        return kBehaviourFailure;
    const FloorArea& chosen = scene->GetFloorAreas()[data->chosenRoom];
    const Matrix transform = RoomTaskPointTransform(chosen);
    // The transform is computed anew from the area instead of being copied from the condition's
    // variable, so it does not depend on that variable being present.
    RoomTaskWriteDestination(*blackboard, kBlackboardGoToDestination, transform, true);
    RoomTaskWriteDestination(*blackboard, kBlackboardConditionGoToDestination, transform, false);
    data->proposal.Forget();
    if (m_saveRoomAsTarget)
    {
        DravonGameEntity* navigation = RoomTaskNavigationTarget(chosen);
        if (navigation == nullptr)
            GameConsole::PrintErrorMessage(kChannelGeneral,
                                           "[BTTaskDravonEntityFindRandomRoom] No room navigation point set");
        // Both phases get the same target. Without a navigation entity the null is written as
        // well, which empties the two targets, and the task still succeeds after the error
        // message.
        for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
        {
            if (DravonBlackboardEntity* target = GetEntityVariable(*blackboard, name))
                target->entity = SafePointer<DravonGameEntity>(navigation);
        }
    }
    return kBehaviourSuccess;
}
