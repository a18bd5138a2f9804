// The delegate's story rows: achievements, story items, the radios'
// callbacks and the story episodes' values.
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/flow/GameDelegateScriptRows.h"

namespace GameDelegateStoryRows
{
// Only ids of the achievement list reach the store; the list logs any
// other id and changes nothing.
void UnlockAchievementRow(LuaGameDelegate& self, const char* id)
{
    // The pointer exists only inside the if, so a null one is never called through.
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->UnlockAchievement(id);
}

// The name goes on as plain text and is not looked up here, so what an empty or unknown name means
// is settled by RegisterStoryItemFound.
void RegisterStoryItemFoundRow(LuaGameDelegate& self, const char* itemName)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->RegisterStoryItemFound(itemName);
}

void RegisterRadioUsageRow(LuaGameDelegate& self)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->RegisterRadioUsage();
}

// Items and users come as any entity; one of another kind counts as none.
void OnStoryItemUseRow(LuaGameDelegate& self, Entity* item, Entity* user)
{
    // The delegate is called even when From gives null for the item or the user, so OnStoryItemUse
    // can receive either one missing.
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->OnStoryItemUse(DravonItemEntity::From(item), DravonGameEntity::From(user));
}

// Only the user is narrowed to a game entity. The target goes on as the plain entity it came as,
// so it need not be an item.
void OnPeepActionRow(LuaGameDelegate& self, Entity* target, Entity* user)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->OnPeepAction(target, DravonGameEntity::From(user));
}

void OnActionItemUseRow(LuaGameDelegate& self, Entity* item, Entity* user)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->OnActionItemUse(DravonItemEntity::From(item), DravonGameEntity::From(user));
}

// The completed listening action: its user finished at the broadcast
// radio. Without an action nobody did.
void OnBroadcastFeedbackCompleteActionRow(LuaGameDelegate& self, VCDravonItemAction* action)
{
    // The null test guards GetUser, which needs an action to be called on. The delegate is told
    // either way: without an action it gets a null user rather than no call at all.
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->OnBroadcastFeedbackCompleteAction(action != nullptr ? action->GetUser() : nullptr);
}

void SetBroadcastRadioItemRow(LuaGameDelegate& self, Entity* item)
{
    // The item is handed over unconverted, unlike in the use rows, so an entity of another kind
    // arrives as itself and not as null.
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->SetBroadcastRadioItem(item);
}

i32 GetZK1VirelleCureRow(LuaGameDelegate& self)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    // 0 stands for no game delegate, but a cure value of 0 reads the same, so a script cannot tell
    // the two apart.
    return delegate != nullptr ? delegate->GetZK1VirelleCure() : 0;
}

void SetZK1VirelleCureRow(LuaGameDelegate& self, i32 value)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->SetZK1VirelleCure(value);
}

i32 GetZK1VirelleFeedRow(LuaGameDelegate& self)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    return delegate != nullptr ? delegate->GetZK1VirelleFeed() : 0;
}

void SetZK1VirelleFeedRow(LuaGameDelegate& self, i32 value)
{
    if (DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self))
        delegate->SetZK1VirelleFeed(value);
}

bool ZK2_IsRadioRepairInProgressRow(LuaGameDelegate& self)
{
    const DravonGameDelegate* delegate = GameDelegateOfScriptSelf(self);
    // The && stops at null, so the repair state is asked for only when there is a delegate.
    return delegate != nullptr && delegate->ZK2_IsRadioRepairInProgress();
}
} // namespace GameDelegateStoryRows

// The quoted names are what scripts call, while each row is fixed at compile time as a template
// argument. A row can be renamed in C++ alone; changing a quoted name breaks the scripts that use
// it.
void RegisterGameDelegateStoryRows(LuaClassBinding<DravonGameDelegate>& delegate)
{
    using namespace GameDelegateStoryRows;
    delegate.Method<&UnlockAchievementRow>("UnlockAchievement");
    delegate.Method<&RegisterStoryItemFoundRow>("RegisterStoryItemFound");
    delegate.Method<&RegisterRadioUsageRow>("RegisterRadioUsage");
    delegate.Method<&OnStoryItemUseRow>("OnStoryItemUse");
    delegate.Method<&OnPeepActionRow>("OnPeepAction");
    delegate.Method<&OnActionItemUseRow>("OnActionItemUse");
    delegate.Method<&OnBroadcastFeedbackCompleteActionRow>("OnBroadcastFeedbackCompleteAction");
    delegate.Method<&SetBroadcastRadioItemRow>("SetBroadcastRadioItem");
    delegate.Method<&GetZK1VirelleCureRow>("GetZK1VirelleCure");
    delegate.Method<&SetZK1VirelleCureRow>("SetZK1VirelleCure");
    delegate.Method<&GetZK1VirelleFeedRow>("GetZK1VirelleFeed");
    delegate.Method<&SetZK1VirelleFeedRow>("SetZK1VirelleFeed");
    delegate.Method<&ZK2_IsRadioRepairInProgressRow>("ZK2_IsRadioRepairInProgress");
}
