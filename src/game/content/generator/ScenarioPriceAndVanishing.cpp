// The item price changes and the vanishing items of a custom war.
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioDraws.h"
#include "game/content/generator/ScenarioGenerator.h"

namespace scenarioprices
{
// A price change of `from` to `to` for one of the difficulty's buckets of
// that season, drawn by their probabilities (one LCG draw) with its
// multiplier (another). Null, and no draw, without such a bucket.
const DravonCustomScenarioPriceChangeBucketDef*
AddPriceChange(const DravonCustomScenarioDifficultySettings& difficulty, DravonGameSetup& setup, i32 from,
               i32 to, bool winter)
{
    float total = 0.0f;
    bool any = false;
    for (const DravonCustomScenarioPriceChangeBucketDef& bucket : difficulty.m_priceChangeBuckets)
    {
        if (bucket.m_winterOnly != winter)
            continue;
        total += bucket.m_occurrenceProbability;
        any = true;
    }
    if (!any)
        return nullptr;

    const float drawn = ScenarioDraws::Probability() * total;
    float remaining = total;
    const DravonCustomScenarioPriceChangeBucketDef* chosen = nullptr;
    for (const DravonCustomScenarioPriceChangeBucketDef& bucket : difficulty.m_priceChangeBuckets)
    {
        if (bucket.m_winterOnly != winter)
            continue;
        remaining -= bucket.m_occurrenceProbability;
        if (drawn >= remaining)
        {
            chosen = &bucket;
            break;
        }
    }
    if (chosen == nullptr)
        return nullptr;

    const float multiplier =
        ScenarioDraws::Uniform(winter ? difficulty.m_priceMultiplierWinter : difficulty.m_priceMultiplier);
    DynarraySafe<DravonItemPriceChangeRule>& rules = setup.m_timeline.m_itemPriceChangeRules;
    const i32 index = rules.Grow(1, true);
    if (index >= 0)
    {
        DravonItemPriceChangeRule& rule = rules[index];
        rule.m_itemNames.Assign(chosen->m_itemNames);
        rule.m_from = from;
        rule.m_to = to;
        rule.m_priceMult = multiplier;
    }
    return chosen;
}
// The days of `available` that events placed so far left free: none once
// they reach past it (an event may run beyond its share of the war), where
// the plain unsigned difference would wrap to billions of days.
u32 DaysLeft(u32 available, u32 used)
{
    return used < available ? available - used : 0;
}
} // namespace scenarioprices

void GeneratePriceEvents(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    using ScenarioDraws::Trunc;
    const DravonCustomScenarioDifficultySettings* difficulty = generator.m_difficulty;
    if (difficulty == nullptr)
        return;
    if (generator.m_winterEnabled && generator.m_firstFreezingDay >= 0)
        scenarioprices::AddPriceChange(*difficulty, setup, generator.m_firstFreezingDay,
                                       generator.m_lastFreezingDay, true);

    const float days = static_cast<float>(generator.m_warDuration);
    const u32 available =
        static_cast<u32>(Trunc((1.0f - difficulty->m_priceEventDaysPercentage.m_max) * days));
    u32 used = 0;
    for (u32 left = difficulty->m_priceEventsCount; left > 0; --left)
    {
        // The events share the days left between them; when that share is
        // no day, this event is not placed.
        const u32 share = scenarioprices::DaysLeft(available, used) / left;
        if (share == 0)
            continue;
        const u32 start = 1 + ScenarioDraws::Modulo(share);
        // The length is drawn from the vanishing events' share of the war.
        const u32 length = static_cast<u32>(
            Trunc(ScenarioDraws::Uniform(difficulty->m_vanishingEventDaysPercentage) * days));
        const i32 from = static_cast<i32>(start);
        const i32 to = static_cast<i32>(start + length);
        const DravonCustomScenarioPriceChangeBucketDef* bucket =
            scenarioprices::AddPriceChange(*difficulty, setup, from, to, false);
        generator.m_lastPriceStart = from;
        generator.m_lastPriceEnd = to;
        generator.m_lastPriceBucketName = bucket != nullptr ? bucket->m_name : NameString();
        used = start + length + difficulty->m_minDaysBetweenPriceEvents;
    }
}

void GenerateVanishing(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    using ScenarioDraws::Trunc;
    const DravonCustomScenarioDifficultySettings* difficulty = generator.m_difficulty;
    if (difficulty == nullptr)
        return;
    const DravonFloatRangeDef& share = difficulty->m_vanishingEventDaysPercentage;
    const float days = static_cast<float>(generator.m_warDuration);
    const i32 count = ScenarioDraws::Integer(difficulty->m_vanishingEventsCount);
    const u32 available = static_cast<u32>(Trunc((1.0f - share.m_max) * days));
    u32 used = 0;
    for (i32 left = count; left > 0; --left)
    {
        const u32 start =
            1 + ScenarioDraws::Modulo(scenarioprices::DaysLeft(available, used) / static_cast<u32>(left) + 1);
        const u32 length = static_cast<u32>(
            Trunc(days * (share.m_min + (share.m_max - share.m_min) * ScenarioDraws::Probability())));
        const i32 from = static_cast<i32>(start);
        const i32 to = static_cast<i32>(start + length);
        DynarraySafe<DravonVanishItemRule>& rules = setup.m_timeline.m_vanishItemRules;
        for (const DravonCustomScenarioItemVanishingSettings& items : difficulty->m_vanishingItemTypes)
        {
            const i32 index = rules.Grow(1, true);
            if (index < 0)
                break;
            DravonVanishItemRule& rule = rules[index];
            rule.m_itemTags.Assign(items.m_itemTags);
            rule.m_value = 0;
            rule.m_from = from;
            rule.m_to = to;
            rule.m_valuePercentage = ScenarioDraws::Uniform(items.m_valuePercentageRange);
            generator.m_lastVanishingStart = from;
            generator.m_lastVanishingEnd = to;
        }
        used = start + length + difficulty->m_minDaysBetweenPriceEvents;
    }
}
