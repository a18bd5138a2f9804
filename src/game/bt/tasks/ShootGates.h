#pragma once
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskTargets.h"

// Gates and frames of the shooting branches of character trees.

struct BTTaskDravonEntityShootDetectorDecoratorData
{
    // The condition target and destination as they were before the gate
    // proposed the shooter. Put back when the child's evaluation fails,
    // and only when a target was replaced: a proposal made over an empty
    // target stays.
    DravonProposedDestination proposal;
};

// Reacts to being shot at: the shooter of the first "Shooters" entry (the
// list keeps the shots of the agent's last two updates) becomes the
// branch's target and its position the destination. The gate proposes it
// in the condition set; the start commits it to the run set.
class BTTaskDravonEntityShootDetectorDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityShootDetectorDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityShootDetectorDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityShootDetectorDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy ktos strzelal do postaci; strzelec staje sie celem ataku i celem ruchu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityShootDetectorDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    // 1 when the shooter is gone by now; else 2 with both sets written.
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};

// Brackets its child with the shooting series and the leaning out of
// cover: the start tells the agent's components that both begin, every
// finish (also an interrupted one) that both end.
class BTTaskDravonEntityShootingSeriesDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityShootingSeriesDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityShootingSeriesDecorator";
    static constexpr const char* kTaskHelpText =
        "Obejmuje galaz seria strzalow: poczatek i koniec serii oraz wychylenia zza oslony.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityShootingSeriesDecorator>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;
};

// Lets its child run only when a shot of the agent at the proposed target
// would hit with at least "MinProbability" (inclusive), as the agent's
// combat component computes it. Without a combat component the answer
// stays 1.0. No live proposed target fails.
class BTTaskDravonEntityCheckHitProbabilityDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckHitProbabilityDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckHitProbabilityDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy szansa trafienia celu jest co najmniej MinProbability.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckHitProbabilityDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    float m_minProbability = 0.5f;
};

// Lets its child run only while the dweller controller lists at least one
// entry in the agent's "ShootTargets".
class BTTaskDravonDwellerAnyShootTargetsDecorator
    : public RTTIReflectedNode<BTTaskDravonDwellerAnyShootTargetsDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonDwellerAnyShootTargetsDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy mieszkaniec ma kogo atakowac.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonDwellerAnyShootTargetsDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
};
