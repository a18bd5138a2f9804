#pragma once
#include "platform/Types.h"
#include "renderer/passes/DeviceLifetimeHook.h"

#include <atomic>

class DepthStencilStateBase;
class DeviceIndexBuffer;
class DeviceVertexBuffer;
class RenderingDeviceBase;
class RenderingPipelineStateBase;
class ShaderObject;
class VertexDeclarationBase;
struct VertexDeclarationDesc;

// The renderer's built-in device objects that come from no data file: the
// light-volume and debug meshes with the two quads, their three vertex
// declarations, the ten "Simple" pipeline states that draw debug geometry,
// the mesh stencil-marking table, and, through registered hooks, the device
// objects of particles, graph entities and fake shadows. Every buffer lives
// in the device's default pool, so the whole set is released before each
// device reset and built again after it (and once after the device is
// created); it is released again when the device closes.
//
// Render thread only, except SetHook. Pointers handed out stay valid until
// the next Release (a device reset).
class PipelineStateSets
{
public:
    // The three declarations: position (12 bytes), position and colour (16),
    // position and texture coordinates (20).
    enum Declaration : u32
    {
        kDeclarationPosition = 0,
        kDeclarationPositionColour = 1,
        kDeclarationPositionTexture = 2,
        kDeclarationCount = 3,
    };

    enum Mesh : u32
    {
        kMeshUnitBox = 0,
        kMeshSphere,
        kMeshCone,
        kMeshWireSphere,
        kMeshSpotWireframe,
        kMeshTube,
        kMeshAxes,
        kMeshGrid,
        kMeshMarker,
        kMeshUnitQuad,
        kMeshScreenQuad,
        kMeshCount,
    };

    // One built mesh: its buffers (16-bit indices; a list the mesh lacks
    // has no buffer), its own handle of its declaration and its counts. The
    // quads have no index buffers: they are drawn with the device's quad
    // index pattern; the grid is a plain line list.
    struct MeshBuffers
    {
        DeviceVertexBuffer* vertices = nullptr;
        DeviceIndexBuffer* triangleIndices = nullptr;
        DeviceIndexBuffer* lineIndices = nullptr;
        VertexDeclarationBase* declaration = nullptr;
        u32 vertexCount = 0;
        u32 triangleIndexCount = 0;
        u32 lineIndexCount = 0;
    };

    // The "Simple" states: shader entry 0 "SimpleShader" for all but the
    // last, which is entry 5 ("VERTEX_COLOR") over the position-colour
    // declaration. Blend mode 1 (alpha) for kSimplePositionAlpha and
    // kSimpleGrid, 0 (opaque) for the others.
    enum SimpleState : u32
    {
        kSimplePositionAlpha = 0,
        kSimplePositionOpaque,
        kSimpleSphere,
        kSimpleCone,
        kSimpleWireSphere,
        kSimpleSpotWireframe,
        kSimpleTube,
        kSimpleMarker,
        kSimpleGrid,
        kSimpleColoured,
        kSimpleStateCount,
    };

    // The mesh stencil-marking table: index (group * 2 + depth test) * 2 +
    // depth write for outline groups 0 to 4. Every entry marks stencil bit 0
    // (and, for groups 1 to 4, bit `group`) with the reference where a mesh
    // pixel is drawn, also where it fails the depth test.
    static constexpr u32 kStencilMarkingGroups = 5;
    static constexpr u32 kStencilMarkingStates = kStencilMarkingGroups * 4;
    static constexpr u32 StencilMarkingIndex(u32 group, bool depthTest, bool depthWrite)
    {
        return (group * 2 + (depthTest ? 1u : 0u)) * 2 + (depthWrite ? 1u : 0u);
    }

    // A shader pair of the engine shader table, as far as the states need
    // it: both objects, or the states that need it are not built.
    struct ShaderObjects
    {
        ShaderObject* vertex = nullptr;
        ShaderObject* pixel = nullptr;
        bool IsComplete() const { return vertex != nullptr && pixel != nullptr; }
    };

    PipelineStateSets() = default;
    ~PipelineStateSets() = default;
    PipelineStateSets(const PipelineStateSets&) = delete;
    PipelineStateSets& operator=(const PipelineStateSets&) = delete;

    // Releases whatever exists, then builds every object in order: the
    // position declaration, the meshes from the box to the screen quad (the
    // position-colour declaration with the axes, the position-texture one
    // with the unit quad), the particle and graph-entity hooks, the
    // stencil-marking table, the fake-shadow hook and the "Simple" states
    // (the nine of `simple` only when it is complete, the coloured one only
    // when `vertexColour` is). A creation that fails leaves its pointer
    // null; whoever draws with it skips.
    void Create(RenderingDeviceBase& device, const ShaderObjects& simple, const ShaderObjects& vertexColour);
    // Releases the meshes (counts to 0) and declarations, the "Simple"
    // states, then the particle and graph-entity hooks, the stencil-marking
    // table and the fake-shadow hook. Harmless when nothing exists.
    void Release(RenderingDeviceBase& device);

    // Main thread, while the set is not built (before the renderer starts
    // or after it stops), or render thread: the hook of `slot` (null: none).
    // With no hook in a slot nothing runs there.
    void SetHook(DeviceLifetimeHookSlot slot, DeviceLifetimeHook* hook);
    // Tell every hook, in slot order, that the device was initialised or is
    // being released for good.
    void NotifyDeviceInitialised();
    void NotifyDeviceReleased();

    const MeshBuffers& GetMesh(Mesh mesh) const { return m_meshes[mesh]; }
    VertexDeclarationBase* GetDeclaration(Declaration declaration) const
    {
        return m_declarations[declaration];
    }
    RenderingPipelineStateBase* GetSimpleState(SimpleState state) const { return m_simpleStates[state]; }
    DepthStencilStateBase* GetStencilMarkingState(u32 index) const
    {
        return index < kStencilMarkingStates ? m_stencilMarking[index] : nullptr;
    }

    // The description of one of the three declarations.
    static VertexDeclarationDesc DeclarationDescription(Declaration declaration);

private:
    void CreateMeshes(RenderingDeviceBase& device);
    void CreateStencilMarkingTable(RenderingDeviceBase& device);
    void CreateSimpleStates(RenderingDeviceBase& device, const ShaderObjects& simple,
                            const ShaderObjects& vertexColour);
    void CreateHook(DeviceLifetimeHookSlot slot, RenderingDeviceBase& device);
    void ReleaseHook(DeviceLifetimeHookSlot slot, RenderingDeviceBase& device);

    MeshBuffers m_meshes[kMeshCount];
    VertexDeclarationBase* m_declarations[kDeclarationCount] = {};
    RenderingPipelineStateBase* m_simpleStates[kSimpleStateCount] = {};
    DepthStencilStateBase* m_stencilMarking[kStencilMarkingStates] = {};
    std::atomic<DeviceLifetimeHook*> m_hooks[kDeviceHookSlotCount] = {};
};
