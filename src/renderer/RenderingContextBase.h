#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"
#include "renderer/lighting/LightProbeMap.h"

// Render flags of a context that the renderer reads.
inline constexpr u32 kRenderFlagNotInGrid = 0x1;
inline constexpr u32 kRenderFlagCastsShadows = 0x2;
inline constexpr u32 kRenderFlagProbeLighting = 0x20;

// What the renderer knows of a render-side copy of an entity: the fields its
// passes read and the operations they call. The scene's contexts derive from
// it (EntityRenderingContext); the renderer never sees the scene's classes.
//
// Threads: the main thread constructs a context and then only posts commands
// to it; every field and operation here belongs to the render thread.
class RenderingContextBase : public SafePointerRoot
{
public:
    explicit RenderingContextBase(u32 renderFlags) : m_creationFlags(renderFlags) {}
    // Leaves the renderer's scene lists, so that no list keeps a context
    // that is gone.
    ~RenderingContextBase() override;
    RenderingContextBase(const RenderingContextBase&) = delete;
    RenderingContextBase& operator=(const RenderingContextBase&) = delete;

    // ---- Virtual operations, in slot order ----

    // Main thread: hands the context to the render thread, which deletes it
    // (ReleaseSelf). The main thread must not touch it afterwards.
    virtual void Destroy() = 0;
    // The context's own local box, for kinds that compute their extent; the
    // base has none (false).
    virtual bool GetCurrentLocalBounds(BoundingBox4& out, u32 first, u32 second) const
    {
        (void)out;
        (void)first;
        (void)second;
        return false;
    }
    // Once per frame for contexts that animate on their own.
    virtual void Update() {}
    // Render thread: deletes the context.
    virtual void ReleaseSelf() { delete this; }
    // Render thread, shadow pass: draws the context's depth into the open
    // shadow map with the render camera the pass installed. `mirrored` is
    // the context's own mirrored flag, `flags` the pass's flags and
    // `inverseLightView` takes light space back to the world.
    virtual void DrawWithMirror(bool mirrored, u32 flags, const Matrix& inverseLightView)
    {
        (void)mirrored;
        (void)flags;
        (void)inverseLightView;
    }
    // The outline groups the context draws under `flags` (bit n: group n).
    virtual u32 GetDrawMask() const { return 0; }
    virtual void Draw(const Matrix& world, void* out, u32 flags, u32 value)
    {
        (void)world;
        (void)out;
        (void)flags;
        (void)value;
    }
    // Draws the context's outlines in the open pass; false when it has none.
    virtual bool DrawInCurrentPass(u32 flags)
    {
        (void)flags;
        return false;
    }
    // Adds the context's fake-shadow quads to the frame's batch.
    virtual void DrawFakeShadow(const Matrix& world, u32 argument)
    {
        (void)world;
        (void)argument;
    }
    // After the context's grid cells changed; nothing in the base.
    virtual void OnGridCellsUpdated() {}
    // The matrix the draw entry points hand to Draw and DrawFakeShadow: the
    // world matrix in the base.
    virtual Matrix GetDrawMatrix() const { return m_world; }

    // ---- The draw entry points of the renderer's passes ----

    // Stamps the current frame number on the context, then draws it with
    // `colour`, the render flags and the pass number (kScenePass*).
    void _Render(const Vector& colour, u32 flags, u32 pass);
    // The context's fake-shadow quads with its draw matrix.
    void _RenderFakeShadow(u32 flags);

    // ---- Render-side state ----

    const Matrix& GetWorldMatrix() const { return m_world; }
    const Matrix& GetInverseWorldMatrix() const { return m_inverseWorld; }
    const BoundingBox4& GetLocalBounds() const { return m_localBounds; }
    // The local bounds under the world matrix, as of the last placement
    // (empty before the first).
    const BoundingBox4& GetWorldBounds() const { return m_worldBounds; }
    // Before the first sampling: white cubes, zero gradients.
    const LightProbeLighting& GetProbeLighting() const { return m_probeLighting; }
    u32 GetRenderingPass() const { return m_renderingPass; }
    // The render flags (kRenderFlag* and the pass flags).
    u32 GetCreationFlags() const { return m_creationFlags; }
    bool CastsShadows() const { return (m_creationFlags & kRenderFlagCastsShadows) != 0; }
    // The entity's layer flags: a context whose flags share a bit with the
    // frame's render flags is left out of the shadow map.
    u32 GetBlockRenderingMask() const { return m_blockRenderingMask; }
    u8 GetMinimumQualityLevel() const { return m_minimumQualityLevel; }
    u8 GetLayer() const { return m_layer; }
    bool IsMirrored() const { return m_mirrored; }
    bool IsHidden() const { return m_hidden; }
    const Vector& GetColorMultiplier() const { return m_colorMultiplier; }
    float GetSortOffset() const { return m_sortOffset; }
    float GetCameraDistanceSortOffsetMultiplier() const { return m_cameraDistanceSortMultiplier; }
    u32 GetLastDrawnFrame() const { return m_lastDrawnFrame; }

protected:
    Matrix m_world = Matrix::ONE;
    Matrix m_inverseWorld = Matrix::ONE;
    BoundingBox4 m_localBounds = BoundingBox4::UNITCUBE3D;
    BoundingBox4 m_worldBounds = BoundingBox4::INVALID;
    LightProbeLighting m_probeLighting;
    u32 m_renderingPass = 1;
    u32 m_creationFlags = 0;
    u32 m_blockRenderingMask = 0;
    u8 m_minimumQualityLevel = 0;
    u8 m_layer = 0;
    bool m_mirrored = false;
    bool m_hidden = false;
    Vector m_colorMultiplier{1.0f, 1.0f, 1.0f, 1.0f};
    float m_sortOffset = 0.0f;
    float m_cameraDistanceSortMultiplier = 1.0f;
    u32 m_lastDrawnFrame = 0;
};
