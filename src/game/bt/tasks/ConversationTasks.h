#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/bt/DravonTaskBlock.h"

// Conversations from the trees. The agent's speech component plays them:
// one character begins a dialogue naming its partner (the agent's
// "AttackTarget"), the speech component invites the partner, whose
// "ConversationRequest" variable then names the inviter, and the partner's
// tree accepts. These tasks only send the conversation events to the
// agent's own components and poll whether the agent is still in a
// conversation; a character without a speech component is never in one.

// Begins the dialogue "ConversationId" under "MyRole" with the agent's
// target in the first of "TheirRoles" (no partner without a target or a
// role). With "WaitForCompletion" it runs while the agent is in the
// conversation, else it succeeds at once and the conversation goes on
// alone. Never fails. Interrupted while the agent is still in a
// conversation, it ends that conversation when
// "InterruptConversationOnNodeInterruption" is set.
class BTTaskDravonEntityStartConversation
    : public RTTIReflectedNode<BTTaskDravonEntityStartConversation, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityStartConversation";
    static constexpr const char* kTaskHelpText =
        "Rozpoczyna rozmowe ConversationId z celem postaci; moze czekac na jej koniec.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityStartConversation>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    bool m_waitForCompletion = true;
    NameString m_myRole;
    DynarraySafe<NameString> m_theirRoles;
    NameString m_conversationId;
    float m_timeout = -1.0f;
    bool m_interruptConversationOnNodeInterruption = true;
    bool m_rotateToSpeaker = false;
    DynarraySafe<NameString> m_conversationAnimations;
    bool m_loopedConversationAnimation = true;
};

struct BTTaskDravonEntityAcceptConversationData
{
    // Gameplay seconds spent waiting for a request since the gate let the
    // task start.
    float Waited = 0.0f;
    bool WaitingForRequest = false;
};

// Accepts the conversation request in the agent's "ConversationRequest".
// Without a request the gate fails unless "Timeout" is positive; the task
// then waits up to "Timeout" gameplay seconds (summed update steps) for one
// and fails when none came. With "WaitForCompletion" it runs while the
// agent is in the accepted conversation, else it succeeds once it accepted.
// Interrupted while the agent is still in a conversation, it ends that
// conversation when "InterruptConversationOnNodeInterruption" is set.
class BTTaskDravonEntityAcceptConversation
    : public RTTIReflectedNode<BTTaskDravonEntityAcceptConversation,
                               DravonActionTask<BTTaskDravonEntityAcceptConversationData>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityAcceptConversation";
    static constexpr const char* kTaskHelpText =
        "Przyjmuje zaproszenie do rozmowy (moze na nie czekac Timeout sekund).";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityAcceptConversation>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
    void Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted) override;

private:
    // Fills the agent's request and hands it to the agent's components:
    // 0 without "WaitForCompletion", else 2 (and no longer waiting).
    i32 Accept(BehaviourTreeInstance& ctx, u32 base);

    bool m_waitForCompletion = true;
    bool m_interruptConversationOnNodeInterruption = true;
    bool m_rotateToSpeaker = false;
    DynarraySafe<NameString> m_conversationAnimations;
    bool m_loopedConversationAnimation = true;
    float m_timeout = -1.0f;
};

// Runs while the agent is in a conversation; succeeds once it is not.
class BTTaskDravonEntityWaitForConversationEnd
    : public RTTIReflectedNode<BTTaskDravonEntityWaitForConversationEnd, DravonActionTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonEntityWaitForConversationEnd";
    static constexpr const char* kTaskHelpText = "Czeka, az postac skonczy rozmowe.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonEntityWaitForConversationEnd>& builder);

    i32 Start(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;
};

// Lets its branch start while the agent is in a conversation (with
// "InvertCondition": while it is not). With "BreakOnConditionChange" the
// running child is ended with failure in the update the condition stops
// holding.
class BTTaskDravonIsDuringConversationDecorator
    : public RTTIReflectedNode<BTTaskDravonIsDuringConversationDecorator, DravonActionDecoratorTask<Empty>>
{
public:
    static constexpr const char* kRTTIClassName = "BTTaskDravonIsDuringConversationDecorator";
    static constexpr const char* kTaskHelpText =
        "Przepuszcza galaz, gdy postac rozmawia (lub nie); moze przerwac galaz przy zmianie.";
    static void RegisterRTTI(RTTIClassBuilder<BTTaskDravonIsDuringConversationDecorator>& builder);

    i32 Condition(BehaviourTreeInstance& ctx, u32 base) override;
    i32 Execute(BehaviourTreeInstance& ctx, u32 base) override;

private:
    bool m_invertCondition = false;
    bool m_breakOnConditionChange = false;
};
