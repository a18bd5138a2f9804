// The delegate's rows of the run's flow: the top-level states, the day
// flow, cutscenes, the clocks, the running scene's blackboard, the profile
// and the gamepad.
#include "core/log/GameConsole.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/flow/GameDelegateScriptRows.h"
#include "online/GamerProfile.h"

#include <cmath>

namespace GameDelegateFlowRows
{
// Scripts ask for the top-level state by name (from their "OnInit" or
// "LoadSceneParams"); nil asks for the default of the build.
void RequestStateRow(LuaGameDelegate& self, const char* name)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->RequestState(name);
}

// The delegate owns its focus data for the whole program.
DravonFocusData* GetFocusDataRow(LuaGameDelegate& self)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr ? &delegate->GetFocusData() : nullptr;
}

void OnExitLocationRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->OnExitLocation();
}

bool IsScavengeRow(LuaGameDelegate& self)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr && delegate->IsScavenge();
}

bool IsCoreGameplayPhaseRow(LuaGameDelegate& self)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr && delegate->IsCoreGameplayPhase();
}

bool IsDuringInteractivePrologueRow(LuaGameDelegate& self)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr && delegate->IsDuringInteractivePrologue();
}

// A nil variable name reads the empty text and stores nothing: no
// nameless variable is made on the blackboard.
void SetAIBlackboardValueRow(LuaGameDelegate& self, const char* name, const char* value)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    if (delegate != nullptr && name != nullptr)
        delegate->SetAIBlackboardValue(name, value);
}

const char* GetAIBlackboardValueRow(LuaGameDelegate& self, const char* name)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    if (delegate == nullptr || name == nullptr)
        return "";
    return delegate->GetAIBlackboardValue(name);
}

// nil when the running set-up has no timeline.
ScriptNameText GetTimelineNameRow(LuaGameDelegate& self)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return {delegate != nullptr ? delegate->GetTimelineName() : NameString()};
}

void EnterCutsceneModeRow(LuaGameDelegate& self, const char* entityName)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->EnterCutsceneMode(entityName);
}

void ExitCutsceneModeRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->ExitCutsceneMode();
}

void BlockSceneTransitionRow(LuaGameDelegate& self, bool block)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->BlockSceneTransition(block);
}

void PauseGameClockRow(LuaGameDelegate& self, bool pause)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->PauseGameClock(pause);
}

// The end of a day, of the war and of a run.
void EndDayRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->EndDay();
}

void EndWarRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->EndWar();
}

void EndGameRow(LuaGameDelegate& self, i32 resultKind)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->EndGame(resultKind);
}

// The logged-in profile under its script class; nil without one.
VCDravonGamerProfile* GetLoggedInProfileRow(LuaGameDelegate& self)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr ? dynamic_cast<VCDravonGamerProfile*>(delegate->GetLoggedInProfile())
                               : nullptr;
}

// Three values from scripts; the fourth is always 0.
void VibrateGamepadRow(LuaGameDelegate& self, float left, float right, float third)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->VibrateGamepad(left, right, third, 0.0f);
}

// A speed the clocks cannot run at (NaN, an infinity, below 0) is refused
// with a warning: the game clock would never reach a usable time again.
void SetTimeMultiplierRow(LuaGameDelegate& self, float multiplier)
{
    DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    if (delegate == nullptr)
        return;
    if (!std::isfinite(multiplier) || multiplier < 0.0f)
    {
        GameConsole::PrintWarningMessage(kChannelScriptConsole,
                                         "SetTimeMultiplier: time multiplier %f refused",
                                         static_cast<double>(multiplier));
        return;
    }
    delegate->SetTimeMultiplier(multiplier);
}

// Scripts name the trigger first, then the entity.
bool IsEntityInTriggerRow(LuaGameDelegate& self, const char* triggerName, const char* entityName)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr && delegate->IsEntityInTrigger(entityName, triggerName);
}
} // namespace GameDelegateFlowRows

void RegisterGameDelegateFlowRows(LuaClassBinding<DravonGameDelegate>& delegate)
{
    using namespace GameDelegateFlowRows;
    delegate.Method<&RequestStateRow>("RequestState");
    delegate.Method<&GetFocusDataRow>("GetFocusData");
    delegate.Method<&OnExitLocationRow>("OnExitLocation");
    delegate.Method<&IsScavengeRow>("IsScavenge");
    delegate.Method<&IsCoreGameplayPhaseRow>("IsCoreGameplayPhase");
    delegate.Method<&IsDuringInteractivePrologueRow>("IsDuringInteractivePrologue");
    delegate.Method<&SetAIBlackboardValueRow>("SetAIBlackboardValue");
    delegate.Method<&GetAIBlackboardValueRow>("GetAIBlackboardValue");
    delegate.Method<&GetTimelineNameRow>("GetTimelineName");
    delegate.Method<&EnterCutsceneModeRow>("EnterCutsceneMode");
    delegate.Method<&ExitCutsceneModeRow>("ExitCutsceneMode");
    delegate.Method<&BlockSceneTransitionRow>("BlockSceneTransition");
    delegate.Method<&PauseGameClockRow>("PauseGameClock");
    delegate.Method<&EndDayRow>("EndDay");
    delegate.Method<&EndWarRow>("EndWar");
    delegate.Method<&EndGameRow>("EndGame");
    delegate.Method<&GetLoggedInProfileRow>("GetLoggedInProfile");
    delegate.Method<&VibrateGamepadRow>("VibrateGamepad");
    delegate.Method<&SetTimeMultiplierRow>("SetTimeMultiplier");
    delegate.Method<&IsEntityInTriggerRow>("IsEntityInTrigger");
}
