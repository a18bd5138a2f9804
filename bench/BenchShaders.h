#pragma once
// Shaders of the drawing benchmarks: ours made as shader resources make them,
// and the baseline's straight from GL.
#include "core/memory/Memory.h"
#include "platform/Types.h"
#include "rendercore/gl/GlCore.h"

#include <cstring>
#include <string>

// A GL shader stage of the baseline. Its compile errors show as frames that
// differ from ours.
inline GLuint CompileBaselineShader(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One of our shader objects (VertexShaderObject or PixelShaderObject) from
// `length` bytes of GLSL. Its creation job runs at once on this thread, where
// the device's context is current, since no render thread runs. A source
// that does not compile sets `error`; the object is returned all the same,
// for the caller to retire with the others.
template <typename Object> Object* MakeBenchShaderObject(const char* source, u32 length, std::string& error)
{
    u8* code = static_cast<u8*>(MemAlloc(length));
    std::memcpy(code, source, length);
    Object* object = new Object(nullptr);
    if (!object->Create(code, length))
        error = "a bench shader does not compile";
    return object;
}

template <typename Object> Object* MakeBenchShaderObject(const char* source, std::string& error)
{
    return MakeBenchShaderObject<Object>(source, static_cast<u32>(std::strlen(source)), error);
}
