#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "game/content/DravonModsManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/input/DravonInputController.h"
#include "localization/StringManager.h"
#include "script/LuaWrapper.h"

namespace
{
constexpr i32 kInputEventKeyPress = 0;
constexpr i32 kInputEventKeyChar = 1;
// The offline workshop's items, inside the user folder "locals".
constexpr const char* kWorkshopItemFolder = "store/workshop";
} // namespace

void DravonGameDelegate::OnAppDeactivate(bool byApplication)
{
    LuaGameDelegate::OnAppDeactivate(byApplication);
    if (m_currentState != nullptr)
    {
        m_currentState->OnAppDeactivate();
    }
}

void DravonGameDelegate::OnAppSuspended()
{
    if (m_currentState != nullptr)
    {
        m_currentState->OnAppDeactivate();
    }
}

void DravonGameDelegate::OnInputEvent(i32 kind, u32 code)
{
    HandleInputEvent(kind, code);
}

bool DravonGameDelegate::HandleInputEvent(i32 kind, u32 code)
{
    g_luaWrapper.PushInt(kind);
    g_luaWrapper.PushUInt(code);
    bool handled = false;
    if (CallDelegate("OnInputEvent", 2, 1))
    {
        handled = g_luaWrapper.ToBool(-1);
        g_luaWrapper.Pop(1);
    }
    if (m_currentState == nullptr)
    {
        return handled;
    }
    if (kind == kInputEventKeyPress)
    {
        return m_currentState->ProcessKeyPressEvent(code);
    }
    if (kind == kInputEventKeyChar)
    {
        return m_currentState->ProcessKeyCharEvent(code);
    }
    return handled;
}

void DravonGameDelegate::OnInputModeChanged()
{
    OnInputModeChanged(Input().GetInputMode());
}

void DravonGameDelegate::OnScreenResolutionChanged()
{
    LuaGameDelegate::OnScreenResolutionChanged();
    RefreshScreens();
}

void DravonGameDelegate::OnCloudKeyValueChanged()
{
    GameConsole::PrintMessage(0, kChannelEngine, "iCloud: KEY VALUE CHANGE CALLBACK");
}

void DravonGameDelegate::OnSequenceStarted(Sequence* sequence)
{
    LuaGameDelegate::OnSequenceStarted(sequence);
    if (m_currentState == nullptr || !m_currentState->IsGameState())
    {
        return;
    }
    if (DravonUIScreenInGame* screen = m_currentState->GetInGameScreen())
    {
        screen->SetClockFrozen(true);
        screen->StopTimeWarningSound();
    }
    // The tools show while a sequence plays: the skip prompt is one of them.
    if (DravonUIScreenCinematicsSequences* tools = m_currentState->GetCinematicsScreen())
    {
        tools->ShowCinematicTools();
    }
}

void DravonGameDelegate::OnSequenceStopped(Sequence* sequence)
{
    LuaGameDelegate::OnSequenceStopped(sequence);
    if (m_currentState == nullptr || !m_currentState->IsGameState())
    {
        return;
    }
    if (DravonUIScreenInGame* screen = m_currentState->GetInGameScreen())
    {
        screen->SetClockFrozen(false);
    }
    if (DravonUIScreenCinematicsSequences* tools = m_currentState->GetCinematicsScreen())
    {
        tools->HideCinematicTools();
    }
}

void DravonGameDelegate::PauseGameplay()
{
    Game& game = GetGame();
    if (!game.IsGameplayPaused())
    {
        game.PauseGameplay(true);
    }
}

void DravonGameDelegate::ResumeGameplay()
{
    Game& game = GetGame();
    if (game.IsGameplayPaused())
    {
        game.PauseGameplay(false);
    }
}

void DravonGameDelegate::RefreshMods()
{
    DravonModsManager& mods = GetDravonModsManager();
    // The offline workshop keeps its items in "store/workshop" of the user
    // folder: only workshop mods there are mounted.
    char root[kMaxPathLength];
    if (FileSystem::Get().GetPhysicalPath(kWorkshopItemFolder, nullptr, "locals", root, sizeof(root)))
        mods.SetWorkshopItemRoot(root);
    mods.InitMods();
    // The engine loaded the current language before any mod was mounted:
    // the string files of the mods join it now.
    if (g_stringManager != nullptr)
        g_stringManager->MergeAddOnFilesIntoLoadedLanguages();
}

void DravonGameDelegate::OnInputModeChanged(u32 inputMode)
{
    if (m_currentState == nullptr)
    {
        return;
    }
    if (DravonInputController* controller = m_currentState->GetInputController())
    {
        controller->ResetInputMode();
    }
    m_currentState->OnInputModeChanged(inputMode);
    if (DravonUIScreenWithPanels* screen = m_currentState->GetPanelScreen())
    {
        screen->OnInputDeviceChanged(inputMode);
    }
}

void DravonGameDelegate::RefreshScreens()
{
    if (m_currentState == nullptr)
    {
        return;
    }
    if (m_currentState->IsGameState())
    {
        if (DravonUIScreenInGame* screen = m_currentState->GetInGameScreen())
        {
            screen->RefreshContent();
        }
    }
    if (DravonUIScreenWithPanels* screen = m_currentState->GetPanelScreen())
    {
        screen->RefreshContent();
    }
}
