// A device's fuel, in game hours of burning. Callers count real seconds;
// the day clock's scale (game seconds per real second) converts them.
#include "game/config/DravonMainParams.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"

#include <cmath>

namespace
{
// The smallest full load progress is measured against, so that a device
// refilled with nothing answers 0 instead of dividing by zero.
constexpr float kLeastMaxFuel = 0.0001f;
} // namespace

bool DravonItemEntity::RefillFuel(float amount)
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    if (definition == nullptr)
        return false;
    if (!definition->m_fuelResourceItem.IsEmpty())
    {
        // The fuel comes out of the shelter's stock, pieces in use included,
        // as they are counted.
        DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
        const i32 needed = definition->m_fuelResourceCount;
        if (stock.GetItemCount(definition->m_fuelResourceItem) < needed)
            return false;
        if (needed > 0)
            stock.RemoveItems(definition->m_fuelResourceItem, needed, false);
    }
    // A negative amount, or none that is a number, is the definition's.
    if (!(amount >= 0.0f))
        amount = definition->m_fuelTimeAmount;
    m_fuel = amount;
    m_maxFuel = amount;
    return true;
}

float DravonItemEntity::UseFuel(float realSeconds)
{
    // Time does not run backwards: no time (or none that is a number)
    // burns nothing.
    if (!(realSeconds > 0.0f))
        return 0.0f;
    const float scale = GetDravonMainParams().GetDayTimeScale();
    const float before = m_fuel;
    m_fuel -= scale * realSeconds / 3600.0f;
    if (m_fuel >= 0.0f)
        return realSeconds;
    m_fuel = 0.0f;
    // Without a running day clock nothing burnt, and no time is answered.
    if (!(scale > 0.0f) || !(before > 0.0f))
        return 0.0f;
    return before * 3600.0f / scale;
}

void DravonItemEntity::BreakFuelUse()
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    if (definition != nullptr && definition->m_looseFuelOnBreak)
        m_fuel = 0.0f;
}

float DravonItemEntity::GetFuelProgress() const
{
    return m_fuel / std::fmax(m_maxFuel, kLeastMaxFuel);
}

bool DravonItemEntity::NeedsFuel() const
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    return definition != nullptr && definition->m_fuelTimeAmount >= 0.0f;
}
