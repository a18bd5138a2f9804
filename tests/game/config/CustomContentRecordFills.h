/*
 * Fills custom content and workshop records with fixed values for tests that write them out and
 * read them back. FillCustomRadio and FillCustomScenarioTables cover different parts of one
 * configuration, and the latter calls FillDifficulty for each of its two difficulties.
 * FillWorkshopScenario builds its characters with FillWorkshopDweller, which uses SetName and
 * FillPortrait. The tests also look for some of these values in the XML text, so a changed value
 * here may need a changed expectation there.
 */
#pragma once
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/config/DravonCustomNewsRadioEntry.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentWorkshopDweller.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "game/story/visits/DravonVisitTypeInfo.h"

#include <cstring>
#include <string>

// Filled records of the custom content and workshop tests: every key away
// from its default, news lists with empty elements, portraits of awkward
// bytes.
namespace customcontenttest
{
// The entry comes from new and goes straight into a news list of pointers. Such a list may also
// hold null elements.
inline DravonCustomNewsRadioEntry* NewsEntry(const char* text, u32 mode, float min, float max, bool inDays)
{
    auto* entry = new DravonCustomNewsRadioEntry();
    entry->m_localizedEntry.Set(text);
    entry->m_occuranceMode = mode;
    entry->m_timeRange = DravonFloatRangeDef(min, max);
    entry->m_timeInDays = inDays;
    return entry;
}

// Fixes the mode, the range and the unit of time, so that calls differ in text, probability and
// days. New entries count time in days, so false is the value away from the default.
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
    // FillCustomScenarioTables sets this same key to 15 to 35, so when both fills run on one
    // configuration the later one decides.
    config.m_warDuration = DravonFloatRangeDef(20.0f, 45.5f);

    DravonCustomWeatherRadioSettings& weather = config.m_customRadioWeatherChannel;
    weather.m_channelName.Set("Weather");
    weather.m_soundTableEntryName.Set("RadioWeather");
    weather.m_lastingWinterEvent.Set("Radio/Weather/LastingCold");
    // One rule has a change of 1 and two texts, the other a change of -1 and none. Together they
    // cover a negative number and an empty inner list.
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
    // The null comes first here, in the middle of the crime season list and last in the random
    // list. A reader that drops nulls would change the size of the list or shift the elements
    // after it.
    news.m_introEvents.Add(nullptr);
    news.m_introEvents.Add(
        NewsEntry("Radio/News/Intro", DravonCustomNewsRadioEntry::kOnEventStart, 2.0f, 4.0f, true));
    news.m_crimeSeasonEvents.Add(
        NewsEntry("Radio/News/Crime", DravonCustomNewsRadioEntry::kBeforeStart, 1.0f, 3.0f, true));
    news.m_crimeSeasonEvents.Add(nullptr);
    // The range 0 to 0 is what a new entry holds, so this entry differs from a default one by its
    // text and mode.
    news.m_crimeSeasonEvents.Add(
        NewsEntry("Radio/News/CrimeEnds", DravonCustomNewsRadioEntry::kOnEventEnd, 0.0f, 0.0f, true));
    news.m_priceChangesEvents.Add(
        NewsEntry("Radio/News/Prices", DravonCustomNewsRadioEntry::kBeforeEnd, 0.1f, 0.2f, false));
    // A list with nothing but a null must come back with one element, not as an empty list.
    news.m_locationsBlockedEvents.Add(nullptr);
    news.m_warEndEvents.Add(
        NewsEntry("Radio/News/End", DravonCustomNewsRadioEntry::kNotRelated, 0.5f, 0.5f, false));
    // The XML test searches for the 25 given here as the minimum war duration.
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
    // Puts the derived entry in a list that starts with a null, so its class has to be restored
    // for an element which is not the first.
    trivia.m_itemPriceChangesGlobalEvents.Add(RandomEntry("Radio/Trivia/PricesUp", 0.9f, 30));
    // A record held by value that has its own list of pointers, again with a null, so the nesting
    // goes one level deeper than in the lists above.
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
    // The same local is used for both channels, so both fields are set again before the second
    // Add. A field left out here would repeat the first channel's value.
    music.m_channelName.Set("Music2");
    music.m_localizedEventName.Set("Radio/Music/Jazz");
    config.m_customRadioMusicChannels.Add(music);
}

// A difficulty with both kinds of visit type (and an empty element), price
// buckets and vanishing tags.
inline void FillDifficulty(DravonCustomScenarioDifficultySettings& difficulty, const char* description)
{
    // The description is the one value that differs between calls. The visit types are created
    // anew in each call, so two difficulties never share a pointer.
    difficulty.m_localizedDescription.Set(description);
    difficulty.m_availableShelterSetups.Add(NameString("Cellar"));
    difficulty.m_availableShelterSetups.Add(NameString("Attic"));
    auto* trader = new DravonVisitTypeInfo();
    trader->m_type = kVisitTypeTrader;
    trader->m_dailyPointsGain = 0.25f;
    difficulty.m_visitTypesSettings.Add(trader);
    difficulty.m_visitTypesSettings.Add(nullptr);
    // A derived type in the same list as the plain trader entry. Its daily gains exist after
    // reading only if the element is made again as its own class, which the XML test looks for by
    // name.
    auto* joining = new DravonVisitTypeDwellerJoinInfo();
    joining->m_type = kVisitTypeDweller;
    joining->m_dailyPointGainsWithDwellers.Add(0.5f);
    joining->m_dailyPointGainsWithDwellers.Add(0.125f);
    difficulty.m_visitTypesSettings.Add(joining);
    difficulty.m_enabledInWinter = true;
    difficulty.m_crimeSeasonEnabled = true;
    difficulty.m_attackDaysPercentage = DravonFloatRangeDef(0.1f, 0.2f);
    difficulty.m_attackPower = DravonFloatRangeDef(0.3f, 0.6f);
    difficulty.m_priceEventsCount = 3;
    difficulty.m_minDaysBetweenPriceEvents = 4;
    difficulty.m_priceEventDaysPercentage = DravonFloatRangeDef(0.2f, 0.9f);
    difficulty.m_priceMultiplier = DravonFloatRangeDef(1.25f, 1.5f);
    difficulty.m_priceMultiplierWinter = DravonFloatRangeDef(1.5f, 2.5f);
    // Grow's result is used as the index of the new element. The reference points into the list,
    // so the element is filled before that list grows again.
    DravonCustomScenarioPriceChangeBucketDef& bucket =
        difficulty.m_priceChangeBuckets[difficulty.m_priceChangeBuckets.Grow(1, true)];
    bucket.m_name.Set("Smokes");
    bucket.m_occurrenceProbability = 0.5f;
    bucket.m_winterOnly = true;
    bucket.m_itemNames.Add(NameString("Cigarettes"));
    difficulty.m_vanishingEventsCount = DravonFloatRangeDef(1.0f, 3.0f);
    difficulty.m_vanishingEventDaysPercentage = DravonFloatRangeDef(0.3f, 0.7f);
    DravonCustomScenarioItemVanishingSettings& vanishing =
        difficulty.m_vanishingItemTypes[difficulty.m_vanishingItemTypes.Grow(1, true)];
    vanishing.m_itemTags.Add(NameString("Food"));
    vanishing.m_itemTags.Add(NameString("Medicine"));
    vanishing.m_valuePercentageRange = DravonFloatRangeDef(0.2f, 0.4f);
}

// Every key of the configuration outside the radio away from its default:
// folders, limits, the scenario tables and the character catalogue.
inline void FillCustomScenarioTables(DravonCustomContentConfig& config)
{
    config.m_portraitsDirectory.Set("Faces");
    config.m_contentDirectory.Set("Made");
    config.m_contentExtraPath.Set("locals/Player");
    config.m_modsDirectory.Set("Mods");
    config.m_modsExtraPath.Set("locals");
    config.m_maxDwellers = 3;
    config.m_warDuration = DravonFloatRangeDef(15.0f, 35.0f);
    config.m_visitsGroupName.Set("Callers");
    config.m_locationPackName.Set("RiverPack");
    config.m_minLocationsToSelect = 4;
    config.m_minLocationsToDaysRatio = 0.125f;
    DravonCustomScenarioLocationGroupDistribution& shares =
        config.m_locationGroupDistribution[config.m_locationGroupDistribution.Grow(1, true)];
    // The two shares for wars of 15 to 25 days add up to 1: 0.75 and 0.25.
    shares.m_warDurationRange = DravonFloatRangeDef(15.0f, 25.0f);
    shares.m_groupAmounts.Add(0.75f);
    shares.m_groupAmounts.Add(0.25f);
    config.m_availableDwellerTemplates.Add(NameString("Characters/Baker"));
    config.m_temperatureSettings.m_daysBeforeWinter = 6;
    config.m_temperatureSettings.m_dailyTemperatureChange = DravonFloatRangeDef(-2.0f, 2.5f);
    config.m_temperatureSettings.m_temperatureRange = DravonFloatRangeDef(1.0f, 19.0f);
    DravonCustomScenarioWinterSettings& winter = config.m_winterSettings;
    winter.m_maxTemperature = -1;
    winter.m_startDayPercentageRange.Add(DravonFloatRangeDef(0.3f, 0.4f));
    DravonCustomScenarioWinterPowerSettings& power =
        winter.m_powerSettings[winter.m_powerSettings.Grow(1, true)];
    power.m_minTemperatureRange = DravonFloatRangeDef(-18.0f, -9.0f);
    // The two durations and the two day counts below are parallel: 4 to 7 goes with 2, and 8 to 12
    // with -3. The negative count makes sure that the sign is kept.
    power.m_duration.Add(DravonFloatRangeDef(4.0f, 7.0f));
    power.m_duration.Add(DravonFloatRangeDef(8.0f, 12.0f));
    power.m_daysToMinTemperatureByLength.Add(2);
    power.m_daysToMinTemperatureByLength.Add(-3);
    DravonCustomScenarioShelterAttacksSettings& attacks = config.m_shelterAttackSettings;
    attacks.m_calmDaysOnWarBegin = 5;
    attacks.m_calmDaysAfterCrimeOutbreak = 1;
    attacks.m_calmDaysBeforeCrimeOutbreak = 4;
    attacks.m_crimeOutbreakPowerMultiplier = 2.0f;
    attacks.m_crimeOutbreakDaysPercentage = DravonFloatRangeDef(0.1f, 0.3f);
    attacks.m_crimeOutbreakDayLimits = DravonFloatRangeDef(3.0f, 9.0f);
    DravonCustomScenarioLocationBlockingSettings& blocking = config.m_locationBlockingSettings;
    // Groups are numbers here but letters in the XML, counted from A as 0. So 3 is written as D,
    // and the 25 below as Z, the last letter.
    blocking.m_blockStartingFromGroup = 3;
    blocking.m_twoLocationsBlockedThreshold = 6;
    blocking.m_winterBlockStartingFromGroup = 25;
    blocking.m_winterBlockLocationsCountInGroup = 2;
    blocking.m_calmDaysOnWarBeginPercentage = DravonFloatRangeDef(0.05f, 0.1f);
    blocking.m_daysPercentage = DravonFloatRangeDef(0.2f, 0.3f);
    // Each Grow runs before its own FillDifficulty call, and the reference is not kept, so the
    // second Grow cannot leave a stale one behind.
    FillDifficulty(config.m_difficultySettings[config.m_difficultySettings.Grow(1, true)], "Difficulty/Easy");
    FillDifficulty(config.m_difficultySettings[config.m_difficultySettings.Grow(1, true)], "Difficulty/Hard");

    DravonCustomDwellerTemplateDef& look =
        config.m_customDwellerTemplates[config.m_customDwellerTemplates.Grow(1, true)];
    look.m_templateName.Set("Characters/Baker");
    look.m_uiTexture.m_textureName.Set("UI/Looks/Baker");
    look.m_uiTexture.m_textureTileData = Vector(1.0f, 0.0f, 4.0f, 2.0f);
    // The template is female and the portrait below male, so both names of the enumeration appear
    // in the XML.
    look.m_gender = kCustomDwellerFemale;
    DravonCustomDwellerPortraitDef& portrait =
        config.m_customDwellerPortraits[config.m_customDwellerPortraits.Grow(1, true)];
    portrait.m_eyesOpen.m_textureName.Set("UI/Portraits/Baker");
    portrait.m_eyesClosed.m_textureName.Set("UI/Portraits/Baker_Closed");
    portrait.m_gender = kCustomDwellerMale;
    portrait.m_infoPortrait = true;
    // A new pattern already holds five components, so the steps below change and remove existing
    // ones instead of adding them.
    auto* pattern = new DravonCustomDwellerPatternDef();
    pattern->m_id.Set("Brave");
    pattern->m_localizedID.Set("Patterns/Brave");
    // Relies on the order in which a new pattern creates its components: index 3 must be the
    // combat one, as the cast does not check it. This is done before the removal, while the
    // original positions still hold.
    static_cast<DravonCombatComponentConfig*>(pattern->m_components[3])->m_baseHitProbability = 0.75f;
    // A file's pattern need not hold the five a new one starts with.
    delete pattern->m_components[1];
    // The deleted pointer must leave the list, or it would be used again when the pattern is
    // written or destroyed. Four components remain.
    pattern->m_components.RemoveAt(1);
    config.m_customDwellerPatterns.Add(pattern);
    // A null after a real pattern, as in the news lists.
    config.m_customDwellerPatterns.Add(nullptr);

    config.m_workshopDirectoriesExtraPath.Set("locals");
    config.m_workshopTemporaryDirectory.Set("Staging");
    config.m_workshopPreviewFilesDirectory.Set("Previews");
    config.m_workshopScenarioTag.Set("Scenario");
    config.m_workshopScenarioPreviewFileName.Set("Scenario.jpg");
    config.m_workshopDwellerTag.Set("Character");
    config.m_workshopDwellerPreviewFileName.Set("Character.jpg");
    config.m_workshopModTag.Set("Mod");
}

// `size` portrait bytes running through every byte value, zeros and 0xFF
// included.
inline void FillPortrait(Dynarray<u8>& bytes, u32 size, u8 start)
{
    // Sizes the buffer first, since the loop assigns by index. A size of 0 leaves it empty and
    // skips the loop.
    bytes.SetSize(static_cast<i32>(size));
    for (u32 i = 0; i < size; ++i)
    {
        // Because 7 is odd, 256 steps in a row give each byte value once before the pattern
        // repeats. With start 9 the bytes run 9, 16, 23, reach 0 at index 145 and 0xFF at index
        // 218. Portraits shorter than 256 bytes hold just a part of the values.
        bytes[static_cast<i32>(i)] = static_cast<u8>(start + i * 7u);
    }
}

// Stores the name as 16-bit units with a closing zero, so Ada takes four elements and an empty
// name takes one. The old name is freed first, as the units are appended. The input must end with
// a zero.
inline void SetName(DravonCustomContentBase& content, const char16_t* name)
{
    content.m_name.Free();
    for (const char16_t* unit = name; *unit != 0; ++unit)
    {
        content.m_name.Add(static_cast<u16>(*unit));
    }
    content.m_name.Add(0);
}

// The portrait size and start are parameters, so that packages in one scenario can carry different
// bytes.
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
    // The name mixes plain letters with one above 0xFF, which would be damaged if the units were
    // cut to bytes.
    SetName(package.m_scenario, u"Long winter \u017Cycie");
    package.m_scenario.m_warDurationInDays = 36;
    // 70000 does not fit in 16 bits, whose limit is 65535, so a size stored that short would be
    // caught. The 0 and the 1 cover the smallest buffers.
    const u32 portraitSizes[] = {70000, 0, 1};
    const char16_t* names[] = {u"Ada", u"Bo", u"\u0106ma"};
    // The start bytes are 0, 50 and 100, so the single byte of the third portrait is 100. The
    // scenario's GUID list and the list of packages are filled in the same order, which keeps
    // entry i of one matched to entry i of the other.
    for (int i = 0; i < 3; ++i)
    {
        DravonCustomContentWorkshopDweller dweller;
        FillWorkshopDweller(dweller, names[i], portraitSizes[i], static_cast<u8>(i * 50));
        package.m_scenario.m_customDwellerGuids.Add(dweller.m_dweller.m_contentGUID);
        package.m_customDwellers.Add(dweller);
    }
}
} // namespace customcontenttest
