#pragma once

// A screen of the UI framework.
class UIScreen;

// A UI screen that carries a second screen shown over it. The base game
// delegate pushes the host screen and then its overlay onto the UI screen
// stack; the UI framework implements the host.
class OverlayScreenHost
{
public:
    virtual ~OverlayScreenHost() = default;
    // The screen the host holds as its member; null when it holds none.
    virtual UIScreen* GetMemberScreen() const = 0;
};

// The overlay screen that `host` holds; null for a null host or when it holds
// none. Main thread.
UIScreen* GetOverlayScreen(const OverlayScreenHost* host);

// The global host screen; null until the UI framework sets it at start-up.
OverlayScreenHost* GetOverlayScreenHost();
void SetOverlayScreenHost(OverlayScreenHost* host);
