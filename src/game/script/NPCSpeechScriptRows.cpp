/*
 * Connects talk scripts to the dialogue functions of a game entity and to the delegate's quest
 * window. A script passes an integer component id, which it can get from GetComponentId, and the
 * entity rows hand that id on unchanged. Engine Entity pointers are narrowed to game entities on
 * the way, and the delegate row first checks which delegate it was called on.
 */
#include "game/script/NPCSpeechScriptRows.h"

#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "script/binding/LuaBinder.h"

namespace NPCSpeechScriptRowsImpl
{
void UpdateActionRow(DravonGameEntity& self, i32 id, float actionTime)
{
    self.UpdateAction(id, actionTime);
}

void OnActionCompleteRow(DravonGameEntity& self, i32 id)
{
    self.OnActionComplete(id);
}

void OnActionInteruptedRow(DravonGameEntity& self, i32 id)
{
    self.OnActionInterupted(id);
}

float GetActionDurationRow(DravonGameEntity& self, i32 id)
{
    return self.GetActionDuration(id);
}

bool CanRunActionRow(DravonGameEntity& self, i32 id, Entity* user)
{
    // Scripts pass the engine's base Entity, while CanRunAction takes a game entity, so From
    // converts the user first.
    return self.CanRunAction(id, DravonGameEntity::From(user));
}

void RaportActionUserRow(DravonGameEntity& self, i32 id, Entity* user)
{
    self.RaportActionUser(id, DravonGameEntity::From(user));
}

bool IsDialogueFinishedRow(DravonGameEntity& self, i32 id)
{
    return self.IsDialogueFinished(id);
}

i32 GetComponentIdRow(DravonGameEntity& self, const char* actionName)
{
    // Nil arrives as a null pointer and is replaced before the name is built, so
    // GetComponentId(nil) looks up the same name as GetComponentId("").
    return self.GetComponentId(NameString(actionName != nullptr ? actionName : ""));
}

// Only the game's delegate opens windows.
void OnNPCSpeechWindowActionRow(LuaGameDelegate& self, i32 questId, Entity* user, Entity* speaker)
{
    // The cast gives null for any other kind of delegate, and the row then returns without
    // converting the entities or calling anything.
    if (auto* delegate = dynamic_cast<DravonGameDelegate*>(&self))
        delegate->OnNPCSpeechWindowAction(questId, DravonGameEntity::From(user), DravonGameEntity::From(speaker));
}
} // namespace NPCSpeechScriptRowsImpl

void RegisterNPCSpeechScriptRows(LuaModuleScope& module)
{
    using namespace NPCSpeechScriptRowsImpl;
    {
        LuaClassBinding<DravonGameEntity> entity(module, DravonGameEntity::kRTTIClassName, "CompoundEntity",
                                                 nullptr);
        entity.Method<&UpdateActionRow>("UpdateAction");
        entity.Method<&OnActionCompleteRow>("OnActionComplete");
        // Scripts call the row by this exact string, spelling included, so it must stay in step
        // with them.
        entity.Method<&OnActionInteruptedRow>("OnActionInterupted");
        entity.Method<&GetActionDurationRow>("GetActionDuration");
        entity.Method<&CanRunActionRow>("CanRunAction");
        entity.Method<&RaportActionUserRow>("RaportActionUser");
        entity.Method<&IsDialogueFinishedRow>("IsDialogueFinished");
        entity.Method<&GetComponentIdRow>("GetComponentId");
    }
    // The row bound below takes the base LuaGameDelegate rather than this class, which is why it
    // checks the type itself.
    LuaClassBinding<DravonGameDelegate> delegate(module, DravonGameDelegate::kScriptClassName, "LuaGameDelegate",
                                                 nullptr);
    delegate.Method<&OnNPCSpeechWindowActionRow>("OnNPCSpeechWindowAction");
}
