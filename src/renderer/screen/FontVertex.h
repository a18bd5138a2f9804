#pragma once
#include "platform/Types.h"
#include "rendercore/states/VertexDeclarationDesc.h"

// One corner of a glyph quad as the "Font" shaders read it: the screen
// position, the page position in texels (the vertex constants map texels to
// page coordinates), and the colour as four signed normalised shorts
// (r, g, b, a; 32767 is 1).
struct FontVertex
{
    float X = 0.0f;
    float Y = 0.0f;
    float U = 0.0f;
    float V = 0.0f;
    i16 Colour[4] = {};
};
static_assert(sizeof(FontVertex) == 24, "the font declaration's stride");

// The font declaration: FLOAT2 position at 0, FLOAT2 texture coordinate 0 at
// 8, SHORT4N texture coordinate 1 (the colour) at 16, stride 24.
VertexDeclarationDesc FontVertexDeclarationDescription();
