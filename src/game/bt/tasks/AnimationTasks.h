#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

class DravonGameEntity;

// Free-standing ("simple") animations outside item actions: a gesture, a
// reaction, a looped idle, which the agent's movement component plays on
// request; waiting for them; and the animation tags of the agent's body,
// which select animation variants in the animation data.
//
// Two characters whose play-animation nodes both wait for their target
// start together through each one's bool "WaitingForSynchronizedAnimation"
// (its own AI blackboard): whichever starts first raises its own flag and
// waits, the second lowers the first's flag and plays at once, and the
// first plays on its next update. Finish always lowers the agent's own
// flag, so an interrupted waiter never holds back a later partner.
//
// A character tagged "Tamsen" has an animation set of its own: a non-empty
// name N is requested as "tamsen-N"; an empty name stays empty.

// The name a play request of `agent` uses for `name`: "tamsen-<name>" for
// an agent tagged "Tamsen" and a non-empty name (cut to 255 characters),
// else `name` itself.
NameString AgentAnimationName(const DravonGameEntity& agent, const NameString& name);

// The agent's per-node record of a play-animation run.
struct BTTaskDravonEntityPlayAnimationData
{
    // Waiting for the target to start its half (the handshake above).
    bool waitingForPartner = false;
};

// Plays "AnimationName" on the agent and, with "WaitForCompletion", runs
// until it ends. With "WaitForTarget" it first waits for the target's own
// play node (the handshake above). With "SpecialItemActionAnimation" it
// plays nothing itself: it hands the name to the item action the agent is
// running, which plays it as its special animation, and succeeds at once.
// Never fails: a missing target or an animation that does not start is
// logged and ends the node with success.
class BTTaskDravonEntityPlayAnimation
    : public RTTIReflectedNode<BTTaskDravonEntityPlayAnimation,
                               DravonActionTask<BTTaskDravonEntityPlayAnimationData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityPlayAnimation";
    static constexpr const char* kTaskHelpText =
        "Odtwarza prosta animacje postaci i opcjonalnie czeka na jej koniec; moze zaczac razem z celem "
        "albo przekazac nazwe animacji wykonywanej akcji przedmiotu.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityPlayAnimation>& builder);

    // "PivotDriveDir": whether and in which direction the animation drives
    // the character's pivot.
    enum PivotDrive : u32
    {
        kPivotDisabled = 0,
        kPivotSightDir = 1,
        kPivotReverseSightDir = 2,
    };

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    // Sends the play request; 2 when it started and the node waits for its
    // end, else 0 (a refused request logged).
    i32 Play(BehaviourTreeInstance& ctx, DravonGameEntity& agent) const;
    // The handshake's first step: 2 while waiting for the target, else
    // what Play answers (0 without a target, logged).
    i32 StartWithTarget(BehaviourTreeInstance& ctx, BTTaskDravonEntityPlayAnimationData& data,
                        DravonGameEntity& agent) const;
    // Hands the (prefixed) name to the running item action, if any.
    void GiveToRunningItemAction(BehaviourTreeInstance& ctx, DravonGameEntity& agent) const;
    // The stored or bound pivot drive; a bound text that names no value
    // drives nothing.
    u32 ReadPivotDrive(BehaviourTreeInstance& ctx) const;

    NameString m_animationName;
    bool m_looped = false;
    float m_loopTime = 1.0f;
    u32 m_pivotDriveDir = kPivotDisabled;
    bool m_waitForCompletion = true;
    bool m_breakAnimationOnNodeInterrupt = true;
    float m_blendTime = 0.0f;
    bool m_waitForTarget = false;
    bool m_force = false;
    bool m_specialItemActionAnimation = false;
};

// Runs while the agent's simple animation plays; succeeds once none does.
class BTTaskDravonEntityWaitForAnimation
    : public RTTIReflectedNode<BTTaskDravonEntityWaitForAnimation, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitForAnimation";
    static constexpr const char* kTaskHelpText = "Czeka, az skonczy sie prosta animacja postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitForAnimation>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Adds ("Task" 0) or removes (1) "Tag" among the animation tags of the
// agent's body (its collidable child), or does nothing (2). Always
// succeeds, also for an agent without a body.
class BTTaskDravonEntityAddAnimationTag
    : public RTTIReflectedNode<BTTaskDravonEntityAddAnimationTag, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityAddAnimationTag";
    static constexpr const char* kTaskHelpText = "Dodaje lub usuwa tag animacji ciala postaci.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityAddAnimationTag>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_tag;
    u32 m_task = 0;
};

// Passes when the body of the agent (or, with "CheckTargetInsteadOfMe",
// of the proposed target) carries the animation tag "Tag"; inverted with
// "InvertCondition". A body-less character carries none. Without a live
// proposed target the gate fails (logged), inverted or not.
class BTTaskDravonEntityCheckAnimationTagDecorator
    : public RTTIReflectedNode<BTTaskDravonEntityCheckAnimationTagDecorator, DravonDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityCheckAnimationTagDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy cialo postaci (lub celu) ma podany tag animacji.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityCheckAnimationTagDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;

private:
    NameString m_tag;
    bool m_checkTargetInsteadOfMe = false;
    bool m_invertCondition = false;
};
