/*
 * Builds and releases the device objects that the renderer's passes share: built-in meshes with
 * their vertex declarations, the stencil-marking depth states and the "Simple" pipeline states.
 * Create starts with Release and then fills the member tables in a fixed order, calling registered
 * hooks in between so that other systems create their objects at the same points; Release calls
 * the same hooks. Hooks live in atomic slots, and an empty slot is passed over. The two Notify
 * methods tell the hooks about the device itself and touch none of the tables.
 */
#include "renderer/passes/PipelineStateSets.h"

#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceBase.h"
#include "rendercore/states/DepthStencilKey.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/passes/BuiltInMeshGeometry.h"
#include "renderer/passes/DeviceObjectRelease.h"

#include <vector>

namespace
{
// Indices into the device's compare and stencil-operation tables
// (DeviceStateTables.h).
constexpr u8 kSetsCompareAlways = 0;
constexpr u8 kSetsCompareLessEqual = 2;
constexpr u8 kSetsStencilKeep = 0;
constexpr u8 kSetsStencilReplace = 2;
constexpr u32 kSetsBlendOpaque = 0;
constexpr u32 kSetsBlendAlpha = 1;

// The declaration each mesh keeps a handle of.
constexpr PipelineStateSets::Declaration kSetsMeshDeclaration[PipelineStateSets::kMeshCount] = {
    PipelineStateSets::kDeclarationPosition,        PipelineStateSets::kDeclarationPosition,
    PipelineStateSets::kDeclarationPosition,        PipelineStateSets::kDeclarationPosition,
    PipelineStateSets::kDeclarationPosition,        PipelineStateSets::kDeclarationPosition,
    PipelineStateSets::kDeclarationPositionColour,  PipelineStateSets::kDeclarationPosition,
    PipelineStateSets::kDeclarationPosition,        PipelineStateSets::kDeclarationPositionTexture,
    PipelineStateSets::kDeclarationPositionTexture,
};

// What each "Simple" state is made of: the vertex-colour pair or the plain
// one, its declaration and its blend mode.
struct SetsSimpleRecipe
{
    bool vertexColour;
    PipelineStateSets::Declaration declaration;
    u32 blendMode;
};
// Indexed by the simple state's number, so the rows must keep the order of those states. The flag
// picks the shader pair and must agree with the declaration: the vertex-colour pair goes with the
// layout that has a colour element.
constexpr SetsSimpleRecipe kSetsSimpleRecipes[PipelineStateSets::kSimpleStateCount] = {
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendAlpha},  // position, alpha
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendOpaque}, // position, opaque
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendOpaque}, // sphere
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendOpaque}, // cone
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendOpaque}, // wire sphere
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendOpaque}, // spot wireframe
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendOpaque}, // tube
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendOpaque}, // marker
    {false, PipelineStateSets::kDeclarationPosition, kSetsBlendAlpha},  // grid
    {true, PipelineStateSets::kDeclarationPositionColour, kSetsBlendOpaque},
};

// An empty list gives null, not a buffer of size zero; the mesh's index count is then 0 too. The
// device takes the size in bytes, so three indices are passed as 6.
DeviceIndexBuffer* SetsIndexBuffer(RenderingDeviceBase& device, const std::vector<u16>& indices)
{
    if (indices.empty())
        return nullptr;
    return device.CreateIndexBuffer(indices.data(), static_cast<u32>(indices.size() * sizeof(u16)), false,
                                    false);
}

// Write-only, static, default pool: rebuilt after every reset anyway.
template <typename Vertex>
DeviceVertexBuffer* SetsVertexBuffer(RenderingDeviceBase& device, const std::vector<Vertex>& vertices)
{
    if (vertices.empty())
        return nullptr;
    return device.CreateVertexBuffer(vertices.data(), static_cast<u32>(vertices.size() * sizeof(Vertex)),
                                     false, false);
}

// Overwrites the mesh's handles without releasing what they held, so the mesh must have been
// released before. The declaration is left to the caller.
template <typename Vertex>
void SetsFillMesh(RenderingDeviceBase& device, PipelineStateSets::MeshBuffers& mesh,
                  const std::vector<Vertex>& vertices, const std::vector<u16>& triangles,
                  const std::vector<u16>& lines)
{
    mesh.vertices = SetsVertexBuffer(device, vertices);
    mesh.triangleIndices = SetsIndexBuffer(device, triangles);
    mesh.lineIndices = SetsIndexBuffer(device, lines);
    mesh.vertexCount = static_cast<u32>(vertices.size());
    mesh.triangleIndexCount = static_cast<u32>(triangles.size());
    mesh.lineIndexCount = static_cast<u32>(lines.size());
}

// The counts go back to 0 along with the buffers, so that a released mesh does not still announce
// vertices or indices to draw.
void SetsReleaseMesh(PipelineStateSets::MeshBuffers& mesh)
{
    ReleaseDeviceBuffer(mesh.vertices);
    ReleaseDeviceBuffer(mesh.triangleIndices);
    ReleaseDeviceBuffer(mesh.lineIndices);
    ReleaseStateObject(mesh.declaration);
    mesh.vertexCount = 0;
    mesh.triangleIndexCount = 0;
    mesh.lineIndexCount = 0;
}

// Decodes a table index: bit 0 is depth write, bit 1 the depth test, and the rest the group that
// sets the stencil write mask. Groups 0, 1, 2 and 3 write masks 1, 3, 5 and 9, so bit 0 is in all
// of them. Index 11 is group 2 with test and write on: less-equal, depth write 1, mask 5. Group 7
// (index 31) is the last whose bit fits the u8 mask.
DepthStencilKey SetsStencilMarkingKey(u32 index)
{
    const u32 group = index / 4;
    const bool depthTest = (index & 2) != 0;
    DepthStencilKey key;
    key.depthFunction = depthTest ? kSetsCompareLessEqual : kSetsCompareAlways;
    key.depthWrite = static_cast<u8>(index & 1);
    // The stencil comparison passes whatever the buffer holds, so nothing needs to be read and the
    // fail operation below never comes into play.
    key.stencilFunction = kSetsCompareAlways;
    key.stencilReadMask = 0;
    key.stencilWriteMask = static_cast<u8>(group == 0 ? 1u : 1u + (1u << group));
    key.stencilFailOperation = kSetsStencilKeep;
    // Replacing on depth failure as well marks every covered pixel, hidden or not; the depth test
    // then decides only about colour and depth.
    key.stencilDepthFailOperation = kSetsStencilReplace;
    key.stencilPassOperation = kSetsStencilReplace;
    return key;
}
} // namespace

// Any declaration other than the two tested here gets the position alone. Offsets and strides are
// bytes and must match the vertex structs uploaded with them: three floats take 12, a packed
// colour adds 4 (stride 16), two texture coordinates add 8 (stride 20).
VertexDeclarationDesc PipelineStateSets::DeclarationDescription(Declaration declaration)
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.stride0 = 12;
    if (declaration == kDeclarationPositionColour)
    {
        description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclColor, d3d::kUsageColor);
        description.stride0 = 16;
    }
    else if (declaration == kDeclarationPositionTexture)
    {
        description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclFloat2, d3d::kUsageTexCoord);
        description.stride0 = 20;
    }
    return description;
}

// The initial Release also reaches the hooks, so a registered hook may be asked to release before
// it has ever created anything. Meshes exist by the time the first hook runs, and the
// stencil-marking table before the fake-shadow one; the simple states come after all hooks, so no
// hook can count on them.
void PipelineStateSets::Create(RenderingDeviceBase& device, const ShaderObjects& simple,
                               const ShaderObjects& vertexColour)
{
    // Building twice must not leave two copies.
    Release(device);
    CreateMeshes(device);
    CreateHook(kDeviceHookParticleDrawing, device);
    CreateHook(kDeviceHookGraphEntityStates, device);
    CreateStencilMarkingTable(device);
    CreateHook(kDeviceHookFakeShadowBatch, device);
    CreateSimpleStates(device, simple, vertexColour);
}

void PipelineStateSets::CreateMeshes(RenderingDeviceBase& device)
{
    const std::vector<u16> none;
    // Each mesh fetches a declaration handle of its own besides the shared one in m_declarations.
    // Release gives back both, so every fetch has to keep its matching release.
    const auto fill =
        [&](Mesh mesh, const auto& vertices, const std::vector<u16>& triangles, const std::vector<u16>& lines)
    {
        SetsFillMesh(device, m_meshes[mesh], vertices, triangles, lines);
        m_meshes[mesh].declaration =
            device.GetVertexDeclaration(DeclarationDescription(kSetsMeshDeclaration[mesh]));
    };
    const auto fillGeometry = [&](Mesh mesh, const auto& geometry)
    { fill(mesh, geometry.vertices, geometry.triangleIndices, geometry.lineIndices); };

    m_declarations[kDeclarationPosition] =
        device.GetVertexDeclaration(DeclarationDescription(kDeclarationPosition));
    fillGeometry(kMeshUnitBox, BuildUnitBoxGeometry());
    fillGeometry(kMeshSphere, BuildSphereGeometry());
    fillGeometry(kMeshCone, BuildConeGeometry());
    fillGeometry(kMeshWireSphere, BuildWireSphereGeometry());
    fillGeometry(kMeshSpotWireframe, BuildSpotWireframeGeometry());
    fillGeometry(kMeshTube, BuildTubeGeometry());
    m_declarations[kDeclarationPositionColour] =
        device.GetVertexDeclaration(DeclarationDescription(kDeclarationPositionColour));
    fillGeometry(kMeshAxes, BuildAxesGeometry());
    // The grid and the two quads come as bare vertices: with empty index lists their index buffers
    // are null and their index counts 0.
    fill(kMeshGrid, BuildGridVertices(), none, none);
    fillGeometry(kMeshMarker, BuildMarkerGeometry());
    m_declarations[kDeclarationPositionTexture] =
        device.GetVertexDeclaration(DeclarationDescription(kDeclarationPositionTexture));
    fill(kMeshUnitQuad, BuildUnitQuadVertices(), none, none);
    fill(kMeshScreenQuad, BuildScreenQuadVertices(), none, none);
}

// The position in the table is the encoding that SetsStencilMarkingKey decodes, so a user picks a
// state by composing group * 4, plus 2 for the depth test, plus 1 for depth write.
void PipelineStateSets::CreateStencilMarkingTable(RenderingDeviceBase& device)
{
    for (u32 index = 0; index < kStencilMarkingStates; ++index)
        m_stencilMarking[index] = device.GetDepthStencilState(SetsStencilMarkingKey(index));
}

void PipelineStateSets::CreateSimpleStates(RenderingDeviceBase& device, const ShaderObjects& simple,
                                           const ShaderObjects& vertexColour)
{
    for (u32 state = 0; state < kSimpleStateCount; ++state)
    {
        const SetsSimpleRecipe& recipe = kSetsSimpleRecipes[state];
        const ShaderObjects& shaders = recipe.vertexColour ? vertexColour : simple;
        // An incomplete shader pair skips only the states that use it; their slots stay as Release
        // left them, and the remaining states are still built.
        if (!shaders.IsComplete())
            continue;
        PipelineStateKey key;
        key.vertexShader = shaders.vertex;
        key.pixelShader = shaders.pixel;
        key.blendMode = recipe.blendMode;
        // Sets all four channel bits, so red, green, blue and alpha are written.
        key.SetColorWriteMask(15);
        m_simpleStates[state] =
            device.GetPipelineState(key, DeclarationDescription(recipe.declaration), "Simple");
    }
}

// Meshes, declarations and simple states go before any hook is called, so a hook must not use them
// while it releases its own objects. The loops take the pointers by reference, so the helpers work
// on the members themselves and not on copies.
void PipelineStateSets::Release(RenderingDeviceBase& device)
{
    for (MeshBuffers& mesh : m_meshes)
        SetsReleaseMesh(mesh);
    for (VertexDeclarationBase*& declaration : m_declarations)
        ReleaseStateObject(declaration);
    for (RenderingPipelineStateBase*& state : m_simpleStates)
        ReleaseStateObject(state);
    ReleaseHook(kDeviceHookParticleDrawing, device);
    ReleaseHook(kDeviceHookGraphEntityStates, device);
    for (DepthStencilStateBase*& state : m_stencilMarking)
        ReleaseStateObject(state);
    ReleaseHook(kDeviceHookFakeShadowBatch, device);
}

// Only stores the pointer: no objects are created or released for the hook that comes or goes.
// Null empties the slot, and a slot number out of range is ignored. The release store pairs with
// the acquire loads below, so a thread that sees the pointer also sees what was written to the
// hook before it was set.
void PipelineStateSets::SetHook(DeviceLifetimeHookSlot slot, DeviceLifetimeHook* hook)
{
    if (slot < kDeviceHookSlotCount)
        m_hooks[slot].store(hook, std::memory_order_release);
}

void PipelineStateSets::CreateHook(DeviceLifetimeHookSlot slot, RenderingDeviceBase& device)
{
    // Loaded once into a local, so the null test and the call use the same hook even if the slot
    // changes in between.
    if (DeviceLifetimeHook* hook = m_hooks[slot].load(std::memory_order_acquire))
        hook->CreateDeviceObjects(device);
}

void PipelineStateSets::ReleaseHook(DeviceLifetimeHookSlot slot, RenderingDeviceBase& device)
{
    if (DeviceLifetimeHook* hook = m_hooks[slot].load(std::memory_order_acquire))
        hook->ReleaseDeviceObjects(device);
}

// Runs through the slots in index order, unlike Create, which calls each hook at its own step.
void PipelineStateSets::NotifyDeviceInitialised()
{
    for (std::atomic<DeviceLifetimeHook*>& slot : m_hooks)
        if (DeviceLifetimeHook* hook = slot.load(std::memory_order_acquire))
            hook->OnDeviceInitialised();
}

// Only passes on the news; the hooks' device objects are released through ReleaseHook.
void PipelineStateSets::NotifyDeviceReleased()
{
    for (std::atomic<DeviceLifetimeHook*>& slot : m_hooks)
        if (DeviceLifetimeHook* hook = slot.load(std::memory_order_acquire))
            hook->OnDeviceReleased();
}
