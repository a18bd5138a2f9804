#pragma once
#include "core/clock/InterpolatedFloat.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "ui/UIElement.h"

#include <atomic>

class RenderTaskReader;

// What the render thread keeps of a scroll pane's motion. The render thread
// alone reads and writes it (commands of the pane and its per-frame Render).
struct UIScrollPaneMotion
{
    // Pointer position of the last drag command.
    Vector lastDragPosition{0.0f, 0.0f, 0.0f, 0.0f};
    // A UIScrollPane::kMotion value.
    i32 motionState = 0;
    // Bounds of the content in the pane's coordinates, widened by the
    // scroll border.
    Vector contentMin{0.0f, 0.0f, 0.0f, 0.0f};
    Vector contentMax{0.0f, 0.0f, 0.0f, 0.0f};
    float scrollBorder = 25.0f;
    // Total movement applied to the content.
    Vector scrollOffset{0.0f, 0.0f, 0.0f, 0.0f};
    // scrollOffset at the previous frame.
    Vector previousOffset{0.0f, 0.0f, 0.0f, 0.0f};
    // Smoothed content velocity, units per second.
    Vector velocity{0.0f, 0.0f, 0.0f, 0.0f};
    Vector flingVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    // The spring-back has finished.
    bool settled = true;
    // The axis was stopped at the elastic limit and must spring back.
    bool settlingX = false;
    bool settlingY = false;
    // Zoom over time, on the render thread's clock.
    InterpolatedFloat zoomAnimation{1.0f};
    // Point to zoom about in canvas coordinates; w = 0: the pane's centre.
    Vector zoomCentre{0.0f, 0.0f, 0.0f, 0.0f};
    // The zoom already applied to the children.
    float appliedZoom = 1.0f;
};

// A viewport over its children (the content). Dragging moves the content
// along the axes that scroll, a release throws it with the velocity it had,
// the wheel scrolls vertically, content dragged past an edge springs back,
// and with touch zoom a two-finger pinch scales it. Taps on elements inside
// are held back while the touch may still become a drag, and are handed to
// their element as a press and a release when the touch ends without one.
//
// Threads: events, taps and the pinch run on the main thread; the content
// bounds, offset, velocity, fling, spring-back and zoom live on the render
// thread (UIScrollPaneMotion), driven by the pane's commands and its Render.
// The main thread sees only the motion state, as a copy the render thread
// publishes (it may be a frame old). The scroll axes and the switches are
// written by the recipe before the pane is first drawn and only read after.
// Script class name "UIScrollPane".
class UIScrollPane : public UIElement
{
public:
    // "Scroll dir" values.
    static constexpr u32 kScrollVertical = 0;
    static constexpr u32 kScrollHorizontal = 1;
    static constexpr u32 kScrollBoth = 2;

    // Motion states.
    static constexpr i32 kMotionIdle = 0;
    static constexpr i32 kMotionDragging = 1;
    static constexpr i32 kMotionFlinging = 2;
    static constexpr i32 kMotionSpringingBack = 3;
    static constexpr i32 kMotionStopping = 4;

    // Touches tracked at most (only the first two are used).
    static constexpr i32 kMaxTaps = 5;

    UIScrollPane();
    ~UIScrollPane() override;

    bool IsUIScrollPane() const override { return true; }
    bool IsDraggable() const override { return true; }
    // Both measure the content (the latter only for a pane from a recipe).
    void OnCreatedFromRecipe(u32 mode) override;
    void OnContentChanged() override;

    // ---- Settings (main thread, while the recipe is applied) ----

    // The axes that scroll: 1 in x and/or y, w 1. Any other direction than
    // the three above leaves the axes as they were; a pane never given one
    // scrolls on no axis.
    void SetScrollDirection(u32 direction);
    const Vector& GetScrollMask() const { return m_scrollMask; }
    // Margin around the content bounds within which it may be dragged past
    // its edge (render side).
    void SetScrollBorder(float border);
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

    // ---- Operations (main thread; each posts one command) ----

    // Measures the content again; call it after filling the pane.
    void UpdateTotalSize();
    // Brings `element`'s origin to the pane's centre on the scrolling axes.
    // An element outside the pane is logged on the render side; null or a
    // released element is ignored.
    void FocusOnElement(UIElement* element);
    // Scrolls just far enough that `element`'s top (or its bottom, when it
    // lies below) meets the pane's edge; nothing when it is in view.
    void ScrollToShowElement(UIElement* element);
    void ScrollBy(const Vector& offset);
    // Puts the content back where it was before any scrolling.
    void RefreshScrollPosition();
    // Zooms at once about the pane's centre.
    void Zoom(float zoom);
    // Zooms about a canvas point (w 0: the pane's centre) over `seconds`
    // (at once for a time that is not finite); the zoom is clamped to the
    // limits first, and a zoom that is not finite is ignored.
    void Zoom(float zoom, const Vector& point, float seconds);
    float GetRequestedZoom() const { return m_requestedZoom; }
    // Scrolls vertically by 40 units per wheel step, then goes on with the
    // content's velocity. Answers true.
    virtual bool OnMouseWheel(float delta);

    // ---- Input (main thread) ----

    void CaptureModal(UIEventData& event) override;
    bool FilterEvent(UIEventData& event) override;
    bool HandleEvent(UIEventData& event) override;
    bool OnDrag(const Vector& position, u32 tapSource, u32 tapId) override;
    // Runs only during a pinch: follows the two touches and zooms.
    void Update() override;

    // The motion state as the render thread last published it.
    i32 GetMotionState() const { return m_publishedMotionState.load(std::memory_order_acquire); }
    bool IsDragged() const { return m_dragged; }
    bool IsPinching() const { return m_pinching; }
    i32 GetTapCount() const { return m_tapCount; }
    u32 GetTrackedTap(i32 index) const { return index >= 0 && index < kMaxTaps ? m_taps[index] : 0; }
    // A mouse-down on an element inside is held for a delayed click.
    bool HasHeldPress() const { return m_savedPressTarget.Get() != nullptr; }

    // ---- Render side (render thread only) ----

    const UIScrollPaneMotion& GetRenderMotion() const { return m_motion; }
    const Vector& GetPointerScale() const { return m_pointerScale; }
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;
    // Steps the motion once per drawn frame; draws nothing of the pane.
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;
    // Moves the content by `delta` within the rules of the border; answers
    // whether scrolling went on.
    virtual bool _ScrollContent(const Vector& delta);
    // One frame of easing back from beyond the elastic limit.
    virtual void _SpringBack(float frameSeconds);
    void _StopMotion();
    void _StartFling();
    // Moves the content on the scrolling axes. A move longer than about
    // 3162 units is taken for a fault and ignored unless `forced`.
    void _MoveContent(const Vector& delta, bool forced);

private:
    // Game side.
    bool IsExemptTarget(const UIElement* target) const;
    bool IsIdleOrClickable() const;
    bool HandleTouchDown(const UIEventData& event);
    // False when the pane was released meanwhile.
    bool HandleTouchUp(const UIEventData& event);
    void HandleTouchMove(const UIEventData& event);
    void RedeliverHeldPress();
    void ForgetHeldPress();
    void RemoveTapAt(i32 index);
    void _EndPinch();
    void PostCommand(u32 kind);
    void PostElementCommand(u32 kind, UIElement* element);

    // Render side.
    void _SetMotionState(i32 state);
    void _MeasureContent();
    void _DragTo(const Vector& position);
    void _RequestZoom(const Vector& point, float zoom, float seconds);
    void _StepZoom();
    bool _ElasticScrollX(float dx);
    void _ElasticScrollY(float dy);
    void _HardScroll(i32 axis, float delta);
    // The point of `element` (its origin, or its top-left corner with
    // `topLeft`) in the pane's coordinates; false when the pane is not its
    // ancestor.
    bool _LocateInContent(const UIElement* element, bool topLeft, Vector& out) const;
    void _FocusOn(const UIElement* element);
    void _ShowElement(const UIElement* element);

    // Shared: written before the pane is first drawn.
    Vector m_scrollMask{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_pointerScale{0.0f, 0.0f, 0.0f, 1.0f};
    float m_zoomMin = 0.5f;
    float m_zoomMax = 2.0f;
    bool m_disableScrollBorder = false;
    bool m_clickWhileScrolling = false;
    bool m_touchZoom = false;

    // Game side.
    u32 m_taps[kMaxTaps] = {};
    i32 m_tapCount = 0;
    float m_requestedZoom = 1.0f;
    UIEventData m_savedPress;
    // The held press's target, read null once that element is released.
    SafePointer<UIElement> m_savedPressTarget;
    float m_pinchStartDistance = 0.0f;
    float m_pinchStartZoom = 0.0f;
    bool m_dragged = false;
    bool m_redelivering = false;
    bool m_pinching = false;

    // Render side, and the copy of its motion state it publishes.
    UIScrollPaneMotion m_motion;
    std::atomic<i32> m_publishedMotionState{0};
};
