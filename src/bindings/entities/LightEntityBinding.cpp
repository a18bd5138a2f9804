#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "scene/LightEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// LightEntity has no rows of its own: scripts reach it through Entity's.
void BindLightEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<LightEntity> kind(module, "LightEntity", "Entity", nullptr);
}
