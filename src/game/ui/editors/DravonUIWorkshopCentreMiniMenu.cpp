#include "game/ui/editors/DravonUIWorkshopCentreMiniMenu.h"

#include "core/log/GameConsole.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelCustomContentWorkshopParams.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

#include <cstring>

namespace WorkshopCentreMiniMenu
{
// The user value of a section button's callback.
enum Section : u64
{
    kSectionWorkshop,
    kSectionMyStory,
    kSectionModding,
    kSectionTovel,
};

struct ArrowRow
{
    const char* owner;
    const char* left;
    const char* right;
};
// The arrows' cycle: the workshop section is hidden, so no arrow leads to it.
constexpr ArrowRow kArrowCycle[] = {
    {DravonUIWorkshopCentreMiniMenu::kWorkshopPanel, DravonUIWorkshopCentreMiniMenu::kTovelPanel,
     DravonUIWorkshopCentreMiniMenu::kMyStoryPanel},
    {DravonUIWorkshopCentreMiniMenu::kMyStoryPanel, DravonUIWorkshopCentreMiniMenu::kTovelPanel,
     DravonUIWorkshopCentreMiniMenu::kModdingPanel},
    {DravonUIWorkshopCentreMiniMenu::kModdingPanel, DravonUIWorkshopCentreMiniMenu::kMyStoryPanel,
     DravonUIWorkshopCentreMiniMenu::kTovelPanel},
    {DravonUIWorkshopCentreMiniMenu::kTovelPanel, DravonUIWorkshopCentreMiniMenu::kModdingPanel,
     DravonUIWorkshopCentreMiniMenu::kMyStoryPanel},
};

DravonUIWorkshopCentreMiniMenu* StripOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIWorkshopCentreMiniMenu*>(target);
}
} // namespace WorkshopCentreMiniMenu

u32& DravonUIWorkshopCentreMiniMenu::LastArrowAction()
{
    static u32 s_lastArrowAction = 0;
    return s_lastArrowAction;
}

void DravonUIWorkshopCentreMiniMenu::Init(const char* ownerName, DravonUIPanelController* owner,
                                          UIElement* root)
{
    using namespace WorkshopCentreMiniMenu;
    m_ownerName = NameString(ownerName != nullptr ? ownerName : "");
    LastArrowAction() = 0;
    if (root == nullptr)
        return;
    m_workshopButton = root->FindButtonAndAddCallback(kWorkshopButtonName, this, &OnSectionButton,
                                                      UIEVENT_ACTION, kSectionWorkshop, false);
    m_myStoryButton = root->FindButtonAndAddCallback(kMyStoryButtonName, this, &OnSectionButton,
                                                     UIEVENT_ACTION, kSectionMyStory, false);
    m_moddingButton = root->FindButtonAndAddCallback(kModdingButtonName, this, &OnSectionButton,
                                                     UIEVENT_ACTION, kSectionModding, false);
    m_tovelButton = root->FindButtonAndAddCallback(kTovelButtonName, this, &OnSectionButton, UIEVENT_ACTION,
                                                   kSectionTovel, false);
    menupanels::SetVisible(root->FindElementByName(kArrowsHiddenName), false);
    m_arrows = root->FindElementByName(kArrowsShownName);
    menupanels::SetVisible(m_arrows.Get(), true);
    // The arrows shown are those of the shown container; a recipe without
    // one still gets arrows found anywhere under the root.
    UIElement* arrows = m_arrows.Get() != nullptr ? m_arrows.Get() : root;
    m_leftArrow = arrows->FindButtonAndAddCallback(kLeftArrowName, this, &OnArrowButton, UIEVENT_ACTION,
                                                   kLeftArrowAction, false);
    m_rightArrow = arrows->FindButtonAndAddCallback(kRightArrowName, this, &OnArrowButton, UIEVENT_ACTION,
                                                    kRightArrowAction, false);
    menupanels::HideAndDisable(m_workshopButton.Get());
    if (owner != nullptr)
    {
        owner->RegisterNavigationButton(kLeftArrowAction, m_leftArrow.Get());
        owner->RegisterNavigationButton(kRightArrowAction, m_rightArrow.Get());
    }
}

void DravonUIWorkshopCentreMiniMenu::ShowArrowsForInputMode()
{
    menupanels::SetVisible(m_arrows.Get(), GetDravonGameDelegate().GetDelegateInput().GetInputMode() ==
                                               static_cast<u32>(kInputModeGamepad));
}

void DravonUIWorkshopCentreMiniMenu::Refresh()
{
    const u32 lastArrow = LastArrowAction();
    LastArrowAction() = 0;
    ShowArrowsForInputMode();
    if (GetDravonGameDelegate().GetDelegateInput().GetInputMode() != static_cast<u32>(kInputModeGamepad))
        return;
    for (UIElement* arrow : {m_leftArrow.Get(), m_rightArrow.Get()})
    {
        if (arrow != nullptr)
            arrow->ApplyRecipePreset(kEnabledPreset, true);
    }
    UIElement* flashed = lastArrow == kLeftArrowAction    ? m_leftArrow.Get()
                         : lastArrow == kRightArrowAction ? m_rightArrow.Get()
                                                          : nullptr;
    if (flashed == nullptr)
        return;
    // Pressed at once, then back to its enabled look over the flash.
    flashed->ApplyRecipePreset(kPressedPreset, true);
    flashed->ApplyRecipePreset(kEnabledPreset, true, kPressedSeconds, 0, 0, false);
}

const char* DravonUIWorkshopCentreMiniMenu::ArrowTarget(const char* ownerName, bool right)
{
    if (ownerName == nullptr)
        return nullptr;
    for (const WorkshopCentreMiniMenu::ArrowRow& row : WorkshopCentreMiniMenu::kArrowCycle)
    {
        if (std::strcmp(row.owner, ownerName) == 0)
            return right ? row.right : row.left;
    }
    return nullptr;
}

void DravonUIWorkshopCentreMiniMenu::OpenSection(const char* panelName) const
{
    if (panelName == nullptr || std::strcmp(m_ownerName.c_str(), panelName) == 0)
        return;
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // Opening a panel the screen lacks would leave no panel active, and
    // dropping the owner then would leave nothing to go back to.
    DravonUIScreenWithPanels* screen = delegate.GetGameOverlayScreen();
    if (screen == nullptr || screen->GetPanelController(panelName) == nullptr)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "Section strip: there is no panel %s; %s stays",
                                         panelName, m_ownerName.c_str());
        // No arrow switched anything: none may flash at the next Refresh.
        LastArrowAction() = 0;
        return;
    }
    if (std::strcmp(panelName, kWorkshopPanel) == 0)
    {
        DravonUIPanelCustomContentWorkshopParams params;
        params.m_messageKey = NameString(kWorkshopTitleKey);
        params.m_contentKinds.Add(NameString(kWorkshopContentKind));
        delegate.OpenUIPanel(panelName, &params, true);
    }
    else
    {
        delegate.OpenUIPanel(panelName, nullptr, true);
    }
    delegate.PopUIPanel(false);
}

void DravonUIWorkshopCentreMiniMenu::OnSectionButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace WorkshopCentreMiniMenu;
    DravonUIWorkshopCentreMiniMenu* strip = StripOf(target);
    if (strip == nullptr || info == nullptr)
        return;
    switch (static_cast<Section>(info->userData))
    {
    case kSectionWorkshop:
        strip->OpenSection(kWorkshopPanel);
        break;
    case kSectionMyStory:
        strip->OpenSection(kMyStoryPanel);
        break;
    case kSectionModding:
        strip->OpenSection(kModdingPanel);
        break;
    case kSectionTovel:
        strip->OpenSection(kTovelPanel);
        break;
    }
}

void DravonUIWorkshopCentreMiniMenu::OnArrowButton(SafePointerRoot* target, UIEventInfo* info)
{
    DravonUIWorkshopCentreMiniMenu* strip = WorkshopCentreMiniMenu::StripOf(target);
    if (strip == nullptr || info == nullptr)
        return;
    const bool right = info->userData == kRightArrowAction;
    const char* panel = ArrowTarget(strip->m_ownerName.c_str(), right);
    if (panel == nullptr)
        return;
    LastArrowAction() = right ? kRightArrowAction : kLeftArrowAction;
    strip->OpenSection(panel);
}
