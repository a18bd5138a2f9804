#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/script/GameScriptTagRows.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/entities/EntityScriptClasses.h"
#include "script/binding/LuaBinder.h"

namespace GameEntityScriptClass
{
// The entity says the text of `textKey` (to `listener`, nil for nobody).
void SpeakRow(DravonGameEntity& self, const char* textKey, Entity* listener)
{
    self.Speak(NameString(textKey), DravonGameEntity::From(listener));
}
// The entity files `remembered` in its "RememberedEnemies" under `name`
// (where a tree finds it by that name); nothing for a nil or non-game
// entity.
void RememberEntityRow(DravonGameEntity& self, Entity* remembered, const char* name)
{
    self.RememberEntityInBlackboard(DravonGameEntity::From(remembered), NameString(name));
}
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
    return self.GetComponentId(NameString(actionName != nullptr ? actionName : ""));
}
} // namespace GameEntityScriptClass

void RegisterGameEntityClass(LuaModuleScope& module)
{
    using namespace GameEntityScriptClass;
    LuaClassBinding<DravonGameEntity> entity(module, DravonGameEntity::kRTTIClassName, "CompoundEntity",
                                             nullptr);
    RegisterGameEntityVariables(entity);
    entity.Method<&SpeakRow>("Speak");
    entity.Method<&RememberEntityRow>("RememberEntityInBlackboard");
    // The tags of a game entity (a door's "Closed", "Locked", "OPEN" ... as
    // the characters passing it read them).
    GameScriptTagRows::RegisterTagRows(entity);
    entity.Method<&UpdateActionRow>("UpdateAction");
    entity.Method<&OnActionCompleteRow>("OnActionComplete");
    entity.Method<&OnActionInteruptedRow>("OnActionInterupted");
    entity.Method<&GetActionDurationRow>("GetActionDuration");
    entity.Method<&CanRunActionRow>("CanRunAction");
    entity.Method<&RaportActionUserRow>("RaportActionUser");
    entity.Method<&IsDialogueFinishedRow>("IsDialogueFinished");
    entity.Method<&GetComponentIdRow>("GetComponentId");
}
