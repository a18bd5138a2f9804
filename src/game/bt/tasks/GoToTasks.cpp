/*
 * Walks an agent to a destination, stops it, or keeps it after a moving target. Start has
 * BuildMoveRequest turn the parameters and the blackboard destination into one request, or takes
 * the player's forced request instead, sends it as a game event and reads the answers the handler
 * wrote back into the same struct. Execute then polls the agent's movement and judges the result
 * against the destination kept in the task's per-agent data. The chase reuses this path: it
 * rewrites the blackboard destination and runs the go-to's Start again whenever the target's stop
 * point has moved far enough. Answers are read right after the event call, so the events have to
 * be handled during it.
 */
#include "game/bt/tasks/GoToTasks.h"

#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "game/movement/DravonStopPositionQuery.h"
#include "reflection/SerializationMode.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"

#include <cstring>

static const DravonTaskRegistration<BTTaskDravonEntityGoTo> s_goToRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityChaseTarget> s_chaseTargetRegistration;

namespace
{
constexpr u32 kGoToInput = kBehaviourPropertyListenable;
constexpr u32 kGoToEnumeratedInput = kBehaviourPropertyListenable | kPropertyEnumerated;
// Walking-link masks: offered as a bit mask.
constexpr u32 kGoToMaskInput = 0xA0000;

// The position of a name is the number stored for the property, and GoToDoorFlags maps 0, 1 and 2
// by that order; the null entry ends the list. Reordering the names changes what existing trees
// do.
const char* const kGoToDoorModeNames[] = {"Leave Open", "Close when previously closed", "Close All", nullptr};
// The index goes into the request's GoToMode without any mapping, so this order has to match the
// movement's own numbering.
const char* const kGoToMoveModeNames[] = {"Walk", "Run", "Slow Walk", nullptr};

// The door handling of a "Door Mode" value; any value past the named ones
// is handed on as it stands.
u32 GoToDoorFlags(u32 doorMode, bool unlockLockedDoors)
{
    // Starting from the raw value is what lets an unnamed mode pass through: 5 stays 5, while 0, 1
    // and 2 become 7, 16 and 56.
    u32 flags = doorMode;
    if (doorMode == 0)
        flags = 7;
    else if (doorMode == 1)
        flags = 16;
    else if (doorMode == 2)
        flags = 56;
    // The unlock option is added, not or-ed, which gives the same result as long as the flags are
    // below 512: "Close when previously closed" with unlocking gives 16 + 512 = 528.
    return unlockLockedDoors ? flags + 512 : flags;
}

// Where the agent stands for the go-to: its body (the collidable child),
// else the agent itself.
Vector GoToAgentPosition(const DravonGameEntity& agent)
{
    // The body can stand apart from the agent entity, so offsets and the logged start point are
    // taken from it. Execute's arrival test measures from the agent entity itself.
    const MeshEntity* body = agent.GetCollidableChild();
    return body != nullptr ? body->GetGlobalPosition() : agent.GetGlobalPosition();
}

// The live entity of the entity variable `name`, or null.
DravonGameEntity* GoToEntityVariable(BehaviourTreeInstance& ctx, const char* name)
{
    // Null covers three cases alike: no blackboard, no variable of that name, and a variable whose
    // entity is unset or gone. Callers therefore need one check only.
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonBlackboardEntity* variable = blackboard != nullptr ? GetEntityVariable(*blackboard, name) : nullptr;
    return variable != nullptr ? variable->entity.Get() : nullptr;
}


// The click feedback of a dweller's mouse order: the reject marker and
// "UI_Wrong" when no path was found, the destination marker when one was
// and the order names no action. A marker template that does not exist
// logs "Unable to find template: %s" (the entity manager) and shows none.
void GoToClickFeedback(const DravonMoveRequest& sent, const Vector& destination)
{
    const DravonMainParams& params = GetDravonMainParams();
    const NameString* markerTemplate = nullptr;
    // PathFound is an answer, so this has to run after the request was sent. A found path with an
    // item action leaves the template null and shows no marker.
    if (!sent.PathFound)
        markerTemplate = &params.m_rejectMoveDestinationTemplate;
    else if (sent.TargetItemAction == nullptr)
        markerTemplate = &params.m_moveDestinationTemplate;
    if (markerTemplate != nullptr)
    {
        // The marker is lowered by the input offset on a copy, so the caller's destination stays
        // as it was.
        Vector at = destination;
        at.z -= params.m_moveInputOffset;
        if (Entity* marker =
                GetEntityManager().CreateEntityInGame(markerTemplate->c_str(), nullptr, Matrix::ONE, 0))
            marker->SetGlobalPosition(at);
    }
    if (!sent.PathFound)
        SoundEntriesContainer::_PlaySoundEntry("UI_Wrong", nullptr, 0, 0.0f, 1.0f, nullptr, 0);
}
} // namespace

// ---- Go-to ----

void BTTaskDravonEntityGoTo::RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityGoTo>& builder)
{
    using T = BTTaskDravonEntityGoTo;
    // The names given here are repeated as strings in the bound reads of BuildMoveRequest,
    // SendStopRequest, Start and Execute; renaming a property means changing both places.
    builder.Add("Door Mode", &T::m_doorMode, kGoToEnumeratedInput, "Co robic z drzwiami po drodze",
                kGoToDoorModeNames);
    builder.Add("Unlock locked doors", &T::m_unlockLockedDoors, 0, "Postac moze otwierac zamkniete drzwi");
    builder.Add("Move Mode", &T::m_moveMode, kGoToEnumeratedInput, "Chod, bieg albo wolny chod",
                kGoToMoveModeNames);
    builder.Add("InstantStop", &T::m_instantStop, 0, "Zatrzymuje idaca postac zamiast ja wysylac");
    builder.Add("PushToTarget", &T::m_pushToTarget, 0, "Przy zatrzymaniu dopycha sie do celu (AttackTarget)");
    builder.Add("StopOffset", &T::m_stopOffset, 0, "Przy zatrzymaniu: idzie o tyle od swojej pozycji");
    builder.Add("IgnoreMask", &T::m_ignoreMask, kGoToMaskInput, "Maska polaczen, ktorych sciezka nie uzywa");
    // The member's default of -1 keeps masked links excluded; a value of 0 or more keeps them
    // usable at a multiplied cost.
    builder.Add("MaskCostMultiplier", &T::m_maskCostMultiplier, 0,
                "Od 0 w gore: polaczenia z maski kosztuja tyle razy wiecej zamiast byc wykluczone");
    builder.Add("WithItemActionReservation", &T::m_withItemActionReservation, 0,
                "Rezerwuje przedmiot akcji na poczatku ruchu");
    builder.Add("WaitForCompletion", &T::m_waitForCompletion, 0, "Czeka na koniec ruchu");
    builder.Add("DistanceToStop", &T::m_distanceToStop, kGoToInput, "Jak daleko od celu postac staje");
    builder.Add("AvoidEntityTag", &T::m_avoidEntityTag, kGoToInput,
                "Pokoje z takim obiektem kosztuja wiecej");
    builder.Add("AvoidEntityCostMult", &T::m_avoidEntityCostMult, 0, "Mnoznik kosztu takich pokoi");
    builder.Add("AvoidWalkingNodeEntityTag", &T::m_avoidWalkingNodeEntityTag, 0,
                "Wezly z takim obiektem kosztuja wiecej");
    builder.Add("AvoidWalkingNodeCostMult", &T::m_avoidWalkingNodeCostMult, 0,
                "Mnoznik kosztu takich wezlow");
    builder.Add("FailOnPathNotFound", &T::m_failOnPathNotFound, kGoToInput, "Porazka, gdy nie ma sciezki");
    builder.Add("IgnoreWalkingNodeEntityTag", &T::m_ignoreWalkingNodeEntityTag, kGoToInput,
                "Wezly z takim obiektem sa pomijane");
    builder.Add("CheckReturnPath", &T::m_checkReturnPath, 0, "Tylko sciezki z pewna droga powrotu");
    builder.Add("AdditionalIgnoreWalkingNodeEntityTags", &T::m_additionalIgnoreWalkingNodeEntityTags,
                kGoToInput, "Dalsze tagi pomijanych wezlow");
    builder.Add("InheritAllGoToData", &T::m_inheritAllGoToData, 0,
                "Wysyla bez zmian cel wymuszony przez gracza (ForcedDestination)");
    builder.Add("SkipActionExecution", &T::m_skipActionExecution, 0, "Nie wykonuje akcji przedmiotu w celu");
    builder.Add("FailWhenDestinationNotReached", &T::m_failWhenDestinationNotReached, 0,
                "Porazka, gdy ruch skonczyl sie z dala od celu");
    builder.Add("IgnoreDangerModules", &T::m_ignoreDangerModules, 0,
                "Omija niebezpieczne moduly, przy ktorych stoi mieszkaniec");
    builder.Add("DistanceFromDwellerToDangerModule", &T::m_distanceFromDwellerToDangerModule, 0,
                "Jak blisko mieszkaniec musi stac, by modul byl niebezpieczny");
    builder.Add("RespectReservations", &T::m_respectReservations, 0,
                "Szuka miejsca, ktorego nikt nie zarezerwowal");
    builder.Add("RespectReservationsWithTarget", &T::m_respectReservationsWithTarget, 0,
                "Przy wyborze wolnego miejsca uwzglednia widocznosc celu");
    builder.Add("AllowRunOnShortDistances", &T::m_allowRunOnShortDistances, 0,
                "Biegnie takze na krotkich odcinkach");
}

// Sends a stop order and returns the answer the handler writes into the record. The record lives
// on this stack frame, so a handler must not keep its address.
bool BTTaskDravonEntityGoTo::SendStopRequest(BehaviourTreeInstance& ctx) const
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return false;
    DravonGameEntity* attackTarget = GoToEntityVariable(ctx, kBlackboardAttackTarget);
    const bool respectReservations = ReadBoundBool(*this, &ctx, "RespectReservations", m_respectReservations);
    DravonStopMovementRecord stop;
    // Pushing needs a live attack target. Without one the target is null, PushToTarget becomes
    // false and the order is a plain stop.
    stop.Target = m_pushToTarget ? attackTarget : nullptr;
    stop.PushToTarget = stop.Target != nullptr;
    stop.RespectReservations = respectReservations;
    // The target matters for choosing a free place only while reservations are respected, so it
    // stays null when either option is off.
    stop.ReservationTarget = respectReservations && m_respectReservationsWithTarget ? attackTarget : nullptr;
    stop.StopOrder = true;
    agent->SendGameEvent(DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, &stop, true);
    return stop.Stopped;
}

// Works through the cases in order: a stop, a walk by an offset, a destination that is gone, an
// instant action, and last an ordinary walk. The first, third and fourth return early and leave
// the request incomplete, so a caller may send it only on kRequestFilled.
i32 BTTaskDravonEntityGoTo::BuildMoveRequest(DravonMoveRequest& request, BehaviourTreeInstance& ctx)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (agent == nullptr || blackboard == nullptr)
        return kDestinationGone;
    request.SkipActionExecution = m_skipActionExecution;

    VCDravonItemAction* action = nullptr;
    if (m_instantStop || m_pushToTarget)
    {
        // A zero offset, the default, means there is nowhere to walk to, so a stop order goes out
        // in place of a move. Any other offset falls through and becomes a normal request.
        if (m_stopOffset.LengthSquared3() == 0.0f)
        {
            SendStopRequest(ctx);
            return kStopRequestSent;
        }
        // The offset counts from the body's current position, and `action` stays null, so such a
        // walk runs no item action on arrival and does not read "GoToDestination".
        const Vector at = GoToAgentPosition(*agent);
        request.DestinationTransform.LoadTranslation(at.x + m_stopOffset.x, at.y + m_stopOffset.y,
                                                     at.z + m_stopOffset.z);
    }
    else
    {
        const DravonGoToDestination* destination =
            GetGoToDestinationVariable(*blackboard, kBlackboardGoToDestination);
        if (destination == nullptr)
            return kDestinationGone;
        // A reference that was set but whose object has died since: the
        // destination no longer stands.
        if ((destination->action.HoldsLink() && destination->action.Get() == nullptr) ||
            (destination->item.HoldsLink() && destination->item.Get() == nullptr))
        {
            GameConsole::PrintErrorMessage(kChannelGeneral,
                                           "[%s] %s: the destination's item or action is gone",
                                           kRTTIClassName, agent->GetName().c_str());
            return kDestinationGone;
        }
        action = destination->action.Get();
        request.DestinationTransform = destination->transform;
        request.ActionAnimationOverride = destination->overrideAnimation;
        // An instant action needs no walk, so it begins here and no move request is sent. With
        // "SkipActionExecution" the test fails and the agent walks to the place instead.
        if (action != nullptr && action->m_isInstant && !m_skipActionExecution)
        {
            action->Begin(agent);
            return kActionBegunOnTheSpot;
        }
    }

    // Null here is normal: the destination is then just a place, or the walk goes by an offset.
    request.TargetItemAction = action;
    request.CheckReverseFirst = m_checkReturnPath;
    request.OnlySimpleLinks = true;
    // Bound reads take the context and the member as arguments, so a tree can supply these values
    // at run time; the cost multipliers and most switches below come straight from the members.
    request.DoorMode =
        GoToDoorFlags(ReadBoundUInt(*this, &ctx, "Door Mode", m_doorMode), m_unlockLockedDoors);
    request.GoToMode = static_cast<i32>(ReadBoundUInt(*this, &ctx, "Move Mode", m_moveMode));
    request.IgnoreMask = ReadBoundUInt(*this, &ctx, "IgnoreMask", m_ignoreMask);
    request.ReserveAction = m_withItemActionReservation;
    request.StopDistance = ReadBoundFloat(*this, &ctx, "DistanceToStop", m_distanceToStop);
    request.CostTagAMultiplier = m_avoidEntityCostMult;
    request.CostTagA = ReadBoundName(*this, &ctx, "AvoidEntityTag", m_avoidEntityTag);
    request.CostTagB = m_avoidWalkingNodeEntityTag;
    request.CostTagBMultiplier = m_avoidWalkingNodeCostMult;
    request.MaskCostMultiplier = m_maskCostMultiplier;
    // The single tag and the list end up in one collection, so a node is ignored for either. An
    // empty single tag is left out; entries of the list are added as they are.
    const NameString mainIgnoreTag =
        ReadBoundName(*this, &ctx, "IgnoreWalkingNodeEntityTag", m_ignoreWalkingNodeEntityTag);
    if (!mainIgnoreTag.IsEmpty())
        request.IgnoreNodeTags.names.Add(mainIgnoreTag);
    DynarraySafe<NameString> additional;
    ReadBoundNameList(*this, &ctx, "AdditionalIgnoreWalkingNodeEntityTags",
                      m_additionalIgnoreWalkingNodeEntityTags, additional);
    for (const NameString& tag : additional)
        request.IgnoreNodeTags.names.Add(tag);
    request.AvoidDangerModules = m_ignoreDangerModules;
    request.DangerModuleDistance = m_distanceFromDwellerToDangerModule;
    request.KeepRunOnShortPath = m_allowRunOnShortDistances;
    request.RespectReservations = ReadBoundBool(*this, &ctx, "RespectReservations", m_respectReservations);
    // The attack target is looked up only when both options are on; otherwise the request keeps
    // its own default for ReservationTarget.
    if (request.RespectReservations && m_respectReservationsWithTarget)
        request.ReservationTarget = GoToEntityVariable(ctx, kBlackboardAttackTarget);
    return kRequestFilled;
}

// Picks the request, sends it, records the destination for Execute and turns the path answer into
// a task result. The chase calls this again for each new aim, so it has to work while an earlier
// walk is still under way.
i32 BTTaskDravonEntityGoTo::Start(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (agent == nullptr || blackboard == nullptr)
        return kBehaviourFailure;
    // Taken before anything is sent, so the message about a missing path names the point the walk
    // was asked from.
    const Vector from = GoToAgentPosition(*agent);
    // The player's forced request is sent as it stands: "GoToDestination",
    // which may still name the item of an earlier walk that is gone since,
    // is not read for it.
    const bool forcedAsItStands = m_inheritAllGoToData && !m_instantStop && !m_pushToTarget;
    // Null both when the option is off and when the variable is missing; the line below fails only
    // when the forced request was really wanted.
    DravonMoveRequest* forced = m_inheritAllGoToData ? GetForcedDestinationVariable(*blackboard) : nullptr;
    if (forcedAsItStands && forced == nullptr)
        return kBehaviourFailure;
    DravonMoveRequest built;
    if (!forcedAsItStands)
    {
        const i32 buildResult = BuildMoveRequest(built, ctx);
        // With "WaitForCompletion" on, the stop answer passes through the next return as the
        // task's status and Execute carries on from there. BuildMoveRequest's numbers thus double
        // as behaviour results and must stay in step with them.
        if (buildResult == kStopRequestSent && !m_waitForCompletion)
            return kBehaviourSuccess;
        if (buildResult != kRequestFilled)
            return buildResult;
    }

    // Row 3 of the transform is its translation. This copy is made before the height may be
    // changed below, so the marker and the log use the point as first ordered.
    const Vector to = forcedAsItStands ? forced->DestinationTransform[3] : built.DestinationTransform[3];
    BTTaskDravonEntityGoToData* data = TaskData(ctx, base);
    bool pathFound = false;
    if (m_inheritAllGoToData)
    {
        // The check above covers only the plain forced walk; with "InstantStop" or "PushToTarget"
        // a missing forced request is caught here.
        if (forced == nullptr)
            return kBehaviourFailure;
        // For a speech action in this one timeline the height is set to 1. It is written into the
        // forced request itself, so both the event and the stored destination see it; the arrival
        // test ignores height and is not affected.
        if (forced->TargetItemAction != nullptr &&
            std::strcmp(forced->TargetItemAction->GetLuaClassName(), "NPCSpeechAction") == 0 &&
            GetDravonGameDelegate().GetTimelineName() == NameString("ZK_Story2"))
            forced->DestinationTransform[3].y = 1.0f;
        // The forced request is sent as it stands, answers written into it.
        agent->SendGameEvent(DRAVON_EVENT_GOTOCELL, forced, true);
        pathFound = forced->PathFound;
        // Orders from a gamepad get neither marker nor sound, nor do agents outside the dweller
        // group.
        if (agent->IsInGroups(DRAVON_GROUP_DWELLER) && !forced->GamepadRequest)
            GoToClickFeedback(*forced, to);
        data->destination = forced->DestinationTransform[3];
    }
    else
    {
        // The request is a local object, valid only during this call; the handler has to copy what
        // it needs for the walk.
        agent->SendGameEvent(DRAVON_EVENT_GOTOCELL, &built, true);
        pathFound = built.PathFound;
        data->destination = to;
    }
    if (!pathFound)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Path not found from %f %f %f to %f %f %f",
                                       static_cast<double>(from.x), static_cast<double>(from.y),
                                       static_cast<double>(from.z), static_cast<double>(to.x),
                                       static_cast<double>(to.y), static_cast<double>(to.z));
        // Without this option a missing path does not end the task here. A waiting task goes on to
        // Execute, which finds no movement, unless an earlier walk still runs, and then succeeds
        // or applies the distance test.
        if (ReadBoundBool(*this, &ctx, "FailOnPathNotFound", m_failOnPathNotFound))
            return kBehaviourFailure;
    }
    agent->SetItemTreeToRun(NameString(), NameString(), nullptr);
    return m_waitForCompletion ? kBehaviourRunning : kBehaviourSuccess;
}

i32 BTTaskDravonEntityGoTo::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // Repeats the stop order on every update until it is answered as stopped. "PushToTarget"
    // without "InstantStop" does not come in here: its order was sent once by Start, and the
    // movement poll below decides the end.
    if (m_instantStop && m_stopOffset.LengthSquared3() == 0.0f)
        return SendStopRequest(ctx) ? kBehaviourSuccess : kBehaviourRunning;
    if (agent->IsDuringMovement())
        return kBehaviourRunning;
    if (!m_failWhenDestinationNotReached)
        return kBehaviourSuccess;
    // The squared distance against the linear allowance, as trees have
    // always been tuned for.
    const float squared = SquaredDistanceXZ(agent->GetGlobalPosition(), TaskData(ctx, base)->destination);
    // The extra 1 leaves some slack even when "DistanceToStop" is 0. With 8 the allowance is 9, so
    // an agent exactly 3 away has arrived, while one 4 away gives 16 and fails.
    const float allowance = ReadBoundFloat(*this, &ctx, "DistanceToStop", m_distanceToStop) + 1.0f;
    return squared > allowance ? kBehaviourFailure : kBehaviourSuccess;
}

// ---- Chase ----

i32 BTTaskDravonEntityChaseTarget::BuildMoveRequest(DravonMoveRequest& request, BehaviourTreeInstance& ctx)
{
    // The go-to's Start reaches this override through the virtual call, so requests built for a
    // chase carry the mark, re-aims included. The other answers have no request to mark.
    const i32 result = BTTaskDravonEntityGoTo::BuildMoveRequest(request, ctx);
    if (result == kRequestFilled)
        request.Chase = true;
    return result;
}

// Both questions have a fallback in case nobody answers: the link index stays -1, and the position
// stays where the target stands now.
Vector BTTaskDravonEntityChaseTarget::AskStopPosition(BehaviourTreeInstance& ctx, DravonGameEntity& target)
{
    i32 linkIndex = -1;
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_GETCURRENTLINKINDEX, &linkIndex, true);
    DravonStopPositionQuery query;
    query.position = target.GetGlobalPosition();
    query.linkIndex = linkIndex;
    target.SendGameEvent(DRAVON_EVENT_GETPOTENTIALSTOPPOSITION, &query, true);
    return query.position;
}

// Moves the shared "GoToDestination" to the stop point, leaving its action and item alone, then
// sends a new request. Callers test only for failure, since the go-to's Start may report success
// as well as running.
i32 BTTaskDravonEntityChaseTarget::ReAim(BehaviourTreeInstance& ctx, u32 base, const Vector& stop)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonGoToDestination* destination =
        blackboard != nullptr ? GetGoToDestinationVariable(*blackboard, kBlackboardGoToDestination) : nullptr;
    if (destination == nullptr)
        return kBehaviourFailure;
    destination->transform.LoadTranslation(stop.x, stop.y, stop.z);
    // The qualified name matters: a plain Start would be the chase's own, which calls ReAim again
    // and would never end.
    return BTTaskDravonEntityGoTo::Start(ctx, base);
}

// Looks at the condition's own target variable, not the one Start reads. Passing here does not
// promise Start a target, which is why Start checks again.
i32 BTTaskDravonEntityChaseTarget::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return GoToEntityVariable(ctx, kBlackboardConditionAttackTarget) != nullptr ? kBehaviourSuccess
                                                                                : kBehaviourFailure;
}

i32 BTTaskDravonEntityChaseTarget::Start(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* target = GoToEntityVariable(ctx, kBlackboardAttackTarget);
    if (target == nullptr)
        return kBehaviourSuccess;
    // Only a failure stops the chase. A success, as given with "WaitForCompletion" off, is passed
    // over and the task still reports running.
    if (ReAim(ctx, base, AskStopPosition(ctx, *target)) == kBehaviourFailure)
        return kBehaviourFailure;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonBlackboardEntity* chased =
        blackboard != nullptr ? GetEntityVariable(*blackboard, "ChaseTarget") : nullptr;
    if (chased == nullptr)
        return kBehaviourFailure;
    // From here on Execute follows this entity, so a later change of "AttackTarget" does not
    // redirect the chase.
    chased->entity = target;
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityChaseTarget::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    DravonGameEntity* target = GoToEntityVariable(ctx, "ChaseTarget");
    // Standing still ends the chase with success, whether the agent arrived or no path was found
    // and "FailOnPathNotFound" is off.
    if (agent == nullptr || target == nullptr || !agent->IsDuringMovement())
        return kBehaviourSuccess;
    const Vector stop = AskStopPosition(ctx, *target);
    // Compares with the last destination sent, not the last one asked for, so small drifts add up
    // until they count. A shift of 0.4 gives 0.16 and sends nothing; 0.5 gives 0.25 and re-aims,
    // which also stores the new point for the next comparison.
    if (SquaredDistanceXZ(stop, TaskData(ctx, base)->destination) > kReAimDistanceSquared &&
        ReAim(ctx, base, stop) == kBehaviourFailure)
        return kBehaviourFailure;
    return kBehaviourRunning;
}

// Clears "ChaseTarget" however the task ended, so no later reader finds the old target. It sends
// no stop, so a walk still under way goes on.
void BTTaskDravonEntityChaseTarget::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    (void)interrupted;
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    if (DravonBlackboardEntity* chased =
            blackboard != nullptr ? GetEntityVariable(*blackboard, "ChaseTarget") : nullptr)
        chased->entity = nullptr;
}
