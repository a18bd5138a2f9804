#include "ui/elements/UIUniTextInput.h"

#include "core/log/GameConsole.h"
#include "platform/window/VirtualKeys.h"
#include "resources/fonts/ResourceFont.h"
#include "ui/UIEvent.h"
#include "ui/actions/UIActionKinds.h"

#include <algorithm>

namespace
{
// The caret blinks on its own channel so that the field's other actions on
// the caret never stop it.
constexpr u32 kCaretBlinkChannel = 3;
constexpr float kCaretBlinkSeconds = 0.3f;
constexpr u32 kCaretBlinkFlags = UIACTIONFLAG_REPEAT | UIACTIONFLAG_INVHALFSINE;
constexpr float kDefaultCaretWidth = 6.0f;
constexpr float kDefaultCaretHeightOfLine = 0.8f;

bool IsWordSeparator(unichar c)
{
    return c == 0 || c == u'\t' || c == u'\n' || c == u' ';
}

bool IsInputHighSurrogate(unichar c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
} // namespace

UIUniTextInput::UIUniTextInput(const char* fontName, u32 size, i32 maxLength, bool wrap)
    : UITextBox(nullptr, fontName, size, wrap, true), m_maxLength(std::max(maxLength, 0))
{
    SetLuaClassName("UIUniTextInput");
    // No command has been posted yet: the render side's initial width is
    // still safe to read here.
    m_lineWidth.store(RenderState().size.x, std::memory_order_relaxed);
}

bool UIUniTextInput::HandleEvent(UIEventData& event)
{
    const bool handled = UITextBox::HandleEvent(event);
    return handled || event.kind == UIEVENT_MOUSEDOWN || event.kind == UIEVENT_MOUSEUP;
}

void UIUniTextInput::OnRelease()
{
    UITextBox::OnRelease();
    std::u16string().swap(m_text);
}

void UIUniTextInput::_ApplySize(const Vector& size)
{
    UITextBox::_ApplySize(size);
    m_lineWidth.store(size.x, std::memory_order_relaxed);
}

Vector UIUniTextInput::Measure(size_t offset, size_t count) const
{
    ResourceFont* font = GetFont();
    if (!font)
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    const std::u16string part = m_text.substr(offset, count);
    Vector size;
    // Whole advances: the widths of consecutive parts add up to the width of
    // their sum, so the caret sits where the next character starts.
    font->GetTextSizeW(part.c_str(), GetFontSize(), size, GetCharacterSpacing(), -1, true);
    const Vector& scale = GetTextScale();
    return Vector(size.x * scale.x, size.y * scale.y, size.z, size.w);
}

// Words go to the next line when they do not fit behind the line's other
// words; a word wider than the field is broken before the character that
// would make it overflow, so that no line (but one of a single character
// wider than the field) is wider than the field. A line feed ends its line.
void UIUniTextInput::RecomputeLines()
{
    m_lineLengths.clear();
    const size_t length = m_text.size();
    if (!GetFont())
    {
        m_lineLengths.push_back(static_cast<i32>(length));
        return;
    }
    const float limit = m_lineWidth.load(std::memory_order_relaxed);
    i32 lineCount = 0;
    float lineWidth = 0.0f;
    size_t wordStart = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        const unichar c = i < length ? m_text[i] : 0;
        if (IsWordSeparator(c))
        {
            const size_t end = c == 0 ? i : i + 1;
            if (end > wordStart)
            {
                const float width = Measure(wordStart, end - wordStart).x;
                if (lineWidth + width > limit && lineWidth > 0.0f)
                {
                    m_lineLengths.push_back(lineCount);
                    lineCount = 0;
                    lineWidth = 0.0f;
                }
                lineCount += static_cast<i32>(end - wordStart);
                lineWidth += width;
                wordStart = end;
            }
            if (c == u'\n')
            {
                m_lineLengths.push_back(lineCount);
                lineCount = 0;
                lineWidth = 0.0f;
            }
            if (c == 0)
                break;
            continue;
        }
        if (Measure(wordStart, i + 1 - wordStart).x <= limit)
            continue;
        // The word so far does not fit even on a line of its own.
        if (lineCount > 0)
        {
            m_lineLengths.push_back(lineCount);
            lineCount = 0;
            lineWidth = 0.0f;
        }
        if (i > wordStart)
        {
            m_lineLengths.push_back(static_cast<i32>(i - wordStart));
            wordStart = i;
        }
        if (Measure(i, 1).x > limit)
        {
            m_lineLengths.push_back(1);
            wordStart = i + 1;
        }
    }
    m_lineLengths.push_back(lineCount);
}

u32 UIUniTextInput::LineStart(i32 line) const
{
    u32 start = 0;
    for (i32 k = 0; k < line && k < static_cast<i32>(m_lineLengths.size()); ++k)
        start += static_cast<u32>(m_lineLengths[k]);
    return start;
}

u32 UIUniTextInput::LineCaretLimit(i32 line) const
{
    if (line < 0 || line >= static_cast<i32>(m_lineLengths.size()))
        return 0;
    const u32 length = static_cast<u32>(m_lineLengths[line]);
    const u32 end = LineStart(line) + length;
    if (length > 0 && end <= m_text.size() && m_text[end - 1] == u'\n')
        return length - 1;
    return length;
}

void UIUniTextInput::MoveCaretToEnd()
{
    m_caretIndex = static_cast<u32>(m_text.size());
    m_caretLine = std::max(LastLine(), 0);
    m_caretColumn = LineCaretLimit(m_caretLine);
    PlaceCaret();
}

// An index at the boundary of two lines lands at the end of the earlier
// line, unless that line ends with a line feed: the caret never stands behind
// a line feed on its own line.
void UIUniTextInput::MoveCaretToIndex(u32 index)
{
    m_caretIndex = std::min(index, static_cast<u32>(m_text.size()));
    u32 sum = 0;
    for (i32 line = 0; line <= LastLine(); ++line)
    {
        const u32 start = sum;
        sum += static_cast<u32>(m_lineLengths[line]);
        const bool endsWithLineFeed = LineCaretLimit(line) < static_cast<u32>(m_lineLengths[line]);
        if (m_caretIndex < sum || (m_caretIndex == sum && !endsWithLineFeed))
        {
            m_caretLine = line;
            m_caretColumn = m_caretIndex - start;
            PlaceCaret();
            return;
        }
    }
    MoveCaretToEnd();
}

void UIUniTextInput::MoveCaretToLineAndColumn()
{
    m_caretIndex = LineStart(m_caretLine) + m_caretColumn;
    PlaceCaret();
}

// The caret stands at the end of the text before it, on the bottom of its
// line.
void UIUniTextInput::PlaceCaret()
{
    UIElement* caret = m_caret.Get();
    if (!caret || !GetFont())
        return;
    const Vector before = Measure(LineStart(m_caretLine), m_caretColumn);
    caret->SetPosition(Vector(before.x, before.y * static_cast<float>(m_caretLine + 1), before.z, before.w));
}

void UIUniTextInput::ProcessKeyCharEvent(unichar character)
{
    if (static_cast<i32>(m_text.size()) >= m_maxLength)
        return;
    const u32 at = std::min(m_caretIndex, static_cast<u32>(m_text.size()));
    m_text.insert(m_text.begin() + at, character);
    RecomputeLines();
    // The index follows the insertion whether or not a caret can be placed,
    // so that a field without font or caret still types in order.
    m_caretIndex = at + 1;
    if (CanPlaceCaret())
        MoveCaretToIndex(m_caretIndex);
    HandOverText();
}

void UIUniTextInput::ProcessKeyPressEvent(u32 key)
{
    m_caretIndex = std::min(m_caretIndex, static_cast<u32>(m_text.size()));
    if (key == platform::kVkBack)
    {
        if (m_caretIndex == 0)
            return;
        m_text.erase(m_caretIndex - 1, 1);
        RecomputeLines();
        HandOverText();
        m_caretIndex -= 1;
        if (CanPlaceCaret())
            MoveCaretToIndex(m_caretIndex);
        return;
    }
    if (key == platform::kVkDelete)
    {
        if (m_caretIndex >= m_text.size())
            return;
        m_text.erase(m_caretIndex, 1);
        RecomputeLines();
        HandOverText();
        // The caret keeps its index; its line and column follow the new
        // line table.
        if (CanPlaceCaret())
            MoveCaretToIndex(m_caretIndex);
        return;
    }
    if (!CanPlaceCaret())
        return;
    m_caretLine = std::clamp(m_caretLine, 0, std::max(LastLine(), 0));
    m_caretColumn = std::min(m_caretColumn, LineCaretLimit(m_caretLine));
    switch (key)
    {
    case platform::kVkEnd:
        m_caretColumn = LineCaretLimit(m_caretLine);
        break;
    case platform::kVkHome:
        m_caretColumn = 0;
        break;
    case platform::kVkLeft:
        if (m_caretColumn > 0)
            --m_caretColumn;
        else if (m_caretLine > 0)
            m_caretColumn = LineCaretLimit(--m_caretLine);
        break;
    case platform::kVkRight:
        if (m_caretColumn < LineCaretLimit(m_caretLine))
            ++m_caretColumn;
        else if (m_caretLine < LastLine())
        {
            ++m_caretLine;
            m_caretColumn = 0;
        }
        break;
    case platform::kVkUp:
        if (m_caretLine > 0)
            m_caretColumn = std::min(m_caretColumn, LineCaretLimit(--m_caretLine));
        break;
    case platform::kVkDown:
        if (m_caretLine < LastLine())
            m_caretColumn = std::min(m_caretColumn, LineCaretLimit(++m_caretLine));
        break;
    default:
        return;
    }
    MoveCaretToLineAndColumn();
}

void UIUniTextInput::SetInputText(const unichar* text)
{
    m_text.clear();
    if (text)
    {
        size_t length = 0;
        while (text[length] != 0 && length < static_cast<size_t>(m_maxLength))
            ++length;
        // A pair cut in two would leave a character the font cannot show.
        if (length > 0 && text[length] != 0 && IsInputHighSurrogate(text[length - 1]))
            --length;
        m_text.assign(text, length);
    }
    HandOverText();
    RecomputeLines();
    MoveCaretToEnd();
}

void UIUniTextInput::SetCursorElement(UIElement* element)
{
    // The caret becomes a child and the next caret change releases it: the
    // field itself or one of its ancestors as caret would release the field.
    if (element && IsDescendantOf(element))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "UIUniTextInput %u cannot take itself or its ancestor %u as caret",
                                       GetId(), element->GetId());
        return;
    }
    // A caret that has since become an ancestor of the field is only let go.
    UIElement* previous = m_caret.Get();
    if (previous && previous != element && !IsDescendantOf(previous))
        previous->Release();
    m_caret = element;
    if (element)
    {
        AddChild(element);
        RecomputeLines();
        MoveCaretToEnd();
    }
}

void UIUniTextInput::CreateDefaultCursor()
{
    const float height = static_cast<float>(static_cast<i32>(kDefaultCaretHeightOfLine * GetFontHeight()));
    auto* caret = new UIElement();
    caret->SetSize(kDefaultCaretWidth, height);
    caret->SetAnchor(0.0f, height, 0.0f);
    SetCursorElement(caret);
    caret->SetVisible(false, true, true);
}

void UIUniTextInput::BeginInput()
{
    m_inputActive = true;
    UIElement* caret = m_caret.Get();
    if (!caret)
        return;
    caret->SetVisible(true, true, false);
    caret->RemoveAllActions(-1);
    // A field made without a recipe blinks its caret to white.
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    LoadRecipeVectorProperty(colour, "Color", nullptr);
    caret->AddAction(new UIActionColor(kCaretBlinkSeconds, Vector(0.0f, 0.0f, 0.0f, 0.0f), kCaretBlinkFlags,
                                       kCaretBlinkChannel));
    caret->AddAction(new UIActionColor(kCaretBlinkSeconds, colour, kCaretBlinkFlags, kCaretBlinkChannel));
}

void UIUniTextInput::EndInput()
{
    m_inputActive = false;
    if (UIElement* caret = m_caret.Get())
        caret->SetVisible(false, true, false);
}

void UIUniTextInput::EndInputOf(UIElement* element)
{
    if (element && element->IsUIUniTextInput())
        static_cast<UIUniTextInput*>(element)->EndInput();
}
