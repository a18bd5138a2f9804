/*
 * Each node here makes one change to its agent, either by a direct call or by a game event
 * carrying a small record, and reports failure when there is no agent to change. Turning is the
 * one task that spans updates: Start sends the request and Execute then watches the agent's
 * movement until it stops. Teleport and the speed multipliers do all their work in a single
 * Execute. The two position-conflict nodes share one helper for setting the flag, and the
 * decorator form adds a Finish that sets the opposite value.
 */
#include "game/bt/tasks/TurnTeleportTasks.h"

#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskBoundReads.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"

// These objects are not used by name below; constructing them at program start is their whole
// purpose.
static const DravonTaskRegistration<BTTaskDravonEntityTurnTowardsPoint> s_turnTowardsPointRegistration;
static const DravonTaskRegistration<BTTaskDravonTeleport> s_teleportRegistration;
static const DravonTaskRegistration<BTTaskDravonSetMovementSpeedMultipliers> s_speedMultipliersRegistration;
static const DravonTaskRegistration<BTTaskDravonEntitySetResolvePositionConflicts>
    s_resolveConflictsRegistration;
static const DravonTaskRegistration<BTTaskDravonEntitySetResolvePositionConflictsDecorator>
    s_resolveConflictsDecoratorRegistration;

namespace
{
// Shared by the properties of the teleport, speed and position-conflict nodes; the turning flags
// are registered with 0 instead. Of the properties marked with it, ResolvePositionConflicts is
// fetched through ReadBoundBool, while the others are read from their members.
constexpr u32 kTurnTeleportInput = kBehaviourPropertyListenable;

// Gives the log lines a C string, as their %s needs; both lines of a teleport call it, so each
// shows the hidden state at its own moment.
const char* TeleportHiddenText(const Entity& entity)
{
    return entity.IsHidden() ? "true" : "false";
}
} // namespace

// ---- Turning ----

void BTTaskDravonEntityTurnTowardsPoint::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityTurnTowardsPoint>& builder)
{
    using T = BTTaskDravonEntityTurnTowardsPoint;
    // The number goes with the SinceVersion on TurnToSnap below, the one property here that
    // carries a version.
    builder.SetVersion(2);
    builder.Add("IgnoreDepth", &T::m_ignoreDepth, 0, "Obrot tylko w lewo albo w prawo");
    builder.Add("TurnToTarget", &T::m_turnToTarget, 0, "Obrot w strone celu ataku zamiast celu ruchu");
    builder.Add("TurnToSnap", &T::m_turnToSnap, 0, "Obrot na ten bok, w ktory postac juz patrzy")
        .SinceVersion(2);
}

// Picks one point from three sources in a fixed order: target, snap, destination. TurnToTarget
// therefore wins when TurnToSnap is set as well, and a missing target fails the task instead of
// falling through to the next source.
i32 BTTaskDravonEntityTurnTowardsPoint::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    const Vector& position = agent->GetGlobalPosition();
    Vector point(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_turnToTarget)
    {
        const DravonGameEntity* target = GetTaskTarget(ctx, DravonTaskPhase::Run);
        if (target == nullptr)
            return kBehaviourFailure;
        point = target->GetGlobalPosition();
    }
    else if (m_turnToSnap)
    {
        // The facing comes from the collidable child when there is one, and from the agent itself
        // otherwise.
        const MeshEntity* body = agent->GetCollidableChild();
        const float forwardX = body != nullptr ? body->GetGlobalDirVector().x : agent->GetGlobalDirVector().x;
        point = position;
        // With the agent at x = 12, a forward x of -0.3 gives a point at 7, and a forward x of 0
        // gives 17. The other coordinates stay the agent's, so the turn is purely sideways.
        point.x += forwardX >= 0.0f ? kSnapDistance : -kSnapDistance;
    }
    else if (const DravonGoToDestination* destination =
                 GetGoToDestinationVariable(agent->GetAIBlackboard(), kBlackboardGoToDestination))
    {
        // Row 3 of the transform holds its translation, which is the place to face; the rest of
        // the matrix is not used.
        point = destination->transform[3];
    }
    // Depth is the y axis here. An agent at y = 2 facing something at y = 6 gets a point at y = 2,
    // leaving just the difference in x to decide the side. It comes after the choice of source so
    // that it applies to whichever was used; for a snapped point it changes nothing.
    if (m_ignoreDepth)
        point.y = position.y;
    // The request is a local passed by address, so it exists only until Start returns.
    DravonTurnTowardsPointRequest request;
    request.Point = point;
    request.AlwaysTurn = false;
    agent->SendGameEvent(DRAVON_EVENT_TURNTOWARDSPOINT, &request, true);
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityTurnTowardsPoint::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // Ends on any lack of movement, not on a check of the angle reached. An agent that is gone
    // counts as finished, so the result is success, unlike in Start.
    return agent != nullptr && agent->IsDuringMovement() ? kBehaviourRunning : kBehaviourSuccess;
}

// ---- Teleport ----

void BTTaskDravonTeleport::RegisterRTTI(RTTIClassBuilder<BTTaskDravonTeleport>& builder)
{
    using T = BTTaskDravonTeleport;
    builder.Add("SpawnPointName", &T::m_spawnPointName, kTurnTeleportInput, "Nazwa obiektu docelowego");
}

// All the checks come first, so a failure leaves the agent's action, movement and place as they
// were.
i32 BTTaskDravonTeleport::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    EntityManager& manager = GetEntityManager();
    if (agent == nullptr || m_spawnPointName.IsEmpty() || !manager.IsInitialised())
        return kBehaviourFailure;
    Entity* spawn = manager.FindEntityByName(m_spawnPointName.c_str());
    if (spawn == nullptr)
        return kBehaviourFailure;
    // Copied before the move, because the position is about to change and the line below must
    // report the old one.
    const Vector from = agent->GetGlobalPosition();
    const Vector to = spawn->GetGlobalPosition();
    GameConsole::PrintMessage(
        kLogDefault, kChannelGeneral,
        "[BTTaskDravonTeleport] Entity %s (Hidden: %s) pos: [%0.2f; %0.2f; %0.2f; %0.2f] will "
        "be teleported to \"%s\" pos [%0.2f; %0.2f; %0.2f; %0.2f]",
        agent->GetName().c_str(), TeleportHiddenText(*agent), static_cast<double>(from.x),
        static_cast<double>(from.y), static_cast<double>(from.z), static_cast<double>(from.w),
        spawn->GetName().c_str(), static_cast<double>(to.x), static_cast<double>(to.y),
        static_cast<double>(to.z), static_cast<double>(to.w));
    // Action and movement are ended before the position is set, so that neither is still under way
    // from the old place when the agent arrives at the new one.
    agent->StopCurrentAction();
    agent->StopMovement();
    agent->SetGlobalPosition(to);
    // The position is set directly, but the rotation travels as an event whose payload is this
    // local copy; the spawn entity itself is left unchanged.
    Vector rotation = spawn->GetGlobalRotation();
    agent->SendGameEvent(DRAVON_EVENT_SET_ROTATION, &rotation, true);
    // Read back from the agent rather than reusing the requested place, so the second log line
    // shows where it really ended up and can be compared with the first.
    const Vector now = agent->GetGlobalPosition();
    GameConsole::PrintMessage(
        kLogDefault, kChannelGeneral,
        "[BTTaskDravonTeleport] %s (Hidden: %s) actual pos: [%0.2f; %0.2f; %0.2f; %0.2f]",
        agent->GetName().c_str(), TeleportHiddenText(*agent), static_cast<double>(now.x),
        static_cast<double>(now.y), static_cast<double>(now.z), static_cast<double>(now.w));
    return kBehaviourSuccess;
}

// ---- Speeds ----

void BTTaskDravonSetMovementSpeedMultipliers::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonSetMovementSpeedMultipliers>& builder)
{
    using T = BTTaskDravonSetMovementSpeedMultipliers;
    builder.Add("RunSpeed", &T::m_runSpeed, kTurnTeleportInput, "Mnoznik predkosci biegu");
    builder.Add("SlowWalkSpeed", &T::m_slowWalkSpeed, kTurnTeleportInput, "Mnoznik predkosci wolnego chodu");
    builder.Add("WalkSpeed", &T::m_walkSpeed, kTurnTeleportInput, "Mnoznik predkosci chodu");
}

i32 BTTaskDravonSetMovementSpeedMultipliers::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return kBehaviourFailure;
    // The record's order: run, walk, the fourth, slow walk.
    DravonMovementSpeedMultipliers multipliers;
    // The slots do not follow the order in which the properties are registered. Run 1.5, walk 1
    // and slow walk 0.5 become 1.5, 1, 1, 0.5; swapping two indices would silently give one gait
    // the speed of another.
    multipliers.Multipliers[0] = m_runSpeed;
    multipliers.Multipliers[1] = m_walkSpeed;
    multipliers.Multipliers[2] = kFourthMultiplier;
    multipliers.Multipliers[3] = m_slowWalkSpeed;
    agent->SendGameEvent(DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS, &multipliers, true);
    return kBehaviourSuccess;
}

// ---- Position conflicts ----

namespace
{
// Sets the agent's position-conflict flag from the node's bound
// "ResolvePositionConflicts"; false without an agent.
bool ApplyResolvePositionConflicts(const BehaviourNode& node, BehaviourTreeInstance& ctx, bool fallback)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    if (agent == nullptr)
        return false;
    // The property name must match the string both classes register, since one helper serves them
    // both. The fallback is the calling node's own member.
    agent->SetResolvePositionConflicts(ReadBoundBool(node, &ctx, "ResolvePositionConflicts", fallback));
    return true;
}
} // namespace

void BTTaskDravonEntitySetResolvePositionConflicts::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntitySetResolvePositionConflicts>& builder)
{
    using T = BTTaskDravonEntitySetResolvePositionConflicts;
    builder.Add("ResolvePositionConflicts", &T::m_resolvePositionConflicts, kTurnTeleportInput);
}

i32 BTTaskDravonEntitySetResolvePositionConflicts::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // Done in one step: the flag is set and the node ends, with no Finish to change it back.
    return ApplyResolvePositionConflicts(*this, ctx, m_resolvePositionConflicts) ? kBehaviourSuccess
                                                                                 : kBehaviourFailure;
}

void BTTaskDravonEntitySetResolvePositionConflictsDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntitySetResolvePositionConflictsDecorator>& builder)
{
    using T = BTTaskDravonEntitySetResolvePositionConflictsDecorator;
    builder.Add("ResolvePositionConflicts", &T::m_resolvePositionConflicts, kTurnTeleportInput);
}

i32 BTTaskDravonEntitySetResolvePositionConflictsDecorator::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The flag holds while the child runs.
    return ApplyResolvePositionConflicts(*this, ctx, m_resolvePositionConflicts) ? kBehaviourRunning
                                                                                 : kBehaviourFailure;
}

void BTTaskDravonEntitySetResolvePositionConflictsDecorator::Finish(BehaviourTreeInstance& ctx, u32 base,
                                                                    bool interrupted)
{
    (void)base;
    (void)interrupted;
    // Reads the property again instead of remembering what Start wrote: if it reads true both
    // times, Start sets the flag to true and this sets it to false. Without an agent there is
    // nothing to put back.
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SetResolvePositionConflicts(
            !ReadBoundBool(*this, &ctx, "ResolvePositionConflicts", m_resolvePositionConflicts));
}
