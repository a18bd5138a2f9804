// The important-news and trivia channels of a custom war: news tied to the
// generated events (crime season, blocked locations, price changes,
// vanishing items, winter, the war's end) and trivia spread over the war.
#include "core/log/GameConsole.h"
#include "game/config/DravonCustomNewsRadioEntry.h"
#include "game/config/DravonCustomNewsRadioSettings.h"
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/CustomRadioProgramme.h"
#include "game/content/generator/ScenarioDraws.h"
#include "game/content/generator/ScenarioGenerator.h"

namespace CustomNewsChannels
{
// A programme opened by the war's beginning: a channel entry named
// `channelName` with the event (1, `warBeginEvent`) ending on day 1.
DravonRadioChannelEvents* OpenNewsChannel(DravonGameSetup& setup, const NameString& channelName,
                                          const NameString& warBeginEvent)
{
    DravonRadioChannelEvents* channel = AppendCustomRadioChannel(setup, channelName);
    if (channel == nullptr)
        return nullptr;
    if (DravonRadioEvent* event = AddCustomRadioEvent(*channel, 1, warBeginEvent))
        event->m_endDay = 1;
    return channel;
}

// Every entry of `entries` placed relative to [a, b]; empty elements are
// passed over.
template <typename Entry>
void PlaceEveryEntry(const ScenarioGenerator& generator, DravonRadioChannelEvents& channel,
                     const DynarrayOfPointers<Entry>& entries, i32 a, i32 b)
{
    for (const Entry* entry : entries)
    {
        if (entry != nullptr)
            PlaceNewsEntry(generator, channel, *entry, a, b);
    }
}

// One entry of `entries` picked by one MWC draw (none, and no draw, when
// the list is empty; an empty element picked gives none).
const DravonCustomNewsRadioEntry* PickOneEntry(const DravonCustomNewsRadioEntryList& entries)
{
    if (entries.IsEmpty())
        return nullptr;
    return entries[static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(entries.Size())))];
}

i32 WarDurationAsDay(const ScenarioGenerator& generator)
{
    return ClampCustomRadioDay(generator.m_warDuration);
}

// Each text once, one in each chunk of D / n days from day 0: two MWC draws
// a text, the day in its chunk and then which unused text. A war shorter
// than the list has chunks of no day: no trivia is spread then (logged).
void SpreadTrivia(const ScenarioGenerator& generator, DravonRadioChannelEvents& channel,
                  const DynarraySafe<NameString>& trivia)
{
    const u32 count = static_cast<u32>(trivia.Size());
    if (count == 0)
        return;
    const u32 chunk = generator.m_warDuration / count;
    if (chunk == 0)
    {
        GameConsole::PrintWarningMessage(
            0,
            "CUSTOM SCENARIO RADIO :: %u trivia texts do not fit a war of %u days; "
            "no trivia is broadcast",
            count, generator.m_warDuration);
        return;
    }
    Dynarray<i32> unused;
    if (!unused.SetSize(static_cast<i32>(count)))
        return;
    for (i32 i = 0; i < unused.Size(); ++i)
        unused[i] = i;
    i64 position = 0;
    while (!unused.IsEmpty())
    {
        const u32 offset = ScenarioDraws::Modulo(chunk);
        const i32 choice = static_cast<i32>(ScenarioDraws::Modulo(static_cast<u32>(unused.Size())));
        const i32 day = ClampCustomRadioDay(position + offset);
        if (DravonRadioEvent* event = AddCustomRadioEvent(channel, day, trivia[unused[choice]]))
            event->m_endDay = day;
        unused.RemoveAt(choice);
        position += chunk;
    }
}
} // namespace CustomNewsChannels

void GenerateImportantNewsChannel(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    using namespace CustomNewsChannels;
    const DravonCustomImportantNewsRadioSettings& settings =
        GetCustomRadioConfig(generator).m_customRadioImportantNewsChannel;
    DravonRadioChannelEvents* channel =
        OpenNewsChannel(setup, settings.m_channelName, settings.m_warBeginEvent);
    if (channel == nullptr)
        return;
    const i32 lastDay = WarDurationAsDay(generator);

    if (const DravonCustomNewsRadioEntry* intro = PickOneEntry(settings.m_introEvents))
        AddNewsEntryOnDay(generator, *channel, *intro, -1);
    if (generator.m_crimeSeasonPlaced)
    {
        const i32 start = generator.m_crimeSeasonStart;
        PlaceEveryEntry(generator, *channel, settings.m_crimeSeasonEvents, start,
                        ClampCustomRadioDay(static_cast<i64>(start) + generator.m_crimeSeasonLength - 1));
    }
    if (generator.m_blockingLength != 0)
    {
        const i32 start = generator.m_blockingStart;
        PlaceEveryEntry(generator, *channel, settings.m_locationsBlockedEvents, start,
                        ClampCustomRadioDay(static_cast<i64>(start) + generator.m_blockingLength - 1));
    }
    if (generator.m_lastPriceStart != 0)
    {
        PlaceEveryEntry(generator, *channel, settings.m_priceChangesEvents, generator.m_lastPriceStart,
                        generator.m_lastPriceEnd);
    }
    if (const DravonCustomNewsRadioEntry* warEnd = PickOneEntry(settings.m_warEndEvents))
        PlaceNewsEntry(generator, *channel, *warEnd, 1, lastDay);
    for (const DravonCustomRandomNewsRadioEntry* entry : settings.m_randomWarEvents)
    {
        if (entry == nullptr || entry->m_minWarDurationInDays >= generator.m_warDuration)
            continue;
        if (ScenarioDraws::Probability() <= entry->m_occuranceProbability)
            PlaceNewsEntry(generator, *channel, *entry, 1, lastDay);
    }
    FinishRadioChannel(*channel, &settings.m_soundTableEntryName);
}

void GenerateTriviaChannel(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    using namespace CustomNewsChannels;
    const DravonCustomTriviaNewsRadioSettings& settings =
        GetCustomRadioConfig(generator).m_customRadioTriviaNewsChannel;
    DravonRadioChannelEvents* channel =
        OpenNewsChannel(setup, settings.m_channelName, settings.m_warBeginEvent);
    if (channel == nullptr)
        return;

    SpreadTrivia(generator, *channel, settings.m_randomTrivia);
    if (generator.m_lastVanishingStart != 0)
    {
        PlaceEveryEntry(generator, *channel, settings.m_vanishingItemsEvents, generator.m_lastVanishingStart,
                        generator.m_lastVanishingEnd);
    }
    if (generator.m_lastPriceStart != 0)
    {
        const i32 from = generator.m_lastPriceStart;
        const i32 to = generator.m_lastPriceEnd;
        for (const DravonCustomRandomNewsRadioEntry* entry : settings.m_itemPriceChangesGlobalEvents)
        {
            if (entry == nullptr)
                continue;
            // The chance is drawn for every entry, long enough war or not.
            const float chance = ScenarioDraws::Probability();
            if (generator.m_warDuration >= entry->m_minWarDurationInDays &&
                chance <= entry->m_occuranceProbability)
                PlaceNewsEntry(generator, *channel, *entry, from, to);
        }
        for (const DravonCustomPriceChangesRadioEntriesSet& set : settings.m_itemPriceChangesEventSets)
        {
            if (set.m_bucketName != generator.m_lastPriceBucketName)
                continue;
            PlaceEveryEntry(generator, *channel, set.m_events, from, to);
            break;
        }
    }
    // Winter news needs a winter that froze: without a freezing day the
    // period (-1, 0) would put them before the war's first day.
    if (generator.m_winterEnabled && generator.m_firstFreezingDay > 0)
    {
        PlaceEveryEntry(generator, *channel, settings.m_winterEvents, generator.m_firstFreezingDay,
                        generator.m_lastFreezingDay);
    }
    PlaceEveryEntry(generator, *channel, settings.m_warEndEvents, 1, WarDurationAsDay(generator));
    FinishRadioChannel(*channel, &settings.m_soundTableEntryName);
}
