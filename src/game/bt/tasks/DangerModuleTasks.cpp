/*
 * Gates a branch on whether the agent's current path crosses a chosen kind of module, such as
 * stairs or a ladder, with another dweller close to it. Condition runs the search and keeps the
 * module, its centre and the clock time in the task data; if asked to, it also writes them into
 * the condition target and destination after saving the old values. From there control goes one of
 * two ways: OnConditionFailed forgets the module and restores the saved values, or Start hands the
 * module over to the run variables. Start accepts only a find stamped with the current clock time,
 * so it depends on a Condition in the same update.
 */
#include "game/bt/tasks/DangerModuleTasks.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"

static const DravonTaskRegistration<BTTaskDravonEntityIsDangerModuleOnMyPathDecorator>
    s_dangerModuleRegistration;

namespace
{
// A module met along the path: the first point on it decides the order.
struct DangerModuleCandidate
{
    // Weak, because events are sent to dwellers between listing the module and returning it, and
    // the module may disappear meanwhile.
    SafePointer<DravonGameEntity> module;
    Vector centre;
};

// The centre of the entity's world box (its local bounds under its world
// matrix); its position when it has no bounds of its own.
Vector DangerModuleCentre(const DravonGameEntity& module)
{
    const BoundingBox4& local = module.GetLocalBounds();
    if (!local.IsValid())
        return module.GetGlobalPosition();
    // Starts from the invalid box so that the result encloses nothing but the transformed bounds.
    // Local bounds from 0 to 4 in x on an unrotated module at x 10 give a centre at 12, not at the
    // module's origin.
    BoundingBox4 world = BoundingBox4::INVALID;
    world.Expand3D(local, module.GetGlobalLocationMatrix());
    Vector centre;
    world.GetCenter(centre);
    return centre;
}

// The room entity that owns the path point's link; null when the point has
// no link set or its room is gone.
DravonGameEntity* DangerModuleOwnerOf(const Dravon& world, const DravonRoutePoint& point)
{
    // A point leads to its module in two steps: its evaluator index gives the link set, and the
    // set holds a weak reference to the room.
    const DravonLinkEvaluatorSet* set = world.GetEvaluatorSet(point.EvaluatorList);
    return set != nullptr ? set->Room.Get() : nullptr;
}

// The agent's current path, copied: the modules and dwellers are asked
// questions while it is read, and the path belongs to the movement.
bool DangerModuleCopyPath(DravonGameEntity& agent, Dynarray<DravonRoutePoint>& path)
{
    // The receiver of the event stores the path's address here. It starts as null so that an agent
    // with no component to answer can be told apart; the function then reports failure, as it does
    // when the copy fails.
    const Dynarray<DravonRoutePoint>* route = nullptr;
    agent.SendGameEvent(DRAVON_EVENT_GETMOVEMENTPATH, &route, true);
    if (route == nullptr)
        return false;
    return path.Assign(*route);
}

// Whether `dweller` makes the module at `centre` dangerous.
bool DangerModuleDwellerIsNear(const DravonScene& scene, DravonGameEntity& dweller, const Vector& centre,
                               const FloorArea* moduleArea, float distance)
{
    // A dweller in a two-sided cover never counts, however close it is, so this is settled before
    // any position or floor work.
    if (dweller.IsInBothSidedCover())
        return false;
    const MeshEntity* body = dweller.GetCollidableChild();
    // The collidable child's position is preferred to the entity's own, as the two may differ.
    const Vector position = body != nullptr ? body->GetGlobalPosition() : dweller.GetGlobalPosition();
    // The raised copy serves only the storey lookup; the distance below uses the unraised
    // position.
    Vector raised = position;
    raised.z += 0.5f;
    const FloorArea* dwellerArea = scene.FindFloorAreaAt(raised);
    if (dwellerArea != nullptr && moduleArea != nullptr)
    {
        // One storey of difference is allowed, as a module can join two floors. With the module on
        // level 2, dwellers on levels 1 to 3 go on to the distance test and one on level 4 is
        // dropped. If either area is unknown this test is skipped.
        const i32 levels = dwellerArea->Level - moduleArea->Level;
        if (levels > 1 || levels < -1)
            return false;
    }
    // Distance is measured in x and height only; y is left out. Comparing squares avoids a root,
    // and the limit itself is outside: offsets of 3 and 4 with a distance of 5 compare 25 with 25
    // and do not count.
    const float dx = position.x - centre.x;
    const float dz = position.z - centre.z;
    return dx * dx + dz * dz < distance * distance;
}
} // namespace

void BTTaskDravonEntityIsDangerModuleOnMyPathDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityIsDangerModuleOnMyPathDecorator>& builder)
{
    using T = BTTaskDravonEntityIsDangerModuleOnMyPathDecorator;
    builder.SetVersion(2);
    builder.Add("SaveModuleAsTargetAndPosition", &T::m_saveModuleAsTargetAndPosition, 0, nullptr);
    builder.Add("DistanceFromModuleToDweller", &T::m_distanceFromModuleToDweller, 0,
                "Mieszkaniec blizej srodka modulu niz ta odleglosc czyni go niebezpiecznym");
    builder.Add("InvertCondition", &T::m_invertCondition, 0,
                "Przepuszcza, gdy na sciezce nie ma niebezpiecznego modulu");
    builder.Add("Is Stairs Danger", &T::m_isStairsDanger, 0, "Schody sa niebezpieczne");
    builder.Add("Is Edge left Danger", &T::m_isEdgeLeftDanger, 0, "Lewa krawedz jest niebezpieczna");
    builder.Add("Is Edge right Danger", &T::m_isEdgeRightDanger, 0, "Prawa krawedz jest niebezpieczna");
    builder.Add("Is Hole Danger", &T::m_isHoleDanger, 0, "Dziura w podlodze jest niebezpieczna");
    builder.Add("Is Ladder Danger", &T::m_isLadderDanger, 0, "Drabina jest niebezpieczna");
    builder.Add("Is Long Ladder Danger", &T::m_isLongLadderDanger, 0, "Dluga drabina jest niebezpieczna")
        .SinceVersion(2);
}

// Maps a link kind to its own switch on the task. Ladders and long ladders are separate kinds, so
// enabling one does not cover the other.
bool BTTaskDravonEntityIsDangerModuleOnMyPathDecorator::CountsLinkKind(i32 linkKind) const
{
    switch (linkKind)
    {
    case DRAVON_LINKKIND_STAIRS:
        return m_isStairsDanger;
    case DRAVON_LINKKIND_LADDER:
        return m_isLadderDanger;
    case DRAVON_LINKKIND_LADDERLONG:
        return m_isLongLadderDanger;
    case DRAVON_LINKKIND_EDGELEFT:
        return m_isEdgeLeftDanger;
    case DRAVON_LINKKIND_EDGERIGHT:
        return m_isEdgeRightDanger;
    case DRAVON_LINKKIND_HOLE:
        return m_isHoleDanger;
    default:
        // Plain walks, doors and the non-stop links never count.
        return false;
    }
}

// Works in two passes: first it lists the modules on the path, then it looks for a dweller near
// each. `centre` is written only when a module is found, so callers must not read it after a null
// result.
DravonGameEntity* BTTaskDravonEntityIsDangerModuleOnMyPathDecorator::FindDangerModule(DravonGameEntity& agent,
                                                                                      Vector& centre) const
{
    const DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr)
        return nullptr;
    Dynarray<DravonRoutePoint> path;
    if (!DangerModuleCopyPath(agent, path))
        return nullptr;

    // The counted modules in path order, each once (a module spans several
    // points; the first one decides its place).
    DynarraySafe<DangerModuleCandidate> candidates;
    for (const DravonRoutePoint& point : path)
    {
        // The cheap test on the kind comes first, so the owner is looked up only for points that
        // can count.
        if (!CountsLinkKind(point.LinkType))
            continue;
        DravonGameEntity* module = DangerModuleOwnerOf(*world, point);
        if (module == nullptr)
            continue;
        // Points on modules A, A, B, A leave the list A, B: a later return to A neither adds it
        // again nor moves it.
        bool listed = false;
        for (const DangerModuleCandidate& candidate : candidates)
            listed = listed || candidate.module.Get() == module;
        if (!listed)
            candidates.Add({SafePointer<DravonGameEntity>(module), DangerModuleCentre(*module)});
    }
    // Without a counted module there is nobody to ask about, so the dweller list is not even
    // copied.
    if (candidates.IsEmpty())
        return nullptr;

    // Asking a dweller about its cover may run its components: the list is
    // a copy, and each entry is looked at through its weak reference.
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);
    // Modules form the outer loop, so path order beats closeness. If one dweller stands near the
    // second module and another near the first, the first module is returned.
    for (const DangerModuleCandidate& candidate : candidates)
    {
        // The module may have gone while dwellers were being asked about an earlier candidate.
        if (candidate.module.Get() == nullptr)
            continue;
        // Looked up once per module and shared by all the dweller tests below. It may be null,
        // which the near test accepts.
        const FloorArea* moduleArea = scene->FindFloorAreaAt(candidate.centre);
        for (i32 i = 0; i < dwellers.Size(); ++i)
        {
            DravonGameEntity* dweller = dwellers[i].Get();
            // The agent walking its own path is never the danger on it.
            if (dweller == nullptr || dweller == &agent)
                continue;
            if (DangerModuleDwellerIsNear(*scene, *dweller, candidate.centre, moduleArea,
                                          m_distanceFromModuleToDweller))
            {
                centre = candidate.centre;
                // Read from the weak reference once more, because the near test may have run
                // components. If the module has gone by now the result is null, which the caller
                // treats as no module found.
                return candidate.module.Get();
            }
        }
    }
    return nullptr;
}

i32 BTTaskDravonEntityIsDangerModuleOnMyPathDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    BTTaskDravonEntityIsDangerModuleOnMyPathDecoratorData* data = TaskData(ctx, base);
    // Drops the find of an earlier evaluation first, so a search that finds nothing cannot leave
    // an old module for Start.
    data->module = SafePointer<DravonGameEntity>();
    DravonGameEntity* agent = GetTaskAgent(ctx);
    Vector centre;
    DravonGameEntity* module = agent != nullptr ? FindDangerModule(*agent, centre) : nullptr;
    // No module on the path is the passing case when the condition is inverted. An absent agent is
    // treated the same way.
    if (module == nullptr)
        return m_invertCondition ? kBehaviourSuccess : kBehaviourFailure;

    data->module = SafePointer<DravonGameEntity>(module);
    data->moduleCentre = centre;
    // The stamp lets Start tell this update's find from an older one.
    data->foundAt = GetTaskClockNow();
    // Inverted, a found module makes the gate fail, so there is no branch to propose it to.
    if (m_saveModuleAsTargetAndPosition && !m_invertCondition)
    {
        AIBlackboard& blackboard = agent->GetAIBlackboard();
        DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget);
        DravonGoToDestination* destination =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination);
        // Both variables are required before either is changed, so the target and the destination
        // never end up describing different things.
        if (target != nullptr && destination != nullptr)
        {
            // The old values have to be saved before the writes below replace them.
            // OnConditionFailed puts them back through this record.
            data->proposal.savedConditionAttackTarget = target->entity;
            data->proposal.targetReplaced = true;
            data->proposal.savedConditionGoToDestination = *destination;
            target->entity = SafePointer<DravonGameEntity>(module);
            destination->transform.LoadTranslation(centre.x, centre.y, centre.z);
            // The destination becomes a bare place. An action or item left from an earlier choice
            // would no longer match the new position.
            destination->action = nullptr;
            destination->item = nullptr;
        }
    }
    return m_invertCondition ? kBehaviourFailure : kBehaviourSuccess;
}

void BTTaskDravonEntityIsDangerModuleOnMyPathDecorator::OnConditionFailed(BehaviourTreeInstance& ctx,
                                                                          u32 base)
{
    BTTaskDravonEntityIsDangerModuleOnMyPathDecoratorData* data = TaskData(ctx, base);
    // The branch does not start this update: nothing is left to hand over.
    data->module = SafePointer<DravonGameEntity>();
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    // Called even when Condition proposed nothing. The find was cleared above in either case, so a
    // missing blackboard skips only the restoring.
    if (blackboard != nullptr)
        data->proposal.Restore(*blackboard);
}

i32 BTTaskDravonEntityIsDangerModuleOnMyPathDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // With nothing to hand over, the branch simply runs; the gate has already done its work.
    if (!m_saveModuleAsTargetAndPosition || m_invertCondition)
        return kBehaviourRunning;
    BTTaskDravonEntityIsDangerModuleOnMyPathDecoratorData* data = TaskData(ctx, base);
    // Must be read before the stored reference is cleared below. The local pointer is what the
    // rest of this method uses.
    DravonGameEntity* module = data->module.Get();
    // Exact equality is intended, since both values come from the same clock: a find stamped 12.50
    // is refused once the clock reads 12.52.
    const bool fresh = module != nullptr && data->foundAt == GetTaskClockNow();
    // Taken: a later Start needs an evaluation of its own.
    data->module = SafePointer<DravonGameEntity>();
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (!fresh || blackboard == nullptr)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "BTTaskDravonEntityIsDangerModuleOnMyPathDecorator: no module found by "
                             "this update's evaluation to hand over");
        return kBehaviourFailure;
    }
    DravonBlackboardEntity* conditionTarget =
        GetEntityVariable(*blackboard, kBlackboardConditionAttackTarget);
    DravonBlackboardEntity* runTarget = GetEntityVariable(*blackboard, kBlackboardAttackTarget);
    DravonGoToDestination* conditionDestination =
        GetGoToDestinationVariable(*blackboard, kBlackboardConditionGoToDestination);
    DravonGoToDestination* runDestination =
        GetGoToDestinationVariable(*blackboard, kBlackboardGoToDestination);
    // A variable of another type (logged): nothing is half handed over.
    if (conditionTarget == nullptr || runTarget == nullptr || conditionDestination == nullptr ||
        runDestination == nullptr)
        return kBehaviourFailure;

    // Still valid although the module reference was cleared above, as the centre is a separate
    // field that nobody resets.
    const Vector& centre = data->moduleCentre;
    // Both the condition and the run variables receive the module, so later nodes see the same
    // target and place whichever set they read.
    conditionTarget->entity = SafePointer<DravonGameEntity>(module);
    runTarget->entity = SafePointer<DravonGameEntity>(module);
    conditionDestination->transform.LoadTranslation(centre.x, centre.y, centre.z);
    conditionDestination->action = nullptr;
    conditionDestination->item = nullptr;
    runDestination->transform.LoadTranslation(centre.x, centre.y, centre.z);
    runDestination->action = nullptr;
    runDestination->item = nullptr;
    // Done for the run destination only. An animation chosen for an earlier walk must not carry
    // over to this one.
    runDestination->overrideAnimation = NameString();
    // Running, not success: the decorator stays active while its branch does the work.
    return kBehaviourRunning;
}
