#include "game/ui/panels/DravonItemGroupList.h"

#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"

#include <utility>

namespace DravonItemGroupListLocal
{
// The position of `name` in `names`; -1 when absent (also for the empty
// name, which no list holds).
i32 PositionIn(const DynarraySafe<NameString>& names, const NameString& name)
{
    if (name.IsEmpty())
        return -1;
    for (i32 i = 0; i < names.Size(); ++i)
    {
        if (names[i] == name)
            return i;
    }
    return -1;
}

// The display order of two stacks of one group: primary category position,
// then secondary category position, then item name.
class GroupOrder
{
public:
    GroupOrder(const DravonInventoryContainer& container, const DravonItemConfig& config)
        : m_stacks(container.GetElements()), m_config(config)
    {
    }

    // Negative when the stack at `a` comes before the one at `b`, 0 when
    // they tie.
    int Compare(i32 a, i32 b) const
    {
        const DravonItemElementConfig* first = m_stacks[a].GetDefinition();
        const DravonItemElementConfig* second = m_stacks[b].GetDefinition();
        const DynarraySafe<NameString>& primaries = m_config.m_primaryCategories;
        if (primaries.Size() > 0)
        {
            const i32 p = PositionIn(primaries, first->m_primaryCategory);
            const i32 q = PositionIn(primaries, second->m_primaryCategory);
            if (p != q)
                return p < q ? -1 : 1;
        }
        const DynarraySafe<NameString>& secondaries = m_config.m_secondaryCategories;
        if (secondaries.Size() > 0)
        {
            const i32 p = PositionIn(secondaries, first->m_secondaryCategory);
            const i32 q = PositionIn(secondaries, second->m_secondaryCategory);
            if (p != q)
                return p < q ? -1 : 1;
        }
        return first->m_name.Compare(second->m_name);
    }

private:
    const DynarraySafe<DravonInventoryElement>& m_stacks;
    const DravonItemConfig& m_config;
};

// Quicksort of `indices[lo..hi]`: the middle piece is the pivot and trades
// places with the one at hi; every index not after the pivot goes, in turn,
// into the next place of the lower part; the pivot then takes the place after
// the lower part. Stacks that tie keep the order these steps give them, the
// same on every refresh.
void SortRange(Dynarray<i32>& indices, i32 lo, i32 hi, const GroupOrder& order)
{
    while (lo < hi)
    {
        const i32 middle = lo + (hi - lo) / 2;
        std::swap(indices[middle], indices[hi]);
        const i32 pivot = indices[hi];
        i32 next = lo;
        for (i32 i = lo; i < hi; ++i)
        {
            if (order.Compare(indices[i], pivot) <= 0)
            {
                std::swap(indices[i], indices[next]);
                ++next;
            }
        }
        std::swap(indices[next], indices[hi]);
        // The shorter side recursively, the longer one in the loop: the
        // depth stays logarithmic whatever the data.
        if (next - lo < hi - next)
        {
            SortRange(indices, lo, next - 1, order);
            lo = next + 1;
        }
        else
        {
            SortRange(indices, next + 1, hi, order);
            hi = next - 1;
        }
    }
}
} // namespace DravonItemGroupListLocal

void DravonItemGroupList::Build(const DravonInventoryContainer& container, const DravonItemConfig& config)
{
    using namespace DravonItemGroupListLocal;
    Clear();
    const NameString other(kOtherGroupName);
    for (const NameString& category : config.m_primaryCategories)
    {
        // A configuration listing "Other" among its categories gets that
        // group, not a second one of the same title.
        if (category == other && m_otherGroupIndex >= 0)
            continue;
        const i32 index = m_groups.Grow(1, true);
        if (index < 0)
            return;
        m_groups[index].m_name = category;
        if (category == other)
            m_otherGroupIndex = index;
    }
    if (m_otherGroupIndex < 0)
    {
        m_otherGroupIndex = m_groups.Grow(1, true);
        if (m_otherGroupIndex < 0)
            return;
        m_groups[m_otherGroupIndex].m_name = other;
    }

    const DynarraySafe<DravonInventoryElement>& stacks = container.GetElements();
    for (i32 stack = 0; stack < stacks.Size(); ++stack)
    {
        const DravonItemElementConfig* definition = stacks[stack].GetDefinition();
        if (definition == nullptr)
            continue;
        const NameString& category = definition->m_primaryCategory;
        i32 group = m_otherGroupIndex;
        if (!category.IsEmpty())
        {
            group = -1;
            for (i32 i = 0; i < m_groups.Size(); ++i)
            {
                if (m_groups[i].m_name == category)
                {
                    group = i;
                    break;
                }
            }
            if (group < 0)
            {
                group = m_groups.Grow(1, true);
                if (group < 0)
                    return;
                m_groups[group].m_name = category;
            }
        }
        m_groups[group].m_elements.Add(stack);
    }

    const GroupOrder order(container, config);
    for (Group& group : m_groups)
    {
        if (group.m_elements.Size() >= 2)
            SortRange(group.m_elements, 0, group.m_elements.Size() - 1, order);
    }
}

void DravonItemGroupList::Clear()
{
    m_groups.Clear();
    m_otherGroupIndex = -1;
}
