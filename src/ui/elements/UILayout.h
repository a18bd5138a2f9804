#pragma once
#include "platform/Types.h"
#include "ui/UIElement.h"

// How a layout arranges its children; its recipe gives every value.
struct UILayoutSettings
{
    // 0 "Flow"; 1 "Grid(IN_PROGRESS)".
    i32 layoutType = 0;
    // 0 "VERTICAL" (columns); 1 "HORIZONTAL" (rows).
    i32 orientation = 1;
    // Alignment of the whole block and of each child in its row or column
    // (0 "NONE" .. 9 "RIGHT BOTTOM"; a cell alignment of 0 uses the block's).
    i32 alignment = 0;
    i32 cellAlignment = 0;
    // A new column or row when the next child would reach the layout's edge.
    bool wrap = false;
    // The layout takes exactly its content's size (no wrapping then).
    bool useContentSize = false;
    // Hidden children take no place.
    bool ignoreHidden = false;
    // Left and top: margins before the first child; right and bottom: the
    // spacing after each child and the margin after the last.
    float marginLeft = 0.0f;
    float marginRight = 0.0f;
    float marginTop = 0.0f;
    float marginBottom = 0.0f;
};

// Arranges its children in a flow down columns or along rows. This is the
// least form the recipes need: its type answer and the settings its recipe
// gives it; the arrangement comes with the widgets' own work. Script class
// name "UILayout". Main thread.
class UILayout : public UIElement
{
public:
    UILayout();
    ~UILayout() override;

    bool IsUILayout() const override { return true; }

    void SetSettings(const UILayoutSettings& settings) { m_settings = settings; }
    const UILayoutSettings& GetSettings() const { return m_settings; }

private:
    UILayoutSettings m_settings;
};
