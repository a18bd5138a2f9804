#include "ui/elements/UIScrollPane.h"

#include "ui/UIFlags.h"

UIScrollPane::UIScrollPane()
{
    SetLuaClassName("UIScrollPane");
    // Whatever was drawn before the pane is flushed before its clipped
    // content: both copies of the flag word, the render copy directly.
    RenderState().flags |= UIFLAG_DRAWPENDINGUIELEMENTSBEFORE;
    RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
}

UIScrollPane::~UIScrollPane() = default;

void UIScrollPane::SetScrollDirection(u32 direction)
{
    switch (direction)
    {
    case kScrollVertical:
        m_scrollMask = Vector(0.0f, 1.0f, 0.0f, 1.0f);
        break;
    case kScrollHorizontal:
        m_scrollMask = Vector(1.0f, 0.0f, 0.0f, 1.0f);
        break;
    case kScrollBoth:
        m_scrollMask = Vector(1.0f, 1.0f, 0.0f, 1.0f);
        break;
    default:
        break;
    }
}
