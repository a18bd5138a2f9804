/*
 * Keeps one global host pointer, unowned, while the overlay lookup works on whichever host it is
 * given.
 */
#include "app/startup/OverlayScreen.h"

namespace
{
OverlayScreenHost* g_overlayScreenHost = nullptr;
} // namespace

UIScreen* GetOverlayScreen(const OverlayScreenHost* host)
{
    return host != nullptr ? host->GetMemberScreen() : nullptr;
}

OverlayScreenHost* GetOverlayScreenHost()
{
    return g_overlayScreenHost;
}

// The previous host is not deleted.
void SetOverlayScreenHost(OverlayScreenHost* host)
{
    g_overlayScreenHost = host;
}
