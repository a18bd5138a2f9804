#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "scene/GraphEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// GraphEntity has no rows of its own: scripts reach it through Entity's.
void BindGraphEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<GraphEntity> kind(module, "GraphEntity", "Entity", nullptr);
}
