#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"
#include "game/bt/DravonTaskTargets.h"

// A kid's bond with the adults who care for it, seen from the trees: the
// kid's child component keeps each adult's interaction points and the
// protector (DRAVON_EVENT_GETCHILDPROTECTOR answers the protector's entity,
// null while it is away from the scene, and its GUID, null when there is
// none). These tasks find the protector or the best-scoring dweller, score
// interactions, and ask whether a character protects a kid, whether the
// kid's protector is away and whether the target is the agent's protector.
// The agent of the child tasks is the kid.

// Makes the kid's protector the target and its place the destination of
// both sets. Not taken while the protector is not in the scene.
class BTTaskDravonEntityChildGetProtector
    : public RTTIReflectedNode<BTTaskDravonEntityChildGetProtector, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityChildGetProtector";
    static constexpr const char* kTaskHelpText = "Ustawia opiekuna dziecka jako cel i miejsce docelowe.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityChildGetProtector>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
};

struct BTTaskDravonEntityChildGetProtectorDecoratorData
{
    // The condition target and destination the last proposal replaced.
    DravonProposedDestination Proposal;
    // The candidate the last evaluation proposed.
    SafePointer<DravonGameEntity> ChosenProtector;
};

// Passes with a candidate: the kid's protector in the scene or, with
// "GetDwellerWithMostPoints" and no protector, the dweller of the scene
// (never the kid itself nor one tagged "Kid") with the most interaction
// points, the earlier in the scene's list on a tie. The candidate must
// carry "Tag" (when set) and none of "ExcludeTags". It is proposed as the
// condition target and destination; Start commits the same candidate to
// both sets without asking again.
class BTTaskDravonEntityChildGetProtectorDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityChildGetProtectorDecorator,
                               DravonDecoratorTask<BTTaskDravonEntityChildGetProtectorDecoratorData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityChildGetProtectorDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy dziecko ma opiekuna (albo najblizszego doroslego); staje sie on celem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityChildGetProtectorDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    void OnConditionFailed(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_tag;
    DynarraySafe<NameString> m_excludeTags;
    bool m_getDwellerWithMostPoints = false;
};

// Passes when the agent protects a kid (with "InvertCondition": when not).
class BTTaskDravonEntityIsProtectorDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsProtectorDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsProtectorDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy postac opiekuje sie dzieckiem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsProtectorDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};

// Passes when the kid's protector is away: late from scavenging
// ("LateFromScavenge") or on a visit ("OnVisit"). Fails without a protector.
class BTTaskDravonEntityIsProtectorOutsideDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsProtectorOutsideDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsProtectorOutsideDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy opiekun dziecka spoznia sie z wyprawy albo jest w odwiedzinach.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsProtectorOutsideDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_lateFromScavenge = true;
    bool m_onVisit = true;
};

// Passes when the condition target is the kid's protector in the scene
// (neither a target nor a protector counts as the same); with
// "InvertCondition" when it is not.
class BTTaskDravonEntityIsTargetMyProtectorDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityIsTargetMyProtectorDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityIsTargetMyProtectorDecorator";
    static constexpr const char* kTaskHelpText = "Przepuszcza galaz, gdy cel jest opiekunem dziecka.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityIsTargetMyProtectorDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
};

// Scores the interaction "InteractionName" of the target adult with the
// kid. Taken only with a live condition target; succeeds also when the
// target has gone since (the kid then scores nobody).
class BTTaskDravonEntityChildAddInteractionPoints
    : public RTTIReflectedNode<BTTaskDravonEntityChildAddInteractionPoints, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityChildAddInteractionPoints";
    static constexpr const char* kTaskHelpText = "Dodaje celowi punkty za interakcje z dzieckiem.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityChildAddInteractionPoints>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_interactionName;
};
