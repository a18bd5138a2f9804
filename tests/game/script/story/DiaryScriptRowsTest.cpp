// The diary's rows through the real script host: its questions over a diary
// built of every kind they read (visits, deaths, kills, requests, fights,
// triggers, events) and over an empty one, the three logging rows with their
// defaults, and calls a hostile script makes.
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEvents.h"
#include "game/script/story/DiaryEmotionScriptHost.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"

namespace diaryemotionrows
{
// Fills the diary either with entries of fixed kinds and days or through the script's own logging
// calls, then compares what scripts are told and what was stored. Visit, Fight and Trigger make
// undated entries, Keep dates them and hands them to the diary, and BuildDiary arranges them so
// that scan direction and filters change the answer. The logging tests run one script line, then
// read the entry back through Newest. They share the global diary and the current day, which the
// base fixture resets around each test.
class DiaryScriptRows : public DiaryEmotionScriptHost
{
protected:
    static DravonDiaryEntry* Visit(const char* location)
    {
        // The day is left to Keep, which also passes the raw pointer to the diary; until then the
        // caller owns the entry.
        auto* visit = new DravonDiaryEntryLocationVisited(nullptr, 0);
        visit->m_locationName = NameString(location);
        return visit;
    }
    static DravonDiaryEntry* Fight(const char* dweller, const char* opponent, bool dwellerStarted)
    {
        auto* fight = new DravonDiaryEntryCombat(nullptr, 0);
        fight->m_dwellerName = NameString(dweller);
        fight->m_opponentName = NameString(opponent);
        fight->m_dwellerInitiated = dwellerStarted;
        return fight;
    }
    static DravonDiaryEntry* Trigger(const char* character, const char* trigger, bool dweller)
    {
        auto* entered = new DravonDiaryEntryCharacterEnterTrigger(nullptr, 0);
        entered->m_characterName = NameString(character);
        entered->m_triggerName = NameString(trigger);
        entered->m_isDweller = dweller;
        return entered;
    }

    // Today is day 7 (kToday); the entries are kept in this order, so the
    // newest-first and oldest-first scans see different entries.
    static void BuildDiary()
    {
        // Seen from day 7, the newer visit to the Mill is 2 days old and the older one 5, so the
        // answer shows which end a scan began at.
        Keep(Visit("Mill"), 2);
        Keep(Visit("Mill"), 5);
        // The day is unsigned, so -3 is stored as 4294967293. Unsigned subtraction wraps back: 7
        // minus that value is 10.
        Keep(Visit("Depot"), static_cast<u32>(-3));
        // Raider fights Mara on day 1 and Ivo on day 6, so matching the opponent alone can pick
        // another fight than matching the pair. Only Ivo's fight was started by the dweller.
        Keep(Fight("Mara", "Raider", false), 1);
        Keep(Fight("Mara", "Thug", false), 4);
        Keep(Fight("Ivo", "Raider", true), 6);
        // Both entries name the same trigger and differ in the dweller flag: Mara entered 4 days
        // ago, Pedlar 1 day ago.
        Keep(Trigger("Mara", "Porch", true), 3);
        Keep(Trigger("Pedlar", "Porch", false), 6);
        // release() gives up the helper's ownership, because the diary takes the entry over and
        // two owners would delete it twice.
        Keep(diarytest::DeathEntry("Mara", "Shot").release(), 5);
        auto* killed = new DravonDiaryEntryCharacterKilled(nullptr, 0);
        killed->m_characterName = NameString("Raider");
        Keep(killed, 6);
        auto* request = new DravonDiaryEntryRequestFulfilled(nullptr, 0);
        request->m_characterName = NameString("Pedlar");
        Keep(request, 4);
        // The same event twice, 4 days and 1 day ago, again separates the oldest match from the
        // newest.
        Keep(diarytest::EventEntry("Story", "Radio").release(), 3);
        Keep(diarytest::EventEntry("Story", "Radio").release(), 6);
    }

    // Newest means last kept, not latest by `m_day`. The diary still owns the entry, so the
    // pointer must not be used after a Clear. With an empty diary the result is null, which the
    // callers' dynamic_cast passes on to their ASSERT_NE.
    static const DravonDiaryEntry* Newest()
    {
        const auto& entries = GetDravonDiary().GetEntries();
        return entries.IsEmpty() ? nullptr : entries[entries.Size() - 1];
    }
};

TEST_F(DiaryScriptRows, QueriesOverABuiltDiaryScanNewestOrOldestFirst)
{
    BuildDiary();
    EXPECT_EQ(RunCase("story/Diary", "built_diary"), "");
}

TEST_F(DiaryScriptRows, QueriesOverAnEmptyDiaryFindNothing)
{
    // Nothing is kept first: SetUp has already cleared the diary.
    EXPECT_EQ(RunCase("story/Diary", "empty_diary"), "");
}

TEST_F(DiaryScriptRows, LogPlainTextDefaultsToTheTitleShownAndFlagsZero)
{
    ASSERT_TRUE(Run("gDravonDiary:LogPlainText('Notes', 'FirstSnow')"));
    const auto* shown = dynamic_cast<const DravonDiaryEntryPlainText*>(Newest());
    ASSERT_NE(shown, nullptr);
    // dynamic_cast would accept a derived class too; the class name pins the exact type.
    EXPECT_STREQ(shown->GetClassName(), DravonDiaryEntryPlainText::kRTTIClassName);
    EXPECT_STREQ(shown->GetEventGroup(), "Notes");
    EXPECT_STREQ(shown->GetEventID(), "FirstSnow");
    EXPECT_TRUE(shown->m_showInDayLog);
    EXPECT_EQ(shown->m_flags, 0u);
    // The script gives no day, so the entry takes the current one, set to 7 in SetUp.
    EXPECT_EQ(shown->m_day, kToday);

    // Flags truncated toward zero; the title hidden when asked.
    ASSERT_TRUE(Run("gDravonDiary:LogPlainText('Notes', 'Thaw', false, DRAVON_DIARYFLAG_TYPE_EVENT + 2.9)"));
    const auto* hidden = dynamic_cast<const DravonDiaryEntryPlainText*>(Newest());
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->m_showInDayLog);
    // The sum ends in .9; dropping the fraction leaves the event flag plus 2, where rounding would
    // give plus 3.
    EXPECT_EQ(hidden->m_flags, DRAVON_DIARYFLAG_TYPE_EVENT + 2u);
    // Both calls added an entry; the second did not replace the first.
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 2);
}

TEST_F(DiaryScriptRows, AQuestEventLoggedOnDayThreeIsFoundByGetDaysFromEvent)
{
    // The day has to change before the call, since the entry is dated when it is logged. It goes
    // back to 7 before the question, which makes the expected distance 7 - 3 = 4.
    GetDravonGlobalState().SetCurrentDay(3);
    ASSERT_TRUE(Run("gDravonDiary:LogQuestEvent('Letters', 'FromTheFront')"));
    const auto* quest = dynamic_cast<const DravonDiaryEntryQuest*>(Newest());
    ASSERT_NE(quest, nullptr);
    EXPECT_TRUE(quest->m_showInDayLog);
    EXPECT_EQ(quest->m_day, 3u);
    GetDravonGlobalState().SetCurrentDay(kToday);
    EXPECT_EQ(Number("gDravonDiary:GetDaysFromEvent('Letters', 'FromTheFront')"), kToday - 3.0);
    // The group matches but the event ID does not, so both must agree; -1 means not found, which
    // keeps it apart from 0 for today.
    EXPECT_EQ(Number("gDravonDiary:GetDaysFromEvent('Letters', 'FromHome')"), -1.0);
}

TEST_F(DiaryScriptRows, LogCharacterJoinShelterNamesTheCharacterRejectedByDefault)
{
    DravonItemEntity& mara = MakeItem("Mara");
    // The answer writes into the event's payload, so the event ID must be the one whose payload is
    // a DravonPersonalInfo; the cast itself checks nothing.
    AddAnsweringComponent(mara, {{DRAVON_EVENT_GETPERSONALINFO_SIMPLE, [](void* payload) {
                                      static_cast<DravonPersonalInfo*>(payload)->m_name = NameString("Mara");
                                  }}});

    ASSERT_TRUE(Run("gDravonDiary:LogCharacterJoinShelter(Mara)"));
    const auto* rejected = dynamic_cast<const DravonDiaryEntryCharacterJoinShelter*>(Newest());
    ASSERT_NE(rejected, nullptr);
    EXPECT_FALSE(rejected->m_accepted);
    EXPECT_EQ(rejected->m_flags, 0u);
    EXPECT_STREQ(rejected->m_dwellerName.c_str(), "Mara");

    ASSERT_TRUE(Run("gDravonDiary:LogCharacterJoinShelter(Mara, true, DRAVON_DIARYFLAG_TYPE_DWELLER)"));
    const auto* accepted = dynamic_cast<const DravonDiaryEntryCharacterJoinShelter*>(Newest());
    ASSERT_NE(accepted, nullptr);
    EXPECT_TRUE(accepted->m_accepted);
    EXPECT_EQ(accepted->m_flags, DRAVON_DIARYFLAG_TYPE_DWELLER);

    // Anything that is not a game entity joins as nobody.
    ASSERT_TRUE(Run("gDravonDiary:LogCharacterJoinShelter(gDravonFieldOfVision, true)"));
    // The wrong kind of object does not stop the logging: an entry is still stored, only with an
    // empty name.
    const auto* nobody = dynamic_cast<const DravonDiaryEntryCharacterJoinShelter*>(Newest());
    ASSERT_NE(nobody, nullptr);
    EXPECT_TRUE(nobody->m_dwellerName.IsEmpty());
}

TEST_F(DiaryScriptRows, HostileCallsRaiseTheRowsErrorOrAnswerNeutrally)
{
    BuildDiary();
    // Counted after BuildDiary, so the difference below covers only what the script adds.
    const i32 before = GetDravonDiary().GetEntries().Size();
    EXPECT_EQ(RunCase("story/Diary", "hostile"), "");
    // The hostile logging calls each stored exactly one entry.
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), before + 3);
}
} // namespace diaryemotionrows
