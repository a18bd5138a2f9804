/*
 * Turns what the agent already knows (its target, found items and remembered enemies) into a go-to
 * destination on its blackboard. The cover task searches twice with the same FindCover: Condition
 * uses the condition variables and Start the run variables, so Start does not rely on the gate's
 * choice still being valid. FindCover hands back raw pointers in a CoverChoice, and WriteCover
 * turns them at once into weak references inside the destination. The flanking task has no gate
 * and does its whole search in Start.
 */
#include "game/bt/tasks/CoverTasks.h"

#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/FloorArea.h"
#include "scene/MeshEntity.h"

static const DravonTaskRegistration<BTTaskDravonEntityTakeCoverAgainstAttacker> s_takeCoverRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityFindFlankingPos> s_flankingPositionRegistration;

namespace CoverTaskParts
{
constexpr u32 kInput = kBehaviourPropertyListenable;

// What the cover search chose: the side's action and the item it belongs to.
struct CoverChoice
{
    // Both pointers are raw and meant to live only for one Condition or Start call. They are set
    // together, and only when FindCover returns true.
    VCDravonItemAction* action = nullptr;
    DravonItemEntity* item = nullptr;
};

// The storey of `point` in the running scene; null without a scene or when
// no floor area holds it.
const FloorArea* FloorAreaOf(const Vector& point)
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? scene->FindFloorAreaAt(point) : nullptr;
}

// The centre of the item's world box: its collidable child's box under the
// child's global matrix, else the item's own.
Vector ItemBoxCentre(const DravonItemEntity& item)
{
    const MeshEntity* body = item.GetCollidableChild();
    // Both branches give a box in world space, so the centre can be compared directly with world
    // positions such as the attacker's x.
    const BoundingBox4 box = body != nullptr ? body->ComputeWorldBounds() : item.ComputeWorldBounds();
    Vector centre;
    box.GetCenter(centre);
    centre.w = 1.0f;
    return centre;
}

// Where the attacker's eyes are: its eye node, else its box centre; with no
// body at all, the common eye height above its position.
Vector AttackerEye(const DravonGameEntity& attacker)
{
    const Vector& position = attacker.GetGlobalPosition();
    // The fallback is filled in first and GetEyePosition then overwrites it if it finds something
    // better, which is why its result needs no check here.
    Vector eye(position.x, position.y, position.z + DravonFieldOfVision::kEyeHeight, 1.0f);
    attacker.GetEyePosition(eye);
    eye.w = 1.0f;
    return eye;
}

// The search over the phase's target and found items; logs a missing
// attacker. False when nothing qualifies.
bool FindCover(BehaviourTreeInstance& ctx, DravonTaskPhase phase, float range, CoverChoice& choice)
{
    // A true result also proves that the agent exists; Condition and Start rely on this and use
    // the agent without testing it again.
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return false;
    DravonGameEntity* attacker = GetTaskTarget(ctx, phase);
    if (attacker == nullptr)
    {
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "BTTaskDravonEntityTakeCoverAgainstAttacker - there is no attacker! Error "
                                  "in entity with name: %s",
                                  agent->GetName().c_str());
        return false;
    }
    // The side test further down uses the attacker's position, while the storey lookup uses its
    // eye. The two points may differ in x.
    const float attackerX = attacker->GetGlobalPosition().x;
    Vector eye = AttackerEye(*attacker);
    // With y fixed at 0, only the eye's x and height decide which floor area is found. The eye is
    // not used for anything else here.
    eye.y = 0.0f;
    const FloorArea* attackerFloor = FloorAreaOf(eye);

    // The phase picks the variable, so the gate and the run may look at different lists and
    // different targets.
    const DravonFoundItems* found =
        GetFoundItemsVariable(agent->GetAIBlackboard(), FoundItemsVariableName(phase));
    if (found == nullptr || found->count <= 0)
        return false;
    // A count beyond the list's room reads as a full list.
    const i32 count = found->count < DravonFoundItems::kCapacity ? found->count : DravonFoundItems::kCapacity;
    const NameString rightTag(BTTaskDravonEntityTakeCoverAgainstAttacker::kCoverRightTag);
    const NameString leftTag(BTTaskDravonEntityTakeCoverAgainstAttacker::kCoverLeftTag);
    for (i32 i = 0; i < count; ++i)
    {
        // An entry that yields no item is passed over rather than ending the search, so a gap in
        // the list does not hide the items after it.
        DravonItemEntity* item = DravonItemEntity::From(found->entries[i].entity);
        if (item == nullptr)
            continue;
        const Vector centre = ItemBoxCentre(*item);
        Vector floorPoint = centre;
        // Only the lookup point is raised, by 0.5: a box centre at height 3.0 is looked up at 3.5.
        // `centre` itself stays unchanged for the side test.
        floorPoint.z += BTTaskDravonEntityTakeCoverAgainstAttacker::kFloorLookupLift;
        const FloorArea* itemFloor = FloorAreaOf(floorPoint);
        if (attackerFloor != nullptr && itemFloor != nullptr && attackerFloor->Level != itemFloor->Level)
            continue;
        // A cover at x 12 against an attacker at x 10 asks for the right-hand action, one at x 8
        // for the left-hand one. There is no fallback: an item that has only the action for the
        // other side is skipped.
        VCDravonItemAction* action = item->GetActionWithTag(centre.x > attackerX ? rightTag : leftTag);
        if (action == nullptr)
            continue;
        const Vector& itemPosition = item->GetGlobalPosition();
        const Vector local = action->GetLocalPosition(agent);
        DravonCanBeInRangeQuery query;
        query.Subject = attacker;
        // The look-out point is built by plain addition. An item at height 3 with a local offset
        // of 0 is tested from height 4.
        query.FromPoint = Vector(
            itemPosition.x + local.x, itemPosition.y + local.y,
            itemPosition.z + local.z + BTTaskDravonEntityTakeCoverAgainstAttacker::kLookOutHeight, 1.0f);
        query.Range = range;
        // Starts as a refusal, so if no component answers the event the cover is rejected instead
        // of taken on trust.
        query.Answer = false;
        agent->SendGameEvent(DRAVON_EVENT_CANBEINRANGE, &query, false);
        if (!query.Answer)
            continue;
        // The first item to get this far wins, and the sensor is not asked about the rest. The
        // order of the found list is therefore the order of preference.
        choice.action = action;
        choice.item = item;
        return true;
    }
    return false;
}

// The destination record for `choice`: the action, the place the agent uses
// it from, and its item.
void WriteCover(DravonGoToDestination& destination, const CoverChoice& choice, const DravonGameEntity& agent)
{
    // Needs a choice filled by a successful FindCover, since the action is dereferenced below. The
    // override animation is not touched, so a caller that wants it cleared must do so itself.
    destination.action = SafePointer<VCDravonItemAction>(choice.action);
    destination.transform = choice.action->GetActionPosition(&agent, nullptr);
    destination.item = SafePointer<DravonGameEntity>(choice.item);
}
} // namespace CoverTaskParts

// ---- Cover against the attacker ----

void BTTaskDravonEntityTakeCoverAgainstAttacker::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityTakeCoverAgainstAttacker>& builder)
{
    using T = BTTaskDravonEntityTakeCoverAgainstAttacker;
    builder.Add("OverrideRange", &T::m_overrideRange, CoverTaskParts::kInput,
                "Zasieg wzroku z oslony do atakujacego; ponizej 0: zasieg postaci");
}

i32 BTTaskDravonEntityTakeCoverAgainstAttacker::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    CoverTaskParts::CoverChoice choice;
    // Read through the binding on each call, so a bound value that changed between the gate and
    // Start is picked up.
    const float range = ReadBoundFloat(*this, &ctx, "OverrideRange", m_overrideRange);
    if (!CoverTaskParts::FindCover(ctx, DravonTaskPhase::Condition, range, choice))
        return kBehaviourFailure;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGoToDestination* destination =
        GetGoToDestinationVariable(agent->GetAIBlackboard(), kBlackboardConditionGoToDestination);
    if (destination == nullptr)
        return kBehaviourFailure;
    CoverTaskParts::WriteCover(*destination, choice, *agent);
    return kBehaviourSuccess;
}

// Searches anew on the run variables. It can therefore settle on another cover than Condition did,
// or fail although the gate passed.
i32 BTTaskDravonEntityTakeCoverAgainstAttacker::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    CoverTaskParts::CoverChoice choice;
    const float range = ReadBoundFloat(*this, &ctx, "OverrideRange", m_overrideRange);
    if (!CoverTaskParts::FindCover(ctx, DravonTaskPhase::Run, range, choice))
        return kBehaviourFailure;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    AIBlackboard& blackboard = agent->GetAIBlackboard();
    DravonGoToDestination* run = GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination);
    if (run == nullptr)
        return kBehaviourFailure;
    CoverTaskParts::WriteCover(*run, choice, *agent);
    // WriteCover leaves this field alone, so without this line an animation from an earlier
    // destination would be kept for the walk to the cover.
    run->overrideAnimation = NameString();
    // Only the run destination is required. The condition one is brought into line with it when it
    // exists, and its absence does not fail the task.
    if (DravonGoToDestination* condition =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination))
        CoverTaskParts::WriteCover(*condition, choice, *agent);
    return kBehaviourSuccess;
}

// ---- Flanking point ----

void BTTaskDravonEntityFindFlankingPos::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityFindFlankingPos>& builder)
{
    using T = BTTaskDravonEntityFindFlankingPos;
    builder.Add("GoToTags", &T::m_goToTags, 0, "Nieuzywane");
}

i32 BTTaskDravonEntityFindFlankingPos::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (target == nullptr || blackboard == nullptr)
        return kBehaviourFailure;
    const DravonRememberedEntities* remembered = GetRememberedEnemiesVariable(*blackboard);
    if (remembered == nullptr || remembered->entries.IsEmpty())
        return kBehaviourFailure;
    // Copied because w is changed below; the remembered entry must stay as it is.
    Vector point = remembered->entries[0].position;
    point.w = 1.0f;
    // The sign tells on which side of the target the remembered enemy stands, along x only.
    const float dx = point.x - target->GetGlobalPosition().x;

    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return kBehaviourFailure;
    // The remembered place may lie outside every floor area, in which case the target's own area
    // supplies the walking points.
    const FloorArea* area = scene->FindFloorAreaAt(point);
    if (area == nullptr)
        area = scene->FindFloorAreaAt(target->GetGlobalPosition());
    const Dravon* world = scene->GetDravonObject();
    if (area == nullptr || world == nullptr)
        return kBehaviourFailure;
    for (i32 i = 0; i < area->Nodes.Size(); ++i)
    {
        const DravonWalkingNode* node = world->GetNode(area->Nodes[i]);
        // With the target at x 4 and the enemy at x 10, dx is 6. A point at 13 gives 6 * -3 = -18
        // and is taken; one at 8 gives 12 and is skipped. If target and enemy share the same x the
        // product is 0 for each point and the search fails.
        if (node == nullptr || dx * (point.x - node->Position[0]) >= 0.0f)
            continue;
        DravonGoToDestination* destination =
            GetGoToDestinationVariable(*blackboard, kBlackboardGoToDestination);
        if (destination == nullptr)
            return kBehaviourFailure;
        // Only the first matching point is written. Nothing compares its distance with that of
        // later ones.
        destination->PointAt(Vector(node->Position[0], node->Position[1], node->Position[2], 1.0f), true);
        return kBehaviourSuccess;
    }
    return kBehaviourFailure;
}
