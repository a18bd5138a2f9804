// The locations of a custom war: the scenario's picks from the
// configuration's pack regrouped by the war's distribution, the locations
// that get blocked or closed in winter, and the blocking period.
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioDayWindows.h"
#include "game/content/generator/ScenarioDraws.h"
#include "game/content/generator/ScenarioGenerator.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"

#include <algorithm>

namespace scenariolocations
{
// The indexes of the pack's entries of group `group`, in order.
void CollectGroup(const DravonLocationPackConfig& pack, u32 group, Dynarray<i32>& indexes)
{
    for (i32 i = 0; i < pack.m_entries.Size(); ++i)
    {
        if (pack.m_entries[i].m_group == group)
            indexes.Add(i);
    }
}

// Blocks one location of the group, or two when it has at least the
// threshold's count (one MWC draw each).
void PickBlockedLocations(const DravonCustomScenarioLocationBlockingSettings& settings,
                          DravonLocationPackConfig& pack, u32 group)
{
    Dynarray<i32> pool;
    CollectGroup(pack, group, pool);
    if (pool.IsEmpty())
        return;
    const u32 picks = static_cast<u32>(pool.Size()) >= settings.m_twoLocationsBlockedThreshold ? 2 : 1;
    for (u32 pick = 0; pick < picks && !pool.IsEmpty(); ++pick)
    {
        const i32 k = static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(pool.Size())));
        pack.m_entries[pool[k]].m_blockingAvaliable = true;
        pool.RemoveAtSwappingLast(k);
    }
}

// Brings the group's winter-closed locations to the configured count, or
// opens them all in a group below the winter groups.
void PickWinterClosures(const DravonCustomScenarioLocationBlockingSettings& settings,
                        DravonLocationPackConfig& pack, u32 group)
{
    Dynarray<i32> closed;
    Dynarray<i32> open;
    for (i32 i = 0; i < pack.m_entries.Size(); ++i)
    {
        if (pack.m_entries[i].m_group != group)
            continue;
        if (pack.m_entries[i].m_disabledInWinter)
            closed.Add(i);
        else
            open.Add(i);
    }
    if (group < settings.m_winterBlockStartingFromGroup)
    {
        for (const i32 index : closed)
            pack.m_entries[index].m_disabledInWinter = false;
        return;
    }
    const u32 wanted = settings.m_winterBlockLocationsCountInGroup;
    while (static_cast<u32>(closed.Size()) < wanted && !open.IsEmpty())
    {
        const i32 k = static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(open.Size())));
        pack.m_entries[open[k]].m_disabledInWinter = true;
        closed.Add(open[k]);
        open.RemoveAtSwappingLast(k);
    }
    while (static_cast<u32>(closed.Size()) > wanted)
    {
        const i32 k = static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(closed.Size())));
        pack.m_entries[closed[k]].m_disabledInWinter = false;
        closed.RemoveAtSwappingLast(k);
    }
}
} // namespace scenariolocations

void BuildLocationPack(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    DravonLocationPackConfig& target = setup.m_locationPackConfig;
    if (const DravonLocationPackConfig* pack =
            GetDravonScavengeLocationsConfig().FindLocationPack(generator.m_config->m_locationPackName))
    {
        target.m_entries.Free();
        for (const DravonKeyValueNameString& pick : generator.m_locationList)
        {
            if (const DravonScavengeLocationEntry* entry = pack->FindEntry(pick.m_key, pick.m_value))
                target.m_entries.Add(*entry);
        }
        for (const DravonScavengeLocationGroup& group : pack->m_groups)
            target.m_groups.Add(group);
    }

    // Without a distribution for this war's length the locations keep the
    // pack's groups.
    const DravonCustomScenarioLocationGroupDistribution* distribution = generator.m_groupDistribution;
    if (distribution == nullptr || distribution->m_groupAmounts.IsEmpty())
        return;

    // The entries in unlock order: group 0 first, then those of each group
    // record in turn. Packs carry a record for group 0 too (and may repeat
    // one): each group is listed once, or its entries would be counted
    // twice and regrouped a second time, which can empty group 0 and leave
    // the first night with no place open.
    Dynarray<i32> order;
    bool listed[256] = {};
    scenariolocations::CollectGroup(target, 0, order);
    listed[0] = true;
    for (const DravonScavengeLocationGroup& group : target.m_groups)
    {
        if (listed[group.m_group])
            continue;
        listed[group.m_group] = true;
        scenariolocations::CollectGroup(target, group.m_group, order);
    }

    const i32 total = order.Size();
    const i32 groups = distribution->m_groupAmounts.Size();
    i32 next = 0;
    for (i32 k = 0; k < groups; ++k)
    {
        const i32 share =
            ScenarioDraws::Trunc(static_cast<float>(total) * distribution->m_groupAmounts[k] + 0.49999f);
        const i32 count = std::max(2, share);
        for (i32 n = 0; n < count && next < total; ++n, ++next)
            target.m_entries[order[next]].m_group = static_cast<u8>(k);
    }
    for (; next < total; ++next)
        target.m_entries[order[next]].m_group = static_cast<u8>(groups - 1);
}

void GenerateLocationBlocking(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    using ScenarioDraws::Trunc;
    const DravonCustomScenarioLocationBlockingSettings& settings =
        generator.m_config->m_locationBlockingSettings;
    DravonLocationPackConfig& pack = setup.m_locationPackConfig;
    const u32 groupCount = static_cast<u32>(pack.m_groups.Size());
    for (u32 group = 0; group < groupCount; ++group)
    {
        if (group >= settings.m_blockStartingFromGroup)
            scenariolocations::PickBlockedLocations(settings, pack, group);
        scenariolocations::PickWinterClosures(settings, pack, group);
    }

    const float days = static_cast<float>(generator.m_warDuration);
    const i32 length = Trunc(ScenarioDraws::Uniform(settings.m_daysPercentage) * days);
    const i32 earliest = Trunc(ScenarioDraws::Uniform(settings.m_calmDaysOnWarBeginPercentage) * days) + 1;

    const bool winter = generator.m_winterEnabled;
    const i32 firstFreezing = generator.m_firstFreezingDay;
    const i32 lastFreezing = generator.m_lastFreezingDay;
    const bool crime = generator.m_crimeSeasonPlaced;
    const i64 crimeFrom = static_cast<i64>(generator.m_crimeSeasonStart) - 1;
    const i64 crimeTo = static_cast<i64>(generator.m_crimeSeasonStart) + generator.m_crimeSeasonLength + 1;
    Dynarray<ScenarioDayWindow> windows;
    FindScenarioDayWindows(
        static_cast<u32>(std::max(earliest, 0)), generator.m_warDuration, length,
        [&](u32 day)
        {
            if (winter && IsScenarioDayBetweenUnsigned(firstFreezing, lastFreezing, day))
                return false;
            return !(crime && crimeFrom <= day && day <= crimeTo);
        },
        windows);

    generator.m_blockingStart = 0;
    generator.m_blockingLength = 0;
    // A period of no days blocks nothing: there is none.
    if (windows.IsEmpty() || length < 1)
        return;
    const ScenarioDayWindow& window =
        windows[static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(windows.Size())))];
    const i32 fits = Trunc(window.m_end - window.m_start + 1.0f);
    const i32 offset =
        length == fits ? 0 : static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(fits - length)));
    const i32 start = Trunc(window.m_start) + offset;
    DravonBlockingLocationsRule rule;
    rule.m_from = start;
    rule.m_to = start + length - 1;
    setup.m_timeline.m_blockingLocationsRules.Add(rule);
    generator.m_blockingStart = start;
    generator.m_blockingLength = length;
}
