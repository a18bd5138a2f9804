#include "game/flow/DravonGameFlowController.h"

#include "core/math/Vector.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonFlowStateAskForScavenge.h"
#include "game/flow/DravonFlowStateDay.h"
#include "game/flow/DravonFlowStateDayBegin.h"
#include "game/flow/DravonFlowStateDefeat.h"
#include "game/flow/DravonFlowStateIntro.h"
#include "game/flow/DravonFlowStateIntroMockup.h"
#include "game/flow/DravonFlowStateScavenge.h"
#include "game/flow/DravonFlowStateVictory.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "ui/UIProperties.h"

namespace
{
// The shelter is the scene with an entity named "Home".
bool FlowControllerSceneHasHome()
{
    return GetEntityManager().FindEntityByName("Home") != nullptr;
}
} // namespace

DravonGameFlowController::DravonGameFlowController() : DravonGameFlowController(GetDravonGameDelegate()) {}

DravonGameFlowController::DravonGameFlowController(DravonGameDelegate& delegate) : m_delegate(&delegate)
{
    m_states[DRAVONFLOWSTATE_INTRO] = std::make_unique<DravonFlowStateIntro>(this);
    m_states[DRAVONFLOWSTATE_INTROMOCKUP] = std::make_unique<DravonFlowStateIntroMockup>(this);
    m_states[DRAVONFLOWSTATE_DAYBEGIN] = std::make_unique<DravonFlowStateDayBegin>(this);
    m_states[DRAVONFLOWSTATE_DAY] = std::make_unique<DravonFlowStateDay>(this);
    m_states[DRAVONFLOWSTATE_ASKFORSCAVENGE] = std::make_unique<DravonFlowStateAskForScavenge>(this);
    m_states[DRAVONFLOWSTATE_SCAVENGE] = std::make_unique<DravonFlowStateScavenge>(this);
    m_states[DRAVONFLOWSTATE_DEFEAT] = std::make_unique<DravonFlowStateDefeat>(this);
    m_states[DRAVONFLOWSTATE_VICTORY] = std::make_unique<DravonFlowStateVictory>(this);
}

DravonGameFlowController::~DravonGameFlowController()
{
    for (std::unique_ptr<DravonFlowState>& state : m_states)
        state.reset();
}

DravonFlowState* DravonGameFlowController::GetState(DravonFlowStateId id) const
{
    return id < kDravonFlowStateCount ? m_states[id].get() : nullptr;
}

DravonFlowState* DravonGameFlowController::GetCurrentState() const
{
    return GetState(m_currentId);
}

void DravonGameFlowController::ChangeState(DravonFlowStateId id)
{
    if (DravonFlowState* old = GetCurrentState())
        old->OnExit();
    m_currentId = id < kDravonFlowStateCount ? id : DRAVONFLOWSTATE_NONE;
    if (DravonFlowState* entered = GetCurrentState())
        entered->OnEnter();
    m_begunAtLocation = false;
}

void DravonGameFlowController::Init()
{
    for (std::unique_ptr<DravonFlowState>& state : m_states)
    {
        if (state)
            state->Init();
    }
    GetUIProperties().SetText(NameString("TownName"), "");
    m_initialised = true;
}

void DravonGameFlowController::Begin()
{
    m_holdCounter = 0;
    m_shelterEnteredForMorning = false;
    const DravonGlobalState& campaign = GetDravonGlobalState();
    if (campaign.IsFinished() && campaign.IsVictory())
        m_delegate->RequestState("Ending");
    if (FlowControllerSceneHasHome())
    {
        ChangeState(DRAVONFLOWSTATE_SCAVENGE);
    }
    else
    {
        ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
        m_begunAtLocation = true;
    }
}

void DravonGameFlowController::Stop()
{
    if (m_initialised)
    {
        if (DravonFlowState* state = GetCurrentState())
            state->OnExit();
        m_currentId = DRAVONFLOWSTATE_NONE;
    }
    m_initialised = false;
    m_begunAtLocation = false;
    m_shelterEnteredForMorning = false;
}

void DravonGameFlowController::EnterShelterForMorning()
{
    GetDravonGlobalState().EnterShelterScene();
    m_shelterEnteredForMorning = true;
}

bool DravonGameFlowController::TakeShelterEnteredForMorning()
{
    const bool entered = m_shelterEnteredForMorning;
    m_shelterEnteredForMorning = false;
    return entered;
}

void DravonGameFlowController::Update()
{
    DravonFlowState* state = GetCurrentState();
    if (state == nullptr || state->IsSceneSimulationActive())
    {
        if (DravonScene* scene = GetRunningDravonScene())
            scene->UpdateScene();
    }
    // The scene's step may have changed the state.
    if (DravonFlowState* current = GetCurrentState())
        current->Update();
}

void DravonGameFlowController::PausedUpdate()
{
    if (DravonFlowState* state = GetCurrentState())
        state->PausedUpdate();
    DravonGameDelegate& delegate = *m_delegate;
    const DravonLightingColours& colours = GetDravonMainParams().GetLighting();
    if (m_currentId == DRAVONFLOWSTATE_SCAVENGE)
        delegate.SetLightingColor(delegate.IsCombatLighting() ? colours.NightAlarmTint : colours.NightTint);
    else
        delegate.SetLightingColor(colours.MenuTint);
    delegate.SetLightingPulse(false);
}

void DravonGameFlowController::OnSceneLoaded()
{
    if (DravonFlowState* state = GetCurrentState())
        state->OnSceneLoaded();
}

bool DravonGameFlowController::IsAtLocation() const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr ? state->IsAtLocation() : !FlowControllerSceneHasHome();
}

void DravonGameFlowController::EndDay()
{
    if (DravonFlowState* state = GetCurrentState())
        state->EndDay();
}

void DravonGameFlowController::LeaveLocation()
{
    if (DravonFlowState* state = GetCurrentState())
        state->LeaveLocation();
}

void DravonGameFlowController::SkipPrologue()
{
    if (DravonFlowState* state = GetCurrentState())
        state->SkipPrologue();
}

void DravonGameFlowController::OnAppDeactivate()
{
    if (DravonFlowState* state = GetCurrentState())
        state->OnAppDeactivate();
}

void DravonGameFlowController::SetSceneTransitionBlocked(bool blocked)
{
    if (DravonFlowState* state = GetCurrentState())
        state->SetSceneTransitionBlocked(blocked);
}

bool DravonGameFlowController::IsDuringInteractivePrologue() const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr && state->IsDuringInteractivePrologue();
}

bool DravonGameFlowController::IsDuringIntro() const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr && state->IsDuringIntro();
}

bool DravonGameFlowController::IsCoreGameplayPhase() const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr && state->IsCoreGameplayPhase();
}

bool DravonGameFlowController::IsInputBlocked() const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr && state->IsInputBlocked();
}

bool DravonGameFlowController::IsSceneTransitionBlocked() const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr && state->IsSceneTransitionBlocked();
}

bool DravonGameFlowController::CanStartSequence() const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr && state->CanStartSequence();
}

bool DravonGameFlowController::CanTogglePause(u32 keyCode) const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr && state->CanTogglePause(keyCode);
}

bool DravonGameFlowController::CanOpenInGameMenu(u32 keyCode) const
{
    const DravonFlowState* state = GetCurrentState();
    return state != nullptr && state->CanOpenInGameMenu(keyCode);
}
