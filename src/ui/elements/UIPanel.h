#pragma once
#include "ui/UIElement.h"

// An isolating container. The inherited states (highlight, press,
// selection, tri-state) of its subtree stop at it, its subtree's pointer and
// state events never reach the filters of its ancestors, and no event
// bubbles past it. Script class name "UIElement". Main thread.
class UIPanel : public UIElement
{
public:
    UIPanel();
    ~UIPanel() override;

    bool IsUIPanel() const override { return true; }

    // The panel's own bits only; its ancestors are not asked.
    bool IsHighlighted() const override;
    bool IsPressed() const override;
    bool IsSelected() const override;
    bool IsTriState() const override;

    // A panel never captures: not even as a modal element.
    void CaptureModal(UIEventData& event) override;
    // Pointer events (mouse-down to drag-end) and the state events from
    // press to selection change end here: false, the ancestors not asked.
    // Other kinds go up to the ancestors; a consumed one answers false.
    bool FilterEvent(UIEventData& event) override;
    // Consumes the event (so it bubbles no further), then runs the
    // callbacks.
    bool HandleEvent(UIEventData& event) override;
};
