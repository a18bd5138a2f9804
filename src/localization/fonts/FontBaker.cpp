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

// One character rendered to an 8-bit grey bitmap; the slot's advance is kept
// because the glyph copy does not carry it in 26.6 form.
class RenderedGlyph
{
public:
    RenderedGlyph(FT_Face face, FT_ULong codePoint, FT_Int32 loadFlags)
    {
        if (FT_Load_Char(face, codePoint, loadFlags) != 0 || FT_Get_Glyph(face->glyph, &m_glyph) != 0)
        {
            m_glyph = nullptr;
            return;
        }
        m_advance = face->glyph->advance.x;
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
    FT_Pos Advance() const { return m_advance; }
    bool HasPixels() const { return Bitmap().width > 0 && Bitmap().rows > 0 && Bitmap().buffer != nullptr; }

private:
    FT_Glyph m_glyph = nullptr;
    FT_BitmapGlyph m_bitmap = nullptr;
    FT_Pos m_advance = 0;
};

struct BakeMetrics
{
    i32 lineHeight = 0;
    i32 minimumTop = 0x7FFFFFFF;
};

bool IsWanted(const UsedCharacterTable* used, FT_ULong codePoint)
{
    return used == nullptr || (codePoint < UsedCharacterTable::kCodePointLimit && used->IsMarked(codePoint));
}

// Every character of the map that has pixels or an advance, sorted.
bool CollectCharacters(FT_Face face, const UsedCharacterTable* used, Dynarray<u32>& codePoints,
                       BakeMetrics& metrics)
{
    if (!codePoints.SetCapacity(2048))
        return false;
    FT_UInt glyphIndex = 0;
    for (FT_ULong codePoint = FT_Get_First_Char(face, &glyphIndex); glyphIndex != 0;
         codePoint = FT_Get_Next_Char(face, codePoint, &glyphIndex))
    {
        // Asking the table first spares rendering characters it leaves out.
        if (!IsWanted(used, codePoint))
            continue;
        RenderedGlyph glyph(face, codePoint, FT_LOAD_DEFAULT);
        if (!glyph.IsRendered() ||
            (!(glyph.Bitmap().width > 0 && glyph.Bitmap().rows > 0) && glyph.Advance() == 0))
            continue;
        if (codePoints.Add(static_cast<u32>(codePoint)) < 0)
            return false;
        metrics.lineHeight = std::max(metrics.lineHeight, static_cast<i32>(glyph.Bitmap().rows / kReduction));
        if (glyph.Top() >= 0)
            metrics.minimumTop = std::min(metrics.minimumTop, glyph.Top() / static_cast<i32>(kReduction));
    }
    std::sort(codePoints.begin(), codePoints.end());
    return !codePoints.IsEmpty();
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

// Lays out and fills every glyph; false on an unsupported bitmap or when
// memory runs out. `y` receives the top of the last row.
bool LayOut(ResourceFont& font, FT_Face face, const Dynarray<u32>& codePoints, const BakeMetrics& metrics,
            i32& y)
{
    const i32 lineHeight = metrics.lineHeight;
    i32 x = kPage;
    y = kPage;
    u8* page = nullptr;
    for (u32 codePoint : codePoints)
    {
        RenderedGlyph glyph(face, codePoint, FT_LOAD_NO_BITMAP);
        if (!glyph.IsRendered())
            continue;
        const FT_Bitmap& bitmap = glyph.Bitmap();
        const i32 w = static_cast<i32>(bitmap.width / kReduction);
        const i32 h = static_cast<i32>(bitmap.rows / kReduction);
        if (x + w + 2 * kCellMargin >= kPage)
        {
            x = 1;
            y += lineHeight + kRowGap;
            if (y + lineHeight + kRowGap >= kPage)
            {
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
        record.Advance = static_cast<float>(static_cast<u8>(static_cast<i64>(glyph.Advance()) / 256));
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

bool BakeFont(ResourceFont& font, const u8* data, u32 size, const UsedCharacterTable* used)
{
    font.ClearContent();
    font.SetMetrics(kBaseSize, 0, static_cast<u16>(kReduction));
    bool baked = false;
    {
        FreeTypeFace face(data, size);
        Dynarray<u32> codePoints;
        BakeMetrics metrics;
        if (face.IsReady() && CollectCharacters(face.Face(), used, codePoints, metrics))
        {
            font.SetLineHeight(static_cast<u32>(metrics.lineHeight));
            i32 lastRowTop = 0;
            baked = LayOut(font, face.Face(), codePoints, metrics, lastRowTop);
            TrimLastPage(font, lastRowTop, metrics.lineHeight);
        }
    }
    if (!baked)
        font.Clear();
    return baked;
}
