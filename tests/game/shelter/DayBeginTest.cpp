// The morning's settling of the night on a recording shelter: the order of
// its steps, the first day, a finished run and a moved shelter, the night's
// skip record, beds, the visit notification, the winter ambience and the
// home's items; then the day's end, the war's end, the word after the day
// began and the spread of the dwellers' history.
#include "../flow/FlowTestSupport.h"
#include "DayBeginFixture.h"
#include "ai/blackboard/AIBlackboard.h"
#include "game/content/DravonCustomEndingDef.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/story/entries/DravonDiaryEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace daybegintest
{
namespace
{
using ShelterMorning = Shelter;

// Returns the recorded calls of the scene in their order, leaving out those of other systems such
// as the diary.
std::vector<std::string> Calls()
{
    std::vector<std::string> calls;
    const Dynarray<const char*>& recorded = GetGameSystemCalls();
    for (i32 i = 0; i < recorded.Size(); ++i)
    {
        const std::string call = recorded[i];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (call.rfind("DravonScene::", 0) == 0)
            calls.push_back(call);
    }
    return calls;
}
} // namespace

// Compares the whole log at once, so an extra, missing or swapped event fails the test. The two
// directions are part of the result: game entities are reached in the order they were added, while
// the dwellers' deaths and ticks run from last to first.
TEST_F(ShelterMorning, ALaterMorningRunsItsStepsInOrderAndReleasesTheHeldDeathsLast)
{
    AddHome();
    AddDweller("A");
    AddDweller("B");
    // The cleared campaign stands on the first day, on which the night is not settled; a later day
    // has to be set to get the full list of steps.
    GetDravonGlobalState().m_currentDay = 2;
    // With a probability of 0 in both tables, and a seed whose first draws are not 0, nobody falls
    // ill or freezes, so no death disturbs the expected order.
    SetTables({0.0f}, {0.0f});

    m_scene->BeginDay();

    // The numbers in front are the steps of the morning; those missing from the list leave no line
    // in this log. Deaths are blocked before the ticks change any parameters and tested only after
    // the beds are given out.
    const Log expected = {// 1. the new scene play on every game entity
                          "Home:148", "A:148", "B:148",
                          // 3. deaths held back, last to first
                          "B:263:1", "A:263:1",
                          // 5. the skipped night
                          "Home:190", "A:190", "B:190",
                          // 6.1 each dweller's tick and silence, last to first
                          "B:97", "B:102", "A:97", "A:102",
                          // 6.2 the home's tick; 6.3 the day-begin ticks
                          "Home:97", "Home:98", "A:98", "B:98",
                          // 8. beds in list order
                          "A:196:0", "B:196:0",
                          // 9. deaths released and tested, last to first
                          "B:263:0", "B:264", "A:263:0", "A:264"};
    EXPECT_EQ(m_log, expected);
    const std::vector<std::string> calls = Calls();
    const auto skip = std::find(calls.begin(), calls.end(), "DravonScene::SkipTime");
    // Both checks must stop the test, because the line after them reads the element behind the one
    // found.
    ASSERT_NE(skip, calls.end());
    ASSERT_NE(skip + 1, calls.end());
    EXPECT_EQ(*(skip + 1), "DravonScene::FinishHeaters");
    // The morning's own name is recorded after the calls made within it, so it closes the list.
    EXPECT_EQ(calls.back(), "DravonScene::BeginDay");
    EXPECT_TRUE(m_capture.Contains("[ProcessSickness] ilnessTable size: "));
    // The morning leaves the timer for the hourly samples at its starting value.
    EXPECT_FLOAT_EQ(m_scene->GetHourSampleTimer(), DravonScene::kHourSampleTimerStart);
}

TEST_F(ShelterMorning, TheHomeTicksAgainstItsOwnParameterBlock)
{
    MorningCharacter& home = AddHome();
    AddDweller("A");
    GetDravonGlobalState().m_currentDay = 3;

    m_scene->BeginDay();

    const std::vector<const DynarraySafe<NameString>*>& blocks = RecorderOf(home).m_tickBlocks;
    ASSERT_EQ(blocks.size(), 1u);
    // Compares addresses: another list with the same contents would not pass.
    EXPECT_EQ(blocks[0], &home.GetLockedStates());
}

// The tables are filled first so that emptying them can be seen. The log stops after the new scene
// play: no deaths held back, no skipped night, no ticks and no beds.
TEST_F(ShelterMorning, TheFirstDayOnlyEmptiesTheTablesBeforeTheLastSteps)
{
    MorningCharacter& home = AddHome();
    AddDweller("A");
    SetTables({0.5f, 0.5f}, {1.0f});
    GetDravonGlobalState().m_temperatureTable.Add(12.0f);
    // A draw would move the generator's state on, so an equal value afterwards shows that chance
    // played no part.
    const u32 lcg = ReadRandomLCGSeed();

    m_scene->BeginDay();

    EXPECT_EQ(m_log, (Log{"Home:148", "A:148"}));
    const DravonGlobalState& campaign = GetDravonGlobalState();
    EXPECT_TRUE(campaign.m_temperatureTable.IsEmpty());
    EXPECT_TRUE(campaign.m_freezeProbabilityTable.IsEmpty());
    EXPECT_TRUE(campaign.m_illnessProbabilityTable.IsEmpty());
    EXPECT_EQ(ReadRandomLCGSeed(), lcg) << "nothing is drawn";
    EXPECT_FALSE(m_capture.Contains("[ProcessSickness]"));
    EXPECT_TRUE(RecorderOf(home).m_skips.empty());
    EXPECT_EQ(DiaryCount("DravonDiaryEntryShelterHeatLevel"), 1) << "the last steps still run";
}

// Each case is the full morning with some steps taken out. A finished run lacks the skipped night
// (190) and the beds (196); a moved shelter lacks the ticks and the silence (97, 98 and 102). Both
// still hold the deaths back and release them at the end.
TEST_F(ShelterMorning, AFinishedRunSkipsNoTimeAndAssignsNoBedsAMovedShelterTicksNobody)
{
    const struct
    {
        const char* what;
        bool finished;
        bool moved;
        Log expected;
    } cases[] = {
        {"finished",
         true,
         false,
         {"Home:148", "A:148", "A:263:1", "A:97", "A:102", "Home:97", "Home:98", "A:98", "A:263:0", "A:264"}},
        {"moved",
         false,
         true,
         {"Home:148", "A:148", "A:263:1", "Home:190", "A:190", "A:196:0", "A:263:0", "A:264"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The framework has already called SetUp once, so each case first takes that state down
        // and builds a new one; the framework's own TearDown then closes the last case.
        TearDown();
        SetUp();
        AddHome();
        AddDweller("A");
        DravonGlobalState& campaign = GetDravonGlobalState();
        // Set after SetUp, which clears the campaign.
        campaign.m_currentDay = 5;
        campaign.SetFinished(test.finished);
        campaign.m_justShelterChanged = test.moved;
        SetTables({0.0f}, {0.0f});

        m_scene->BeginDay();

        EXPECT_EQ(m_log, test.expected);
    }
}

// The hours run from the day's end to the night's end, past midnight if needed: 20 to 6 is 10. The
// seconds are those hours times the length of one hour, here 10 times 50 s. The last case would be
// 200 - 20 = 180 hours; it is held at 48, which gives 2400 s and a warning.
TEST_F(ShelterMorning, TheNightIsSkippedFromTheDaysEndToTheNightsEndAndAnHourOfNoLengthSkipsNoSeconds)
{
    const struct
    {
        const char* what;
        // The hours are unsigned, so a day from 21 to 20 must not be taken for a very long one: it
        // is expected to skip 10 hours but no seconds, just like a day from 20 to 20, which would
        // divide by zero.
        u32 begin, end, nightEnd;
        float dayLength;
        i32 hours;
        float seconds;
        bool warned;
    } cases[] = {
        {"20 to 6 over a 14-hour day of 700 s", 6, 20, 6, 700.0f, 10, 500.0f, false},
        {"a day of no hours", 20, 20, 6, 700.0f, 10, 0.0f, false},
        {"a day of negative hours", 21, 20, 6, 700.0f, 10, 0.0f, false},
        {"a day of no seconds", 6, 20, 6, 0.0f, 10, 0.0f, false},
        {"a night's end far past the day", 6, 20, 200, 700.0f, 48, 2400.0f, true},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        TearDown();
        SetUp();
        DravonMainParams& params = GetDravonMainParams();
        // Overwrites the values SetUp has just written; TearDown puts back the ones saved before
        // that.
        params.m_dayBeginHour = test.begin;
        params.m_dayEndHour = test.end;
        params.m_nightEndHour = test.nightEnd;
        params.m_dayDurationInSeconds = test.dayLength;
        MorningCharacter& home = AddHome();
        GetDravonGlobalState().m_currentDay = 2;

        m_scene->BeginDay();

        const std::vector<SkipTimeInfo>& skips = RecorderOf(home).m_skips;
        ASSERT_EQ(skips.size(), 1u);
        EXPECT_FALSE(skips[0].flag);
        EXPECT_EQ(skips[0].hours, test.hours);
        EXPECT_FLOAT_EQ(skips[0].seconds, test.seconds);
        // The scene keeps the hours it sent out, so both places must agree.
        EXPECT_EQ(m_scene->GetLastTimeSkip().hours, test.hours);
        // Compared with the flag and not just expected, so the ordinary nights must also stay free
        // of the warning.
        EXPECT_EQ(m_capture.Contains("[DravonScene::BeginDay] [WARNING] A night of"), test.warned);
    }
}

// The bed number moves on only when a bed is taken. A takes bed 0; the dead dweller is passed
// over, although its recorder would accept; B is offered bed 1 and declines; C is then offered bed
// 1 again.
TEST_F(ShelterMorning, LivingDwellersAreOfferedTheNextFreeBedInListOrder)
{
    MorningCharacter& a = AddDweller("A");
    MorningCharacter& dead = AddDweller("Dead");
    MorningCharacter& b = AddDweller("B");
    MorningCharacter& c = AddDweller("C");
    RecorderOf(a).m_takesBed = true;
    RecorderOf(dead).m_takesBed = true;
    RecorderOf(b).m_takesBed = false;
    RecorderOf(c).m_takesBed = true;
    // Has to happen before the morning, since the beds are given out within BeginDay.
    dead.Die(NameString("Test"), 0, false, 0.0f);
    GetDravonGlobalState().m_currentDay = 2;
    SetTables({0.0f}, {0.0f});

    m_scene->BeginDay();

    Log beds;
    // Keeps only the bed lines, so that this test does not depend on the order of the other steps.
    std::copy_if(m_log.begin(), m_log.end(), std::back_inserter(beds),
                 [](const std::string& line) { return line.find(":196:") != std::string::npos; });
    EXPECT_EQ(beds, (Log{"A:196:0", "B:196:1", "C:196:1"}));
}

TEST_F(ShelterMorning, WithoutDwellersNobodyIsJudgedAndWithoutAHomeTheEmptyTablesJudgeNobody)
{
    // No dwellers: no sickness step.
    AddHome();
    GetDravonGlobalState().m_currentDay = 2;
    m_scene->BeginDay();
    EXPECT_FALSE(m_capture.Contains("[ProcessSickness]"));

    // No home: nothing samples the night, and nobody freezes of it.
    TearDown();
    // This also puts the campaign back on its first day, so the later day has to be set again
    // below.
    SetUp();
    MorningCharacter& a = AddDweller("A");
    GetDravonGlobalState().m_currentDay = 2;
    m_scene->BeginDay();
    // The sickness step does run here, as there is a dweller, but with no samples it warns once
    // and leaves health alone.
    EXPECT_EQ(m_capture.Count("[ProcessSickness] [WARNING] No temperature samples"), 1);
    EXPECT_FALSE(a.IsDead());
    EXPECT_EQ(SickLevel(a), 0);
    // The heat entry is missing too, since there is no home to take a level from.
    EXPECT_EQ(DiaryCount("DravonDiaryEntryShelterHeatLevel"), 0);
}

// The current day is left as cleared, so this also shows that the last steps run on the first day.
TEST_F(ShelterMorning, TheLastStepsClearTheVisitNotificationSetTheWinterAmbienceAndBringTheHomesItemsIn)
{
    // Must stay in scope while the test handles the item by name.
    flowtest::ScopedItemDefinitions definitions({"Blanket"});
    MorningCharacter& home = AddHome();
    static const NameString kBlanket("Blanket");
    DravonInventoryContainer& shelf = home.GetEquipmentContainer();
    shelf.AddItems(kBlanket, 3);
    ASSERT_EQ(shelf.GetItemCount(kBlanket), 3);
    home.GetParameters()[home.FindParameterIndex(NameString("Heat"), true)].m_level = 2;
    // A missing variable is passed over here; the ASSERT after the morning is what reports it.
    if (DravonBlackboardText* text = GetTextVariable(m_scene->GetBlackboard(), "ShowVisitNotification"))
        text->Set("Trader");
    GetDravonGlobalState().SetWinterEffects(true);

    m_scene->BeginDay();

    const DravonBlackboardText* text = GetTextVariable(m_scene->GetBlackboard(), "ShowVisitNotification");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Get(), "");
    EXPECT_TRUE(GetDravonSoundGroupPlayer().HasAmbientTag(NameString("winter")));
    // The items are moved and not copied: 3 on the shelf become 0 there and 3 in the global
    // inventory.
    EXPECT_EQ(shelf.GetItemCount(kBlanket), 0);
    EXPECT_EQ(GetDravonGlobalState().GetGlobalInventory().GetItemCount(kBlanket), 3);
    DynarraySafe<const DravonDiaryEntry*> heat;
    GetDravonDiary().GetEntriesOfClass(heat, "DravonDiaryEntryShelterHeatLevel");
    ASSERT_EQ(heat.Size(), 1);

    // The next morning without winter effects takes the tag away.
    GetDravonGlobalState().SetWinterEffects(false);
    // The same scene begins a second day without a new SetUp, so the tag from the first morning is
    // still there to be taken away.
    m_scene->BeginDay();
    EXPECT_FALSE(GetDravonSoundGroupPlayer().HasAmbientTag(NameString("winter")));
}

TEST_F(ShelterMorning, AVisitNotificationOfAnotherTypeIsReportedAndLeftAlone)
{
    // Puts a bool under the name that the morning looks up as text. The mismatch must be reported,
    // and the value must still be true afterwards.
    m_scene->GetBlackboard().SetBool("ShowVisitNotification", true);

    m_scene->BeginDay();

    EXPECT_TRUE(m_capture.Contains("AI blackboard type inconsistency for variable ShowVisitNotification"));
    EXPECT_TRUE(m_scene->GetBlackboard().GetBool("ShowVisitNotification"));
}

using ShelterDayEnd = Shelter;

// With the flag set, an entity gets the day's end (88) and the stop of its mind (262) together
// before the next entity is reached; it is not two passes over the list.
TEST_F(ShelterDayEnd, TheDaysEndReachesEveryGameEntityAndStopsTheirMindsWhenAsked)
{
    AddHome();
    AddDweller("A");
    m_scene->OnEndDay(false);
    EXPECT_EQ(m_log, (Log{"Home:88", "A:88"}));

    m_log.clear();
    m_scene->OnEndDay(true);
    EXPECT_EQ(m_log, (Log{"Home:88", "Home:262", "A:88", "A:262"}));
}

// The rows follow an order of precedence. A custom ending with an event wins even over an escape;
// without an event it falls back to the stamp, 45 for an escape and 35 for survival. The alternate
// victory writes nothing, yet the entities are told in each case.
TEST_F(ShelterDayEnd, TheWarsEndWritesOneClosingEntryThenTellsEveryGameEntity)
{
    struct Case
    {
        const char* what;
        bool ending;
        const char* eventName;
        bool escaped;
        bool alternate;
        const char* call;
        // Only the sign is used below: a negative value expects no stamp entry, any other exactly
        // one.
        i32 stampType;
    };
    const Case cases[] = {
        {"a custom ending", true, "Ending_Event", true, false, "DravonDiary::LogQuestEvent", -1},
        {"a custom ending without its event", true, "", true, false, "DravonDiary::LogStamp", 45},
        {"escaped", false, "", true, false, "DravonDiary::LogStamp", 45},
        {"survived", false, "", false, false, "DravonDiary::LogStamp", 35},
        {"the first episode's other victory", false, "", false, true, nullptr, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        TearDown();
        SetUp();
        AddHome();
        AddDweller("A");
        DravonGlobalState& campaign = GetDravonGlobalState();
        DravonCustomEndingDef ending;
        ending.m_eventName = NameString(test.eventName);
        ending.m_eventGroupName = NameString("Ending_Group");
        // The campaign is given the address of a local, which is why it is reset right after the
        // call, before the definition goes out of scope.
        campaign.SetCustomEnding(test.ending ? &ending : nullptr);
        campaign.SetEscaped(test.escaped);
        campaign.SetZK1AlternateVictory(test.alternate);

        m_scene->OnWarEnded();
        campaign.SetCustomEnding(nullptr);

        std::vector<std::string> diaryCalls;
        // Filtered here by hand, because Calls keeps only the calls of the scene.
        const Dynarray<const char*>& recorded = GetGameSystemCalls();
        for (i32 i = 0; i < recorded.Size(); ++i)
        {
            const std::string call = recorded[i];
            if (call == "DravonDiary::LogQuestEvent" || call == "DravonDiary::LogStamp")
                diaryCalls.push_back(call);
        }
        EXPECT_EQ(diaryCalls,
                  test.call != nullptr ? std::vector<std::string>{test.call} : std::vector<std::string>{});
        DynarraySafe<const DravonDiaryEntry*> stamps;
        GetDravonDiary().GetEntriesOfClass(stamps, "DravonDiaryEntryStamp");
        EXPECT_EQ(stamps.Size(), test.stampType >= 0 ? 1 : 0);
        EXPECT_EQ(m_log, (Log{"Home:251", "A:251"}));
    }
}

TEST_F(ShelterDayEnd, TheHistorySpreadsTheShortestIntervalOverTheDwellersAndWithoutOneChangesNobody)
{
    const struct
    {
        const char* what;
        std::vector<i32> intervals;
        Log expected;
    } cases[] = {
        {"shortest 4 over three", {6, 0, 4}, {"D0:239:1", "D1:239:3", "D2:239:4"}},
        {"one schedule", {-1, 9}, {"D0:239:5", "D1:239:9"}},
        {"no schedule", {0, -1}, {}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        TearDown();
        SetUp();
        std::vector<std::string> names;
        for (size_t i = 0; i < test.intervals.size(); ++i)
        {
            names.push_back("D" + std::to_string(i));
            // The interval must be set before the spread, which asks the recorders for it.
            RecorderOf(AddDweller(names.back().c_str())).m_historyInterval = test.intervals[i];
        }

        m_scene->SpreadDwellerHistory();

        EXPECT_EQ(m_log, test.expected);
    }
}

// The end of a won run goes through the war's end, so the entities see the same event as there.
TEST_F(ShelterDayEnd, TheWordAfterTheDayBeganAndAWonRunsEndReachTheGameEntities)
{
    AddHome();
    AddDweller("A");
    ClearGameSystemCalls();
    m_scene->OnGameFinished();
    EXPECT_EQ(m_log, (Log{"Home:251", "A:251"}));
    const std::vector<std::string> calls = Calls();
    // OnGameFinished is recorded before the call it makes, unlike BeginDay, which comes after its
    // steps.
    EXPECT_EQ(calls, (std::vector<std::string>{"DravonScene::OnGameFinished", "DravonScene::OnWarEnded"}));

    // Empties the record again, so that the last list holds only what NotifyAfterDayBegin adds.
    ClearGameSystemCalls();
    m_scene->NotifyAfterDayBegin();
    EXPECT_EQ(Calls(), std::vector<std::string>{"DravonScene::NotifyAfterDayBegin"});
}
} // namespace daybegintest
