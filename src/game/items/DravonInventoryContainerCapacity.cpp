// Counting pieces and slots, and what still fits.
#include "game/items/DravonInventoryContainer.h"

#include "game/items/DravonInventoryContainerDetail.h"

using namespace InventoryContainerDetail;

// ---- Counting and capacity ----

i32 DravonInventoryContainer::GetItemCount(const NameString& name) const
{
    if (name.IsEmpty())
        return 0;
    for (const DravonInventoryElement& stack : m_elements)
    {
        if (stack.GetName() == name)
            return stack.GetCount();
    }
    return 0;
}

i32 DravonInventoryContainer::GetTotalItemCount() const
{
    i64 count = 0;
    for (const DravonInventoryElement& stack : m_elements)
        count += stack.GetCount();
    return InventoryClampToI32(count);
}

void DravonInventoryContainer::GetItemCounts(DynarraySafe<DravonItemCountEntry>& out) const
{
    for (const DravonInventoryElement& stack : m_elements)
    {
        DravonItemCountEntry entry;
        entry.m_name = stack.GetName();
        // A stack without a definition has a name the configuration lacks:
        // no look-up, so no error line per call.
        entry.m_index =
            stack.GetDefinition() != nullptr ? GetDravonItemConfig().FindEntryIndex(stack.GetName()) : -1;
        entry.m_count = static_cast<u32>(stack.GetCount());
        out.Add(entry);
    }
}

i32 DravonInventoryContainer::SlotsTakenBy(const DravonInventoryElement& stack)
{
    return static_cast<i32>(InventoryCeilDiv(stack.GetCount(), StackSizeOf(stack.GetDefinition())));
}

i64 DravonInventoryContainer::StackSizeOf(const DravonItemElementConfig* definition)
{
    // An item without a definition (its name dropped from the configuration
    // after a save) takes one slot per piece; a StackSize of 0 is read as 1.
    return definition != nullptr && definition->m_stackSize > 0 ? static_cast<i64>(definition->m_stackSize)
                                                                : 1;
}

i32 DravonInventoryContainer::GetUsedSlotCount() const
{
    i64 used = 0;
    for (const DravonInventoryElement& stack : m_elements)
        used += SlotsTakenBy(stack);
    return InventoryClampToI32(used);
}

i32 DravonInventoryContainer::GetFreeSlotCount() const
{
    return InventoryClampToI32(static_cast<i64>(m_slotCount) - GetUsedSlotCount());
}

bool DravonInventoryContainer::AcceptsSlot(u32 slot) const
{
    return slot < 32 && (m_acceptedItemSlotsMask & (1u << slot)) != 0;
}

i32 DravonInventoryContainer::GetFreeCapacityFor(const NameString& name, bool ignoreLimits) const
{
    if (name.IsEmpty())
        return 0;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
    if (definition == nullptr || !AcceptsSlot(definition->m_slot))
        return 0;
    if (ignoreLimits || m_slotCount < 0)
        return kDravonUnlimitedCapacity;
    const i64 stackSize = StackSizeOf(definition);
    i64 partialRoom = 0;
    for (i32 i = m_elements.Size() - 1; i >= 0; --i)
    {
        if (m_elements[i].GetName() != name)
            continue;
        const i64 partial = m_elements[i].GetCount() % stackSize;
        partialRoom = partial == 0 ? 0 : stackSize - partial;
        break;
    }
    const i64 freeSlots = static_cast<i64>(m_slotCount) - GetUsedSlotCount();
    return InventoryClampToI32(partialRoom + freeSlots * stackSize);
}

bool DravonInventoryContainer::CanTakeAllFrom(const DravonInventoryContainer& source, bool ignoreLimits) const
{
    const bool limited = !ignoreLimits && m_slotCount >= 0;
    i64 freeSlots = static_cast<i64>(m_slotCount) - GetUsedSlotCount();
    // The pieces the last stack of each item would hold here once the source
    // stacks walked so far arrived: a second source stack of one item tops
    // up the partial slot the first one left, not the one held before.
    struct PlannedStack
    {
        NameString name;
        i64 pieces = 0;
    };
    DynarraySafe<PlannedStack> planned;
    for (const DravonInventoryElement& stack : source.m_elements)
    {
        const DravonItemElementConfig* definition = stack.GetDefinition();
        if (definition == nullptr || !AcceptsSlot(definition->m_slot))
            return false;
        if (!limited)
            continue;
        i32 plannedIndex = -1;
        for (i32 i = 0; i < planned.Size() && plannedIndex < 0; ++i)
        {
            if (planned[i].name == stack.GetName())
                plannedIndex = i;
        }
        if (plannedIndex < 0)
        {
            PlannedStack held;
            held.name = stack.GetName();
            for (i32 i = m_elements.Size() - 1; i >= 0; --i)
            {
                if (m_elements[i].GetName() == held.name)
                {
                    held.pieces = m_elements[i].GetCount();
                    break;
                }
            }
            plannedIndex = planned.Add(held);
            if (plannedIndex < 0)
                return false;
        }
        const i64 stackSize = StackSizeOf(definition);
        const i64 partial = planned[plannedIndex].pieces % stackSize;
        if (partial > 0)
            freeSlots += 1;
        freeSlots -= InventoryCeilDiv(stack.GetCount() + partial, stackSize);
        if (freeSlots < 0)
            return false;
        planned[plannedIndex].pieces += stack.GetCount();
    }
    return true;
}

void DravonInventoryContainer::AddSlots(i32 delta)
{
    // An unlimited container stays unlimited: a bag put on or off must not
    // turn it into a limited one (and drop what it holds).
    if (delta == 0 || m_slotCount < 0)
        return;
    if (delta < 0)
    {
        i64 overflow = -static_cast<i64>(delta) - (static_cast<i64>(m_slotCount) - GetUsedSlotCount());
        for (i32 s = m_elements.Size() - 1; s >= 0 && overflow > 0; --s)
        {
            // A listener of a removal may have changed the stacks.
            if (s >= m_elements.Size())
                continue;
            const DravonInventoryElement& stack = m_elements[s];
            const i64 stackSize = StackSizeOf(stack.GetDefinition());
            const i64 pieces = stack.GetCount();
            const i64 slotsBefore = InventoryCeilDiv(pieces, stackSize);
            const i64 equippedSlots = InventoryCeilDiv(stack.GetEquippedCount(), stackSize);
            if (slotsBefore <= equippedSlots)
                continue;
            // The slots left to the stack filled whole: taking the pieces
            // of its partial slot frees that slot, and no piece more goes.
            i64 keep = overflow >= slotsBefore ? 0 : (slotsBefore - overflow) * stackSize;
            if (keep > pieces)
                keep = pieces;
            if (keep < equippedSlots * stackSize)
                keep = equippedSlots * stackSize;
            if (keep >= pieces)
                continue;
            const i64 removed = RemoveItemsAt(s, static_cast<i32>(pieces - keep), true);
            overflow -= slotsBefore - InventoryCeilDiv(pieces - removed, stackSize);
        }
    }
    m_slotCount = InventoryClampToI32(static_cast<i64>(m_slotCount) + delta);
    // Never below 0: a negative count would read as unlimited.
    if (m_slotCount < 0)
        m_slotCount = 0;
}

void DravonInventoryContainer::SortElementsByHP()
{
    for (DravonInventoryElement& stack : m_elements)
    {
        if (stack.GetMaxHP() > 0.0f)
            stack.SortEntriesByHP();
    }
}
