#include "ai/trees/BehaviourTreeEntity.h"
#include "app/game/Game.h"
#include "core/clock/GameTimer.h"
#include "core/random/RandomLCG.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonSightTarget.h"
#include "game/bt/GameTaskClasses.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/EnemyPatrolPath.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/loading/BinarySceneFormat.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The project's "Raider" tree as the built Shelter runs it on its raider:
// the scene loaded from the built data and set up as the running scene,
// every entity updated through it, the gameplay clock (which the scene's
// animations read too) and a system clock of the test's driven by hand.
// The civilians' own trees are stopped, so that only the raider acts; the
// test stands them where it needs them.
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
        // The clocks start at 1 s: the zero time means "never".
        GetGame().GetGameplayTimer().ResetTime(Time::FromSeconds(1.0));
        m_systemTimer.ResetTime(Time::FromSeconds(1.0));
        AnimationClockSet clocks;
        clocks.game = &GetGame().GetGameplayTimer();
        clocks.gameplay = &GetGame().GetGameplayTimer();
        clocks.smoothGame = &GetGame().GetGameplayTimer();
        clocks.smoothGameplay = &GetGame().GetGameplayTimer();
        clocks.system = &m_systemTimer;
        m_clocks = std::make_unique<ScopedAnimationClocks>(clocks);
        DravonMovementOccupancy::Clear();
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
        DravonMovementOccupancy::Clear();
        m_clocks.reset();
        GetGame().GetGameplayTimer() = m_savedClock;
        SeedRandomLCG(m_savedSeed);
    }

    static void StandAt(DravonGameEntity& entity, float x, float z)
    {
        const Vector at = entity.GetGlobalPosition();
        entity.SetGlobalPosition(Vector(x, at.y, z, 1.0f));
    }

    // Which way the raider's eyes look along the building: +1 east, -1
    // west.
    float RaiderFacing() const
    {
        Vector look(0.0f, 0.0f, 0.0f, 0.0f);
        m_raider->GetEyeDirection(look);
        return look.x >= 0.0f ? 1.0f : -1.0f;
    }

    // One game step through the running scene; the tree's leaves that
    // started in it, in log order.
    std::vector<std::string> Step()
    {
        const size_t seen = m_log.Lines().size();
        GetGame().GetGameplayTimer().Tick(kStep);
        m_systemTimer.Tick(kStep);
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

    // The flag of the current path the raider chose last.
    std::string ChosenFlagName()
    {
        AIBlackboardVariable* last = m_raider->GetAIBlackboard().FindVariable("LastPatrolNodeIndex");
        const EnemyPatrolPath* path = m_raider->FindPatrolPath(NameString("YardRound"));
        if (last == nullptr || last->type != kAIBlackboardInt || path == nullptr)
            return "(none)";
        const i32 index = last->value.intValue;
        if (index < 0 || index >= path->m_patrolPathNodeNames.Size())
            return "(out of the path)";
        const Entity* node = path->m_patrolPathNodeNames[index].m_node.Get();
        return node != nullptr ? node->GetName().c_str() : "(gone)";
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
    GameTimer m_systemTimer;
    std::unique_ptr<ScopedAnimationClocks> m_clocks;
    GameTimer m_savedClock;
    u32 m_savedSeed = 0;
};
} // namespace sampleenemytree

using sampleenemytree::SampleEnemyTree;

// The raider at x -6 keeps watch over "YardRound": first the flag nearest
// to it (YardFlag3 at -5.8), then the path's order, wrapping after the
// last, looking east towards the house all the while. The guard at his
// post (x -0.5) is seen but beyond the 4 m the tree reacts within; stood
// 3 m east of the raider, he is remembered as the intruder, and the
// reaction holds while he stays.
TEST_F(SampleEnemyTree, TheRaiderWatchesItsFlagsInOrderFromTheNearestAndNotesTheGuardOnceHeIsNear)
{
    ASSERT_EQ(m_raider->GetBehaviourTreeEntities().Size(), 1);
    BehaviourTreeEntity* tree = m_raider->GetBehaviourTreeEntities()[0].Get();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->HasTree()) << m_log.All();

    std::vector<std::string> flags;
    std::vector<std::string> reactions;
    int ends = 0;
    for (int update = 0; update < 300 && flags.size() < 6; ++update)
    {
        for (const std::string& leaf : Step())
        {
            if (leaf == "PatrolNode")
                flags.push_back(ChosenFlagName());
            if (leaf == "AtFlag")
            {
                ++ends;
                EXPECT_EQ(RaiderFacing(), 1.0f) << "at the end of flag " << flags.size();
            }
            if (leaf == "IntruderSighted" || leaf == "SearchBegins")
                reactions.push_back(leaf);
        }
    }
    EXPECT_EQ(flags, (std::vector<std::string>{"YardFlag3", "YardFlag4", "YardFlag1", "YardFlag2", "YardFlag3",
                                               "YardFlag4"}))
        << m_log.All();
    EXPECT_GE(ends, 5);
    EXPECT_TRUE(reactions.empty()) << "no dweller was within its reach";
    EXPECT_TRUE(Remembered().empty());
    const Vector post = m_raider->GetGlobalPosition();
    EXPECT_NEAR(post.x, -6.0f, 1e-3f) << "the yard has no walking graph: the raider keeps its post";

    // The guard in the yard before it: remembered once, watched while he
    // stays; no search while he is in sight, no watch over the flags.
    StandAt(*m_guard, post.x + 3.0f, post.z);
    int sightings = 0;
    int watches = 0;
    std::vector<std::string> others;
    for (int update = 0; update < 45; ++update)
    {
        for (const std::string& leaf : Step())
        {
            if (leaf == "IntruderSighted")
                ++sightings;
            else if (leaf == "WatchingIntruder")
                ++watches;
            else
                others.push_back(leaf);
        }
    }
    EXPECT_GE(sightings, 3) << m_log.All();
    EXPECT_EQ(watches, sightings);
    EXPECT_TRUE(others.empty()) << others.front();
    EXPECT_EQ(Remembered(), (std::vector<std::string>{"Guard:Intruder"}));
    EXPECT_EQ(m_log.Count("Remembering enemy with name: Guard as: Intruder at: -3.000000 0.000000 0.000000"), 1)
        << m_log.All();
    EXPECT_FALSE(m_log.Contains("Class factory cannot create")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("inconsistency")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Path not found")) << m_log.All();
}

// Armed as its script arms it in the running program (the carbine equipped
// and in hand), the raider turns to the guard stood 3 m east of it and
// fires a burst of three bullets, each using one of its 30 "Ammo", then
// waits for the carbine's 2.5 s of cooldown before the next burst; while
// it does, the reaction's leaves run again without a search.
TEST_F(SampleEnemyTree, TheArmedRaiderFiresABurstAtTheGuardAndTheNextAfterTheCarbinesCooldown)
{
    const NameString carbine("Carbine");
    const NameString ammo("Ammo");
    ASSERT_TRUE(m_raider->EquipItem(carbine)) << m_log.All();
    m_raider->CarryItem(carbine, 0);
    const DravonCarriedItem* carried = GetCarriedItemVariable(m_raider->GetAIBlackboard());
    ASSERT_TRUE(carried != nullptr && carried->item != nullptr) << m_log.All();
    ASSERT_EQ(m_raider->GetEquipmentContainer().GetItemCount(ammo), 30);
    SeedRandomLCG(145u);

    const Vector post = m_raider->GetGlobalPosition();
    StandAt(*m_guard, post.x + 3.0f, post.z);
    // Seconds of gameplay after the guard stood there at which the ammunition
    // went down, one entry per bullet.
    std::vector<float> bullets;
    std::vector<std::string> searches;
    i32 left = 30;
    for (int update = 0; update < 75; ++update)
    {
        for (const std::string& leaf : Step())
        {
            if (leaf == "SearchBegins")
                searches.push_back(leaf);
        }
        StandAt(*m_guard, post.x + 3.0f, post.z);
        const i32 now = m_raider->GetEquipmentContainer().GetItemCount(ammo);
        for (; left > now; --left)
            bullets.push_back(static_cast<float>(update + 1) * sampleenemytree::kStep);
    }
    ASSERT_GE(bullets.size(), 4u) << m_log.All();
    // The burst: three bullets at least the carbine's 0.15 s apart, within
    // 0.6 s (each spacing rounded up to whole steps, and a step more for the
    // shooting move).
    EXPECT_GE(bullets[1] - bullets[0], 0.15f - 1e-3f);
    EXPECT_GE(bullets[2] - bullets[1], 0.15f - 1e-3f);
    EXPECT_LT(bullets[2] - bullets[0], 0.6f);
    // The next burst after the cooldown that began with the burst's end.
    EXPECT_GE(bullets[3] - bullets[2], 2.5f - 1e-3f);
    EXPECT_TRUE(searches.empty()) << "the guard stayed in sight";
    EXPECT_EQ(RaiderFacing(), 1.0f);
    EXPECT_FALSE(m_log.Contains("Class factory cannot create")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("inconsistency")) << m_log.All();
}

// Stood in the hall, the raider sees the guard 2 m east of it and
// remembers him; the guard then gone far out of its sight (behind it), it
// searches the house for him: the hall it stands in counts as searched
// from the start, so the store comes first, then (the guard last seen
// below its eyes) the walk goes down to the cellar, turns back at the
// lowest storey and goes up to the upper room; the roof storey has no
// room. Then it forgets him and keeps watch again.
TEST_F(SampleEnemyTree, TheRaiderSearchesTheHouseRoomByRoomForTheIntruderItLost)
{
    StandAt(*m_resident, -45.0f, 0.0f);
    StandAt(*m_raider, 1.0f, 0.0f);
    StandAt(*m_guard, 3.0f, 0.0f);
    bool sighted = false;
    for (int update = 0; update < 150 && !sighted; ++update)
        sighted = Holds(Step(), "IntruderSighted");
    ASSERT_TRUE(sighted) << m_log.All();
    ASSERT_EQ(Remembered(), (std::vector<std::string>{"Guard:Intruder"}));

    StandAt(*m_guard, -40.0f, 0.0f);
    std::vector<std::pair<i32, i32>> rooms;
    bool began = false;
    bool over = false;
    for (int update = 0; update < 1200 && !over; ++update)
    {
        for (const std::string& leaf : Step())
        {
            began = began || leaf == "SearchBegins";
            over = over || leaf == "SearchOver";
            if (leaf == "SearchRoom")
            {
                const DravonLevelData* level = GetLevelDataVariable(m_raider->GetAIBlackboard());
                ASSERT_NE(level, nullptr);
                rooms.emplace_back(level->level, level->room);
            }
        }
    }
    EXPECT_TRUE(began) << m_log.All();
    ASSERT_TRUE(over) << m_log.All();
    EXPECT_EQ(rooms, (std::vector<std::pair<i32, i32>>{{1, 1}, {0, 0}, {2, 0}})) << m_log.All();
    EXPECT_EQ(m_log.Count("Start Action RoomSearched -> Action"), 3) << m_log.All();
    // The raider stands in the upper room it walked to last.
    EXPECT_GT(m_raider->GetGlobalPosition().z, 3.5f);

    // Forgotten, the intruder leaves the raider to its watch.
    EXPECT_TRUE(Remembered().empty());
    bool watching = false;
    for (int update = 0; update < 30 && !watching; ++update)
        watching = Holds(Step(), "PatrolNode");
    EXPECT_TRUE(watching) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Path not found")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("inconsistency")) << m_log.All();
}
