#pragma once
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "platform/Types.h"

// The one delayed close of the whole program: DravonUIPanelController::Close
// starts it, the active panel's Update carries it out once the panel's
// close delay has passed on the game clock, and any panel's Open cancels it.
// Only one can be pending at a time; a second Close restarts it.
//
// The scene to switch to is kept as a copy of the caller's text, so a
// script's temporary string may be passed.
//
// Main thread only.
struct PendingClose
{
    bool Pending = false;
    // The game clock's time when the close was asked.
    Time StartTime;
    bool SwitchScene = false;
    NameString SceneName;
    // Only ever cleared.
    u32 Reserved = 0;

    // Back to idle: nothing pending, no scene switch.
    void Clear() { *this = PendingClose(); }
};

// The program-wide record.
PendingClose& GetPendingClose();
