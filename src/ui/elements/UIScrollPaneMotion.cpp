// The scroll pane's render side: its commands, the drag, the fling, the
// rules that keep the content at its border, the spring-back, and the
// per-frame step that Render runs. Render thread only.
#include "rendercore/RenderTaskStream.h"
#include "ui/UIRenderClock.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UIScrollPaneCommands.h"

#include <algorithm>
#include <cmath>

namespace
{
// Moves whose squared length exceeds this (about 3162 units) are faults.
constexpr float kMaxMoveSquared = 1e7f;
// How far the content's edge may be inside the pane before the elastic
// border refuses to pull it further.
constexpr float kElasticLimit = 25.0f;
// Units the content scrolls per wheel step.
constexpr float kWheelStep = 40.0f;
// Velocity decay per 1/300 s.
constexpr float kDecayBase = 0.98f;
constexpr float kDecaySteps = 300.0f;
// A fling whose squared velocity falls below this has died out.
constexpr float kFlingRestSquared = 0.001f;
// Frames shorter than this give no velocity sample.
constexpr float kMinFrameSeconds = 0.0001f;
// Share of the distance to its rest the spring-back covers per second.
constexpr float kSpringRate = 3.0f;
// The most of that distance one frame covers, however long it is.
constexpr float kMaxSpringShare = 0.5f;

float Decay(float frameSeconds)
{
    return std::pow(kDecayBase, kDecaySteps * frameSeconds);
}
} // namespace

void UIScrollPane::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIScrollPane*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIScrollPane::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kUIScrollPaneMeasure:
        // A drag in progress keeps the pointer's last position: its next
        // step is measured from there, not from the origin (which would
        // throw the content by the pointer's whole distance from it).
        if (m_motion.motionState != kMotionDragging)
            m_motion.lastDragPosition = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        _MeasureContent();
        return;
    case kUIScrollPaneTouchDown:
    {
        // Content at rest may still show the speed of a move made at once
        // (a focus or scroll request): a touch starts from rest, so that
        // its release throws the content only with the speed of its drag.
        const bool atRest = m_motion.motionState == kMotionIdle || m_motion.motionState == kMotionStopping;
        _StopMotion();
        if (atRest)
        {
            m_motion.velocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
            m_motion.previousOffset = m_motion.scrollOffset;
        }
        return;
    }
    case kUIScrollPanePinchStart:
        _SetMotionState(kMotionStopping);
        m_motion.flingVelocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    case kUIScrollPaneRelease:
        _StartFling();
        return;
    case kUIScrollPanePinchEnd:
        _SetMotionState(kMotionStopping);
        return;
    case kUIScrollPaneDrag:
        _DragTo(reader.Read<Vector>());
        return;
    case kUIScrollPaneSetBorder:
        m_motion.scrollBorder = reader.Read<float>();
        return;
    case kUIScrollPaneFocus:
        _FocusOn(reader.ReadPointer<UIElement>());
        return;
    case kUIScrollPaneShow:
        _ShowElement(reader.ReadPointer<UIElement>());
        return;
    case kUIScrollPaneReset:
        _StopMotion();
        _MoveContent(-m_motion.scrollOffset, true);
        return;
    case kUIScrollPaneWheel:
    {
        const float delta = reader.Read<float>();
        _StopMotion();
        _ScrollContent(Vector(0.0f, kWheelStep * delta, 0.0f, 1.0f));
        _StartFling();
        return;
    }
    case kUIScrollPaneZoom:
    {
        const Vector point = reader.Read<Vector>();
        const float zoom = reader.Read<float>();
        const float seconds = reader.Read<float>();
        reader.Read<u64>();
        _RequestZoom(point, zoom, seconds);
        return;
    }
    case kUIScrollPaneScrollBy:
        _ScrollContent(reader.Read<Vector>());
        return;
    default:
        break;
    }
    if (kind >= kUIScrollPaneCommandFirst && kind < kUIScrollPaneCommandEnd)
        return;
    UIElement::_ExecuteRenderCommand(kind, reader);
}

void UIScrollPane::_SetMotionState(i32 state)
{
    m_motion.motionState = state;
    m_publishedMotionState.store(state, std::memory_order_release);
}

void UIScrollPane::_MeasureContent()
{
    Vector low;
    Vector high;
    GetChildrenBounds(low, high, UIFLAG_TRANSPARENT);
    // Without content to measure the bounds are empty at the origin, not
    // the infinite box the query starts from.
    if (low.x > high.x || low.y > high.y)
    {
        low = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        high = low;
    }
    const float border = m_motion.scrollBorder;
    m_motion.contentMin = Vector(low.x - border, low.y - border, low.z, low.w);
    m_motion.contentMax = Vector(high.x + border, high.y + border, high.z, high.w);
}

void UIScrollPane::_StopMotion()
{
    UIScrollPaneMotion& m = m_motion;
    if (m.motionState == kMotionFlinging)
    {
        m.flingVelocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        m.velocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        m.previousOffset = m.scrollOffset;
        _SetMotionState(kMotionStopping);
    }
    else if (m.motionState == kMotionSpringingBack)
    {
        m.settled = true;
        m.settlingX = false;
        m.settlingY = false;
        _SetMotionState(kMotionStopping);
    }
}

void UIScrollPane::_DragTo(const Vector& position)
{
    UIScrollPaneMotion& m = m_motion;
    if (m.motionState == kMotionDragging)
    {
        const Vector moved = position - m.lastDragPosition;
        _ScrollContent(Vector::Mul4(Vector::Mul4(m_scrollMask, m_pointerScale), moved));
    }
    else if (m.motionState == kMotionIdle || m.motionState == kMotionSpringingBack)
    {
        _SetMotionState(kMotionDragging);
        m.flingVelocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    }
    m.lastDragPosition = position;
}

void UIScrollPane::_StartFling()
{
    m_motion.flingVelocity = m_motion.velocity;
    _SetMotionState(m_motion.flingVelocity.Length3() > 0.0f ? kMotionFlinging : kMotionStopping);
}

void UIScrollPane::_MoveContent(const Vector& delta, bool forced)
{
    // A step that is not finite is refused as a long one is.
    if (!forced && !(delta.LengthSquared3() <= kMaxMoveSquared))
        return;
    const Vector step(delta.x * m_scrollMask.x, delta.y * m_scrollMask.y, 0.0f, 0.0f);
    UIScrollPaneMotion& m = m_motion;
    m.scrollOffset += step;
    m.contentMin += step;
    m.contentMax += step;
    for (UIElement* child = RenderState().firstChild; child; child = child->RenderState().nextSibling)
        child->_SetRenderPosition(child->RenderState().position + step);
}

bool UIScrollPane::_ScrollContent(const Vector& delta)
{
    const bool scrollsX = m_scrollMask.x == 1.0f;
    const bool scrollsY = m_scrollMask.y == 1.0f;
    bool goesOn = true;
    if (!m_disableScrollBorder)
    {
        if (scrollsX)
            goesOn = _ElasticScrollX(delta.x) && goesOn;
        if (scrollsY)
            _ElasticScrollY(delta.y);
        return goesOn;
    }
    if (scrollsX)
        _HardScroll(0, delta.x);
    if (scrollsY)
        _HardScroll(1, delta.y);
    return true;
}

bool UIScrollPane::_ElasticScrollX(float dx)
{
    UIScrollPaneMotion& m = m_motion;
    const float overhang = m.contentMax.x - RenderState().size.x;
    bool allowed = true;
    if (overhang <= -kElasticLimit)
        allowed = dx > 0.0f;
    else if (m.contentMin.x > kElasticLimit)
        allowed = dx < 0.0f;
    if (!allowed)
    {
        m.settlingX = true;
        m.settled = false;
        return false;
    }
    _MoveContent(Vector(dx, 0.0f, 0.0f, 1.0f), false);
    return true;
}

void UIScrollPane::_ElasticScrollY(float dy)
{
    UIScrollPaneMotion& m = m_motion;
    const float contentHeight = m.contentMax.y - m.contentMin.y;
    if (m.scrollOffset.y + contentHeight > RenderState().size.y && dy < 0.0f)
        _MoveContent(Vector(0.0f, dy, 0.0f, 1.0f), false);
    if (m.scrollOffset.y < 0.0f && dy > 0.0f)
        _MoveContent(Vector(0.0f, dy, 0.0f, 1.0f), false);
}

void UIScrollPane::_HardScroll(i32 axis, float delta)
{
    // The content keeps the pane's origin between its edges on the axis.
    const float low = m_motion.contentMin[axis];
    const float high = m_motion.contentMax[axis];
    if (high > 0.0f && low > 0.0f)
    {
        if (delta >= 0.0f)
            return;
        delta = std::max(delta, -high);
    }
    else if (high > 0.0f)
    {
        delta = std::min(std::max(delta, -high), -low);
    }
    else
    {
        if (delta <= 0.0f)
            return;
        delta = std::min(delta, -low);
    }
    Vector step(0.0f, 0.0f, 0.0f, 1.0f);
    step[axis] = delta;
    _MoveContent(step, false);
}

void UIScrollPane::_SpringBack(float frameSeconds)
{
    UIScrollPaneMotion& m = m_motion;
    const bool scrollsX = m_scrollMask.x == 1.0f;
    if (m.settlingX && !m.settled && scrollsX)
    {
        // At most half the distance per frame: a long frame must neither
        // throw the content past its rest nor land content narrower than
        // the pane exactly on its left edge, from where the other edge's
        // rule pulls it back across, frame after frame.
        const float rate = std::min(kSpringRate * frameSeconds, kMaxSpringShare);
        const float overhang = m.contentMax.x - RenderState().size.x;
        const float left = m.contentMin.x;
        bool stillOut = false;
        if (left <= 0.0f && overhang < 0.0f)
        {
            _MoveContent(Vector(-rate * overhang, 0.0f, 0.0f, 1.0f), false);
            stillOut = overhang <= -1.0f;
        }
        else if (left > 0.0f)
        {
            _MoveContent(Vector(-rate * left, 0.0f, 0.0f, 1.0f), false);
            stillOut = left >= 1.0f;
        }
        m.settlingX = stillOut;
    }
    // A pane that does not scroll horizontally has nothing to settle.
    if (!scrollsX || !m.settlingX)
        m.settled = true;
}

void UIScrollPane::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    (void)anchoredMatrix;
    (void)color;
    (void)parity;
    UIScrollPaneMotion& m = m_motion;
    const float dt = UIRenderClock::_FrameLength();

    if (dt > kMinFrameSeconds)
    {
        const Vector sample = (m.scrollOffset - m.previousOffset) * (1.0f / dt);
        if (sample.LengthSquared3() > m.velocity.LengthSquared3() || Vector::Dot3(m.velocity, sample) < 0.0f)
        {
            m.velocity = sample;
        }
        else
        {
            const float keep = Decay(dt);
            m.velocity = sample * (1.0f - keep) + m.velocity * keep;
        }
        m.previousOffset = m.scrollOffset;
    }

    _StepZoom();

    if (m.motionState == kMotionFlinging)
    {
        const Vector step = m.flingVelocity * dt;
        m.flingVelocity *= Decay(dt);
        const bool goesOn = _ScrollContent(step);
        if (!goesOn || m.flingVelocity.LengthSquared3() < kFlingRestSquared)
        {
            m.flingVelocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
            _SetMotionState(m_disableScrollBorder ? kMotionStopping : kMotionSpringingBack);
        }
    }
    if (m.motionState == kMotionSpringingBack)
    {
        if (!m_disableScrollBorder)
            _SpringBack(dt);
        if (m.settled)
            _SetMotionState(kMotionStopping);
    }
    if (m.motionState == kMotionStopping)
    {
        m.flingVelocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
        _SetMotionState(kMotionIdle);
    }
}
