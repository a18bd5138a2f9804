/*
 * Tests how SequenceSpawner builds a sequence step by step and hands it to a SequenceSystem. The
 * calls follow a fixed order: begin a sequence, append a track, append actions with their
 * parameters, then end the spawn, which files the result in the system. The tests check the
 * computed start times, the place in the name order and what happens to calls that cannot be
 * carried out.
 */
#include "sequences/SequenceSpawner.h"
#include "SequenceFixtures.h"
#include "reflection/ClassFactory.h"
#include "sequences/SequenceActionFactory.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace seqtest;

namespace
{
// A script-defined wait, known to the spawner by its class name.
i32 WaitClassId()
{
    // The static local registers the class on the first call only; later calls return the same id.
    static const i32 s_id = GetSequenceActionFactory().RegisterLuaSequenceActionClass(
        "LuaSequenceActionWait", "SequenceAction", false, "");
    return s_id;
}

void AppendTimed(SequenceSpawner& spawner, const char* className, const char* seconds)
{
    // A failed ASSERT leaves only this helper, not the calling test. The parameter goes to the
    // action appended just before it, so the order matters.
    ASSERT_TRUE(spawner.AppendAction(className));
    spawner.AppendActionParam("Time", seconds);
}

TEST(SequenceSpawner, WaitsBecomeGapsAndAnActionWithoutDurationSplitsTheTrack)
{
    ASSERT_GE(WaitClassId(), 0);
    SequenceSystem system;
    SequenceSpawner spawner;
    spawner.BeginSequenceSpawn("Spawned");
    spawner.AppendTrack("ignored");
    AppendTimed(spawner, "SequenceAction", "2");        // P
    AppendTimed(spawner, "LuaSequenceActionWait", "1"); // a gap
    AppendTimed(spawner, "SequenceAction", "0");        // Q
    AppendTimed(spawner, "SequenceAction", "3");        // R
    AppendTimed(spawner, "SequenceAction", "1");        // S
    spawner.EndSequenceSpawn(&system);

    ASSERT_EQ(system.GetSequenceCount(), 1);
    const Sequence* sequence = system.GetSequence(0);
    ASSERT_EQ(sequence->GetTrackCount(), 2);
    const SequenceTrack* first = sequence->GetTrack(0);
    const SequenceTrack* second = sequence->GetTrack(1);
    EXPECT_TRUE(first->GetGroupName().IsEmpty());
    ASSERT_EQ(first->GetActionCount(), 2);
    // P runs from 0 to 2 and the wait moves the next start to 3 without being stored as an action.
    // Q starts at 3 with no duration and closes the track, so R opens a second one at 3, lasts 3
    // seconds, and S follows at 6.
    EXPECT_EQ(first->GetAction(0)->GetStartTime(), 0.0f);
    EXPECT_EQ(first->GetAction(1)->GetStartTime(), 3.0f);
    EXPECT_EQ(first->GetAction(1)->GetDuration(), 0.0f);
    ASSERT_EQ(second->GetActionCount(), 2);
    EXPECT_EQ(second->GetAction(0)->GetStartTime(), 3.0f);
    EXPECT_EQ(second->GetAction(0)->GetDuration(), 3.0f);
    EXPECT_EQ(second->GetAction(1)->GetStartTime(), 6.0f);
    EXPECT_EQ(spawner.GetLuaSequenceFilename(), nullptr);
}

TEST(SequenceSpawner, SpawnedSequencesFileInNameOrderAndDuplicatesAreDiscarded)
{
    SequenceSystem system;
    system.AddSequence(new Sequence("Alpha"));
    system.AddSequence(new Sequence("Omega"));
    SequenceSpawner spawner;
    for (const char* name : {"middle", "Omega"})
    {
        spawner.BeginSequenceSpawn(name);
        spawner.AppendTrack(nullptr);
        spawner.AppendAction("SequenceAction");
        spawner.EndSequenceSpawn(&system);
    }
    ASSERT_EQ(system.GetSequenceCount(), 3);
    // The order ignores case: by character code the lowercase "middle" would come after "Omega".
    EXPECT_STREQ(system.GetSequenceName(1), "middle");
    // The spawned "Omega" had a track, so a count of 0 shows that the sequence added first was
    // kept.
    EXPECT_EQ(system.GetSequence(2)->GetTrackCount(), 0);
    system.Enable(true);
    EXPECT_NE(system.StartSequence("MIDDLE", false, true), nullptr);
}

TEST(SequenceSpawner, ActionsNeedAKnownClassAndATrack)
{
    SequenceSystem system;
    SequenceSpawner spawner;
    LogCapture log;
    spawner.BeginSequenceSpawn("S");
    EXPECT_FALSE(spawner.AppendAction("SequenceAction"));
    EXPECT_EQ(log.Count("SequenceAction"), 1);
    spawner.AppendTrack("t");
    EXPECT_FALSE(spawner.AppendAction("NoSuchAction"));
    EXPECT_TRUE(log.Contains("Action NoSuchAction not found in class factory! Ommiting..."));
    // Parameters after a failed append go nowhere.
    spawner.AppendActionParam("Time", "4");
    EXPECT_EQ(spawner.GetSpawningSequence()->GetTrack(0)->GetActionCount(), 0);

    // A second begin discards the unfinished sequence.
    spawner.BeginSequenceSpawn("T");
    EXPECT_EQ(spawner.GetSpawningSequence()->GetTrackCount(), 0);
    spawner.EndSequenceSpawn(&system);
    EXPECT_STREQ(system.GetSequenceName(0), "T");
}
} // namespace
