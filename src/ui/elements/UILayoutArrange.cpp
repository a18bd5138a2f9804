// The arrangement of a layout, on the render thread: which children take
// part, the size each counts with, the vertical and horizontal flows with
// their wrapping and alignment, and the content size.
#include "ui/elements/UILayout.h"

#include "ui/UIFlags.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <vector>

namespace
{
struct LayoutAlignmentFactors
{
    float x;
    float y;
};

// Indexed by UILayoutAlignment.
constexpr LayoutAlignmentFactors kLayoutAlignmentFactors[] = {
    {0.0f, 0.0f}, // NONE
    {0.0f, 0.5f}, // LEFT
    {1.0f, 0.5f}, // RIGHT
    {0.5f, 0.5f}, // CENTER
    {0.5f, 0.0f}, // TOP
    {0.5f, 1.0f}, // BOTTOM
    {0.0f, 0.0f}, // LEFT TOP
    {0.0f, 1.0f}, // LEFT BOTTOM
    {1.0f, 0.0f}, // RIGHT TOP
    {1.0f, 1.0f}, // RIGHT BOTTOM
};
constexpr i32 kLayoutAlignmentCount =
    static_cast<i32>(sizeof(kLayoutAlignmentFactors) / sizeof(kLayoutAlignmentFactors[0]));

LayoutAlignmentFactors LayoutFactorsOf(i32 alignment)
{
    return alignment >= 0 && alignment < kLayoutAlignmentCount ? kLayoutAlignmentFactors[alignment]
                                                               : kLayoutAlignmentFactors[0];
}

// One child taking part: the size it counts with, its point (top-left
// corner in the layout) and the column or row the flow put it in.
struct LayoutCell
{
    UIElement* element = nullptr;
    float w = 0.0f;
    float h = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    u32 line = 0;
};

bool TakesPartInLayout(const UIElement& child, bool ignoreHidden)
{
    const UIElementRenderState& render = child.RenderState();
    if ((render.state & UIElementRenderState::kRenderStatePendingDeletion) != 0)
        return false;
    return !(ignoreHidden && (render.flags & UIFLAG_HIDDEN) != 0);
}

// A text counts with the size of its text, and grows to hold it; any other
// child with its own size.
LayoutCell MeasureLayoutChild(UIElement& child)
{
    LayoutCell cell;
    cell.element = &child;
    const Vector size = child.RenderState().size;
    if (!child.IsUIText() && !child.IsUITextBox())
    {
        cell.w = size.x;
        cell.h = size.y;
        return cell;
    }
    Vector text;
    static_cast<const UITextBase&>(child).GetTextExtent(text);
    if (size.x < text.x || size.y < text.y)
        child._ApplySize(Vector(std::max(size.x, text.x), std::max(size.y, text.y), 0.0f, 1.0f));
    cell.w = text.x;
    cell.h = text.y;
    return cell;
}

// The cells of each column (or row) in turn: [begin, end) of one line.
template <typename Visit> void ForEachLayoutLine(std::vector<LayoutCell>& cells, Visit visit)
{
    size_t begin = 0;
    while (begin < cells.size())
    {
        size_t end = begin + 1;
        while (end < cells.size() && cells[end].line == cells[begin].line)
            ++end;
        visit(begin, end);
        begin = end;
    }
}

// Columns top to bottom, then left to right.
void FlowLayoutVertically(UILayout& layout, std::vector<LayoutCell>& cells)
{
    const UILayoutSettings& s = layout.GetSettings();
    const float height = layout.RenderState().size.y;
    const bool wrap = s.wrap && !s.useContentSize;
    float x = s.marginLeft;
    float y = s.marginTop;
    float columnWidth = 0.0f;
    float contentHeight = 0.0f;
    u32 column = 0;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        LayoutCell& cell = cells[i];
        // The first child is always placed, however tall: a new column
        // starts only before a later one.
        if (wrap && i > 0 && y + cell.h + s.marginBottom >= height)
        {
            x += columnWidth + s.marginRight;
            y = s.marginTop;
            columnWidth = 0.0f;
            ++column;
        }
        cell.x = x;
        cell.y = y;
        cell.line = column;
        y += cell.h + s.marginBottom;
        columnWidth = std::max(columnWidth, cell.w);
        contentHeight = std::max(contentHeight, y);
    }
    layout._SetContentSize(x + columnWidth + s.marginRight, contentHeight);

    // The alignments share out the room of the layout's size as it is now,
    // after the content size was applied: a layout that grew (or took its
    // content's size) leaves no room, rather than a negative one.
    const Vector size = layout.RenderState().size;
    const i32 cellAlignment = s.cellAlignment != 0 ? s.cellAlignment : s.alignment;
    const float cellFx = LayoutFactorsOf(cellAlignment).x;
    const float blockFy = LayoutFactorsOf(s.alignment).y;
    ForEachLayoutLine(cells,
                      [&](size_t begin, size_t end)
                      {
                          float widest = 0.0f;
                          for (size_t i = begin; i < end; ++i)
                              widest = std::max(widest, cells[i].w);
                          const LayoutCell& last = cells[end - 1];
                          const float extent = last.y + last.h - s.marginTop;
                          const float dy = (size.y - s.marginTop - s.marginBottom - extent) * blockFy;
                          for (size_t i = begin; i < end; ++i)
                          {
                              cells[i].x += (widest - cells[i].w) * cellFx;
                              cells[i].y += dy;
                          }
                      });
    const float dx = (size.x - layout.GetRenderContentWidth()) * LayoutFactorsOf(s.alignment).x;
    for (LayoutCell& cell : cells)
        cell.x += dx;
}

// Rows left to right, then top to bottom: the mirror image.
void FlowLayoutHorizontally(UILayout& layout, std::vector<LayoutCell>& cells)
{
    const UILayoutSettings& s = layout.GetSettings();
    const float width = layout.RenderState().size.x;
    const bool wrap = s.wrap && !s.useContentSize;
    float x = s.marginLeft;
    float y = s.marginTop;
    float rowHeight = 0.0f;
    float contentWidth = 0.0f;
    u32 row = 0;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        LayoutCell& cell = cells[i];
        if (wrap && i > 0 && x + cell.w + s.marginRight >= width)
        {
            y += rowHeight + s.marginBottom;
            x = s.marginLeft;
            rowHeight = 0.0f;
            ++row;
        }
        cell.x = x;
        cell.y = y;
        cell.line = row;
        x += s.marginRight + cell.w;
        rowHeight = std::max(rowHeight, cell.h);
        contentWidth = std::max(contentWidth, x);
    }
    layout._SetContentSize(contentWidth, y + rowHeight + s.marginBottom);

    const Vector size = layout.RenderState().size;
    const i32 cellAlignment = s.cellAlignment != 0 ? s.cellAlignment : s.alignment;
    const float cellFy = LayoutFactorsOf(cellAlignment).y;
    const float blockFx = LayoutFactorsOf(s.alignment).x;
    ForEachLayoutLine(cells,
                      [&](size_t begin, size_t end)
                      {
                          float tallest = 0.0f;
                          for (size_t i = begin; i < end; ++i)
                              tallest = std::max(tallest, cells[i].h);
                          const LayoutCell& last = cells[end - 1];
                          const float extent = last.x + last.w - s.marginLeft;
                          const float dx = (size.x - s.marginLeft - s.marginRight - extent) * blockFx;
                          for (size_t i = begin; i < end; ++i)
                          {
                              cells[i].x += dx;
                              cells[i].y += (tallest - cells[i].h) * cellFy;
                          }
                      });
    const float dy = (size.y - layout.GetRenderContentHeight()) * LayoutFactorsOf(s.alignment).y;
    for (LayoutCell& cell : cells)
        cell.y += dy;
}
} // namespace

void UILayout::_Arrange()
{
    std::vector<LayoutCell> cells;
    for (UIElement* child = RenderState().firstChild; child != nullptr;
         child = child->RenderState().nextSibling)
    {
        if (TakesPartInLayout(*child, m_settings.ignoreHidden))
            cells.push_back(MeasureLayoutChild(*child));
    }
    if (m_settings.layoutType == 0 && m_settings.orientation == 0)
        FlowLayoutVertically(*this, cells);
    else if (m_settings.layoutType == 0 && m_settings.orientation == 1)
        FlowLayoutHorizontally(*this, cells);
    // Any other combination (the grid among them) leaves every point at the
    // origin.

    // The stored anchor is negated: adding the anchor itself puts the
    // child's top-left corner on its point.
    for (const LayoutCell& cell : cells)
    {
        const Vector& storedAnchor = cell.element->RenderState().anchor;
        cell.element->_SetRenderPosition(
            Vector(cell.x - storedAnchor.x, cell.y - storedAnchor.y, 0.0f, 1.0f));
    }
}

void UILayout::_SetContentSize(float width, float height)
{
    m_renderContentWidth = width;
    m_renderContentHeight = height;
    const Vector size = RenderState().size;
    if (m_settings.useContentSize)
    {
        _ApplySize(Vector(width, height, size.z, 1.0f));
        return;
    }
    // Without it the layout only grows.
    if (width <= size.x && height <= size.y)
        return;
    _ApplySize(Vector(std::max(size.x, width), std::max(size.y, height), size.z, 1.0f));
}
