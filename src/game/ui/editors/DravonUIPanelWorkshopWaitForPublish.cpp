#include "game/ui/editors/DravonUIPanelWorkshopWaitForPublish.h"

#include "game/content/DravonCustomContentManager.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "reflection/config/ProjectConfig.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

#include <new>

namespace WorkshopWaitForPublishPanel
{
enum Action : u64
{
    kActionConfirm,
    kActionAgreement,
};

// The panel the manager's notifications reach; the manager keeps its
// listeners for its whole life, the panel may go first.
SafePointer<DravonUIPanelWorkshopWaitForPublish>& Listener()
{
    static SafePointer<DravonUIPanelWorkshopWaitForPublish> s_listener;
    return s_listener;
}

DravonUIPanelWorkshopWaitForPublish* PanelOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelWorkshopWaitForPublish*>(target);
}
} // namespace WorkshopWaitForPublishPanel

DravonUIPanelController* CreateDravonUIPanelWorkshopWaitForPublish()
{
    return new (std::nothrow) DravonUIPanelWorkshopWaitForPublish();
}

DravonUIPanelWorkshopWaitForPublish::DravonUIPanelWorkshopWaitForPublish()
{
    // No way out but an answer.
    SetBackCallback(nullptr);
}

void DravonUIPanelWorkshopWaitForPublish::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace WorkshopWaitForPublishPanel;
    DravonUIPanelModalDialog::Bind(screen, root);
    SetBackCallback(nullptr);
    m_agreementPending = false;
    if (root == nullptr)
        return;
    m_confirmButton = root->FindButtonAndAddCallback(kConfirmButtonName, this, &OnButton, UIEVENT_ACTION,
                                                     kActionConfirm, false);
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, m_confirmButton.Get());
    m_agreementButton = root->FindButtonAndAddCallback(kAgreementButtonName, this, &OnButton, UIEVENT_ACTION,
                                                       kActionAgreement, false);
    RegisterNavigationButton(GAMEPAD_ACTION_X, m_agreementButton.Get());
}

void DravonUIPanelWorkshopWaitForPublish::Open(DravonUIPanelParams* params)
{
    using namespace WorkshopWaitForPublishPanel;
    SetRootModal(true);
    m_agreementPending = false;
    ShowPreset(kInProgressPreset);
    if (UIElement* confirm = m_confirmButton.Get())
    {
        confirm->SetEnable(false);
        menupanels::SetVisible(confirm, false);
    }
    DravonUIPanelModalDialog::Open(params);
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    if (manager == nullptr)
        return;
    Listener() = this;
    manager->AddWorkshopListener(&Listener(), &OnWorkshopNotification);
    // The upload was handed over before this panel opened: an answer that
    // came at once (a workshop that cannot publish) is shown now.
    ShowAnswer(manager->GetLastSubmissionAnswer());
}

void DravonUIPanelWorkshopWaitForPublish::ShowPreset(const char* preset)
{
    m_shownPreset = preset;
    menupanels::ApplyPreset(GetRootElement(), preset, menupanels::kPlainPresetFlags);
}

bool DravonUIPanelWorkshopWaitForPublish::ShowAnswer(const WorkshopEvent& event)
{
    switch (event.Type)
    {
    case kEventSubmitted:
        ShowPreset(kSuccessfulPreset);
        break;
    case kEventSubmitFailed:
        ShowPreset(kErrorPreset);
        break;
    case kEventAgreementNeeded:
        ShowPreset(kLicensePreset);
        m_agreementPending = event.Value != 0;
        break;
    default:
        return false;
    }
    if (UIElement* confirm = m_confirmButton.Get())
    {
        menupanels::SetVisible(confirm, true);
        confirm->SetEnable(true);
    }
    return true;
}

void DravonUIPanelWorkshopWaitForPublish::OnWorkshopEvent(const WorkshopEvent& event)
{
    // Only another answer forgets a pending agreement: the list refresh
    // that follows every publish (event 2) must not.
    const bool answer = event.Type == kEventSubmitted || event.Type == kEventSubmitFailed ||
                        event.Type == kEventAgreementNeeded;
    if (answer)
        m_agreementPending = false;
    const DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (screen == nullptr || screen->GetActiveController() != this)
        return;
    ShowAnswer(event);
}

void DravonUIPanelWorkshopWaitForPublish::OnConfirm()
{
    if (!m_agreementPending)
    {
        Close(nullptr);
        return;
    }
    ShowPreset(kSuccessfulPreset);
    m_agreementPending = false;
}

void DravonUIPanelWorkshopWaitForPublish::OnAgreement()
{
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->OpenWebPage(g_projectConfig.m_workshopAgreementPageAddress.c_str());
}

void DravonUIPanelWorkshopWaitForPublish::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace WorkshopWaitForPublishPanel;
    DravonUIPanelWorkshopWaitForPublish* panel = PanelOf(target);
    if (panel == nullptr || info == nullptr)
        return;
    if (info->userData == kActionConfirm)
        panel->OnConfirm();
    else if (info->userData == kActionAgreement)
        panel->OnAgreement();
}

void DravonUIPanelWorkshopWaitForPublish::OnWorkshopNotification(void* context, const WorkshopEvent& event)
{
    auto* listener = static_cast<SafePointer<DravonUIPanelWorkshopWaitForPublish>*>(context);
    if (listener != nullptr && listener->Get() != nullptr)
        listener->Get()->OnWorkshopEvent(event);
}
