/*
 * Drives the headquarters board through the fixture's screen and checks notes, pins, log rows and
 * the seen list. Most tests build a timeline and date its events through the diary before opening
 * the board, because the notes are made from what is visible by then. Choosing a note lists its
 * entries and counts them as read, and closing writes the read pairs to the global state, where
 * the next opening finds them. Two helper classes near the end replace the frame time and the pad
 * sticks so that scrolling gives exact distances.
 */
#include "HeadquartersPanelFixture.h"
#include "app/config/LUAConfigHelper.h"
#include "game/flow/DravonGameStateGame.h"
#include "reflection/config/EngineConfig.h"
#include "ui/elements/UIScrollPane.h"

#include <cstring>

namespace hqpanel
{
namespace
{
// Day 0 is the 27th of February; today is day 3. Water has a read entry
// (no event) and an unread one; the rescue is over (its note is done); the
// heater and its twin want the same pin; the lost group names a pin the
// board does not have; the hidden group's event never happened.
void AddStory()
{
    // With day 0 on 27 February 1943, not a leap year, day 1 is 28 February, day 2 is 1 March and
    // day 3 is 2 March. WaterShared is left out of the events below, so Water starts with two
    // visible entries out of three.
    DravonTimelineDef& timeline = HeadquartersPanelTest::AddTimeline();
    AddGroup(timeline, "Water", "",
             {Entry("HQ/Water/Fixed", nullptr, 0), Entry("HQ/Water/Found", "WaterFound"),
              Entry("HQ/Water/Shared", "WaterShared")});
    AddGroup(timeline, "Rescue", DravonHeadquartersUI::kRescuePin,
             {Entry("HQ/Rescue/Call", "RescueCall"), Entry("HQ/Rescue/Done", "RescueDone")}, "RescueDone");
    AddGroup(timeline, "Hidden", "", {Entry("HQ/Hidden/Later", "NeverHappens")});
    AddGroup(timeline, "Heater", DravonHeadquartersUI::kHeaterPin,
             {Entry(DravonHeadquartersUI::kSecondHeaterTaskKey, "HeaterTask")});
    AddGroup(timeline, "Twin", DravonHeadquartersUI::kHeaterPin, {Entry("HQ/Twin/Fixed", nullptr, 2)});
    AddGroup(timeline, "Lost", "PIN_NOWHERE", {Entry("HQ/Lost/Fixed", nullptr, 3)});
    // HappenOn moves the current day to the event's day, logs it and then sets day 3, so the diary
    // keeps the past day while the board opens on day 3.
    HeadquartersPanelTest::HappenOn(1, "RescueCall", 3);
    HeadquartersPanelTest::HappenOn(1, "HeaterTask", 3);
    HeadquartersPanelTest::HappenOn(2, "WaterFound", 3);
    HeadquartersPanelTest::HappenOn(3, "RescueDone", 3);
}
} // namespace

TEST_F(HeadquartersPanelTest, TheGameRegistersTheBoardUnderItsName)
{
    for (const DravonGamePanelRow& row : DravonGameStateGame::kPanelRows)
    {
        if (std::strcmp(row.panelName, "Headquarters") != 0)
            continue;
        EXPECT_STREQ(row.recipeName, "UI/HeadquartersUI");
        EXPECT_STREQ(row.rootName, "ROOT");
        ASSERT_NE(row.create, nullptr);
        DravonUIPanelController* made = row.create();
        EXPECT_NE(dynamic_cast<DravonHeadquartersUI*>(made), nullptr);
        // The row's factory hands over a new panel that no screen has registered here, so the test
        // deletes it itself.
        delete made;
        return;
    }
    // Reached only when the loop ends without a row of that name; otherwise the return above has
    // left the test.
    ADD_FAILURE() << "no Headquarters row";
}

TEST_F(HeadquartersPanelTest, VisibleGroupsArePinnedByTheirEarliestDayWithTheirMarks)
{
    AddStory();
    LogCapture log;
    // Cleared just before opening so that the counts below cover the messages of this opening.
    log.Clear();
    DravonHeadquartersUI* board = Open();
    ASSERT_NE(board, nullptr);

    // Water (day 0) first, Lost (day 3) last; the hidden group has no note.
    const std::vector<std::string> names = NoteNames();
    // Six groups were added, and Hidden drops out because its sole entry waits for an event that
    // has not happened.
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.front(), "Water");
    EXPECT_EQ(names.back(), "Lost");
    EXPECT_EQ(NoteOf("Hidden"), nullptr);
    // Rescue and Heater both start on day 1 and take places 1 and 2; their order between
    // themselves is not checked.
    EXPECT_EQ(names[3], "Twin") << "day 2 after the day-1 notes";

    // Water names no pin and takes the first free numbered one, which leaves PIN_1 for Twin and
    // PIN_2 for Lost in day order.
    EXPECT_EQ(PinOf("Water"), "PIN_0");
    EXPECT_EQ(PinOf("Rescue"), "PIN_RESCUE");
    EXPECT_EQ(PinOf("Heater"), "PIN_HEATER");
    EXPECT_EQ(PinOf("Twin"), "PIN_1") << "its pin was taken: the first free one";
    EXPECT_EQ(PinOf("Lost"), "PIN_2") << "its pin is missing: the first free one";
    EXPECT_EQ(log.Count("PinId PIN_HEATER for group Twin already taken; defaulting to next free pin"), 1);
    EXPECT_EQ(log.Count("PinId PIN_NOWHERE for group Lost not found; defaulting to next free pin"), 1);
    EXPECT_TRUE(Element("Headquarters", DravonHeadquartersUI::kOtherStuffName)->IsVisibleFlag())
        << "notes hang on the story's pins";

    // The marks compare visible entries with read ones: some unread beside a read one gives
    // "updated", nothing but unread gives "new", and nothing unread gives no mark. Twin and Lost
    // hold just a fixed-day entry, which counts as read from the start.
    EXPECT_EQ(MarksOf("Water"), "updated") << "one entry read (it has no event), one not";
    EXPECT_EQ(MarksOf("Rescue"), "new");
    EXPECT_EQ(MarksOf("Heater"), "new");
    EXPECT_EQ(MarksOf("Twin"), "");
    EXPECT_EQ(MarksOf("Lost"), "");

    const auto done = [&](const char* name)
    { return NoteOf(name)->element.Get()->FindElementByName("NoteDoneBand")->IsVisibleFlag(); };
    EXPECT_TRUE(done("Rescue")) << "its hidden-after event happened";
    EXPECT_FALSE(done("Water"));

    const auto text = [&](const char* name)
    {
        return std::string(static_cast<UITextBase*>(NoteOf(name)->element.Get()->FindElementByName(
                                                        DravonHeadquartersUI::kNoteTextName))
                               ->GetTextKey()
                               .c_str());
    };
    EXPECT_EQ(text("Rescue"), "HQ/Note/Rescue");
    UIElement* main = Element("Headquarters", DravonHeadquartersUI::kMainName);
    ASSERT_NE(main, nullptr);
    // The notes are separate elements from this one in the recipe, which has to stay hidden or an
    // empty extra note would show on the board.
    EXPECT_FALSE(main->FindElementByName(DravonHeadquartersUI::kNoteName)->IsVisibleFlag()) << "the template";
}

TEST_F(HeadquartersPanelTest, TheChosenNoteListsItsEntriesNewestFirstWithTheirDates)
{
    AddStory();
    DravonHeadquartersUI* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetSelectedNote(), 0) << "the first note is chosen at open";
    EXPECT_TRUE(NoteOf("Water")->element.Get()->IsSelectedFlag());
    // Day 2 is the 1st of March, day 0 the 27th of February; the unread
    // entry is marked, the one without an event never is.
    EXPECT_EQ(LogRows(), (std::vector<Row>{{u"1 March", true, "HQ/Water/Found"},
                                           {u"27 February", false, "HQ/Water/Fixed"}}));

    ClickNote("Rescue");
    // The index is used on the name list in the next check, so a board with no chosen note must
    // stop the test here.
    ASSERT_GE(board->GetSelectedNote(), 0);
    EXPECT_EQ(NoteNames()[board->GetSelectedNote()], "Rescue");
    EXPECT_FALSE(NoteOf("Water")->element.Get()->IsSelectedFlag());
    EXPECT_TRUE(NoteOf("Rescue")->element.Get()->IsSelectedFlag());
    // Both rows are marked because no Rescue entry had been read before the click. Done happened
    // on day 3, 2 March, and Call on day 1, 28 February.
    EXPECT_EQ(LogRows(), (std::vector<Row>{{u"2 March", true, "HQ/Rescue/Done"},
                                           {u"28 February", true, "HQ/Rescue/Call"}}));
    // A second click on the chosen note keeps it chosen and its rows.
    ClickNote("Rescue");
    EXPECT_TRUE(NoteOf("Rescue")->element.Get()->IsSelectedFlag());
    EXPECT_EQ(LogRows().size(), 2u);
    EXPECT_TRUE(LogRows()[0].dateNew) << "not rebuilt: a rebuild would show the rows read";

    // An entry dated by its event: the day it happened, not today.
    ClickNote("Heater");
    EXPECT_EQ(LogRows(),
              (std::vector<Row>{{u"28 February", true, DravonHeadquartersUI::kSecondHeaterTaskKey}}));
}

TEST_F(HeadquartersPanelTest, TheSeenListIsWrittenBackInInsertionOrderAndReopeningShowsNothingNew)
{
    AddStory();
    // No timeline entry uses this pair. It must still come first in the list after closing, which
    // shows that old pairs are carried over and new ones appended.
    GetDravonGlobalState().m_headquartersSeenEntries.Add(DravonEventDef::Of(N(kEvents), N("Old")));
    Open();
    // Opening has already chosen Water and read its rows, so this click makes Rescue the second
    // note read; the seen list below follows that order.
    ClickNote("Rescue");
    LogCapture log;
    log.Clear();
    CloseWithExit();
    EXPECT_EQ(Screen().GetActiveController(), nullptr) << "closed";
    // Newest first within each note; the entry without an event gives the
    // empty pair.
    EXPECT_EQ(SeenList(),
              (std::vector<std::string>{"HQ/Old", "HQ/WaterFound", "/", "HQ/RescueDone", "HQ/RescueCall"}));
    EXPECT_TRUE(GetDravonGlobalState().m_headquartersHasNewEntry) << "the heater is unread";
    EXPECT_EQ(log.Count("Calculating if headquarters has a new entry: true"), 1);

    Open();
    // Reopening chooses Water again, but its two visible entries are already in the seen list, so
    // no mark shows.
    EXPECT_EQ(MarksOf("Water"), "");
    EXPECT_EQ(MarksOf("Rescue"), "");
    EXPECT_EQ(MarksOf("Heater"), "new");
    ClickNote("Rescue");
    EXPECT_EQ(LogRows(), (std::vector<Row>{{u"2 March", false, "HQ/Rescue/Done"},
                                           {u"28 February", false, "HQ/Rescue/Call"}}));
    ClickNote("Heater");
    CloseWithExit();
    EXPECT_FALSE(GetDravonGlobalState().m_headquartersHasNewEntry);
    // Five pairs from the first closing plus HeaterTask make six; Water and Rescue were shown a
    // second time and added nothing.
    EXPECT_EQ(SeenList().size(), 6u) << "each pair once";

    // A new entry of a read group marks it updated, and only it is new.
    Happen("WaterShared");
    Open();
    EXPECT_EQ(MarksOf("Water"), "updated");
    // The current day is still 3, so the shared entry is dated 2 March and goes above the two read
    // rows.
    EXPECT_EQ(LogRows(), (std::vector<Row>{{u"2 March", true, "HQ/Water/Shared"},
                                           {u"1 March", false, "HQ/Water/Found"},
                                           {u"27 February", false, "HQ/Water/Fixed"}}));
    CloseWithExit();

    // A board without notes shows no rows of an earlier opening.
    GetDravonScenariosConfig().m_timelines.Free();
    // The timeline is gone, so there is no first note to choose and the log must be emptied
    // without one. The previous opening left three rows to clear.
    EXPECT_EQ(Open()->GetNoteCount(), 0);
    EXPECT_TRUE(LogRows().empty());
}

TEST_F(HeadquartersPanelTest, TheSecondHeaterTaskShowsItsFahrenheitTwin)
{
    AddStory();
    EngineConfig config;
    LUAConfigHelper& settings = LUAConfigHelper::GetInstance();
    // The helper is given the address of the local config on the next line, so its earlier pointer
    // is kept to be put back at the end.
    EngineConfig* saved = settings.GetConfig();
    settings.SetConfig(&config);
    for (u32 unit : {0u, 1u})
    {
        SCOPED_TRACE(unit);
        // With value 0 the row keeps the timeline's own key, and with 1 it shows the Fahrenheit
        // key. The entry is already read on the second pass, which affects its mark but not its
        // text.
        settings.SetIntSetting(1, unit);
        Open();
        ClickNote("Heater");
        ASSERT_EQ(LogRows().size(), 1u);
        EXPECT_EQ(LogRows()[0].text, unit == 1 ? DravonHeadquartersUI::kSecondHeaterFahrenheitKey
                                               : DravonHeadquartersUI::kSecondHeaterTaskKey);
        CloseWithExit();
    }
    settings.SetConfig(saved);
}

TEST_F(HeadquartersPanelTest, AGroupWithoutAFreePinIsLoggedAndLeftOff)
{
    // Six free pins on the board; the seventh group (no name) finds none.
    DravonTimelineDef& timeline = AddTimeline();
    for (int i = 0; i < 6; ++i)
    {
        const std::string name = "G" + std::to_string(i);
        // The fixed days rise with the index, so sorting by earliest day keeps G0 to G5 in order
        // and gives them PIN_0 to PIN_5.
        AddGroup(timeline, name.c_str(), "", {Entry(("HQ/" + name).c_str(), nullptr, i)});
    }
    // Day 6 sorts this group last, so it is the one that finds the pins used up.
    AddGroup(timeline, nullptr, "", {Entry("HQ/Last", nullptr, 6)});
    LogCapture log;
    log.Clear();
    DravonHeadquartersUI* board = Open();
    ASSERT_EQ(board->GetNoteCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PinOf(("G" + std::to_string(i)).c_str()), "PIN_" + std::to_string(i));
    EXPECT_EQ(log.Count("Headquarters pin not found for (null) - aborting"), 1);
    // These notes hang on numbered pins alone, so the element that shows with the story's pins
    // stays hidden.
    EXPECT_FALSE(Element("Headquarters", DravonHeadquartersUI::kOtherStuffName)->IsVisibleFlag());
}

TEST_F(HeadquartersPanelTest, ANoteIsChosenByActionWithThePointerAndBySelectionWithThePad)
{
    AddStory();
    DravonHeadquartersUI* board = Open();
    UIElement* twin = NoteOf("Twin")->element.Get();
    ASSERT_NE(twin, nullptr);

    // With the pointer the selection look alone does not choose it, and
    // leaving the note puts the look of the chosen note back.
    twin->SetSelect(true, false);
    // Water, note 0, stays chosen although Twin now carries the selection look.
    EXPECT_EQ(board->GetSelectedNote(), 0);
    twin->SetHighlight(true, false);
    twin->SetHighlight(false, false);
    EXPECT_FALSE(twin->IsSelectedFlag());

    // With the pad the focus look chooses it.
    input.mode = boxpanels::kGamepadMode;
    twin->SetSelect(true, false);
    // Twin's day 2 comes after Water's day 0 and the two day-1 notes, which makes it note 3.
    EXPECT_EQ(board->GetSelectedNote(), 3);
    EXPECT_EQ(LogRows(), (std::vector<Row>{{u"1 March", false, "HQ/Twin/Fixed"}}));
    EXPECT_FALSE(NoteOf("Water")->element.Get()->IsSelectedFlag());
    input.mode = boxpanels::kMouseMode;
}

TEST_F(HeadquartersPanelTest, HasNewEntriesNeedsNoPanel)
{
    EXPECT_FALSE(DravonHeadquartersUI::HasNewEntries()) << "no timeline";
    DravonTimelineDef& timeline = AddTimeline();
    AddGroup(timeline, "Fixed", "", {Entry("HQ/Fixed", nullptr, 0)});
    AddGroup(timeline, "Later", "", {Entry("HQ/Later", "Later")});
    AddGroup(timeline, "Now", "", {Entry("HQ/Now", "Now")});
    // Later and Now wait for events that have not happened, and Fixed has no event to be unread,
    // so nothing counts as new.
    EXPECT_FALSE(DravonHeadquartersUI::HasNewEntries()) << "only an entry without an event shows";
    Happen("Now");
    EXPECT_TRUE(DravonHeadquartersUI::HasNewEntries());
    // Written straight into the global list, as closing a board would do, which shows that the
    // answer depends on that list and not on an open panel.
    GetDravonGlobalState().m_headquartersSeenEntries.Add(DravonEventDef::Of(N(kEvents), N("Now")));
    EXPECT_FALSE(DravonHeadquartersUI::HasNewEntries());
    // The campaign's flag asks it, and a diary entry recomputes the flag.
    Happen("Later");
    // The test does not ask for the flag to be recomputed: logging Later makes an unseen entry
    // visible and updates it.
    EXPECT_TRUE(GetDravonGlobalState().m_headquartersHasNewEntry);
}
} // namespace hqpanel

namespace hqpanel
{
namespace
{
// The board with a frame time the test gives.
class SteppedBoard : public DravonHeadquartersUI
{
protected:
    // A fixed step replaces the real frame time, so one ProcessInput call scrolls by a distance
    // that can be worked out.
    float GetFrameSeconds() const override { return 0.02f; }
};

// The pad with sticks: x, y the left one, z, w the right one.
class StickInput : public boxpanels::BoxInput
{
public:
    // The same sticks are returned for whichever pad index is asked.
    Vector GetPadStick(i32) const override { return sticks; }
    Vector sticks{0.0f, 0.0f, 0.0f, 0.0f};
};

// The scroll offset is read from the render side, so queued tasks are flushed first and the read
// runs on the render thread; without the flush the value could lag behind the last ProcessInput.
float ScrolledY(UIElement* pane)
{
    float y = 0.0f;
    RenderTaskStream::FlushTasks(true);
    uitest::RunOnRenderThread([&]
                              { y = static_cast<UIScrollPane*>(pane)->GetRenderMotion().scrollOffset.y; });
    return y;
}
} // namespace

TEST_F(HeadquartersPanelTest, OnlyTheRightStickScrollsTheLogAndOnlyWithThePad)
{
    DravonTimelineDef& timeline = AddTimeline();
    std::vector<DravonHeadquartersEntry> entries;
    for (i32 day = 0; day < 24; ++day)
        entries.push_back(Entry("HQ/Long/Fixed", nullptr, day));
    AddGroup(timeline, "Long", "", entries);
    auto* board = new SteppedBoard();
    // Registered under its own name, because the fixture has already registered an ordinary board
    // as "Headquarters" on the same recipe.
    ASSERT_NE(Screen().RegisterPanel(board, "SteppedHeadquarters", "UI/HeadquartersUI", "ROOT"), nullptr);
    board->SetOpenSound("");
    board->SetCloseSound("");
    StickInput sticks;
    sticks.mode = boxpanels::kGamepadMode;
    GetDravonGameDelegate().SetInput(&sticks);
    Screen().OpenPanel("SteppedHeadquarters", nullptr);
    ASSERT_EQ(board->GetNoteCount(), 1);
    UIElement* pane = Element("SteppedHeadquarters", DravonHeadquartersUI::kLogPanelName);
    ASSERT_NE(pane, nullptr);
    // One step with centred sticks comes first, so that the starting offset is taken from a board
    // that has already processed input.
    board->ProcessInput();
    const float start = ScrolledY(pane);

    struct Case
    {
        const char* what;
        u32 mode;
        Vector sticks;
        float moved;
    };
    // Half deflection for 0.02 seconds at 100 units a second gives -0.5 * 0.02 * 100 = -1. The
    // last row repeats that stick in mouse mode and expects no movement.
    const Case cases[] = {
        {"left stick", boxpanels::kGamepadMode, Vector(0.3f, -0.5f, 0.0f, 0.0f), 0.0f},
        {"right stick sideways", boxpanels::kGamepadMode, Vector(0.0f, 0.0f, 0.7f, 0.0f), 0.0f},
        {"right stick down", boxpanels::kGamepadMode, Vector(0.0f, 0.0f, 0.0f, -0.5f),
         -0.5f * 0.02f * 100.0f},
        {"right stick without the pad mode", boxpanels::kMouseMode, Vector(0.0f, 0.0f, 0.0f, -0.5f), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sticks.mode = c.mode;
        sticks.sticks = c.sticks;
        // Offsets add up from case to case, so each case is measured against the position just
        // before its own step.
        const float before = ScrolledY(pane);
        board->ProcessInput();
        EXPECT_NEAR(ScrolledY(pane) - before, c.moved, 1e-4f);
    }
    // The sum over the four cases is the single step of -1, so nothing drifted between the
    // measurements either.
    EXPECT_NEAR(ScrolledY(pane) - start, -1.0f, 1e-4f);
    // The delegate holds the address of the local sticks object, which ends with this test, so the
    // fixture's input goes back in.
    GetDravonGameDelegate().SetInput(&input);
}
} // namespace hqpanel
