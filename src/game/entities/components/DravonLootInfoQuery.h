#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_GETLOOTINFO: what a container may hold. The
// loot components write the cap on the total value and append their pool
// entries to the three parallel arrays (entry i is ItemNames[i], IsTag[i]
// and Weights[i]; IsTag 1 when the name is an item tag, 0 for an item
// name); entries already there stay, so the generator may collect several
// answers in one record. The loot placement's container record
// (DravonLootContainerInfo) begins with this one.
struct DravonLootInfoQuery
{
    float MaxTotalValue = 0.0f;
    DynarraySafe<NameString> ItemNames;
    Dynarray<u8> IsTag;
    Dynarray<u32> Weights;
};
