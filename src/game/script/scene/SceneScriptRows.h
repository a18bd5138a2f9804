#pragma once
#include "script/binding/LuaBinder.h"

class DravonScene;

// The rows of the script class "DravonScene", one group per file of this
// folder. RegisterSceneClass opens the class and hands each group the open
// class. Every row takes the running scene as its object (colon form).
// Texts handed to the scene's operations are interned for the call; nil and
// absent texts are the empty name. Entities are taken from any script
// object of a game entity (script-defined classes included); nil or any
// other value is none.
//
// The scene's lists and clock: dwellers, items, the world grid, the centre,
// the scene set-up and the entities it is told of.
void RegisterSceneQueryRows(LuaClassBinding<DravonScene>& scene);
// Gameplay sounds: starting and finishing sound entries, sound-table plays.
void RegisterSceneSoundRows(LuaClassBinding<DravonScene>& scene);
// The diary shortcuts, parameter schemes, sequences and the placing of two
// characters for a shared animation.
void RegisterSceneStoryRows(LuaClassBinding<DravonScene>& scene);
