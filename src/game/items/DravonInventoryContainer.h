#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/items/DravonInventoryElement.h"
#include "platform/Types.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"

class DravonComponent;
class DravonItemElementConfig;
class Entity;

// Called with the listening component and the change code after a change of
// a container it listens to.
using DravonInventoryChangeCallback = void (*)(DravonComponent& component, i32 changeCode);

// The change code the container's own operations notify with.
inline constexpr i32 kDravonInventoryChanged = 0;

// The capacity of a container without limits.
inline constexpr i32 kDravonUnlimitedCapacity = 2147483647;

// One stack as ListItemStacks reports it.
struct DravonInventoryStackCount
{
    NameString m_name;
    i32 m_count = 0;
};

// An inventory: the stacks a character, a location container, a trader or
// the shelter holds, one stack per item name. Stored in saved games and
// embedded in the records of the equipment that keeps items.
//
// The operations on stacks by name below are their least forms, which later
// work grows: they do not yet check capacity ("SlotCount", the accepted slot
// kinds) or the stack size, and they tell the listeners only, not the owner
// entity; a piece in use is simply marked unused where it leaves. They keep
// "EquippedIdx" in step when a stack is removed.
//
// A copy holds the stored state only (stacks, equipped indices, mask, slot
// count): the owner and the listeners stay with the original. Main thread
// only.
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
    // (DravonInventoryElement::LinkDefinition).
    void OnPostDeserialize(u32 mode) override;

    // The index of the stack of `name`, or -1. With `create`, a missing
    // stack is appended for the item's definition (DravonItemConfig
    // FindEntry); a name without one logs that look-up's line and answers -1.
    i32 FindOrAddElement(const NameString& name, bool create);
    // Adds `count` fresh pieces of `name` (at the definition's HP, unused),
    // creating its stack when needed, and notifies the listeners. A count of
    // 0 or less adds no piece but still leaves the (empty) stack and
    // notifies. The index of the stack; -1, with nothing changed, for an
    // item without a definition. Neither the accepted slot kinds nor the
    // slot count are checked: callers ask GetFreeCapacityFor first.
    i32 AddItems(const NameString& name, i32 count);
    // Appends a new stack of `count` fresh pieces of `name`, also when a
    // stack of the item exists, and notifies the listeners. The new stack's
    // index; -1, with nothing changed, for an item without a definition.
    i32 AddNewElement(const NameString& name, i32 count);
    // Removes up to `count` pieces of `name`, first pieces first, passing
    // over pieces in use when `onlyUnequipped`; an emptied stack goes.
    // Notifies the listeners when something went. The number removed; 0 when
    // no stack has the name.
    i32 RemoveItems(const NameString& name, i32 count, bool onlyUnequipped);
    // The same for the stack at `stackIndex`; 0, with nothing changed, for
    // an index outside the stacks.
    i32 RemoveItemsAt(i32 stackIndex, i32 count, bool onlyUnequipped);
    // Moves the first pieces of `name`'s stack in `source` (every stack's
    // for the empty name) into this container, at most `limit` pieces in all
    // (no limit when negative). Moved pieces keep their HP and arrive
    // unused; a stack emptied in `source` is removed there; a stack this
    // container lacks is made like the source's (also one whose name is no
    // longer defined). Both containers' listeners hear of a move. The number
    // moved; 0 when `source` is this container.
    i32 MoveItemsFrom(DravonInventoryContainer& source, const NameString& name, i32 limit);

    // The stack slots `stack` takes: its pieces over its definition's
    // StackSize, rounded up (one slot per piece without a definition or
    // with a StackSize of 0).
    static i32 SlotsTakenBy(const DravonInventoryElement& stack);
    // The slots every stack takes together.
    i32 GetUsedSlotCount() const;
    // The slot count minus the slots taken; meaningless (but computed) for
    // an unlimited container, whose slot count is negative.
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
    // Changes the slot count by `n`: an unlimited container stays
    // unlimited, a limited one never falls below 0 slots. When the slots
    // taken then exceed the count, unused pieces are dropped, walking the
    // stacks from the last to the first and each stack's pieces from its
    // last, until they fit or no unused piece is left; emptied stacks go and
    // the listeners hear of it. The number of pieces dropped.
    i32 AddSlots(i32 n);
    // Removes the stack at `stackIndex` when it holds no pieces; false, with
    // nothing changed, otherwise or for an index outside the stacks.
    bool RemoveElementIfEmpty(i32 stackIndex);

    // Pieces of `name` held; 0 when absent.
    i32 GetItemCount(const NameString& name) const;
    // Pieces over all stacks.
    i32 GetTotalItemCount() const;
    // Replaces `out` by one {name, count} per stack, in container order.
    // False when memory runs out.
    bool ListItemStacks(DynarraySafe<DravonInventoryStackCount>& out) const;

    // Registers `component` to hear every change through `callback`; once
    // per pair (a repeated call changes nothing). False for a null argument
    // or when memory runs out. A listener whose component is gone is dropped.
    bool AddListener(DravonComponent* component, DravonInventoryChangeCallback callback);
    // Drops the listeners whose component is gone, then calls every other
    // one with `changeCode`, in registration order. A callback may change
    // this container (and so notify again) or add listeners.
    void NotifyListeners(i32 changeCode);
    i32 GetListenerCount() const { return m_listeners.Size(); }

    Entity* GetOwner() const;
    void SetOwner(Entity* owner);
    // Whether the owner is a character of the player's group; told by the
    // owner at its set-up. Run-time only: neither saved nor copied.
    bool IsOwnerDweller() const { return m_ownerIsDweller; }
    void SetOwnerIsDweller(bool dweller) { m_ownerIsDweller = dweller; }

    DynarraySafe<DravonInventoryElement>& GetElements() { return m_elements; }
    const DynarraySafe<DravonInventoryElement>& GetElements() const { return m_elements; }
    Dynarray<i32>& GetEquippedIndices() { return m_equippedIdx; }
    const Dynarray<i32>& GetEquippedIndices() const { return m_equippedIdx; }

    // "AcceptedItemSlotsMask": the equipment slot kinds accepted, one bit per
    // kind (all by default).
    u32 m_acceptedItemSlotsMask = 0xFFFFFFFFu;
    // "SlotCount": the number of stack slots; -1 for unlimited.
    i32 m_slotCount = -1;

private:
    struct Listener
    {
        SafePointer<DravonComponent> m_component;
        DravonInventoryChangeCallback m_callback = nullptr;
    };

    // Pieces per slot of `definition`'s item: its StackSize, 1 for none.
    static i64 StackSizeOf(const DravonItemElementConfig* definition);
    // Whether bit `slot` of the accepted mask is set.
    bool AcceptsSlot(u32 slot) const;
    // Removes up to `count` pieces of the stack at `stackIndex` (a valid
    // index) and the stack when it empties; the number removed.
    i32 RemovePiecesOf(i32 stackIndex, i32 count, bool onlyUnequipped);
    // Removes the stack at `stackIndex` and keeps "EquippedIdx" pointing at
    // the same stacks (its own entries dropped).
    void RemoveElementAt(i32 stackIndex);
    // The index of the stack of `like`'s name, appending an empty one with
    // its name and definition when none; -1 when memory runs out.
    i32 FindOrAddElementLike(const DravonInventoryElement& like);

    DynarraySafe<DravonInventoryElement> m_elements;
    Dynarray<i32> m_equippedIdx;
    SafePointer<Entity> m_owner;
    DynarraySafe<Listener> m_listeners;
    bool m_ownerIsDweller = false;
};
