#pragma once
#include "core/containers/Dynarray.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonInventoryContainer;

// One set of items a visitor or a quest asks for: every item with its
// count. Lists of sets are tried in order, the earliest one that can be
// paid winning. A plain record held by value.
//
// Paying counts only pieces that are not equipped: what a dweller wears or
// holds is never handed over.
class DravonVisitItemSetEntry : public RTTIReflected<DravonVisitItemSetEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVisitItemSetEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonVisitItemSetEntry>& builder);

    // Editor hint on "Items"; no effect on the forms.
    static constexpr u32 kItemsFlags = 0x100000;

    // Every item of the set has a stack in `inventory` whose pieces that are
    // not equipped number at least the item's count. A set without items is
    // paid by any inventory; a null inventory pays no item. Creates no
    // stack.
    bool CanBePaidFrom(DravonInventoryContainer* inventory) const;
    // Removes every item's count of unequipped pieces from `inventory` (as
    // many as there are when fewer).
    void PayFrom(DravonInventoryContainer& inventory) const;
    // The index of the first of `sets` that `inventory` can pay; -1 when
    // none can (also for no sets).
    static i32 FindFirstPayable(const DynarraySafe<DravonVisitItemSetEntry>& sets,
                                DravonInventoryContainer* inventory);
    // `item`'s count as a piece count: a count past the largest i32 asks for
    // more than any stack holds.
    static i32 PieceCountOf(const DravonSimpleItemListEntry& item);

    DynarraySafe<DravonSimpleItemListEntry> m_items;
};
