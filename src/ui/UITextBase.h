#pragma once
#include "ui/UIElement.h"

#include <string>

// An element that shows text. Main thread.
class UITextBase : public UIElement
{
public:
    UITextBase() = default;

    // Replaces the text with the zero-terminated UTF-16 text; null empties it.
    void SetTextUnicharPtr(const unichar* text);
    // Appends UTF-8 text (device and button names come as UTF-8); ill-formed
    // sequences become U+FFFD.
    void AppendText(const char* text);
    const std::u16string& GetText() const { return m_text; }

private:
    std::u16string m_text;
};
