#pragma once
#include "platform/Types.h"

class DepthStencilStateBase;
class DeviceIndexBuffer;
class DeviceVertexBuffer;
class RenderingPipelineStateBase;
class RenderingTarget;
class VertexDeclarationBase;
struct DepthStencilKey;
struct PipelineStateKey;
struct RenderTexture;
struct VertexDeclarationDesc;

// The rendering device's interface: what the renderer asks of the one object
// that talks to the graphics interface, in the order of its operations. This
// level holds what does not depend on the graphics interface; a concrete
// device supplies the operations left abstract here. Render thread only.
class RenderingDeviceBase
{
public:
    // Textures bound per draw, once the device exists.
    static constexpr u32 kTextureStages = 16;

    RenderingDeviceBase() = default;
    virtual ~RenderingDeviceBase() = default;
    RenderingDeviceBase(const RenderingDeviceBase&) = delete;
    RenderingDeviceBase& operator=(const RenderingDeviceBase&) = delete;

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
    virtual RenderTexture* CreateBufferObject(u32 width, u32 format, bool srgb) = 0;
    // Binds a texture (or none) to a stage with a sampler mode.
    virtual void SetTexture(u32 stage, RenderTexture* texture, u32 samplerMode) = 0;
    // The pair of reduced-size colour targets; null without them.
    virtual RenderingTarget* const* GetReducedTargets() const { return nullptr; }
    virtual bool IsRenderTargetYFlipped() const = 0;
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
    virtual bool HasSignedDepthRange() const = 0;

    // Stores the viewport size at (0, 0) and sets it over the full depth
    // range.
    void SetViewportSize(u32 width, u32 height);

    // Which shader families the renderer builds: bit 1 adds the mobile
    // post-processing variants. 0 at this level.
    u32 GetShaderFamilyMask() const { return m_shaderFamilyMask; }
    // 0 until the device exists.
    u32 GetTextureStageCount() const { return m_textureStageCount; }
    u32 GetViewportWidth() const { return m_viewportWidth; }
    u32 GetViewportHeight() const { return m_viewportHeight; }
    i32 GetViewportX() const { return m_viewportX; }
    i32 GetViewportY() const { return m_viewportY; }

protected:
    void SetShaderFamilyMask(u32 mask) { m_shaderFamilyMask = mask; }
    void SetTextureStageCount(u32 count) { m_textureStageCount = count; }
    // Concrete viewports that change the stored rectangle (letterboxing)
    // record what they set.
    void StoreViewport(i32 x, i32 y, u32 width, u32 height);

private:
    u32 m_shaderFamilyMask = 0;
    u32 m_textureStageCount = 0;
    u32 m_viewportWidth = 0;
    u32 m_viewportHeight = 0;
    i32 m_viewportX = 0;
    i32 m_viewportY = 0;
};
