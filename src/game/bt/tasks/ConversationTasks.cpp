/*
 * Lets a behaviour tree begin, join, outlast or test for a conversation by sending events to the
 * agent and then polling IsDuringConversation on it. A begin or accept event goes out once, and
 * from then on Execute only reads the state back, so no task holds a handle to the conversation
 * itself. The accepting task alone keeps data between updates: a flag that splits its run into
 * waiting for a request and waiting for the end, and the time waited so far. The helpers in
 * ConversationTaskParts look up the agent and blackboard afresh on each call, so an agent or
 * inviter that goes away between updates is noticed at the next one.
 */
#include "game/bt/tasks/ConversationTasks.h"

#include "core/random/Rand.h"
#include "game/bt/DravonConversationRequestVariable.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/characters/DravonConversationRequests.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"

// Nothing below refers to these four objects by name. They exist for what their constructors do
// during static initialization, so they are not dead code.
static const DravonTaskRegistration<BTTaskDravonEntityStartConversation> s_startConversationRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityAcceptConversation> s_acceptConversationRegistration;
static const DravonTaskRegistration<BTTaskDravonEntityWaitForConversationEnd>
    s_waitForConversationEndRegistration;
static const DravonTaskRegistration<BTTaskDravonIsDuringConversationDecorator>
    s_isDuringConversationRegistration;

namespace ConversationTaskParts
{
// Whether the agent is in a conversation; false without an agent or when
// none of its components answers.
bool IsAgentInConversation(BehaviourTreeInstance& ctx)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    return agent != nullptr && agent->IsDuringConversation();
}

// One of `animations` by the engine's rand modulo their number; the empty
// name for an empty list (no draw then).
NameString PickAnimation(const DynarraySafe<NameString>& animations)
{
    // Must come before the draw: with a size of 0 the modulo below would divide by zero.
    if (animations.IsEmpty())
        return NameString();
    // The remainder is always a valid index: a draw of 17 over 5 names picks index 2.
    return animations[Rand() % animations.Size()];
}

// The interruption rule both tasks share: a task ended from outside while
// its agent is still in a conversation ends that conversation (the leader
// ends it for every participant). A task that ends by itself leaves the
// conversation alone: it either saw it over already or has just joined it.
void EndConversationOnInterruption(BehaviourTreeInstance& ctx, bool interrupted, bool enabled)
{
    if (!interrupted || !enabled)
        return;
    DravonGameEntity* agent = GetTaskAgent(ctx);
    // The conversation may already be over when the task is interrupted, so the state is read
    // again here rather than remembered from Start. The event carries no payload.
    if (agent != nullptr && agent->IsDuringConversation())
        agent->SendGameEvent(DRAVON_EVENT_FORCEFINISHCONVERSATION, nullptr, true);
}

// The agent's live inviter; null when no request is held or the inviter
// has gone.
DravonConversationAcceptRequest* PendingRequest(BehaviourTreeInstance& ctx)
{
    AIBlackboard* blackboard = GetTaskBlackboard(ctx);
    DravonConversationAcceptRequest* request =
        blackboard != nullptr ? GetConversationRequest(*blackboard) : nullptr;
    // Two things can be missing: the request itself, or the entity behind its weak reference. Both
    // give null, so callers need only one test. The result points at the blackboard's own record,
    // not at a copy, and Accept relies on that when it fills in the answer.
    return request != nullptr && request->initiator.Get() != nullptr ? request : nullptr;
}
} // namespace ConversationTaskParts

// ---- Starting a conversation ----

void BTTaskDravonEntityStartConversation::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityStartConversation>& builder)
{
    using T = BTTaskDravonEntityStartConversation;
    // The quoted property names are given separately from the members, so renaming a member does
    // not rename the property.
    builder.Add("WaitForCompletion", &T::m_waitForCompletion, 0, "Czeka na koniec rozmowy");
    builder.Add("MyRole", &T::m_myRole, 0, "Rola postaci w dialogu");
    builder.Add("TheirRoles", &T::m_theirRoles, 0, "Role rozmowcow (pierwsza: cel postaci)");
    builder.Add("ConversationId", &T::m_conversationId, 0, "Nazwa dialogu w bibliotece dialogow");
    builder.Add("Timeout", &T::m_timeout, 0, "Ile sekund czekac na odpowiedz rozmowcow");
    builder.Add("InterruptConversationOnNodeInterruption", &T::m_interruptConversationOnNodeInterruption, 0,
                "Konczy rozmowe, gdy wezel zostanie przerwany");
    builder.Add("RotateToSpeaker", &T::m_rotateToSpeaker, 0, "Obraca postac do mowiacego");
    builder.Add("ConversationAnimations", &T::m_conversationAnimations, 0,
                "Animacje na czas rozmowy (jedna losowana)");
    builder.Add("LoopedConversationAnimation", &T::m_loopedConversationAnimation, 0,
                "Animacja rozmowy w petli");
}

// Builds the whole request on the stack, sends it once and returns without looking at the outcome.
// If no conversation came of it, the first Execute finds the agent outside one and the task ends
// in success.
i32 BTTaskDravonEntityStartConversation::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    DravonBeginConversationRequest setup;
    setup.ownRole = m_myRole;
    // Guards the read of element 0 below. Only that first role is paired with an entity; further
    // roles in the list are not read here.
    if (!m_theirRoles.IsEmpty())
    {
        AIBlackboard* blackboard = GetTaskBlackboard(ctx);
        const DravonBlackboardEntity* target =
            blackboard != nullptr ? GetEntityVariable(*blackboard, kBlackboardAttackTarget) : nullptr;
        // The variable can exist while its entity is gone, so both are tested. Without a live
        // target the participant list stays empty, but the event is still sent.
        if (target != nullptr && target->entity.Get() != nullptr)
        {
            DravonConversationInvitee partner;
            partner.role = m_theirRoles[0];
            partner.entity = target->entity.Get();
            setup.otherParticipants.Add(partner);
        }
    }
    setup.dialogueName = m_conversationId;
    setup.answerTimeout = m_timeout;
    setup.turnToPartner = m_rotateToSpeaker;
    // The animation is drawn once per Start, so the choice holds for the whole conversation and
    // may differ the next time the task runs.
    setup.conversationAnimation = ConversationTaskParts::PickAnimation(m_conversationAnimations);
    setup.looped = m_loopedConversationAnimation;
    // `setup` dies when this method returns, so its address is good only during the send. A
    // receiver that needs the data later has to copy it.
    if (DravonGameEntity* agent = GetTaskAgent(ctx))
        agent->SendGameEvent(DRAVON_EVENT_BEGINCONVERSATION, &setup, true);
    return m_waitForCompletion ? kBehaviourRunning : kBehaviourSuccess;
}

// Reached only after Start returned running, that is with m_waitForCompletion set.
i32 BTTaskDravonEntityStartConversation::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return ConversationTaskParts::IsAgentInConversation(ctx) ? kBehaviourRunning : kBehaviourSuccess;
}

void BTTaskDravonEntityStartConversation::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    // When Execute ended the task itself, `interrupted` is false and the helper returns at once.
    ConversationTaskParts::EndConversationOnInterruption(ctx, interrupted,
                                                         m_interruptConversationOnNodeInterruption);
}

// ---- Accepting a conversation ----

void BTTaskDravonEntityAcceptConversation::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityAcceptConversation>& builder)
{
    using T = BTTaskDravonEntityAcceptConversation;
    builder.SetVersion(2);
    builder.Add("WaitForCompletion", &T::m_waitForCompletion, 0, "Czeka na koniec rozmowy");
    builder.Add("InterruptConversationOnNodeInterruption", &T::m_interruptConversationOnNodeInterruption, 0,
                "Konczy rozmowe, gdy wezel zostanie przerwany");
    builder.Add("RotateToSpeaker", &T::m_rotateToSpeaker, 0, "Obraca postac do mowiacego");
    builder.Add("ConversationAnimations", &T::m_conversationAnimations, 0,
                "Animacje na czas rozmowy (jedna losowana)");
    builder.Add("LoopedConversationAnimation", &T::m_loopedConversationAnimation, 0,
                "Animacja rozmowy w petli");
    // The member's default of -1 makes the gate refuse when no request is pending, so a tree that
    // does not set this property never waits.
    builder.Add("Timeout", &T::m_timeout, 0, "Ile sekund czekac na zaproszenie (0 lub mniej: nie czeka)")
        .SinceVersion(2);
}

// Decides whether the task may start at all: a pending request is enough by itself, otherwise a
// positive timeout is needed to have something to wait for.
i32 BTTaskDravonEntityAcceptConversation::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    if (ConversationTaskParts::PendingRequest(ctx) != nullptr)
        return kBehaviourSuccess;
    // Written as a negated comparison so that a NaN timeout is refused as well, along with 0 and
    // the default -1.
    if (!(m_timeout > 0.0f))
        return kBehaviourFailure;
    // Each new attempt waits the full timeout.
    TaskData(ctx, base)->Waited = 0.0f;
    return kBehaviourSuccess;
}

// Shared by Start and Execute, so a request that is there at once and one that comes during the
// wait are answered the same way. It fetches the request itself instead of taking it as an
// argument.
i32 BTTaskDravonEntityAcceptConversation::Accept(BehaviourTreeInstance& ctx, u32 base)
{
    DravonConversationAcceptRequest* request = ConversationTaskParts::PendingRequest(ctx);
    if (request != nullptr)
    {
        // The answer is written into the inviter's own request record, which is then the event's
        // payload. All three fields must be set before the send, because receivers read them from
        // there.
        request->turnToPartner = m_rotateToSpeaker;
        request->conversationAnimation = ConversationTaskParts::PickAnimation(m_conversationAnimations);
        request->looped = m_loopedConversationAnimation;
        if (DravonGameEntity* agent = GetTaskAgent(ctx))
            agent->SendGameEvent(DRAVON_EVENT_ACCEPTCONVERSATION, request, true);
    }
    if (!m_waitForCompletion)
        return kBehaviourSuccess;
    // Moves the task into its second phase. If the flag stayed set, the next Execute would look
    // for a request again and could accept a second time.
    TaskData(ctx, base)->WaitingForRequest = false;
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityAcceptConversation::Start(BehaviourTreeInstance& ctx, u32 base)
{
    // A request that is already there is accepted in this same update, without passing through the
    // waiting phase.
    if (ConversationTaskParts::PendingRequest(ctx) != nullptr)
        return Accept(ctx, base);
    TaskData(ctx, base)->WaitingForRequest = true;
    return kBehaviourRunning;
}

i32 BTTaskDravonEntityAcceptConversation::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    // The flag selects the phase: while it is set the task looks for a request, and once cleared
    // it only watches for the end of the conversation.
    BTTaskDravonEntityAcceptConversationData* data = TaskData(ctx, base);
    if (!data->WaitingForRequest)
        return ConversationTaskParts::IsAgentInConversation(ctx) ? kBehaviourRunning : kBehaviourSuccess;
    // Tested before the clock is advanced, so a request that arrives in the very update in which
    // the time would run out is still accepted.
    if (ConversationTaskParts::PendingRequest(ctx) != nullptr)
        return Accept(ctx, base);
    // With a timeout of 1.0 and steps of 0.4 the sum goes 0.4, 0.8, 1.2: two updates keep running
    // and the third fails. A sum exactly equal to the timeout fails too.
    data->Waited += GetTaskClockStep();
    return m_timeout > data->Waited ? kBehaviourRunning : kBehaviourFailure;
}

void BTTaskDravonEntityAcceptConversation::Finish(BehaviourTreeInstance& ctx, u32 base, bool interrupted)
{
    (void)base;
    // An interruption during the waiting phase normally sends nothing, because an agent that is
    // not in a conversation fails the helper's test.
    ConversationTaskParts::EndConversationOnInterruption(ctx, interrupted,
                                                         m_interruptConversationOnNodeInterruption);
}

// ---- Waiting and gating ----

void BTTaskDravonEntityWaitForConversationEnd::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonEntityWaitForConversationEnd>& builder)
{
    (void)builder;
}

// Makes the same test as Execute, so an agent that is not talking passes through in one step
// instead of holding the tree for an update.
i32 BTTaskDravonEntityWaitForConversationEnd::Start(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return ConversationTaskParts::IsAgentInConversation(ctx) ? kBehaviourRunning : kBehaviourSuccess;
}

i32 BTTaskDravonEntityWaitForConversationEnd::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    return ConversationTaskParts::IsAgentInConversation(ctx) ? kBehaviourRunning : kBehaviourSuccess;
}

void BTTaskDravonIsDuringConversationDecorator::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonIsDuringConversationDecorator>& builder)
{
    using T = BTTaskDravonIsDuringConversationDecorator;
    builder.Add("InvertCondition", &T::m_invertCondition, 0, "Przepuszcza, gdy postac nie rozmawia");
    builder.Add("BreakOnConditionChange", &T::m_breakOnConditionChange, 0,
                "Konczy galaz porazka, gdy warunek przestanie byc spelniony");
}

i32 BTTaskDravonIsDuringConversationDecorator::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The gate fails when the state equals the inverted flag. Talking with the flag off compares
    // true with false and passes; talking with it on compares true with true and fails.
    return ConversationTaskParts::IsAgentInConversation(ctx) == m_invertCondition ? kBehaviourFailure
                                                                                   : kBehaviourSuccess;
}

i32 BTTaskDravonIsDuringConversationDecorator::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The same comparison as in Condition, repeated each update while the branch runs. Without
    // m_breakOnConditionChange the state is not polled and the branch runs to its own end.
    if (m_breakOnConditionChange && ConversationTaskParts::IsAgentInConversation(ctx) == m_invertCondition)
        return kBehaviourFailure;
    return kBehaviourRunning;
}
