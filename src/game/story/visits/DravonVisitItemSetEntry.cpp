/*
 * Checks whether an inventory can pay a set of items and takes the payment. FindFirstPayable gives
 * the index of a set, and PayFrom then removes its items without checking again, so the check has
 * to come first.
 */
#include "game/story/visits/DravonVisitItemSetEntry.h"

#include "game/items/DravonInventoryContainer.h"

#include <algorithm>
#include <limits>

static const RTTIRegistration<DravonVisitItemSetEntry> s_visitItemSetEntryRegistration;

void DravonVisitItemSetEntry::RegisterRTTI(RTTIClassBuilder<DravonVisitItemSetEntry>& builder)
{
    builder.Add("Items", &DravonVisitItemSetEntry::m_items, kItemsFlags);
}

bool DravonVisitItemSetEntry::CanBePaidFrom(DravonInventoryContainer* inventory) const
{
    for (const DravonSimpleItemListEntry& item : m_items)
    {
        // Tested inside the loop, so that a set without items passes even when there is no
        // inventory.
        if (inventory == nullptr)
            return false;
        // Searching only: FindOrAddElement creates nothing without `create`.
        const i32 stackIndex = inventory->FindOrAddElement(item.m_name, false);
        if (stackIndex < 0)
            return false;
        const DravonInventoryElement& stack = inventory->GetElements()[stackIndex];
        // Computed in 64 bits so that a very large requested count is not turned negative. With 5
        // pieces of which 2 are equipped, 3 are free: a count of 3 passes and 4 fails.
        const i64 free = static_cast<i64>(stack.GetCount()) - stack.GetEquippedCount();
        if (free < static_cast<i64>(item.m_count))
            return false;
    }
    return true;
}

void DravonVisitItemSetEntry::PayFrom(DravonInventoryContainer& inventory) const
{
    for (const DravonSimpleItemListEntry& item : m_items)
        inventory.RemoveItems(item.m_name, PieceCountOf(item), true);
}

i32 DravonVisitItemSetEntry::FindFirstPayable(const DynarraySafe<DravonVisitItemSetEntry>& sets,
                                              DravonInventoryContainer* inventory)
{
    for (i32 set = 0; set < sets.Size(); ++set)
    {
        if (sets[set].CanBePaidFrom(inventory))
            return set;
    }
    return -1;
}

i32 DravonVisitItemSetEntry::PieceCountOf(const DravonSimpleItemListEntry& item)
{
    // A plain cast could turn a large count negative; 3000000000 becomes 2147483647 instead.
    return static_cast<i32>(std::min<u32>(item.m_count, static_cast<u32>(std::numeric_limits<i32>::max())));
}
