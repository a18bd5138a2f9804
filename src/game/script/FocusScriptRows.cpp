#include "game/script/FocusScriptRows.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "script/binding/LuaBinder.h"

namespace FocusScriptRowsImpl
{
// Only the game's delegate has focus data; another script delegate answers
// nil.
DravonFocusData* GetFocusDataRow(LuaGameDelegate& self)
{
    auto* delegate = dynamic_cast<DravonGameDelegate*>(&self);
    return delegate != nullptr ? &delegate->GetFocusData() : nullptr;
}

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
} // namespace FocusScriptRowsImpl

void RegisterFocusScriptRows(LuaModuleScope& module)
{
    using namespace FocusScriptRowsImpl;
    {
        LuaClassBinding<DravonGameDelegate> delegate(module, DravonGameDelegate::kScriptClassName,
                                                     "LuaGameDelegate", nullptr);
        delegate.Method<&GetFocusDataRow>("GetFocusData");
    }
    // The delegate owns its focus data for the whole program.
    LuaClassBinding<DravonFocusData> focus(module, DravonFocusData::kScriptClassName, nullptr, nullptr);
    focus.Method<&GetFocusedDwellerRow>("GetFocusedDweller");
    focus.Method<&SetFocusedDwellerRow>("SetFocusedDweller", luabind::Defaults<bool>{{false}});
}
