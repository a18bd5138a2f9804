#pragma once
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/VornexRendererResourceCreationJob.h"

#include <string>
#include <vector>

// Jobs that create textures on the render thread from loader data, and the
// fire-and-forget unload and deletion of textures.

// Flags of both texture jobs.
inline constexpr u32 kTextureJobFlagSrgb = 1u << 0;        // sampled with sRGB decoding
inline constexpr u32 kTextureJobFlagSingleLevel = 1u << 8; // further mip levels are ignored

// The format codes a pixel job understands besides 32-bit colour.
inline constexpr u32 kTextureFormatA8 = 28;

// Bytes of one face of a level of `format` and its row pitch; a pitch of 0
// means the level cannot be uploaded (engine codes, unknown formats).
// Compressed formats count in 4 x 4 blocks. Products are 32-bit unsigned.
void GetTextureLevelSize(u32 format, u32 width, u32 height, u32& size, u32& pitch);

// Common part of the texture jobs: the target holder (made by the job when
// none is given), the name used in messages, and the refusal of bad data.
class VornexRendererTextureJobBase : public VornexRendererResourceCreationJob
{
public:
    // The holder the job filled (the given one or a new one); null before
    // the job ran.
    RenderingTexture* GetTexture() const { return m_target; }
    // True when the data was not a texture the job could take: the holder
    // then has no texture.
    bool WasRefused() const { return m_refused; }
    // The name the texture is known by in messages; copied.
    void SetName(const char* name) { m_name = name != nullptr ? name : ""; }
    const std::string& GetName() const { return m_name; }

    // Posts the job, waits, and returns the filled holder; null when the
    // data was refused or the job was given up (a holder the job made is
    // then released; a given one is left without a texture for the caller).
    RenderingTexture* PostAndWait();

protected:
    VornexRendererTextureJobBase(bool taskStreamJob, u32 flags, void* data, u32 length, bool takeOwnership,
                                 RenderingTexture* target);
    // The sRGB wish of the flags, honoured only without visualisation mode.
    bool WantsSrgb() const;
    // Makes sure there is a target holder; false when none can be made.
    bool EnsureTarget();
    void Refuse(const char* what);
    void _OnGivenUp() override;

    u32 m_flags;
    RenderingTexture* m_target;
    bool m_targetGiven;
    bool m_refused = false;
    std::string m_name;
};

// Creates a texture from raw levels: after `dataOffset`, the data is split
// into equal parts per face (six for a cube, height 0xFFFFFFFF), each holding
// the face's levels from the largest down, rows as GetTextureLevelSize says.
class VornexRendererTextureCreationJob : public VornexRendererTextureJobBase
{
public:
    VornexRendererTextureCreationJob(bool taskStreamJob, u32 width, u32 height, u32 levels, u32 format,
                                     u32 flags, void* data, u32 length, bool takeOwnership,
                                     RenderingTexture* target, u32 dataOffset = 0);
    ~VornexRendererTextureCreationJob() override;

protected:
    bool _DoJob() override;

private:
    u32 m_width;
    u32 m_height;
    u32 m_levels;
    u32 m_dataOffset;
    u32 m_format;
};

// Creates a texture from a texture image (TextureFileHeader: the 144-byte
// header, then the levels smallest first, each with all its faces). Mip
// chains of sides that are not powers of two are dropped to the full-size
// level with an error.
class VornexRendererReorderedTextureCreationJob : public VornexRendererTextureJobBase
{
public:
    VornexRendererReorderedTextureCreationJob(bool taskStreamJob, u32 flags, void* image, u32 length,
                                              bool takeOwnership, RenderingTexture* target);
    ~VornexRendererReorderedTextureCreationJob() override;

protected:
    bool _DoJob() override;
};

// Fire and forget: release the caller's reference (the texture is deleted
// with its last), or drop its pixel data. Both run on the render thread after
// the texture's earlier jobs and the render tasks written before.
void PostTextureDeletion(RenderingTexture* texture);
void PostTextureUnloadData(RenderingTexture* texture);
