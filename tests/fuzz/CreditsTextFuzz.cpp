// Feeds arbitrary bytes, as UTF-16 units (little-endian pairs), to the
// credits reader as the credits key's text in the string manager, and reads
// every token to the end. The reader must end within one token per unit of
// text; a tag must be at most its limit long, a string must not start with a
// blank, and the line count only grows.
//
// With VX_FUZZ_WRITE_SEED set, writes credits texts there (with ".0", ".1"
// ... appended) and exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "core/log/GameConsole.h"
#include "core/math/Vector.h"
#include "localization/StringManager.h"
#include "text/LanguageTable.h"
#include "ui/UICreditsHelper.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
constexpr const char* kCreditsKey = "Credits/Text";

std::string Units(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text)
    {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

void WriteSeeds(const std::string& path)
{
    const std::u16string texts[] = {
        u"<TITLE>Kelderwick\n<HEADER>Programming\nAnna Borowa\tJan \u0141ukasz\n<BR>\n<HEADER>Sound\r\nO. "
        u"N\u00e9meth\n",
        u"<A><B>\tx\ty \n\n<>  x>",
        u"<unclosed\n<too<many>",
    };
    bool written = true;
    for (size_t i = 0; i < sizeof(texts) / sizeof(texts[0]); ++i)
        written = WriteSeedFile(path + "." + std::to_string(i), Units(texts[i])) && written;
    std::exit(written ? 0 : 1);
}

bool IsBlank(unichar c)
{
    return c == u'\t' || c == u' ' || c == u'\n';
}

StringManager& Strings()
{
    static StringManager* s_strings = new StringManager(false);
    g_stringManager = s_strings;
    return *s_strings;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameConsole::SetMinimumSeverity(5);
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    // The string ends at its first zero unit, as a stored string does.
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    Strings().SetString(kCreditsKey, LanguageTable::Get(LanguageTable::kEnglish).GUID, text.c_str());

    UICreditsHelper reader;
    reader.Open(kCreditsKey);
    u32 line = 0;
    size_t tokens = 0;
    while (!reader.IsEof())
    {
        if (++tokens > text.size() + 1)
            __builtin_trap(); // more tokens than units: the reader does not move on
        if (reader.GetLine() < line)
            __builtin_trap();
        line = reader.GetLine();
        if (reader.IsTag() && std::strlen(reader.GetTag()) > UICreditsHelper::kMaxTagCharacters)
            __builtin_trap();
        if (reader.IsString())
        {
            const unichar* token = reader.GetTokenText();
            if (token == nullptr || token[0] == 0 || IsBlank(token[0]))
                __builtin_trap();
        }
        if (!reader.IsTag() && !reader.IsString())
            __builtin_trap();
        Vector measured;
        reader.TransferText(nullptr, &measured);
        reader.SkipToken();
    }
    if (reader.IsTag() || reader.IsString() || reader.GetTokenText() != nullptr)
        __builtin_trap();
    return 0;
}
