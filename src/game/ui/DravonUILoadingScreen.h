#pragma once
#include "ui/UIScreen.h"

// The screen the engine shows while a scene loads: the tree of the UI
// recipe "UI/LoadingScreen" as its only child (none when the recipe yields
// nothing). It has no behaviour of its own. Making one records
// "DravonUILoadingScreen::Create" in the game-system call log
// (GameSystemCallLog.h): the delegate makes a temporary one to report the
// resources it needs.
//
// Main thread only; released, like every UI element, through Release.
class DravonUILoadingScreen : public UIScreen
{
public:
    static constexpr const char* kRecipeName = "UI/LoadingScreen";

    DravonUILoadingScreen();

    // Raised by the delegate on the screen it makes at start-up.
    void SetStartUpFlag(bool startUp) { m_startUp = startUp; }
    bool GetStartUpFlag() const { return m_startUp; }

private:
    bool m_startUp = false;
};
