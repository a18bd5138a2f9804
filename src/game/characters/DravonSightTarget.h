#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;

// One entity a character's sensor has seen, as its "SightTargets" blackboard
// list holds it. While `trulySeen` is set (seen and not hidden behind
// cover) the sensor's entity is registered among the seen entity's
// observers, so whoever clears the flag also takes it off that list.
struct DravonSightTarget
{
    SafePointer<DravonGameEntity> entity;
    bool trulySeen = false;
};

// The "SightTargets" blackboard value: the targets in order of first
// sighting.
struct DravonSightTargets
{
    DynarraySafe<DravonSightTarget> targets;
};
