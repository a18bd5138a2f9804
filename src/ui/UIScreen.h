#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "renderer/LoadingScreenView.h"
#include "ui/UIElement.h"

#include <atomic>

class UITrackedEntity;
class UIUniTextInput;

// A drawn element's clickable area, left by the render walk: the element's
// rectangle (widened by its selection frame) after the full UI transform and
// the division by w, clamped to the clip rectangle that was active, in
// normalised device coordinates (x right, y up, -1..1), corners in drawing
// order; the element's id and the render copy of its flag word.
struct UIHitArea
{
    Vector corners[4] = {};
    i32 elementId = 0;
    u32 flags = 0;
};

// A UI element that follows a world object (see UIScreen::EnableEntityTracking).
struct EntityTrackingRecord
{
    // Null once tracking of the element was disabled.
    SafePointer<UIElement> element;
    // The followed object's weak-pointer root; it is read through
    // UITrackedEntity only while it lives.
    SafePointer<SafePointerRoot> entity;
    // Added to the anchor point: world units, view units in health-bar mode.
    Vector offset{0.0f, 0.0f, 0.0f, 0.0f};
    // The object's world position when it was last seen.
    Vector lastPosition{0.0f, 0.0f, 0.0f, 1.0f};
    i32 flags = 0;
    // The element was hidden because its object was.
    bool hiddenByEntity = false;
    // Multiplies the perspective size factor.
    float scale = 1.0f;
};

// The root element of one screen's element tree: what the game's screen
// stack holds, draws once per frame and feeds with characters and pointer
// events. Adds what only a root needs: the switches the stack reads, the
// modal element, the per-frame update list, the hit areas the render walk
// leaves, the projection of the canvas onto the display and the elements
// that follow world objects.
//
// Positions handed to the pointer operations and hit tests are (x, y, 0, 1)
// with x and y normalised 0..1 over the window, y down. Main thread, except
// the members marked render side.
class UIScreen : public UIElement, public LoadingScreenView
{
public:
    static constexpr i32 kMaxHitAreas = 256;

    // Entity-tracking flags (the render side reads those it needs).
    static constexpr i32 kTrackStayOnScreen = 1;
    static constexpr i32 kTrackBorderOnly = 2;
    static constexpr i32 kTrackRotateTowardsTarget = 4;
    static constexpr i32 kTrackPerspectiveScale = 8;
    static constexpr i32 kTrackHealthBarMode = 16;
    static constexpr i32 kTrackSurviveEntityDeath = 32;
    static constexpr i32 kTrackHideWithEntity = 64;
    static constexpr i32 kTrackRelativeToParent = 128;
    static constexpr i32 kTrackAnchorInCenter = 256;

    // Visible and enabled; draws no rectangle of its own (the render flag
    // word carries UIFLAG_TRANSPARENT, the game-side word stays 0); takes
    // input and keeps its canvas's aspect ratio.
    UIScreen();
    ~UIScreen() override;

    // ---- Element operations ----

    bool IsUIScreen() const override { return true; }
    bool StopsPresetPropagation() const override { return true; }
    bool IsInteractive() const override { return true; }
    // Drops every tracking record, then the element clean-up.
    void OnRelease() override;
    // Modal tracking: the screen's CaptureModal asks for its FilterEvent on
    // presses, releases, hover and show and hide events; the filter keeps
    // one modal element open, closes or flashes it on a press outside and
    // stops the events outside it. A press on the bare screen is handled
    // the same way.
    void CaptureModal(UIEventData& event) override;
    bool FilterEvent(UIEventData& event) override;
    bool HandleEvent(UIEventData& event) override;

    // ---- Operations game screens override ----

    // A hook game code calls after the screen's content changed (canvas
    // size, language); nothing here.
    virtual void RefreshContent() {}
    // Where a gamepad focus search without a focused element starts:
    // (0.5, 0.5, 0.5, 0.5) here.
    virtual Vector GetFocusSearchOrigin() const;
    // Pointer input: true when the screen took the event. `tapId` is the
    // press's serial number (0: none), `key` the pressed button's code or
    // the touch's identifier. A press goes to the element under the
    // pointer and climbs to the first ancestor that takes it; its release
    // over the element clicks; a move starts a drag of the nearest
    // draggable element or, off the element, cancels the press.
    virtual bool OnPointerDown(const Vector& position, u32 tapId, i32 key);
    // A press of `element` as a tap would make it (key and tap id 0xFFFF);
    // always false.
    virtual bool SimulateTapBegin(UIElement* element);
    virtual bool OnPointerUp(const Vector& position, u32 tapId, i32 key);
    // Ends the simulated tap: true when one was running. The element is not
    // used.
    virtual bool SimulateTapEnd(UIElement* element);
    // Presses and releases the element as a tap would (the gamepad's A
    // button).
    virtual void SimulateClick(UIElement* element);
    virtual bool OnPointerMove(const Vector& position, u32 tapId, i32 key);
    // A character of the window's typed text: carriage return (13) ends the
    // active text input and answers true; anything else answers false.
    virtual bool OnChar(u32 character);
    // Called once per frame with the screen's projection; nothing here.
    virtual void OnProjectionComputed(float canvasWidth, float canvasHeight, const Matrix& view,
                                      const Matrix& projection, const Matrix& pixelSnap, float fitX,
                                      float fitY)
    {
        (void)canvasWidth;
        (void)canvasHeight;
        (void)view;
        (void)projection;
        (void)pixelSnap;
        (void)fitX;
        (void)fitY;
    }

    // ---- Switches the screen stack reads ----

    // While shown, the 3D scene is not drawn.
    void SetBlocksSceneRendering(bool on) { m_blocksSceneRendering = on; }
    bool BlocksSceneRendering() const { return m_blocksSceneRendering; }
    // With BlocksSceneRendering: the scene stays hidden while this screen
    // is not shown either.
    void SetBlocksSceneRenderingWhileHidden(bool on) { m_blocksSceneRenderingWhileHidden = on; }
    bool BlocksSceneRenderingWhileHidden() const { return m_blocksSceneRenderingWhileHidden; }
    // Characters, pointer events, hover and gamepad focus do not reach the
    // screens below.
    void SetBlocksLowerScreens(bool on) { m_blocksLowerScreens = on; }
    bool BlocksLowerScreens() const { return m_blocksLowerScreens; }
    void SetPausesGameplay(bool on) { m_pausesGameplay = on; }
    bool PausesGameplay() const { return m_pausesGameplay; }
    void SetProcessesInput(bool on) { m_processesInput = on; }
    bool ProcessesInput() const { return m_processesInput; }
    // The canvas is the display's pixel size instead of the UI screen size.
    void SetUsesPhysicalResolution(bool on) { m_usesPhysicalResolution = on; }
    bool UsesPhysicalResolution() const { return m_usesPhysicalResolution; }
    // The canvas keeps its aspect ratio inside the display (letterbox or
    // pillarbox).
    void SetFitsAspectRatio(bool on) { m_fitsAspectRatio = on; }
    bool FitsAspectRatio() const { return m_fitsAspectRatio; }
    // Multiply the canvas width and height.
    void SetCanvasScale(float x, float y)
    {
        m_canvasScaleX = x;
        m_canvasScaleY = y;
    }
    float GetCanvasScaleX() const { return m_canvasScaleX; }
    float GetCanvasScaleY() const { return m_canvasScaleY; }
    // As the loading screen: fades in when shown and out before it goes.
    // The render thread reads it while it shows the screen.
    void SetBlendingWhenUsedAsLoadingScreen(bool on)
    {
        m_blendsAsLoadingScreen.store(on, std::memory_order_relaxed);
    }
    bool BlendsAsLoadingScreen() const { return m_blendsAsLoadingScreen.load(std::memory_order_relaxed); }

    // ---- Modal element and update list ----

    // The modal element open on this screen, or null.
    UIElement* GetModalElement() const { return m_modalElement.Get(); }
    // Forgets the modal element (a modal panel closing keeps it open no
    // longer); the element itself is left as it is.
    void ClearModalElement() { m_modalElement = nullptr; }
    // Walks the tree depth first (entering only visible children) and
    // adopts the last visible modal element; earlier ones are hidden.
    void RefreshModalState();
    // Weak entries; the same element may be added twice (its own
    // registration flag prevents that). Remove deletes every entry of the
    // element (null: the entries whose element is gone).
    void AddToUpdateList(UIElement* element);
    void RemoveFromUpdateList(UIElement* element);
    // Drops the entries of released elements, then updates the rest in the
    // order they were added.
    void UpdateElements();
    i32 GetUpdateListSize() const { return m_updateList.Size(); }

    // ---- Hit areas and hit tests (main side) ----

    // Takes over the render side's last finished set when there is a new
    // one, then records the interactive element at the position; answers
    // its id (0: none).
    i32 UpdatePointedElement(const Vector& position);
    i32 GetPointedElementId() const { return m_pointedElementId; }
    // The id of the area drawn last that holds the position (0: none).
    i32 GetElementAt(const Vector& position, bool* persistentTap = nullptr, float* distance = nullptr) const;
    // GetElementAt's element, null when none or no longer interactive.
    UIElement* GetElementAtScreenPosition(const Vector& position) const;
    // Among the areas with (flags & mask) == (value & mask), the element
    // whose centre is nearest; `distance` may be null.
    UIElement* FindNearestElement(const Vector& position, float* distance, u32 mask, u32 value) const;
    // The best element from the position in the unit direction (y up);
    // see the gamepad focus of the screen stack.
    UIElement* FindElementInDirection(const Vector& position, const Vector& direction, float minCosine,
                                      bool requireEnabled, u32 mask, u32 value, bool penalise,
                                      const DynarraySafe<SafePointer<UIElement>>* exclusions) const;
    // The centre of the element's first area as a window position (x, y, 0,
    // 1); false and (0, 0, 0, 0) when it has none.
    bool GetElementCenter(i32 elementId, Vector& out) const;
    // Index of the element's first area, or -1.
    i32 FindHitAreaByElementId(i32 elementId) const;
    // Whether area `index` holds the position (false for a bad index).
    bool HitAreaContainsPoint(i32 index, const Vector& position) const;
    // Every interactive element (of every screen, in id order) whose extra
    // flag word has one of `bits`, appended to `out`.
    static void CollectElementsWithExtraFlags(u32 bits, Dynarray<UIElement*>& out);
    i32 GetHitAreaCount() const { return static_cast<i32>(m_gameHitAreaCount); }
    const UIHitArea& GetHitArea(i32 index) const { return m_gameHitAreas[index]; }
    // The project's "UI Gamepad DotMultPower" (2 until the engine's start
    // hands the project's over): the power of the focus search's penalty
    // for elements off the stick's direction. Held to 0..8 (logged).
    static void SetGamepadDotMultPower(float power);
    static float GetGamepadDotMultPower();

    // ---- Pointer state ----

    // The element holding the current press or drag, or null.
    UIElement* GetPressedElement() const { return m_pressedElement.Get(); }
    // Forgets the press (a modal panel closing ends a drag it held).
    void ClearPressedElement() { m_pressedElement = nullptr; }
    // The element of the running simulated tap, or null.
    UIElement* GetTapElement() const { return m_tapElement.Get(); }
    // The text input that takes typed text, or null. A release over an
    // enabled field makes it the active one; the next press anywhere or a
    // carriage return clears it (ending its input).
    UIUniTextInput* GetActiveTextInput() const;
    // Makes `input` the active text input and begins its input (caret shown
    // and blinking); the input already active begins again. Null only
    // clears. The previous input is not ended: panels that switch fields
    // end the old one themselves when they mean to.
    void SetActiveTextInput(UIUniTextInput* input);
    bool IsPressAccepted() const { return m_pressAccepted; }
    bool IsDragging() const { return m_dragging; }
    bool IsDragRefused() const { return m_dragRefused; }

    // ---- Frame, projection and canvas ----

    // Once per frame while the screen is drawn: computes the projection,
    // hands it to the renderer as its UI camera, posts the frame state and
    // the draw, and moves the tracked elements. `pointer` is normalised over
    // the window. A display of zero width or height posts nothing.
    void SubmitFrame(u32 displayWidth, u32 displayHeight, Time gameClock, Time gameplayClock,
                     const Vector& pointer);
    // The canvas's projections onto a display of (width, height) pixels;
    // false, with the outputs untouched, for a zero display or canvas.
    bool ComputeProjection(u32 displayWidth, u32 displayHeight, Matrix& view, Matrix& perspective,
                           Matrix& orthographic, Matrix& pixelSnap, float& canvasWidth, float& canvasHeight,
                           float& fitX, float& fitY) const;
    // How much of each display axis a canvas of that shape fills once its
    // aspect ratio is kept (1: the whole axis): the letterbox or pillarbox.
    // Both 1 without a display width or canvas height to compare.
    static void ComputeFit(float displayWidth, float displayHeight, float canvasWidth, float canvasHeight,
                           float& fitX, float& fitY);
    // Window position (0..1) <-> canvas point; z and w are copied.
    void ScreenToCanvas(const Vector& position, u32 displayWidth, u32 displayHeight, Vector& out) const;
    void CanvasToScreen(const Vector& point, u32 displayWidth, u32 displayHeight, Vector& out) const;
    // False (out untouched) for a point behind the camera.
    bool WorldToCanvas(const Vector& point, u32 displayWidth, u32 displayHeight, const Matrix& view,
                       const Matrix& projection, Vector& out) const;
    // The UI screen size of the project (the canvas of every screen that
    // does not use the physical resolution).
    static float GetUIScreenWidth();
    static float GetUIScreenHeight();
    // The display's size in pixels (width, height, 0, 0). Setting it may
    // release and reload the text fonts and lay texts out again.
    static void SetPhysicalScreenResolution(i32 width, i32 height, bool reloadFonts, bool relayoutTexts);
    static const Vector& GetPhysicalScreenResolution();
    // Texts follow a change of input mode or language.
    static void RefreshAllTexts();
    static void ReloadAllTextFonts();

    // ---- Entity tracking ----

    // `element` follows `entity` (which must not be null) from the next
    // frame; an earlier record of the element is dropped then.
    void EnableEntityTracking(UIElement* element, UITrackedEntity* entity, i32 flags, const Vector& offset,
                              float scale);
    // The element stops following; it is never released by this.
    void DisableEntityTracking(UIElement* element);
    // The offset of the element's last record; out untouched when none.
    void GetEntityTrackingOffset(UIElement* element, Vector& out) const;
    // Once per frame with the game camera: moves (or hides, or releases)
    // every tracked element.
    void UpdateEntityTracking(const Matrix& view, const Matrix& projection);
    const DynarraySafe<EntityTrackingRecord>& GetTrackingRecords() const { return m_trackingRecords; }

    // ---- Render commands ----

    // Main thread: posts the frame state (command 30; the pointer
    // normalised over the canvas) and the draw (command 31).
    void _PostFrameState(const Matrix& perspective, const Matrix& orthographic, Time gameClock,
                         Time gameplayClock, float canvasWidth, float canvasHeight, float fitX, float fitY,
                         const Vector& pointer);
    void _PostDraw();
    // The entry function of the screen family's commands and its executor.
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

    // ---- Render side ----

    // Draws the screen's tree with the frame state set before and gathers
    // hit areas when the main thread took the previous set.
    void _DrawFrame();
    // The frame state of the renderer's own loading-screen draw.
    void _BeginLoadingScreenFrame(const Matrix& perspective, const Matrix& orthographic, float canvasWidth,
                                  float canvasHeight, float fitX, float fitY, Time clock);
    // The render side of the hit areas. A draw begins gathering only when
    // the main thread took the previous set (the count starts at 0 then),
    // and ends it by publishing the set. In between the walk resets the
    // count under a modal element and adds areas (dropped with "Too many UI
    // selection candidates. Certain clicks might be ignored!" past 256);
    // under a focus-blocking ancestor (suppression above 0) it adds none.
    void _BeginHitAreaGathering();
    void _EndHitAreaGathering();
    bool _IsGatheringHitAreas() const { return m_gatheringHitAreas; }
    void _ResetRenderHitAreas();
    void _AddHitArea(const Vector (&corners)[4], i32 elementId, u32 flags);
    void _PushHitAreaSuppression() { ++m_hitAreaSuppression; }
    void _PopHitAreaSuppression() { --m_hitAreaSuppression; }
    i32 _GetHitAreaSuppression() const { return m_hitAreaSuppression; }
    u32 _GetRenderHitAreaCount() const { return m_renderHitAreaCount; }

    // ---- The renderer's loading screen ----

    void RemoveAllLoadingActions() override;
    bool FadesInWhenShown() const override { return BlendsAsLoadingScreen(); }
    void SetLoadingColour(const Vector& colour) override;
    void FadeLoadingColourTo(const Vector& target, float seconds) override;
    Vector GetLoadingClearColour() const override { return Vector(0.0f, 0.0f, 0.0f, 0.0f); }
    void SetLoadingDrawParameters(const Matrix& view, const Matrix& projection, float virtualWidth,
                                  float virtualHeight, float realWidth, float realHeight,
                                  const Vector& colourMultiplier) override;
    void DrawLoadingScreen() override { _DrawFrame(); }

private:
    // The modal element, forgotten first when its modal mode was switched
    // off meanwhile.
    UIElement* HoldingModalElement();
    DynarraySafe<EntityTrackingRecord> m_trackingRecords;
    float m_canvasScaleX = 1.0f;
    float m_canvasScaleY = 1.0f;
    bool m_blocksSceneRendering = false;
    bool m_blocksSceneRenderingWhileHidden = false;
    bool m_blocksLowerScreens = false;
    bool m_pausesGameplay = false;
    bool m_processesInput = true;
    bool m_usesPhysicalResolution = false;
    bool m_fitsAspectRatio = true;

    // Hit-area block. The render side writes m_renderHitAreas only while the
    // two counters are equal and then raises m_hitAreasPublished; the main
    // side copies them only while published is ahead and then raises
    // m_hitAreasTaken. Each counter has one writer.
    UIHitArea m_renderHitAreas[kMaxHitAreas];
    UIHitArea m_gameHitAreas[kMaxHitAreas];
    u32 m_renderHitAreaCount = 0;
    u32 m_gameHitAreaCount = 0;
    std::atomic<u32> m_hitAreasPublished{0};
    std::atomic<u32> m_hitAreasTaken{0};
    bool m_gatheringHitAreas = false;
    i32 m_hitAreaSuppression = 0;
    // Render side: areas were dropped in the frame being gathered, and the
    // overflow has been logged since the screen last had room for all its
    // areas. A screen that overflows frame after frame logs once, not once
    // per dropped area and frame.
    bool m_hitAreasOverflowed = false;
    bool m_hitAreaOverflowLogged = false;

    i32 m_pointedElementId = 0;
    SafePointer<UIUniTextInput> m_activeTextInput;
    SafePointer<UIElement> m_modalElement;
    std::atomic<bool> m_blendsAsLoadingScreen{false};
    DynarraySafe<SafePointer<UIElement>> m_updateList;
    SafePointer<UIElement> m_pressedElement;
    SafePointer<UIElement> m_tapElement;
    bool m_pressAccepted = false;
    bool m_dragging = false;
    bool m_dragRefused = false;
    i32 m_pressKey = 0;
};
