// A character's morale: the level its depression gives by the morale rows,
// what is reported to the diary, and the saved state.
#include "EmotionalFixture.h"

#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "support/ScratchFile.h"

#include <cstdio>

using namespace emotionaltest;

namespace
{
// The diary test counts entries of this type and casts one to DravonDiaryLeveledParamEntry, so the
// number has to be that of entries built as that class.
constexpr u32 kMoraleEntryType = 38;
}

// A row's value is the highest depression it still covers. With rows at 0, 20, 40, 60 and 80, a
// depression of 15 passes row 0 and stops at row 20, giving NEUTRAL, while exactly 40 still
// belongs to row 40, giving SAD.
TEST_F(EmotionalTest, DepressionGivesTheMoraleLevelOfTheFirstRowNotBelowIt)
{
    struct Case
    {
        float depressed;
        // In the cases that match a row this differs from the expected level, so a level merely
        // left over from before cannot pass.
        i32 previous;
        i32 expected;
    };
    const Case cases[] = {
        {15.0f, MORALE_LEVEL_BROKEN, MORALE_LEVEL_NEUTRAL},
        {40.0f, MORALE_LEVEL_CONTENT, MORALE_LEVEL_SAD},
        {0.0f, MORALE_LEVEL_DEPRESSED, MORALE_LEVEL_CONTENT},
        {80.0f, MORALE_LEVEL_CONTENT, MORALE_LEVEL_BROKEN},
        // Above every row: the level stays as it was.
        {90.0f, MORALE_LEVEL_SAD, MORALE_LEVEL_SAD},
        {90.0f, MORALE_LEVEL_NEUTRAL, MORALE_LEVEL_NEUTRAL},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.depressed);
        EmotionalCharacter& character = MakeCharacter("Mara", 1);
        character.SetDepressed(test.depressed);
        character.SetMorale(test.previous);
        // A change of zero leaves the depression alone, so only the row lookup is exercised.
        character.emotions->UpdateMorale(0.0f, false);
        EXPECT_EQ(character.Morale(), test.expected);
        EXPECT_FLOAT_EQ(character.Depressed(), test.depressed);
    }
}

// The sum is stored as it is and then looked up: 30 + 25 = 55 stops at row 60, and 55 - 70 = -15
// stays negative, where row 0 is already not below it.
TEST_F(EmotionalTest, TheChangeIsAddedUnclampedBeforeTheRowsAreRead)
{
    EmotionalCharacter& character = MakeCharacter("Mara", 1);
    character.SetDepressed(30.0f);
    character.emotions->UpdateMorale(25.0f, false);
    EXPECT_FLOAT_EQ(character.Depressed(), 55.0f);
    EXPECT_EQ(character.Morale(), MORALE_LEVEL_DEPRESSED);
    character.emotions->UpdateMorale(-70.0f, false);
    EXPECT_FLOAT_EQ(character.Depressed(), -15.0f);
    EXPECT_EQ(character.Morale(), MORALE_LEVEL_CONTENT);
}

TEST_F(EmotionalTest, OnlyANewWorstMoraleLevelIsReportedToTheDiary)
{
    EmotionalCharacter& character = MakeCharacter("Mara", 1);
    character.SetDepressed(35.0f);
    character.Raise(DRAVON_EVENT_UPDATEMORALE);
    character.Raise(DRAVON_EVENT_UPDATEMORALE);
    // Stops the test when the count is wrong, because the next lines read entry 0. They also rely
    // on the morale entry being the first in the diary.
    ASSERT_EQ(DiaryEntriesOfType(kMoraleEntryType), 1) << "the same level twice is reported once";
    EXPECT_EQ(static_cast<const DravonDiaryLeveledParamEntry*>(GetDravonDiary().GetEntries()[0])->m_level,
              static_cast<u32>(MORALE_LEVEL_SAD));
    EXPECT_EQ(GetDravonDiary().GetEntries()[0]->m_dwellerName, NameString("Mara"));
    EXPECT_EQ(character.emotions->m_pastMoraleLevel, MORALE_LEVEL_SAD);

    // SAD covers depressions above 20 and up to 40, so taking 20 away lands in NEUTRAL. The
    // remembered worst level stays SAD, which is why returning there adds no entry.
    character.emotions->UpdateMorale(-20.0f, true);
    EXPECT_EQ(character.Morale(), MORALE_LEVEL_NEUTRAL);
    EXPECT_EQ(DiaryEntriesOfType(kMoraleEntryType), 1) << "an improvement is not reported";

    character.emotions->UpdateMorale(20.0f, true);
    EXPECT_EQ(DiaryEntriesOfType(kMoraleEntryType), 1) << "back to the worst so far is not new";
    // From the SAD range, 40 more ends above 60 and at most 80. That is BROKEN, worse than the
    // remembered SAD, so it is reported and becomes the new worst.
    character.emotions->UpdateMorale(40.0f, true);
    EXPECT_EQ(DiaryEntriesOfType(kMoraleEntryType), 2) << "a new worst is";
    EXPECT_EQ(character.emotions->m_pastMoraleLevel, MORALE_LEVEL_BROKEN);

    character.emotions->UpdateMorale(0.0f, false);
    character.SetDepressed(0.0f);
    character.emotions->UpdateMorale(0.0f, false);
    EXPECT_EQ(DiaryEntriesOfType(kMoraleEntryType), 2) << "without a report nothing is added";
}

TEST_F(EmotionalTest, TheConfigurationStartsWithTheFiveDefaultRows)
{
    const DravonEmotionalComponentConfig config;
    ASSERT_EQ(config.m_moraleConfig.Size(), 5);
    const float values[] = {0.0f, 20.0f, 40.0f, 60.0f, 80.0f};
    for (i32 i = 0; i < 5; ++i)
    {
        // The values must rise along with the levels, since the lookup takes the first row that
        // fits. Were row 80 first, a depression of 15 would already give BROKEN.
        EXPECT_EQ(config.m_moraleConfig[i].m_moraleLevel, static_cast<u32>(i));
        EXPECT_EQ(config.m_moraleConfig[i].m_depressedValue, values[i]);
    }
    EXPECT_EQ(config.m_traumaThreshold, 100.0f);
    const RTTIClass* record = DravonEmotionalComponentConfig::GetStaticRTTIClass();
    // Names are compared character by character, so the spelling here has to match the registered
    // one exactly.
    const char* const names[] = {"Psyche tag", "Psyche tag modifier", "Trauma treshold", "Morale config"};
    // The record's last four properties are the ones checked; whatever precedes them is skipped.
    // The check below keeps the index from going negative if fewer than four are registered.
    const i32 base = record->GetProperties().Size() - 4;
    ASSERT_GE(base, 0);
    for (i32 i = 0; i < 4; ++i)
        EXPECT_STREQ(record->GetProperties()[base + i]->GetName(), names[i]);
}

TEST_F(EmotionalTest, TheNineFieldsAreSavedAndTheFadeListIsNot)
{
    const RTTIClass* record = DravonEmotionalComponent::GetStaticRTTIClass();
    EXPECT_EQ(record->GetBaseClass(), nullptr) << "its bases add no level to the saved state";
    const char* const names[] = {"TraumaValue",
                                 "Traumatised",
                                 "EventsMemory",
                                 "NewInfoInBio",
                                 "RemainingDaysToUpdateHistory",
                                 "UpdateHistoryDaysInterval",
                                 "HistoryTier",
                                 "AngryPoints",
                                 "PastMoraleLevel"};
    ASSERT_EQ(record->GetProperties().Size(), 9);
    for (i32 i = 0; i < 9; ++i)
    {
        EXPECT_STREQ(record->GetProperties()[i]->GetName(), names[i]);
        // EventsMemory, at index 2, is the one field registered with different flags.
        EXPECT_EQ(record->GetProperties()[i]->GetFlags(), i == 2 ? 0x0u : 0x2u) << names[i];
    }

    // These settings are in place before any anger is added, and the limit of 100 leaves the 6
    // points added below well under it.
    GetDravonEmotionalInfluenceConfig().m_fadeAngryPointAfter = 2;
    GetDravonEmotionalInfluenceConfig().m_angryPointLimit = 100;
    EmotionalCharacter& saved = MakeCharacter("Mara", 1);
    EXPECT_TRUE(saved.emotions->HasSavedState());
    saved.emotions->m_traumaValue = 42.5f;
    saved.emotions->m_traumatised = true;
    saved.emotions->m_historyTier = 2;
    saved.emotions->m_remainingDaysToUpdateHistory = 3;
    saved.emotions->m_pastMoraleLevel = 3;
    saved.emotions->AddAngryPoints(6);
    saved.emotions->ProcessEmotionalEvent(*Entry(1, "Mara"));
    // Declared outside the blocks below so that it outlives both the writer and the reader using
    // its path.
    const testsupport::ScratchFile scratch("EmotionalSavedState");
    const std::string& path = scratch.Path();
    {
        FileWriter writer(("/" + path).c_str(), nullptr, nullptr, kFileFlagNone);
        // Commit runs only if the state was written. The block then destroys the writer before the
        // same path is opened for reading.
        ASSERT_TRUE(saved.entity.WriteSavedState(writer) && writer.Commit());
    }
    // A second character takes the loaded state, so matching values must come from the file. The
    // first is still read further down, so its reference has to survive this call.
    EmotionalCharacter& loaded = MakeCharacter("Mara", 1);
    {
        FileReader reader(("/" + path).c_str(), nullptr, nullptr, 0);
        ASSERT_TRUE(reader.IsOpen());
        ASSERT_TRUE(loaded.entity.ReadSavedState(reader));
    }
    const DravonEmotionalComponent& back = *loaded.emotions;
    EXPECT_EQ(back.m_traumaValue, 42.5f);
    EXPECT_TRUE(back.m_traumatised);
    EXPECT_EQ(back.m_historyTier, 2);
    EXPECT_EQ(back.m_remainingDaysToUpdateHistory, 3);
    // The test does not assign this field itself, unlike the history values around it.
    EXPECT_EQ(back.m_updateHistoryDaysInterval, -1);
    EXPECT_EQ(back.m_pastMoraleLevel, 3);
    EXPECT_EQ(back.m_angryPoints, 6u);
    // Guards the index 0 reads that follow; the single entry comes from the one event processed
    // before saving.
    ASSERT_EQ(back.m_eventsMemory.Size(), 1);
    EXPECT_TRUE(back.m_eventsMemory[0].m_eventGUID == saved.emotions->m_eventsMemory[0].m_eventGUID);
    EXPECT_TRUE(back.GetAngerFadeList().IsEmpty()) << "restored anger no longer fades";
}
