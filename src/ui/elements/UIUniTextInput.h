#pragma once
#include "core/weak/SafePointer.h"
#include "script/LuaUnicodeString.h"
#include "ui/elements/UITextBase.h"

#include <atomic>
#include <string>
#include <vector>

// A multi-line, word-wrapped field the user types UTF-16 text into (names of
// custom content, character bios). It does not read the keyboard: the screen
// begins its input when a release over it is handled and ends it at the next
// press or a carriage return, and game panels pass it characters and editing
// keys (window virtual-key codes). After every change the whole text is
// handed to the text box, which shows it.
//
// The caret is a child element placed through the field's own line table,
// built with the field's font and width. Editing works without a font or a
// caret (the text and the caret index stay right); only placing the caret and
// the cursor keys need both. Main thread, except _ApplySize.
class UIUniTextInput : public UITextBox
{
public:
    static constexpr i32 kDefaultMaxLength = 255;

    // A text box without text, breaking words, wrapping unless `wrap` is
    // off; room for `maxLength` UTF-16 units (negative: none).
    explicit UIUniTextInput(const char* fontName = nullptr, u32 size = UIText::kDefaultFontSize,
                            i32 maxLength = kDefaultMaxLength, bool wrap = true);

    bool IsUIUniTextInput() const override { return true; }
    // Presets applied to a subtree reach the field.
    bool StopsPresetPropagation() const override { return false; }
    // Presses and releases on the field count as handled whatever its
    // callbacks answered: a press on it never climbs to its parents.
    bool HandleEvent(UIEventData& event) override;
    void OnRelease() override;
    // Render thread: keeps the width the line table wraps at.
    void _ApplySize(const Vector& size) override;

    // The editing keys: backspace, delete, end, home and the four arrows;
    // others do nothing.
    void ProcessKeyPressEvent(u32 key);
    // Inserts `character` at the caret (any code: callers filter); nothing
    // when the field is full.
    void ProcessKeyCharEvent(unichar character);
    // Replaces the text with the first units of `text` that fit (a surrogate
    // pair is kept whole or dropped whole); the caret goes to the end. Null
    // empties the field.
    void SetInputText(const unichar* text);

    // The edited text, zero-terminated; valid until the next change.
    const unichar* GetInputStringUnicharPtr() const { return m_text.c_str(); }
    LuaUnicodeString GetInputStringLuaUnichar() const { return LuaUnicodeString(m_text.c_str()); }
    i32 GetCurrentLength() const { return static_cast<i32>(m_text.size()); }
    i32 GetMaxLength() const { return m_maxLength; }

    // Makes `element` the caret (a child of the field), releasing the
    // previous one unless it is now an ancestor of the field; null leaves the
    // field without caret. The field itself or an ancestor is refused with a
    // logged error.
    void SetCursorElement(UIElement* element);
    // A plain 6-wide caret, 0.8 of a line high, sitting on the text line;
    // hidden until the input begins.
    void CreateDefaultCursor();
    UIElement* GetCaret() const { return m_caret.Get(); }

    u32 GetCaretIndex() const { return m_caretIndex; }
    i32 GetCaretLine() const { return m_caretLine; }
    u32 GetCaretColumn() const { return m_caretColumn; }
    // Characters per line, in order; a line feed ends its line (and belongs
    // to it). Without a font the whole text is one line.
    const std::vector<i32>& GetLineLengths() const { return m_lineLengths; }

    // The caret shows and blinks (channel 3) from now on.
    void BeginInput();
    // The caret hides at once.
    void EndInput();
    bool IsInputActive() const { return m_inputActive; }
    // Ends the input of `element` when it is such a field (null: nothing).
    static void EndInputOf(UIElement* element);

private:
    bool CanPlaceCaret() const { return GetFont() != nullptr && m_caret.Get() != nullptr; }
    // The size of `count` units from `offset` in the font, times the text
    // scale; zero without a font.
    Vector Measure(size_t offset, size_t count) const;
    void RecomputeLines();
    i32 LastLine() const { return static_cast<i32>(m_lineLengths.size()) - 1; }
    u32 LineStart(i32 line) const;
    // The last column the caret may take on `line`: before its line feed,
    // when it ends with one.
    u32 LineCaretLimit(i32 line) const;
    void MoveCaretToEnd();
    void MoveCaretToIndex(u32 index);
    void MoveCaretToLineAndColumn();
    void PlaceCaret();
    void HandOverText() { SetWideText(m_text.c_str()); }

    i32 m_maxLength = kDefaultMaxLength;
    SafePointer<UIElement> m_caret;
    u32 m_caretColumn = 0;
    i32 m_caretLine = 0;
    std::vector<i32> m_lineLengths{0};
    std::u16string m_text;
    u32 m_caretIndex = 0;
    // The width the render side last applied: written there, read here.
    std::atomic<float> m_lineWidth{0.0f};
    bool m_inputActive = false;
};
