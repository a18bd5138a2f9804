/*
 * Runs a modal dialog that lists stored contents as buttons and returns the chosen record's
 * address as its result. Bind finds the elements and connects the buttons; each Open then resets
 * the state, fills the list and picks the first entry. A list button carries its record's address
 * as its user value, and choosing the button copies that to m_result, which GetResult converts to
 * a number. Load closes with m_result kept, while the back button and the back key clear it first.
 */
#include "game/ui/editors/DravonUIPanelLoadCustomContent.h"

#include "app/game/Game.h"
#include "game/content/DravonCustomContentBase.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIEditorContentList.h"
#include "game/ui/editors/DravonUIPanelCustomContentParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

namespace LoadCustomContentPanel
{
// Given as user data with each button's callback and switched on in OnButton, so a new value needs
// a case there.
enum Action : u64
{
    kActionLoad,
    kActionBack,
    kActionDelete,
};

bool IsGamepadMode()
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}

UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// Reverses ValueOf. The button does not own the record, so the pointer is good only while the
// record exists.
DravonCustomContentBase* ContentOf(const UIElement* button)
{
    return reinterpret_cast<DravonCustomContentBase*>(static_cast<uintptr_t>(button->GetUserValue()));
}

// A null record becomes 0, the number that stands for no choice.
u64 ValueOf(const DravonCustomContentBase* content)
{
    return static_cast<u64>(reinterpret_cast<uintptr_t>(content));
}
} // namespace LoadCustomContentPanel

DravonUIPanelLoadCustomContent::DravonUIPanelLoadCustomContent()
{
    // The back key cancels: the base would close with the selection as the
    // result, which the opener would then load.
    SetBackCallback(&OnBackKey);
}

void DravonUIPanelLoadCustomContent::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace LoadCustomContentPanel;
    DravonUIPanelModalDialog::Bind(screen, root);
    if (root == nullptr)
        return;
    UIElement* list = root->FindElementByName(kContentListName);
    // An element of another type counts as missing, so the null checks on m_contentList cover both
    // cases.
    m_contentList = list != nullptr && list->IsUILayout() ? list : nullptr;
    UIElement* scroll = root->FindElementByName(kScrollName);
    if (scroll != nullptr && scroll->IsUIScrollPane())
        AddScrollTarget(scroll);

    // The load and delete buttons are kept in members because EnableButtons switches them later;
    // the back button is never switched there.
    m_loadButton =
        root->FindButtonAndAddCallback(kLoadButtonName, this, &OnButton, UIEVENT_ACTION, kActionLoad, false);
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, m_loadButton.Get());
    UIElement* back =
        root->FindButtonAndAddCallback(kBackButtonName, this, &OnButton, UIEVENT_ACTION, kActionBack, false);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);
    m_deleteButton = root->FindButtonAndAddCallback(kDeleteButtonName, this, &OnButton, UIEVENT_ACTION,
                                                    kActionDelete, false);
    RegisterNavigationButton(GAMEPAD_ACTION_Y, m_deleteButton.Get());
    UpdateInputHints();
}

void DravonUIPanelLoadCustomContent::Open(DravonUIPanelParams* params)
{
    SetRootModal(true);
    m_result = nullptr;
    m_deleteQuestionOpen = false;
    // Null for null parameters and for those of another class. The dialog then opens with an empty
    // list and an empty delete question key.
    auto* loadParams = dynamic_cast<DravonUIPanelCustomContentLoadParams*>(params);
    UIElement* root = GetRootElement();
    if (loadParams != nullptr && root != nullptr)
    {
        if (UITextBase* message = LoadCustomContentPanel::TextOf(root->FindElementByName(kMessageName)))
            message->SetLocalizedText(loadParams->m_titleKey.c_str());
    }
    m_deleteQuestionKey = loadParams != nullptr ? loadParams->m_deleteQuestionKey : NameString();
    // Must come before FillList: with the mouse or keyboard, choosing the first entry there
    // enables the buttons again, and disabling them afterwards would leave them off despite a
    // selection.
    EnableButtons(false);
    if (loadParams != nullptr)
    {
        FillList(loadParams->m_contents);
        // The list is the dialog's from here on.
        loadParams->m_contents.Free();
    }
    else
    {
        FillList(Dynarray<DravonCustomContentBase*>());
    }
    DravonUIPanelModalDialog::Open(params);
    UpdateInputHints();
}

void DravonUIPanelLoadCustomContent::FillList(const Dynarray<DravonCustomContentBase*>& contents)
{
    using namespace LoadCustomContentPanel;
    UIElement* list = m_contentList.Get();
    if (list == nullptr)
        return;
    // The old buttons hold record addresses from the previous opening, so they go before new ones
    // are made.
    list->DeleteChildren();
    for (i32 i = 0; i < contents.Size(); ++i)
    {
        DravonCustomContentBase* content = contents[i];
        if (content == nullptr)
            continue;
        UIElement* button = CreateContentListButton(list);
        if (button == nullptr)
            continue;
        // The user data is the index in `contents`, not the position in the list. With {A, null,
        // B}, the button of B is the second child but carries 2. The handler goes by the element
        // and does not read this index.
        button->AddEventCallbackToSelf(this, &OnContentButtonSelected, UIEVENT_ONSELECT, static_cast<u64>(i),
                                       false);
        if (UITextBase* title = TextOf(button->FindElementByName(kContentTitleName)))
        {
            const std::u16string name = content->GetNameText();
            title->SetTextUnicharPtr(reinterpret_cast<const unichar*>(name.c_str()));
        }
        // Must be set before SelectFirstButton runs, since the result is read back from it.
        button->SetUserValue(ValueOf(content));
        list->AddChild(button);
    }
    SelectFirstButton();
    RelayoutContentList(m_contentList.Get());
}

void DravonUIPanelLoadCustomContent::SelectFirstButton()
{
    UIElement* list = m_contentList.Get();
    UIElement* first = list != nullptr ? list->GetFirstChild() : nullptr;
    if (first == nullptr)
        return;
    if (LoadCustomContentPanel::IsGamepadMode())
    {
        // This branch sets the result itself instead of calling OnContentSelected, so the dialog
        // has a choice even if moving the focus raises no select event.
        GetGame().GetUIScreenStack().SetFocusedElement(first);
        m_result = LoadCustomContentPanel::ContentOf(first);
        return;
    }
    // Selecting can run callbacks, so a weak pointer tells whether the button still exists
    // afterwards.
    SafePointer<UIElement> alive(first);
    first->SetSelect(true);
    // A button already selected says nothing: it is the result all the same.
    if (alive)
        OnContentSelected(first);
}

void DravonUIPanelLoadCustomContent::OnContentSelected(UIElement* button)
{
    UIElement* list = m_contentList.Get();
    // Only direct children of the list count. A button selected before FillList has added it is
    // therefore ignored.
    if (button == nullptr || list == nullptr || button->GetParent() != list)
        return;
    UnselectOtherListButtons(list, button);
    // On both ways into this method the button is normally selected already, and selecting it
    // again raises no event, so the handler does not re-enter itself.
    button->SetSelect(true);
    m_result = LoadCustomContentPanel::ContentOf(button);
    EnableButtons(true);
    UIElement* parent = list->GetParent();
    if (parent != nullptr && parent->IsUIScrollPane())
        static_cast<UIScrollPane*>(parent)->ScrollToShowElement(button);
}

i64 DravonUIPanelLoadCustomContent::GetResult()
{
    // An open delete question makes the result read as 0, while m_result keeps the selection.
    if (m_deleteQuestionOpen)
        return 0;
    return static_cast<i64>(LoadCustomContentPanel::ValueOf(m_result));
}

void DravonUIPanelLoadCustomContent::OnInputModeChanged(u32 mode)
{
    (void)mode;
    // The hint asks the delegate for the current input mode, so the argument is not needed.
    UpdateInputHints();
}

void DravonUIPanelLoadCustomContent::UpdateInputHints()
{
    UIElement* root = GetRootElement();
    UIElement* hint = root != nullptr ? root->FindElementByName(kHintName) : nullptr;
    if (hint == nullptr || !hint->IsUIText())
        return;
    auto* text = static_cast<UITextBase*>(hint);
    text->SetTextFormPrimary(0);
    text->SetTextFormSecondary(0);
    if (LoadCustomContentPanel::IsGamepadMode())
    {
        // Gamepad mode hides the hint and leaves its text alone; the text is set again when
        // another mode shows it.
        hint->SetVisible(false);
        return;
    }
    hint->SetVisible(true);
    text->SetLocalizedText(kHintKey);
}

void DravonUIPanelLoadCustomContent::EnableButtons(bool enable)
{
    // Either button may be null when the recipe lacks it, so each is tested on its own.
    for (UIElement* button : {m_deleteButton.Get(), m_loadButton.Get()})
    {
        if (button != nullptr)
            button->SetEnable(enable);
    }
}

void DravonUIPanelLoadCustomContent::OnLoad()
{
    if (m_result != nullptr)
    {
        // m_result stays set through the close, so that GetResult can still report it. Without a
        // choice the dialog stays open and a message box is shown instead.
        Close(nullptr);
        return;
    }
    GetDravonGameDelegate().ShowSimpleMessageBox(kSelectFirstKey, nullptr);
}

void DravonUIPanelLoadCustomContent::OnBack()
{
    // Cleared before closing, because GetResult reads this member and would otherwise report the
    // selection of a cancelled dialog.
    m_result = nullptr;
    Close(nullptr);
}

void DravonUIPanelLoadCustomContent::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace LoadCustomContentPanel;
    // One static handler serves all three buttons: `target` is the panel passed in Bind, and the
    // user data tells which button was pressed.
    auto* panel = dynamic_cast<DravonUIPanelLoadCustomContent*>(target);
    if (panel == nullptr || info == nullptr)
        return;
    switch (info->userData)
    {
    case kActionLoad:
        panel->OnLoad();
        break;
    case kActionBack:
        panel->OnBack();
        break;
    case kActionDelete:
        panel->OnDelete();
        break;
    default:
        break;
    }
}

void DravonUIPanelLoadCustomContent::OnContentButtonSelected(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelLoadCustomContent*>(target);
    // The element that raised the event identifies the choice, and OnContentSelected checks that
    // it belongs to the list.
    if (panel != nullptr && info != nullptr)
        panel->OnContentSelected(info->element);
}

void DravonUIPanelLoadCustomContent::OnBackKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    // Takes the same path as the back button, so both ways of cancelling give 0.
    if (auto* dialog = dynamic_cast<DravonUIPanelLoadCustomContent*>(panel))
        dialog->OnBack();
}
