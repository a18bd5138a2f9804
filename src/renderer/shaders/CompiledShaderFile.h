#pragma once
#include "platform/Types.h"
#include "renderer/shaders/ShaderIncludeRecord.h"

#include <cstddef>
#include <string>

// The compiled-shader cache file (little-endian): u32 magic, u32 version,
// u64 definitions stamp, u64 source time, u32 code size N, N bytes of code
// (the preprocessed GLSL text), then the include record (u32 name length,
// the "|name" runs, u32 count, one u64 time per name).

inline constexpr u32 kCompiledShaderMagic = 0xF3981BD6;
inline constexpr u32 kCompiledShaderVersion = 4;

struct CompiledShader
{
    u64 definitionsStamp = 0;
    u64 sourceTime = 0;
    std::string code;
    ShaderIncludeRecord includes;
};

enum class CompiledShaderVerdict : u32
{
    kAccepted,
    kStale,   // another magic, version or definitions stamp
    kDamaged, // too short, or fields that do not fit the file
};

// Reads a cache file held in memory. The file is accepted when its magic and
// version are ours and its stamp equals `currentStamp`; while no definitions
// are loaded (`currentStamp` 0) the header is not checked at all. An accepted
// file must still hold every field whole.
CompiledShaderVerdict ReadCompiledShader(const u8* data, size_t size, u64 currentStamp, CompiledShader& out);

// The bytes of a cache file for `shader`.
std::string WriteCompiledShader(const CompiledShader& shader);
