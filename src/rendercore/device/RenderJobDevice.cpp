/*
 * Holds the one shared set of links through which jobs reach the device. Texture jobs ask for a
 * texture device and get the one set explicitly, or else an adapter that forwards to the rendering
 * device. Only the visualisation mode is atomic; the pointers have no locking of their own.
 */
#include "rendercore/device/RenderJobDevice.h"
#include "rendercore/device/RenderingDeviceDirectXBase.h"

#include <atomic>

namespace
{
class DeviceTextureOperations final : public TextureJobDevice
{
public:
    void CreateTexture(RenderingTexture*& slot, u32 width, u32 height, i32 levels, u32 format, bool srgb,
                       u8 spare, const char*) override
    {
        // With the device cleared the call does nothing, so `slot` keeps whatever the caller had
        // in it.
        if (device != nullptr)
            device->CreateTexture(slot, width, height, levels, format, srgb, spare);
    }
    void UploadTextureLevel(RenderingTexture* holder, u32 level, u32 face, u32 width, u32 height, u32 pitch,
                            const void* data, u32 sourceFormat) override
    {
        if (device != nullptr)
            device->UploadTextureLevel(holder, level, face, width, height, pitch, data, sourceFormat);
    }

    RenderingDeviceDirectXBase* device = nullptr;
};

struct JobDeviceLinks
{
    DeviceTextureOperations deviceTextures;
    TextureJobDevice* textures = nullptr;
    std::atomic<u32> visualizationMode{0};
};

JobDeviceLinks& TheJobDeviceLinks()
{
    // Built on the first call, so code running during static initialisation can already use it.
    static JobDeviceLinks s_links;
    return s_links;
}
} // namespace

namespace RenderJobDevice
{
void SetDevice(RenderingDeviceDirectXBase* device)
{
    TheJobDeviceLinks().deviceTextures.device = device;
}

RenderingDeviceDirectXBase* GetDevice()
{
    return TheJobDeviceLinks().deviceTextures.device;
}

void SetTextureDevice(TextureJobDevice* device)
{
    TheJobDeviceLinks().textures = device;
}

TextureJobDevice* GetTextureDevice()
{
    JobDeviceLinks& links = TheJobDeviceLinks();
    if (links.textures != nullptr)
        return links.textures;
    // Null instead of an adapter with nothing behind it, so one test tells a caller whether
    // textures can be made.
    return links.deviceTextures.device != nullptr ? &links.deviceTextures : nullptr;
}

void SetVisualizationMode(u32 mode)
{
    TheJobDeviceLinks().visualizationMode.store(mode, std::memory_order_relaxed);
}

u32 GetVisualizationMode()
{
    return TheJobDeviceLinks().visualizationMode.load(std::memory_order_relaxed);
}
} // namespace RenderJobDevice
