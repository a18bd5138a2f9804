#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "rendercore/device/VornexRendererObject.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/meshes/BonePaletteMatrix.h"
#include "renderer/meshes/MeshMaterial.h"

class CommandBuffer;
class DeviceIndexBuffer;
struct BoundingBox4;
class DeviceVertexBuffer;
class RenderThread;
class RenderingDeviceBase;
class RenderingPipelineStateBase;
class ShaderManager;
class SolidReader;
class VertexDeclarationBase;
struct MeshPipelineStatesTicket;

// Vertex format bits of the collision copy of the positions.
inline constexpr u32 kMeshCollisionPositionsFloat3 = 0x1;
inline constexpr u32 kMeshCollisionBlendData = 0x2;
inline constexpr u32 kMeshCollisionPositionsShort4N = 0x4;

// The data version this program reads up to and writes.
inline constexpr u32 kMeshDataVersion = 61;

// Writer mode flags (those of the binary serialisation).
inline constexpr u32 kMeshWriteByteSwapped = 0x2;
inline constexpr u32 kMeshWriteTranslateIndexFormat = 0x20;
inline constexpr u32 kMeshWriteNoIndexData = 0x40;

// Pass kinds handed to DrawPreset.
inline constexpr u32 kMeshDrawForward = 1;
inline constexpr u32 kMeshDrawGBuffer = 2;
inline constexpr u32 kMeshDrawSolid = 8;
inline constexpr u32 kMeshDrawAll = 16;
// Pass flag: the pass keeps its own depth-stencil state.
inline constexpr u32 kMeshPassKeepDepthStencil = 0x800000;

// A buffer's description as the mesh data block stores it, in the device's
// numbers: what the buffer was created with, written back by SaveBinary.
// `vertexFormat` belongs to vertex buffers only.
struct MeshBufferDescription
{
    u32 format = 0;
    u32 type = 0;
    u32 usage = 0;
    u32 pool = 0;
    u32 size = 0;
    u32 vertexFormat = 0;
};

// A named set of materials an entity may draw its mesh with.
struct MeshShaderPreset
{
    MeshShaderPreset() = default;
    // Copies the materials too (an allocation failure leaves none).
    MeshShaderPreset(const MeshShaderPreset& other) : m_name(other.m_name), m_outlineMask(other.m_outlineMask)
    {
        m_materials.Assign(other.m_materials);
    }
    MeshShaderPreset& operator=(const MeshShaderPreset& other)
    {
        if (this != &other)
        {
            m_name = other.m_name;
            m_materials.Assign(other.m_materials);
            m_outlineMask = other.m_outlineMask;
        }
        return *this;
    }
    MeshShaderPreset(MeshShaderPreset&&) noexcept = default;
    MeshShaderPreset& operator=(MeshShaderPreset&&) noexcept = default;

    NameString m_name;
    DynarraySafe<MeshMaterial> m_materials;
    // Bit k set when some material has outline index k (1 to 4).
    u32 m_outlineMask = 0;
};

// A named skinning set: one byte per material index of the drawn shader
// preset; non-zero draws that material without skinning.
struct MeshSkinningPreset
{
    MeshSkinningPreset() = default;
    MeshSkinningPreset(const MeshSkinningPreset& other) : m_name(other.m_name)
    {
        m_switches.Assign(other.m_switches);
    }
    MeshSkinningPreset& operator=(const MeshSkinningPreset& other)
    {
        if (this != &other)
        {
            m_name = other.m_name;
            m_switches.Assign(other.m_switches);
        }
        return *this;
    }
    MeshSkinningPreset(MeshSkinningPreset&&) noexcept = default;
    MeshSkinningPreset& operator=(MeshSkinningPreset&&) noexcept = default;

    NameString m_name;
    Dynarray<u8> m_switches;
};

// The render-side form of one detail level of a mesh template: device
// buffers and vertex declarations, the shader presets with their materials,
// the skinning presets, the mesh-level switches, the system copies that ray
// tests read, and the pipeline states built for it on the render thread.
//
// Created and filled on the main thread (LoadBinary); its device objects are
// made by render-side jobs; retired, never deleted, through Destroy, whose
// render-thread hook releases the device objects. Every live instance is in
// one registry, so that all meshes can reselect their shaders at once.
class MeshTemplateRenderingData final : public RTTIReflected<MeshTemplateRenderingData, VornexRendererObject>
{
public:
    static constexpr const char* kRTTIClassName = "MeshTemplateRenderingData";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<MeshTemplateRenderingData>& builder) { (void)builder; }

    static constexpr u32 kOutlineChannels = 4;
    static constexpr u32 kMobileStates = 4;

    // Registers the instance.
    MeshTemplateRenderingData();
    // Unregisters it; destroys the presets.
    ~MeshTemplateRenderingData() override;

    // ---- Main thread ----

    // Reads one mesh data block of `version` (the template file's data
    // version) and starts the creation of the device objects, waiting for
    // each. False, logged with `templateName`, when the block breaks its
    // bounds (the caller then discards the object, which may hold device
    // objects by then). Without a running renderer no device object is made;
    // every system-memory field and copy is filled all the same.
    bool LoadBinary(SolidReader& reader, u32 version, const char* templateName);
    // Appends a version-61 block, reading the buffers back from the device.
    // False, logged, when a buffer the data counts on cannot be read back
    // (no device), since the block would not read again.
    bool SaveBinary(Dynarray<u8>& out, u32 modeFlags);

    // Marks the object ready and queues CreatePipelineStates on the resource
    // queue. A call still queued when the object is deleted does nothing.
    // Materials that a reselection passed by while they were read reselect
    // their shaders here.
    void OnDataLoaded();
    // Slot of VornexRendererObject: releases shaders and textures.
    void PrepareForDeletion(bool renderTask, bool wait) override;
    // Render thread: releases every device object, then deletes.
    void RenderThreadHook() override;
    // Main thread: reselects every material's shaders of every ready
    // instance, under the registry lock; the loads complete on the calling
    // thread. An instance still being read (on the resource worker) is
    // passed by: its reader owns its materials until OnDataLoaded.
    static void ReselectAllShaders();
    // Render thread: CreatePipelineStates on every ready instance (after
    // ReselectAllShaders, so that the states hold the new variants).
    static void RecreateAllPipelineStates();
    // Any thread: calls `visit` for every live instance in construction
    // order, under the registry lock (`visit` must not construct or destroy
    // an instance).
    static void ForEachLiveInstance(void (*visit)(MeshTemplateRenderingData& data, void* user), void* user);
    void AddResourceFlags(u32 flags);

    // The preset's outline mask; 0 for an index not below the preset count.
    u32 GetOutlineMask(i32 presetIndex) const;
    // Null for an index not below the preset count.
    const MeshShaderPreset* GetShaderPreset(i32 presetIndex) const;
    // Index of the first shader preset whose name equals `name` ignoring
    // case; -1 for null or when none does.
    i32 FindShaderPresetNoCase(const char* name) const;

    // Builds the collision copy of the positions (and blend data) from the
    // vertex data laid out by `declaration`: `vertexCount` vertices of its
    // stream-0 stride. Fields that would lie beyond a vertex give no copy.
    void _BuildCollisionVertices(const VertexDeclarationDesc& declaration, const u8* vertexData,
                                 u32 vertexCount);

    // ---- Render thread ----

    // Makes the mesh's states on the renderer's device: the debug states
    // ("MeshWireframe", "MeshOutlines" per channel, "CollisionVis",
    // "MobileMesh") unless the configuration is a standalone build, then
    // every material's. Nothing without a vertex layout. Made again, it
    // drops what it made before.
    void CreatePipelineStates();

    // Draws the preset in a pass of `kind` (kMeshDraw*: forward draws the
    // forward materials, G-buffer and solid the materials of their
    // category, all every material). `bones` (may be null) holds
    // `boneCount` palette matrices; the mesh is drawn skinned only when they
    // cover its bone count (1 to kMaxSkinningBones). `visibility` is the
    // draw's time index, the clock its texture animation runs on (0 system,
    // 1 game, 2 gameplay). `materialColors` (may be null) holds one colour
    // per material, used by materials with the colour-variation flag.
    // `localBounds` (may be null) is the entity's box, placed by `world`:
    // forward draws of refracting materials first copy the scene behind it,
    // and the solid non-deferred and forward draws of a scene pass take the
    // lights that reach it (ForwardLightConstants.h). The pass
    // flag kMeshPassKeepDepthStencil keeps the pass's depth-stencil state;
    // otherwise each material selects its stencil-marking entry.
    void DrawPreset(const Matrix& world, const Vector& colorMultiplier, bool mirrored, u8 outlineState,
                    i32 outlineOverride, i32 presetIndex, i32 skinningPresetIndex,
                    const BonePaletteMatrix* bones, u32 boneCount, u32 kind, u32 passFlags, float visibility,
                    float randomValue, const Dynarray<Vector>* materialColors,
                    const BoundingBox4* localBounds = nullptr);
    // Into the open shadow map: every material that casts shadows, with the
    // "Shadow" states and the materials' own windings.
    void DrawShadow(const Matrix& world, bool mirrored, i32 presetIndex, i32 skinningPresetIndex,
                    const BonePaletteMatrix* bones, u32 boneCount);
    // The materials whose outline channel is enabled for the frame; false
    // when none was drawn.
    bool DrawOutlines(const Matrix& world, i32 presetIndex, i32 skinningPresetIndex,
                      const BonePaletteMatrix* bones, u32 boneCount);
    // The line list of the mesh edges in one colour (debug drawing); only
    // for meshes drawn in some scene pass.
    void DrawEdges(const Matrix& matrix, const Vector& color, const BonePaletteMatrix* bones, u32 boneCount);

    // ---- Fields ----

    // A packed (SHORT4N) position p normalised to -1..1 decodes as
    // p * scale + offset.
    Vector m_positionOffset{0.0f, 0.0f, 0.0f, 1.0f};
    Vector m_positionScale{1.0f, 1.0f, 1.0f, 1.0f};
    Vector m_secondOffset{0.0f, 0.0f, 0.0f, 1.0f};
    Vector m_secondScale{1.0f, 1.0f, 1.0f, 1.0f};
    DeviceVertexBuffer* m_vertexBuffer = nullptr;
    VertexDeclarationBase* m_vertexDeclaration = nullptr;
    VertexDeclarationBase* m_instancingDeclaration = nullptr;
    // The descriptions the declarations were made from (stream strides
    // included): what the pipeline states and the writer read.
    VertexDeclarationDesc m_vertexDeclarationDesc;
    VertexDeclarationDesc m_instancingDeclarationDesc;
    DeviceIndexBuffer* m_triangleIndexBuffer = nullptr;
    DeviceIndexBuffer* m_lineIndexBuffer = nullptr;
    RenderingPipelineStateBase* m_wireframeState = nullptr;
    RenderingPipelineStateBase* m_skinnedWireframeState = nullptr;
    RenderingPipelineStateBase* m_outlineStates[kOutlineChannels] = {};
    RenderingPipelineStateBase* m_skinnedOutlineStates[kOutlineChannels] = {};
    RenderingPipelineStateBase* m_collisionVisState = nullptr;
    RenderingPipelineStateBase* m_mobileStates[kMobileStates] = {};
    u32 m_vertexCount = 0;
    // Stored with the data; draws use the materials' index ranges.
    u32 m_triangleIndexCount = 0;
    u32 m_lineCount = 0;
    // Skinning matrices the mesh is drawn with; 0 for a rigid mesh.
    u32 m_boneCount = 0;
    // Owned system copies (freed on the render thread with the object).
    u8* m_collisionVertices = nullptr;
    u32 m_collisionVertexStride = 0;
    u32 m_collisionVertexFormat = 0;
    // Vertices in m_collisionVertices (the vertex count, or 0 without a copy).
    u32 m_collisionVertexCount = 0;
    // The triangle index copy and its length in indices (the index buffer's
    // size / 2): indices at or beyond it are never read.
    u16* m_collisionIndices = nullptr;
    u32 m_collisionIndexCount = 0;
    // The buffers' descriptions as loaded (sizes in bytes).
    MeshBufferDescription m_vertexBufferDescription;
    MeshBufferDescription m_triangleIndexDescription;
    MeshBufferDescription m_lineIndexDescription;
    DynarraySafe<MeshShaderPreset> m_shaderPresets;
    DynarraySafe<MeshSkinningPreset> m_skinningPresets;
    // Switches, in the file's order. All 0 on construction; the reader
    // gives absent ones their defaults (G-buffer 1, casts shadows 1).
    u8 m_drawnInGBufferPass = 0;
    u8 m_drawnInForwardPass = 0;
    u8 m_drawnInSolidNonDeferredPass = 0;
    u8 m_contextFlag40 = 0;
    u8 m_reservedSwitch = 0;
    u8 m_hasOutlines = 0;
    u8 m_castsShadows = 0;
    u8 m_litByLightProbes = 0;

private:
    // Drawing steps (render thread): whether the buffers to draw exist;
    // uploads the palette when it can skin the mesh (see DrawPreset);
    // whether a material's index range lies inside the index copy (when
    // there is one); the stencil-marking entry of a material's draw.
    bool _HasGeometry() const;
    bool _UploadBones(const BonePaletteMatrix* bones, u32 boneCount) const;
    bool _MaterialFitsIndices(const MeshMaterial& material) const;
    void _SelectMarkingState(const MeshMaterial& material, const RenderingPipelineStateBase* state,
                             u8 outlineState, i32 outlineOverride) const;

    // The registry of live instances (construction and destruction).
    void _Register();
    // Idempotent. Retirement unregisters on the retiring thread, so the
    // render thread, which deletes retired objects, never waits for the
    // registry lock: ReselectAllShaders holds it while waiting for shader
    // creation on the render thread.
    void _Unregister();
    // Marks the object ready under the registry lock, first reselecting the
    // shaders when a reselection ran since it was registered.
    void _MarkReadyListed();
    // Render thread: the queued call of OnDataLoaded.
    static void _RunQueuedPipelineStates(RenderThread* thread, u32 value, CommandBuffer& queue);
    // Render thread: CreatePipelineStates on `device` with `shaders`'
    // built-in pairs; the debug states only `withDebugStates`.
    void _CreatePipelineStates(RenderingDeviceBase& device, const ShaderManager& shaders,
                               bool withDebugStates);
    // Render thread: drops the wireframe, outline, collision and mobile
    // states.
    void _ReleaseDebugStates();

    // Set by OnDataLoaded while its call is queued; the call and the
    // destructor (both on the render thread once posted) settle it.
    MeshPipelineStatesTicket* m_queuedPipelineStates = nullptr;

    MeshTemplateRenderingData* m_registryPrevious = nullptr;
    MeshTemplateRenderingData* m_registryNext = nullptr;
    // Written by the registering and the retiring thread only; the retirement
    // hand-over publishes it to the render thread.
    bool m_registered = false;
    // Until ready: the registry's count of reselections when the materials
    // chose their shaders (under the registry lock).
    u32 m_seenReselections = 0;
};
