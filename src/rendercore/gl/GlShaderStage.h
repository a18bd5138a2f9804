#pragma once
#include "platform/Types.h"

#include <string>

// Compiles one GLSL stage (`kind` is GL_VERTEX_SHADER or GL_FRAGMENT_SHADER)
// of `length` bytes and answers the shader's GL name, or 0 when there is no
// source or it does not compile. The compiler's messages go to `log`
// (emptied first) when one is given, for a caller that reports them under
// its own name; otherwise to the console as "<stageName> shader compilation
// failed: ...". Render thread, with the device's context current.
u32 GlCompileShaderStage(u32 kind, const char* stageName, const char* source, u32 length, std::string* log);
