#pragma once
// A font made in memory, for tests and benches that measure or draw text
// without a baked font: one page of rows of one byte value, and one glyph
// per character of a range, all advancing alike (one character may be
// wider). Its textures are made on the running renderer.
#include "core/memory/Memory.h"
#include "resources/fonts/ResourceFont.h"

#include <cstring>
#include <memory>

struct FixedAdvanceFontShape
{
    const char* name = "FixedAdvanceFont";
    u32 baseSize = 10;
    u32 lineHeight = 12;
    u32 outlineWidth = 1;
    u32 firstCharacter = 0x20;
    u32 lastCharacter = 0x7E;
    float advance = 10.0f;
    // Where a glyph's cell ends on the page, from its left edge.
    float edge = 10.0f;
    // One character of another width (0: none).
    u32 wideCharacter = 0;
    float wideAdvance = 0.0f;
    float wideEdge = 0.0f;
    // Cells lie this far apart on the page (0: all at the page's origin).
    float cellStride = 0.0f;
    float cellHeight = 10.0f;
    u32 pageRows = 16;
    u8 pageFill = 0;
};

inline std::unique_ptr<ResourceFont> MakeFixedAdvanceFont(const FixedAdvanceFontShape& shape)
{
    auto font = std::make_unique<ResourceFont>(shape.name);
    font->SetMetrics(shape.baseSize, shape.lineHeight, shape.outlineWidth);
    auto* pixels = static_cast<u8*>(MemAlloc(shape.pageRows * ResourceFont::kPageWidth));
    std::memset(pixels, shape.pageFill, shape.pageRows * ResourceFont::kPageWidth);
    font->AppendPage(pixels, shape.pageRows);
    for (u32 code = shape.firstCharacter; code <= shape.lastCharacter; ++code)
    {
        const bool wide = shape.wideCharacter != 0 && code == shape.wideCharacter;
        FontGlyph glyph;
        glyph.CharCode = code;
        glyph.Advance = wide ? shape.wideAdvance : shape.advance;
        glyph.TexLeft = static_cast<float>(code - shape.firstCharacter) * shape.cellStride;
        glyph.TexRight = glyph.TexLeft + (wide ? shape.wideEdge : shape.edge);
        glyph.TexTop = 0.0f;
        glyph.TexBottom = shape.cellHeight;
        font->GetGlyphs().Add(glyph);
    }
    font->CreateTextures(true);
    return font;
}
