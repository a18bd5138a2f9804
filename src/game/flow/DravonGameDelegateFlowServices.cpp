// The delegate's services on the run's day flow: what scripts and game
// systems ask of it and the few operations they may start. All of them go to
// the in-game state's day-flow controller and do nothing (or answer false)
// in any other state.
#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "scene/EntityManager.h"

namespace
{
bool FlowServicesSceneIsShelter()
{
    return GetEntityManager().FindEntityByName("Home") != nullptr;
}
} // namespace

bool DravonGameDelegate::IsScavenge() const
{
    if (m_scavenge)
        return true;
    const DravonGameFlowController* controller = GetInGameFlowController();
    // The flow's scavenge step also holds a run that starts in the shelter
    // until the scene-loaded notice moves it on, and answers "at a location"
    // meanwhile; the shelter (the scene with "Home") is never one for the
    // game's rules that ask here.
    return controller != nullptr && controller->IsAtLocation() && !FlowServicesSceneIsShelter();
}

bool DravonGameDelegate::IsDuringIntro() const
{
    const DravonGameFlowController* controller = GetInGameFlowController();
    return controller != nullptr && controller->IsDuringIntro();
}

bool DravonGameDelegate::IsDay() const
{
    // A scavenge forced by a test is no day.
    if (m_scavenge)
        return false;
    if (m_dayOverride)
        return m_day && !IsScavenge();
    const DravonGameFlowController* controller = GetInGameFlowController();
    return controller != nullptr && controller->GetCurrentStateId() == DRAVONFLOWSTATE_DAY;
}

bool DravonGameDelegate::IsDuringInteractivePrologue() const
{
    const DravonGameFlowController* controller = GetInGameFlowController();
    return controller != nullptr && controller->IsDuringInteractivePrologue();
}

void DravonGameDelegate::SkipPrologue()
{
    if (DravonGameFlowController* controller = GetInGameFlowController())
        controller->SkipPrologue();
}

bool DravonGameDelegate::IsCoreGameplayPhase() const
{
    const DravonGameFlowController* controller = GetInGameFlowController();
    return controller != nullptr && controller->IsCoreGameplayPhase();
}

void DravonGameDelegate::OnExitLocation()
{
    DravonGameFlowController* controller = GetInGameFlowController();
    if (controller == nullptr)
        return;
    if (IsScavenge())
        controller->LeaveLocation();
    else
        controller->EndDay();
}

void DravonGameDelegate::BlockSceneTransition(bool blocked)
{
    if (DravonGameFlowController* controller = GetInGameFlowController())
        controller->SetSceneTransitionBlocked(blocked);
}

void DravonGameDelegate::ReturnToMainMenu()
{
    if (DravonGameFlowController* controller = GetInGameFlowController())
        controller->Stop();
    GetDravonGameCamera().ResetZoom();
    const NameString& menuScene = GetDravonMainParams().m_menuSceneName;
    GetGame().SwitchScene(menuScene.c_str(), 0, 0);
}
