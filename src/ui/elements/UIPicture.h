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
    // The draw techniques of a picture: its texture, or its texture over
    // the blurred screen.
    static constexpr i32 kTexturedTechnique = 1;
    static constexpr i32 kBlurredBackgroundTechnique = 6;

    UIPicture();
    // Render thread (the element's destruction): both device textures are
    // released through the renderer.
    ~UIPicture() override;

    bool IsUIPicture() const override { return true; }

    // ---- Game side (main thread) ----

    // Shows the texture resource `name` in `slot` (0 or 1; any other slot
    // does nothing). The slot's old resource is released; a non-empty name
    // is found or created in the texture pool (one reference kept), loaded
    // at once (the main thread waits) and its device texture posted with
    // `samplerMode` (-1: the default, 7). With an empty name, or when the
    // pool answers nothing, the slot stays empty and nothing is posted: the
    // render side keeps drawing what it had.
    void SetTexture(const char* name, i32 slot = 0, i32 samplerMode = -1);
    // Texture coordinate = corner * (scaleX, scaleY) + (offsetX, offsetY).
    void SetTextureMapping(float scaleX = 1.0f, float scaleY = 1.0f, float offsetX = 0.0f,
                           float offsetY = 0.0f);
    // Tile (indexX, indexY) of a countX x countY grid, inside the region
    // given by `scale` and `offset` (the whole texture by default). A tile
    // count of 0 or less gives no usable mapping: the call is ignored.
    void SetTextureTile(i32 indexX, i32 indexY, i32 countX, i32 countY,
                        const Vector& scale = Vector(1.0f, 1.0f, 1.0f, 1.0f),
                        const Vector& offset = Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // SetTextureTile with (x, y, z, w) truncated to (index x, index y,
    // count x, count y). A component no i32 holds (not finite, too large)
    // picks no tile: the call is ignored.
    void SetTextureTileVec(const Vector& tile);
    // The editors' name for the same call (a tile record of a texture
    // datum: x tile, y tile, tiles across, tiles down).
    void SetTextureTileFromVector(const Vector& tile) { SetTextureTileVec(tile); }
    // The mapping of tile (indexX, indexY) of a countX x countY grid: scale
    // = (1/countX, 1/countY, 1, 1) * `scale`, offset = `scale` * (indexX /
    // countX, indexY / countY, 0, 0) + `offset`. False (outputs untouched)
    // for a count of 0 or less.
    static bool ComputeTileMapping(i32 indexX, i32 indexY, i32 countX, i32 countY, const Vector& scale,
                                   const Vector& offset, Vector& outScale, Vector& outOffset);
    // -1 draws the picture on its own; 0 to 3 gather it into that quad
    // batch.
    void SetRenderGatheringChannel(i32 channel = 0);
    // A store-platform avatar: the ids are accepted and nothing changes.
    void SetSteamTexture(u32 idLow = 0, u32 idHigh = 0);
    // The blurred screen behind the picture through its texture's shape,
    // with `softness` (replace off: no blur) and `saturation`.
    void SetBlurColorReplacement(bool replace, float softness, float saturation);
    // Linear colours of the top-left, top-right, bottom-right and
    // bottom-left corners (used when gathered into a batch).
    void SetCornerColors(const Vector& topLeft, const Vector& topRight, const Vector& bottomRight,
                         const Vector& bottomLeft);
    // One half of the mapping each; the other half stays.
    void SetTextureMappingScale(const Vector& scale);
    void SetTextureMappingOffset(const Vector& offset);

    // ORs the flags into both texture resources (empty slots skipped).
    void SetResourcesRequired(u32 resourceFlags) override;
    // The element's clean-up, then both texture resources released under
    // one lock.
    void OnRelease() override;

    // ---- Render side ----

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

    // The entry function of the picture family's commands: kinds 37 (u32
    // slot, u64 device texture, i32 sampler mode), 38 (Vector scale, Vector
    // offset), 39 (i32 channel), 40 (f32 softness, f32 saturation), 41
    // (Vector scale), 42 (Vector offset), 43 (four Vector colours); every
    // other kind goes to the element family.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

private:
    // Kind 37: the new device texture referenced, the slot's old one
    // released through the renderer.
    void _ExecuteTextureCommand(RenderTaskReader& reader);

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
    // is refused with a logged message).
    static constexpr i32 kMaxRenderVertices = 65536;

    // Main thread. Fills member `kind` (PICTUREATLAS_POSITION3,
    // PICTUREATLAS_MAPPING2 or PICTUREATLAS_COLOR4) of vertices first ..
    // first + count - 1 from `numbers`, read as entries of 3, 2 or 4 floats
    // (a trailing partial entry ignored) and repeated when fewer than
    // count. No numbers, or a count of 0, posts nothing. Refused with a
    // warning, posting nothing: an unknown kind, fewer numbers than one
    // entry, a negative first or count, a range past kMaxRenderVertices.
    void SetAtlasData(i32 kind, i32 first, i32 count, const float* numbers, u32 numberCount);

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
