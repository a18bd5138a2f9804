#pragma once

// The plain input controller of the menu and ending states: its pointer
// step handles the pointer for menus. The game's own controllers (mouse,
// touch, gamepad) derive from it.
//
// Least form until the game's pointer handling exists: each operation only
// records its call in the game-system call log (GameSystemCallLog.h), so
// that the order of the states' calls can be checked.
//
// Main thread only.
class DravonInputController
{
public:
    DravonInputController() = default;
    virtual ~DravonInputController() = default;
    DravonInputController(const DravonInputController&) = delete;
    DravonInputController& operator=(const DravonInputController&) = delete;

    // Readies the controller's input modes; nothing for the plain one.
    virtual void Init();
    // Leaves any special input mode for the standard one.
    virtual void ResetInputMode();
    // The per-frame work (a pending mode switch, highlights).
    virtual void UpdateInput();
    // The frame's pointer input; the states call it only while no shown
    // screen captures input or hides the scene.
    virtual void ProcessPointer();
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

private:
    VibrationValues m_lastVibration;
};
