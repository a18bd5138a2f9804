#pragma once
#include "ui/UIScreen.h"

// The screen the engine shows while a scene loads.
//
// Least stand-in until the game's panel screens exist: an empty screen (it
// draws nothing) that records "DravonUILoadingScreen::Create" in the
// game-system call log (GameSystemCallLog.h) when it is made, since making
// it is how the game asks for its resources.
//
// Main thread only; released, like every UI element, through Release.
class DravonUILoadingScreen : public UIScreen
{
public:
    DravonUILoadingScreen();

    // Raised by the delegate on the screen it makes at start-up.
    void SetStartUpFlag(bool startUp) { m_startUp = startUp; }
    bool GetStartUpFlag() const { return m_startUp; }

private:
    bool m_startUp = false;
};
