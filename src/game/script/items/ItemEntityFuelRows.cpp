#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityFuelRows
{
bool AddFuelRow(DravonItemEntity& self, float amount, bool force)
{
    return self.AddFuel(amount, force);
}

float GetFuelRow(DravonItemEntity& self)
{
    return self.GetFuel();
}

// A negative amount (or none) refills by the definition's amount.
bool RefillFuelRow(DravonItemEntity& self, float amount)
{
    return self.RefillFuel(amount);
}

float GetFuelProgressRow(DravonItemEntity& self)
{
    return self.GetFuelProgress();
}

void TurnOnRow(DravonItemEntity& self, bool on)
{
    self.TurnOn(on);
}
} // namespace ItemEntityFuelRows

void RegisterItemEntityFuelRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityFuelRows;
    item.Method<&AddFuelRow>("AddFuel", luabind::Defaults<float, bool>{{1.0f, false}});
    item.Method<&GetFuelRow>("GetFuel");
    item.Method<&RefillFuelRow>("RefillFuel", luabind::Defaults<float>{{-1.0f}});
    item.Method<&GetFuelProgressRow>("GetFuelProgress");
    item.Method<&TurnOnRow>("TurnOn");
}
