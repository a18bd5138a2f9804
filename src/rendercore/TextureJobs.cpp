/*
 * Turns loader data into textures on the render thread. Both creation jobs follow one path: make
 * sure there is a holder, check the data against the sizes it must contain, record the flags in
 * the holder, create the texture through the device, then upload face by face and level by level.
 * Refused data still counts as a finished job, since another run would meet the same bytes; only a
 * missing holder returns false. PostAndWait turns a refusal or a given-up job into null for the
 * poster.
 */
#include "rendercore/TextureJobs.h"

#include "core/log/GameConsole.h"
#include "rendercore/TextureFileHeader.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderJobs.h"
#include "rendercore/device/TextureReferenceJobs.h"
#include "rendercore/gl/GlTextureFormats.h"

#include <new>

namespace
{
bool IsTexturePowerOfTwo(u32 value)
{
    // Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 96 & 95
    // is 64. Zero is excluded separately.
    return value != 0 && (value & (value - 1)) == 0;
}
} // namespace

void GetTextureLevelSize(u32 format, u32 width, u32 height, u32& size, u32& pitch)
{
    // A compressed level never takes less than one 4 x 4 block, so a 1 x 1 DXT1 level still has a
    // pitch of 8 and a size of 8 bytes.
    const u32 blockWidth = width > 4 ? width : 4;
    const u32 blockHeight = height > 4 ? height : 4;
    size = 0;
    pitch = 0;
    switch (format)
    {
    case d3d::kFormatR8G8B8:
        pitch = 3 * width;
        size = pitch * height;
        return;
    case d3d::kFormatA8R8G8B8:
    case d3d::kFormatX8R8G8B8:
        pitch = 4 * width;
        size = pitch * height;
        return;
    case d3d::kFormatR5G6B5:
    case kTextureFormatA4R4G4B4:
    case d3d::kFormatA8L8:
        pitch = 2 * width;
        size = pitch * height;
        return;
    case d3d::kFormatA8:
    case d3d::kFormatL8:
        pitch = width;
        size = width * height;
        return;
    case d3d::kFormatDxt1:
        // The pitch covers one row of blocks, not one row of pixels: 16 x 8 in DXT1 gives a pitch
        // of 32 and two such rows, 64 bytes.
        pitch = 2 * blockWidth;
        size = blockWidth * blockHeight / 2;
        return;
    case d3d::kFormatDxt3:
    case d3d::kFormatDxt5:
        pitch = 4 * blockWidth;
        size = blockWidth * blockHeight;
        return;
    // From here on only the size is set and the pitch stays 0. Code 512 has a floor of 32 bytes: 8
    // x 8 gives 16, which is raised to 32.
    case 512:
        size = width * height / 4 > 32 ? width * height / 4 : 32;
        return;
    case 513:
    case 514:
        size = width * height / 2 > 32 ? width * height / 2 : 32;
        return;
    case 515:
    case 516:
        size = blockWidth * blockHeight / 2;
        return;
    case 517:
    case 518:
        size = blockWidth * blockHeight;
        return;
    // An unknown format reports size 0, which passes the size checks of both jobs, so the upload
    // is then called with pitch 0.
    default:
        return;
    }
}

// ---- Common part ----------------------------------------------------------------

VornexRendererTextureJobBase::VornexRendererTextureJobBase(bool taskStreamJob, u32 flags, void* data,
                                                           u32 length, bool takeOwnership,
                                                           RenderingTexture* target)
    : VornexRendererResourceCreationJob(taskStreamJob, data, length, takeOwnership, false), m_flags(flags),
      m_target(target), m_targetGiven(target != nullptr)
{
}

RenderingTexture* VornexRendererTextureJobBase::PostAndWait()
{
    Post(true);
    if (!m_refused && !WasGivenUp())
        return m_target;
    // m_target alone cannot tell who supplied the holder once the job has run, hence the separate
    // flag. Clearing the pointer keeps GetTexture from returning a holder whose reference was just
    // dropped.
    if (!m_targetGiven && m_target != nullptr)
    {
        m_target->Release();
        m_target = nullptr;
    }
    return nullptr;
}

bool VornexRendererTextureJobBase::WantsSrgb() const
{
    return (m_flags & kTextureJobFlagSrgb) != 0 && RenderJobDevice::GetVisualizationMode() == 0;
}

bool VornexRendererTextureJobBase::EnsureTarget()
{
    // A repeated run finds the holder of the earlier one here and reuses it.
    if (m_target == nullptr)
        m_target = new (std::nothrow) RenderingTexture;
    return m_target != nullptr;
}

void VornexRendererTextureJobBase::Refuse(const char* what)
{
    m_refused = true;
    GameConsole::PrintErrorMessage(kChannelRenderer, "Texture %s is not a valid texture image: %s (%u bytes)",
                                   m_name.c_str(), what, GetDataLength());
    // A given holder loses its old texture: what it showed is not what the
    // caller loaded.
    if (m_target != nullptr)
        m_target->SetHandle(0, 0, 0, 0, 0, 0);
}

void VornexRendererTextureJobBase::_OnGivenUp()
{
    // Makes WasRefused true for a job that was given up as well; unlike Refuse, it prints nothing
    // and leaves the holder as it is.
    m_refused = true;
}

// ---- Raw levels -----------------------------------------------------------------

VornexRendererTextureCreationJob::VornexRendererTextureCreationJob(bool taskStreamJob, u32 width, u32 height,
                                                                   u32 levels, u32 format, u32 flags,
                                                                   void* data, u32 length, bool takeOwnership,
                                                                   RenderingTexture* target, u32 dataOffset)
    : VornexRendererTextureJobBase(taskStreamJob, flags, data, length, takeOwnership, target), m_width(width),
      m_height(height), m_levels(levels), m_dataOffset(dataOffset), m_format(format)
{
}

VornexRendererTextureCreationJob::~VornexRendererTextureCreationJob()
{
    // The wait belongs in this destructor: the render thread may still be in _DoJob, using members
    // that are destroyed as soon as this body ends.
    Wait();
}

bool VornexRendererTextureCreationJob::_DoJob()
{
    // Cleared on each run so that an earlier refusal does not stick to a job posted again.
    m_refused = false;
    TextureJobDevice* device = RenderJobDevice::GetTextureDevice();
    if (!EnsureTarget())
        return false;
    const bool cube = m_height == kCubeMapHeight;
    const u32 width = m_width != 0 ? m_width : 1;
    const u32 height = cube ? kCubeMapHeight : (m_height != 0 ? m_height : 1);
    const i32 levels = (m_flags & kTextureJobFlagSingleLevel) != 0 ? 1 : static_cast<i32>(m_levels);
    // This test also keeps the subtraction for faceSpan below from wrapping around.
    if (m_data == nullptr || m_dataOffset > m_dataLength)
    {
        Refuse("no pixel data");
        return true;
    }
    const u32 faces = cube ? kCubeMapFaces : 1;
    const u64 faceSpan = m_dataLength - m_dataOffset;
    u32 largestSize = 0;
    u32 largestPitch = 0;
    // For a cube m_height is only a marker, so the width serves as the height of a face.
    GetTextureLevelSize(m_format, width, cube ? width : height, largestSize, largestPitch);
    // Each face has an equal share of the data, which must hold at least level 0. A 64 x 64 DXT1
    // cube needs 2048 bytes per face, 12288 in all. Missing smaller levels are not refused; the
    // upload loop stops at them.
    if (faceSpan / faces < largestSize)
    {
        Refuse("the data does not hold the largest level");
        return true;
    }
    m_target->creationValue = m_flags;
    m_target->hasData = true;
    // Without a device the job still succeeds: the holder is marked as having data but gets no GL
    // texture. Bad data has been refused before this point either way.
    if (device == nullptr)
        return true;
    device->CreateTexture(m_target, width, height, levels, m_format, WantsSrgb(), 0, m_name.c_str());

    // A level count of 0 goes to the device unchanged, but level 0 is still uploaded from the
    // data.
    const u32 uploads = levels < 1 ? 1u : static_cast<u32>(levels);
    for (u32 face = 0; face < faces; ++face)
    {
        // Multiplying before dividing, in 64 bits, makes each face end exactly where the next
        // begins: with 12288 bytes and six faces, face 1 spans 2048 to 4096.
        u64 position = m_dataOffset + faceSpan * face / faces;
        const u64 faceEnd = m_dataOffset + faceSpan * (face + 1) / faces;
        u32 levelWidth = width;
        u32 levelHeight = cube ? width : height;
        for (u32 level = 0; level < uploads; ++level)
        {
            u32 size = 0;
            u32 pitch = 0;
            GetTextureLevelSize(m_format, levelWidth, levelHeight, size, pitch);
            // A level the data does not hold is never read past the data.
            if (position + size > faceEnd)
                break;
            device->UploadTextureLevel(m_target, level, face, levelWidth, levelHeight, pitch,
                                       m_data + position, m_format);
            // Levels are packed without gaps: after a 64 x 64 level of 32-bit pixels, the 32 x 32
            // level starts 16384 bytes further on. Sides halve but stop at 1, so 8 x 2 is followed
            // by 4 x 1, 2 x 1 and 1 x 1.
            position += size;
            levelWidth = levelWidth > 1 ? levelWidth / 2 : 1;
            levelHeight = levelHeight > 1 ? levelHeight / 2 : 1;
        }
    }
    return true;
}

// ---- Texture images -------------------------------------------------------------

VornexRendererReorderedTextureCreationJob::VornexRendererReorderedTextureCreationJob(
    bool taskStreamJob, u32 flags, void* image, u32 length, bool takeOwnership, RenderingTexture* target)
    : VornexRendererTextureJobBase(taskStreamJob, flags, image, length, takeOwnership, target)
{
}

VornexRendererReorderedTextureCreationJob::~VornexRendererReorderedTextureCreationJob()
{
    Wait();
}

bool VornexRendererReorderedTextureCreationJob::_DoJob()
{
    m_refused = false;
    if (!EnsureTarget())
        return false;
    TextureFileHeader header;
    if (m_data == nullptr || m_dataLength < kTextureHeaderSize)
    {
        Refuse("the image is shorter than its header");
        return true;
    }
    ReadTextureFileHeader(m_data, header);
    // The length test above keeps this subtraction from wrapping. Passing Fits also guarantees 1
    // to 16 levels, which the table indexing below relies on.
    if (!header.Fits(m_dataLength - kTextureHeaderSize))
    {
        Refuse("the image's levels do not fit it");
        return true;
    }
    const bool cube = header.IsCubeMap();
    const u32 faces = header.FaceCount();
    const u32 entries = header.levelCount;
    u64 offsets[kTextureMaxLevels] = {};
    // Each level starts after all faces of the smaller ones: cube entries of 8, 8 and 32 bytes per
    // face start at 0, 48 and 96.
    for (u32 entry = 0; entry + 1 < entries; ++entry)
        offsets[entry + 1] = offsets[entry] + u64(faces) * header.levels[entry].faceBytes;

    u32 levelCount = entries;
    // A cube's height is a marker and is not tested. Only levelCount is cut here; entries keeps
    // the table's full count, so the largest level can still be found.
    if (entries > 1 && (!IsTexturePowerOfTwo(header.width) || (!cube && !IsTexturePowerOfTwo(header.height))))
    {
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "Texture is not power of two (%ux%u). Mipmaps will be ignored",
                                       header.width, cube ? header.width : header.height);
        levelCount = 1;
    }
    if ((m_flags & kTextureJobFlagSingleLevel) != 0)
        levelCount = 1;
    m_target->creationValue = m_flags;
    m_target->hasData = true;
    TextureJobDevice* device = RenderJobDevice::GetTextureDevice();
    if (device == nullptr)
        return true;
    device->CreateTexture(m_target, header.width, header.height, static_cast<i32>(levelCount), header.format,
                          WantsSrgb(), 0, m_name.c_str());
    for (u32 face = 0; face < faces; ++face)
    {
        for (u32 level = 0; level < levelCount; ++level)
        {
            // The table runs from smallest to largest, GL levels the other way: with three
            // entries, level 0 is entry 2. Each level has its own offset, so skipping one does not
            // shift the others.
            const TextureLevelEntry& entry = header.levels[entries - 1 - level];
            u32 size = 0;
            u32 pitch = 0;
            GetTextureLevelSize(header.format, entry.width, entry.height, size, pitch);
            // A level whose format wants more bytes than its entry holds
            // would read past its face: it stays undefined.
            if (size > entry.faceBytes)
                continue;
            // The faces of one level lie side by side: with a level offset of 96 and 32 bytes per
            // face, face 2 starts 160 bytes after the header.
            const u8* source =
                m_data + kTextureHeaderSize + offsets[entries - 1 - level] + u64(face) * entry.faceBytes;
            device->UploadTextureLevel(m_target, level, face, entry.width, entry.height, pitch, source,
                                       header.format);
        }
    }
    return true;
}

// ---- Unload and deletion ----------------------------------------------------------

void PostTextureDeletion(RenderingTexture* texture)
{
    if (!texture)
        return;
    RenderJobs::PostTextureDeletion(texture, false);
}

void PostTextureUnloadData(RenderingTexture* texture)
{
    if (!texture)
        return;
    // The resource side's view changes at once; the job orders the unload
    // among the texture's other render-side work.
    texture->hasData = false;
    // Nothing waits for this job, so the unload may still be pending when the function returns.
    if (auto* job = new VornexRendererTextureUnloadDataJob(texture))
        job->Post(false);
}
