#include "game/script/GameScriptEntityClasses.h"

#include "game/entities/DravonAmbientTagTriggerEntity.h"
#include "game/entities/DravonAmbientTriggerEntity.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/script/GameScriptConstants.h"
#include "game/script/GameScriptTagRows.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/ReinforcementScriptRows.h"
#include "game/story/heritage/DravonReinforcementComponent.h"
#include "script/binding/LuaBinder.h"

namespace GameScriptEntityClasses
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
} // namespace GameScriptEntityClasses

void RegisterGameEntityClass(LuaModuleScope& module)
{
    using namespace GameScriptEntityClasses;
    LuaClassBinding<DravonGameEntity> entity(module, DravonGameEntity::kRTTIClassName, "CompoundEntity",
                                             nullptr);
    RegisterGameEntityVariables(entity);
    entity.Method<&SpeakRow>("Speak");
    entity.Method<&RememberEntityRow>("RememberEntityInBlackboard");
    // The tags of a game entity (a door's "Closed", "Locked", "OPEN" ... as
    // the characters passing it read them).
    GameScriptTagRows::RegisterTagRows(entity);
}

void RegisterRoomEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonRoomEntity> room(module, DravonRoomEntity::kRTTIClassName,
                                           DravonGameEntity::kRTTIClassName, nullptr);
}

void RegisterTriggerEntityClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonTriggerEntity> trigger(module, DravonTriggerEntity::kRTTIClassName,
                                                     "TriggerEntity", nullptr);
    }
    {
        LuaClassBinding<DravonAmbientTriggerEntity> ambient(
            module, DravonAmbientTriggerEntity::kRTTIClassName, "TriggerEntity", nullptr);
    }
    LuaClassBinding<DravonAmbientTagTriggerEntity> tagged(
        module, DravonAmbientTagTriggerEntity::kRTTIClassName, "TriggerEntity", nullptr);
}

void RegisterReinforcementClass(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonReinforcementComponent> reinforcement(
            module, DravonReinforcementComponent::kRTTIClassName, DravonComponent::kRTTIClassName, nullptr);
    }
    RegisterReinforcementScriptRows(module);
}
