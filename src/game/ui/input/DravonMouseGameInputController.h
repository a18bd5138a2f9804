#pragma once
#include "game/ui/input/DravonTouchGameInputController.h"

// Mouse and keyboard: the touch controller's taps (mouse-emulated), then
// the keys of a desktop game (Space pauses, Escape opens the in-game menu,
// F2 switches the state icons, Tab focuses the next dweller), the screen
// edges scroll the camera and the wheel zooms.
//
// Main thread only.
class DravonMouseGameInputController : public DravonTouchGameInputController
{
public:
    static constexpr const char* kInGameMenuPanel = "InGameMenu";

    void ProcessPointer() override;

protected:
    void ProcessKeys() override;
    // Not while the camera follows a dweller.
    void UpdateEdgeScroll() override;
    void UpdateWheelZoom() override;
};
