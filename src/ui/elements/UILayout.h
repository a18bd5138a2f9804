#pragma once
#include "platform/Types.h"
#include "ui/UIElement.h"

class RenderTaskReader;

// How a layout arranges its children; its recipe gives every value.
struct UILayoutSettings
{
    // 0 "Flow"; 1 "Grid(IN_PROGRESS)" (every child at the layout's origin).
    i32 layoutType = 0;
    // 0 "VERTICAL" (columns); 1 "HORIZONTAL" (rows).
    i32 orientation = 1;
    // Alignment of the whole block and, unless cellAlignment says
    // otherwise, of each child in its row or column: 0 "NONE" .. 9 "RIGHT
    // BOTTOM" (UILayoutAlignment); other values count as "NONE". A cell
    // alignment of 0 uses the block's.
    i32 alignment = 0;
    i32 cellAlignment = 0;
    // A new column or row when the next child would reach the layout's edge.
    bool wrap = false;
    // The layout takes exactly its content's size (no wrapping then).
    bool useContentSize = false;
    // Children with UIFLAG_HIDDEN take no place.
    bool ignoreHidden = false;
    // Left and top: margins before the first child; right and bottom: the
    // spacing after each child and the margin after the last.
    float marginLeft = 0.0f;
    float marginRight = 0.0f;
    float marginTop = 0.0f;
    float marginBottom = 0.0f;
};

// The alignment values of a layout. Each puts a fraction of the free room
// before the content: horizontally 0 (left), 0.5 (centre) or 1 (right),
// vertically 0 (top), 0.5 (centre) or 1 (bottom); "LEFT" and "RIGHT" centre
// vertically, "TOP" and "BOTTOM" horizontally, "NONE" is left top.
enum UILayoutAlignment : i32
{
    kUILayoutAlignNone = 0,
    kUILayoutAlignLeft = 1,
    kUILayoutAlignRight = 2,
    kUILayoutAlignCenter = 3,
    kUILayoutAlignTop = 4,
    kUILayoutAlignBottom = 5,
    kUILayoutAlignLeftTop = 6,
    kUILayoutAlignLeftBottom = 7,
    kUILayoutAlignRightTop = 8,
    kUILayoutAlignRightBottom = 9,
};

// Arranges its children in a flow: down columns (vertical) or along rows
// (horizontal), wrapping into further columns or rows when asked, with
// margins and spacing, each child aligned in its column or row and the
// block aligned in the layout. Text children are measured and widened to
// their text first. The layout grows to hold its content, or takes exactly
// its content's size.
//
// The arrangement runs on the render thread, from the render-side sizes and
// flags of the children, when the layout's one render command arrives:
// nothing is arranged when children change until the game side asks with
// Relayout, and since commands run in order the arrangement sees every
// change posted before it. Script class name "UILayout"; built from
// UILayoutRecipe (no script constructor).
class UILayout : public UIElement
{
public:
    UILayout();
    ~UILayout() override;

    bool IsUILayout() const override { return true; }
    // A layout built outside the game (either of the two low mode bits)
    // arranges itself once; in the game's mode 0 its owner asks. It is
    // never registered as interactive.
    void OnCreatedFromRecipe(u32 mode) override;
    // A layout takes no part in modal capture.
    void CaptureModal(UIEventData& event) override { (void)event; }

    // Main thread. The settings are read by the render thread's
    // arrangements: give them before the first Relayout (the recipe does so
    // at creation).
    void SetSettings(const UILayoutSettings& settings) { m_settings = settings; }
    const UILayoutSettings& GetSettings() const { return m_settings; }

    // Main thread: posts the arrangement (command kUILayoutCommand, no
    // payload). Call it after adding, removing, showing or hiding children
    // or changing their texts.
    void Relayout();

    // ---- Render side (render thread) ----

    // The entry function of the layout's command: reads the layout's
    // address and arranges it (any other kind reads nothing more).
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    // Arranges the eligible render children from scratch and sets the
    // content size.
    void _Arrange();
    // Stores the content size; the layout then takes it exactly
    // (useContentSize) or grows to hold it, keeping its depth.
    void _SetContentSize(float width, float height);
    // The content size found by the last arrangement.
    float GetRenderContentWidth() const { return m_renderContentWidth; }
    float GetRenderContentHeight() const { return m_renderContentHeight; }

private:
    UILayoutSettings m_settings;
    // ---- Render side ----
    float m_renderContentWidth = 0.0f;
    float m_renderContentHeight = 0.0f;
};
