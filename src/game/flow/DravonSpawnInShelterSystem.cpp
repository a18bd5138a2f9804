#include "game/flow/DravonSpawnInShelterSystem.h"

// Least form until the first morning places its characters: nothing is
// spawned yet.
DravonSpawnInShelterSystem::DravonSpawnInShelterSystem() = default;
void DravonSpawnInShelterSystem::SpawnAll() {}
void DravonSpawnInShelterSystem::SpawnInitialDwellerSet() {}
void DravonSpawnInShelterSystem::SpawnCustomDweller(const DravonCustomContentDweller&) {}
void DravonSpawnInShelterSystem::ApplyInitialParameters() {}
