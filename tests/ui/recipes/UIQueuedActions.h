#pragma once
// Reads back what a recipe queued on an element: the render side's action
// queue of one channel, after a waiting flush, as (kind, seconds, flags,
// target) records.
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/actions/UIAction.h"
#include "ui/actions/UIActionKinds.h"

#include <ostream>
#include <string>
#include <vector>

namespace uirecipetest
{
struct QueuedAction
{
    std::string kind;
    float seconds = 0.0f;
    u32 flags = 0;
    // The blends' target; zero for the other kinds.
    Vector target{0.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const QueuedAction& other) const
    {
        return kind == other.kind && seconds == other.seconds && flags == other.flags &&
               target.x == other.target.x && target.y == other.target.y && target.z == other.target.z &&
               target.w == other.target.w;
    }
};

inline std::ostream& operator<<(std::ostream& out, const QueuedAction& action)
{
    return out << action.kind << " " << action.seconds << "s flags " << action.flags << " ("
               << action.target.x << ", " << action.target.y << ", " << action.target.z << ", "
               << action.target.w << ")";
}

inline std::string KindOf(const UIAction& action)
{
    if (const auto* fade = dynamic_cast<const UIActionBlendAndShowHide*>(&action))
        return fade->IsShowing() ? "show" : "hide";
    if (dynamic_cast<const UIActionMove*>(&action))
        return "move";
    if (dynamic_cast<const UIActionRotate*>(&action))
        return "rotate";
    if (dynamic_cast<const UIActionScale*>(&action))
        return "scale";
    if (dynamic_cast<const UIActionChangeSize*>(&action))
        return "size";
    if (dynamic_cast<const UIActionColor*>(&action))
        return "color";
    if (dynamic_cast<const UIActionHide*>(&action))
        return "hide at end";
    return "wait";
}

// Every action queued on the channel, in queue order (flushes first).
inline std::vector<QueuedAction> ActionsOn(const UIElement& element, u32 channel)
{
    RenderTaskStream::FlushTasks(true);
    std::vector<QueuedAction> actions;
    for (const UIAction* action = element.RenderState().actionHeads[channel]; action;
         action = action->GetNext())
    {
        QueuedAction each{KindOf(*action), action->GetDuration(), action->GetFlags(), {}};
        if (const auto* blend = dynamic_cast<const UIActionVectorBlend*>(action))
            each.target = blend->GetTarget();
        actions.push_back(each);
    }
    return actions;
}

// Drops the actions of every channel on the render thread, where they live.
inline void DropActions(UIElement& element)
{
    element.RemoveAllActions(-1);
    RenderTaskStream::FlushTasks(true);
}
} // namespace uirecipetest
