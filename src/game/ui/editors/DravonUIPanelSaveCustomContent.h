#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/editors/DravonUIPanelModalDialog.h"
#include "platform/Types.h"

class UIUniTextInput;
struct UIEventInfo;

// The name entry an editor saves under ("SaveCustomContent", root
// "SAVE_DIALOG" of "UI/ScenarioEditorUI"): the "NAME_INPUT" field starts
// with the opener's default name (DravonUIPanelCustomContentSaveParams) and
// is the panel screen's active text input while the dialog is open.
// "BUTTON_SAVE" closes with the entered name unless it is empty or only
// spaces, which is refused with "UI/ScenarioEditor/Messages/EmptyName" (the
// dialog hidden while the message shows, the entry resuming after it);
// "BUTTON_CANCEL" and the back key close with none. Spaces are kept as
// typed, a leading one included.
//
// Only what can stand in a content file name reaches the field: typed and
// pasted characters that pass DravonCustomContentManager::IsCharacterAllowedInFileName,
// and of the key presses (virtual-key codes) only the editing keys
// backspace, delete and the four arrows.
//
// The result (GetResult) is the entered name (const u16*, zero-terminated,
// owned by the dialog and valid until it opens again) as i64, or 0.
// Main thread only.
class DravonUIPanelSaveCustomContent : public DravonUIPanelModalDialog
{
public:
    static constexpr const char* kMessageName = "MESSAGE";
    static constexpr const char* kNameInputName = "NAME_INPUT";
    static constexpr const char* kSaveButtonName = "BUTTON_SAVE";
    static constexpr const char* kCancelButtonName = "BUTTON_CANCEL";
    static constexpr const char* kEmptyNameKey = "UI/ScenarioEditor/Messages/EmptyName";
    static constexpr const char* kMessageBoxPanel = "MessageBox";

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Root modal, the base Open, no entered name and no result, the title,
    // the field filled with the default name and made the active text
    // input.
    void Open(DravonUIPanelParams* params) override;
    // The field stops being the active text input, then the modal Close.
    void Close(void* pointer) override;
    i64 GetResult() override;
    // The text filter; both always answer handled.
    bool ProcessKeyPressEvent(i32 key) override;
    bool ProcessKeyCharEvent(i32 character) override;
    // Pasted or composed text: each unit that passes the character test, in
    // order, while the field has room.
    bool ProcessTextEvent(const char16_t* text) override;

    void OnSave();
    // The empty-name message closed: the dialog modal, shown and taking
    // text again.
    void OnEmptyNameClosed();

    // Whether the key press (a virtual-key code) may reach the field.
    static bool IsEditingKey(i32 key);
    // Whether the typed or pasted character may reach the field.
    static bool IsAllowedCharacter(i32 character);

    UIUniTextInput* GetNameInput() const;
    const NameString& GetTextBoxTitleKey() const { return m_textBoxTitleKey; }

private:
    // The field is the panel screen's active text input: keys may reach it.
    UIUniTextInput* TakingInput() const;

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnEmptyNameMessageClosed(SafePointerRoot* target, DravonUIPanelResult* result);

    // The name as entered, zero-terminated; empty until a save succeeds.
    Dynarray<u16> m_enteredName;
    bool m_hasResult = false;
    SafePointer<UIUniTextInput> m_nameInput;
    NameString m_textBoxTitleKey;
};
