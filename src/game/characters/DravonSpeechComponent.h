#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/characters/DravonLastUsedDialogueEntry.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"

class DravonDialogueVariant;
class DravonGameEntity;
class DravonSpeechComponentConfig;
class UIElement;
class UIScreen;
class VornexRenderer;
class RenderTaskReader;
struct DravonBeginConversationRequest;
struct DravonConversationAcceptRequest;
struct DravonConversationResponse;

// What a character says, and the conversations it holds.
//
// Speeches: DRAVON_EVENT_SPEAK picks one text for the request from the
// string table (the request's keys, the speaker's speech tags and speech
// variant, what the speaker and the scene said recently, the least interval
// of the request's speech class, the priority of the bubble shown) and shows
// it in a bubble ("UI/Speech_Box") that follows the speaker on the in-game
// screen's world layer for a time that grows with the text's length.
//
// Conversations: the initiator invites the others, waits for their answers,
// picks a variant of the named dialogue it has not used lately and has each
// line said by the participants of the line's role, one line after another;
// the player may skip lines of a skippable conversation.
//
// Saved: "Current Speech Variant", "DialogueTags", "LastUsedDialogues".
// Everything else (the recent texts, the class clock, the delayed requests,
// the timers, the speech tags, a bubble or a conversation) starts fresh
// after loading. Main thread only, inside the host-event dispatch; the one
// cross-thread step is the bubble fitting posted to the render thread.
class DravonSpeechComponent : public RTTIReflected<DravonSpeechComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSpeechComponent";
    // A root record, as the other saved component states.
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonSpeechComponent>& builder);

    // Every speech component's recent texts: four, the next one written at
    // the position after the last.
    static constexpr i32 kRecentTextCount = 4;

    // Subscribes to 100, 102, 103, 106, 107, 0, 104, 108, 111, 105, 113, 48,
    // 114, 115, 116, 101, 117, 275, 276, 277 in this order; copies the
    // configuration's speech variant and builds the class clock from the
    // speeches configuration (every class at time zero).
    explicit DravonSpeechComponent(DravonSpeechComponentConfig* config);
    // A bubble still shown hides, its queued actions removed, and goes.
    ~DravonSpeechComponent() override;

    bool HasSavedState() const override { return true; }
    // The base's subscriptions, then the configuration's speech tags are
    // appended to the speech tags.
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // ---- Speeches ----

    // Says one text for `request`; `result`, when given, receives 0 (nothing
    // said, or only queued), 1.0 (refused, or no screen) or the bubble time.
    void OnSpeak(const DravonSpeechRequest& request, float* result);
    // One gameplay step of `seconds`: the during-speech tag, the
    // conversation, the delayed requests, the blocking time and the time
    // since the last speech or dialogue.
    void Update(float seconds);
    // Removes the bubble shown (its actions dropped, a 0.5 s fade to
    // transparent white, then its deletion); nothing without one.
    void ShutUp();
    // The bubble shown now, or null.
    UIElement* GetBubble() const { return m_bubble.Get(); }

    // The render-thread step that fits a bubble's "BOX" to the wrapped lines
    // of its "TEXT": it multiplies the box's y scale by 0.7 for one line,
    // 1.31 for three, 1.6 for four and half the line count for five or more
    // (none and two lines leave it). The arguments are a marker, the bubble,
    // the text box and the box; a `value` other than 0 changes nothing.
    static void ScaleSpeechBoxToTextLines(VornexRenderer* renderer, u32 value, RenderTaskReader& arguments);
    // The factor of ScaleSpeechBoxToTextLines for `lines` wrapped lines.
    static float GetSpeechBoxLineFactor(i32 lines);

    // ---- Conversations ----

    // On the initiator: invites the others (state 1) or, alone, starts the
    // dialogue at once.
    void BeginConversation(const DravonBeginConversationRequest& request);
    // On an invited entity: joins the initiator's conversation and answers
    // it.
    void AcceptConversation(const DravonConversationAcceptRequest& request);
    // The initiator's bookkeeping of one answer.
    void OnConversationResponse(const DravonConversationResponse& response);
    // Picks a fresh variant of the dialogue and speaks its first line; with
    // no variant the conversation ends.
    void StartDialogue();
    // The next line, said by every participant of its role; `skipped`
    // removes the others' bubbles.
    void SpeakNextLine(bool skipped);
    // Ends the conversation for everyone (initiator) or asks the initiator
    // to (responder).
    void EndConversation();
    // The initiator `entity` finished the conversation.
    void OnFinishConversation(DravonGameEntity* entity);
    // The conversation part of Update; false when it ended the conversation
    // and the rest of the update waits for the next one.
    bool UpdateConversation(float seconds);

    // Conversation state: none, waiting for the answers (initiator only),
    // the dialogue running (initiator) or taking part (responder).
    enum ConversationState : i32
    {
        kConversationNone = 0,
        kConversationWaitingForAnswers = 1,
        kConversationRunning = 2,
    };
    struct Participant
    {
        SafePointer<DravonGameEntity> entity;
        bool accepted = false;
        NameString role;
    };

    i32 GetConversationState() const { return m_conversationState; }
    const DynarraySafe<Participant>& GetParticipants() const { return m_participants; }
    const DravonDialogueVariant* GetCurrentVariant() const { return m_currentVariant; }
    i32 GetLineIndex() const { return m_lineIndex; }
    float GetLineTimeLeft() const { return m_lineTimeLeft; }

    // ---- Saved state ----
    NameString m_currentSpeechVariant;
    DynarraySafe<NameString> m_dialogueTags;
    DynarraySafe<DravonLastUsedDialogueEntry> m_lastUsedDialogues;

    // ---- Speech state (not saved) ----
    const DynarraySafe<NameString>& GetSpeechTags() const { return m_speechTags; }
    float GetBlockingTime() const { return m_blockingTime; }
    float GetDuringSpeechTime() const { return m_duringSpeechTime; }
    float GetTimeSinceLastSpeech() const { return m_timeSinceLastSpeech; }
    i32 GetBubblePriority() const { return m_bubblePriority; }
    i32 GetDelayedRequestCount() const { return m_delayedRequests.Size(); }

private:
    struct SpeechClassClock
    {
        NameString className;
        // Gameplay time (engine ticks) of the class's last text.
        i64 lastTicks = 0;
    };

    DravonGameEntity* GetEntity() const;
    const DravonSpeechComponentConfig* Settings() const;

    // ---- Speech members ----
    NameString m_recentTexts[kRecentTextCount];
    i32 m_recentTextPosition = 0;
    SafePointer<UIElement> m_bubble;
    i32 m_bubblePriority = 0;
    DynarraySafe<NameString> m_speechTags;
    DynarraySafe<SpeechClassClock> m_speechClassClock;
    DynarraySafe<DravonSpeechRequest> m_delayedRequests;
    float m_blockingTime = 0.0f;
    float m_duringSpeechTime = 0.0f;
    float m_timeSinceLastSpeech = 0.0f;

    // ---- Speech internals ----
    // The tag a speaker wears while MarkDuringSpeech asks for it.
    static constexpr const char* kDuringSpeechTag = "DuringSpeech";
    // Fade of a bubble in and out, and the tag's time after the bubble.
    static constexpr float kBubbleFadeSeconds = 0.5f;
    static constexpr float kDuringSpeechExtraSeconds = 2.0f;
    // The gameplay step of this frame in seconds.
    static float GetGameplayStep();
    // Step 8 of OnSpeak: the candidate keys of `texts` in their order.
    void CollectSpeechCandidates(const DravonSpeechRequest& request, const DynarraySafe<NameString>& texts,
                                 DynarraySafe<NameString>& candidates) const;
    // The recency filters: the speaker's and the scene's last texts.
    void RemoveRecentSpeechCandidates(DynarraySafe<NameString>& candidates) const;
    // Whether the request's speech class lets a text through now (its clock
    // then restarts).
    bool PassSpeechClassInterval(const NameString& speechClass);
    // Writes `text` into the speaker's ring and the scene's.
    void RememberSpokenText(const NameString& text);
    // Builds, shows and times the bubble of `text` on `layer` of `screen`;
    // the bubble time, or a negative value when the recipe gives no tree.
    float ShowSpeechBubble(const DravonSpeechRequest& request, const NameString& text,
                           const DynarraySafe<unichar>& placeholderName, bool speakerMale, bool listenerMale,
                           UIScreen& screen, UIElement& layer);
    // Sends DRAVON_EVENT_PLAYSIMPLEANIMATION to the own host.
    void PlaySpeechAnimation(const NameString& name, bool loop, i32 pivotDrive, float blendTime);
    // ---- End of speech internals ----

    // ---- Conversation members ----
    i32 m_conversationState = kConversationNone;
    SafePointer<DravonGameEntity> m_initiator;
    DynarraySafe<Participant> m_participants;
    const DravonDialogueVariant* m_currentVariant = nullptr;
    i32 m_lineIndex = -1;
    float m_lineTimeLeft = 0.0f;
    float m_lineTimeElapsed = 0.0f;
    NameString m_dialogueName;
    NameString m_conversationAnimation;
    bool m_conversationAnimationLooped = false;
    DynarraySafe<NameString> m_conversationTags;
    float m_answerTimeout = -1.0f;
    float m_answerTimeWaited = 0.0f;
    bool m_turnToPartner = false;
    // A conversation animation, or one a line's string description named,
    // was started and ends with the conversation.
    bool m_animationRunning = false;

    // ---- Conversation handling ----
public:
    const NameString& GetDialogueName() const { return m_dialogueName; }
    float GetLineTimeElapsed() const { return m_lineTimeElapsed; }
    bool IsConversationAnimationRunning() const { return m_animationRunning; }
    DravonGameEntity* GetConversationInitiator() const { return m_initiator.Get(); }

private:
    // Tells every accepted participant but this entity that the
    // conversation is over (DRAVON_EVENT_FINISHCONVERSATION with this
    // entity), from a copy of the list, so that their answers may change it.
    void FinishAcceptedParticipants(const DynarraySafe<Participant>& participants);
    // Forgets the conversation: state none, no variant, no participants,
    // line index 0, no initiator; a conversation animation still running
    // ends first.
    void ResetConversation();
    // Ends the running conversation animation (an empty simple animation)
    // when one runs.
    void StopConversationAnimation();
    // Clears the pointer of the own blackboard's "ConversationRequest"
    // (and its accepting flag with `clearFlag`); with `onlyIf` only when it
    // points to that entity.
    void ClearConversationRequest(bool clearFlag, DravonGameEntity* onlyIf = nullptr);
    // Turns the entity towards `partner` unless its body already faces it.
    void FaceConversationPartner(DravonGameEntity& self, DravonGameEntity& partner);
    // Whether the player asked to skip the line this frame: the mouse after
    // the line's first 0.75 s, or the gamepad's dialogue button (consumed)
    // while the player's dweller takes part.
    bool IsConversationSkipAsked();
    // ---- End of conversation handling ----
};
