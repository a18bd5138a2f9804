#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class Entity;
class DravonCustomContentDweller;
class DravonCustomContentManager;
class DravonGameEntity;

// Places the starting characters of a new game at the shelter's free spawn
// points and gives them their starting conditions; the first morning of a
// run builds one and calls SpawnAll.
//
// Main thread only.
class DravonSpawnInShelterSystem
{
public:
    // Marks a spawn point taken; set here, never cleared.
    static constexpr u32 kSpawnPointTakenFlag = 0x1000;
    // The story tag of the bedridden sick character, who starts in the
    // first free bed; the story's character data carries the same text.
    static constexpr const char* kBedriddenTag = "BedriddenSick";
    // The configuration class whose identity and portraits a custom
    // character's own replace.
    static constexpr const char* kPersonalityConfigClass = "DravonPersonalityComponentConfig";

    // Collects the free spawn points of the running scene.
    DravonSpawnInShelterSystem();

    // The initial dweller set, then the custom characters, then the
    // initial parameters.
    void SpawnAll();
    // SpawnAll with the custom characters of `customContent` (null: only the
    // set-up's own copies). SpawnAll passes the current state's manager.
    void SpawnAll(const DravonCustomContentManager* customContent);
    void SpawnInitialDwellerSet();
    void SpawnCustomDweller(const DravonCustomContentDweller& dweller);
    void ApplyInitialParameters();

private:
    // A free point by the core's Rand, modulo the free points.
    i32 PickSpawnPoint() const;
    // Marks the point taken and, unless it is the last, drops it from the
    // free points (the last one moves into its place).
    void TakeSpawnPoint(i32 index);
    // The game entity made from `templateName` at the point's transform;
    // null when none was made or it is no game entity.
    DravonGameEntity* CreateCharacter(const NameString& templateName, i32 pointIndex);
    // The scene learns of `character`; it joins the spawned list.
    void Register(DravonGameEntity& character);
    // The first free bed of the scene takes `character`; false when none is
    // free.
    bool PutInBed(DravonGameEntity& character);

    DynarraySafe<Entity*> m_spawnPoints;
    DynarraySafe<Entity*> m_spawned;
};
