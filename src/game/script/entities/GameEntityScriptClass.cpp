/*
 * Opens one script class binding for the game entity and passes it by reference through the
 * variables and then seven row groups, which add to that same class.
 */
#include "game/entities/DravonGameEntity.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/entities/EntityScriptClasses.h"
#include "game/script/entities/GameEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

void RegisterGameEntityClass(LuaModuleScope& module)
{
    // The binding is a local, so a new group has to be called before this function returns.
    LuaClassBinding<DravonGameEntity> entity(module, DravonGameEntity::kRTTIClassName, "CompoundEntity",
                                             nullptr);
    RegisterGameEntityVariables(entity);
    RegisterGameEntityTagRows(entity);
    RegisterGameEntityLifeRows(entity);
    RegisterGameEntitySpeechRows(entity);
    RegisterGameEntityMovementRows(entity);
    RegisterGameEntityActionRows(entity);
    RegisterGameEntityAIRows(entity);
    RegisterGameEntityEventRows(entity);
}
