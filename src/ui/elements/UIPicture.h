#pragma once
#include "renderer/screen/ScreenQuadVertex.h"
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

    // ---- TR: stand-ins of the picture setters until they land; they post
    // nothing (delete at merge) ----
    void SetTexture(const char* name, i32 slot = 0, i32 samplerMode = -1);
    void SetRenderGatheringChannel(i32 channel = 0);
    // ---- TR: end ----

    // Slot 0 or 1: the texture resource held (one reference), or null.
    Resource* GetTexture(i32 slot) const
    {
        return slot >= 0 && slot < kTextureSlotCount ? m_textures[slot] : nullptr;
    }

    UIPictureRenderState& PictureRenderState() { return m_pictureRender; }
    const UIPictureRenderState& PictureRenderState() const { return m_pictureRender; }

    // Render thread. With the blurred background on: the blurred screen
    // under the picture drawn at once through texture 0's shape (the batch
    // of its gathering channel drawn first, so the blur sees it). Otherwise,
    // without a gathering channel: texture 0 drawn at once, or a flat quad
    // of the colour without a texture; with one: a quad of the corner
    // colours times the colour added to that channel's quad batch.
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;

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

    // The table kinds of SetAtlasData and of its render command.
    static constexpr i32 kAtlasPosition3 = 0;
    static constexpr i32 kAtlasMapping2 = 1;
    static constexpr i32 kAtlasColor4 = 2;
    // The vertex table never grows past this many vertices (a bigger range
    // is refused with a logged error).
    static constexpr i32 kMaxRenderVertices = 1 << 20;

    i32 GetRenderVertexCount() const { return m_renderVertexCount; }
    // Render thread: the vertex table, four vertices per quad.
    const ScreenQuadVertex* GetRenderVertices() const { return m_renderVertices; }

    // Render thread. Without a gathering channel, or with fewer than four
    // vertices: drawn as a picture. Otherwise every four vertices are one
    // quad, placed by the size-scaled anchored matrix, added to the
    // channel's batch with the picture's state; a table larger than one
    // batch is drawn over as many flushes as it needs.
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;

    // Render thread: the table grows to first + count vertices when it is
    // shorter (new members zero); then vertex first + i takes member `kind`
    // (position x y z, texture coordinate u v, or colour r g b a) from
    // source entry i modulo `sourceCount` (entries of 3, 2 or 4 floats,
    // packed). Nothing for an unknown kind, a negative first or count, no
    // entries, or a range past kMaxRenderVertices (logged).
    void _ApplyAtlasData(i32 kind, i32 first, i32 count, const float* source, i32 sourceCount);
    // Floats per source entry of a table kind; 0 for an unknown kind.
    static u32 AtlasEntryFloats(i32 kind);

    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    i32 m_renderVertexCount = 0;
    i32 m_renderVertexCapacity = 0;
    ScreenQuadVertex* m_renderVertices = nullptr;
};
