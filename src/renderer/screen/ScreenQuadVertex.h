#pragma once
#include "platform/Types.h"

#include <cstddef>

struct VertexDeclarationDesc;

// One corner of a screen quad as the "UI" family reads it: a linear colour,
// a position (screen space of whatever camera the caller set) and a texture
// coordinate. 36 bytes, no padding: batches hand arrays of them to the
// device as they stand.
struct ScreenQuadVertex
{
    float colour[4] = {};
    float position[3] = {};
    float texCoord[2] = {};
};
static_assert(sizeof(ScreenQuadVertex) == 36);
static_assert(offsetof(ScreenQuadVertex, position) == 16 && offsetof(ScreenQuadVertex, texCoord) == 28);

// Its vertex declaration: stream 0, colour 0 as FLOAT4 at 0, the position as
// FLOAT3 at 16, texture coordinate 0 as FLOAT2 at 28, stride 36.
VertexDeclarationDesc ScreenQuadDeclarationDescription();
