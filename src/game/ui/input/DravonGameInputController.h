#pragma once
#include "game/ui/input/DravonInputController.h"

// The input controllers of a run (the "Game" state's): the pointer, taps or
// pad drive the shelter's and the locations' characters, items and camera,
// in one of the controller's input modes (standard, shelter item crafting,
// placement, upgrade). The state makes the one that fits the player's
// input mode: mouse, touch or gamepad.
//
// Least forms until the game's pointer and pad handling exist: each does
// nothing but what the plain controller records in the game-system call log.
//
// Main thread only.
class DravonGameInputController : public DravonInputController
{
public:
    // The class name every game controller answers with.
    static constexpr const char* kClassName = "DravonGameInputController";
    virtual const char* GetClassName() const { return kClassName; }
};

// Mouse and keyboard.
class DravonMouseGameInputController : public DravonGameInputController
{
};

// Touch screens.
class DravonTouchGameInputController : public DravonGameInputController
{
};

// Gamepads.
class DravonGamepadGameInputController : public DravonGameInputController
{
};
