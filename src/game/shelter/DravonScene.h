#pragma once
#include "ai/blackboard/AIBlackboard.h"
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;
class DravonItemEntity;
class DravonLocationComponentConfig;
class Entity;
struct DravonSoundEntry;

// What the running location remembers of one of its entities: the two
// names its spawn points are looked up by.
struct DravonLocationEntityState
{
    NameString firstName;
    NameString secondName;
};

// One death the scene was told of.
struct DravonSceneDeath
{
    SafePointer<DravonGameEntity> entity;
    NameString cause;
};

// The running shelter or location scene as the game sees it: one object per
// started scene, made by the delegate when a scene has started.
//
// Least stand-in until the game runs its shelter and its days: starting one
// takes the game entities of the loaded scene, in the entity manager's
// order, and sets them up (Init on each, then AfterInit on each, then
// OnAfterSceneInit on each), then begins day 1 (OnDayBegin on each, then
// OnAfterDayBegin on each). The "Game" state updates it once per tick and
// the delegate draws its overlays after each scene render. Its operations
// record "DravonScene::<Operation>" in the game-system call log
// (GameSystemCallLog.h). Its dweller list holds only the dwellers handed to
// it with AddDweller, which stands for the dweller controller's joining.
//
// The scene holds its entities weakly: the entity manager owns them, and an
// entity destroyed by anyone leaves an empty slot that the next update
// drops.
//
// Main thread only.
class DravonScene
{
public:
    // Makes a new scene the running one (the previous running scene, if
    // any, is destroyed), collects the loaded scene's game entities, sets
    // them up and begins day 1.
    static DravonScene& StartNew();

    // The dweller whose personal information (event 84) carries the name
    // key `characterName` (interned identity), or null when no live dweller
    // of the list has that name.
    DravonGameEntity* GetDwellerByName(const NameString& characterName) const;
    // Appends `dweller` to the dweller list (nothing for null or one already
    // listed).
    void AddDweller(DravonGameEntity* dweller);
    i32 GetDwellerCount() const { return m_dwellers.Size(); }
    // The dweller at `index` of the list; null outside the list or once it
    // is gone.
    DravonGameEntity* GetDweller(i32 index) const;

    // ---- Dwellers and beds of the commanded characters (DravonSceneDwellers.cpp) ----

    // Takes `dweller` (and emptied slots) off the dweller list, keeping the
    // order of the others; nothing for null or one not listed.
    void RemoveDweller(const DravonGameEntity* dweller);
    // Whether a live dweller of the list carries the tag "Defective".
    bool HasDefectiveDweller() const;
    // Appends to `beds` the live item entities of the scene that carry the
    // bed tag (DravonNameStringConstants::SleepInBedTag), in the order of
    // the scene's item list. Nothing while the tag is not set.
    void GetBeds(DynarraySafe<DravonItemEntity*>& beds) const;
    // The shelter's comfort, which the comfort of a night in the shelter
    // starts from. Least form until the scene tallies its comfort sources:
    // the value last set, 0 at first.
    float GetShelterComfort() const { return m_shelterComfort; }
    void SetShelterComfort(float comfort) { m_shelterComfort = comfort; }

    // ---- The scene's run ----

    // One game step: first the entities scheduled for removal are destroyed
    // through the entity manager (so that their Release runs), and when one
    // was, the rooms' occupation is refreshed; then every live game entity
    // of the scene gets Update, in list order; slots whose entity is gone
    // are dropped. Last, once every main-configuration
    // "AmbientEffectTimeInterval" seconds of gameplay time, one ambient-
    // effect source chosen by Rand() mod count (among the live ones: gone
    // sources are dropped first) gets DRAVON_EVENT_PLAYAMBIENTEFFECT (147);
    // time past an interval counts towards the next; an interval of 0 or
    // less plays none.
    void Update();
    // Registers `entity`, created while the scene runs, as one of its game
    // entities and sets it up as the loaded ones were: Init, then
    // AfterInit. Nothing for null, for an entity that is no game entity (the
    // entity manager already set it up) or for one already listed.
    void AddEntity(Entity* entity);
    // After the scene is rendered, each frame: every live game entity's
    // post-render hook, then DRAVON_EVENT_POSTFSERENDER (8) with recursion.
    void DrawSceneOverlays();
    // The day `day` begins. First the night's effects on the characters:
    // each dweller of the list ticks its parameters (false) and counts down
    // its consumed items, then each one's night job acts on it, then the
    // guards' jobs act on the entity named "Home". Then OnDayBegin on every
    // live game entity, then OnAfterDayBegin on every one.
    void BeginDay(u32 day);
    // The game entities of the scene, in the order they were collected.
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetGameEntities() const { return m_gameEntities; }

    // ---- What game entities use of their scene ----

    // Removes `entity` at the scene's next update, once however often asked.
    void ScheduleKill(DravonGameEntity* entity);
    // Whether `entity` waits for removal.
    bool IsScheduledForKill(const DravonGameEntity* entity) const;
    // The current day of the war, from 1.
    u32 GetCurrentDay() const { return m_currentDay; }
    // How far the day has run, 0 at its begin to 1 at its end. Least form
    // until the scene runs a game clock: always 0, the morning of the day.
    float GetDayProgress() const { return 0.0f; }
    // The scene's own blackboard ("SomeoneIsDead").
    AIBlackboard& GetBlackboard() { return m_blackboard; }
    // A game entity of the scene died of `cause`: the death is remembered.
    void OnEntityDied(DravonGameEntity* entity, const NameString& cause);
    // The deaths the scene was told of, oldest first.
    const DynarraySafe<DravonSceneDeath>& GetDeaths() const { return m_deaths; }
    // Whether the scene has a home shelter entity.
    bool HasHomeEntity() const { return GetHomeEntity() != nullptr; }
    // The first live game entity of the scene named "Home"; null when none.
    DravonGameEntity* GetHomeEntity() const;
    // The spawn-point entities of the scene, in the order they were added.
    const DynarraySafe<SafePointer<Entity>>& GetSpawnPoints() const { return m_spawnPoints; }
    void AddSpawnPoint(Entity* spawnPoint);
    // The running location's record for the entity named `entityName`; null
    // when it has none (no location keeps records yet).
    const DravonLocationEntityState* GetLocationState(const NameString& entityName) const;
    // Refreshes which item stands in each room's construction place. Least
    // form until the scene has room entities: it only records its call in
    // the game-system call log.
    void UpdateRoomOccupation();

    // The ambient-effect sources, in the order they were added (an entity
    // added twice is listed twice).
    const DynarraySafe<SafePointer<DravonGameEntity>>& GetAmbientEffectSources() const
    {
        return m_ambientEffectSources;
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

    // ---- Item entities and comfort (DravonSceneItemLists.cpp) ----

    // Whether the scene's first set-up (Init, AfterInit and
    // OnAfterSceneInit of the loaded entities) has run.
    bool IsSetUpFinished() const { return m_setUpFinished; }
    // The item entities of the scene, in the order their Init registered
    // them; an entity is listed once however often it is added.
    const DynarraySafe<SafePointer<DravonItemEntity>>& GetItemEntities() const { return m_itemEntities; }
    void AddItemEntity(DravonItemEntity* item);
    // Drops `item` (and emptied slots) from the list, keeping the order.
    void RemoveItemEntity(const DravonItemEntity* item);
    // The items that give the shelter comfort, each with the comfort class
    // it counts under, in the order they were added. Least form until the
    // scene tallies its comfort: the list only keeps its sources.
    struct ComfortSource
    {
        NameString comfortClass;
        SafePointer<DravonItemEntity> item;
    };
    const DynarraySafe<ComfortSource>& GetComfortSources() const { return m_comfortSources; }
    // Lists `item` under its definition's comfort class; nothing for an
    // item without a definition, with a comfort modifier of 0 or already
    // listed.
    void AddItemComfort(DravonItemEntity* item);
    // Takes `item` off the list (and the entries whose item is gone).
    void RemoveItemComfort(const DravonItemEntity* item);

    // ---- Live gameplay sounds (what characters hear; DravonSceneSounds.cpp) ----

    DravonScene() = default;
    // Ends the live sounds.
    ~DravonScene();
    DravonScene(const DravonScene&) = delete;
    DravonScene& operator=(const DravonScene&) = delete;

    // Starts a gameplay sound heard within `hearingRadius` of `position`,
    // made by `source` (null: nobody). The scene owns the entry until
    // RemoveGameplaySound or its own end; the pointer is the handle.
    DravonSoundEntry* AddGameplaySound(float hearingRadius, const Vector& position, DravonGameEntity* source);
    // Ends the sound: weak pointers to it read null. Nothing for null or an
    // entry of no list.
    void RemoveGameplaySound(DravonSoundEntry* sound);
    // The live sounds, oldest first.
    const DynarraySafe<DravonSoundEntry*>& GetGameplaySounds() const { return m_gameplaySounds; }

private:
    // Every game entity below the entity manager's root, in its order.
    void CollectSceneEntities();
    // Init on each, then AfterInit on each, then OnAfterSceneInit on each.
    void SetUpEntities();
    // The night-to-day steps of BeginDay on the dwellers and the home.
    void ApplyNightToCharacters();
    // Whether an entity was destroyed.
    bool DestroyScheduledEntities();
    // The ambient-effect timer's step.
    void PlayAmbientEffects();

    DynarraySafe<SafePointer<DravonGameEntity>> m_gameEntities;
    DynarraySafe<SafePointer<DravonGameEntity>> m_dwellers;
    DynarraySafe<SafePointer<DravonGameEntity>> m_killList;
    DynarraySafe<DravonSceneDeath> m_deaths;
    u32 m_currentDay = 1;
    AIBlackboard m_blackboard;
    DynarraySafe<SafePointer<Entity>> m_spawnPoints;
    DynarraySafe<SafePointer<DravonGameEntity>> m_ambientEffectSources;
    float m_ambientEffectElapsed = 0.0f;
    DravonLocationComponentConfig* m_locationConfig = nullptr;
    bool m_setUpFinished = false;
    DynarraySafe<SafePointer<DravonItemEntity>> m_itemEntities;
    DynarraySafe<ComfortSource> m_comfortSources;
    float m_shelterComfort = 0.0f;
    // Live gameplay sounds: owned, oldest first.
    DynarraySafe<DravonSoundEntry*> m_gameplaySounds;
};

// The running scene, or null before the first StartNew.
DravonScene* GetRunningDravonScene();
// The current day of the war: the running scene's day, 0 without one.
u32 GetDravonCurrentDay();
