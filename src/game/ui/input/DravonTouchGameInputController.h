#pragma once
#include "game/ui/input/DravonGameInputController.h"

// Touches and mouse-emulated taps. A tap on a dweller selects it; a second
// one on the focused dweller within 0.5 s orders it to its own spot; a tap
// on the ground walks the focused dweller there (the right mouse button
// runs); one finger drags the camera, two pinch its zoom (horizontal
// distance only); the camera follows a dweller only while it carries
// "ForceCameraFollow". A tap the HUD took never selects nor orders.
//
// Main thread only.
class DravonTouchGameInputController : public DravonGameInputController
{
public:
    // Taps on the same dweller this close together (gameplay seconds) do
    // not select it again: the second is an order.
    static constexpr double kSecondTapSeconds = 0.5;
    static constexpr float kPinchZoomScale = 100.0f;

    void Init() override;
    // The taps on the controller's own list, the pinch zoom, the camera.
    void ProcessPointer() override;
    // 2 while the focused dweller carries "ForceCameraFollow", else 0.
    i32 GetCameraFollowMode() const override;

    const Dynarray<DravonInputTap>& GetTouchTaps() const { return m_touchTaps; }
    u32 GetDragTapId() const { return m_dragTapId; }

protected:
    // Becomes the drag unless the mode takes it or a drag runs.
    void OnTapBegin(DravonInputTap& tap, i32 index) override;
    // Moves the tap; the drag pans the camera, other taps go to the mode;
    // the path preview follows the tap.
    void OnTapHeld(DravonInputTap& tap) override;
    // Selection and walk order.
    void OnTapEnd(DravonInputTap& tap) override;
    // The cursor's ground point.
    void AddContextPoints(Dynarray<ContextPoint>& points) override;
    // Logs the dweller that took the focus.
    static void LogFocus(const DravonGameEntity* dweller);

private:
    Dynarray<DravonInputTap> m_touchTaps;
    double m_lastDwellerTapTime = -1000.0;
    u32 m_dragTapId = 0;
    Vector m_dragGroundStart;
    Vector m_dragCameraStart;
};
