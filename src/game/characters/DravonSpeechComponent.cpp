/*
 * Turns the host's game events into a character's speech and conversation state. HandleGameEvent
 * casts the untyped payload by event id, then changes a field, answers a query through the payload
 * pointer, or calls the method that does the work. DRAVON_EVENT_UPDATE drives Update, which counts
 * the timers down, steps the conversation and speaks requests whose delay has run out. The held
 * bubble and the conversation's initiator are the shared state behind the queries and the silence
 * clock.
 */
#include "game/characters/DravonSpeechComponent.h"

#include "app/game/Game.h"
#include "game/bt/DravonConversationRequestVariable.h"
#include "game/characters/DravonConversationRequests.h"
#include "game/characters/DravonSpeechComponentConfig.h"
#include "game/config/DravonSpeechesConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "ui/UIElement.h"

#include <utility>

static const RTTIRegistration<DravonSpeechComponent> s_speechComponentRegistration;

namespace
{
// Flag 2 marks the fields as state of a running game.
constexpr u32 kSpeechComponentStateFlags = 0x2;

// The text payload of the tag and variant events; null reads as empty.
NameString SpeechComponentPayloadName(const void* payload)
{
    // The payload carries no type, so a sender has to pass a zero-terminated char string.
    return payload != nullptr ? NameString(static_cast<const char*>(payload)) : NameString();
}
} // namespace

void DravonSpeechComponent::RegisterRTTI(RTTIClassBuilder<DravonSpeechComponent>& builder)
{
    using C = DravonSpeechComponent;
    builder.Add("Current Speech Variant", &C::m_currentSpeechVariant);
    builder.Add("DialogueTags", &C::m_dialogueTags, kSpeechComponentStateFlags);
    builder.Add("LastUsedDialogues", &C::m_lastUsedDialogues, kSpeechComponentStateFlags);
}

// Takes just the speech variant from the configuration. The speech tags follow in OnAddToHost, the
// dialogue tags with DRAVON_EVENT_ONFIRSTINIT.
DravonSpeechComponent::DravonSpeechComponent(DravonSpeechComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    // Each id here has its case in HandleGameEvent; a new case needs its id added to this list as
    // well.
    for (const i32 eventId : {DRAVON_EVENT_SPEAK,
                              DRAVON_EVENT_SHUTUP,
                              DRAVON_EVENT_BEGINCONVERSATION,
                              DRAVON_EVENT_REQUESTCONVERSATION,
                              DRAVON_EVENT_RESPONSETOCONVERSATION,
                              DRAVON_EVENT_UPDATE,
                              DRAVON_EVENT_FINISHCONVERSATION,
                              DRAVON_EVENT_ISDURINGCONVERSATION,
                              DRAVON_EVENT_ACCEPTCONVERSATION,
                              DRAVON_EVENT_FORCEFINISHCONVERSATION,
                              DRAVON_EVENT_SETSPEECHVARIANT,
                              DRAVON_EVENT_ONFIRSTINIT,
                              DRAVON_EVENT_CLEARDIALOGUETAGS,
                              DRAVON_EVENT_ADDDIALOGUETAG,
                              DRAVON_EVENT_REMOVEDIALOGUETAG,
                              DRAVON_EVENT_ISDURINGSPEECH,
                              DRAVON_EVENT_ADDSPEECHTAG,
                              DRAVON_EVENT_BLOCKINGSPEECH,
                              DRAVON_EVENT_ISDURINGBLOCKINGSPEECH,
                              DRAVON_EVENT_GETTIMESINCELASTSPEECHORDIALOGUE})
        SubscribeTo(eventId);

    if (const DravonSpeechComponentConfig* settings = Settings())
        m_currentSpeechVariant = settings->m_speechVariant;

    const DravonSpeechesConfig& speeches = GetDravonSpeechesConfig();
    // One clock per configured class, in configuration order. The list is a snapshot: a class
    // added to the configuration later gets no clock in this component.
    for (i32 i = 0; i < speeches.m_classes.Size(); ++i)
    {
        SpeechClassClock clock;
        clock.className = speeches.m_classes[i].m_className;
        m_speechClassClock.Add(clock);
    }
}

DravonSpeechComponent::~DravonSpeechComponent()
{
    if (UIElement* bubble = m_bubble.Get())
    {
        // The bubble may still hold the wait, fade and deletion queued by ShowSpeechBubble; they
        // are dropped before it is deleted here.
        bubble->Hide();
        bubble->RemoveAllActions(-1);
        bubble->Delete();
    }
}

DravonGameEntity* DravonSpeechComponent::GetEntity() const
{
    // Null both without a host and with a host that is no DravonGameEntity, so callers test the
    // result.
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

const DravonSpeechComponentConfig* DravonSpeechComponent::Settings() const
{
    // The unchecked cast holds because the constructor accepts no other configuration type. Null
    // stays null.
    return static_cast<const DravonSpeechComponentConfig*>(GetConfig());
}

void DravonSpeechComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (const DravonSpeechComponentConfig* settings = Settings())
    {
        for (i32 i = 0; i < settings->m_speechTags.Size(); ++i)
            m_speechTags.Add(settings->m_speechTags[i]);
    }
}

// The event id alone decides what `payload` points to, so a sender's type must match the cast in
// its case. Queries write their answer into the payload; `result` is used by DRAVON_EVENT_SPEAK
// alone. Ids without a case are ignored.
void DravonSpeechComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                            void* result)
{
    (void)host;
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
        Update(GetGameplayStep());
        return;
    case DRAVON_EVENT_ONFIRSTINIT:
    {
        if (const DravonSpeechComponentConfig* settings = Settings())
        {
            for (i32 i = 0; i < settings->m_dialogueTags.Size(); ++i)
                m_dialogueTags.Add(settings->m_dialogueTags[i]);
        }
        // Runs of equal neighbours collapse to one.
        for (i32 i = m_dialogueTags.Size() - 1; i > 0; --i)
        {
            // Going from the back keeps the indices still to be visited valid after RemoveAt. Just
            // neighbours are compared: a, a, b, a becomes a, b, a, and the later a stays.
            if (m_dialogueTags[i] == m_dialogueTags[i - 1])
                m_dialogueTags.RemoveAt(i);
        }
        return;
    }
    case DRAVON_EVENT_SPEAK:
        if (payload != nullptr)
            OnSpeak(*static_cast<const DravonSpeechRequest*>(payload), static_cast<float*>(result));
        return;
    case DRAVON_EVENT_ISDURINGSPEECH:
        // Holding a bubble counts as speaking. After ShutUp the answer is false at once, though
        // the old bubble is still fading.
        if (payload != nullptr)
            *static_cast<bool*>(payload) = m_bubble.Get() != nullptr;
        return;
    case DRAVON_EVENT_SHUTUP:
        ShutUp();
        return;
    case DRAVON_EVENT_SETSPEECHVARIANT:
        // Unlike the events that add tags, a null payload has an effect here: it resets the
        // variant to the empty name.
        m_currentSpeechVariant = SpeechComponentPayloadName(payload);
        return;
    case DRAVON_EVENT_CLEARDIALOGUETAGS:
        m_dialogueTags.Clear();
        return;
    case DRAVON_EVENT_ADDDIALOGUETAG:
        // A sender without a text adds nothing (no empty tag).
        if (payload != nullptr)
            m_dialogueTags.Add(SpeechComponentPayloadName(payload));
        return;
    case DRAVON_EVENT_REMOVEDIALOGUETAG:
    {
        const NameString tag = SpeechComponentPayloadName(payload);
        // Removes every copy of the tag, since equal tags that are not neighbours can both be in
        // the list.
        for (i32 i = m_dialogueTags.Size() - 1; i >= 0; --i)
        {
            if (m_dialogueTags[i] == tag)
                m_dialogueTags.RemoveAt(i);
        }
        return;
    }
    case DRAVON_EVENT_ADDSPEECHTAG:
        if (payload != nullptr)
            m_speechTags.Add(SpeechComponentPayloadName(payload));
        return;
    case DRAVON_EVENT_BLOCKINGSPEECH:
        // The new time replaces the old one, even a longer one: 2 s sent during a block with 5 s
        // left leaves 2 s.
        if (payload != nullptr)
            m_blockingTime = *static_cast<const float*>(payload);
        return;
    case DRAVON_EVENT_ISDURINGBLOCKINGSPEECH:
        if (payload != nullptr)
            *static_cast<bool*>(payload) = m_blockingTime > 0.0f;
        return;
    case DRAVON_EVENT_GETTIMESINCELASTSPEECHORDIALOGUE:
        if (payload != nullptr)
            *static_cast<float*>(payload) = m_timeSinceLastSpeech;
        return;

    // ---- Conversations ----
    case DRAVON_EVENT_BEGINCONVERSATION:
        if (payload != nullptr)
            BeginConversation(*static_cast<const DravonBeginConversationRequest*>(payload));
        return;
    case DRAVON_EVENT_ACCEPTCONVERSATION:
        if (payload != nullptr)
            AcceptConversation(*static_cast<const DravonConversationAcceptRequest*>(payload));
        return;
    case DRAVON_EVENT_RESPONSETOCONVERSATION:
        if (payload != nullptr)
            OnConversationResponse(*static_cast<const DravonConversationResponse*>(payload));
        return;
    case DRAVON_EVENT_REQUESTCONVERSATION:
    {
        DravonGameEntity* entity = GetEntity();
        if (payload == nullptr || entity == nullptr)
            return;
        // The invitation is just noted on the blackboard. Joining and answering happen in
        // AcceptConversation, through an event of its own.
        if (DravonConversationAcceptRequest* request = GetConversationRequest(entity->GetAIBlackboard()))
            request->initiator = static_cast<const DravonConversationInvitation*>(payload)->initiator;
        return;
    }
    case DRAVON_EVENT_FINISHCONVERSATION:
        // The payload is the entity itself, not a struct around it, and null is passed on too.
        OnFinishConversation(static_cast<DravonGameEntity*>(payload));
        return;
    case DRAVON_EVENT_ISDURINGCONVERSATION:
        if (payload != nullptr)
            *static_cast<bool*>(payload) = m_conversationState != kConversationNone;
        return;
    case DRAVON_EVENT_FORCEFINISHCONVERSATION:
    {
        if (m_conversationState == kConversationNone)
            return;
        // The initiator ends the conversation for everyone. A responder leaves its own state as it
        // is and sends the initiator a finish event naming itself.
        DravonGameEntity* self = GetEntity();
        DravonGameEntity* initiator = m_initiator.Get();
        if (initiator == self)
            EndConversation();
        else if (initiator != nullptr)
            initiator->SendGameEvent(DRAVON_EVENT_FINISHCONVERSATION, self, false);
        return;
    }
    default:
        return;
    }
}

void DravonSpeechComponent::Update(float seconds)
{
    if (m_duringSpeechTime > 0.0f)
    {
        // Counted before the conversation step, so the tag also runs out in a step that returns
        // early below. ShowSpeechBubble sets the time; the tag goes in the step that brings it to
        // zero or less.
        m_duringSpeechTime -= seconds;
        if (m_duringSpeechTime <= 0.0f)
        {
            if (DravonGameEntity* entity = GetEntity())
                entity->RemoveTag(NameString(kDuringSpeechTag));
        }
    }

    // On false the delayed requests, the blocking time and the silence clock stand still for this
    // step.
    if (!UpdateConversation(seconds))
        return;

    // Delayed requests in queue order; the one that moves into a spoken
    // request's place is looked at next. Speaking may queue again (a
    // request with a delay of its own), so the queue is read by index.
    for (i32 i = 0; i < m_delayedRequests.Size();)
    {
        // With a step of 0.1 s, delays of 0.05, 0.08 and 2.0 speak the first two and leave 1.9.
        // The size is read anew on each pass, so a request appended while speaking is reached in
        // this same step and already loses `seconds`.
        m_delayedRequests[i].Delay -= seconds;
        if (m_delayedRequests[i].Delay > 0.0f)
        {
            ++i;
            continue;
        }
        // The request is moved out before the list changes, because RemoveAt and a request queued
        // by OnSpeak may both shift or reallocate the elements. Setting the delay to zero drops a
        // negative remainder such as -0.03. No result is passed, as the original sender is no
        // longer waiting for one.
        DravonSpeechRequest due = std::move(m_delayedRequests[i]);
        due.Delay = 0.0f;
        m_delayedRequests.RemoveAt(i);
        OnSpeak(due, nullptr);
    }

    if (m_blockingTime > 0.0f)
    {
        m_blockingTime -= seconds;
        if (m_blockingTime < 0.0f)
            m_blockingTime = 0.0f;
    }

    // A bubble or an initiator holds the clock at zero, so it measures the silence since both were
    // gone.
    if (m_initiator.Get() != nullptr || m_bubble.Get() != nullptr)
        m_timeSinceLastSpeech = 0.0f;
    else
        m_timeSinceLastSpeech += seconds;
}

void DravonSpeechComponent::ShutUp()
{
    UIElement* bubble = m_bubble.Get();
    if (bubble == nullptr)
        return;
    // Without this the fade would queue up behind the bubble's remaining wait. The deletion comes
    // after the fade so that the bubble can still be seen fading.
    bubble->RemoveAllActions(-1);
    bubble->ChangeColor(kBubbleFadeSeconds, 1.0f, 1.0f, 1.0f, 0.0f);
    bubble->Delete();
    // Let go at once, so the speaker counts as silent while the old bubble fades. The DuringSpeech
    // tag and a target's blocking time are not cut short; they run out on their own.
    m_bubble = nullptr;
}

// Two lines are the size the box is drawn for, hence 1.0, which zero and negative counts get as
// well. Five lines give 2.5, six give 3.0.
float DravonSpeechComponent::GetSpeechBoxLineFactor(i32 lines)
{
    switch (lines)
    {
    case 1:
        return 0.7f;
    case 3:
        return 1.31f;
    case 4:
        return 1.6f;
    default:
        return lines >= 5 ? static_cast<float>(lines) * 0.5f : 1.0f;
    }
}
