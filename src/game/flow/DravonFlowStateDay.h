#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "game/flow/DravonFlowState.h"
#include "platform/Types.h"

class DravonGameDelegate;
class DravonUIScreenInGame;
class Sequence;
class UIElement;

// One dweller's condition values, as the keyboard lighting reads them.
struct DravonDayDwellerCondition
{
    float depressed = 0.0f;
    float morale = 0.0f;
    float hungry = 0.0f;
    float wounded = 0.0f;
    float sick = 0.0f;
};

// What the day's keyboard lighting does in one frame.
struct DravonDayLightingDecision
{
    enum Kind
    {
        // Nothing changes this frame.
        kKeep,
        // The critical-condition alarm: purple, pulsing.
        kAlarm,
        // The blend of white and red by the shelter's badness.
        kBlend,
    };
    Kind kind = kKeep;
    Vector colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// The day in the shelter: the player directs the dwellers while the clock
// runs from the day's begin hour to its end hour. It shows the morning log,
// watches the dwellers' condition for achievements, shows a log whenever a
// scavenger comes back during the day, ends the run in defeat when nobody is
// left alive and ends the day when the clock runs out or on "End day". At
// the end of the day it plays the timeline's end-day sequence, unlocks the
// locations whose events have happened and passes to the night, or, once
// the war is over, to victory. Where the timeline enforces visits, ending
// the day early first skips to the next visit with a short camera travel.
//
// Phases:
//   1 the morning log           7  visit skip: start
//   2 the player's daytime      8  visit skip: camera to the visitor's flag
//   3 the end-day sequence      9  visit skip: waiting for the answer
//   4 waiting for the sequence  10 visit skip: camera to the visitor's end
//   5 unlocks and the war's end 11 visit skip: camera back
//   6 passing to the night      12 visit skip: back to phase 2
//
// The day's length is the main parameters' DayDurationInSeconds; a length
// the clock cannot run on (not a positive finite number) holds the clock
// still, and "End day" still ends the day.
//
// Main thread only.
class DravonFlowStateDay : public DravonFlowState
{
public:
    // HUD elements and panels the day uses.
    static constexpr const char* kInventoryButtonName = "InventoryButton";
    static constexpr const char* kEndDayButtonName = "EndDayButton";
    static constexpr const char* kMenuButtonName = "MenuButton";
    static constexpr const char* kDayLogPanel = "DayLog";
    static constexpr const char* kInventoryPanel = "Inventory";
    static constexpr const char* kInGameMenuPanel = "InGameMenu";
    static constexpr const char* kCharacterDetailsPanel = "CharacterDetails";
    // Strings.
    static constexpr const char* kEndDayConfirmKey = "UI/EndDayConfirm";
    static constexpr const char* kSkipToVisitKey = "UI/SkipToVisit";
    static constexpr const char* kNightIsComingKey = "GameFlow/NightIsComing";
    // The scene's entities the visit skip travels between.
    static constexpr const char* kVisitorBeginFlagName = "VisitorBeginFlag";
    static constexpr const char* kVisitorEndFlagName = "VisitorEndFlag";
    static constexpr const char* kEntranceName = "Entrance";
    static constexpr const char* kHomeName = "Home";
    // The button event kind the menu button opens the menu on (a press).
    static constexpr u32 kMenuButtonEventKind = 2;
    // Each leg of the visit skip's camera travel lasts this long.
    static constexpr float kVisitTravelSeconds = 6.0f;
    // The keyboard lighting: the alarm at most this often, the blend at
    // most this often; the condition values that raise the alarm.
    static constexpr float kLightingAlarmSeconds = 30.0f;
    static constexpr float kLightingBlendSeconds = 2.0f;
    static constexpr float kAlarmMoraleLevel = 4.0f;
    static constexpr float kAlarmNeedValue = 80.0f;

    explicit DravonFlowStateDay(DravonGameFlowController* owner) : DravonFlowState(owner, DRAVONFLOWSTATE_DAY)
    {
    }

    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    // Ends the day; only in phase 2 with no sequence running.
    void EndDay() override;
    // In phase 2: the "Inventory" panel on the shelter's stock.
    void OnInventoryButton() override;
    // In phase 2, while gameplay runs and no scene switch is under way: the
    // in-game menu.
    void OnAppDeactivate() override;
    // The shelter lives all day.
    bool IsSceneSimulationActive() const override { return true; }
    // While a cinematic sequence runs.
    bool IsInputBlocked() const override { return IsCinematicSequenceRunning(); }
    // Phase 2 with no sequence running.
    bool IsCoreGameplayPhase() const override;
    bool CanTogglePause(u32) const override { return IsCoreGameplayPhase(); }
    bool CanOpenInGameMenu(u32) const override { return IsCoreGameplayPhase(); }
    // Phases 2 and 3.
    bool CanStartSequence() const override { return GetPhase() == 2 || GetPhase() == 3; }

    // The HUD's "EndDayButton": with the gamepad the player confirms first
    // ("UI/EndDayConfirm"), with the mouse or keyboard the day ends at once.
    void OnEndDayButton();
    // The HUD's "MenuButton" with its event kind: the in-game menu on a
    // press (kMenuButtonEventKind).
    void OnMenuButton(u32 eventKind);
    // The player answered the visit skip's message: the camera travels back
    // (only while the day waits for the answer, phase 9).
    void AdvanceVisitSkip();

    // ---- Rules of the day, open to their callers and tests ----

    // The clock's share of the day at which the HUD's clock starts warning:
    // DaySecondsToWarning / DayDurationInSeconds, or 0 for a length the
    // clock cannot run on (and for a result that is not finite).
    static float GetWarningFraction();
    // The keyboard lighting of one frame over the dwellers' conditions:
    // the alarm when a dweller's morale is kAlarmMoraleLevel or more or a
    // need kAlarmNeedValue or more and the last alarm began
    // kLightingAlarmSeconds ago or more (or never: not positive); else, at
    // most every kLightingBlendSeconds, white blended to red by the worst
    // share (morale of 5, the others of 100), capped at 1; else nothing.
    // Without dwellers the blend is white.
    static DravonDayLightingDecision DecideKeyboardLighting(const DravonDayDwellerCondition* dwellers,
                                                            i32 count, float secondsSinceAlarm,
                                                            float secondsSinceLightingChange);
    // The second story episode's ending kind by its climax: 9 when the
    // first outcome happened, else 10 for the second, else 11.
    static i32 GetStoryTwoEndingKind();

    // ---- Read by tests ----
    bool IsVisitSkipUsed() const { return m_visitSkipUsed != 0; }
    bool HasCameraTarget() const { return m_cameraTargetFound != 0; }
    const Vector& GetCameraStart() const { return m_cameraStart; }
    const Vector& GetCameraTarget() const { return m_cameraTarget; }
    const Sequence* GetEndDaySequence() const { return m_endDaySequence; }
    float GetStoredWarningFraction() const { return m_warningFraction; }

private:
    // The phases of Update.
    void UpdateMorningLog();
    void UpdateDaytime();
    void StartEndDaySequence();
    void WaitForEndDaySequence();
    void EndTheDay();
    void PassToTheNight();
    void StartVisitSkip();
    void UpdateTravelToVisitor();
    void SetUpTravelBack();
    void UpdateTravelBack();
    void EndVisitSkip();

    // OnEnter's steps of the profile's achievement progress.
    void ResetRunProgress() const;
    void RunDayAchievements() const;
    void ApplyStoryOneRelief() const;
    // Daytime's steps.
    void WatchConditionAchievements() const;
    void UpdateKeyboardLighting() const;
    void TestShelterItems() const;
    void MoveCameraByItself() const;
    void ProcessCharacterDetailsButton() const;
    // Phase 5's steps.
    void UnlockLocationsOnEvents() const;
    void UnlockEndOfWarAchievements() const;
    // EndDay's two ways: skipping to today's visit (true when taken), and
    // the normal end.
    bool TrySkipToVisit();
    void SkipTheRestOfTheDay();
    // Opens "DayLog" from the given moment.
    void OpenDayLog(i32 day, i32 hour, i32 minute, bool midDay) const;
    void RegisterHudHandlers();
    // A cinematic sequence runs or the end-day sequence has not finished.
    bool IsEndDaySequenceRunning() const;
    DravonGameDelegate* Delegate() const;
    DravonUIScreenInGame* Hud() const;

    SafePointer<UIElement> m_endDayButton;
    SafePointer<UIElement> m_inventoryButton;
    float m_warningFraction = 0.0f;
    u8 m_visitSkipUsed = 0;
    Vector m_cameraStart{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_cameraTarget{0.0f, 0.0f, 0.0f, 0.0f};
    float m_storedZoom = 0.0f;
    u8 m_cameraTargetFound = 0;
    // Not owned: the sequence system's; compared with its running list only.
    Sequence* m_endDaySequence = nullptr;
};
