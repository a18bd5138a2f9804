#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

// A wide text converted to narrow text for a log line or a printf "%s": the
// engine's UTF-16 cannot go to "%ls" (that takes 32-bit wchar_t here).
// c_str() is never null; a null text or a failed conversion gives "".
class NarrowedText
{
public:
    // The units before the terminator.
    explicit NarrowedText(const unichar* text);
    // `count` units (they may hold no terminator).
    NarrowedText(const unichar* text, i32 count);

    const char* c_str() const { return m_text.CurrentSize > 0 ? m_text.Data : ""; }

private:
    void Convert(const unichar* text, i32 count);

    Dynarray<char> m_text;
};
