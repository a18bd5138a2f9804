#include "game/ui/input/DravonMouseGameInputController.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"

void DravonMouseGameInputController::ProcessPointer()
{
    DravonTouchGameInputController::ProcessPointer();
    ProcessKeys();
    UpdateEdgeScroll();
    UpdateWheelZoom();
}

void DravonMouseGameInputController::ProcessKeys()
{
    DravonGameInputController::ProcessKeys();
    DravonInputServices& services = GetDravonInputServices();
    if (DravonInputMode* mode = GetCurrentMode())
    {
        if (mode->ProcessKeys())
            return;
    }
    if (services.IsKeyPressedForTheFirstTime(kKeySpace) && services.CanTogglePause(kKeySpace))
    {
        services.TogglePause();
        return;
    }
    if (services.IsKeyPressedForTheFirstTime(kKeyEscape) && services.CanOpenInGameMenu(kKeyEscape))
        services.OpenPanel(kInGameMenuPanel);
    DravonMainParams& params = GetDravonMainParams();
    if (params.m_traditionalPause && services.IsGameplayPaused())
        return;
    if (services.IsKeyPressedForTheFirstTime(kKeyLeftShift) && services.AreDeveloperCheatsOn())
        services.ToggleFastForward();
    if (services.IsKeyPressedForTheFirstTime(kKeyF2))
    {
        params.m_disableAllStateIcons = !params.m_disableAllStateIcons;
    }
    else if (services.IsKeyPressedForTheFirstTime(kKeyTab))
    {
        DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
        const DravonGameEntity* before = focus.GetFocusedDweller();
        if (before != nullptr && before->HasTag("ForceSelection"))
            return;
        focus.SelectNextDweller(1);
        if (focus.GetFocusedDweller() != before)
        {
            LogFocus(focus.GetFocusedDweller());
            RecenterCamera();
        }
    }
}

void DravonMouseGameInputController::UpdateEdgeScroll()
{
    DravonInputServices& services = GetDravonInputServices();
    if (GetCameraFollowMode() != 0 || !services.IsCursorOnWindow())
        return;
    const DravonMainParams& params = GetDravonMainParams();
    const Vector cursor = services.GetCursorPosition();
    i32 z = 0;
    if (cursor.y < params.m_verticalCameraMoveThreshold)
        z = 1;
    else if (cursor.y > 1.0f - params.m_verticalCameraMoveThreshold)
        z = -1;
    i32 x = 0;
    if (cursor.x < params.m_horizontalCameraMoveThreshold)
        x = -1;
    else if (cursor.x > 1.0f - params.m_horizontalCameraMoveThreshold)
        x = 1;
    if (x != 0 || z != 0)
        services.StepCamera(x, z);
}

void DravonMouseGameInputController::UpdateWheelZoom()
{
    const float wheel = GetDravonInputServices().GetMouseWheel();
    if (wheel != 0.0f)
        GetDravonInputServices().ZoomCamera(wheel * GetDravonMainParams().m_cameraZoomMult);
}
