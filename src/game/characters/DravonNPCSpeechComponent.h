#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/characters/DravonNPCSpeechComponentConfig.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
struct DravonActionEventData;
struct DravonSimpleAnimationRequest;
struct DravonSpeechDataEntry;

// A dweller (the user) talking with a non-player character (the owner, the
// entity that carries the component). Added to a host, it puts a talk
// action on the owner ("NPCSpeechAction"; "VisitActionVirelleDrugs" for an
// owner tagged "ZK1_Trader"); that action's script drives it through the
// item-action host events, each carrying a DravonActionEventData:
//   290 (set action entity)  the dialogue begins: a light cutscene (camera,
//                            HUD, game clock, scene transitions) is taken
//                            over from the game (StartDialogue);
//   14  (update item action) the lines are said by time, or skipped by the
//                            player (UpdateDialogue);
//   15  (complete)           the cutscene is given back and the rewards go
//                            out: story event, tags, items (CompleteDialogue);
//   16  (interrupted)        the cutscene is given back, no rewards
//                            (InterruptDialogue);
// and the action's questions are answered: may it run now (CanRun: tags,
// story events, day window), its duration, whether the dialogue is finished,
// its icon, its treasures, whether the owner's animations may be overridden.
//
// Gate: a hosted component whose owner lacks the tag "NPCSpeechAction"
// answers only 12, 292, 294 and 295. Events carrying another component id
// are ignored (12 excepted) unless AcceptAnyComponentId is set (the quest's
// dialogues). A component without a host of its own (a quest's dialogue)
// takes the forwarding host's entity as its owner.
//
// The lines' progress (IsUsed, TimeToExecute, the animation flags) lives in
// the configuration. Nothing of the component is saved. The cutscene and
// input go through the conversation services (DravonNPCDialogueServices.h).
// Main thread only.
class DravonNPCSpeechComponent : public RTTIReflected<DravonNPCSpeechComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNPCSpeechComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechComponent>&) {}

    // The tag that opens the gate, and the two talk actions' script classes.
    static constexpr const char* kSpeechActionTag = "NPCSpeechAction";
    static constexpr const char* kSpeechActionClass = "NPCSpeechAction";
    static constexpr const char* kTraderActionClass = "VisitActionVirelleDrugs";
    static constexpr const char* kTraderTag = "ZK1_Trader";
    // Line ids given to the speech bubbles: this plus the line's index.
    static constexpr i32 kLineSpeechIdBase = 1000;
    // A skip needs this many seconds since the line started.
    static constexpr float kSkipThresholdSeconds = 0.75f;
    // Computed durations: the text's length × "Time per character" × this.
    static constexpr float kDurationPerCharacterFactor = 1.15f;
    // Start: the zoom and the camera's move.
    static constexpr float kDialogueZoom = 1.1f;
    static constexpr float kCameraMoveSeconds = 2.0f;
    static constexpr float kCameraHeightRaise = 1.5f;

    // Subscribes (in this order) to 14, 289, 290, 15, 16, 291, 12, 292, 294,
    // 295, 296, 297 and 299; takes the configuration's id and times the
    // lines. `config` is not null.
    explicit DravonNPCSpeechComponent(DravonNPCSpeechComponentConfig* config);

    // The base subscription, then the talk action on the owner (with the
    // configuration's ActionTags), then the configuration's animated flags.
    void OnAddToHost(DravonComponentHost& host) override;
    // The gate, then the event (see the class comment).
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // ---- Timing (DravonNPCSpeechComponentTiming.cpp) ----
    // Times every line from the running total (a negative duration is
    // computed from the text once and stored in the configuration) and
    // clears the progress: DialogueDuration, the time offset, the line start
    // and DialogueFinished, and every line's IsUsed.
    void ComputeDurations();

    // ---- Playback (DravonNPCSpeechComponentPlayback.cpp) ----
    // One update at action time `actionTime`: the skip input, the finished
    // test (and the one report to the visits system), then the next due
    // line (or the skipped-to one) is said with its animations.
    void UpdateDialogue(float actionTime);

    // ---- Presentation (DravonNPCSpeechComponentPresentation.cpp) ----
    // Event 290: the light cutscene begins with `user` (null: the steps
    // about the user are skipped, the camera goes over the owner). A start
    // while the cutscene is held takes it over again but keeps the state
    // the first start found (HUD, clock, transitions, zoom, taken animation
    // tags), so that the end gives back what was there before.
    void StartDialogue(DravonGameEntity* user);
    // Event 15: rewards (story event, tags, items), then everything
    // StartDialogue took is given back and the camera refocused.
    void CompleteDialogue();
    // Event 16: everything given back, no rewards, no refocus.
    void InterruptDialogue();

    // ---- Run permission (DravonNPCSpeechComponentPermission.cpp) ----
    // Event 292 for `user`: the tag, story-event and day-window tests in
    // order, stopping at the first that fails.
    bool CanRun(DravonGameEntity* user) const;

    // Set for a quest's dialogues: events of any id are answered.
    void SetAcceptAnyComponentId(bool accept) { m_acceptAnyComponentId = accept; }
    bool GetAcceptAnyComponentId() const { return m_acceptAnyComponentId; }
    DravonNPCSpeechComponentConfig& GetSpeechConfig() const { return *m_speechConfig; }
    i32 GetComponentId() const { return m_componentId; }
    float GetDialogueDuration() const { return m_dialogueDuration; }
    float GetDialogueTimeOffset() const { return m_dialogueTimeOffset; }
    float GetLineStartTime() const { return m_lineStartTime; }
    bool IsDialogueFinished() const { return m_dialogueFinished; }
    bool IsFinishReported() const { return m_finishReported; }
    DravonGameEntity* GetUser() const { return m_user.Get(); }
    DravonGameEntity* GetOwner() const { return m_owner.Get(); }
    const DynarraySafe<NameString>& GetRemovedAnimationTags() const { return m_removedAnimationTags; }
    // A start took the cutscene over and no completion or interruption has
    // given it back yet.
    bool IsPresentationActive() const { return m_presentationActive; }

private:
    // Says line `index` (text, bubble, animations); the line has a text.
    void SpeakLine(i32 index);
    // The three animation requests of line `index` and where they go
    // (DravonNPCSpeechComponentAnimations.cpp).
    void PlayLineAnimations(i32 index);
    // Pauses or resumes the AI of every "NPC to dissable" character.
    void SetListedCharactersPaused(bool paused) const;
    // Gives back the state StartDialogue took (shared by completion and
    // interruption; only completion refocuses the camera). Nothing while no
    // start holds the cutscene: no start yet, or given back already.
    void RestorePresentation(bool refocusCamera);

    DravonNPCSpeechComponentConfig* m_speechConfig;
    bool m_acceptAnyComponentId = false;
    float m_dialogueDuration = 0.0f;
    float m_dialogueTimeOffset = 0.0f;
    float m_lineStartTime = 0.0f;
    float m_savedCameraZoom = 0.0f;
    bool m_dialogueFinished = false;
    bool m_finishReported = false;
    // Weak: a user or owner that dies mid-dialogue reads as none.
    SafePointer<DravonGameEntity> m_user;
    SafePointer<DravonGameEntity> m_owner;
    i32 m_componentId = -1;
    DynarraySafe<NameString> m_removedAnimationTags;
    bool m_hudWasHidden = false;
    bool m_sceneTransitionsWereBlocked = false;
    bool m_gameClockWasPaused = false;
    // Set by StartDialogue, cleared by RestorePresentation: a second start
    // keeps the state the first one found, and a give-back without a start
    // does nothing.
    bool m_presentationActive = false;
};
