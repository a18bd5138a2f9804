/*
 * Parses UTF-16LE text into a new LocalizedStringTable. The file loader opens a reader, the reader
 * function pulls in all bytes, and the memory function checks the byte-order mark and assembles
 * the units, so all three share one parser. ParseUnits handles the optional count header and then
 * gives each line to ParseLine, which narrows the key, unescapes the value and inserts both. A bad
 * line costs only itself, while a missing mark fails the whole load.
 */
#include "text/StringTableText.h"

#include "core/containers/Dynarray.h"
#include "core/memory/Memory.h"
#include "core/text/CodePage.h"
#include "filesystem/stream/FileReader.h"
#include "text/LocalizedStringTable.h"
#include "text/TextLog.h"

#include <new>

namespace
{
constexpr unichar kLineFeed = 0x0A;
constexpr unichar kCarriageReturn = 0x0D;
constexpr unichar kCountHeader[] = u"#Count=";
// Counts the characters of kCountHeader without its terminator; the two must change together.
constexpr u32 kCountHeaderLength = 7;
// Eight digits reach at most 99999999, so the sum cannot overflow a u32.
constexpr u32 kMaxCountDigits = 8;

// Answers `count` when no line feed is left, which lets a last line without one end at the end of
// the text.
u32 FindLineFeed(const unichar* units, u32 from, u32 count)
{
    while (from < count && units[from] != kLineFeed)
        ++from;
    return from;
}

// The loop stops before the last unit, so a closing line feed starts no extra line: "a\nb" and
// "a\nb\n" both count as 2.
u32 CountLines(const unichar* units, u32 from, u32 count)
{
    if (from >= count)
        return 0;
    u32 lines = 1;
    for (u32 i = from; i + 1 < count; ++i)
        lines += units[i] == kLineFeed ? 1 : 0;
    return lines;
}

// An empty key gives an allocated "", so null means only that conversion or allocation failed. The
// caller frees the result.
char* NarrowKey(const unichar* units, u32 count)
{
    i32 length = 0;
    if (count > 0 && !NarrowLength(&length, units, static_cast<i32>(count), GetSystemCodePage()))
        return nullptr;
    char* key = static_cast<char*>(MemAlloc(static_cast<size_t>(length) + 1));
    if (key == nullptr)
        return nullptr;
    if (length > 0 && !ToNarrowN(key, length + 1, units, static_cast<i32>(count), GetSystemCodePage()))
    {
        MemFree(key);
        return nullptr;
    }
    key[length] = 0;
    return key;
}

LocalizedStringTable* ParseUnits(const unichar* units, u32 count)
{
    LocalizedStringTable* table = new (std::nothrow) LocalizedStringTable();
    if (table == nullptr)
        return nullptr;

    u32 position = 0;
    u32 lineNumber = 1;
    bool headerPresent = count >= kCountHeaderLength;
    for (u32 i = 0; headerPresent && i < kCountHeaderLength; ++i)
        headerPresent = units[i] == kCountHeader[i];
    if (headerPresent)
    {
        u32 entryCount = 0;
        u32 digits = 0;
        // Stops at the first unit that is not a digit, so a carriage return after the number does
        // no harm; digits past the eighth are ignored.
        for (u32 i = kCountHeaderLength;
             i < count && digits < kMaxCountDigits && units[i] >= u'0' && units[i] <= u'9'; ++i, ++digits)
            entryCount = entryCount * 10 + static_cast<u32>(units[i] - u'0');
        const u32 lineFeed = FindLineFeed(units, 0, count);
        position = lineFeed < count ? lineFeed + 1 : count;
        lineNumber = 2;
        // The count only sizes the table: a file cannot hold more entries
        // than lines, whatever its header claims.
        const u32 lines = CountLines(units, position, count);
        // With a header of 5000 and three lines after it, room for 3 is reserved.
        if (entryCount > 0)
            table->Reserve(entryCount < lines ? entryCount : lines);
    }

    while (position < count)
    {
        const u32 end = FindLineFeed(units, position, count);
        u32 length = end - position;
        // The length test keeps an empty line from looking at the unit before its own start, which
        // for the first line would lie outside the text.
        if (length > 0 && units[end - 1] == kCarriageReturn)
            --length;
        // Blank lines and repeated keys also answer false, so they are logged as syntax errors
        // too.
        if (!ParseLine(*table, units + position, length))
            GameConsole::PrintWarningMessage(
                kChannelStringFiles, "Error loading language file: Syntax error in line %u", lineNumber);
        ++lineNumber;
        // For a last line without a line feed this gives count + 1, which ends the loop as well.
        position = end + 1;
    }
    return table;
}
} // namespace

unichar* UnescapeValue(const unichar* value, u32 length)
{
    // Unescaping never lengthens a text, so the input length plus a terminator is enough.
    unichar* out = static_cast<unichar*>(MemAlloc(sizeof(unichar) * (static_cast<size_t>(length) + 1)));
    if (out == nullptr)
        return nullptr;
    u32 produced = 0;
    for (u32 i = 0; i < length; ++i)
    {
        const unichar unit = value[i];
        if (unit == u'\\' && i + 1 < length)
        {
            const unichar next = value[i + 1];
            if (next == u'\\' || next == u'n' || next == u'r')
            {
                out[produced++] = next == u'\\' ? u'\\' : (next == u'n' ? kLineFeed : kCarriageReturn);
                // Skips the second unit of the pair, so it cannot start another escape: two
                // backslashes and an n give one backslash and an n, not a line feed.
                ++i;
                continue;
            }
        }
        out[produced++] = unit;
    }
    out[produced] = 0;
    return out;
}

// Only the first bar divides the line: "key|a|b" has bar = 3 and the 3-unit value "a|b". An empty
// key, as in "|x", is accepted.
bool ParseLine(LocalizedStringTable& table, const unichar* line, u32 length)
{
    u32 bar = 0;
    while (bar < length && line[bar] != u'|')
        ++bar;
    if (bar >= length || bar + 1 == length)
        return false;
    LocalizedStringEntry entry;
    entry.Key = NarrowKey(line, bar);
    entry.Text = UnescapeValue(line + bar + 1, length - bar - 1);
    // Insert comes last, so the table never receives half an entry; on failure whatever was
    // allocated is still owned here and freed.
    if (entry.Key == nullptr || entry.Text == nullptr || !table.Insert(entry))
    {
        FreeStringEntry(entry);
        return false;
    }
    return true;
}

LocalizedStringTable* ReadStringTableTextFromMemory(const u8* bytes, u32 size)
{
    GameConsole::PrintMessage(kLogLoadingProgress, kChannelStringFiles, "Loading localization...");
    if (bytes == nullptr || size < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
    {
        GameConsole::PrintErrorMessage(kChannelStringFiles,
                                       "Error loading language file: could not read BOM");
        return nullptr;
    }
    // An odd last byte is dropped: 7 bytes give (7 - 2) / 2 = 2 units. The mark alone gives 0
    // units and an empty table, not null.
    const u32 count = (size - 2) / 2;
    Dynarray<unichar> units;
    if (!units.SetSize(static_cast<i32>(count)))
        return nullptr;
    for (u32 i = 0; i < count; ++i)
        units.Data[i] = static_cast<unichar>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
    LocalizedStringTable* table = ParseUnits(units.Data, count);
    if (table != nullptr)
        GameConsole::PrintMessage(kLogLoadingProgress, kChannelStringFiles, "Loading localization DONE");
    return table;
}

LocalizedStringTable* ReadStringTableText(FileReader& reader)
{
    const u32 size = reader.GetSize();
    Dynarray<u8> bytes;
    // SetSize takes a signed 32-bit count, so larger files are refused before the cast. An empty
    // file skips the read and is then refused for its missing mark.
    if (size > 0x7FFFFFFFu || !bytes.SetSize(static_cast<i32>(size)) ||
        (size > 0 && !reader.Read(bytes.Data, size)))
        return nullptr;
    return ReadStringTableTextFromMemory(bytes.Data, static_cast<u32>(bytes.CurrentSize));
}

LocalizedStringTable* LoadStringTableTextFile(const char* name, const char* extension, const char* directory)
{
    FileReader reader;
    LocalizedStringTable* table = nullptr;
    if (reader.Open(name, extension, directory, kFileFlagNone))
        table = ReadStringTableText(reader);
    // Covers both a failed open and a failed read or parse; null parts of the name are logged as
    // empty text.
    if (table == nullptr)
        GameConsole::PrintWarningMessage(kChannelStringFiles, "Could not load language file \"%s%s.%s\"",
                                         directory != nullptr ? directory : "", name != nullptr ? name : "",
                                         extension != nullptr ? extension : "");
    return table;
}
