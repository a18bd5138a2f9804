/*
 * Holds the one global delegate and its small accessors. Input and clock reads go through Input()
 * and Now(), which prefer a replacement set on the delegate and otherwise fall back to the
 * engine's input and the real clock.
 */
#include "game/flow/DravonGameDelegate.h"

#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUILoadingScreen.h"
#include "game/flow/profile/DravonGamerProfile.h"

#include <new>

namespace
{
DravonGameDelegate g_gameDelegate;
} // namespace

DravonGameDelegate& GetDravonGameDelegate()
{
    return g_gameDelegate;
}

DravonGameDelegate::DravonGameDelegate() = default;

DravonGameDelegate::~DravonGameDelegate()
{
    // After OnClose the list is already empty; a delegate destroyed without
    // it (a test's) still frees what it owns.
    DeleteGameStates();
}

GamerProfile* DravonGameDelegate::CreateProfile()
{
    // A failed allocation gives null instead of throwing, so the result can be null.
    return new (std::nothrow) DravonGamerProfile();
}

bool DravonGameDelegate::IsReadyToClose()
{
    return AllSavesWritten();
}

GamerProfile* DravonGameDelegate::GetLoggedInProfile()
{
    return m_loggedInProfile;
}

DravonUILoadingScreen* DravonGameDelegate::GetLoadingScreen() const
{
    return m_loadingScreen.Get();
}

void DravonGameDelegate::SetLightingColor(const Vector& color)
{
    m_lightingColor = color;
    // Raised on every call, even when the new colour equals the old one, since nothing is
    // compared.
    m_lightingColorChanged = true;
}

DravonDelegateInput& DravonGameDelegate::Input() const
{
    return m_input != nullptr ? *m_input : GetEngineDelegateInput();
}

u32 DravonGameDelegate::GetInputMode() const
{
    return Input().GetInputMode();
}

Time DravonGameDelegate::Now() const
{
    return m_now != nullptr ? m_now() : Time::Now();
}
