/*
 * Draws a graph entity's lines, curves and arrows as instances of the shared unit shapes. The
 * constructor copies the template's settings and posts a deferred call, and the render thread
 * answers it by building one pipeline state per shader pair. Draw then binds the texture and, for
 * each kind of item that has both data and a state, sets the shared buffers, uploads the
 * per-object block and feeds the items through DrawInBatches. Slot i of a batch is picked out by
 * the z stored in the shared vertices, so the vectors per item and the batch sizes must agree with
 * those buffers.
 */
#include "scene/rendering/GraphEntityRenderingContext.h"

#include "core/log/GameConsole.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/passes/RendererCullKinds.h"
#include "renderer/shaders/ResourceShader.h"
#include "resources/texture/ResourceTexture.h"
#include "scene/GraphGeometry.h"
#include "scene/entities/Entity.h"
#include "scene/rendering/GraphDeviceGeometry.h"

#include <algorithm>

namespace
{
// Auto-constant kind of the device: the model-view-projection matrix of the
// object matrix (RenderingDeviceBase::ResolveAutoConstants).
constexpr u32 kAutoModelViewProjection = 1;
// One entry for the matrix that leads GraphObjectConstants; the two zeros fill the rest of the
// array.
constexpr u32 kObjectAutoConstants[] = {kAutoModelViewProjection, 0, 0};

// Wrap along the path, clamp across it, filtered.
constexpr u32 kGraphSamplerMode = 5;
constexpr u32 kGraphTextureStage = 0;
constexpr u32 kGraphDepthMode = 2;
constexpr u32 kGraphDepthVariant = 0;
constexpr u8 kGraphStateFlag = 1;
constexpr u32 kArrowBlendMode = 0;
const Vector kSelectedColour(1.0f, 1.0f, 1.0f, 1.0f);

// "GraphVertexPerObject": placement, (width scale, inverse length, 0, 0) and
// the colour.
struct GraphObjectConstants
{
    // Identity is just a starting value: the upload passes the world matrix along with the
    // auto-constant kind that asks for this matrix. It must stay the first member.
    Matrix modelViewProjection = Matrix::ONE;
    Vector params{1.0f, 1.0f, 0.0f, 0.0f};
    Vector colour{1.0f, 1.0f, 1.0f, 1.0f};
};
// 64 bytes of matrix plus two vectors of 16 make 96, six registers of 16 bytes.
static_assert(sizeof(GraphObjectConstants) == 96, "GraphVertexPerObject is six registers");

// "GraphVertexPerDrawCall": the batch's vectors ("NodeParams").
constexpr u32 kBatchVectors = 16;
struct GraphBatchConstants
{
    Vector nodes[kBatchVectors];
};
static_assert(sizeof(GraphBatchConstants) == 256, "GraphVertexPerDrawCall is sixteen registers");
// Items per batch times vectors per item must fit the array DrawInBatches fills. All three
// products are 16 (8 * 2, 4 * 4, 8 * 2), so raising any batch size means enlarging the block and
// the shader's array too.
static_assert(GraphDeviceGeometry::kSegmentsPerBatch * 2 <= kBatchVectors);
static_assert(GraphDeviceGeometry::kCurvesPerBatch * 4 <= kBatchVectors);
static_assert(GraphDeviceGeometry::kMarkersPerBatch * 2 <= kBatchVectors);

// Reduces a half-filled pair to an empty one, so later code sees either two shaders or none.
GraphShaderPair CompleteOnly(const GraphShaderPair& pair)
{
    if (pair.Vertex == nullptr || pair.Pixel == nullptr)
        return GraphShaderPair();
    return pair;
}

// The cast is unchecked: a non-null resource passed here has to be a ResourceShader.
ShaderObject* VertexObjectOf(Resource* shader)
{
    return shader != nullptr ? static_cast<ResourceShader*>(shader)->GetVertexShaderObject() : nullptr;
}

ShaderObject* PixelObjectOf(Resource* shader)
{
    return shader != nullptr ? static_cast<ResourceShader*>(shader)->GetPixelShaderObject() : nullptr;
}

// The state of a complete shader pair; null for an incomplete one.
RenderingPipelineStateBase* MakeState(RenderingDeviceDirectXPC& device, const GraphShaderPair& shaders,
                                      u32 blendMode)
{
    PipelineStateKey key;
    key.vertexShader = VertexObjectOf(shaders.Vertex);
    key.pixelShader = PixelObjectOf(shaders.Pixel);
    // A shader resource can be present and still have no device object, so the objects are tested
    // here even though the pairs were already filtered by CompleteOnly.
    if (key.vertexShader == nullptr || key.pixelShader == nullptr)
        return nullptr;
    key.blendMode = blendMode;
    key.stateFlag = kGraphStateFlag;
    // 15 sets all four channel bits, so alpha is written along with red, green and blue.
    key.SetColorWriteMask(15);
    return device.GetPipelineState(key, GraphDeviceGeometry::DeclarationDescription(), "Graph");
}

void UploadObject(RenderingDeviceDirectXPC& device, const Matrix& world,
                  const GraphObjectConstants& constants)
{
    // The device gets a copy, so the caller's constants stay as they were whatever happens to the
    // block during the upload.
    GraphObjectConstants block = constants;
    device.SetVertexShaderConstants(kShaderBlockPerObject, &block, sizeof(block), kObjectAutoConstants,
                                    world);
}

// Draws `count` items of `perItem` vectors each in batches of `batchSize`:
// `fill` copies item i's vectors to the given place, `draw` draws a batch of
// n items.
template <typename Fill, typename DrawBatch>
void DrawInBatches(RenderingDeviceDirectXPC& device, u32 count, u32 perItem, u32 batchSize, Fill&& fill,
                   DrawBatch&& draw)
{
    for (u32 first = 0; first < count; first += batchSize)
    {
        // The last batch takes what is left: 19 lines in batches of 8 start at 0, 8 and 16 and
        // draw 8, 8 and 3 items.
        const u32 n = std::min(batchSize, count - first);
        // Cleared for each batch because the whole 256-byte block is uploaded even when only some
        // slots are filled; a short batch leaves zeros behind its items.
        GraphBatchConstants batch = {};
        for (u32 i = 0; i < n; ++i)
            fill(first + i, &batch.nodes[i * perItem]);
        // The upload must come before the draw, which reads these vectors. No auto constants are
        // requested here, so the identity matrix merely fills the parameter.
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &batch, sizeof(batch), nullptr, Matrix::ONE);
        draw(n);
    }
}
} // namespace

GraphEntityRenderingContext::GraphEntityRenderingContext(u32 entityId, Entity* entity,
                                                         GraphGeometry* geometry)
    : EntityRenderingContext(entityId, entity, 0)
{
    // Settings are read once, at construction. A null entity and a template of another kind both
    // end up as a null graph template here.
    const GraphTemplate* graphTemplate =
        entity != nullptr ? GraphTemplate::Of(static_cast<const EntityTemplate*>(entity->GetTemplate()))
                          : nullptr;
    if (graphTemplate == nullptr)
    {
        // Ownership passed to this constructor with the call, so the geometry is freed even though
        // it is not used; the caller must not touch it afterwards.
        delete geometry;
    }
    else
    {
        m_geometry = geometry;
        m_widthScale = graphTemplate->GetWidth();
        const float mappingSize = graphTemplate->GetMappingSize();
        // Stored as a reciprocal for the shader parameters: a mapping size of 4 gives 0.25. The
        // zero test avoids a division that would yield infinity.
        m_inverseLength = mappingSize != 0.0f ? 1.0f / mappingSize : 1.0f;
        m_texture = graphTemplate->GetTexture();
        m_blendMode = graphTemplate->GetBlendMode();
        m_lineShaders = CompleteOnly(graphTemplate->GetLineShaders());
        m_curveShaders = CompleteOnly(graphTemplate->GetCurveShaders());
        m_arrowShaders = CompleteOnly(graphTemplate->GetArrowShaders());
    }
    // Posted last because the handler reads the shader pairs and blend mode set above, possibly on
    // another thread. It is posted without a template too; the empty pairs then simply give null
    // states.
    PostCreatePipelineStates();
}

// The geometry is owned and the states are released, while the texture and shader resources are
// left alone because this object took no ownership of them.
GraphEntityRenderingContext::~GraphEntityRenderingContext()
{
    delete m_geometry;
    ReleaseStateObject(m_lineState);
    ReleaseStateObject(m_curveState);
    ReleaseStateObject(m_arrowState);
}

// Goes to this class's own handler and not through BeginCommand, since sub-command numbers are
// counted per handler. The record stores a raw pointer, so the context must outlive it.
void GraphEntityRenderingContext::PostCreatePipelineStates()
{
    RenderTaskStream::BeginDeferredCall(&GraphEntityRenderingContext::DispatchCommand,
                                        kGraphContextCommandCreatePipelineStates,
                                        RenderTaskWriter::kPointerBytes)
        .WritePointer(this);
}

void GraphEntityRenderingContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    // Read as the same type that PostCreatePipelineStates wrote; using the base type on one side
    // only could give a wrong address if the two ever differed.
    GraphEntityRenderingContext* context = reader.ReadPointer<GraphEntityRenderingContext>();
    if (context == nullptr)
    {
        GameConsole::PrintMessage(kLogError, kChannelEngine, "Graph context command %u without a context",
                                  subCommand);
        return;
    }
    if (subCommand == kGraphContextCommandCreatePipelineStates)
        context->CreatePipelineStates();
}

void GraphEntityRenderingContext::CreatePipelineStates()
{
    // Old states go first, before the device check, so a repeated call neither leaks them nor
    // keeps states when there is no device.
    ReleaseStateObject(m_lineState);
    ReleaseStateObject(m_curveState);
    ReleaseStateObject(m_arrowState);
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (!device.HasDevice())
        return;
    m_lineState = MakeState(device, m_lineShaders, m_blendMode);
    m_curveState = MakeState(device, m_curveShaders, m_blendMode);
    // Arrows ignore the template's blend mode and use the fixed one.
    m_arrowState = MakeState(device, m_arrowShaders, kArrowBlendMode);
}

// The steps shared by all three groups come first: texture, object constants and cull mode. Each
// group is then skipped on its own when its items, state or buffers are absent, so a missing curve
// shader does not stop the lines.
void GraphEntityRenderingContext::Draw(const Matrix& world, void* out, u32 flags, u32 value)
{
    (void)value;
    const GraphDeviceGeometry& shared = GetGraphDeviceGeometry();
    // Tested before any device state is changed, so a context with nothing to draw leaves the
    // device untouched.
    if (m_geometry == nullptr || shared.GetDeclaration() == nullptr)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    // Fetched anew on each draw instead of being cached; without a texture resource, null is bound
    // to the stage.
    RenderingTexture* texture =
        m_texture != nullptr ? static_cast<ResourceTexture*>(m_texture)->GetRenderTexture() : nullptr;
    device.SetTexture(kGraphTextureStage, texture, kGraphSamplerMode);

    Vector passColour(1.0f, 1.0f, 1.0f, 1.0f);
    // The untyped pointer is taken to be a Vector, so a caller passing anything else would have
    // its memory read as a colour.
    if (out != nullptr)
        passColour = *static_cast<const Vector*>(out);
    GraphObjectConstants object;
    object.params = Vector(m_widthScale, m_inverseLength, 0.0f, 0.0f);
    // Selection replaces the context's multiplier but not the pass colour. With a multiplier of
    // (1, 0.5, 0, 1) and a pass colour of (0.5, 0.5, 0.5, 1) the result is (0.5, 0.25, 0, 1), or
    // the pass colour itself when selected.
    object.colour =
        Vector::Mul4((flags & kGraphDrawSelected) != 0 ? kSelectedColour : m_colorMultiplier, passColour);
    // The ribbons are seen from either side.
    renderer.SetCullMode(kRendererCullNone);

    const Dynarray<GraphGeometryLine>& lines = m_geometry->GetLines();
    if (lines.Size() > 0 && m_lineState != nullptr && shared.GetSegmentVertices() != nullptr)
    {
        device.SetMeshGeometry(shared.GetDeclaration(), shared.GetSegmentVertices(), nullptr,
                               shared.GetSegmentIndices());
        device.ApplyPipelineState(m_lineState);
        device.SelectDepthStencilState(kGraphDepthMode, kGraphDepthVariant);
        UploadObject(device, world, object);
        DrawInBatches(
            device, static_cast<u32>(lines.Size()), 2, GraphDeviceGeometry::kSegmentsPerBatch,
            [&](u32 i, Vector* to)
            {
                // Two vectors per line, start then end, so line i of a batch occupies nodes 2i and
                // 2i + 1.
                to[0] = lines[static_cast<i32>(i)].Start;
                to[1] = lines[static_cast<i32>(i)].End;
            },
            [&](u32 n)
            {
                // Drawing always starts at the front of the shared buffer, whose first n quads
                // carry slots 0 to n - 1. Three lines use 12 vertices and 6 triangles.
                device.DrawIndexed(d3d::kTriangleList, n * GraphDeviceGeometry::kVerticesPerSegment, 0,
                                   n * GraphDeviceGeometry::kTrianglesPerSegment);
            });
    }

    const Dynarray<GraphGeometryCurve>& curves = m_geometry->GetCurves();
    if (curves.Size() > 0 && m_curveState != nullptr && shared.GetCurveVertices() != nullptr)
    {
        device.SetMeshGeometry(shared.GetDeclaration(), shared.GetCurveVertices(), nullptr,
                               shared.GetCurveIndices());
        device.ApplyPipelineState(m_curveState);
        device.SelectDepthStencilState(kGraphDepthMode, kGraphDepthVariant);
        UploadObject(device, world, object);
        DrawInBatches(
            device, static_cast<u32>(curves.Size()), 4, GraphDeviceGeometry::kCurvesPerBatch,
            [&](u32 i, Vector* to)
            {
                // All four points are sent and the curve is evaluated from them in the vertex
                // shader, so curve i of a batch takes nodes 4i to 4i + 3.
                for (u32 k = 0; k < 4; ++k)
                    to[k] = curves[static_cast<i32>(i)].Points[k];
            },
            [&](u32 n)
            {
                // Each strip has 16 vertices and 14 triangles, so a batch of 3 curves draws 48 and
                // 42.
                device.DrawIndexed(d3d::kTriangleList, n * GraphDeviceGeometry::kVerticesPerCurve, 0,
                                   n * GraphDeviceGeometry::kTrianglesPerCurve);
            });
    }

    const Dynarray<GraphGeometryArrow>& arrows = m_geometry->GetArrows();
    // Arrows need the pass to ask for them, on top of the data, state and buffer checks the other
    // groups make.
    if ((flags & kGraphDrawMarkers) != 0 && arrows.Size() > 0 && m_arrowState != nullptr &&
        shared.GetMarkerVertices() != nullptr)
    {
        // No index buffer is bound, because the markers are drawn as a plain triangle list, three
        // vertices each.
        device.SetMeshGeometry(shared.GetDeclaration(), shared.GetMarkerVertices(), nullptr, nullptr);
        device.ApplyPipelineState(m_arrowState);
        device.SelectDepthStencilState(kGraphDepthMode, kGraphDepthVariant);
        UploadObject(device, world, object);
        DrawInBatches(
            device, static_cast<u32>(arrows.Size()), 2, GraphDeviceGeometry::kMarkersPerBatch,
            [&](u32 i, Vector* to)
            {
                to[0] = arrows[static_cast<i32>(i)].Position;
                to[1] = arrows[static_cast<i32>(i)].Direction;
            },
            [&](u32 n) { device.DrawPrimitives(d3d::kTriangleList, 0, n); });
    }
}
