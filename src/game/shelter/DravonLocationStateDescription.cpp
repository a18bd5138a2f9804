// The short description the night's location list shows of a state: a line
// per item category telling roughly how much of it is left, a line when a
// trader is there and one naming how dangerous the inhabitants are, in the
// words of the scavenge locations configuration's description vocabulary;
// and the share of the location's value already carried away.
#include "game/shelter/DravonLocationStateInfo.h"

#include "game/config/DravonLocationDescriptionConfig.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr unichar kLocationDescriptionLineBreak = 10;

// One category's total over the pool.
struct LocationDescriptionCategoryCount
{
    NameString tag;
    i32 quantity = 0;
};

// A count summed in 64 bits, as the lines take it: at most the largest i32.
i32 LocationDescriptionClampQuantity(u64 quantity)
{
    return static_cast<i32>(std::min<u64>(quantity, static_cast<u64>(std::numeric_limits<i32>::max())));
}
} // namespace

void DravonLocationStateInfo::BuildDescription()
{
    m_descriptionText.Clear();
    const DravonLocationDescriptionConfig& vocabulary =
        GetDravonScavengeLocationsConfig().m_descriptionConfig;

    // Each pool entry's item once (a missing one is logged by the lookup and
    // counts nowhere).
    DynarraySafe<const DravonItemElementConfig*> items;
    for (const DravonSimpleItemListEntry& entry : m_lootItemPool)
        items.Add(GetDravonItemConfig().FindEntry(entry.m_name));

    // Every category gets its count, also when it is 0; an item of several
    // category tags counts in each.
    DynarraySafe<LocationDescriptionCategoryCount> counts;
    float total = 0.0f;
    for (const DravonLocationDescriptionItemCategoryDef& category : vocabulary.m_categories)
    {
        u64 quantity = 0;
        float value = 0.0f;
        for (i32 i = 0; i < m_lootItemPool.Size() && i < items.Size(); ++i)
        {
            const DravonItemElementConfig* item = items[i];
            if (item == nullptr || !item->HasTag(category.m_categoryTag))
                continue;
            quantity += m_lootItemPool[i].m_count;
            value += static_cast<float>(m_lootItemPool[i].m_count) * item->m_value;
        }
        LocationDescriptionCategoryCount count;
        count.tag = category.m_categoryTag;
        count.quantity = LocationDescriptionClampQuantity(quantity);
        counts.Add(count);
        total += value;
    }

    // The first value is the largest seen: it never falls, and an unknown
    // (negative) or unusable one is replaced.
    if (!(m_initialTotalValue >= 0.0f) || total > m_initialTotalValue)
        m_initialTotalValue = total;
    m_currentTotalValue = total;

    Dynarray<unichar> text;
    for (const LocationDescriptionCategoryCount& count : counts)
        vocabulary.AppendCategoryLine(text, count.tag, count.quantity);
    // The line break after the last category line.
    if (!text.IsEmpty())
        text.RemoveAt(text.Size() - 1);

    bool trader = false;
    u32 threat = 0;
    for (const DravonLocationCharacterInfo& info : m_characterAdditionalInfo)
    {
        trader = trader || info.m_trader;
        threat = std::max(threat, info.m_threatLevel);
    }
    // The pack entry may ask for a threat at least this high; a negative
    // level taken unsigned names no line.
    if (const DravonScavengeLocationEntry* entry =
            GetDravonGlobalState().GetGameSetup().FindLocationEntry(m_config.m_sceneName))
    {
        threat = std::max(threat, static_cast<u32>(entry->m_forcedThreatLevel));
    }

    if (trader)
    {
        if (!text.IsEmpty())
            text.Add(kLocationDescriptionLineBreak);
        vocabulary.AppendTraderLine(text);
    }
    if (threat != 0)
    {
        if (!text.IsEmpty())
            text.Add(kLocationDescriptionLineBreak);
        // Levels past the largest i32 name no line, as levels past the
        // threat names do.
        vocabulary.AppendThreatLine(
            text, static_cast<i32>(std::min<u32>(threat, static_cast<u32>(std::numeric_limits<i32>::max()))));
    }
    text.Add(0);
    m_descriptionText.Assign(text);
}

u32 DravonLocationStateInfo::GetTakenSharePercent() const
{
    // Unknown values (negative, not numbers, infinite) take no share.
    if (!(m_initialTotalValue > 0.0f) || !std::isfinite(m_initialTotalValue) ||
        !(m_currentTotalValue >= 0.0f) || !std::isfinite(m_currentTotalValue))
        return 0;
    const double share = (1.0 - static_cast<double>(m_currentTotalValue) / m_initialTotalValue) * 100.0;
    return static_cast<u32>(std::clamp(share, 0.0, 100.0));
}
