#include "game/characters/DravonSpeechComponent.h"

#include "core/random/Rand.h"
#include "game/bt/DravonConversationRequestVariable.h"
#include "game/characters/DravonConversationRequests.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonSimpleAnimationRequest.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "scene/MeshEntity.h"

// Conversations and dialogue playback.
//
// The initiator owns the conversation: it holds the participants (itself
// first), picks the variant, times the lines and ends it for everyone. A
// responder only knows its initiator; it leaves when the initiator's
// DRAVON_EVENT_FINISHCONVERSATION reaches it. Every handler below may be
// re-entered through the events it sends (a responder's answer may start
// the dialogue, a line's speech may end it), so lists are copied before
// they are walked and the state is settled before others are told.

namespace
{
// A line lasts its longest bubble plus this.
constexpr float kConversationLinePause = 1.0f;
// The player may skip a line once it has shown this long.
constexpr float kConversationLeastLineTimeBeforeSkip = 0.75f;
// Shorter answer timeouts (the default -1 among them) wait for ever.
constexpr float kConversationLeastAnswerTimeout = 1.0f;
// A body whose forward axis is this close to the partner's direction
// faces the partner already.
constexpr float kConversationFacingCosine = 0.9f;
// Dialogue lines replace any other bubble.
constexpr i32 kConversationLinePriority = 100000;
constexpr u32 kConversationMouseLeft = 0x10000;
constexpr u32 kConversationMouseRight = 0x10001;
// Any mouse button held, or a tap active.
constexpr u32 kConversationAnyPointer = 0;
constexpr u32 kConversationGamepadMode = 0;
// Carried by the initiator of a conversation the player may skip through.
constexpr const char* kConversationSkipableTag = "SkipableSpeeches";

void ConversationPlaySimpleAnimation(DravonGameEntity& entity, const NameString& animation, bool looped)
{
    DravonSimpleAnimationRequest request;
    request.Name = animation;
    request.Loop = looped;
    entity.SendGameEvent(DRAVON_EVENT_PLAYSIMPLEANIMATION, &request, true);
}

bool ConversationParticipantIsGone(const SafePointer<DravonGameEntity>& entity)
{
    const DravonGameEntity* live = entity.Get();
    return live == nullptr || live->IsDead();
}
} // namespace

void DravonSpeechComponent::BeginConversation(const DravonBeginConversationRequest& request)
{
    DravonGameEntity* self = GetEntity();
    if (self == nullptr)
        return;
    if (m_conversationState != kConversationNone)
        EndConversation();

    m_participants.Clear();
    m_turnToPartner = request.turnToPartner;
    m_answerTimeout = request.answerTimeout;
    m_dialogueName = request.dialogueName;
    m_conversationTags.Assign(request.conversationTags);
    m_conversationAnimation = request.conversationAnimation;
    m_conversationAnimationLooped = request.looped;
    m_answerTimeWaited = 0.0f;
    m_initiator = self;

    Participant own;
    own.entity = self;
    own.accepted = true;
    own.role = request.ownRole;
    m_participants.Add(own);

    if (request.otherParticipants.IsEmpty())
    {
        StartDialogue();
        return;
    }
    m_conversationState = kConversationWaitingForAnswers;
    for (const DravonConversationInvitee& invitee : request.otherParticipants)
    {
        Participant other;
        other.entity = invitee.entity;
        other.role = invitee.role;
        m_participants.Add(other);
    }
    // Everybody is listed before the first invitation goes out: an invited
    // entity may accept at once.
    DravonConversationInvitation invitation;
    invitation.initiator = self;
    for (const DravonConversationInvitee& invitee : request.otherParticipants)
    {
        if (invitee.entity != nullptr)
            invitee.entity->SendGameEvent(DRAVON_EVENT_REQUESTCONVERSATION, &invitation, true);
    }
}

void DravonSpeechComponent::AcceptConversation(const DravonConversationAcceptRequest& request)
{
    DravonGameEntity* self = GetEntity();
    if (self == nullptr)
        return;
    // The payload is usually the blackboard's own record, which step by step
    // is cleared below: keep what it says first.
    DravonGameEntity* initiator = request.initiator.Get();
    const bool turnToPartner = request.turnToPartner;
    const NameString animation = request.conversationAnimation;
    const bool looped = request.looped;

    if (initiator == nullptr)
    {
        // The inviting entity is gone: there is nothing to join, and the
        // invitation is stale.
        ClearConversationRequest(true);
        return;
    }
    // Joining another conversation leaves the one this entity is in, so
    // that its partners are not left waiting.
    if (m_conversationState != kConversationNone && m_initiator.Get() != initiator)
        EndConversation();

    m_initiator = initiator;
    m_conversationState = kConversationRunning;
    DravonConversationResponse response;
    response.accepted = true;
    response.respondingEntity = self;
    initiator->SendGameEvent(DRAVON_EVENT_RESPONSETOCONVERSATION, &response, true);

    m_turnToPartner = turnToPartner;
    ClearConversationRequest(true);

    m_conversationAnimation = animation;
    m_conversationAnimationLooped = looped;
    if (m_conversationState == kConversationNone)
        return; // the initiator turned the acceptance away
    if (!animation.IsEmpty())
    {
        ConversationPlaySimpleAnimation(*self, animation, looped);
        m_animationRunning = true;
    }
    else
    {
        m_animationRunning = false;
    }
}

void DravonSpeechComponent::OnConversationResponse(const DravonConversationResponse& response)
{
    DravonGameEntity* self = GetEntity();
    if (self == nullptr || response.respondingEntity == nullptr)
        return;
    i32 index = -1;
    for (i32 i = 0; i < m_participants.Size(); ++i)
    {
        if (m_participants[i].entity.Get() == response.respondingEntity)
        {
            index = i;
            break;
        }
    }
    if (index < 0)
    {
        // Not one of ours (a stale invitation accepted after this
        // conversation ended): it joined nothing, and hears so, rather than
        // taking part in nothing for ever.
        if (response.accepted)
            response.respondingEntity->SendGameEvent(DRAVON_EVENT_FINISHCONVERSATION, self, true);
        return;
    }

    if (response.accepted)
    {
        m_participants[index].accepted = true;
        if (m_conversationState != kConversationWaitingForAnswers)
            return;
        for (const Participant& participant : m_participants)
        {
            if (!participant.accepted)
                return;
        }
        StartDialogue();
        return;
    }

    // A refusal ends the conversation here. The others still invited are not
    // told (their invitations wait in their blackboards); those who already
    // accepted are, or they would take part in it for ever.
    DynarraySafe<Participant> participants;
    participants.Assign(m_participants);
    m_conversationState = kConversationNone;
    m_initiator = nullptr;
    m_participants.Clear();
    FinishAcceptedParticipants(participants);
}

void DravonSpeechComponent::StartDialogue()
{
    m_conversationState = kConversationRunning;

    DynarraySafe<NameString> tags;
    tags.Assign(m_dialogueTags);
    for (const NameString& tag : m_conversationTags)
        tags.Add(tag);
    Dynarray<const DravonDialogueVariant*> candidates;
    GetDravonDialogueSystem().FindVariants(m_dialogueName, tags, candidates);

    // The variants this character has not played yet for this dialogue; once
    // all were played, all are fresh again.
    Dynarray<const DravonDialogueVariant*> fresh;
    i32 entryIndex = -1;
    if (!candidates.IsEmpty())
    {
        for (i32 i = 0; i < m_lastUsedDialogues.Size(); ++i)
        {
            if (m_lastUsedDialogues[i].m_name == m_dialogueName)
            {
                entryIndex = i;
                break;
            }
        }
        if (entryIndex >= 0)
        {
            DynarraySafe<NameString>& used = m_lastUsedDialogues[entryIndex].m_variants;
            for (const DravonDialogueVariant* candidate : candidates)
            {
                if (used.Find(candidate->m_variantName) < 0)
                    fresh.Add(candidate);
            }
            if (fresh.IsEmpty())
            {
                used.Clear();
                fresh.Assign(candidates);
            }
        }
        else
        {
            fresh.Assign(candidates);
        }
    }

    m_currentVariant = nullptr;
    if (fresh.IsEmpty())
    {
        EndConversation();
        return;
    }
    m_currentVariant = fresh[Rand() % fresh.Size()];
    if (entryIndex < 0)
    {
        entryIndex = m_lastUsedDialogues.Grow(1, true);
        if (entryIndex < 0)
        {
            EndConversation();
            return;
        }
        m_lastUsedDialogues[entryIndex].m_name = m_dialogueName;
    }
    m_lastUsedDialogues[entryIndex].m_variants.Add(m_currentVariant->m_variantName);
    m_lineIndex = -1;

    if (!m_conversationAnimation.IsEmpty())
    {
        if (DravonGameEntity* self = GetEntity())
        {
            ConversationPlaySimpleAnimation(*self, m_conversationAnimation, m_conversationAnimationLooped);
            m_animationRunning = true;
        }
    }
    SpeakNextLine(false);
}

void DravonSpeechComponent::SpeakNextLine(bool skipped)
{
    const DravonDialogueVariant* variant = m_currentVariant;
    if (variant == nullptr)
    {
        EndConversation();
        return;
    }
    ++m_lineIndex;
    if (m_lineIndex >= variant->m_lines.Size())
    {
        EndConversation();
        return;
    }
    const NameString lineKey = variant->m_lines[m_lineIndex].m_line;
    const NameString lineRole = variant->m_lines[m_lineIndex].m_role;

    DynarraySafe<Participant> participants;
    participants.Assign(m_participants);
    bool spoken = false;
    for (i32 i = 0; i < participants.Size(); ++i)
    {
        DravonGameEntity* speaker = participants[i].entity.Get();
        if (speaker == nullptr)
            continue;
        if (participants[i].role == lineRole)
        {
            DravonSpeechRequest speech;
            speech.Texts.Add(lineKey);
            speech.ShowBubble = speaker->ShowsSpeechBubble();
            speech.ExactKeys = true;
            speech.Priority = kConversationLinePriority;
            speech.Localized = true;
            // The listener: the last other participant.
            for (i32 j = participants.Size() - 1; j >= 0; --j)
            {
                if (j != i)
                {
                    speech.Target = participants[j].entity;
                    break;
                }
            }
            Dynarray<float> results;
            speaker->SendGameEventWithFloatResults(DRAVON_EVENT_SPEAK, &speech, &results, true);
            float longest = 0.0f;
            for (float result : results)
            {
                // A listener answering nonsense (NaN) does not stretch the line.
                if (result + kConversationLinePause > longest)
                    longest = result + kConversationLinePause;
            }
            m_lineTimeElapsed = 0.0f;
            m_lineTimeLeft = longest;
            spoken = true;
        }
        else if (skipped)
        {
            speaker->SendGameEvent(DRAVON_EVENT_SHUTUP, nullptr, true);
        }
        if (m_conversationState != kConversationRunning)
            return; // a speaker's answer ended the conversation
    }
    // Nobody holds the line's role: the next update moves on, whatever was
    // left of the line before.
    if (!spoken)
        m_lineTimeLeft = 0.0f;
}

void DravonSpeechComponent::EndConversation()
{
    if (m_conversationState == kConversationNone)
        return;
    DravonGameEntity* self = GetEntity();
    DravonGameEntity* initiator = m_initiator.Get();
    if (initiator != nullptr && initiator == self)
    {
        // Settled before the others hear of it: their answers may come back
        // here.
        DynarraySafe<Participant> participants;
        participants.Assign(m_participants);
        ResetConversation();
        FinishAcceptedParticipants(participants);
    }
    else
    {
        if (initiator != nullptr && self != nullptr)
            initiator->SendGameEvent(DRAVON_EVENT_FINISHCONVERSATION, self, true);
        // The initiator's ending resets this responder; when it does not
        // reach it (the initiator is gone, or holds another conversation),
        // the responder leaves on its own.
        if (m_conversationState != kConversationNone)
            ResetConversation();
    }
    ClearConversationRequest(false);
}

void DravonSpeechComponent::OnFinishConversation(DravonGameEntity* entity)
{
    if (m_conversationState != kConversationNone)
    {
        StopConversationAnimation();
        DravonGameEntity* self = GetEntity();
        if (self != nullptr && m_initiator.Get() == self)
            EndConversation();
        else
            ResetConversation();
    }
    if (entity != nullptr)
        ClearConversationRequest(false, entity);
}

bool DravonSpeechComponent::UpdateConversation(float seconds)
{
    DravonGameEntity* self = GetEntity();
    if (self == nullptr)
        return true;
    DravonGameEntity* initiator = m_initiator.Get();
    if (initiator != nullptr && initiator == self)
    {
        bool broken = self->IsDead();
        for (const Participant& participant : m_participants)
            broken = broken || ConversationParticipantIsGone(participant.entity);
        if (broken)
        {
            EndConversation();
            return false;
        }
        if (m_conversationState == kConversationWaitingForAnswers)
        {
            if (m_answerTimeout >= kConversationLeastAnswerTimeout)
            {
                m_answerTimeWaited += seconds;
                if (m_answerTimeWaited >= m_answerTimeout)
                    EndConversation();
            }
        }
        else if (m_conversationState == kConversationRunning)
        {
            m_lineTimeElapsed += seconds;
            m_lineTimeLeft -= seconds;
            const bool skipAsked = IsConversationSkipAsked();
            const bool skip = skipAsked && self->HasTag(kConversationSkipableTag);
            if (m_lineTimeLeft <= 0.0f || skip)
                SpeakNextLine(skip);
        }
    }
    else if (initiator == nullptr && m_conversationState != kConversationNone)
    {
        // A responder whose initiator was deleted: no ending will reach it.
        ResetConversation();
        ClearConversationRequest(false);
        return true;
    }

    initiator = m_initiator.Get();
    if (initiator == nullptr || !m_turnToPartner)
        return true;
    DravonGameEntity* partner = nullptr;
    if (initiator != self)
        partner = initiator;
    else if (m_participants.Size() >= 2)
        partner = m_participants[1].entity.Get();
    if (partner != nullptr && partner != self && !self->IsDuringMovement())
        FaceConversationPartner(*self, *partner);
    return true;
}

bool DravonSpeechComponent::IsConversationSkipAsked()
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    if (m_lineTimeElapsed >= kConversationLeastLineTimeBeforeSkip &&
        (input.IsMouseButtonPressedForTheFirstTime(kConversationMouseLeft) ||
         input.IsMouseButtonPressedForTheFirstTime(kConversationMouseRight) ||
         input.IsMouseButtonOrTapPressed(kConversationAnyPointer)))
        return true;
    if (input.GetInputMode() != kConversationGamepadMode)
        return false;
    const DravonGameEntity* focused = GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
    if (focused == nullptr)
        return false;
    bool playerTakesPart = false;
    for (const Participant& participant : m_participants)
        playerTakesPart = playerTakesPart || participant.entity.Get() == focused;
    if (!playerTakesPart)
        return false;
    const u32 button = GetGamepadActionButton(GAMEPAD_ACTION_SKIP_DIALOGUE_LINE);
    if (button == 0 || !input.IsPadButtonPressedForTheFirstTime(button, DravonDelegateInput::kAnyPad))
        return false;
    input.ConsumePadButton(button, DravonDelegateInput::kAnyPad);
    return true;
}

void DravonSpeechComponent::FaceConversationPartner(DravonGameEntity& self, DravonGameEntity& partner)
{
    const MeshEntity* body = self.GetCollidableChild();
    if (body == nullptr)
        return;
    const Vector& partnerPosition = partner.GetGlobalPosition();
    Vector direction = partnerPosition - self.GetGlobalPosition();
    direction.z = 0.0f;
    direction.w = 0.0f;
    // A body looks along minus its third axis, as the eye direction takes it.
    Vector forward = -body->GetGlobalLocationMatrix()[2];
    forward.w = 0.0f;
    const float forwardLength = forward.Length3();
    if (forwardLength > 0.0f)
        forward = forward * (1.0f / forwardLength);
    bool turn = forward.x == 0.0f;
    const float distance = direction.Length3();
    if (!turn && distance > 0.0f)
        turn = Vector::Dot3(direction * (1.0f / distance), forward) < kConversationFacingCosine;
    if (!turn)
        return;
    DravonTurnTowardsPointRequest request;
    request.Point = partnerPosition;
    request.AlwaysTurn = false;
    self.SendGameEvent(DRAVON_EVENT_TURNTOWARDSPOINT, &request, true);
}

void DravonSpeechComponent::FinishAcceptedParticipants(const DynarraySafe<Participant>& participants)
{
    DravonGameEntity* self = GetEntity();
    for (const Participant& participant : participants)
    {
        DravonGameEntity* entity = participant.entity.Get();
        if (entity != nullptr && entity != self && participant.accepted)
            entity->SendGameEvent(DRAVON_EVENT_FINISHCONVERSATION, self, true);
    }
}

void DravonSpeechComponent::ResetConversation()
{
    StopConversationAnimation();
    m_conversationState = kConversationNone;
    m_currentVariant = nullptr;
    m_participants.Clear();
    m_lineIndex = 0;
    m_initiator = nullptr;
}

void DravonSpeechComponent::StopConversationAnimation()
{
    if (!m_animationRunning)
        return;
    m_animationRunning = false;
    if (DravonGameEntity* self = GetEntity())
        ConversationPlaySimpleAnimation(*self, NameString(), false);
}

void DravonSpeechComponent::ClearConversationRequest(bool clearFlag, DravonGameEntity* onlyIf)
{
    DravonGameEntity* self = GetEntity();
    if (self == nullptr)
        return;
    DravonConversationAcceptRequest* pending = GetConversationRequest(self->GetAIBlackboard());
    if (pending == nullptr)
        return;
    if (onlyIf != nullptr && pending->initiator.Get() != onlyIf)
        return;
    pending->initiator = nullptr;
    if (clearFlag)
        pending->turnToPartner = false;
}
