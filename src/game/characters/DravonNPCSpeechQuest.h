#pragma once
#include "core/weak/SafePointer.h"
#include "game/characters/DravonNPCSpeechQuestConfig.h"
#include "game/entities/DravonComponent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonNPCSpeechComponent;

// A non-player character's quest: it puts the action "NPCSpeechWindowAction"
// on the NPC (its host's entity) and plays, on each run of that action, one
// of four owned dialogues (DravonNPCSpeechComponent with
// AcceptAnyComponentId, no host of their own, the NPC as owner), chosen by
// the window data's answer:
//   0 (yes) the yes dialogue; 1 (postpone) and 3 (decline) the postpone
//   dialogue; 2 (none) the next-visit intro once AlreadySpoken and when
//   there is one, else the intro; any other value none.
// Events:
//   293  the quest window asks for its content (the params' id must be the
//        quest's): window data and quest given, the intro event logged once
//        in the diary, AlreadySpoken set;
//   290  the run begins: HUD, game clock and scene transitions taken over
//        once per run, then forwarded;
//   14, 289, 291  forwarded;
//   15, 16  forwarded, then the answer reset to 2, what the run's start
//        took given back (nothing when no start came), the run's tags
//        added (none after a postponement; to the event's user, else the
//        one the start named), the heritage containers updated;
//   292  false once Completed, else the tag and story-event tests;
//   294, 295  the window data's icon; 12  the quest id for the action.
// Gate: without a host, or while the NPC lacks the tag
// "NPCSpeechWindowAction", only 12, 292, 294 and 295 are answered; events
// carrying another id are ignored (12 excepted).
//
// Saved: Completed (set by the quest window on accept) and AlreadySpoken.
// Main thread only.
class DravonNPCSpeechQuest : public RTTIReflected<DravonNPCSpeechQuest, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonNPCSpeechQuest";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechQuest>& builder);

    static constexpr const char* kWindowActionTag = "NPCSpeechWindowAction";
    static constexpr const char* kWindowActionClass = "NPCSpeechWindowAction";

    // Subscribes (in this order) to 293, 14, 289, 290, 15, 16, 291, 292,
    // 294, 295 and 12 and makes the dialogues of `config`'s derived
    // configurations (the next-visit one only when that dialogue has
    // lines). `config` is not null and has its derived configurations.
    explicit DravonNPCSpeechQuest(DravonNPCSpeechQuestConfig* config);
    // Destroys the dialogues.
    ~DravonNPCSpeechQuest() override;

    // The base subscription, then the action "NPCSpeechWindowAction" on the
    // NPC.
    void OnAddToHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // The dialogue of the current answer; null for none.
    DravonNPCSpeechComponent* GetCurrentDialogue() const;

    DravonNPCSpeechQuestConfig& GetQuestConfig() const { return *m_questConfig; }
    i32 GetQuestId() const { return m_questId; }
    bool IsCompleted() const { return m_completed; }
    void SetCompleted(bool completed) { m_completed = completed; }
    bool IsAlreadySpoken() const { return m_alreadySpoken; }
    bool IsPresentationActive() const { return m_presentationActive; }
    DravonNPCSpeechComponent* GetYesDialogue() const { return m_yesDialogue; }
    DravonNPCSpeechComponent* GetPostponeDialogue() const { return m_postponeDialogue; }
    DravonNPCSpeechComponent* GetIntroDialogue() const { return m_introDialogue; }
    DravonNPCSpeechComponent* GetNextVisitIntroDialogue() const { return m_nextVisitIntroDialogue; }
    DravonGameEntity* GetQuestUserEntity() const { return m_questUserEntity.Get(); }

    // Saved.
    bool m_completed = false;
    bool m_alreadySpoken = false;

private:
    // Event 293 (DravonNPCSpeechQuestWindow.cpp).
    void FillWindowInfo(void* params);
    // Event 290's presentation, and 15's and 16's end of it
    // (DravonNPCSpeechQuestPresentation.cpp).
    void EnterPresentation();
    void LeavePresentation(DravonGameEntity* npc, DravonGameEntity* user, i32 answerOfTheRun);
    // Event 292 (DravonNPCSpeechQuestPermission.cpp).
    bool CanRun(const DravonGameEntity* npc, const DravonGameEntity* user) const;

    DravonNPCSpeechQuestConfig* m_questConfig;
    bool m_hudWasHidden = false;
    bool m_sceneTransitionsWereBlocked = false;
    bool m_gameClockWasPaused = false;
    bool m_presentationActive = false;
    // Owned; the next-visit one may be null.
    DravonNPCSpeechComponent* m_yesDialogue = nullptr;
    DravonNPCSpeechComponent* m_postponeDialogue = nullptr;
    DravonNPCSpeechComponent* m_introDialogue = nullptr;
    DravonNPCSpeechComponent* m_nextVisitIntroDialogue = nullptr;
    i32 m_questId = -1;
    SafePointer<DravonGameEntity> m_questUserEntity;
};
