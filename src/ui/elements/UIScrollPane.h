#pragma once
#include "core/math/Vector.h"
#include "ui/UIElement.h"

// A viewport over its children that the pointer drags, throws and (with
// touch zoom) pinches. This is the least form the recipes need: its type
// answer and the settings its recipe gives it, kept here until the pane is
// first drawn. Dragging, scrolling, zooming and the held-back taps come with
// the widgets' own work. Script class name "UIScrollPane". Main thread.
class UIScrollPane : public UIElement
{
public:
    // "Scroll dir" values.
    static constexpr u32 kScrollVertical = 0;
    static constexpr u32 kScrollHorizontal = 1;
    static constexpr u32 kScrollBoth = 2;

    UIScrollPane();
    ~UIScrollPane() override;

    bool IsUIScrollPane() const override { return true; }

    // The axes that scroll: 1 in x and/or y, w 1. Any other direction than
    // the three above leaves the axes as they were; a pane never given one
    // scrolls on no axis.
    void SetScrollDirection(u32 direction);
    const Vector& GetScrollMask() const { return m_scrollMask; }
    // Margin around the content bounds within which it may be dragged past
    // its edge and springs back.
    void SetScrollBorder(float border) { m_scrollBorder = border; }
    float GetScrollBorder() const { return m_scrollBorder; }
    // Hard limits at the content's edges instead of the elastic border.
    void SetDisableScrollBorder(bool disable) { m_disableScrollBorder = disable; }
    bool IsScrollBorderDisabled() const { return m_disableScrollBorder; }
    // Elements inside keep receiving clicks while the content moves.
    void SetClickWhileScrolling(bool on) { m_clickWhileScrolling = on; }
    bool ClicksWhileScrolling() const { return m_clickWhileScrolling; }
    // Two-finger zoom of the content between `minimum` and `maximum`.
    void SetTouchZoom(bool on) { m_touchZoom = on; }
    bool HasTouchZoom() const { return m_touchZoom; }
    void SetZoomLimits(float minimum, float maximum)
    {
        m_zoomMin = minimum;
        m_zoomMax = maximum;
    }
    float GetZoomMin() const { return m_zoomMin; }
    float GetZoomMax() const { return m_zoomMax; }

private:
    Vector m_scrollMask{0.0f, 0.0f, 0.0f, 0.0f};
    float m_scrollBorder = 25.0f;
    float m_zoomMin = 0.5f;
    float m_zoomMax = 2.0f;
    bool m_disableScrollBorder = false;
    bool m_clickWhileScrolling = false;
    bool m_touchZoom = false;
};
