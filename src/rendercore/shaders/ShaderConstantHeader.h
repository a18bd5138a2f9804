#pragma once
#include <string>

class ShaderConstantRegistry;

// The file name of the generated GLSL constants header in the shader source
// folder; family sources include it.
inline constexpr const char* kShaderConstantHeaderName = "ShaderConstants.glsl";

// Writes the GLSL header that gives shaders every member of the registry's
// blocks at the registers the device uploads it to, so that the sources and
// the C++ layouts cannot drift apart. The text depends only on the registry
// (blocks in registry order, members in declaration order).
//
// Shape: the stage's register file as the device binds it
// ("VertexRegisters"/"PixelRegisters", instance names vertexRegisters /
// pixelRegisters, array c) under VERTEX_SHADER or not; then one macro per
// member named block + "_" + member, e.g.
//   #define FontVertexPerObject_ModelViewProjMatrix mat4(vertexRegisters.c[46], ...)
// A matrix is built from its four registers as columns, a row pair as a
// mat2x4 of its two registers; an array member is a macro of the element
// index. Per-frame members also get their bare name (unique per stage).
// A source that defines USE_CONSTANTS_<prefix> before the include also gets
// the bare names of that prefix's members of its stage, except names two of
// its blocks share or that a per-frame member has (those stay qualified).
std::string WriteShaderConstantHeader(const ShaderConstantRegistry& registry);
