#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "scene/rendering/EntityRenderingContext.h"

class UIElement;

// The render thread's copy of an in-world UI entity: the root of the UI tree
// it draws (not owned: the entity releases the tree, always after it has
// dropped this context), the canvas scale from the template's "Size" and the
// entity's canvas edge offsets.
//
// The canvas, (0, 0) to Size in UI units (y downwards), covers the entity's
// local square from x = -1 to 1 (left to right) and z = 1 to -1 (top to
// bottom) on the plane y = 1 (canvas depth 0; depth Size.z reaches y = -1),
// so the entity's own placement moves, turns and scales it in the world.
//
// Threads as EntityRenderingContext.
class InGameUIEntityRenderingContext : public EntityRenderingContext
{
public:
    // Draw flag that switches the depth test off for the whole tree.
    static constexpr u32 kDrawFlagNoDepthTest = 0x4;

    InGameUIEntityRenderingContext(u32 entityId, Entity* entity, UIElement* element, const Vector& canvasSize,
                                   float edgeX, float edgeY);
    ~InGameUIEntityRenderingContext() override = default;

    // (2 / x, -2 / y, -2 / z, 1 / w) of the canvas size; a component that is
    // 0 (or not finite) gives 0 instead of an infinity, which would turn every
    // drawn point into NaN (a flat canvas has depth 0).
    static Vector CanvasScaleOf(const Vector& canvasSize);
    // The canvas matrix under the entity's world matrix (rows X, Y, Z, O):
    // rows scale.x X, scale.y Z, scale.z Y and O + Y - X + Z.
    static Matrix CanvasMatrix(const Matrix& world, const Vector& canvasScale);

    // Render thread: sets up the in-world UI frame with the scaled edge
    // offsets and draws the tree on the canvas matrix, depth-tested unless
    // `flags` has kDrawFlagNoDepthTest; the device's depth state is restored
    // afterwards.
    void Draw(const Matrix& world, void* out, u32 flags, u32 value) override;

    UIElement* GetElement() const { return m_element; }
    const Vector& GetCanvasScale() const { return m_canvasScale; }
    float GetEdgeX() const { return m_edgeX; }
    float GetEdgeY() const { return m_edgeY; }

private:
    UIElement* m_element;
    Vector m_canvasScale;
    float m_edgeX;
    float m_edgeY;
};
