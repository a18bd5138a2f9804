/*
 * Edits a bounded byte buffer at a cursor or over a selected range, and keeps two optional child
 * elements lined up with them. An edit changes m_buffer, passes it on through HandOverText and
 * then calls SetCursorPosition, which clamps and measures against the buffer, so the buffer has to
 * change first. Cursor, selection and anchor are byte offsets into m_buffer. Moves and single
 * deletions widen to UTF-8 character boundaries, while InsertChar takes one byte at a time.
 */
#include "ui/elements/UITextInput.h"

#include "resources/fonts/ResourceFont.h"

#include <algorithm>
#include <cstring>

namespace
{
// Continuation bytes have 10 as their top bits: in the pair C3 A9, A9 masks to 80 and matches,
// while the lead byte C3 masks to C0.
bool IsUtf8ContinuationByte(char c)
{
    return (static_cast<u8>(c) & 0xC0) == 0x80;
}
} // namespace

UITextInput::UITextInput(const char* fontName, u32 size, bool scaleWithResolution, u32 maxLength)
    : UIText(nullptr, fontName, size, scaleWithResolution, 0), m_maxLength(maxLength)
{
    SetLuaClassName("UITextInput");
}

void UITextInput::OnRelease()
{
    UIText::OnRelease();
    // Swapping with a temporary gives the storage back, which clear() need not do.
    std::string().swap(m_buffer);
}

u32 UITextInput::CharacterStartAtOrBefore(u32 position) const
{
    while (position > 0 && position < GetLength() && IsUtf8ContinuationByte(m_buffer[position]))
        --position;
    return position;
}

// Steps one byte before any check, so callers first make sure `position` is below the length. A
// position inside a character also works and yields that character's end.
u32 UITextInput::CharacterEndAfter(u32 position) const
{
    ++position;
    while (position < GetLength() && IsUtf8ContinuationByte(m_buffer[position]))
        ++position;
    return position;
}

Vector UITextInput::Measure(size_t offset, size_t count) const
{
    ResourceFont* font = GetFont();
    if (!font)
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    // substr throws when the offset is past the end, so callers clamp it first; a count that is
    // too long is merely cut.
    const std::string part = m_buffer.substr(offset, count);
    Vector size;
    // Whole advances: the cursor sits where the next character starts.
    font->GetTextSize(part.c_str(), GetFontSize(), size, GetCharacterSpacing(), -1, true);
    const Vector& scale = GetTextScale();
    return Vector(size.x * scale.x, size.y * scale.y, size.z, size.w);
}

void UITextInput::SetCursorPosition(u32 position)
{
    m_cursor = std::min(position, GetLength());
    UIElement* element = m_cursorElement.Get();
    if (!element || !GetFont())
        return;
    const Vector before = Measure(0, m_cursor);
    element->SetPosition(Vector(before.x, before.y, 0.0f, 0.0f));
}

void UITextInput::SetSelection(u32 start, u32 count)
{
    start = std::min(start, GetLength());
    // Needs the clamped start, or the unsigned subtraction could wrap. With length 5, a request
    // for start 9 and count 4 becomes 5 and 0.
    count = std::min(count, GetLength() - start);
    if (UIElement* element = m_selectionElement.Get(); element && GetFont())
    {
        element->SetPosition(Vector(Measure(0, start).x, 0.0f, 0.0f, 0.0f));
        element->SetSize(Measure(start, count));
    }
    m_selectionStart = start;
    m_selectionLength = count;
}

void UITextInput::DeleteSelection(bool removeText)
{
    const u32 start = std::min(m_selectionStart, GetLength());
    const u32 count = std::min(m_selectionLength, GetLength() - start);
    if (removeText && count > 0)
    {
        m_buffer.erase(start, count);
        HandOverText();
        u32 cursor = m_cursor;
        // With bytes 2 to 4 removed (start 2, count 3), a cursor at 7 moves to 4, one at 3 falls
        // back to 2, and one at 1 stays.
        if (cursor >= start + count)
            cursor -= count;
        else if (cursor > start)
            cursor = start;
        SetCursorPosition(cursor);
    }
    SetSelection(0, 0);
    m_selectionAnchor = -1;
}

void UITextInput::Backspace()
{
    if (m_selectionLength > 0)
    {
        DeleteSelection(true);
        return;
    }
    if (m_cursor == 0 || m_cursor > GetLength())
        return;
    // The whole character before the cursor, never half of one.
    const u32 start = CharacterStartAtOrBefore(m_cursor - 1);
    // With the bytes 61 C3 A9 and the cursor at 3, start is 1, so both bytes of the last character
    // go.
    m_buffer.erase(start, m_cursor - start);
    HandOverText();
    SetCursorPosition(start);
}

void UITextInput::Delete()
{
    if (m_selectionLength > 0)
    {
        DeleteSelection(true);
        return;
    }
    if (m_cursor >= GetLength())
        return;
    m_buffer.erase(m_cursor, CharacterEndAfter(m_cursor) - m_cursor);
    HandOverText();
    // The offset stays the same; the call places the cursor element again from the changed buffer.
    SetCursorPosition(m_cursor);
}

void UITextInput::InsertChar(char character)
{
    // A zero byte would end the handed-over text early.
    if (character == '\0')
        return;
    // Comes before the capacity test, so a full field with its end selected has room again. It
    // also runs with nothing selected, to forget the anchor.
    DeleteSelection(true);
    if (m_cursor >= m_maxLength)
        return;
    m_buffer.insert(m_buffer.begin() + m_cursor, character);
    if (m_buffer.size() > m_maxLength)
        m_buffer.resize(m_maxLength);
    HandOverText();
    SetCursorPosition(m_cursor + 1);
}

void UITextInput::MoveCursor(i32 delta, bool extendSelection)
{
    if (extendSelection && m_selectionAnchor < 0)
        m_selectionAnchor = static_cast<i32>(m_cursor);
    // Signed 64-bit arithmetic lets the sum go below zero before the clamp: cursor 2 with delta -5
    // gives -3, then 0.
    const i64 target = static_cast<i64>(m_cursor) + delta;
    u32 position = static_cast<u32>(std::clamp<i64>(target, 0, GetLength()));
    // The cursor lands between characters, never inside one.
    if (delta < 0)
        position = CharacterStartAtOrBefore(position);
    else if (delta > 0 && position < GetLength() && IsUtf8ContinuationByte(m_buffer[position]))
        position = CharacterEndAfter(position);
    SetCursorPosition(position);
    if (extendSelection)
    {
        // Backspace and Delete keep the anchor when nothing is selected, so it can lie beyond a
        // shortened text. An anchor at 4 with the cursor at 1 selects 3 bytes from 1.
        const u32 anchor = std::min(static_cast<u32>(m_selectionAnchor), GetLength());
        const u32 start = std::min(m_cursor, anchor);
        SetSelection(start, std::max(m_cursor, anchor) - start);
    }
    else
    {
        SetSelection(0, 0);
        m_selectionAnchor = -1;
    }
}

void UITextInput::SetInputText(const char* text)
{
    m_buffer.clear();
    if (text)
    {
        size_t length = 0;
        while (text[length] != '\0' && length < m_maxLength)
            ++length;
        // A cut inside a character drops that character whole.
        if (text[length] != '\0')
            while (length > 0 && IsUtf8ContinuationByte(text[length]))
                --length;
        m_buffer.assign(text, length);
    }
    HandOverText();
    SetSelection(0, 0);
    m_selectionAnchor = -1;
    SetCursorPosition(GetLength());
}

void UITextInput::ReplaceChild(SafePointer<UIElement>& held, UIElement* element)
{
    UIElement* previous = held.Get();
    // Setting the same element again must not release it, since it is used again just below.
    if (previous && previous != element)
        previous->Release();
    held = element;
    if (element)
        AddChild(element);
}

void UITextInput::SetCursorElement(UIElement* element)
{
    ReplaceChild(m_cursorElement, element);
    // Attaching a cursor element also moves the cursor to the end of the text.
    SetCursorPosition(GetLength());
}

void UITextInput::SetSelectionElement(UIElement* element)
{
    ReplaceChild(m_selectionElement, element);
    SetSelection(0, 0);
}
