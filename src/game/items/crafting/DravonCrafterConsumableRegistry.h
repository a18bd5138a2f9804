#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;

// The products waiting in crafters' stores, one entry {item name, crafter}
// per piece, in the order they were made: the crafting components add an
// entry for every piece they store (Collect and Consume products) and take
// one out for every piece that leaves the store, so that a character who
// wants such an item can be sent to the crafter that holds it
// (DravonItemEntity::GetCrafterWithCrafterConsumable).
//
// The registry is not saved: a loaded crafter enters its stored pieces
// again. Crafters are held weakly; an entry whose crafter is gone is never
// answered and is dropped by the next removal. Global and unsynchronised:
// main thread only.
class DravonCrafterConsumableRegistry
{
public:
    struct Entry
    {
        NameString ItemName;
        SafePointer<DravonGameEntity> Crafter;
    };

    // Appends `count` entries {itemName, crafter}; nothing for a null
    // crafter, an empty name or a count of 0 or less.
    void Add(const NameString& itemName, DravonGameEntity* crafter, i32 count = 1);
    // Removes up to `count` entries {itemName, crafter}, the first ones
    // first, keeping the order of the rest. How many went.
    i32 Remove(const NameString& itemName, const DravonGameEntity* crafter, i32 count = 1);
    // Removes every entry of `crafter`, and every entry whose crafter is
    // gone, keeping the order of the rest.
    void RemoveAllOf(const DravonGameEntity* crafter);
    // The crafter of the first entry of `itemName` whose crafter still
    // lives; null when there is none.
    DravonGameEntity* FindCrafter(const NameString& itemName) const;
    // Entries {itemName, crafter}.
    i32 Count(const NameString& itemName, const DravonGameEntity* crafter) const;

    const DynarraySafe<Entry>& GetEntries() const { return m_entries; }
    void Clear() { m_entries.Free(); }

private:
    DynarraySafe<Entry> m_entries;
};

// The game's one registry.
DravonCrafterConsumableRegistry& GetDravonCrafterConsumableRegistry();
