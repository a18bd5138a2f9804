/*
 * Supplies the numbers a trade is weighed with: rounded prices, stack conditions and counts by
 * name. CountUndamaged fills a list that FindCount searches linearly, also while it is being
 * filled.
 */
#include "game/items/trading/DravonTradingValues.h"

#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonInventoryElement.h"

#include <cmath>

namespace TradingValues
{
double RoundToHundredths(double x)
{
    // Halves go up, also below zero: 0.125 gives 0.13, -0.125 gives -0.12.
    return std::floor(100.0 * x + 0.5) * 0.01;
}

bool Contains(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& candidate : names)
    {
        if (candidate == name)
            return true;
    }
    return false;
}

float ConditionOf(const DravonInventoryElement& stack)
{
    const float maxHP = stack.GetMaxHP();
    // The zero test keeps the division below from running on a full HP of 0.
    if (!stack.IsDamaged() || maxHP == 0.0f)
        return 1.0f;
    return stack.GetMinHP() / maxHP;
}

void CountUndamaged(const DravonInventoryContainer& offer, CountMap& out)
{
    out.Clear();
    for (const DravonInventoryElement& stack : offer.GetElements())
    {
        // Two undamaged stacks of one name, 5 then 3 pieces, count as 5, not 8.
        if (stack.IsDamaged() || FindCount(out, stack.GetName()) != nullptr)
            continue;
        NameCount entry;
        entry.Name = stack.GetName();
        entry.Count = stack.GetCount();
        out.Add(entry);
    }
}

const i32* FindCount(const CountMap& counts, const NameString& name)
{
    for (const NameCount& entry : counts)
    {
        // Points into the map, so it holds only until the map changes.
        if (entry.Name == name)
            return &entry.Count;
    }
    return nullptr;
}
} // namespace TradingValues
