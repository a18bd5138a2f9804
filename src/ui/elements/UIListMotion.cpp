// The render side of lists: the copies the commands keep, and the motion of
// the content (drag, fling, spring-back) on the render thread's frame clock.
//
// Motion states: idle (0) -> dragging (1) on the first drag step; any state
// -> flinging (2) on a release; flinging -> stopping (4) on a touch;
// flinging -> springing back (3) when the fling runs out or is refused;
// springing back -> stopping once settled; stopping -> idle at the next
// frame. Each change is published for the main thread's filter.
#include "rendercore/RenderTaskStream.h"
#include "ui/UIRenderClock.h"
#include "ui/elements/UIList.h"

#include <cmath>

namespace
{
// A fling speed is the last drag movement over the time it took, scaled:
// moves shorter than this are not timed.
constexpr float kShortestStep = 0.0001f;
constexpr float kFlingScale = 10.0f;
// The part of the distance to the end that one spring-back step closes, and
// how near the end counts as there.
constexpr float kSpringRate = 0.05f;
constexpr float kSettledDistance = 1.0f;
} // namespace

void UIList::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIList*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIList::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    switch (kind)
    {
    case kCommandContent:
        m_renderContent = reader.ReadPointer<UIElement>();
        return;
    case kCommandFixedEntry:
        m_renderFixedEntry = reader.ReadPointer<UIElement>();
        m_renderFixedActionFlags = reader.Read<u32>();
        return;
    case kCommandTotalLength:
        m_renderTotalLength = reader.Read<float>();
        return;
    case kCommandEntryCount:
        m_renderEntryCount = reader.Read<i32>();
        return;
    case kCommandFixedIndex:
        m_renderFixedIndex = reader.Read<i32>();
        return;
    case kCommandVisibleCount:
        m_renderVisibleCount = reader.Read<i32>();
        return;
    case kCommandOffset:
        m_renderOffset = reader.Read<float>();
        return;
    case kCommandTouch:
        m_stamp = UIRenderClock::_Now();
        if (m_motionState == kMotionFlinging)
            SetMotionState(kMotionStopping);
        return;
    case kCommandDragStep:
        DragStep(reader.Read<Vector>());
        return;
    case kCommandRelease:
    {
        const float now = UIRenderClock::_Now();
        m_stepTime = now - m_stamp;
        m_stamp = now;
        _StartFling();
        return;
    }
    default:
        UIElement::_ExecuteRenderCommand(kind, reader);
        return;
    }
}

void UIList::SetMotionState(i32 state)
{
    m_motionState = state;
    m_publishedMotionState.store(state, std::memory_order_release);
}

void UIList::DragStep(const Vector& position)
{
    switch (m_motionState)
    {
    case kMotionDragging:
    {
        const float delta = (position.y - m_lastDragPosition.y) * m_pixelScale;
        if (delta > 0.0f)
            ScrollTowardsStart(delta);
        else
            ScrollTowardsEnd(delta);
        break;
    }
    case kMotionIdle:
    case kMotionSpringingBack:
        // The first step of a drag only marks where it starts.
        SetMotionState(kMotionDragging);
        m_speed = 0.0f;
        m_lastDelta = 0.0f;
        m_direction = 0;
        break;
    default:
        // A fling that a touch is stopping holds the content until the
        // next frame.
        break;
    }
    m_lastDragPosition = position;
}

void UIList::_RenderScrollBy(float delta)
{
    m_renderOffset += delta;
    if (m_renderContent != nullptr)
        m_renderContent->_SetRenderPosition(Vector(0.0f, m_renderOffset, 0.0f, 1.0f));
    if (m_renderFixedEntry != nullptr)
        _RenderUpdateFixedEntry();
    m_lastDelta = delta;
}

bool UIList::ScrollTowardsStart(float delta)
{
    if (m_renderOffset - m_overscroll > 0.0f)
    {
        m_settled = false;
        return false;
    }
    _RenderScrollBy(delta);
    return true;
}

bool UIList::ScrollTowardsEnd(float delta)
{
    const float listHeight = RenderState().size.y;
    const float beyondEnd = std::fmax(m_renderTotalLength - listHeight, 0.0f);
    if (beyondEnd + m_renderOffset + m_overscroll >= 0.0f)
    {
        _RenderScrollBy(delta);
        return true;
    }
    m_settled = false;
    return false;
}

void UIList::_StartFling()
{
    float speed = m_stepTime > kShortestStep ? m_lastDelta * kFlingScale / m_stepTime : 0.0f;
    if (!std::isfinite(speed))
        speed = 0.0f;
    m_direction = speed > 0.0f ? 1 : -1;
    if (std::fabs(speed) > m_maxSpeed)
        speed = static_cast<float>(m_direction) * m_maxSpeed;
    m_speed = speed;
    m_startSpeed = std::fabs(speed);
    SetMotionState(kMotionFlinging);
}

void UIList::SpringBack()
{
    if (m_settled || m_renderTotalLength <= 0.0f)
        return;
    m_settled = true;
    if (m_renderOffset > 0.0f)
    {
        _RenderScrollBy(-kSpringRate * m_renderOffset);
        m_settled = m_renderOffset < kSettledDistance;
        return;
    }
    const float gap = m_renderOffset + m_renderTotalLength - RenderState().size.y;
    if (gap < 0.0f)
    {
        _RenderScrollBy(-kSpringRate * gap);
        m_settled = std::fabs(gap) < kSettledDistance;
    }
}

void UIList::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    (void)anchoredMatrix;
    (void)color;
    (void)parity;
    switch (m_motionState)
    {
    case kMotionFlinging:
    {
        const float now = UIRenderClock::_Now();
        const float dt = now - m_stamp;
        m_stepTime = dt;
        // The speed falls by its starting value per second: a fling stops
        // within one second.
        m_speed -= dt * m_startSpeed * static_cast<float>(m_direction);
        m_stamp = now;
        bool moved = false;
        if (static_cast<float>(m_direction) * m_speed > 0.0f)
        {
            const float step = m_speed * dt;
            moved = step <= 0.0f ? ScrollTowardsEnd(step) : ScrollTowardsStart(step);
        }
        if (!moved)
            SetMotionState(kMotionSpringingBack);
        return;
    }
    case kMotionSpringingBack:
        SpringBack();
        if (m_settled)
            SetMotionState(kMotionStopping);
        return;
    case kMotionStopping:
        m_speed = 0.0f;
        m_lastDelta = 0.0f;
        m_direction = 0;
        SetMotionState(kMotionIdle);
        return;
    default:
        return;
    }
}
