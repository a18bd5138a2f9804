#pragma once

// Whether a network layer may carry traffic: the application pauses it while
// it lacks the focus. Nothing in the engine reads it; a network layer may.
// Main thread only.
struct MultiplayerLink
{
    bool Enabled = false;
    bool Suspended = false;

    void OnFocusLost()
    {
        if (Enabled && !Suspended)
            Suspended = true;
    }
    void OnFocusRegained()
    {
        if (Enabled && Suspended)
            Suspended = false;
    }
};

// The program's one link record, beside the engine pointer.
MultiplayerLink& GetMultiplayerLink();
