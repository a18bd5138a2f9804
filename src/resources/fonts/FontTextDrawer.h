#pragma once
#include "platform/Types.h"

class ResourceFont;
struct Matrix;
struct Vector;

// One text to draw with a font, as ResourceFont::DrawTextW receives it.
struct FontTextRequest
{
    // Zero-terminated UTF-16 text; never null when handed to a drawer.
    const unichar* Text = nullptr;
    u32 PixelSize = 0;
    const Matrix* World = nullptr;
    // Linear colours (r, g, b, a).
    const Vector* TopColour = nullptr;
    const Vector* BottomColour = nullptr;
    bool Outline = false;
    const Vector* OutlineColour = nullptr;
    i32 Spacing = 0;
    u32 BlendMode = 0;
    u8 CullSelector = 0;
    // -1: up to the terminating zero.
    i32 MaxCharacters = -1;
    float FadeStep = 0.0f;
    float FadeStart = 1.0f;
};

// Draws text on the render thread. The renderer owns the drawing states and
// the device and installs its drawer with ResourceFont::SetTextDrawer; fonts
// only hand their text over.
class FontTextDrawer
{
public:
    virtual ~FontTextDrawer() = default;
    // Answers the pen position after the last character (the text's drawn
    // width).
    virtual float DrawText(const ResourceFont& font, const FontTextRequest& request) = 0;
};
