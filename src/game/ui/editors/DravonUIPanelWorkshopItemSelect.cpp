/*
 * Lets the player pick one workshop item and hands its index back as the panel's result. Bind
 * finds the elements and ties the buttons to OnButton; Open resets the state, takes the title and
 * content kinds from its parameters, fills the list and starts listening to the workshop.
 * Selecting an item sets m_selectedItem and decides whether the select button is enabled, and
 * OnSelect copies that index to m_result before closing. Workshop notifications come back through
 * a shared weak slot, so they reach a panel only while it exists.
 */
#include "game/ui/editors/DravonUIPanelWorkshopItemSelect.h"

#include "game/content/DravonCustomContentManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/editors/DravonUIPanelCustomContentWorkshopParams.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UITextBase.h"

namespace WorkshopItemSelectPanel
{
// These values travel as the buttons' callback user data and come back in OnButton.
enum Action : u64
{
    kActionSelect,
    kActionBack,
    kActionBrowse,
};

bool IsGamepadMode()
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}

// The panel the workshop's notifications reach: the manager keeps the
// address of this slot, which outlives every panel.
SafePointer<DravonUIPanelWorkshopItemSelect>& ListenerSlot()
{
    // Created on the first call and shared by all panels of this class; being weak, it reads as
    // null once the panel it names is gone.
    static SafePointer<DravonUIPanelWorkshopItemSelect> s_listener;
    return s_listener;
}
} // namespace WorkshopItemSelectPanel

DravonUIPanelWorkshopItemSelect::DravonUIPanelWorkshopItemSelect()
{
    // Escape cancels as the back button does.
    SetBackCallback(&OnBackKey);
}

void DravonUIPanelWorkshopItemSelect::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace WorkshopItemSelectPanel;
    DravonUIPanelModalDialog::Bind(screen, root);
    if (root == nullptr)
        return;
    m_miniMenu.Init(kPanelName, this, root);
    UIElement* list = root->FindElementByName(kContentListName);
    // An element of the wrong type counts as missing, and RefreshList then returns without
    // building anything.
    m_contentList = list != nullptr && list->IsUILayout() ? list : nullptr;
    UIElement* scroll = root->FindElementByName(kScrollName);
    // This check is what permits the unchecked cast to UIScrollPane when a selected item is
    // scrolled into view.
    if (scroll != nullptr && scroll->IsUIScrollPane())
    {
        m_scroll = scroll;
        AddScrollTarget(scroll);
    }
    m_selectButton = root->FindButtonAndAddCallback(kSelectButtonName, this, &OnButton, UIEVENT_ACTION,
                                                    kActionSelect, false);
    RegisterNavigationButton(GAMEPAD_ACTION_Y, m_selectButton.Get());
    UIElement* back =
        root->FindButtonAndAddCallback(kBackButtonName, this, &OnButton, UIEVENT_ACTION, kActionBack, false);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);
    UIElement* browse = root->FindButtonAndAddCallback(kBrowseButtonName, this, &OnButton, UIEVENT_ACTION,
                                                       kActionBrowse, false);
    RegisterNavigationButton(GAMEPAD_ACTION_X, browse);
    m_itemTitle = root->FindElementByName(kItemTitleName);
    m_itemDescription = root->FindElementByName(kItemDescriptionName);
    m_itemAuthor = root->FindElementByName(kItemAuthorName);
    m_itemData = root->FindElementByName(kItemDataName);
    m_detailsPane = root->FindElementByName(kDetailsPaneName);
    UpdateInputHints();
}

void DravonUIPanelWorkshopItemSelect::Open(DravonUIPanelParams* params)
{
    m_miniMenu.Refresh();
    // Clears the pick of an earlier opening, so a close without a choice cannot return it.
    m_result = kNoItem;
    m_selectedItem = kNoItem;
    // Parameters of another type give null here: the title is then left as it was and no kinds are
    // requested.
    const auto* workshopParams = dynamic_cast<const DravonUIPanelCustomContentWorkshopParams*>(params);
    UIElement* root = GetRootElement();
    if (workshopParams != nullptr && root != nullptr)
    {
        UIElement* title = root->FindElementByName(kTitleName);
        if (title != nullptr && title->IsUITextBase())
            static_cast<UITextBase*>(title)->SetLocalizedText(workshopParams->m_messageKey.c_str());
    }
    // Emptied even when no parameters follow, or the kinds of the previous opening would still
    // filter the list.
    m_contentKinds.Clear();
    if (workshopParams != nullptr)
        m_contentKinds.Assign(workshopParams->m_contentKinds);
    // Has to precede RefreshList, which selects the first item and may enable the button again. It
    // also covers the case where RefreshList returns early for want of a list.
    SetSelectEnabled(false);
    RefreshList();
    RegisterWorkshopListener();
    UpdateInputHints();
    DravonUIPanelModalDialog::Open(params);
}

void DravonUIPanelWorkshopItemSelect::ProcessInput()
{
    DravonUIPanelModalDialog::ProcessInput();
    ScrollByPadStick(m_detailsPane.Get(), kDetailsScrollSpeed);
}

void DravonUIPanelWorkshopItemSelect::OnInputModeChanged(u32 mode)
{
    (void)mode;
    UpdateInputHints();
    m_miniMenu.ShowArrowsForInputMode();
}

void DravonUIPanelWorkshopItemSelect::UpdateInputHints()
{
    using namespace WorkshopItemSelectPanel;
    UIElement* root = GetRootElement();
    if (root == nullptr)
        return;
    const bool gamepad = IsGamepadMode();
    // The list's hint: the root's own, not the one inside "MORE_2".
    UIElement* more = root->FindElementByName(kMoreName);
    // Walks direct children only, since a search by name could stop at the nested element of the
    // same name. These hints are shown for pointer input and hidden for the gamepad.
    for (UIElement* child = root->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->GetName() == NameString(kHintName) && child->IsUIText())
            menupanels::SetVisible(child, !gamepad);
    }
    UIElement* moreHint = more != nullptr ? more->FindElementByName(kHintName) : nullptr;
    if (moreHint != nullptr && moreHint->IsUIText())
    {
        auto* text = static_cast<UITextBase*>(moreHint);
        text->SetTextFormPrimary(0);
        text->SetTextFormSecondary(0);
        text->SetLocalizedText(gamepad ? kPadMoreKey : kPointerMoreKey);
    }
}

void DravonUIPanelWorkshopItemSelect::SetSelectEnabled(bool enabled)
{
    if (UIElement* select = m_selectButton.Get())
        select->SetEnable(enabled);
}

void DravonUIPanelWorkshopItemSelect::OnSelect()
{
    // Only a readable item is picked, whatever pressed the button.
    UIElement* select = m_selectButton.Get();
    // The enabled flag holds the outcome of the scenario check made on selection, so testing it
    // here also covers presses that reach this method by another route, such as a pad button.
    if (select == nullptr || !select->IsEnabledFlag() || m_selectedItem == kNoItem)
        return;
    // Stored before Close, so the result is already right for whoever reads it as the panel
    // closes.
    m_result = m_selectedItem;
    Close(nullptr);
}

void DravonUIPanelWorkshopItemSelect::OnBack()
{
    // Drops the pick even if an item is selected: with item 4 selected, the result is still -1.
    m_result = kNoItem;
    Close(nullptr);
}

void DravonUIPanelWorkshopItemSelect::RegisterWorkshopListener()
{
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    if (manager == nullptr)
        return;
    // The slot is pointed at this panel before it is registered, so a notification sent straight
    // away already finds it. A later panel that opens takes the slot over, and the earlier one
    // stops hearing events.
    WorkshopItemSelectPanel::ListenerSlot() = this;
    manager->AddWorkshopListener(&WorkshopItemSelectPanel::ListenerSlot(), &OnWorkshopNotification);
}

void DravonUIPanelWorkshopItemSelect::OnWorkshopNotification(void* context, const WorkshopEvent& event)
{
    // The cast must name exactly the type whose address RegisterWorkshopListener passes, because a
    // void pointer carries no type to check.
    auto* slot = static_cast<SafePointer<DravonUIPanelWorkshopItemSelect>*>(context);
    // With the panel gone the notification is dropped here.
    if (slot != nullptr && slot->Get() != nullptr)
        slot->Get()->OnWorkshopEvent(event);
}

void DravonUIPanelWorkshopItemSelect::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace WorkshopItemSelectPanel;
    auto* panel = dynamic_cast<DravonUIPanelWorkshopItemSelect*>(target);
    if (panel == nullptr || info == nullptr)
        return;
    // The browse button's value has no case of its own and ends in the default branch.
    switch (info->userData)
    {
    case kActionSelect:
        panel->OnSelect();
        break;
    case kActionBack:
        panel->OnBack();
        break;
    default:
        // Browsing the service's own pages is not offered.
        break;
    }
}

void DravonUIPanelWorkshopItemSelect::OnBackKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    // Goes through OnBack instead of closing directly, so the key clears the result just as the
    // button does.
    if (auto* select = dynamic_cast<DravonUIPanelWorkshopItemSelect*>(panel))
        select->OnBack();
}
