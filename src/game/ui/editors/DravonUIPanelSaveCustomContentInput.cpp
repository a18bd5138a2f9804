// The save dialog's text filter: only what can stand in a content file
// name reaches the name field.
#include "game/ui/editors/DravonUIPanelSaveCustomContent.h"

#include "game/content/DravonCustomContentManager.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "platform/window/VirtualKeys.h"
#include "ui/elements/UIUniTextInput.h"

// Keys outside this list, such as Enter or Tab, are not passed on to the field.
bool DravonUIPanelSaveCustomContent::IsEditingKey(i32 key)
{
    switch (key)
    {
    case platform::kVkBack:
    case platform::kVkDelete:
    case platform::kVkLeft:
    case platform::kVkUp:
    case platform::kVkRight:
    case platform::kVkDown:
        return true;
    default:
        return false;
    }
}

bool DravonUIPanelSaveCustomContent::IsAllowedCharacter(i32 character)
{
    // The sign is tested before the cast, because -1 would turn into 4294967295 and reach the file
    // name test as a huge character.
    return character >= 0 &&
           DravonCustomContentManager::IsCharacterAllowedInFileName(static_cast<u32>(character));
}

// Checked anew for every event, so keys stop reaching the field as soon as another input, or none,
// is active on the screen.
UIUniTextInput* DravonUIPanelSaveCustomContent::TakingInput() const
{
    UIUniTextInput* input = m_nameInput.Get();
    const DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (input == nullptr || screen == nullptr || screen->GetActiveTextInput() != input)
        return nullptr;
    return input;
}

bool DravonUIPanelSaveCustomContent::ProcessKeyPressEvent(i32 key)
{
    UIUniTextInput* input = TakingInput();
    if (input != nullptr && IsEditingKey(key))
        input->ProcessKeyPressEvent(static_cast<u32>(key));
    // Also true for keys that were dropped, so the caller sees them as handled.
    return true;
}

bool DravonUIPanelSaveCustomContent::ProcessKeyCharEvent(i32 character)
{
    UIUniTextInput* input = TakingInput();
    if (input != nullptr && IsAllowedCharacter(character))
        input->ProcessKeyCharEvent(static_cast<unichar>(character));
    return true;
}

bool DravonUIPanelSaveCustomContent::ProcessTextEvent(const char16_t* text)
{
    UIUniTextInput* input = TakingInput();
    if (input == nullptr || text == nullptr)
        return true;
    // Units are tested one at a time. A character outside the basic plane comes as two surrogate
    // units, and each has to pass by itself; a refused unit is skipped and the rest of the text
    // still goes in.
    for (; *text != 0; ++text)
    {
        if (IsAllowedCharacter(static_cast<i32>(*text)))
            input->ProcessKeyCharEvent(static_cast<unichar>(*text));
    }
    return true;
}
