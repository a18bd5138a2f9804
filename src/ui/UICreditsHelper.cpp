/*
 * Cuts a private copy of the text into tokens in place. Open copies it and calls SkipToken, which
 * undoes the zero written after the previous token, passes blanks, finds the next token's end and
 * writes a zero there. GetTokenText points straight into that buffer, so its result holds until
 * the next SkipToken, Open or Clear. The end of the text and a syntax error both leave the cursor
 * at kNoPosition.
 */
#include "ui/UICreditsHelper.h"

#include "core/log/GameConsole.h"
#include "core/math/Vector.h"
#include "localization/StringManager.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextPayload.h"

namespace
{
constexpr u8 kCreditsErrorChannel = 4;

bool IsCreditsBlank(unichar c)
{
    return c == u'\t' || c == u' ' || c == u'\n';
}

// Where a string ends, and where a tag must close before.
bool EndsCreditsToken(unichar c)
{
    return c == u'<' || c == u'>' || c == u'\n' || c == 0;
}
} // namespace

void UICreditsHelper::Open(const char* key)
{
    Clear();
    const unichar* text = (g_stringManager && key)
                              ? g_stringManager->GetString(key, LanguageID{}, nullptr, true, true)
                              : nullptr;
    if (!text || *text == 0)
        return;
    // The terminating zero is copied too; the scans in SkipToken have no other bound.
    m_text.assign(text, text + Utf16Length(text) + 1);
    m_cursor = 0;
    SkipToken();
}

void UICreditsHelper::SkipToken()
{
    if (m_cursor == kNoPosition)
        return;
    // The closing bracket of a tag is passed over, but a string's delimiter is read again, since
    // it may open a tag or be a line feed to count.
    if (m_tokenType == TokenType::Tag)
    {
        m_tag[0] = 0;
        m_text[m_tokenEnd] = m_savedChar;
        m_cursor = m_tokenEnd + 1;
    }
    else if (m_tokenType == TokenType::String)
    {
        m_text[m_tokenEnd] = m_savedChar;
        m_cursor = m_tokenEnd;
    }
    m_tokenEnd = kNoPosition;
    m_savedChar = 0;
    m_tokenType = TokenType::None;

    while (IsCreditsBlank(m_text[m_cursor]))
    {
        if (m_text[m_cursor] == u'\n')
            ++m_line;
        ++m_cursor;
    }
    const unichar first = m_text[m_cursor];
    if (first == 0)
    {
        m_cursor = kNoPosition;
        return;
    }
    if (first == u'>')
    {
        EndWithSyntaxError();
        return;
    }

    size_t end = m_cursor + 1;
    while (!EndsCreditsToken(m_text[end]))
        ++end;
    if (first == u'<')
    {
        if (m_text[end] != u'>')
        {
            EndWithSyntaxError();
            return;
        }
        // With the brackets at 10 and 14 the length is 3. A tag that is too long loses its tail in
        // m_tag, while m_tokenEnd still marks the real bracket.
        const size_t length = end - m_cursor - 1;
        const size_t kept = length < kMaxTagCharacters ? length : kMaxTagCharacters;
        for (size_t i = 0; i < kept; ++i)
            m_tag[i] = static_cast<char>(m_text[m_cursor + 1 + i] & 0xFF);
        m_tag[kept] = 0;
        m_tokenType = TokenType::Tag;
    }
    else
    {
        m_tokenType = TokenType::String;
    }
    m_tokenEnd = end;
    // For a string that runs to the end of the text this saves a zero and writes a zero, so the
    // next call still finds the end there.
    m_savedChar = m_text[end];
    m_text[end] = 0;
}

const unichar* UICreditsHelper::GetTokenText() const
{
    return m_tokenType == TokenType::String ? m_text.data() + m_cursor : nullptr;
}

void UICreditsHelper::TransferText(UITextBase* element, Vector* outSize) const
{
    Vector size(0.0f, 0.0f, 0.0f, 0.0f);
    const unichar* text = GetTokenText();
    if (element && text)
    {
        element->SetTextUnicharPtr(text);
        const Vector measured = element->MeasureWide(text);
        const Vector& scale = element->GetTextScale();
        size = Vector(measured.x * scale.x, measured.y * scale.y, 0.0f, 0.0f);
    }
    else if (element)
    {
        element->SetText(nullptr);
    }
    if (outSize)
        *outSize = size;
}

void UICreditsHelper::Clear()
{
    m_text.clear();
    m_text.shrink_to_fit();
    m_cursor = kNoPosition;
    m_tokenEnd = kNoPosition;
    m_savedChar = 0;
    m_tag[0] = 0;
    m_tokenType = TokenType::None;
    m_line = 0;
}

void UICreditsHelper::EndWithSyntaxError()
{
    GameConsole::PrintErrorMessage(kCreditsErrorChannel, "Credits syntax error. Line: %d",
                                   static_cast<i32>(m_line));
    m_cursor = kNoPosition;
}
