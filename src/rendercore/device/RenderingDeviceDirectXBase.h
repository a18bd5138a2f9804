#pragma once
#include "rendercore/device/PresentParameters.h"
#include "rendercore/device/RenderingDeviceBase.h"
#include "rendercore/gl/GlProgramCache.h"
#include "rendercore/gl/GlRegisterFile.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "rendercore/gl/GlStreamingBuffer.h"
#include "rendercore/states/DeviceStateTables.h"

#include <string>

namespace platform
{
class Window;
}
class DeviceStatusSource;
class DeviceDrawObserver;
struct DeviceDrawRecord;
class DeviceGeometryBuffer;
class RenderingTarget;
class ShaderObject;

// The device level that owns the graphics interface: the context and its
// creation, reset and present parameters, the blend and cull tables, state
// setters, geometry binding, draws and shader constants. The interface is
// OpenGL 3.3 core; the numbers callers pass (formats, blend, compare,
// stencil and cull codes, vertex element types, registers) keep the values
// of d3d:: (D3DNumbers.h), which this level translates. Render thread only.
class RenderingDeviceDirectXBase : public RenderingDeviceBase
{
public:
    // Blend modes of the blend table (SetBlendMode).
    static constexpr u32 kBlendModes = 11;
    // Start registers of the constant block classes: 0 per frame, 1 the
    // block at register 46, 2 per draw call.
    static constexpr u32 kBlockClassStartRegister[3] = {0, 46, 26};
    // Skinning matrices start at this vertex register, three registers each.
    static constexpr u32 kSkinningStartRegister = 66;
    // Register files: vertex c0..c257 at least (64 bones from c66), pixel 224.
    static constexpr u32 kVertexRegisters = 258;
    static constexpr u32 kPixelRegisters = 224;

    RenderingDeviceDirectXBase();
    ~RenderingDeviceDirectXBase() override;

    // ---- Lifecycle ----------------------------------------------------------
    // Makes the OpenGL context on `window` (current on the calling thread,
    // which must be the render thread). False after logging why.
    bool CreateDevice(platform::Window* window);
    // Back-buffer size, windowed or full screen with its rate, vsync.
    void SetPresentParameters(u32 width, u32 height, bool fullScreen, platform::Window* window,
                              u32 refreshRate, bool vsync);
    const PresentParameters& GetPresentParameters() const { return m_presentParameters; }
    // Resets the state caches, then applies the present parameters, waiting
    // while the device reports itself lost (see DeviceStatusSource).
    void ResetDevice(platform::Window* window);
    // Purges unused state objects and destroys the context.
    void DestroyDevice();
    bool HasDevice() const;
    // Tests replace how the device reports its status and how long the reset
    // loop sleeps; null restores the real ones.
    void SetDeviceStatusSource(DeviceStatusSource* source);

    // ---- Slots answered at this level -------------------------------------
    bool IsRenderTargetYFlipped() const override { return false; }
    float GetTexelCenterOffset() const override { return 0.0f; }
    bool HasSignedDepthRange() const override { return false; }
    void SetViewport(i32 x, i32 y, u32 width, u32 height, float minZ, float maxZ) override;
    DeviceVertexBuffer* CreateVertexBuffer(const void* data, u32 length, bool dynamic, bool managed) override;
    DeviceIndexBuffer* CreateIndexBuffer(const void* data, u32 length, bool dynamic, bool managed) override;
    RenderingTexture* CreateBufferObject(u32 width, u32 format, bool srgb) override;
    DepthStencilStateBase* CreateDepthStencilState(const DepthStencilKey& key) override;
    void ApplyDepthStencilState() override;

    // ---- Small setters ----------------------------------------------------
    void SetStencilRef(u32 value);
    u32 GetStencilRef() const { return m_stencilRef; }
    void SetPointSize(float size);
    // Cached: unchanged values cost no GL call; a reset forgets both.
    void SetCullMode(u32 index);
    void SetBlendMode(u32 mode);
    u32 GetCachedCullMode() const { return m_cachedCullMode; }
    // The depth bias and slope-scaled depth bias of filled polygons, in
    // units of the whole depth range (the depth-bias render states); both 0
    // switches the offset off. Cached like the cull mode.
    void SetDepthBiasStates(float depthBias, float slopeDepthBias);
    float GetCachedDepthBias() const { return m_cachedDepthBias; }
    float GetCachedSlopeDepthBias() const { return m_cachedSlopeDepthBias; }
    u32 GetCachedBlendMode() const { return m_cachedBlendMode; }

    // ---- Pipeline and depth-stencil states --------------------------------
    // Binds the state's shader objects with the device shaders they hold at
    // this call (a reload since the state was made is drawn with), its blend
    // mode and its colour-write mask.
    void ApplyPipelineState(RenderingPipelineStateBase* state);
    // Bind one stage's shader object (null: none) in place of a pipeline
    // state's; the draws that follow use the objects' device shaders as they
    // are at each draw.
    void SetVertexShaderObject(ShaderObject* shader);
    void SetPixelShaderObject(ShaderObject* shader);
    ShaderObject* GetVertexShaderObject() const { return m_vertexShader; }
    ShaderObject* GetPixelShaderObject() const { return m_pixelShader; }
    void SetDepthStencilState(DepthStencilStateBase* state);
    void SelectDepthStencilState(u32 mode, u32 variant);

    // ---- Geometry and draws -----------------------------------------------
    void SetVertexStreams(VertexDeclarationBase* declaration, DeviceVertexBuffer* stream0,
                          DeviceVertexBuffer* stream1, u32 offset0, u32 offset1);
    void SetMeshGeometry(VertexDeclarationBase* declaration, DeviceVertexBuffer* stream0,
                         DeviceVertexBuffer* stream1, DeviceIndexBuffer* indices);
    void SetGeometryBuffers(VertexDeclarationBase* declaration, DeviceVertexBuffer* stream0,
                            DeviceVertexBuffer* stream1, u32 offset0, u32 offset1);
    void SetClientQuadGeometry(VertexDeclarationBase* declaration, const void* vertices);
    void SetClientGeometry(VertexDeclarationBase* declaration, const void* vertices, const u16* indices);
    void DrawIndexed(u32 primitiveType, u32 vertexCount, u32 startIndex, u32 primitiveCount);
    void DrawPrimitives(u32 primitiveType, u32 startVertex, u32 primitiveCount);
    void SetSkinningMatrices(const float* data, u32 matrixCount);
    // Who hears of every draw, scissor change, stencil clear and constant
    // upload from now on (null: nobody). Render thread, or before start.
    void SetDrawObserver(DeviceDrawObserver* observer) { m_drawObserver = observer; }
    DeviceDrawObserver* GetDrawObserver() const { return m_drawObserver; }

    // ---- Shaders and constants --------------------------------------------
    // Compiled GL shader names (0 on failure). The compiler's messages of a
    // failure are logged, or with `log` handed back there instead.
    u32 CreateVertexShader(const char* source, u32 length, std::string* log = nullptr);
    u32 CreatePixelShader(const char* source, u32 length, std::string* log = nullptr);
    void SetVertexShaderConstants(u32 blockClass, void* data, u32 sizeInBytes, const u32* autoConstants,
                                  const Matrix& objectMatrix);
    void SetPixelShaderConstants(u32 blockClass, void* data, u32 sizeInBytes, const u32* autoConstants,
                                 const Matrix& objectMatrix);

protected:
    // The cached modes; ~0u means nothing set.
    u32 m_cachedCullMode = ~0u;
    u32 m_cachedBlendMode = ~0u;
    float m_cachedDepthBias = 0.0f;
    float m_cachedSlopeDepthBias = 0.0f;
    ShaderObject* m_vertexShader = nullptr;
    ShaderObject* m_pixelShader = nullptr;
    // The last pipeline state applied, until shaders are set one by one.
    RenderingPipelineStateBase* m_appliedPipelineState = nullptr;
    DeviceDrawObserver* m_drawObserver = nullptr;
    // Tells the observer of a draw about to be made.
    void ReportDraw(bool indexed, u32 primitiveType, u32 vertexCount, u32 start, u32 primitiveCount) const;
    // Client-memory geometry: draws read these instead of bound buffers.
    const u8* m_clientVertices = nullptr;
    const u16* m_clientIndices = nullptr;
    u32 m_clientVertexStride = 0;
    PresentParameters m_presentParameters;

    // ---- Lifecycle members (context, status source) -------------------------
    // The status source in use: the one a test set, else the real one.
    DeviceStatusSource& StatusSource() const;
    // The OpenGL context (an SDL_GLContext), null without a device, and the
    // window it was made on and is current with.
    void* m_glContext = nullptr;
    platform::Window* m_contextWindow = nullptr;
    DeviceStatusSource* m_statusSource = nullptr;
    // The stencil reference of SetStencilRef: the stencil test of the
    // depth-stencil state compares with it (the reference of glStencilFunc).
    u32 m_stencilRef = 0;
    float m_pointSize = 1.0f;

    // ---- Textures and buffers -------------------------------------------------
public:
    // Lock flags of LockBuffer.
    static constexpr u32 kLockReadOnly = 1;    // the caller only reads
    static constexpr u32 kLockNoOverwrite = 2; // the caller writes where no draw reads
    // Maps `size` bytes (0: to the end) of `buffer` from `offset`; null when
    // the range is outside the buffer or mapping fails. Other callers must
    // not draw with the buffer until UnlockBuffer.
    void* LockBuffer(DeviceGeometryBuffer* buffer, u32 offset, u32 size, u32 flags);
    void UnlockBuffer(DeviceGeometryBuffer* buffer);
    // Refills a buffer object of the A8R8G8B8 format with `count` texels
    // (four bytes each, B, G, R, A); other formats and holders without a
    // texture are left alone.
    void UpdateBufferObject(RenderingTexture* holder, u32 count, const void* data);
    // Makes a texture in `slot`: a holder already there keeps its references
    // and only gets the new texture, else a new holder is put there. Height
    // kCubeHeight makes a cube of edge `width`; levels kGeneratedLevels one
    // uploaded level whose mip chain the device generates. R8G8B8 is stored
    // as X8R8G8B8. On failure the holder stays without texture.
    static constexpr u32 kCubeHeight = 0xFFFFFFFF;
    static constexpr i32 kGeneratedLevels = -1;
    void CreateTexture(RenderingTexture*& slot, u32 width, u32 height, i32 levels, u32 format, bool srgb,
                       u8 spare);
    // Uploads one level (of one face for a cube: 0..5 as +X, -X, +Y, -Y, +Z,
    // -Z) from `data`, rows `pitch` bytes apart, in the holder's format or in
    // `sourceFormat` when not 0 (R8G8B8 rows into an X8R8G8B8 texture). The
    // caller makes sure `data` holds the level. Nothing happens without a
    // texture, for a level the texture lacks, with pitch 0, or for formats
    // the device cannot upload.
    void UploadTextureLevel(RenderingTexture* holder, u32 level, u32 face, u32 width, u32 height, u32 pitch,
                            const void* data, u32 sourceFormat = 0);
    // A target of the size of size kind `kind` (GetTargetSize) with a
    // one-level texture; without one when the size is 0 or creation fails.
    RenderingTarget* CreateRenderTarget(u32 format, bool srgb, u32 kind);

    // ---- Render targets and phases ------------------------------------------
public:
    // Opens a numbered render phase: binds its targets, depth surface and
    // input textures, sets sRGB writing and the viewport and clears what the
    // phase clears. `clearColour` (four floats, null for black) is used by
    // the phases that clear with the caller's colour; `argument` is the
    // number of post-processing passes left including this one (phases 4
    // and 5) or the cube face (phase 22).
    virtual void BeginRenderPhase(u32 phase, const float* clearColour, u32 argument) = 0;
    // Closes a phase: resolves, copies or restores what it needs.
    virtual void EndRenderPhase(u32 phase) = 0;

    // ---- Draw-state members (blend table, programs, register files, buffers)
public:
    // Deletes the GL objects of the draw state (register buffers, samplers,
    // client-draw buffers, the program of a pair set shader by shader) and
    // forgets what is bound; the register values stay and are sent again at
    // the next draw. State objects keep their programs and vertex arrays
    // until they are purged. DestroyDevice calls it while the context is
    // still current.
    void ReleaseDrawStateObjects();
    // What the constant setters did: calls that reached a register file
    // (the vertex setter skips empty blocks, the pixel setter never does).
    u32 GetVertexConstantCalls() const { return m_vertexConstantCalls; }
    u32 GetPixelConstantCalls() const { return m_pixelConstantCalls; }
    // The CPU copies of the register files, four floats a register; the
    // index must lie below kVertexRegisters / kPixelRegisters.
    const float* GetVertexRegister(u32 index) const { return m_vertexRegisters.GetRegister(index); }
    const float* GetPixelRegister(u32 index) const { return m_pixelRegisters.GetRegister(index); }
    // Linked programs the device keeps (one per shader pair in use).
    u32 GetProgramCacheSize() const { return m_programs.GetSize(); }
    // Draws skipped for want of a linked program.
    u32 GetSkippedDraws() const { return m_skippedDraws; }

protected:
    // Links or finds the program of the current shader pair when the pair
    // was set shader by shader; uploads the changed registers. False when
    // the draw must be skipped (no linked program).
    bool PrepareDraw();
    // Makes `declaration` the bound one (holding a reference) and its vertex
    // array current; null unbinds.
    void BindDeclaration(VertexDeclarationBase* declaration);
    // The index buffer draws read, in the bound vertex array.
    void BindIndexBuffer(u32 buffer, u64 identity);
    // Makes the entry's program the one GL uses (null or unlinked: none,
    // and draws are skipped).
    void UseProgram(const GlProgramCache::Entry* entry);
    // Drops the device's reference on the program of a pair set shader by
    // shader.
    void ReleaseDirectProgram();
    void SetColorWriteMask(u32 mask);
    // The checks and auto-constants both constant setters apply first;
    // false for a block class without a start register.
    bool PrepareConstantBlock(u32 blockClass, void* data, u32 sizeInBytes, const u32* autoConstants,
                              const Matrix& objectMatrix);
    // Logs a bad argument once per kind, so a broken caller cannot flood
    // the log every frame.
    void LogDrawStateErrorOnce(u32 kind, const char* message, u32 value);

    devicestates::BlendTableEntry m_blendTable[kBlendModes];
    GlProgramCache m_programs;
    // The program of a pair set through SetVertexShaderObject /
    // SetPixelShaderObject (held); pipeline states hold their own.
    GlProgramCache::Entry* m_directProgram = nullptr;
    // The shaders set one by one are in use (until a pipeline state is
    // applied); the pair changed since the last draw.
    bool m_directShaders = false;
    bool m_shaderPairChanged = false;
    // The program in use and its entry's identity (~0: not known, so the
    // next UseProgram calls GL).
    u32 m_currentProgram = 0;
    u64 m_currentProgramIdentity = ~0ull;
    u32 m_colorWriteMask = ~0u;
    GlRegisterFile m_vertexRegisters{kVertexRegisters, GlProgramCache::kVertexRegisterBinding};
    GlRegisterFile m_pixelRegisters{kPixelRegisters, GlProgramCache::kPixelRegisterBinding};
    GlSamplerUnits m_samplerUnits;
    // Client-memory draws copy their data here.
    GlStreamingBuffer m_clientVertexStream{4u << 20};
    GlStreamingBuffer m_clientIndexStream{1u << 20};
    VertexDeclarationBase* m_boundDeclaration = nullptr;
    u32 m_indexBuffer = 0;
    u64 m_indexBufferIdentity = 0;
    u32 m_vertexConstantCalls = 0;
    u32 m_pixelConstantCalls = 0;
    u32 m_skippedDraws = 0;
    u32 m_loggedDrawStateErrors = 0;
};
