#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "ai/trees/BehaviourTreeTemplate.h"
#include "app/game/Game.h"
#include "core/clock/GameTimer.h"
#include "core/random/RandomLCG.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "scene/entities/EntityConstants.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The project's "Dweller" tree built by the data tool, mounted as the game
// mounts it and run by two agents on the gameplay clock driven by hand: the
// settling branch rests under a cooldown of 2 s spread by 0.5 s and then
// lingers for 0.2 s spread by 0.1 s; having no room to walk to here, once
// its rest is over it minds its hunger once (noting its temperament, tagged
// while it mulls for 0.5 s over one draw of the generator); meanwhile the
// agent wanders under a check of a stopper that nobody resets.
namespace
{
constexpr float kSampleStep = 1.0f / 15.0f;
constexpr int kSampleUpdates = 150;

class SampleDwellerTree : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        m_savedClock = GetGame().GetGameplayTimer();
        GetGame().GetGameplayTimer().Reset();
        m_savedSeed = ReadRandomLCGSeed();
        // No rooms to walk to: a scene an earlier test left running would
        // give the walk branch a room to draw, and the draws below would
        // shift.
        DravonScene::DestroyRunning();
        LinkGameTaskClasses();
        BuildAndMount(testsupport::DataSourceDir());
    }
    void TearDown() override
    {
        for (auto& tree : m_trees)
            tree->StopTree();
        m_trees.clear();
        m_agents.clear();
        BuiltDataFixture::TearDown();
        GetGame().GetGameplayTimer() = m_savedClock;
        SeedRandomLCG(m_savedSeed);
    }

    BehaviourTreeEntity& MakeAgent(EntityTemplate* entityTemplate,
                                   std::unique_ptr<DravonGameEntity> agent = std::make_unique<DravonGameEntity>())
    {
        m_agents.push_back(std::move(agent));
        m_trees.push_back(std::make_unique<BehaviourTreeEntity>());
        BehaviourTreeEntity& tree = *m_trees.back();
        tree.InitFromTemplate(entityTemplate,
                              ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
        tree.SetParent(m_agents.back().get());
        return tree;
    }

    // The updates (from 1) at which the resting leaf starts, from the
    // sample's cooldown and wait and the generator's draws: each start draws
    // the cooldown and then the linger, the hunger branch after the first
    // rest draws its wait, and the next start is the first update at which
    // more than the cooldown has passed on the clock (the hunger branch is
    // over long before).
    static std::vector<int> ExpectedRestStarts(u32 seed)
    {
        const i64 stepTicks = Time::FromSeconds(static_cast<double>(kSampleStep)).Ticks();
        std::vector<int> starts;
        u32 state = seed;
        auto draw = [&state]
        {
            const float r = static_cast<float>(state >> 16) / 65536.0f;
            state = state * 214013u + 2531011u;
            return r;
        };
        int start = 1;
        while (start <= kSampleUpdates)
        {
            starts.push_back(start);
            const float cooldown = 2.0f + 0.5f * (1.0f - 2.0f * draw());
            (void)draw(); // the linger's
            if (starts.size() == 1)
                (void)draw(); // the hunger branch's wait
            int next = start + 1;
            while (!(cooldown < Time::ToSeconds(Time(static_cast<i64>(next - start) * stepTicks))))
                ++next;
            start = next;
        }
        return starts;
    }

    LogCapture m_log;
    std::vector<std::unique_ptr<DravonGameEntity>> m_agents;
    std::vector<std::unique_ptr<BehaviourTreeEntity>> m_trees;

private:
    GameTimer m_savedClock;
    u32 m_savedSeed = 0;
};
} // namespace

TEST_F(SampleDwellerTree, TheRestingLeafStartsOnlyOnceItsCooldownHasPassed)
{
    EntityTemplate* loaded = TemplateManager::Get().GetTemplate("AI/Dweller", true);
    ASSERT_NE(loaded, nullptr) << m_log.All();
    BehaviourTreeTemplate* dweller = BehaviourTreeTemplate::Of(loaded);
    ASSERT_NE(dweller, nullptr);
    ASSERT_NE(dweller->FindTree("Dweller"), nullptr);

    constexpr u32 kSeed = 0x2468ACE1u;
    SeedRandomLCG(kSeed);
    BehaviourTreeEntity& first = MakeAgent(loaded);
    BehaviourTreeEntity& second = MakeAgent(loaded);
    first.SetTree("Dweller");
    second.SetTree("Dweller");
    ASSERT_TRUE(first.HasTree());
    ASSERT_TRUE(second.HasTree());

    // Only the first agent draws: its rests start at the computed updates.
    std::vector<int> starts;
    int wanders = 0;
    for (int update = 1; update <= kSampleUpdates; ++update)
    {
        GetGame().GetGameplayTimer().Tick(kSampleStep);
        const int before = m_log.Count("Start Action Rest -> Action");
        const int wandersBefore = m_log.Count("Start Action Wander -> Action");
        first.UpdateTree();
        if (m_log.Count("Start Action Rest -> Action") > before)
            starts.push_back(update);
        wanders += m_log.Count("Start Action Wander -> Action") - wandersBefore;
    }
    const std::vector<int> expected = ExpectedRestStarts(kSeed);
    EXPECT_EQ(starts, expected);
    EXPECT_GE(expected.size(), 5u);
    // Between the rests (less the lingering after each) the agent wanders,
    // its stopper never reset and so never run out.
    EXPECT_GT(wanders, kSampleUpdates / 2);
    // The speaker of "At home" disables "Flee" below it.
    EXPECT_FALSE(m_log.Contains("Flee"));
    EXPECT_FALSE(m_log.Contains("Resource loading failed")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Class factory cannot create")) << m_log.All();

    // The second agent's cooldown is its own: its first evaluation passes.
    const int before = m_log.Count("Start Action Rest -> Action");
    second.UpdateTree();
    EXPECT_EQ(m_log.Count("Start Action Rest -> Action"), before + 1);
}

TEST_F(SampleDwellerTree, TheHungerBranchRunsOnceTaggedWhileItMullsAndTakesTheLeafOfTheHungerLevel)
{
    EntityTemplate* loaded = TemplateManager::Get().GetTemplate("AI/Dweller", true);
    ASSERT_NE(loaded, nullptr) << m_log.All();
    struct HungerCase
    {
        const char* name;
        i32 level;
        // The agent's "Temperament" constant; null for none.
        const char* temperament;
        const char* leaf;
        const char* noted;
    };
    const std::vector<HungerCase> cases = {
        {"a sated civilian of steady temperament", 0, "Steady", "Sated", "Steady"},
        {"a hungry civilian at the gate's level", 1, "Steady", "Hungry", "Steady"},
        {"a starving civilian without the constant", 3, nullptr, "Hungry", "Unknown"},
    };
    const NameString tag("MindingHunger");
    const std::vector<std::string> branchLeaves = {"HungerCheck", "Hungry", "Sated", "HungerMinded"};
    for (const HungerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SeedRandomLCG(1u);
        auto civilian = std::make_unique<DravonItemEntity>();
        civilian->SetParameterValue(NameString("Hungry"), 40.0f, c.level);
        if (c.temperament != nullptr)
        {
            DravonAIConstantEntry constant;
            constant.m_name = NameString("Temperament");
            constant.m_value = NameString(c.temperament);
            civilian->GetAIConstants().Add(constant);
        }
        DravonItemEntity& agent = *civilian;
        BehaviourTreeEntity& tree = MakeAgent(loaded, std::move(civilian));
        tree.SetTree("Dweller");
        ASSERT_TRUE(tree.HasTree());
        m_log.Clear();

        // The branch's leaves in log order with their updates, and the
        // updates after which the agent carries the tag.
        std::vector<std::string> leaves;
        std::vector<int> leafUpdates;
        std::vector<int> tagged;
        for (int update = 1; update <= 90; ++update)
        {
            GetGame().GetGameplayTimer().Tick(kSampleStep);
            const size_t seen = m_log.Lines().size();
            tree.UpdateTree();
            for (size_t i = seen; i < m_log.Lines().size(); ++i)
            {
                for (const std::string& leaf : branchLeaves)
                {
                    if (m_log.Lines()[i].text == "Start Action " + leaf + " -> Action")
                    {
                        leaves.push_back(leaf);
                        leafUpdates.push_back(update);
                    }
                }
            }
            if (agent.HasTagName(tag))
                tagged.push_back(update);
        }
        // Once in 6 s: the noted temperament keeps the gate shut.
        ASSERT_EQ(leaves, (std::vector<std::string>{"HungerCheck", c.leaf, "HungerMinded"})) << m_log.All();
        EXPECT_STREQ(agent.GetAIBlackboardValue("NotedTemperament"), c.noted);
        // Tagged from the check's update until the update the mulling ends.
        std::vector<int> expectedTagged;
        for (int update = leafUpdates.front(); update < leafUpdates.back(); ++update)
            expectedTagged.push_back(update);
        EXPECT_EQ(tagged, expectedTagged);
        // 0.5 s of mulling: eight updates of 1/15 s, the check's own first.
        EXPECT_EQ(leafUpdates.back() - leafUpdates.front(), 7);
        // After the first rest and its linger.
        EXPECT_GT(leafUpdates.front(), 2);
        EXPECT_FALSE(m_log.Contains("inconsistency")) << m_log.All();
        tree.StopTree();
    }
}
