// Bakes the font of a language pack whose TrueType data are the input bytes:
// the pack is written with them and read back as the game reads packs, and
// its font is baked for ".", "A", "g", " " and "|" with small limits (glyphs
// of at most 128 rendered pixels a side, two pages), so that every input
// bakes in a fraction of a second. A bake that succeeds holds ascending
// glyphs whose rectangles lie on existing pages no higher than 2048 rows,
// and reads back unchanged from its baked-font stream; a failed bake leaves
// no pages.
//
// With VX_FUZZ_WRITE_SEED set, writes a small TrueType font of those five
// characters (a square, a triangle, a dot, a bar and a space) to that path
// with ".ttf" appended, then exits.
#include "FuzzScratch.h"

#include "localization/fonts/FontBaker.h"
#include "localization/fonts/LanguagePack.h"
#include "localization/fonts/LanguagePackFont.h"
#include "localization/fonts/LanguagePackRecords.h"
#include "localization/fonts/LanguagePackWriter.h"
#include "resources/fonts/BinFontStream.h"
#include "resources/fonts/FontByteStream.h"
#include "resources/fonts/ResourceFont.h"
#include "text/UsedCharacterTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr u32 kCharacters[] = {U' ', U'.', U'A', U'g', U'|'};

// Big-endian writers for the seed font.
void Put16(std::string& out, u32 value)
{
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}
void Put32(std::string& out, u32 value)
{
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

struct Point
{
    i32 x, y;
};

// A simple glyph of one closed contour of on-curve points (none: empty).
std::string Glyph(const std::vector<Point>& points)
{
    std::string out;
    if (points.empty())
        return out;
    i32 xMin = points[0].x, xMax = xMin, yMin = points[0].y, yMax = yMin;
    for (const Point& p : points)
    {
        xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
    }
    Put16(out, 1);
    for (i32 v : {xMin, yMin, xMax, yMax})
        Put16(out, static_cast<u16>(v));
    Put16(out, static_cast<u32>(points.size() - 1));
    Put16(out, 0); // no instructions
    out.append(points.size(), '\x01');
    Point last{0, 0};
    for (const Point& p : points)
        Put16(out, static_cast<u16>(p.x - last.x)), last.x = p.x;
    for (const Point& p : points)
        Put16(out, static_cast<u16>(p.y - last.y)), last.y = p.y;
    if (out.size() % 2 != 0)
        out += '\0';
    return out;
}

std::string SeedFont()
{
    // Glyph 0 is the empty .notdef; the others in kCharacters' order.
    const std::vector<std::vector<Point>> outlines = {
        {},
        {},
        {{100, 0}, {100, 100}, {200, 100}, {200, 0}},
        {{50, 0}, {350, 700}, {650, 0}},
        {{50, -200}, {50, 500}, {500, 500}, {500, -200}},
        {{200, -250}, {200, 900}, {280, 900}, {280, -250}},
    };
    const u16 glyphs = static_cast<u16>(outlines.size());
    std::map<std::string, std::string> tables;

    std::string& glyf = tables["glyf"];
    std::string& loca = tables["loca"];
    for (const auto& outline : outlines)
    {
        Put16(loca, static_cast<u32>(glyf.size() / 2));
        glyf += Glyph(outline);
    }
    Put16(loca, static_cast<u32>(glyf.size() / 2));

    std::string& head = tables["head"];
    Put32(head, 0x00010000), Put32(head, 0x00010000), Put32(head, 0), Put32(head, 0x5F0F3CF5);
    Put16(head, 0), Put16(head, 4096); // flags, units per em: small glyphs
    head.append(16, '\0');             // created, modified
    Put16(head, 0), Put16(head, static_cast<u16>(-250)), Put16(head, 700), Put16(head, 900);
    Put16(head, 0), Put16(head, 8), Put16(head, 2), Put16(head, 0), Put16(head, 0);

    std::string& hhea = tables["hhea"];
    Put32(hhea, 0x00010000), Put16(hhea, 900), Put16(hhea, static_cast<u16>(-250)), Put16(hhea, 0);
    Put16(hhea, 700), Put16(hhea, 0), Put16(hhea, 0), Put16(hhea, 650);
    Put16(hhea, 1), Put16(hhea, 0), Put16(hhea, 0);
    hhea.append(8, '\0');
    Put16(hhea, 0), Put16(hhea, glyphs);

    std::string& hmtx = tables["hmtx"];
    for (u16 i = 0; i < glyphs; ++i)
        Put16(hmtx, 700), Put16(hmtx, 0);

    std::string& maxp = tables["maxp"];
    Put32(maxp, 0x00010000), Put16(maxp, glyphs), Put16(maxp, 4), Put16(maxp, 1);
    Put16(maxp, 0), Put16(maxp, 0), Put16(maxp, 2);
    maxp.append(18, '\0');

    // A Windows Unicode map of one segment per character, then the end.
    std::string& cmap = tables["cmap"];
    const u16 segments = static_cast<u16>(std::size(kCharacters) + 1);
    Put16(cmap, 0), Put16(cmap, 1), Put16(cmap, 3), Put16(cmap, 1), Put32(cmap, 12);
    Put16(cmap, 4), Put16(cmap, 16 + 8u * segments), Put16(cmap, 0);
    Put16(cmap, 2u * segments), Put16(cmap, 8), Put16(cmap, 2), Put16(cmap, 2u * segments - 8);
    std::vector<u32> sorted(std::begin(kCharacters), std::end(kCharacters));
    std::sort(sorted.begin(), sorted.end());
    auto glyphOf = [&](u32 c)
    { return static_cast<u32>(std::find(std::begin(kCharacters), std::end(kCharacters), c) - kCharacters) + 1; };
    for (u32 c : sorted)
        Put16(cmap, c);
    Put16(cmap, 0xFFFF), Put16(cmap, 0);
    for (u32 c : sorted)
        Put16(cmap, c);
    Put16(cmap, 0xFFFF);
    for (u32 c : sorted)
        Put16(cmap, (glyphOf(c) - c) & 0xFFFF);
    Put16(cmap, 1);
    for (u16 i = 0; i < segments; ++i)
        Put16(cmap, 0);

    std::string font;
    Put32(font, 0x00010000), Put16(font, static_cast<u32>(tables.size()));
    Put16(font, 64), Put16(font, 2), Put16(font, 16u * static_cast<u32>(tables.size()) - 64);
    u32 offset = static_cast<u32>(12 + 16 * tables.size());
    std::string data;
    for (const auto& [tag, bytes] : tables) // std::map: tags in ascending order
    {
        font += tag;
        Put32(font, 0), Put32(font, offset + static_cast<u32>(data.size())), Put32(font, static_cast<u32>(bytes.size()));
        data += bytes;
        data.append((4 - data.size() % 4) % 4, '\0');
    }
    return font + data;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckBaked(const ResourceFont& font, u32 maxPages)
{
    Check(font.GetPageCount() >= 1 && static_cast<u32>(font.GetPageCount()) <= maxPages);
    for (u32 height : font.GetPageHeights())
        Check(height >= 1 && height <= ResourceFont::kMaxPageRows);
    u32 previous = 0;
    for (i32 i = 0; i < font.GetGlyphs().Size(); ++i)
    {
        const FontGlyph& glyph = font.GetGlyphs()[i];
        Check(i == 0 || glyph.CharCode > previous);
        previous = glyph.CharCode;
        Check(glyph.Page < font.GetPageCount());
        Check(glyph.TexLeft >= 1.0f && glyph.TexRight <= float(ResourceFont::kPageWidth));
        Check(glyph.TexTop >= 1.0f && glyph.TexBottom <= float(font.GetPageHeights()[glyph.Page]));
    }
    VectorFontSink sink;
    Check(WriteBinFont(font, sink));
    ResourceFont again("Again");
    MemoryFontSource source(sink.Bytes.data(), sink.Bytes.size());
    VectorFontSink second;
    Check(ReadBinFont(again, source) && WriteBinFont(again, second) && second.Bytes == sink.Bytes);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        std::exit(WriteSeedFile(std::string(seedPath) + ".ttf", SeedFont()) ? 0 : 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::vector<u8> file;
    {
        LanguagePackHeader header;
        LanguagePackFont packFont;
        packFont.m_fontId.Set("Body");
        packFont.m_fontName.Set("Fuzzed");
        Check(packFont.m_trueTypeData.SetSize(static_cast<i32>(size)));
        if (size > 0)
            std::memcpy(packFont.m_trueTypeData.Data, data, size);
        LanguagePackWriter::AppendHeader(file, header);
        Check(LanguagePackWriter::AppendStringTable(file, {}));
        LanguagePackWriter::AppendFontCount(file, 1);
        Check(LanguagePackWriter::AppendFont(file, packFont, {}));
    }
    LanguagePack* pack = LanguagePack::LoadFromMemory(file.data(), file.size(), false, nullptr);
    Check(pack != nullptr && pack->GetFontCount() == 1);
    const LanguagePackFont& packFont = *pack->GetPackFont(0);
    Check(static_cast<size_t>(packFont.m_trueTypeData.Size()) == size);

    UsedCharacterTable used;
    std::memset(used.Words, 0, sizeof(used.Words));
    for (u32 c : kCharacters)
        used.Mark(c);
    FontBakeLimits limits;
    limits.maxGlyphSide = 128;
    limits.maxPages = 2;
    ResourceFont font("Fuzzed");
    if (BakeFont(font, packFont.m_trueTypeData.Data, static_cast<u32>(packFont.m_trueTypeData.Size()), &used,
                 limits))
        CheckBaked(font, limits.maxPages);
    else
        Check(font.GetPageCount() == 0);
    delete pack;
    return 0;
}
