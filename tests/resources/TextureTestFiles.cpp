/*
 * Builds the inputs the texture tests share: texture files with predictable contents, JPEGs and
 * colour cards, and the mounted folders they are written to. MakeTextureFile fills the header
 * table and the pixels from the same FaceBytes and FaceByte functions the tests use for their
 * expectations, so both sides agree on sizes and values.
 */
#include "resources/TextureTestFiles.h"

#include "filesystem/FileSystem.h"
#include "rendercore/TextureFileHeader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace texturetest
{
u8 FaceByte(u32 level, u32 face)
{
    // The high digit tells the level and the low digit the face: level 3, face 5 gives 0x45.
    // Values wrap from level 15 on, where 0x100 becomes 0.
    return static_cast<u8>(0x10 * (level + 1) + face);
}

u32 FaceBytes(const TextureFileSpec& spec, u32 level)
{
    // Entry 0 is the smallest level, so it has the largest shift. The default 64 x 32 with four
    // levels gives 8 * 4 * 4 = 128 bytes for entry 0 and 8192 for entry 3. The level must be below
    // levelCount, or the unsigned subtraction wraps.
    const u32 shift = spec.levelCount - 1 - level;
    const u32 width = spec.width >> shift ? spec.width >> shift : 1;
    const u32 height = spec.cubeMap ? width : (spec.height >> shift ? spec.height >> shift : 1);
    return width * height * 4;
}

std::string MakeTextureFile(const TextureFileSpec& spec)
{
    TextureFileHeader header;
    header.width = spec.width;
    // Cube maps carry a marker in the header's height; their real, square sizes stand in the level
    // table.
    header.height = spec.cubeMap ? kCubeMapHeight : spec.height;
    header.format = spec.format;
    header.levelCount = spec.levelCount;
    header.creationBits = spec.creationBits;
    header.resolutionMode = spec.resolutionMode;
    // The bound keeps a spec with too many levels from writing past the table, while the header
    // still states the requested count.
    for (u32 level = 0; level < spec.levelCount && level < kTextureMaxLevels; ++level)
    {
        const u32 shift = spec.levelCount - 1 - level;
        header.levels[level].width = static_cast<u16>(spec.width >> shift ? spec.width >> shift : 1);
        header.levels[level].height = static_cast<u16>(
            spec.cubeMap ? header.levels[level].width : (spec.height >> shift ? spec.height >> shift : 1));
        header.levels[level].faceBytes = FaceBytes(spec, level);
    }
    std::string file(kTextureHeaderSize, '\0');
    WriteTextureFileHeader(header, reinterpret_cast<u8*>(file.data()));
    const u32 faces = spec.cubeMap ? kCubeMapFaces : 1;
    for (u32 level = 0; level < spec.levelCount && level < kTextureMaxLevels; ++level)
    {
        // All faces of a level lie together before the next larger level, so any prefix of whole
        // levels is a usable smaller texture.
        for (u32 face = 0; face < faces; ++face)
            file.append(FaceBytes(spec, level), static_cast<char>(FaceByte(level, face)));
    }
    return file;
}

std::string EncodeJpeg(u32 width, u32 height, JpegKind kind, const std::vector<u8>& samples, bool subsampled)
{
    testsupport::TestJpegOptions options;
    options.quality = 100;
    options.fullResolution = !subsampled;
    return testsupport::EncodeTestJpeg(width, height, kind, samples, options);
}

std::vector<u8> ColourBlocks(u32 width, u32 height)
{
    static const u8 kColours[][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},     {255, 255, 255},
                                     {255, 255, 0}, {0, 255, 255}, {255, 0, 255},   {0, 0, 0},
                                     {128, 64, 32}, {32, 64, 128}, {200, 200, 200}, {64, 128, 64}};
    constexpr u32 kColourCount = sizeof(kColours) / sizeof(kColours[0]);
    std::vector<u8> pixels(size_t(width) * height * 3);
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            // The colour index counts blocks row by row, rounding a partly filled last column up
            // to a whole block. At width 20 there are 3 blocks a row, so pixel (17, 9) is in block
            // 1 * 3 + 2 = 5, which is cyan. After twelve blocks the colours repeat.
            const u8* colour = kColours[((y / 8) * ((width + 7) / 8) + x / 8) % kColourCount];
            u8* pixel = pixels.data() + (size_t(y) * width + x) * 3;
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
        }
    }
    return pixels;
}

MountedTextureFolders::MountedTextureFolders()
{
    // The folders must exist before they are mounted. If the first mount fails, the second is not
    // tried and Mounted() stays false.
    std::filesystem::create_directories(HostPath("textures"));
    std::filesystem::create_directories(HostPath("scenes"));
    m_mounted = FileSystem::Get().MountDirectory("textures", ("/" + HostPath("textures")).c_str()) &&
                FileSystem::Get().MountDirectory("scenes", ("/" + HostPath("scenes")).c_str());
}

MountedTextureFolders::~MountedTextureFolders()
{
    // Drops every mount, including those a test added itself. The body runs before m_home is
    // destroyed, so nothing is still mounted from the folder by then.
    FileSystem::Get().UnmountAll();
}

void MountedTextureFolders::Write(const std::string& path, const std::string& bytes) const
{
    const std::filesystem::path host = HostPath(path);
    std::filesystem::create_directories(host.parent_path());
    // An earlier file of that name is replaced, and binary mode keeps the bytes unchanged. The
    // temporary stream closes at the end of the statement, so the file can be read as soon as
    // Write returns.
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}
} // namespace texturetest
