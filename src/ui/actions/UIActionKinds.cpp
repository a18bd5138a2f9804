/*
 * Applies the actions' effects directly to the element's render-side state. Start captures the
 * element's value at that moment, not at construction, so it must run before Update, which blends
 * from it to the target. Hiding happens either in the finishing Update or, if that never came, in
 * the destructor. A delete only hands its element over.
 */
#include "ui/actions/UIActionKinds.h"

#include "ui/UIElement.h"
#include "ui/UIElementPendingRelease.h"

void UIActionMove::Start()
{
    m_start = m_element->RenderState().position;
}

void UIActionMove::Update(float progress)
{
    m_element->_SetRenderPosition(Blend(progress));
}

void UIActionRotate::Start()
{
    m_start = m_element->RenderState().rotation;
}

void UIActionRotate::Update(float progress)
{
    m_element->_SetRenderRotation(Blend(progress));
}

void UIActionScale::Start()
{
    m_start = m_element->RenderState().scale;
}

void UIActionScale::Update(float progress)
{
    m_element->_SetRenderScale(Blend(progress));
}

void UIActionChangeSize::Start()
{
    m_start = m_element->RenderState().size;
}

void UIActionChangeSize::Update(float progress)
{
    m_element->_ApplySize(Blend(progress));
}

void UIActionColor::Start()
{
    m_start = m_element->RenderState().color;
}

void UIActionColor::Update(float progress)
{
    m_element->RenderState().color = Blend(progress);
}

UIActionBlendAndShowHide::UIActionBlendAndShowHide(float seconds, bool show, u32 flags, u32 channel)
    : UIAction(seconds, flags, channel), m_targetColor(0.0f, 0.0f, 0.0f, show ? 1.0f : 0.0f), m_show(show)
{
}

UIActionBlendAndShowHide::~UIActionBlendAndShowHide()
{
    // The null test covers an action destroyed before it was attached, as when its channel is out
    // of range.
    if (m_element && !m_show && !IsFinished())
        m_element->RenderState().flags |= UIFLAG_HIDDEN;
}

bool UIActionBlendAndShowHide::CanStart(UIElement* element)
{
    // Runs at queueing, so the element is already visible at its current alpha while earlier
    // actions on the channel still hold this one back.
    if (element && m_show)
        element->RenderState().flags &= ~UIFLAG_HIDDEN;
    return true;
}

void UIActionBlendAndShowHide::Start()
{
    m_startColor = m_element->RenderState().color;
}

void UIActionBlendAndShowHide::Update(float progress)
{
    // Only alpha blends; x, y and z keep their values. Hiding from 0.8 at progress 0.25 gives 0.8
    // × 0.75 + 0 × 0.25 = 0.6.
    m_element->RenderState().color.w = m_startColor.w * (1.0f - progress) + m_targetColor.w * progress;
    if (!m_show && IsFinished())
        m_element->RenderState().flags |= UIFLAG_HIDDEN;
}

UIActionHide::~UIActionHide()
{
    if (m_element && !IsFinished())
        m_element->RenderState().flags |= UIFLAG_HIDDEN;
}

bool UIActionHide::CanStart(UIElement*)
{
    return true;
}

void UIActionHide::Update(float)
{
    if (IsFinished())
        m_element->RenderState().flags |= UIFLAG_HIDDEN;
}

UIActionDelete::~UIActionDelete()
{
    // Only _NoteQueued sets m_queued, so a delete destroyed before it was noted skips this.
    if (m_queued)
        UIPendingRelease::ForgetQueuedDelete(this);
}

void UIActionDelete::_NoteQueued(u32 frame)
{
    m_queuedFrame = frame;
    m_queued = true;
}

void UIActionDelete::Start()
{
    m_element->_PendDeletion();
}
