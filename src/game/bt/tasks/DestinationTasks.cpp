/*
 * Tasks that fill or test the place an agent is to walk to, kept in two blackboard variables: one
 * for the branch that runs and a condition twin for branches still being evaluated. Whatever fills
 * them here goes through DestinationTaskWrite, which sets both, so a following go-to finds the
 * same action and transform in either phase. The item task searches in Condition and leaves its
 * find in the task's data for Start. The move-order gate keeps the counter of the order it took
 * there, and compares it in Condition and Execute. The two remaining gates look at the condition
 * twin only.
 */
#include "game/bt/tasks/DestinationTasks.h"

#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/spatial/NearEntitiesGatherer.h"

static const DravonTaskRegistration<BTTaskDravonEntitySetDestinationAction>
    s_setDestinationActionRegistration;
static const DravonTaskRegistration<BTTaskDravonEntitySetPositionTowardsCamera> s_towardsCameraRegistration;
static const DravonTaskRegistration<BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator>
    s_forcedDestinationRegistration;
static const DravonTaskRegistration<BTTaskDravonCheckPositionDecorator> s_checkPositionRegistration;
static const DravonTaskRegistration<BTTaskDravonCheckGoToDestinationDecorator>
    s_checkGoToDestinationRegistration;

namespace
{
// Given to the properties that are read through the ReadBound calls. Those calls look a property
// up by the same text that builder.Add registers, so a renamed property has to change in both
// places.
constexpr u32 kDestinationTaskInput = kBehaviourPropertyListenable;

// The action tagged `tag` of `entity` when it is a live item; null.
VCDravonItemAction* DestinationTaskActionOf(DravonGameEntity* entity, const NameString& tag)
{
    // An entity that is no item and an item without the tagged action give the same null, so
    // callers need one test for both.
    DravonItemEntity* item = DravonItemEntity::From(entity);
    return item != nullptr ? item->GetActionWithTag(tag) : nullptr;
}

// Both phases' destinations: `action`, `item` (kept as it is when
// `keepItem`) and `transform`; the run phase's override animation becomes
// `animation`, the condition twin's stays.
void DestinationTaskWrite(AIBlackboard& blackboard, VCDravonItemAction* action, DravonGameEntity* item,
                          bool keepItem, const Matrix& transform, const NameString& animation)
{
    // Each variable is fetched and tested by itself: when one cannot be had, the other is still
    // written.
    if (DravonGoToDestination* run = GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination))
    {
        run->action = action;
        // With `keepItem` set the `item` argument is not looked at. The move order without an
        // action relies on this, since its owner is null and would otherwise wipe the item already
        // there.
        if (!keepItem)
            run->item = item;
        run->transform = transform;
        // Assigned on every write, so an animation left by an earlier task cannot carry over into
        // a destination that has none of its own.
        run->overrideAnimation = animation;
    }
    if (DravonGoToDestination* condition =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination))
    {
        condition->action = action;
        if (!keepItem)
            condition->item = item;
        condition->transform = transform;
    }
}
} // namespace

// ---- Set destination action ----

void BTTaskDravonEntitySetDestinationAction::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntitySetDestinationAction>& builder)
{
    using T = BTTaskDravonEntitySetDestinationAction;
    builder.Add("RememberedItemName", &T::m_rememberedItemName, kDestinationTaskInput,
                "Nazwa, pod ktora zapamietano przedmiot; pusta: biezacy cel");
    builder.Add("ActionTag", &T::m_actionTag, kDestinationTaskInput, "Tag akcji przedmiotu");
    builder.Add("OverrideActionAnimation", &T::m_overrideActionAnimation, kDestinationTaskInput,
                "Animacja zamiast animacji akcji");
}

i32 BTTaskDravonEntitySetDestinationAction::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntitySetDestinationActionData* data = TaskData(ctx, base);
    // Cleared before anything can fail: otherwise a failed evaluation would leave the action of an
    // earlier one for Start to use.
    data->chosenAction = SafePointer<VCDravonItemAction>();
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (blackboard == nullptr)
        return kBehaviourFailure;
    const NameString name = ReadBoundName(*this, &ctx, "RememberedItemName", m_rememberedItemName);
    const NameString tag = ReadBoundName(*this, &ctx, "ActionTag", m_actionTag);
    VCDravonItemAction* action = nullptr;
    if (!name.IsEmpty())
    {
        const DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(*blackboard);
        // A matching name alone does not end the search. If two entries share the name and the
        // first is gone or lacks the tagged action, the second is still tried. An agent without
        // the list skips the loop and fails below.
        for (i32 i = 0; remembered != nullptr && i < remembered->entries.Size() && action == nullptr; ++i)
        {
            const DravonRememberedEntity& entry = remembered->entries[i];
            if (entry.rememberedAs == name)
                action = DestinationTaskActionOf(entry.entity.Get(), tag);
        }
    }
    else
    {
        // The proposed target is asked for, not the running one, because the branch has not
        // started yet while its gate is evaluated.
        action = DestinationTaskActionOf(GetTaskTarget(ctx, DravonTaskPhase::Condition), tag);
    }
    if (action == nullptr)
        return kBehaviourFailure;
    data->chosenAction = SafePointer<VCDravonItemAction>(action);
    return kBehaviourSuccess;
}

i32 BTTaskDravonEntitySetDestinationAction::Start(BehaviourTreeInstance& ctx, u32 base)
{
    VCDravonItemAction* action = TaskData(ctx, base)->chosenAction.Get();
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // The action is looked up through the weak pointer again, since it may have been destroyed
    // after the evaluation. Its owner may be missing too, and both are settled before the first
    // write.
    DravonItemEntity* owner = action != nullptr ? action->GetOwner() : nullptr;
    if (agent == nullptr || owner == nullptr)
        return kBehaviourFailure;
    // The place of use is worked out now and not in Condition, so it is the one for the agent as
    // it stands when the branch starts.
    DestinationTaskWrite(agent->GetAIBlackboard(), action, owner, false,
                         action->GetActionPosition(agent, nullptr),
                         ReadBoundName(*this, &ctx, "OverrideActionAnimation", m_overrideActionAnimation));
    return kBehaviourSuccess;
}

// ---- Towards the camera ----

void BTTaskDravonEntitySetPositionTowardsCamera::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntitySetPositionTowardsCamera>& builder)
{
    (void)builder;
}

i32 BTTaskDravonEntitySetPositionTowardsCamera::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // Only the depth changes, while x and z stay the agent's own: an agent at (3, 0, 6) gets the
    // destination (3, 10, 6).
    const Vector& position = agent->GetGlobalPosition();
    Matrix transform;
    transform.LoadTranslation(position.x, position.y + kTowardsCameraDepth, position.z);
    // Null action and item with `keepItem` false clear what an earlier destination held, so the
    // agent is sent to a bare point and not to an old item.
    DestinationTaskWrite(agent->GetAIBlackboard(), nullptr, nullptr, false, transform, NameString());
    return kBehaviourSuccess;
}

// ---- The player's move order ----

void BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator>& builder)
{
    (void)builder;
}

i32 BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator::Condition(BehaviourTreeInstance& ctx,
                                                                          u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonMoveRequest* order =
        blackboard != nullptr ? GetForcedDestinationVariable(*blackboard) : nullptr;
    if (order == nullptr)
        return kBehaviourFailure;
    // Tested for difference and not for growth, so any change of the counter counts as a new
    // order. With the stored value still 0, an order counter of 1 passes; Start then stores 1, and
    // the gate stays shut until the counter moves on, say to 2.
    return static_cast<i32>(order->ChangeCounter) != TaskData(ctx, base)->forcedDestinationCounter
               ? kBehaviourSuccess
               : kBehaviourFailure;
}

i32 BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonMoveRequest* order =
        blackboard != nullptr ? GetForcedDestinationVariable(*blackboard) : nullptr;
    if (order == nullptr)
        return kBehaviourFailure;
    // Storing the counter marks this order as taken: once the branch has ended, the same order
    // does not open the gate again, only a changed one does.
    TaskData(ctx, base)->forcedDestinationCounter = static_cast<i32>(order->ChangeCounter);
    VCDravonItemAction* action = order->TargetItemAction;
    DravonGameEntity* owner = action != nullptr ? action->GetOwner() : nullptr;
    // Without an action the destinations keep their item.
    DestinationTaskWrite(*blackboard, action, owner, action == nullptr, order->DestinationTransform,
                         NameString());
    // Running, not success, because the order stays in force after the copy and Execute has to go
    // on watching it.
    return kBehaviourRunning;
}

i32 BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonMoveRequest* order =
        blackboard != nullptr ? GetForcedDestinationVariable(*blackboard) : nullptr;
    if (order == nullptr)
        return kBehaviourFailure;
    // Nothing is copied here when the order changes. The stored counter is left as it was, so the
    // next Condition sees the difference and Start takes over the new order.
    return static_cast<i32>(order->ChangeCounter) == TaskData(ctx, base)->forcedDestinationCounter
               ? kBehaviourRunning
               : kBehaviourFailure;
}

void BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator::OnInstanceDataInitialised(
    BehaviourTreeInstance& ctx, u32 base)
{
    RTTIReflectedNode::OnInstanceDataInitialised(ctx, base);
    // Set after the base call so that this value is the one that stands. It equals an order
    // counter of 0, which therefore does not pass the gate.
    TaskData(ctx, base)->forcedDestinationCounter = 0;
}

// ---- Position check and the retired gate ----

void BTTaskDravonCheckPositionDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonCheckPositionDecorator>& builder)
{
    using T = BTTaskDravonCheckPositionDecorator;
    builder.Add("ExcludeRoomsWithEntityTags", &T::m_excludeRoomsWithEntityTags, kDestinationTaskInput,
                "Odrzuca cel w pokoju z obiektem o jednym z tych tagow");
}

i32 BTTaskDravonCheckPositionDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    const DravonGoToDestination* destination =
        blackboard != nullptr ? GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination)
                              : nullptr;
    if (destination == nullptr)
        return kBehaviourFailure;
    const DravonScene* scene = GetRunningDravonScene();
    Vector point = destination->transform[3];
    // Height is z here and depth is y. The lift is applied to a copy, so the destination itself
    // does not move: a height of 3.0 is looked up at 3.5.
    point.z += kPointLift;
    point.w = 1.0f;
    const FloorArea* area = scene != nullptr ? scene->FindFloorAreaAt(point) : nullptr;
    EntityManager& manager = GetEntityManager();
    // No scene, no area under the point or no entity manager means there is no room to search, and
    // the gate lets the branch through. Only a missing destination fails it. The manager is tested
    // before its grid is used below.
    if (area == nullptr || !manager.IsInitialised())
        return kBehaviourSuccess;
    // A copy, so widening it leaves the scene's own area alone. Width and height stay the room's,
    // while depth runs from -1000 to 1000, which takes in items in front of or behind the walking
    // plane.
    BoundingBox4 box = area->Box;
    box.min.y = -kRoomDepth;
    box.max.y = kRoomDepth;
    DynarraySafe<NameString> tags;
    ReadBoundNameList(*this, &ctx, "ExcludeRoomsWithEntityTags", m_excludeRoomsWithEntityTags, tags);
    NearEntitiesGatherer gatherer(manager.GetEntityGrid());
    gatherer.Init(DRAVON_GROUP_ITEM, box);
    for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
    {
        const DravonGameEntity* item = DravonGameEntity::From(gatherer.GetEntity(i));
        // The null test sits in the loop condition, so a gathered entity that is no game entity is
        // passed over without ending the search.
        for (i32 t = 0; item != nullptr && t < tags.Size(); ++t)
        {
            // Empty tags are skipped and exclude nothing. One match on one item is enough to
            // refuse, and with no tags at all the gate passes.
            if (!tags[t].IsEmpty() && item->HasTagName(tags[t]))
                return kBehaviourFailure;
        }
    }
    return kBehaviourSuccess;
}

void BTTaskDravonCheckGoToDestinationDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonCheckGoToDestinationDecorator>& builder)
{
    using T = BTTaskDravonCheckGoToDestinationDecorator;
    builder.Add("Tags", &T::m_tags, 0, "Nieuzywane");
}

i32 BTTaskDravonCheckGoToDestinationDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The returned pointer is not needed: the call is made for its effect on the blackboard, and
    // the answer below does not depend on it.
    if (AIBlackboard* blackboard = GetTaskBlackboard(ctx))
        GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination);
    return kBehaviourFailure;
}
