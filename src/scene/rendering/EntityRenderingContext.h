#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/lighting/LightProbeMap.h"

class Entity;
class EntityTemplate;

// Creation flags the base reads.
inline constexpr u32 kContextCreationNoGrid = 0x1;
inline constexpr u32 kContextCreationDrawVariant2 = 0x4;
inline constexpr u32 kContextCreationProbeLighting = 0x20;

// Sub-commands of the base's deferred call (render task 39): the handler
// address, the sub-command, the context, then the data the table gives.
enum EntityRenderingContextCommand : u32
{
    kContextCommandRefreshPlacement = 0,   // none
    kContextCommandCopyPass = 1,           // other context (8, may be null)
    kContextCommandRelease = 2,            // none
    kContextCommandSetLocation = 3,        // world (64), inverse (64), mirrored (1), local bounds (32)
    kContextCommandSetLayer = 4,           // layer id (1)
    kContextCommandSetWireframeColor = 6,  // colour (16)
    kContextCommandSetColorMultiplier = 7, // colour (16)
    kContextCommandSetVisible = 8,         // visible (1)
};

// The render thread's copy of what it needs to cull, sort, light and draw an
// entity. The main thread builds it from the entity and from then on changes
// it only by posting commands, which the render thread applies in posting
// order; the render thread keeps it in the cells of the render grid and
// draws it. Kinds with something to draw derive from it.
//
// Threads: construction and the Post* operations on the main thread; every
// other operation on the render thread. After Destroy the main thread must
// not touch the context again: the render thread deletes it.
class EntityRenderingContext : public SafePointerRoot
{
public:
    // Copies the entity's drawing state (see the accessors). Without an
    // entity: identity matrices, the unit box, pass 1, layer 0, a fresh
    // random id, and the wireframe colour and sort offset of
    // `templateWithoutEntity` (white and 0 without one). Not in the grid
    // until the first placement command arrives.
    EntityRenderingContext(u32 entityId, Entity* entity, u32 creationFlags,
                           const EntityTemplate* templateWithoutEntity = nullptr);
    // Render thread: leaves every cell of the stored rectangle.
    ~EntityRenderingContext() override;
    EntityRenderingContext(const EntityRenderingContext&) = delete;
    EntityRenderingContext& operator=(const EntityRenderingContext&) = delete;

    // ---- Virtual operations, in slot order ----

    // Posts the release command; the render thread deletes the context.
    virtual void Destroy();
    // The context's own local box, for kinds that compute their extent; the
    // base has none (false).
    virtual bool GetCurrentLocalBounds(BoundingBox4& out, u32 first, u32 second) const;
    virtual void Update() {}
    // Render thread: deletes the context.
    virtual void ReleaseSelf();
    virtual void DrawWithMirror(const Matrix& world, u32 flags)
    {
        (void)world;
        (void)flags;
    }
    virtual u32 GetDrawMask() const { return 0; }
    virtual void Draw(const Matrix& world, void* out, u32 flags, u32 value)
    {
        (void)world;
        (void)out;
        (void)flags;
        (void)value;
    }
    virtual bool DrawInCurrentPass(u32 flags)
    {
        (void)flags;
        return false;
    }
    virtual void DrawFakeShadow(const Matrix& world, u32 argument)
    {
        (void)world;
        (void)argument;
    }
    virtual void OnGridCellsUpdated() {}

    // ---- Main thread: one command each ----

    void PostRefreshPlacement();
    void PostCopyPassFrom(const EntityRenderingContext* other);
    void PostSetLocation(const Matrix& world, const Matrix& inverse, bool mirrored,
                         const BoundingBox4& localBounds);
    void PostSetLayer(u8 layer);
    void PostSetWireframeColor(const Vector& colour);
    void PostSetColorMultiplier(const Vector& colour);
    // Posted with false when the entity is hidden and true when shown again.
    void PostSetVisible(bool visible);

    // ---- Render thread ----

    // The base handler: reads the context, then exactly the sub-command's
    // data, and applies it.
    static void ExecuteRenderCommand(u32 subCommand, RenderTaskReader& reader);
    // Brings the render-grid cells in line with the world box; nothing with
    // kContextCreationNoGrid. OnGridCellsUpdated follows in any case.
    void UpdateGridCells();
    // With kContextCreationProbeLighting, samples the scene's light-probe map
    // for the local bounds under the world matrix into the probe lighting
    // (kept while the box centre moved by no more than 0.1, unless `force`)
    // and answers whether the scene has a probe map (without one the
    // lighting is white). Without the flag nothing changes and `force` comes
    // back.
    bool UpdateLighting(bool force);
    // For renderer code that places a context itself.
    void SetWorldMatrix(const Matrix& world, bool mirrored);
    // The draw entry points: the world matrix, or the camera-facing matrix
    // when the face camera mode is not 0, passed to Draw / DrawFakeShadow.
    void _Render(void* out, u32 flags, u32 value);
    void _RenderFakeShadow(u32 argument);

    // ---- Copied state ----

    const Matrix& GetWorldMatrix() const { return m_world; }
    const Matrix& GetInverseWorldMatrix() const { return m_inverseWorld; }
    const BoundingBox4& GetLocalBounds() const { return m_localBounds; }
    // Before the first sampling: white cubes, zero gradients.
    const LightProbeLighting& GetProbeLighting() const { return m_probeLighting; }
    u32 GetRenderingPass() const { return m_renderingPass; }
    u32 GetCreationFlags() const { return m_creationFlags; }
    u32 GetBlockRenderingMask() const { return m_blockRenderingMask; }
    u32 GetDrawVariant() const { return m_drawVariant; }
    u8 GetMinimumQualityLevel() const { return m_minimumQualityLevel; }
    u8 GetLayer() const { return m_layer; }
    u32 GetFaceCameraMode() const { return m_faceCameraMode; }
    float GetFaceCameraOffset() const { return m_faceCameraOffset; }
    bool IsMirrored() const { return m_mirrored; }
    bool IsHidden() const { return m_hidden; }
    const Vector& GetColorMultiplier() const { return m_colorMultiplier; }
    const Vector& GetWireframeColor() const { return m_wireframeColor; }
    float GetScaleFactor() const { return m_scaleFactor; }
    // First column, first row, end column, end row; -1 each while in no cell.
    const i32* GetGridRect() const { return m_gridRect; }
    u32 GetEntityId() const { return m_entityId; }
    u32 GetRandomId() const { return m_randomId; }
    u32 GetCategory() const { return m_category; }
    float GetSortOffset() const { return m_sortOffset; }
    float GetCameraDistanceSortOffsetMultiplier() const { return m_cameraDistanceSortMultiplier; }
    u32 GetLastDrawnFrame() const { return m_lastDrawnFrame; }
    const Vector& GetLinearColorMultiplier() const { return m_linearColorMultiplier; }

protected:
    // A deferred call to the base handler for this context, with `dataBytes`
    // of data after the context, which the caller writes.
    RenderTaskWriter BeginCommand(u32 subCommand, u32 dataBytes);
    void SetCategory(u32 category) { m_category = category; }
    // The matrix the draw entry points hand on.
    Matrix ChooseDrawMatrix() const;

private:
    void LeaveGridCells();

    Matrix m_world = Matrix::ONE;
    Matrix m_inverseWorld = Matrix::ONE;
    BoundingBox4 m_localBounds = BoundingBox4::UNITCUBE3D;
    LightProbeLighting m_probeLighting;
    u32 m_renderingPass = 1;
    u32 m_creationFlags = 0;
    u32 m_blockRenderingMask = 0;
    u32 m_drawVariant = 0;
    u8 m_minimumQualityLevel = 0;
    u8 m_layer = 0;
    u32 m_faceCameraMode = 0;
    float m_faceCameraOffset = 0.0f;
    bool m_mirrored = false;
    bool m_hidden = false;
    Vector m_colorMultiplier{1.0f, 1.0f, 1.0f, 1.0f};
    Vector m_wireframeColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_scaleFactor = 1.0f;
    i32 m_gridRect[4] = {-1, -1, -1, -1};
    u32 m_entityId = 0;
    u32 m_randomId = 0;
    u32 m_category = 0;
    float m_sortOffset = 0.0f;
    float m_cameraDistanceSortMultiplier = 1.0f;
    u32 m_lastDrawnFrame = 0;
    Vector m_linearColorMultiplier{1.0f, 1.0f, 1.0f, 1.0f};
};
