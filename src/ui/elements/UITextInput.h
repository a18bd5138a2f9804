#pragma once
#include "core/weak/SafePointer.h"
#include "ui/elements/UITextBase.h"

#include <string>

// A single-line field of narrow (UTF-8) text with a cursor and a selection,
// used by the developer console. Positions count bytes. It does not read the
// keyboard: its owner passes characters and edits. After every change the
// whole buffer is handed to the text, which shows it.
//
// The cursor element and the selection element are children of the field,
// placed with the field's font; without a font (or without the element) the
// text is still edited but nothing is placed. Main thread.
class UITextInput : public UIText
{
public:
    static constexpr u32 kDefaultMaxLength = 255;

    // A text without text and without a character limit of its own; room
    // for `maxLength` bytes.
    explicit UITextInput(const char* fontName = nullptr, u32 size = kDefaultFontSize,
                         bool scaleWithResolution = true, u32 maxLength = kDefaultMaxLength);

    bool IsUITextInput() const override { return true; }
    // Presets applied to a subtree stop at the field.
    bool StopsPresetPropagation() const override { return true; }
    void OnRelease() override;

    // Replaces the selection by `character`; in a full field the last
    // character is pushed out. Nothing for a zero byte, or when the cursor
    // stands at the capacity.
    void InsertChar(char character);
    // The selection, else the character (all its UTF-8 bytes) before the
    // cursor.
    void Backspace();
    // The selection, else the character at the cursor.
    void Delete();
    // With `removeText`, removes the selected characters (the cursor keeps
    // its place in the text around them); always clears the selection and
    // forgets the shift anchor.
    void DeleteSelection(bool removeText);
    // Moves the cursor by `delta` bytes (kept inside the text), on to the
    // next character boundary in that direction. With
    // `extendSelection` the selection spans from where the shift-move began
    // to the cursor; without it the selection is cleared.
    void MoveCursor(i32 delta, bool extendSelection);
    // Places the cursor (kept inside the text).
    void SetCursorPosition(u32 position);
    // Both kept inside the text.
    void SetSelection(u32 start, u32 count);
    // Replaces the text with the bytes of `text` that fit, cut on a
    // character boundary; the cursor goes to the end and the selection is
    // cleared. Null empties the field.
    void SetInputText(const char* text);
    // Make `element` the cursor or selection element (a child of the
    // field), releasing the previous one; null leaves the field without.
    void SetCursorElement(UIElement* element);
    void SetSelectionElement(UIElement* element);

    const char* GetInputText() const { return m_buffer.c_str(); }
    u32 GetLength() const { return static_cast<u32>(m_buffer.size()); }
    u32 GetMaxLength() const { return m_maxLength; }
    u32 GetCursor() const { return m_cursor; }
    u32 GetSelectionStart() const { return m_selectionStart; }
    u32 GetSelectionLength() const { return m_selectionLength; }
    i32 GetSelectionAnchor() const { return m_selectionAnchor; }
    UIElement* GetCursorElement() const { return m_cursorElement.Get(); }
    UIElement* GetSelectionElement() const { return m_selectionElement.Get(); }

private:
    // The start of the UTF-8 character that holds byte `position` (the
    // length itself stays).
    u32 CharacterStartAtOrBefore(u32 position) const;
    // Where the character after the one starting at `position` starts.
    u32 CharacterEndAfter(u32 position) const;
    // The size of `count` bytes from `offset` in the font, times the text
    // scale; zero without a font.
    Vector Measure(size_t offset, size_t count) const;
    void HandOverText() { SetNarrowText(m_buffer.c_str()); }
    // Releases `held` unless it is `element`, then links `element` as a
    // child and holds it.
    void ReplaceChild(SafePointer<UIElement>& held, UIElement* element);

    std::string m_buffer;
    u32 m_maxLength = kDefaultMaxLength;
    u32 m_cursor = 0;
    u32 m_selectionStart = 0;
    u32 m_selectionLength = 0;
    i32 m_selectionAnchor = -1;
    SafePointer<UIElement> m_cursorElement;
    SafePointer<UIElement> m_selectionElement;
};
