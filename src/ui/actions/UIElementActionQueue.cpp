// The element's four action channels, render side: queueing, removal and
// the per-frame stepping.
#include "core/log/GameConsole.h"
#include "ui/UIElement.h"
#include "ui/UIElementPendingRelease.h"
#include "ui/actions/UIAction.h"
#include "ui/actions/UIActionKinds.h"

void UIElement::_AddRenderAction(UIAction* action)
{
    if (!action)
        return;
    // The channel is checked before anything else looks at it: removing the
    // "other actions" of a channel that does not exist would walk past the
    // element's four queues.
    const u32 channel = action->GetChannel();
    if (channel >= kActionChannelCount)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Action channel out of range [%d/%d]",
                                       static_cast<i32>(channel), static_cast<i32>(kActionChannelCount));
        delete action;
        return;
    }
    if (action->GetFlags() & UIACTIONFLAG_REMOVEOTHERACTIONS)
        _RemoveRenderActions(static_cast<i32>(channel));
    if (!action->CanStart(this))
    {
        delete action;
        return;
    }
    action->_AttachToElement(this);
    if (dynamic_cast<UIActionDelete*>(action) != nullptr)
        UIPendingRelease::NoteQueuedDelete(action);
}

void UIElement::_RemoveRenderActions(i32 channel)
{
    if (channel == -1)
    {
        for (u32 each = 0; each < kActionChannelCount; ++each)
            _RemoveRenderActions(static_cast<i32>(each));
        return;
    }
    if (channel < 0 || static_cast<u32>(channel) >= kActionChannelCount)
        return;
    // Each destruction unlinks the action, so the head moves on.
    while (UIAction* head = m_render.actionHeads[channel])
        delete head;
}

void UIElement::_UpdateActions()
{
    // Stepped: a walk reaches the element (a delete queued on it waits for
    // its channel).
    m_render.walkedFrame = UIPendingRelease::CurrentFrame();
    for (i32 channel = static_cast<i32>(kActionChannelCount) - 1; channel >= 0; --channel)
    {
        // A repeating action goes back to the tail when it finishes; the walk
        // ends when it comes round to the first one sent back, so that
        // actions finishing at once cannot keep the channel going forever.
        UIAction* firstRequeued = nullptr;
        UIAction* action = m_render.actionHeads[channel];
        while (action && action != firstRequeued)
        {
            UIAction* next = action->GetNext();
            action->_Step();
            if (!action->IsFinished())
            {
                if (!(action->GetFlags() & UIACTIONFLAG_DONOTWAIT))
                    break;
            }
            else if (action->GetFlags() & UIACTIONFLAG_REPEAT)
            {
                action->_AttachToElement(nullptr);
                action->_Rewind();
                action->_AttachToElement(this);
                if (!firstRequeued)
                    firstRequeued = action;
            }
            else
            {
                delete action;
            }
            action = next;
        }
    }
}
