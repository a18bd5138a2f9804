// The events log on the sample's "UI/LogUI" over the game's diary: the day's
// title, which entries get a line, the items each kind shows, the calm
// night, what a report covers (the last reported moment and the entries
// carried over to the next one) and a shelter without dwellers.
#include "EventsLogFixture.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntryShelterAttacked.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryTraumaEntries.h"
#include "game/story/entries/DravonDiaryVisitEntries.h"
#include "resources/Resource.h"
#include "scene/CompoundEntity.h"
#include "ui/elements/UIPicture.h"

#include <gtest/gtest.h>

namespace eventslogtest
{
constexpr u32 kShelter = DRAVON_DIARYFLAG_TYPE_SHELTER;
constexpr u32 kMajor = DRAVON_DIARYFLAG_TYPE_MAJOR;

// The cases' recording functions take the fixture: its helpers are public.
class EventsLog : public EventsLogTest
{
public:
    void SetUp() override
    {
        EventsLogTest::SetUp();
        SetText("T/Entry", u"The entry");
        SetText("T/Text", u"What happened.");
        SetText("Log/Calm", u"A calm night");
    }
    // Reset leaves the timeline as it is, so a table that varies it has to set it in every case,
    // the empty name included.
    static void SetTimeline(const char* name)
    {
        GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N(name);
    }
    // A plain text for the day log about `dweller` ("" for nobody).
    DravonDiaryEntryPlainText* PlainText(u32 flags, const char* dweller = "", const char* title = "T/Entry",
                                         bool forced = false, const char* text = "T/Text")
    {
        auto* entry = new DravonDiaryEntryPlainText(nullptr, flags);
        entry->m_title = N(title);
        entry->m_description = N(text);
        // Set for every text made here, so an entry that stays out of the log does so because of
        // its flags, its texts or its dweller, not because of this switch.
        entry->m_showInDayLog = true;
        entry->m_dwellerName = N(dweller);
        return Record(entry, title, text, nullptr, forced);
    }
    // Any other kind, titled "T/Entry", about `dweller`.
    template <class Entry> Entry* Kind(Entry* entry, u32 flags, const char* dweller = "")
    {
        // Flags are added after construction because these kinds are made with their default
        // constructors. Both texts are always given, so an entry made here is not left out for
        // lack of text.
        entry->AddFlags(flags);
        entry->m_dwellerName = N(dweller);
        return Record(entry, "T/Entry", "T/Text");
    }
    std::string DayTitleKey(DravonUIPanelEventsLog* log)
    {
        // Three results can be told apart: the marker when the whole line is missing, "<no text>"
        // from KeyOf when the line has no usable TITLE, and an empty key when the day has no
        // title.
        UIElement* line = FirstLine(log, DravonUIPanelEventsLog::kDayTitleName);
        return line != nullptr ? KeyOf(line->FindElementByName("TITLE")) : "<no title line>";
    }
    // Starts at day 2, 7:00, the morning before the fixture's day 3, so that entries recorded on
    // day 3 lie inside the report.
    DravonUIPanelEventsLog* Report(bool late = false) { return OpenLog(2, 7, 0, late); }
    // Between the cases of a table: no panel, an empty diary and a moment
    // an hour after the last case's (the log reports only what is newer
    // than its last report).
    void Reset(i32 day = 3)
    {
        // Closes until no panel is active, because the next case opens its log afresh.
        while (!Screen().GetActivePanelName().IsEmpty())
            Screen().ClosePanel(true);
        GetDravonDiary().Clear();
        GetDravonGlobalState().m_firstDayAfterMemoryHole = false;
        // The counter starts at 1, so the first case runs at 10:00, the second at 11:00 and a
        // twelfth at 21:00. The fourteenth reaches 23:00; a longer table would leave the day's
        // hours.
        SetMoment(day, 9 + m_cases++, 0);
    }
    // The first case comes an hour after the fixture's moment.
    u32 m_cases = 1;
    // Outlives the scene's item entities (TearDown closes them).
    DravonItemEntityTemplate m_itemTemplate;
};

// The rows also fix which rule wins: the first day beats a death, and among severities the highest
// grade counts, not the last or the first recorded.
TEST_F(EventsLog, TheDaysTitleByDayMemoryHoleLateScavengerQuestAndSeverity)
{
    struct Case
    {
        const char* name;
        i32 day;
        bool memoryHole;
        bool late;
        // A plain function pointer, which takes only lambdas without captures. The fixture
        // therefore comes in as an argument.
        void (*record)(EventsLog&);
        const char* key;
    };
    const Case cases[] = {
        {"the first day, even with a death", 1, false, false,
         [](EventsLog& t) { t.Kind(new DravonDiaryEntryDwellerDied(), kShelter); }, "Log/FirstDay"},
        {"after a memory hole", 3, true, false, [](EventsLog&) {}, "Log/MemoryHole"},
        {"a late scavenger", 3, false, true, [](EventsLog&) {}, "Log/Late"},
        {"a calm day", 3, false, false, [](EventsLog& t) { t.PlainText(kShelter); }, "Log/Quiet"},
        {"a trauma", 3, false, false,
         [](EventsLog& t) { t.Kind(new DravonDiaryEntryTraumaEffect(), kShelter); }, "Log/Hard"},
        {"a raid", 3, false, false,
         [](EventsLog& t) { t.Kind(new DravonDiaryEntryShelterAttacked(), kShelter); }, "Log/Raid"},
        {"a raid and a trauma", 3, false, false,
         [](EventsLog& t)
         {
             // Grades 1 and 2 meet here and the day is titled by the higher, "Log/Raid". They are
             // neither added up, which would give "Log/Mourning", nor is the first one kept.
             t.Kind(new DravonDiaryEntryTraumaEffect(), kShelter);
             t.Kind(new DravonDiaryEntryShelterAttacked(), kShelter);
         },
         "Log/Raid"},
        {"a major trauma", 3, false, false,
         [](EventsLog& t) { t.Kind(new DravonDiaryEntryTraumaEffect(), kMajor); }, "Log/Mourning"},
        {"a death", 3, false, false,
         [](EventsLog& t) { t.Kind(new DravonDiaryEntryDwellerDied(), kShelter); }, "Log/Mourning"},
        {"a death stamp", 3, false, false,
         [](EventsLog& t)
         {
             auto* stamp = new DravonDiaryEntryStamp();
             // The stamp's class alone does not make a death: its type is what puts it on a level
             // with a dweller's death, grade 3.
             stamp->m_type = DravonUIPanelEventsLog::kKindDeathStamp;
             t.Kind(stamp, kShelter);
         },
         "Log/Mourning"},
    };
    // A log without dwellers hides itself and closes, so even the cases about titles need somebody
    // in the shelter.
    AddDweller("Ada");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset(c.day);
        // Comes after Reset, which clears this flag, and before the log opens and reads it.
        GetDravonGlobalState().m_firstDayAfterMemoryHole = c.memoryHole;
        c.record(*this);
        // The report starts on the day before the case's: day 0 for the first day, day 2 for the
        // others.
        EXPECT_EQ(DayTitleKey(OpenLog(c.day - 1, 7, 0, c.late)), c.key);
    }
}

TEST_F(EventsLog, AShownQuestTitlesTheDayAndASeverityBeyondTheTitlesGivesNone)
{
    AddDweller("Ada");
    SetText("Quest/Title", u"The radio speaks");
    auto* quest = new DravonDiaryEntryQuest(nullptr, kShelter | kMajor);
    // The entry's own title and description are not what the log shows. The words come from the
    // configuration event that Record fills in below, hence "Quest/Title" and not "Quest/Group".
    quest->m_title = N("Quest/Group");
    quest->m_description = N("Quest/Step");
    Record(quest, "Quest/Title", "T/Text");
    // On its own the death would title the day "Log/Mourning". Recording it as well proves that
    // the quest's title goes before the severity.
    Kind(new DravonDiaryEntryDwellerDied(), kShelter);
    DravonUIPanelEventsLog* log = Report();
    UIElement* line = FirstLine(log, DravonUIPanelEventsLog::kDayTitleName);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Shown(line->FindElementByName("TITLE")), u"The radio speaks");

    Reset();
    Kind(new DravonDiaryEntryDwellerDied(), kShelter);
    // Leaves the indices 0 to 2. A death has grade 3, which now lies past the end, so the expected
    // key is empty rather than that of the last title.
    GetDravonDiaryConfig().m_dayLogTitles.SetSize(3);
    EXPECT_EQ(DayTitleKey(Report()), "") << "grade 3 with three titles";
}

// Each row records a single entry that differs in its flags, texts, dweller or timeline. Only Ada
// lives in the shelter, so "Bo" and "Stranger" stand for people who are not there.
TEST_F(EventsLog, WhichEntriesGetALine)
{
    struct Case
    {
        const char* name;
        const char* timeline;
        void (*record)(EventsLog&);
        bool shown;
    };
    const Case cases[] = {
        {"a shelter entry with text", "", [](EventsLog& t) { t.PlainText(kShelter); }, true},
        {"a major entry with text", "", [](EventsLog& t) { t.PlainText(kMajor); }, true},
        {"an entry of neither kind", "", [](EventsLog& t) { t.PlainText(0); }, false},
        {"an entry its configuration always shows", "",
         [](EventsLog& t) { t.PlainText(0, "", "T/Entry", true); }, true},
        {"a shelter entry without any text", "",
         [](EventsLog& t) { t.PlainText(kShelter, "", "", false, ""); }, false},
        {"about a live dweller", "", [](EventsLog& t) { t.PlainText(kShelter, "Ada"); }, true},
        {"about a dweller who is gone", "", [](EventsLog& t) { t.PlainText(kShelter, "Bo"); }, false},
        {"the death of a dweller who is gone", "",
         [](EventsLog& t) { t.Kind(new DravonDiaryEntryDwellerDied(), kShelter, "Bo"); }, true},
        {"the suicide of a dweller who is gone", "",
         [](EventsLog& t)
         {
             auto* trauma = new DravonDiaryEntryTraumaEffect();
             // The description tells a suicide from other traumas. A suicide is reported although
             // its dweller is gone, as a death is, while "Breakdown" of the same dweller is left
             // out.
             trauma->m_description = N("Suicide");
             t.Kind(trauma, kShelter, "Bo");
         },
         true},
        {"another trauma of a dweller who is gone", "",
         [](EventsLog& t)
         {
             auto* trauma = new DravonDiaryEntryTraumaEffect();
             trauma->m_description = N("Breakdown");
             t.Kind(trauma, kShelter, "Bo");
         },
         false},
        {"the stranger's death in the third episode", "ZK_Story3",
         [](EventsLog& t) { t.Kind(new DravonDiaryEntryDwellerDied(), kShelter, "Stranger"); }, false},
        {"the stranger's death elsewhere", "",
         [](EventsLog& t) { t.Kind(new DravonDiaryEntryDwellerDied(), kShelter, "Stranger"); }, true},
    };
    AddDweller("Ada");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        // Set in each row because the timeline decides the last two: the same death is hidden
        // under "ZK_Story3" and shown under the empty name.
        SetTimeline(c.timeline);
        c.record(*this);
        // An entry left out leaves the calm night's line alone.
        const std::vector<std::u16string> expected = {c.shown ? u"The entry" : u"A calm night"};
        // The whole list is compared, so an entry that is shown must also have pushed out the calm
        // night's line. Both use the same kind of line, which is why one call reads either.
        EXPECT_EQ(EventTitles(Report()), expected);
    }
}

TEST_F(EventsLog, ItemsOfEachKindAsIconsWithTheirCounts)
{
    struct Case
    {
        const char* name;
        // The lambdas name their return type because they make different entry classes, while a
        // function pointer needs one exact type.
        DravonDiaryEntry* (*record)(EventsLog&);
        // The event line's children after its time and title.
        std::vector<std::string> lines;
    };
    // Static, so that the lambdas in the table can call it without capturing it; a capture would
    // stop them from converting to function pointers.
    static const auto items = [](DynarraySafe<DravonSimpleItemListEntry>& list)
    {
        // Three of one item and one of the other, to cover both ways a count is shown: "3" for the
        // first and nothing for the second.
        list.Add(DravonSimpleItemListEntry(N("Ammo"), 3));
        list.Add(DravonSimpleItemListEntry(N("Shell"), 1));
    };
    const Case cases[] = {
        {"back from scavenging",
         [](EventsLog& t) -> DravonDiaryEntry*
         {
             auto* back = new DravonDiaryEntryReturnedFromScavenge();
             items(back->m_items);
             return t.Kind(back, kShelter);
         },
         {"LINE", "ITEMS"}},
        {"back from scavenging empty-handed",
         [](EventsLog& t) -> DravonDiaryEntry*
         { return t.Kind(new DravonDiaryEntryReturnedFromScavenge(), kShelter); },
         {"LINE"}},
        {"left and robbed the shelter",
         [](EventsLog& t) -> DravonDiaryEntry*
         {
             auto* left = new DravonDiaryEntryTraumaDwellerLeftShelter();
             items(left->m_items);
             return t.Kind(left, kShelter);
         },
         {"LINE", "ITEMS"}},
        {"a plain text with items",
         [](EventsLog& t) -> DravonDiaryEntry*
         {
             // Built by hand because PlainText makes the class without items. The remaining fields
             // are set as that helper sets them.
             auto* text = new DravonDiaryEntryPlainTextWithItems(nullptr, kShelter);
             text->m_title = N("T/Entry");
             text->m_description = N("T/Text");
             text->m_showInDayLog = true;
             items(text->m_items);
             return t.Record(text, "T/Entry", "T/Text");
         },
         {"LINE", "ITEMS"}},
        {"back from a visit",
         [](EventsLog& t) -> DravonDiaryEntry*
         {
             auto* visit = new DravonDiaryEntryReturnFromVisit();
             items(visit->m_items);
             return t.Kind(visit, kShelter);
         },
         {"LINE", "ITEMS"}},
        {"a raid that stole and cost ammunition",
         [](EventsLog& t) -> DravonDiaryEntry*
         {
             auto* raid = new DravonDiaryEntryShelterAttacked();
             items(raid->m_items);
             // A raid has two lists, the stolen items and the ammunition used, and each gets its
             // own sentence and its own block of icons. This makes the expected pair of lines
             // appear twice.
             raid->m_usedAmmo.Add(DravonSimpleItemListEntry(N("Ammo"), 2));
             return t.Kind(raid, kShelter);
         },
         // No raid configuration: no account sentence.
         {"STEAL_LINE", "ITEMS", "STEAL_LINE", "ITEMS"}},
        {"a trauma shows no items",
         [](EventsLog& t) -> DravonDiaryEntry*
         { return t.Kind(new DravonDiaryEntryTraumaEffect(), kShelter); },
         {"LINE"}},
    };
    AddDweller("Ada");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        ASSERT_NE(c.record(*this), nullptr);
        // The diary holds just the one entry, so the first event line is the one under test.
        UIElement* event = FirstLine(Report(), DravonUIPanelEventsLog::kEventName);
        ASSERT_NE(event, nullptr);
        std::vector<std::string> lines;
        for (UIElement* child = event->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            if (child->GetName() != N("TIME") && child->GetName() != N("TITLE"))
                lines.emplace_back(child->GetName().c_str());
        EXPECT_EQ(lines, c.lines);
        UIElement* block = event->FindElementByName(DravonUIPanelEventsLog::kItemsName);
        // Rows without items end here. That they have no block was already checked by the
        // comparison of the lines above.
        if (block == nullptr)
            continue;
        std::vector<std::u16string> counts;
        std::vector<std::string> icons;
        // For the raid this is the first of two blocks, the stolen items. The used ammunition,
        // with a count of 2, would not match the counts expected below.
        for (UIElement* slot = block->GetFirstChild(); slot != nullptr; slot = slot->GetNextSibling())
        {
            counts.push_back(Shown(slot->FindElementByName("COUNT")));
            UIElement* icon = slot->FindElementByName("ICON");
            // A missing or wrong icon element turns into an empty name, so it fails the comparison
            // instead of being dereferenced.
            const Resource* texture = icon != nullptr && icon->IsUIPicture()
                                          ? static_cast<UIPicture*>(icon)->GetTexture(0)
                                          : nullptr;
            icons.emplace_back(texture != nullptr ? texture->GetName() : "");
        }
        EXPECT_EQ(counts, (std::vector<std::u16string>{u"3", u""})) << "a single piece shows no count";
        EXPECT_EQ(icons, (std::vector<std::string>{"UI/ItemIcons_8x8", "UI/ItemIcons_8x8"}));
    }
}

TEST_F(EventsLog, TheCalmNightLineOnlyAfterTheFirstDayAndWithoutAMemoryHole)
{
    AddDweller("Ada");
    EXPECT_EQ(EventTitles(Report()), (std::vector<std::u16string>{u"A calm night"}));
    // The calm night's line carries the name of an ordinary event line and is followed by a
    // separator. Ada has nothing to tell, so no block of hers comes after it.
    EXPECT_EQ(Lines(Panel<DravonUIPanelEventsLog>("EventsLog")),
              (std::vector<std::string>{"DAY_TITLE", "EVENT_SHELTER", "SEPARATOR"}));

    // The wide log, not opened yet: the first day.
    Reset(1);
    // The other log has already reported up to day 3, 9:00, and day 1 lies before that. Each log
    // keeps its own last reported moment, so one that has not reported yet is used here.
    EXPECT_TRUE(EventTitles(OpenLog(0, 7, 0, false, "EventsLog_WIDE")).empty()) << "the first day";

    Reset();
    GetDravonGlobalState().m_firstDayAfterMemoryHole = true;
    EXPECT_TRUE(EventTitles(Report()).empty()) << "after a memory hole";
}

TEST_F(EventsLog, EachReportCoversOnlyWhatIsNewSinceTheLastOne)
{
    AddDweller("Ada");
    SetText("T/First", u"First");
    SetText("T/Second", u"Second");
    // Fetched before it is opened, to see the values it starts with: day 0, 7:01.
    auto* log = Panel<DravonUIPanelEventsLog>("EventsLog");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->GetLastReportedDay(), 0u);
    EXPECT_EQ(log->GetLastReportedHour(), 7u) << "the day's begin hour";
    EXPECT_EQ(log->GetLastReportedMinute(), 1u);

    // The entry is dated 10:00 and the report opens at 11:00, so the entry is covered and 11:00 on
    // day 3 becomes the new last reported moment.
    SetMoment(3, 10, 0);
    PlainText(kShelter, "", "T/First");
    SetMoment(3, 11, 0);
    EXPECT_EQ(EventTitles(Report()), (std::vector<std::u16string>{u"First"}));
    EXPECT_EQ(log->GetLastReportedDay(), 3u);
    EXPECT_EQ(log->GetLastReportedHour(), 11u);
    Screen().ClosePanel(true);

    // A scavenger back in the afternoon: only the afternoon's entry.
    SetMoment(3, 15, 0);
    PlainText(kShelter, "", "T/Second");
    // The first entry, from 10:00, lies before both the last report at 11:00 and the start at
    // 14:59. The second, from 15:00, lies after both and is listed alone.
    EXPECT_EQ(EventTitles(OpenLog(3, 14, 59, true)), (std::vector<std::u16string>{u"Second"}));
}

TEST_F(EventsLog, ADilemmaOfADwellerNotThereIsCarriedToTheNextLateReportOnly)
{
    SetTimeline("ZK_Story2");
    AddDweller("Ada");
    SetText("Dilemma/Text", u"She found the letter.");
    SetText("Log/NewInformation", u"News");
    // The dilemma's dweller is away when it is recorded.
    auto* away = new DravonItemEntity();
    SimpleGUID guid;
    guid.Generate();
    away->SetGUID(guid);
    away->SetName("Bo");
    away->SetParent(Manager.GetRootEntity());
    away->AddComponent(new LogCard("Bo"));
    auto* dilemma = new DravonDiaryEntryDillema();
    dilemma->m_title = N("Dilemma/Group");
    dilemma->m_description = N("Dilemma/Id");
    dilemma->m_dwellerGuid = away->GetGUID();
    Record(dilemma, "", "Dilemma/Text");
    auto* log = Report();
    // The dilemma is neither shown nor lost: the log remembers it for a later report.
    EXPECT_EQ(log->GetCarriedOverCount(), 1u);
    EXPECT_EQ(FirstLine(log, DravonUIPanelEventsLog::kCharacterEventsName), nullptr);
    Screen().ClosePanel(true);

    // Back in the shelter: the late report shows the dilemma block first.
    away->SetGroup(DRAVON_GROUP_DWELLER);
    // The same entity joins with the GUID the entry already refers to. A new dweller named "Bo"
    // would have another GUID and would not match.
    m_scene->AddEntity(away);
    m_scene->AddDweller(away);
    SetMoment(3, 15, 0);
    // The dilemma dates from 9:00, before this report's start at 14:00, so it can appear only
    // because it was carried over. Showing it also empties the list of carried entries.
    log = OpenLog(3, 14, 0, true);
    EXPECT_EQ(log->GetCarriedOverCount(), 0u);
    const std::vector<std::string> lines = Lines(log);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "CHARACTER_EVENTS");
    EXPECT_EQ(lines[1], "SEPARATOR");
    UIElement* block = FirstLine(log, DravonUIPanelEventsLog::kCharacterEventsName);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(KeyOf(block->FindElementByName("NAME")), "Log/NewInformation");
    EXPECT_EQ(Shown(block->FindElementByName("LOG_LINE")), u"She found the letter.");
    Screen().ClosePanel(true);

    // Carried again, then a morning report: dropped.
    m_scene->RemoveDweller(away);
    SetMoment(3, 16, 0);
    // The variable is pointed at the new entry within the call. Its dweller is filled in
    // afterwards, which has to happen before the log is opened below.
    Record(dilemma = new DravonDiaryEntryDillema(), "", "Dilemma/Text");
    dilemma->m_dwellerGuid = away->GetGUID();
    SetMoment(3, 17, 0);
    EXPECT_EQ(OpenLog(3, 15, 30, true)->GetCarriedOverCount(), 1u);
    Screen().ClosePanel(true);
    SetMoment(4, 9, 0);
    // This is no late report, so the carried entry is dropped. It dates from day 3, 16:00, after
    // the start given here, but the report of 17:00 has already covered that time.
    EXPECT_EQ(OpenLog(3, 7, 0, false)->GetCarriedOverCount(), 0u);
}

TEST_F(EventsLog, ACarriedEntryTheDiaryNoLongerHoldsIsDroppedSafely)
{
    SetTimeline("ZK_Story2");
    AddDweller("Ada");
    auto* dilemma = new DravonDiaryEntryDillema();
    dilemma->m_title = N("Dilemma/Group");
    dilemma->m_description = N("Dilemma/Id");
    Record(dilemma, "", "Dilemma/Text");
    // No dweller GUID is set, so the entry matches nobody in the shelter, which is enough to have
    // it carried over.
    ASSERT_EQ(Report()->GetCarriedOverCount(), 1u);
    Screen().ClosePanel(true);
    // A loaded game replaces the diary.
    GetDravonDiary().Clear();
    SetMoment(3, 15, 0);
    auto* log = OpenLog(3, 14, 0, true);
    // The log's memory of the entry must not outlive the diary's: with the entry gone the count
    // falls to 0 and no dilemma block is made.
    EXPECT_EQ(log->GetCarriedOverCount(), 0u);
    EXPECT_EQ(FirstLine(log, DravonUIPanelEventsLog::kCharacterEventsName), nullptr);
}

TEST_F(EventsLog, WithoutDwellersTheLogHidesItselfAndClosesAtItsNextUpdate)
{
    // No dweller is added in this test. Opening still makes the panel the active one; it is merely
    // invisible until the frame below closes it.
    DravonUIPanelEventsLog* log = Report();
    ASSERT_EQ(Screen().GetActivePanelName(), N("EventsLog"));
    EXPECT_FALSE(log->GetRootElement()->IsVisibleFlag());
    Frame();
    EXPECT_TRUE(Screen().GetActivePanelName().IsEmpty());
}

TEST_F(EventsLog, ADwellerWithADayTextGetsItsOwnBlockAndOneWithoutNone)
{
    DravonDiaryConfig& config = GetDravonDiaryConfig();
    // Makes the parameter one that the log reports on. The level entry below then supplies the
    // sentence for it.
    config.m_significantParamNames.Add(N("Hungry"));
    // No critical state: one parameter speaks for itself.
    config.m_minUniqueParamsForCriticalState = 99;
    DravonDiaryDwellerParamLevelConfig& hungry =
        config.m_dwellerParamLevels[config.m_dwellerParamLevels.Grow(1, true)];
    hungry.m_paramName = N("Hungry");
    // Has to equal the level given to Ada further down, as the text is chosen by parameter name
    // and level.
    hungry.m_level = 1;
    hungry.m_mainLocalizedText = N("Log/Hungry");
    hungry.m_persistent = true;
    SetText("Ada", u"Ada");
    SetText("Bo", u"Bo");
    SetText("Log/Hungry", u"^CharacterName^ is hungry.");
    // Bo has no parameters and so no sentence. He is added first, so the single block expected
    // below cannot be there merely because its dweller leads the list.
    AddDweller("Bo");
    DravonItemEntity* ada = AddDweller("Ada");
    DravonItemParameterEntry& level = ada->GetParameters()[ada->GetParameters().Grow(1, true)];
    level.m_name = N("Hungry");
    level.m_level = 1;
    // The level changed on day 3, the day of the report.
    level.m_levelChangeDay = 3;

    DravonUIPanelEventsLog* log = Report();
    // A dweller's own text is not a diary entry, so the calm night's line stands as well and Ada's
    // block follows after the separator.
    EXPECT_EQ(Lines(log),
              (std::vector<std::string>{"DAY_TITLE", "EVENT_SHELTER", "SEPARATOR", "CHARACTER_EVENTS"}));
    UIElement* block = FirstLine(log, DravonUIPanelEventsLog::kCharacterEventsName);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Shown(block->FindElementByName("NAME")), u"Ada");
    EXPECT_EQ(Shown(block->FindElementByName("LOG_LINE")), u"Ada is hungry.");
}

// The outcome's age matters as well as its presence: one from today or yesterday renames the
// dilemma block, one from yesterday also ends the report after it, and one from two days ago
// removes the block.
TEST_F(EventsLog, TheSecondEpisodesOutcomeDecidesTheDilemmaBlockAndTheRestOfTheReport)
{
    struct Case
    {
        const char* name;
        const char* outcome; // null: none yet
        i32 daysAgo;
        const char* blockName; // null: no dilemma block
        bool rest;             // the day title, the lines and the dwellers
    };
    const Case cases[] = {
        {"no outcome yet", nullptr, 0, "Log/NewInformation", true},
        {"the captive died today", "ZK2_CaptiveDied", 0, "Log/MemoryHole", true},
        {"the captive was taken yesterday", "ZK2_CaptiveTaken", 1, "Log/MemoryHole", false},
        {"the captive died two days ago", "ZK2_CaptiveDied", 2, nullptr, true},
    };
    SetTimeline("ZK_Story2");
    SetText("Dilemma/Text", u"She found the letter.");
    DravonItemEntity* ada = AddDweller("Ada");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        // Read after Reset, which gives every case its own hour. The clock is moved to the
        // outcome's day and back, and this keeps the hour the same.
        const u32 hour = GetDravonCurrentDateTime().m_time.m_hours;
        if (c.outcome != nullptr)
        {
            // Entries are dated when they are added, so the clock goes back first: one day ago is
            // day 2 and two days ago is day 1.
            SetMoment(3 - c.daysAgo, hour, 0);
            auto* outcome = new DravonDiaryEntryQuest();
            outcome->m_title = N(DravonUIPanelEventsLog::kStoryTwoClimaxGroup);
            outcome->m_description = N(c.outcome);
            // Added directly and not through Record, so this test writes no configuration event
            // and no text for the outcome.
            GetDravonDiary().AddEntry(outcome, true);
            // Back to day 3 before the dilemma is recorded, or it would be dated with the outcome.
            SetMoment(3, hour, 0);
        }
        auto* dilemma = new DravonDiaryEntryDillema();
        dilemma->m_title = N("Dilemma/Group");
        dilemma->m_description = N("Dilemma/Id");
        // Ada is in the shelter, so the dilemma is not carried over and the outcome alone decides
        // what happens to it.
        dilemma->m_dwellerGuid = ada->GetGUID();
        Record(dilemma, "", "Dilemma/Text");

        DravonUIPanelEventsLog* log = Report();
        const std::vector<std::string> lines = Lines(log);
        std::vector<std::string> expected;
        // Without an outcome this builds CHARACTER_EVENTS, SEPARATOR, DAY_TITLE. For yesterday's
        // outcome just the first two remain, and for the one two days old DAY_TITLE stands alone,
        // which shows that no block comes before it.
        if (c.blockName != nullptr)
            expected = {"CHARACTER_EVENTS", "SEPARATOR"};
        if (c.rest)
            expected.emplace_back("DAY_TITLE");
        // Stops the test if there are too few lines, as the range below would otherwise run past
        // the end of the list.
        ASSERT_GE(lines.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
        // The comparison above looks at the beginning only. Here the length is checked too, so
        // that a title or a dweller after the block is noticed.
        if (!c.rest)
            EXPECT_EQ(lines.size(), expected.size()) << "nothing after the dilemma block";
        UIElement* block = FirstLine(log, DravonUIPanelEventsLog::kCharacterEventsName);
        if (c.blockName != nullptr)
        {
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(KeyOf(block->FindElementByName("NAME")), c.blockName);
            EXPECT_EQ(Shown(block->FindElementByName("LOG_LINE")), u"She found the letter.");
        }
    }
}

TEST_F(EventsLog, EachOfTheFourPagesListsTheReportAndItsOkClosesIt)
{
    AddDweller("Ada");
    for (const char* panel : kLogPanels)
    {
        SCOPED_TRACE(panel);
        // Closes what is open and empties the diary, so that each page lists one entry and not
        // those of the pages before it.
        Reset();
        PlainText(kShelter);
        DravonUIPanelEventsLog* log = OpenLog(2, 7, 0, false, panel);
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(EventTitles(log), (std::vector<std::u16string>{u"The entry"}));
        EXPECT_EQ(KeyOf(Element(panel, "WhoShould")), "UI/DragForMore");
        Click(Element(panel, "OkButton"));
        EXPECT_TRUE(Screen().GetActivePanelName().IsEmpty());
    }
}

TEST_F(EventsLog, TheScrollHintFollowsTheInputMode)
{
    AddDweller("Ada");
    DravonUIPanelEventsLog* log = Report();
    UIElement* hint = Element("EventsLog", "WhoShould");
    EXPECT_EQ(KeyOf(hint), "UI/DragForMore");
    // Both steps are needed: the field changes what the input reports, and the call below tells
    // the open log about it, since setting the field notifies nobody.
    input.mode = boxpanels::kGamepadMode;
    log->OnInputModeChanged(boxpanels::kGamepadMode);
    EXPECT_EQ(KeyOf(hint), "UI/LStickForMore");
}
} // namespace eventslogtest

namespace eventslogtest
{
// The cared-for child is an item and not a dweller, yet it gets the block a dweller would get. Ada
// is there to keep the log open and has no text of her own.
TEST_F(EventsLog, AfterTheFirstStorysMemoryHoleTheCaredForChildIsTheOneDwellerLine)
{
    SetTimeline("ZK_Story1");
    AddDweller("Ada");
    // The entity's name serves as the text key, so the block shows "Mila" and the placeholder in
    // the sentence below becomes "Mila" too.
    SetText("Cot", u"Mila");
    SetText(DravonUIPanelEventsLog::kMemoryHoleDescription, u"^CharacterName^ still sleeps.");
    // An item entity of the scene, as the cared-for child is.
    DravonItemEntityTemplate& kind = m_itemTemplate;
    // The template is given its type before the entity is initialised from it.
    kind.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
    auto* cot = new DravonItemEntity();
    cot->InitFromTemplate(&kind, CompoundEntity::kCreationFlagNoParts);
    cot->SetName("Cot");
    cot->SetParent(Manager.GetRootEntity());
    cot->AddComponent(new LogCard("Cot"));
    // The tag marks this item as the child; its name plays no part in that.
    cot->AddTag(N(DravonUIPanelEventsLog::kCaredForItemTag));
    // Added as an entity only. With AddDweller as well it would count among the dwellers, which is
    // not the case this test is about.
    m_scene->AddEntity(cot);
    GetDravonGlobalState().m_firstDayAfterMemoryHole = true;
    DravonUIPanelEventsLog* log = Report();
    // There is no event line between the title and the separator: the diary is empty, and after a
    // memory hole the calm night's line is left out. One block follows, the child's.
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"DAY_TITLE", "SEPARATOR", "CHARACTER_EVENTS"}));
    UIElement* block = FirstLine(log, DravonUIPanelEventsLog::kCharacterEventsName);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Shown(block->FindElementByName("NAME")), u"Mila");
    EXPECT_EQ(Shown(block->FindElementByName("LOG_LINE")), u"Mila still sleeps.");
}
} // namespace eventslogtest
