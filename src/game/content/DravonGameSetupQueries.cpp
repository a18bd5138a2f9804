// What play asks of the run's set-up: its locations, its option blocks and
// the values of its vanishing rules.
#include "game/content/DravonGameSetup.h"

#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"

#include <cmath>
#include <limits>

u32 DravonGameSetup::GetLocationCount() const
{
    return static_cast<u32>(m_locationPackConfig.m_entries.Size());
}

const DravonScavengeLocationEntry* DravonGameSetup::GetLocationEntry(i32 index) const
{
    // The cast turns a negative index into a very large one, -1 into 4294967295, so a single
    // comparison rejects both ends.
    if (static_cast<u32>(index) >= GetLocationCount())
    {
        return nullptr;
    }
    return &m_locationPackConfig.m_entries[index];
}

const DravonScavengeLocationEntry* DravonGameSetup::FindLocationEntry(const NameString& name) const
{
    for (const DravonScavengeLocationEntry& entry : m_locationPackConfig.m_entries)
    {
        if (entry.m_name == name)
        {
            return &entry;
        }
    }
    return nullptr;
}

u32 DravonGameSetup::CountGroupEntries(u8 group) const
{
    u32 count = 0;
    for (const DravonScavengeLocationGroup& entry : m_locationPackConfig.m_groups)
    {
        if (entry.m_group == group)
        {
            ++count;
        }
    }
    return count;
}

// Returns the first record of the group, in list order, even where CountGroupEntries finds
// several.
const DravonScavengeLocationGroup* DravonGameSetup::FindLocationGroup(u8 group) const
{
    for (const DravonScavengeLocationGroup& entry : m_locationPackConfig.m_groups)
    {
        if (entry.m_group == group)
        {
            return &entry;
        }
    }
    return nullptr;
}

// The first block in force wins, so the order of m_variousOptions acts as a priority. The caller
// has to handle null, for a day on which no block applies.
const DravonVariousOptionsDef* DravonGameSetup::FindVariousOptions(i32 day) const
{
    for (const DravonVariousOptionsDef& options : m_variousOptions)
    {
        // A negative m_reqDay fits any day; a value of 5 lets the block through on day 5 alone,
        // neither before nor after.
        if (options.m_reqDay >= 0 && options.m_reqDay != day)
        {
            continue;
        }
        bool inForce = true;
        for (const DravonEventDef& required : options.m_requiredEvents)
        {
            // A negative GetDaysSince counts as not having happened, and 0 already counts as
            // happened. All required events must have happened and no disabling one may have;
            // empty lists set no condition.
            inForce = inForce && required.GetDaysSince() >= 0;
        }
        for (const DravonEventDef& disabling : options.m_dissableByEvents)
        {
            inForce = inForce && disabling.GetDaysSince() < 0;
        }
        if (inForce)
        {
            return &options;
        }
    }
    return nullptr;
}

// Gives each vanishing rule its amount per day: the worth of the matching items in all location
// loot pools, times the rule's percentage, divided by its days. The result rests on the pools as
// they are at the call and does not follow later changes.
void DravonGameSetup::ComputeVanishValues()
{
    const DravonItemConfig& items = GetDravonItemConfig();
    const DynarraySafe<DravonItemElementConfig>& definitions = items.GetEntries();
    // The items lying at the campaign's locations: each location state's
    // loot pool.
    const DynarraySafe<DravonLocationStateInfo>& locations = GetDravonGlobalState().m_locationStates;
    for (DravonVanishItemRule& rule : m_timeline.m_vanishItemRules)
    {
        // Written as a negation so that a NaN percentage is skipped too. A skipped rule keeps the
        // m_value it had.
        if (!(rule.m_valuePercentage > 0.0f))
        {
            continue;
        }
        Dynarray<i32> matching;
        // The tags depend on the rule alone, so the matching item indices are gathered once and
        // reused for every location.
        items.GetEntryIndicesWithTags(rule.m_itemTags, matching);
        double value = 0.0;
        for (const DravonLocationStateInfo& location : locations)
        {
            for (const DravonSimpleItemListEntry& stack : location.m_lootItemPool)
            {
                // The range test has to stand before definitions is indexed below; a stack with an
                // index outside the item list adds nothing.
                if (stack.m_index < 0 || stack.m_index >= definitions.Size() || matching.Find(stack.m_index) < 0)
                {
                    continue;
                }
                // Both factors are widened before the multiplication, so a large stack of costly
                // items cannot overflow an integer.
                value += static_cast<double>(stack.m_count) * static_cast<double>(definitions[stack.m_index].m_value);
            }
        }
        // A rule of one day, or one whose days are reversed, spreads the
        // value over a single day rather than dividing by zero or flipping
        // its sign.
        const i64 span = static_cast<i64>(rule.m_to) - static_cast<i64>(rule.m_from);
        const double days = static_cast<double>(span > 1 ? span : 1);
        // The percentage is used as a plain factor, with no division by 100: 0.25 of a value of
        // 1000 over 3 days is 83.33, cut to 83.
        const double share = std::trunc(static_cast<double>(rule.m_valuePercentage) * value / days);
        // Only NaN differs from itself. It is caught first because both limit tests below are
        // false for it and it would reach the cast.
        if (!(share == share))
        {
            rule.m_value = 0;
        }
        else if (share >= static_cast<double>(std::numeric_limits<i32>::max()))
        {
            rule.m_value = std::numeric_limits<i32>::max();
        }
        else if (share <= static_cast<double>(std::numeric_limits<i32>::min()))
        {
            rule.m_value = std::numeric_limits<i32>::min();
        }
        else
        {
            // Only values strictly between the two limits get here, so the conversion is well
            // defined.
            rule.m_value = static_cast<i32>(share);
        }
    }
}
