#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "renderer/meshes/BonePaletteMatrix.h"
#include "renderer/passes/DeviceLifetimeHook.h"

#include <span>

class RenderingPipelineStateBase;
class VertexDeclarationBase;
class VornexRenderer;

// One blob-shadow quad as the batch takes it, in the entity's own space:
// the quad lies on the ground (y = 0) around its anchor.
struct FakeShadowQuadShape
{
    // Texture rectangle: left, top, right, bottom.
    Vector rectangle{0.0f, 0.0f, 0.0f, 0.0f};
    // Size along x and z, then the offset (x, z) of the quad's centre from
    // its anchor.
    Vector sizeOffset{1.0f, 1.0f, 0.0f, 0.0f};
    // How high above the ground the shadow's caster stands: the sun's slant
    // turns it into the quad's shift.
    float height = 0.0f;
    // The longest shift; shifts shorter than 0.001 are dropped.
    float maxShift = 0.0f;
};

// A quad that follows a bone of the pose (a head): anchored where the bone
// carries its bind-pose position, at that point's height.
struct FakeShadowAttachedQuad
{
    FakeShadowQuadShape quad;
    // Palette index of the bone; negative: no quad.
    i32 bone = -1;
    // The anchor in the bind pose, in the entity's space.
    Vector bindPosition{0.0f, 0.0f, 0.0f, 1.0f};
};

// What one entity's fake shadow asks of the batch: the body quad under its
// origin and up to two bone-attached quads. The scene fills it from its
// template's definition.
struct FakeShadowShape
{
    FakeShadowQuadShape body;
    FakeShadowAttachedQuad attached[2];
    // 0 or 1: the vertex array the quads go to (anything else reads as 1).
    u32 batch = 0;
};

// One vertex of the batch: position, texture coordinates and strength.
struct FakeShadowVertex
{
    float x, y, z;
    float u, v, strength;
};
static_assert(sizeof(FakeShadowVertex) == 24);

// The frame's fake-shadow quads: two vertex arrays of 128 quads each, filled
// by the rendering contexts' fake-shadow operations and drawn (then emptied)
// by the fake-shadow phase. A quad that finds its array full is dropped.
//
// Its device objects (the vertex declaration and three pipeline states:
// batch 0 with minimum blending into all channels, batch 1 into red only,
// and the lightmap composition opaque into red only) live with the
// renderer's pipeline-state sets, which create and release them through
// their fake-shadow hook slot. A state whose built-in shader pair
// ("MobileFakeShadow", "MobileLightmapComposition") is not loaded stays
// null, and what it would draw is skipped.
//
// Render thread only. One global instance (GetFakeShadowBatch()).
class FakeShadowBatch final : public DeviceLifetimeHook
{
public:
    static constexpr u32 kBatches = 2;
    static constexpr u32 kCapacity = 128;
    static constexpr u32 kVerticesPerQuad = 4;
    // The terrain lightmap's ground is drawn in 3 x 3 tiles.
    static constexpr u32 kLightmapTilesPerSide = 3;
    static constexpr u32 kLightmapTiles = kLightmapTilesPerSide * kLightmapTilesPerSide;

    // The scene's light as the quads read it: the direction the sun shines
    // in (world space) and the factor the entities' strengths are scaled by.
    struct SceneLight
    {
        Vector sunDirection{0.0f, -1.0f, 0.0f, 0.0f};
        float strengthFactor = 0.0f;
    };

    // The active scene parameters' sun direction, and their fake shadow
    // strength times their shadow strength; without parameters a sun
    // straight down and factor 0.
    static SceneLight GetSceneLight();

    // Adds the quads of `shape` for an entity at `world` (`inverse` its
    // inverse) with `strength`, under the scene's light. `bones` (may be
    // null) holds `boneCount` palette matrices of the pose: an attached quad
    // is added only when its bone is below that count.
    void AddQuad(const Matrix& world, const Matrix& inverse, const BonePaletteMatrix* bones, u32 boneCount,
                 const FakeShadowShape& shape, float strength);
    // The same under a given light.
    void AddQuadUnder(const SceneLight& light, const Matrix& world, const Matrix& inverse,
                      const BonePaletteMatrix* bones, u32 boneCount, const FakeShadowShape& shape,
                      float strength);

    u32 GetQuadCount(u32 batch) const { return batch < kBatches ? m_counts[batch] : 0; }
    // The quads' vertices, four per quad; null for a batch past the two.
    const FakeShadowVertex* GetVertices(u32 batch) const
    {
        return batch < kBatches ? m_vertices[batch] : nullptr;
    }
    // Both arrays empty again.
    void Clear();

    // ---- Device objects ----
    // Releases what exists, then makes the declaration and the states whose
    // shader pairs are loaded.
    void Create(RenderingDeviceBase& device);
    // Releases whatever exists; harmless twice.
    void Release(RenderingDeviceBase& device);
    void CreateDeviceObjects(RenderingDeviceBase& device) override { Create(device); }
    void ReleaseDeviceObjects(RenderingDeviceBase& device) override { Release(device); }
    VertexDeclarationBase* GetDeclaration() const { return m_declaration; }
    // Null for a batch past the two or while its state is missing.
    RenderingPipelineStateBase* GetBatchState(u32 batch) const
    {
        return batch < kBatches ? m_states[batch] : nullptr;
    }
    RenderingPipelineStateBase* GetCompositionState() const { return m_states[kBatches]; }

    // Draws the scene's terrain lightmap over the ground into the open
    // phase, with the depth-stencil, bias and cull states the caller set:
    // the tiles of the lightmap's position box that meet the frame's view,
    // with the scene's cloud texture. Nothing without the composition
    // state.
    void DrawLightmapComposition(VornexRenderer& renderer) const;
    // The tiles of the position box (x0, z0, x1, z1) whose thin ground box
    // meets the frustum (six world-space planes): the matrices that place
    // the unit quad on them, in row order from (x0, z0). Answers how many.
    static u32 CollectLightmapTiles(const Vector& positionBox, std::span<const Vector, 6> frustumPlanes,
                                    Matrix (&tiles)[kLightmapTiles]);

private:
    void AddOne(u32 batch, const FakeShadowQuadShape& quad, const Vector& anchor, float height,
                const Vector& localSun, const Matrix& world, float alpha);

    u32 m_counts[kBatches] = {};
    FakeShadowVertex m_vertices[kBatches][kCapacity * kVerticesPerQuad] = {};
    VertexDeclarationBase* m_declaration = nullptr;
    // The two batches, then the lightmap composition.
    RenderingPipelineStateBase* m_states[kBatches + 1] = {};
};

FakeShadowBatch& GetFakeShadowBatch();
