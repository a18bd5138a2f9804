// The publish dialog's typing: keys, characters and pasted text go to the
// input that is the panel screen's active text input; highlighting a
// field's element makes its input the active one.
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"

#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelSaveCustomContent.h"
#include "ui/elements/UIUniTextInput.h"

namespace WorkshopUploadInput
{
// Any character but the control ones: a title or description is free text,
// and a carriage return ends the typing (the screen's own rule).
bool IsTextCharacter(i32 character)
{
    return character >= 0x20 && character != 0x7F && character <= 0xFFFF;
}
} // namespace WorkshopUploadInput

UIUniTextInput* DravonUIPanelWorkshopUpload::GetTitleInput() const
{
    return m_inputs[kTitleField].Get();
}

UIUniTextInput* DravonUIPanelWorkshopUpload::GetDescriptionInput() const
{
    return m_inputs[kDescriptionField].Get();
}

UIUniTextInput* DravonUIPanelWorkshopUpload::TypingInput() const
{
    const DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (screen == nullptr)
        return nullptr;
    for (const SafePointer<UIUniTextInput>& input : m_inputs)
    {
        if (input.Get() != nullptr && screen->GetActiveTextInput() == input.Get())
            return input.Get();
    }
    return nullptr;
}

void DravonUIPanelWorkshopUpload::StopTyping()
{
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    UIUniTextInput* input = screen != nullptr ? screen->GetActiveTextInput() : nullptr;
    if (input == nullptr)
        return;
    input->EndInput();
    screen->SetActiveTextInput(nullptr);
}

void DravonUIPanelWorkshopUpload::OnFieldHighlighted(i32 field)
{
    StopTyping();
    if (field != kTitleField && field != kDescriptionField)
        return;
    UIUniTextInput* input = m_inputs[field].Get();
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (input == nullptr || screen == nullptr)
        return;
    screen->SetActiveTextInput(input);
    input->BeginInput();
}

bool DravonUIPanelWorkshopUpload::ProcessKeyPressEvent(i32 key)
{
    UIUniTextInput* input = TypingInput();
    if (input != nullptr && DravonUIPanelSaveCustomContent::IsEditingKey(key))
        input->ProcessKeyPressEvent(static_cast<u32>(key));
    return true;
}

bool DravonUIPanelWorkshopUpload::ProcessKeyCharEvent(i32 character)
{
    UIUniTextInput* input = TypingInput();
    if (input != nullptr && WorkshopUploadInput::IsTextCharacter(character))
        input->ProcessKeyCharEvent(static_cast<unichar>(character));
    return true;
}

bool DravonUIPanelWorkshopUpload::ProcessTextEvent(const char16_t* text)
{
    UIUniTextInput* input = TypingInput();
    if (input == nullptr || text == nullptr)
        return true;
    for (; *text != 0; ++text)
    {
        if (WorkshopUploadInput::IsTextCharacter(static_cast<i32>(*text)))
            input->ProcessKeyCharEvent(static_cast<unichar>(*text));
    }
    return true;
}
