#pragma once
#include "core/containers/Dynarray.h"
#include "game/ui/input/DravonInputTap.h"

// The engine-facing input controller, one per game state: it turns the
// system's taps into a list of active tap records and hands their begin,
// hold and end to its virtual operations, and it handles the global
// keyboard shortcuts (U toggles the HUD). The menu and ending states use
// it as it is; the game's own controllers (touch, mouse, gamepad) derive
// from it through DravonGameInputController.
//
// Init, ResetInputMode, UpdateInput and ProcessPointer record their calls
// in the game-system call log (GameSystemCallLog.h), so that the order of
// the states' calls can be checked.
//
// Main thread only.
class DravonInputController
{
public:
    // DirectInput scan codes of the keys the controllers answer.
    static constexpr u32 kKeyEscape = 1;
    static constexpr u32 kKeyTab = 15;
    static constexpr u32 kKeyT = 20;
    static constexpr u32 kKeyU = 22;
    static constexpr u32 kKeyI = 23;
    static constexpr u32 kKeyLeftShift = 42;
    static constexpr u32 kKeyC = 46;
    static constexpr u32 kKeySpace = 57;
    static constexpr u32 kKeyF2 = 60;

    static constexpr const char* kBaseClassName = "DravonInputController";

    DravonInputController() = default;
    virtual ~DravonInputController() = default;
    DravonInputController(const DravonInputController&) = delete;
    DravonInputController& operator=(const DravonInputController&) = delete;

    virtual const char* GetClassName() const { return kBaseClassName; }
    // Nothing for the plain controller.
    virtual void Shutdown() {}
    // Readies the controller's input modes; nothing for the plain one.
    virtual void Init();
    // Leaves any special input mode for the standard one.
    virtual void ResetInputMode();
    // The per-tick work (a pending mode switch, the item icons).
    virtual void UpdateInput();
    // The frame's pointer input; the states call it only while no shown
    // screen captures input and the day flow does not block it. The plain
    // controller: the keys, then the taps (begin, hold, end).
    virtual void ProcessPointer();
    virtual void OnFocusChanged() {}
    virtual void OnDwellerControlChanged(bool) {}
    virtual void RecenterCamera() {}
    // ---- Day flow ----
    // A flow state of the day flow was entered (`entered` true); the
    // gamepad controller resets its selection here.
    virtual void OnFlowStateEntered(bool entered);
    // ---- End of day flow ----
    // ---- Vibration ----
    // Vibrates the gamepad with three strengths for `seconds`. Least form
    // until the gamepad controller exists: records
    // "DravonInputController::Vibrate" and keeps the values.
    virtual void Vibrate(float left, float right, float third, float seconds);
    struct VibrationValues
    {
        float left = 0.0f;
        float right = 0.0f;
        float third = 0.0f;
        float seconds = 0.0f;
    };
    const VibrationValues& GetLastVibration() const { return m_lastVibration; }
    // ---- End of vibration ----

    const Dynarray<DravonInputTap>& GetActiveTaps() const { return m_activeTaps; }
    // Whether the HUD key hid the HUD.
    bool IsHudHidden() const { return m_hudHidden; }
    // ---- The day's cinematics ----
    // The day shows the HUD again: the HUD key's hidden state is forgotten.
    void ClearHudHidden() { m_hudHidden = false; }
    // A cinematic of the day (the camera's way to a visitor) has ended.
    // Least form until the gamepad controller exists: records
    // "DravonInputController::OnCinematicEnded".
    virtual void OnCinematicEnded();
    // ---- End of the day's cinematics ----

protected:
    virtual void OnTapHeld(DravonInputTap&) {}
    virtual void OnTapBegin(DravonInputTap&, i32) {}
    virtual void OnTapEnd(DravonInputTap&) {}
    virtual void UpdateEdgeScroll() {}
    virtual void UpdateWheelZoom() {}
    // The global shortcuts: U toggles the HUD (not in the interactive
    // prologue nor while a cutscene holds the game clock).
    virtual void ProcessKeys();

    // The tap pipeline on `taps`: every new tap the system reports is
    // appended (y flipped, start = current = previous, held 0) and begins;
    // then each active tap is held while the system still reports it, or
    // ends and leaves the list (later records move down).
    void ProcessTaps(Dynarray<DravonInputTap>& taps);
    // The tap's position now, y flipped, with the source's duration and
    // movement.
    static Vector ReadTapPosition(u32 tapId, float& duration, float& moved);

private:
    Dynarray<DravonInputTap> m_activeTaps;
    bool m_hudHidden = false;
    VibrationValues m_lastVibration;
};
