/*
 * Turns the pointer source's taps into begin, hold and end calls on virtual hooks, and toggles the
 * HUD from the keyboard. ProcessPointer drives a frame: keys first, then the scroll and zoom
 * hooks, and last ProcessTaps on the controller's own tap list. The remaining methods mostly just
 * log their call, leaving the real work to derived controllers.
 */
#include "game/ui/input/DravonInputController.h"

#include "game/flow/GameSystemCallLog.h"
#include "game/ui/input/DravonInputServices.h"

void DravonInputController::Init()
{
    RecordGameSystemCall("DravonInputController::Init");
}

void DravonInputController::ResetInputMode()
{
    RecordGameSystemCall("DravonInputController::ResetInputMode");
}

void DravonInputController::UpdateInput()
{
    RecordGameSystemCall("DravonInputController::UpdateInput");
}

void DravonInputController::ProcessPointer()
{
    RecordGameSystemCall("DravonInputController::ProcessPointer");
    ProcessKeys();
    UpdateEdgeScroll();
    UpdateWheelZoom();
    ProcessTaps(m_activeTaps);
}

void DravonInputController::ProcessKeys()
{
    DravonInputServices& services = GetDravonInputServices();
    if (services.IsKeyPressedForTheFirstTime(kKeyU) && services.CanToggleHud())
    {
        // The flag alone picks the direction, so after ClearHudHidden the next press hides the HUD
        // again.
        m_hudHidden = !m_hudHidden;
        if (m_hudHidden)
            services.HideHud(0.0f);
        else
            services.ShowHud(0.0f);
    }
}

Vector DravonInputController::ReadTapPosition(u32 tapId, float& duration, float& moved)
{
    duration = 0.0f;
    moved = 0.0f;
    const Vector position = GetDravonInputServices().GetTapPosition(tapId, duration, moved);
    // Flips y within a 0 to 1 range: a source y of 0.25 becomes 0.75.
    return Vector(position.x, 1.0f - position.y, 0.0f, 1.0f);
}

void DravonInputController::ProcessTaps(Dynarray<DravonInputTap>& taps)
{
    DravonInputServices& services = GetDravonInputServices();
    // Each id once: the source marks a tap seen as it hands it out.
    i32 code = 0;
    for (u32 id = services.GetNewTap(code); id != 0; id = services.GetNewTap(code))
    {
        DravonInputTap tap;
        tap.tapId = id;
        tap.pointerId = static_cast<u32>(code);
        tap.start = ReadTapPosition(id, tap.duration, tap.moved);
        tap.current = tap.start;
        tap.previous = tap.start;
        const i32 index = taps.Add(tap);
        // A negative index means no record was stored to begin; the pass below still runs for the
        // taps already listed.
        if (index < 0)
            break;
        OnTapBegin(taps[index], index);
    }
    // Taps begun above are included, so one can begin and be held or ended in the same call. The
    // index advances only past held taps: removing record 1 of 3 moves record 2 into its place, to
    // be checked next.
    for (i32 i = 0; i < taps.Size();)
    {
        if (services.IsTapStillActive(taps[i].tapId))
        {
            OnTapHeld(taps[i]);
            ++i;
            continue;
        }
        // The record leaves the list before anything the end starts can add
        // taps: a copy is handed on.
        DravonInputTap ended = taps[i];
        taps.RemoveAt(i);
        OnTapEnd(ended);
    }
}

// ---- Day flow ----
void DravonInputController::OnFlowStateEntered(bool)
{
    RecordGameSystemCall("DravonInputController::OnFlowStateEntered");
}
// ---- End of day flow ----

// ---- Vibration ----
void DravonInputController::Vibrate(float left, float right, float third, float seconds)
{
    RecordGameSystemCall("DravonInputController::Vibrate");
    m_lastVibration = VibrationValues{left, right, third, seconds};
}
// ---- End of vibration ----

void DravonInputController::OnCinematicEnded()
{
    RecordGameSystemCall("DravonInputController::OnCinematicEnded");
}
