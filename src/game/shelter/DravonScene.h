#pragma once
#include "core/containers/Dynarray.h"
#include "ai/blackboard/AIBlackboard.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;
class Entity;

// What the running location remembers of one of its entities: the two
// names its spawn points are looked up by.
struct DravonLocationEntityState
{
    NameString firstName;
    NameString secondName;
};

// The running shelter or location scene as the game sees it: one object per
// started scene, made by the delegate when a scene has started.
//
// Least stand-in until the game runs its scenes: starting one only records
// "DravonScene::Create" in the game-system call log (GameSystemCallLog.h);
// it holds only the dwellers handed to it with AddDweller, which stands for
// the scene's own building of its dweller list.
//
// Main thread only.
class DravonScene
{
public:
    // Makes a new scene the running one; the previous running scene, if
    // any, is destroyed.
    static DravonScene& StartNew();

    // The dweller whose character name is `characterName`, or null when no
    // dweller of the scene has that name.
    DravonGameEntity* GetDwellerByName(const NameString& characterName) const;
    // Adds `dweller` under `characterName` to the dweller list; the caller
    // keeps it alive while the scene runs.
    void AddDweller(const NameString& characterName, DravonGameEntity* dweller);

    // ---- What game entities use of their scene ----

    // Removes `entity` at the scene's next update, once however often asked.
    void ScheduleKill(DravonGameEntity* entity);
    // The current day of the war, from 1.
    u32 GetCurrentDay() const { return m_currentDay; }
    // The scene's own blackboard ("SomeoneIsDead").
    AIBlackboard& GetBlackboard() { return m_blackboard; }
    // A game entity of the scene died of `cause`.
    void OnEntityDied(DravonGameEntity* entity, const NameString& cause);
    // Whether the scene has a home shelter entity.
    bool HasHomeEntity() const { return false; }
    // The spawn-point entities of the scene, in the order they were added.
    const DynarraySafe<SafePointer<Entity>>& GetSpawnPoints() const { return m_spawnPoints; }
    void AddSpawnPoint(Entity* spawnPoint);
    // The running location's record for the entity named `entityName`; null
    // when it has none.
    const DravonLocationEntityState* GetLocationState(const NameString& entityName) const;

private:
    struct Dweller
    {
        NameString characterName;
        DravonGameEntity* entity = nullptr;
    };
    DynarraySafe<Dweller> m_dwellers;
    u32 m_currentDay = 1;
    AIBlackboard m_blackboard;
    DynarraySafe<SafePointer<Entity>> m_spawnPoints;
};

// The running scene, or null before the first StartNew.
DravonScene* GetRunningDravonScene();
