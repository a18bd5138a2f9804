/*
 * Draws pictures and atlas pictures on the render thread and fills the atlas's vertex table from
 * posted commands. A command enters through a static entry function, which takes the element
 * pointer from the front of the record and passes the remaining payload to the virtual executor.
 * The values stored there are what a later Render reads, so drawing and state changes share one
 * thread and need no lock here. Render takes one of three routes: a blurred background, an
 * immediate draw, or quads added to a shared batch.
 */
#include "ui/elements/UIPicture.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/screen/ScreenQuadBatch.h"
#include "ui/UIElementCommands.h"
#include "ui/elements/UIScreenRegion.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Sampler modes of the immediate picture draws: the picture's texture, and
// the blurred screen image beside it.
constexpr u32 kPictureImmediateSamplerMode = 11;
constexpr u32 kPictureBlurSamplerMode = 7;
// The blurred background is blurred with one pass.
constexpr i32 kPictureBlurPasses = 1;

// The slot must be 0 or 1, the two entries of the array. An empty slot gives null, which Render
// uses to choose the untextured quad.
RenderingTexture* PictureTexture(const UIPictureRenderState& state, u32 slot)
{
    return static_cast<RenderingTexture*>(state.deviceTextures[slot]);
}
} // namespace

UIPicture::UIPicture()
{
    SetLuaClassName("UIPicture");
    // The blur command later switches this value between the textured and the blurred technique.
    RenderState().drawTechnique = kTexturedTechnique;
}

void UIPicture::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    VornexRenderer& renderer = GetVornexRenderer();
    const UIPictureRenderState& picture = m_pictureRender;
    const i32 channel = picture.renderGatheringChannel;
    const UIElementRenderState& render = RenderState();
    // Blur wins over gathering: a picture with both is drawn at once, and its channel only names
    // the batch to flush first. The corner colours and the mapping are not passed on this route.
    if (picture.blurEnabled != 0)
    {
        // The blur reads what is drawn so far: the quads waiting in this
        // picture's own batch belong under it.
        if (channel >= 0)
            renderer._FlushQuadBatch(renderer.GetQuadBatch(static_cast<u32>(channel)));
        // The blur has to run before the draw below, which samples its result from texture stage
        // 1.
        renderer._BlurScreenRect(picture.blurSoftness, kPictureBlurPasses,
                                 UIScreenRegionOf(anchoredMatrix, render.size));
        renderer.GetDevice().SetTexture(1, renderer._GetBlurTexture(), kPictureBlurSamplerMode);
        // The shader reads the saturation from the colour's red.
        Vector saturated = color;
        // With saturation 0.5, a colour of (1, 1, 1, 0.8) goes out as (0.5, 1, 1, 0.8): the tint's
        // own red is replaced, the rest is kept.
        saturated.x = picture.blurSaturation;
        _DrawRect(anchoredMatrix, saturated, parity, PictureTexture(picture, 0),
                  kPictureImmediateSamplerMode);
        return;
    }
    if (channel < 0)
    {
        if (RenderingTexture* texture = PictureTexture(picture, 0))
        {
            _DrawRect(anchoredMatrix, color, parity, texture, kPictureImmediateSamplerMode,
                      picture.mappingScale, picture.mappingOffset);
            return;
        }
        // The plain element's quad, untextured: the picture's own technique
        // would sample a texture it does not have.
        _AddFlatQuad(anchoredMatrix, color, parity, render.blendMode, VornexRenderer::kUIKindColour);
        return;
    }
    ScreenQuadBatch& batch = renderer.GetQuadBatch(static_cast<u32>(channel));
    // Set before the quad is added, so that the quad is drawn with this picture's textures, blend
    // mode and technique.
    renderer._SetQuadBatchState(batch, render.blendMode, render.drawTechnique, PictureTexture(picture, 0),
                                static_cast<u32>(picture.samplerModes[0]), PictureTexture(picture, 1),
                                static_cast<u32>(picture.samplerModes[1]));
    // Componentwise product: a corner red of 0.5 under a colour red of 0.5 gives 0.25, and the
    // default white corners leave the colour as it is.
    Vector colours[4];
    for (u32 i = 0; i < 4; ++i)
        colours[i] = Vector(picture.cornerColors[i].x * color.x, picture.cornerColors[i].y * color.y,
                            picture.cornerColors[i].z * color.z, picture.cornerColors[i].w * color.w);
    renderer._AddQuadCornerColours(batch, _QuadMatrix(anchoredMatrix), colours, parity != 0,
                                   Vector2{picture.mappingScale.x, picture.mappingScale.y},
                                   Vector2{picture.mappingOffset.x, picture.mappingOffset.y});
}

// A null element pointer drops the command. The executor is virtual, so a picture command posted
// for an atlas reaches the atlas's override first.
void UIPicture::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIPicture*>(element)->_ExecuteRenderCommand(kind, reader);
}

UIPictureAtlas::UIPictureAtlas()
{
    SetLuaClassName("UIPictureAtlas");
}

UIPictureAtlas::~UIPictureAtlas()
{
    // The table belongs to this object and comes from MemRealloc in _ApplyAtlasData; it is still
    // null if no atlas data ever arrived.
    MemFree(m_renderVertices);
}

void UIPictureAtlas::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    const UIPictureRenderState& picture = PictureRenderState();
    // Integer division drops an incomplete last quad: 10 vertices make 2 quads and the last 2
    // vertices are not drawn.
    const u32 quads = static_cast<u32>(m_renderVertexCount) / ScreenQuadBatch::kVerticesPerQuad;
    if (picture.renderGatheringChannel < 0 || quads == 0)
    {
        UIPicture::Render(anchoredMatrix, color, parity);
        return;
    }
    VornexRenderer& renderer = GetVornexRenderer();
    const UIElementRenderState& render = RenderState();
    ScreenQuadBatch& batch = renderer.GetQuadBatch(static_cast<u32>(picture.renderGatheringChannel));
    renderer._SetQuadBatchState(batch, render.blendMode, render.drawTechnique, PictureTexture(picture, 0),
                                static_cast<u32>(picture.samplerModes[0]), PictureTexture(picture, 1),
                                static_cast<u32>(picture.samplerModes[1]));
    const Matrix placement = _QuadMatrix(anchoredMatrix);
    // One call takes at most one batch of quads (the batch draws first what
    // would not fit beside them): a longer table goes in batch-sized runs.
    const u32 vertices = quads * ScreenQuadBatch::kVerticesPerQuad;
    // The step has to be a whole number of quads, or a run would cut one in two; the minimum
    // shortens the last run.
    for (u32 first = 0; first < vertices; first += VornexRenderer::kMaxQuadVerticesPerCall)
        renderer._AddQuadVertices(batch, placement, m_renderVertices + first,
                                  std::min(vertices - first, VornexRenderer::kMaxQuadVerticesPerCall));
}

// SetAtlasData and the command executor both size entries with this, so the two sides agree on the
// packing. Callers test for 0 before they divide or multiply by it.
u32 UIPictureAtlas::AtlasEntryFloats(i32 kind)
{
    switch (kind)
    {
    case kAtlasPosition3:
        return 3;
    case kAtlasMapping2:
        return 2;
    case kAtlasColor4:
        return 4;
    default:
        return 0;
    }
}

// Each call writes one member and leaves the others, so separate position, mapping and colour
// tables build up the same vertices.
void UIPictureAtlas::_ApplyAtlasData(i32 kind, i32 first, i32 count, const float* source, i32 sourceCount)
{
    const u32 entryFloats = AtlasEntryFloats(kind);
    // Rejecting an empty source here also keeps the modulo in the copy loop from dividing by zero.
    if (entryFloats == 0 || first < 0 || count <= 0 || sourceCount <= 0 || source == nullptr)
        return;
    // Summed in 64 bits: first 2147483647 plus count 1 would overflow an i32, but here gives
    // 2147483648 and is refused.
    const i64 end = static_cast<i64>(first) + count;
    if (end > kMaxRenderVertices)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Picture atlas vertex range too large [%d/%d]",
                                       static_cast<int>(end), static_cast<int>(kMaxRenderVertices));
        return;
    }
    const i32 needed = static_cast<i32>(end);
    if (needed > m_renderVertexCapacity)
    {
        void* grown = MemRealloc(m_renderVertices, sizeof(ScreenQuadVertex) * static_cast<size_t>(needed),
                                 sizeof(ScreenQuadVertex) * static_cast<size_t>(m_renderVertexCapacity));
        // The result is held in a local until it is known to be good, so a failed growth leaves
        // the table pointer and both counts unchanged.
        if (grown == nullptr)
            return;
        m_renderVertices = static_cast<ScreenQuadVertex*>(grown);
        m_renderVertexCapacity = needed;
    }
    if (needed > m_renderVertexCount)
    {
        // Grown memory holds no valid vertices yet. With 4 vertices present, first 8 and count 4,
        // vertices 4 to 11 are initialised here and 8 to 11 are then filled, leaving 4 to 7 at
        // their defaults.
        for (i32 i = m_renderVertexCount; i < needed; ++i)
            m_renderVertices[i] = ScreenQuadVertex();
        m_renderVertexCount = needed;
    }
    for (i32 i = 0; i < count; ++i)
    {
        // Two entries spread over four vertices are taken in the order 0, 1, 0, 1.
        const float* entry = source + static_cast<size_t>(i % sourceCount) * entryFloats;
        ScreenQuadVertex& vertex = m_renderVertices[first + i];
        // The last branch can stand for colour because unknown kinds have already returned.
        float* member = kind == kAtlasPosition3  ? vertex.position
                        : kind == kAtlasMapping2 ? vertex.texCoord
                                                 : vertex.colour;
        std::memcpy(member, entry, entryFloats * sizeof(float));
    }
}

void UIPictureAtlas::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIPictureAtlas*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIPictureAtlas::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (kind != kUIPictureAtlasCommand)
    {
        UIPicture::_ExecuteRenderCommand(kind, reader);
        return;
    }
    // These four reads must keep the order in which SetAtlasData writes them.
    const i32 tableKind = reader.Read<i32>();
    const i32 first = reader.Read<i32>();
    const i32 count = reader.Read<i32>();
    const i32 sourceCount = reader.Read<i32>();
    const u32 entryFloats = AtlasEntryFloats(tableKind);
    if (entryFloats == 0 || sourceCount <= 0)
        return;
    // Never more than the record can hold: a short record reads as zeros.
    const u64 bytes = static_cast<u64>(sourceCount) * entryFloats * sizeof(float);
    // Checked before the allocation, so a bad count cannot size the buffer. For example, 192
    // colour entries need 192 * 4 * 4 = 3072 bytes left in the record.
    if (bytes > reader.GetRemaining())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Picture atlas data past the end of its command");
        return;
    }
    std::vector<float> source(static_cast<size_t>(bytes / sizeof(float)));
    reader.Read(source.data(), static_cast<u32>(bytes));
    _ApplyAtlasData(tableKind, first, count, source.data(), sourceCount);
}
