#pragma once
#include "game/bt/DravonTaskBlock.h"

// Tasks that prepare and guard a fight: the dwellers' combat mode, whether
// the agent or its target is armed and in combat mode, whether the target
// is within the carried weapon's range, whether the agent faces it, turning
// towards it and blocking its movement.
//
// A character is armed and in combat mode when its dweller controller says
// it is in combat mode and its "CarriedItem" names an item: combat mode
// with empty hands counts as out of it. A character faces the side its
// body's forward vector points to along x (the building's axis); a forward
// vector with x exactly 0 faces neither side. Gates test the proposed
// target "ConditionAttackTarget", the running parts "AttackTarget".

// Switches combat mode of every dweller of the running scene on or off
// ("Enable"), whoever runs it. Always succeeds.
class BTTaskDravonEntityEnableCombatMode
    : public RTTIReflectedNode<BTTaskDravonEntityEnableCombatMode, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityEnableCombatMode";
    static constexpr const char* kTaskHelpText = "Wlacza lub wylacza tryb walki wszystkim mieszkancom.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityEnableCombatMode>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_enable = true;
};

// Passes while the agent is armed and in combat mode ("InvertCondition":
// while it is not). Unless "CheckOnlyOnEnter", the test is repeated on
// every update and the running child ends once it fails.
class BTTaskDravonEntityCheckIfIsInCombatModeDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckIfIsInCombatModeDecorator,
                               DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckIfIsInCombatModeDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac jest w trybie walki i trzyma bron w reku.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckIfIsInCombatModeDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
    bool m_checkOnlyOnEnter = true;
};

// The same test on the target. No target fails, inverted or not.
class BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator,
                               DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy cel ataku jest w trybie walki i trzyma bron w reku.";
    static void
    RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckIfTargetIsInCombatModeDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
    bool m_checkOnlyOnEnter = true;
};

// Passes while the target is within the carried item's "WeaponRange"
// (a negative range reaches any distance; a target exactly at the range is
// in it), measured along x and in height only. Empty hands pass unless
// "FailOnNoWeapon". "BreakOnConditionChange" repeats the test on every
// update and ends the running child once it fails. No target fails.
class BTTaskDravonEntityIsTargetInWeaponsRangeDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsTargetInWeaponsRangeDecorator,
                               DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsTargetInWeaponsRangeDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy cel ataku jest w zasiegu trzymanej broni.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsTargetInWeaponsRangeDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_failOnNoWeapon = false;
    bool m_breakOnConditionChange = false;
};

// Passes while the agent faces its target: the target lies strictly on
// the side the agent faces (one at the agent's x is not faced).
// "BreakOnConditionChange" as above. No target fails.
class BTTaskDravonEntityIsTurnedTowardsEnemyDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsTurnedTowardsEnemyDecorator,
                               DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsTurnedTowardsEnemyDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac jest zwrocona w strone celu ataku.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsTurnedTowardsEnemyDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_breakOnConditionChange = false;
};

// While its child runs, turns the standing agent towards its target
// whenever it does not face it (a target at the agent's x counts as faced
// here). Never ends its child.
class BTTaskDravonEntityRotateTowardsTargetDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityRotateTowardsTargetDecorator,
                               DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityRotateTowardsTargetDecorator";
    static constexpr const char* kTaskHelpText =
        "W trakcie galezi obraca stojaca postac w strone celu ataku, gdy nie jest do niego zwrocona.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityRotateTowardsTargetDecorator>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Blocks ("Block") or releases the target's movement, first stopping its
// current movement with "StopMovement". Succeeds also without a target.
class BTTaskDravonEntityBlockTarget
    : public RTTIReflectedNode<BTTaskDravonEntityBlockTarget, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityBlockTarget";
    static constexpr const char* kTaskHelpText = "Blokuje lub zwalnia ruch celu ataku.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityBlockTarget>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_block = true;
    bool m_stopMovement = false;
};
