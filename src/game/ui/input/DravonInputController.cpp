#include "game/ui/input/DravonInputController.h"

#include "game/flow/GameSystemCallLog.h"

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
