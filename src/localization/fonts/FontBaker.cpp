#include "localization/fonts/FontBaker.h"

#include "core/containers/Dynarray.h"
#include "core/memory/Memory.h"
#include "localization/fonts/DistanceField.h"
#include "resources/fonts/ResourceFont.h"
#include "text/TextLog.h"
#include "text/UsedCharacterTable.h"

#include <algorithm>
#include <cstring>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

namespace
{
constexpr u32 kPixelsPerEm = 256;
constexpr u32 kReduction = 4;
constexpr u32 kBaseSize = kPixelsPerEm / kReduction;
constexpr i32 kPage = static_cast<i32>(ResourceFont::kPageWidth);
// Atlas pixels around a glyph's cell on each side, and between cells.
constexpr i32 kCellMargin = 4;
constexpr i32 kRowGap = 10;

// A FreeType library and memory face, released together.
class FreeTypeFace
{
public:
    FreeTypeFace(const u8* data, u32 size)
    {
        if (FT_Init_FreeType(&m_library) != 0)
        {
            m_library = nullptr;
            return;
        }
        if (data == nullptr || size == 0 ||
            FT_New_Memory_Face(m_library, data, static_cast<FT_Long>(size), 0, &m_face) != 0)
        {
            m_face = nullptr;
            return;
        }
        m_ready = FT_Set_Pixel_Sizes(m_face, 0, kPixelsPerEm) == 0 &&
                  (FT_Select_Charmap(m_face, FT_ENCODING_UNICODE) == 0 ||
                   FT_Select_Charmap(m_face, FT_ENCODING_APPLE_ROMAN) == 0);
    }
    ~FreeTypeFace()
    {
        if (m_face != nullptr)
            FT_Done_Face(m_face);
        if (m_library != nullptr)
            FT_Done_FreeType(m_library);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool IsReady() const { return m_ready; }
    FT_Face Face() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_ready = false;
};

// The largest glyph side a page can hold, in rendered pixels: a cell is a
// quarter of the glyph plus the margin on each side, and a row or a page
// starts one pixel in.
constexpr u32 kLargestFittingSide = kReduction * static_cast<u32>(kPage - 1 - 2 * kCellMargin) + kReduction - 1;
static_assert(FontBakeLimits().maxGlyphSide == kLargestFittingSide, "the default holds the largest glyph");
// A glyph record names its page in one byte.
constexpr u32 kMaxPageIndexes = 256;
// Glyphs left out that the log names one by one; the rest are counted.
constexpr i32 kNamedLeftOut = 8;

// A character loaded into the face's glyph slot, not rendered. FreeType
// presets the slot's bitmap fields at load, for an outline to exactly what
// rendering it gives, so a glyph's size is known before any pixel is drawn.
struct LoadedGlyph
{
    u32 width = 0;
    u32 rows = 0;
    i32 top = 0;
    FT_Pos advance = 0;
};

bool LoadGlyph(FT_Face face, FT_ULong codePoint, FT_Int32 loadFlags, LoadedGlyph& glyph)
{
    if (FT_Load_Char(face, codePoint, loadFlags) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    glyph.width = slot->bitmap.width;
    glyph.rows = slot->bitmap.rows;
    glyph.top = slot->bitmap_top;
    glyph.advance = slot->advance.x;
    return true;
}

// The glyph the face's slot holds, rendered to an 8-bit grey bitmap.
class RenderedGlyph
{
public:
    explicit RenderedGlyph(FT_Face face)
    {
        if (FT_Get_Glyph(face->glyph, &m_glyph) != 0)
        {
            m_glyph = nullptr;
            return;
        }
        if (FT_Glyph_To_Bitmap(&m_glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0)
            return;
        m_bitmap = reinterpret_cast<FT_BitmapGlyph>(m_glyph);
    }
    ~RenderedGlyph()
    {
        if (m_glyph != nullptr)
            FT_Done_Glyph(m_glyph);
    }
    RenderedGlyph(const RenderedGlyph&) = delete;
    RenderedGlyph& operator=(const RenderedGlyph&) = delete;

    bool IsRendered() const { return m_bitmap != nullptr; }
    const FT_Bitmap& Bitmap() const { return m_bitmap->bitmap; }
    i32 Left() const { return m_bitmap->left; }
    i32 Top() const { return m_bitmap->top; }
    bool HasPixels() const { return Bitmap().width > 0 && Bitmap().rows > 0 && Bitmap().buffer != nullptr; }

private:
    FT_Glyph m_glyph = nullptr;
    FT_BitmapGlyph m_bitmap = nullptr;
};

struct BakeMetrics
{
    i32 lineHeight = 0;
    i32 minimumTop = 0x7FFFFFFF;
};

// The limits a caller asked for, within what the layout can hold.
FontBakeLimits Bounded(const FontBakeLimits& asked)
{
    FontBakeLimits limits;
    limits.maxGlyphSide = std::min(asked.maxGlyphSide, kLargestFittingSide);
    limits.maxPages = std::clamp(asked.maxPages, 1u, kMaxPageIndexes);
    return limits;
}

// Logs the glyphs a bake leaves out: the first few by code point, then how
// many more, so that a hostile font cannot flood the log.
class LeftOutGlyphs
{
public:
    explicit LeftOutGlyphs(const char* fontName) : m_fontName(fontName != nullptr ? fontName : "") {}

    void DoesNotFit(u32 codePoint, u32 width, u32 rows, const char* where)
    {
        if (++m_count <= kNamedLeftOut)
            GameConsole::PrintWarningMessage(kChannelStrings,
                                             "Glyph U+%04X of font %s is %u x %u pixels: its cell does not fit %s; "
                                             "left out",
                                             codePoint, m_fontName, width, rows, where);
    }
    void BeyondPages(const Dynarray<u32>& codePoints, i32 from, u32 maxPages)
    {
        GameConsole::PrintWarningMessage(kChannelStrings,
                                         "Font %s needs more than %u atlas pages: %d glyphs from U+%04X on are "
                                         "left out",
                                         m_fontName, maxPages, codePoints.Size() - from, codePoints[from]);
    }
    void Summarize() const
    {
        if (m_count > kNamedLeftOut)
            GameConsole::PrintWarningMessage(kChannelStrings, "Font %s: %d more glyphs that do not fit are left out",
                                             m_fontName, m_count - kNamedLeftOut);
    }

private:
    const char* m_fontName;
    i32 m_count = 0;
};

bool IsWanted(const UsedCharacterTable* used, FT_ULong codePoint)
{
    return used == nullptr || (codePoint < UsedCharacterTable::kCodePointLimit && used->IsMarked(codePoint));
}

// Every character of the map that has pixels or an advance and fits a page,
// sorted. Nothing is rendered here: the slot's preset metrics are the
// rendered ones, and a hostile font's huge glyphs would cost seconds each.
bool CollectCharacters(FT_Face face, const UsedCharacterTable* used, const FontBakeLimits& limits,
                       LeftOutGlyphs& leftOut, Dynarray<u32>& codePoints, BakeMetrics& metrics)
{
    if (!codePoints.SetCapacity(2048))
        return false;
    FT_UInt glyphIndex = 0;
    for (FT_ULong codePoint = FT_Get_First_Char(face, &glyphIndex); glyphIndex != 0;
         codePoint = FT_Get_Next_Char(face, codePoint, &glyphIndex))
    {
        // Asking the table first spares loading characters it leaves out.
        if (!IsWanted(used, codePoint))
            continue;
        LoadedGlyph glyph;
        if (!LoadGlyph(face, codePoint, FT_LOAD_DEFAULT, glyph) ||
            (!(glyph.width > 0 && glyph.rows > 0) && glyph.advance == 0))
            continue;
        if (glyph.width > limits.maxGlyphSide || glyph.rows > limits.maxGlyphSide)
        {
            leftOut.DoesNotFit(static_cast<u32>(codePoint), glyph.width, glyph.rows, "an atlas page");
            continue;
        }
        if (codePoints.Add(static_cast<u32>(codePoint)) < 0)
            return false;
        metrics.lineHeight = std::max(metrics.lineHeight, static_cast<i32>(glyph.rows / kReduction));
        if (glyph.top >= 0)
            metrics.minimumTop = std::min(metrics.minimumTop, glyph.top / static_cast<i32>(kReduction));
    }
    std::sort(codePoints.begin(), codePoints.end());
    return !codePoints.IsEmpty();
}

// Whether a glyph of this size may be laid out: within the limits and no
// taller than the rows (which the glyph loaded without embedded bitmaps may
// be, or its rendering, against the size measured when collecting).
const char* MisfitOf(u32 width, u32 rows, const FontBakeLimits& limits, i32 lineHeight)
{
    if (width > limits.maxGlyphSide || rows > limits.maxGlyphSide)
        return "an atlas page";
    if (static_cast<i32>(rows / kReduction) > lineHeight)
        return "its row";
    return nullptr;
}

void FillCell(const RenderedGlyph& glyph, u8* page, i32 x, i32 y, i32 w, i32 h)
{
    const FT_Bitmap& source = glyph.Bitmap();
    GreyBitmapView view;
    view.width = static_cast<i32>(source.width);
    view.rows = static_cast<i32>(source.rows);
    view.pitch = source.pitch;
    view.pixels = source.pitch >= 0 ? source.buffer : source.buffer - source.pitch * (view.rows - 1);
    for (i32 i = -kCellMargin; i < h + kCellMargin; ++i)
    {
        u8* row = page + static_cast<size_t>(y + i + kCellMargin) * kPage;
        for (i32 k = -kCellMargin; k < w + kCellMargin; ++k)
            row[x + k + kCellMargin] =
                DistanceValue(view, static_cast<i32>(kReduction) * k, static_cast<i32>(kReduction) * i);
    }
}

i32 CeilQuarter(u32 value)
{
    return static_cast<i32>((value + kReduction - 1) / kReduction);
}

// Lays out and fills every glyph that fits; false on an unsupported bitmap
// or when memory runs out. `y` receives the top of the last row.
bool LayOut(ResourceFont& font, FT_Face face, const Dynarray<u32>& codePoints, const BakeMetrics& metrics,
            const FontBakeLimits& limits, LeftOutGlyphs& leftOut, i32& y)
{
    const i32 lineHeight = metrics.lineHeight;
    i32 x = kPage;
    y = kPage;
    u8* page = nullptr;
    for (i32 n = 0; n < codePoints.Size(); ++n)
    {
        const u32 codePoint = codePoints[n];
        LoadedGlyph loaded;
        if (!LoadGlyph(face, codePoint, FT_LOAD_NO_BITMAP, loaded))
            continue;
        // Measured before rendering, and the rendering measured again: only
        // a bitmap whose cell fits is written.
        if (const char* where = MisfitOf(loaded.width, loaded.rows, limits, lineHeight))
        {
            leftOut.DoesNotFit(codePoint, loaded.width, loaded.rows, where);
            continue;
        }
        RenderedGlyph glyph(face);
        if (!glyph.IsRendered())
            continue;
        const FT_Bitmap& bitmap = glyph.Bitmap();
        if (const char* where = MisfitOf(bitmap.width, bitmap.rows, limits, lineHeight))
        {
            leftOut.DoesNotFit(codePoint, bitmap.width, bitmap.rows, where);
            continue;
        }
        const i32 w = static_cast<i32>(bitmap.width / kReduction);
        const i32 h = static_cast<i32>(bitmap.rows / kReduction);
        if (x + w + 2 * kCellMargin >= kPage)
        {
            const i32 nextRow = y + lineHeight + kRowGap;
            if (nextRow + lineHeight + kRowGap >= kPage)
            {
                if (static_cast<u32>(font.GetPageCount()) >= limits.maxPages)
                {
                    leftOut.BeyondPages(codePoints, n, limits.maxPages);
                    return true;
                }
                const size_t bytes = static_cast<size_t>(kPage) * kPage;
                page = static_cast<u8*>(MemAlloc(bytes));
                if (page == nullptr)
                    return false;
                std::memset(page, 0, bytes);
                if (!font.AppendPage(page, ResourceFont::kMaxPageRows))
                    return false;
                x = 1;
                y = 1;
            }
            else
            {
                x = 1;
                y = nextRow;
            }
        }
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        {
            GameConsole::PrintErrorMessage(kChannelStrings, "Unsupported font format: %d!",
                                           static_cast<int>(bitmap.pixel_mode));
            return false;
        }
        if (glyph.HasPixels())
            FillCell(glyph, page, x, y, w, h);
        FontGlyph record;
        record.CharCode = codePoint;
        record.Page = static_cast<u8>(font.GetPageCount() - 1);
        record.BearingX = static_cast<float>(glyph.Left()) * 0.25f;
        record.BearingY = static_cast<float>(glyph.Top()) * 0.25f - static_cast<float>(lineHeight) -
                          static_cast<float>(metrics.minimumTop) - 8.0f;
        record.Advance = static_cast<float>(static_cast<u8>(static_cast<i64>(loaded.advance) / 256));
        record.TexLeft = static_cast<float>(x + 3);
        record.TexRight = static_cast<float>(x + 5 + CeilQuarter(bitmap.width));
        record.TexTop = static_cast<float>(y + 3);
        record.TexBottom = static_cast<float>(y + 5 + CeilQuarter(bitmap.rows));
        if (font.GetGlyphs().Add(record) < 0)
            return false;
        x += w + 2 * kCellMargin + 1;
    }
    return true;
}

// The last page keeps its last row whole and ends on a power-of-two fraction
// of the page height.
void TrimLastPage(ResourceFont& font, i32 lastRowTop, i32 lineHeight)
{
    const i32 last = font.GetPageCount() - 1;
    if (last < 0)
        return;
    u32 height = font.GetPageHeights()[last];
    const i64 needed = static_cast<i64>(lastRowTop) + lineHeight + kRowGap;
    while (height > 1 && static_cast<i64>(height / 2) >= needed)
        height /= 2;
    font.SetPageHeight(last, height);
}
} // namespace

bool BakeFont(ResourceFont& font, const u8* data, u32 size, const UsedCharacterTable* used,
              const FontBakeLimits& asked)
{
    const FontBakeLimits limits = Bounded(asked);
    font.ClearContent();
    font.SetMetrics(kBaseSize, 0, static_cast<u16>(kReduction));
    LeftOutGlyphs leftOut(font.GetName());
    bool baked = false;
    {
        FreeTypeFace face(data, size);
        Dynarray<u32> codePoints;
        BakeMetrics metrics;
        if (face.IsReady() && CollectCharacters(face.Face(), used, limits, leftOut, codePoints, metrics))
        {
            font.SetLineHeight(static_cast<u32>(metrics.lineHeight));
            i32 lastRowTop = 0;
            // A font none of whose characters renders yields nothing to draw.
            baked = LayOut(font, face.Face(), codePoints, metrics, limits, leftOut, lastRowTop) &&
                    !font.GetGlyphs().IsEmpty();
            TrimLastPage(font, lastRowTop, metrics.lineHeight);
        }
    }
    leftOut.Summarize();
    if (!baked)
        font.Clear();
    return baked;
}
