#pragma once

// Declares the game's own script classes with their script bases, so that
// its objects can be handed to scripts and script classes can derive from
// them ("DravonGameEntity" from "CompoundEntity", "DravonComponent" as a
// root), and gives the delegate's class "DravonGameDelegate" its row
// "RequestState" (name): the top-level state to switch to, and "OpenUIPanel"
// (name, hide the panel below: false when left out): a panel of the running
// state opened without parameters; the field of
// vision's class "DravonFieldOfVision" its rows "Enable" (enable, second
// flag, false when left out) and "IsEnabled". The entity
// classes have no script methods of their own yet. Call once the script
// host is open and before the main script runs; nothing without a host.
void RegisterGameScriptClasses();
