// Feeds arbitrary bytes to the render side's texture-image job as the image
// a loader hands over (the 144-byte header, then the levels smallest first),
// with a device that records nothing but checks every upload: each level the
// job hands to the device must lie inside the image, as many bytes as the
// level's format needs, for a level and face the texture was made with. The
// first byte is the job's flags (bit 0 sRGB, bit 1 becomes bit 8: single
// level); the rest is the image.
//
// With VX_FUZZ_WRITE_SEED set, writes images there (with ".0", ".1" ...
// appended) and exits: scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"
#include "core/memory/Memory.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/TextureJobs.h"
#include "rendercore/device/RenderJobDevice.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// A texture image of `levels` levels from `width` x `height` down, in
// `format` with `bytesPerUnit` bytes per 4 x 4 block (`blocks`, compressed
// formats) or per pixel; a cube map when `height` is kCubeMapHeight. The
// job's flags byte comes first.
std::string Image(u8 flags, u32 width, u32 height, u8 levels, u32 format, u32 bytesPerUnit, bool blocks)
{
    TextureFileHeader header;
    header.width = width;
    header.height = height;
    header.format = format;
    header.levelCount = levels;
    const u32 faces = header.FaceCount();
    std::string pixels;
    for (u32 level = 0; level < levels; ++level)
    {
        const u32 shift = levels - 1 - level;
        const u32 side = width >> shift ? width >> shift : 1;
        const u32 other = header.IsCubeMap() ? side : (height >> shift ? height >> shift : 1);
        const u32 units = blocks ? ((side + 3) / 4) * ((other + 3) / 4) : side * other;
        header.levels[level] = {static_cast<u16>(side), static_cast<u16>(other), units * bytesPerUnit};
        pixels.append(size_t(faces) * units * bytesPerUnit, static_cast<char>('a' + level));
    }
    std::string image(kTextureHeaderSize, '\0');
    WriteTextureFileHeader(header, reinterpret_cast<u8*>(image.data()));
    return std::string(1, static_cast<char>(flags)) + image + pixels;
}

void WriteSeeds(const std::string& path)
{
    // Colour with its chain, an sRGB cube map, block-compressed levels, a
    // single level asked of a chain, and a chain whose sides are not powers
    // of two.
    const std::string seeds[] = {
        Image(0, 16, 8, 5, 21, 4, false),         Image(1, 8, kCubeMapHeight, 4, 21, 4, false),
        Image(0, 16, 16, 3, 0x31545844, 8, true), Image(2, 8, 8, 4, 21, 4, false),
        Image(0, 12, 6, 3, 21, 4, false),
    };
    bool written = true;
    for (size_t i = 0; i < sizeof(seeds) / sizeof(seeds[0]); ++i)
        written = WriteSeedFile(path + "." + std::to_string(i), seeds[i]) && written;
    std::exit(written ? 0 : 1);
}

class BoundsCheckingDevice final : public TextureJobDevice
{
public:
    void CreateTexture(RenderingTexture*& slot, u32, u32 height, i32 levels, u32 format, bool, u8,
                       const char*) override
    {
        if (slot == nullptr)
            slot = new RenderingTexture;
        created = true;
        createdLevels = levels;
        createdFormat = format;
        cube = height == 0xFFFFFFFF;
    }
    void UploadTextureLevel(RenderingTexture*, u32 level, u32 face, u32 width, u32 height, u32,
                            const void* data, u32 sourceFormat) override
    {
        u32 size = 0;
        u32 pitch = 0;
        GetTextureLevelSize(sourceFormat, width, height, size, pitch);
        const u8* bytes = static_cast<const u8*>(data);
        if (!created || sourceFormat != createdFormat || static_cast<i32>(level) >= createdLevels ||
            face >= (cube ? 6u : 1u) || bytes < imageStart || bytes + size > imageEnd)
            __builtin_trap();
    }

    const u8* imageStart = nullptr;
    const u8* imageEnd = nullptr;
    bool created = false;
    bool cube = false;
    i32 createdLevels = 0;
    u32 createdFormat = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    static BoundsCheckingDevice s_device;
    RenderJobDevice::SetTextureDevice(&s_device);
    const u32 flags = (data[0] & 1u) | ((data[0] & 2u) << 7);
    const u32 length = static_cast<u32>(size - 1);
    u8* image = static_cast<u8*>(MemAlloc(length != 0 ? length : 1));
    if (image == nullptr)
        return 0;
    std::memcpy(image, data + 1, length);
    s_device = BoundsCheckingDevice();
    s_device.imageStart = image;
    s_device.imageEnd = image + length;
    VornexRendererReorderedTextureCreationJob job(false, flags, image, length, true, nullptr);
    job.SetName("Fuzz.texture");
    RenderingTexture* texture = job.PostAndWait();
    if ((texture != nullptr) != s_device.created)
        __builtin_trap(); // a texture without a creation, or a creation reported as refused
    if (texture != nullptr)
        texture->Release();
    return 0;
}
