#pragma once
#include "core/containers/Dynarray.h"

class Entity;
class DravonCustomContentDweller;

// Places the starting characters of a new game at the shelter's free spawn
// points and gives them their starting conditions; the first morning of a
// run builds one and calls SpawnAll.
//
// Main thread only.
class DravonSpawnInShelterSystem
{
public:
    // Collects the free spawn points of the running scene.
    DravonSpawnInShelterSystem();

    // The initial dweller set, then the custom characters, then the
    // initial parameters.
    void SpawnAll();
    void SpawnInitialDwellerSet();
    void SpawnCustomDweller(const DravonCustomContentDweller& dweller);
    void ApplyInitialParameters();

private:
    DynarraySafe<Entity*> m_spawnPoints;
    DynarraySafe<Entity*> m_spawned;
};
