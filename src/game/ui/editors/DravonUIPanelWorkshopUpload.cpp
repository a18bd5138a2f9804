// The publish dialog's frame: binding, opening with its texts and the
// player's own items, choosing an item, confirming and the refusal
// messages. Typing is in DravonUIPanelWorkshopUploadInput.cpp, the texts'
// conversions in DravonUIPanelWorkshopUploadText.cpp.
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"

#include "game/content/DravonCustomContentManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIEditorContentList.h"
#include "game/ui/editors/DravonUIPanelCustomContentWorkshopParams.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"

#include <new>

namespace WorkshopUploadPanel
{
// The values travel as the user data of the button callbacks registered in Bind and come back in
// OnButton, whose switch decides by them.
enum Action : u64
{
    kActionPublishNew,
    kActionUpdateExisting,
    kActionBack,
};

struct VisibilityValue
{
    u32 value;
    const char* key;
};
// Bind adds the values to the visibility row in this order. The number, not the position, is what
// ends up in the result: picking friends only gives a Visibility of 1.
constexpr VisibilityValue kVisibilities[] = {
    {DravonWorkshopUploadResult::kVisibilityPublic, DravonUIPanelWorkshopUpload::kVisibilityPublicKey},
    {DravonWorkshopUploadResult::kVisibilityFriendsOnly,
     DravonUIPanelWorkshopUpload::kVisibilityFriendsOnlyKey},
    {DravonWorkshopUploadResult::kVisibilityPrivate, DravonUIPanelWorkshopUpload::kVisibilityPrivateKey},
};

// Callbacks get their target as the base type. The cast gives null for a null target or one of
// another class, and the callers then do nothing.
DravonUIPanelWorkshopUpload* PanelOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelWorkshopUpload*>(target);
}

// The type flag is checked before the static_cast, so an element that is missing or of another
// kind gives null and is skipped by the callers.
UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

// `text` (zero-terminated units, may be empty) with its zero, cut to
// `maxLength` units before it.
Dynarray<u16> Terminated(const Dynarray<u16>& text, i32 maxLength)
{
    Dynarray<u16> copy;
    // Copying stops at the array's end, at the limit or at the first zero, whichever comes first.
    // With a limit of 128, a title of 130 units gives 129 entries: 128 units and the zero. An
    // empty array gives the zero alone, so Data can be passed on as a terminated string.
    for (i32 i = 0; i < text.Size() && i < maxLength && text[i] != 0; ++i)
        copy.Add(text[i]);
    copy.Add(0);
    return copy;
}

// Only the data pointer is handed on, without a length, so `text` must end in a zero unit.
void ShowText(UIElement* element, const Dynarray<u16>& text)
{
    if (UITextBase* shown = TextOf(element))
        shown->SetTextUnicharPtr(reinterpret_cast<const unichar*>(text.Data));
}

// The input's text with its zero.
Dynarray<u16> TextOfInput(const UIUniTextInput* input)
{
    Dynarray<u16> text;
    // A missing input reads as an empty text: the array then holds just the zero and has size 1,
    // which OnConfirm refuses.
    const unichar* units = input != nullptr ? input->GetInputStringUnicharPtr() : nullptr;
    for (; units != nullptr && *units != 0; ++units)
        text.Add(static_cast<u16>(*units));
    text.Add(0);
    return text;
}
constexpr ListButtonRelease kOtherButtonsRelease{.enabledPreset = true, .descendants = true};
} // namespace WorkshopUploadPanel

DravonUIPanelController* CreateDravonUIPanelWorkshopUpload()
{
    // Gives null instead of throwing when the memory runs out, so the caller has to check.
    return new (std::nothrow) DravonUIPanelWorkshopUpload();
}

DravonUIPanelWorkshopUpload::DravonUIPanelWorkshopUpload()
{
    m_settings.SetShoulderHints(true);
    m_settings.SetListener(this);
}

void DravonUIPanelWorkshopUpload::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace WorkshopUploadPanel;
    DravonUIPanelModalDialog::Bind(screen, root);
    // Without a root the element pointers stay unset by this call. The other methods test each
    // pointer before use, so a layout that lacks an element only loses that element's function.
    if (root == nullptr)
        return;
    m_itemTitleText = root->FindElementByName(kItemTitleName);
    m_itemDescriptionText = root->FindElementByName(kItemDescriptionName);
    // Indexed by the field constants: the title must stay at 0 and the description at 1, as in
    // m_inputs.
    const char* inputNames[2] = {kTitleInputName, kDescriptionInputName};
    for (i32 field = kTitleField; field <= kDescriptionField; ++field)
    {
        UIElement* input = root->FindElementByName(inputNames[field]);
        m_inputs[field] =
            input != nullptr && input->IsUIUniTextInput() ? static_cast<UIUniTextInput*>(input) : nullptr;
        if (UIUniTextInput* field_input = m_inputs[field].Get())
            field_input->CreateDefaultCursor();
    }
    UIElement* list = root->FindElementByName(kContentListName);
    // Kept only if it is a layout. Otherwise FillList and OnItemSelected return early and no
    // existing item can be chosen.
    m_contentList = list != nullptr && list->IsUILayout() ? list : nullptr;
    UIElement* scroll = root->FindElementByName(kScrollName);
    if (scroll != nullptr && scroll->IsUIScrollPane())
        AddScrollTarget(scroll);

    UIElement* publish = root->FindButtonAndAddCallback(kPublishNewButtonName, this, &OnButton,
                                                        UIEVENT_ACTION, kActionPublishNew, false);
    RegisterNavigationButton(GAMEPAD_ACTION_Y, publish);
    // Kept in a member, unlike the other buttons, because FillList and OnItemSelected switch it
    // off and on with the selection.
    m_updateButton = root->FindButtonAndAddCallback(kUpdateButtonName, this, &OnButton, UIEVENT_ACTION,
                                                    kActionUpdateExisting, false);
    RegisterNavigationButton(GAMEPAD_ACTION_X, m_updateButton.Get());
    UIElement* back =
        root->FindButtonAndAddCallback(kBackButtonName, this, &OnButton, UIEVENT_ACTION, kActionBack, false);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);
    // The field number is the callback's user data; OnFieldHighlightEvent passes it to
    // OnFieldHighlighted, which uses it as the index into m_inputs.
    root->FindElementAndAddCallback(kTitleElementName, this, &OnFieldHighlightEvent, UIEVENT_ONHIGHLIGHT,
                                    static_cast<u64>(kTitleField), false);
    root->FindElementAndAddCallback(kDescriptionElementName, this, &OnFieldHighlightEvent,
                                    UIEVENT_ONHIGHLIGHT, static_cast<u64>(kDescriptionField), false);

    // Rows of an earlier Bind go first, so binding again starts from an empty set of settings.
    m_settings.Clear();
    if (m_settings.AddSettingForElement(root->FindElementByName(kVisibilityRowName), kVisibilityRow,
                                        kVisibilityTitleKey, true) != nullptr)
    {
        for (const VisibilityValue& visibility : kVisibilities)
            m_settings.AddValue(kVisibilityRow, static_cast<i32>(visibility.value), visibility.key);
        m_settings.SetValue(kVisibilityRow, static_cast<i32>(DravonWorkshopUploadResult::kVisibilityPublic),
                            true);
    }
}

void DravonUIPanelWorkshopUpload::Open(DravonUIPanelParams* params)
{
    using namespace WorkshopUploadPanel;
    SetRootModal(true);
    DravonUIPanelModalDialog::Open(params);
    m_result.Title.Free();
    m_result.Description.Free();
    // Null here means "not confirmed". Only OnConfirm sets it, so closing with Back gives a result
    // of 0. ItemIndex and Visibility need no reset, as OnConfirm writes both before it sets the
    // pointer.
    m_resultPointer = nullptr;
    m_selectedItemIndex = DravonWorkshopUploadResult::kNewItem;

    // Null when the parameters are missing or of another class. The dialog then opens with an
    // empty message, empty texts and an empty list.
    auto* workshopParams = dynamic_cast<DravonUIPanelCustomContentWorkshopParams*>(params);
    UIElement* root = GetRootElement();
    if (UITextBase* message = TextOf(menupanels::Find(root, kMessageName)))
        message->SetLocalizedText(workshopParams != nullptr ? workshopParams->m_messageKey.c_str() : "");
    const Dynarray<u16> none;
    const Dynarray<u16> title =
        Terminated(workshopParams != nullptr ? workshopParams->m_title : none, kMaxTitleLength);
    const Dynarray<u16> description =
        Terminated(workshopParams != nullptr ? workshopParams->m_description : none, kMaxDescriptionLength);
    if (UIUniTextInput* input = GetTitleInput())
        input->SetInputText(reinterpret_cast<const unichar*>(title.Data));
    ShowText(m_itemTitleText.Get(), title);
    if (UIUniTextInput* input = GetDescriptionInput())
        input->SetInputText(reinterpret_cast<const unichar*>(description.Data));
    ShowText(m_itemDescriptionText.Get(), description);
    m_settings.SetValue(kVisibilityRow, static_cast<i32>(DravonWorkshopUploadResult::kVisibilityPublic),
                        true);

    const DynarraySafe<NameString> noKinds;
    FillList(workshopParams != nullptr ? workshopParams->m_contentKinds : noKinds);
    // Called by hand because the mode may have changed before the dialog opened: the shoulder
    // hints must match the current one from the start.
    OnInputModeChanged(GetDravonGameDelegate().GetDelegateInput().GetInputMode());
    // Typing starts in the title, the opener's own typing ended.
    StopTyping();
    // Has to follow StopTyping, which clears the screen's active input whoever owns it. In the
    // other order the title would lose the typing at once.
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (screen != nullptr && GetTitleInput() != nullptr)
        screen->SetActiveTextInput(GetTitleInput());
}

void DravonUIPanelWorkshopUpload::FillList(const DynarraySafe<NameString>& kinds)
{
    using namespace WorkshopUploadPanel;
    // Stays off until an item is chosen. Until then m_selectedItemIndex is kNewItem (-1), and an
    // update confirmed with it would ask for a new item instead.
    if (UIElement* update = m_updateButton.Get())
        update->SetEnable(false);
    UIElement* list = m_contentList.Get();
    if (list == nullptr)
        return;
    list->DeleteChildren();
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    Dynarray<WorkshopItemEntry> entries;
    // Without a content kind nothing is offered: an item of another kind
    // must never be overwritten by this upload.
    if (manager != nullptr && !kinds.IsEmpty())
        manager->ListWorkshopItems(kinds, entries);
    for (const WorkshopItemEntry& entry : entries)
    {
        // The listing can hold items of other users; just the player's own are offered for
        // updating.
        if (entry.OwnedByUser == 0)
            continue;
        UIElement* button = CreateContentListButton(list);
        if (button == nullptr)
            continue;
        if (UITextBase* title = TextOf(button->FindElementByName(kContentTitleName)))
        {
            const Dynarray<u16> text = WorkshopTextFromUtf8(entry.Title, WorkshopItem::kTitleCapacity);
            title->SetTextUnicharPtr(reinterpret_cast<const unichar*>(text.Data));
        }
        // Going through u32 keeps the upper half of the user value zero. OnItemSelected reverses
        // the casts, so an index of 7 is stored as 7 and read back as 7.
        button->SetUserValue(static_cast<u64>(static_cast<u32>(entry.ItemIndex)));
        button->AddEventCallbackToSelf(this, &OnContentSelectEvent, UIEVENT_ONSELECT, 0, false);
        list->AddChild(button);
    }
    // Runs once after the loop, when the list has its final set of buttons.
    RelayoutContentList(m_contentList.Get());
}

void DravonUIPanelWorkshopUpload::OnItemSelected(UIElement* button)
{
    UIElement* list = m_contentList.Get();
    // Only direct children of the list carry an item index as their user value. An event from
    // another element would otherwise be read as an index.
    if (button == nullptr || list == nullptr || button->GetParent() != list)
        return;
    UnselectOtherListButtons(list, button, WorkshopUploadPanel::kOtherButtonsRelease);
    m_selectedItemIndex = static_cast<i32>(static_cast<u32>(button->GetUserValue()));
    DravonCustomContentManager* manager = GetCurrentCustomContentManager();
    // Looked up afresh at each selection, since the item may have gone after the list was filled.
    // A missing manager counts the same as a missing item.
    const WorkshopItem* item =
        manager != nullptr ? manager->GetWorkshopHelper().GetItem(m_selectedItemIndex) : nullptr;
    if (item == nullptr)
    {
        // The service no longer reports it: it cannot be updated.
        if (UIElement* update = m_updateButton.Get())
            update->SetEnable(false);
    }
    else
    {
        // The item's present texts and visibility replace what was typed, so an update starts from
        // what is published and the player edits from there.
        const Dynarray<u16> title = WorkshopTextFromUtf8(item->Title, WorkshopItem::kTitleCapacity);
        const Dynarray<u16> description =
            WorkshopTextFromUtf8(item->Description, WorkshopItem::kDescriptionCapacity);
        if (UIUniTextInput* input = GetTitleInput())
            input->SetInputText(reinterpret_cast<const unichar*>(title.Data));
        if (UIUniTextInput* input = GetDescriptionInput())
            input->SetInputText(reinterpret_cast<const unichar*>(description.Data));
        m_settings.SetValue(kVisibilityRow, item->Visibility, false);
        if (UIElement* update = m_updateButton.Get())
            update->SetEnable(true);
    }
    // Ends the typing in both cases; it goes on once a field is highlighted again.
    StopTyping();
}

void DravonUIPanelWorkshopUpload::OnConfirm(i32 itemIndex)
{
    using namespace WorkshopUploadPanel;
    const Dynarray<u16> title = TextOfInput(GetTitleInput());
    const Dynarray<u16> description = TextOfInput(GetDescriptionInput());
    // The size includes the closing zero: an empty text has size 1, "A" has size 2. The title is
    // tested first, so with both texts empty only the title's message appears.
    if (title.Size() <= 1)
    {
        ShowMessage(kEmptyNameKey);
        return;
    }
    if (description.Size() <= 1)
    {
        ShowMessage(kEmptyDescriptionKey);
        return;
    }
    m_result.ItemIndex = itemIndex;
    m_result.Visibility = static_cast<u32>(m_settings.GetValue(kVisibilityRow));
    m_result.Title.Assign(title);
    m_result.Description.Assign(description);
    // Set before Close, so that GetResult already gives the confirmed data to whoever asks while
    // or after the dialog closes.
    m_resultPointer = &m_result;
    Close(nullptr);
}

void DravonUIPanelWorkshopUpload::ShowMessage(const char* key)
{
    StopTyping();
    // The dialog stays shown behind the message, which takes the pointer.
    SetRootModal(false);
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeOk;
    params.m_mainText = NameString(key);
    params.CompletionTarget = this;
    params.CompletionCallback = &OnMessageResult;
    // If the box cannot be opened, no completion callback will come, so the dialog is made modal
    // again right here.
    if (GetDravonGameDelegate().OpenUIPanel(kMessageBoxPanel, &params, false) == nullptr)
        OnMessageClosed();
}

void DravonUIPanelWorkshopUpload::OnMessageClosed()
{
    SetRootModal(true);
    if (UIElement* root = GetRootElement())
        root->SetVisible(true);
}

void DravonUIPanelWorkshopUpload::Close(void* pointer)
{
    // Back and confirm both pass through here, so the screen is not left with an active text input
    // inside a closed dialog.
    StopTyping();
    DravonUIPanelModalDialog::Close(pointer);
}

i64 DravonUIPanelWorkshopUpload::GetResult()
{
    // Points into the panel's own m_result: the receiver must not delete it, and must copy the
    // texts if it needs them after the next Open, which frees them.
    return static_cast<i64>(reinterpret_cast<intptr_t>(m_resultPointer));
}

void DravonUIPanelWorkshopUpload::OnInputModeChanged(u32 mode)
{
    using namespace WorkshopUploadPanel;
    m_settings.ShowShoulderHints(mode);
    // Every panel hears the change, open or not: only the dialog's own
    // typing ends.
    if (TypingInput() != nullptr)
        StopTyping();
    UIElement* root = GetRootElement();
    // Cleared in any case, even when the active input belongs to another panel, so that neither
    // field keeps the highlight of the previous mode.
    for (const char* name : {kTitleElementName, kDescriptionElementName})
    {
        if (UIElement* element = menupanels::Find(root, name))
            element->SetHighlight(false);
    }
}

void DravonUIPanelWorkshopUpload::ProcessInput()
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    auto pressed = [&input](u32 button)
    {
        if (!input.IsPadButtonPressedForTheFirstTime(button, DravonDelegateInput::kAnyPad))
            return false;
        // The press is consumed so that later readers of the same input, such as the base's
        // ProcessInput below, do not act on it a second time.
        input.ConsumePadButton(button, DravonDelegateInput::kAnyPad);
        return true;
    };
    // At most one step per call. If both shoulders go down together, the right one wins and the
    // left press is not even queried or consumed.
    if (pressed(kPadRightShoulder))
        m_settings.ClickRight(kVisibilityRow);
    else if (pressed(kPadLeftShoulder))
        m_settings.ClickLeft(kVisibilityRow);
    DravonUIPanelModalDialog::ProcessInput();
}

// Nothing to follow here: OnConfirm reads the row's value when it is needed.
void DravonUIPanelWorkshopUpload::OnSettingChanged(u32, i32) {}

// Called by the settings helper as its listener; the click itself is the screen's work, and
// without a screen nothing happens.
void DravonUIPanelWorkshopUpload::SimulateClick(UIElement* element)
{
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
        screen->SimulateClick(element);
}

void DravonUIPanelWorkshopUpload::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace WorkshopUploadPanel;
    DravonUIPanelWorkshopUpload* panel = PanelOf(target);
    if (panel == nullptr || info == nullptr)
        return;
    switch (static_cast<Action>(info->userData))
    {
    case kActionPublishNew:
        panel->OnPublishNew();
        break;
    case kActionUpdateExisting:
        panel->OnUpdateExisting();
        break;
    case kActionBack:
        // Closing without OnConfirm leaves m_resultPointer null, which the opener sees as a result
        // of 0.
        panel->Close(nullptr);
        break;
    }
}

void DravonUIPanelWorkshopUpload::OnContentSelectEvent(SafePointerRoot* target, UIEventInfo* info)
{
    // Missing event info is passed on as a null button, which OnItemSelected ignores, leaving the
    // selection as it was.
    if (DravonUIPanelWorkshopUpload* panel = WorkshopUploadPanel::PanelOf(target))
        panel->OnItemSelected(info != nullptr ? info->element : nullptr);
}

void DravonUIPanelWorkshopUpload::OnFieldHighlightEvent(SafePointerRoot* target, UIEventInfo* info)
{
    // -1 is no field: OnFieldHighlighted then ends the current typing and starts none.
    if (DravonUIPanelWorkshopUpload* panel = WorkshopUploadPanel::PanelOf(target))
        panel->OnFieldHighlighted(info != nullptr ? static_cast<i32>(info->userData) : -1);
}

// The box's own result is ignored: it has just an OK mode, and closing it brings the dialog back
// with its texts.
void DravonUIPanelWorkshopUpload::OnMessageResult(SafePointerRoot* target, DravonUIPanelResult*)
{
    if (DravonUIPanelWorkshopUpload* panel = WorkshopUploadPanel::PanelOf(target))
        panel->OnMessageClosed();
}
