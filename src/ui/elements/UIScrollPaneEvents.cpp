// The scroll pane's game side of input: the presses it holds back from the
// elements inside, the touches it tracks, the drag steps it posts and the
// two-finger pinch.
//
// A press on an element inside the pane is filtered out and kept; the pane
// takes the touch itself (and with it the drag). When the touch ends
// without a drag, the kept press is handed to its element, followed by a
// release, so the element clicks. While the content still moves a tap only
// stops it, unless the pane clicks while scrolling. An element whose extra
// flags forbid drags (kExtraFlagNoDrag) is exempt: it gets its events
// directly.
#include "core/clock/EngineClock.h"
#include "input/InputManager.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UIScrollPaneCommands.h"

#include <algorithm>

namespace
{
bool IsHeldBackKind(u32 kind)
{
    return kind == UIEVENT_MOUSEDOWN || kind == UIEVENT_MOUSEUP || kind == UIEVENT_DRAGBEGIN ||
           kind == UIEVENT_DRAGEND;
}

// Without an input object there are no taps.
bool IsTapActive(u32 tapId)
{
    const InputManager* input = GetGameInputManager();
    return input != nullptr && input->IsTapActive(tapId);
}

Vector TapPosition(u32 tapId)
{
    const InputManager* input = GetGameInputManager();
    if (input == nullptr)
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    return input->GetTap(tapId, nullptr, nullptr, nullptr, nullptr, nullptr);
}

float TapDistance(u32 first, u32 second)
{
    return (TapPosition(first) - TapPosition(second)).Length3();
}
} // namespace

bool UIScrollPane::IsExemptTarget(const UIElement* target) const
{
    return target == nullptr || (target->GetExtraFlags() & kExtraFlagNoDrag) != 0;
}

bool UIScrollPane::IsIdleOrClickable() const
{
    return m_clickWhileScrolling || GetMotionState() == kMotionIdle;
}

void UIScrollPane::CaptureModal(UIEventData& event)
{
    UIElement::CaptureModal(event);
    if (IsHeldBackKind(event.kind) && !IsExemptTarget(event.info.element))
        event.dispatchFlags |= UIEventData::kFilterFirst;
}

bool UIScrollPane::FilterEvent(UIEventData& event)
{
    const bool answer = UIElement::FilterEvent(event);
    if (event.dispatchFlags & UIEventData::kStop)
        return false;
    UIElement* target = event.info.element;
    if (IsExemptTarget(target))
        return answer;
    bool consumed = false;
    switch (event.kind)
    {
    case UIEVENT_MOUSEDOWN:
        consumed = true;
        if (!HasHeldPress() && !m_dragged && IsIdleOrClickable())
        {
            m_savedPress = event;
            m_savedPressTarget = target;
        }
        break;
    case UIEVENT_MOUSEUP:
        // The release of a press being handed over was decided on when the
        // touch ended: a motion state published since then must not keep
        // the element pressed.
        if (m_redelivering)
            consumed = target == this;
        else
            consumed = m_dragged || !IsIdleOrClickable();
        break;
    case UIEVENT_DRAGBEGIN:
    case UIEVENT_DRAGEND:
        consumed = true;
        break;
    default:
        break;
    }
    if (consumed)
    {
        event.dispatchFlags |= UIEventData::kStop;
        // The pane's own event is then handled here and goes no further.
        if (target == this)
            event.dispatchFlags |= UIEventData::kHandleWithoutBubbling;
    }
    return answer;
}

bool UIScrollPane::HandleEvent(UIEventData& event)
{
    SafePointer<UIElement> self(this);
    bool handled = false;
    // The events of a held press being handed over (its press bubbling up,
    // its release) are the element's; the pane's own touch bookkeeping
    // already saw this touch end.
    if (!m_redelivering)
    {
        switch (event.kind)
        {
        case UIEVENT_MOUSEDOWN:
            handled = HandleTouchDown(event);
            break;
        case UIEVENT_MOUSEUP:
            handled = true;
            if (!HandleTouchUp(event))
                return true;
            break;
        case kUIEventPointerMove:
            HandleTouchMove(event);
            break;
        case UIEVENT_DRAGEND:
            m_dragged = false;
            break;
        default:
            break;
        }
    }
    if (!self)
        return handled;
    const bool baseHandled = UIElement::HandleEvent(event);
    return handled || baseHandled;
}

bool UIScrollPane::HandleTouchDown(const UIEventData& event)
{
    const u32 tapId = event.info.tapId;
    if (!m_touchZoom)
    {
        m_taps[0] = tapId;
        PostCommand(kUIScrollPaneTouchDown);
        return true;
    }
    // The same touch heard twice is still one touch.
    for (i32 i = 0; i < m_tapCount; ++i)
    {
        if (m_taps[i] == tapId)
            return true;
    }
    if (m_tapCount == 0)
    {
        m_taps[0] = tapId;
        m_tapCount = 1;
        PostCommand(kUIScrollPaneTouchDown);
    }
    else if (m_tapCount == 1)
    {
        m_taps[1] = tapId;
        m_tapCount = 2;
        RegisterForScreenUpdate();
        m_pinching = true;
        m_pinchStartDistance = TapDistance(m_taps[0], m_taps[1]);
        m_pinchStartZoom = m_requestedZoom;
        // Two fingers are a pinch, not a tap: the press the first one held
        // back is no longer handed on, however the fingers leave.
        ForgetHeldPress();
        PostCommand(kUIScrollPanePinchStart);
    }
    return true;
}

bool UIScrollPane::HandleTouchUp(const UIEventData& event)
{
    const u32 tapId = event.info.tapId;
    if (!m_touchZoom)
    {
        if (m_taps[0] == tapId)
            m_taps[0] = 0;
    }
    else
    {
        const bool wasPinch = m_tapCount == 2;
        i32 removed = 0;
        for (i32 i = 0; i < m_tapCount - removed;)
        {
            if (m_taps[i] == tapId || !IsTapActive(m_taps[i]))
            {
                RemoveTapAt(i);
                ++removed;
            }
            else
            {
                ++i;
            }
        }
        // Only a touch of the pinch ends it: a stray release does not.
        if (wasPinch && removed > 0)
        {
            PostCommand(kUIScrollPanePinchEnd);
            _EndPinch();
        }
        m_tapCount -= removed;
    }
    if ((m_touchZoom && m_tapCount != 0) || m_taps[0] != 0)
        return true;

    if (HasHeldPress() && !m_dragged && IsIdleOrClickable())
    {
        SafePointer<UIElement> self(this);
        RedeliverHeldPress();
        if (!self)
            return false;
    }
    ForgetHeldPress();
    PostCommand(kUIScrollPaneRelease);
    return true;
}

void UIScrollPane::RedeliverHeldPress()
{
    SafePointer<UIElement> self(this);
    SafePointer<UIElement> target(m_savedPressTarget);
    UIEventData press = m_savedPress;
    press.dispatchFlags |= UIEventData::kSkipAncestorPass;
    m_redelivering = true;
    ForgetHeldPress();
    if (UIElement* element = target.Get())
        element->DispatchEvent(press);
    if (!self)
        return;
    if (UIElement* element = target.Get())
        element->ConsumeMouseUp(kUINoTap, kUINoTap);
    if (!self)
        return;
    m_redelivering = false;
}

void UIScrollPane::ForgetHeldPress()
{
    m_savedPress = UIEventData();
    m_savedPressTarget = nullptr;
}

void UIScrollPane::HandleTouchMove(const UIEventData& event)
{
    const u32 tapId = event.info.tapId;
    if (m_touchZoom && m_tapCount == 1 && m_taps[0] == tapId)
        OnDrag(TapPosition(tapId), event.info.tapSource, tapId);
}

bool UIScrollPane::OnDrag(const Vector& position, u32 tapSource, u32 tapId)
{
    (void)tapSource;
    if (tapId != m_taps[0])
        return true;
    if (m_pinching)
    {
        m_dragged = false;
        return true;
    }
    m_dragged = true;
    BeginCommand(&UIScrollPane::_OnRenderCommand, kUIScrollPaneDrag, RenderTaskWriter::kVectorBytes)
        .Write(position);
    return true;
}

void UIScrollPane::Update()
{
    for (i32 i = 0; i < m_tapCount;)
    {
        if (IsTapActive(m_taps[i]))
        {
            ++i;
            continue;
        }
        RemoveTapAt(i);
        --m_tapCount;
        _EndPinch();
    }
    if (m_tapCount < 2)
    {
        _EndPinch();
        return;
    }
    const Vector first = TapPosition(m_taps[0]);
    const Vector second = TapPosition(m_taps[1]);
    const float spread = (first - second).Length3() - m_pinchStartDistance;
    const float zoom = m_pinchStartZoom + 2.0f * spread;
    Vector centre = (first + second) * 0.5f;
    // w 0: the pinch zooms about the pane's centre.
    centre.w = 0.0f;
    Zoom(zoom, centre, GetEngineClock().GetStepLength());
}

void UIScrollPane::_EndPinch()
{
    m_pinching = false;
    UnregisterFromScreenUpdate();
    if (m_tapCount == 2)
        PostCommand(kUIScrollPaneTouchDown);
}

void UIScrollPane::RemoveTapAt(i32 index)
{
    for (i32 i = index; i + 1 < kMaxTaps; ++i)
        m_taps[i] = m_taps[i + 1];
    m_taps[kMaxTaps - 1] = 0;
}
