#include "audio/EngineRandModel.h"
#include "audio/sources/SoundSource.h"
#include "core/random/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

// Repeat avoidance: a source remembers the last sounds it played from each
// list of each entry, and the choice leaves them out. The draws are the
// engine's seeded generator; the expected choices come from the rule itself,
// worked through beside the source.

namespace
{
// The remapping rule: a draw among the sounds not remembered, stepped over
// the remembered indices in the order they were played, then moved on past
// any remembered index it landed on.
u32 ModelChoice(EngineRandModel& rand, const std::deque<int>& remembered, u32 soundCount)
{
    if (remembered.size() >= soundCount)
        return rand.Next() % soundCount;
    u32 choice = rand.Next() % (soundCount - static_cast<u32>(remembered.size()));
    for (const int index : remembered)
        choice += static_cast<i64>(choice) >= index ? 1 : 0;
    while (std::find(remembered.begin(), remembered.end(), static_cast<int>(choice)) != remembered.end())
        ++choice;
    return choice;
}

// Sources whose commands go nowhere (no sound thread runs here): Destroy
// deletes them at once.
struct SourceDeleter
{
    void operator()(SoundSource* source) const { SoundSource::Destroy(source); }
};
using OwnedSource = std::unique_ptr<SoundSource, SourceDeleter>;
OwnedSource MakeSource()
{
    return OwnedSource(new SoundSource(Matrix::ONE));
}

TEST(SoundSourceMemory, FourSoundsRememberingTwoNeverRepeatTheLastTwoAndFollowTheRule)
{
    for (u32 seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        SeedRand(seed);
        EngineRandModel model(seed);
        OwnedSource source = MakeSource();
        std::deque<int> remembered;
        for (int play = 0; play < 10; ++play)
        {
            const u32 expected = ModelChoice(model, remembered, 4);
            const u32 chosen = source->ChooseSound("Step", 0, 4, 2);
            ASSERT_EQ(chosen, expected) << "play " << play;
            ASSERT_LT(chosen, 4u);
            EXPECT_EQ(std::count(remembered.begin(), remembered.end(), static_cast<int>(chosen)), 0)
                << "play " << play << " repeats one of the last two";
            source->RecordPlayed("Step", 0, chosen, 4, 2);
            remembered.push_back(static_cast<int>(chosen));
            if (remembered.size() > 2)
                remembered.pop_front();
        }
    }
}

TEST(SoundSourceMemory, EachSourceEntryAndListRemembersForItself)
{
    OwnedSource first = MakeSource();
    OwnedSource second = MakeSource();
    first->RecordPlayed("Step", 0, 1, 3, 2);
    first->RecordPlayed("Step", 0, 2, 3, 2);

    // Everything but sound 0 is remembered for that list at that source.
    SeedRand(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first->ChooseSound("STEP", 0, 3, 2), 0u) << "entry names match without letter case";

    // Another source, another list, another entry: nothing remembered, so
    // each choice is the plain draw.
    struct Case
    {
        SoundSource* source;
        const char* entry;
        i32 list;
    };
    const Case cases[] = {{second.get(), "Step", 0}, {first.get(), "Step", 1}, {first.get(), "Stomp", 0}};
    for (const Case& c : cases)
    {
        SeedRand(11);
        EngineRandModel model(11);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(c.source->ChooseSound(c.entry, c.list, 3, 2), model.Next() % 3);
    }
}

TEST(SoundSourceMemory, RememberingAsManyAsTheListHoldsIsPlainRandom)
{
    OwnedSource source = MakeSource();
    SeedRand(3);
    EngineRandModel model(3);
    for (int play = 0; play < 30; ++play)
    {
        const u32 chosen = source->ChooseSound("Creak", 0, 3, 3);
        ASSERT_EQ(chosen, model.Next() % 3);
        source->RecordPlayed("Creak", 0, chosen, 3, 3);
    }
    // Nothing was kept, nor with a count of 0.
    source->RecordPlayed("Creak", 0, 1, 3, 0);
    SeedRand(5);
    EngineRandModel again(5);
    for (int play = 0; play < 10; ++play)
        EXPECT_EQ(source->ChooseSound("Creak", 0, 3, 2), again.Next() % 3);
}

// The remembered indices are walked in the order they were played: with 5
// sounds and 2, 0, 1 played in that order, both possible draws choose 3 and
// sound 4 is not reached until the memory moves on (a walk in sorted order
// would choose 3 or 4). This is the intended behaviour.
TEST(SoundSourceMemory, RememberedIndicesAreWalkedInTheOrderPlayed)
{
    OwnedSource source = MakeSource();
    for (const u32 played : {2u, 0u, 1u})
        source->RecordPlayed("Drip", 0, played, 5, 3);
    SeedRand(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(source->ChooseSound("Drip", 0, 5, 3), 3u);

    // Once 3 is played, 2 is forgotten: the free sounds are 2 and 4.
    source->RecordPlayed("Drip", 0, 3, 5, 3);
    SeedRand(99);
    EngineRandModel model(99);
    const std::deque<int> remembered = {0, 1, 3};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(source->ChooseSound("Drip", 0, 5, 3), ModelChoice(model, remembered, 5));
}

TEST(SoundSourceMemory, AMemoryLongerThanANewCountShrinksToIt)
{
    OwnedSource source = MakeSource();
    for (const u32 played : {0u, 1u, 2u, 3u})
        source->RecordPlayed("Wind", 0, played, 8, 4);
    // The entry now remembers one: the memory holds only the sound just played.
    source->RecordPlayed("Wind", 0, 5, 8, 1);
    SeedRand(17);
    EngineRandModel model(17);
    const std::deque<int> remembered = {5};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(source->ChooseSound("Wind", 0, 8, 1), ModelChoice(model, remembered, 8));
    EXPECT_EQ(source->ChooseSound("Wind", 0, 0, 1), 0u) << "an empty list";
}
} // namespace
