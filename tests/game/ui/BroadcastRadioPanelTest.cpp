// The transmitter through the real broadcast radio configuration: the notes
// offered (order, filters, paper looks), the log (order, marks, the new mark
// shown once, colours), a broadcast (the log record, the diary's events, the
// second story's tags, the scene script) and the close (the ambient group,
// the script action told).
#include "BroadcastRadioPanelFixture.h"

#include <cmath>

namespace broadcastpanel
{
using BroadcastRadioPanel = BroadcastRadioPanelTest;

// The test draws the paper looks itself, then seeds the generator with the same pair again, so the
// panel's own draws must repeat them. A change in how many numbers the panel takes while it opens
// can break the match.
TEST_F(BroadcastRadioPanel, NotesListTheOfferedAnnouncementsNewestFirstOnPaperPickedByTheSharedGenerator)
{
    Announce("Call");
    Announce("Plea", true);
    // Outside its window of days today.
    Announce("Later").m_reqDay = 5;
    Announce("Notice");
    StartRun();
    AddDweller("Ilvara");
    SeedRandomMWC(77u, 4242u);
    u32 looks[3];
    // One draw per note, in the order of the buttons, each giving 1, 2 or 3 for the end of the
    // paper's name.
    for (u32& look : looks)
        look = 1 + RandomMWC() % 3;
    SeedRandomMWC(77u, 4242u);

    Open();
    EXPECT_EQ(NoteNames(), "Notice Plea Call");
    EXPECT_FALSE(BroadcastEnabled()) << "nothing is selected yet";
    EXPECT_FALSE(Shows(Panel().GetRootElement(), DravonUIPanelBroadcastRadio::kNewsButtonRecipe))
        << "the note recipe's own element stays hidden";
    for (i32 i = 0; i < Panel().GetNewsCount(); ++i)
    {
        SCOPED_TRACE(i);
        UIElement* note = Panel().GetNewsButton(i);
        // Plea is the one story announcement, and newest first puts it between Notice and Call, at
        // index 1.
        const bool story = i == 1;
        // The names of all visible papers are joined, so the comparison also fails when a second
        // paper is left showing.
        std::string shown;
        for (const char* paper : {"paper1", "paper2", "paper3", "paper1MQ", "paper2MQ", "paper3MQ"})
            if (Shows(note, paper))
                shown += paper;
        EXPECT_EQ(shown, "paper" + std::to_string(looks[i]) + (story ? "MQ" : ""));
        EXPECT_EQ(Shows(note, "LogMQNote"), story);
        EXPECT_FALSE(Shows(note, "LogExpiration"));
        // The note's user value is its index in Current(), which is not the button's index: the
        // buttons run newest first and leave out Later.
        const std::string name = Current()[static_cast<i32>(note->GetUserValue())].m_name.c_str();
        EXPECT_EQ(KeyOf(note->FindElementByName("LogHeaderCount")), name + "/Title");
        EXPECT_EQ(KeyOf(note->FindElementByName("LogEntry")), name + "/Text");
    }

    // A new run without the broadcaster in the scene: nothing is released,
    // so nothing is offered.
    Panel().CloseNow();
    Announce("Fresh");
    StartRun();
    DravonScene::StartNew();
    Open();
    EXPECT_EQ(Panel().GetNewsCount(), 0);
}

// Records are appended oldest first, so Reply is record 0 and Plea record 1, while the rows run
// the other way: row 0 is Plea.
TEST_F(BroadcastRadioPanel, TheLogShowsTheNewestFirstAndMarksEachRecordNewOnce)
{
    StartRun();
    DravoBroadcastRadioEntry& reply = Log()[Log().Grow(1, true)];
    reply.m_name = N("Reply");
    reply.m_title = N("Reply/Title");
    reply.m_text = N("Reply/Text");
    reply.m_isFeedbackEntry = true;
    reply.m_day = 2;
    DravoBroadcastRadioEntry& plea = Log()[Log().Grow(1, true)];
    plea.m_name = N("Plea");
    plea.m_title = N("Plea/Title");
    plea.m_text = N("Plea/Text");
    plea.m_isStoryEntry = true;
    plea.m_day = 3;

    Open();
    const auto& rows = Panel().GetLogRows();
    ASSERT_EQ(rows.Size(), 2);
    EXPECT_EQ(ShownText(rows[0].Day.Get()), u"Day 3 ");
    EXPECT_EQ(KeyOf(rows[0].Channel.Get()), "Plea/Title");
    EXPECT_EQ(KeyOf(rows[0].Entry.Get()), "Plea/Text");
    EXPECT_EQ(KeyOf(rows[1].Entry.Get()), "Reply/Text");
    // Sent ("mp") or received ("hp").
    EXPECT_TRUE(Shows(rows[0].Header.Get(), "mp"));
    EXPECT_FALSE(Shows(rows[0].Header.Get(), "hp"));
    EXPECT_TRUE(Shows(rows[1].Header.Get(), "hp"));
    EXPECT_FALSE(Shows(rows[1].Header.Get(), "mp"));
    // A story record's text is grey, the others black (linear colour).
    RenderTaskStream::FlushTasks(true);
    Vector storyColour, plainColour;
    // The colours belong to the render side, so they are read there, after the flush above has
    // carried out the queued changes. The lambda writes into locals that are compared right after
    // the call.
    uitest::RunOnRenderThread(
        [&]
        {
            storyColour = rows[0].Entry->RenderState().color;
            plainColour = rows[1].Entry->RenderState().color;
        });
    // The grey is a gamma value and the render state holds the linear one, hence the power of 2.2.
    EXPECT_NEAR(storyColour.x, std::pow(DravonUIPanelBroadcastRadio::kStoryEntryGrey, 2.2f), 1e-3f);
    EXPECT_EQ(plainColour.x, 0.0f);
    EXPECT_EQ(plainColour.w, 1.0f);

    // The first pass looks at the opening made above, the second at the one made at the end of the
    // first pass. The reference rows refers to the panel's own list, so it shows the new rows
    // after reopening.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        EXPECT_EQ(Shows(rows[0].Header.Get(), "LogNew"), opening == 0);
        EXPECT_EQ(Shows(rows[1].Header.Get(), "LogNew"), opening == 0);
        // The record's flag is already cleared while its mark is still on screen, which is why the
        // next opening shows none.
        EXPECT_FALSE(Log()[0].m_isNew);
        Panel().CloseNow();
        Open();
    }
    EXPECT_EQ(Panel().GetLogRows().Size(), 2) << "the rows are made again, not added to";
}

// What a broadcast records, by story, broadcaster and event.
TEST_F(BroadcastRadioPanel, ABroadcastLogsTheNoteRecordsItsEventsAndUpdatesTheBroadcaster)
{
    struct Case
    {
        const char* timeline;
        bool broadcaster;
        bool withEvent;
        const char* tagsAfter;
        const char* warning;
    };
    // Call is broadcast in each case. The tags change only on kTimeline with the broadcaster
    // present. An empty event gives a warning but still updates the tags, and a missing
    // broadcaster gives a warning and has no tags to compare.
    const Case cases[] = {
        {kTimeline, true, true, "2DaysWithoutBroadcasting=0 UsedRadio=1", nullptr},
        {kTimeline, true, false, "2DaysWithoutBroadcasting=0 UsedRadio=1",
         "Broadcast radio event Call has empty event!"},
        {"Tl_Elsewhere", true, true, "2DaysWithoutBroadcasting=1 UsedRadio=0", nullptr},
        {kTimeline, false, true, "", "Broadcast radio: no broadcaster in the scene, its tags stay"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.timeline) + (c.broadcaster ? " with" : " without") + " the broadcaster" +
                     (c.withEvent ? "" : ", no event"));
        Radio().Reset();
        // Reset comes first, so m_timeline is pointed at a newly added entry before anything is
        // announced.
        m_timeline = &Radio().GetTimelines()[Radio().GetTimelines().Grow(1, true)];
        m_timeline->m_timeline = N(c.timeline);
        // The game setup gets the same name as the timeline, so the notes are offered in the
        // Tl_Elsewhere case too and only the handling of the tags differs.
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N(c.timeline);
        GetDravonDiary().Clear();
        ASSERT_TRUE(g_luaWrapper.ExecuteString("broadcasts = 0"));
        m_scene = &DravonScene::StartNew();
        Announce("Plea");
        Announce("Call", false, c.withEvent);
        Announce("Notice");
        StartRun();
        // Released while the broadcaster was in: offered with or without her.
        DravonItemEntity* ilvara = AddDweller("Ilvara");
        // The tag is there before the broadcast, so its removal can be seen: 1 becomes 0 on
        // kTimeline and stays 1 elsewhere.
        ilvara->AddTag(N("2DaysWithoutBroadcasting"));
        Open();
        ASSERT_EQ(NoteNames(), "Notice Call Plea");
        if (!c.broadcaster)
        {
            // The scene is replaced only after the panel has listed its notes, so there is
            // something to send but nobody to tag. The pointer to the old scene's dweller is
            // dropped and the tag check below is skipped.
            m_scene = &DravonScene::StartNew();
            ilvara = nullptr;
        }
        // The middle note is sent, so the check on the remaining order covers a note on either
        // side of the gap.
        Click(Panel().GetNewsButton(1));
        ASSERT_EQ(Panel().GetSelectedIndex(), 1);
        ASSERT_TRUE(BroadcastEnabled());

        // Capturing starts after the setup, so only messages from the broadcast itself are
        // counted.
        LogCapture log;
        Click(BroadcastButton());
        ASSERT_EQ(Log().Size(), 1);
        EXPECT_EQ(Log()[0].m_name, N("Call"));
        EXPECT_EQ(Log()[0].m_day, 3);
        EXPECT_EQ(NoteNames(), "Notice Plea") << "the rest keep their order";
        EXPECT_EQ(Panel().GetSelectedIndex(), -1);
        EXPECT_EQ(SelectedNotes(), "");
        EXPECT_FALSE(BroadcastEnabled());
        ASSERT_EQ(Panel().GetLogRows().Size(), 1);
        EXPECT_TRUE(Shows(Panel().GetLogRows()[0].Header.Get(), "LogNew"));
        // 0 days means the event was recorded today, -1 that it never was. The general event below
        // is expected in each case, even without an event on the note.
        EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(N("Radio"), N("CallSent")), c.withEvent ? 0 : -1);
        EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(N(DravonUIPanelBroadcastRadio::kGeneralEventGroup),
                                                    N(DravonUIPanelBroadcastRadio::kGeneralEvent)),
                  0);
        EXPECT_EQ(Global("broadcasts"), "1") << "the configuration's after-broadcast steps ran once";
        if (ilvara != nullptr)
        {
            // Written in the same form as tagsAfter, so one comparison covers both tags.
            EXPECT_EQ(std::string("2DaysWithoutBroadcasting=") +
                          (ilvara->HasTag("2DaysWithoutBroadcasting") ? "1" : "0") +
                          " UsedRadio=" + (ilvara->HasTag("UsedRadio") ? "1" : "0"),
                      c.tagsAfter);
        }
        if (c.warning != nullptr)
            EXPECT_EQ(log.Count(c.warning), 1) << log.All();
        else
            EXPECT_EQ(log.Count("Broadcast radio"), 0) << log.All();
        Panel().CloseNow();
    }
}

TEST_F(BroadcastRadioPanel, TheMouseSelectsOneNoteAtATimeAndTheLastBroadcastLeavesNothingToSend)
{
    Announce("Call");
    Announce("Plea");
    StartRun();
    AddDweller("Ilvara");
    Open();
    Click(Panel().GetNewsButton(0));
    EXPECT_EQ(SelectedNotes(), "0");
    Click(Panel().GetNewsButton(1));
    EXPECT_EQ(SelectedNotes(), "1");
    EXPECT_EQ(Panel().GetSelectedIndex(), 1);
    EXPECT_TRUE(BroadcastEnabled());
    // Clicking the selected note again unselects it.
    Click(Panel().GetNewsButton(1));
    EXPECT_EQ(SelectedNotes(), "");
    EXPECT_FALSE(BroadcastEnabled());

    // Button 0 is Plea, the newer of the two, so Call is the note left over.
    Click(Panel().GetNewsButton(0));
    Click(BroadcastButton());
    // The notes are made again: the old ones leave the layout.
    UIElement* layout = Element(DravonUIPanelBroadcastRadio::kNewsLayoutName);
    ASSERT_NE(layout, nullptr);
    // Only visible children count, because hidden elements may still hang in the layout.
    int shown = 0;
    for (UIElement* child = layout->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        shown += child->IsVisibleFlag() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(NoteNames(), "Call");
    Click(Panel().GetNewsButton(0));
    Click(BroadcastButton());
    EXPECT_EQ(Panel().GetNewsCount(), 0);
    EXPECT_EQ(Log().Size(), 2);
    EXPECT_FALSE(BroadcastEnabled());
    // Nothing selected: a broadcast does nothing.
    Panel().Broadcast();
    EXPECT_EQ(Log().Size(), 2);
    EXPECT_FALSE(BroadcastEnabled());
}

TEST_F(BroadcastRadioPanel, ClosingStopsTheAmbienceAndTellsTheScriptActionOnce)
{
    ASSERT_TRUE(g_luaWrapper.ExecuteString("closes = 0"));
    VCDravonItemAction* action = MakeAction("BroadcastSetAction");
    // The colon keeps self out of the dots, so one call without arguments adds exactly 1. A second
    // call, or an argument passed along, would make the total larger than 1.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function BroadcastSetAction:OnUIPanelClose(...)\n"
                                           "  closes = closes + 1 + select('#', ...)\n"
                                           "end"));
    StartRun();
    Open(action);
    EXPECT_EQ(AmbientRecords(), 1);
    EXPECT_EQ(Panel().GetAction(), action);
    EXPECT_EQ(Panel().GetRootElement()->IsModalFlag(), 2u);

    Click(Element(DravonUIPanelBroadcastRadio::kExitButtonName));
    // The ambience ends with the click itself, before CloseNow finishes the closing.
    EXPECT_EQ(AmbientRecords(), 0);
    EXPECT_EQ(Global("closes"), "1") << "called once, without arguments";
    EXPECT_EQ(Panel().GetRootElement()->IsModalFlag(), 0u);
    // A second close while the first is carried out tells nobody again.
    Panel().Close(nullptr);
    EXPECT_EQ(Global("closes"), "1");

    // An action whose class has no such method: nothing is reported.
    Panel().CloseNow();
    // Only BroadcastSetAction was given OnUIPanelClose, so this action has no method to call.
    VCDravonItemAction* silent = MakeAction("QuietSetAction");
    Open(silent);
    LogCapture log;
    Panel().Close(nullptr);
    EXPECT_EQ(log.Count("OnUIPanelClose"), 0) << log.All();
    EXPECT_EQ(AmbientRecords(), 0);
}
} // namespace broadcastpanel
