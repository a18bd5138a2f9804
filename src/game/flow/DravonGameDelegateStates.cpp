/*
 * Owns the game states and carries out the changes between them. RequestState only notes the
 * wanted state; the change itself comes later, usually during a scene switch, when the old state
 * is stopped and left and the new one entered. OnStart then waits until the new scene has been
 * started. The methods at the end pass screen, panel and timeline queries on to the current state
 * or the campaign.
 */
#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "core/log/LogSettings.h"
#include "game/flow/DravonGameStateEnding.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "scene/EntityManager.h"

#include <new>

namespace
{
constexpr const char* kGameStateName = "Game";
constexpr const char* kMenuStateName = "Menu";
constexpr const char* kEndingStateName = "Ending";
// The shelter scene holds an entity of this name; location scenes do not.
constexpr const char* kHomeEntityName = "Home";
} // namespace

// The list owns the state from here on. A null from a failed allocation is dropped, so loops over
// the list need no null check.
void DravonGameDelegate::AppendGameState(DravonGameStateBase* state)
{
    if (state != nullptr)
    {
        m_gameStates.Add(state);
    }
}

// Adds to the list without emptying it. Called twice with no DeleteGameStates between, it would
// leave two states of each name, and RequestState would find the older one.
void DravonGameDelegate::CreateGameStates()
{
    AppendGameState(new (std::nothrow) DravonGameStateGame(kGameStateName));
    AppendGameState(new (std::nothrow) DravonGameStateMenu(kMenuStateName));
    AppendGameState(new (std::nothrow) DravonGameStateEnding(kEndingStateName));
}

void DravonGameDelegate::DeleteGameStates()
{
    // No pointer may outlive the states it points to.
    m_currentState = nullptr;
    m_pendingState = nullptr;
    m_activationPending = false;
    for (DravonGameStateBase* state : m_gameStates)
    {
        delete state;
    }
    m_gameStates.Clear();
}

// With a null name and no current state, a standalone build asks for "Menu"; once a state is
// current, it asks for "Game".
void DravonGameDelegate::RequestState(const char* name)
{
    if (name == nullptr)
    {
        // A development build goes straight into the game in the loaded
        // scene; a final build starts at the menu.
        name = !IsStandaloneBuildSetting() || m_currentState != nullptr ? kGameStateName : kMenuStateName;
    }
    // Cleared before the search, so a name that no state bears also cancels an earlier request.
    m_pendingState = nullptr;
    for (DravonGameStateBase* state : m_gameStates)
    {
        if (state->GetName().Equals(name))
        {
            m_pendingState = state;
            return;
        }
    }
}

// A null state is ignored and the current one stays. OnExit runs while the old state is still the
// current one, OnEnter when the new one already is, so each finds itself in m_currentState.
void DravonGameDelegate::SetCurrentState(DravonGameStateBase* state)
{
    if (state == nullptr)
    {
        return;
    }
    if (m_currentState != nullptr)
    {
        m_currentState->OnExit();
    }
    if (!IsStandaloneBuildSetting() && m_currentState == nullptr && state->IsGameState())
    {
        // A development build started in a level plays it at once: a new
        // game in the loaded scene, which is the home scene when it holds
        // the shelter.
        if (auto* game = dynamic_cast<DravonGameStateGame*>(state))
        {
            // Done before OnEnter below, so the state is entered with its run prepared.
            game->PrepareRun(true, nullptr);
        }
        const char* sceneName = GetGame().GetCurrentSceneName();
        if (sceneName != nullptr && GetEntityManager().FindEntityByName(kHomeEntityName) != nullptr)
        {
            GetDravonGlobalState().SetTownName(NameString(sceneName));
        }
    }
    m_currentState = state;
    // The line is the state's name alone, so that logs read as the states'
    // sequence.
    GameConsole::PrintMessage(0, kChannelGeneral, "%s", m_currentState->GetName().c_str());
    m_currentState->OnEnter();
    // Tells StartStateAfterSceneStart that this state still needs its OnStart.
    m_activationPending = true;
}

// ---- State switching around scene switches ----

void DravonGameDelegate::ApplyPendingStateDuringSceneSwitch()
{
    if (m_pendingState == nullptr)
    {
        return;
    }
    // Asking for the state already running makes no switch: it gets OnReenter, and the call below
    // then only clears the request, unless OnReenter asked for another state.
    if (m_pendingState == m_currentState)
    {
        m_currentState->OnReenter();
    }
    SwitchToPendingState(false);
}

// Loops because a state may request another one while it is being entered or started. With
// startEach false, a state passed through on the way is stopped and left without having had
// OnStart.
void DravonGameDelegate::SwitchToPendingState(bool startEach)
{
    i32 switches = 0;
    while (m_pendingState != nullptr && m_pendingState != m_currentState)
    {
        // Compared before it is raised, so the full number of switches is allowed: with a limit of
        // 4, four go through and the fifth pass ends the loop.
        if (switches++ == kMaxStateSwitchesPerApply)
        {
            GameConsole::PrintWarningMessage(kChannelGeneral,
                                             "Game states kept asking for one another: stopped after %d switches in %s",
                                             kMaxStateSwitchesPerApply,
                                             m_currentState != nullptr ? m_currentState->GetName().c_str() : "no state");
            break;
        }
        if (m_currentState != nullptr)
        {
            m_currentState->OnStop();
        }
        SetCurrentState(m_pendingState);
        if (startEach && m_currentState != nullptr)
        {
            m_currentState->OnStart();
        }
    }
    // Also drops a request still open when the limit stopped the loop, so it cannot come up again
    // at the next scene switch.
    m_pendingState = nullptr;
}

// OnStart goes only to a state set since the last call, while OnAfterSwitchScene goes to the
// current state after every scene start.
void DravonGameDelegate::StartStateAfterSceneStart()
{
    if (m_activationPending && m_currentState != nullptr)
    {
        m_currentState->OnStart();
    }
    m_activationPending = false;
    // Read again, since OnStart may have changed the current state.
    if (m_currentState != nullptr)
    {
        m_currentState->OnAfterSwitchScene();
    }
}

// ---- End of state switching around scene switches ----

DravonUIScreenWithPanels* DravonGameDelegate::GetGameOverlayScreen() const
{
    return m_currentState != nullptr ? m_currentState->GetPanelScreen() : nullptr;
}

DravonUIScreenInGame* DravonGameDelegate::GetInGameScreen() const
{
    return m_currentState != nullptr ? m_currentState->GetInGameScreen() : nullptr;
}

// Returns null when there is no state or the state has no panel screen. The call is recorded in
// either case.
UIElement* DravonGameDelegate::OpenUIPanel(const char* panelName, DravonUIPanelParams* params, bool flag)
{
    RecordGameSystemCall("DravonGameDelegate::OpenUIPanel");
    DravonUIScreenWithPanels* screen = GetGameOverlayScreen();
    return screen != nullptr ? screen->OpenPanelEx(panelName, params, flag) : nullptr;
}

const NameString& DravonGameDelegate::GetTimelineName() const
{
    return GetDravonGlobalState().GetGameSetup().GetTimelineName();
}
