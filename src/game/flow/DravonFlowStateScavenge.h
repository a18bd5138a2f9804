#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/flow/DravonFlowState.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonGameSetup;
class DravonGlobalState;
class DravonItemEntity;
class DravonScene;
class NameString;
class UIElement;

// The night at a scavenging location: the scavenger searches against the
// campaign's ScavengeTime, is urged to hurry once the warning window opens,
// and goes home through an exit, when the time is up or when nobody is left
// alive. Then the location is saved, the next location group may unlock and
// the scene switches back to the shelter; once the shelter is up the
// before-day sequence takes over.
//
// The same state also receives the scene a script sent the scavenger to, and
// a game loaded in the shelter starts here: its scene-loaded step is the
// start of every loaded game.
//
// Phases: 0 scavenging, 1 the return message shows, 2 leaving, 3 waiting for
// the shelter scene.
//
// Main thread only.
class DravonFlowStateScavenge : public DravonFlowState
{
public:
    // Names the state uses.
    static constexpr const char* kInventoryButtonName = "InventoryButton";
    static constexpr const char* kExitButtonName = "EndDayButton";
    static constexpr const char* kMenuButtonName = "MenuButton";
    // The HUD element that only shows while scavenging.
    static constexpr const char* kScavengeOnlyElementName = "ScavengeOnlyElement";
    static constexpr const char* kEntranceTag = "Entrance";
    static constexpr const char* kScavengerReplacement = "Scavenger";
    static constexpr const char* kHurryUpSpeech = "SpecialSpeeches/ScavengeHurryUp";
    static constexpr const char* kScavengerDiedKey = "GameFlow/ScavengerDied";
    static constexpr const char* kScavengeTimeoutKey = "GameFlow/ScavengeTimeout";
    static constexpr const char* kBackFromScavengeKey = "GameFlow/BackFromScavenge";
    // A first dweller with this tag goes home without the flow message.
    static constexpr const char* kNoReturnMessageTag = "ZK1_ENDGAME_CHOOSE_2";
    static constexpr const char* kPrivateTag = "Private";
    static constexpr const char* kKeepPrivateTag = "DoNotRemovePrivate";
    // The timeline under which an outnumbered location keeps its private
    // items whatever the count.
    static constexpr const char* kPrivateItemsTimeline = "ZK_Story3";
    // Lighting: at most one colour change per this many seconds.
    static constexpr float kLightingRefreshSeconds = 2.0f;
    // Phase 2 waits this long (game clock) before leaving.
    static constexpr float kLeaveDelaySeconds = 1.2f;
    // The hurry-up window never opens earlier than this share of the night
    // before its end: a location's night may be shorter than the warning.
    static constexpr float kMaxNightWarningShare = 0.25f;

    explicit DravonFlowStateScavenge(DravonGameFlowController* owner)
        : DravonFlowState(owner, DRAVONFLOWSTATE_SCAVENGE)
    {
    }

    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void OnSceneLoaded() override;
    void LeaveLocation() override;
    void OnInventoryButton() override;
    void OnAppDeactivate() override;
    // Stores the flag; the HUD's exit button is off while transitions are
    // blocked.
    void SetSceneTransitionBlocked(bool blocked) override;

    // Phase 0.
    bool IsSceneSimulationActive() const override { return GetPhase() == 0; }
    // While a cinematic sequence runs.
    bool IsInputBlocked() const override { return IsCinematicSequenceRunning(); }
    // Phase 0 with no sequence running.
    bool IsCoreGameplayPhase() const override;
    // Phases 0 to 2.
    bool IsAtLocation() const override { return GetPhase() < 3; }
    bool CanTogglePause(u32) const override { return IsCoreGameplayPhase(); }
    bool CanOpenInGameMenu(u32) const override { return IsCoreGameplayPhase(); }
    bool CanStartSequence() const override { return GetPhase() == 0; }

    // The exit button: the focused entity walks to the cheapest entrance's
    // exit cell (phase 0 only, with a focused entity and an entrance).
    void OnExitButton();

    // ---- Rules of the night, open to their callers and tests ----

    // After the location was saved: unlocks the next location group
    // (LastUnlockedLocationGroup + 1) of the running set-up once enough
    // locations were visited, when `sceneName` is one of the set-up's
    // locations and the pack has a record of that group. At most one group.
    // Whether a group was unlocked.
    static bool UnlockLocationGroups(DravonGlobalState& campaign, const NameString& sceneName);
    // The private-items rule of leaving a location: unless the living
    // characters of `scene` (none of them a window, rat or smart item)
    // include some and the soldiers and bandits among them are fewer than the
    // others (or the timeline is kPrivateItemsTimeline), every item entity
    // tagged "Private" and not "DoNotRemovePrivate" loses "Private" while
    // scavenging (`scavenging`). How many items lost the tag.
    static i32 ApplyPrivateItemsRule(DravonScene& scene, const NameString& timelineName, bool scavenging);
    // The dweller index of the hurry-up speech: the engine's shared
    // multiply-with-carry generator drawn once, modulo `dwellerCount` (at
    // least 1).
    static u32 PickHurryUpSpeaker(u32 dwellerCount);
    // Seconds before the night's end at which the hurry-up window opens:
    // `secondsToWarning`, at most kMaxNightWarningShare of `nightLength`;
    // 0 for a negative or non-finite value.
    static float NightWarningSeconds(float secondsToWarning, float nightLength);
    // The return message's key: nobody alive, a late return, else home.
    static const char* ReturnMessageKey(bool anyoneAlive, bool late);

    // ---- Read by tests ----
    float GetNextHurryUpTime() const { return m_nextHurryUpTime; }
    bool IsLeaveRequested() const { return m_leaveRequested != 0; }
    i32 GetEntranceIndex() const { return m_entranceIndex; }
    const DynarraySafe<SafePointer<DravonItemEntity>>& GetEntrances() const { return m_entrances; }

private:
    void UpdateScavenging();
    void UpdateLighting() const;
    void HurryUp(DravonScene* scene, float elapsed);
    // The end of the night once nothing holds it back; false while a dilemma
    // is pending (the step repeats next frame).
    bool EndScavenging(DravonScene* scene, bool alive, bool timeOut);
    void ShowReturnMessage(DravonScene* scene, bool alive, bool late) const;
    void UnlockStoryAchievements(DravonScene* scene) const;
    void Leave();
    void CollectEntrances();
    void RegisterHudHandlers();
    void PublishDayTexts() const;
    void SetUpLocationSound(DravonScene* scene) const;

    SafePointer<UIElement> m_inventoryButton;
    SafePointer<UIElement> m_exitButton;
    u8 m_leaveRequested = 0;
    float m_nextHurryUpTime = 0.0f;
    DynarraySafe<SafePointer<DravonItemEntity>> m_entrances;
    i32 m_entranceIndex = -1;
};
