// The text box on the render side: its whole text broken into lines that
// fit its width, by words or, for languages written without spaces, by
// characters.
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextConversion.h"
#include "ui/elements/UITextRuns.h"

#include <algorithm>

namespace
{
bool IsWordBoundary(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Units of the first `characters` characters of `text` (at most its length).
size_t UnitsOfCharacters(const char16_t* text, u32 characters)
{
    size_t units = 0;
    for (u32 i = 0; i < characters && text[units] != 0; ++i)
        units += UITextRunReader::UnitsOfCharacter(text + units);
    return units;
}

// The units of a whole tag at `text` ("|name|"), or 0 when none starts there.
size_t UnitsOfTagAt(const char16_t* text)
{
    if (text[0] != UITextRunReader::kTagMark)
        return 0;
    for (size_t i = 1; text[i] != 0; ++i)
    {
        if (text[i] == UITextRunReader::kTagMark)
            return i + 1;
    }
    return 0;
}
} // namespace

void UITextBox::_FreeLines()
{
    m_renderText.clear();
    m_renderLines.clear();
    m_renderLinesCount.store(0, std::memory_order_relaxed);
    if (!m_renderLineLimitSet)
    {
        m_renderFirstLine = 0;
        m_renderLineCount = 0;
    }
}

i32 UITextBox::HackGetLinesCount() const
{
    return m_renderLinesCount.load(std::memory_order_relaxed);
}

u32 UITextBox::_CountChars() const
{
    u32 characters = 0;
    for (const Line& line : m_renderLines)
        characters += line.characters;
    return characters;
}

void UITextBox::_SetText(const char16_t* text)
{
    _FreeLines();
    _AppendText(text);
}

void UITextBox::_AppendText(const char16_t* text)
{
    if (TextRenderState().font == nullptr || text == nullptr || *text == 0)
        return;
    m_renderText.append(text);
    if (m_renderLines.empty())
        m_renderLines.emplace_back();
    const size_t firstChanged = m_renderLines.size() - 1;
    const float available = RenderState().size.x;
    if (TextRenderState().characterWrapping)
        _WrapByCharacters(text, available);
    else
        _WrapByWords(text, available);
    // Only the lines this text reached are measured again.
    for (size_t i = firstChanged; i < m_renderLines.size(); ++i)
    {
        Line& line = m_renderLines[i];
        size_t end = line.text.size();
        while (end > 0 && (line.text[end - 1] == u' ' || line.text[end - 1] == u'\t'))
            --end;
        line.text.resize(end);
        line.width = (_MeasureText(line.text.c_str(), -1, false).x) * TextRenderState().textScale.x;
        line.characters = UITextRunReader::CountCharacters(line.text.c_str(), static_cast<u32>(end));
    }
    m_renderLinesCount.store(static_cast<i32>(m_renderLines.size()), std::memory_order_relaxed);
    if (!m_renderLineLimitSet)
    {
        m_renderFirstLine = 0;
        m_renderLineCount = static_cast<i32>(m_renderLines.size());
    }
}

void UITextBox::_WrapByCharacters(const char16_t* text, float available)
{
    const float textScaleX = TextRenderState().textScale.x;
    const bool substitute = (RenderState().flags & UIFLAG_NOSPECIALTAGSUBSTITUTION) == 0;
    const char16_t* rest = text;
    while (*rest != 0)
    {
        const float room = (available - m_renderLines.back().width) / textScaleX;
        const u32 fitting = _CountFittingChars(rest, room);
        const size_t fittingUnits = UnitsOfCharacters(rest, fitting);
        size_t taken = fittingUnits;
        size_t consumed = fittingUnits;
        const char16_t* lineFeed = std::find(rest, rest + fittingUnits, u'\n');
        if (lineFeed != rest + fittingUnits)
        {
            taken = static_cast<size_t>(lineFeed - rest);
            consumed = taken + 1;
        }
        else if (taken == 0)
        {
            // At least one character goes on each line; a tag goes whole.
            const size_t tag = substitute ? UnitsOfTagAt(rest) : 0;
            taken = tag > 0 ? tag : UnitsOfCharacters(rest, 1);
            if (rest[0] == u'\n')
                taken = 0;
            consumed = taken > 0 ? taken : 1;
        }
        m_renderLines.back().text.append(rest, taken);
        m_renderLines.emplace_back();
        rest += consumed;
    }
    while (m_renderLines.size() > 1 && m_renderLines.back().text.empty())
        m_renderLines.pop_back();
}

void UITextBox::_WrapByWords(const char16_t* text, float available)
{
    const UITextRenderState& look = TextRenderState();
    const bool substitute = (RenderState().flags & UIFLAG_NOSPECIALTAGSUBSTITUTION) == 0;
    // The width of a piece of the text in element units, its last glyph with
    // its full advance (the measure begins at the text offset, which is no
    // width). Widths measured so are additive, so a word's width grows piece
    // by piece and every character is measured once: the wrap is linear in
    // the text however long its words are.
    auto pieceWidth = [&](const char16_t* piece, size_t units)
    {
        const u32 characters = UITextRunReader::CountCharacters(piece, static_cast<u32>(units));
        return (_MeasureText(piece, static_cast<i32>(characters), true).x - look.textOffset.x) *
               look.textScale.x;
    };
    auto newLine = [&]() { m_renderLines.emplace_back(); };

    float w = m_renderLines.back().width;
    size_t wordStart = 0;
    // The units of the word measured so far (from wordStart), and their width.
    size_t measuredEnd = 0;
    float wordWidth = 0.0f;
    bool inTag = false;
    for (size_t i = 0;;)
    {
        const char16_t c = text[i];
        const size_t units = c == 0 ? 0 : UITextRunReader::UnitsOfCharacter(text + i);
        if (c == 0 || (!inTag && IsWordBoundary(c)))
        {
            // The word with its boundary character; a line feed takes no room
            // and is not kept in the line.
            const size_t wordEnd = (c == 0 || c == u'\n') ? i : i + units;
            if (wordEnd > wordStart)
            {
                const float width = wordWidth + pieceWidth(text + measuredEnd, wordEnd - measuredEnd);
                if (w + width > available && w > 0.0f)
                {
                    newLine();
                    w = 0.0f;
                }
                m_renderLines.back().text.append(text + wordStart, wordEnd - wordStart);
                w += width;
            }
            if (c == u'\n')
            {
                newLine();
                w = 0.0f;
            }
            if (c == 0)
                break;
            wordStart = i + units;
            measuredEnd = wordStart;
            wordWidth = 0.0f;
        }
        else
        {
            if (substitute && c == UITextRunReader::kTagMark)
                inTag = !inTag;
            if (m_renderBreakWords && !inTag)
            {
                // The word so far, this character (or the tag it closes)
                // included.
                const size_t wordEnd = i + units;
                wordWidth += pieceWidth(text + measuredEnd, wordEnd - measuredEnd);
                measuredEnd = wordEnd;
                if (wordWidth > available)
                {
                    if (m_renderLines.back().text.empty())
                    {
                        m_renderLines.back().text.append(text + wordStart, wordEnd - wordStart);
                        newLine();
                        w = 0.0f;
                    }
                    else
                    {
                        newLine();
                        m_renderLines.back().text.append(text + wordStart, wordEnd - wordStart);
                        w = wordWidth;
                    }
                    wordStart = wordEnd;
                    measuredEnd = wordEnd;
                    wordWidth = 0.0f;
                }
            }
        }
        i += units;
    }
}

void UITextBox::_Rewrap()
{
    std::u16string text = std::move(m_renderText);
    _FreeLines();
    _AppendText(text.c_str());
}

void UITextBox::_ApplySize(const Vector& size)
{
    // The lines depend on the width alone: a size animation that changes
    // only the height, or nothing, wraps nothing again.
    const float previousWidth = RenderState().size.x;
    UIElement::_ApplySize(size);
    if (!m_renderText.empty() && RenderState().size.x != previousWidth)
        _Rewrap();
}

void UITextBox::GetTextExtent(Vector& out) const
{
    const UITextRenderState& look = TextRenderState();
    out = ScaledBy(_MeasureText(m_renderText.c_str(), -1, false), look.textScale) + look.textOffset;
    if (out.x > RenderState().size.x)
    {
        out.x = RenderState().size.x;
        out.y *= static_cast<float>(m_renderLines.size());
    }
    out.y *= look.lineSpacingScale;
}
