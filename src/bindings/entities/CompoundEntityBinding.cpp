#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "scene/AmbientSoundEntity.h"
#include "scene/CompoundEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// CompoundEntity has no rows of its own; AmbientSoundEntity derives from it
// for scripts as in the engine.
namespace
{
// A script start plays the entry at once.
void StartAmbientSound(AmbientSoundEntity& sound)
{
    sound.Start(true);
}
} // namespace

void BindCompoundEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<CompoundEntity> compound(module, "CompoundEntity", "Entity", nullptr);
}

void BindAmbientSoundEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<AmbientSoundEntity> sound(module, "AmbientSoundEntity", "CompoundEntity", nullptr);
    sound.Method<&StartAmbientSound>("Start");
    sound.Method<&AmbientSoundEntity::Stop>("Stop");
}
