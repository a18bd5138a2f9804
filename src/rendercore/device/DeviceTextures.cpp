// The device's textures, buffer objects, caller-owned render targets and
// buffer mapping. Textures are made and uploaded on the scratch unit so the
// sampler units keep what the device bound.
#include "rendercore/device/RenderingDeviceDirectXBase.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderingTarget.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlTextureFormats.h"
#include "rendercore/states/DeviceBuffers.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
// Halves the size once per level and stops at 1: 20 texels give 2 at level 3 and 1 at level 5.
// Shifting a 32-bit value by 32 or more is undefined, hence the test on the level.
u32 TextureLevelExtent(u32 size, u32 level)
{
    const u32 extent = level < 32 ? size >> level : 0;
    return extent != 0 ? extent : 1;
}

// Counts 4 by 4 blocks, rounding partial ones up: 10 by 6 texels take 3 x 2 = 6 blocks, which is
// 48 bytes at 8 bytes a block.
u32 CompressedTextureBytes(const GlTextureFormat& format, u32 width, u32 height)
{
    return ((width + 3) / 4) * ((height + 3) / 4) * format.blockBytes;
}

// GL can hold several error flags and returns one per call, so they are drained in a loop. Without
// this, an older error would make MakeDeviceGlTexture discard a good texture.
void ClearTextureGlErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

// Whether the context makes immutable texture storage (GL 4.2), which
// allocates a whole chain at once instead of level by level.
bool HasImmutableTextureStorage()
{
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 4 || (major == 4 && minor >= 2);
}

// Makes a GL texture with `levels` undefined levels (every face for a cube)
// on the scratch unit; 0 when GL refuses it.
u32 MakeDeviceGlTexture(const GlTextureFormat& format, bool cube, u32 width, u32 height, u32 levels)
{
    // Cube maps have a size limit of their own. `maxSize` starts at 0, so a query that fails
    // refuses every size.
    GLint maxSize = 0;
    glGetIntegerv(cube ? GL_MAX_CUBE_MAP_TEXTURE_SIZE : GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width == 0 || height == 0 || width > static_cast<u32>(maxSize) || height > static_cast<u32>(maxSize))
        return 0;
    const GLenum target = cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    ClearTextureGlErrors();
    GLuint name = 0;
    GlSamplerUnits::SelectScratchUnit();
    glGenTextures(1, &name);
    glBindTexture(target, name);
    // Asked once, on the first texture made; later calls reuse that answer, even with another
    // context.
    static const bool s_immutable = HasImmutableTextureStorage();
    if (s_immutable)
        glTexStorage2D(target, static_cast<GLsizei>(levels), format.internalFormat,
                       static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    // Skipped entirely with immutable storage. Otherwise each level of each face is allocated on
    // its own with null data, which leaves its texels undefined until an upload.
    for (u32 level = 0; level < levels && !s_immutable; ++level)
    {
        const u32 levelWidth = TextureLevelExtent(width, level);
        const u32 levelHeight = TextureLevelExtent(height, level);
        for (u32 face = 0; face < (cube ? 6u : 1u); ++face)
        {
            const GLenum faceTarget = cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
            if (format.blockBytes != 0)
                glCompressedTexImage2D(
                    faceTarget, static_cast<GLint>(level), format.internalFormat,
                    static_cast<GLsizei>(levelWidth), static_cast<GLsizei>(levelHeight), 0,
                    static_cast<GLsizei>(CompressedTextureBytes(format, levelWidth, levelHeight)), nullptr);
            else
                glTexImage2D(faceTarget, static_cast<GLint>(level), static_cast<GLint>(format.internalFormat),
                             static_cast<GLsizei>(levelWidth), static_cast<GLsizei>(levelHeight), 0,
                             format.pixelFormat, format.pixelType, nullptr);
        }
    }
    // Mip filters never meet a missing level: the chain ends where it was made.
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // `levels` must be at least 1, as 0 would wrap to a maximum level of -1.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    // The swizzle is stored in the texture itself, so sampling gets the rearranged channels
    // without any change to shaders or uploads.
    if (format.swizzled)
        glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, format.swizzle);
    glBindTexture(target, 0);
    // Catches an error from any of the calls above, such as lack of memory. The half-made texture
    // is deleted, and callers only have to test for 0.
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}
} // namespace

// ---- Buffer objects ---------------------------------------------------------------

RenderingTexture* RenderingDeviceDirectXBase::CreateBufferObject(u32 width, u32 format, bool srgb)
{
    RenderingTexture* holder = new (std::nothrow) RenderingTexture;
    if (holder == nullptr || width == 0 || !HasDevice())
        return holder;
    GlTextureFormat glFormat;
    // Block-compressed formats are refused because the texture is a single row of separately
    // written texels.
    if (!FindGlTextureFormat(format, glFormat) || glFormat.blockBytes != 0 || !glFormat.uploadable)
    {
        GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer, "Buffer object format %u is not supported",
                                  format);
        return holder;
    }
    const u32 name = MakeDeviceGlTexture(glFormat, false, width, 1, 1);
    if (name == 0)
    {
        GameConsole::PrintMessage(kLogSeverity5, kChannelRenderer,
                                  "Buffer object of %u texels cannot be created", width);
        return holder;
    }
    holder->width = width;
    holder->height = 1;
    holder->levels = 1;
    holder->SetHandle(name, GL_TEXTURE_2D, format, 0, srgb ? 1 : 0, 0);
    return holder;
}

void RenderingDeviceDirectXBase::UpdateBufferObject(RenderingTexture* holder, u32 count, const void* data)
{
    // The upload below is fixed to four bytes per texel in B, G, R, A order, which is how A8R8G8B8
    // lies in little-endian memory, so other formats are turned away. `data` must hold 4 bytes for
    // each texel copied.
    if (holder == nullptr || !holder->HasTexture() || holder->IsCube() || data == nullptr || count == 0 ||
        holder->GetFormat() != d3d::kFormatA8R8G8B8)
        return;
    // A buffer object holds one row; texels past it are not the caller's.
    const u32 texels = count < holder->width ? count : holder->width;
    GlSamplerUnits::SelectScratchUnit();
    glBindTexture(GL_TEXTURE_2D, holder->GetGlTexture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(texels), 1, GL_BGRA, GL_UNSIGNED_BYTE, data);
    // Puts back GL's default alignment, which is context state and would otherwise carry over into
    // later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- Textures ---------------------------------------------------------------------

void RenderingDeviceDirectXBase::CreateTexture(RenderingTexture*& slot, u32 width, u32 height, i32 levels,
                                               u32 format, bool srgb, u8 spare)
{
    // An existing holder is emptied and reused, so pointers to it elsewhere stay valid. The old
    // texture is given up even if making the new one fails.
    if (slot != nullptr)
        slot->SetHandle(0, 0, 0, 0, 0, spare);
    else if ((slot = new (std::nothrow) RenderingTexture) == nullptr)
        return;
    RenderingTexture* holder = slot;
    // Cleared before the checks, so every early return leaves an empty holder rather than the
    // sizes of the former texture.
    holder->width = holder->height = holder->levels = 0;
    holder->generatesMips = false;
    // The 24-bit format is stored as the 32-bit one. The holder then reports the 32-bit format, so
    // an upload without a source format of its own must supply 4 bytes per texel.
    if (format == d3d::kFormatR8G8B8)
        format = d3d::kFormatX8R8G8B8;
    GlTextureFormat glFormat;
    // One special height value marks a cube map, whose faces are square with `width` as their
    // edge.
    const bool cube = height == kCubeHeight;
    const u32 edgeHeight = cube ? width : height;
    if (!HasDevice() || width == 0 || edgeHeight == 0 || !FindGlTextureFormat(format, glFormat))
        return;
    const u32 fullChain = GlFullMipCount(width, edgeHeight);
    const bool generated = levels == kGeneratedLevels;
    // The request is brought into the range 1 to the full chain. A 256 by 64 texture has nine
    // levels, so a request for 12 gives 9 and a request for 0 gives 1.
    u32 count = generated ? fullChain : (levels < 1 ? 1u : static_cast<u32>(levels));
    if (count > fullChain)
        count = fullChain;
    const u32 name = MakeDeviceGlTexture(glFormat, cube, width, edgeHeight, count);
    if (name == 0)
        return;
    holder->width = width;
    holder->height = edgeHeight;
    holder->levels = count;
    // With a single level there is nothing to generate, so a 1 by 1 texture is treated as an
    // ordinary one.
    holder->generatesMips = generated && count > 1;
    holder->SetHandle(name, cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, format, cube ? 1 : 0, srgb ? 1 : 0,
                      spare);
}

// Copies one level of one face from `data`, whose rows lie `pitch` bytes apart; for compressed
// formats a row is a row of blocks. Input that does not fit the texture is dropped without a
// message.
void RenderingDeviceDirectXBase::UploadTextureLevel(RenderingTexture* holder, u32 level, u32 face, u32 width,
                                                    u32 height, u32 pitch, const void* data, u32 sourceFormat)
{
    if (holder == nullptr || !holder->HasTexture() || pitch == 0 || data == nullptr ||
        level >= holder->levels || face >= (holder->IsCube() ? 6u : 1u))
        return;
    // The lower levels of such a texture are rebuilt from level 0 at the end of each upload, so
    // data for them would be overwritten anyway.
    if (holder->generatesMips && level != 0)
        return;
    GlTextureFormat glFormat;
    // A source format of 0 means the data is laid out in the texture's own format.
    if (!FindGlTextureFormat(sourceFormat != 0 ? sourceFormat : holder->GetFormat(), glFormat) ||
        !glFormat.uploadable)
        return;
    const u32 levelWidth = TextureLevelExtent(holder->width, level);
    const u32 levelHeight = TextureLevelExtent(holder->height, level);
    // The whole level from the source's top-left corner, as far as both reach.
    const u32 copyWidth = width < levelWidth ? width : levelWidth;
    const u32 copyHeight = height < levelHeight ? height : levelHeight;
    if (copyWidth == 0 || copyHeight == 0)
        return;
    const GLenum target = holder->GetGlTarget();
    const GLenum faceTarget = holder->IsCube() ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
    GlSamplerUnits::SelectScratchUnit();
    glBindTexture(target, holder->GetGlTexture());
    if (glFormat.blockBytes != 0)
    {
        // Works in whole blocks: a 10 by 10 copy is 3 rows of 3 blocks, so 24 bytes a row at 8
        // bytes a block. A pitch below that cannot hold a row, and nothing is uploaded.
        const u32 blockRows = (copyHeight + 3) / 4;
        const u32 rowBytes = ((copyWidth + 3) / 4) * glFormat.blockBytes;
        if (pitch >= rowBytes)
        {
            const u8* source = static_cast<const u8*>(data);
            std::vector<u8> packed;
            if (pitch != rowBytes)
            {
                // The compressed upload is given tightly packed rows, so padding is removed first:
                // with 24-byte rows and a pitch of 32, the last 8 bytes of each row are left out.
                packed.resize(size_t(rowBytes) * blockRows);
                for (u32 row = 0; row < blockRows; ++row)
                    std::memcpy(packed.data() + size_t(row) * rowBytes, source + size_t(row) * pitch,
                                rowBytes);
                source = packed.data();
            }
            glCompressedTexSubImage2D(faceTarget, static_cast<GLint>(level), 0, 0,
                                      static_cast<GLsizei>(copyWidth), static_cast<GLsizei>(copyHeight),
                                      glFormat.internalFormat, static_cast<GLsizei>(rowBytes * blockRows),
                                      source);
        }
    }
    else if (pitch % glFormat.bytesPerPixel == 0 && pitch / glFormat.bytesPerPixel >= copyWidth)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL counts the row length in texels, which is why the pitch has to be a whole number of
        // them. A pitch of 1040 bytes at 4 bytes a texel gives 260, even if only 256 are copied.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / glFormat.bytesPerPixel));
        glTexSubImage2D(faceTarget, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(copyWidth),
                        static_cast<GLsizei>(copyHeight), glFormat.pixelFormat, glFormat.pixelType, data);
        // Row length 0 means rows as wide as the copy. UpdateBufferObject relies on this default
        // and does not set it itself.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    // Must come while the texture is still bound, since GL builds the levels for whatever the
    // target holds.
    if (holder->generatesMips)
        glGenerateMipmap(target);
    glBindTexture(target, 0);
}

// ---- Caller-owned render targets ----------------------------------------------------

RenderingTarget* RenderingDeviceDirectXBase::CreateRenderTarget(u32 format, bool srgb, u32 kind)
{
    RenderingTarget* target = new (std::nothrow) RenderingTarget;
    if (target == nullptr)
        return nullptr;
    u32 width = 0;
    u32 height = 0;
    GetTargetSize(kind, width, height);
    GlTextureFormat glFormat;
    if (width == 0 || height == 0 || !HasDevice() || !FindGlTextureFormat(format, glFormat) ||
        glFormat.blockBytes != 0)
        return target;
    const u32 name = MakeDeviceGlTexture(glFormat, false, width, height, 1);
    if (name != 0)
        target->Attach(name, format, srgb, width, height);
    return target;
}

// ---- Buffer mapping ---------------------------------------------------------------

void* RenderingDeviceDirectXBase::LockBuffer(DeviceGeometryBuffer* buffer, u32 offset, u32 size, u32 flags)
{
    // An offset at the very end is refused too, so `rest` below is at least 1 and GL is not asked
    // for an empty range.
    if (buffer == nullptr || buffer->GetGlBuffer() == 0 || !HasDevice() || offset >= buffer->GetLength())
        return nullptr;
    const u32 rest = buffer->GetLength() - offset;
    // Size 0 asks for everything from the offset on. In a 1000-byte buffer with offset 400 that is
    // 600 bytes, while an explicit 700 fails rather than being cut short.
    if (size == 0)
        size = rest;
    if (size > rest)
        return nullptr;
    // A read-only lock takes precedence over no-overwrite. The write case never joins
    // unsynchronized with read access, a pair GL rejects; a no-overwrite lock is therefore
    // write-only, and its caller must keep off ranges that pending draws still read.
    GLbitfield access = GL_MAP_READ_BIT;
    if ((flags & kLockReadOnly) == 0)
    {
        access = GL_MAP_WRITE_BIT;
        // Without no-overwrite a caller may read what it locked, and GL waits
        // for draws still reading the buffer; with it, GL does not wait.
        access |= (flags & kLockNoOverwrite) != 0 ? GL_MAP_UNSYNCHRONIZED_BIT : GL_MAP_READ_BIT;
    }
    // The copy target: binding it disturbs neither vertex arrays nor draws.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->GetGlBuffer());
    // The mapping belongs to the buffer, not to the binding point, so the pointer stays valid
    // after the unbind until UnlockBuffer. It is null when GL refuses, for example because the
    // buffer is already mapped.
    void* mapped = glMapBufferRange(GL_COPY_WRITE_BUFFER, offset, size, access);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return mapped;
}

void RenderingDeviceDirectXBase::UnlockBuffer(DeviceGeometryBuffer* buffer)
{
    if (buffer == nullptr || buffer->GetGlBuffer() == 0 || !HasDevice())
        return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->GetGlBuffer());
    GLint mapped = GL_FALSE;
    // Unmapping a buffer that is not mapped is a GL error, so GL is asked first. An unlock after a
    // failed lock then does nothing.
    glGetBufferParameteriv(GL_COPY_WRITE_BUFFER, GL_BUFFER_MAPPED, &mapped);
    if (mapped != GL_FALSE)
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}
