/*
 * Builds rule records by hand, moves the game to chosen days, logs events in the diary there and
 * checks what each record answers. The day, event, scene and character helpers come from the
 * TimelineDays fixture, which the other suites use under alias names and the trauma suite extends
 * with its effects. The diary and the running scene are global, so the tables that depend on
 * logged events clear the diary at the top of each case. Where an answer depends on order, a test
 * logs its events first and moves to the day in question afterwards.
 */
#include "TimelineDaysFixture.h"
#include "support/LogCapture.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the rule records decide on a day: whether a level sequence plays,
// which end-day sequence is due, the custom traumas of a death, the quest
// entry of an event reference and the headquarters notes shown.
namespace
{
using namespace timelinetest;

using TimelineLevelSequences = TimelineDays;

// The level sequence "Intro" of the cellar from day 3, once Story/Radio has
// happened, unless a case changes that.
DravonLevelSequencesDef CellarSequence()
{
    // Returned by value, so a change made for one case cannot reach the next one.
    DravonLevelSequencesDef sequence;
    sequence.m_locationName = N("Cellar");
    sequence.m_sequence = N("Intro");
    sequence.m_fromDay = 3;
    // Group and id name the event together; the cases that blank one or both expect the sequence
    // not to play.
    sequence.m_reqEventGroupId = N("Story");
    sequence.m_reqEventId = N("Radio");
    return sequence;
}

TEST_F(TimelineLevelSequences, PlayOnlyWhenEveryConditionHolds)
{
    const struct
    {
        const char* name;
        // The day the required event is logged (0: never), the day asked.
        u32 eventDay;
        u32 today;
        // Alters the base record before it is asked; null keeps it as built. A plain function
        // pointer is enough because the lambdas capture nothing.
        void (*change)(DravonLevelSequencesDef&);
        // Passed to StartScene; null starts no scene at all.
        const char* scene;
        bool expected;
    } cases[] = {
        {"AllHold", 2, 3, nullptr, "Cellar", true},
        {"EventTheSameDay", 3, 3, nullptr, "Cellar", true},
        {"LaterDays", 2, 30, nullptr, "Cellar", true},
        {"BeforeTheFirstDay", 1, 2, nullptr, "Cellar", false},
        {"EventNeverHappened", 0, 3, nullptr, "Cellar", false},
        {"NoFirstDay", 1, 1, [](DravonLevelSequencesDef& s) { s.m_fromDay = -1; }, "Cellar", true},
        {"NoRequiredEvent", 1, 3,
         [](DravonLevelSequencesDef& s)
         {
             // A level sequence without a required event does not play, unlike a headquarters
             // entry, which is visible from the start when it names none.
             s.m_reqEventGroupId = NameString();
             s.m_reqEventId = NameString();
         },
         "Cellar", false},
        // Half a reference names no event, even when the diary holds that
        // half pair.
        {"OnlyAnId", 1, 3, [](DravonLevelSequencesDef& s) { s.m_reqEventGroupId = NameString(); }, "Cellar",
         false},
        {"NoLocation", 2, 3, [](DravonLevelSequencesDef& s) { s.m_locationName = NameString(); }, "Cellar",
         false},
        {"AnotherScene", 2, 3, nullptr, "Attic", false},
        {"NoScene", 2, 3, nullptr, nullptr, false},
        // Used in an earlier run of the game: the day of use is not stored.
        {"UsedBeforeALoad", 2, 3, [](DravonLevelSequencesDef& s) { s.m_isUsed = true; }, "Cellar", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Scene and diary outlive a turn of the loop. Without this the NoScene case would still
        // run in the Attic scene of the case before it.
        DravonScene::DestroyRunning();
        GetDravonDiary().Clear();
        DravonLevelSequencesDef sequence = CellarSequence();
        if (c.change != nullptr)
            c.change(sequence);
        // The event is logged on its own day before the day asked is set: AllHold logs on day 2
        // and asks on day 3.
        if (c.eventDay != 0)
        {
            GoToDay(c.eventDay);
            // The name is wrapped in a std::string so that text is compared, not pointers.
            // OnlyAnId logs the event under an empty group, the very half pair its record is left
            // with, so a missing diary entry cannot be the reason for its false.
            Happen(c.name == std::string("OnlyAnId") ? "" : "Story", "Radio");
        }
        GoToDay(c.today);
        if (c.scene != nullptr)
            StartScene(c.scene);
        EXPECT_EQ(sequence.CanPlay(), c.expected);
    }
}

TEST_F(TimelineLevelSequences, AMarkedSequencePlaysOnItsDayOfUseOnly)
{
    StartScene("Cellar");
    Happen("Story", "Radio");
    DravonLevelSequencesDef sequence = CellarSequence();
    // Day 5 is past the first day 3 and the event has been logged, so from here on only the mark
    // decides. MarkUsed stores the current day, and the sequence plays while today equals it: 5
    // does, 6 does not.
    GoToDay(5);
    sequence.MarkUsed();
    EXPECT_TRUE(sequence.m_isUsed);
    EXPECT_EQ(sequence.m_dayOfUse, 5);
    EXPECT_TRUE(sequence.CanPlay()) << "still the day of use";
    GoToDay(6);
    EXPECT_FALSE(sequence.CanPlay());
    // A copy (the game's, of the configuration's) carries the day along.
    GoToDay(5);
    // Back on day 5, a copy that carried only the used mark and not the day would refuse to play,
    // as UsedBeforeALoad does above.
    const DravonLevelSequencesDef copy = sequence;
    EXPECT_TRUE(copy.CanPlay());
}

using TimelineEndDaySequences = TimelineDays;

TEST_F(TimelineEndDaySequences, AreDueOnTheirDayAfterTheEvent)
{
    const struct
    {
        const char* name;
        // The distance has to match exactly, it is no minimum: with 2 and an event on day 4 the
        // sequence is due on day 6, not on day 5, and with 0 it is no longer due on day 5.
        i32 daysFromEvent;
        // Days the first and the second event are logged (0: never); the
        // day asked.
        u32 firstDay;
        u32 secondDay;
        // False leaves the second reference unset, which then asks for nothing.
        bool withSecond;
        u32 today;
        bool expected;
    } cases[] = {
        {"SameDay", 0, 4, 0, false, 4, true},
        {"DayAfter", 0, 4, 0, false, 5, false},
        {"TwoDaysOn", 2, 4, 0, false, 6, true},
        {"OneDayShort", 2, 4, 0, false, 5, false},
        // -1 is the days since an event that never happened.
        {"NeverHappenedMinusOne", -1, 0, 0, false, 9, true},
        {"HappenedMinusOne", -1, 4, 0, false, 9, false},
        {"SecondRequiredMissing", 1, 4, 0, true, 5, false},
        {"SecondRequiredHappened", 1, 4, 2, true, 5, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDravonDiary().Clear();
        DravonEndDaySequenceDef sequence;
        sequence.m_event = MakeEvent("Evening", "First");
        sequence.m_daysFromEvent = c.daysFromEvent;
        if (c.withSecond)
            sequence.m_secondRequiredEvent = MakeEvent("Evening", "Second");
        // Indexed in step with the ids, so a day and its event share a position.
        const u32 firstDays[] = {c.firstDay, c.secondDay};
        const char* ids[] = {"First", "Second"};
        // Walks every day up to the one asked, so that each event is logged while its own day is
        // current. Days start at 1, hence a 0 in the table never matches. SecondRequiredHappened
        // logs Second on day 2 and First on day 4; on day 5 the distance 1 is counted from First,
        // since Second would give 3.
        for (u32 day = 1; day <= c.today; ++day)
        {
            GoToDay(day);
            for (int i = 0; i < 2; ++i)
            {
                if (firstDays[i] == day)
                    Happen("Evening", ids[i]);
            }
        }
        EXPECT_EQ(sequence.IsDue(), c.expected);
    }
}

// The custom traumas strike with effects that only write their diary entry
// (Affray, Nightmares, Anger), so the entries tell who was struck by what.
class TimelineCustomTraumas : public TimelineDays
{
protected:
    void SetUp() override
    {
        TimelineDays::SetUp();
        // In the entries these ids read as Affray (2), Nightmares (14) and Anger (17).
        for (u32 id : {2u, 14u, 17u})
            GetDravonEmotionalInfluenceConfig().m_traumaEffects.Add(new DravonTraumaEffectData(id));
    }
    // (dweller, effect name) of every trauma entry, oldest first.
    static std::vector<std::pair<std::string, std::string>> TraumaEntries()
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            // Events logged through Happen are in the same diary, so trauma entries are picked by
            // class name. For them the event id is the name of the effect.
            if (std::string(entry->GetClassName()) == "DravonDiaryEntryTraumaEffect")
                out.emplace_back(entry->m_dwellerName.c_str(), entry->GetEventID());
        }
        return out;
    }
};

TEST_F(TimelineCustomTraumas, TouchOnlyTheLivingDwellersOfTheRuleWhenItsDwellerDies)
{
    DravonScene& scene = StartScene("Shelter");
    scene.AddDweller(&MakeCharacter("Mara"));
    // Ivo and Lena carry scavenger tags but have no pair in this rule. Their mere presence in the
    // scene must not turn the result true.
    scene.AddDweller(&MakeCharacter("Ivo", "BackFromScavenge"));
    // The last argument makes Pip a dead character.
    scene.AddDweller(&MakeCharacter("Pip", nullptr, true));
    scene.AddDweller(&MakeCharacter("Lena", "BackFroZen"));
    scene.AddDweller(&MakeCharacter("Ola", "BackFrXmScavenge"));
    Happen("Grief", "Known");

    DravonCustomTraumaOnDwellerDeathDef rule;
    rule.m_deadDwellerName = N("Anton");
    // Adds one pair to the rule. The reference into the array is dropped before the next Grow, and
    // a pair without group and id has no requirement.
    auto addPair = [&rule](const char* dweller, u32 effect, const char* reqGroup = "", const char* reqId = "")
    {
        DravonTraumaDwellerPairDef& pair = rule.m_dwellers[rule.m_dwellers.Grow(1, true)];
        pair.m_dwellerName = N(dweller);
        pair.m_effectId = effect;
        pair.m_reqEvent = MakeEvent(reqGroup, reqId);
    };
    addPair("Mara", 2);
    addPair("Pip", 14);                      // dead
    addPair("Nobody", 17);                   // not in the scene
    addPair("Mara", 14, "Grief", "Unknown"); // its event never happened
    addPair("Ola", 14, "Grief", "Known");
    addPair("Mara", 17, "", "Known"); // half a reference: no requirement

    LogCapture log;
    // The result alone says little: false also comes back when traumas were applied but no
    // scavenger was struck. The entries and the log are therefore checked along with it.
    EXPECT_FALSE(rule.ApplyOnDeath(N("Mara"))) << "another dweller died";
    EXPECT_TRUE(TraumaEntries().empty());
    EXPECT_FALSE(log.Contains("Apply custom trauma effect"));

    // No returning scavenger among them: a tag differing in the seventh
    // character is no scavenger's.
    EXPECT_FALSE(rule.ApplyOnDeath(N("Anton")));
    // Entries follow the order of the pairs in the rule: the first, fifth and sixth strike, the
    // three between are skipped.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Mara", "Affray"}, {"Ola", "Nightmares"}, {"Mara", "Anger"}};
    EXPECT_EQ(TraumaEntries(), expected);
    // Mara has three pairs but two lines, for the one whose event never happened logs nothing.
    EXPECT_EQ(log.Count("Apply custom trauma effect for dweller Mara due to other dweller Anton died, "
                        "isScavenger false"),
              2);
    EXPECT_EQ(log.Count("Apply custom trauma effect for dweller Ola due to other dweller Anton died, "
                        "isScavenger false"),
              1);
}

TEST_F(TimelineCustomTraumas, ReportAReturningScavengerByTheFirstSevenCharactersOfItsTag)
{
    DravonScene& scene = StartScene("Shelter");
    scene.AddDweller(&MakeCharacter("Mara"));
    scene.AddDweller(&MakeCharacter("Ivo", "BackFromScavenge"));
    scene.AddDweller(&MakeCharacter("Lena", "BackFroZen"));
    const struct
    {
        const char* dweller;
        bool scavenger;
    } cases[] = {{"Mara", false}, {"Ivo", true}, {"Lena", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.dweller);
        DravonCustomTraumaOnDwellerDeathDef rule;
        rule.m_deadDwellerName = N("Anton");
        // Mara, who has no tag, comes first in each rule, so one returning scavenger further down
        // is enough for a true result.
        DravonTraumaDwellerPairDef& other = rule.m_dwellers[rule.m_dwellers.Grow(1, true)];
        other.m_dwellerName = N("Mara");
        DravonTraumaDwellerPairDef& pair = rule.m_dwellers[rule.m_dwellers.Grow(1, true)];
        // No effect id is set, because these cases look only at the result and the log line.
        pair.m_dwellerName = N(c.dweller);
        // Made anew for each case, so a line from the case before cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(rule.ApplyOnDeath(N("Anton")), c.scavenger);
        // The flag in the line belongs to the dweller it names, while the returned value speaks
        // for the whole rule.
        EXPECT_TRUE(log.Contains(std::string("for dweller ") + c.dweller +
                                 " due to other dweller Anton died, " + "isScavenger " +
                                 (c.scavenger ? "true" : "false")))
            << log.All();
    }
    // Without a running scene there is nobody to traumatise.
    DravonScene::DestroyRunning();
    GetDravonDiary().Clear();
    DravonCustomTraumaOnDwellerDeathDef rule;
    rule.m_deadDwellerName = N("Anton");
    // Ivo was tagged as a scavenger above and effect 2 is registered, so only the missing scene
    // can keep the result false and the diary empty.
    rule.m_dwellers.Grow(1, true);
    rule.m_dwellers[0].m_dwellerName = N("Ivo");
    rule.m_dwellers[0].m_effectId = 2;
    EXPECT_FALSE(rule.ApplyOnDeath(N("Anton")));
    EXPECT_TRUE(TraumaEntries().empty());
}

using TimelineEventReferences = TimelineDays;

TEST_F(TimelineEventReferences, LogAQuestEntryOnlyWhenSet)
{
    DravonItemEntity& mara = MakeCharacter("Mara");
    GoToDay(4);
    // Of the four calls two leave an entry: a reference lacking its group or its id logs nothing,
    // whether or not a dweller is given.
    MakeEvent("Story", "Radio").LogQuestEntry(&mara);
    MakeEvent("", "Radio").LogQuestEntry(&mara);
    MakeEvent("Story", "").LogQuestEntry(nullptr);
    MakeEvent("Story", "Door").LogQuestEntry(nullptr);

    const auto logged = diarytest::EntriesOf<DravonDiaryEntryQuest>();
    ASSERT_EQ(logged.Size(), 2);
    // The group becomes the title and the id the description.
    EXPECT_EQ(logged[0]->m_title, N("Story"));
    EXPECT_EQ(logged[0]->m_description, N("Radio"));
    EXPECT_EQ(logged[0]->m_dwellerName, N("Mara"));
    EXPECT_EQ(logged[0]->m_day, 4u);
    // The mask takes the scavenge bit out, so the check fails on any other flag and leaves this
    // one open.
    EXPECT_EQ(logged[0]->m_flags & ~DRAVON_DIARYFLAG_SCAVENGE, 0u) << "quest entries carry the scavenge bit";
    EXPECT_TRUE(logged[1]->m_dwellerName.IsEmpty());
    GoToDay(6);
    // A quest entry counts as its event having happened: logged on day 4 and asked on day 6 gives
    // 2. A half reference gives -1, the same as an event that never happened.
    EXPECT_EQ(MakeEvent("Story", "Radio").GetDaysSince(), 2);
    EXPECT_EQ(MakeEvent("", "Radio").GetDaysSince(), -1);
}

using TimelineHeadquarters = TimelineDays;

TEST_F(TimelineHeadquarters, EntriesShowAndAreDatedByTheirEventOrTheirFixedDay)
{
    DravonHeadquartersEntryGroup group;
    group.m_hiddenAfter = MakeEvent("Hq", "Done");
    DravonHeadquartersEntry& fixed = group.m_headquartersEntries[group.m_headquartersEntries.Grow(1, true)];
    fixed.m_visibleAsFixedDay = 2;
    // Has both an event and a fixed day, to show that the event wins.
    DravonHeadquartersEntry& news = group.m_headquartersEntries[group.m_headquartersEntries.Grow(1, true)];
    news.m_visibleAfter = MakeEvent("Hq", "News");
    news.m_visibleAsFixedDay = 2;

    EXPECT_TRUE(group.m_headquartersEntries[0].IsVisible()) << "no event: visible from the start";
    EXPECT_EQ(group.m_headquartersEntries[0].GetDay(), 2);
    EXPECT_FALSE(group.m_headquartersEntries[1].IsVisible());
    // While the event is outstanding the day is -1; the fixed day 2 does not step in.
    EXPECT_EQ(group.m_headquartersEntries[1].GetDay(), -1);
    EXPECT_TRUE(group.HasVisibleEntry());
    // Leaves only the news entry, which moves to index 0 and is still hidden.
    group.m_headquartersEntries.RemoveAt(0);
    EXPECT_FALSE(group.HasVisibleEntry());

    GoToDay(5);
    Happen("Hq", "News");
    GoToDay(8);
    EXPECT_TRUE(group.HasVisibleEntry());
    EXPECT_EQ(group.m_headquartersEntries[0].GetDay(), 5) << "the day its event happened";
    // A visible entry does not matter here: the group is done once its own hiding event has
    // happened.
    EXPECT_FALSE(group.IsDone());
    Happen("Hq", "Done");
    EXPECT_TRUE(group.IsDone());
}
} // namespace
