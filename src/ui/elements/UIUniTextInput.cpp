#include "ui/elements/UIUniTextInput.h"

UIUniTextInput::UIUniTextInput(const char* fontName, u32 size)
    : UITextBox(nullptr, fontName, size, true, true)
{
    SetLuaClassName("UIUniTextInput");
}

bool UIUniTextInput::HandleEvent(UIEventData& event)
{
    const bool handled = UITextBox::HandleEvent(event);
    return handled || event.kind == UIEVENT_MOUSEDOWN || event.kind == UIEVENT_MOUSEUP;
}

// The caret shows and blinks here once the field has one.
void UIUniTextInput::BeginInput()
{
    m_inputActive = true;
}

// The caret hides here once the field has one.
void UIUniTextInput::EndInput()
{
    m_inputActive = false;
}

void UIUniTextInput::EndInputOf(UIElement* element)
{
    if (element && element->IsUIUniTextInput())
        static_cast<UIUniTextInput*>(element)->EndInput();
}
