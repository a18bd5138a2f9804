// What the sample's story timelines give a run, read from the built data as
// the game reads them: the run of "SampleTimeline" gets the warehouse
// medic's dilemma, the broadcast radio's call for blankets offered from day 2
// to day 5 while the thanks to the medic waits for her bandages, and the
// dwellers' remarks of the war's own timeline; another war falls back to the
// "Classic" remarks. A renamed key or record in the sources fails here
// rather than leaving a run without its story.
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace storytimelinessample
{
NameString N(const char* text)
{
    return NameString(text);
}

// The three configurations and the global state are reached through global accessors, so they
// outlive a single test and have to be reset by hand. SetUp only loads the data and names the war;
// each test makes its own timeline choice, because that step is part of what it checks.
class StoryTimelinesSampleData : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        // The data has to be built and mounted before the three loads below, which read it. Each
        // load is an ASSERT with the captured log as its message, so a broken source stops the
        // test here with the loader's own words.
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(GetDravonDilemmasConfig().Load()) << m_log.All();
        ASSERT_TRUE(GetDravonBroadcastRadioConfig().Load()) << m_log.All();
        ASSERT_TRUE(GetDravonSpeakableCommentsConfig().Load()) << m_log.All();
        // The name is set after the clear, so the clear cannot touch it. The timeline choices in
        // the tests depend on this name.
        GetDravonGlobalState().Clear();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(N("SampleTimeline"));
    }
    void TearDown() override
    {
        // The configurations are emptied before the base class tears down the data they were
        // loaded from.
        GetDravonDilemmasConfig().Reset();
        GetDravonBroadcastRadioConfig().Reset();
        GetDravonSpeakableCommentsConfig().Reset();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
    }

    // Gathers log text from before SetUp runs, since it is a member. The remarks test also counts
    // lines in it to learn which timeline was chosen.
    LogCapture m_log;
};

TEST_F(StoryTimelinesSampleData, TheRunGetsTheWarehouseMedicsDilemmaWithItsTwoAnswers)
{
    // Puts the dilemmas of the named war into the global state's m_dilemmas, which is where the
    // result is read.
    GetDravonDilemmasConfig().SelectTimeline();
    const DynarraySafe<DravoDilemmEntry>& dilemmas = GetDravonGlobalState().m_dilemmas;
    // An ASSERT, because dilemmas[0] is read next and an empty list must end the test first.
    ASSERT_EQ(dilemmas.Size(), 1);
    const DravoDilemmEntry& medic = dilemmas[0];
    EXPECT_EQ(medic.m_location, N("Warehouse"));
    EXPECT_TRUE(medic.m_onEndDay);
    EXPECT_TRUE(medic.m_active);
    EXPECT_FALSE(medic.m_title.IsEmpty());
    ASSERT_EQ(medic.m_answers.Size(), 2);
    EXPECT_EQ(medic.m_answers[0].m_eventName, N("BandagesShared"));
    EXPECT_EQ(medic.m_answers[1].m_eventName, N("BandagesKept"));
    // The continue answer is held apart from m_answers, which is why the list has two entries
    // although three event names are checked.
    EXPECT_EQ(medic.m_continueAnswer.m_eventName, N("LeftAlone"));
    for (const DravoDilemmAnswer* answer : {&medic.m_answers[0], &medic.m_answers[1], &medic.m_continueAnswer})
    {
        EXPECT_EQ(answer->m_eventGroupName, N("WarehouseMedic"));
        EXPECT_FALSE(answer->m_text.IsEmpty());
    }
}

TEST_F(StoryTimelinesSampleData, TheCallForBlanketsIsActiveFromDayTwoToDayFiveAndTheThanksWaitForTheBandages)
{
    DravonBroadcastRadioConfig& radio = GetDravonBroadcastRadioConfig();
    radio.ActivateTimeline();
    // Bound by reference once, after the activation: the day loop below sees each refresh through
    // it without fetching the list again.
    const DynarraySafe<DravoBroadcastRadioEntry>& announcements = DravonBroadcastRadioConfig::GetCurrentAnnouncements();
    ASSERT_EQ(announcements.Size(), 2);
    EXPECT_EQ(announcements[0].m_name, N("CallForBlankets"));
    EXPECT_EQ(announcements[1].m_name, N("ThankTheMedic"));
    ASSERT_EQ(DravonBroadcastRadioConfig::GetCurrentFeedback().Size(), 1);
    EXPECT_EQ(DravonBroadcastRadioConfig::GetCurrentFeedback()[0].m_reqEventName, N("BlanketsCalled"));

    std::vector<i32> callDays;
    // Day 1 lies before the offered span and days 6 and 7 after it, so both the opening and the
    // closing are seen.
    for (i32 day = 1; day <= 7; ++day)
    {
        GetDravonGlobalState().SetCurrentDay(day);
        // Setting the day does not by itself stand for a refresh here; the active flags are read
        // only after this call, for the day just set.
        radio.RefreshAnnouncements();
        if (announcements[0].m_active)
            callDays.push_back(day);
        // Nothing in this test records the medic's event, so the second announcement has to stay
        // inactive on all seven days.
        EXPECT_FALSE(announcements[1].m_active) << "day " << day;
    }
    // Both ends count: day 2 is the first one pushed and day 5 the last, giving four days.
    EXPECT_EQ(callDays, (std::vector<i32>{2, 3, 4, 5}));
    // True even though the announcement was inactive on every day of the loop, so the answer does
    // not depend on its being active.
    EXPECT_TRUE(radio.HasAnnouncementRequiringEvent(N("WarehouseMedic"), N("BandagesShared")));
}

TEST_F(StoryTimelinesSampleData, TheWarsRemarksComeFromItsTimelineAndAnotherWarFallsBackToClassic)
{
    DravonSpeakableCommentsConfig& comments = GetDravonSpeakableCommentsConfig();
    // Looked up before any timeline is activated, so the numbered packages are there whichever war
    // is chosen.
    ASSERT_NE(comments.FindPackage(1), nullptr);
    EXPECT_EQ(comments.FindPackage(1)->m_timeComments.Size(), 1);
    EXPECT_EQ(comments.FindPackage(1)->m_generalComments.Size(), 2);

    comments.ActivateTimeline();
    // The count covers the whole test, so 1 means that this activation, and no earlier one, wrote
    // the line.
    EXPECT_EQ(m_log.Count("Activating comments timeline SampleTimeline"), 1) << m_log.All();
    const DravonCommentTimeline* run = comments.GetActiveTimeline();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->m_timeline, N("SampleTimeline"));
    ASSERT_EQ(run->m_onItemUseComments.Size(), 1);
    EXPECT_EQ(run->m_onItemUseComments[0].m_itemName, N("Bed"));
    ASSERT_EQ(run->m_onTriggerComments.Size(), 1);
    EXPECT_EQ(run->m_onTriggerComments[0].m_triggerName, N("CellarDoor"));
    // An empty dweller name is expected for the trigger remark, while the event remark below has
    // to name its dweller.
    EXPECT_TRUE(run->m_onTriggerComments[0].m_dwellerName.IsEmpty());
    EXPECT_EQ(run->m_onTriggerComments[0].m_tagToAdd, N("SmeltTheCellar"));
    ASSERT_EQ(run->m_onEventComments.Size(), 1);
    EXPECT_EQ(run->m_onEventComments[0].m_diaryEventGroup, N("WarehouseMedic"));
    EXPECT_EQ(run->m_onEventComments[0].m_dwellerName, N("Edda"));

    // This name has no timeline in the sample, which brings about the fallback. The active
    // timeline is fetched anew afterwards instead of reusing the earlier pointer.
    GetDravonGlobalState().GetGameSetup().SetTimelineName(N("SomeOtherWar"));
    comments.ActivateTimeline();
    EXPECT_EQ(m_log.Count("Activating comments timeline Classic"), 1) << m_log.All();
    // Zero item remarks tells the fallback apart from the sample's own timeline, which has one;
    // the trigger count is 1 in both and could not.
    EXPECT_EQ(comments.GetActiveTimeline()->m_onItemUseComments.Size(), 0);
    EXPECT_EQ(comments.GetActiveTimeline()->m_onTriggerComments.Size(), 1);
}
} // namespace storytimelinessample
