#pragma once
#include "platform/Types.h"

class RenderingDeviceDirectXBase;
struct RenderingTexture;

// What texture creation jobs ask of a device: making a texture in a holder
// and uploading its levels (see RenderingDeviceDirectXBase). Tests put a
// device of their own here to see what the jobs hand over.
class TextureJobDevice
{
public:
    virtual ~TextureJobDevice() = default;
    // `name` is the name the job's texture is known by in messages (never
    // null, possibly empty); valid for the call only.
    virtual void CreateTexture(RenderingTexture*& slot, u32 width, u32 height, i32 levels, u32 format,
                               bool srgb, u8 spare, const char* name) = 0;
    virtual void UploadTextureLevel(RenderingTexture* holder, u32 level, u32 face, u32 width, u32 height,
                                    u32 pitch, const void* data, u32 sourceFormat) = 0;
};

// The device that creation jobs work with when they run on the render
// thread. The renderer sets it once its device is open and clears it before
// closing it; without one, jobs leave their results empty (holders without
// textures, null buffers).
namespace RenderJobDevice
{
void SetDevice(RenderingDeviceDirectXBase* device);
RenderingDeviceDirectXBase* GetDevice();
// The device texture jobs use: the one set here, else the device's own
// texture operations, else null.
void SetTextureDevice(TextureJobDevice* device);
TextureJobDevice* GetTextureDevice();
// The renderer's visualisation mode; textures are made sRGB only in mode 0.
void SetVisualizationMode(u32 mode);
u32 GetVisualizationMode();
} // namespace RenderJobDevice
