/*
 * Checks the queries that look up an entry by name in the static sound table: its delay, its
 * variation and whether it loops. The table outlives a test, so it is emptied before entries are
 * added and again at the end.
 */
#include "audio/SoundEntriesContainer.h"

#include <gtest/gtest.h>

TEST(SoundEntryRepeatTest, EntriesAnswerTheirDelaysAndLoopOthersLeaveTheOutputsAlone)
{
    SoundEntriesContainer::RemoveAllSoundEntries();
    SoundEntryParams hum;
    hum.RandomDelay = 1.5f;
    hum.RandomVar = 0.25f;
    hum.Loop = true;
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Hum", hum));
    ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry("Plain", SoundEntryParams()));

    // Neither value is an expected answer, so a query that succeeds without writing its outputs is
    // caught.
    float delay = -1.0f;
    float variation = -1.0f;
    EXPECT_TRUE(SoundEntriesContainer::GetSoundEntryRandomTimeValues("hum", &delay, &variation))
        << "names compare without letter case";
    EXPECT_FLOAT_EQ(delay, 1.5f);
    EXPECT_FLOAT_EQ(variation, 0.25f);
    EXPECT_TRUE(SoundEntriesContainer::IsSoundEntryLooped("Hum"));

    // A new entry's timing: 5 s plus up to 5 s, not looping.
    EXPECT_TRUE(SoundEntriesContainer::GetSoundEntryRandomTimeValues("Plain", &delay, &variation));
    EXPECT_FLOAT_EQ(delay, 5.0f);
    EXPECT_FLOAT_EQ(variation, 5.0f);
    EXPECT_FALSE(SoundEntriesContainer::IsSoundEntryLooped("Plain"));

    // The last query left 5 in both, so they are set back before the failing lookups by unknown
    // and null name.
    delay = -1.0f;
    variation = -1.0f;
    EXPECT_FALSE(SoundEntriesContainer::GetSoundEntryRandomTimeValues("Nowhere", &delay, &variation));
    EXPECT_FALSE(SoundEntriesContainer::GetSoundEntryRandomTimeValues(nullptr, &delay, &variation));
    EXPECT_EQ(delay, -1.0f);
    EXPECT_EQ(variation, -1.0f);
    EXPECT_FALSE(SoundEntriesContainer::IsSoundEntryLooped("Nowhere"));
    SoundEntriesContainer::RemoveAllSoundEntries();
}
