#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "platform/Types.h"

class DepthStencilStateBase;
class DeviceIndexBuffer;
class DeviceVertexBuffer;
class RenderingPipelineStateBase;
class RenderingTarget;
class VertexDeclarationBase;
struct DepthStencilKey;
struct PipelineStateKey;
struct RenderingTexture;
struct VertexDeclarationDesc;

// The rendering device's interface: what the renderer asks of the one object
// that talks to the graphics interface, in the order of its operations. This
// level holds what does not depend on the graphics interface (frame
// configuration, viewport, display-mode list, draw counters, the state-object
// caches, auto-constants and the camera block); a concrete device supplies
// the operations left abstract here. Render thread only.
class RenderingDeviceBase
{
public:
    // Textures bound per draw, once the device exists.
    static constexpr u32 kTextureStages = 16;
    // Depth functions (compare-table indices) and write variants of the
    // depth-stencil table.
    static constexpr u32 kDepthModes = 5;
    static constexpr u32 kDepthWriteVariants = 2;
    // Quads the shared quad index list covers, six 16-bit indices each.
    static constexpr u32 kQuadIndexQuads = 16384;
    static constexpr u32 kQuadIndexCount = kQuadIndexQuads * 6;

    // What the renderer decides from its settings before the render targets
    // are created; the device copies it whole (see SetFrameConfiguration).
    struct FrameConfiguration
    {
        u8 field1 = 1;            // always 1
        u8 deferredLighting = 1;  // 0 only with the simplified pipeline below quality 2
        u8 field3 = 1;            // always 1
        u8 field4 = 1;            // always 1
        u8 field5 = 0;            // always 0
        u8 ambientOcclusion = 0;  // quality >= 3; kept only with extraTarget and without lowDynamicRange
        u8 extraTarget = 0;       // an extra full-size target: quality >= 2
        u8 lowDynamicRange = 0;   // quality < 2, or visualisation mode 1 or 2
        u8 highQuality = 0;       // copied from the settings
        float screenScale = 0.0f; // copied from the settings
        float letterboxAmount = 0.0f;
        u32 shadowMapSize = 0;   // texels; 0 = no shadow map
        u8 field13 = 1;          // always 1
        u8 letterboxOn = 0;      // letterboxAmount > 0
        u32 backBufferWidth = 0; // size kind 1
        u32 backBufferHeight = 0;
        u32 reducedWidth = 0; // size kind 2
        u32 reducedHeight = 0;
        u32 renderWidth = 0; // size kind 0
        u32 renderHeight = 0;
        i32 letterboxX = 0;
        i32 letterboxY = 0;
        u32 letterboxWidth = 0;
        u32 letterboxHeight = 0;
    };

    // One display mode of the device's list.
    struct DisplayMode
    {
        u32 width = 0;
        u32 height = 0;
        u32 refreshRate = 0;
    };

    // Size kinds of GetTargetSize and SetViewportForTarget.
    enum TargetSizeKind : u32
    {
        kTargetRenderSize = 0,
        kTargetBackBufferSize = 1,
        kTargetReducedSize = 2,
    };

    RenderingDeviceBase() = default;
    // Frees the three caches (deleting what they hold) and the mode list.
    virtual ~RenderingDeviceBase();
    RenderingDeviceBase(const RenderingDeviceBase&) = delete;
    RenderingDeviceBase& operator=(const RenderingDeviceBase&) = delete;

    // ---- Virtual operations, in slot order -------------------------------
    // Lists the display modes the device offers (none here).
    virtual void EnumerateDisplayModes() {}
    // Snaps a requested size to a listed display mode (nothing here).
    virtual void SnapToDisplayMode(u32& width, u32& height, bool enabled)
    {
        (void)width;
        (void)height;
        (void)enabled;
    }
    // Callers skip the deferred passes and make the reduced targets a
    // quarter of the back buffer when true.
    virtual bool UsesSimplifiedPipeline() const { return false; }
    virtual u32 GetDisplayRefreshRate() const { return 0; }
    // Gates one optional post-processing pass.
    virtual bool SupportsExtraPostprocessPass() const { return false; }
    // Whether shader objects keep their bytecode.
    virtual bool KeepsShaderBytecode() const { return false; }

    // Buffers and one-row lookup textures; null when creation fails.
    virtual DeviceVertexBuffer* CreateVertexBuffer(const void* data, u32 length, bool dynamic,
                                                   bool managed) = 0;
    virtual DeviceIndexBuffer* CreateIndexBuffer(const void* data, u32 length, bool dynamic,
                                                 bool managed) = 0;
    virtual RenderingTexture* CreateBufferObject(u32 width, u32 format, bool srgb) = 0;
    // Binds a texture (or none) to a stage with a sampler mode.
    virtual void SetTexture(u32 stage, RenderingTexture* texture, u32 samplerMode) = 0;
    // The pair of reduced-size colour targets; null without them.
    virtual RenderingTarget* const* GetReducedTargets() const { return nullptr; }
    virtual bool IsRenderTargetYFlipped() const = 0;
    // Where a texel's centre lies from its corner, in texels: every "offset
    // / size" of a screen-space pass is computed from it.
    virtual float GetTexelCenterOffset() const = 0;
    // A hook no device fills.
    virtual void OnUnusedHook() {}
    virtual void SetViewport(i32 x, i32 y, u32 width, u32 height, float minZ, float maxZ) = 0;
    virtual void CopySceneRegion(i32 left, i32 top, i32 right, i32 bottom) = 0;
    // State objects for the device's caches, created with one reference.
    virtual RenderingPipelineStateBase* CreatePipelineState(const PipelineStateKey& key,
                                                            VertexDeclarationBase* declaration) = 0;
    virtual VertexDeclarationBase*
    CreateVertexDeclarationObject(const VertexDeclarationDesc& description) = 0;
    virtual DepthStencilStateBase* CreateDepthStencilState(const DepthStencilKey& key) = 0;
    // Writes the current depth-stencil state to the graphics interface.
    virtual void ApplyDepthStencilState() = 0;
    // Whether clip-space depth runs -1..1 (the auto-constants adjust for it).
    virtual bool HasSignedDepthRange() const = 0;

    // ---- Frame configuration, sizes and viewport --------------------------
    // Copies the record whole; ambient occlusion is kept only with the extra
    // target and without low dynamic range.
    void SetFrameConfiguration(const FrameConfiguration& configuration);
    const FrameConfiguration& GetFrameConfiguration() const { return m_frameConfiguration; }
    // Kind 0 render size, 1 back-buffer size, 2 reduced size, else 0 x 0.
    void GetTargetSize(u32 kind, u32& width, u32& height) const;
    // Stores the viewport size at (0, 0) and sets it over the full depth
    // range.
    void SetViewportSize(u32 width, u32 height);
    // The whole target of that kind (the letterbox for the back buffer when
    // letterboxing is on), over the full depth range.
    void SetViewportForTarget(u32 kind);

    // ---- Display modes ----------------------------------------------------
    // As SnapToDisplayMode (always enabled); a given refresh rate takes part
    // in the comparison and is replaced too.
    void FindClosestDisplayMode(u32& width, u32& height, u32* refreshRate) const;
    // The index of an equal mode (the rate compared only when non-zero), else
    // the upper-bound position of the mode in the list.
    u32 FindDisplayModeIndex(const DisplayMode& mode) const;
    const Dynarray<DisplayMode>& GetDisplayModes() const { return m_displayModes; }
    // The largest listed mode; 0 x 0 while the list is empty.
    u32 GetMaxDisplayModeWidth() const { return m_maxDisplayModeWidth; }
    u32 GetMaxDisplayModeHeight() const { return m_maxDisplayModeHeight; }

    // ---- State-object caches ---------------------------------------------
    // Each result carries one reference for the caller.
    VertexDeclarationBase* GetVertexDeclaration(const VertexDeclarationDesc& description);
    // `name` is a debug name this device ignores.
    RenderingPipelineStateBase* GetPipelineState(const PipelineStateKey& key,
                                                 const VertexDeclarationDesc& declaration, const char* name);
    DepthStencilStateBase* GetDepthStencilState(const DepthStencilKey& key);
    // Deletes every cached object whose count is 0, pipeline states first
    // (so the declarations they held go in the same call), keeping the order
    // of the rest.
    void PurgeUnusedStateObjects();
    u32 GetVertexDeclarationCacheSize() const { return static_cast<u32>(m_vertexDeclarations.Size()); }
    u32 GetPipelineStateCacheSize() const { return static_cast<u32>(m_pipelineStates.Size()); }
    u32 GetDepthStencilCacheSize() const { return static_cast<u32>(m_depthStencilStates.Size()); }

    // ---- Textures, camera block, auto-constants ---------------------------
    void UnbindAllTextures();
    // 24 rows of four floats: six matrices; matrix 4 becomes the inverse of
    // matrix 3.
    void SetCameraBlock(const float* rows);
    const Matrix& GetCameraMatrix(u32 index) const { return m_cameraBlock[index]; }
    // Writes the listed auto-constants into `data`, a block of `dataSize`
    // bytes: the list holds {kind, byte offset} pairs of u32, ended by kind
    // 0. A value that would not fit inside the block is skipped (logged).
    void ResolveAutoConstants(u8* data, const u32* list, const Matrix& objectMatrix, u32 dataSize) const;

    // ---- Device objects ---------------------------------------------------
    // The screen-space factors, the full-screen quad, the shared quad index
    // list (in a buffer and in system memory) and the depth-stencil table.
    void CreateDeviceObjects();
    void ReleaseDeviceObjects();

    // ---- Small accessors -------------------------------------------------
    // Which shader families the renderer builds: bit 1 adds the mobile
    // post-processing variants. 0 at this level.
    u32 GetShaderFamilyMask() const { return m_shaderFamilyMask; }
    // 0 until the device exists.
    u32 GetTextureStageCount() const { return m_textureStageCount; }
    // What SetTexture last bound to a stage (null: none or past the stages).
    RenderingTexture* GetBoundTexture(u32 stage) const
    {
        return stage < kTextureStages ? m_textureStages[stage].texture : nullptr;
    }
    u32 GetViewportWidth() const { return m_viewportWidth; }
    u32 GetViewportHeight() const { return m_viewportHeight; }
    i32 GetViewportX() const { return m_viewportX; }
    i32 GetViewportY() const { return m_viewportY; }
    u32 GetPrimitivesDrawn() const { return m_primitivesDrawn; }
    u32 GetDrawCalls() const { return m_drawCalls; }
    float GetInverseRenderWidth() const { return m_inverseRenderWidth; }
    float GetInverseRenderHeight() const { return m_inverseRenderHeight; }
    float GetTexelOffsetX() const { return m_texelOffsetX; }
    float GetTexelOffsetY() const { return m_texelOffsetY; }
    float GetYSign() const { return m_ySign; }
    DeviceVertexBuffer* GetQuadVertexBuffer() const { return m_quadVertexBuffer; }
    DeviceIndexBuffer* GetQuadIndexBuffer() const { return m_quadIndexBuffer; }
    const u16* GetQuadIndices() const { return m_quadIndices; }
    DepthStencilStateBase* GetCurrentDepthStencilState() const { return m_currentDepthStencilState; }
    // The normalised region {width, height, x, y} the scene copy reads.
    float* GetNormalizedRegion() { return m_normalizedRegion; }

    // ---- Render targets and phases -------------------------------------------
    // A rectangle of target pixels, rows from the top.
    struct TargetRect
    {
        i32 left = 0;
        i32 top = 0;
        i32 right = 0;
        i32 bottom = 0;
    };
    // Clamps the rectangle to the render size and copies it from the scene
    // colour to the extra target when something is left of it.
    void CopySceneRegionClamped(i32 left, i32 top, i32 right, i32 bottom);
    // The rectangles a screen-region copy reads and writes: `region` is
    // {width, height, x, y} as fractions; width or height -1 means the
    // render size. `source` is the region of a `width` x `height` picture
    // moved by the offsets, `reduced` the same region of the reduced size.
    void ComputeCopyRects(const float* region, TargetRect& source, TargetRect& reduced, i32 width, i32 height,
                          i32 offsetX, i32 offsetY) const;

protected:
    // A bound texture and its sampler mode, per stage.
    struct TextureStage
    {
        RenderingTexture* texture = nullptr;
        u32 samplerMode = 0;
    };

    // Deletes every cached state object (what holds them must be gone) and
    // frees the caches. A concrete device whose states hold its own members
    // calls it from its destructor, before those members go.
    void DeleteCachedStateObjects();

    void SetShaderFamilyMask(u32 mask) { m_shaderFamilyMask = mask; }
    void SetTextureStageCount(u32 count) { m_textureStageCount = count; }
    // Concrete viewports that change the stored rectangle (letterboxing)
    // record what they set.
    void StoreViewport(i32 x, i32 y, u32 width, u32 height);
    // Inserts at the upper-bound position (width, height, rate; equal modes
    // keep their order) and updates the largest mode.
    void InsertDisplayMode(const DisplayMode& mode);
    void ClearDisplayModes();
    // The upper-bound position of a size (and rate when `withRate`).
    u32 DisplayModeUpperBound(u32 width, u32 height, u32 refreshRate, bool withRate) const;
    // Both counters go to 0 at every frame start; every draw adds to them.
    void ResetDrawCounters()
    {
        m_primitivesDrawn = 0;
        m_drawCalls = 0;
    }
    void CountDraw(u32 primitives)
    {
        m_primitivesDrawn += primitives;
        m_drawCalls += 1;
    }

    // The fields below are the concrete device's working state; they are
    // kept here because the graphics-independent operations above read them.
    DepthStencilStateBase* m_currentDepthStencilState = nullptr;
    TextureStage m_textureStages[kTextureStages] = {};
    DepthStencilStateBase* m_depthStencilTable[kDepthModes][kDepthWriteVariants] = {};
    Matrix m_cameraBlock[6] = {};
    DeviceVertexBuffer* m_quadVertexBuffer = nullptr;
    DeviceIndexBuffer* m_quadIndexBuffer = nullptr;
    u16* m_quadIndices = nullptr;

private:
    u32 m_shaderFamilyMask = 0;
    u32 m_maxDisplayModeWidth = 0;
    u32 m_maxDisplayModeHeight = 0;
    FrameConfiguration m_frameConfiguration;
    u32 m_textureStageCount = 0;
    u32 m_viewportWidth = 0;
    u32 m_viewportHeight = 0;
    i32 m_viewportX = 0;
    i32 m_viewportY = 0;
    float m_inverseRenderWidth = 0.0f;
    float m_inverseRenderHeight = 0.0f;
    float m_texelOffsetX = 0.0f;
    float m_texelOffsetY = 0.0f;
    float m_ySign = 1.0f;
    Dynarray<DisplayMode> m_displayModes;
    Dynarray<VertexDeclarationBase*> m_vertexDeclarations;
    Dynarray<RenderingPipelineStateBase*> m_pipelineStates;
    Dynarray<DepthStencilStateBase*> m_depthStencilStates;
    float m_normalizedRegion[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    u32 m_primitivesDrawn = 0;
    u32 m_drawCalls = 0;
    // An auto-constant outside its block is logged once per device.
    mutable bool m_loggedAutoConstantOutside = false;
};
