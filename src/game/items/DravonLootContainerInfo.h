#pragma once
#include "core/weak/SafePointer.h"
#include "game/entities/components/DravonLootInfoQuery.h"

class DravonItemEntity;

// One container of the scene during one loot placement (never saved): what
// its loot components answered to DRAVON_EVENT_GETLOOTINFO (the base: its
// value cap and its pool entries), the container itself, and the value of
// the pieces placed into it so far. The record is sent as the event's
// payload, so it begins with the answer.
struct DravonLootContainerInfo : DravonLootInfoQuery
{
    // Weak: a listener of its inventory may destroy it mid-placement.
    SafePointer<DravonItemEntity> Container;
    // The sum of the Value of the pieces placed into it so far.
    float PlacedValue = 0.0f;
};
