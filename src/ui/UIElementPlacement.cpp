// Placement operations of the render side: tooltips at the pointer, elements
// at a projected world point (the screen's entity tracking), and the bar
// between two elements. Render thread only.
#include "renderer/VornexRenderer.h"
#include "ui/UIElement.h"
#include "ui/UIFrameState.h"
#include "ui/UIScreen.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPlacementDegreesPerRadian = 57.29577951308232f;
// Below this w a projected point counts as lying in the eye plane.
constexpr float kPlacementSmallestW = 0.0001f;
// How far outside the canvas a health bar may stand before it is hidden.
constexpr float kHealthBarMargin = 60.0f;

// The point of the parent's plane (z = 0) that `toClip` projects onto the
// normalised device point (x, y): the eye ray through the point, taken back
// through the inverse and met with the plane.
Vector IntoParentPlane(const Matrix& toClip, float x, float y)
{
    Matrix fromClip;
    fromClip.Inverse(toClip);
    Vector nearPoint(x, y, 0.0f, 1.0f);
    Vector farPoint(x, y, 1.0f, 1.0f);
    nearPoint.TransformHomogen(fromClip);
    farPoint.TransformHomogen(fromClip);
    const float dz = nearPoint.z - farPoint.z;
    if (dz == 0.0f)
        return Vector(nearPoint.x, nearPoint.y, 0.0f, 1.0f);
    const float t = nearPoint.z / dz;
    return Vector(nearPoint.x + (farPoint.x - nearPoint.x) * t, nearPoint.y + (farPoint.y - nearPoint.y) * t,
                  0.0f, 1.0f);
}
} // namespace

void UIElement::_PlaceAtPointer()
{
    const Vector& pointer = GetUIFrameState().pointer;
    float x = pointer.x;
    float y = pointer.y;
    // Flipped to the pointer's other side where it would reach the edge.
    if (x + m_render.size.x >= UIScreen::GetUIScreenWidth())
        x -= m_render.size.x;
    if (y + m_render.size.y >= UIScreen::GetUIScreenHeight())
        y -= m_render.size.y;
    _SetRenderPosition(Vector(x, y, pointer.z, pointer.w));
}

void UIElement::_PlaceAtProjectedPosition(const Vector& projected, float baseScale, u32 trackingFlags)
{
    constexpr u32 kHidden = UIElementRenderState::kRenderStateHiddenByPlacement;
    // Behind the eye: hidden, not placed.
    if (projected.w < 0.0f)
    {
        m_render.state |= kHidden;
        return;
    }
    m_render.state &= ~kHidden;

    const UIFrameState& frame = GetUIFrameState();
    const float w = std::max(projected.w, kPlacementSmallestW);
    float nx = projected.x / w;
    float ny = projected.y / w;

    if (trackingFlags & UIScreen::kTrackPerspectiveScale)
    {
        // The clamped w: a point in the eye plane must not scale to infinity.
        const float s = baseScale / w;
        _SetRenderScale(Vector(s, s, s, s));
    }

    // y downwards, as the canvas runs.
    ny = -ny;

    const bool rotates = (trackingFlags & UIScreen::kTrackRotateTowardsTarget) != 0;
    const bool borderOnly = (trackingFlags & UIScreen::kTrackBorderOnly) != 0;
    const bool anchorInCentre = (trackingFlags & UIScreen::kTrackAnchorInCenter) != 0;
    const bool staysOnScreen = (trackingFlags & UIScreen::kTrackStayOnScreen) != 0;
    const Vector& scale = m_render.scale;
    if ((staysOnScreen || borderOnly) && !anchorInCentre)
    {
        // The element's extent before and after its position (the stored
        // anchor is negated).
        float loX = -m_render.anchor.x * scale.x;
        float loY = -m_render.anchor.y * scale.y;
        float hiX = (m_render.size.x + m_render.anchor.x) * scale.x;
        float hiY = (m_render.size.y + m_render.anchor.y) * scale.y;
        if (rotates)
        {
            loX = loY = std::max(loX, loY);
            hiX = hiY = std::max(hiX, hiY);
        }
        const float unitX = 2.0f * frame.fitX / frame.canvasWidth;
        const float unitY = 2.0f * frame.fitY / frame.canvasHeight;
        const float minX = -1.0f + loX * unitX;
        const float maxX = 1.0f - hiX * unitX;
        const float minY = -1.0f + loY * unitY;
        const float maxY = 1.0f - hiY * unitY;
        const bool outside = nx < minX || nx > maxX || ny < minY || ny > maxY;
        if (outside)
        {
            if (borderOnly)
                m_render.state &= ~kHidden;
            // Pulled towards the centre along its ray to the first box edge.
            float t = 1.0f;
            if (nx > maxX)
                t = std::min(t, maxX / nx);
            if (nx < minX)
                t = std::min(t, minX / nx);
            if (ny > maxY)
                t = std::min(t, maxY / ny);
            if (ny < minY)
                t = std::min(t, minY / ny);
            t = std::max(t, 0.0f);
            nx *= t;
            ny *= t;
        }
        else if (borderOnly)
        {
            // Border markers show only for targets off the screen.
            m_render.state |= kHidden;
        }
    }

    if (rotates)
        _SetRenderRotation(Vector(0.0f, 0.0f, std::atan2(ny, nx) * kPlacementDegreesPerRadian, 1.0f));

    float x = 0.0f;
    float y = 0.0f;
    if ((trackingFlags & UIScreen::kTrackRelativeToParent) && m_render.parent != nullptr)
    {
        // The parent's plane through the chain of parent local matrices and
        // the UI camera; the point goes back with y upwards again.
        Matrix chain = Matrix::ONE;
        for (const UIElement* walk = m_render.parent; walk != nullptr; walk = walk->m_render.parent)
            chain.Mul(walk->m_render.localMatrix, chain);
        Matrix toClip;
        toClip.Mul(GetVornexRenderer().GetRenderCamera().GetViewProjection(), chain);
        const Vector point = IntoParentPlane(toClip, nx, -ny);
        x = point.x;
        y = point.y;
    }
    else
    {
        x = nx * 0.5f * frame.visibleWidth + 0.5f * frame.canvasWidth;
        y = ny * 0.5f * frame.visibleHeight + 0.5f * frame.canvasHeight;
    }

    if (anchorInCentre)
    {
        const float width = m_render.size.x * scale.x;
        const float height = m_render.size.y * scale.y;
        x -= (frame.canvasWidth - frame.visibleWidth + width) * 0.5f;
        y -= (frame.canvasHeight - frame.visibleHeight + height) * 0.5f;
        if (staysOnScreen)
        {
            m_render.state &= ~kHidden;
            x = std::clamp(x, 0.0f, std::max(0.0f, frame.visibleWidth - width));
            y = std::clamp(y, 0.0f, std::max(0.0f, frame.visibleHeight - height));
        }
    }

    _SetRenderPosition(Vector(x, y, 0.0f, 1.0f));

    if (trackingFlags & UIScreen::kTrackHealthBarMode)
    {
        const Vector& p = m_render.position;
        const bool away = p.x < -kHealthBarMargin || p.y < -kHealthBarMargin || p.z < -kHealthBarMargin ||
                          p.x > frame.canvasWidth + kHealthBarMargin ||
                          p.y > frame.canvasHeight + kHealthBarMargin;
        if (away)
            m_render.state |= kHidden;
        else
            m_render.state &= ~kHidden;
    }
}

void UIElement::_MorphIntoConnection(UIElement* a, UIElement* b)
{
    if (a == nullptr || b == nullptr)
        return;
    const Vector from = a->m_render.position;
    const Vector d = b->m_render.position - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    _ApplySize(Vector(length, m_render.size.y, m_render.size.z, m_render.size.w));
    _SetRenderRotation(Vector(0.0f, 0.0f, std::atan2(d.y, d.x) * kPlacementDegreesPerRadian, 0.0f));
    // The bar is centred on the line: moved by half its height along the
    // line's normal. Two elements at one place give no normal: no move.
    const float normalLength = std::sqrt(d.y * d.y + d.x * d.x);
    Vector position = from;
    if (normalLength > 0.0f)
    {
        const float half = m_render.size.y * 0.5f / normalLength;
        position.x += d.y * half;
        position.y += -d.x * half;
    }
    _SetRenderPosition(position);
}
