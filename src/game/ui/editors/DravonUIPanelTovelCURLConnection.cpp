/*
 * Keeps the player waiting while the translation manager works, then shows how it went and lets
 * them leave. Open subscribes the panel to the manager and Update polls it. Events come in through
 * OnManagerEvent, which passes the status to OnConnectionEvent to pick the look and bring up the
 * confirm button. That button leads through OnConfirm to Close, which ends the subscription.
 */
#include "game/ui/editors/DravonUIPanelTovelCURLConnection.h"

#include "game/content/DravonTovelManager.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

const char* DravonUIPanelTovelCURLConnection::PresetOf(u32 status)
{
    switch (status)
    {
    case DravonTovelManager::kStatusDownloadFailed:
    case DravonTovelManager::kStatusCatalogueFailed:
        return kErrorPreset;
    case DravonTovelManager::kStatusCatalogueFetched:
        return kRefreshedPreset;
    case DravonTovelManager::kStatusPackLoaded:
        return kInstalledPreset;
    default:
        return nullptr;
    }
}

DravonUIPanelTovelCURLConnection::DravonUIPanelTovelCURLConnection()
{
    // Only the outcome's confirm button ends the wait.
    SetBackCallback(nullptr);
}

void DravonUIPanelTovelCURLConnection::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelModalDialog::Bind(screen, root);
    // Without a root m_confirmButton stays empty, which is why the other methods test it before
    // use.
    if (root == nullptr)
        return;
    m_confirmButton =
        root->FindButtonAndAddCallback(kConfirmButtonName, this, &OnConfirm, UIEVENT_ACTION, 0, false);
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, m_confirmButton.Get());
}

void DravonUIPanelTovelCURLConnection::Open(DravonUIPanelParams* params)
{
    SetRootModal(true);
    if (UIElement* root = GetRootElement())
        root->ApplyRecipePreset(kInProgressPreset, true);
    if (UIElement* confirm = m_confirmButton.Get())
    {
        // An earlier outcome leaves the button visible, so a reopened panel has to hide it again
        // before the new wait starts.
        confirm->SetEnable(false);
        confirm->SetVisible(false);
    }
    GetDravonTovelManager().AddTovelListener(this, &OnManagerEvent);
    DravonUIPanelModalDialog::Open(params);
}

void DravonUIPanelTovelCURLConnection::Update()
{
    DravonUIPanelModalDialog::Update();
    GetDravonTovelManager().PollTovel();
}

void DravonUIPanelTovelCURLConnection::Close(void* pointer)
{
    DravonUIPanelModalDialog::Close(pointer);
    GetDravonTovelManager().RemoveTovelListener(this);
}

void DravonUIPanelTovelCURLConnection::OnConnectionEvent(u32 status)
{
    // A status that arrives while another panel is active is dropped, not kept for later.
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (screen == nullptr || screen->GetActiveController() != this)
        return;
    UIElement* root = GetRootElement();
    const char* preset = PresetOf(status);
    // A null preset leaves the current look standing, whereas the confirm button below does not
    // depend on the preset.
    if (root != nullptr && preset != nullptr)
        root->ApplyRecipePreset(preset, true);
    if (UIElement* confirm = m_confirmButton.Get())
    {
        confirm->SetEnable(true);
        confirm->SetVisible(true);
    }
}

void DravonUIPanelTovelCURLConnection::OnConfirm(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    auto* panel = dynamic_cast<DravonUIPanelTovelCURLConnection*>(target);
    if (panel == nullptr)
        return;
    // A second press during the close delay closes nothing more.
    if (UIElement* confirm = panel->m_confirmButton.Get())
        confirm->SetEnable(false);
    panel->Close(nullptr);
}

void DravonUIPanelTovelCURLConnection::OnManagerEvent(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelTovelCURLConnection*>(target);
    // The event carries the manager's status in userData, narrowed here to the 32 bits PresetOf
    // switches on.
    if (panel != nullptr && info != nullptr)
        panel->OnConnectionEvent(static_cast<u32>(info->userData));
}
