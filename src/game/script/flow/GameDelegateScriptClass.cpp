#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/flow/FlowScriptClasses.h"
#include "online/GamerProfile.h"
#include "script/binding/LuaBinder.h"

// The delegate's rows take it as the script delegate the online package
// binds; only the game's delegate acts on them, another object of that
// class asks nothing and answers false or nil.
namespace GameDelegateScriptClass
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
// Only the game's delegate has focus data; another script delegate answers
// nil.
DravonFocusData* GetFocusDataRow(LuaGameDelegate& self)
{
    auto* delegate = dynamic_cast<DravonGameDelegate*>(&self);
    return delegate != nullptr ? &delegate->GetFocusData() : nullptr;
}

void StartDilemmaUIRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->StartDilemmaUI();
}

void OnStoryItemUseRow(LuaGameDelegate& self, Entity* item, Entity* user)
{
    if (DravonGameDelegate* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->OnStoryItemUse(DravonItemEntity::From(item), DravonGameEntity::From(user));
}

void OnPeepActionRow(LuaGameDelegate& self, Entity* target, Entity* user)
{
    if (DravonGameDelegate* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->OnPeepAction(target, DravonGameEntity::From(user));
}

void OnActionItemUseRow(LuaGameDelegate& self, Entity* item, Entity* user)
{
    if (DravonGameDelegate* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->OnActionItemUse(DravonItemEntity::From(item), DravonGameEntity::From(user));
}

void OnBroadcastFeedbackCompleteActionRow(LuaGameDelegate& self, VCDravonItemAction* action)
{
    if (DravonGameDelegate* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->OnBroadcastFeedbackCompleteAction(action != nullptr ? action->GetUser() : nullptr);
}

void SetBroadcastRadioItemRow(LuaGameDelegate& self, Entity* item)
{
    if (DravonGameDelegate* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->SetBroadcastRadioItem(item);
}
// Only the game's delegate opens windows.
void OnNPCSpeechWindowActionRow(LuaGameDelegate& self, i32 questId, Entity* user, Entity* speaker)
{
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->OnNPCSpeechWindowAction(questId, DravonGameEntity::From(user), DravonGameEntity::From(speaker));
}
} // namespace GameDelegateScriptClass

void RegisterGameDelegateClass(LuaModuleScope& module)
{
    using namespace GameDelegateScriptClass;
    module.DeclareType<LuaGameDelegate>("LuaGameDelegate");
    LuaClassBinding<DravonGameDelegate> delegate(module, DravonGameDelegate::kScriptClassName,
                                                 "LuaGameDelegate", nullptr);
    delegate.Method<&RequestStateRow>("RequestState");
    delegate.Method<&OpenUIPanelRow>("OpenUIPanel", luabind::Defaults<bool>{{false}});
    delegate.Method<&EndGameRow>("EndGame");
    delegate.Method<&EndDayRow>("EndDay");
    delegate.Method<&UnlockAchievementRow>("UnlockAchievement");
    delegate.Method<&IsScavengeRow>("IsScavenge");
    delegate.Method<&GetFocusDataRow>("GetFocusData");
    delegate.Method<&StartDilemmaUIRow>("StartDilemmaUI");
    delegate.Method<&OnStoryItemUseRow>("OnStoryItemUse");
    delegate.Method<&OnPeepActionRow>("OnPeepAction");
    delegate.Method<&OnActionItemUseRow>("OnActionItemUse");
    delegate.Method<&OnBroadcastFeedbackCompleteActionRow>("OnBroadcastFeedbackCompleteAction");
    delegate.Method<&SetBroadcastRadioItemRow>("SetBroadcastRadioItem");
    delegate.Method<&OnNPCSpeechWindowActionRow>("OnNPCSpeechWindowAction");
}
