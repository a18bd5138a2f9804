// Text drawing and measuring of a font. Drawing is the renderer's (the
// installed drawer); this side converts and hands over.
#include "core/math/Vector.h"
#include "core/text/CodePage.h"
#include "resources/fonts/FontTextDrawer.h"
#include "resources/fonts/ResourceFont.h"

#include <cstring>

namespace
{
FontTextDrawer* g_textDrawer = nullptr;
} // namespace

void ResourceFont::SetTextDrawer(FontTextDrawer* drawer)
{
    g_textDrawer = drawer;
}

FontTextDrawer* ResourceFont::GetTextDrawer()
{
    return g_textDrawer;
}

void ResourceFont::DrawTextW(const unichar* text, u32 pixelSize, const Matrix& world, const Vector& topColour,
                             const Vector& bottomColour, bool outline, const Vector& outlineColour,
                             i32 spacing, u32 blendMode, u8 cullSelector, i32 maxCharacters, float* widthOut,
                             float fadeStep, float fadeStart) const
{
    float width = 0.0f;
    if (text != nullptr && g_textDrawer != nullptr)
    {
        FontTextRequest request;
        request.Text = text;
        request.PixelSize = pixelSize;
        request.World = &world;
        request.TopColour = &topColour;
        request.BottomColour = &bottomColour;
        request.Outline = outline;
        request.OutlineColour = &outlineColour;
        request.Spacing = spacing;
        request.BlendMode = blendMode;
        request.CullSelector = cullSelector;
        request.MaxCharacters = maxCharacters;
        request.FadeStep = fadeStep;
        request.FadeStart = fadeStart;
        width = g_textDrawer->DrawText(*this, request);
    }
    if (widthOut != nullptr)
        *widthOut = width;
}

namespace
{
// Room for the converted text and its terminator: every byte of UTF-8 gives
// at most one UTF-16 unit.
constexpr i32 kFontWideTextUnits = static_cast<i32>(ResourceFont::kMaxNarrowTextBytes) + 1;

bool IsUtf8Continuation(char c)
{
    return (static_cast<u8>(c) & 0xC0) == 0x80;
}

// Converts `text` (UTF-8) into `wide`: at most kMaxNarrowTextBytes bytes of
// it, cut before a character that would not fit whole, and terminated. A
// null text converts to an empty one.
void FontNarrowToWide(const char* text, unichar (&wide)[kFontWideTextUnits])
{
    wide[0] = 0;
    if (text == nullptr)
        return;
    i32 length = 0;
    while (length < static_cast<i32>(ResourceFont::kMaxNarrowTextBytes) && text[length] != '\0')
        ++length;
    // Cut on a character boundary: when the first byte left out continues a
    // character, that character goes whole (its lead byte lies at most three
    // bytes back; a longer run of continuation bytes is malformed anyway).
    i32 cut = length;
    while (cut > 0 && cut > length - 3 && IsUtf8Continuation(text[cut]))
        --cut;
    if (!IsUtf8Continuation(text[cut]))
        length = cut;
    char narrow[ResourceFont::kMaxNarrowTextBytes + 1];
    std::memcpy(narrow, text, static_cast<size_t>(length));
    narrow[length] = '\0';
    if (!ToWide(wide, kFontWideTextUnits, narrow, GetSystemCodePage()))
    {
        wide[0] = 0;
        return;
    }
    const i32 units = WideLength(narrow, length);
    wide[units < kFontWideTextUnits ? units : kFontWideTextUnits - 1] = 0;
}
} // namespace

void ResourceFont::DrawText(const char* text, u32 pixelSize, const Matrix& world, const Vector& topColour,
                            const Vector& bottomColour, bool outline, const Vector& outlineColour,
                            i32 spacing, u32 blendMode, u8 cullSelector) const
{
    // A null text is the caller's mistake; it draws nothing rather than an
    // empty text's nothing.
    if (text == nullptr)
        return;
    unichar wide[kFontWideTextUnits];
    FontNarrowToWide(text, wide);
    DrawTextW(wide, pixelSize, world, topColour, bottomColour, outline, outlineColour, spacing, blendMode,
              cullSelector, -1, nullptr, 0.0f, 1.0f);
}

void ResourceFont::GetTextSizeW(const unichar* text, u32 pixelSize, Vector& sizeOut, i32 spacing,
                                i32 maxCharacters, bool skipTrailing) const
{
    if (m_baseSize == 0)
    {
        sizeOut = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(m_baseSize);
    float width = 0.0f;
    FontShownCharacter last;
    i32 looked = 0;
    for (const unichar* at = text; at != nullptr && *at != 0 && (maxCharacters < 0 || looked < maxCharacters);
         ++looked)
    {
        const FontTextCharacter character = DecodeFontTextCharacter(at);
        at += character.Units;
        last = ShowCharacter(character);
        if (last.Shows())
            width += last.Advance * scale + static_cast<float>(spacing);
    }
    if (last.Shows() && !skipTrailing)
        width += (last.CellWidth - last.Advance) * scale - static_cast<float>(spacing);
    sizeOut = Vector(width, static_cast<float>(m_lineHeight) * scale, 0.0f, 0.0f);
}

void ResourceFont::GetTextSize(const char* text, u32 pixelSize, Vector& sizeOut, i32 spacing,
                               i32 maxCharacters, bool skipTrailing) const
{
    unichar wide[kFontWideTextUnits];
    FontNarrowToWide(text, wide);
    GetTextSizeW(wide, pixelSize, sizeOut, spacing, maxCharacters, skipTrailing);
}
