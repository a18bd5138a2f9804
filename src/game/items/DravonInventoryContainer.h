#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/items/DravonInventoryElement.h"
#include "game/items/DravonItemCountEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

class DravonComponent;
class DravonItemElementConfig;
class DravonItemEntity;
class ScriptObject;
struct DravonCarriedItemQuery;

// Called with the listening component and the change code after a change of
// a container it listens to.
using InventoryChangeCallback = void (*)(DravonComponent& target, i32 changeCode);
// The same for a listener that is no component (the scene).
using InventoryObjectChangeCallback = void (*)(ScriptObject& target, i32 changeCode);

// The change code the container's own operations notify with; the owner
// notifies with 1 when it equips or puts away an item.
inline constexpr i32 kDravonInventoryChanged = 0;

// The capacity of a container without limits.
inline constexpr i32 kDravonUnlimitedCapacity = 2147483647;

// One change listener: a weak pointer to its target and the one callback
// of its kind (the component's or the plain object's).
struct InventoryListener
{
    InventoryChangeCallback m_callback = nullptr;
    InventoryObjectChangeCallback m_objectCallback = nullptr;
    SafePointer<ScriptObject> m_target;
};

// An inventory: the stacks a character, a location container, a trader or
// the shelter's stock holds, one stack per item name (AddNewElement aside),
// each stack a list of pieces with their own HP and equipped mark. Stored
// in saved games and embedded in the records of the equipment that keeps
// items.
//
// Capacity is counted in stack slots: a stack takes ceil(pieces /
// StackSize) slots (one per piece for an item whose definition went
// missing after a load). The slot count and the accepted slot kinds are
// advisory: no adding or moving operation checks them; callers ask
// GetFreeCapacityFor or CanTakeAllFrom first where a limit applies.
//
// When pieces the owner has equipped leave (removal, moves), the owner is
// told to put them away first; the owner's answers may change this
// container, which the operations allow for by finding their stack again.
//
// A copy copies every field but the container's own weak-pointer identity:
// stacks and pieces (each keeping its identity), the equipped indices, the
// listeners (each weak pointer re-pointed), the mask, the owner, the slot
// count and the dweller flag.
// Main thread only.
class DravonInventoryContainer : public RTTIReflected<DravonInventoryContainer, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "DravonInventoryContainer";
    static void RegisterRTTI(RTTIClassBuilder<DravonInventoryContainer>& builder);

    // No stacks, every slot kind accepted, unlimited slots, no owner, no
    // listeners.
    DravonInventoryContainer() = default;
    DravonInventoryContainer(const DravonInventoryContainer& other) { *this = other; }
    DravonInventoryContainer& operator=(const DravonInventoryContainer& other);

    // Links every stack read to its item definition by name
    // (DravonInventoryElement::LinkDefinition); the pieces read start
    // unequipped.
    void OnPostDeserialize(u32 mode) override;

    // ---- Finding and adding ----

    // The index of the first stack of `name`, or -1 (always for the empty
    // name). With `create`, a missing stack is appended empty for the
    // item's definition (DravonItemConfig::FindEntry, which logs an unknown
    // name, answered with -1). Notifies nobody.
    i32 FindOrAddElement(const NameString& name, bool create);
    // The same by text: stacks compare their name's text, the definition is
    // looked up with DravonItemConfig::GetEntryWithName. -1 for null.
    i32 FindOrAddElement(const char* name, bool create);
    // Adds `count` fresh pieces of `name` (at the definition's HP, unused),
    // creating its stack when needed, and notifies the listeners. A count of
    // 0 or less adds no piece but still leaves the (empty) stack and
    // notifies. The index of the stack; -1, with nothing changed, for an
    // item without a definition.
    i32 AddItems(const NameString& name, i32 count);
    // Adds as many pieces as `stack` holds to the stack of its item: copies
    // of its pieces in order (HP and both marks) when one of them is
    // damaged, fresh pieces otherwise; notifies the listeners. The index, or
    // -1 as for AddItems.
    i32 AddItemsFromElement(const DravonInventoryElement& stack);
    // Appends a new stack of `count` fresh pieces of `name`, also when a
    // stack of the item exists, and notifies the listeners. The new stack's
    // index; -1, with nothing changed, for an item without a definition.
    i32 AddNewElement(const NameString& name, i32 count);

    // ---- Removing ----

    // RemoveItemsAt on the first stack of `name`; 0 for the empty name or
    // when no stack has it.
    i32 RemoveItems(const NameString& name, i32 count, bool onlyNonEquipped);
    // Removes pieces of the stack at `stackIndex` (0, nothing changed, for
    // an index outside the stacks):
    // - onlyNonEquipped: up to `count` unequipped pieces, the last first
    //   (all of them for a negative count, none for 0); the equipped ones
    //   stay and the owner is not involved.
    // - otherwise: the owner (if any) first puts the item away as an
    //   equipped item and as a tool, whatever the count; then `count` pieces
    //   from the front, every piece for a count past the stack or negative,
    //   the owner being asked what it carries when any piece goes.
    // A stack left without pieces is removed, also when nothing was. The
    // listeners hear of it when pieces went. The number of pieces removed.
    i32 RemoveItemsAt(i32 stackIndex, i32 count, bool onlyNonEquipped);
    // Removes the stack at `stackIndex` when it holds no pieces (as
    // RemoveItemsAt with a count of 0 and onlyNonEquipped does); false, with
    // nothing changed, otherwise or for an index outside the stacks.
    bool RemoveElementIfEmpty(i32 stackIndex);
    // Removes the first piece of `name` whose HP is exactly `hp`. True when
    // a stack of `name` exists, even when no piece matched; the stack stays
    // even when emptied, and nobody is notified.
    bool RemoveItemWithHP(const NameString& name, float hp);

    // ---- Moving ----
    //
    // Moved pieces keep their HP and stored flag and arrive unequipped; an
    // equipped piece leaving a container with an owner is put away by the
    // owner before it arrives (what the owner holds in the piece's slot is
    // dropped; an equipped tool is taken off; an equipped item unequipped).
    // A source stack left empty is removed there. The source's listeners,
    // then this container's, hear of every move; this container's also of
    // every piece that arrives. A stack this container lacks is made for
    // the piece's item (like the source's when that item lost its
    // definition after a load). Moving from the container itself does
    // nothing.

    // `name`'s first stack (every stack, the last first, for the empty
    // name) hands its first pieces over, the last of them arriving first:
    // all of them for a count of 0 or less with the empty name, for a
    // negative count with a name; else at most `count` (per stack with the
    // empty name; 0 moves nothing with a name). The source's owner is asked
    // once what it carries.
    void MoveItemsFrom(DravonInventoryContainer& source, const NameString& name, i32 count);
    // From `stack` (a stack of `source`; nothing for another one) the
    // pieces from `first` on, in order, at most `count` (all for a negative
    // count). The source's owner is asked once what it carries.
    void MoveEntriesFrom(DravonInventoryContainer& source, const DravonInventoryElement& stack, i32 first,
                         i32 count);
    // The same, stepping over equipped pieces: the owner is not involved.
    void MoveNonEquippedEntriesFrom(DravonInventoryContainer& source, const DravonInventoryElement& stack,
                                    i32 first, i32 count);
    // The unequipped pieces of `name`'s first stack (every stack, the last
    // first, for the empty name), the last first, at most `count` in all
    // (every one for 0 or less).
    void MoveNonEquippedItemsFrom(DravonInventoryContainer& source, const NameString& name, i32 count);
    // Takes the listed items (their counts are not read) from `source`,
    // passing over the `excluded` names. With a slot or value budget (either
    // not negative): one piece at a time while the item's free capacity,
    // measured once per name, lasts; the whole take ends once the value
    // budget, lowered by each piece's Value, is 0 or less, or the slots
    // newly taken reach the slot budget. Without budgets: as many pieces of
    // each as its free capacity allows.
    void TakeItemsFrom(const DynarraySafe<DravonItemCountEntry>& names, DravonInventoryContainer& source,
                       const DynarraySafe<NameString>& excluded, i32 slotBudget, float valueBudget);

    // ---- Counting and capacity ----

    // The pieces of `name`'s first stack; 0 when absent or for the empty
    // name.
    i32 GetItemCount(const NameString& name) const;
    // Pieces over all stacks.
    i32 GetTotalItemCount() const;
    // Appends one entry per stack, in stack order: its name, its item
    // definition index (-1 when the configuration lacks the name) and its
    // piece count.
    void GetItemCounts(DynarraySafe<DravonItemCountEntry>& out) const;
    // Pieces per slot of `definition`'s item: its StackSize, 1 for none (a
    // StackSize of 0, or an item without a definition).
    static i64 StackSizeOf(const DravonItemElementConfig* definition);
    // The stack slots `stack` takes.
    static i32 SlotsTakenBy(const DravonInventoryElement& stack);
    // The slots every stack takes together.
    i32 GetUsedSlotCount() const;
    // The slot count minus the slots taken; computed (and meaningless) for
    // an unlimited container too: test the slot count first.
    i32 GetFreeSlotCount() const;
    // How many more pieces of `name` this container takes: 0 when it
    // refuses the item's slot kind (also with `ignoreLimits`) or the item
    // has no definition; kDravonUnlimitedCapacity with `ignoreLimits` or an
    // unlimited slot count; else the room left in the item's last stack
    // plus the free slots at the item's StackSize. Negative when the
    // container already holds more slots than it has.
    i32 GetFreeCapacityFor(const NameString& name, bool ignoreLimits) const;
    // Whether every stack of `source` would be accepted (slot kind) and,
    // unless `ignoreLimits` or the slot count is unlimited, fit together in
    // the free slots, topping up the partial stacks held here first. A
    // stack without a definition is never accepted.
    bool CanTakeAllFrom(const DravonInventoryContainer& source, bool ignoreLimits) const;

    // Changes the slot count by `delta` (nothing for an unlimited
    // container, which stays so). When slots go, the pieces that no longer
    // fit are removed first, unequipped ones only, from the last stack
    // back, until the stacks fit or only equipped pieces are left; the
    // count never falls below 0.
    void AddSlots(i32 delta);
    // Sorts the pieces of every stack whose full HP is above 0 by ascending
    // HP (DravonInventoryElement::SortEntriesByHP).
    void SortElementsByHP();

    // ---- Listeners ----

    // Appends a listener; the same pair may be added twice and is then
    // called twice. Null arguments add nothing.
    void AddListener(DravonComponent* target, InventoryChangeCallback callback);
    void AddListener(ScriptObject* target, InventoryObjectChangeCallback callback);
    // Calls the listeners with `changeCode`, the latest registered first; a
    // listener whose target is gone is dropped on the spot. A callback may
    // change this container (and so notify again) or add listeners, which
    // are first called at the next change.
    void NotifyListeners(i32 changeCode);
    const DynarraySafe<InventoryListener>& GetListeners() const { return m_listeners; }

    // ---- Owner and fields ----

    DravonItemEntity* GetOwner() const;
    void SetOwner(DravonItemEntity* owner);
    // Whether the owner is a character of the player's group; told by the
    // owner at its set-up, read by the inventory panel. Not saved.
    bool IsDwellerInventory() const { return m_isDwellerInventory; }
    void SetIsDwellerInventory(bool dweller) { m_isDwellerInventory = dweller; }

    DynarraySafe<DravonInventoryElement>& GetElements() { return m_elements; }
    const DynarraySafe<DravonInventoryElement>& GetElements() const { return m_elements; }
    // "EquippedIdx": saved and copied with the container; no operation here
    // reads or changes it.
    Dynarray<i32>& GetEquippedIndices() { return m_equippedIdx; }
    const Dynarray<i32>& GetEquippedIndices() const { return m_equippedIdx; }

    // "AcceptedItemSlotsMask": bit n set = items of Slot n are accepted.
    u32 m_acceptedItemSlotsMask = 0xFFFFFFFFu;
    // "SlotCount": the number of stack slots; negative for unlimited.
    i32 m_slotCount = -1;

private:
    // Whether bit `slot` of the accepted mask is set.
    bool AcceptsSlot(u32 slot) const;
    // The stack of `name` at `stackIndex` when it is still there, else the
    // first stack of `name`; -1 when none is left.
    i32 RefindStack(i32 stackIndex, const NameString& name) const;
    // The index of `stack` in the stacks (by address), or -1.
    i32 IndexOfStack(const DravonInventoryElement& stack) const;
    // The stack here for pieces of `like`'s item, made when missing; -1
    // when that fails.
    i32 FindOrAddElementFor(const DravonInventoryElement& like);
    // Moves the piece at `pieceIndex` of the source stack at `stackIndex`
    // here: the owner puts it away first when `carried` is given and the
    // piece is equipped. False, nothing moved, when the stack or the piece
    // is no longer there or no stack here can take it.
    bool MovePiece(DravonInventoryContainer& source, i32& stackIndex, const NameString& name, i32 pieceIndex,
                   const DravonCarriedItemQuery* carried);
    // Removes the source stack at `stackIndex` when it holds no pieces.
    static void DropIfEmpty(DravonInventoryContainer& source, i32 stackIndex);

    DynarraySafe<DravonInventoryElement> m_elements;
    Dynarray<i32> m_equippedIdx;
    DynarraySafe<InventoryListener> m_listeners;
    SafePointer<DravonItemEntity> m_owner;
    bool m_isDwellerInventory = false;
};
