/*
 * Places single news entries on a bare DravonRadioChannelEvents, then runs whole generator steps
 * on m_setup, checking days, order and the draws taken from the LCG and MWC generators.
 * PlaceNewsEntry and AddNewsEntryOnDay turn an entry into an event with a start day;
 * FinishRadioChannel sorts such events and stretches their ends, so it has to come after the last
 * event is added. The missing-channel fixture swaps the shared radio configuration for its own and
 * puts it back afterwards. The closing test checks rules that must hold for each seed instead of
 * exact days.
 */
#include "CustomRadioTestSupport.h"

#include "game/config/DravonRadioConfig.h"

#include <utility>

// The custom radio's shared placements, finishing a channel, the music
// channels, the channels left empty, and the five steps together.
namespace customradiotest
{
namespace
{
using Mode = DravonCustomNewsRadioEntry::OccuranceMode;

using CustomRadioPlacement = CustomRadioTest;

TEST_F(CustomRadioPlacement, FinishingSortsByDaysAndStretchesEachEndToTheDayBeforeTheNext)
{
    DravonRadioChannelEvents channel;
    for (const Broadcast& event : std::vector<Broadcast>{
             {9, 9, "Ninth"}, {15, 0, "Last"}, {4, 12, "FourLong"}, {1, 1, "First"}, {4, 5, "FourShort"}})
    {
        // The end day is written through the returned pointer at once, before another event is
        // added to the channel.
        AddCustomRadioEvent(channel, event.start, N(event.text.c_str()))->m_endDay = event.end;
    }
    const NameString hiss = N("RadioHiss");
    // The two events of day 4 are ordered by their ends, 5 before 12. First is stretched from 1 to
    // 3 and Ninth from 9 to 14, while FourLong keeps its 12 although Ninth starts on day 9.
    FinishRadioChannel(channel, &hiss);

    // Ends already later than the next start stay; the last end is kept.
    EXPECT_EQ(
        Broadcasts(channel),
        (std::vector<Broadcast>{
            {1, 3, "First"}, {4, 5, "FourShort"}, {4, 12, "FourLong"}, {9, 14, "Ninth"}, {15, 0, "Last"}}));
    for (const DravonRadioEvent& event : channel.m_events)
        EXPECT_EQ(event.m_soundTableEntryName, hiss);

    // Without a sound entry the events keep theirs; a long reversed list
    // sorts whole.
    DravonRadioChannelEvents reversed;
    for (i32 day = 60; day >= 1; --day)
        AddCustomRadioEvent(reversed, day, N("Daily"))->m_soundTableEntryName = N("Own");
    FinishRadioChannel(reversed, nullptr);
    for (i32 i = 0; i < reversed.m_events.Size(); ++i)
    {
        EXPECT_EQ(reversed.m_events[i].m_startDay, i + 1);
        // Each day's event ends on its own day, since the next one starts a day later. Day 60 has
        // no follower, so its end stays at the 0 it was created with.
        EXPECT_EQ(reversed.m_events[i].m_endDay, i + 1 < 60 ? i + 1 : 0);
        EXPECT_EQ(reversed.m_events[i].m_soundTableEntryName, N("Own"));
    }

    DravonRadioChannelEvents empty;
    // A channel without events has no last event to look at; finishing it must leave it empty.
    FinishRadioChannel(empty, &hiss);
    EXPECT_TRUE(empty.m_events.IsEmpty());
}

TEST_F(CustomRadioPlacement, EachOccurrenceModePlacesItsDayAndDropsOffsetsThatDoNotFit)
{
    struct Case
    {
        // A plain number, not the enum type, so that a value outside the known modes can be tried.
        u32 mode;
        float offset;
        i32 day; // -1: no event
    };
    // The period is days 10 to 14: five days long.
    const Case cases[] = {
        {Mode::kOnEventStart, 9.0f, 10}, // an offset never moves the start
        {Mode::kOnEventEnd, 9.0f, 14},   //
        {Mode::kBeforeStart, 3.0f, 7},   //
        {Mode::kBeforeStart, 10.0f, 0},  // day 0 is still a day
        {Mode::kBeforeStart, 11.0f, -1}, // before day 0
        {Mode::kBeforeEnd, 4.0f, 10},    //
        {Mode::kBeforeEnd, 5.0f, -1},    // as long as the period
        {Mode::kNotRelated, 4.0f, 14},   //
        {Mode::kNotRelated, 5.0f, -1},   // past the period's end
        {7u, 2.0f, 14},                  // an unknown mode is the end
    };
    // Worked days for the period 10 to 14: three before the start is 7, four before the end is 10,
    // and four after the start is 14. An offset of 5 reaches day 9 from the end or day 15 from the
    // start, both outside the period, so no event is made.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " offset " << c.offset);
        DravonRadioChannelEvents channel;
        // Equal bounds fix the offset's value, yet whole days still take their draw, as the
        // counter below shows.
        DravonCustomNewsRadioEntry* entry = News("Bulletin", c.mode, c.offset, c.offset);
        const DrawCounter draws;
        PlaceNewsEntry(m_generator, channel, *entry, 10, 14);
        // This entry was never put into a list, so the test deletes it itself. The channel is read
        // afterwards and must hold the text on its own.
        delete entry;

        // The offset is drawn whatever the mode.
        EXPECT_EQ(draws.Mwc(), 1);
        EXPECT_EQ(draws.Lcg(), 0);
        if (c.day < 0)
            EXPECT_TRUE(channel.m_events.IsEmpty());
        else
            EXPECT_EQ(Broadcasts(channel), (std::vector<Broadcast>{{c.day, c.day, "Bulletin"}}));
    }
}

TEST_F(CustomRadioPlacement, OffsetsComeFromDaysOrFromAShareOfTheWar)
{
    m_generator.m_warDuration = 20;
    DravonCustomNewsRadioEntryList entries;
    // Half of a 20-day war: 10 days, from one LCG draw.
    entries.Add(News("Share", Mode::kNotRelated, 0.5f, 0.5f, false));
    // Reversed days: the lower end, and no draw.
    entries.Add(News("Reversed", Mode::kNotRelated, 5.0f, 2.0f));
    // Whole days from one MWC draw.
    entries.Add(News("Ranged", Mode::kNotRelated, 2.0f, 4.0f));

    struct Expected
    {
        int lcg;
        int mwc;
        // Left empty where the day depends on the draw; the test then checks a range of days.
        std::vector<i32> days;
    };
    // The period starts on day 1, so the share lands on 1 + 10 = 11 and the reversed range on 1 +
    // 5 = 6. Ranged may land on 3, 4 or 5. The share takes its LCG draw although both of its
    // bounds are equal.
    const Expected expected[] = {{1, 0, {11}}, {0, 0, {6}}, {0, 1, {}}};
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        SCOPED_TRACE(entries[i]->m_localizedEntry.c_str());
        DravonRadioChannelEvents channel;
        const DrawCounter draws;
        PlaceNewsEntry(m_generator, channel, *entries[i], 1, 20);
        EXPECT_EQ(draws.Lcg(), expected[i].lcg);
        EXPECT_EQ(draws.Mwc(), expected[i].mwc);
        if (!expected[i].days.empty())
            EXPECT_EQ(DaysOf(channel, entries[i]->m_localizedEntry.c_str()), expected[i].days);
        else
        {
            ASSERT_EQ(channel.m_events.Size(), 1);
            EXPECT_GE(channel.m_events[0].m_startDay, 3);
            EXPECT_LE(channel.m_events[0].m_startDay, 5);
        }
    }
}

TEST_F(CustomRadioPlacement, ANewsEntryOnAGivenDayTakesNoDrawAndANegativeDayDrawsOne)
{
    DravonCustomNewsRadioEntry* entry = News("Intro", Mode::kOnEventStart, 3.0f, 3.0f);
    DravonRadioChannelEvents channel;

    DrawCounter draws;
    // A given day overrides the entry's offset, which is why nothing is drawn. With -1 the offset
    // itself becomes the day: 3, not 1 + 3.
    AddNewsEntryOnDay(m_generator, channel, *entry, 7);
    EXPECT_EQ(draws.Mwc(), 0);
    AddNewsEntryOnDay(m_generator, channel, *entry, -1);
    EXPECT_EQ(draws.Mwc(), 1);
    EXPECT_EQ(draws.Lcg(), 0);
    delete entry;

    // The events stand in the order they were added, day 7 before day 3, because nothing has
    // finished this channel. Each ends on the day it starts.
    EXPECT_EQ(Broadcasts(channel), (std::vector<Broadcast>{{7, 7, "Intro"}, {3, 3, "Intro"}}));
    EXPECT_EQ(channel.m_events[0].m_eventAfterListen, DravonRadioEvent().m_eventAfterListen);
}

TEST_F(CustomRadioPlacement, MusicChannelsPlayOneEventPastTheLongestWarWithoutASound)
{
    // For a longest war of 30.7 days the tune runs from day 1 to day 40, so no war in this range
    // outlasts it.
    m_config.m_warDuration = DravonFloatRangeDef(10.0f, 30.7f);
    for (const char* name : {"MusicOne", "MusicTwo"})
    {
        DravonCustomMusicRadioSettings& music =
            m_config.m_customRadioMusicChannels[m_config.m_customRadioMusicChannels.Grow(1, true)];
        music.m_channelName = N(name);
        // The joined string is a temporary that lives until the end of this statement, so N must
        // be called on its characters right here.
        music.m_localizedEventName = N((std::string(name) + "Tune").c_str());
    }
    // Music takes nothing from either generator, so adding a music channel does not shift the
    // random results of other steps.
    const DrawCounter draws;
    GenerateMusicChannels(m_generator, m_setup);

    EXPECT_EQ(draws.Lcg(), 0);
    EXPECT_EQ(draws.Mwc(), 0);
    ASSERT_EQ(m_setup.GetRadioChannelEvents().Size(), 2);
    EXPECT_EQ(Broadcasts(Channel("MusicOne")), (std::vector<Broadcast>{{1, 40, "MusicOneTune"}}));
    EXPECT_EQ(Broadcasts(Channel("MusicTwo")), (std::vector<Broadcast>{{1, 40, "MusicTwoTune"}}));
    EXPECT_TRUE(Channel("MusicOne").m_events[0].m_soundTableEntryName.IsEmpty());
}

// The radio configuration's channels replaced by the test's, and put back.
class CustomRadioMissingChannels : public CustomRadioTest
{
protected:
    void SetUp() override
    {
        CustomRadioTest::SetUp();
        // The test below expects three channels in total, so it depends on this move leaving the
        // configuration's array empty.
        m_savedChannels = std::move(GetDravonRadioConfig().m_fmChannels);
    }
    void TearDown() override
    {
        // The configuration is shared beyond this fixture. Restoring it in TearDown also covers a
        // failed ASSERT, which leaves the test body early.
        GetDravonRadioConfig().m_fmChannels = std::move(m_savedChannels);
        CustomRadioTest::TearDown();
    }
    void AddConfiguredChannel(const char* name)
    {
        DynarraySafe<DravonRadioChannel>& channels = GetDravonRadioConfig().m_fmChannels;
        channels[channels.Grow(1, true)].m_name = N(name);
    }

    DynarraySafe<DravonRadioChannel> m_savedChannels;
};

TEST_F(CustomRadioMissingChannels, EveryConfiguredChannelGetsOneEntryAndGeneratedOnesAreKept)
{
    for (const char* name : {"Static", "Weather", "Folk"})
        AddConfiguredChannel(name);
    // Weather already has an event before the missing channels are added, so the test can tell a
    // kept channel from one that was replaced or doubled.
    AddCustomRadioEvent(*AppendCustomRadioChannel(m_setup, N("Weather")), 1, N("Sunny"));

    AddMissingChannels(m_generator, m_setup);
    // The second call finds each configured name present and must add nothing; otherwise the size
    // below would exceed three.
    AddMissingChannels(m_generator, m_setup);

    const DynarraySafe<DravonRadioChannelEvents>& programme = m_setup.GetRadioChannelEvents();
    ASSERT_EQ(programme.Size(), 3);
    // The generated channel keeps its place at the front, and the missing ones follow in
    // configuration order. Sunny still ends on day 0 because adding missing channels does not
    // finish the existing ones.
    EXPECT_EQ(programme[0].m_channelName, N("Weather"));
    EXPECT_EQ(Broadcasts(programme[0]), (std::vector<Broadcast>{{1, 0, "Sunny"}}));
    EXPECT_EQ(programme[1].m_channelName, N("Static"));
    EXPECT_EQ(programme[2].m_channelName, N("Folk"));
    EXPECT_TRUE(programme[1].m_events.IsEmpty());
    EXPECT_TRUE(programme[2].m_events.IsEmpty());
}

// A configuration that uses every part of the three generated news and
// weather channels.
void FillBusyRadio(DravonCustomContentConfig& config)
{
    DravonCustomWeatherRadioSettings& weather = config.m_customRadioWeatherChannel;
    weather.m_channelName = N("Weather");
    weather.m_soundTableEntryName = N("WeatherHiss");
    weather.m_lastingWinterEvent = N("LongCold");
    struct Rule
    {
        i32 change;
        float lo;
        float hi;
        std::vector<const char*> texts;
    };
    // The first two ranges cover the -12 to 12 degrees used by the test below, so a rising or
    // falling day matches one of them and also one of the last two rules. That makes several
    // broadcasts on one day likely.
    for (const Rule& source : std::vector<Rule>{{1, -30.0f, 30.0f, {"Warmer", "Milder"}},
                                                {-1, -30.0f, 30.0f, {"Colder"}},
                                                {0, -30.0f, 0.0f, {"Frost", "Ice", "Snow"}},
                                                {0, 0.0f, 30.0f, {"Fair"}}})
    {
        DravonCustomWeatherRadioEntry& rule = weather.m_eventRules[weather.m_eventRules.Grow(1, true)];
        rule.m_temperatureChange = source.change;
        rule.m_temperatureRange = DravonFloatRangeDef(source.lo, source.hi);
        for (const char* text : source.texts)
            rule.m_localizedEntries.Add(N(text));
    }

    DravonCustomImportantNewsRadioSettings& news = config.m_customRadioImportantNewsChannel;
    news.m_channelName = N("News");
    news.m_soundTableEntryName = N("NewsHiss");
    news.m_warBeginEvent = N("WarBegins");
    // The false makes the offsets shares of the war instead of days: here from the war's beginning
    // up to three tenths of its length.
    news.m_introEvents.Add(News("Intro", Mode::kOnEventStart, 0.0f, 0.3f, false));
    news.m_crimeSeasonEvents.Add(News("CrimeSoon", Mode::kBeforeStart, 1.0f, 3.0f));
    news.m_crimeSeasonEvents.Add(News("CrimeOver", Mode::kOnEventEnd, 0.0f, 0.0f));
    news.m_locationsBlockedEvents.Add(News("Roadblocks", Mode::kNotRelated, 0.0f, 2.0f));
    news.m_priceChangesEvents.Add(News("Prices", Mode::kBeforeEnd, 0.0f, 0.2f, false));
    news.m_warEndEvents.Add(News("PeaceTalks", Mode::kBeforeEnd, 1.0f, 6.0f));
    news.m_randomWarEvents.Add(RandomNews("Rumour", Mode::kNotRelated, 9.0f, 0.5f, 5));

    DravonCustomTriviaNewsRadioSettings& trivia = config.m_customRadioTriviaNewsChannel;
    trivia.m_channelName = N("Trivia");
    trivia.m_soundTableEntryName = N("TriviaHiss");
    trivia.m_warBeginEvent = N("Welcome");
    for (const char* text : {"Birds", "Rivers", "Bridges", "Songs", "Bread"})
        trivia.m_randomTrivia.Add(N(text));
    trivia.m_vanishingItemsEvents.Add(News("Shortage", Mode::kOnEventStart, 0.0f, 0.0f));
    trivia.m_itemPriceChangesGlobalEvents.Add(RandomNews("Market", Mode::kNotRelated, 1.0f, 0.7f, 10));
    trivia.m_winterEvents.Add(News("WinterTip", Mode::kBeforeEnd, 0.0f, 4.0f));
    trivia.m_warEndEvents.Add(News("Farewell", Mode::kOnEventEnd, 0.0f, 0.0f));
}

TEST_F(CustomRadioPlacement, EveryGeneratedChannelRunsEachEventAtLeastToTheDayBeforeTheNext)
{
    FillBusyRadio(m_config);
    for (u32 seed = 1; seed <= 25; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Seed(seed);
        // Channels of the previous seed have to go first, so that the lookups by name below find
        // the ones generated in this round.
        m_setup.Clear();
        ScenarioGenerator& generator = m_generator;
        // Seeds 1 to 25 give wars of 19 to 43 days. Even the shortest leaves chunks of three days
        // for the five trivia texts.
        generator.m_warDuration = 18 + seed;
        generator.m_winterEnabled = true;
        generator.m_firstFreezingDay = 6;
        generator.m_lastFreezingDay = 11;
        // The crime season is placed for even seeds, and the blocking has length 0 when the seed
        // divides by 3. Together they cover both events, either one alone, and neither, as for
        // seed 3.
        generator.m_crimeSeasonPlaced = seed % 2 == 0;
        generator.m_crimeSeasonStart = 13;
        generator.m_crimeSeasonLength = 3;
        generator.m_blockingStart = 2;
        generator.m_blockingLength = static_cast<i32>(seed % 3);
        generator.m_lastPriceStart = 4;
        generator.m_lastPriceEnd = 9;
        generator.m_lastVanishingStart = 3;
        generator.m_lastVanishingEnd = 7;
        // A wandering curve through freezing and mild days.
        std::vector<float> curve;
        // The curve needs a value for day 0 and for the day after the war as well, so it holds two
        // more entries than the war has days. Each is 0 to 24 less 12, hence -12 to 12 degrees.
        for (u32 day = 0; day <= generator.m_warDuration + 1; ++day)
            curve.push_back(static_cast<float>(static_cast<i32>(RandomLCG() % 25u)) - 12.0f);
        Curve(curve);

        GenerateWeatherChannel(generator, m_setup);
        GenerateImportantNewsChannel(generator, m_setup);
        GenerateTriviaChannel(generator, m_setup);

        for (const char* name : {"Weather", "News", "Trivia"})
        {
            SCOPED_TRACE(name);
            const DravonRadioChannelEvents& channel = Channel(name);
            // An empty channel would pass the loop below unchecked, and the weather check at the
            // end indexes the last event.
            ASSERT_FALSE(channel.m_events.IsEmpty());
            const NameString sound = N((std::string(name) + "Hiss").c_str());
            for (i32 i = 0; i < channel.m_events.Size(); ++i)
            {
                const DravonRadioEvent& event = channel.m_events[i];
                EXPECT_EQ(event.m_soundTableEntryName, sound);
                if (i + 1 == channel.m_events.Size())
                    continue;
                const DravonRadioEvent& next = channel.m_events[i + 1];
                // Events must come sorted by start day and, within one day, by end day.
                EXPECT_TRUE(event.m_startDay < next.m_startDay ||
                            (event.m_startDay == next.m_startDay && event.m_endDay <= next.m_endDay))
                    << i;
                // No gap may open between two broadcasts, but overlap is allowed. Two events on
                // day 3 pass when the first ends on day 2, since 2 is not below 3 - 1.
                EXPECT_GE(event.m_endDay, next.m_startDay - 1) << i;
            }
        }
        // The weather channel's last broadcast lasts to the day after the war.
        const DynarraySafe<DravonRadioEvent>& weather = Channel("Weather").m_events;
        // Only the weather channel is held to this; the last event of the news and trivia channels
        // may end earlier.
        EXPECT_EQ(weather[weather.Size() - 1].m_endDay, static_cast<i32>(generator.m_warDuration) + 1);
    }
}
} // namespace
} // namespace customradiotest
