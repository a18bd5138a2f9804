#include "game/items/DravonInventoryContainer.h"

#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarriedItemQuery.h"

#include <cstdint>
#include <cstring>

static const RTTIRegistration<DravonInventoryContainer> s_inventoryContainerRegistration;

namespace
{
i32 InventoryClampToI32(i64 value)
{
    return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : static_cast<i32>(value));
}

i64 InventoryCeilDiv(i64 value, i64 divisor)
{
    return value <= 0 ? 0 : (value + divisor - 1) / divisor;
}

// What the owner is holding, asked once before equipped pieces leave.
void InventoryAskCarried(DravonItemEntity& owner, DravonCarriedItemQuery& carried)
{
    owner.SendGameEvent(DRAVON_EVENT_GETCARRIEDITEM, &carried, true);
}

// The owner puts an equipped piece of `name` away before it leaves: drops
// it from its hands when it holds it for its slot, else takes it off as a
// tool, else unequips it.
void InventoryPutAwayPiece(DravonItemEntity& owner, const DravonCarriedItemQuery& carried, const NameString& name,
                           const DravonItemElementConfig* definition)
{
    if (definition != nullptr && definition->m_slot < static_cast<u32>(DravonCarriedItemQuery::kSlotCount) &&
        carried.slotItems[definition->m_slot] == definition)
    {
        owner.CarryItem(NameString(), static_cast<i32>(definition->m_slot));
    }
    else if (owner.IsToolEquipped(name))
    {
        owner.UnEquipTool(name);
    }
    else
    {
        owner.UnEquipItem(name, false);
    }
}

bool InventoryNameListed(const DynarraySafe<NameString>& names, const NameString& name)
{
    for (const NameString& listed : names)
    {
        if (listed == name)
            return true;
    }
    return false;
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
        m_listeners.Assign(other.m_listeners);
        m_acceptedItemSlotsMask = other.m_acceptedItemSlotsMask;
        m_owner = other.m_owner;
        m_slotCount = other.m_slotCount;
        m_isDwellerInventory = other.m_isDwellerInventory;
    }
    return *this;
}

void DravonInventoryContainer::OnPostDeserialize(u32 mode)
{
    (void)mode;
    for (DravonInventoryElement& stack : m_elements)
    {
        stack.LinkDefinition();
        for (DravonInventoryElementEntry& piece : stack.GetEntries())
            piece.m_isEquipped = false;
    }
}

// ---- Finding and adding ----

i32 DravonInventoryContainer::FindOrAddElement(const NameString& name, bool create)
{
    if (name.IsEmpty())
        return -1;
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

i32 DravonInventoryContainer::FindOrAddElement(const char* name, bool create)
{
    if (name == nullptr || name[0] == '\0')
        return -1;
    for (i32 i = 0; i < m_elements.Size(); ++i)
    {
        if (std::strcmp(m_elements[i].GetName().c_str(), name) == 0)
            return i;
    }
    if (!create)
        return -1;
    const DravonItemElementConfig* definition = GetDravonItemConfig().GetEntryWithName(name);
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

i32 DravonInventoryContainer::AddItemsFromElement(const DravonInventoryElement& stack)
{
    // Read before this container changes: `stack` may be one of its own.
    const DravonInventoryElement given(stack);
    const i32 stackIndex = FindOrAddElement(given.GetName(), true);
    if (stackIndex < 0)
        return -1;
    DravonInventoryElement& target = m_elements[stackIndex];
    if (target.GetDefinition() == nullptr)
        return -1;
    if (given.IsDamaged())
    {
        for (const DravonInventoryElementEntry& piece : given.GetEntries())
            target.AddEntry(piece);
    }
    else if (given.GetCount() > 0)
    {
        target.AddPieces(given.GetCount());
    }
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

// ---- Removing ----

i32 DravonInventoryContainer::RemoveItems(const NameString& name, i32 count, bool onlyNonEquipped)
{
    const i32 stackIndex = FindOrAddElement(name, false);
    return stackIndex < 0 ? 0 : RemoveItemsAt(stackIndex, count, onlyNonEquipped);
}

i32 DravonInventoryContainer::RemoveItemsAt(i32 stackIndex, i32 count, bool onlyNonEquipped)
{
    if (stackIndex < 0 || stackIndex >= m_elements.Size())
        return 0;
    const NameString name = m_elements[stackIndex].GetName();
    i32 removed = 0;
    if (onlyNonEquipped)
    {
        // A count of 0 removes nothing, a negative one every unequipped
        // piece; asked for more than there are, those there are go.
        DynarraySafe<DravonInventoryElementEntry>& pieces = m_elements[stackIndex].GetEntries();
        for (i32 i = pieces.Size() - 1; i >= 0 && count != 0; --i)
        {
            if (pieces[i].m_isEquipped)
                continue;
            pieces.RemoveAt(i);
            ++removed;
            if (count > 0 && removed >= count)
                break;
        }
    }
    else
    {
        DravonItemEntity* owner = GetOwner();
        if (owner != nullptr)
        {
            // Whatever the count: the item is not worn or used once it may
            // have left. The owner's answers may change this container.
            owner->UnEquipItem(name, false);
            owner->UnEquipTool(name);
            stackIndex = RefindStack(stackIndex, name);
            if (stackIndex < 0)
                return 0;
        }
        // Compared unsigned, so that a negative count removes every piece.
        u32 toRemove = static_cast<u32>(count);
        if (toRemove > static_cast<u32>(m_elements[stackIndex].GetCount()))
            toRemove = static_cast<u32>(m_elements[stackIndex].GetCount());
        if (toRemove > 0 && owner != nullptr)
        {
            DravonCarriedItemQuery carried;
            InventoryAskCarried(*owner, carried);
            stackIndex = RefindStack(stackIndex, name);
            if (stackIndex < 0)
                return 0;
            if (toRemove > static_cast<u32>(m_elements[stackIndex].GetCount()))
                toRemove = static_cast<u32>(m_elements[stackIndex].GetCount());
        }
        DynarraySafe<DravonInventoryElementEntry>& pieces = m_elements[stackIndex].GetEntries();
        removed = static_cast<i32>(toRemove);
        for (i32 i = removed; i < pieces.Size(); ++i)
            pieces[i - removed] = pieces[i];
        pieces.SetSize(pieces.Size() - removed);
    }
    if (m_elements[stackIndex].GetCount() == 0)
        m_elements.RemoveAt(stackIndex);
    if (removed > 0)
        NotifyListeners(kDravonInventoryChanged);
    return removed;
}

bool DravonInventoryContainer::RemoveElementIfEmpty(i32 stackIndex)
{
    if (stackIndex < 0 || stackIndex >= m_elements.Size() || m_elements[stackIndex].GetCount() != 0)
        return false;
    m_elements.RemoveAt(stackIndex);
    return true;
}

bool DravonInventoryContainer::RemoveItemWithHP(const NameString& name, float hp)
{
    const i32 stackIndex = FindOrAddElement(name, false);
    if (stackIndex < 0)
        return false;
    DynarraySafe<DravonInventoryElementEntry>& pieces = m_elements[stackIndex].GetEntries();
    for (i32 i = 0; i < pieces.Size(); ++i)
    {
        if (pieces[i].m_hp == hp)
        {
            pieces.RemoveAt(i);
            break;
        }
    }
    return true;
}

// ---- Moving ----

i32 DravonInventoryContainer::RefindStack(i32 stackIndex, const NameString& name) const
{
    if (stackIndex >= 0 && stackIndex < m_elements.Size() && m_elements[stackIndex].GetName() == name)
        return stackIndex;
    for (i32 i = 0; i < m_elements.Size(); ++i)
    {
        if (m_elements[i].GetName() == name)
            return i;
    }
    return -1;
}

i32 DravonInventoryContainer::IndexOfStack(const DravonInventoryElement& stack) const
{
    for (i32 i = 0; i < m_elements.Size(); ++i)
    {
        if (&m_elements[i] == &stack)
            return i;
    }
    return -1;
}

i32 DravonInventoryContainer::FindOrAddElementFor(const DravonInventoryElement& like)
{
    if (like.GetDefinition() != nullptr)
        return FindOrAddElement(like.GetName(), true);
    // Pieces of an item that lost its definition after a load keep their
    // name wherever they go, so that a move never loses them.
    const i32 found = FindOrAddElement(like.GetName(), false);
    if (found >= 0 || like.GetName().IsEmpty())
        return found;
    DravonInventoryElement empty(like);
    empty.GetEntries().Clear();
    return m_elements.Add(empty);
}

bool DravonInventoryContainer::MovePiece(DravonInventoryContainer& source, i32& stackIndex, const NameString& name,
                                         i32 pieceIndex, const DravonCarriedItemQuery* carried)
{
    stackIndex = source.RefindStack(stackIndex, name);
    if (stackIndex < 0 || pieceIndex < 0 || pieceIndex >= source.m_elements[stackIndex].GetCount())
        return false;
    DravonItemEntity* owner = source.GetOwner();
    if (carried != nullptr && owner != nullptr && source.m_elements[stackIndex].GetEntries()[pieceIndex].m_isEquipped)
    {
        InventoryPutAwayPiece(*owner, *carried, name, source.m_elements[stackIndex].GetDefinition());
        stackIndex = source.RefindStack(stackIndex, name);
        if (stackIndex < 0 || pieceIndex >= source.m_elements[stackIndex].GetCount())
            return false;
    }
    const i32 target = FindOrAddElementFor(source.m_elements[stackIndex]);
    if (target < 0)
        return false;
    DravonInventoryElementEntry piece = source.m_elements[stackIndex].GetEntries()[pieceIndex];
    // Nobody here has it in use.
    piece.m_isEquipped = false;
    if (m_elements[target].AddEntry(piece) < 0)
        return false;
    source.m_elements[stackIndex].GetEntries().RemoveAt(pieceIndex);
    NotifyListeners(kDravonInventoryChanged);
    return true;
}

void DravonInventoryContainer::DropIfEmpty(DravonInventoryContainer& source, i32 stackIndex)
{
    if (stackIndex >= 0 && stackIndex < source.m_elements.Size() && source.m_elements[stackIndex].GetCount() == 0)
        source.m_elements.RemoveAt(stackIndex);
}

void DravonInventoryContainer::MoveItemsFrom(DravonInventoryContainer& source, const NameString& name, i32 count)
{
    if (&source == this)
        return;
    DravonCarriedItemQuery carried;
    DravonItemEntity* owner = source.GetOwner();
    if (owner != nullptr)
        InventoryAskCarried(*owner, carried);
    const DravonCarriedItemQuery* carriedPointer = owner != nullptr ? &carried : nullptr;

    // The first `n` pieces of the source stack at `stackIndex`, the last of
    // them first.
    auto moveFirstPieces = [&](i32 stackIndex, i32 n)
    {
        const NameString stackName = source.m_elements[stackIndex].GetName();
        for (i32 i = n - 1; i >= 0; --i)
            MovePiece(source, stackIndex, stackName, i, carriedPointer);
        DropIfEmpty(source, source.RefindStack(stackIndex, stackName));
    };
    if (name.IsEmpty())
    {
        for (i32 s = source.m_elements.Size() - 1; s >= 0; --s)
        {
            // The owner's answers may have removed stacks.
            if (s >= source.m_elements.Size())
                continue;
            const i32 pieces = source.m_elements[s].GetCount();
            moveFirstPieces(s, count <= 0 || count > pieces ? pieces : count);
        }
    }
    else
    {
        const i32 s = source.FindOrAddElement(name, false);
        if (s >= 0)
        {
            const i32 pieces = source.m_elements[s].GetCount();
            moveFirstPieces(s, count < 0 || count > pieces ? pieces : count);
        }
    }
    source.NotifyListeners(kDravonInventoryChanged);
    NotifyListeners(kDravonInventoryChanged);
}

void DravonInventoryContainer::MoveEntriesFrom(DravonInventoryContainer& source, const DravonInventoryElement& stack,
                                               i32 first, i32 count)
{
    i32 stackIndex = source.IndexOfStack(stack);
    if (&source == this || stackIndex < 0)
        return;
    const NameString name = stack.GetName();
    DravonCarriedItemQuery carried;
    DravonItemEntity* owner = source.GetOwner();
    if (owner != nullptr)
        InventoryAskCarried(*owner, carried);
    const i32 pieces = source.m_elements[stackIndex].GetCount();
    const i32 n = count < 0 || count > pieces ? pieces : count;
    // The pieces after `first` move up as it goes, so `first` stays.
    for (i32 moved = 0; moved < n; ++moved)
    {
        if (!MovePiece(source, stackIndex, name, first, owner != nullptr ? &carried : nullptr))
            break;
    }
    DropIfEmpty(source, source.RefindStack(stackIndex, name));
    source.NotifyListeners(kDravonInventoryChanged);
    NotifyListeners(kDravonInventoryChanged);
}

void DravonInventoryContainer::MoveNonEquippedEntriesFrom(DravonInventoryContainer& source,
                                                          const DravonInventoryElement& stack, i32 first, i32 count)
{
    i32 stackIndex = source.IndexOfStack(stack);
    if (&source == this || stackIndex < 0 || first < 0)
        return;
    const NameString name = stack.GetName();
    i32 index = first;
    for (i32 moved = 0; count < 0 || moved < count;)
    {
        stackIndex = source.RefindStack(stackIndex, name);
        if (stackIndex < 0 || index >= source.m_elements[stackIndex].GetCount())
            break;
        if (source.m_elements[stackIndex].GetEntries()[index].m_isEquipped)
        {
            ++index;
            continue;
        }
        if (!MovePiece(source, stackIndex, name, index, nullptr))
            break;
        ++moved;
    }
    DropIfEmpty(source, source.RefindStack(stackIndex, name));
    source.NotifyListeners(kDravonInventoryChanged);
    NotifyListeners(kDravonInventoryChanged);
}

void DravonInventoryContainer::MoveNonEquippedItemsFrom(DravonInventoryContainer& source, const NameString& name,
                                                        i32 count)
{
    if (&source == this)
        return;
    // One running total over every stack moved from.
    i32 moved = 0;
    auto moveUnequipped = [&](i32 stackIndex)
    {
        const NameString stackName = source.m_elements[stackIndex].GetName();
        for (i32 i = source.m_elements[stackIndex].GetCount() - 1; i >= 0 && (count <= 0 || moved < count); --i)
        {
            stackIndex = source.RefindStack(stackIndex, stackName);
            if (stackIndex < 0)
                return;
            if (i >= source.m_elements[stackIndex].GetCount() ||
                source.m_elements[stackIndex].GetEntries()[i].m_isEquipped)
                continue;
            if (MovePiece(source, stackIndex, stackName, i, nullptr))
                ++moved;
        }
        DropIfEmpty(source, source.RefindStack(stackIndex, stackName));
    };
    if (name.IsEmpty())
    {
        for (i32 s = source.m_elements.Size() - 1; s >= 0 && (count <= 0 || moved < count); --s)
        {
            if (s < source.m_elements.Size())
                moveUnequipped(s);
        }
    }
    else
    {
        const i32 s = source.FindOrAddElement(name, false);
        if (s >= 0)
            moveUnequipped(s);
    }
    source.NotifyListeners(kDravonInventoryChanged);
    NotifyListeners(kDravonInventoryChanged);
}

void DravonInventoryContainer::TakeItemsFrom(const DynarraySafe<DravonItemCountEntry>& names,
                                             DravonInventoryContainer& source, const DynarraySafe<NameString>& excluded,
                                             i32 slotBudget, float valueBudget)
{
    if (&source == this)
        return;
    if (slotBudget < 0 && valueBudget < 0.0f)
    {
        for (const DravonItemCountEntry& entry : names)
        {
            if (entry.m_name.IsEmpty() || InventoryNameListed(excluded, entry.m_name))
                continue;
            // A full (or over-full) container takes nothing: a capacity of
            // 0 or less must not read as "every piece".
            const i32 capacity = GetFreeCapacityFor(entry.m_name, false);
            if (capacity > 0)
                MoveItemsFrom(source, entry.m_name, capacity);
        }
        return;
    }
    const i32 slotsBefore = GetUsedSlotCount();
    for (const DravonItemCountEntry& entry : names)
    {
        const NameString& name = entry.m_name;
        if (name.IsEmpty() || InventoryNameListed(excluded, name))
            continue;
        // Measured once per name; no more pieces than it gives are taken.
        const i32 capacity = GetFreeCapacityFor(name, false);
        for (i32 taken = 0; taken < capacity; ++taken)
        {
            if (source.GetItemCount(name) == 0)
                break;
            const i32 sourcePieces = source.GetTotalItemCount();
            MoveItemsFrom(source, name, 1);
            // A piece that could not move ends this name, not the whole take.
            if (source.GetTotalItemCount() >= sourcePieces)
                break;
            const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
            valueBudget -= definition != nullptr ? definition->m_value : 0.0f;
            const i32 slotsTaken = GetUsedSlotCount() - slotsBefore;
            if (valueBudget <= 0.0f || slotsTaken >= slotBudget)
                return;
        }
    }
}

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
        entry.m_index = stack.GetDefinition() != nullptr ? GetDravonItemConfig().FindEntryIndex(stack.GetName()) : -1;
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
    return definition != nullptr && definition->m_stackSize > 0 ? static_cast<i64>(definition->m_stackSize) : 1;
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

// ---- Listeners ----

void DravonInventoryContainer::AddListener(DravonComponent* target, InventoryChangeCallback callback)
{
    if (target == nullptr || callback == nullptr)
        return;
    InventoryListener listener;
    listener.m_callback = callback;
    listener.m_target = target;
    m_listeners.Add(listener);
}

void DravonInventoryContainer::NotifyListeners(i32 changeCode)
{
    for (i32 i = m_listeners.Size() - 1; i >= 0; --i)
    {
        // A callback may have removed listeners (through a nested
        // notification): carry on from the end of what is left.
        if (i >= m_listeners.Size())
        {
            i = m_listeners.Size();
            continue;
        }
        DravonComponent* target = m_listeners[i].m_target.Get();
        if (target == nullptr)
        {
            m_listeners.RemoveAt(i);
            continue;
        }
        const InventoryChangeCallback callback = m_listeners[i].m_callback;
        callback(*target, changeCode);
    }
}

// ---- Owner ----

DravonItemEntity* DravonInventoryContainer::GetOwner() const
{
    return m_owner.Get();
}

void DravonInventoryContainer::SetOwner(DravonItemEntity* owner)
{
    m_owner = owner;
}
