#pragma once
#include "platform/Types.h"
#include "renderer/screen/ScreenQuadVertex.h"

struct RenderingTexture;

// Quads waiting to be drawn together with one UI state and two texture
// bindings. The renderer owns four for the whole run (VornexRenderer::
// GetQuadBatch); they survive frames and device resets, and what is pending
// stays until a flush. Filled and drawn on the render thread only, through
// the renderer's _SetQuadBatchState / _AddQuad* / _FlushQuadBatch.
struct ScreenQuadBatch
{
    static constexpr u32 kMaxQuads = 64;
    static constexpr u32 kVerticesPerQuad = 4;

    ScreenQuadVertex vertices[kMaxQuads * kVerticesPerQuad];
    // Pending quads, 0..kMaxQuads.
    u32 count = 0;
    // Row and column of the UI state table; -1 until a state is set, which
    // must happen before the first quad.
    i32 blendMode = -1;
    i32 kind = -1;
    // Bound to stages 0 and 1 with their sampler modes at every flush; the
    // batch holds no reference, so a caller keeps its textures alive until
    // the batch is flushed.
    RenderingTexture* texture0 = nullptr;
    RenderingTexture* texture1 = nullptr;
    u32 samplerMode0 = 0;
    u32 samplerMode1 = 0;
};
