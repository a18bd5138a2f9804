/*
 * Turns a compiled shader into the bytes of its cache file and back. Reader and writer must handle
 * the fields in the same order, since nothing in the file names them.
 */
#include "renderer/shaders/CompiledShaderFile.h"

#include "renderer/shaders/ShaderFileBytes.h"

CompiledShaderVerdict ReadCompiledShader(const u8* data, size_t size, u64 currentStamp, CompiledShader& out)
{
    out = CompiledShader();
    ShaderFileReader reader(data, size);
    u32 magic = 0;
    u32 version = 0;
    u64 stamp = 0;
    if (!reader.ReadU32(magic) || !reader.ReadU32(version) || !reader.ReadU64(stamp))
        return CompiledShaderVerdict::kDamaged;
    if (currentStamp != 0 &&
        (magic != kCompiledShaderMagic || version != kCompiledShaderVersion || stamp != currentStamp))
        return CompiledShaderVerdict::kStale;

    u32 codeSize = 0;
    if (!reader.ReadU64(out.sourceTime) || !reader.ReadU32(codeSize) ||
        !reader.ReadBytes(codeSize, out.code) || !out.includes.Read(reader))
    {
        // The reads above may have filled some fields already; resetting keeps half a shader from
        // reaching the caller.
        out = CompiledShader();
        return CompiledShaderVerdict::kDamaged;
    }
    out.definitionsStamp = stamp;
    return CompiledShaderVerdict::kAccepted;
}

std::string WriteCompiledShader(const CompiledShader& shader)
{
    std::string bytes;
    // The fixed fields take 28 bytes before the code and 8 in the include record, 36 in all, so 40
    // covers them.
    bytes.reserve(40 + shader.code.size() + shader.includes.GetNames().size() +
                  8 * shader.includes.GetTimes().size());
    AppendLE32(bytes, kCompiledShaderMagic);
    AppendLE32(bytes, kCompiledShaderVersion);
    AppendShaderFileU64(bytes, shader.definitionsStamp);
    AppendShaderFileU64(bytes, shader.sourceTime);
    AppendLE32(bytes, static_cast<u32>(shader.code.size()));
    bytes += shader.code;
    shader.includes.Write(bytes);
    return bytes;
}
