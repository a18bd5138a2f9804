#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_GETLOOTINFO: what a container may hold. The
// loot components write the cap on the total value and append their pool
// entries to the three parallel arrays (entry i is Names[i], Tags[i] and
// Weights[i]); entries already there stay, so the generator may collect
// several answers in one record.
struct DravonLootInfoQuery
{
    float MaxTotalValue = 0.0f;
    DynarraySafe<NameString> Names;
    Dynarray<bool> Tags;
    Dynarray<u32> Weights;
};
