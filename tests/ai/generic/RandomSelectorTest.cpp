/*
 * Ticks a weighted random selector over scripted leaves and reads its picks from the call text the
 * fixture collects. Helpers build a leaf with a weight and reduce a call text to the leaves that
 * were started, so each expectation compares picks and not whole traces. The generator is seeded
 * before each test, and the text is read after every tick so that it covers that tick alone.
 */
#include "GenericTreeFixture.h"
#include "core/random/RandomMWC.h"

using namespace generic_tree;

namespace
{
const std::string kSingleCheck = Prop("Single check in tick", "1");
const std::string kPickOnlyOne = Prop("Pick only one", "1");
const std::string kAvoidPrevious = Prop("Avoid Previous Result", "1");

// The arguments after the name are texts read by the leaf: a status of 0 succeeds and 1 fails, and
// a condition of 1 keeps the leaf from being picked.
XNode Weighted(const std::string& name, const std::string& statuses, const std::string& weight,
               const std::string& conditions = "")
{
    return Action(name, statuses, conditions, Prop("Weight", weight));
}

// The leaves started in a call text, in order ("a b").
std::string Started(const std::string& calls)
{
    std::string started;
    // In "a.cond a.start" the mark is found at 8 and the space before it at 6, so one character is
    // taken from 7: "a". With no space before the mark, the name begins at 0.
    for (size_t at = calls.find(".start"); at != std::string::npos; at = calls.find(".start", at + 1))
    {
        const size_t begin = calls.rfind(' ', at);
        started +=
            (started.empty() ? "" : " ") + calls.substr(begin == std::string::npos ? 0 : begin + 1,
                                                        at - (begin == std::string::npos ? 0 : begin + 1));
    }
    return started;
}
} // namespace

class RandomSelectorTest : public GenericTreeFixture
{
protected:
    void SetUp() override
    {
        GenericTreeFixture::SetUp();
        // Comes after the base set-up, so each test body begins at the same point of the sequence.
        SeedRandomMWC(0x12345678u, 0x9ABCDEF0u);
    }
};

TEST_F(RandomSelectorTest, AllWeightsZeroFailsItsCondition)
{
    Load(Node("BTTaskRandomSelector", "rnd", {Weighted("a", "0", "0"), Weighted("b", "0", "0")}));
    EXPECT_EQ(Tick(), kBehaviourFailure);
    EXPECT_EQ(Calls(), "");
}

TEST_F(RandomSelectorTest, ChildOfWeightZeroIsNeverPicked)
{
    Load(Node("BTTaskRandomSelector", "rnd", {Weighted("a", "0", "0"), Weighted("b", "0", "1")}));
    // Repeated because one tick could pick b by chance even if a were eligible.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(Tick(), kBehaviourSuccess);
        EXPECT_EQ(Started(Calls()), "b");
    }
}

TEST_F(RandomSelectorTest, FailedPicksAreRetriedWithTheOtherChildrenInTheSameTick)
{
    Load(Node("BTTaskRandomSelector", "rnd", {Weighted("a", "1", "1"), Weighted("b", "1", "1")}));
    EXPECT_EQ(Tick(), kBehaviourFailure);
    const std::string started = Started(Calls());
    // Equal weights leave the order to the draw, so both orders pass; what counts is that each
    // leaf starts once.
    EXPECT_TRUE(started == "a b" || started == "b a") << started;
}

TEST_F(RandomSelectorTest, SingleCheckInTickTriesTheNextUntriedChildOnTheNextTick)
{
    Load(Node("BTTaskRandomSelector", "rnd", {Weighted("a", "1", "1"), Weighted("b", "1", "1")},
              kSingleCheck));
    // Running here means that an untried child is left, not that a leaf is still busy.
    EXPECT_EQ(Tick(), kBehaviourRunning);
    const std::string first = Started(Calls());
    ASSERT_TRUE(first == "a" || first == "b") << first;
    EXPECT_EQ(Tick(), kBehaviourFailure);
    EXPECT_EQ(Started(Calls()), first == "a" ? "b" : "a");
}

TEST_F(RandomSelectorTest, PickOnlyOneFailsWithItsFirstPick)
{
    Load(Node("BTTaskRandomSelector", "rnd", {Weighted("a", "1", "1"), Weighted("b", "1", "1")},
              kPickOnlyOne));
    EXPECT_EQ(Tick(), kBehaviourFailure);
    const std::string started = Started(Calls());
    EXPECT_TRUE(started == "a" || started == "b") << started;
}

TEST_F(RandomSelectorTest, AvoidPreviousNeverRepeatsWhileAnotherChildPasses)
{
    Load(Node("BTTaskRandomSelector", "rnd", {Weighted("a", "0", "1"), Weighted("b", "0", "1")},
              kAvoidPrevious));
    // Empty at first, so the first pick differs from it whichever leaf is drawn.
    std::string previous;
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(Tick(), kBehaviourSuccess);
        const std::string started = Started(Calls());
        ASSERT_TRUE(started == "a" || started == "b") << started;
        EXPECT_NE(started, previous) << "tick " << i;
        previous = started;
    }
}

TEST_F(RandomSelectorTest, AvoidPreviousPicksThePreviousChildWhenItIsTheOnlyOne)
{
    // The failing condition on b leaves a as the sole candidate, so avoidance has to give way.
    Load(Node("BTTaskRandomSelector", "rnd", {Weighted("a", "0", "1"), Weighted("b", "0", "1", "1")},
              kAvoidPrevious));
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Tick(), kBehaviourSuccess);
        EXPECT_EQ(Started(Calls()), "a");
    }
}

TEST_F(RandomSelectorTest, SeededGeneratorRepeatsThePicksForEveryAgent)
{
    Load(Node("BTTaskRandomSelector", "rnd",
              {Weighted("a", "0", "1"), Weighted("b", "0", "3"), Weighted("c", "0", "2")}));
    std::string picks[2];
    BehaviourTreeInstance* agents[2] = {&m_agent, &m_other};
    for (int agent = 0; agent < 2; ++agent)
    {
        // Reseeding per agent gives both the same draws; otherwise the second would continue where
        // the first stopped.
        SeedRandomMWC(7u, 11u);
        for (int i = 0; i < 24; ++i)
        {
            EXPECT_EQ(Tick(*agents[agent]), kBehaviourSuccess);
            picks[agent] += Started(Calls());
        }
    }
    EXPECT_EQ(picks[0], picks[1]);
    // Weighted draws reach every child with a weight.
    for (const char* leaf : {"a", "b", "c"})
        EXPECT_NE(picks[0].find(leaf), std::string::npos) << picks[0];
}
