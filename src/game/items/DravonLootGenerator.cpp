/*
 * Works out which items a place holds: Generate walks the definition's fixed pool entries first,
 * then draws single items at random, weighted by the inverse of their effective value. Candidates
 * travel between the helpers as indices into the item configuration's entry list, and the loot
 * group filters them on both paths. Results go through LootGenAdd, which merges them by name into
 * the caller's list. RandomMWC serves quantities and plain picks, RandomLCG the weighted draws, so
 * reordering any of them changes what a seed produces.
 */
#include "game/items/DravonLootGenerator.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonLootGeneratorConfig.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemTagNames.h"

#include <cmath>

namespace
{
// Adds `count` of the definition at `index` to `items`: to the entry of its
// name, else as a new entry.
void LootGenAdd(DynarraySafe<DravonItemCountEntry>& items, const DravonItemConfig& config, i32 index,
                u32 count)
{
    const NameString& name = config.GetEntries()[index].m_name;
    for (DravonItemCountEntry& entry : items)
    {
        if (entry.m_name == name)
        {
            entry.m_count += count;
            return;
        }
    }
    DravonItemCountEntry entry;
    entry.m_name = name;
    // The index is already at hand, so it is stored directly and the name needs no second lookup.
    entry.m_index = index;
    entry.m_count = count;
    items.Add(entry);
}

bool LootGenInGroup(const DravonItemElementConfig& item, u8 lootGroup)
{
    // The bound is inclusive: an item with minimum group 3 qualifies for loot group 3 and above.
    return item.m_minLootLocationGroup <= lootGroup;
}

// Drops the candidates above the loot group; the last candidate moves into
// a dropped one's place and is looked at next.
void LootGenDropOutOfGroup(Dynarray<i32>& candidates, const DravonItemConfig& config, u8 lootGroup)
{
    i32 i = 0;
    while (i < candidates.Size())
    {
        // The order is not kept: when 4 drops out of 4, 7, 9, the list becomes 9, 7, and later
        // modulo picks follow that order.
        if (!LootGenInGroup(config.GetEntries()[candidates[i]], lootGroup))
            candidates.RemoveAtSwappingLast(i);
        else
            ++i;
    }
}

void LootGenWarnCapped(const char* what)
{
    GameConsole::PrintWarningMessage(0, "[WARNING] [DravonLootGenerator] %s stopped after %u pieces", what,
                                     DravonLootGenerator::kMaxPiecesDrawn);
}

// Value mode of a fixed pool entry: `budget` spent on candidates picked one
// piece at a time.
void LootGenSpendBudget(DynarraySafe<DravonItemCountEntry>& items, DravonItemConfig& config,
                        const Dynarray<i32>& candidates, float budget)
{
    const auto& entries = config.GetEntries();
    // Candidates worth nothing would never use the budget up.
    Dynarray<i32> priced;
    for (i32 index : candidates)
    {
        if (entries[index].m_value > 0.0f)
            priced.Add(index);
    }
    // Values above 1000 never become the smallest: with candidates worth 1500 and 2000 and a
    // budget of 800, none is affordable, none equals 1000, and the loop below ends without a pick.
    float smallest = DravonLootGenerator::kSmallestValueStart;
    for (i32 index : priced)
        smallest = std::fmin(smallest, entries[index].m_value);
    Dynarray<i32> taken;
    u32 drawn = 0;
    while (budget > 0.0f)
    {
        // This limit also ends the loop when a value is too small to change the float budget.
        if (drawn == DravonLootGenerator::kMaxPiecesDrawn)
        {
            LootGenWarnCapped("A value budget");
            return;
        }
        taken.Clear();
        for (i32 index : priced)
        {
            if (entries[index].m_value <= budget)
                taken.Add(index);
        }
        if (taken.IsEmpty())
        {
            for (i32 index : priced)
            {
                // Exact comparison works here, because smallest is a copy of one of these values
                // unless it kept its start value.
                if (entries[index].m_value == smallest)
                    taken.Add(index);
            }
        }
        // Everything is worth more than the budget and than the smallest
        // value's start: nothing to pick.
        if (taken.IsEmpty())
            return;
        const i32 picked = taken[static_cast<i32>(RandomMWC() % static_cast<u32>(taken.Size()))];
        LootGenAdd(items, config, picked, 1);
        ++drawn;
        budget -= entries[picked].m_value;
    }
}

// One fixed pool entry.
void LootGenFixedEntry(DynarraySafe<DravonItemCountEntry>& items, DravonItemConfig& config,
                       const DravonItemPoolItemEntry& pool, u8 lootGroup)
{
    u32 quantity = 0;
    // When this fails the quantity stays 0 and no random number is used, unlike
    // DravonItemPoolItemEntry::GenerateItems, which always draws.
    if (pool.m_maxQuantity >= pool.m_minQuantity && pool.m_maxQuantity != 0)
    {
        // With bounds 2 and 5 the span is 4, and a draw of 10 gives 2 + 10 % 4 = 4.
        const u32 span = pool.m_maxQuantity - pool.m_minQuantity + 1;
        const u32 draw = RandomMWC();
        // A span of the whole u32 range wraps to 0: every draw is in range.
        quantity = pool.m_minQuantity + (span != 0 ? draw % span : draw);
    }
    Dynarray<i32> candidates;
    if (pool.m_tags.IsEmpty())
    {
        const i32 index = config.FindEntryIndex(pool.m_name);
        if (index >= 0)
            candidates.Add(index);
    }
    else
    {
        // The extra tag goes into a local list, so the definition's own entry is untouched. An
        // item given by name is not asked for this tag.
        DynarraySafe<NameString> tags;
        tags.Assign(pool.m_tags);
        tags.Add(GetScavengableItemTag());
        config.GetEntryIndicesWithTags(tags, candidates);
    }
    LootGenDropOutOfGroup(candidates, config, lootGroup);
    if (candidates.IsEmpty())
        return;
    // Checked before the single-candidate case, so even one candidate is bought piece by piece. A
    // quantity of 0 is an empty budget and adds nothing.
    if (pool.m_useValueInsteadOfQuantity)
    {
        LootGenSpendBudget(items, config, candidates, static_cast<float>(quantity));
        return;
    }
    // A quantity of 0 still leaves an entry of count 0 here; PlaceLoot drops it again if the item
    // is defined and not excluded.
    if (candidates.Size() == 1)
    {
        LootGenAdd(items, config, candidates[0], quantity);
        return;
    }
    for (u32 i = 0; i < quantity; ++i)
    {
        if (i == DravonLootGenerator::kMaxPiecesDrawn)
        {
            LootGenWarnCapped("A fixed pool entry");
            return;
        }
        const i32 picked = candidates[static_cast<i32>(RandomMWC() % static_cast<u32>(candidates.Size()))];
        LootGenAdd(items, config, picked, 1);
    }
}

// The random draw's candidates, in order; a definition may repeat.
void LootGenRandomCandidates(const DravonLootGeneratorConfig& definition, DravonItemConfig& config,
                             u8 lootGroup, Dynarray<i32>& candidates)
{
    const auto& entries = config.GetEntries();
    if (definition.m_randomPool.IsEmpty())
    {
        for (i32 i = 0; i < entries.Size(); ++i)
        {
            if (entries[i].HasTag(GetScavengableItemTag()) && LootGenInGroup(entries[i], lootGroup))
                candidates.Add(i);
        }
        return;
    }
    Dynarray<i32> tagged;
    for (const DravonRandomItemPoolItemEntry& pool : definition.m_randomPool)
    {
        // An entry with tags never falls back to its name, even when no definition carries them
        // all.
        if (!pool.m_tags.IsEmpty())
        {
            tagged.Clear();
            config.GetEntryIndicesWithTags(pool.m_tags, tagged);
            for (i32 index : tagged)
            {
                if (LootGenInGroup(entries[index], lootGroup))
                    candidates.Add(index);
            }
            continue;
        }
        const i32 index = config.FindEntryIndex(pool.m_name);
        // The index test has to come first, since an unknown name gives a negative index.
        if (index >= 0 && LootGenInGroup(entries[index], lootGroup))
            candidates.Add(index);
    }
}
} // namespace

float DravonLootGenerator::GetValueMultiplier(const NameString& itemName) const
{
    if (Definition == nullptr)
        return 1.0f;
    for (const DravonItemPoolItemValueEntry& entry : Definition->m_valueMultipliers)
    {
        if (entry.m_name == itemName)
            return entry.m_valueMul;
    }
    return 1.0f;
}

float DravonLootGenerator::GetEffectiveValue(const DravonItemElementConfig& item) const
{
    // This value drives both the weight and the value budget of the random draw. An item worth 10
    // with a multiplier of 2 counts as 20, so its weight falls from 0.1 to 0.05.
    return GetValueMultiplier(item.m_name) * item.m_value;
}

float DravonLootGenerator::GetWeightDistortion() const
{
    if (Definition == nullptr)
        return 0.0f;
    const float d = Definition->m_maxContainerWeightDistortion;
    // Written so that a NaN distorts nothing.
    if (!(d > 0.0f))
        return 0.0f;
    return d < 1.0f ? d : 1.0f;
}

void DravonLootGenerator::Generate(DynarraySafe<DravonItemCountEntry>& items) const
{
    if (Definition == nullptr)
        return;
    DravonItemConfig& config = GetDravonItemConfig();
    for (const DravonItemPoolItemEntry& pool : Definition->m_fixedPool)
        LootGenFixedEntry(items, config, pool, LootGroup);

    const u32 minimum = Definition->m_minRandomItems;
    const u32 maximum = Definition->m_maxRandomItems;
    // Leaves only the random draw out; what the fixed pool produced stays in the list.
    if (maximum < minimum || maximum == 0)
        return;
    // Bounds 1 and 4 give 1, 2 or 3. Equal bounds use no random number.
    const u32 n = maximum > minimum ? minimum + RandomMWC() % (maximum - minimum) : minimum;

    Dynarray<i32> candidates;
    LootGenRandomCandidates(*Definition, config, LootGroup, candidates);
    const auto& entries = config.GetEntries();
    // Runs parallel to the candidates, index for index, so the multipliers are looked up once and
    // not again for each draw.
    Dynarray<float> values;
    float total = 0.0f;
    for (i32 index : candidates)
    {
        const float value = GetEffectiveValue(entries[index]);
        values.Add(value);
        // Cheaper items weigh more: values 2 and 4 weigh 0.5 and 0.25, a total of 0.75.
        if (value > 0.0f)
            total += 1.0f / value;
    }
    // Nothing weighs anything (or the weights overflow): no draw could end.
    if (!(total > 0.0f) || !std::isfinite(total))
        return;
    const bool valueBudget = Definition->m_useValueInRandomPoolBounds;
    float budget = static_cast<float>(n);
    u32 drawn = 0;
    while (budget > 0.0f)
    {
        // Counts draws, not pieces, so draws that choose nothing also move towards the limit.
        if (drawn == kMaxPiecesDrawn)
        {
            LootGenWarnCapped("The random draw");
            return;
        }
        ++drawn;
        // With the total of 0.75 above and a unit draw of 0.8 the target is 0.6: the first weight
        // reaches 0.5, the second 0.75, so the second item is chosen.
        const float target = (static_cast<float>(RandomLCG()) / 65536.0f) * total;
        float sum = 0.0f;
        i32 chosen = -1;
        for (i32 i = 0; i < candidates.Size(); ++i)
        {
            // Must be the same test as the one that built the total; otherwise the running sum and
            // the target would be on different scales.
            if (!(values[i] > 0.0f))
                continue;
            sum += 1.0f / values[i];
            if (sum >= target)
            {
                chosen = i;
                break;
            }
        }
        if (chosen < 0)
        {
            // A draw without a choice still costs 1, in value mode too, so the budget keeps
            // falling.
            budget -= 1.0f;
            continue;
        }
        LootGenAdd(items, config, candidates[chosen], 1);
        // Nothing checks whether the item is affordable: a budget of 5 spent on items worth 3 goes
        // to 2 and then to -1, giving two pieces.
        budget -= valueBudget ? values[chosen] : 1.0f;
    }
}
