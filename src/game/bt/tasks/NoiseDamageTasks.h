#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskTargets.h"

class Entity;
// Gates on the agent's surroundings: who else investigates a noise, what
// characters nearby hold in their blackboards, the damage the agent took
// recently, and whether its target is busy with a joint room search.

// Lets only one character at a time investigate a noise at one place. The
// gate fails while the first investigation the running scene has registered
// within "Range" (x-z plane, the boundary counts) of the proposed
// destination belongs to a live character, the agent's own included; a
// registration whose character is gone blocks nothing. Start registers the
// agent at its run destination, Finish removes every registration of the
// agent and every one whose character is gone.
class BTTaskDravonEntityCheckNoiseDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckNoiseDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckNoiseDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy nikt inny nie sprawdza juz halasu w poblizu celu ruchu; rejestruje postac.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckNoiseDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    float m_range = 1.0f;
};

// Lets its branch start when some live dweller or enemy other than the
// agent, whose bounds meet the cube of half-size "Range" around the agent,
// holds in its text variable "ValueName" one of "AcceptedValues" (exact
// names); "InvertCondition" passes when none does. The variable is made
// empty on a character that lacks it, as reading a text variable does.
class BTTaskDravonEntityCheckNearEntitiesDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckNearEntitiesDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckNearEntitiesDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac w poblizu ma zmienna ValueName o jednej z podanych wartosci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckNearEntitiesDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_range = 1.0f;
    NameString m_valueName;
    DynarraySafe<NameString> m_acceptedValues;
    bool m_invertCondition = false;
};

// The kinds of damage the damage gate tells apart: the hit kinds of the
// health component's hit records, "Any" standing for every kind.
enum class DravonReceivedDamageType : u32
{
    Any = 0,
    Shoot = 1,
    CloseCombatFromBehindBackStab = 2,
    CloseCombatFromBehind = 3,
    CloseCombat = 4,
};

struct BTTaskDravonEntityReceivedDamageDecoratorData
{
    // The index in "HPReducers" of the hit the last evaluation matched.
    i32 entryIndex = 0;
    // The condition destination and target the proposal replaced.
    DravonProposedDestination proposal;
};

// Reacts to a hit the agent took recently: the first entry of its
// "HPReducers" (oldest first) of "Damage Type" ("Any": every kind) and,
// with " Only Critical Damage", critical. The gate passes on a match and
// proposes the attacker as target and its place as destination; a hit whose
// attacker is gone passes without proposing anything, and the branch then
// fails to start. Start makes the attacker the target and its place the
// destination of both phases.
class BTTaskDravonEntityReceivedDamageDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityReceivedDamageDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityReceivedDamageDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityReceivedDamageDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac niedawno oberwala; napastnik staje sie celem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityReceivedDamageDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void OnInstanceDataInitialised(BehaviourTreeInstance& ctx, u32 base) override;

private:
    // "Damage Type", bound by its value name.
    u32 ReadDamageType(BehaviourTreeInstance& ctx) const;

    u32 m_damageType = static_cast<u32>(DravonReceivedDamageType::Any);
    bool m_onlyCriticalDamage = false;
};

// Lets its branch start only while the proposed target searches rooms in a
// joint search of the running scene that the agent has never joined (the
// first group, in the scene's order, that lists the target among its
// searchers decides). Fails without a target.
class BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator,
                               DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy cel przeszukuje pokoje w grupie, do ktorej postac nigdy nie dolaczyla.";
    static void
    RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckIfTargetIsDuringLookupDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
};
