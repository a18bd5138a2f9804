/*
 * Registers the room class on top of the game entity's script class, and three trigger classes
 * side by side on "TriggerEntity"; no rows or variables are added to them here.
 */
#include "game/entities/DravonAmbientTagTriggerEntity.h"
#include "game/entities/DravonAmbientTriggerEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/script/entities/EntityScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterRoomEntityClass(LuaModuleScope& module)
{
    // The base is given by the same name constant RegisterGameEntityClass registers under, so the
    // two cannot drift apart.
    LuaClassBinding<DravonRoomEntity> room(module, DravonRoomEntity::kRTTIClassName,
                                           DravonGameEntity::kRTTIClassName, nullptr);
}

void RegisterTriggerEntityClasses(LuaModuleScope& module)
{
    {
        // The block destroys this binding before the next class is opened on the same module.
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
