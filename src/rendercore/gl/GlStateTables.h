#pragma once
#include "platform/Types.h"

// d3d:: numbers (D3DNumbers.h) to the GL enums the device passes, as u32.
// A number GL has no counterpart for answers the listed fallback, so that a
// bad value from data gives a defined state.
namespace glstates
{
// Compare functions; unknown: GL_ALWAYS.
u32 CompareFunction(u32 d3dCompare);
// Stencil operations; unknown: GL_KEEP.
u32 StencilOperation(u32 d3dStencilOp);
// Blend factors; unknown: GL_ONE.
u32 BlendFactor(u32 d3dBlend);
// Blend operations; unknown: GL_FUNC_ADD.
u32 BlendOperation(u32 d3dBlendOp);
// Primitive types; kUnknownPrimitive for an unknown type (the draw is
// skipped: GL_POINTS is 0).
inline constexpr u32 kUnknownPrimitive = ~0u;
u32 PrimitiveMode(u32 d3dPrimitiveType);
// The indices (or vertices) `primitiveCount` primitives of a type take.
u32 PrimitiveVertexCount(u32 d3dPrimitiveType, u32 primitiveCount);
} // namespace glstates
