// Text drawing and measuring of a font. Drawing is the renderer's (the
// installed drawer); this side converts and hands over.
#include "core/math/Vector.h"
#include "resources/fonts/FontTextDrawer.h"
#include "resources/fonts/ResourceFont.h"

namespace
{
FontTextDrawer* g_textDrawer = nullptr;
} // namespace

void ResourceFont::SetTextDrawer(FontTextDrawer* drawer)
{
    g_textDrawer = drawer;
}

void ResourceFont::DrawTextW(const unichar* text, u32 pixelSize, const Matrix& world, const Vector& topColour,
                             const Vector& bottomColour, bool outline, const Vector& outlineColour, i32 spacing,
                             u32 blendMode, u8 cullSelector, i32 maxCharacters, float* widthOut, float fadeStep,
                             float fadeStart) const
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

// TODO(text): narrow conversion and measuring.
void ResourceFont::DrawText(const char*, u32, const Matrix&, const Vector&, const Vector&, bool, const Vector&, i32,
                            u32, u8) const
{
}

void ResourceFont::GetTextSizeW(const unichar*, u32, Vector& sizeOut, i32, i32, bool) const
{
    sizeOut = Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

void ResourceFont::GetTextSize(const char*, u32, Vector& sizeOut, i32, i32, bool) const
{
    sizeOut = Vector(0.0f, 0.0f, 0.0f, 0.0f);
}
