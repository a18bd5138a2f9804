#pragma once
#include "platform/Types.h"

// The game's bits of an entity's 32-bit group word. Entity-grid queries
// select their candidates by a mask of them; scripts know them by the same
// names. A game entity is always in DRAVON_GROUP_GAMEENTITY (and only a
// game entity is): that bit is how a child is known to have a component
// host.
enum DravonEntityGroup : u32
{
    DRAVON_GROUP_ROOM = 1,
    DRAVON_GROUP_DWELLER = 2,
    DRAVON_GROUP_ENEMY = 4,
    DRAVON_GROUP_DESTROYABLE = 8,
    DRAVON_GROUP_ELECTRIC = 16,
    DRAVON_GROUP_CLICKABLE = 32,
    // Spelt as data and scripts have always spelt it.
    DRAVON_GROUP_INGOREVISIBILITY = 64,
    DRAVON_GROUP_ITEM = 256,
    DRAVON_GROUP_VISIBLETOSENSORS = 512,
    DRAVON_GROUP_ATTACKABLE = 1024,
    DRAVON_GROUP_GAMEENTITY = 2048,
    DRAVON_GROUP_TAKEN = 4096,
};
