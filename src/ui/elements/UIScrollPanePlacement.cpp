// The scroll pane's render-side placement of its content: zooming about a
// point, focusing on an element and scrolling an element into view. Render
// thread only.
#include "core/log/GameConsole.h"
#include "ui/UIRenderClock.h"
#include "ui/elements/UIScrollPane.h"

#include <cmath>

namespace
{
// Zoom animations ease out.
constexpr u32 kZoomInterpolation = INTERPOLATION_HALFSINE;

Time RenderNow()
{
    return Time::FromSeconds(static_cast<double>(UIRenderClock::_Now()));
}

bool IsFinitePoint(const Vector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

void UIScrollPane::_RequestZoom(const Vector& point, float zoom, float seconds)
{
    // A zoom of zero or below would collapse the content beyond recovery.
    if (!(zoom > 0.0f) || !std::isfinite(zoom))
        return;
    m_motion.zoomAnimation.Start(RenderNow(), zoom, seconds, kZoomInterpolation);
    m_motion.zoomCentre = point;
}

void UIScrollPane::_StepZoom()
{
    UIScrollPaneMotion& m = m_motion;
    const float zoom = m.zoomAnimation.GetValue(RenderNow());
    if (zoom == m.appliedZoom || !(zoom > 0.0f))
        return;
    const float ratio = zoom / m.appliedZoom;
    const Vector& size = RenderState().size;
    Vector centre(size.x * 0.5f, size.y * 0.5f, 0.0f, 1.0f);
    if (m.zoomCentre.w != 0.0f)
    {
        // The canvas point in the pane's own space: through the inverse of
        // the pane's placement up to the root.
        Matrix placement = RenderState().localMatrix;
        for (const UIElement* up = RenderState().parent; up; up = up->RenderState().parent)
            placement.Mul(up->RenderState().localMatrix, placement);
        Matrix toLocal;
        toLocal.Inverse(placement);
        Vector local;
        Vector::TransformPlane(local, toLocal, Vector(m.zoomCentre.x, m.zoomCentre.y, m.zoomCentre.z, 1.0f));
        if (IsFinitePoint(local))
            centre = local;
    }
    for (UIElement* child = RenderState().firstChild; child; child = child->RenderState().nextSibling)
    {
        const UIElementRenderState& render = child->RenderState();
        const Vector scale = render.scale;
        child->_SetRenderScale(Vector(scale.x * ratio, scale.y * ratio, scale.z * ratio, scale.w));
        const Vector position = render.position;
        const float keep = 1.0f - ratio;
        child->_SetRenderPosition(Vector(position.x + (centre.x - position.x) * keep,
                                         position.y + (centre.y - position.y) * keep, 0.0f, 1.0f));
    }
    m.appliedZoom = zoom;
    _MeasureContent();
}

bool UIScrollPane::_LocateInContent(const UIElement* element, bool topLeft, Vector& out) const
{
    if (element == nullptr || element == this)
        return false;
    Vector point(0.0f, 0.0f, 0.0f, 1.0f);
    const UIElement* walk = element;
    for (; walk != nullptr && walk != this; walk = walk->RenderState().parent)
    {
        const UIElementRenderState& render = walk->RenderState();
        // The stored anchor is negated: adding it moves from the element's
        // position to its rectangle's top-left corner.
        if (topLeft)
            point =
                Vector(point.x + render.anchor.x, point.y + render.anchor.y, point.z + render.anchor.z, 1.0f);
        point.Transform(render.localMatrix);
    }
    if (walk != this)
        return false;
    out = point;
    return true;
}

void UIScrollPane::_FocusOn(const UIElement* element)
{
    Vector origin;
    if (!_LocateInContent(element, false, origin))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Cannot focus ScrollPane on an element that is not its ancestor");
        return;
    }
    const Vector& size = RenderState().size;
    const Vector centre(size.x * 0.5f, size.y * 0.5f, 0.0f, 0.0f);
    _MoveContent(-(origin - centre), false);
}

void UIScrollPane::_ShowElement(const UIElement* element)
{
    Vector corner;
    if (!_LocateInContent(element, true, corner))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Cannot focus ScrollPane on an element that is not its ancestor");
        return;
    }
    const float paneHeight = RenderState().size.y;
    const float height = element->RenderState().size.y;
    if (corner.y >= 0.0f && corner.y + height < paneHeight)
        return;
    Vector move = corner;
    // An element below the pane's bottom edge comes up to meet it.
    if (corner.y + height >= paneHeight)
        move.y = corner.y - paneHeight + height;
    _MoveContent(-move, false);
}
