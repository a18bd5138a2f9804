#pragma once
#include "platform/Types.h"

#include <vector>

class UITextBase;
struct Vector;

// Reads the credits: a localised text of tags in angle brackets and plain
// strings, handed out one token at a time to the code that builds the
// credits screen.
//
// Tokens are separated by blanks (tab, space and line feed only; each line
// feed counts a line). A tag is "<", then anything but "<", ">", line feed
// or the end, then ">"; its text is what lies between the brackets. A string
// is any other character and everything after it up to the next "<", ">",
// line feed or the end, inner and trailing blanks included (a carriage
// return is no blank, so CR LF lines give strings that end with it). A "<"
// not closed before a line feed, another "<" or the end, and a ">" where a
// token would start, log "Credits syntax error. Line: %d" (error, channel 4,
// the line counted from 0) and end the reading.
//
// The reader owns its copy of the text from Open until Clear, the next Open
// or its destruction. Main thread.
class UICreditsHelper
{
public:
    // Longest tag text kept, in characters (longer tags are cut).
    static constexpr u32 kMaxTagCharacters = 127;

    UICreditsHelper() = default;
    ~UICreditsHelper() { Clear(); }
    UICreditsHelper(const UICreditsHelper&) = delete;
    UICreditsHelper& operator=(const UICreditsHelper&) = delete;

    // Clears, then copies the key's text in the current language (falling
    // back to the default language; a missing key is logged by the lookup)
    // and reads the first token. A key without text leaves the reader at the
    // end.
    void Open(const char* key);
    // Moves to the next token; nothing at the end.
    void SkipToken();
    bool IsEof() const { return m_cursor == kNoPosition; }
    bool IsTag() const { return m_tokenType == TokenType::Tag; }
    bool IsString() const { return m_tokenType == TokenType::String; }
    // The current tag's text, its UTF-16 units cut to their low bytes and to
    // kMaxTagCharacters; empty unless a tag is current.
    const char* GetTag() const { return m_tag; }
    // The current string, zero-terminated; null unless a string is current.
    const unichar* GetTokenText() const;
    // Line feeds passed so far.
    u32 GetLine() const { return m_line; }
    // A current string becomes the element's text (any localisation key
    // forgotten) and, with `outSize`, its size: measured with the element's
    // font at its font size and spacing, times its text scale (zero without
    // a font). Otherwise the element's text is cleared and `outSize` zeroed.
    // A null element changes nothing but `outSize`.
    void TransferText(UITextBase* element, Vector* outSize = nullptr) const;
    // Frees the text and resets every field.
    void Clear();

private:
    enum class TokenType : u32
    {
        None = 0,
        Tag = 1,
        String = 2,
    };
    static constexpr size_t kNoPosition = static_cast<size_t>(-1);

    void EndWithSyntaxError();

    // The text and its terminating zero; while a token is current one more
    // zero stands at m_tokenEnd in place of m_savedChar.
    std::vector<unichar> m_text;
    size_t m_cursor = kNoPosition;
    size_t m_tokenEnd = kNoPosition;
    unichar m_savedChar = 0;
    char m_tag[kMaxTagCharacters + 1] = {};
    TokenType m_tokenType = TokenType::None;
    u32 m_line = 0;
};
