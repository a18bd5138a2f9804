#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/RenderingContextBase.h"

class Entity;
class EntityTemplate;

// Creation flags the base reads.
inline constexpr u32 kContextCreationNoGrid = kRenderFlagNotInGrid;
inline constexpr u32 kContextCreationCastsShadows = kRenderFlagCastsShadows;
inline constexpr u32 kContextCreationDrawVariant2 = 0x4;
inline constexpr u32 kContextCreationProbeLighting = kRenderFlagProbeLighting;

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
// order; the render thread keeps it in the cells of the renderer's
// shadow-caster grid and draws it. Kinds with something to draw derive from
// it and override the drawing slots of RenderingContextBase.
//
// Threads: construction and the Post* operations on the main thread; every
// other operation on the render thread. After Destroy the main thread must
// not touch the context again: the render thread deletes it.
class EntityRenderingContext : public RenderingContextBase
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

    // Posts the release command; the render thread deletes the context.
    void Destroy() override;
    // Render thread: deletes the context.
    void ReleaseSelf() override;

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
    // The world matrix, or, when the face camera mode is not 0, the matrix
    // facing the render camera: what the draw entry points (_Render,
    // _RenderFakeShadow) hand to Draw / DrawFakeShadow. Render thread.
    Matrix GetDrawMatrix() const override;

    // ---- Copied state (the renderer's part is in RenderingContextBase) ----

    u32 GetDrawVariant() const { return m_drawVariant; }
    u32 GetFaceCameraMode() const { return m_faceCameraMode; }
    float GetFaceCameraOffset() const { return m_faceCameraOffset; }
    const Vector& GetWireframeColor() const { return m_wireframeColor; }
    float GetScaleFactor() const { return m_scaleFactor; }
    // First column, first row, end column, end row; -1 each while in no cell.
    const i32* GetGridRect() const { return m_gridRect; }
    u32 GetEntityId() const { return m_entityId; }
    u32 GetRandomId() const { return m_randomId; }
    u32 GetCategory() const { return m_category; }
    const Vector& GetLinearColorMultiplier() const { return m_linearColorMultiplier; }

protected:
    // A deferred call to the base handler for this context, with `dataBytes`
    // of data after the context, which the caller writes.
    RenderTaskWriter BeginCommand(u32 subCommand, u32 dataBytes);
    void SetCategory(u32 category) { m_category = category; }

private:
    void LeaveGridCells();

    u32 m_drawVariant = 0;
    u32 m_faceCameraMode = 0;
    float m_faceCameraOffset = 0.0f;
    Vector m_wireframeColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_scaleFactor = 1.0f;
    i32 m_gridRect[4] = {-1, -1, -1, -1};
    u32 m_entityId = 0;
    u32 m_randomId = 0;
    u32 m_category = 0;
    Vector m_linearColorMultiplier{1.0f, 1.0f, 1.0f, 1.0f};
};
