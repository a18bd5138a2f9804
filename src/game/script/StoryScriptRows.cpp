/*
 * Passes story events from scripts to the game's delegate. Every row receives the base script
 * delegate, narrows it through one shared helper and does nothing when that fails; otherwise it
 * converts its entity arguments as needed and forwards the call. No row returns a value, so a
 * script can't tell a skipped call from a completed one.
 */
#include "game/script/StoryScriptRows.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "script/binding/LuaBinder.h"

namespace StoryScriptRowsImpl
{
DravonGameDelegate* AsGameDelegate(LuaGameDelegate& self)
{
    // Null means that self is some other script delegate; each caller tests the result before
    // using it.
    return dynamic_cast<DravonGameDelegate*>(&self);
}

void StartDilemmaUIRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = AsGameDelegate(self))
        delegate->StartDilemmaUI();
}

void OnStoryItemUseRow(LuaGameDelegate& self, Entity* item, Entity* user)
{
    if (DravonGameDelegate* delegate = AsGameDelegate(self))
        delegate->OnStoryItemUse(DravonItemEntity::From(item), DravonGameEntity::From(user));
}

void OnPeepActionRow(LuaGameDelegate& self, Entity* target, Entity* user)
{
    // The target goes on as a plain Entity because a peep may be at any entity; only the user is
    // narrowed to a game entity.
    if (DravonGameDelegate* delegate = AsGameDelegate(self))
        delegate->OnPeepAction(target, DravonGameEntity::From(user));
}

void OnActionItemUseRow(LuaGameDelegate& self, Entity* item, Entity* user)
{
    if (DravonGameDelegate* delegate = AsGameDelegate(self))
        delegate->OnActionItemUse(DravonItemEntity::From(item), DravonGameEntity::From(user));
}

void OnBroadcastFeedbackCompleteActionRow(LuaGameDelegate& self, VCDravonItemAction* action)
{
    // The script hands over the action, but the delegate wants its user, so the user is taken out
    // here. A nil action still reaches the delegate, with a null user.
    if (DravonGameDelegate* delegate = AsGameDelegate(self))
        delegate->OnBroadcastFeedbackCompleteAction(action != nullptr ? action->GetUser() : nullptr);
}

void SetBroadcastRadioItemRow(LuaGameDelegate& self, Entity* item)
{
    // The item is forwarded as a plain Entity, without the DravonItemEntity conversion that the
    // item-use rows make.
    if (DravonGameDelegate* delegate = AsGameDelegate(self))
        delegate->SetBroadcastRadioItem(item);
}
} // namespace StoryScriptRowsImpl

void RegisterStoryScriptRows(LuaModuleScope& module)
{
    using namespace StoryScriptRowsImpl;
    LuaClassBinding<DravonGameDelegate> delegate(module, DravonGameDelegate::kScriptClassName, "LuaGameDelegate",
                                                 nullptr);
    delegate.Method<&StartDilemmaUIRow>("StartDilemmaUI");
    delegate.Method<&OnStoryItemUseRow>("OnStoryItemUse");
    delegate.Method<&OnPeepActionRow>("OnPeepAction");
    delegate.Method<&OnActionItemUseRow>("OnActionItemUse");
    delegate.Method<&OnBroadcastFeedbackCompleteActionRow>("OnBroadcastFeedbackCompleteAction");
    delegate.Method<&SetBroadcastRadioItemRow>("SetBroadcastRadioItem");
}
