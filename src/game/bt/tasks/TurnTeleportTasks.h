#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// Tasks that act on the agent's movement without walking anywhere: turning
// towards a point, jumping to a named entity, the gait speed multipliers
// and the agent's part in position-conflict resolution.

// Turns the agent towards "AttackTarget" ("TurnToTarget"; fails without a
// live one), else with "TurnToSnap" towards a point 5 units to whichever
// side its body already faces (+x when the body's forward axis has x 0 or
// more), else towards "GoToDestination"; with "IgnoreDepth" the point takes
// the agent's own depth, so it turns only left or right. Then waits while
// the agent moves (the turn is a movement) and succeeds.
class BTTaskDravonEntityTurnTowardsPoint
    : public RTTIReflectedNode<BTTaskDravonEntityTurnTowardsPoint, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityTurnTowardsPoint";
    static constexpr const char* kTaskHelpText = "Obraca postac w strone celu ruchu, celu ataku albo na bok.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityTurnTowardsPoint>& builder);

    // How far sideways the snapped point lies.
    static constexpr float kSnapDistance = 5.0f;

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_ignoreDepth = true;
    bool m_turnToTarget = false;
    bool m_turnToSnap = false;
};

// Moves the agent to the entity named "SpawnPointName", facing the way it
// faces: its item action and movement are stopped first, and the place
// before and after is logged. Fails, touching nothing, when no entity has
// the name.
class BTTaskDravonTeleport : public RTTIReflectedNode<BTTaskDravonTeleport, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonTeleport";
    static constexpr const char* kTaskHelpText = "Przenosi postac do obiektu o podanej nazwie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonTeleport>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_spawnPointName;
};

// Sends the agent's movement all three gait multipliers (and the fourth,
// fixed at 1), also those left at 1; they hold until changed. Succeeds.
class BTTaskDravonSetMovementSpeedMultipliers
    : public RTTIReflectedNode<BTTaskDravonSetMovementSpeedMultipliers, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonSetMovementSpeedMultipliers";
    static constexpr const char* kTaskHelpText = "Ustawia mnozniki predkosci biegu, chodu i wolnego chodu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonSetMovementSpeedMultipliers>& builder);

    static constexpr float kFourthMultiplier = 1.0f;

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_runSpeed = 1.0f;
    float m_slowWalkSpeed = 1.0f;
    float m_walkSpeed = 1.0f;
};

// Sets the agent's resolve-position-conflicts flag; succeeds.
class BTTaskDravonEntitySetResolvePositionConflicts
    : public RTTIReflectedNode<BTTaskDravonEntitySetResolvePositionConflicts, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySetResolvePositionConflicts";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySetResolvePositionConflicts>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_resolvePositionConflicts = false;
};

// Gives the agent's resolve-position-conflicts flag the value while its
// child runs, and the opposite value once it ends (however it ends): the
// earlier value is not kept.
class BTTaskDravonEntitySetResolvePositionConflictsDecorator
    : public RTTIReflectedNode<BTTaskDravonEntitySetResolvePositionConflictsDecorator,
                               DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntitySetResolvePositionConflictsDecorator";
    static void
    RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntitySetResolvePositionConflictsDecorator>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    // Trees always store it; false stands in when one does not.
    bool m_resolvePositionConflicts = false;
};
