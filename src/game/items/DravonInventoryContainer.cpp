/*
 * Holds items as stacks, each a list of pieces with their own condition and equipped flag, and
 * tells listeners when the contents change. Adding finds or creates a stack by name and then fills
 * it; removing takes pieces out and drops a stack that has become empty. Removal may first call
 * the owning entity, which can change this same container, so stack indices are looked up again
 * after such calls. Listeners can also change the container's listener list while they are being
 * called, and the notification loop allows for that.
 */
#include "game/items/DravonInventoryContainer.h"

#include "core/containers/DynarrayPlainAssign.h"
#include "game/entities/DravonComponent.h"
#include "game/items/DravonInventoryContainerDetail.h"

#include <cstring>

using namespace InventoryContainerDetail;

static const RTTIRegistration<DravonInventoryContainer> s_inventoryContainerRegistration;

// The owner, the listeners and the dweller flag are not listed, so they are not part of the
// reflected data, although assignment does copy them.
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
    // The container's own weak-pointer identity is never copied: pointers to
    // it, to its stacks and to their pieces keep reading this object.
    if (this == &other)
        return *this;
    m_elements.Assign(other.m_elements);
    AssignPlainValues(m_equippedIdx, other.m_equippedIdx);
    // Each pair's weak pointer is re-pointed by its own assignment; pairs past
    // the source's count return to empty, releasing their links.
    m_listeners.Assign(other.m_listeners);
    m_acceptedItemSlotsMask = other.m_acceptedItemSlotsMask;
    m_owner = other.m_owner;
    m_slotCount = other.m_slotCount;
    m_isDwellerInventory = other.m_isDwellerInventory;
    return *this;
}

// Restores what the data does not settle: each stack is linked to its definition again, and every
// piece starts unequipped whatever flag was read. m_equippedIdx is left as it was read.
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
    // The new stack starts with 0 pieces; filling it is up to the caller.
    return m_elements.Add(DravonInventoryElement(definition, 0));
}

i32 DravonInventoryContainer::FindOrAddElement(const char* name, bool create)
{
    if (name == nullptr || name[0] == '\0')
        return -1;
    for (i32 i = 0; i < m_elements.Size(); ++i)
    {
        // Compares the text itself, so letter case matters here.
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
    // A count of 0 or less adds no piece, yet the stack is still found or created and the
    // listeners are still told.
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
    // Damaged stacks are copied piece by piece to keep each piece's condition; for others the
    // count is enough, and fresh pieces are made.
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

// Does not look for an existing stack, so two stacks may share a name; lookups by name then find
// the first. A negative count gives an empty stack.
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
    // Passing false keeps a removal from creating a stack for an item that is not there.
    const i32 stackIndex = FindOrAddElement(name, false);
    return stackIndex < 0 ? 0 : RemoveItemsAt(stackIndex, count, onlyNonEquipped);
}

i32 DravonInventoryContainer::RemoveItemsAt(i32 stackIndex, i32 count, bool onlyNonEquipped)
{
    if (stackIndex < 0 || stackIndex >= m_elements.Size())
        return 0;
    // A copy, because the stack may move or vanish while the name is still needed to find it
    // again.
    const NameString name = m_elements[stackIndex].GetName();
    i32 removed = 0;
    if (onlyNonEquipped)
    {
        // A count of 0 removes nothing, a negative one every unequipped
        // piece; asked for more than there are, those there are go.
        DynarraySafe<DravonInventoryElementEntry>& pieces = m_elements[stackIndex].GetEntries();
        // Walks from the back so that RemoveAt shifts only pieces already visited. With pieces
        // free, equipped, free and a count of 1, the last one goes; with 2, the first goes as
        // well.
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
        // With 5 pieces, a count of -1 becomes 4294967295 and is cut to 5, while a count of 2
        // stays 2.
        if (toRemove > static_cast<u32>(m_elements[stackIndex].GetCount()))
            toRemove = static_cast<u32>(m_elements[stackIndex].GetCount());
        if (toRemove > 0 && owner != nullptr)
        {
            DravonCarriedItemQuery carried;
            InventoryAskCarried(*owner, carried);
            stackIndex = RefindStack(stackIndex, name);
            if (stackIndex < 0)
                return 0;
            // Cut again, because the stack may have shrunk during the query: if 3 were to go and
            // only 2 are left, the new size below would be -1.
            if (toRemove > static_cast<u32>(m_elements[stackIndex].GetCount()))
                toRemove = static_cast<u32>(m_elements[stackIndex].GetCount());
        }
        DynarraySafe<DravonInventoryElementEntry>& pieces = m_elements[stackIndex].GetEntries();
        removed = static_cast<i32>(toRemove);
        // Takes pieces from the front, unlike the branch above. Removing 2 of 5 moves pieces 2, 3
        // and 4 to places 0, 1 and 2, and the size becomes 3.
        for (i32 i = removed; i < pieces.Size(); ++i)
            pieces[i - removed] = pieces[i];
        pieces.SetSize(pieces.Size() - removed);
    }
    // Drops the stack before listeners run, so they never see the one just emptied. Later stacks
    // move down by one, which makes indices held by callers stale.
    if (m_elements[stackIndex].GetCount() == 0)
        m_elements.RemoveAt(stackIndex);
    if (removed > 0)
        NotifyListeners(kDravonInventoryChanged);
    return removed;
}

// Tells no listeners, unlike the removals by count.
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
        // An exact float comparison: hp must be the very value the piece holds, not one worked out
        // again.
        if (pieces[i].m_hp == hp)
        {
            pieces.RemoveAt(i);
            break;
        }
    }
    // True means that the stack was found, whether or not a piece matched. A stack emptied here
    // stays in the list until something such as RemoveElementIfEmpty drops it.
    return true;
}

// ---- Listeners ----

void DravonInventoryContainer::AddListener(DravonComponent* target, InventoryChangeCallback callback)
{
    // NotifyListeners calls whichever callback is set without a further test, so a record without
    // one must not get in. The same pair added twice is called twice.
    if (target == nullptr || callback == nullptr)
        return;
    InventoryListener listener;
    listener.m_callback = callback;
    listener.m_target = target;
    m_listeners.Add(listener);
}

void DravonInventoryContainer::AddListener(ScriptObject* target, InventoryObjectChangeCallback callback)
{
    if (target == nullptr || callback == nullptr)
        return;
    InventoryListener listener;
    listener.m_objectCallback = callback;
    listener.m_target = target;
    m_listeners.Add(listener);
}

void DravonInventoryContainer::NotifyListeners(i32 changeCode)
{
    // Runs from the newest listener to the oldest, so removing the current one does not make the
    // loop skip another.
    for (i32 i = m_listeners.Size() - 1; i >= 0; --i)
    {
        // A callback may have removed listeners (through a nested
        // notification): carry on from the end of what is left.
        if (i >= m_listeners.Size())
        {
            // The loop's own decrement follows. If the call at 4 leaves 2 listeners, i is 3 here,
            // becomes 2 and goes on at 1; with none left it becomes -1 and the loop ends.
            i = m_listeners.Size();
            continue;
        }
        ScriptObject* target = m_listeners[i].m_target.Get();
        if (target == nullptr)
        {
            // Listeners whose target is gone are dropped here, on the next notification that
            // reaches them.
            m_listeners.RemoveAt(i);
            continue;
        }
        // A component's record holds its component callback, anything
        // else's its object callback.
        if (const InventoryChangeCallback callback = m_listeners[i].m_callback)
            callback(*static_cast<DravonComponent*>(target), changeCode);
        else
            m_listeners[i].m_objectCallback(*target, changeCode);
    }
}

// ---- Owner ----

DravonItemEntity* DravonInventoryContainer::GetOwner() const
{
    // Null is a valid answer: RemoveItemsAt then takes pieces without any unequip step.
    return m_owner.Get();
}

void DravonInventoryContainer::SetOwner(DravonItemEntity* owner)
{
    m_owner = owner;
}
