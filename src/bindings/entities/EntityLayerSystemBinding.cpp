#include "bindings/entities/EntityBindings.h"
#include "scene/layers/EntityLayerSystem.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// The scene's layers, reached through EntityManager "GetLayerSystem"; scripts
// only switch layers and groups on and off in game. A missing name (nil
// included) changes nothing.
namespace
{
void HideLayerInGame(EntityLayerSystem& layers, const char* name, bool hide)
{
    if (name)
        layers.HideLayerInGame(name, hide);
}

void HideLayerGroupInGame(EntityLayerSystem& layers, const char* name, bool hide)
{
    if (name)
        layers.HideLayerGroupInGame(name, hide);
}
} // namespace

void BindEntityLayerSystemClass(LuaModuleScope& module)
{
    LuaClassBinding<EntityLayerSystem> layers(module, "EntityLayerSystem", nullptr, nullptr);
    layers.Method<&HideLayerInGame>("HideLayerInGame", luabind::Defaults<bool>{{true}});
    layers.Method<&HideLayerGroupInGame>("HideLayerGroupInGame", luabind::Defaults<bool>{{true}});
}
