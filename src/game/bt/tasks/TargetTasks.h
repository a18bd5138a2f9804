#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"

class AIBlackboard;
class DravonGameEntity;
struct DravonTargetOrder;

// Gates about the agent's target: the player's attack order, aiming while a
// branch runs, and whether agent and target belong to one group.

// Which of the player's attack orders the forced-target gate follows.
enum class DravonForcedTargetType : u32
{
    Shoot = 0,
    CloseCombat = 1,
};

struct BTTaskDravonDwellerIsForcedTargetPresentDecoratorData
{
    // The order as Start took it over. Weak: an entity destroyed since reads
    // as none, which no standing order matches.
    SafePointer<DravonGameEntity> startedTarget;
    // The condition target the last proposal replaced, and whether one did.
    SafePointer<DravonGameEntity> savedConditionAttackTarget;
    bool proposed = false;
    i32 startedCounter = 0;
    i32 startedMoveMode = 0;
    bool started = false;
};

// Runs its branch while the player's attack order stands: "ForcedTarget"
// ("Target Type" "Shoot") or "ForcedCloseCombatTarget" ("Close Combat"),
// present while its entity lives. The gate passes on a present order (with
// "CheckMoveMode" only when it carries "AcceptedMoveMode", proposing
// nothing), else proposes the ordered entity as target and its place as
// destination. Start takes the order over into both phases; the branch ends
// with failure once the order is withdrawn, points elsewhere, changes its
// move mode or, for close combat, is given again. A branch that ends on
// its own consumes the order. The close-combat gate takes the "Attack"
// animation tag the order put on the dweller off on every evaluation.
class BTTaskDravonDwellerIsForcedTargetPresentDecorator
    : public RTTIReflectedNode<
          BTTaskDravonDwellerIsForcedTargetPresentDecorator,
          DravonActionDecoratorTask<BTTaskDravonDwellerIsForcedTargetPresentDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonDwellerIsForcedTargetPresentDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, dopoki stoi rozkaz ataku gracza; rozkazany cel staje sie celem galezi.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonDwellerIsForcedTargetPresentDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;
    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;

private:
    // The followed order variable; null on a type clash.
    DravonTargetOrder* FindOrder(AIBlackboard& blackboard) const;

    u32 m_targetType = static_cast<u32>(DravonForcedTargetType::Shoot);
    bool m_checkMoveMode = false;
    // 0 walk, 1 run, 2 slow walk: the order's move mode.
    u32 m_acceptedMoveMode = 0;
};

// Keeps the agent aiming while its branch runs and never ends it itself:
// every update it names its target to the agent's movement, or nobody when
// there is none, and stops aiming when the branch ends. The target is the
// first entity remembered as "RememberedInsteadOfTargetName" that the
// sensor sees or still remembers (with "OnlyTargetsInSight" off: the first
// live one remembered so); without a name, "AttackTarget", with
// "OnlyTargetsInSight" only while it is a room or on the sensor's sight
// list, seen or lost.
class BTTaskDravonTargetingDecorator
    : public RTTIReflectedNode<BTTaskDravonTargetingDecorator, DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonTargetingDecorator";
    static constexpr const char* kTaskHelpText =
        "Celuje w cel ataku (lub zapamietana postac) przez caly czas wykonywania galezi.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonTargetingDecorator>& builder);

    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    DravonGameEntity* ChooseTarget(BehaviourTreeInstance& ctx, DravonGameEntity& agent) const;

    NameString m_rememberedInsteadOfTargetName;
    bool m_onlyTargetsInSight = true;
};

// Lets its child start when the agent and its proposed target share a name
// of their characters' group tags ("InvertCondition": when they share
// none). Fails, logged, without a target, inverted or not.
class BTTaskDravonEntityTargetHasTheSameGroupDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityTargetHasTheSameGroupDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityTargetHasTheSameGroupDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac i jej cel naleza do jednej grupy.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityTargetHasTheSameGroupDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};
