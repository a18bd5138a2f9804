#include "game/items/DravonInventoryContainer.h"

#include "game/entities/DravonComponent.h"
#include "game/items/DravonItemConfig.h"
#include "scene/entities/Entity.h"

#include <cstdint>

static const RTTIRegistration<DravonInventoryContainer> s_inventoryContainerRegistration;

namespace
{
i32 InventoryClampToI32(i64 value)
{
    return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<i32>(value));
}
} // namespace

void DravonInventoryContainer::RegisterRTTI(RTTIClassBuilder<DravonInventoryContainer>& builder)
{
    using C = DravonInventoryContainer;
    builder.Add("Elements", &C::m_elements);
    builder.Add("EquippedIdx", &C::m_equippedIdx);
    builder.Add("AcceptedItemSlotsMask", &C::m_acceptedItemSlotsMask);
    builder.Add("SlotCount", &C::m_slotCount);
}

DravonInventoryContainer& DravonInventoryContainer::operator=(const DravonInventoryContainer& other)
{
    if (this != &other)
    {
        m_elements.Assign(other.m_elements);
        m_equippedIdx.Assign(other.m_equippedIdx);
        m_acceptedItemSlotsMask = other.m_acceptedItemSlotsMask;
        m_slotCount = other.m_slotCount;
    }
    return *this;
}

void DravonInventoryContainer::OnPostDeserialize(u32 mode)
{
    (void)mode;
    for (DravonInventoryElement& stack : m_elements)
        stack.LinkDefinition();
}

i32 DravonInventoryContainer::FindOrAddElement(const NameString& name, bool create)
{
    for (i32 i = 0; i < m_elements.Size(); ++i)
    {
        if (m_elements[i].GetName() == name)
            return i;
    }
    if (!create)
        return -1;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
    if (definition == nullptr)
        return -1;
    return m_elements.Add(DravonInventoryElement(definition, 0));
}

i32 DravonInventoryContainer::AddItems(const NameString& name, i32 count)
{
    const i32 stackIndex = FindOrAddElement(name, true);
    if (stackIndex < 0)
        return -1;
    DravonInventoryElement& stack = m_elements[stackIndex];
    // A stack whose item lost its definition takes no fresh pieces.
    if (stack.GetDefinition() == nullptr)
        return -1;
    if (count > 0 && !stack.AddPieces(count))
        return -1;
    NotifyListeners(kDravonInventoryChanged);
    return stackIndex;
}

i32 DravonInventoryContainer::AddNewElement(const NameString& name, i32 count)
{
    if (name.IsEmpty())
        return -1;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
    if (definition == nullptr)
        return -1;
    const i32 stackIndex = m_elements.Add(DravonInventoryElement(definition, count > 0 ? count : 0));
    if (stackIndex < 0)
        return -1;
    NotifyListeners(kDravonInventoryChanged);
    return stackIndex;
}

i32 DravonInventoryContainer::RemoveItems(const NameString& name, i32 count, bool onlyUnequipped)
{
    const i32 stackIndex = FindOrAddElement(name, false);
    return stackIndex < 0 ? 0 : RemoveItemsAt(stackIndex, count, onlyUnequipped);
}

i32 DravonInventoryContainer::RemoveItemsAt(i32 stackIndex, i32 count, bool onlyUnequipped)
{
    if (stackIndex < 0 || stackIndex >= m_elements.Size())
        return 0;
    const i32 removed = RemovePiecesOf(stackIndex, count, onlyUnequipped);
    if (removed > 0)
        NotifyListeners(kDravonInventoryChanged);
    return removed;
}

i32 DravonInventoryContainer::RemovePiecesOf(i32 stackIndex, i32 count, bool onlyUnequipped)
{
    DynarraySafe<DravonInventoryElementEntry>& pieces = m_elements[stackIndex].GetEntries();
    i32 removed = 0;
    for (i32 i = 0; i < pieces.Size() && removed < count;)
    {
        if (onlyUnequipped && pieces[i].m_isEquipped)
        {
            ++i;
            continue;
        }
        pieces.RemoveAt(i);
        ++removed;
    }
    if (removed > 0 && pieces.Size() == 0)
        RemoveElementAt(stackIndex);
    return removed;
}

void DravonInventoryContainer::RemoveElementAt(i32 stackIndex)
{
    m_elements.RemoveAt(stackIndex);
    i32 kept = 0;
    for (i32 i = 0; i < m_equippedIdx.Size(); ++i)
    {
        const i32 index = m_equippedIdx[i];
        if (index == stackIndex)
            continue;
        m_equippedIdx[kept++] = index > stackIndex ? index - 1 : index;
    }
    m_equippedIdx.SetSize(kept);
}

i32 DravonInventoryContainer::FindOrAddElementLike(const DravonInventoryElement& like)
{
    const i32 found = FindOrAddElement(like.GetName(), false);
    if (found >= 0)
        return found;
    DravonInventoryElement empty(like);
    empty.GetEntries().Clear();
    return m_elements.Add(empty);
}

i32 DravonInventoryContainer::MoveItemsFrom(DravonInventoryContainer& source, const NameString& name,
                                            i32 limit)
{
    if (&source == this)
        return 0;
    i32 moved = 0;
    for (i32 s = 0; s < source.m_elements.Size() && (limit < 0 || moved < limit);)
    {
        DravonInventoryElement& from = source.m_elements[s];
        if ((!name.IsEmpty() && from.GetName() != name) || from.GetCount() == 0)
        {
            ++s;
            continue;
        }
        const i32 target = FindOrAddElementLike(from);
        if (target < 0)
            break;
        DravonInventoryElement& to = m_elements[target];
        DynarraySafe<DravonInventoryElementEntry>& pieces = from.GetEntries();
        i32 taken = 0;
        while (taken < pieces.Size() && (limit < 0 || moved < limit))
        {
            DravonInventoryElementEntry piece = pieces[taken];
            piece.m_isEquipped = false;
            if (to.AddEntry(piece) < 0)
                break;
            ++taken;
            ++moved;
        }
        for (i32 i = taken; i < pieces.Size(); ++i)
            pieces[i - taken] = pieces[i];
        pieces.SetSize(pieces.Size() - taken);
        if (pieces.Size() == 0)
            source.RemoveElementAt(s);
        else
            ++s;
        if (taken == 0)
            break;
    }
    if (moved > 0)
    {
        NotifyListeners(kDravonInventoryChanged);
        source.NotifyListeners(kDravonInventoryChanged);
    }
    return moved;
}

i32 DravonInventoryContainer::SlotsTakenBy(const DravonInventoryElement& stack)
{
    const i64 stackSize = StackSizeOf(stack.GetDefinition());
    return static_cast<i32>((static_cast<i64>(stack.GetCount()) + stackSize - 1) / stackSize);
}

i64 DravonInventoryContainer::StackSizeOf(const DravonItemElementConfig* definition)
{
    // An item without a definition (its name dropped from the configuration
    // after a save) takes one slot per piece; a StackSize of 0 is read as 1.
    return definition != nullptr && definition->m_stackSize > 0 ? static_cast<i64>(definition->m_stackSize) : 1;
}

i32 DravonInventoryContainer::GetUsedSlotCount() const
{
    i32 used = 0;
    for (const DravonInventoryElement& stack : m_elements)
        used += SlotsTakenBy(stack);
    return used;
}

i32 DravonInventoryContainer::AddSlots(i32 n)
{
    if (m_slotCount < 0)
        return 0;
    const i64 wanted = static_cast<i64>(m_slotCount) + n;
    m_slotCount = wanted < 0 ? 0 : (wanted > INT32_MAX ? INT32_MAX : static_cast<i32>(wanted));
    i32 used = GetUsedSlotCount();
    i32 dropped = 0;
    for (i32 s = m_elements.Size() - 1; s >= 0 && used > m_slotCount; --s)
    {
        DynarraySafe<DravonInventoryElementEntry>& pieces = m_elements[s].GetEntries();
        used -= SlotsTakenBy(m_elements[s]);
        for (i32 i = pieces.Size() - 1; i >= 0 && used + SlotsTakenBy(m_elements[s]) > m_slotCount; --i)
        {
            if (pieces[i].m_isEquipped)
                continue;
            pieces.RemoveAt(i);
            ++dropped;
        }
        used += SlotsTakenBy(m_elements[s]);
        RemoveElementIfEmpty(s);
    }
    if (dropped > 0)
        NotifyListeners(kDravonInventoryChanged);
    return dropped;
}

i32 DravonInventoryContainer::GetFreeSlotCount() const
{
    return InventoryClampToI32(static_cast<i64>(m_slotCount) - GetUsedSlotCount());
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
    // Pieces each item would hold here once the source stacks walked so far
    // arrived: a second source stack of one item tops up the same partial
    // slot, not the one held before the first arrived.
    DynarraySafe<DravonInventoryStackCount> planned;
    for (const DravonInventoryElement& stack : source.m_elements)
    {
        const DravonItemElementConfig* definition = stack.GetDefinition();
        if (definition == nullptr || !AcceptsSlot(definition->m_slot))
            return false;
        if (!limited)
            continue;
        i32 plannedIndex = -1;
        for (i32 i = 0; i < planned.Size(); ++i)
        {
            if (planned[i].m_name == stack.GetName())
                plannedIndex = i;
        }
        if (plannedIndex < 0)
        {
            DravonInventoryStackCount held;
            held.m_name = stack.GetName();
            held.m_count = GetItemCount(stack.GetName());
            plannedIndex = planned.Add(held);
            if (plannedIndex < 0)
                return false;
        }
        const i64 stackSize = StackSizeOf(definition);
        const i64 partial = planned[plannedIndex].m_count % stackSize;
        if (partial > 0)
            freeSlots += 1;
        const i64 pieces = static_cast<i64>(stack.GetCount()) + partial;
        freeSlots -= (pieces + stackSize - 1) / stackSize;
        if (freeSlots < 0)
            return false;
        planned[plannedIndex].m_count = InventoryClampToI32(static_cast<i64>(planned[plannedIndex].m_count) + stack.GetCount());
    }
    return true;
}

bool DravonInventoryContainer::AcceptsSlot(u32 slot) const
{
    return slot < 32 && (m_acceptedItemSlotsMask & (1u << slot)) != 0;
}

bool DravonInventoryContainer::RemoveElementIfEmpty(i32 stackIndex)
{
    if (stackIndex < 0 || stackIndex >= m_elements.Size() || m_elements[stackIndex].GetCount() != 0)
        return false;
    RemoveElementAt(stackIndex);
    return true;
}

i32 DravonInventoryContainer::GetItemCount(const NameString& name) const
{
    i32 count = 0;
    for (const DravonInventoryElement& stack : m_elements)
    {
        if (stack.GetName() == name)
            count += stack.GetCount();
    }
    return count;
}

i32 DravonInventoryContainer::GetTotalItemCount() const
{
    i32 count = 0;
    for (const DravonInventoryElement& stack : m_elements)
        count += stack.GetCount();
    return count;
}

bool DravonInventoryContainer::ListItemStacks(DynarraySafe<DravonInventoryStackCount>& out) const
{
    out.Clear();
    if (!out.SetCapacity(m_elements.Size()))
        return false;
    for (const DravonInventoryElement& stack : m_elements)
    {
        DravonInventoryStackCount entry;
        entry.m_name = stack.GetName();
        entry.m_count = stack.GetCount();
        out.Add(entry);
    }
    return true;
}

bool DravonInventoryContainer::AddListener(DravonComponent* component, DravonInventoryChangeCallback callback)
{
    if (component == nullptr || callback == nullptr)
        return false;
    for (const Listener& listener : m_listeners)
    {
        if (listener.m_component.Get() == component && listener.m_callback == callback)
            return true;
    }
    Listener listener;
    listener.m_component = component;
    listener.m_callback = callback;
    return m_listeners.Add(listener) >= 0;
}

void DravonInventoryContainer::NotifyListeners(i32 changeCode)
{
    i32 kept = 0;
    for (i32 i = 0; i < m_listeners.Size(); ++i)
    {
        if (m_listeners[i].m_component.IsNull())
            continue;
        if (kept != i)
            m_listeners[kept] = m_listeners[i];
        ++kept;
    }
    m_listeners.SetSize(kept);
    // By index and re-checked: a callback may add listeners or notify again.
    for (i32 i = 0; i < m_listeners.Size(); ++i)
    {
        const Listener listener = m_listeners[i];
        DravonComponent* component = listener.m_component.Get();
        if (component != nullptr)
            listener.m_callback(*component, changeCode);
    }
}

Entity* DravonInventoryContainer::GetOwner() const
{
    return m_owner.Get();
}

void DravonInventoryContainer::SetOwner(Entity* owner)
{
    m_owner = owner;
}
