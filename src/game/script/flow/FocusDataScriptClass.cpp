#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFocusData.h"
#include "game/script/flow/FlowScriptClasses.h"
#include "script/binding/LuaBinder.h"

namespace FocusDataScriptClass
{
DravonGameEntity* GetFocusedDwellerRow(DravonFocusData& self)
{
    return self.GetFocusedDweller();
}

// Scripts hand in any entity (nil: nobody); one that is no game entity
// focuses nobody. Nothing is answered.
void SetFocusedDwellerRow(DravonFocusData& self, Entity* dweller, bool flag)
{
    self.SetFocusedDweller(dweller, flag);
}
} // namespace FocusDataScriptClass

void RegisterFocusDataClass(LuaModuleScope& module)
{
    using namespace FocusDataScriptClass;
    // The delegate owns its focus data for the whole program.
    LuaClassBinding<DravonFocusData> focus(module, DravonFocusData::kScriptClassName, nullptr, nullptr);
    focus.Method<&GetFocusedDwellerRow>("GetFocusedDweller");
    focus.Method<&SetFocusedDwellerRow>("SetFocusedDweller", luabind::Defaults<bool>{{false}});
}
