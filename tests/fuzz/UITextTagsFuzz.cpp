// Feeds arbitrary bytes to the tag parser of the text elements' render side
// (the reader that splits a displayed text into plain runs, colour tags and
// element tags). The first byte holds the options: bit 0 substitutes tags,
// bit 1 takes the text as UTF-8 through the elements' conversion (else as
// UTF-16 units, little-endian pairs), bit 2 upper-cases it first as
// upper-case texts are; the next two bytes are the character limit
// (little-endian, signed; negative reads the whole text). The runs must lie
// inside the text, follow each other without a gap, never split a surrogate
// pair, keep within the limit, and rebuild the text they read.
//
// With VX_FUZZ_WRITE_SEED set, writes tagged texts there (with ".0", ".1"
// ... appended) and exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "ui/elements/UITextConversion.h"
#include "ui/elements/UITextRuns.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr u8 kSubstitute = 0x1;
constexpr u8 kNarrow = 0x2;
constexpr u8 kUpperCase = 0x4;

std::string Seed(u8 options, i16 limit, const std::u16string& text)
{
    std::string bytes{static_cast<char>(options), static_cast<char>(limit & 0xFF),
                      static_cast<char>((limit >> 8) & 0xFF)};
    for (char16_t unit : text)
    {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

void WriteSeeds(const std::string& path)
{
    const std::string seeds[] = {
        Seed(kSubstitute, -1, u"Press |A| to |#color=FF8000|craft|#defaultcolor| the \U0001F528 hammer"),
        Seed(kSubstitute | kUpperCase, 9, u"|A/B|x\U0001F600|#def|y|unclosed"),
        Seed(0, 4, u"|not|a tag \U0001F600\U0001F600"),
        std::string{static_cast<char>(kSubstitute | kNarrow), '\xFF', '\xFF'} +
            "Z\xC5\xBC\xC3\xB3\xC5\x82|X|\xF0\x9F\x94\xA8|\xE2\x80",
    };
    bool written = true;
    for (size_t i = 0; i < sizeof(seeds) / sizeof(seeds[0]); ++i)
        written = WriteSeedFile(path + "." + std::to_string(i), seeds[i]) && written;
    std::exit(written ? 0 : 1);
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 3 || size > (1u << 16))
        return 0;
    const u8 options = data[0];
    const i32 limit = static_cast<i16>(data[1] | (data[2] << 8));
    const u8* bytes = data + 3;
    const size_t count = size - 3;
    std::u16string text;
    if ((options & kNarrow) != 0)
    {
        text = WideFromNarrow(reinterpret_cast<const char*>(bytes), static_cast<u32>(count));
    }
    else
    {
        for (size_t i = 0; i + 1 < count; i += 2)
            text += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    }
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    if ((options & kUpperCase) != 0)
        ToUpperRenderText(text);

    const bool substitute = (options & kSubstitute) != 0;
    const char16_t* begin = text.c_str();
    const char16_t* end = begin + text.size();
    UITextRunReader reader(begin, limit, substitute);
    UITextRun run;
    const char16_t* at = begin;
    u64 characters = 0;
    std::u16string rebuilt;
    size_t runs = 0;
    while (reader.Next(run))
    {
        if (++runs > text.size())
            __builtin_trap(); // a run that takes nothing
        if (run.kind == UITextRun::kPlain)
        {
            if (run.text != at || run.units == 0 || run.characters == 0 || run.text + run.units > end ||
                UITextRunReader::CountCharacters(run.text, run.units) != run.characters ||
                (IsHighSurrogate(run.text[run.units - 1]) && IsLowSurrogate(run.text[run.units])))
                __builtin_trap();
            rebuilt.append(run.text, run.units);
            at = run.text + run.units;
        }
        else
        {
            if (!substitute || run.text != at + 1 || run.text + run.units >= end ||
                run.text[run.units] != UITextRunReader::kTagMark ||
                run.characters != UITextRunReader::CountCharacters(run.text, run.units) + 2 ||
                (run.kind == UITextRun::kColourTag) != (run.units > 0 && run.text[0] == u'#'))
                __builtin_trap();
            rebuilt += UITextRunReader::kTagMark;
            rebuilt.append(run.text, run.units);
            rebuilt += UITextRunReader::kTagMark;
            at = run.text + run.units + 1;
        }
        characters += run.characters;
        // Only a tag that begins within the limit may pass it.
        if (limit >= 0 && run.kind == UITextRun::kPlain && characters > static_cast<u64>(limit))
            __builtin_trap();
    }
    if (rebuilt.compare(0, std::u16string::npos, begin, static_cast<size_t>(at - begin)) != 0)
        __builtin_trap();
    // Without a limit the reader stops only at the end or at an unclosed tag.
    if (limit < 0 && at != end && !(substitute && *at == UITextRunReader::kTagMark))
        __builtin_trap();
    return 0;
}
