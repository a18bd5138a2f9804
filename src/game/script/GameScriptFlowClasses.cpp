#include "game/script/GameScriptFlowClasses.h"

#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/script/FocusScriptRows.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/NPCSpeechScriptRows.h"
#include "game/script/ProfileScriptRows.h"
#include "game/script/StoryScriptRows.h"
#include "online/GamerProfile.h"
#include "script/binding/LuaBinder.h"

namespace GameScriptFlowClasses
{
// Scripts ask for the top-level state by name (from their "OnInit" or
// "LoadSceneParams"). The delegate reaches scripts as its script delegate
// part; another object of that class asks nothing.
void RequestStateRow(LuaGameDelegate& self, const char* name)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->RequestState(name);
}

// Opens a panel of the running state's panel screen without parameters
// (a developer's console line, a test's script); with `hidePrevious` the
// panel it replaces is hidden. For the delegate only.
void OpenUIPanelRow(LuaGameDelegate& self, const char* name, bool hidePrevious)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->OpenUIPanel(name != nullptr ? name : "", nullptr, hidePrevious);
}

// The end of a day and of a run, the achievements and the scavenge query,
// for the delegate only; another script delegate answers false.
void EndGameRow(LuaGameDelegate& self, i32 resultKind)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->EndGame(resultKind);
}

void EndDayRow(LuaGameDelegate& self)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->EndDay();
}

void UnlockAchievementRow(LuaGameDelegate& self, const char* id)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->UnlockAchievement(id);
}

bool IsScavengeRow(LuaGameDelegate& self)
{
    auto* delegate = dynamic_cast<DravonGameDelegate*>(&self);
    return delegate != nullptr && delegate->IsScavenge();
}
} // namespace GameScriptFlowClasses

void RegisterGamerProfileClass(LuaModuleScope& module)
{
    {
        LuaClassBinding<VCDravonGamerProfile> profile(module, "VCDravonGamerProfile", "LocalGamerProfile",
                                                      nullptr);
    }
    RegisterProfileScriptRows(module);
}

void RegisterFocusDataClass(LuaModuleScope& module)
{
    // The delegate owns its focus data for the whole program; its rows come
    // with the delegate's.
    LuaClassBinding<DravonFocusData> focus(module, DravonFocusData::kScriptClassName, nullptr, nullptr);
}

void RegisterGameDelegateClass(LuaModuleScope& module)
{
    using namespace GameScriptFlowClasses;
    {
        // The delegate's rows take it as the script delegate the online
        // package binds.
        module.DeclareType<LuaGameDelegate>("LuaGameDelegate");
        LuaClassBinding<DravonGameDelegate> delegate(module, DravonGameDelegate::kScriptClassName,
                                                     "LuaGameDelegate", nullptr);
        delegate.Method<&RequestStateRow>("RequestState");
        delegate.Method<&OpenUIPanelRow>("OpenUIPanel", luabind::Defaults<bool>{{false}});
        delegate.Method<&EndGameRow>("EndGame");
        delegate.Method<&EndDayRow>("EndDay");
        delegate.Method<&UnlockAchievementRow>("UnlockAchievement");
        delegate.Method<&IsScavengeRow>("IsScavenge");
    }
    // The selected dweller's rows, the non-player speech rows (of the game
    // entity, the item entity and the delegate) and the story rows.
    RegisterFocusScriptRows(module);
    RegisterNPCSpeechScriptRows(module);
    RegisterStoryScriptRows(module);
}

void RegisterMainParamsClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonMainParams> params(module, DravonMainParams::kRTTIClassName, "LuaBaseClass",
                                             nullptr);
    RegisterMainParamsVariables(params);
}

void RegisterEmotionalInfluenceConfigClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonEmotionalInfluenceConfig> config(
        module, DravonEmotionalInfluenceConfig::kRTTIClassName, "LuaBaseClass", nullptr);
}
