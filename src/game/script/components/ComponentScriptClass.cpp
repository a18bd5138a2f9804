#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/script/components/ComponentScriptClasses.h"
#include "script/binding/LuaBinder.h"

namespace ComponentScriptClass
{
// A component on a host that is no game entity (a test's bare host) has no
// entity to answer.
DravonGameEntity* GetMyHostRow(DravonComponent& self)
{
    return dynamic_cast<DravonGameEntity*>(self.GetHost());
}
} // namespace ComponentScriptClass

void RegisterComponentClass(LuaModuleScope& module)
{
    using namespace ComponentScriptClass;
    LuaClassBinding<DravonComponent> component(module, DravonComponent::kRTTIClassName, "LuaBaseClass",
                                               nullptr);
    component.Method<&GetMyHostRow>("GetMyHost");
}
