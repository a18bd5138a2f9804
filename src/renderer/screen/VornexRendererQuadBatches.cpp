// The screen-quad batches: quads gathered per UI state and drawn 64 at a
// time from client memory with the device's shared quad indices. Render
// thread only.
#include "core/log/GameConsole.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/VornexRenderer.h"

#include <cstring>

namespace
{
// The unit square's corners in vertex order, unflipped and flipped (the
// flipped order winds the other way).
constexpr float kQuadCorners[2][4][2] = {
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
    {{0, 1}, {1, 1}, {1, 0}, {0, 0}},
};
// "UIVertexPerObject": the model-view-projection matrix, filled by the
// device from its camera and the object matrix (auto-constant 1).
constexpr u32 kQuadVertexBlockBytes = 64;
constexpr u32 kQuadVertexBlockAuto[] = {1, 0, 0};
// Device cull indices: quads are drawn clockwise on screen (unflipped,
// through the UI's y-down camera, which mirrors) or counter-clockwise (through
// a y-up camera), so the back faces dropped are the counter-clockwise ones
// under a mirroring camera and the clockwise ones otherwise. A flipped quad
// winds the other way and shows only where its transform mirrors it back.
constexpr u32 kQuadCullClockwise = 1;
constexpr u32 kQuadCullCounterClockwise = 2;

// Takes the coordinates by value, so a vertex can be transformed in place. The w of 1 lets the
// matrix's translation apply; the resulting w is dropped, with no perspective divide.
void QuadPlacePosition(ScreenQuadVertex& vertex, const Matrix& matrix, float x, float y, float z)
{
    Vector placed;
    Vector::Transform(placed, matrix, Vector(x, y, z, 1.0f));
    vertex.position[0] = placed.x;
    vertex.position[1] = placed.y;
    vertex.position[2] = placed.z;
}

void QuadSetColour(ScreenQuadVertex& vertex, const Vector& colour)
{
    vertex.colour[0] = colour.x;
    vertex.colour[1] = colour.y;
    vertex.colour[2] = colour.z;
    vertex.colour[3] = colour.w;
}

// Positions and texture coordinates of the four vertices at `vertices`.
void QuadGeometry(ScreenQuadVertex* vertices, const Matrix& matrix, bool flip, const Vector2& textureSize,
                  const Vector2& textureOrigin)
{
    // Position and texture coordinates come from the same corner, so flipping changes the winding
    // and not where the picture lies. With a texture size of (0.5, 0.25) and origin (0.25, 0.5),
    // corner (1, 0) gets (0.75, 0.5) in either order.
    const auto& corners = kQuadCorners[flip ? 1 : 0];
    for (u32 i = 0; i < 4; ++i)
    {
        const float cx = corners[i][0];
        const float cy = corners[i][1];
        QuadPlacePosition(vertices[i], matrix, cx, cy, 0.0f);
        vertices[i].texCoord[0] = textureOrigin.x + cx * textureSize.x;
        vertices[i].texCoord[1] = textureOrigin.y + cy * textureSize.y;
    }
}
} // namespace

// Rewrites positions and texture coordinates only; the colours already in the caller's vertices
// stay.
void VornexRenderer::_SetQuadGeometry(ScreenQuadVertex (&vertices)[4], const Matrix& matrix, bool flip,
                                      const Vector2& textureSize, const Vector2& textureOrigin)
{
    QuadGeometry(vertices, matrix, flip, textureSize, textureOrigin);
}

// Fills the caller's four vertices and touches no batch.
void VornexRenderer::_BuildQuad(ScreenQuadVertex (&vertices)[4], const Matrix& matrix, const Vector& colour,
                                bool flip, const Vector2& textureSize, const Vector2& textureOrigin)
{
    for (ScreenQuadVertex& vertex : vertices)
        QuadSetColour(vertex, colour);
    QuadGeometry(vertices, matrix, flip, textureSize, textureOrigin);
}

// To be called before adding quads, since a batch has one state for all it holds. An unchanged
// state keeps gathering into the same draw.
void VornexRenderer::_SetQuadBatchState(ScreenQuadBatch& batch, i32 blendMode, i32 kind,
                                        RenderingTexture* texture0, u32 samplerMode0,
                                        RenderingTexture* texture1, u32 samplerMode1)
{
    if (batch.blendMode == blendMode && batch.kind == kind && batch.texture0 == texture0 &&
        batch.samplerMode0 == samplerMode0 && batch.texture1 == texture1 &&
        batch.samplerMode1 == samplerMode1)
        return;
    // Must come before the assignments: the flush reads the state from the batch, so pending quads
    // would otherwise be drawn with the new textures and blend mode.
    _FlushQuadBatch(batch);
    batch.blendMode = blendMode;
    batch.kind = kind;
    batch.texture0 = texture0;
    batch.samplerMode0 = samplerMode0;
    batch.texture1 = texture1;
    batch.samplerMode1 = samplerMode1;
}

// Relies on the batch having room for one quad on entry, and keeps that true by flushing as soon
// as it is full. With 63 quads pending, the new one takes vertices 252 to 255, the count reaches
// 64 and the flush sets it back to 0.
void VornexRenderer::_AddQuad(ScreenQuadBatch& batch, const Matrix& matrix, const Vector& colour, bool flip,
                              const Vector2& textureSize, const Vector2& textureOrigin)
{
    ScreenQuadVertex* quad = &batch.vertices[batch.count * ScreenQuadBatch::kVerticesPerQuad];
    for (u32 i = 0; i < 4; ++i)
        QuadSetColour(quad[i], colour);
    QuadGeometry(quad, matrix, flip, textureSize, textureOrigin);
    if (++batch.count == ScreenQuadBatch::kMaxQuads)
        _FlushQuadBatch(batch);
}

void VornexRenderer::_AddQuadCornerColours(ScreenQuadBatch& batch, const Matrix& matrix,
                                           const Vector (&colours)[4], bool flip, const Vector2& textureSize,
                                           const Vector2& textureOrigin)
{
    ScreenQuadVertex* quad = &batch.vertices[batch.count * ScreenQuadBatch::kVerticesPerQuad];
    // Colours go by vertex index, not by corner: colours[0] lands on corner (0, 0) unflipped, but
    // on (0, 1) when flipped.
    for (u32 i = 0; i < 4; ++i)
        QuadSetColour(quad[i], colours[i]);
    QuadGeometry(quad, matrix, flip, textureSize, textureOrigin);
    if (++batch.count == ScreenQuadBatch::kMaxQuads)
        _FlushQuadBatch(batch);
}

// Takes ready-made vertices, four to a quad, and places them with the matrix. A call over the
// limit is refused whole, with nothing added.
void VornexRenderer::_AddQuadVertices(ScreenQuadBatch& batch, const Matrix& matrix,
                                      const ScreenQuadVertex* vertices, u32 count)
{
    if (count > kMaxQuadVerticesPerCall)
    {
        // A batch holds 64 quads: more would write past it.
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "Too many screen quad vertices in one call (%u, at most %u)", count,
                                       kMaxQuadVerticesPerCall);
        return;
    }
    // Vertices beyond the last whole quad are ignored: a count of 10 gives 2 quads, and 8 vertices
    // are copied.
    const u32 quads = count / ScreenQuadBatch::kVerticesPerQuad;
    if (quads == 0 || vertices == nullptr)
        return;
    // The quads of one call stay together in one draw. With 60 pending and 8 more to add, 68 would
    // not fit, so the 60 are drawn first and the 8 start at vertex 0.
    if (batch.count + quads > ScreenQuadBatch::kMaxQuads)
        _FlushQuadBatch(batch);
    ScreenQuadVertex* target = &batch.vertices[batch.count * ScreenQuadBatch::kVerticesPerQuad];
    const u32 copied = quads * ScreenQuadBatch::kVerticesPerQuad;
    // Colours and texture coordinates pass through unchanged; only the positions are then
    // transformed, in the batch's copy, leaving the caller's array as it was.
    std::memcpy(static_cast<void*>(target), vertices, copied * sizeof(ScreenQuadVertex));
    for (u32 i = 0; i < copied; ++i)
        QuadPlacePosition(target[i], matrix, target[i].position[0], target[i].position[1],
                          target[i].position[2]);
    batch.count += quads;
    if (batch.count == ScreenQuadBatch::kMaxQuads)
        _FlushQuadBatch(batch);
}

// Draws what is pending and empties the batch, but keeps its blend mode, kind and textures, so
// more quads of the same state can follow without setting it again.
void VornexRenderer::_FlushQuadBatch(ScreenQuadBatch& batch)
{
    if (batch.count == 0)
        return;
    const u32 quads = batch.count;
    // Cleared before the early return below, so quads without a state are dropped rather than
    // kept. A full batch left at 64 would make the next add write past the array.
    batch.count = 0;
    // Negative values are caught before the casts, which would turn -1 into 4294967295.
    RenderingPipelineStateBase* state =
        batch.blendMode < 0 || batch.kind < 0
            ? nullptr
            : _GetUIPipelineState(static_cast<u32>(batch.blendMode), static_cast<u32>(batch.kind));
    if (state == nullptr || m_quadDeclaration == nullptr)
    {
        // Reported for the first drop only, as the same failure could repeat with every flush.
        if (!m_quadStateErrorLogged)
            GameConsole::PrintErrorMessage(kChannelRenderer,
                                           "Screen quads dropped: no UI state for blend mode %d, kind %d",
                                           static_cast<int>(batch.blendMode), static_cast<int>(batch.kind));
        m_quadStateErrorLogged = true;
        return;
    }
    RenderingDeviceDirectXPC& device = *m_device;
    SetDepthBias(0.0f);
    device.ApplyPipelineState(state);
    device.SetClientQuadGeometry(m_quadDeclaration, batch.vertices);
    device.SetCullMode(m_renderCamera.IsMirrored() ? kQuadCullCounterClockwise : kQuadCullClockwise);
    // The object matrix is the identity because the positions were already transformed when the
    // quads were added. That is what lets quads with different matrices share one draw.
    alignas(16) u8 constants[kQuadVertexBlockBytes] = {};
    device.SetVertexShaderConstants(kShaderBlockPerObject, constants, kQuadVertexBlockBytes,
                                    kQuadVertexBlockAuto, Matrix::ONE);
    device.SetTexture(0, batch.texture0, batch.samplerMode0);
    device.SetTexture(1, batch.texture1, batch.samplerMode1);
    // Two triangles to a quad: a full batch of 64 draws 256 vertices as 128 triangles.
    device.DrawIndexed(d3d::kTriangleList, quads * ScreenQuadBatch::kVerticesPerQuad, 0, quads * 2);
}

// Draws in the order of the batch array, not the order in which quads were added across batches.
// Mesh template drawing calls this first so that quads gathered earlier reach the target before
// the mesh.
void VornexRenderer::_FlushAllQuadBatches()
{
    for (ScreenQuadBatch& batch : m_quadBatches)
        _FlushQuadBatch(batch);
}
