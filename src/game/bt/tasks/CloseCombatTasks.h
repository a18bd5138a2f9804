#pragma once
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskTargets.h"

// Hand-to-hand fights from a tree: begin one, wait while it lasts, react to
// its result, keep the combat component aware of the branch's target, and
// ask whether a fight, the reach of one or the combat cooldown applies. The
// fight itself belongs to the agent's combat component and its movement
// component (state 46, the close-combat state, lasts until the fight's
// closing animation is over); these tasks only ask and watch.
//
// The reach of the agent A against a target T (CloseCombatReach in the
// .cpp): never a gone target, never a dweller tagged "Running" for an enemy,
// never while A cools down; x along the building and the height z count,
// the depth does not. A target climbing up a ladder right beside A
// (|dx| < 0.5) is in reach within the pull-up range below A or the
// push-down range above it, unless A moves on a link; otherwise T must be
// within "CloseCombat Range" and neither may move on a link. Free flight
// of either side is out of reach for the close-combat task and in reach for
// the range decorator.

// Begins a fight with "AttackTarget" and runs while it lasts. The branch is
// taken only while "ConditionAttackTarget" is in reach; a fight the combat
// component refuses ends the task with success on its first update.
class BTTaskDravonEntityCloseCombat
    : public RTTIReflectedNode<BTTaskDravonEntityCloseCombat, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCloseCombat";
    static constexpr const char* kTaskHelpText =
        "Rozpoczyna walke wrecz z celem i trwa, dopoki walka sie toczy.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCloseCombat>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Runs while the agent fights (or has a fight scheduled, or its movement is
// still in the close-combat state) and succeeds once it does not. With
// "FailWhenNoCombat" the branch is not taken when no fight is going on.
class BTTaskDravonEntityWaitWhileInCloseCombat
    : public RTTIReflectedNode<BTTaskDravonEntityWaitWhileInCloseCombat, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitWhileInCloseCombat";
    static constexpr const char* kTaskHelpText = "Czeka, az walka wrecz postaci sie skonczy.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitWhileInCloseCombat>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_failWhenNoCombat = true;
};

// Runs while the agent's combat cooldown lasts; succeeds once it is over.
class BTTaskDravonEntityWaitForCombatCooldown
    : public RTTIReflectedNode<BTTaskDravonEntityWaitForCombatCooldown, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitForCombatCooldown";
    static constexpr const char* kTaskHelpText = "Czeka, az minie czas odnowienia walki postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitForCombatCooldown>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Keeps "CloseCombatAwereness" (which the combat component reads when it
// weighs a fight) on the branch's "AttackTarget" exactly while the branch
// runs. Fails to start without a live target.
class BTTaskDravonEntityCloseCombatAwerenessDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCloseCombatAwerenessDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCloseCombatAwerenessDecorator";
    static constexpr const char* kTaskHelpText =
        "Na czas galezi zapamietuje cel jako przeciwnika, na ktorego postac uwaza w walce wrecz.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCloseCombatAwerenessDecorator>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;
};

// The outcomes of a fight as the combat component writes them to
// "LastCloseCombatResult"; a variable never written reads as a draw.
enum class DravonCloseCombatResult : u32
{
    Draw = 0,
    Win = 1,
    Loose = 2,
};

// Passes when the agent's last fight ended with "Result".
class BTTaskDravonEntityCloseCombatResultDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCloseCombatResultDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCloseCombatResultDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy ostatnia walka wrecz miala podany wynik.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCloseCombatResultDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    u32 m_result = static_cast<u32>(DravonCloseCombatResult::Draw);
};

struct BTTaskDravonEntityIsInCloseCombatDecoratorData
{
    // The condition target and destination the last proposal replaced.
    DravonProposedDestination Proposal;
    // The fight number ("Resolutions" of the combat status) the branch last
    // started for, and the one the last evaluation saw; -1: none yet.
    i32 HandledCombatCount = -1;
    i32 CurrentCombatCount = 0;
};

// Passes while the agent fights an opponent (a running or scheduled fight,
// or the close-combat movement state), proposing the opponent as target and
// its place as destination; with "InvertCondition" while it does not. With
// "FirstTime" it passes once per fight: the fight it started for fails
// until a later fight begins. Start commits the opponent to both sets; a
// Start that finds no opponent any more fails.
class BTTaskDravonEntityIsInCloseCombatDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsInCloseCombatDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityIsInCloseCombatDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsInCloseCombatDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac walczy wrecz; przeciwnik staje sie celem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsInCloseCombatDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    // The FirstTime test and the proposal: 0 when the branch may be taken.
    i32 ProposeOpponent(BehaviourTreeInstance& ctx, u32 base, DravonGameEntity& opponent, i32 combatCount);

    bool m_invertCondition = false;
    bool m_firstTime = false;
};

// Passes while the agent's combat cooldown lasts (with "InvertCondition":
// while it does not).
class BTTaskDravonEntityIsInCloseCombatCooldownDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsInCloseCombatCooldownDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsInCloseCombatCooldownDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy trwa czas odnowienia walki postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsInCloseCombatCooldownDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};

// Passes while the target is within the agent's reach ("ConditionAttackTarget"
// when evaluated, "AttackTarget" while the child runs); with
// "BreakOnConditionChange" it ends the running child once the answer flips.
// No target at all is logged and out of reach.
class BTTaskDravonEntityIsInCloseCombatRangeDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsInCloseCombatRangeDecorator,
                               DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsInCloseCombatRangeDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy cel jest w zasiegu walki wrecz.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsInCloseCombatRangeDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
    bool m_breakOnConditionChange = false;
};
