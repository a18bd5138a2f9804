#pragma once
#include "rendercore/RenderingTexture.h"

#include <string>
#include <vector>

// Jobs that create, unload and delete textures on the render thread. A
// creation job takes ownership of its block (allocated with MemAlloc) and is
// waited for; unload and deletion jobs go through the resource queue and are
// forgotten.

// Creates or refills a texture from a texture-file block: the 144-byte header
// (width, height, format, level count, creation bits, resolution mode, level
// table) followed by the levels' faces, smallest level first.
class VornexRendererReorderedTextureCreationJob
{
public:
    VornexRendererReorderedTextureCreationJob(u32 creationValue, u8* block, u32 blockSize,
                                              RenderingTexture* existing);
    ~VornexRendererReorderedTextureCreationJob();
    VornexRendererReorderedTextureCreationJob(const VornexRendererReorderedTextureCreationJob&) = delete;
    VornexRendererReorderedTextureCreationJob&
    operator=(const VornexRendererReorderedTextureCreationJob&) = delete;

    // Runs the job and waits for it. The result is the texture created or
    // refilled; null when the block is not a texture the device can take.
    RenderingTexture* PostAndWait();

private:
    u32 m_creationValue;
    u8* m_block;
    u32 m_blockSize;
    RenderingTexture* m_existing;
};

// Creates or refills a one-level texture from raw pixels: 32-bit (format 21:
// blue, green, red, alpha) or, in the 8-bit alpha format (28), one byte each.
class VornexRendererTextureCreationJob
{
public:
    VornexRendererTextureCreationJob(u32 width, u32 height, u32 levels, u32 format, bool creationSwitch,
                                     u8* pixels, u32 bytes, RenderingTexture* existing);
    ~VornexRendererTextureCreationJob();
    VornexRendererTextureCreationJob(const VornexRendererTextureCreationJob&) = delete;
    VornexRendererTextureCreationJob& operator=(const VornexRendererTextureCreationJob&) = delete;

    // The name the texture is known by in the renderer's reports (a font's
    // pages carry the font's name); copied.
    void SetName(const char* name) { m_name = name != nullptr ? name : ""; }

    RenderingTexture* PostAndWait();

private:
    std::string m_name;
    u32 m_width;
    u32 m_height;
    u32 m_levels;
    u32 m_format;
    bool m_creationSwitch;
    u8* m_pixels;
    u32 m_bytes;
    RenderingTexture* m_existing;
};

// The format codes a pixel job understands besides 32-bit colour.
inline constexpr u32 kTextureFormatA8 = 28;

// Fire and forget: release the caller's reference (the texture is deleted
// with its last), or drop its pixel data. Both run on the render thread after
// the texture's earlier jobs and the render tasks written before.
void PostTextureDeletion(RenderingTexture* texture);
void PostTextureUnloadData(RenderingTexture* texture);

// What the render side received, in posting order, for tests: each creation
// job's header as the device saw it and the first bytes of its data.
struct RecordedTextureJob
{
    enum class Kind
    {
        CreateFromFileBlock,
        CreateFromPixels,
        Unload,
        Delete,
    };
    Kind kind = Kind::CreateFromFileBlock;
    RenderingTexture texture;     // the result's fields (creation kinds)
    u32 blockSize = 0;            // bytes handed over
    std::vector<u8> header;       // the file block's first 144 bytes
    std::vector<u8> largestLevel; // the largest level's first face
    std::string name;             // pixel jobs: the name given to the job
};
namespace TextureJobLog
{
void SetRecording(bool on);
std::vector<RecordedTextureJob> Take();
} // namespace TextureJobLog
