#include "ai/trees/BehaviourTreeEntity.h"
#include "app/game/Game.h"
#include "core/clock/GameTimer.h"
#include "core/random/RandomLCG.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// The project's "Raider" tree as the built Shelter runs it on its raider:
// the scene loaded from the built data and set up as the running scene,
// every entity updated through it on the gameplay clock driven by hand. The
// civilians' own trees are stopped, so that only the raider acts; the test
// stands them where it needs them.
namespace sampleenemytree
{
constexpr float kStep = 1.0f / 15.0f;

class SampleEnemyTree : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        m_savedClock = GetGame().GetGameplayTimer();
        GetGame().GetGameplayTimer().Reset();
        m_savedSeed = ReadRandomLCGSeed();
        LinkGameTaskClasses();
        BuildAndMount(testsupport::DataSourceDir());
        ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
        GetDravonGlobalState().Clear();
        Manager.NewScene();
        ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
            << m_log.All();
        m_scene = &DravonScene::StartNew(NameString("SampleEnemyTreeTest"));
        m_raider = DravonEnemyEntity::From(Manager.FindEntityByName("Raider"));
        m_guard = DravonGameEntity::From(Manager.FindEntityByName("Guard"));
        m_resident = DravonGameEntity::From(Manager.FindEntityByName("Resident"));
        ASSERT_NE(m_raider, nullptr);
        ASSERT_NE(m_guard, nullptr);
        ASSERT_NE(m_resident, nullptr);
        m_guard->StopAI();
        m_resident->StopAI();
    }
    void TearDown() override
    {
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
        GetGame().GetGameplayTimer() = m_savedClock;
        SeedRandomLCG(m_savedSeed);
    }

    static void StandAt(DravonGameEntity& entity, float x, float z)
    {
        const Vector at = entity.GetGlobalPosition();
        entity.SetGlobalPosition(Vector(x, at.y, z, 1.0f));
    }

    // Which way the raider looks along the building: +1 east, -1 west.
    float RaiderFacing() const
    {
        const MeshEntity* body = m_raider->GetCollidableChild();
        const float x = body != nullptr ? body->GetGlobalDirVector().x : m_raider->GetGlobalDirVector().x;
        return x >= 0.0f ? 1.0f : -1.0f;
    }

    // One game step through the running scene; the tree's leaves that
    // started in it, in log order.
    std::vector<std::string> Step()
    {
        const size_t seen = m_log.Lines().size();
        GetGame().GetGameplayTimer().Tick(kStep);
        m_scene->UpdateScene();
        std::vector<std::string> leaves;
        const std::string start = "Start Action ";
        for (size_t i = seen; i < m_log.Lines().size(); ++i)
        {
            const std::string& text = m_log.Lines()[i].text;
            if (text.rfind(start, 0) == 0 && text.size() > start.size() + 10)
                leaves.push_back(text.substr(start.size(), text.size() - start.size() - 10));
        }
        return leaves;
    }

    static bool Holds(const std::vector<std::string>& leaves, const char* leaf)
    {
        for (const std::string& one : leaves)
        {
            if (one == leaf)
                return true;
        }
        return false;
    }

    std::string NextPatrolNodeName()
    {
        const DravonEntityRequest* next = GetEntityRequestVariable(m_raider->GetAIBlackboard(), "NextPatrolNode");
        const DravonGameEntity* node = next != nullptr ? next->entity.Get() : nullptr;
        return node != nullptr ? node->GetName().c_str() : "(none)";
    }

    // The names the raider's memory holds, as "<entity>:<name>".
    std::vector<std::string> Remembered()
    {
        std::vector<std::string> names;
        if (const DravonRememberedEntities* memory = GetRememberedEnemiesVariable(m_raider->GetAIBlackboard()))
        {
            for (const DravonRememberedEntity& entry : memory->entries)
            {
                const DravonGameEntity* entity = entry.entity.Get();
                names.push_back(std::string(entity != nullptr ? entity->GetName().c_str() : "(gone)") + ":" +
                                entry.rememberedAs.c_str());
            }
        }
        return names;
    }

    LogCapture m_log;
    DravonScene* m_scene = nullptr;
    DravonEnemyEntity* m_raider = nullptr;
    DravonGameEntity* m_guard = nullptr;
    DravonGameEntity* m_resident = nullptr;

private:
    GameTimer m_savedClock;
    u32 m_savedSeed = 0;
};
} // namespace sampleenemytree

using sampleenemytree::SampleEnemyTree;

// The raider at x -6 keeps watch over "YardRound": first the flag nearest
// to it (YardFlag3 at -5.8), then the path's order, wrapping after the
// last, turning to each (west for the first two flags, east for the
// others). The guard at his post (x -0.5) is seen but beyond the 4 m the
// tree reacts within; stood 3 m east of the raider, he is remembered as
// the intruder and faced.
TEST_F(SampleEnemyTree, TheRaiderWatchesItsFlagsInOrderFromTheNearestAndFacesTheGuardOnceHeIsNear)
{
    ASSERT_EQ(m_raider->GetBehaviourTreeEntities().Size(), 1);
    BehaviourTreeEntity* tree = m_raider->GetBehaviourTreeEntities()[0].Get();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->HasTree()) << m_log.All();

    std::vector<std::string> flags;
    std::vector<float> facings;
    std::vector<std::string> reactions;
    for (int update = 0; update < 300 && flags.size() < 6; ++update)
    {
        for (const std::string& leaf : Step())
        {
            if (leaf == "PatrolNode")
                flags.push_back(NextPatrolNodeName());
            if (leaf == "AtFlag")
                facings.push_back(RaiderFacing());
            if (leaf == "IntruderSighted" || leaf == "SearchBegins")
                reactions.push_back(leaf);
        }
    }
    EXPECT_EQ(flags, (std::vector<std::string>{"YardFlag3", "YardFlag4", "YardFlag1", "YardFlag2", "YardFlag3",
                                               "YardFlag4"}))
        << m_log.All();
    ASSERT_GE(facings.size(), 4u);
    EXPECT_EQ(facings[0], 1.0f);
    EXPECT_EQ(facings[1], 1.0f);
    EXPECT_EQ(facings[2], -1.0f);
    EXPECT_EQ(facings[3], -1.0f);
    EXPECT_TRUE(reactions.empty()) << "no dweller was within its reach";
    EXPECT_TRUE(Remembered().empty());
    const Vector post = m_raider->GetGlobalPosition();
    EXPECT_NEAR(post.x, -6.0f, 1e-3f) << "the yard has no walking graph: the raider keeps its post";

    // The guard in the yard, east of the raider: once it looks his way it
    // sees him, remembers him and faces him.
    StandAt(*m_guard, post.x + 3.0f, post.z);
    bool sighted = false;
    for (int update = 0; update < 150 && !sighted; ++update)
        sighted = Holds(Step(), "IntruderSighted");
    ASSERT_TRUE(sighted) << m_log.All();
    bool faced = false;
    for (int update = 0; update < 60 && !faced; ++update)
        faced = Holds(Step(), "FacingIntruder");
    EXPECT_TRUE(faced) << m_log.All();
    EXPECT_EQ(RaiderFacing(), 1.0f);
    EXPECT_EQ(Remembered(), (std::vector<std::string>{"Guard:Intruder"}));
    EXPECT_EQ(m_log.Count("Remembering enemy with name: Guard as: Intruder at:"), 1) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Class factory cannot create")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("inconsistency")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Path not found")) << m_log.All();
}
