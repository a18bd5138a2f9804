#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;
class UIElement;
class UIProperties;

// One enemy the player's dweller can attack, as the dweller controller lists
// it on the blackboard ("ShootTargets": close targets, "HitTargets": ranged
// ones): the target and the elements of its targeter widget, then the
// entry's values. A value record, copied when it moves between the lists;
// the controller deletes the text-property set with the widget, never the
// record (a copy shares it).
struct DravonTargetEntry
{
    SafePointer<DravonGameEntity> target;
    SafePointer<UIElement> crosshair;
    SafePointer<UIElement> root;
    SafePointer<UIElement> ring;
    SafePointer<UIElement> debug;
    SafePointer<UIElement> cooldownBar;
    SafePointer<UIElement> bar;
    SafePointer<UIElement> skull;
    // Passed as user data with the crosshair's click callbacks.
    u64 id = 0;
    UIProperties* texts = nullptr;
    // In "ShootTargets" (true) or "HitTargets" (false).
    bool close = false;
    float shownOdds = 0.0f;
    float odds = 0.0f;
    // Close target: it knows about the dweller (a fair fight); ranged
    // target: the last shot's no-critical answer.
    bool aware = true;
    i32 priority = 0;
    bool alternativeLook = false;
    i32 icon = 0;
    i32 criticalIcon = 0;
    // The gamepad's target choice rests on this entry (set and cleared by
    // the gamepad input controller as it cycles the targets).
    bool highlightedWithPad = false;
};

// A blackboard list of target entries.
struct DravonTargetEntryList
{
    DynarraySafe<DravonTargetEntry> entries;
};
