#pragma once
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "game/config/DravonCustomNewsRadioEntry.h"
#include "game/content/DravonCustomContentConfig.h"

#include <cstring>
#include <string>

// Filled records of the custom content and workshop tests: every key away
// from its default, news lists with empty elements, portraits of awkward
// bytes.
namespace customcontenttest
{
inline DravonCustomNewsRadioEntry* NewsEntry(const char* text, u32 mode, float min, float max, bool inDays)
{
    auto* entry = new DravonCustomNewsRadioEntry();
    entry->m_localizedEntry.Set(text);
    entry->m_occuranceMode = mode;
    entry->m_timeRange = DravonFloatRangeDef(min, max);
    entry->m_timeInDays = inDays;
    return entry;
}

inline DravonCustomRandomNewsRadioEntry* RandomEntry(const char* text, float probability, u32 minDays)
{
    auto* entry = new DravonCustomRandomNewsRadioEntry();
    entry->m_localizedEntry.Set(text);
    entry->m_occuranceMode = DravonCustomNewsRadioEntry::kNotRelated;
    entry->m_timeRange = DravonFloatRangeDef(0.25f, 0.75f);
    entry->m_timeInDays = false;
    entry->m_occuranceProbability = probability;
    entry->m_minWarDurationInDays = minDays;
    return entry;
}

// Every radio record of the custom content configuration, with an empty
// element first, in the middle and last in the news lists.
inline void FillCustomRadio(DravonCustomContentConfig& config)
{
    config.m_warDuration = DravonFloatRangeDef(20.0f, 45.5f);

    DravonCustomWeatherRadioSettings& weather = config.m_customRadioWeatherChannel;
    weather.m_channelName.Set("Weather");
    weather.m_soundTableEntryName.Set("RadioWeather");
    weather.m_lastingWinterEvent.Set("Radio/Weather/LastingCold");
    DravonCustomWeatherRadioEntry rising;
    rising.m_temperatureChange = 1;
    rising.m_temperatureRange = DravonFloatRangeDef(-5.0f, 10.0f);
    rising.m_localizedEntries.Add(NameString("Radio/Weather/Warmer1"));
    rising.m_localizedEntries.Add(NameString("Radio/Weather/Warmer2"));
    weather.m_eventRules.Add(rising);
    DravonCustomWeatherRadioEntry falling;
    falling.m_temperatureChange = -1;
    falling.m_temperatureRange = DravonFloatRangeDef(-30.0f, 0.0f);
    weather.m_eventRules.Add(falling);

    DravonCustomImportantNewsRadioSettings& news = config.m_customRadioImportantNewsChannel;
    news.m_channelName.Set("News");
    news.m_soundTableEntryName.Set("RadioNews");
    news.m_warBeginEvent.Set("Radio/News/WarBegins");
    news.m_introEvents.Add(nullptr);
    news.m_introEvents.Add(
        NewsEntry("Radio/News/Intro", DravonCustomNewsRadioEntry::kOnEventStart, 2.0f, 4.0f, true));
    news.m_crimeSeasonEvents.Add(
        NewsEntry("Radio/News/Crime", DravonCustomNewsRadioEntry::kBeforeStart, 1.0f, 3.0f, true));
    news.m_crimeSeasonEvents.Add(nullptr);
    news.m_crimeSeasonEvents.Add(
        NewsEntry("Radio/News/CrimeEnds", DravonCustomNewsRadioEntry::kOnEventEnd, 0.0f, 0.0f, true));
    news.m_priceChangesEvents.Add(
        NewsEntry("Radio/News/Prices", DravonCustomNewsRadioEntry::kBeforeEnd, 0.1f, 0.2f, false));
    news.m_locationsBlockedEvents.Add(nullptr);
    news.m_warEndEvents.Add(
        NewsEntry("Radio/News/End", DravonCustomNewsRadioEntry::kNotRelated, 0.5f, 0.5f, false));
    news.m_randomWarEvents.Add(RandomEntry("Radio/News/Random1", 0.5f, 25));
    news.m_randomWarEvents.Add(nullptr);

    DravonCustomTriviaNewsRadioSettings& trivia = config.m_customRadioTriviaNewsChannel;
    trivia.m_channelName.Set("Trivia");
    trivia.m_soundTableEntryName.Set("RadioTrivia");
    trivia.m_warBeginEvent.Set("Radio/Trivia/WarBegins");
    trivia.m_randomTrivia.Add(NameString("Radio/Trivia/1"));
    trivia.m_randomTrivia.Add(NameString("Radio/Trivia/2"));
    trivia.m_vanishingItemsEvents.Add(
        NewsEntry("Radio/Trivia/Vanish", DravonCustomNewsRadioEntry::kOnEventStart, 0.0f, 1.0f, true));
    trivia.m_itemPriceChangesGlobalEvents.Add(nullptr);
    trivia.m_itemPriceChangesGlobalEvents.Add(RandomEntry("Radio/Trivia/PricesUp", 0.9f, 30));
    DravonCustomPriceChangesRadioEntriesSet bucket;
    bucket.m_bucketName.Set("Food");
    bucket.m_events.Add(
        NewsEntry("Radio/Trivia/FoodPrices", DravonCustomNewsRadioEntry::kBeforeEnd, 1.0f, 2.0f, true));
    bucket.m_events.Add(nullptr);
    trivia.m_itemPriceChangesEventSets.Add(bucket);
    trivia.m_winterEvents.Add(
        NewsEntry("Radio/Trivia/Winter", DravonCustomNewsRadioEntry::kOnEventEnd, 0.0f, 0.0f, true));
    trivia.m_warEndEvents.Add(nullptr);

    DravonCustomMusicRadioSettings music;
    music.m_channelName.Set("Music1");
    music.m_localizedEventName.Set("Radio/Music/Classic");
    config.m_customRadioMusicChannels.Add(music);
    music.m_channelName.Set("Music2");
    music.m_localizedEventName.Set("Radio/Music/Jazz");
    config.m_customRadioMusicChannels.Add(music);
}

// `size` portrait bytes running through every byte value, zeros and 0xFF
// included.
inline void FillPortrait(Dynarray<u8>& bytes, u32 size, u8 start)
{
    bytes.SetSize(static_cast<i32>(size));
    for (u32 i = 0; i < size; ++i)
    {
        bytes[static_cast<i32>(i)] = static_cast<u8>(start + i * 7u);
    }
}

inline void SetName(DravonCustomContentBase& content, const char16_t* name)
{
    content.m_name.Free();
    for (const char16_t* unit = name; *unit != 0; ++unit)
    {
        content.m_name.Add(static_cast<u16>(*unit));
    }
    content.m_name.Add(0);
}

inline void FillWorkshopDweller(DravonCustomContentWorkshopDweller& package, const char16_t* name,
                                u32 portraitSize, u8 portraitStart)
{
    SetName(package.m_dweller, name);
    package.m_dweller.m_gender = 1;
    package.m_dweller.m_patternName.Set("Pattern_Cautious");
    package.m_dweller.m_templateName.Set("CustomDweller_Female");
    FillPortrait(package.m_portraitTextureBuf, portraitSize, portraitStart);
}

// A scenario with three characters: a large portrait, none, and one byte.
inline void FillWorkshopScenario(DravonCustomContentWorkshopScenario& package)
{
    SetName(package.m_scenario, u"Long winter \u017Cycie");
    package.m_scenario.m_warDurationInDays = 36;
    const u32 portraitSizes[] = {70000, 0, 1};
    const char16_t* names[] = {u"Ada", u"Bo", u"\u0106ma"};
    for (int i = 0; i < 3; ++i)
    {
        DravonCustomContentWorkshopDweller dweller;
        FillWorkshopDweller(dweller, names[i], portraitSizes[i], static_cast<u8>(i * 50));
        package.m_scenario.m_customDwellerGuids.Add(dweller.m_dweller.m_contentGUID);
        package.m_customDwellers.Add(dweller);
    }
}
} // namespace customcontenttest
