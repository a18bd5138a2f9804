/*
 * Orders names without regard to case, checks family names and splits option texts into words. The
 * reader of words walks the caller's text without copying it, so that text must outlive the
 * reader, and each word it hands out is overwritten by the following call.
 */
#include "renderer/shaders/ShaderNames.h"

#include <cctype>

int CompareShaderNames(const char* a, const char* b)
{
    const auto* left = reinterpret_cast<const unsigned char*>(a != nullptr ? a : "");
    const auto* right = reinterpret_cast<const unsigned char*>(b != nullptr ? b : "");
    for (;; ++left, ++right)
    {
        const int l = std::tolower(*left);
        const int r = std::tolower(*right);
        // Equal zeros mean both names ended. A shorter name sorts first: "ab" against "abc" gives
        // 0 - 'c', which is negative.
        if (l != r || l == 0)
            return l - r;
    }
}

bool IsValidShaderFamilyName(const char* name)
{
    if (name == nullptr || name[0] == 0)
        return false;
    u32 length = 0;
    for (const char* c = name; *c != 0; ++c, ++length)
    {
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (!(std::isalnum(ch) || ch == '_' || ch == '-'))
            return false;
    }
    return length <= kMaxShaderFamilyName;
}

namespace
{
bool IsShaderWordSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}
} // namespace

bool ShaderOptionWords::Next(const char*& word)
{
    while (IsShaderWordSeparator(*m_next))
        ++m_next;
    if (*m_next == 0)
        return false;
    u32 length = 0;
    for (; *m_next != 0 && !IsShaderWordSeparator(*m_next); ++m_next)
    {
        // Characters beyond the limit are still stepped over, so the tail of a long word is not
        // returned as another word.
        if (length < kMaxShaderOptionText)
            m_word[length++] = *m_next;
    }
    m_word[length] = 0;
    word = m_word;
    return true;
}
