// The scroll pane's construction, settings and the operations that post its
// commands (game side).
#include "ui/elements/UIScrollPane.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/UIFlags.h"
#include "ui/UIReferenceSize.h"
#include "ui/elements/UIScrollPaneCommands.h"

#include <algorithm>
#include <cmath>

UIScrollPane::UIScrollPane()
{
    SetLuaClassName("UIScrollPane");
    // Whatever was drawn before the pane is flushed before its clipped
    // content: both copies of the flag word, the render copy directly.
    RenderState().flags |= UIFLAG_DRAWPENDINGUIELEMENTSBEFORE;
    RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
    // Pointer movement arrives normalised to the window: one unit of it
    // spans the UI's virtual screen.
    m_pointerScale = Vector(UIReferenceSize::Width, UIReferenceSize::Height, 0.0f, 1.0f);
}

UIScrollPane::~UIScrollPane() = default;

void UIScrollPane::OnCreatedFromRecipe(u32 mode)
{
    UIElement::OnCreatedFromRecipe(mode);
    UpdateTotalSize();
}

void UIScrollPane::OnContentChanged()
{
    if (GetRecipe() != nullptr)
        UpdateTotalSize();
}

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

void UIScrollPane::SetScrollBorder(float border)
{
    BeginCommand(&UIScrollPane::_OnRenderCommand, kUIScrollPaneSetBorder, sizeof(float)).Write(border);
}

void UIScrollPane::UpdateTotalSize()
{
    PostCommand(kUIScrollPaneMeasure);
}

void UIScrollPane::FocusOnElement(UIElement* element)
{
    PostElementCommand(kUIScrollPaneFocus, element);
}

void UIScrollPane::ScrollToShowElement(UIElement* element)
{
    PostElementCommand(kUIScrollPaneShow, element);
}

void UIScrollPane::ScrollBy(const Vector& offset)
{
    BeginCommand(&UIScrollPane::_OnRenderCommand, kUIScrollPaneScrollBy, RenderTaskWriter::kVectorBytes)
        .Write(offset);
}

void UIScrollPane::RefreshScrollPosition()
{
    PostCommand(kUIScrollPaneReset);
}

void UIScrollPane::Zoom(float zoom)
{
    Zoom(zoom, Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
}

void UIScrollPane::Zoom(float zoom, const Vector& point, float seconds)
{
    if (!std::isfinite(zoom))
        return;
    // A blend over a time that is not finite would never end (or never
    // begin): such a zoom is made at once.
    if (!std::isfinite(seconds))
        seconds = 0.0f;
    // Limits given the wrong way round still bound the zoom: the lower one
    // wins, as it is applied last.
    m_requestedZoom = std::max(std::min(zoom, m_zoomMax), m_zoomMin);
    RenderTaskWriter writer =
        BeginCommand(&UIScrollPane::_OnRenderCommand, kUIScrollPaneZoom, kUIScrollPaneZoomPayloadBytes);
    writer.Write(point);
    writer.Write(m_requestedZoom);
    writer.Write(seconds);
    writer.Write<u64>(0);
}

bool UIScrollPane::OnMouseWheel(float delta)
{
    BeginCommand(&UIScrollPane::_OnRenderCommand, kUIScrollPaneWheel, sizeof(float)).Write(delta);
    return true;
}

void UIScrollPane::PostCommand(u32 kind)
{
    BeginCommand(&UIScrollPane::_OnRenderCommand, kind, 0);
}

void UIScrollPane::PostElementCommand(u32 kind, UIElement* element)
{
    // A released element may be freed by the render thread before this
    // command runs.
    if (element == nullptr || element->IsReleased())
        return;
    BeginCommand(&UIScrollPane::_OnRenderCommand, kind, RenderTaskWriter::kPointerBytes)
        .WritePointer(element);
}
