#pragma once
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// Animations of two characters at once (a hug, a struggle, handing
// something over): both stand at the right distance, face each other and
// start their halves together. The requester's node drives the exchange;
// the acceptor's node keeps the acceptor available until the requester is
// done. The two trees talk only through the acceptor's "AnimationRequest"
// (whom the request comes from, whether it was accepted, whether the
// acceptor stays where it stands), the requester's synchronised-animation
// partner and the tag "BreakSynchroAnimation", which ends the exchange
// with success on the side that carries it.
//
// A requester reads and clears only a request that names itself: when
// another requester has since taken the acceptor, the exchange is lost
// (the first requester fails while it waits) and the newer request stays.

inline constexpr const char* kBlackboardAnimationRequest = "AnimationRequest";
inline constexpr const char* kBreakSynchroAnimationTag = "BreakSynchroAnimation";

// Where the requester's exchange stands.
enum class DravonSynchroPhase : i32
{
    WaitingForAcceptance = 0,
    Positioning = 1,
    Playing = 2,
};

struct BTTaskDravonEntityStartSynchroAnimationData
{
    i32 phase = static_cast<i32>(DravonSynchroPhase::WaitingForAcceptance);
    // Seconds of the game clock waited for the acceptance.
    float waitTime = 0.0f;
};

// The requester: asks the attack target to take part, waits up to
// "Timeout" seconds for it to accept, places the two
// "DistanceBetweenEntities" apart along x facing each other ("DontMoveMe":
// the requester stays), plays "AnimationName" on itself and
// "TargetAnimationName" on the acceptor, and succeeds when its own half
// ends. Fails without a target, when the acceptor disappears, when the
// acceptor was taken by another requester, and on the timeout. Interrupted
// with "BreakTargetAnimationOnMyBreak", it breaks the acceptor's half too.
class BTTaskDravonEntityStartSynchroAnimation
    : public RTTIReflectedNode<BTTaskDravonEntityStartSynchroAnimation,
                               DravonActionTask<BTTaskDravonEntityStartSynchroAnimationData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityStartSynchroAnimation";
    static constexpr const char* kTaskHelpText =
        "Rozpoczyna wspolna animacje z celem ataku: czeka na jego zgode, ustawia obie postacie naprzeciw "
        "siebie i odtwarza obie polowki animacji.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityStartSynchroAnimation>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    NameString m_animationName;
    NameString m_targetAnimationName;
    float m_timeout = 1000.0f;
    bool m_breakTargetAnimationOnMyBreak = false;
    float m_distanceBetweenEntities = 0.7f;
    bool m_dontMoveMe = false;
};

// The acceptor: accepts the request in its own "AnimationRequest" and runs
// while the request stands; succeeds once the requester cleared it (or is
// gone), stopping its own half first when it was told to break.
// "DontMoveMe": the acceptor stays and the requester comes to it.
// Interrupted with "BreakTargetAnimationOnMyBreak", it breaks the
// requester's exchange.
class BTTaskDravonEntityAcceptSynchroAnimation
    : public RTTIReflectedNode<BTTaskDravonEntityAcceptSynchroAnimation, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityAcceptSynchroAnimation";
    static constexpr const char* kTaskHelpText =
        "Przyjmuje prosbe o wspolna animacje i czeka, az postac proszaca skonczy.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityAcceptSynchroAnimation>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    bool m_breakTargetAnimationOnMyBreak = false;
    bool m_dontMoveMe = false;
};
