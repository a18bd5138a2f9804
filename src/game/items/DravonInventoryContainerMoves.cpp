// Moving pieces between containers, and taking within budgets.
#include "game/items/DravonInventoryContainer.h"

#include "game/items/DravonInventoryContainerDetail.h"

using namespace InventoryContainerDetail;

// ---- Moving ----

i32 DravonInventoryContainer::RefindStack(i32 stackIndex, const NameString& name) const
{
    // The given index is a hint: it is kept while the name there still matches, otherwise the
    // stacks are scanned from the start. A stack that slid from 2 to 1 after an earlier one was
    // removed is found again this way.
    if (stackIndex >= 0 && stackIndex < m_elements.Size() && m_elements[stackIndex].GetName() == name)
        return stackIndex;
    for (i32 i = 0; i < m_elements.Size(); ++i)
    {
        if (m_elements[i].GetName() == name)
            return i;
    }
    return -1;
}

// Matches by address, not by name, so a copy of a stack gives -1.
i32 DravonInventoryContainer::IndexOfStack(const DravonInventoryElement& stack) const
{
    for (i32 i = 0; i < m_elements.Size(); ++i)
    {
        if (&m_elements[i] == &stack)
            return i;
    }
    return -1;
}

// Gives the position in this container of the stack that pieces of `like` join, adding one when
// needed. A negative answer makes MovePiece leave the piece where it is.
i32 DravonInventoryContainer::FindOrAddElementFor(const DravonInventoryElement& like)
{
    if (like.GetDefinition() != nullptr)
        return FindOrAddElement(like.GetName(), true);
    // Pieces of an item that lost its definition after a load keep their
    // name wherever they go, so that a move never loses them.
    const i32 found = FindOrAddElement(like.GetName(), false);
    if (found >= 0 || like.GetName().IsEmpty())
        return found;
    // Copying `like` and clearing its pieces carries the name over; the constructor that takes a
    // definition would leave the name empty for a null one.
    DravonInventoryElement empty(like);
    empty.GetEntries().Clear();
    return m_elements.Add(empty);
}

// The single step the moving methods repeat. `stackIndex` is updated for the caller because stacks
// in `source` may shift between calls, while `name` says which stack is meant. After a success the
// later pieces of the source stack sit one place lower; an emptied stack stays until the caller
// runs DropIfEmpty.
bool DravonInventoryContainer::MovePiece(DravonInventoryContainer& source, i32& stackIndex,
                                         const NameString& name, i32 pieceIndex,
                                         const DravonCarriedItemQuery* carried)
{
    stackIndex = source.RefindStack(stackIndex, name);
    if (stackIndex < 0 || pieceIndex < 0 || pieceIndex >= source.m_elements[stackIndex].GetCount())
        return false;
    DravonItemEntity* owner = source.GetOwner();
    // A piece in use is put away through the owner first. Callers that pass no `carried` skip
    // this, as they have already filtered out equipped pieces.
    if (carried != nullptr && owner != nullptr &&
        source.m_elements[stackIndex].GetEntries()[pieceIndex].m_isEquipped)
    {
        InventoryPutAwayPiece(*owner, *carried, name, source.m_elements[stackIndex].GetDefinition());
        // Putting the piece away involves the owner, which may change the stacks, so the stack and
        // the piece range are checked again before either index is used.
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
    // The copy is added before the original is removed, so a failed add leaves the piece in the
    // source.
    if (m_elements[target].AddEntry(piece) < 0)
        return false;
    source.m_elements[stackIndex].GetEntries().RemoveAt(pieceIndex);
    NotifyListeners(kDravonInventoryChanged);
    return true;
}

// Accepts the -1 that RefindStack gives for a vanished stack and then does nothing.
void DravonInventoryContainer::DropIfEmpty(DravonInventoryContainer& source, i32 stackIndex)
{
    if (stackIndex >= 0 && stackIndex < source.m_elements.Size() &&
        source.m_elements[stackIndex].GetCount() == 0)
        source.m_elements.RemoveAt(stackIndex);
}

// An empty name means every stack, with `count` applied to each one separately; otherwise only the
// named stack is used.
void DravonInventoryContainer::MoveItemsFrom(DravonInventoryContainer& source, const NameString& name,
                                             i32 count)
{
    if (&source == this)
        return;
    DravonCarriedItemQuery carried;
    DravonItemEntity* owner = source.GetOwner();
    if (owner != nullptr)
        InventoryAskCarried(*owner, carried);
    // The owner is asked once for the whole move; without an owner the null pointer turns off the
    // put-away step in MovePiece.
    const DravonCarriedItemQuery* carriedPointer = owner != nullptr ? &carried : nullptr;

    // The first `n` pieces of the source stack at `stackIndex`, the last of
    // them first.
    auto moveFirstPieces = [&](i32 stackIndex, i32 n)
    {
        const NameString stackName = source.m_elements[stackIndex].GetName();
        // Going down keeps the remaining indices valid as pieces are removed. With n = 3 in a
        // stack of 5, pieces 2, 1 and 0 move, and the old pieces 3 and 4 end up at 0 and 1.
        for (i32 i = n - 1; i >= 0; --i)
            MovePiece(source, stackIndex, stackName, i, carriedPointer);
        DropIfEmpty(source, source.RefindStack(stackIndex, stackName));
    };
    if (name.IsEmpty())
    {
        // Walked from the end, because dropping the emptied stack at `s` shifts only the stacks
        // after it.
        for (i32 s = source.m_elements.Size() - 1; s >= 0; --s)
        {
            // The owner's answers may have removed stacks.
            if (s >= source.m_elements.Size())
                continue;
            const i32 pieces = source.m_elements[s].GetCount();
            // With no name, 0 or less takes whole stacks. A count of 2 over stacks of 5 and 1
            // takes 2 and 1.
            moveFirstPieces(s, count <= 0 || count > pieces ? pieces : count);
        }
    }
    else
    {
        const i32 s = source.FindOrAddElement(name, false);
        if (s >= 0)
        {
            const i32 pieces = source.m_elements[s].GetCount();
            // For a named stack 0 moves nothing and only a negative count means all, unlike the
            // branch above.
            moveFirstPieces(s, count < 0 || count > pieces ? pieces : count);
        }
    }
    // MovePiece notifies only the receiving container, so the source's listeners hear of the move
    // here, once.
    source.NotifyListeners(kDravonInventoryChanged);
    NotifyListeners(kDravonInventoryChanged);
}

void DravonInventoryContainer::MoveEntriesFrom(DravonInventoryContainer& source,
                                               const DravonInventoryElement& stack, i32 first, i32 count)
{
    // `stack` must be an element of `source` itself, since it is looked up by address.
    i32 stackIndex = source.IndexOfStack(stack);
    if (&source == this || stackIndex < 0)
        return;
    // Copied, because `stack` refers into the source's list and may name something else once
    // stacks are removed.
    const NameString name = stack.GetName();
    DravonCarriedItemQuery carried;
    DravonItemEntity* owner = source.GetOwner();
    if (owner != nullptr)
        InventoryAskCarried(*owner, carried);
    const i32 pieces = source.m_elements[stackIndex].GetCount();
    // The cap ignores `first`; MovePiece ends the loop when the pieces run out. With 5 pieces,
    // first = 3 and count = -1, n is 5: two pieces move, then index 3 is out of range.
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
                                                          const DravonInventoryElement& stack, i32 first,
                                                          i32 count)
{
    i32 stackIndex = source.IndexOfStack(stack);
    // A negative `first` is refused here because the loop reads the piece at that index before
    // MovePiece could check it.
    if (&source == this || stackIndex < 0 || first < 0)
        return;
    const NameString name = stack.GetName();
    i32 index = first;
    // Each turn either steps over an equipped piece or removes a free one, so the loop ends even
    // without a limit. For free, equipped, free, free with first = 0 and count = 2, the first
    // piece moves, the equipped one is skipped, and the next free one moves.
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

void DravonInventoryContainer::MoveNonEquippedItemsFrom(DravonInventoryContainer& source,
                                                        const NameString& name, i32 count)
{
    if (&source == this)
        return;
    // One running total over every stack moved from.
    i32 moved = 0;
    // Takes free pieces from one stack, last to first, until the shared total reaches `count`; 0
    // or less sets no limit.
    auto moveUnequipped = [&](i32 stackIndex)
    {
        const NameString stackName = source.m_elements[stackIndex].GetName();
        for (i32 i = source.m_elements[stackIndex].GetCount() - 1; i >= 0 && (count <= 0 || moved < count);
             --i)
        {
            stackIndex = source.RefindStack(stackIndex, stackName);
            if (stackIndex < 0)
                return;
            // The piece count was read before the loop, so the index is checked against the
            // current size each time.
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
        // With count = 3 and 2 free pieces in the last stack, the stack before it gives just 1.
        for (i32 s = source.m_elements.Size() - 1; s >= 0 && (count <= 0 || moved < count); --s)
        {
            if (s < source.m_elements.Size())
                moveUnequipped(s);
        }
    }
    else
    {
        // Here a count of 0 moves every free piece of the named stack, whereas MoveItemsFrom moves
        // none.
        const i32 s = source.FindOrAddElement(name, false);
        if (s >= 0)
            moveUnequipped(s);
    }
    source.NotifyListeners(kDravonInventoryChanged);
    NotifyListeners(kDravonInventoryChanged);
}

// Works through `names` in order, reading only the name of each entry and skipping empty and
// excluded ones.
void DravonInventoryContainer::TakeItemsFrom(const DynarraySafe<DravonItemCountEntry>& names,
                                             DravonInventoryContainer& source,
                                             const DynarraySafe<NameString>& excluded, i32 slotBudget,
                                             float valueBudget)
{
    if (&source == this)
        return;
    // Both budgets negative means no budget, so each name moves in one call, limited by free
    // capacity alone.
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
    // The baseline for the slot budget: only slots filled during this take count, not those
    // already in use.
    const i32 slotsBefore = GetUsedSlotCount();
    for (const DravonItemCountEntry& entry : names)
    {
        const NameString& name = entry.m_name;
        if (name.IsEmpty() || InventoryNameListed(excluded, name))
            continue;
        // Measured once per name; no more pieces than it gives are taken.
        const i32 capacity = GetFreeCapacityFor(name, false);
        // Pieces move one at a time so that both budgets can be checked after each.
        for (i32 taken = 0; taken < capacity; ++taken)
        {
            if (source.GetItemCount(name) == 0)
                break;
            // MoveItemsFrom returns nothing, so a drop in the source's total is how a successful
            // move is recognised.
            const i32 sourcePieces = source.GetTotalItemCount();
            MoveItemsFrom(source, name, 1);
            // A piece that could not move ends this name, not the whole take.
            if (source.GetTotalItemCount() >= sourcePieces)
                break;
            const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(name);
            // A name without a definition costs nothing. The check follows the move, so with slots
            // to spare, a value budget of 10 and pieces worth 4, three pieces are taken (6, 2, -2)
            // before the take ends.
            valueBudget -= definition != nullptr ? definition->m_value : 0.0f;
            const i32 slotsTaken = GetUsedSlotCount() - slotsBefore;
            if (valueBudget <= 0.0f || slotsTaken >= slotBudget)
                return;
        }
    }
}
