#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/config/DravonTriggerRecords.h"
#include "game/content/DravonAdditionalSheltersDef.h"
#include "game/content/DravonEventDef.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonLevelSequencesDef.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/shelter/DravonGameStateEntityContainer.h"
#include "game/shelter/DravonGlobalStateRecords.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScavengeLocationState.h"
#include "game/story/DravoBroadcastRadioEntry.h"
#include "game/story/DravoDilemmEntry.h"
#include "game/story/DravoFeedbackRadioEntry.h"
#include "game/story/DravonCommentTimeline.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonCustomEndingDef;
class DravonScavengeLocationEntry;
class DravonGameEntity;
class DravonGlobalStealTable;
class DravonItemEntity;
class DravonTimelineMemoryHoleDef;
class Entity;
class EntityManager;

// The campaign state: everything of a running game that outlives a scene
// switch and goes into a saved game. There is one, built before main
// (GetDravonGlobalState; scripts know it as "gDravonGlobalState").
//
// Its properties, in registration order, are the saved form (class version
// 6): a saved game keeps them as "GlobalStateBuffer" in mode 1. Members
// marked run-time are never saved: after a load they hold what
// StartCampaign and the running game left in them.
//
// Its operations live in several files: the record, its persistence, reset
// and campaign start and the queries here and in DravonGlobalState*.cpp;
// unlocks and the shelter change in DravonGlobalStateUnlocks.cpp, the radio
// channels in DravonGlobalStateRadio.cpp, the day counter and the shelter's
// bookkeeping in DravonGlobalStateDay.cpp.
//
// Main thread only.
class DravonGlobalState : public RTTIReflected<DravonGlobalState, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGlobalState";
    static constexpr u32 kClassVersion = 6;
    static void RegisterRTTI(RTTIClassBuilder<DravonGlobalState>& builder);

    // The name the script bindings give the one state.
    static constexpr const char* kScriptGlobalName = "gDravonGlobalState";
    // A town name of old saves that stands for no scene; emptied on load.
    static constexpr const char* kLegacyPlaceholderTownName = "Central Europe";
    // The home shelter scenes chosen by the story timelines.
    static constexpr const char* kStory1ShelterScene = "!CURRENT/ZENKARI_1/0_home_shelter_tenement_house";
    static constexpr const char* kStory2ShelterScene = "!CURRENT/ZENKARI_2/0_home_shelter_radiostation";
    static constexpr const char* kStory3ShelterScene = "!CURRENT/ZENKARI_3/0_home_shelter_pumping_station";
    static constexpr const char* kRadioStationShelterScene = "!CURRENT/0_home_shelter_radiostation";
    // Room the illness table gets at construction.
    static constexpr i32 kIllnessTableReserve = 24;

    DravonGlobalState();
    ~DravonGlobalState() override = default;
    DravonGlobalState(const DravonGlobalState&) = delete;
    // Member by member in declaration order (DravonGlobalStateAssignment.cpp):
    // this object keeps its own weak-pointer identity, and so does its
    // inventory container. Assigning the state to itself changes nothing.
    DravonGlobalState& operator=(const DravonGlobalState& other);

    // ---- Lifetime and persistence (DravonGlobalState.cpp,
    //      DravonGlobalStateLifetime.cpp) ----

    // Repairs a freshly loaded state: the placeholder town name emptied
    // (exact case), the custom ending found again from its index (the last
    // matching entry wins), the legacy layer repair of the home's and every
    // location's saved entities, then the set-up's RestoreAfterLoad (which
    // a set-up read by LoadFromBuffer has already run from its read hook).
    virtual void OnPostLoad(int mode);
    // Clears the campaign; with `publishDay` the text replacement
    // "DayOfWar" follows the day (0). Keeps the end flags but Finished,
    // the three tables, the radio channels and LogCounter, the story values,
    // the timelines, the run-time members and the other flags.
    void Reset(bool publishDay);
    // Prepares the state for a new game (`newGame`, from `setup` or, when it
    // is null, the set-up's default initialisation) or for a loaded one.
    void StartCampaign(bool newGame, const DravonGameSetup* setup);
    // The whole state as constructed, except that the day is 1: for the
    // running game's own clean starts and for tests that need a fresh one.
    void Clear();
    // The home shelter of the run's set-up: the scenario's home scene, else
    // the story timeline's shelter, else the main parameters' choice (a draw
    // of the shared linear congruential generator). StartCampaign sets
    // TownName to it for a new game.
    NameString ChooseHomeScene() const;

    // Writes the state's mode-1 form into `buffer`, sized to it exactly;
    // false (and an empty buffer) when it cannot be written whole.
    bool SaveToBuffer(Dynarray<u8>& buffer) const;
    // Reads a saved game's buffer back: a non-empty buffer is read in mode 1
    // with the saved-game loading flag raised (a buffer that does not read
    // whole is refused with a logged error and the state is kept); then
    // OnPostLoad(0) runs, also for an empty or refused buffer. False when
    // the buffer was refused.
    bool LoadFromBuffer(const Dynarray<u8>& buffer);

    // ---- Small operations and queries (DravonGlobalStateQueries.cpp) ----

    // The move to another shelter: TownName = scene, JustShelterChanged.
    void SetShelterScene(const NameString& scene);
    // A saved game was entered on the current day.
    void MarkLoadedDay() { m_loadedOnDay = m_currentDay; }
    // True on the day after the one a saved game was entered on.
    bool IsJustLoadedGame() const { return m_loadedOnDay + 1 == m_currentDay; }
    bool IsJustShelterChanged() const { return m_justShelterChanged; }
    // The stories-mode switch (the profile's, which also picks the saved
    // games' blob): the campaign is a story episode. Run-time only.
    bool IsStoriesMode() const;
    void SetStoriesMode(bool on);
    // IsWinter, or the winter configuration's debug switch.
    bool GetIsWinter() const;
    void SetPrologueFinished() { m_prologueFinished = true; }
    // The custom ending reached (an entry of the set-up's list), or null:
    // its index follows it (-1 for null).
    void SetCustomEnding(const DravonCustomEndingDef* ending);
    const DravonCustomEndingDef* GetCustomEnding() const { return m_customEnding; }
    // The steal table of the season: winter's while IsWinter, else summer's.
    const DravonGlobalStealTable& GetCurrentStealTable() const;
    // The mean of the temperature table; 15 with a warning when it is empty.
    float GetAverageTemperature() const;
    void InjectTemperatureTimeline(const NameString& name);
    bool CheckGlobalItem(const NameString& itemName) const;
    u32 GetGlobalItemCount(const NameString& itemName) const;
    // The scene's item entities of the named item's shelter template; 0
    // without the item, its shelter template or a scene.
    u32 GetShelterItemCount(const NameString& itemName) const;
    // Whether `entity` stands in the trigger named `triggerName`, in any
    // trigger of that name, or whether a point does.
    bool IsEntityInTrigger(const NameString& triggerName, Entity* entity) const;
    bool IsEntityInAnyTriggerNamed(const NameString& triggerName, Entity* entity) const;
    bool IsPointInTrigger(const NameString& triggerName, const Vector& position) const;
    // Whether the named character is listed inside the named trigger and is
    // not dead.
    bool IsCharacterInTrigger(const NameString& triggerName, const NameString& characterName) const;
    EntityManager& GetEntityManager() const;

    // ---- Unlocks and the shelter change (DravonGlobalStateUnlocks.cpp) ----

    // Opens a location `daysAgo` days before today (u32 arithmetic); a
    // listed one only gains the shelter mark.
    void UnlockLocation(const NameString& location, u8 daysAgo = 0, bool isShelterToChange = false);
    // Whether the location is open (always while the locations
    // configuration opens all), with its day and shelter mark.
    bool IsLocationUnlocked(const NameString& location, u32* unlockedOnDay = nullptr,
                            bool* isShelterToChange = nullptr) const;
    void LockLocation(const NameString& location);
    // Empties the unlocks; with `unlockInitial` opens every pack location of
    // group A today.
    void ResetUnlockedLocations(bool unlockInitial);
    void UnlockLocationGroup(u8 group);
    // Acts on the first additional shelter whose event has happened.
    void CheckShelterChangeConditions();

    // ---- Scavenge locations (DravonGlobalStateLocations.cpp,
    //      DravonGlobalStateNightSetUp.cpp, DravonGlobalStateNightEnd.cpp) ----

    // A new game: one location state per entry of the set-up's location
    // pack that has none yet, in pack order (versions by name), then the
    // pack's own post-step.
    void CreateLocationStates();
    // A location added during a game: its state (a random version) unless
    // one with the entry's name exists.
    void AddLocationState(const DravonScavengeLocationEntry& entry);
    // The location scene `locationName` has loaded for a night of
    // `scavengeTime` seconds (a negative or non-finite one counts as 0) by
    // the scavenger `scavengerGUID` of template `scavengerTemplateGUID`
    // (both null when nobody was sent): its saved state restored or
    // created, the scene started, the scavenger placed at "Entrance", the
    // set-up run, with the scene script's "OnBeforeInit", "Init" and
    // "OnAfterInit".
    void EnterScavengeLocation(const NameString& locationName, float scavengeTime, const SimpleGUID& scavengerGUID,
                               const SimpleGUID& scavengerTemplateGUID);
    // The scavenger leaves the location `locationName`: its contents go to
    // its location state, the dwellers' home states take the night, the
    // dwellers leave the scene and the location's state is captured.
    void OnSaveScavengeState(const NameString& locationName);
    // Destroys at once every game entity of the scene with the dweller mark.
    void RemoveDwellersFromScene();
    // The item stacks in the inventories of the live item entities that are
    // no dwellers.
    u32 CountLocationItems() const;
    // The saved state of the location entered under `locationName`, or null.
    DravonScavengeLocationState* FindScavengeSceneState(const NameString& locationName);

    // ---- End of location states of the run ----

    // ---- The night's end (DravonGlobalStateNightEnd.cpp) ----

    // The saved location states whose location-pack entry exists and counts
    // its visits.
    u32 CountVisitedLocations() const;
    i32 GetLastUnlockedLocationGroup() const { return m_lastUnlockedLocationGroup; }

    // ---- End of the night's end ----


    // ---- The home shelter (DravonGlobalStateHomeScene.cpp) ----

    // Captures the shelter into HomeEntities; after a move to another
    // shelter the carried dwellers' flags go with their states.
    void CaptureHomeScene();
    // Stores which of the scene's floor areas are seen, one bit each.
    void CaptureShelterVisibility();
    // The shelter scene has loaded (a night ended, or the first day starts):
    // its saved state restored (or, on a first visit or after a move, the
    // set-up's loot generator and variant taken), the scene script's
    // "OnBeforeDayBegin" and "OnBeforeInit", the scene started and set up,
    // the developer stock, the seen floor areas and the field of vision.
    void EnterShelterScene();
    // ---- End of the home shelter ----

    // ---- Radio channels (DravonGlobalStateRadio.cpp) ----

    void InitRadioChannels();
    void SyncRadioChannels();
    // Writes `name` zero-terminated into the bytes of `element`'s events.
    static void StoreChannelName(DravonRadioChannelData& element, const NameString& name);
    // The name stored in `element`, bounded by its bytes.
    static NameString ReadChannelName(const DravonRadioChannelData& element);
    static void ResizeChannelArray(DynarraySafe<DravonRadioChannelData>& channels, i32 count);
    // Not const: asking the set-up for today's event remembers the event's
    // speech comment for the radio panel.
    u8 GetRadioSignal(float frequency);
    const NameString* GetTodaysRadioText(const NameString& channelName);
    bool MarkRadioEventHeard(const NameString& channelName);
    void BuildRadioLog(DynarraySafe<DravonRadioLogLine>& out) const;

    // ---- Day counter and shelter bookkeeping (DravonGlobalStateDay.cpp) ----

    // A negative day is the next day; then the calendar and the day's texts.
    void SetCurrentDay(i32 day);
    void UpdateOverallState();
    float GetAverageDepressionChange() const;
    void UpdateHeadquartersNewEntry();
    void AddConstantGlobalItemModifier(const NameString& itemName);
    // Applies (`remove` false) or takes back all constant modifiers on one
    // character.
    void ApplyConstantModifiers(DravonGameEntity* character, bool remove);
    const DravonLevelSequencesDef* FindActiveLevelSequence() const;
    void AppendLevelSequences(const DynarraySafe<DravonLevelSequencesDef>& sequences);
    void AddLayerVisibility(const NameString& layerName, bool visible);
    // Applies every layer visibility entry in order; `withAmbientSounds`
    // (the before-day state) also stops or starts the layers' sounds.
    void ApplyLayerVisibility(bool withAmbientSounds) const;
    // ---- The day's end (DravonGlobalStateEndOfDay.cpp) ----
    // The campaign state's end-of-day step. Least form until the campaign's
    // evening rules are built: records "DravonGlobalState::OnEndOfDay".
    void OnEndOfDay();
    // ---- End of the day's end ----

    // ---- Dwellers across scenes and shelters (DravonGlobalStateDwellers.cpp) ----

    // Snapshot of the scene's dwellers into Dwellers (and DwellerIds, and
    // the second episode's special character apart), their away flags
    // copied from HomeEntities.
    void CaptureDwellers();
    // The captured dwellers that are not away re-created in a new shelter,
    // at the scenario's shelter spawn points.
    void RestoreDwellers();
    // The game ends during a night: the dwellers not in the scene are
    // placed at "Entrance".
    void BringDwellersToEntrance();
    // The second episode's special character placed at "Entrance".
    void BringSpecialCharacterToEntrance();
    // A dweller died: its name published as "RecentlyDiedDweller", its
    // scavenger record and its home states dropped.
    void ForgetDeadDweller(DravonGameEntity* dweller);
    // True when one of "Hungry", "Tired", "Wounded", "Sick" is above
    // level 2.
    static bool IsDwellerInBadState(const DravonGameEntity* dweller);

    // ---- End of dwellers across scenes and shelters ----

    // ---- Winter and the locations' daily changes (DravonGlobalStateWinter.cpp) ----

    // The outside temperature decided the season: the first living child's
    // diary stamp as winter begins, the winter items removed as it ends.
    void SetWinter(bool winter, bool effects);
    // The end of a day: the chopping removals while it is winter, then the
    // timeline's item vanishing.
    void ApplyDailyLocationChanges();
    void DistributeChoppingRemovals();
    void ApplyItemVanishing();
    // The winter record of `location`; with `create` one is appended when
    // there is none. Null otherwise.
    DravonWinterLocationData* FindWinterLocation(const NameString& location, bool create);

    // ---- End of winter and the locations' daily changes ----

    // ---- The night set-up (DravonGlobalStateNightSetUp.cpp) ----
    // The saved record of the carried dweller `dwellerGUID` (its flags mark
    // a dweller away scavenging), or null.
    DravonGameStateEntityState* FindDwellerRecord(const SimpleGUID& dwellerGUID);
    // ---- End of the night set-up ----

    // ---- Shelter items (DravonGlobalStateQueries.cpp) ----

    // A device whose definition has "Constant" modifiers stands in the
    // shelter: its definition's name is registered once. Not saved.
    void RegisterShelterItem(const NameString& definitionName);
    const DynarraySafe<NameString>& GetShelterItems() const { return m_shelterItems; }
    // Adds the shelter items' influences to a character set up in the
    // shelter. Least form: the call is recorded.
    void AddShelterItemInfluences(DravonItemEntity* character);

    // ---- Accessors kept for the game's callers ----

    DravonInventoryContainer& GetGlobalInventory() { return m_globalInventory; }
    const DravonInventoryContainer& GetGlobalInventory() const { return m_globalInventory; }
    DravonGameSetup& GetGameSetup() { return m_gameSetup; }
    const DravonGameSetup& GetGameSetup() const { return m_gameSetup; }
    u32 GetCurrentDay() const { return m_currentDay; }
    // The scene of the home shelter.
    const NameString& GetTownName() const { return m_townName; }
    void SetTownName(const NameString& scene) { m_townName = scene; }
    const DynarraySafe<DravonUnlockLocationData>& GetUnlockedLocations() const
    {
        return m_unlockedScavengeLocations;
    }
    bool IsWinterEffects() const { return m_isWinterEffects; }
    void SetWinterEffects(bool on) { m_isWinterEffects = on; }
    bool IsFinished() const { return m_finished; }
    void SetFinished(bool on) { m_finished = on; }
    bool IsVictory() const { return m_victory; }
    void SetVictory(bool on) { m_victory = on; }
    bool IsEscaped() const { return m_escaped; }
    void SetEscaped(bool on) { m_escaped = on; }
    bool IsZK1AlternateVictory() const { return m_zk1AlternateVictory; }
    void SetZK1AlternateVictory(bool on) { m_zk1AlternateVictory = on; }
    DynarraySafe<DravonScavengeLocationState>& GetScavengeLocationStates()
    {
        return m_scavengeLocationStates;
    }
    // The saved state of the location entered under `locationName`, or null.
    const DravonScavengeLocationState* FindScavengeSceneState(const NameString& locationName) const;
    // The location state of the set-up's location whose scene is
    // `sceneName`, or null.
    DravonLocationStateInfo* FindScavengeLocationState(const NameString& sceneName) const;

    // ---- Game clock ----
    // Run-time, not saved: the game clock stands still (a cutscene, or a
    // script through the delegate's PauseGameClock).
    bool IsGameClockPaused() const { return m_gameClockPaused; }
    void SetGameClockPaused(bool paused) { m_gameClockPaused = paused; }
    // ---- End of game clock ----

    // ---- Saved properties, in declared order ----

    DravonGameStateEntityContainer m_homeEntities;
    DynarraySafe<DravonScavengeLocationState> m_scavengeLocationStates;
    DravonShelterState m_shelterLocationState;
    DravonInventoryContainer m_globalInventory;
    DravonCommentTimeline m_currentCommentTimeline;
    DravonTriggerTimeline m_currentTriggerTimeline;
    u32 m_currentDay = 0;
    float m_scavengeTime = 0.0f;
    bool m_victory = false;
    bool m_escaped = false;
    bool m_zk1AlternateVictory = false;
    bool m_finished = false;
    // Run-time: a behaviour-tree task asked to change the night's scene.
    bool m_scavengeSceneChangeRequested = false;
    // Run-time: the game clock stands still.
    bool m_gameClockPaused = false;
    // Run-time: a shelter defence is repairing the radio.
    bool m_radioRepairInProgress = false;
    NameString m_townName;
    // Run-time: the scene and dweller of the requested scene change.
    NameString m_scavengeSceneName;
    NameString m_scavengeSceneDwellerName;
    DravonGameSetup m_gameSetup;
    DynarraySafe<DravonUnlockLocationData> m_unlockedScavengeLocations;
    DynarraySafe<DravonWinterLocationData> m_winterLocationsData;
    DynarraySafe<NameString> m_constantGlobalItemModifiers;
    DynarraySafe<DravonLocationStateInfo> m_locationStates;
    Dynarray<float> m_illnessProbabilityTable;
    Dynarray<float> m_freezeProbabilityTable;
    Dynarray<float> m_temperatureTable;
    bool m_isWinter = false;
    bool m_isWinterEffects = false;
    // Run-time: the set-up's entry whose index is m_customEndingIndex.
    const DravonCustomEndingDef* m_customEnding = nullptr;
    i32 m_customEndingIndex = -1;
    i32 m_lastUnlockedLocationGroup = 0;
    DynarraySafe<DravonRadioChannelData> m_amChannels;
    DynarraySafe<DravonRadioChannelData> m_fmChannels;
    i32 m_logCounter = 0;
    DynarraySafe<DravonLayerVisibilityData> m_layerVisibilityData;
    float m_lastDayOverallState = 0.0f;
    float m_averageDepression = 0.0f;
    bool m_combatGamepadUIDisplayed = false;
    // Run-time: the campaign was started for a loaded game.
    bool m_continuedGame = false;
    bool m_justShelterChanged = false;
    bool m_shelterGfxMoved = false;
    bool m_firstDayAfterMemoryHole = false;
    i32 m_zk1VirelleCure = 0;
    i32 m_zk1VirelleFeed = 0;
    i32 m_shelterChangeInvCapacity = 0;
    DynarraySafe<DravonEventDef> m_headquartersSeenEntries;
    bool m_headquartersHasNewEntry = false;
    // Run-time: the memory hole being played, or null.
    const DravonTimelineMemoryHoleDef* m_currentMemoryHole = nullptr;
    DynarraySafe<DravoBroadcastRadioEntry> m_announcements;
    DynarraySafe<DravoBroadcastRadioEntry> m_usedAnnouncements;
    DynarraySafe<DravoFeedbackRadioEntry> m_broadcastRadioFeedback;
    DynarraySafe<DravonLevelSequencesDef> m_levelSequences;
    DynarraySafe<DravoDilemmEntry> m_dilemmas;
    // Run-time: the carried dwellers' entities and templates.
    DynarraySafe<DravonDwellerIdPair> m_dwellerIds;
    DravonGameStateEntityState m_zk2TorvikState;
    DynarraySafe<DravonAdditionalSheltersDef> m_additionalShelters;
    DynarraySafe<DravonGameStateEntityState> m_dwellers;
    bool m_prologueFinished = false;
    // Run-time: CurrentDay when a saved game was entered.
    u32 m_loadedOnDay = 0;

private:
    // Run-time list of the shelter's devices.
    DynarraySafe<NameString> m_shelterItems;
    // Set by LoadFromBuffer when the set-up was read (and so restored by its
    // own read hook); consumed by OnPostLoad.
    bool m_gameSetupJustRead = false;
};

// The game's one campaign state, built before main and destroyed at exit.
DravonGlobalState& GetDravonGlobalState();
