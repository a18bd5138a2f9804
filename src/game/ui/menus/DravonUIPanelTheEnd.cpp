#include "game/ui/menus/DravonUIPanelTheEnd.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

DravonUIPanelTheEnd::DravonUIPanelTheEnd()
{
    SetBackCallback(&DravonUIPanelTheEnd::OnContinueKey);
    SetConfirmCallback(&DravonUIPanelTheEnd::OnContinueKey);
}

void DravonUIPanelTheEnd::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    if (root != nullptr)
    {
        root->FindButtonAndAddCallback(kContinueButtonName, this, &DravonUIPanelTheEnd::OnContinueClicked,
                                       UIEVENT_CLICK, 0, true);
    }
}

void DravonUIPanelTheEnd::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    m_leaving = false;
}

void DravonUIPanelTheEnd::Continue()
{
    if (m_leaving)
        return;
    m_leaving = true;
    const NameString& scene = GetDravonMainParams().m_menuSceneName;
    if (scene.IsEmpty())
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "TheEnd: no MenuSceneName to return to");
        Close(nullptr);
        return;
    }
    CloseAndSwitchScene(scene.c_str());
}

void DravonUIPanelTheEnd::OnContinueClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIPanelTheEnd*>(target))
        panel->Continue();
}

void DravonUIPanelTheEnd::OnContinueKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    if (auto* theEnd = dynamic_cast<DravonUIPanelTheEnd*>(panel))
        theEnd->Continue();
}
