#pragma once
#include "ui/UIElement.h"

class Resource;

// The render side's copy of a picture: its two device textures with their
// sampler modes, the texture mapping, the corner colours, the quad batch it
// gathers into and the blurred-background replacement. Render thread after
// construction.
struct UIPictureRenderState
{
    // The sampler mode of UI textures unless a texture names another.
    static constexpr i32 kDefaultSamplerMode = 7;

    void* deviceTextures[2] = {};
    i32 samplerModes[2] = {kDefaultSamplerMode, kDefaultSamplerMode};
    // Texture coordinate = corner coordinate * scale + offset.
    Vector mappingScale{1.0f, 1.0f, 1.0f, 1.0f};
    Vector mappingOffset{0.0f, 0.0f, 0.0f, 0.0f};
    // Top-left, top-right, bottom-right, bottom-left, linear.
    Vector cornerColors[4] = {{1.0f, 1.0f, 1.0f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f}};
    // -1: drawn alone; 0 to 3: one of the screen-quad batches.
    i32 renderGatheringChannel = -1;
    float blurSoftness = 4.0f;
    float blurSaturation = 1.0f;
    u8 blurEnabled = 0;
};

// An element that shows up to two textures on its quad (draw technique 1).
// Main thread, except the render state.
class UIPicture : public UIElement
{
public:
    // Texture slots per picture.
    static constexpr i32 kTextureSlotCount = 2;

    UIPicture();

    bool IsUIPicture() const override { return true; }

    // Slot 0 or 1: the texture resource held (one reference), or null.
    Resource* GetTexture(i32 slot) const
    {
        return slot >= 0 && slot < kTextureSlotCount ? m_textures[slot] : nullptr;
    }

    UIPictureRenderState& PictureRenderState() { return m_pictureRender; }
    const UIPictureRenderState& PictureRenderState() const { return m_pictureRender; }

    // The entry function of the picture family's commands; the picture's
    // own kinds come with its setters and read nothing until then, every
    // other kind goes to the element family.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    Resource* m_textures[kTextureSlotCount] = {};
    UIPictureRenderState m_pictureRender;
};

// A picture drawn as many small quads whose vertices scripts fill from
// tables. The render side's vertex table starts empty.
class UIPictureAtlas : public UIPicture
{
public:
    UIPictureAtlas();
    ~UIPictureAtlas() override;

    i32 GetRenderVertexCount() const { return m_renderVertexCount; }

    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    // Render side: vertices in the screen-quad format (colour, position,
    // texture coordinate; nine float each), four per quad.
    i32 m_renderVertexCount = 0;
    float* m_renderVertices = nullptr;
};
