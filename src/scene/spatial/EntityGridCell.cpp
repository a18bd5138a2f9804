/*
 * Keeps a cell's entries sorted by entity address and finds them by binary search, comparing
 * entity pointers without reading the entities. The list must already be sorted when a function is
 * called.
 */
#include "scene/spatial/EntityGridCell.h"

#include <cstdint>

namespace
{
uintptr_t AddressOf(const Entity* entity)
{
    // Integers have a total order, which < on pointers to unrelated objects does not promise.
    return reinterpret_cast<uintptr_t>(entity);
}

// Index of the first entry whose entity address is not below `address`
// (strictly above it with `after`).
i32 LowerBound(const EntityGridList& list, uintptr_t address, bool after)
{
    // For addresses 10, 20, 30 and a search for 20, the result is 1, or 2 with `after`.
    i32 low = 0;
    i32 high = list.Size();
    while (low < high)
    {
        const i32 middle = low + (high - low) / 2;
        const uintptr_t probe = AddressOf(list[middle].Object);
        if (probe < address || (after && probe == address))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
} // namespace

bool InsertGridEntry(EntityGridList& list, const EntityGridEntry& entry)
{
    // An entity already listed would get a second entry, so callers insert only into cells it is
    // entering.
    return list.InsertAt(entry, LowerBound(list, AddressOf(entry.Object), true)) >= 0;
}

void RemoveGridEntry(EntityGridList& list, const Entity* entity)
{
    const i32 index = LowerBound(list, AddressOf(entity), false);
    // The index equals Size() when every address is lower, so the bound is checked before the
    // element is read.
    if (index < list.Size() && list[index].Object == entity)
        list.RemoveAt(index);
}

void SetGridEntryGroup(EntityGridList& list, const Entity* entity, u32 group)
{
    const i32 index = LowerBound(list, AddressOf(entity), false);
    if (index < list.Size() && list[index].Object == entity)
        list[index].Group = group;
}

bool HasGridEntry(const EntityGridList& list, const Entity* entity)
{
    const i32 index = LowerBound(list, AddressOf(entity), false);
    return index < list.Size() && list[index].Object == entity;
}
