// The picture's textures: the game side holds one reference to each texture
// resource it shows; the render side holds its own reference to each device
// texture it draws, so a release on the main thread never frees a texture
// the render thread is still drawing.
#include "ui/elements/UIPicture.h"

#include "rendercore/RenderTaskStream.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "resources/Resource.h"
#include "resources/ResourceManager.h"
#include "resources/texture/ResourceTexture.h"
#include "ui/UIElementCommands.h"

namespace
{
// Script callers pass -1 for "the default sampler mode".
constexpr i32 kPictureSamplerModeUnset = -1;
constexpr u32 kPictureTexturePayloadBytes = sizeof(u32) + RenderTaskWriter::kPointerBytes + sizeof(i32);
} // namespace

UIPicture::~UIPicture()
{
    for (void*& slot : m_pictureRender.deviceTextures)
    {
        RenderingTexture* texture = static_cast<RenderingTexture*>(slot);
        ReleaseRenderBuffer(texture);
        slot = nullptr;
    }
}

void UIPicture::SetTexture(const char* name, i32 slot, i32 samplerMode)
{
    if (slot < 0 || slot >= kTextureSlotCount)
        return;
    // The new reference first: the same texture set again must not be
    // evicted and loaded again in between.
    Resource* resource = (name != nullptr && name[0] != '\0')
                             ? ResourceManager::Get().GetResource(kResourceTexture, name, 0, true, 0)
                             : nullptr;
    Resource*& held = m_textures[slot];
    if (held != nullptr)
        held->Release();
    held = resource;
    if (resource == nullptr)
        return;
    // Pictures show their texture from the first frame: the main thread
    // waits for a load that has not finished yet.
    if (resource->GetLoadState() != kResourceLoaded)
        resource->Load(true);
    const ResourceTexture* texture = dynamic_cast<const ResourceTexture*>(resource);
    RenderingTexture* deviceTexture = texture != nullptr ? texture->GetRenderTexture() : nullptr;
    const i32 mode =
        samplerMode == kPictureSamplerModeUnset ? UIPictureRenderState::kDefaultSamplerMode : samplerMode;
    RenderTaskWriter writer =
        BeginCommand(&UIPicture::_OnRenderCommand, kUIPictureTextureCommand, kPictureTexturePayloadBytes);
    writer.Write(static_cast<u32>(slot));
    writer.WritePointer(deviceTexture);
    writer.Write(mode);
}

void UIPicture::SetResourcesRequired(u32 resourceFlags)
{
    for (Resource* texture : m_textures)
        ResourceManager::Get().AddResourceFlags(texture, resourceFlags);
}

void UIPicture::OnRelease()
{
    UIElement::OnRelease();
    Resource::ReleaseMany(m_textures, kTextureSlotCount);
    for (Resource*& texture : m_textures)
        texture = nullptr;
}

void UIPicture::_ExecuteTextureCommand(RenderTaskReader& reader)
{
    const u32 slot = reader.Read<u32>();
    RenderingTexture* texture = reader.ReadPointer<RenderingTexture>();
    const i32 mode = reader.Read<i32>();
    if (slot >= static_cast<u32>(kTextureSlotCount))
        return;
    // The new reference first: the same texture set again must not be freed
    // in between.
    if (texture != nullptr)
        texture->AddRef();
    RenderingTexture* previous = static_cast<RenderingTexture*>(m_pictureRender.deviceTextures[slot]);
    ReleaseRenderBuffer(previous);
    m_pictureRender.deviceTextures[slot] = texture;
    m_pictureRender.samplerModes[slot] = mode;
}
