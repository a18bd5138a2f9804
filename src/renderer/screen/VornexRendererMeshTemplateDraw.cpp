// Mesh templates drawn inside the UI (template views): the mesh's own
// materials, under the UI camera, between the UI's quad batches. Render
// thread.
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

namespace
{
// The UI keeps its depth-stencil state; every material is drawn, whatever
// its scene category: the colour target is the only one bound.
constexpr u32 kUIMeshPassFlags = kMeshPassKeepDepthStencil;
constexpr u8 kNoOutline = 0;
constexpr i32 kNoOutlineOverride = -1;
// The system clock drives the materials' texture animation.
constexpr float kSystemTimeIndex = 0.0f;
constexpr float kNoRandomValue = 0.0f;
} // namespace

void VornexRenderer::_DrawMeshTemplate(MeshTemplateRenderingData* data, const Matrix& world,
                                       const BoundingBox4& box, const Vector& colour, float intensity,
                                       u8 parity, i32 presetIndex, i32 skinningPreset)
{
    (void)box;
    if (data == nullptr || !data->IsReady())
        return;
    _FlushAllQuadBatches();
    const Vector tint(colour.x * intensity, colour.y * intensity, colour.z * intensity, colour.w);
    data->DrawPreset(world, tint, parity != 0, kNoOutline, kNoOutlineOverride, presetIndex, skinningPreset,
                     nullptr, 0, kMeshDrawAll, kUIMeshPassFlags, kSystemTimeIndex, kNoRandomValue, nullptr);
    // The UI's quads are drawn without depth bias.
    SetDepthBias(0.0f);
}
