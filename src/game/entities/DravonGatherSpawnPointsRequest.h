#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"

class Entity;

// The payload of DRAVON_EVENT_GATHERSPAWNPOINTS: each spawn-point component
// that serves the pair of names adds its entity to `spawnPoints`. The sender
// owns the record and the list.
struct DravonGatherSpawnPointsRequest
{
    NameString firstName;
    NameString secondName;
    DynarraySafe<SafePointer<Entity>>* spawnPoints = nullptr;
    bool done = false;
};
