/*
 * Runs a timed action from its place in an element's channel queue to its finish. The queue is a
 * doubly linked list threaded through the actions, with head and tail in the element's render
 * state; attaching and unlinking keep both ends right. Each step reads the action's clock, turns
 * elapsed time into progress and hands the eased value to Update.
 */
#include "ui/actions/UIAction.h"

#include "core/math/MathConstants.h"
#include "ui/UIElement.h"
#include "ui/actions/UIActionClocks.h"

#include <cmath>

UIAction::UIAction(float seconds, u32 flags, u32 channel)
    : m_channel(channel), m_duration(seconds), m_flags(flags)
{
}

UIAction::~UIAction()
{
    Unlink();
    m_element = nullptr;
}

bool UIAction::CanStart(UIElement* element)
{
    return element && (element->RenderState().flags & UIFLAG_HIDDEN) == 0;
}

void UIAction::Unlink()
{
    // Without an element there is no queue to repair, so m_element may only be cleared after this
    // call. A sole action is both head and tail, and both become null.
    if (!m_element || m_channel >= UIElement::kActionChannelCount)
        return;
    UIElementRenderState& render = m_element->RenderState();
    if (render.actionHeads[m_channel] == this)
        render.actionHeads[m_channel] = m_next;
    if (render.actionTails[m_channel] == this)
        render.actionTails[m_channel] = m_previous;
    if (m_previous)
        m_previous->m_next = m_next;
    if (m_next)
        m_next->m_previous = m_previous;
    m_previous = nullptr;
    m_next = nullptr;
}

void UIAction::_AttachToElement(UIElement* element)
{
    if (element == m_element)
        return;
    Unlink();
    m_element = nullptr;
    // Only a channel that exists can hold the action; the queueing refuses
    // the others before they get here.
    if (!element || m_channel >= UIElement::kActionChannelCount)
        return;
    m_element = element;
    UIElementRenderState& render = element->RenderState();
    UIAction* tail = render.actionTails[m_channel];
    m_previous = tail;
    if (tail)
        tail->m_next = this;
    render.actionTails[m_channel] = this;
    if (!render.actionHeads[m_channel])
        render.actionHeads[m_channel] = this;
}

void UIAction::_Step()
{
    if (m_state == kStateFinished)
        return;
    if (m_state == kStateWaiting)
    {
        m_startTime = UIActionClocks::_Read(m_flags);
        m_state = kStateRunning;
        Start();
    }
    _UpdateProgress();
}

float UIAction::Ease(float p, u32 flags)
{
    // At p = 0.5 the results are about 0.71 for half sine, 0.29 for its inverse, 0.5 for sine and
    // 0.84 for the slow form.
    switch (flags & UIACTIONFLAG_EASINGMASK)
    {
    case UIACTIONFLAG_HALFSINE:
        return std::sin(p * (kPi * 0.5f));
    case UIACTIONFLAG_INVHALFSINE:
        return 1.0f - std::sin((1.0f - p) * (kPi * 0.5f));
    case UIACTIONFLAG_SINE:
        return (std::sin((p - 0.5f) * kPi) + 1.0f) * 0.5f;
    case UIACTIONFLAG_HALFSINESLOW:
        return std::sqrt(std::sin(p * (kPi * 0.5f)));
    default:
        return p;
    }
}

void UIAction::_UpdateProgress()
{
    const Time elapsed = UIActionClocks::_Read(m_flags) - m_startTime;
    const float seconds =
        static_cast<float>(static_cast<double>(elapsed.Ticks()) / static_cast<double>(Time::Frequency()));
    float p = seconds / m_duration;
    // A clock that went back (a game clock reset by a load) holds the action
    // at its start instead of running it backwards past its start value.
    if (p < 0.0f)
        p = 0.0f;
    // The duration is tested too, because 0 / 0 gives a NaN that fails both comparisons on p.
    if (!(m_duration > 0.0f) || p >= 1.0f)
    {
        p = 1.0f;
        // Set before Update, so a _Rewind made there is not overwritten.
        m_state = kStateFinished;
    }
    Update(Ease(p, m_flags));
}
