#include "game/content/DravonScenariosConfig.h"

#include <utility>

namespace
{
void StealTableSortSwap(DynarraySafe<DravonStolenItemDefinition>& items, i32 a, i32 b)
{
    if (a != b)
        std::swap(items[a], items[b]);
}

// Moves the middle entry of [start, end] to the end as the pivot, gathers
// every entry of at least its priority at the front and puts the pivot right
// after them; answers the pivot's final index.
i32 StealTablePartition(DynarraySafe<DravonStolenItemDefinition>& items, i32 start, i32 end)
{
    const i32 middle = static_cast<i32>((static_cast<i64>(start) + end) / 2);
    StealTableSortSwap(items, middle, end);
    const i32 pivot = items[end].m_priority;
    i32 store = start;
    for (i32 i = start; i < end; ++i)
    {
        if (items[i].m_priority >= pivot)
        {
            StealTableSortSwap(items, i, store);
            ++store;
        }
    }
    StealTableSortSwap(items, store, end);
    return store;
}

void StealTableQuickSort(DynarraySafe<DravonStolenItemDefinition>& items, i32 start, i32 end)
{
    // The smaller part is sorted by recursion, the larger one by the loop:
    // the depth stays within log2 of the count whatever the order.
    while (start < end)
    {
        const i32 pivot = StealTablePartition(items, start, end);
        if (pivot - start < end - pivot)
        {
            StealTableQuickSort(items, start, pivot - 1);
            start = pivot + 1;
        }
        else
        {
            StealTableQuickSort(items, pivot + 1, end);
            end = pivot - 1;
        }
    }
}
} // namespace

void DravonScenariosConfig::SortStealTable(DynarraySafe<DravonStolenItemDefinition>& items)
{
    if (items.Size() < 2)
        return;
    StealTableQuickSort(items, 0, items.Size() - 1);
}
