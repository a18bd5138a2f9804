/*
 * Converts between one text line of the mod list and a mod entry. The parser splits the line into
 * at most five non-empty fields, decides from the last whether the key must pass the plain-name
 * check, and then fills the entry. The formatter does the reverse and cleans characters that the
 * parser would take for structure, so a change to either side must be matched in the other.
 */
#include "game/content/ModsListFile.h"

#include "game/content/DravonModEntry.h"

#include <cstring>

namespace ModsListFile
{
constexpr u32 kMaxFields = 5;
constexpr char kSeparator = '|';
constexpr char kStoredLineBreak = 7;
constexpr const char* kUntitled = "Untitled";

struct Field
{
    const char* text;
    u32 length;
};

bool FieldIs(const Field& field, const char* text)
{
    // The lengths must match as well because a field points into the line and has no terminator of
    // its own; case counts.
    const size_t length = std::strlen(text);
    return field.length == length && std::memcmp(field.text, text, length) == 0;
}

// Appends `text` with line breaks and separators made spaces.
void AppendPlain(std::string& out, const char* text)
{
    for (const char* c = text; *c; ++c)
        out += (*c == '\n' || *c == '\r' || *c == kSeparator) ? ' ' : *c;
}
} // namespace ModsListFile

bool ModsList::IsPlainModKey(const char* key)
{
    if (key == nullptr || key[0] == '\0' || key[0] == '.')
        return false;
    return std::strpbrk(key, "/\\") == nullptr;
}

ModsList::LineResult ModsList::ParseLine(const char* line, u32 length, DravonModEntry& out)
{
    using namespace ModsListFile;
    Field fields[kMaxFields] = {};
    u32 count = 0;
    u32 start = 0;
    // The index runs one past the text so that the end of the line closes the last field. Skipped
    // empty fields move later ones up: "k||d" gives two fields, with "d" as the title.
    for (u32 i = 0; i <= length && count < kMaxFields; ++i)
    {
        if (i < length && line[i] != kSeparator)
            continue;
        if (i > start)
            fields[count++] = Field{line + start, i - start};
        start = i + 1;
    }
    if (count < 2)
        return LineResult::NoMod;

    // Only a line with all five fields can be a workshop mod, and only such a mod skips the key
    // check.
    const bool workshop = count >= 5 && FieldIs(fields[4], "workshop");
    std::string key(fields[0].text, fields[0].length);
    if (!workshop && !IsPlainModKey(key.c_str()))
        return LineResult::RefusedKey;
    // Nothing is written to the entry before this point, so a refused or short line leaves it
    // untouched.
    out.m_key.Set(key.c_str());
    out.m_fromWorkshop = workshop;
    if (workshop)
        out.m_workshopFolder = out.m_key;
    out.m_title.Set(std::string(fields[1].text, fields[1].length).c_str());
    if (count >= 3)
    {
        std::string description(fields[2].text, fields[2].length);
        for (char& c : description)
        {
            if (c == kStoredLineBreak)
                c = '\n';
        }
        out.m_description.Set(description.c_str());
    }
    else
    {
        out.m_description.Set(kNoDescription);
    }
    // A fourth field other than "disabled" enables the mod, even an unknown word.
    out.m_enabled = count >= 4 && !FieldIs(fields[3], "disabled");
    return LineResult::Mod;
}

std::string ModsList::FormatLine(const DravonModEntry& mod)
{
    using namespace ModsListFile;
    std::string line;
    AppendPlain(line, mod.m_fromWorkshop ? mod.m_workshopFolder.c_str() : mod.m_key.c_str());
    line += kSeparator;
    // An empty title would be skipped on reading: "k||d|enabled|local" would come back with title
    // "d" and description "enabled".
    AppendPlain(line, mod.m_title.IsEmpty() ? kUntitled : mod.m_title.c_str());
    line += kSeparator;
    const char* description = mod.m_description.IsEmpty() ? kNoDescription : mod.m_description.c_str();
    for (const char* c = description; *c; ++c)
    {
        if (*c == '\r')
            continue;
        line += *c == '\n' ? kStoredLineBreak : *c == kSeparator ? ' ' : *c;
    }
    line += kSeparator;
    line += mod.m_enabled ? "enabled" : "disabled";
    line += kSeparator;
    line += mod.m_fromWorkshop ? "workshop" : "local";
    line += '\n';
    return line;
}
