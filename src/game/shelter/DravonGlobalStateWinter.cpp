// Winter and the daily changes of the scavenge locations: chopped furniture
// and vanishing loot.
#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonWinterConfig.h"
#include "game/flow/DravonTimeline.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonScenarioItemRules.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

#include <algorithm>

namespace WinterChanges
{
// The diary's stamp that winter has begun.
constexpr u32 kWinterBeganStamp = 37;

// The number of choppable objects other survivors take today: one draw
// between the configured bounds, both included, in u32 arithmetic. A
// maximum below the minimum counts as the minimum.
u32 DrawChoppingRemovals(const DravonWinterConfig& config)
{
    const u32 minimum = config.m_vanishChoppingMin;
    const u32 maximum = std::max(config.m_vanishChoppingMax, minimum);
    const u32 span = maximum - minimum + 1;
    const u32 draw = RandomMWC();
    // The whole u32 range wraps the span to 0: every draw is in range.
    return minimum + (span != 0 ? draw % span : draw);
}

// Whether the rule is in force on `day`: its days compared unsigned, so a
// negative bound lies above every day.
bool IsVanishRuleInForce(const DravonVanishItemRule& rule, u32 day)
{
    return static_cast<u32>(rule.m_from) <= day && day <= static_cast<u32>(rule.m_to);
}
} // namespace WinterChanges

void DravonGlobalState::SetWinter(bool winter, bool effects)
{
    if (winter && !m_isWinter)
    {
        const DravonScene* scene = GetRunningDravonScene();
        GetDravonDiary().LogStamp(scene != nullptr ? scene->GetAliveChild() : nullptr,
                                  WinterChanges::kWinterBeganStamp, 0);
    }
    if (!winter && m_isWinter)
        RemoveWinterItems();
    m_isWinterEffects = effects;
    m_isWinter = winter;
}

void DravonGlobalState::ApplyDailyLocationChanges()
{
    RecordGameSystemCall("DravonGlobalState::ApplyDailyLocationChanges");
    if (m_isWinter)
        DistributeChoppingRemovals();
    ApplyItemVanishing();
}

void DravonGlobalState::DistributeChoppingRemovals()
{
    const u32 removals = WinterChanges::DrawChoppingRemovals(GetDravonWinterConfig());
    const u32 count = m_gameSetup.GetLocationCount();
    for (u32 i = 0; i < count; ++i)
    {
        const DravonScavengeLocationEntry* entry = m_gameSetup.GetLocationEntry(static_cast<i32>(i));
        if (entry == nullptr)
            continue;
        if (entry->m_disableChoppingComponentRemoval)
        {
            GameConsole::PrintMessage(0, 0, "Skipping RemoveChoppingComponentsFromScenes for scene %s",
                                      entry->m_name.c_str());
            continue;
        }
        if (IsLocationUnlocked(entry->m_name))
            FindWinterLocation(entry->m_name, true);
    }
    DravonWinterLocationData* first = m_winterLocationsData.begin();
    DravonWinterLocationData* last = m_winterLocationsData.end();
    // The locations that lost the fewest objects so far come first and so
    // receive the odd removals.
    std::stable_sort(first, last, [](const DravonWinterLocationData& a, const DravonWinterLocationData& b) {
        return a.m_removedChoppingComponents < b.m_removedChoppingComponents;
    });
    // A count beyond the signed range hands out nothing. Without a location
    // to receive them the day's removals are dropped.
    const i32 signedRemovals = static_cast<i32>(removals);
    const u32 receivers = static_cast<u32>(m_winterLocationsData.Size());
    if (signedRemovals <= 0 || receivers == 0)
        return;
    // One at a time in list order, starting again after the last: every
    // location gets the whole rounds, the first ones the rest.
    const u32 rounds = removals / receivers;
    const u32 rest = removals % receivers;
    for (u32 i = 0; i < receivers; ++i)
        m_winterLocationsData[static_cast<i32>(i)].m_removedChoppingComponents += rounds + (i < rest ? 1u : 0u);
}

void DravonGlobalState::ApplyItemVanishing()
{
    const DravonItemConfig& items = GetDravonItemConfig();
    for (const DravonVanishItemRule& rule : m_gameSetup.GetTimeline().m_vanishItemRules)
    {
        if (!WinterChanges::IsVanishRuleInForce(rule, m_currentDay))
            continue;
        Dynarray<i32> vanishing;
        items.GetEntryIndicesWithTags(rule.m_itemTags, vanishing);
        Dynarray<i32> candidates;
        for (i32 i = 0; i < m_locationStates.Size(); ++i)
        {
            if (m_locationStates[i].HasAnyLootItemOf(vanishing))
                candidates.Add(i);
        }
        if (candidates.IsEmpty())
            continue;
        float remaining = static_cast<float>(rule.m_value);
        const float share = remaining / static_cast<float>(candidates.Size());
        while (remaining > 0.0f && !candidates.IsEmpty())
        {
            GameConsole::PrintMessage(0, 0, "ITEM VANISHING:: DAY %u", m_currentDay);
            const i32 picked = static_cast<i32>(RandomMWC() % static_cast<u32>(candidates.Size()));
            DravonLocationStateInfo& location = m_locationStates[candidates[picked]];
            const float removed = location.VanishItems(vanishing, share);
            // A location with nothing more to give leaves the draw, so the
            // loop ends once every candidate is spent.
            if (!location.HasAnyLootItemOf(vanishing) || !(removed > 0.0f))
            {
                candidates[picked] = candidates[candidates.Size() - 1];
                candidates.SetSize(candidates.Size() - 1);
            }
            if (removed > 0.0f)
                remaining -= removed;
        }
        for (DravonLocationStateInfo& location : m_locationStates)
        {
            if (IsLocationUnlocked(location.m_config.m_sceneName))
                location.BuildDescription();
        }
    }
}

DravonWinterLocationData* DravonGlobalState::FindWinterLocation(const NameString& location, bool create)
{
    for (DravonWinterLocationData& data : m_winterLocationsData)
    {
        if (data.m_location == location)
            return &data;
    }
    if (!create)
        return nullptr;
    const i32 index = m_winterLocationsData.Grow(1, true);
    if (index < 0)
        return nullptr;
    DravonWinterLocationData& added = m_winterLocationsData[index];
    added.m_location = location;
    added.m_removedChoppingComponents = 0;
    return &added;
}
