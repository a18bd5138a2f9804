// Feeds arbitrary bytes to the texture loader as a ".texture" file in a
// scratch "textures" mount, through the resource's own load. The first byte
// picks the renderer's resolution level (its value modulo 5); with bit 0x80
// set, the next two bytes (little-endian) give the length of a patch file
// that follows them, and the texture is loaded under a patch name so that the
// patch is applied to the block before the render side parses it. A load
// that succeeds must have made exactly one texture of 1 to 16 levels; a
// refused one none.
//
// With VX_FUZZ_WRITE_SEED set, writes a plain texture, a cube map and a
// patched texture to that path with ".plain", ".cube" and ".patched"
// appended, then exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "filesystem/FileSystem.h"
#include "rendercore/RenderCore.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/TextureJobs.h"
#include "resources/texture/ResourceTexture.h"
#include "support/RecordingTextureDevice.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr u8 kWithPatch = 0x80;
constexpr u32 kRendererLevels = 5;

std::string TextureFile(u32 width, u32 height, u8 levels, u8 mode)
{
    TextureFileHeader header;
    header.width = width;
    header.height = height;
    header.format = 21;
    header.levelCount = levels;
    header.resolutionMode = mode;
    const u32 faces = header.FaceCount();
    std::string pixels;
    for (u32 level = 0; level < levels; ++level)
    {
        const u32 shift = levels - 1 - level;
        const u32 side = width >> shift ? width >> shift : 1;
        const u32 other = header.IsCubeMap() ? side : (height >> shift ? height >> shift : 1);
        header.levels[level] = {static_cast<u16>(side), static_cast<u16>(other), side * other * 4};
        pixels.append(size_t(faces) * side * other * 4, static_cast<char>('a' + level));
    }
    std::string file(kTextureHeaderSize, '\0');
    WriteTextureFileHeader(header, reinterpret_cast<u8*>(file.data()));
    return file + pixels;
}

void WriteSeeds(const std::string& path)
{
    const std::string plain = TextureFile(16, 8, 4, 0);
    // Patch: header value, then one record that rewrites the format byte.
    const std::string patch = std::string("\x01\x00\x00\x00\x08\x00\x01\x00\x16", 9);
    const std::string patched = std::string(1, static_cast<char>(kWithPatch | 1)) +
                                static_cast<char>(patch.size()) + '\0' + patch + plain;
    const bool written =
        WriteSeedFile(path + ".plain", std::string(1, '\1') + plain) &&
        WriteSeedFile(path + ".cube", std::string(1, '\0') + TextureFile(8, kCubeMapHeight, 3, 2)) &&
        WriteSeedFile(path + ".patched", patched);
    std::exit(written ? 0 : 1);
}

void MountScratch()
{
    static const bool s_mounted = FileSystem::Get().MountDirectory("textures", FuzzScratchFolder().c_str());
    if (!s_mounted)
    {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeeds(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
    {
        return 0;
    }
    MountScratch();
    RenderCore::SetTextureResolutionLevel(data[0] % kRendererLevels);
    size_t offset = 1;
    const char* name = "Fuzz.dds";
    if ((data[0] & kWithPatch) != 0 && size >= 3)
    {
        const size_t patchSize = data[1] | (size_t(data[2]) << 8);
        offset = 3 + (patchSize < size - 3 ? patchSize : size - 3);
        if (!WriteScratchFile(FuzzScratchFolder() + "/Fuzz.dds.07.patch", data + 3, offset - 3))
        {
            return 0;
        }
        name = "Fuzz.dds|07.patch";
    }
    if (!WriteScratchFile(FuzzScratchFolder() + "/Fuzz.texture", data + offset, size - offset))
    {
        return 0;
    }

    static RecordingTextureDevice s_device;
    ResourceTexture texture(name);
    const bool loaded = texture._Load();
    const std::vector<RecordedTextureJob> jobs = s_device.Take();
    if (loaded)
    {
        if (jobs.size() != 1 || !texture.GetRenderTexture())
        {
            __builtin_trap();
        }
        const RecordedTextureJob& job = jobs[0];
        // The render side made what the kept header says, and handed over
        // at most every level of every face.
        if (job.texture.levels < 1 || job.texture.levels > kTextureMaxLevels ||
            job.uploads > job.texture.levels * kCubeMapFaces || texture.GetDataSize() < kTextureHeaderSize)
        {
            __builtin_trap();
        }
    }
    else if (!jobs.empty())
    {
        __builtin_trap(); // a refused file made a texture
    }
    return 0;
}
