#pragma once
#include "platform/Types.h"
#include "support/TempHome.h"
#include "support/image/TestJpeg.h"

#include <string>
#include <vector>

// Fixtures of the texture tests: texture files and JPEGs built in memory, and
// a private data folder whose "textures" and "scenes" subfolders are mounted
// under those names while the object lives.
namespace texturetest
{
struct TextureFileSpec
{
    u32 width = 64;
    u32 height = 32; // ignored for cube maps
    bool cubeMap = false;
    u32 format = 21;
    u8 levelCount = 4;
    u8 creationBits = 0;
    u8 resolutionMode = 0;
};

// A texture file: the header, then levels smallest first, each face filled
// with FaceByte(level, face).
std::string MakeTextureFile(const TextureFileSpec& spec);
u8 FaceByte(u32 level, u32 face);
// Bytes of one face of table entry `level` (smallest first), 4 bytes a pixel.
u32 FaceBytes(const TextureFileSpec& spec, u32 level);

// Pixels given as red, green, blue per pixel (or one grey value); Cmyk takes
// four values. Encoded at the best quality, every component at full
// resolution unless `subsampled` (libjpeg's default: a colour file's chroma
// halved both ways).
using JpegKind = testsupport::TestJpegKind;
std::string EncodeJpeg(u32 width, u32 height, JpegKind kind, const std::vector<u8>& samples,
                       bool subsampled = false);
// A colour test card: 8 × 8 blocks of distinct saturated colours, red, green,
// blue per pixel.
std::vector<u8> ColourBlocks(u32 width, u32 height);

class MountedTextureFolders
{
public:
    MountedTextureFolders();
    ~MountedTextureFolders();
    MountedTextureFolders(const MountedTextureFolders&) = delete;
    MountedTextureFolders& operator=(const MountedTextureFolders&) = delete;

    bool Mounted() const { return m_mounted; }
    // Writes `bytes` at `path` inside the data folder ("textures/Wall.texture").
    void Write(const std::string& path, const std::string& bytes) const;
    std::string HostPath(const std::string& path) const { return m_home.Path() + "/" + path; }

private:
    testsupport::TempHome m_home;
    bool m_mounted = false;
};
} // namespace texturetest
