/*
 * Stores an element's text as UTF-16, replaced whole or extended by converting UTF-8 onto its end.
 */
#include "ui/UITextBase.h"

#include "core/text/CodePage.h"

#include <cstring>

void UITextBase::SetTextUnicharPtr(const unichar* text)
{
    m_text.clear();
    if (text)
        m_text = text;
}

void UITextBase::AppendText(const char* text)
{
    if (!text || !*text)
        return;
    const size_t bytes = std::strlen(text);
    if (bytes > 0x7FFFFFFFu)
        return;
    const i32 units = WideLength(text, static_cast<i32>(bytes));
    const size_t start = m_text.size();
    m_text.resize(start + static_cast<size_t>(units));
    // A failed conversion cuts the string back to what it held before.
    if (!ToWide(m_text.data() + start, units, text, kCodePageUtf8))
        m_text.resize(start);
}
