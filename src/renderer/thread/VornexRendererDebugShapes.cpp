// The debug shapes on the render thread (the handlers of tasks 47 to 57):
// each shape is drawn at once into whatever phase is open, with the render
// camera, one of the built-in meshes and one of the "Simple" states.
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/RendererCullKinds.h"

#include <algorithm>
#include <cmath>

namespace
{
using Sets = PipelineStateSets;

// Depth-stencil entries: (0, 1) always passes, (2, 1) is less-or-equal; both
// write depth.
constexpr u32 kDebugDepthAlways = 0;
constexpr u32 kDebugDepthLessEqual = 2;
constexpr u32 kDebugDepthWrites = 1;
// A box colour with alpha below this blends; at or above it is opaque.
constexpr float kDebugOpaqueAlpha = 0.999999f;
// The spot wireframe's first lines are its rim circle.
constexpr u32 kDebugConeRimLines = 128;
constexpr float kDebugRadiansPerDegree = 0.017453292f;
// The direction marker: a sphere of half size turned to lie along -z, and a
// rod of the tube mesh from the origin to z = -4.
constexpr float kDirectionSphereScale = 0.5f;
constexpr float kDirectionSphereTurnDegrees = -90.0f;
constexpr float kDirectionRodRadius = 0.05f;
constexpr float kDirectionRodHalfLength = 2.0f;

// "SimpleVertexPerDrawCall": the model-view-projection matrix is filled in
// by the device from the render camera and the shape's matrix.
struct DebugShapeConstants
{
    Matrix ModelViewProjection;
    Vector MappingTransform;
    Vector Color;
};
static_assert(sizeof(DebugShapeConstants) == 96);
constexpr u32 kDebugShapeAutoConstants[] = {1, 0, 0};

enum class IndexList
{
    Lines,
    Triangles,
};

// One shape's draw: mesh, index list, state and how many primitives.
struct DebugShapeDraw
{
    Sets::Mesh mesh;
    IndexList list;
    Sets::SimpleState state;
};

u32 DepthModeOf(u8 depthTest)
{
    return depthTest != 0 ? kDebugDepthLessEqual : kDebugDepthAlways;
}

// The selector equal to the camera's mirrored flag culls counter-clockwise
// triangles, a different one clockwise triangles.
u32 CullKindOf(const VornexRenderer& renderer, u8 cullSelector)
{
    return (cullSelector != 0) == renderer.GetRenderCamera().IsMirrored() ? kRendererCullCounterClockwise
                                                                          : kRendererCullClockwise;
}

Sets::SimpleState BoxStateOf(const Vector& colour)
{
    return colour.w < kDebugOpaqueAlpha ? Sets::kSimplePositionAlpha : Sets::kSimplePositionOpaque;
}

// Whether the shape can be drawn: its state and its mesh with the index
// list it needs exist (the "Simple" states exist only with their shaders,
// and nothing exists without a device).
bool CanDraw(const VornexRenderer& renderer, const DebugShapeDraw& shape)
{
    const Sets& sets = renderer.GetPipelineStateSets();
    const Sets::MeshBuffers& mesh = sets.GetMesh(shape.mesh);
    const DeviceIndexBuffer* indices =
        shape.list == IndexList::Lines ? mesh.lineIndices : mesh.triangleIndices;
    return sets.GetSimpleState(shape.state) != nullptr && mesh.vertices != nullptr && indices != nullptr &&
           mesh.declaration != nullptr;
}

// The primitives of the shape's whole index list.
u32 WholeListPrimitives(const VornexRenderer& renderer, const DebugShapeDraw& shape)
{
    const Sets::MeshBuffers& mesh = renderer.GetPipelineStateSets().GetMesh(shape.mesh);
    return shape.list == IndexList::Lines ? mesh.lineIndexCount / 2 : mesh.triangleIndexCount / 3;
}

// Binds the mesh, applies the state, uploads the constants and draws
// `primitives` from the start of the list. The caller checked CanDraw.
void DrawShape(VornexRenderer& renderer, const DebugShapeDraw& shape, const Matrix& matrix,
               const Vector& colour, u32 primitives)
{
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    const Sets& sets = renderer.GetPipelineStateSets();
    const Sets::MeshBuffers& mesh = sets.GetMesh(shape.mesh);
    const bool lines = shape.list == IndexList::Lines;
    device.SetMeshGeometry(mesh.declaration, mesh.vertices, nullptr,
                           lines ? mesh.lineIndices : mesh.triangleIndices);
    device.ApplyPipelineState(sets.GetSimpleState(shape.state));
    DebugShapeConstants constants{};
    constants.Color = colour;
    device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants),
                                    kDebugShapeAutoConstants, matrix);
    device.DrawIndexed(lines ? d3d::kLineList : d3d::kTriangleList, mesh.vertexCount, 0, primitives);
}

// `first` acts on the vertex, then `then`.
Matrix Chain(const Matrix& first, const Matrix& then)
{
    Matrix out;
    out.Mul(then, first);
    return out;
}

Matrix Scale(float x, float y, float z)
{
    Matrix scale;
    scale.LoadScale(Vector(x, y, z, 1.0f));
    return scale;
}
} // namespace

void VornexRenderer::_DrawDebugBox(const BoundingBox4& box, const Matrix& world, const Vector& colour)
{
    const DebugShapeDraw shape{Sets::kMeshUnitBox, IndexList::Lines, BoxStateOf(colour)};
    if (!CanDraw(*this, shape))
        return;
    SelectDepthStencilState(kDebugDepthLessEqual, kDebugDepthWrites);
    SetCullMode(kRendererCullNone);
    Matrix toBox;
    toBox.LoadZeroOneToBox(box.min, box.max);
    DrawShape(*this, shape, Chain(toBox, world), colour, WholeListPrimitives(*this, shape));
}

void VornexRenderer::_DrawDebugBoxEx(const BoundingBox4& box, const Matrix& world, const Vector& colour,
                                     u8 cullSelector, u8 depthTest)
{
    const DebugShapeDraw shape{Sets::kMeshUnitBox, IndexList::Triangles, BoxStateOf(colour)};
    if (!CanDraw(*this, shape))
        return;
    SelectDepthStencilState(DepthModeOf(depthTest), kDebugDepthWrites);
    SetCullMode(CullKindOf(*this, cullSelector));
    Matrix toBox;
    toBox.LoadZeroOneToBox(box.min, box.max);
    DrawShape(*this, shape, Chain(toBox, world), colour, WholeListPrimitives(*this, shape));
}

void VornexRenderer::_DrawDebugShape(const Matrix& world, const Vector& colour)
{
    const DebugShapeDraw shape{Sets::kMeshSphere, IndexList::Lines, Sets::kSimpleSphere};
    if (!CanDraw(*this, shape))
        return;
    SelectDepthStencilState(kDebugDepthLessEqual, kDebugDepthWrites);
    DrawShape(*this, shape, world, colour, WholeListPrimitives(*this, shape));
}

void VornexRenderer::_DrawDebugSpheres(const Matrix& world, const Vector& colour, float innerRadius,
                                       float radius)
{
    const DebugShapeDraw shape{Sets::kMeshWireSphere, IndexList::Lines, Sets::kSimpleWireSphere};
    if (!CanDraw(*this, shape))
        return;
    SelectDepthStencilState(kDebugDepthLessEqual, kDebugDepthWrites);
    const u32 lines = WholeListPrimitives(*this, shape);
    DrawShape(*this, shape, Chain(Scale(innerRadius, innerRadius, innerRadius), world), colour, lines);
    DrawShape(*this, shape, Chain(Scale(radius, radius, radius), world), colour, lines);
}

void VornexRenderer::_DrawDebugCone(const Matrix& world, const Vector& colour, float innerRange, float range,
                                    float angleDegrees)
{
    const DebugShapeDraw shape{Sets::kMeshSpotWireframe, IndexList::Lines, Sets::kSimpleSpotWireframe};
    if (!CanDraw(*this, shape))
        return;
    SelectDepthStencilState(kDebugDepthLessEqual, kDebugDepthWrites);
    const float rimRadius = std::tan(angleDegrees * kDebugRadiansPerDegree) * range;
    const Matrix outer = Chain(Scale(rimRadius, rimRadius, range), world);
    const u32 lines = WholeListPrimitives(*this, shape);
    DrawShape(*this, shape, outer, colour, lines);
    // The inner rim is the outer one shrunk towards the apex; a cone of no
    // range has nothing to shrink.
    const float ratio = range != 0.0f ? innerRange / range : 0.0f;
    DrawShape(*this, shape, Chain(Scale(ratio, ratio, ratio), outer), colour,
              std::min(lines, kDebugConeRimLines));
}

void VornexRenderer::_DrawDebugCylinder(const Matrix& world, const Vector& colour, float innerRadius,
                                        float radius, float halfLength)
{
    const DebugShapeDraw shape{Sets::kMeshTube, IndexList::Lines, Sets::kSimpleTube};
    if (!CanDraw(*this, shape))
        return;
    SelectDepthStencilState(kDebugDepthLessEqual, kDebugDepthWrites);
    const u32 lines = WholeListPrimitives(*this, shape);
    DrawShape(*this, shape, Chain(Scale(radius, radius, halfLength), world), colour, lines);
    const float innerHalfLength = std::max(halfLength - (radius - innerRadius) * 0.5f, 0.0f);
    DrawShape(*this, shape, Chain(Scale(innerRadius, innerRadius, innerHalfLength), world), colour, lines);
}

void VornexRenderer::_DrawDebugDirection(const Matrix& world, const Vector& colour)
{
    const DebugShapeDraw sphere{Sets::kMeshSphere, IndexList::Lines, Sets::kSimpleSphere};
    const DebugShapeDraw rod{Sets::kMeshTube, IndexList::Lines, Sets::kSimpleTube};
    if (CanDraw(*this, sphere))
    {
        SelectDepthStencilState(kDebugDepthLessEqual, kDebugDepthWrites);
        Matrix turn;
        turn.LoadXRotation(kDirectionSphereTurnDegrees);
        const Matrix placed = Chain(
            Chain(Scale(kDirectionSphereScale, kDirectionSphereScale, kDirectionSphereScale), turn), world);
        DrawShape(*this, sphere, placed, colour, WholeListPrimitives(*this, sphere));
    }
    if (CanDraw(*this, rod))
    {
        SelectDepthStencilState(kDebugDepthLessEqual, kDebugDepthWrites);
        Matrix back;
        back.LoadTranslation(0.0f, 0.0f, -1.0f);
        const Matrix placed = Chain(
            Chain(back, Scale(kDirectionRodRadius, kDirectionRodRadius, kDirectionRodHalfLength)), world);
        DrawShape(*this, rod, placed, colour, WholeListPrimitives(*this, rod));
    }
}

void VornexRenderer::_DrawDebugAxes(const Matrix& world, u8 depthTest)
{
    const DebugShapeDraw shape{Sets::kMeshAxes, IndexList::Lines, Sets::kSimpleColoured};
    if (!CanDraw(*this, shape))
        return;
    SelectDepthStencilState(DepthModeOf(depthTest), kDebugDepthWrites);
    // White: the vertex colours show as they are.
    DrawShape(*this, shape, world, Vector(1.0f, 1.0f, 1.0f, 1.0f), WholeListPrimitives(*this, shape));
}

void VornexRenderer::_DrawDebugFlag(const Matrix& world, const Vector& colour, u8 cullSelector)
{
    const DebugShapeDraw shape{Sets::kMeshMarker, IndexList::Triangles, Sets::kSimpleMarker};
    if (!CanDraw(*this, shape))
        return;
    SelectDepthStencilState(kDebugDepthLessEqual, kDebugDepthWrites);
    SetCullMode(CullKindOf(*this, cullSelector));
    DrawShape(*this, shape, world, colour, WholeListPrimitives(*this, shape));
}
