/*
 * Reads and writes the key=value text of a workshop item. Parsing splits the text into lines,
 * splits each at its first "=", trims both halves and then undoes the escapes in the value;
 * formatting applies the same bounds and puts the escapes back. Both directions share IsDropped,
 * Trimmed and IsWritableTag, so a change to one of these rules changes what is read as well as
 * what is written.
 */
#include "platform/store/WorkshopItemText.h"

#include <algorithm>

namespace platform
{
namespace WorkshopItemTextFile
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Takes an unsigned char because UTF-8 bytes from 0x80 up are negative in a signed char and would
// pass for control characters.
bool IsDropped(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// Turns "\n" into a line break and "\\" into a backslash, drops control
// characters, cuts at `limit` bytes and trims what the cut or the drops
// left at the ends.
std::string Decoded(const std::string& raw, size_t limit)
{
    std::string out;
    out.reserve(std::min(raw.size(), limit));
    for (size_t i = 0; i < raw.size() && out.size() < limit; ++i)
    {
        const char c = raw[i];
        // Skipping the second character keeps it from starting another escape: backslash,
        // backslash, n gives a backslash and the letter n, not a line break. A backslash before
        // another character, or at the end, is kept as it is.
        if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == 'n' || raw[i + 1] == '\\'))
        {
            out.push_back(raw[i + 1] == 'n' ? '\n' : '\\');
            ++i;
        }
        else if (!IsDropped(static_cast<unsigned char>(c)))
        {
            out.push_back(c);
        }
    }
    return Trimmed(out);
}

// The limit counts bytes taken from the value, not bytes written, since an escape doubles its
// byte. Decoded counts the same way, after unescaping.
std::string Encoded(const std::string& value, size_t limit)
{
    std::string out;
    size_t taken = 0;
    for (char c : value)
    {
        if (taken == limit)
            break;
        if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else if (IsDropped(static_cast<unsigned char>(c)))
            continue;
        else
            out.push_back(c);
        ++taken;
    }
    return out;
}

// A tag must survive reading unchanged: a comma would split it, blanks at its ends would be
// trimmed and control characters dropped.
bool IsWritableTag(const std::string& tag)
{
    if (tag.empty() || tag.size() > kMaxWorkshopTagBytes || Trimmed(tag) != tag)
        return false;
    return std::none_of(tag.begin(), tag.end(),
                        [](char c) { return c == ',' || IsDropped(static_cast<unsigned char>(c)); });
}

std::vector<std::string> ParsedTags(const std::string& raw)
{
    std::vector<std::string> tags;
    size_t begin = 0;
    // The "<=" lets the piece after a last comma be looked at; for "a," it starts at 2, the size,
    // and is an empty tag that is dropped.
    while (begin <= raw.size() && tags.size() < kMaxWorkshopTags)
    {
        size_t end = raw.find(',', begin);
        if (end == std::string::npos)
            end = raw.size();
        // Cut one past the bound, so that a tag too long is seen and dropped.
        std::string tag = Decoded(raw.substr(begin, end - begin), kMaxWorkshopTagBytes + 1);
        // Refused and repeated tags take no place in the count, so a valid tag behind them can
        // still get in.
        if (IsWritableTag(tag) && std::find(tags.begin(), tags.end(), tag) == tags.end())
            tags.push_back(tag);
        begin = end + 1;
    }
    return tags;
}
} // namespace WorkshopItemTextFile

bool ParseWorkshopItemText(const std::string& text, WorkshopItemText& item)
{
    using namespace WorkshopItemTextFile;
    item = WorkshopItemText();
    if (text.size() > kMaxWorkshopItemTextBytes)
        return false;
    size_t begin = 0;
    while (begin < text.size())
    {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        // Splitting at the first "=" leaves later ones in the value: "title=a=b" gives the title
        // "a=b".
        const std::string key = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (key == "title")
        {
            item.title = Decoded(value, kMaxWorkshopTitleBytes);
            // A title is one line.
            std::replace(item.title.begin(), item.title.end(), '\n', ' ');
            // Line breaks are not blanks to Trimmed, so one at either end survives Decoded and can
            // be trimmed only now that it is a space.
            item.title = Trimmed(item.title);
        }
        else if (key == "description")
        {
            item.description = Decoded(value, kMaxWorkshopDescriptionBytes);
        }
        else if (key == "tags")
        {
            item.tags = ParsedTags(value);
        }
        else if (key == "owned")
        {
            item.owned = value == "1" || value == "true" || value == "yes";
        }
    }
    return true;
}

std::string FormatWorkshopItemText(const WorkshopItemText& item)
{
    using namespace WorkshopItemTextFile;
    std::string title = Trimmed(item.title.substr(0, kMaxWorkshopTitleBytes));
    std::replace(title.begin(), title.end(), '\n', ' ');
    // With each byte escaped the file has at most 261 + 16011 + 4069 + 8 = 20349 bytes, below the
    // 32768 the parser accepts. Check this sum again when a bound is raised.
    std::string text = "title=" + Encoded(title, kMaxWorkshopTitleBytes) + "\n";
    text += "description=" + Encoded(Trimmed(item.description), kMaxWorkshopDescriptionBytes) + "\n";
    text += "tags=";
    u32 written = 0;
    for (const std::string& tag : item.tags)
    {
        if (written == kMaxWorkshopTags || !IsWritableTag(tag))
            continue;
        // The counter moves only for tags that are written, so a refused first tag leaves no
        // leading comma.
        text += (written++ == 0 ? "" : ",") + Encoded(tag, kMaxWorkshopTagBytes);
    }
    text += "\n";
    text += item.owned ? "owned=1\n" : "owned=0\n";
    return text;
}
} // namespace platform
