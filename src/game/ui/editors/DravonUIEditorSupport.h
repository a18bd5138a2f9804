#pragma once
#include "core/containers/Dynarray.h"
#include "game/config/DravonKeyValueNameString.h"

class DravonCustomContentManager;
class UIElement;

// Small operations the menu editors share (the scenario editor, its location
// selector, the load and save dialogs).

// For every element named `elementName` in the subtree of `root` (the root
// included), and every descendant of it named "BUTTON_RIGHT" or
// "BUTTON_LEFT": that button's children named "RB" or "LB" (the shoulder
// hints) are shown when `gamepad` is set and hidden otherwise, its children
// without a name (the plain arrows) get the opposite, and its other
// children are left alone. Panels pass whether the input mode is the
// gamepad. A null root or a subtree without the element changes nothing.
void ShowSliderButtonHints(bool gamepad, UIElement* root, const char* elementName);

// Appends a copy of every (Key, Value) pair of `source` to `destination`,
// in order (the same array doubles). False, with `destination` unchanged,
// when memory runs out.
bool AppendKeyValueNameStrings(DynarraySafe<DravonKeyValueNameString>& destination,
                               const DynarraySafe<DravonKeyValueNameString>& source);

// Whether `manager`'s workshop takes uploads (the editors then offer their
// upload buttons); false without a manager.
bool IsWorkshopAvailable(const DravonCustomContentManager* manager);
