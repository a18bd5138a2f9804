#include "renderer/screen/ProfilerTitleRow.h"

#include "core/math/Vector.h"
#include "resources/fonts/ResourceFont.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unichar kEllipsisCharacter[] = {0x2026, 0};
constexpr unichar kEllipsisDots[] = {'.', '.', '.', 0};

// The band that the font's glyphs cover below a text's origin, in base-size
// pixels: each glyph's quad is lifted by twice the outline width (the
// reduction factor) and placed by its y offset, and its ink lies one texel
// inside the quad's distance-field margin. A font of no visible glyph
// counts as its line height.
void GlyphBand(const ResourceFont& font, float& top, float& bottom)
{
    const float lift = 2.0f * static_cast<float>(font.GetReductionFactor());
    top = 0.0f;
    bottom = 0.0f;
    bool any = false;
    for (const FontGlyph& glyph : font.GetGlyphs())
    {
        const float height = glyph.TexBottom - glyph.TexTop;
        if (height <= 2.0f)
            continue;
        const float glyphTop = -lift - glyph.BearingY + 1.0f;
        const float glyphBottom = glyphTop + height - 2.0f;
        top = any ? std::min(top, glyphTop) : glyphTop;
        bottom = any ? std::max(bottom, glyphBottom) : glyphBottom;
        any = true;
    }
    if (!any)
        bottom = static_cast<float>(font.GetLineHeight());
}

float AdvanceOf(const ResourceFont& font, u32 pixelSize, const unichar* at)
{
    Vector size;
    font.GetTextSizeW(at, pixelSize, size, 0, 1, true);
    return size.x;
}
} // namespace

ProfilerTitleText LayOutProfilerTitleText(const ResourceFont& font, float rowTop, float rowHeight,
                                          u32 largestSize)
{
    ProfilerTitleText text;
    const float baseSize = static_cast<float>(font.GetBaseSize());
    if (baseSize <= 0.0f || rowHeight <= 0.0f || largestSize == 0)
        return text;
    float top = 0.0f;
    float bottom = 0.0f;
    GlyphBand(font, top, bottom);
    const float band = bottom - top;
    u32 size = largestSize;
    if (band > 0.0f)
        size = std::min(largestSize, static_cast<u32>(std::floor(rowHeight * baseSize / band)));
    text.PixelSize = std::max(size, 1u);
    const float scale = static_cast<float>(text.PixelSize) / baseSize;
    // Centred in the row: what the band leaves over, half above it.
    text.OriginY = rowTop + 0.5f * (rowHeight - band * scale) - top * scale;
    return text;
}

ProfilerNameFit FitProfilerName(const ResourceFont& font, u32 pixelSize, const unichar* name, float room)
{
    ProfilerNameFit fit;
    if (name == nullptr)
        return fit;
    Vector whole;
    font.GetTextSizeW(name, pixelSize, whole, 0, -1, false);
    i32 length = 0;
    while (name[length] != 0)
        ++length;
    if (whole.x <= room)
    {
        fit.Characters = length;
        font.GetTextSizeW(name, pixelSize, whole, 0, -1, true);
        fit.Width = whole.x;
        return fit;
    }
    const unichar* ellipsis =
        font.FindDrawableGlyph(FontTextCharacter{kEllipsisCharacter[0], 1, true}) != nullptr
            ? kEllipsisCharacter
            : kEllipsisDots;
    Vector ellipsisSize;
    font.GetTextSizeW(ellipsis, pixelSize, ellipsisSize, 0, -1, false);
    if (ellipsisSize.x > room)
        return fit;
    fit.Ellipsis = ellipsis;
    float pen = 0.0f;
    for (i32 i = 0; i < length; ++i)
    {
        const float next = pen + AdvanceOf(font, pixelSize, name + i);
        if (next + ellipsisSize.x > room)
            break;
        pen = next;
        fit.Characters = i + 1;
    }
    fit.Width = pen;
    return fit;
}
