#pragma once
#include "script/binding/LuaBinder.h"

class DravonGameDelegate;
class LuaGameDelegate;

// The rows of the script class "DravonGameDelegate", one group per file of
// this folder. RegisterGameDelegateClass opens the class and hands each
// group the open class. Every row takes the delegate in colon form as the
// script delegate the online package binds ("LuaGameDelegate"), so the one
// value "gGameDelegate" is their self; nil, a released object or an object
// of an unrelated class raises the binder's script error naming the row.
// Only the game's delegate acts: another script delegate asks nothing and
// answers false, 0, nil or the empty text.
//
// The game's delegate behind a script delegate, or null.
DravonGameDelegate* GameDelegateOfScriptSelf(LuaGameDelegate& self);

// Panels, message and info boxes, the speech window and the HUD.
void RegisterGameDelegatePanelRows(LuaClassBinding<DravonGameDelegate>& delegate);
// The run's flow: states, the day flow, cutscenes, the clocks, the
// blackboard, the profile and the gamepad.
void RegisterGameDelegateFlowRows(LuaClassBinding<DravonGameDelegate>& delegate);
// Achievements, story items and the story episodes' values.
void RegisterGameDelegateStoryRows(LuaClassBinding<DravonGameDelegate>& delegate);
// The debug switches.
void RegisterGameDelegateDebugRows(LuaClassBinding<DravonGameDelegate>& delegate);
