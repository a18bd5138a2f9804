// What diary entries do to a character's emotions: the depression change by
// owner, psyche and kid, trauma, the memory of processed entries, the
// night's batch with a forced cheer-up, and anger fading.
#include "EmotionalFixture.h"

#include "game/characters/DravonEmotionalQueries.h"
#include "game/characters/DravonPsycheInfo.h"
#include "game/characters/DravonTraumaInfo.h"

#include "game/flow/DravonCurrentDateTime.h"
#include "support/LogCapture.h"

using namespace emotionaltest;

namespace
{
// Entry() in the fixture branches on these numbers. 1 builds an event of the group "Quest", 4
// builds a death, and other values such as 23 become a plain stamp, so the first two must stay
// equal to the fixture's kQuestEntryType and kDwellerDiedEntryType.
constexpr u32 kQuestType = 1;
constexpr u32 kDwellerDiedType = 4;
constexpr u32 kForceCheerUpType = 23;
constexpr u32 kAngryEntryType = 34;

// Builds one row for an event's owner or others list. An empty modifier makes the plain row of a
// psyche, a filled one the row expected while the character is traumatised.
DravonPsycheValue PsycheRow(const char* tag, const char* modifier, float change)
{
    DravonPsycheValue row;
    row.m_psycheTag = NameString(tag);
    row.m_psycheTagModifier = NameString(modifier);
    row.m_depressionModifier = change;
    return row;
}
} // namespace

TEST_F(EmotionalTest, TheChangeComesFromThePsycheRowElseTheDefaultOfOwnerOrOthers)
{
    DravonEmotionalEventData& event = AddEvent("Quest", "Fire", 7.0f, 3.0f);
    event.m_othersDepressionModifier.Add(PsycheRow("Gentle", "", 12.4f));
    event.m_othersDepressionModifier.Add(PsycheRow("Gentle", "Shaken", 20.0f));
    // Mara is Gentle, so this Stern row does not match her, and her own event falls back to the
    // owner default of 7.
    event.m_ownerDepressionModifier.Add(PsycheRow("Stern", "", -2.5f));
    m_config.m_psycheTag = NameString("Gentle");
    m_config.m_psycheTagModifier = NameString("Shaken");
    EmotionalCharacter& gentle = MakeCharacter("Mara", 1);
    EmotionalCharacter& kid = MakeCharacter("Pim", 2, 0, true);
    // Hero and character carry the same placeholder name here. Were that taken for ownership, the
    // result would be the owner default 7 instead of 12.
    EmotionalCharacter& unnamed = MakeCharacter(DravonPersonalInfo::kUnfilledName, 5);

    struct Case
    {
        const char* what;
        EmotionalCharacter* character;
        const char* hero;
        const char* eventId;
        bool traumatised;
        float expected;
    };
    // Entry() leaves the GUID byte at 0 while Mara's is 1, so in the first case it is the name
    // that makes her the owner.
    const Case cases[] = {
        {"the owner without its psyche row: the owner default", &gentle, "Mara", "Fire", false, 7.0f},
        {"another with the psyche row, rounded", &gentle, "Tomas", "Fire", false, 12.0f},
        {"traumatised: the modifier's row", &gentle, "Tomas", "Fire", true, 20.0f},
        {"a traumatised kid keeps the plain row", &kid, "Tomas", "Fire", true, 12.0f},
        {"no definition", &gentle, "Tomas", "Flood", false, 0.0f},
        {"the unfilled name is nobody's own", &unnamed, DravonPersonalInfo::kUnfilledName, "Fire", false, 12.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The cases share their characters, so the flag is set each time; otherwise a true from
        // one case would carry over into the next.
        test.character->emotions->m_traumatised = test.traumatised;
        EXPECT_EQ(test.character->emotions->ComputeDepressionChange(*Entry(kQuestType, test.hero, test.eventId)),
                  test.expected);
    }
    // A kid watching an event of a protector (the hero has a child) takes
    // the row times the child-spectator multiplier (1.2): 12.4 x 1.2 = 14.88.
    const auto protectorEvent = Entry(kQuestType, "Tomas", "Fire", 7);
    // The record is filed under the entry's GUID, byte 7, and names child 9. Pim's own byte is 2,
    // so the multiplier applies to a watching kid who is not the protected child.
    MakeProtector(*protectorEvent, 9);
    // The product is rounded, not the row: 12.4 x 1.2 = 14.88 gives 15, while rounding first would
    // give 12 x 1.2 = 14.4 and so 14.
    EXPECT_EQ(kid.emotions->ComputeDepressionChange(*protectorEvent), 15.0f);
    EXPECT_EQ(gentle.emotions->ComputeDepressionChange(*protectorEvent), 12.0f) << "adults are not multiplied";
}

TEST_F(EmotionalTest, TraumaGrowsByStrongEventsAndTheOneAboveTheThresholdTraumatises)
{
    AddEvent("Quest", "Raid", 30.0f, 30.0f);
    AddEvent("Quest", "Meal", -10.0f, -10.0f);
    // With thresholds 20 and 50, a raid's 30 reaches the first level and a meal's -10 reaches
    // none.
    GetDravonEmotionalInfluenceConfig().m_impactLevelMaxDepressionValues.Add(20.0f);
    GetDravonEmotionalInfluenceConfig().m_impactLevelMaxDepressionValues.Add(50.0f);
    EmotionalCharacter& character = MakeCharacter("Mara", 1);

    for (int i = 1; i <= 3; ++i)
    {
        // A new entry is made each turn because the same one raised again is skipped, which would
        // leave the trauma at 30 instead of 90.
        const auto raid = Entry(kQuestType, "Tomas", "Raid");
        character.Raise(DRAVON_EVENT_ONSTORYEVENT, raid.get());
    }
    EXPECT_EQ(character.emotions->m_traumaValue, 90.0f);
    EXPECT_FALSE(character.emotions->m_traumatised);

    // Relief is below the first threshold and never adds trauma.
    for (int i = 0; i < 3; ++i)
    {
        const auto relief = Entry(kQuestType, "Tomas", "Meal");
        character.Raise(DRAVON_EVENT_ONSTORYEVENT, relief.get());
    }
    EXPECT_EQ(character.emotions->m_traumaValue, 90.0f);
    // Relief lowers the depression though not the trauma: 3 x 30 - 3 x 10 = 60.
    EXPECT_FLOAT_EQ(character.Depressed(), 60.0f);

    const auto fourth = Entry(kQuestType, "Tomas", "Raid");
    character.Raise(DRAVON_EVENT_ONSTORYEVENT, fourth.get());
    // The fourth raid takes the trauma from 90 to 120, and the flag turns on between these two
    // values.
    EXPECT_EQ(character.emotions->m_traumaValue, 120.0f);
    EXPECT_TRUE(character.emotions->m_traumatised);
    // Three raids, three meals and the fourth raid make seven, so relief is remembered too. The
    // assertion stops the test before index 6 is read from a shorter list.
    ASSERT_EQ(character.emotions->m_eventsMemory.Size(), 7);
    EXPECT_EQ(character.emotions->m_eventsMemory[6].m_depressionModifier, 30.0f);
    EXPECT_TRUE(character.emotions->m_eventsMemory[6].m_eventGUID == fourth->m_eventGUID);
}

TEST_F(EmotionalTest, AnEntryIsProcessedOnceAndTheFlagsSayWhatIsRemembered)
{
    AddEvent("Quest", "Raid", 10.0f, 10.0f);
    EmotionalCharacter& character = MakeCharacter("Mara", 1);
    const auto entry = Entry(kQuestType, "Tomas", "Raid");
    // The capture has to exist before the first event is raised, or the line looked for below
    // would be missed.
    LogCapture log;
    character.Raise(DRAVON_EVENT_ONSTORYEVENT, entry.get());
    // The second raise finds the entry in the memory, so both the depression of 10 and the memory
    // size of 1 stay as they were.
    character.Raise(DRAVON_EVENT_ONSTORYEVENT, entry.get());
    EXPECT_FLOAT_EQ(character.Depressed(), 10.0f);
    EXPECT_EQ(character.emotions->m_eventsMemory.Size(), 1);
    EXPECT_TRUE(log.Contains("Processing Emotions Event: Dweller: Mara GroupID: Quest EventID: Raid")) << log.All();

    const auto ignored = Entry(kQuestType, "Tomas", "Raid");
    ignored->m_flags = DRAVON_DIARYFLAG_DISABLED;
    character.Raise(DRAVON_EVENT_ONSTORYEVENT, ignored.get());
    EXPECT_FLOAT_EQ(character.Depressed(), 10.0f) << "flag 0x20 is ignored";

    const auto forgotten = Entry(kQuestType, "Tomas", "Raid");
    forgotten->m_flags = DRAVON_DIARYFLAG_COMMENTDISABLED;
    character.Raise(DRAVON_EVENT_ONSTORYEVENT, forgotten.get());
    // Nothing is stored for this entry, so the second raise cannot recognise it: 10 + 10 + 10 =
    // 30, with the memory still holding just the first entry.
    character.Raise(DRAVON_EVENT_ONSTORYEVENT, forgotten.get());
    EXPECT_FLOAT_EQ(character.Depressed(), 30.0f) << "an entry not remembered counts each time";
    EXPECT_EQ(character.emotions->m_eventsMemory.Size(), 1);
}

TEST_F(EmotionalTest, AKidWhoseProtectorDiedStartsFromFortyFive)
{
    // The hero of the deaths below is Tomas, who is none of the characters here, so the others
    // value 10 applies and the owner's 40 does not.
    AddEvent("DwellerDied", "", 40.0f, 10.0f);
    EmotionalCharacter& kid = MakeCharacter("Pim", 2, 0, true);
    EmotionalCharacter& adult = MakeCharacter("Mara", 1);
    kid.SetDepressed(5.0f);
    adult.SetDepressed(5.0f);
    const auto death = Entry(kDwellerDiedType, "Tomas", "", 7);
    // Child byte 2 is Pim's own GUID byte, which makes the dead Tomas his protector. The record
    // must be in the diary before the death is raised.
    MakeProtector(*death, 2);
    kid.Raise(DRAVON_EVENT_ONSTORYEVENT, death.get());
    adult.Raise(DRAVON_EVENT_ONSTORYEVENT, death.get());
    // The kid's earlier 5 does not count: 45 + 10 = 55. The others default is taken without the
    // child-spectator multiplier, since 45 + 12 would be 57.
    EXPECT_FLOAT_EQ(kid.Depressed(), 55.0f);
    EXPECT_EQ(kid.Morale(), MORALE_LEVEL_DEPRESSED);
    EXPECT_FLOAT_EQ(adult.Depressed(), 15.0f);

    EmotionalCharacter& other = MakeCharacter("Lin", 3, 0, true);
    other.SetDepressed(5.0f);
    // GUID byte 8 has no record in the diary, whereas 7 was given a child above. Lin is a kid as
    // well, so it is the missing child that leads to 5 + 10 = 15.
    const auto childless = Entry(kDwellerDiedType, "Tomas", "", 8);
    other.Raise(DRAVON_EVENT_ONSTORYEVENT, childless.get());
    EXPECT_FLOAT_EQ(other.Depressed(), 15.0f) << "a death without a child is a plain death";
}

TEST_F(EmotionalTest, AForcedCheerUpInTheNightsBatchStopsBadEventsButNotGoodOnes)
{
    AddEvent("Quest", "Raid", 30.0f, 30.0f);
    AddEvent("Quest", "Meal", -10.0f, -10.0f);
    EmotionalCharacter& character = MakeCharacter("Mara", 1);
    EmotionalCharacter& bystander = MakeCharacter("Tomas", 4);
    character.SetDepressed(70.0f);
    bystander.SetDepressed(20.0f);
    // Added quietly late on the previous day: nobody has heard them yet.
    GetDravonCurrentDateTime().m_time = DravonTime(23, 0);
    // release() gives the entry up to the diary, so the test must not delete it.
    GetDravonDiary().AddEntry(Entry(kQuestType, "Lin", "Raid").release(), true);
    // The name and GUID byte 1 are Mara's, so this cheer-up is hers and leaves Tomas alone.
    GetDravonDiary().AddEntry(Entry(kForceCheerUpType, "Mara", "", 1).release(), true);
    GetDravonDiary().AddEntry(Entry(kQuestType, "Lin", "Meal").release(), true);
    // The entries are dated day 3. Moving the scene to day 4 makes them the previous day's, so
    // this has to come before the day begins.
    DravonScene::StartNew().AdvanceCharactersToDay(kToday + 1);
    character.Raise(DRAVON_EVENT_DAYBEGIN);
    bystander.Raise(DRAVON_EVENT_DAYBEGIN);
    EXPECT_FLOAT_EQ(character.Depressed(), 45.0f) << "55 from the cheer-up, the raid held back, the meal counted";
    EXPECT_EQ(character.Morale(), MORALE_LEVEL_DEPRESSED);
    EXPECT_FALSE(character.emotions->IsCheerUpOverrideOn());
    // With no cheer-up of his own, both events count: 20 + 30 - 10 = 40.
    EXPECT_FLOAT_EQ(bystander.Depressed(), 40.0f) << "the cheer-up was not the bystander's";

    // The override ends with the batch.
    const auto raid = Entry(kQuestType, "Lin", "Raid");
    character.Raise(DRAVON_EVENT_ONSTORYEVENT, raid.get());
    // A bad event counts in full again: 45 + 30 = 75.
    EXPECT_FLOAT_EQ(character.Depressed(), 75.0f);
}

TEST_F(EmotionalTest, TheScavengesEntriesWaitForTheReturn)
{
    AddEvent("Quest", "Raid", 10.0f, 10.0f);
    EmotionalCharacter& character = MakeCharacter("Mara", 1);
    auto away = Entry(kQuestType, "Lin", "Raid");
    // The flag is set before release(), after which the pointer is empty.
    away->m_flags = DRAVON_DIARYFLAG_SCAVENGE;
    GetDravonDiary().AddEntry(away.release(), true);
    character.Raise(DRAVON_EVENT_DAYBEGIN);
    EXPECT_FLOAT_EQ(character.Depressed(), 0.0f);
    // No entry is passed with this event; the component finds the waiting one in the diary by
    // itself.
    character.Raise(DRAVON_EVENT_BACKFROMSCAVENGE);
    EXPECT_FLOAT_EQ(character.Depressed(), 10.0f);
}

TEST_F(EmotionalTest, AngryPointsFadeOnePairADayWithOneEntryAtTheLimit)
{
    // Reset() does not touch these two settings, which is why the fixture saves them in SetUp and
    // puts them back in TearDown.
    GetDravonEmotionalInfluenceConfig().m_fadeAngryPointAfter = 2;
    GetDravonEmotionalInfluenceConfig().m_angryPointLimit = 5;
    EmotionalCharacter& character = MakeCharacter("Mara", 1);
    u32 points = 3;
    character.Raise(DRAVON_EVENT_ADD_ANGRY_POINTS, &points);
    EXPECT_EQ(DiaryEntriesOfType(kAngryEntryType), 0);
    // The first 3 points stay below the limit of 5. Adding 4 makes 7, which crosses it and writes
    // the single entry.
    points = 4;
    character.Raise(DRAVON_EVENT_ADD_ANGRY_POINTS, &points);
    ASSERT_EQ(DiaryEntriesOfType(kAngryEntryType), 1);
    EXPECT_EQ(GetDravonDiary().GetEntries()[0]->m_flags, 4u);
    EXPECT_EQ(GetDravonDiary().GetEntries()[0]->m_dwellerName, NameString("Mara"));
    EXPECT_EQ(character.emotions->m_angryPoints, 7u);

    // The two additions fade separately, oldest first. The first day keeps 3 + 4 = 7, the second
    // drops the 3, the third drops the 4, and an empty total stays at 0.
    const u32 expected[] = {7, 4, 0, 0};
    for (u32 day = 0; day < 4; ++day)
    {
        character.Raise(DRAVON_EVENT_DAYBEGIN);
        EXPECT_EQ(character.emotions->m_angryPoints, expected[day]) << "after day " << day + 1;
    }
    // Days that begin with points at or over the limit, such as the first with 7, write no further
    // entry.
    EXPECT_EQ(DiaryEntriesOfType(kAngryEntryType), 1);
}

TEST_F(EmotionalTest, TheQueriesAnswerTheState)
{
    m_config.m_psycheTag = NameString("Gentle");
    m_config.m_psycheTagModifier = NameString("Shaken");
    EmotionalCharacter& character = MakeCharacter("Mara", 1);
    character.emotions->m_traumatised = true;
    character.emotions->m_traumaValue = 12.0f;
    // The queries answer by filling the object passed as payload, so its type must match the
    // event.
    DravonPsycheInfo psyche;
    character.Raise(DRAVON_EVENT_GETPSYCHEINFO, &psyche);
    EXPECT_EQ(psyche.psycheTag, NameString("Gentle"));
    EXPECT_EQ(psyche.psycheTagModifier, NameString("Shaken"));
    DravonTraumaInfo trauma;
    character.Raise(DRAVON_GET_TRAUMAINFO, &trauma);
    EXPECT_TRUE(trauma.traumatised);
    EXPECT_EQ(trauma.traumaValue, 12.0f);

    i32 days = 4;
    character.Raise(DRAVON_UPDATE_DWELLERHISTORYINFO, &days);
    DravonDwellerHistoryInfo history;
    character.Raise(DRAVON_GET_DWELLERHISTORYINFO, &history);
    EXPECT_EQ(history.remainingDays, -1) << "no schedule, nothing to update";

    // One event serves both directions: the filled request stores its value, and a
    // default-constructed one reads it back.
    DravonBioLogIndicatorRequest indicator{true, true};
    character.Raise(DRAVON_EVENT_UPDATEBIOLOGINDICATOR, &indicator);
    DravonBioLogIndicatorRequest read;
    character.Raise(DRAVON_EVENT_UPDATEBIOLOGINDICATOR, &read);
    EXPECT_TRUE(read.value);

    // The payload is the address of a pointer. The answer is the component's own list and not a
    // copy, so it must not be used after the character is gone.
    DynarraySafe<DravonEmotionalMemoryData>* memory = nullptr;
    character.Raise(DRAVON_EVENT_GETEVENTSMEMORY, &memory);
    EXPECT_EQ(memory, &character.emotions->m_eventsMemory);
}
