#pragma once
#include "platform/Types.h"
#include "scene/templates/MeshTemplateAnimationPreset.h"

// Which frame events one update of a keyframe animation crosses, from the
// previous progress p0 to the new progress p1 (fractions of the length):
//
// - forward, p0 <= p1: frames in list order with p0 < time <= p1 (a time of 0
//   also counts when p0 is 0);
// - forward, p0 > p1, looping (the position wrapped): first the frames with
//   time > p0, then those with time <= p1, each pass in list order;
// - backward, p0 >= p1: frames in reverse list order with p1 < time <= p0 (a
//   time of 0 also counts when p1 is 0);
// - backward, p0 < p1, looping: in reverse list order, first the frames with
//   time < p0, then those with time >= p1;
// - anything else (a jump against the direction without looping) crosses
//   nothing.
struct XSIFrameStep
{
    float Previous = 0.0f;
    float Current = 0.0f;
    bool Backward = false;
    bool Looping = false;

    // Whether the position wrapped across the loop seam in this step.
    bool Wrapped() const { return Looping && (Backward ? Previous < Current : Previous > Current); }
};

// The action an item frame applies when crossed backward: Show becomes Hide;
// Hide and BreakLoop become Show; None stays None.
inline u32 ReverseItemAction(u32 action)
{
    switch (action)
    {
    case MeshTemplateAnimationFrameData::kItemActionShow:
        return MeshTemplateAnimationFrameData::kItemActionHide;
    case MeshTemplateAnimationFrameData::kItemActionHide:
    case MeshTemplateAnimationFrameData::kItemActionBreakLoop:
        return MeshTemplateAnimationFrameData::kItemActionShow;
    default:
        return MeshTemplateAnimationFrameData::kItemActionNone;
    }
}

// Calls `visit(index)` for every frame of `frames` (`count` of them) that
// `step` crosses, in firing order.
template <typename Visit>
void VisitCrossedFrames(const MeshTemplateAnimationFrameData* frames, i32 count, const XSIFrameStep& step,
                        Visit&& visit)
{
    const float p0 = step.Previous;
    const float p1 = step.Current;
    if (!step.Backward && p0 <= p1)
    {
        for (i32 i = 0; i < count; ++i)
        {
            const float time = frames[i].m_timeStamp;
            if ((p0 < time && time <= p1) || (p0 == 0.0f && time == 0.0f))
                visit(i);
        }
    }
    else if (!step.Backward && step.Looping)
    {
        for (i32 i = 0; i < count; ++i)
            if (frames[i].m_timeStamp > p0)
                visit(i);
        for (i32 i = 0; i < count; ++i)
            if (frames[i].m_timeStamp <= p1)
                visit(i);
    }
    else if (step.Backward && p0 >= p1)
    {
        for (i32 i = count - 1; i >= 0; --i)
        {
            const float time = frames[i].m_timeStamp;
            if ((p1 < time && time <= p0) || (p1 == 0.0f && time == 0.0f))
                visit(i);
        }
    }
    else if (step.Backward && step.Looping)
    {
        for (i32 i = count - 1; i >= 0; --i)
            if (frames[i].m_timeStamp < p0)
                visit(i);
        for (i32 i = count - 1; i >= 0; --i)
            if (frames[i].m_timeStamp >= p1)
                visit(i);
    }
}

// While finishing, only frames that take items away fire: forward those whose
// action is Hide or BreakLoop, backward the Show frames (which reverse to
// Hide).
inline bool ItemFrameFiresWhileFinishing(u32 action, bool backward)
{
    if (backward)
        return action == MeshTemplateAnimationFrameData::kItemActionShow;
    return action == MeshTemplateAnimationFrameData::kItemActionHide ||
           action == MeshTemplateAnimationFrameData::kItemActionBreakLoop;
}

// Calls `visit(itemName, action)` for every item event `step` fires, in
// firing order: crossed frames with an action and an item name, the action
// reversed when playing backward, filtered as above while `finishing`.
template <typename Visit>
void VisitItemEvents(const MeshTemplateAnimationFrameData* frames, i32 count, const XSIFrameStep& step,
                     bool finishing, Visit&& visit)
{
    VisitCrossedFrames(frames, count, step,
                       [&](i32 index)
                       {
                           const MeshTemplateAnimationFrameData& frame = frames[index];
                           if (frame.m_itemAction == MeshTemplateAnimationFrameData::kItemActionNone ||
                               frame.m_itemName.IsEmpty())
                               return;
                           if (finishing && !ItemFrameFiresWhileFinishing(frame.m_itemAction, step.Backward))
                               return;
                           visit(frame.m_itemName,
                                 step.Backward ? ReverseItemAction(frame.m_itemAction) : frame.m_itemAction);
                       });
}

// Calls `visit(itemName, action)` for the item events an animation removed at
// `progress` did not reach and that would take items away, so that items it
// showed do not outlive it: forward, every Hide or BreakLoop frame after the
// progress with its action; backward, every Show frame before it, as a Hide.
// List order.
template <typename Visit>
void VisitItemsLeftBehind(const MeshTemplateAnimationFrameData* frames, i32 count, float progress,
                          bool backward, Visit&& visit)
{
    for (i32 i = 0; i < count; ++i)
    {
        const MeshTemplateAnimationFrameData& frame = frames[i];
        if (frame.m_itemName.IsEmpty() || !ItemFrameFiresWhileFinishing(frame.m_itemAction, backward))
            continue;
        if (!backward && frame.m_timeStamp > progress)
            visit(frame.m_itemName, frame.m_itemAction);
        else if (backward && frame.m_timeStamp < progress)
            visit(frame.m_itemName, ReverseItemAction(frame.m_itemAction));
    }
}
