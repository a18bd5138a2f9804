#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;
class UIElement;

// One entity a character's sensor has seen, as its "SightTargets" blackboard
// list holds it (DravonSensorComponent). While `trulySeen` is set (seen and
// not hidden behind cover) the sensor's entity is registered among the seen
// entity's observers, so whoever clears the flag also takes it off that
// list.
struct DravonSightTarget
{
    // In sight in the last update.
    static constexpr i32 kInSight = 0;
    // Out of sight and remembered for a while.
    static constexpr i32 kLost = 1;

    SafePointer<DravonGameEntity> entity;
    // The on-screen "SightIndicator" following the entity (null: none).
    SafePointer<UIElement> indicator;
    i32 state = kInSight;
    // Seconds since the entity went out of sight.
    float lostTime = 0.0f;
    bool trulySeen = false;
    // Updates since the entity was (re)seen.
    i32 updates = 0;
    // Bit i: test point i of the last sighting was visible; all bits when
    // the entity was seen without point tests.
    u32 visiblePoints = 0;
    // Cleared when the entity is (re)seen; set by whoever reacts to it.
    bool handled = false;
};

// The "SightTargets" blackboard value: the targets in order of first
// sighting.
struct DravonSightTargets
{
    DynarraySafe<DravonSightTarget> targets;
};
