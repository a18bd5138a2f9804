/*
 * Builds text in growing arrays under two conventions. The plain append functions add bare units
 * and no terminator, while AppendFormatV and ReplaceAll take the last counted element to be the
 * terminator, so using them on an unterminated buffer loses its last character. For placeholders,
 * AppendTextWithReplacements copies the literal runs and hands each name between carets to
 * AppendReplacement, which looks it up and appends its value.
 */
#include "core/text/TextBuffer.h"

#include "core/text/StringReplacement.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr i32 kMaxReplacementNameUnits = 63;

i32 WideLength(const unichar* text)
{
    i32 length = 0;
    while (text[length])
        ++length;
    return length;
}

// Appends `count` units of a replacement value, stopping at its terminator.
void AppendUnits(Dynarray<unichar>& buffer, const unichar* units, i32 count)
{
    // A wide value's count includes its zero unit; stopping there keeps that zero out of the
    // middle of the result.
    i32 length = 0;
    while (length < count && units[length])
        ++length;
    // Grow answers the index of the first new element, negative on failure. Data is read only
    // afterwards, since growing may move the storage.
    const i32 first = buffer.Grow(length, false);
    if (first >= 0 && length > 0)
        std::memcpy(buffer.Data + first, units, sizeof(unichar) * static_cast<size_t>(length));
}

void AppendReplacement(Dynarray<unichar>& buffer, const unichar* name, i32 nameLength,
                       const DynarraySafe<StringReplacementEntry>& replacements)
{
    // "^^" and names above 63 units insert nothing; the upper bound also keeps narrowName within
    // its array.
    if (nameLength < 1 || nameLength > kMaxReplacementNameUnits)
        return;
    char narrowName[kMaxReplacementNameUnits + 1];
    // Only the low byte of each unit takes part in the lookup, so U+0141 is searched as 0x41, "A".
    for (i32 i = 0; i < nameLength; ++i)
        narrowName[i] = static_cast<char>(name[i] & 0xFF);
    narrowName[nameLength] = 0;
    const StringReplacementEntry* entry =
        FindReplacement(replacements, narrowName, static_cast<u32>(nameLength));
    if (!entry)
        return;
    // A wide value holding just its terminator still counts as present: it inserts nothing and the
    // narrow value is not consulted.
    if (!entry->WideValue.IsEmpty())
        AppendUnits(buffer, entry->WideValue.Data, entry->WideValue.CurrentSize);
    else
        AppendNarrowText(buffer, entry->NarrowValue.GetText());
}
} // namespace

void AppendText(Dynarray<char>& buffer, const char* text)
{
    if (!text || !text[0])
        return;
    const i32 length = static_cast<i32>(std::strlen(text));
    const i32 first = buffer.Grow(length, false);
    if (first >= 0)
        std::memcpy(buffer.Data + first, text, static_cast<size_t>(length));
}

void AppendWideText(Dynarray<char>& buffer, const unichar* text)
{
    if (!text || !text[0])
        return;
    const i32 length = WideLength(text);
    const i32 first = buffer.Grow(length, false);
    if (first < 0)
        return;
    // One unit gives exactly one byte, its low one: U+00E9 becomes E9, not the two bytes of UTF-8.
    for (i32 i = 0; i < length; ++i)
        buffer.Data[first + i] = static_cast<char>(text[i] & 0xFF);
}

void AppendText(Dynarray<unichar>& buffer, const unichar* text)
{
    if (!text || !text[0])
        return;
    AppendUnits(buffer, text, WideLength(text));
}

void AppendNarrowText(Dynarray<unichar>& buffer, const char* text)
{
    if (!text || !text[0])
        return;
    const i32 length = static_cast<i32>(std::strlen(text));
    const i32 first = buffer.Grow(length, false);
    if (first < 0)
        return;
    unichar* out = buffer.Data + first;
    // Bytes are sign-extended, not decoded: 0x41 becomes 0x0041 and 0xE9 becomes 0xFFE9, which the
    // mask in AppendWideText turns back into E9.
    for (i32 i = 0; i < length; ++i)
        out[i] = static_cast<unichar>(static_cast<i16>(static_cast<signed char>(text[i])));
}

void AppendTextWithReplacements(Dynarray<unichar>& buffer, const unichar* text,
                                const DynarraySafe<StringReplacementEntry>& replacements)
{
    if (!text)
        return;
    const i32 length = WideLength(text);
    // Reserves room for the text as written. The result can be ignored because AppendUnits grows
    // the buffer again where needed, for instance when a value is longer than its placeholder.
    if (buffer.MaxSize - buffer.CurrentSize < length)
        buffer.SetCapacity(buffer.CurrentSize + length);

    const unichar* cursor = text;
    for (;;)
    {
        const unichar* caret = cursor;
        while (*caret && *caret != u'^')
            ++caret;
        AppendUnits(buffer, cursor, static_cast<i32>(caret - cursor));
        if (!*caret || !caret[1])
            return; // end of text, or a lone trailing caret
        const unichar* name = caret + 1;
        const unichar* closing = name;
        while (*closing && *closing != u'^')
            ++closing;
        if (!*closing)
            return; // unclosed: the rest is dropped
        // An unknown name inserts nothing, so "a^x^b" gives "ab", or "a1b" when x stands for "1".
        AppendReplacement(buffer, name, static_cast<i32>(closing - name), replacements);
        // Scanning resumes in the source text after the closing caret. Inserted values are never
        // scanned, so a caret inside one stays literal and values cannot nest.
        cursor = closing + 1;
    }
}

bool AppendFormatV(Dynarray<char>& buffer, const char* format, va_list args)
{
    if (!format)
        return true;
    // vsnprintf uses up the list it is given, so measuring works on a copy and leaves args for the
    // real write.
    va_list measure;
    va_copy(measure, args);
    const int formatted = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (formatted < 0)
        return false;
    // The new text starts on top of the old terminator. With "ab" the size is 3, so writing starts
    // at index 2, and adding "cd" needs 2 + 2 + 1 = 5.
    const i32 terminator = buffer.CurrentSize > 0 ? buffer.CurrentSize - 1 : 0;
    const i64 needed = static_cast<i64>(terminator) + formatted + 1;
    if (needed > 0x7FFFFFFF)
        return false;
    if (buffer.MaxSize < needed && !buffer.SetCapacity(static_cast<i32>(needed)))
        return false;
    // No argument may point into this buffer: the write replaces the terminator such text would
    // end at, and growing may already have moved it.
    std::vsnprintf(buffer.Data + terminator, static_cast<size_t>(formatted) + 1, format, args);
    buffer.CurrentSize = static_cast<i32>(needed);
    return true;
}

bool AppendFormat(Dynarray<char>& buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool appended = AppendFormatV(buffer, format, args);
    va_end(args);
    return appended;
}

i32 ReplaceAll(Dynarray<char>& buffer, const char* pattern, const char* replacement)
{
    if (!pattern || !pattern[0] || buffer.CurrentSize <= 0)
        return 0;
    if (!replacement)
        replacement = "";
    const size_t patternLength = std::strlen(pattern);
    const size_t replacementLength = std::strlen(replacement);
    // The text proper ends at the terminator (the last counted byte).
    const char* text = buffer.Data;
    const size_t textLength = static_cast<size_t>(buffer.CurrentSize - 1);

    // Answers textLength for "not found"; no match can start there because the pattern has at
    // least one byte.
    auto findNext = [&](size_t from) -> size_t
    {
        for (size_t at = from; at + patternLength <= textLength; ++at)
        {
            if (std::memcmp(text + at, pattern, patternLength) == 0)
                return at;
        }
        return textLength;
    };

    i32 occurrences = 0;
    // Stepping by the whole pattern keeps matches apart: "aa" occurs once in "aaa". The rebuilding
    // loop steps the same way, so its output fits the size computed from this count.
    for (size_t at = findNext(0); at < textLength; at = findNext(at + patternLength))
        ++occurrences;
    if (occurrences == 0)
        return 0;

    // Signed 64-bit arithmetic lets a shorter replacement shrink the text. Turning each "-" of
    // "a-b-c" into "--" gives 6 + 2 * (2 - 1) = 8, terminator included.
    const i64 newSize = static_cast<i64>(buffer.CurrentSize) +
                        static_cast<i64>(occurrences) *
                            (static_cast<i64>(replacementLength) - static_cast<i64>(patternLength));
    if (newSize > 0x7FFFFFFF)
        return 0;
    Dynarray<char> rebuilt;
    if (!rebuilt.SetCapacity(static_cast<i32>(newSize)))
        return 0;
    char* out = rebuilt.Data;
    size_t from = 0;
    for (size_t at = findNext(0); at < textLength; at = findNext(from))
    {
        std::memcpy(out, text + from, at - from);
        out += at - from;
        std::memcpy(out, replacement, replacementLength);
        out += replacementLength;
        from = at + patternLength;
    }
    // Copies what follows the last match.
    std::memcpy(out, text + from, textLength - from);
    out += textLength - from;
    *out = 0;
    rebuilt.CurrentSize = static_cast<i32>(newSize);
    // The buffer changes only here, so a size or allocation failure above leaves it as it was and
    // answers 0, just like no match.
    buffer = std::move(rebuilt);
    return occurrences;
}

void SetWideTextLength(Dynarray<unichar>& text, i32 count)
{
    if (count < 0 || count == text.CurrentSize)
        return;
    if (count > text.CurrentSize)
    {
        // When growing fails the length stays as it was, so callers that need the room must check
        // CurrentSize.
        if (text.MaxSize < count && !text.SetCapacity(count))
            return;
        // The added units are not filled in here; the caller writes them.
        text.CurrentSize = count;
        return;
    }
    if (text.Data)
    {
        // Zeroing the dropped units leaves a zero right after the kept text: going from 5 to 3
        // clears units 3 and 4.
        for (i32 i = count; i < text.CurrentSize; ++i)
            text.Data[i] = 0;
    }
    text.CurrentSize = count;
}
