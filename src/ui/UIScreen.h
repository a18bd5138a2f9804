#pragma once
#include "core/math/Matrix.h"
#include "renderer/LoadingScreenView.h"
#include "ui/UIElement.h"

// A drawn element's clickable area, recorded while its screen is drawn and
// used for the next frame. Coordinates are in the hit-area space: x right and
// y up, -1..1 over the rendered view (screen point (x, y) is (2x - 1, 1 - 2y)).
struct UIHitArea
{
    Vector min{0.0f, 0.0f, 0.0f, 0.0f};
    Vector max{0.0f, 0.0f, 0.0f, 0.0f};
    u32 elementId = 0;
    u32 flags = 0; // a copy of the element's flags
    SafePointer<UIElement> element;
};

// The root element of one screen of UI: its flags for the screen stack, its
// hit areas and searches, its input handlers and its coordinate conversions.
// Screen points are (x, y) in 0..1 over the rendered view, y down. Main thread,
// except the loading-screen members, which the renderer calls on its thread
// while the screen is its loading screen.
class UIScreen : public UIElement, public LoadingScreenView
{
public:
    static constexpr i32 kMaxHitAreas = 256;

    UIScreen() = default;

    bool IsUIScreen() const override { return true; }

    // Flags read by the screen stack (all false at construction).
    void SetBlocksSceneRendering(bool on) { m_blocksSceneRendering = on; }
    bool BlocksSceneRendering() const { return m_blocksSceneRendering; }
    void SetCoversSceneWhileHidden(bool on) { m_coversSceneWhileHidden = on; }
    bool CoversSceneWhileHidden() const { return m_coversSceneWhileHidden; }
    void SetInputBarrier(bool on) { m_inputBarrier = on; }
    bool IsInputBarrier() const { return m_inputBarrier; }
    void SetPausesGameplay(bool on) { m_pausesGameplay = on; }
    bool PausesGameplay() const { return m_pausesGameplay; }
    void SetProcessesInput(bool on) { m_processesInput = on; }
    bool ProcessesInput() const { return m_processesInput; }

    // Hit areas. A further area beyond 256 is dropped with "Too many UI
    // selection candidates. Certain clicks might be ignored!".
    void ClearHitAreas() { m_hitAreas.SetSize(0); }
    bool AddHitArea(UIElement* element, const Vector& min, const Vector& max);
    i32 GetHitAreaCount() const { return m_hitAreas.Size(); }
    // Index of the element's hit area, or -1.
    i32 FindHitAreaByElementId(u32 elementId) const;
    // Whether the screen point lies in hit area `index` (false for a bad index).
    bool HitAreaContainsPoint(i32 index, const Vector& screenPoint) const;
    // The centre of the element's hit area as a screen point (x, y, 0, 1);
    // false and (0, 0, 0, 0) when the element has none.
    bool GetHitAreaCenter(u32 elementId, Vector& out) const;
    // The topmost element whose hit area holds the screen point, or null.
    UIElement* GetElementAtScreenPosition(const Vector& screenPoint) const;

    // Where a focus search without a focused element starts.
    virtual Vector GetDefaultFocusPoint() const { return Vector(0.5f, 0.5f, 0.5f, 0.5f); }
    // Among the hit areas with (flags & mask) == (value & mask), the element
    // whose centre is nearest to the screen point (squared distance in
    // hit-area space); ties go to the first area. `outDistance` may be null.
    UIElement* FindNearestElement(const Vector& screenPoint, float* outDistance, u32 flagMask,
                                  u32 flagValue) const;
    // The best element from the screen point in the unit direction (y up):
    // score = distance, times (1 / cosine) ^ the gamepad dot power with the
    // penalty on; only candidates with cosine > minCosine and farther than
    // 0.001; ties keep the earlier area.
    UIElement* FindElementInDirection(const Vector& start, const Vector& direction, float minCosine,
                                      bool enabledOnly, u32 flagMask, u32 flagValue, bool penaltyOn,
                                      const DynarraySafe<SafePointer<UIElement>>* exclusions) const;

    // Input handlers: true when the screen took the input.
    virtual bool OnKey(u32 character);
    virtual bool OnTapBegin(const Vector& point, u32 tapId, i32 code);
    virtual bool OnTapEnd(const Vector& point, u32 tapId, i32 code);
    virtual bool OnTapMove(const Vector& point, u32 tapId, i32 code);
    virtual void SimulateClick(UIElement* element);

    // Drawing and the hit test that records the element under the cursor for
    // the next frame.
    virtual void Draw(u32 width, u32 height, const Matrix& view, const Matrix& projection,
                      const Vector& cursor);
    virtual void UpdateHitTest(const Vector& cursor);
    UIElement* GetElementUnderCursor() const { return m_underCursor.Get(); }
    // Elements that want a per-frame update; dead ones are dropped.
    void AddUpdatingElement(UIElement* element);
    void RemoveUpdatingElement(UIElement* element);
    virtual void UpdateElements();

    // Conversions between screen points, UI points (reference-size units)
    // and world positions.
    virtual void ScreenPointToUIPoint(const Vector& point, u32 width, u32 height, Vector& out) const;
    virtual void UIPointToScreenPoint(const Vector& point, u32 width, u32 height, Vector& out) const;
    // False for a position behind the camera.
    virtual bool WorldPositionToUIPoint(const Vector& position, u32 width, u32 height, const Matrix& view,
                                        const Matrix& projection, Vector& out) const;

    // The project's "UI Gamepad DotMultPower" (2 until the project sets it).
    static void SetGamepadDotMultPower(float power);
    static float GetGamepadDotMultPower();

    // Loading screen. Whether the screen fades in when the renderer shows it
    // (false at construction). Until the UI draws on the render thread, the
    // screen keeps its loading colour (a fade reaches its target at once)
    // and draws nothing; it is cleared to black.
    void SetFadesInWhenShown(bool on) { m_fadesInWhenShown = on; }
    void RemoveAllLoadingActions() override {}
    bool FadesInWhenShown() const override { return m_fadesInWhenShown; }
    void SetLoadingColour(const Vector& colour) override { m_loadingColour = colour; }
    void FadeLoadingColourTo(const Vector& target, float seconds) override
    {
        (void)seconds;
        m_loadingColour = target;
    }
    const Vector& GetLoadingColour() const { return m_loadingColour; }
    Vector GetLoadingClearColour() const override { return Vector(0.0f, 0.0f, 0.0f, 0.0f); }
    void SetLoadingDrawParameters(const Matrix& view, const Matrix& projection, float virtualWidth,
                                  float virtualHeight, float realWidth, float realHeight,
                                  const Vector& colourMultiplier) override
    {
        (void)view;
        (void)projection;
        (void)virtualWidth;
        (void)virtualHeight;
        (void)realWidth;
        (void)realHeight;
        (void)colourMultiplier;
    }
    void DrawLoadingScreen() override {}

private:
    static Vector ToHitSpace(const Vector& screenPoint);
    static Vector Centre(const UIHitArea& area);

    DynarraySafe<UIHitArea> m_hitAreas;
    DynarraySafe<SafePointer<UIElement>> m_updatingElements;
    SafePointer<UIElement> m_underCursor;
    bool m_blocksSceneRendering = false;
    bool m_coversSceneWhileHidden = false;
    bool m_inputBarrier = false;
    bool m_pausesGameplay = false;
    bool m_processesInput = false;
    bool m_fadesInWhenShown = false;
    Vector m_loadingColour{1.0f, 1.0f, 1.0f, 1.0f};
};
