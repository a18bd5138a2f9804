// The biography schedule of the emotional component: the interval and first
// countdown set on the war's first days, the stamps of each elapsed
// countdown until the last tier, the first story's standstill, and the news
// mark a history step lights.
#include "BiographyFixture.h"

namespace biographytest
{
namespace
{
// Runs the day begins of days `first` to `last` for the character.
void RunDays(BiographyCharacter& character, u32 first, u32 last)
{
    for (u32 day = first; day <= last; ++day)
    {
        GetDravonGlobalState().SetCurrentDay(static_cast<i32>(day));
        character.Raise(DRAVON_EVENT_DAYBEGIN);
    }
}
} // namespace

TEST_F(BiographyTest, ThreeTiersOverAWholeWarGiveTwoStampsOneIntervalApart)
{
    AddBiography("Hanna", 3);
    SetWarEnd(31);
    std::vector<i32> firstCountdowns;
    for (u32 seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        GetDravonDiary().Clear();
        SeedRandomMWC(seed * 7919u, seed * 104729u);
        SetDay(1);
        BiographyCharacter& hanna = MakeCharacter("Hanna", static_cast<u8>(seed), "Hanna");
        hanna.Raise(DRAVON_EVENT_ONFIRSTINIT);
        const DravonDwellerHistoryInfo start = hanna.History();
        EXPECT_EQ(start.interval, 10); // (31 - 1) / 3
        EXPECT_GE(start.remainingDays, 1);
        EXPECT_LE(start.remainingDays, 10);
        firstCountdowns.push_back(start.remainingDays);

        // The countdown runs out on the day begin after it reaches zero.
        const u32 firstStampDay = 2 + static_cast<u32>(start.remainingDays);
        RunDays(hanna, 2, firstStampDay - 1);
        EXPECT_EQ(StampsOfKind(kHistoryStampKind, NameString("Hanna")), 0);
        RunDays(hanna, firstStampDay, firstStampDay);
        EXPECT_EQ(StampsOfKind(kHistoryStampKind, NameString("Hanna")), 1);
        EXPECT_EQ(hanna.emotions->m_historyTier, 1);
        EXPECT_EQ(hanna.History().remainingDays, 10);

        RunDays(hanna, firstStampDay + 1, 31);
        EXPECT_EQ(StampsOfKind(kHistoryStampKind, NameString("Hanna")), 2);
        EXPECT_EQ(hanna.emotions->m_historyTier, 2);
        // The countdown of the last tier ends the schedule without a stamp.
        RunDays(hanna, 32, 45);
        EXPECT_EQ(StampsOfKind(kHistoryStampKind, NameString("Hanna")), 2);
        EXPECT_EQ(hanna.History().remainingDays, -1);
        EXPECT_EQ(hanna.History().interval, -1);
    }
    // The first countdown is drawn, not fixed.
    std::sort(firstCountdowns.begin(), firstCountdowns.end());
    EXPECT_NE(firstCountdowns.front(), firstCountdowns.back());
}

TEST_F(BiographyTest, ASingleTierNeverStamps)
{
    AddBiography("Otto", 1);
    SetWarEnd(31);
    SeedRandomMWC(11, 13);
    BiographyCharacter& otto = MakeCharacter("Otto", 1, "Otto");
    otto.Raise(DRAVON_EVENT_ONFIRSTINIT);
    EXPECT_EQ(otto.History().interval, 30);
    RunDays(otto, 2, 70);
    EXPECT_EQ(StampsOfKind(kHistoryStampKind, NameString("Otto")), 0);
    EXPECT_EQ(otto.History().interval, -1);
}

// Without an entry for the character, after the war's first days, or with
// no days left to share out, nothing is scheduled or stamped; a biography
// without tiers is stamped no more than one of a single tier. The setting
// of the days from outside is ignored without a schedule.
TEST_F(BiographyTest, WhoGetsNoSchedule)
{
    struct Case
    {
        const char* bioLogId;
        u32 firstDay;
        u32 warEnd;
        i32 tiers;
        bool scheduled;
    };
    const Case cases[] = {
        {"Nobody", 1, 31, 3, false}, {"Hanna", 2, 31, 3, false}, {"Hanna", 0, 31, 3, true},
        {"Hanna", 1, 31, 3, true},   {"Hanna", 1, 0, 3, false},  {"Hanna", 1, 31, 0, false},
    };
    u8 tag = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.bioLogId << " day " << c.firstDay << " war end " << c.warEnd
                                          << " tiers " << c.tiers);
        GetDravonDiary().Clear();
        GetDravonEmotionalInfluenceConfig().Reset();
        AddBiography("Hanna", c.tiers);
        SetWarEnd(c.warEnd);
        SetDay(c.firstDay);
        BiographyCharacter& character = MakeCharacter("Hanna", tag++, c.bioLogId);
        character.Raise(DRAVON_EVENT_ONFIRSTINIT);
        if (!c.scheduled && c.warEnd > c.firstDay && c.tiers > 0)
        {
            EXPECT_EQ(character.History().interval, -1);
            i32 days = 4;
            character.Raise(DRAVON_UPDATE_DWELLERHISTORYINFO, &days);
            EXPECT_EQ(character.History().remainingDays, -1);
        }
        RunDays(character, c.firstDay + 1, c.firstDay + 60);
        EXPECT_EQ(StampsOfKind(kHistoryStampKind, NameString("Hanna")), c.scheduled ? 2 : 0);
        EXPECT_LE(character.emotions->m_historyTier, 2);
    }
}

TEST_F(BiographyTest, TheFirstStoryHoldsTheCountdown)
{
    AddBiography("Hanna", 3);
    SetWarEnd(31);
    SeedRandomMWC(5, 6);
    BiographyCharacter& hanna = MakeCharacter("Hanna", 1, "Hanna");
    hanna.Raise(DRAVON_EVENT_ONFIRSTINIT);
    const i32 countdown = hanna.History().remainingDays;
    GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString("ZK_Story1"));
    RunDays(hanna, 2, 31);
    EXPECT_EQ(hanna.History().remainingDays, countdown);
    EXPECT_EQ(StampsOfKind(kHistoryStampKind, NameString("Hanna")), 0);

    GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString("ZK_Story2"));
    RunDays(hanna, 2, 2);
    EXPECT_EQ(hanna.History().remainingDays, countdown - 1);
}

TEST_F(BiographyTest, ALoadedScheduleRestartsFromItsInterval)
{
    AddBiography("Hanna", 3);
    SetDay(9);
    BiographyCharacter& hanna = MakeCharacter("Hanna", 1, "Hanna");
    hanna.emotions->m_updateHistoryDaysInterval = 7;
    hanna.emotions->m_remainingDaysToUpdateHistory = 2;
    hanna.Raise(DRAVON_EVENT_ONFIRSTINIT);
    EXPECT_EQ(hanna.History().remainingDays, 7);
    EXPECT_EQ(hanna.History().interval, 7);
}

// A dweller of the scene remembers its own history stamp as the tier it was
// made for, and the stamp lights its news mark when that tier has a text
// (the configuration knows the history event); a stamp of someone else's
// history weighs nothing and lights nothing. Without the history event's
// definition the step has no texts.
TEST_F(BiographyTest, AHistoryStepWithTextsLightsTheNewsMark)
{
    ScratchStringManager strings;
    ASSERT_TRUE(strings.IsMounted());
    AddString(strings, "Hanna/Tier0", u"I came with one bag.");
    AddBiography("Hanna", 3);
    AddEvent("DwellerHistory", "", 0.0f);
    SetWarEnd(31);
    SeedRandomMWC(3, 4);
    BiographyCharacter& hanna = MakeCharacter("Hanna", 1, "Hanna", true);
    BiographyCharacter& otto = MakeCharacter("Otto", 2, "Otto", true);
    hanna.Raise(DRAVON_EVENT_ONFIRSTINIT);
    EXPECT_FALSE(hanna.HasBioNews());
    RunDays(hanna, 2, 2 + static_cast<u32>(hanna.History().remainingDays));
    ASSERT_EQ(StampsOfKind(kHistoryStampKind, NameString("Hanna")), 1);
    ASSERT_FALSE(hanna.emotions->m_eventsMemory.IsEmpty());
    EXPECT_EQ(hanna.emotions->m_eventsMemory.Last().m_textId, 0);
    EXPECT_TRUE(hanna.HasBioNews());
    EXPECT_FALSE(otto.HasBioNews());
}

TEST_F(BiographyTest, AHistoryStepWithoutTextsLeavesTheMarkOff)
{
    ScratchStringManager strings;
    ASSERT_TRUE(strings.IsMounted());
    AddString(strings, "Hanna/Tier0", u"I came with one bag.");
    AddBiography("Hanna", 3);
    SetWarEnd(31);
    SeedRandomMWC(3, 4);
    BiographyCharacter& hanna = MakeCharacter("Hanna", 1, "Hanna", true);
    hanna.Raise(DRAVON_EVENT_ONFIRSTINIT);
    RunDays(hanna, 2, 2 + static_cast<u32>(hanna.History().remainingDays));
    ASSERT_EQ(StampsOfKind(kHistoryStampKind, NameString("Hanna")), 1);
    EXPECT_FALSE(hanna.HasBioNews());
}
} // namespace biographytest

namespace biographytest
{
// The scene spreads the countdowns by the shortest interval over its
// dwellers in list order; a dweller without a schedule keeps none.
TEST_F(BiographyTest, TheSceneSpreadsTheCountdownsOverTheShortestInterval)
{
    BiographyCharacter& hanna = MakeCharacter("Hanna", 1, "", true);
    BiographyCharacter& otto = MakeCharacter("Otto", 2, "", true);
    BiographyCharacter& wren = MakeCharacter("Wren", 3, "", true);
    hanna.emotions->m_updateHistoryDaysInterval = 15;
    hanna.emotions->m_remainingDaysToUpdateHistory = 9;
    wren.emotions->m_updateHistoryDaysInterval = 10;
    wren.emotions->m_remainingDaysToUpdateHistory = 1;
    GetRunningDravonScene()->SpreadDwellerHistory();
    EXPECT_EQ(hanna.History().remainingDays, 3); // floor(1 x 10 / 3 + 0.5)
    EXPECT_EQ(otto.History().remainingDays, -1);
    EXPECT_EQ(wren.History().remainingDays, 10); // floor(3 x 10 / 3 + 0.5)
}
} // namespace biographytest
