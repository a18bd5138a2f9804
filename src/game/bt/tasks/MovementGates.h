#pragma once
#include "game/bt/DravonTaskBlock.h"

// Gates and waits on the state of the agent's movement. They ask the
// agent's movement listeners (child hosts included) and never change the
// movement. "Moving" means that some listener answers
// DRAVON_EVENT_ISDURINGMOVEMENT with its moving flag set; a "gamepad
// movement" is a moving answer that carries the gamepad flag of the request
// it follows. An agent without movement listeners stands still.
//
// The decorators test only while their branch is evaluated: once the gate
// passed, their child runs to its end (Start and Execute are the shape's).

// Passes while the agent moves (with "InvertCondition": while it stands).
class BTTaskDravonEntityIsDuringMovementDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsDuringMovementDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsDuringMovementDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy postac jest w ruchu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsDuringMovementDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};

// Passes while the agent moves on a ladder (some moving answer plays the
// "climb-up" animation; "CheckLadder") or on stairs ("CheckStairs"); with
// "InvertCondition" while it does neither. With both switches off no
// movement is special.
class BTTaskDravonEntityIsDuringSpecialMovementDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsDuringSpecialMovementDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsDuringSpecialMovementDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac idzie po schodach albo wspina sie po drabinie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsDuringSpecialMovementDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
    bool m_checkStairs = true;
    bool m_checkLadder = true;
};

// Runs while the agent moves and succeeds once it stands; an agent that
// stands when the task starts succeeds at once.
class BTTaskDravonEntityWaitWhileMovemement
    : public RTTIReflectedNode<BTTaskDravonEntityWaitWhileMovemement, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitWhileMovemement";
    static constexpr const char* kTaskHelpText = "Czeka, az postac przestanie sie ruszac.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitWhileMovemement>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Waits while the player steers the agent with a gamepad. It starts only
// when the agent's "ForcedDestination" order came from a gamepad and a
// gamepad movement runs; it then runs until no gamepad movement is
// reported, whatever other movement goes on.
class BTTaskDravonEntityWaitWhileGamepadMovemement
    : public RTTIReflectedNode<BTTaskDravonEntityWaitWhileGamepadMovemement, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitWhileGamepadMovemement";
    static constexpr const char* kTaskHelpText = "Czeka, dopoki gracz prowadzi postac padem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitWhileGamepadMovemement>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Passes once the gamepad stick has been pushed for at least "Time" seconds
// (the agent's DRAVON_EVENT_GETGAMEPADMOVEATTEMPTTIME answer; 0 when nobody
// answers).
class BTTaskDravonEntityCheckGamepadMoveAttemptDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckGamepadMoveAttemptDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckGamepadMoveAttemptDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy galka pada jest wychylona co najmniej przez podany czas.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckGamepadMoveAttemptDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    // Tree data always gives it; 0 until then.
    float m_time = 0.0f;
};

// Passes while the entity in "ConditionAttackTarget" stands on the agent's
// current path (within 1 of some path point in the x-z plane, as the
// agent's movement answers DRAVON_EVENT_ISENTITYONPATH); with
// "InvertCondition" while it does not. Without a live target the gate
// fails, inverted or not.
class BTTaskDravonEntityIsTargetOnMyMovementPathDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsTargetOnMyMovementPathDecorator,
                               DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsTargetOnMyMovementPathDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy cel stoi na sciezce postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsTargetOnMyMovementPathDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};

// Passes when the agent and the entity in "ConditionAttackTarget" stand in
// floor areas of the running scene on the same level. Each is placed by its
// collidable child (itself without one), at depth 0 and half a unit up.
// Fails without a live target, without a running scene, or when either
// stands outside every floor area.
class BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator,
                               DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy cel jest na tym samym pietrze.";
    static void
    RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckIfTargetIsOnSameFloorDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
};
