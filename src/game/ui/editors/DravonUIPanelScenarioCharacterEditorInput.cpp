// The character editor's name field takes what the save dialog's filter
// lets through: editing keys, and typed, pasted or composed characters that
// can stand in a content file name.
#include "game/ui/editors/DravonUIPanelScenarioCharacterEditor.h"

#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelSaveCustomContent.h"
#include "ui/elements/UIUniTextInput.h"

// Passes keyboard events to the name field in two steps: TakingInput decides whether the field may
// receive anything now, then the save panel's key and character tests decide what gets through.
// The three event handlers share this path and differ in what they report back.
UIUniTextInput* DravonUIPanelScenarioCharacterEditor::GetNameInput() const
{
    return m_nameInput.Get();
}

UIUniTextInput* DravonUIPanelScenarioCharacterEditor::TakingInput() const
{
    UIUniTextInput* input = m_nameInput.Get();
    const DravonUIScreenWithPanels* screen = GetPanelScreen();
    // Typing reaches the field while it is the screen's active text input and the dweller is
    // editable.
    if (input == nullptr || screen == nullptr || screen->GetActiveTextInput() != input || !m_editable)
        return nullptr;
    return input;
}

bool DravonUIPanelScenarioCharacterEditor::ProcessKeyPressEvent(i32 key)
{
    UIUniTextInput* input = TakingInput();
    if (input != nullptr && DravonUIPanelSaveCustomContent::IsEditingKey(key))
        input->ProcessKeyPressEvent(static_cast<u32>(key));
    // The key counts as handled even when it was dropped.
    return true;
}

bool DravonUIPanelScenarioCharacterEditor::ProcessKeyCharEvent(i32 character)
{
    UIUniTextInput* input = TakingInput();
    if (input != nullptr && DravonUIPanelSaveCustomContent::IsAllowedCharacter(character))
        input->ProcessKeyCharEvent(static_cast<unichar>(character));
    return true;
}

bool DravonUIPanelScenarioCharacterEditor::ProcessTextEvent(const char16_t* text)
{
    UIUniTextInput* input = TakingInput();
    // Unlike the two handlers above, this one reports the text as unhandled when the field is not
    // taking input.
    if (input == nullptr)
        return false;
    // Refused characters are skipped one by one, so the rest of a pasted text still arrives.
    for (; text != nullptr && *text != 0; ++text)
    {
        if (DravonUIPanelSaveCustomContent::IsAllowedCharacter(static_cast<i32>(*text)))
            input->ProcessKeyCharEvent(static_cast<unichar>(*text));
    }
    return true;
}
