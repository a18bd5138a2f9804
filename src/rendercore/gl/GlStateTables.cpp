/*
 * Translates Direct3D state numbers to GL enums and primitive counts to vertex counts. The
 * functions are plain switches that make no GL calls and keep no state, so they need no context
 * and can be called in any order.
 */
#include "rendercore/gl/GlStateTables.h"

#include "rendercore/device/D3DNumbers.h"
#include "rendercore/gl/GlCore.h"

namespace glstates
{
// Direct3D's "always" has no case of its own: it takes the default, the same answer as an unknown
// number.
u32 CompareFunction(u32 d3dCompare)
{
    switch (d3dCompare)
    {
    case d3d::kCmpNever:
        return GL_NEVER;
    case d3d::kCmpLess:
        return GL_LESS;
    case d3d::kCmpEqual:
        return GL_EQUAL;
    case d3d::kCmpLessEqual:
        return GL_LEQUAL;
    case d3d::kCmpGreater:
        return GL_GREATER;
    case d3d::kCmpNotEqual:
        return GL_NOTEQUAL;
    case d3d::kCmpGreaterEqual:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

// Direct3D's "keep" also goes through the default.
u32 StencilOperation(u32 d3dStencilOp)
{
    switch (d3dStencilOp)
    {
    case d3d::kStencilZero:
        return GL_ZERO;
    case d3d::kStencilReplace:
        return GL_REPLACE;
    // The names cross over here: GL_INCR and GL_DECR clamp at the ends of the range, as the
    // saturating operations do, while the plain Direct3D operations wrap and need the _WRAP enums.
    // Swapped, an 8-bit 255 would step to 0 instead of staying at 255.
    case d3d::kStencilIncrSat:
        return GL_INCR;
    case d3d::kStencilDecrSat:
        return GL_DECR;
    case d3d::kStencilInvert:
        return GL_INVERT;
    case d3d::kStencilIncr:
        return GL_INCR_WRAP;
    case d3d::kStencilDecr:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

// Direct3D's "one" shares the default with unknown numbers.
u32 BlendFactor(u32 d3dBlend)
{
    switch (d3dBlend)
    {
    case d3d::kBlendZero:
        return GL_ZERO;
    case d3d::kBlendSrcColor:
        return GL_SRC_COLOR;
    case d3d::kBlendInvSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case d3d::kBlendSrcAlpha:
        return GL_SRC_ALPHA;
    case d3d::kBlendInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case d3d::kBlendDestAlpha:
        return GL_DST_ALPHA;
    case d3d::kBlendInvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case d3d::kBlendDestColor:
        return GL_DST_COLOR;
    case d3d::kBlendInvDestColor:
        return GL_ONE_MINUS_DST_COLOR;
    default:
        return GL_ONE;
    }
}

// Subtract is source minus destination in both APIs, and the reverse form is destination minus
// source, so the operands need no swap. Addition comes from the default.
u32 BlendOperation(u32 d3dBlendOp)
{
    switch (d3dBlendOp)
    {
    case d3d::kBlendOpSubtract:
        return GL_FUNC_SUBTRACT;
    case d3d::kBlendOpRevSubtract:
        return GL_FUNC_REVERSE_SUBTRACT;
    case d3d::kBlendOpMin:
        return GL_MIN;
    case d3d::kBlendOpMax:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

u32 PrimitiveMode(u32 d3dPrimitiveType)
{
    switch (d3dPrimitiveType)
    {
    case d3d::kPointList:
        return GL_POINTS;
    case d3d::kLineList:
        return GL_LINES;
    case d3d::kLineStrip:
        return GL_LINE_STRIP;
    case d3d::kTriangleList:
        return GL_TRIANGLES;
    case d3d::kTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case d3d::kTriangleFan:
        return GL_TRIANGLE_FAN;
    default:
        return kUnknownPrimitive;
    }
}

u32 PrimitiveVertexCount(u32 d3dPrimitiveType, u32 primitiveCount)
{
    // Without this test an empty strip or fan would answer 1 or 2 vertices from the additions
    // below.
    if (primitiveCount == 0)
        return 0;
    switch (d3dPrimitiveType)
    {
    case d3d::kPointList:
        return primitiveCount;
    case d3d::kLineList:
        // Lists share no vertices, so each primitive brings its full set: 10 lines take 20
        // vertices and 10 triangles take 30.
        return primitiveCount * 2;
    case d3d::kLineStrip:
        return primitiveCount + 1;
    case d3d::kTriangleList:
        return primitiveCount * 3;
    case d3d::kTriangleStrip:
    case d3d::kTriangleFan:
        // The first triangle takes three vertices and each later one adds one, so 10 triangles
        // take 12.
        return primitiveCount + 2;
    default:
        return 0;
    }
}
} // namespace glstates
