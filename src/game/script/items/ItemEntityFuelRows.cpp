#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityFuelRows
{
// The heater's own answers (host events): taking fuel in (false when
// nothing takes it) and what it burns (0 without a heater).
bool AddFuelRow(DravonItemEntity& self, float amount, bool force)
{
    return self.AddFuel(amount, force);
}

float GetFuelRow(DravonItemEntity& self)
{
    return self.GetFuel();
}

// The refill a call whose arguments are anything but one number (or none)
// falls back to: by the definition's amount.
bool RefillFuelByDefinitionRow(DravonItemEntity& self)
{
    return self.RefillFuel(-1.0f);
}

// A negative amount (or none) refills by the definition's amount.
bool RefillFuelRow(DravonItemEntity& self, float amount)
{
    return self.RefillFuel(amount);
}

bool HasFuelRow(DravonItemEntity& self)
{
    return self.HasFuel();
}

float UseFuelRow(DravonItemEntity& self, float realSeconds)
{
    return self.UseFuel(realSeconds);
}

void BreakFuelUseRow(DravonItemEntity& self)
{
    self.BreakFuelUse();
}

float GetFuelProgressRow(DravonItemEntity& self)
{
    return self.GetFuelProgress();
}

bool NeedsFuelRow(DravonItemEntity& self)
{
    return self.NeedsFuel();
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
    // Two forms under one name: the checked one (a number or nothing) is
    // tried first and hands every other call to the form before it.
    item.Method<&RefillFuelByDefinitionRow>("RefillFuel");
    item.Method<&RefillFuelRow>("RefillFuel", luabind::Defaults<float>{{-1.0f}});
    item.Method<&HasFuelRow>("HasFuel");
    item.Method<&UseFuelRow>("UseFuel");
    item.Method<&BreakFuelUseRow>("BreakFuelUse");
    item.Method<&GetFuelProgressRow>("GetFuelProgress");
    item.Method<&NeedsFuelRow>("NeedsFuel");
    item.Method<&TurnOnRow>("TurnOn");
}
