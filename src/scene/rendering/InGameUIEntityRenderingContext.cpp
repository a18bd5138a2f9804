#include "scene/rendering/InGameUIEntityRenderingContext.h"

#include "renderer/VornexRenderer.h"
#include "renderer/screen/KeptDepthStencilState.h"
#include "ui/UIElement.h"

#include <cmath>

namespace
{
// Depth states of the device's table: "less or equal" without writes (UI
// quads test against the scene but leave its depth alone), and off.
constexpr u32 kInWorldUIDepthTested = 2;
constexpr u32 kInWorldUIDepthOff = 0;

// The quad batches keep the faces that a y-down UI camera shows the right
// way round; under a scene camera that is the back of an unmirrored canvas.
// The canvas (y down) is mirrored on an unmirrored entity, so the tree is
// drawn with the flipped parity exactly when the canvas matrix mirrors: the
// canvas is seen from the side where it reads left to right, top to bottom.
u8 FrontFacingParity(const Matrix& canvas)
{
    const Vector& a = canvas[0];
    const Vector& b = canvas[1];
    const Vector& c = canvas[2];
    const float determinant =
        a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
    return determinant < 0.0f ? 1 : 0;
}

float InverseScale(float numerator, float size)
{
    if (size == 0.0f || !std::isfinite(size))
        return 0.0f;
    return numerator / size;
}
} // namespace

InGameUIEntityRenderingContext::InGameUIEntityRenderingContext(u32 entityId, Entity* entity,
                                                               UIElement* element, const Vector& canvasSize,
                                                               float edgeX, float edgeY)
    : EntityRenderingContext(entityId, entity, 0), m_element(element),
      m_canvasScale(CanvasScaleOf(canvasSize)), m_edgeX(edgeX), m_edgeY(edgeY)
{
}

Vector InGameUIEntityRenderingContext::CanvasScaleOf(const Vector& canvasSize)
{
    return Vector(InverseScale(2.0f, canvasSize.x), InverseScale(-2.0f, canvasSize.y),
                  InverseScale(-2.0f, canvasSize.z), InverseScale(1.0f, canvasSize.w));
}

Matrix InGameUIEntityRenderingContext::CanvasMatrix(const Matrix& world, const Vector& canvasScale)
{
    const Vector& x = world[0];
    const Vector& y = world[1];
    const Vector& z = world[2];
    const Vector& origin = world[3];
    Matrix canvas;
    canvas.Set(x * canvasScale.x, z * canvasScale.y, y * canvasScale.z, origin + y - x + z);
    return canvas;
}

void InGameUIEntityRenderingContext::Draw(const Matrix& world, void* out, u32 flags, u32 value)
{
    (void)out;
    (void)value;
    if (m_element == nullptr)
        return;
    UIElement::_BeginInWorldUIFrame(m_edgeX * m_canvasScale.x, m_edgeY * m_canvasScale.y);
    VornexRenderer& renderer = GetVornexRenderer();
    KeptDepthStencilState previous(renderer.GetDevice());
    renderer.SelectDepthStencilState(
        (flags & kDrawFlagNoDepthTest) != 0 ? kInWorldUIDepthOff : kInWorldUIDepthTested, 0);
    const Matrix canvas = CanvasMatrix(world, m_canvasScale);
    m_element->_RenderAndFlush(canvas, Vector(1.0f, 1.0f, 1.0f, 1.0f), FrontFacingParity(canvas),
                               UIElement::kAlignWithEdgeMatrices);
    previous.Restore();
}
