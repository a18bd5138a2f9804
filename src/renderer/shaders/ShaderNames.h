#pragma once
#include "platform/Types.h"

// Rules for the names of shader families and options, shared by the
// definitions file's writer and its readers.

// Lookups in the definitions use binary search comparing names without regard
// to case (both sides lower-cased, bytes unsigned); the file keeps families
// and options ascending in this order. Null counts as empty.
int CompareShaderNames(const char* a, const char* b);

// The index of `name` among `count` names kept in that order (`nameAt(i)`
// gives the i-th), or -1.
template <typename NameAt> i32 FindShaderName(i32 count, const char* name, NameAt&& nameAt)
{
    i32 low = 0;
    i32 high = count - 1;
    while (low <= high)
    {
        const i32 middle = low + (high - low) / 2;
        const int order = CompareShaderNames(nameAt(middle), name);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

// Longest family name: the name, "/", 32 digits, "." and a six-letter
// profile fit a 127-character variant file name.
inline constexpr u32 kMaxShaderFamilyName = 87;
// An option mask has 128 bits.
inline constexpr u32 kMaxShaderOptions = 128;
// Longest option text (an option word, a list of words, a request's text).
inline constexpr u32 kMaxShaderOptionText = 255;

// Whether `name` may name a family: 1 to kMaxShaderFamilyName characters that
// are letters, digits, "_" or "-", since it becomes a file and folder name.
bool IsValidShaderFamilyName(const char* name);

// Walks the words of an option text: runs of blanks, tabs and commas separate
// them; a word longer than kMaxShaderOptionText is cut to that length.
class ShaderOptionWords
{
public:
    explicit ShaderOptionWords(const char* text) : m_next(text != nullptr ? text : "") {}
    // The next word (0-terminated in an internal buffer), or false at the end.
    bool Next(const char*& word);

private:
    const char* m_next;
    char m_word[kMaxShaderOptionText + 1] = {};
};
