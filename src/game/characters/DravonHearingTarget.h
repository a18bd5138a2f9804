#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/shelter/DravonSoundEntry.h"
#include "platform/Types.h"

class UIElement;

// One gameplay sound a character's sensor has heard, as its
// "HearingTargets" blackboard list holds it (DravonSensorComponent).
struct DravonHearingTarget
{
    // Heard in the last update.
    static constexpr i32 kHeard = 0;
    // No longer heard and remembered for a while.
    static constexpr i32 kSilent = 1;

    SafePointer<DravonSoundEntry> sound;
    // The on-screen "HearingIndicator" following the sound's source (null:
    // none).
    SafePointer<UIElement> indicator;
    i32 state = kHeard;
    // Seconds since the sound was last heard.
    float silentTime = 0.0f;
    // Updates since the sound was heard anew.
    i32 updates = 0;
    // Cleared when heard anew; set by whoever reacts to it.
    bool handled = false;
};

// The "HearingTargets" blackboard value, in order of first hearing.
struct DravonHearingTargets
{
    DynarraySafe<DravonHearingTarget> targets;
};
