/*
 * Lets Lua scripts reach a component's host entity and an item's fuel through small free functions
 * that forward to the C++ object. The registrar opens a binding for each of the two script classes
 * and attaches the functions under their script names.
 */
#include "game/script/HeaterScriptRows.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "script/binding/LuaBinder.h"

namespace HeaterScriptRowsImpl
{
// A component on a host that is no game entity (a test's bare host) has no
// entity to answer.
DravonGameEntity* GetMyHostRow(DravonComponent& self)
{
    // The cast also gives null for a null host, so a detached component needs no check of its own.
    return dynamic_cast<DravonGameEntity*>(self.GetHost());
}

bool AddFuelRow(DravonItemEntity& self, float amount, bool force)
{
    return self.AddFuel(amount, force);
}

float GetFuelRow(DravonItemEntity& self)
{
    return self.GetFuel();
}
} // namespace HeaterScriptRowsImpl

void RegisterHeaterScriptRows(LuaModuleScope& module)
{
    using namespace HeaterScriptRowsImpl;
    {
        // The braces destroy this binding object before the item's binding is created.
        LuaClassBinding<DravonComponent> component(module, DravonComponent::kRTTIClassName, "LuaBaseClass",
                                                   nullptr);
        component.Method<&GetMyHostRow>("GetMyHost");
    }
    LuaClassBinding<DravonItemEntity> item(module, DravonItemEntity::kRTTIClassName,
                                           DravonGameEntity::kRTTIClassName, nullptr);
    // The defaults fill amount and force in that order: AddFuel() arrives as 1.0 and false,
    // AddFuel(5) as 5.0 and false.
    item.Method<&AddFuelRow>("AddFuel", luabind::Defaults<float, bool>{{1.0f, false}});
    item.Method<&GetFuelRow>("GetFuel");
}
