#pragma once
#include "game/ui/input/DravonGameInputController.h"

// Gamepads. Least form until the pad's own handling exists: the game
// controller's modes, icons and orders, with the camera always following.
class DravonGamepadGameInputController : public DravonGameInputController
{
};
