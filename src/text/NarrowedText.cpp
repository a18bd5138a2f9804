/*
 * Measures the wide text, then converts it into a zero-terminated narrow buffer, using the system
 * code page for both passes.
 */
#include "text/NarrowedText.h"

#include "core/text/CodePage.h"

NarrowedText::NarrowedText(const unichar* text)
{
    i32 count = 0;
    if (text != nullptr)
    {
        while (text[count] != 0)
            ++count;
    }
    Convert(text, count);
}

NarrowedText::NarrowedText(const unichar* text, i32 count)
{
    Convert(text, count);
}

void NarrowedText::Convert(const unichar* text, i32 count)
{
    i32 length = 0;
    if (text == nullptr || count <= 0 || !NarrowLength(&length, text, count, GetSystemCodePage()) ||
        length <= 0)
        return;
    if (!m_text.SetSize(length + 1))
        return;
    if (!ToNarrowN(m_text.Data, length + 1, text, count, GetSystemCodePage()))
    {
        // Emptying the buffer makes c_str() answer "" rather than a half-converted text.
        m_text.SetSize(0);
        return;
    }
    m_text.Data[length] = 0;
}
