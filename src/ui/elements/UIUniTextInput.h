#pragma once
#include "ui/elements/UITextBase.h"

// A multi-line field the user types text into. The screen begins its input
// when a release over it is handled and ends it at the next press on the
// screen or a carriage return.
//
// This is the field's least form: it knows only whether its input is
// active. The caret, the edited text and the editing keys come with the
// text input elements; until then beginning and ending input only switch
// that state.
class UIUniTextInput : public UITextBox
{
public:
    // A text box without text, wrapping on.
    explicit UIUniTextInput(const char* fontName = nullptr, u32 size = UIText::kDefaultFontSize);

    bool IsUIUniTextInput() const override { return true; }
    // Presets applied to a subtree reach the field.
    bool StopsPresetPropagation() const override { return false; }
    // Presses and releases on the field count as handled whatever its
    // callbacks answered: a press on it never climbs to its parents.
    bool HandleEvent(UIEventData& event) override;

    // The field takes typed text from now on.
    void BeginInput();
    // The field stops taking typed text.
    void EndInput();
    bool IsInputActive() const { return m_inputActive; }
    // Ends the input of `element` when it is such a field (null: nothing).
    static void EndInputOf(UIElement* element);

private:
    bool m_inputActive = false;
};
