/*
 * Runs one channel generator at a time and compares what it broadcasts, on which days and, in some
 * tests, after how many random draws. Each fixture names its channel's settings in m_config during
 * SetUp; a test then adds rules or news, sets m_generator fields, and calls Generate(), which
 * returns the finished channel out of m_setup. Results are compared as start day, end day and
 * text, or through Schedule as day and text where several events can share a day. Channels stay in
 * m_setup between runs: the news and trivia Generate() free them first, while the weather tests
 * free them by hand before generating again.
 */
#include "CustomRadioTestSupport.h"

#include "support/LogCapture.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

// The weather, important-news and trivia channels of a custom war, each on
// a generator state set by the test.
namespace customradiotest
{
namespace
{
using Mode = DravonCustomNewsRadioEntry::OccuranceMode;

// The (start day, text) pairs of a channel, in day then text order: events
// of one day keep no fixed order.
std::vector<std::pair<i32, std::string>> Schedule(const DravonRadioChannelEvents& channel)
{
    std::vector<std::pair<i32, std::string>> out;
    // The end day is dropped here, so a test that compares through Schedule says nothing about how
    // long a broadcast lasts.
    for (const Broadcast& broadcast : Broadcasts(channel))
        out.emplace_back(broadcast.start, broadcast.text);
    std::sort(out.begin(), out.end());
    return out;
}

// With no rule added, the lasting cold text is the only thing this fixture's channel can
// broadcast; the lasting cold test relies on that.
class CustomWeatherChannel : public CustomRadioTest
{
protected:
    void SetUp() override
    {
        CustomRadioTest::SetUp();
        m_weather().m_channelName = N("Weather");
        m_weather().m_soundTableEntryName = N("Wind");
        m_weather().m_lastingWinterEvent = N("LongCold");
    }
    DravonCustomWeatherRadioSettings& m_weather() { return m_config.m_customRadioWeatherChannel; }
    // A rule matches a day whose temperature lies in lo up to but not including hi. A change of 1
    // asks for a rise since the day before, -1 for a fall, and 0 takes either or none.
    void AddRule(i32 change, float lo, float hi, std::initializer_list<const char*> texts)
    {
        DynarraySafe<DravonCustomWeatherRadioEntry>& rules = m_weather().m_eventRules;
        // Grow appends one element and returns its index, so the reference is taken from the array
        // after it has grown.
        DravonCustomWeatherRadioEntry& rule = rules[rules.Grow(1, true)];
        rule.m_temperatureChange = change;
        rule.m_temperatureRange = DravonFloatRangeDef(lo, hi);
        for (const char* text : texts)
            rule.m_localizedEntries.Add(N(text));
    }
    // A war of `days.size()` days with those temperatures, mild before
    // and after.
    void War(const std::vector<float>& days)
    {
        // Index 0 is the day before the war, so days[i] becomes the temperature of day i + 1. At
        // 20 degrees the padding lies outside the lasting cold range, and a cooler first day
        // counts as a fall.
        std::vector<float> curve{20.0f};
        curve.insert(curve.end(), days.begin(), days.end());
        curve.push_back(20.0f);
        Curve(curve);
        // The two padding days are not counted: ten temperatures give war days 1 to 10, and day 11
        // is the day after the war, on which the last weather broadcast ends.
        m_generator.m_warDuration = static_cast<u32>(days.size());
    }
    const DravonRadioChannelEvents& Generate()
    {
        // Nothing is freed here, so a test that generates a second time has to free the channel
        // events first.
        GenerateWeatherChannel(m_generator, m_setup);
        return Channel("Weather");
    }
};

TEST_F(CustomWeatherChannel, TwoRulesMatchingOneDayBothBroadcastTheSecondClosingTheFirst)
{
    AddRule(1, 0.0f, 5.0f, {"Thaw"});      // rising only: not on a falling day
    AddRule(-1, 0.0f, 5.0f, {"ColdSnap"}); // falling only
    AddRule(0, 0.0f, 5.0f, {"Frost"});     // either way
    AddRule(0, 2.0f, 3.0f, {});            // no texts: never
    AddRule(0, 5.0f, 9.0f, {"Cool"});      // the top of a range is outside it
    // Only days 3 and 4 lie in a rule's range. The exact 5 degrees of day 4 is past the end of
    // Thaw and Frost but is the first value of Cool, so both edges are tested by one day.
    War({20, 20, 2, 5, 20, 20, 20, 20, 20, 20});

    // ColdSnap ends on day 2, before its own start, because Frost starts on the same day 3 and
    // closes it to the day before. Cool has no follower and lasts to day 11, the day after a
    // ten-day war.
    const DravonRadioChannelEvents& channel = Generate();

    // Day 3 falls to 2 degrees: two rules speak, the second closing the
    // first the day before; day 4 (5 degrees, rising) only "Cool" matches.
    EXPECT_EQ(Broadcasts(channel),
              (std::vector<Broadcast>{{3, 2, "ColdSnap"}, {3, 3, "Frost"}, {4, 11, "Cool"}}));
    for (const DravonRadioEvent& event : channel.m_events)
        EXPECT_EQ(event.m_soundTableEntryName, N("Wind"));
}

TEST_F(CustomWeatherChannel, AKeptMatchingRuleSpeaksAgainOnTheSixthDayWithAnotherText)
{
    // The temperature falls from 20 to 12 on day 1 and then stays put, so a rule with change 0
    // keeps matching. It speaks on days 1, 6 and 11, and the last broadcast ends on day 13, the
    // day after the war.
    War(std::vector<float>(12, 12.0f));
    AddRule(0, 10.0f, 20.0f, {"MildA", "MildB", "MildC"});
    // The choice of text is random but the days are not: the same three periods must come out for
    // each seed.
    for (u32 seed = 1; seed <= 10; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Seed(seed);
        m_setup.GetRadioChannelEvents().Free();
        const std::vector<Broadcast> broadcasts = Broadcasts(Generate());
        ASSERT_EQ(broadcasts.size(), 3u);
        EXPECT_EQ(broadcasts[0].start, 1);
        EXPECT_EQ(broadcasts[0].end, 5);
        EXPECT_EQ(broadcasts[1].start, 6);
        EXPECT_EQ(broadcasts[1].end, 10);
        EXPECT_EQ(broadcasts[2].start, 11);
        EXPECT_EQ(broadcasts[2].end, 13);
        // Only neighbouring broadcasts must differ; the first and the third may carry the same
        // text.
        EXPECT_NE(broadcasts[0].text, broadcasts[1].text);
        EXPECT_NE(broadcasts[1].text, broadcasts[2].text);
    }
}

TEST_F(CustomWeatherChannel, ARepeatWithOneTextKeepsItAndAStuckGeneratorStillFindsAnother)
{
    War(std::vector<float>(12, 12.0f));
    AddRule(0, 10.0f, 20.0f, {"Mild"});
    EXPECT_EQ(Broadcasts(Generate()),
              (std::vector<Broadcast>{{1, 5, "Mild"}, {6, 10, "Mild"}, {11, 13, "Mild"}}));

    // A generator in its zero state gives 0 for ever: the search for
    // another text must still end.
    m_setup.GetRadioChannelEvents().Free();
    // The search for another text needs a second one to find; with Mild alone the repeat simply
    // keeps it.
    m_weather().m_eventRules[0].m_localizedEntries.Add(N("Soft"));
    SeedRandomMWC(0, 0);
    // A draw of 0 points at Mild each time. Day 1 takes it, day 6 may not repeat it and ends up
    // with Soft, and on day 11 Mild is allowed again because the text before it was Soft.
    EXPECT_EQ(Broadcasts(Generate()),
              (std::vector<Broadcast>{{1, 5, "Mild"}, {6, 10, "Soft"}, {11, 13, "Mild"}}));
}

TEST_F(CustomWeatherChannel, LastingColdIsBroadcastOnceOnItsThirdDayInARow)
{
    struct Case
    {
        std::vector<float> days;
        i32 lastingDay; // -1: never
    };
    // A day counts from -1 degrees up to but not including 8, and three such days in a row are
    // needed. In the last case days 1 and 2 count, the 12 degrees of day 3 clears the count, and
    // days 4, 5 and 6 complete it; days 7 and 8 stay cold but bring no second broadcast.
    const Case cases[] = {
        {{-1, -1, -1}, 3},              // the lower edge counts
        {{7.5f, 0, -0.5f, 7.9f}, 3},    //
        {{8, 8, 8, 8}, -1},             // the upper edge does not
        {{-1.5f, -2, -3, -4}, -1},      // hard frost is not lasting cold
        {{5, 5, 12, 5, 5, 5, 5, 5}, 6}, // a warm day starts the count again; once only
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "case of " << c.days.size() << " days, day " << c.lastingDay);
        m_setup.GetRadioChannelEvents().Free();
        War(c.days);
        // No rule exists yet, so a war without lasting cold must leave the channel empty.
        // Otherwise the single broadcast lasts to the day after the war: four days give an end of
        // 5.
        const std::vector<Broadcast> broadcasts = Broadcasts(Generate());
        if (c.lastingDay < 0)
            EXPECT_TRUE(broadcasts.empty());
        else
            EXPECT_EQ(broadcasts, (std::vector<Broadcast>{
                                      {c.lastingDay, static_cast<i32>(c.days.size()) + 1, "LongCold"}}));
    }

    // It closes the broadcast before it.
    m_setup.GetRadioChannelEvents().Free();
    // This range takes in each day of the war, so Chilly speaks on day 1 and would next be due on
    // day 6, after the four-day war. LongCold on day 3 is therefore the only thing that can cut it
    // short, to day 2.
    AddRule(0, -50.0f, 50.0f, {"Chilly"});
    War({5, 5, 5, 5});
    EXPECT_EQ(Broadcasts(Generate()), (std::vector<Broadcast>{{1, 2, "Chilly"}, {3, 5, "LongCold"}}));
}

class CustomImportantNews : public CustomRadioTest
{
protected:
    void SetUp() override
    {
        CustomRadioTest::SetUp();
        m_news().m_channelName = N("News");
        m_news().m_soundTableEntryName = N("Beep");
        m_news().m_warBeginEvent = N("WarBegins");
        // A kOnEventEnd entry for the war's end falls on day 20, and the random news test sets its
        // minimum war lengths just around this value.
        m_generator.m_warDuration = 20;
    }
    DravonCustomImportantNewsRadioSettings& m_news() { return m_config.m_customRadioImportantNewsChannel; }
    const DravonRadioChannelEvents& Generate()
    {
        // This lets a test call Generate() repeatedly, but a channel reference from an earlier
        // call must not be used after the next one.
        m_setup.GetRadioChannelEvents().Free();
        GenerateImportantNewsChannel(m_generator, m_setup);
        return Channel("News");
    }
};

TEST_F(CustomImportantNews, NewsFollowOnlyTheEventsThatWerePlaced)
{
    m_news().m_crimeSeasonEvents.Add(News("CrimeOpens", Mode::kOnEventStart, 0, 0));
    m_news().m_crimeSeasonEvents.Add(nullptr); // an empty element is passed over
    m_news().m_crimeSeasonEvents.Add(News("CrimeCloses", Mode::kOnEventEnd, 0, 0));
    m_news().m_locationsBlockedEvents.Add(News("Roadblocks", Mode::kOnEventStart, 0, 0));
    m_news().m_priceChangesEvents.Add(News("PricesSoar", Mode::kOnEventEnd, 0, 0));
    m_generator.m_crimeSeasonStart = 5;
    // Start 5 and length 4 make the season days 5 to 8, so CrimeCloses falls on 5 + 4 - 1 = 8.
    m_generator.m_crimeSeasonLength = 4;
    m_generator.m_blockingStart = 10;
    m_generator.m_lastPriceStart = 14;
    m_generator.m_lastPriceEnd = 16;

    // Everything placed: each news on its day, each running to the next.
    m_generator.m_crimeSeasonEnabled = true;
    m_generator.m_crimeSeasonPlaced = true;
    m_generator.m_blockingLength = 3;
    const DravonRadioChannelEvents& full = Generate();
    // Ends come from the next broadcast, not from the event the news is about: the blocking covers
    // days 10 to 12, yet Roadblocks runs to 15 because PricesSoar starts on 16. The last broadcast
    // has no follower and keeps its own day.
    EXPECT_EQ(Broadcasts(full), (std::vector<Broadcast>{{1, 4, "WarBegins"},
                                                        {5, 7, "CrimeOpens"},
                                                        {8, 9, "CrimeCloses"},
                                                        {10, 15, "Roadblocks"},
                                                        {16, 16, "PricesSoar"}}));
    EXPECT_EQ(full.m_events[2].m_soundTableEntryName, N("Beep"));

    // A crime season that found no window, no blocking and no ordinary
    // price event: only the war's beginning.
    m_generator.m_crimeSeasonPlaced = false;
    m_generator.m_blockingLength = 0;
    // A start of 0 means that there was no price event, even though m_lastPriceEnd still holds 16.
    m_generator.m_lastPriceStart = 0;
    EXPECT_EQ(Broadcasts(Generate()), (std::vector<Broadcast>{{1, 1, "WarBegins"}}));
}

TEST_F(CustomImportantNews, OneIntroAndOneWarEndArePickedAmongTheirLists)
{
    // Each intro's offset range holds a single day, and that offset is the day it is broadcast,
    // although the mode is kOnEventStart. Different days tie each text to its own entry.
    m_news().m_introEvents.Add(News("IntroA", Mode::kOnEventStart, 2, 2));
    m_news().m_introEvents.Add(News("IntroB", Mode::kOnEventStart, 3, 3));
    m_news().m_introEvents.Add(News("IntroC", Mode::kOnEventStart, 4, 4));
    m_news().m_warEndEvents.Add(News("EndA", Mode::kOnEventEnd, 0, 0));
    m_news().m_warEndEvents.Add(News("EndB", Mode::kOnEventEnd, 0, 0));
    const std::map<std::string, i32> introDays{{"IntroA", 2}, {"IntroB", 3}, {"IntroC", 4}};

    std::set<std::string> seen;
    for (u32 seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Seed(seed);
        const std::vector<Broadcast> broadcasts = Broadcasts(Generate());
        ASSERT_EQ(broadcasts.size(), 3u);
        EXPECT_EQ(broadcasts[0].text, "WarBegins");
        ASSERT_EQ(introDays.count(broadcasts[1].text), 1u) << broadcasts[1];
        EXPECT_EQ(broadcasts[1].start, introDays.at(broadcasts[1].text));
        EXPECT_EQ(broadcasts[2].start, 20);
        EXPECT_TRUE(broadcasts[2].text == "EndA" || broadcasts[2].text == "EndB") << broadcasts[2];
        seen.insert(broadcasts[1].text);
        seen.insert(broadcasts[2].text);
    }
    // Three intros and two war ends: over the twelve seeds each of them must have been picked at
    // least once, so a picker stuck on one element fails here.
    EXPECT_EQ(seen.size(), 5u);

    // Lists of empty elements give nothing.
    m_news().m_introEvents.Free();
    m_news().m_warEndEvents.Free();
    m_news().m_introEvents.Add(nullptr);
    m_news().m_warEndEvents.Add(nullptr);
    EXPECT_EQ(Broadcasts(Generate()), (std::vector<Broadcast>{{1, 1, "WarBegins"}}));
}

TEST_F(CustomImportantNews, RandomWarNewsNeedALongerWarAndTheirChance)
{
    m_news().m_randomWarEvents.Add(RandomNews("Always", Mode::kNotRelated, 3, 1.0f, 0));
    // The chance is below zero so that not even a draw of 0 can meet it.
    m_news().m_randomWarEvents.Add(RandomNews("Never", Mode::kNotRelated, 3, -1.0f, 0));
    // The war must be longer than the entry's minimum, not equal to it: in a war of 20 days a
    // minimum of 20 fails and 19 passes.
    m_news().m_randomWarEvents.Add(RandomNews("WarTooShort", Mode::kNotRelated, 3, 1.0f, 20));
    m_news().m_randomWarEvents.Add(RandomNews("JustLongEnough", Mode::kNotRelated, 5, 1.0f, 19));

    const DrawCounter draws;
    EXPECT_EQ(Schedule(Generate()), (std::vector<std::pair<i32, std::string>>{
                                        {1, "WarBegins"}, {4, "Always"}, {6, "JustLongEnough"}}));
    // A chance for each entry of a long enough war; an offset for each
    // placed one.
    EXPECT_EQ(draws.Lcg(), 3);
    // The three chances belong to Always, Never and JustLongEnough; WarTooShort is dropped before
    // its draw. The two offsets belong to the placed entries, days 1 + 3 and 1 + 5, and are drawn
    // although their ranges hold one value.
    EXPECT_EQ(draws.Mwc(), 2);
}

class CustomTriviaChannel : public CustomRadioTest
{
protected:
    void SetUp() override
    {
        CustomRadioTest::SetUp();
        m_trivia().m_channelName = N("Trivia");
        m_trivia().m_soundTableEntryName = N("Chime");
        m_trivia().m_warBeginEvent = N("Welcome");
    }
    DravonCustomTriviaNewsRadioSettings& m_trivia() { return m_config.m_customRadioTriviaNewsChannel; }
    const DravonRadioChannelEvents& Generate()
    {
        m_setup.GetRadioChannelEvents().Free();
        GenerateTriviaChannel(m_generator, m_setup);
        return Channel("Trivia");
    }
};

TEST_F(CustomTriviaChannel, EachTextIsBroadcastOnceInItsOwnChunkOfTheWar)
{
    const std::set<std::string> texts{"Birds", "Rivers", "Bridges", "Songs"};
    for (const std::string& text : texts)
        m_trivia().m_randomTrivia.Add(N(text.c_str()));
    // 23 days over 4 texts: chunks of 5 days from day 0.
    m_generator.m_warDuration = 23;

    for (u32 seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Seed(seed);
        std::vector<std::pair<i32, std::string>> schedule = Schedule(Generate());
        // Trivia may fall on day 0 or on day 1 itself, so the welcome is looked up by value
        // instead of being taken as the first element. Once it is erased, the four remaining
        // entries line up with the four chunks.
        const auto welcome =
            std::find(schedule.begin(), schedule.end(), std::make_pair(1, std::string("Welcome")));
        // Erasing the end iterator is undefined, so the test has to stop here if the welcome is
        // missing.
        ASSERT_NE(welcome, schedule.end());
        schedule.erase(welcome);

        ASSERT_EQ(schedule.size(), 4u);
        std::set<std::string> used;
        for (i32 chunk = 0; chunk < 4; ++chunk)
        {
            // The chunks are days 0 to 4, 5 to 9, 10 to 14 and 15 to 19. The division leaves a
            // remainder, so days 20 to 23 get no trivia.
            EXPECT_GE(schedule[chunk].first, chunk * 5);
            EXPECT_LT(schedule[chunk].first, chunk * 5 + 5);
            used.insert(schedule[chunk].second);
        }
        EXPECT_EQ(used, texts);
    }
}

TEST_F(CustomTriviaChannel, MoreTextsThanDaysBroadcastNoTriviaAndDrawNothing)
{
    for (const char* text : {"Birds", "Rivers", "Bridges", "Songs"})
        m_trivia().m_randomTrivia.Add(N(text));
    // Three days over four texts would give chunks of zero days, so the trivia is left out as a
    // whole and one log line tells why.
    m_generator.m_warDuration = 3;
    LogCapture log;
    const DrawCounter draws;

    EXPECT_EQ(Broadcasts(Generate()), (std::vector<Broadcast>{{1, 1, "Welcome"}}));
    EXPECT_EQ(draws.Mwc(), 0);
    EXPECT_EQ(log.Count("4 trivia texts do not fit a war of 3 days"), 1);
}

TEST_F(CustomTriviaChannel, TriviaNewsFollowTheVanishingThePriceEventItsBucketAndAWinterThatFroze)
{
    m_trivia().m_vanishingItemsEvents.Add(News("Shortage", Mode::kOnEventStart, 0, 0));
    // Both global entries draw a chance, but LongWarMarket needs a war longer than 30 days and is
    // never placed in this one of 20. This differs from the random war news, where a war that is
    // too short saves the draw.
    m_trivia().m_itemPriceChangesGlobalEvents.Add(RandomNews("Market", Mode::kOnEventStart, 0, 1.0f, 0));
    m_trivia().m_itemPriceChangesGlobalEvents.Add(
        RandomNews("LongWarMarket", Mode::kOnEventStart, 0, 1.0f, 30));
    // Two sets share the bucket name Fuel, and only the first one's news is expected: the first
    // matching set wins.
    for (const std::pair<const char*, const char*>& set :
         {std::make_pair("Fuel", "FuelNews"), std::make_pair("Fuel", "FuelNewsAgain"),
          std::make_pair("Food", "FoodNews")})
    {
        DravonCustomPriceChangesRadioEntriesSet& entries =
            m_trivia().m_itemPriceChangesEventSets[m_trivia().m_itemPriceChangesEventSets.Grow(1, true)];
        entries.m_bucketName = N(set.first);
        entries.m_events.Add(News(set.second, Mode::kOnEventEnd, 0, 0));
    }
    m_trivia().m_winterEvents.Add(News("WinterTip", Mode::kOnEventStart, 0, 0));
    // Both war end entries are broadcast here, whereas the important news channel picks one of its
    // list.
    m_trivia().m_warEndEvents.Add(News("Farewell", Mode::kOnEventEnd, 0, 0));
    m_trivia().m_warEndEvents.Add(News("SeeYou", Mode::kOnEventEnd, 0, 0));
    m_generator.m_warDuration = 20;

    struct Case
    {
        const char* name;
        i32 vanishingStart;
        i32 priceStart;
        const char* bucket;
        bool winter;
        i32 firstFreezing;
        i32 lastFreezing;
        int chances;
        std::vector<std::pair<i32, std::string>> schedule;
    };
    // A start of 0 means no vanishing or price event, and a first freezing day of -1 means that no
    // day froze. The last case has freezing days but no winter, so WinterTip must stay out.
    const Case cases[] = {
        {"everything",
         3,
         8,
         "Fuel",
         true,
         10,
         14,
         2,
         {{1, "Welcome"},
          {3, "Shortage"},
          {8, "Market"},
          {10, "WinterTip"},
          {12, "FuelNews"},
          {20, "Farewell"},
          {20, "SeeYou"}}},
        {"nothing happened",
         0,
         0,
         "Fuel",
         true,
         -1,
         0,
         0,
         {{1, "Welcome"}, {20, "Farewell"}, {20, "SeeYou"}}},
        {"freezing without a winter",
         0,
         8,
         "Food",
         false,
         10,
         14,
         2,
         {{1, "Welcome"}, {8, "Market"}, {12, "FoodNews"}, {20, "Farewell"}, {20, "SeeYou"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_generator.m_lastVanishingStart = c.vanishingStart;
        // The ends follow from the starts: a price event from day 8 ends on day 12, where FuelNews
        // or FoodNews belongs. With a start of 0 the end becomes 4, which must not bring any news.
        m_generator.m_lastVanishingEnd = c.vanishingStart + 4;
        m_generator.m_lastPriceStart = c.priceStart;
        m_generator.m_lastPriceEnd = c.priceStart + 4;
        m_generator.m_lastPriceBucketName = N(c.bucket);
        m_generator.m_winterEnabled = c.winter;
        m_generator.m_firstFreezingDay = c.firstFreezing;
        m_generator.m_lastFreezingDay = c.lastFreezing;
        const DrawCounter draws;
        EXPECT_EQ(Schedule(Generate()), c.schedule);
        // Every global price news draws its chance, long enough war or not.
        EXPECT_EQ(draws.Lcg(), c.chances);
    }
}
} // namespace
} // namespace customradiotest
