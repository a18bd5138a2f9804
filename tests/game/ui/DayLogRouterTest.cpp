// The day log as the day opens it: the page it routes to (the introduction
// on the first day, the museum's the day after the third episode's shelter
// change, else the events log of the story's form and the window's width),
// and its close once that page has completed.
#include "EventsLogFixture.h"
#include "game/content/DravonGameSetup.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "ui/UIEvent.h"

#include <gtest/gtest.h>

namespace eventslogtest
{
class DayLogRouter : public EventsLogTest
{
protected:
    // Opens "DayLog" as the morning does and runs its first update.
    void OpenDayLog(i32 day)
    {
        DravonUIPanelLogParams params;
        params.m_day = day;
        params.m_hour = 7;
        Screen().OpenPanel("DayLog", &params);
        Frame();
    }
    std::string Active() { return Screen().GetActivePanelName().c_str(); }
    static void SetTimeline(const char* name)
    {
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N(name);
    }
    // The third episode's move to the museum, `daysAgo` days before today.
    void RecordShelterChange(i32 daysAgo)
    {
        const i32 today = static_cast<i32>(GetDravonGlobalState().GetCurrentDay());
        SetMoment(today - daysAgo, 12, 0);
        auto* change = new DravonDiaryEntryQuest();
        change->m_title = N(DravonUIPanelLog::kShelterChangeGroup);
        change->m_description = N(DravonUIPanelLog::kShelterChangeEvent);
        GetDravonDiary().AddEntry(change, true);
        SetMoment(today, 9, 0);
    }
};

TEST_F(DayLogRouter, TheWideEventsLogFromAWidthToHeightRatioOfTwoPointThreeTwoTwo)
{
    struct Case
    {
        bool storyTwo;
        u32 width;
        u32 height;
        const char* panel;
    };
    const Case cases[] = {
        {false, 2560, 1080, "EventsLog_WIDE"}, // 2.37
        {false, 1920, 1080, "EventsLog"},      // 1.78
        {false, 2090, 900, "EventsLog_WIDE"},  // 2.3222 exactly, as a float
        {false, 2089, 900, "EventsLog"},
        {true, 2560, 1080, "EventsLog_ZK_WIDE"},
        {true, 1280, 720, "EventsLog_ZK"},
        // A window of no height is not wide.
        {false, 1280, 0, "EventsLog"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(DravonUIPanelLog::ChooseEventsLog(c.storyTwo, c.width, c.height), c.panel)
            << c.width << " x " << c.height << (c.storyTwo ? " in the second episode" : "");
}

TEST_F(DayLogRouter, TheFirstDayTheMuseumDayAndTheOtherMorningsOpenTheirPages)
{
    struct Case
    {
        const char* name;
        i32 day;
        i32 shelterChangeDaysAgo; // -1: none
        const char* timeline;
        u32 width;
        u32 height;
        const char* page;
    };
    const Case cases[] = {
        {"the first day", 1, -1, "", 1280, 720, "Intro"},
        {"the first day wins over the museum", 1, 1, "", 1280, 720, "Intro"},
        {"the day after the shelter change", 5, 1, "ZK_Story3", 1280, 720, "IntroMuseum"},
        {"two days after it", 5, 2, "ZK_Story3", 1280, 720, "EventsLog"},
        {"a morning", 3, -1, "", 1280, 720, "EventsLog"},
        {"a wide window", 3, -1, "", 2560, 1080, "EventsLog_WIDE"},
        {"the second episode", 3, -1, "ZK_Story2", 1280, 720, "EventsLog_ZK"},
        {"the second episode, wide", 3, -1, "ZK_Story2", 2560, 1080, "EventsLog_ZK_WIDE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDravonDiary().Clear();
        SetTimeline(c.timeline);
        SetMoment(c.day, 9, 0);
        AddDweller(c.name);
        if (c.shelterChangeDaysAgo >= 0)
            RecordShelterChange(c.shelterChangeDaysAgo);
        GetGame().SetClientSize(c.width, c.height);
        OpenDayLog(c.day - 1);
        EXPECT_EQ(Active(), c.page);
        // Back to no panel for the next case.
        while (!Screen().GetActivePanelName().IsEmpty())
            Screen().ClosePanel(true);
    }
}

TEST_F(DayLogRouter, TheEventsLogGetsTheMomentAndTheLogClosesOnceItsPageCompleted)
{
    AddDweller("Ada");
    SetMoment(4, 9, 30);
    DravonUIPanelLogParams params;
    params.m_day = 4;
    params.m_hour = 13;
    params.m_minute = 20;
    params.m_lateScavenger = 1;
    Screen().OpenPanel("DayLog", &params);
    auto* router = Panel<DravonUIPanelLog>("DayLog");
    ASSERT_NE(router, nullptr);
    EXPECT_EQ(router->GetDay(), 4);
    EXPECT_TRUE(router->IsLateScavenger());
    Frame();
    ASSERT_EQ(Active(), "EventsLog");
    // The late scavenger's report: its title.
    UIElement* title = FirstLine(Panel<DravonUIPanelEventsLog>("EventsLog"), "DAY_TITLE");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(KeyOf(title->FindElementByName("TITLE")), "Log/Late");

    // The day log stays open under its page until the page completes.
    Frame();
    EXPECT_EQ(Active(), "EventsLog");
    Click(Element("EventsLog", "OkButton"));
    EXPECT_EQ(Active(), "DayLog");
    Frame();
    EXPECT_EQ(Active(), "") << "the day log closed after its page";
}

TEST_F(DayLogRouter, AMorningWithAMajorEventShowsItBeforeTheReportAndTheLogClosesAfterBoth)
{
    AddDweller("Ada");
    SetMoment(4, 8, 0);
    auto* fire = new DravonDiaryEntryPlainText(nullptr, DRAVON_DIARYFLAG_TYPE_SHELTER);
    fire->m_title = N("Event/Fire");
    fire->m_description = N("Event/Fire");
    fire->m_showInDayLog = true;
    Record(fire, "Event/Fire", "Event/Fire", "Pictures/Fire");
    SetMoment(4, 9, 0);
    OpenDayLog(4);
    // The events log opening its major event is not the report completing.
    ASSERT_EQ(Active(), "MajorEvent");
    Frame();
    ASSERT_EQ(Active(), "MajorEvent");
    UIEventInfo info;
    Panel<DravonUIPanelMajorEvent>("MajorEvent")->GetRootElement()->RunEventCallbacks(UIEVENT_MOUSEUP, info);
    Frame();
    ASSERT_EQ(Active(), "EventsLog");
    Frame();
    ASSERT_EQ(Active(), "EventsLog");
    Click(Element("EventsLog", "OkButton"));
    EXPECT_EQ(Active(), "DayLog");
    Frame();
    EXPECT_EQ(Active(), "");
}

TEST_F(DayLogRouter, APageTheScreenDoesNotKnowClosesTheLogAtOnce)
{
    AddDweller("Ada");
    SetMoment(1, 9, 0);
    // The introduction's page is no longer found by its name.
    Panel<DravonUIPanelIntroduction>("Intro")->GetRootElement()->SetName("IntroGone");
    OpenDayLog(0);
    EXPECT_EQ(Active(), "");
    Frame();
    EXPECT_EQ(Active(), "");
}

TEST_F(DayLogRouter, TheIntroductionsOkClosesTheDayLogToo)
{
    AddDweller("Ada");
    SetMoment(1, 9, 0);
    OpenDayLog(0);
    ASSERT_EQ(Active(), "Intro");
    Click(Element("Intro", "BUTTON_OK"));
    EXPECT_EQ(Active(), "DayLog");
    Frame();
    EXPECT_EQ(Active(), "");
}
} // namespace eventslogtest
