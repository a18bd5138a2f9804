/*
 * Runs a modal dialog that asks for a name and hands it back to its opener. Bind finds the field
 * and ties both buttons to OnButton, Open resets the last result and fills the field, and OnButton
 * leads to OnSave or straight to Close. OnSave copies the typed text into m_enteredName before
 * closing, and GetResult then points into that copy. A blank name opens a message box instead, and
 * the dialog takes text again once the message is gone.
 */
#include "game/ui/editors/DravonUIPanelSaveCustomContent.h"

#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelCustomContentParams.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"

namespace SaveCustomContentPanel
{
enum Action : u64
{
    kActionSave,
    kActionCancel,
};

// Whether the zero-terminated text holds anything but spaces.
bool HasNonSpace(const unichar* text)
{
    // A null text counts as blank. Only the plain space is skipped, so a tab is enough to make a
    // name count as filled.
    for (; text != nullptr && *text != 0; ++text)
    {
        if (*text != u' ')
            return true;
    }
    return false;
}
} // namespace SaveCustomContentPanel

void DravonUIPanelSaveCustomContent::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace SaveCustomContentPanel;
    DravonUIPanelModalDialog::Bind(screen, root);
    if (root == nullptr)
        return;
    UIElement* input = root->FindElementByName(kNameInputName);
    if (input != nullptr && input->IsUIUniTextInput())
    {
        // Stored only after the type check, because the cast itself checks nothing. Without a
        // stored field TakingInput gives null and typed keys are dropped.
        m_nameInput = static_cast<UIUniTextInput*>(input);
        m_nameInput->CreateDefaultCursor();
    }
    UIElement* save =
        root->FindButtonAndAddCallback(kSaveButtonName, this, &OnButton, UIEVENT_ACTION, kActionSave, false);
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, save);
    UIElement* cancel = root->FindButtonAndAddCallback(kCancelButtonName, this, &OnButton, UIEVENT_ACTION,
                                                       kActionCancel, false);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, cancel);
}

void DravonUIPanelSaveCustomContent::Open(DravonUIPanelParams* params)
{
    SetRootModal(true);
    DravonUIPanelModalDialog::Open(params);
    // Frees the storage that an earlier GetResult pointed into, so an opener must copy the name
    // before the dialog opens again.
    m_enteredName.Free();
    m_hasResult = false;
    // Null or another kind of params gives null here: the message keeps its text, the title key
    // becomes empty and the field starts empty.
    auto* saveParams = dynamic_cast<DravonUIPanelCustomContentSaveParams*>(params);
    UIElement* root = GetRootElement();
    UIElement* message = root != nullptr ? root->FindElementByName(kMessageName) : nullptr;
    if (saveParams != nullptr && message != nullptr && message->IsUITextBase())
        static_cast<UITextBase*>(message)->SetLocalizedText(saveParams->m_titleKey.c_str());
    m_textBoxTitleKey = saveParams != nullptr ? saveParams->m_textBoxTitleKey : NameString();
    UIUniTextInput* input = m_nameInput.Get();
    if (input == nullptr)
        return;
    const Dynarray<u16>* name = saveParams != nullptr ? &saveParams->m_defaultName : nullptr;
    // A default name counts from its first unit; one without its zero is
    // not read past its end.
    Dynarray<u16> text;
    // Works on a copy, so the closing zero added below does not change the opener's array.
    if (name != nullptr)
        text.Assign(*name);
    // The units {A, b} become {A, b, 0}, {A, 0} stays as it is, and an empty name becomes {0},
    // which is an empty text.
    if (text.Size() == 0 || text[text.Size() - 1] != 0)
        text.Add(0);
    input->SetInputText(reinterpret_cast<const unichar*>(text.Data));
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
        screen->SetActiveTextInput(input);
}

void DravonUIPanelSaveCustomContent::Close(void* pointer)
{
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    // TakingInput gives a field only when the screen exists and that field is its active input.
    // This is why `screen` is used below without a null check, and why another active input is
    // left alone.
    if (UIUniTextInput* input = TakingInput())
    {
        screen->SetActiveTextInput(nullptr);
        input->EndInput();
    }
    DravonUIPanelModalDialog::Close(pointer);
}

UIUniTextInput* DravonUIPanelSaveCustomContent::GetNameInput() const
{
    return m_nameInput.Get();
}

i64 DravonUIPanelSaveCustomContent::GetResult()
{
    // A cancelled dialog reports 0, since only OnSave sets m_hasResult.
    if (!m_hasResult || m_enteredName.Size() == 0)
        return 0;
    return static_cast<i64>(reinterpret_cast<intptr_t>(m_enteredName.Data));
}

void DravonUIPanelSaveCustomContent::OnSave()
{
    UIUniTextInput* input = m_nameInput.Get();
    const unichar* text = input != nullptr ? input->GetInputStringUnicharPtr() : nullptr;
    // Passing this test also proves that `text` is not null, which the copy loop relies on.
    if (SaveCustomContentPanel::HasNonSpace(text))
    {
        m_enteredName.Free();
        // The text is copied before Close, which ends the field's input. Typing " a" stores three
        // units: the space, the letter and the zero.
        for (const unichar* unit = text; *unit != 0; ++unit)
            m_enteredName.Add(static_cast<u16>(*unit));
        m_enteredName.Add(0);
        m_hasResult = true;
        Close(nullptr);
        return;
    }
    // The dialog is hidden while the message shows, and gives the pointer
    // to it.
    SetRootModal(false);
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeOk;
    params.m_mainText = NameString(kEmptyNameKey);
    params.CompletionTarget = this;
    params.CompletionCallback = &OnEmptyNameMessageClosed;
    // If the message box could not be opened, no closing callback will come, so the dialog is
    // restored at once. Otherwise it would be left without its modal state.
    if (GetDravonGameDelegate().OpenUIPanel(kMessageBoxPanel, &params, true) == nullptr)
        OnEmptyNameClosed();
}

// Undoes what OnSave did before the message. It runs from the message's callback, or directly when
// no message opened.
void DravonUIPanelSaveCustomContent::OnEmptyNameClosed()
{
    SetRootModal(true);
    if (UIElement* root = GetRootElement())
        root->SetVisible(true);
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (screen != nullptr && m_nameInput.Get() != nullptr)
        screen->SetActiveTextInput(m_nameInput.Get());
}

void DravonUIPanelSaveCustomContent::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace SaveCustomContentPanel;
    auto* panel = dynamic_cast<DravonUIPanelSaveCustomContent*>(target);
    if (panel == nullptr || info == nullptr)
        return;
    if (info->userData == kActionSave)
        panel->OnSave();
    else if (info->userData == kActionCancel)
        panel->Close(nullptr);
}

void DravonUIPanelSaveCustomContent::OnEmptyNameMessageClosed(SafePointerRoot* target,
                                                              DravonUIPanelResult* result)
{
    (void)result;
    if (auto* panel = dynamic_cast<DravonUIPanelSaveCustomContent*>(target))
        panel->OnEmptyNameClosed();
}
