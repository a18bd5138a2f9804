#pragma once
#include "ai/blackboard/AIBlackboard.h"
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/entities/DravonPreservedAIValueEntry.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/shelter/DravonSearchGroup.h"
#include "game/shelter/SkipTimeInfo.h"
#include "game/shelter/FloorArea.h"
#include "game/shelter/OccluderRect.h"
#include "script/ScriptObject.h"

#include <memory>

class Dravon;
class DravonCharacterSpawnEntry;
class DravonGameEntity;
class DravonItemEntity;
class DravonLocationComponentConfig;
class DravonLocationStateInfo;
class DravonLootGeneratorConfig;
class DravonRoomEntity;
class DravonTriggerEntity;
class Entity;
class DravonSoundEntry;
struct DravonDiaryEntry;

// One death the scene was told of.
struct DravonSceneDeath
{
    SafePointer<DravonGameEntity> entity;
    NameString cause;
};

// One scene variable: a name and its value.
struct DravonSceneVariable
{
    NameString name;
    NameString value;
};

// The scene that is loaded at the moment (the shelter by day and at night,
// or a scavenge location) as the game sees it: typed weak lists of its game
// entities, the queries the game systems ask of it, its scene variables and
// the entry points of the shelter simulation. It owns the scene's world
// object (Dravon: the cell grid and the walking graph) and its live
// gameplay sounds.
//
// There is at most one: the constructor makes it the current scene
// (GetRunningDravonScene) and publishes it to scripts as "gScene" (the game
// package's "gDravonScene" reads the pointer); the destructor undoes both.
// The delegate makes one when a scene has started and destroys it when a
// scene switch begins and when the in-game state is left.
//
// The scene holds its entities weakly: the entity manager owns them, and an
// entity destroyed by anyone leaves an empty slot that PruneEntityLists (or
// the next update) drops. Its destructor, though, takes every live game
// entity of its list down with it: their components first, then the
// entities.
//
// Start-up, once per scene: the campaign enters the shelter or a location
// over the loaded scene (the scene's full start-up, InitScene, then its
// set-up, SetUpScene, told whether the visit is the first); a scene that no
// one enters starts the same way as on a first visit (StartIfNotStarted).
// No day begins there: the morning's flow begins each day once.
// Operations that stand in for systems still to come record
// "DravonScene::<Operation>" in the game-system call log
// (GameSystemCallLog.h).
//
// Scripts see the class "DravonScene" (no properties, not creatable).
// Main thread only.
class DravonScene : public RTTIReflected<DravonScene, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScene";
    static constexpr bool kRTTICreatable = false;
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    static void RegisterRTTI(RTTIClassBuilder<DravonScene>&) {}

    // The script global the scene is published under.
    static constexpr const char* kSceneGlobal = "gScene";
    // Who carries this tag is the second episode's story character
    // (IsAnyDwellerAlive), and this one the first episode's story sickness
    // (CountStoryHealthyDwellers); the story scripts use the same texts.
    static constexpr const char* kStoryTwoCharacterTag = "EpisodeTwoLead";
    static constexpr const char* kStorySicknessTag = "EpisodeOneSickness";
    // The timeline of the second episode.
    static constexpr const char* kStoryTwoTimeline = "ZK_Story2";
    // HourSampleTimer at construction: the first frame samples at once.
    static constexpr float kHourSampleTimerStart = 99999.0f;
    // RemoveItemFromAllContainers takes at most this many pieces a container.
    static constexpr i32 kRemoveAllPiecesCount = 999;

    // The new scene is the current one, with a new empty world object, and
    // is published to scripts.
    DravonScene();
    // In this order: every live game entity of the list loses its
    // components and is destroyed; the world object is destroyed; the
    // current-scene pointer is cleared; the level table is freed; every
    // sound entry leaves its entity and is destroyed; "gScene" becomes nil
    // ("gDravonScene" reads nil once the pointer is cleared); the remaining
    // lists are released.
    ~DravonScene() override;
    DravonScene(const DravonScene&) = delete;
    DravonScene& operator=(const DravonScene&) = delete;

    const char* GetLuaClassName() const override { return kRTTIClassName; }

    // ---- Lifetime (DravonScene.cpp) ----

    // Destroys the current scene (if any) and makes a new one for the
    // loaded scene named `locationName`, not started: the campaign starts it
    // when it enters the shelter or a location (EnterShelterScene,
    // EnterScavengeLocation), and StartIfNotStarted starts a scene that no
    // one entered.
    static DravonScene& Create(const NameString& locationName);
    // Create, then StartIfNotStarted: a scene that no campaign operation
    // enters, set up as on a first visit. A scene start begins no day and
    // counts none: the before-day sequence counts the days, the day begin
    // runs the entities' day begin. StartNew() names the game's current
    // scene.
    static DravonScene& StartNew();
    static DravonScene& StartNew(const NameString& locationName);
    // The start-up over the loaded scene (InitScene) and the set-up of a
    // first visit (SetUpScene(true)), when the scene has not been started
    // yet; nothing for a started scene, so no scene starts twice.
    void StartIfNotStarted();
    // Destroys the current scene; nothing when there is none.
    static void DestroyRunning();
    // Test seam: `recorder` (null: none) is told each step of the
    // destructor by name: "Entities", "World", "Pointer", "Levels",
    // "Sounds", "Script", "Lists".
    using TeardownRecorder = void (*)(const char* step);
    static void SetTeardownRecorder(TeardownRecorder recorder);

    // ---- Entity registration and removal (DravonSceneEntities.cpp) ----

    // Sorts `entity` into the lists by its template kind, every rule that
    // matches, in this order: a game entity (kind derived from 769) not
    // listed yet joins GameEntities and gets Init, then AfterInit; a game
    // trigger (774) prewarms its effects and joins Triggers; a camera
    // limiter (776) makes the camera limits the world box of its bounds
    // (the last one wins); a mesh (1) whose template's "Player collision
    // type" is Box gives its collision rectangles (AddMeshOccluders), and
    // one whose template
    // "Expands walkable area" appends its world x/z rectangle to the fall
    // occluders, enabled. Nothing for null.
    void AddEntity(Entity* entity);
    // Appends `dweller` to the dweller list (nothing for null or one already
    // listed); the dweller controller calls it when a dweller joins.
    void AddDweller(DravonGameEntity* dweller);
    // Takes `dweller` (and emptied slots) off the dweller list, keeping the
    // order of the others; nothing for null or one not listed.
    void RemoveDweller(const DravonGameEntity* dweller);
    // Appends `enemy` to the enemy list (nothing for null or one listed).
    void AddEnemy(DravonGameEntity* enemy);
    // The item entities of the scene, in the order their Init registered
    // them; an entity is listed once however often it is added.
    void AddItemEntity(DravonItemEntity* item);
    // Drops `item` (and emptied slots) from the list, keeping the order.
    void RemoveItemEntity(const DravonItemEntity* item);
    // The spawn points: entities that carry a spawn-point component, in the
    // order they were added.
    void AddSpawnPoint(Entity* spawnPoint);
    // Destroys every entity the spawn-point list holds now, prunes the
    // lists and empties the spawn-point list.
    void ClearSpawnedEntities();
    // Removes `entity` at the scene's next update, once however often asked.
    void ScheduleKill(DravonGameEntity* entity);
    // Whether `entity` waits for removal.
    bool IsScheduledForKill(const DravonGameEntity* entity) const;
    // Destroys `entity` at once (nothing for null), then PruneEntityLists.
    void RemoveEntityNow(Entity* entity);
    // Drops the emptied slots of the rooms, items, game entities, dwellers,
    // enemies, kill list, ambient-effect entities, slowdown shooters and
    // targets, spawn points and triggers, keeping the order of the rest.
    void PruneEntityLists();
    // Destroys every listed dweller whose dead flag is set, then
    // PruneEntityLists.
    void RemoveDeadDwellers();

    // ---- End of the run (DravonSceneRunEnd.cpp) ----
    // The end-of-run bookkeeping of a won run: records
    // "DravonScene::OnGameFinished", then OnWarEnded (the closing diary
    // entry and the war's end to every game entity).
    void OnGameFinished();
    // ---- End of the end of the run ----

    // ---- Queries (DravonSceneQueries.cpp) ----

    i32 GetDwellerCount() const { return m_dwellers.Size(); }
    // The dweller at `index` of the list; null outside the list or once it
    // is gone.
    DravonGameEntity* GetDweller(i32 index) const;
    // Appends the live dwellers to `out`, in the scene's order: a copy for
    // callers whose steps may change the scene's own list.
    void CopyDwellers(DynarraySafe<SafePointer<DravonGameEntity>>& out) const;
    // The index of `dweller` in the list; -1 when it is not there.
    i32 GetDwellerIndex(const DravonGameEntity* dweller) const;
    // The first live dweller whose personal information (event 84) carries
    // the name key `characterName` (interned identity); null when none.
    DravonGameEntity* GetDwellerByName(const NameString& characterName) const;
    // The first live dweller carrying `tag`; null when none.
    DravonGameEntity* GetDwellerByTag(const NameString& tag) const;
    // The first live game entity whose kind derives from the item entity's
    // (771), whose groups hold DRAVON_GROUP_ENEMY and whose personal
    // information carries `characterName`; null when none.
    DravonGameEntity* GetCharacterByName(const NameString& characterName) const;
    // Living dwellers not tagged "Kid".
    i32 GetAliveAdultDwellerCount() const;
    // The first living dweller tagged "Kid"; null when none.
    DravonGameEntity* GetAliveChild() const;
    bool IsAnyChildAlive() const { return GetAliveChild() != nullptr; }
    // Whether a dweller lives. While the timeline is the second episode's,
    // its story character counts only while a scavenger is away.
    bool IsAnyDwellerAlive() const;
    // Whether a live dweller of the list carries the tag "Defective".
    bool IsAnyDwellerDefective() const;
    // Living dwellers without the story sickness tag.
    i32 CountStoryHealthyDwellers() const;
    // The scene entity named "Home" when its kind derives from the item
    // entity's; null otherwise.
    DravonGameEntity* GetHomeEntity() const;
    bool HasHomeEntity() const { return GetHomeEntity() != nullptr; }
    // Appends every item entity of the scene (kind derived from 771; the
    // entity manager's order) that carries `tag`. Nothing for an empty tag.
    void GetItemsWithTag(const NameString& tag, DynarraySafe<DravonItemEntity*>& items) const;
    // The first of GetItemsWithTag; null when none.
    DravonItemEntity* GetAnyItemWithTag(const NameString& tag) const;
    // Weak references to the live game entities of the scene tree (kind
    // derived from 769; the entity manager's order) in one of the entity
    // groups of `groups` (DRAVON_GROUP_DWELLER, DRAVON_GROUP_ENEMY...).
    // Works before the scene's own lists are built and after they are gone.
    static void CollectLiveGameEntitiesInGroups(u32 groups, DynarraySafe<SafePointer<DravonGameEntity>>& out);
    // GetItemsWithTag with the bed tag (DravonNameStringConstants::SleepInBedTag).
    void GetBeds(DynarraySafe<DravonItemEntity*>& beds) const;
    i32 GetBedCount() const;
    // The listed item entities built from the template named
    // `templateName`; 0 when the template manager knows no such template.
    i32 CountItemsOfTemplate(const char* templateName) const;
    // Whether a listed item whose template is "Climbable" lies at a squared
    // x/z distance below 1 from (x, z).
    bool IsThereAClimableItemNextTo(float x, float z) const;
    // The current day of the campaign.
    u32 GetCurrentDay() const;
    // How far the day has run, 0 to 1: the calendar's Progress.
    float GetDayProgress() const;
    // DayBeginHour + progress x (DayEndHour - DayBeginHour).
    float GetCurrentHour() const;
    // DayDurationInSeconds / (DayEndHour - DayBeginHour); 0 for a day of no
    // hours.
    float GetHourDurationInSeconds() const;
    // The campaign's winter effects, or the winter configuration's
    // "DebugWinter".
    bool IsWinterEffects() const;
    // The winter configuration's "Winter effects starts at".
    i32 GetWinterEffectsTemperature() const;
    // The campaign's record of the location of the loaded scene; null when
    // it has none.
    DravonLocationStateInfo* GetLocationState() const;
    // The name of the scene file the scene stands for; empty for the
    // start-up scene before any scene file was loaded.
    const NameString& GetLocationName() const { return m_locationName; }
    // The scene's world grid and walking graph; never null while the scene
    // lives.
    Dravon* GetDravonObject() const { return m_world; }
    // The average position of the scene's entities (computed at start-up).
    const Vector& GetSceneCenter() const { return m_center; }
    // The position of the entity named "CameraCenter", else the centre of
    // the world's bounds.
    Vector GetCameraCenter() const;

    // ---- Lists ----

    // The game entities of the scene, in the order they were collected.
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetGameEntities() const { return m_gameEntities; }
    // The rooms (template kind exactly 770), filled by the start-up.
    const DynarraySafe<SafePointer<DravonRoomEntity>>& GetRooms() const { return m_rooms; }
    const DynarraySafe<SafePointer<DravonItemEntity>>& GetItemEntities() const { return m_items; }
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetEnemies() const { return m_enemies; }
    const DynarraySafe<SafePointer<Entity>>& GetSpawnPoints() const { return m_spawnedEntities; }
    const DynarraySafe<SafePointer<DravonTriggerEntity>>& GetTriggers() const { return m_triggers; }
    const DynarraySafe<OccluderRect>& GetBoxOccluders() const { return m_boxOccluders; }
    const DynarraySafe<OccluderRect>& GetFallOccluders() const { return m_fallOccluders; }
    const DynarraySafe<NameString>& GetSetupLayerGroups() const { return m_setupLayerGroups; }
    const NameString& GetSetupParentGroupName() const { return m_setupParentGroupName; }
    const DynarraySafe<DravonSceneVariable>& GetVariables() const { return m_variables; }
    float GetHourSampleTimer() const { return m_hourSampleTimer; }
    // The comfort tally's total (RecalculateComfort).
    float GetShelterComfort() const { return m_comfort; }
    // The scene's own blackboard ("SomeoneIsDead").
    AIBlackboard& GetBlackboard() { return m_blackboard; }
    // Whether the scene's whole first set-up (InitScene, the loot and
    // OnAfterSceneInit of the loaded entities) has run.
    bool IsSetUpFinished() const { return m_setUpFinished; }

    // ---- Scene set-up, variables and services (DravonSceneServices.cpp) ----

    // Logs "SETUP SYSTEM:: AddSceneSetupLayerGroup <name>" and appends it.
    void AddSceneSetupLayerGroup(const NameString& name);
    void SetSceneSetupParentGroupName(const NameString& name) { m_setupParentGroupName = name; }
    // Replaces the value of the variable `name` or appends a new pair.
    void SetSceneVariable(const NameString& name, const NameString& value);
    // Removes the first pair named `name`; the last pair takes its place.
    void RemoveSceneVariable(const NameString& name);
    // The value of the variable `name`; the empty name when there is none.
    NameString GetSceneVariable(const NameString& name) const;

    // ---- Preserved scene-blackboard values (DravonScenePreservedValues.cpp) ----
    //
    // The text values of the scene blackboard that outlive the scene are its
    // scene variables: the campaign state copies them out when it leaves a
    // location and writes them back into a fresh scene on the next visit.

    // Keeps `value` for the scene-blackboard text `name` (updates or appends).
    void PreserveAIValue(const NameString& name, const NameString& value) { SetSceneVariable(name, value); }
    // Stops keeping `name`; the value stays in the blackboard until the scene
    // goes.
    void ForgetPreservedAIValue(const NameString& name) { RemoveSceneVariable(name); }
    // `out` emptied and refilled with a copy of every scene variable, in order.
    void CopyPreservedAIValues(DynarraySafe<DravonPreservedAIValueEntry>& out) const;
    // Every pair, in order, written into the scene blackboard as a text
    // variable (created when missing) and set as a scene variable. A variable
    // of that name that holds no text logs "AI blackboard type inconsistency
    // for variable %s" and keeps its value; the scene variable is still set.
    void RestorePreservedAIValues(const DynarraySafe<DravonPreservedAIValueEntry>& values);
    // When an entity named `entityName` exists and its kind derives from
    // the scene-parameters kind (9), it becomes the active scene parameters
    // at once (mode 0, no fade). Nothing otherwise.
    void ApplyFSE(const char* entityName);
    // Starts the cinematic sequence `sequenceName`; true when it was found.
    bool DebugStartSequence(const NameString& sequenceName);
    // Every ambient sound (kind derived from 17) in a layer of the layer
    // group `groupName` (and the groups below it) stops when `stop` is set,
    // else starts. Nothing without such a group.
    void EnableLayerAmbientSounds(const char* groupName, bool stop);
    // Removes up to kRemoveAllPiecesCount pieces of `itemName`, equipped
    // ones included, from the own container of every listed item entity.
    void RemoveItemFromAllContainers(const NameString& itemName);
    // Every listed item entity's action icons: rebuilt when `visible`,
    // else closed.
    void SetItemIconsVisible(bool visible);
    // Closes the action icons of every listed item entity.
    void HideItemIcons();
    // Shows (or hides) every dweller with its children. Shown: when a
    // dweller is focused or the scene is a scavenge location, the item
    // icons are refreshed; hidden: the item icons are closed.
    void SetDwellersVisible(bool visible);

    // ---- Indicators (DravonSceneIndicators.cpp) ----
    // The dwellers' and items' indicators go (the item icons closed) while
    // something covers the shelter, such as placing an item, and come back
    // (the item icons refreshed). Records "DravonScene::SetIndicatorsVisible".
    void SetIndicatorsVisible(bool visible);
    bool AreIndicatorsHidden() const { return m_indicatorsHidden; }
    // ---- End of indicators ----

    // ---- The morning's steps (DravonSceneMorning.cpp) ----

    // Empties the scene-setup layer groups, before the scene scripts add
    // them again ("OnBeforeInit").
    void ClearSceneSetupLayerGroups() { m_setupLayerGroups.Free(); }
    // The coming day's outside temperature (DravonSceneOutsideTemperature.cpp):
    // the war timeline's temperature of the day used (the current day + 1;
    // in the third episode after day 0 the current day), set as the home's
    // "OutsideTemperature" with DRAVON_EVENT_REWRITESHELTERPARAMS to it once
    // per dweller, logged ("[DravonScene] OutsideTemperature: %0.2f", also
    // without a home), and the campaign's winter switches follow it. Called
    // when the shelter is entered and by the morning before BeginDay.
    // Records "DravonScene::UpdateOutsideTemperature".
    void UpdateOutsideTemperature();
    // Every shelter item of the scene drops up to kRemoveAllPiecesCount
    // pieces of `itemName`. Least form until the shelter items run: records
    // "DravonScene::DropShelterItems".
    void DropShelterItems(const NameString& itemName);
    // Every listed item entity, from the last to the first, gets
    // DRAVON_EVENT_ONAFTERSETUPLAYERS (300, children included).
    void NotifyItemsAfterSetupLayers();

    // ---- End of the morning's steps ----

    // ---- The scene's run (DravonScene.cpp) ----

    // The characters' turn of day `day`, without the shelter's morning (no
    // heaters, stimulants, beds or sickness): the campaign's day becomes
    // `day`, each dweller of the list ticks its parameters (false) and
    // counts down its consumed items, then each one's night job acts on it,
    // then the guards' jobs act on the home; then OnDayBegin on every live
    // game entity, then OnAfterDayBegin on every one. What scripted scenes
    // and tools run to move the characters on by a day.
    void AdvanceCharactersToDay(u32 day);
    // ---- End of the day or night ----
    // The end of a day or night (DravonSceneEndDay.cpp):
    // DRAVON_EVENT_ONENDDAYORNIGHT (88, children included) on every entity
    // of GameEntities; with `stopAI` also StopAI on each, without it the
    // scene script's "OnEndDay". Records "DravonScene::OnEndDay".
    void OnEndDay(bool stopAI);
    // The war is over (DravonSceneEndDay.cpp): the ending's diary entry (a
    // custom ending's quest entry, the escape stamp 45 or, unless the
    // first episode's alternative victory, the stamp 35), then
    // DRAVON_EVENT_ONWARENDED (251, children included) on every entity of
    // GameEntities. Records "DravonScene::OnWarEnded".
    void OnWarEnded();
    // The day state's after-day-begin step (DravonSceneEndDay.cpp):
    // DravonGameEntity::OnAfterDayBegin on every entity of GameEntities.
    // Records "DravonScene::NotifyAfterDayBegin".
    void NotifyAfterDayBegin();
    // ---- End of end of the day or night ----
    // A game entity of the scene died of `cause`: the death is remembered.
    void OnEntityDied(DravonGameEntity* entity, const NameString& cause);
    // The deaths the scene was told of, oldest first.
    const DynarraySafe<DravonSceneDeath>& GetDeaths() const { return m_deaths; }

    // ---- The day begin (DravonSceneDayBegin.cpp) ----

    // The living dwellers at home: the second episode's story character
    // (kStoryTwoCharacterTag) is not counted.
    i32 CountDwellersAtHome() const;
    // Game time jumped by `record`: every entity of GameEntities runs its
    // time-skip step (OnSkipTime) with a copy of `record`, then the heaters
    // burn through the skipped hours (FinishHeaters). The record is kept
    // (GetLastTimeSkip). Records "DravonScene::SkipTime".
    void SkipTime(const SkipTimeInfo& record);
    const SkipTimeInfo& GetLastTimeSkip() const { return m_lastTimeSkip; }
    // Spreads the dwellers' biography countdowns over the days: with m the
    // shortest positive interval among the dwellers (none: nothing), the
    // k-th dweller of the list (k from 1 of n) is told floor(k x m / n +
    // 0.5) days to its next tier (DRAVON_UPDATE_DWELLERHISTORYINFO, which a
    // dweller without a schedule ignores). The call is recorded
    // ("DravonScene::SpreadDwellerHistory").
    void SpreadDwellerHistory();
    // The morning's settling of the night (DravonSceneMorning.cpp), run by
    // the morning sequence right after UpdateOutsideTemperature: the new
    // scene play, the skipped night and the heaters' burn, the dwellers'
    // ticks, the stimulants, the beds, sickness and freezing, the visit
    // notification, the winter ambience and the home's items to the shared
    // stock with the heat diary entry. Day 1 only empties the temperature
    // tables before the last three steps. Records "DravonScene::BeginDay".
    void BeginDay();
    // Who falls sick and who freezes this morning, from the means of the
    // illness and freeze tables (DravonSceneSickness.cpp).
    void ProcessSickness();
    // ---- End of the day begin ----

    // ---- Rooms (DravonSceneRooms.cpp) ----

    // Refreshes which item stands in each room's construction place:
    // UpdateOccupation on every live game entity of the scene whose template
    // kind is exactly the room kind (770; derived kinds keep their own
    // rules) and that takes a construction, in list order. Runs at the end
    // of the set-up after loading and after an update that removed
    // entities. The room's per-frame hook (its construction spot) runs in
    // DrawSceneOverlays.
    void UpdateRoomOccupation();

    // ---- Scene start-up and rebuild (DravonSceneStartUp.cpp, DravonSceneRebuild.cpp) ----

    // The scene's start-up over the loaded scene, in this order:
    //  1-2. the entities of the load (the live entities below the root, in
    //       creation order): a room of exactly the room kind joins the
    //       rooms; every game entity joins the game entities (the ones that
    //       are no such room are set up below); any other gets AddEntity.
    //       The centre is the mean of their positions (the zero vector
    //       without any).
    //    3. while the camera limits are the unit box, they become the
    //       default box (kDefaultCameraLimit on each axis);
    //    4. the occluders are merged, the world built from the rooms, the
    //       floor areas built;
    //    5. each other game entity gets Init and enters its cell when it
    //       stands inside the world;
    //    6. (scavenging) the enemies are tallied;
    //    7. the lit floor areas are marked;
    //    8. the field of vision: its remover boxes, those of the game
    //       entities tagged "FieldOfViewRemover"; then switched off when the
    //       scene entity has "Force disable FOV" (the second switch on in
    //       the shelter), else on by "DrawFieldOfVision" while scavenging
    //       (second switch off) or "DrawFieldOfVision In Shelter" in the
    //       shelter (second switch on);
    //    9. RegisterDoors, Initialised set, every trigger re-tested and the
    //       queued trigger checks run;
    //   10. the game camera looks at GetCameraCenter;
    //   11. SnapDwellersToGraph;
    //   12. every listed item's action icon states, then its icons rebuilt
    //       (RefreshContextMenu(true, true));
    //   13. the focus drops a focused dweller that is no longer valid;
    //   14. in the shelter: the campaign's constant modifiers on each
    //       dweller, whose portrait (IsPortraitToPreload) is asked for, then
    //       on the home;
    //   15. the scene parameters: the entity the scene entity's "Active
    //       scene param box" names, when it is a scene-parameter box;
    //   16. AfterInit on each game entity of step 5;
    //   17. RecalculateComfortFromInventory listens to the shelter's stock
    //       and runs once;
    //   18. the custom content lets its pending resources go;
    //   19. the story items no timeline keeps leave every container: the
    //       first episode's "BrokenToy", and the running timeline's items
    //       banned from scavenging;
    //   20. the trigger configuration picks the running timeline;
    //   21. a standalone build only switches the sequence system on;
    //       otherwise the scene's own sequences are loaded, unless the
    //       scene switch read that very file already: then they are only
    //       switched on, so that what scripts started since goes on.
    void InitScene();
    // The limit of the default camera box on each axis.
    static constexpr float kDefaultCameraLimit = 9999.0f;
    // Whether InitScene has reached its step 9.
    bool IsInitialised() const { return m_initialised; }
    // Whether a portrait texture named `name` is asked for ahead of use:
    // longer than 4 characters and ending in ".jpg" or "jpeg", in any case.
    static bool IsPortraitToPreload(const char* name);
    // Test seam: `recorder` (null: none) is told the name of every portrait
    // the start-up asks the resource manager for.
    using PortraitRecorder = void (*)(const char* name);
    static void SetPortraitRecorder(PortraitRecorder recorder);

    // The walking world rebuilt when the rooms changed; nothing before
    // InitScene's step 9 or without a world. Logs
    // "DravonScene::RecalculateRoomsAndWalkLinks()", lists the rooms again
    // (the other game entities leave their cells), makes a new world from
    // them with its floor areas, and lets each other game entity recreate
    // its walking-link evaluators (when its script has
    // "RecreateWalkingLinkEvaluators") and enter its cell again; then
    // RegisterDoors and SnapDwellersToGraph.
    void RecalculateRoomsAndWalkLinks();
    // Every listed item tagged "Door" belongs to the walking node nearest
    // to it on x and z when that node lies at a squared x/z distance below
    // kDoorNodeSquaredDistance. Nothing without a world.
    void RegisterDoors();
    static constexpr float kDoorNodeSquaredDistance = 0.1f;
    // Every live dweller not tagged "NOREPOSITION" moves to (x, 0, z) of
    // the walking node nearest to it (any node); one with no node near it
    // stays.
    void SnapDwellersToGraph();
    // The camera limits from the camera limiters of the scene (the last in
    // creation order wins); without one (the result still the unit box),
    // the default box and true.
    bool RecalculateCameraLimits();
    // The camera limits become the default box.
    void ResetCameraLimits();

    // ---- Shelter heat (DravonSceneHeat.cpp) ----

    // The shelter's heat for a frame of `deltaSeconds` game time: the
    // home's "Heat" climbs towards the heaters' target over half a game
    // hour and drops to it at once; each game hour (outside a scavenge) a
    // sample goes into the campaign's three tables, and the HUD's
    // temperature is refreshed. Nothing while the game is paused, the day
    // flow's hold counter is above 0 or the interactive prologue runs.
    // Records "DravonScene::UpdateHeat".
    void UpdateHeat(float deltaSeconds);
    // Skipped time's heating: tables over 23 values are emptied, then for
    // each of skip.hours + 1 hours every heater burns
    // (DRAVON_EVENT_FINISHHEATER) and is asked its heat, the home's "Heat"
    // becomes the target and the three tables take a sample each. Nothing
    // without a home. Records "DravonScene::FinishHeaters".
    void FinishHeaters(const SkipTimeInfo& skip);

    // ---- Stimulants (DravonSceneStimulants.cpp) ----

    // The morning's coffee and smokes, dealt from the shelter's stock to the
    // dwellers who crave them, the least needy first, one unit per dweller
    // per pass; each dweller below "Morale" level 4 is told what it got
    // (DRAVON_EVENT_CONSUME_STIMULANT: kind, count, its rules applied, also
    // for a count of 0); the others' units stay in the stock. Wants come
    // from DRAVON_EVENT_GET_STIMULANTS_INFO (a negative want: no craving).
    // Coffee is "Coffee"; smokes are "QualityJoint", "Cigarette" and
    // "Joint" together. What a dweller takes is its stimulant component's
    // business.
    void ConsumeStimulants();

    // ---- Comfort (DravonSceneComfort.cpp) ----

    // The shelter stock's share of the comfort: every entry's InventoryValue
    // is counted again from the shelter's inventory (pieces x the comfort
    // of the item configuration's definition of the stack's name, for
    // definitions with comfort; a class not seen yet gets an entry) and
    // every entry's Value follows, those whose items all left the stock
    // included; then RecalculateComfort.
    // Records "DravonScene::RecalculateComfortFromInventory".
    void RecalculateComfortFromInventory();
    // Comfort = the sum of the entries' values; a change is logged ("New
    // Shelter COMFORT: %f"), and 27 or more outside the children's classes
    // ("Ivra", "Child") unlocks "ACHIEVE_COMFORT_LEVEL".
    void RecalculateComfort();
    // A morale boost's comfort: `amount` joins the placed value of
    // `comfortClass` (an entry without sources when the class has none),
    // then RecalculateComfort.
    void AddComfort(float amount, const NameString& comfortClass);

    // ---- Ambient effects and the location configuration ----

    // The ambient-effect sources, in the order they were added (an entity
    // added twice is listed twice).
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetAmbientEffectSources() const
    {
        return m_ambientEffectEntities;
    }
    void AddAmbientEffectSource(DravonGameEntity* source);
    // Removes every entry of `source`, keeping the order of the others.
    void RemoveAmbientEffectSource(const DravonGameEntity* source);
    // The active location configuration, read by the behaviour trees'
    // location-tag checks; null when none. The scene only points at it: its
    // owner (a template or an entity) keeps it.
    DravonLocationComponentConfig* GetLocationConfig() const { return m_locationConfig; }
    void SetLocationConfig(DravonLocationComponentConfig* config) { m_locationConfig = config; }
    // Clears the active location configuration when it is `config`.
    void ClearLocationConfig(const DravonLocationComponentConfig* config);

    // ---- The scene's loot generator (DravonSceneLoot.cpp) ----

    // The loot generator definition that fills the scene's containers the
    // first time the scene is set up; null when it has none. The scene only
    // points at it: the loot generators configuration keeps it. Set by the
    // loot-generator component while it is attached.
    const DravonLootGeneratorConfig* GetLootGenerator() const { return m_lootGenerator; }
    void SetLootGenerator(const DravonLootGeneratorConfig* definition) { m_lootGenerator = definition; }
    // Clears the loot generator when it is `definition`.
    void ClearLootGenerator(const DravonLootGeneratorConfig* definition);
    // The first set-up's loot: when the scene has a loot generator, its
    // items are generated with no group restriction and placed at once
    // (PlaceLoot); what finds no place is dropped. Then each loot container
    // is logged with what it holds, "LootGenerator: Container [%s] holds
    // [%d] pieces". Nothing without a generator.
    void GenerateSceneLoot();

    // ---- Gameplay triggers (DravonSceneTriggers.cpp) ----

    // Takes `entity` into the trigger list when it is a gameplay trigger
    // not listed yet, prewarming its effects: true when it is a gameplay
    // trigger (listed before or now).
    bool AddTrigger(Entity* entity);
    // UpdatePresence of every live trigger, in list order; gone ones are
    // dropped.
    void UpdateTriggerPresence();

    // ---- Item entities and comfort (DravonSceneItemLists.cpp) ----

    // One comfort class of the shelter: the placed items that give it, what
    // they (and morale boosts) give, what the shelter's stock gives, and
    // the class's value, capped by the comfort configuration's class entry
    // (no cap without one).
    struct ComfortEntry
    {
        NameString ComfortClass;
        DynarraySafe<SafePointer<DravonItemEntity>> Sources;
        float PlacedValue = 0.0f;
        float InventoryValue = 0.0f;
        float Value = 0.0f;

        ComfortEntry() = default;
        ComfortEntry(const ComfortEntry& other) { *this = other; }
        ComfortEntry& operator=(const ComfortEntry& other)
        {
            if (this != &other)
            {
                ComfortClass = other.ComfortClass;
                Sources.Assign(other.Sources);
                PlacedValue = other.PlacedValue;
                InventoryValue = other.InventoryValue;
                Value = other.Value;
            }
            return *this;
        }
    };
    // One entry per class, in the order the classes first appeared.
    const DynarraySafe<ComfortEntry>& GetComfortEntries() const { return m_comfortEntries; }
    // A placed item's comfort joins its class's placed value and the item
    // its sources (once per item), then RecalculateComfort; nothing for an
    // item without a definition or with no comfort.
    void AddItemComfort(DravonItemEntity* item);
    // A placed item's comfort leaves its class again when the item is one
    // of its sources, then RecalculateComfort; nothing otherwise. The entry
    // stays, with whatever else the class holds.
    void RemoveItemComfort(const DravonItemEntity* item);

    // ---- Occluder rectangles (DravonSceneOccluders.cpp) ----

    // The x/z rectangles of a mesh whose template's "Player collision type"
    // is Box (AddEntity's mesh rule calls it). The mesh is dynamic when its
    // template has "Dynamic player collision" and one of its children is a
    // game entity: its rectangles go to the dynamic occluders, and that
    // child (the first such) owns their range [count before, count after).
    // Otherwise they go to the box occluders. The rectangles: one for each
    // pair of hierarchy nodes "Occlusion01"/"Occlusion02",
    // "Occlusion03"/"Occlusion04", ... while both of a pair exist, spanning
    // the two nodes' bind-pose positions in the world; without a pair, the
    // entity's bounding box under its world matrix. Nothing for null.
    void AddMeshOccluders(Entity* entity);
    // MergeOccluderRects over the box (fall) occluders, then logs
    // "Dravon box occluder optimization. Initial: %d, final: %d" ("Dravon
    // FALL occluders optimization. ...") on channel 4 with the counts
    // before and after.
    void OptimizeBoxOccluders();
    void OptimizeFallOccluders();
    // What the owner of the dynamic rectangles [first, end) tells them: the
    // blocking flag of each, or its state key (each rectangle whose key
    // differs takes it and restarts its peep timer; true when any did). The
    // range is clipped to the list.
    void SetDynamicOccludersEnabled(i32 first, i32 end, u8 enabled);
    bool SetDynamicOccludersState(i32 first, i32 end, u8 key);
    const DynarraySafe<OccluderRect>& GetDynamicOccluders() const { return m_dynamicOccluders; }
    // For the sight code, which runs the rectangles' peep timers.
    DynarraySafe<OccluderRect>& GetDynamicOccluders() { return m_dynamicOccluders; }

    // ---- Floor areas and levels (DravonSceneFloorAreas.cpp, DravonSceneFloorAreaLookups.cpp) ----
    // The areas are built from the box occluders and the walking graph by
    // BuildFloorAreas; AddFloorArea appends one by hand (tools and tests).
    // Pointers and indices answered here live until the next build or add.

    // Rebuilds the floor areas and the levels. The box occluders wider than
    // tall are floors, the others walls. The levels lie 4 units apart from
    // the lowest floor's centre height: round((highest - lowest) / 4) + 1 of
    // them (none without floors; beyond 256 the rest are not built, with a
    // warning). Each level spans the x range of the
    // walking nodes on it; its walls (their centre x, within 0.1 of another
    // taken once) cut it, left to right, into areas at least 0.5 wide: a
    // wall less than 0.5 ahead of the last cut (or behind it) is passed
    // over, and the stretch from the last cut to the last node becomes an
    // area when it is 0.5 wide or more. Each area's box reaches from
    // its level's height to the next's, depth -2 to 2. Then the nodes are
    // assigned (AssignNodesToFloorAreas), every area gets an entity of
    // "HelperObjects/Empty" at its box centre, 1 above its floor, and its
    // exits: the nodes in other areas (or none) that a flood over the graph
    // from the area's first node (else the node nearest its centre) meets
    // first. Areas start neither seen nor lit; the old areas' helper
    // entities are only let go.
    void BuildFloorAreas();
    // Every walking node in use, in index order, joins the Nodes of the
    // first area holding (x, 0, z).
    void AssignNodesToFloorAreas();
    // Lit: while scavenging (a location), the areas that the world bounds
    // of a game entity tagged "DarknessRemover" touch; in the shelter,
    // every area. Nothing clears the mark but a rebuild.
    void MarkLitFloorAreas();

    void AddFloorArea(const FloorArea& area) { m_floorAreas.Add(area); }
    const DynarraySafe<FloorArea>& GetFloorAreas() const { return m_floorAreas; }
    DynarraySafe<FloorArea>& GetFloorAreas() { return m_floorAreas; }
    // The first area whose box holds `point` (x, y, z; faces inclusive, so
    // a point on an edge two areas share belongs to the earlier one); null
    // when none does.
    const FloorArea* FindFloorAreaAt(const Vector& point) const;
    FloorArea* FindFloorAreaAt(const Vector& point);
    // The same as an index into GetFloorAreas; -1 when none holds it.
    i32 FindFloorAreaIndexAt(const Vector& point) const;

    // The storeys found by the last build, lowest first; 0 before any build
    // and in a scene without floors.
    u32 GetLevelCount() const { return m_levelCount; }
    // The centre heights of the lowest and highest floor found by the last
    // build (+max and -max float without floors, 0 before any build).
    float GetLowestLevelHeight() const { return m_lowestLevelHeight; }
    float GetHighestLevelHeight() const { return m_highestLevelHeight; }
    // How many floor areas `level` has; 0 for a level that does not exist.
    i32 GetLevelFloorAreaCount(u32 level) const;
    // The area at position `index` (left to right) of `level`'s list; null
    // outside the levels or the list.
    const FloorArea* GetLevelFloorArea(u32 level, i32 index) const;
    // The storey `point`'s height falls on: the nearest of the levels spread
    // evenly from the lowest to the highest floor height, rounded half up
    // and clamped to the levels that exist; 0 with one level or none.
    i32 GetLevelIndexAt(const Vector& point) const;

    // ---- Camera limits (DravonSceneLocationSetUp.cpp) ----

    // The box the game camera keeps its view inside, in world space: the
    // box of the camera limiter registered last (a limiter of the loaded
    // scene, in the entity manager's order, or one handed to AddEntity);
    // the unit box while none has been (HasCameraLimitBox false).
    const BoundingBox4& GetCameraLimitBox() const { return m_cameraLimits; }
    bool HasCameraLimitBox() const { return m_hasCameraLimits; }
    // When `entity`'s kind derives from the camera limiter's (776): the
    // camera limits become the empty box grown by its local bounding box
    // transformed by its world matrix. Nothing otherwise.
    void TakeCameraLimits(const Entity* entity);
    // ---- The scene's set-up for the campaign (DravonSceneSetUp.cpp,
    //      DravonSceneSpawning.cpp, DravonSceneLocationContents.cpp) ----

    // Brings the started scene in line with the campaign; `firstTime` when
    // the scene is set up for the first time in this game: the scene's own
    // loot and the loot markers' items the first time (spawn-point
    // characters re-placed later), the location's part, the markers
    // deleted, each game entity's first-set-up event and OnAfterSceneInit,
    // then the rooms' occupation.
    void SetUpScene(bool firstTime);
    // The location's part of the set-up (nothing for a scene that is no
    // location of the game): its pool placed or reconciled, its characters
    // spawned, the editor's template characters removed, the spawn points
    // destroyed, the winter's chopped objects removed.
    void SetUpLocation();
    // Spawns one character of the location at a spawn point of its group
    // (a clone of the template character named by the entry); the entry
    // keeps the spawned character's GUID across visits.
    void SpawnCharacter(DravonCharacterSpawnEntry& entry);
    // Takes out of the scene's containers the pieces that `pool` no longer
    // has, one at a time from randomly chosen holders; never adds.
    void ReconcileLocationContainers(const DynarraySafe<DravonSimpleItemListEntry>& pool);
    // Fills containers from the loot markers: a marker's parent item entity,
    // else the nearest item entity with an action tagged "Scavenge".
    void DistributeScavengableItems();
    // Winter: as many choppable objects as the campaign counted for this
    // location are chopped away, and the count goes back to 0.
    void RemoveChoppedObjects();
    // The scavenger leaves: what is left in the scene's containers becomes
    // the location's pool, characters missing or dead leave its spawns, and
    // its description is rebuilt.
    void SaveLocationOnLeave(DravonLocationStateInfo& location);

    // Appends the loot markers of the scene (kind derived from 775, below
    // the entity manager's root), in the entity manager's order.
    static void CollectScavengableItemMarkers(DynarraySafe<SafePointer<Entity>>& markers);
    // The item entity a marker fills: its parent when that is an item
    // entity (kind derived from 771); otherwise the item entity of the
    // scene's item list nearest to it (squared distance between world
    // positions, a tie keeping the earlier) among those with an item action
    // tagged "Scavenge"; null when there is none.
    DravonItemEntity* FindScavengeTarget(const Entity& marker) const;
    // Adds the marker's template "Equipment" to its target's inventory, in
    // order: an entry with a "Class" adds "Count" pieces of one definition of
    // that class drawn at random (a class without definitions adds nothing,
    // with a warning); otherwise "Count" pieces of "Name".
    void ConvertScavengableItem(Entity& marker) const;

    // ---- End of the scene's set-up for the campaign ----

    // ---- Gameplay sounds and noise sources (DravonSceneSounds.cpp, DravonSceneNoises.cpp) ----

    // Starts the gameplay sound of the sound configuration's entry
    // `entryName` and returns it; null, playing nothing, when the
    // configuration has no such entry. Its range is the entry's "Range",
    // times the answer of `source` (when given) to
    // DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER (207), which starts at 1.
    // It sounds at `position`, or at the source's sound position when the
    // position's w is 0 and a source is given. It takes the entry's
    // "Duration", name and "SFX repeat time" (its first marker is due at
    // the next update); its range marker shows only in a scavenge location,
    // for a dweller's sound with "Visible", an enemy's with
    // "VisibleFromEnemy", or anybody's with "VisibleFromEverybody". With a
    // source it joins the source's sound entries and plays there:
    // `playName`, or the entry's "SoundTableEntryName" when that is empty
    // (no play when both are). The scene keeps it until FinishSound, its
    // expiry or the scene's end.
    DravonSoundEntry* StartSound(const Vector& position, DravonGameEntity* source,
                                 const NameString& entryName, const NameString& playName);
    // Stops the entry's sound at once (no fade), takes it off its living
    // source and out of the scene's list (order kept) and destroys it,
    // releasing its script value. Nothing for null. An entry the scene did
    // not make (a script's own) is only stopped and detached: it is not the
    // scene's to destroy.
    void FinishSound(DravonSoundEntry* entry);
    // Plays the sound-table entry `name` for `entity` (null: without
    // position) on `channel` after `startDelay` seconds at `volume`, at the
    // entity's collidable child when it has one; no gameplay sound is made.
    // The sound engine's id, 0 when nothing played.
    u32 PlaySoundEntryWithTags(const char* name, DravonGameEntity* entity, i32 channel, float startDelay,
                               float volume);
    // One frame of `dt` seconds of game time for every entry, in order: its
    // repeat timer runs down, and when it is due it is set again to the
    // repeat interval (or never again without one) and, when the entry
    // shows markers, a marker is made at its position from the graphics
    // configuration's "EnemySoundVisualizationTemplateName" for an enemy's
    // sound, else "SoundVisualizationTemplateName": a special effect (kind
    // 7) is scaled to the range on all axes and gets entity flag 0x80; any
    // other entity is destroyed at once. A temporary entry then ages, and
    // once its duration is reached it leaves its living source and is
    // destroyed (script value released); the last entry takes its slot.
    void UpdateSounds(float dt);
    // UpdateSounds over the gameplay clock's last step; UpdateScene calls
    // it each frame.
    void UpdateSounds();
    // The live sounds, in the scene's order.
    const DynarraySafe<DravonSoundEntry*>& GetGameplaySounds() const { return m_sounds; }

    // Where an entity was heard making a noise; the AI's noise detection
    // fills, searches and clears the list.
    struct NoiseSource
    {
        SafePointer<DravonGameEntity> Source;
        Vector Position;
    };
    void AddNoise(DravonGameEntity* source, const Vector& position);
    // Removes every record of `source` and every record whose source is
    // gone (the last record takes each freed slot).
    void RemoveNoise(const DravonGameEntity* source);
    // The source of the first record whose position lies within `radius`
    // of `position` in x and z (y ignored; the radius itself counts); null
    // when that source is gone or no record is that close.
    DravonGameEntity* FindNoiseNear(const Vector& position, float radius) const;
    const DynarraySafe<NoiseSource>& GetNoises() const { return m_noises; }

    // The joint room-by-room searches running in this scene; they end with
    // the scene.
    DravonSearchGroupRegistry& GetSearchGroups() { return m_searchGroups; }
    const DravonSearchGroupRegistry& GetSearchGroups() const { return m_searchGroups; }

    // ---- Story events, diary shortcuts and parameter schemes (DravonSceneStoryEvents.cpp) ----

    // Outside a scavenge location: DRAVON_EVENT_ONSTORYEVENT (232) with the
    // entry on every dweller of the list, dead or alive (child hosts
    // included), in list order. The diary calls it before it stores an
    // entry meant for the dwellers.
    void SendStoryEventToDwellers(const DravonDiaryEntry& entry);
    // After the diary stored an entry: every live item entity (kind derived
    // from 771) of the game entities, in list order, that carries
    // "ReceiveStoryEvents" hears it (DravonItemEntity::OnEvent); then the
    // scene script's "BroadcastStoryEvent" gets the entry's event group, its
    // event id ("" for none) and its dweller's name.
    void BroadcastStoryEvent(const DravonDiaryEntry& entry);
    // The emotional-influence configuration's scheme named `schemeName`
    // (nothing without one) on every live dweller carrying `dwellerTag`, in
    // list order: each of its parameters, in order, takes "ChangeValue"
    // ("ReplaceValue") or its value plus "ChangeValue", its level left as
    // it is; then the dweller gets DRAVON_EVENT_UPDATEMORALE (82, children
    // included) and solves its parameter dependencies.
    void ChangeDwellerParameter(const NameString& schemeName, const NameString& dwellerTag);
    // Diary entries about the character whose own script is running (the
    // diary's current script entity) or, when no entity's script runs, the
    // focused dweller; each does nothing when there is neither. A character joining (and, for a "Kid", a
    // child finding a new home); a kill of the character `characterName`; a death of `cause`; coming back
    // late from scavenging; sickness and wounds of `level`.
    void LogCharacterJoinShelter();
    void LogCharacterKilled(const NameString& characterName);
    void LogDwellerDied(const NameString& cause);
    void LogDwellerLateFromScavenge();
    void LogDwellerSick(i32 level);
    void LogDwellerWounded(i32 level);
    // Records nothing: what a shelter attack should record from a script is
    // still open.
    void LogShelterAttacked(i32 value);

    // ---- The per-frame update (DravonSceneUpdate.cpp, DravonSceneSlowdown.cpp,
    //      DravonSceneOverlays.cpp, DravonScenePicking.cpp, DravonSceneReposition.cpp) ----

    // The in-game flow's frame of the scene, in this order:
    //  1. every live game entity of the list gets Update; a slot whose
    //     entity is gone takes the last slot's entity (which is then
    //     updated in its place);
    //  2. every listed dweller whose dead flag is set is told to the
    //     campaign (DravonGlobalState::ForgetDeadDweller);
    //  3. the entities scheduled for removal leave their world cell and are
    //     destroyed through the entity manager (so that their Release runs);
    //     when any was scheduled, the rooms' occupation is refreshed (an
    //     entity scheduled while this runs waits for the next frame);
    //  4. PruneEntityLists, then ResolveCharacterOverlaps;
    //  5. the gameplay sounds age;
    //  6. the triggers' presence (UpdateTriggerPresence);
    //  7. the shared rotation of item entities' action icons: at most 10 a
    //     frame, going on where the last frame stopped;
    //  8. the ambient effect: the timer grows by the frame's gameplay time;
    //     once it reaches the main configuration's
    //     "AmbientEffectTimeInterval" the interval is taken off it and, when
    //     there are sources, the one at Rand() mod count gets
    //     DRAVON_EVENT_PLAYAMBIENTEFFECT (147, recursing); an interval of 0
    //     or less (or NaN) plays none and leaves the timer alone;
    //  9. UpdateDwellerHitSlowdown;
    // 10. outside a scavenge, the shelter heat (UpdateHeat).
    void UpdateScene();
    // The time the ambient effect's timer has run since the last interval.
    float GetAmbientEffectTimer() const { return m_ambientEffectTimer; }
    // Unless the main configuration's "DisableDwellerResolvingPosition" is
    // set: the world finds the dwellers, then the enemies, that crowd a
    // walking node and have to step aside (Dravon::ResolvePositionConflicts,
    // those whose ResolvePositionConflicts flag is on), and each mover gets
    // DRAVON_EVENT_GOTOCELL (38) to its free node with QueueSimpleAnimation
    // set: a dweller keeps its collidable child's rotation (its own without
    // one) at unit scale, an enemy goes to the bare translation.
    void ResolveCharacterOverlaps();
    // DRAVON_EVENT_GOTOCELL on `character` to the translation to `position`
    // with QueueSimpleAnimation set. Nothing for null.
    void SendCharacterTo(DravonGameEntity* character, const Vector& position);

    // When the main configuration's "EnableSlowdownOnDwellerHit" is set:
    // the game's time scale moves to "SlowdownOnDwellerHitSpeedMult" over
    // "SlowdownOnDwellerHitFadeInTime" seconds, the slowdown (re)starts
    // from 0, the scene-parameters template named
    // "SlowdownOnDwellerHitFSETemplate" lies over the scene's look (fade
    // "SlowdownOnDwellerHitFSEFadeInTime"; nothing when there is no such
    // template), and the shooter and the target join their lists (each
    // once; null ones are left out).
    void BeginDwellerHitSlowdown(DravonGameEntity* shooter, DravonGameEntity* target);
    // While a slowdown runs: it counts the frame in real seconds (the
    // frame's gameplay step over the game's time scale; nothing while the scale is 0, so
    // frozen time never ends it); before fade-in plus
    // "SlowdownOnDwellerHitDurationTime" have passed, the gone and dead
    // leave both lists and it goes on while both still hold someone.
    // Otherwise it ends: the time scale goes back to 1 over
    // "SlowdownOnDwellerHitFadeOutTime", the scene's own parameters come
    // back (mode 2, fade "SlowdownOnDwellerHitFSEFadeOutTime"; without them
    // the laid-over look is switched off) and both lists are emptied.
    void UpdateDwellerHitSlowdown();
    // The same for a frame of `gameplaySeconds` at the time scale
    // `timeScale` (the game's frame multiplier).
    void UpdateDwellerHitSlowdown(float gameplaySeconds, float timeScale);
    bool IsSlowdownActive() const { return m_slowdownActive; }
    // Real seconds since the slowdown began.
    float GetSlowdownElapsed() const { return m_slowdownElapsed; }
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetSlowdownShooters() const
    {
        return m_slowdownShooters;
    }
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetSlowdownTargets() const
    {
        return m_slowdownTargets;
    }
    // The default scene-parameters entity the slowdown returns to; null
    // when the scene has none. Only pointed at: the entity manager owns it.
    void SetSceneParameters(Entity* sceneParameters) { m_sceneParameters = sceneParameters; }
    Entity* GetSceneParameters() const { return m_sceneParameters; }

    // After the scene is rendered, each frame, through the renderer's debug
    // drawing and by the main configuration's switches: the world's cells
    // and links (Dravon::DrawDebug, outdoor cells with "DrawOutdoorCells");
    // with "DrawPath" the focused dweller's walk path; the walk paths of the
    // other dwellers and enemies whose "Draw Walk Path" is on (of all of
    // them with "DrawAllPaths"); with "DrawSounds" each gameplay sound's
    // range around it in red; with "DrawRooms" the box of every floor area;
    // then every live game entity's post-render hook followed by
    // DRAVON_EVENT_POSTFSERENDER (8, recursing); last, with
    // "DebugDrawDwellerClickableBBoxes", every dweller's clickable box.
    void DrawSceneOverlays();
    // While the current top-level state is the in-game state and
    // `character` lives and is not dead: the route its movement answers to
    // DRAVON_EVENT_GETMOVEMENTPATH (226) as a line with a head from each
    // point to the next, and a small mark on each point (the colour tells
    // the points that end at an item action).
    void DrawWalkPath(DravonGameEntity* character) const;

    // A dweller's clickable box in the world: centred on its collidable
    // child's position (its own without one), "DwellerClickableBBoxSize"'s
    // width along x and height along z (up); flat in depth, and for picking
    // 0.5 deep to either side in y so that a pick ray cannot slip past it.
    static BoundingBox4 GetDwellerClickableBox(const DravonGameEntity& dweller, bool forPicking);
    // The dweller a touch at `point` (a world point under the screen point)
    // picks: of the live dwellers whose clickable box the segment from the
    // game camera to camera + (point - camera) x 100 meets, the one whose
    // hit lies nearest (in x/z) to its own position; null when none.
    DravonGameEntity* FindDwellerUnderRay(const Vector& point) const;
    // Of the entities in the entity grid's group 4 whose world box reaches
    // `point` in x/z, the game entity (kind derived from 769) whose position
    // has the greatest y (the nearest to the camera), above -1000; null
    // when none.
    DravonGameEntity* FindTopmostGameEntityAt(const Vector& point) const;
    // Whether the ray through the screen point `screenPoint` ((x, y) in 0..1,
    // y down), from the camera to 1000 beyond it, meets `entity`'s local
    // bounding box. False for null.
    static bool IsRayOverEntity(const Vector& screenPoint, Entity* entity);

    // Places two characters `distance` apart for a synchronised animation:
    // along x, from `a` towards `b` (the default direction +x when they
    // stand within 0.0001 in x); `a` stays and `b` comes to it, or `b`
    // stays, or both meet about their middle in the characters' depth plane
    // ("DepthOfMovement"). Each gets DRAVON_EVENT_REPOSITION (110) with its
    // target, facing the other's, the turn flag (not for one who stays) and
    // `value`. `reserved` has no effect. Nothing when either is null.
    void TryToReposition(DravonGameEntity* a, DravonGameEntity* b, float distance = 1.0f, bool turn = false,
                         bool aStays = false, bool bStays = false, bool reserved = false, u8 value = 0);

    // ---- The scavenge enemy tally (DravonSceneScavengeTally.cpp) ----

    // The scavenge flow's enemy tally (ScavengeEnemyTally) over the enemy
    // list; the scene start-up runs it in a scavenge location.
    void TallyScavengeEnemies() const;

    // ---- Recent speech texts (DravonSceneSpeechTexts.cpp) ----

    // The last texts said by anyone in the scene, so that speakers do not
    // repeat one another.
    static constexpr i32 kRecentSpeechTextCount = 4;
    // The text said `age` texts ago (0: the latest); empty when none was.
    const NameString& GetRecentSpeechText(i32 age) const;
    // Writes `text` after the latest, over the oldest.
    void AddRecentSpeechText(const NameString& text);
    // ---- End of recent speech texts ----

private:
    // The mesh rule of AddEntity.
    void TakeMeshOccluders(Entity& entity);
    // The steps of BuildFloorAreas.
    void BuildLevelsAndAreas();
    void PlaceFloorAreaEntities();
    void FindFloorAreaExits(i32 area);
    // The entity enters its cell when it stands inside the world's box.
    void EnterWorldCell(DravonGameEntity* entity);
    // ---- Scene start-up and rebuild: private steps ----
    // InitScene's walk over the loaded entities (steps 1 and 2): the rooms,
    // the game entities, AddEntity for the others and the centre; the
    // game entities that are no rooms of the exact kind go to `others`.
    void CollectLoadedEntities(DynarraySafe<SafePointer<DravonGameEntity>>& others);
    // The field of vision's removers and switches (step 8).
    void SetUpFieldOfVision();
    // The shelter's dwellers and home get the constant modifiers, and the
    // dwellers' portraits are asked for (step 14).
    void PrepareShelterCharacters();
    // The night-to-day steps of BeginDay on the dwellers and the home.
    void ApplyNightToCharacters();
    // The destructor's sound step.
    void DestroySounds();
    // Takes `entry` off its living source and destroys it.
    static void DestroySoundEntry(DravonSoundEntry* entry);
    // Whether the scene made `entry` (it is in the list).
    bool OwnsSound(const DravonSoundEntry* entry) const;

    DynarraySafe<OccluderRect> m_boxOccluders;
    DynarraySafe<OccluderRect> m_dynamicOccluders;
    DynarraySafe<OccluderRect> m_fallOccluders;
    DynarraySafe<FloorArea> m_floorAreas;
    DynarraySafe<SafePointer<DravonRoomEntity>> m_rooms;
    DynarraySafe<SafePointer<DravonItemEntity>> m_items;
    NameString m_setupParentGroupName;
    DynarraySafe<NameString> m_setupLayerGroups;
    float m_hourSampleTimer = kHourSampleTimerStart;
    // Per level, the indices of its floor areas, left to right: an owned
    // array of m_levelCount lists.
    std::unique_ptr<DynarraySafe<i32>[]> m_levels;
    u32 m_levelCount = 0;
    float m_lowestLevelHeight = 0.0f;
    float m_highestLevelHeight = 0.0f;
    // Owned; made by the constructor.
    Dravon* m_world = nullptr;
    DynarraySafe<SafePointer<DravonGameEntity>> m_gameEntities;
    DynarraySafe<SafePointer<DravonGameEntity>> m_dwellers;
    DynarraySafe<SafePointer<DravonGameEntity>> m_enemies;
    DynarraySafe<SafePointer<DravonGameEntity>> m_killList;
    DynarraySafe<SafePointer<DravonTriggerEntity>> m_triggers;
    bool m_initialised = false;
    // Owned, oldest first.
    DynarraySafe<DravonSoundEntry*> m_sounds;
    BoundingBox4 m_cameraLimits;
    DynarraySafe<SafePointer<DravonGameEntity>> m_ambientEffectEntities;
    float m_ambientEffectTimer = 0.0f;
    DravonLocationComponentConfig* m_locationConfig = nullptr;
    const DravonLootGeneratorConfig* m_lootGenerator = nullptr;
    Entity* m_sceneParameters = nullptr;
    bool m_slowdownActive = false;
    float m_slowdownElapsed = 0.0f;
    DynarraySafe<SafePointer<DravonGameEntity>> m_slowdownShooters;
    DynarraySafe<SafePointer<DravonGameEntity>> m_slowdownTargets;
    DynarraySafe<SafePointer<Entity>> m_spawnedEntities;
    AIBlackboard m_blackboard;
    DynarraySafe<ComfortEntry> m_comfortEntries;
    float m_comfort = 0.0f;
    DynarraySafe<DravonSceneVariable> m_variables;
    Vector m_center = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    DynarraySafe<NoiseSource> m_noises;
    DravonSearchGroupRegistry m_searchGroups;

    // Kept beside the record: whether a camera limiter gave the limits, the
    // deaths told, the location's name.
    bool m_hasCameraLimits = false;
    // Scene start-up: the whole first set-up has run (IsSetUpFinished).
    bool m_setUpFinished = false;
    bool m_indicatorsHidden = false;
    DynarraySafe<DravonSceneDeath> m_deaths;
    NameString m_locationName;
    // ---- Recent speech texts ----
    NameString m_recentSpeechTexts[kRecentSpeechTextCount];
    i32 m_recentSpeechTextPosition = 0;
    // ---- End of recent speech texts ----
    // ---- The day begin ----
    SkipTimeInfo m_lastTimeSkip;
    // BeginDay's step 6 (unless the shelter just changed): the dwellers'
    // ticks and cravings, the home's tick, the day-begin ticks, the night
    // jobs, the stimulants.
    void TickCharactersForTheDay();
    // BeginDay's step 8: every living dweller, in list order, is offered
    // the next free bed (DRAVON_EVENT_REQUEST_SLEEP).
    void AssignBeds();
    // ProcessSickness's sickness step: the least sick dweller whose draw
    // falls at or below `probability` gets one or two "Sick" levels; that
    // dweller, or none.
    SafePointer<DravonGameEntity> FindTodaysSickDweller(float probability);
    // ProcessSickness's freezing step; clears `sick` when that dweller
    // freezes.
    void FreezeDwellers(float probability, SafePointer<DravonGameEntity>& sick);
    // ---- End of the day begin ----
    // ---- Heat ----
    // Sets the home's parameter `name` to `value` (its level left as it
    // is), lets the home solve its dependencies and tells it, once for
    // every dweller, to rewrite that dweller's view of the shelter
    // (DRAVON_EVENT_REWRITESHELTERPARAMS).
    void WriteHomeParameterForDwellers(DravonItemEntity& home, const NameString& name, float value);
    // ---- End of heat ----
};

// The current scene, or null between scenes.
DravonScene* GetRunningDravonScene();
// The current day of the campaign while a scene runs; 0 without one.
u32 GetDravonCurrentDay();
