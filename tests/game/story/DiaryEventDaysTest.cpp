// The diary's day counts: days since an event count from its earliest
// entry, days since a dweller entered a trigger from the newest such entry,
// both on the campaign's current day; and a saved game keeps the days.
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueTraits.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
NameString DiaryDaysName(const char* text)
{
    return NameString(text);
}

// Gives a bare entity a name: when personal info is requested from the entity, this component
// fills in the name and leaves the other fields alone.
class DiaryDaysCharacterName : public DravonComponent
{
public:
    explicit DiaryDaysCharacterName(const char* name) : m_name(name)
    {
        // Without the subscription the request would not reach this component and the logged entry
        // would have no name from it.
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The payload is cast without looking at the event number. That holds because this is the
        // one event subscribed to; a second subscription would need a check first.
        static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }

private:
    NameString m_name;
};

class DiaryEventDays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().SetCurrentDay(1);
        // The call log is shared as well, so it starts empty and a call found in it was made by
        // the running test.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        ClearGameSystemCalls();
    }
    static void Day(u32 day) { GetDravonGlobalState().SetCurrentDay(day); }
    // Takes the group first and the id second, and answers -1 when no such entry exists, which
    // keeps "never" apart from 0, "today".
    static i32 DaysSince(const char* group, const char* id)
    {
        return GetDravonDiary().GetDaysFromEvent(DiaryDaysName(group), DiaryDaysName(id));
    }
    static i32 DaysSinceTrigger(const char* trigger)
    {
        return GetDravonDiary().GetDaysSinceDwellerEnteredTrigger(DiaryDaysName(trigger));
    }
};

// Radio is logged on days 3 and 5. On day 7 the answer is 7 - 3 = 4; counting from the later entry
// would give 2.
TEST_F(DiaryEventDays, CountFromTheEarliestEntryOfAnEvent)
{
    EXPECT_EQ(DaysSince("Story", "Radio"), -1);
    Day(3);
    GetDravonDiary().LogQuestEvent(DiaryDaysName("Story"), DiaryDaysName("Radio"), true, 0);
    EXPECT_EQ(DaysSince("Story", "Radio"), 0) << "logged today";
    Day(5);
    GetDravonDiary().LogQuestEvent(DiaryDaysName("Story"), DiaryDaysName("Radio"), true, 0);
    GetDravonDiary().AddQuestEntry(nullptr, DiaryDaysName("Story"), DiaryDaysName("Door"), 8);
    Day(7);
    EXPECT_EQ(DaysSince("Story", "Radio"), 4);
    EXPECT_EQ(DaysSince("Story", "Door"), 2) << "a quest entry is an event";
    // An unknown id finds nothing, and the next check shows that group and id are not
    // interchangeable.
    EXPECT_EQ(DaysSince("Story", "default"), -1);
    EXPECT_EQ(DaysSince("Radio", "Story"), -1);
    // A day counter set back before the entry: the event has still
    // happened, today.
    Day(2);
    // The plain difference would be 2 - 3 = -1, the very value that means "never happened", so the
    // count has to stop at 0.
    EXPECT_EQ(DaysSince("Story", "Radio"), 0);
}

// Ivo enters on day 2 and Mara on day 6, so day 9 gives 9 - 6 = 3. Counting from Ivo would give 7,
// and counting the raider of day 7, who is no dweller, would give 2.
TEST_F(DiaryEventDays, CountFromTheNewestDwellerEntryOfATrigger)
{
    EXPECT_EQ(DaysSinceTrigger("Trg_Door"), -1);
    Day(2);
    GetDravonDiary().LogCharacterEnterTrigger(DiaryDaysName("Ivo"), DiaryDaysName("Trg_Door"), true, 0);
    Day(6);
    GetDravonDiary().LogCharacterEnterTrigger(DiaryDaysName("Mara"), DiaryDaysName("Trg_Door"), true, 0);
    Day(7);
    GetDravonDiary().LogCharacterEnterTrigger(DiaryDaysName("Raider"), DiaryDaysName("Trg_Door"), false, 0);
    GetDravonDiary().LogCharacterEnterTrigger(DiaryDaysName("Raider"), DiaryDaysName("Trg_Roof"), false, 0);
    Day(9);
    EXPECT_EQ(DaysSinceTrigger("Trg_Door"), 3) << "the newest dweller's entry";
    EXPECT_EQ(DaysSinceTrigger("Trg_Roof"), -1) << "no dweller entered it";
}

TEST_F(DiaryEventDays, AQuestEntryKeepsItsCharacterAndFlags)
{
    DravonGameEntity mara;
    // The quest entry takes only the entity, so the dweller's name can reach it only through this
    // component.
    mara.AddComponent(new DiaryDaysCharacterName("Mara"));
    Day(4);
    GetDravonDiary().AddQuestEntry(&mara, DiaryDaysName("Story"), DiaryDaysName("Radio"), 16);
    const auto logged = diarytest::EntriesOf<DravonDiaryEntryQuest>();
    ASSERT_EQ(logged.Size(), 1);
    EXPECT_EQ(logged[0]->m_dwellerName, DiaryDaysName("Mara"));
    EXPECT_EQ(logged[0]->m_flags, 16u);
    EXPECT_EQ(logged[0]->m_day, 4u);
    // Searches the whole log, since other calls may be recorded around this one, and compares the
    // text rather than the pointers.
    bool recorded = false;
    for (i32 i = 0; i < GetGameSystemCalls().Size(); ++i)
        recorded = recorded || std::string(GetGameSystemCalls()[i]) == "DravonDiary::AddQuestEntry";
    EXPECT_TRUE(recorded);
}

TEST_F(DiaryEventDays, SurviveASavedGame)
{
    Day(3);
    GetDravonDiary().LogQuestEvent(DiaryDaysName("Story"), DiaryDaysName("Radio"), true, 0);
    GetDravonDiary().LogCharacterEnterTrigger(DiaryDaysName("Ivo"), DiaryDaysName("Trg_Door"), true, 0);
    Dynarray<u8> buffer;
    GetDravonDiary().SaveToGameBuffer(buffer);
    // An empty buffer would also make the truncation loop below run zero times and prove nothing.
    ASSERT_GT(buffer.Size(), 0);
    // Empties the diary so that the answers after loading can come only from the buffer.
    GetDravonDiary().Clear();

    ASSERT_TRUE(GetDravonDiary().LoadFromGameBuffer(buffer.Data, static_cast<u32>(buffer.Size())));
    Day(8);
    // Both entries were written on day 3, so day 8 gives 8 - 3 = 5.
    EXPECT_EQ(DaysSince("Story", "Radio"), 5);
    EXPECT_EQ(DaysSinceTrigger("Trg_Door"), 5);
    // A form cut short anywhere is refused whole.
    for (i32 size = 0; size < buffer.Size(); ++size)
    {
        EXPECT_FALSE(GetDravonDiary().LoadFromGameBuffer(buffer.Data, static_cast<u32>(size))) << size;
    }
    // The refused loads, from size 0 up to one byte short, must leave the entries loaded earlier
    // in place.
    EXPECT_EQ(DaysSince("Story", "Radio"), 5);
}
} // namespace
