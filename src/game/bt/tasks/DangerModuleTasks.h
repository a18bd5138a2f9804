#pragma once
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"

class DravonGameEntity;

// A danger module is a building module on the agent's current walking path
// that the agent would pass close to a dweller: the room entity owning a
// path point's walking link of a kind the gate counts (stairs, ladder, long
// ladder, left or right edge, hole), with some dweller other than the agent
// standing closer than "DistanceFromModuleToDweller" to the module's centre
// in the x-z plane, on the module's level or one next to it, and not
// crouching in cover behind an item whose action is tagged "CoverBoth".

struct BTTaskDravonEntityIsDangerModuleOnMyPathDecoratorData
{
    // Found by the last evaluation, for Start of the same update; cleared
    // when an evaluation begins, when the child's evaluation fails and when
    // Start takes it.
    SafePointer<DravonGameEntity> module;
    // Its world box centre then.
    Vector moduleCentre;
    // The gameplay-clock time of the evaluation that found it.
    Time foundAt;
    // The condition values its proposal replaced.
    DravonProposedDestination proposal;
};

// Lets its child run while a danger module lies on the agent's path (with
// "InvertCondition": while none does). The first counted module along the
// path, with the first dweller near it in the scene's order, decides.
//
// With "SaveModuleAsTargetAndPosition" (and not inverted) the module is
// proposed while the branch is evaluated: "ConditionAttackTarget" becomes
// the module and "ConditionGoToDestination" its centre; when the branch
// starts both are copied into the run set too ("AttackTarget",
// "GoToDestination"). When the child's evaluation fails, the replaced
// values are put back. A Start that finds no module from its own update's
// evaluation (the tree started the branch without evaluating it, or the
// module is gone) fails (1) and writes nothing.
class BTTaskDravonEntityIsDangerModuleOnMyPathDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsDangerModuleOnMyPathDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityIsDangerModuleOnMyPathDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsDangerModuleOnMyPathDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy na sciezce postaci lezy niebezpieczny modul (schody, drabina, krawedz, "
        "dziura) w poblizu mieszkanca.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsDangerModuleOnMyPathDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    // Walking-link kinds 0 to 9; the switches stand for kinds 1 to 6.
    static constexpr u32 kLinkKindCount = 10;

    bool m_saveModuleAsTargetAndPosition = false;
    float m_distanceFromModuleToDweller = 2.0f;
    bool m_invertCondition = false;
    bool m_isStairsDanger = false;
    bool m_isEdgeLeftDanger = false;
    bool m_isEdgeRightDanger = false;
    bool m_isHoleDanger = false;
    bool m_isLadderDanger = false;
    bool m_isLongLadderDanger = false;

    // Whether links of `linkKind` count.
    bool CountsLinkKind(i32 linkKind) const;
    // The first counted module along the agent's path with a dweller near
    // it, and its centre; null when there is none.
    DravonGameEntity* FindDangerModule(DravonGameEntity& agent, Vector& centre) const;
};
