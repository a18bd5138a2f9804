// Enemy entities over the real entity manager, script host and running
// scene: patrol paths resolved over graphs of flags and the starting path
// (default, random, taken graphs), the ghost and body children and the
// ghost display's states, the start in a free bed, and the sample's raider
// in the built Shelter.
#include "app/game/Game.h"
#include "core/random/Rand.h"
#include "effects/particles/ParticleEntity.h"
#include "effects/particles/ParticleTemplate.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonEnemyEntityTemplate.h"
#include "game/entities/DravonFlagEntity.h"
#include "game/entities/DravonFlagTemplate.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/templates/TemplateManager.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityConstants.h"
#include "scene/loading/BinarySceneFormat.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace enemytest
{
NameString N(const char* text)
{
    return NameString(text);
}

constexpr const char* kCurrentPath = "CurrentPatrolPath";

// The runtime generator's next value after `seed`, computed here from its
// definition (state * 214013 + 2531011, bits 16 to 30).
int RandAfterSeed(u32 seed)
{
    const u32 state = seed * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

// The path's node names in order, "(none)" after each unresolved one.
std::vector<std::string> NodeNames(const EnemyPatrolPath& path)
{
    std::vector<std::string> names;
    for (const PatrolPathNodeEntry& entry : path.m_patrolPathNodeNames)
        names.push_back(entry.m_nodeName.c_str() +
                        std::string(entry.m_node.Get() != nullptr ? "" : "(none)"));
    return names;
}

class EnemyWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The beds' resting action: always enabled, so that a user begins it.
        g_luaWrapper.RegisterClass("BedRest", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function BedRest:IsEnabled() return true end"));
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        m_constantsWereEmpty = GetDravonNameStringConstants().SleepInBedTag.IsEmpty();
        GetDravonNameStringConstants().Fill();
        DravonMainParams& params = GetDravonMainParams();
        m_drawFieldOfVision = params.m_drawFieldOfVision;
        m_ghostRange = params.m_ghostVisualizationRange;
        m_disappearTime = params.m_enemyDisappearTime;
        params.m_drawFieldOfVision = false;
        params.m_ghostVisualizationRange = 5.0f;
        params.m_enemyDisappearTime = 2.0f;
        m_randSeed = ReadRandSeed();
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_scene = &DravonScene::StartNew();
    }
    void TearDown() override
    {
        // The entities first: they use the fixture's templates.
        DravonScene::StartNew();
        GetEntityManager().Close();
        DravonMainParams& params = GetDravonMainParams();
        params.m_drawFieldOfVision = m_drawFieldOfVision;
        params.m_ghostVisualizationRange = m_ghostRange;
        params.m_enemyDisappearTime = m_disappearTime;
        if (m_constantsWereEmpty)
            GetDravonNameStringConstants().Clear();
        SeedRand(m_randSeed);
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        ClearGameSystemCalls();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    static Entity* Root() { return GetEntityManager().GetRootEntity(); }

    // An enemy of the fixture's template at (x, 0, 0), not yet set up.
    DravonEnemyEntity* NewEnemy(const char* name, float x = 0.0f)
    {
        auto* enemy = static_cast<DravonEnemyEntity*>(m_enemyTemplate.CreateEntity());
        enemy->InitFromTemplate(&m_enemyTemplate, CompoundEntity::kCreationFlagNoParts);
        enemy->SetName(name);
        enemy->SetParent(Root());
        enemy->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        return enemy;
    }

    // A patrol graph entity (a plain entity: only its name and children
    // count) with a flag child for each name; a name starting with "-" is
    // an item entity child named without the dash, which is no flag.
    Entity* NewGraph(const char* name, std::initializer_list<const char*> children)
    {
        auto* graph = new Entity();
        graph->SetName(name);
        graph->SetParent(Root());
        for (const char* child : children)
        {
            Entity* node = nullptr;
            if (child[0] == '-')
            {
                auto* item = new DravonItemEntity();
                item->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
                item->SetName(child + 1);
                node = item;
            }
            else
            {
                auto* flag = new DravonFlagEntity();
                flag->InitFromTemplate(&m_flagTemplate, 0);
                flag->SetName(child);
                node = flag;
            }
            node->SetParent(graph);
        }
        return graph;
    }

    static EnemyPatrolPath& AddPath(DravonEnemyEntity& enemy, const char* name, const char* graph,
                                    std::initializer_list<const char*> nodes = {}, bool random = true)
    {
        EnemyPatrolPath path;
        path.m_pathName = N(name);
        path.m_patrolGraphName = N(graph);
        path.m_canBeChoosedByRandom = random;
        for (const char* node : nodes)
        {
            PatrolPathNodeEntry entry;
            entry.m_nodeName = N(node);
            path.m_patrolPathNodeNames.Add(entry);
        }
        return enemy.m_patrolPaths[enemy.m_patrolPaths.Add(path)];
    }

    // The enemy's "CurrentPatrolPath", or "(absent)" when it was never made.
    static std::string CurrentPath(DravonEnemyEntity& enemy)
    {
        if (enemy.GetAIBlackboard().FindVariable(kCurrentPath) == nullptr)
            return "(absent)";
        return enemy.GetAIBlackboardValue(kCurrentPath);
    }

    // A dweller of the running scene at (x, 0, 0).
    DravonGameEntity* AddDweller(float x)
    {
        auto* dweller = new DravonGameEntity();
        dweller->SetParent(Root());
        dweller->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        m_scene->AddDweller(dweller);
        return dweller;
    }

    static bool IsTaken(const Entity* graph) { return graph->IsInGroups(DRAVON_GROUP_TAKEN); }

    DravonEnemyEntityTemplate m_enemyTemplate;
    DravonItemEntityTemplate m_itemTemplate;
    DravonFlagTemplate m_flagTemplate;
    ParticleTemplate m_particleTemplate;
    LogCapture m_log;
    DravonScene* m_scene = nullptr;

private:
    bool m_constantsWereEmpty = false;
    bool m_drawFieldOfVision = false;
    float m_ghostRange = 0.0f;
    float m_disappearTime = 0.0f;
    u32 m_randSeed = 1;
};

// Construction: an enemy of kind 773 whose template type derives from the
// item entity's, in the enemy group, tagged "Enemy", using spawn points;
// the script class reaches the item entity's methods.
TEST_F(EnemyWorld, AnEnemyIsAnItemEntityOfTheEnemyGroupTaggedEnemy)
{
    EXPECT_EQ(m_enemyTemplate.GetTypeId(), static_cast<u32>(DRAVON_TEMPLATE_ENEMYENTITY));
    DravonEnemyEntity* enemy = NewEnemy("Raider");
    EXPECT_TRUE(enemy->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY));
    EXPECT_NE(DravonItemEntity::From(enemy), nullptr);
    EXPECT_TRUE(enemy->IsInGroups(DRAVON_GROUP_ENEMY));
    EXPECT_TRUE(enemy->IsInGroups(DRAVON_GROUP_ITEM));
    EXPECT_TRUE(enemy->HasTagName(N("Enemy")));
    EXPECT_TRUE(enemy->UsesSpawnPoints());
    EXPECT_STREQ(enemy->GetLuaClassName(), "DravonEnemyEntity");
    EXPECT_TRUE(g_luaWrapper.HasClassMethod(enemy, "DravonEnemyEntity", "GetActionWithTag"));
    EXPECT_TRUE(g_luaWrapper.HasClassMethod(enemy, "DravonEnemyEntity", "GetParameterValue"));
    // Declaring the enemy's class keeps the item entity's own base: the game
    // entity's methods stay reachable from both.
    EXPECT_TRUE(g_luaWrapper.HasClassMethod(enemy, "DravonEnemyEntity", "Speak"));
    EXPECT_TRUE(g_luaWrapper.HasClassMethod(enemy, "DravonItemEntity", "Speak"));
}

// A path without node entries takes the graph's flag children only, in
// child order; named nodes are found among the graph's direct children,
// and what names nothing is logged at severity 0 and left empty.
TEST_F(EnemyWorld, PathsResolveOverTheGraphsFlagChildrenAndLogWhatNamesNothing)
{
    NewGraph("Yard", {"Flag1", "-Barrel", "Flag2", "-Crate", "Flag3"});
    DravonEnemyEntity* enemy = NewEnemy("Raider");
    AddPath(*enemy, "Loop", "Yard");
    AddPath(*enemy, "Round", "Yard", {"Flag3", "Shed", "Flag1", "Barrel"});
    AddPath(*enemy, "Lost", "Nowhere", {"Flag1"});

    enemy->ResolvePatrolPaths();

    const EnemyPatrolPath& loop = enemy->m_patrolPaths[0];
    EXPECT_EQ(NodeNames(loop), (std::vector<std::string>{"Flag1", "Flag2", "Flag3"}));
    EXPECT_EQ(loop.m_graph.Get(), GetEntityManager().FindEntityByName("Yard"));
    const EnemyPatrolPath& round = enemy->m_patrolPaths[1];
    EXPECT_EQ(NodeNames(round), (std::vector<std::string>{"Flag3", "Shed(none)", "Flag1", "Barrel"}));
    EXPECT_EQ(round.m_patrolPathNodeNames[0].m_node.Get(), GetEntityManager().FindEntityByName("Flag3"));
    const EnemyPatrolPath& lost = enemy->m_patrolPaths[2];
    EXPECT_EQ(lost.m_graph.Get(), nullptr);
    EXPECT_EQ(NodeNames(lost), (std::vector<std::string>{"Flag1(none)"}));

    const struct
    {
        const char* line;
    } expected[] = {
        {"Unable to find node Shed in enemy graph Yard for enemy Raider in path Round"},
        {"Unable to find enemy graph Nowhere for enemy Raider in path Lost"},
    };
    for (const auto& e : expected)
    {
        EXPECT_EQ(m_log.Count(e.line), 1) << m_log.All();
        for (const LogCapture::Line& line : m_log.Lines())
        {
            if (line.text.find(e.line) != std::string::npos)
                EXPECT_EQ(line.severity, kLogDefault) << e.line;
        }
    }
    EXPECT_EQ(m_log.Count("Unable to find"), 2) << m_log.All();

    // Resolving again (a second set-up) adds no entries to a filled path.
    enemy->ResolvePatrolPaths();
    EXPECT_EQ(enemy->m_patrolPaths[0].m_patrolPathNodeNames.Size(), 3);
}

// The default path: the first enemy to choose takes its graph; a second
// one with the same default finds the graph taken, and a default that
// names no path or a path without graph, gets the variable created empty.
TEST_F(EnemyWorld, TheFirstEnemyTakesTheDefaultPathsGraphAndLaterOnesGetAnEmptyPath)
{
    Entity* yard = NewGraph("Yard", {"Flag1", "Flag2"});
    DravonEnemyEntity* first = NewEnemy("First");
    DravonEnemyEntity* second = NewEnemy("Second");
    DravonEnemyEntity* unnamed = NewEnemy("Unnamed");
    DravonEnemyEntity* lost = NewEnemy("Lost");
    for (DravonEnemyEntity* enemy : {first, second})
    {
        AddPath(*enemy, "Round", "Yard");
        enemy->m_defaultPatrolPath = N("Round");
    }
    AddPath(*unnamed, "Round", "Yard");
    unnamed->m_defaultPatrolPath = N("Elsewhere");
    AddPath(*lost, "Lost", "Nowhere");
    lost->m_defaultPatrolPath = N("Lost");

    EXPECT_FALSE(IsTaken(yard));
    for (DravonEnemyEntity* enemy : {first, second, unnamed, lost})
        enemy->OnAfterSceneInit();

    EXPECT_TRUE(IsTaken(yard));
    EXPECT_EQ(CurrentPath(*first), "Round");
    EXPECT_EQ(CurrentPath(*second), "");
    EXPECT_EQ(CurrentPath(*unnamed), "");
    EXPECT_EQ(CurrentPath(*lost), "");
    EXPECT_EQ(first->FindPatrolPath(N("Round")), &first->m_patrolPaths[0]);
    EXPECT_EQ(first->FindPatrolPath(N("round")), nullptr) << "names compare exactly";
}

// A random start never draws a path that may not be drawn, one without
// graph or one whose graph is taken; with none left no variable is made.
TEST_F(EnemyWorld, ARandomStartDrawsOnlyAmongFreeGraphsAndMakesNothingWithoutOne)
{
    NewGraph("Open", {"Flag1"});
    NewGraph("Fenced", {"Flag2"});
    Entity* taken = NewGraph("Taken", {"Flag3"});
    taken->SetGroup(taken->GetGroup() | DRAVON_GROUP_TAKEN);
    const u32 seeds[] = {1u, 2u, 7u, 12345u, 99u};
    for (u32 seed : seeds)
    {
        SCOPED_TRACE(seed);
        Entity* open = GetEntityManager().FindEntityByName("Open");
        open->SetGroup(open->GetGroup() & ~static_cast<u32>(DRAVON_GROUP_TAKEN));
        DravonEnemyEntity* enemy = NewEnemy("Raider");
        enemy->m_randomDefaultPatrolPath = true;
        AddPath(*enemy, "Fence", "Fenced", {}, false);
        AddPath(*enemy, "Gone", "Nowhere");
        AddPath(*enemy, "Claimed", "Taken");
        AddPath(*enemy, "Walk", "Open");
        SeedRand(seed);
        enemy->OnAfterSceneInit();
        EXPECT_EQ(CurrentPath(*enemy), "Walk");
        EXPECT_TRUE(IsTaken(open));

        // The only free graph is now taken: the next enemy draws nothing.
        DravonEnemyEntity* late = NewEnemy("Late");
        late->m_randomDefaultPatrolPath = true;
        AddPath(*late, "Fence", "Fenced", {}, false);
        AddPath(*late, "Walk", "Open");
        late->OnAfterSceneInit();
        EXPECT_EQ(CurrentPath(*late), "(absent)");
        EXPECT_FALSE(IsTaken(GetEntityManager().FindEntityByName("Fenced")));
        enemy->DeleteMe();
        late->DeleteMe();
    }
}

// With two free paths, the runtime generator's next value picks the path:
// index = value mod 2.
TEST_F(EnemyWorld, ASeededRandomStartTakesThePathTheGeneratorsNextValueNames)
{
    const u32 seeds[] = {1u, 2u, 3u, 4u, 1000u, 424242u};
    bool sawEach[2] = {false, false};
    for (u32 seed : seeds)
    {
        SCOPED_TRACE(seed);
        GetEntityManager().Close();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_scene = &DravonScene::StartNew();
        Entity* north = NewGraph("North", {"Flag1"});
        Entity* south = NewGraph("South", {"Flag2"});
        DravonEnemyEntity* enemy = NewEnemy("Raider");
        enemy->m_randomDefaultPatrolPath = true;
        AddPath(*enemy, "NorthRun", "North");
        AddPath(*enemy, "SouthRun", "South");
        SeedRand(seed);
        enemy->OnAfterSceneInit();
        const int index = RandAfterSeed(seed) % 2;
        sawEach[index] = true;
        EXPECT_EQ(CurrentPath(*enemy), index == 0 ? "NorthRun" : "SouthRun");
        EXPECT_EQ(IsTaken(north), index == 0);
        EXPECT_EQ(IsTaken(south), index == 1);
    }
    EXPECT_TRUE(sawEach[0] && sawEach[1]) << "the seeds should draw both paths";
}

// An enemy without paths never makes "CurrentPatrolPath", random or not.
TEST_F(EnemyWorld, AnEnemyWithoutPathsNeverMakesTheCurrentPathVariable)
{
    for (bool random : {false, true})
    {
        DravonEnemyEntity* enemy = NewEnemy("Raider");
        enemy->m_randomDefaultPatrolPath = random;
        enemy->m_defaultPatrolPath = N("Round");
        enemy->OnAfterSceneInit();
        EXPECT_EQ(CurrentPath(*enemy), "(absent)") << random;
    }
}

// Set-up: the scene lists the enemy; a particle "~Ghost" is kept, raised
// to the late pass with its descendants and not spawning, a ghost of any
// other kind is deleted; "~Base" is hidden under "DrawFieldOfVision" and
// shown without.
TEST_F(EnemyWorld, SetUpKeepsOnlyAParticleGhostAndHidesTheBodyUnderTheFieldOfVision)
{
    const struct
    {
        bool particleGhost;
        bool drawFieldOfVision;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.particleGhost) + " " + std::to_string(c.drawFieldOfVision));
        GetDravonMainParams().m_drawFieldOfVision = c.drawFieldOfVision;
        DravonEnemyEntity* enemy = NewEnemy("Raider");
        Entity* ghost = nullptr;
        if (c.particleGhost)
        {
            auto* particle = new ParticleEntity();
            particle->InitFromTemplate(&m_particleTemplate, 0);
            particle->StartSpawning();
            ghost = particle;
        }
        else
        {
            ghost = new Entity();
        }
        ghost->SetName("~Ghost");
        ghost->SetParent(enemy);
        auto* puff = new Entity();
        puff->SetName("Puff");
        puff->SetParent(ghost);
        auto* body = new Entity();
        body->SetName("~Base");
        body->SetParent(enemy);
        auto* arm = new Entity();
        arm->SetName("Arm");
        arm->SetParent(body);
        const SafePointer<Entity> ghostAlive(ghost);
        const SafePointer<Entity> puffAlive(puff);

        m_scene->AddEntity(enemy);

        bool listed = false;
        for (const SafePointer<DravonGameEntity>& listedEnemy : m_scene->GetEnemies())
            listed = listed || listedEnemy.Get() == enemy;
        EXPECT_TRUE(listed) << "the running scene lists the enemy";
        EXPECT_EQ(enemy->GetBaseChild(), body);
        EXPECT_EQ(body->IsHidden(), c.drawFieldOfVision);
        EXPECT_EQ(arm->IsHidden(), c.drawFieldOfVision);
        EXPECT_EQ(enemy->GetGhostState(),
                  c.drawFieldOfVision ? DravonEnemyEntity::kGhostHidden : DravonEnemyEntity::kGhostShown);
        EXPECT_EQ(enemy->ShowsSpeechBubble(), !c.drawFieldOfVision);
        if (c.particleGhost)
        {
            ASSERT_EQ(enemy->GetGhostChild(), ghost);
            EXPECT_FALSE(enemy->GetGhostChild()->IsSpawning());
            EXPECT_NE(ghost->CheckFlag(0x80), 0u);
            EXPECT_NE(puff->CheckFlag(0x80), 0u);
        }
        else
        {
            EXPECT_EQ(enemy->GetGhostChild(), nullptr);
            EXPECT_EQ(ghostAlive.Get(), nullptr) << "a ghost that is no particle entity is deleted";
            EXPECT_EQ(puffAlive.Get(), nullptr);
        }
        enemy->DeleteMe();
    }
}

// "SleepInBed": the enemy moves to the first bed whose "UseItem" action is
// not running and starts it on itself, by event; with every bed's action
// running it stays where it was placed.
TEST_F(EnemyWorld, ASleeperTakesTheFirstFreeBedAndStaysPutWhenAllAreInUse)
{
    auto makeBed = [&](const char* name, float x, bool inUse)
    {
        auto* bed = new DravonItemEntity();
        bed->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        bed->SetName(name);
        bed->SetParent(Root());
        bed->SetGlobalPosition(Vector(x, 0.0f, 4.0f, 1.0f));
        bed->AddTag(N("SleepInBed"));
        m_scene->AddEntity(bed);
        VCDravonItemAction* rest = bed->AddAction("BedRest", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(rest, nullptr);
        if (rest != nullptr)
        {
            rest->AddTag(N("UseItem"));
            if (inUse)
                rest->Begin(AddDweller(x));
        }
        return bed;
    };
    const struct
    {
        bool firstInUse;
        bool secondInUse;
        int chosen; // -1: none
    } cases[] = {{false, false, 0}, {true, false, 1}, {true, true, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.chosen);
        DravonScene::StartNew();
        GetEntityManager().Close();
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_scene = &DravonScene::StartNew();
        DravonItemEntity* beds[] = {makeBed("BedA", 3.0f, c.firstInUse),
                                    makeBed("BedB", 6.0f, c.secondInUse)};
        ASSERT_EQ(beds[0]->GetActions().Size(), 1);
        ASSERT_EQ(beds[0]->GetActions()[0]->GetIsRunning(), c.firstInUse);

        DravonEnemyEntity* enemy = NewEnemy("Sleeper", -5.0f);
        enemy->AddTag(N("SleepInBed"));
        std::vector<std::string> calls;
        DravonItemUseRequest heard;
        auto* probe = new RecordingComponent(calls, "enemy", {DRAVON_EVENT_START_ACTION});
        probe->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
        { heard = *static_cast<DravonItemUseRequest*>(payload); };
        enemy->AddComponent(probe);

        m_scene->AddEntity(enemy);

        if (c.chosen < 0)
        {
            EXPECT_TRUE(calls.empty());
            EXPECT_FLOAT_EQ(enemy->GetGlobalPosition().x, -5.0f);
            continue;
        }
        DravonItemEntity* bed = beds[c.chosen];
        ASSERT_EQ(calls, (std::vector<std::string>{"enemy:" + std::to_string(DRAVON_EVENT_START_ACTION)}));
        EXPECT_EQ(heard.Item, bed);
        EXPECT_EQ(heard.Action, bed->GetActions()[0]);
        EXPECT_TRUE(heard.StartByEvent);
        EXPECT_FALSE(heard.StartImmediately);
        EXPECT_FALSE(heard.Immediate);
        EXPECT_EQ(heard.ActionIndex, -1);
        EXPECT_FLOAT_EQ(enemy->GetGlobalPosition().x, bed->GetGlobalPosition().x);
        EXPECT_FLOAT_EQ(enemy->GetGlobalPosition().z, bed->GetGlobalPosition().z);
    }
}

// The ghost display in Update: the disappear timer runs down by the
// gameplay step; once below 0, a dweller within range shows the ghost (its
// smoke spawning, the body hidden), none hides both; without
// "DrawFieldOfVision" the enemy is always shown. Being seen shows it and
// restarts the timer.
TEST_F(EnemyWorld, UpdateShowsTheGhostNearADwellerAndHidesTheEnemyFarFromAll)
{
    GetDravonMainParams().m_drawFieldOfVision = true;
    DravonEnemyEntity* enemy = NewEnemy("Raider", 0.0f);
    auto* ghost = new ParticleEntity();
    ghost->InitFromTemplate(&m_particleTemplate, 0);
    ghost->SetName("~Ghost");
    ghost->SetParent(enemy);
    auto* body = new Entity();
    body->SetName("~Base");
    body->SetParent(enemy);
    m_scene->AddEntity(enemy);
    DravonGameEntity* dweller = AddDweller(20.0f);

    struct Step
    {
        const char* what;
        float dwellerX;
        bool drawFieldOfVision;
        bool seen;
        float step;
        i32 state;
        bool spawning;
        bool bodyHidden;
    } const steps[] = {
        {"far: hidden", 20.0f, true, false, 0.1f, 2, false, true},
        {"near (3 m of 5): the ghost", 3.0f, true, false, 0.1f, 1, true, true},
        {"exactly at the range: not near", 5.0f, true, false, 0.1f, 2, false, true},
        {"within in depth and height too", 0.0f, true, false, 0.1f, 1, true, true},
        {"seen: shown, the timer restarts", 0.0f, true, true, 0.1f, 0, false, false},
        {"the timer runs: still shown", 20.0f, true, false, 1.5f, 0, false, false},
        {"the timer is out: hidden", 20.0f, true, false, 1.0f, 2, false, true},
        {"no field of vision: shown", 3.0f, false, false, 0.1f, 0, false, false},
        {"a paused step leaves it", 20.0f, true, false, 0.0f, 0, false, false},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        GetDravonMainParams().m_drawFieldOfVision = s.drawFieldOfVision;
        dweller->SetGlobalPosition(
            Vector(s.dwellerX, s.dwellerX == 0.0f ? 2.0f : 0.0f, s.dwellerX == 0.0f ? 3.0f : 0.0f, 1.0f));
        if (s.seen)
            enemy->OnSeenByDweller();
        GetGame().GetGameplayTimer().Tick(s.step);
        enemy->Update();
        EXPECT_EQ(enemy->GetGhostState(), s.state);
        EXPECT_EQ(ghost->IsSpawning(), s.spawning);
        EXPECT_EQ(body->IsHidden(), s.bodyHidden);
    }
    // Dead enemies keep their display.
    GetDravonMainParams().m_drawFieldOfVision = true;
    enemy->SilentDie();
    GetGame().GetGameplayTimer().Tick(0.1f);
    enemy->Update();
    EXPECT_EQ(enemy->GetGhostState(), DravonEnemyEntity::kGhostShown);
    GetGame().GetGameplayTimer().Tick(0.0f);
}

// The template's own range, when not negative, replaces the main one.
TEST_F(EnemyWorld, TheTemplatesGhostRangeReplacesTheMainOneUnlessNegative)
{
    DravonEnemyEntity* enemy = NewEnemy("Raider");
    EXPECT_FLOAT_EQ(enemy->GetGhostVisualizationRange(), 5.0f);
    m_enemyTemplate.m_ghostVisualizationRange = 0.0f;
    EXPECT_FLOAT_EQ(enemy->GetGhostVisualizationRange(), 0.0f);
    m_enemyTemplate.m_ghostVisualizationRange = 12.5f;
    EXPECT_FLOAT_EQ(enemy->GetGhostVisualizationRange(), 12.5f);
}

// The stored form: paths, their nodes and switches read from XML by the
// enemy's class; copying a path copies its nodes and references.
TEST_F(EnemyWorld, PathsReadFromTheStoredFormAndCopyElementByElement)
{
    const char* const xml =
        "<DravonEnemyEntity><Properties ClassName=\"DravonEnemyEntity\">"
        "<Prop Name=\"PatrolPaths\"><Entry><Properties ClassName=\"EnemyPatrolPath\">"
        "<Prop Name=\"PathName\" Value=\"Round\" /><Prop Name=\"PatrolGraphName\" Value=\"Yard\" />"
        "<Prop Name=\"PatrolPathNodeNames\"><Entry><Properties ClassName=\"PatrolPathNodeEntry\">"
        "<Prop Name=\"NodeName\" Value=\"Flag2\" /><Prop Name=\"ActionName\" Value=\"LookAround\" />"
        "<Prop Name=\"ItemTargetsNames\"><Entry Value=\"Crate\" /></Prop>"
        "</Properties></Entry></Prop>"
        "<Prop Name=\"CanBeChoosedByRandom\" Value=\"0\" /><Prop Name=\"ForceRandomNode\" Value=\"1\" />"
        "</Properties></Entry></Prop>"
        "<Prop Name=\"DefaultPatrolPath\" Value=\"Round\" />"
        "<Prop Name=\"RandomDefaultPatrolPath\" Value=\"1\" />"
        "</Properties></DravonEnemyEntity>";
    DravonEnemyEntity* enemy = NewEnemy("Raider");
    ASSERT_TRUE(XMLDeserializeFromText(*enemy, xml, "fixture")) << m_log.All();
    ASSERT_EQ(enemy->m_patrolPaths.Size(), 1);
    const EnemyPatrolPath& path = enemy->m_patrolPaths[0];
    EXPECT_EQ(path.m_pathName, N("Round"));
    EXPECT_EQ(path.m_patrolGraphName, N("Yard"));
    EXPECT_FALSE(path.m_canBeChoosedByRandom);
    EXPECT_TRUE(path.m_forceRandomNode);
    ASSERT_EQ(path.m_patrolPathNodeNames.Size(), 1);
    EXPECT_EQ(path.m_patrolPathNodeNames[0].m_actionName, N("LookAround"));
    ASSERT_EQ(path.m_patrolPathNodeNames[0].m_itemTargetsNames.Size(), 1);
    EXPECT_EQ(path.m_patrolPathNodeNames[0].m_itemTargetsNames[0], N("Crate"));
    EXPECT_EQ(enemy->m_defaultPatrolPath, N("Round"));
    EXPECT_TRUE(enemy->m_randomDefaultPatrolPath);

    NewGraph("Yard", {"Flag1", "Flag2"});
    enemy->ResolvePatrolPaths();
    const EnemyPatrolPath copy = enemy->m_patrolPaths[0];
    EXPECT_EQ(copy.m_graph.Get(), path.m_graph.Get());
    ASSERT_EQ(copy.m_patrolPathNodeNames.Size(), 1);
    EXPECT_EQ(copy.m_patrolPathNodeNames[0].m_node.Get(), GetEntityManager().FindEntityByName("Flag2"));
    EXPECT_EQ(copy.m_patrolPathNodeNames[0].m_itemTargetsNames.Size(), 1);
}

// The sample: the built Shelter's raider is an enemy on the yard's patrol
// graph. Set up as the running scene, it takes its default path and the
// graph; the path without nodes has the graph's four flags; the broken
// path's missing node is the one path line logged.
class ShelterRaider : public BuiltDataFixture
{
protected:
    void TearDown() override
    {
        DravonScene::StartNew();
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().Clear();
        BuiltDataFixture::TearDown();
    }
    LogCapture m_log;
};

TEST_F(ShelterRaider, TheSampleRaiderTakesTheYardRoundAndLogsOnlyTheMissingShedFlag)
{
    BuildAndMount(testsupport::DataSourceDir());
    ASSERT_TRUE(GetDravonItemConfig().Load()) << m_log.All();
    GetDravonGlobalState().Clear();
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    DravonScene::StartNew(N("EnemyShelterTest"));

    DravonEnemyEntity* raider = DravonEnemyEntity::From(Manager.FindEntityByName("Raider"));
    ASSERT_NE(raider, nullptr);
    EXPECT_TRUE(raider->IsKindOf(DRAVON_TEMPLATE_ENEMYENTITY));
    EXPECT_STREQ(raider->GetAIBlackboardValue(kCurrentPath), "YardRound");
    EXPECT_STREQ(raider->GetAIBlackboardValue("Attitude"), "Bad");
    EXPECT_TRUE(raider->IsInGroups(DRAVON_GROUP_ATTACKABLE));
    Entity* yard = Manager.FindEntityByName("YardPatrol");
    ASSERT_NE(yard, nullptr);
    EXPECT_TRUE(yard->IsInGroups(DRAVON_GROUP_TAKEN));
    EXPECT_NE(raider->GetGhostChild(), nullptr) << "the smoke is its ghost";
    ASSERT_NE(raider->GetBaseChild(), nullptr);
    EXPECT_NE(raider->GetBaseChild()->FindMeshInSubtree(), nullptr) << "the civilian is its body";

    const std::vector<std::string> flags = {"YardFlag1", "YardFlag2", "YardFlag3", "YardFlag4"};
    EnemyPatrolPath* round = raider->FindPatrolPath(N("YardRound"));
    EnemyPatrolPath* loop = raider->FindPatrolPath(N("YardLoop"));
    EnemyPatrolPath* shed = raider->FindPatrolPath(N("ShedRun"));
    ASSERT_TRUE(round != nullptr && loop != nullptr && shed != nullptr);
    for (EnemyPatrolPath* path : {round, loop, shed})
        EXPECT_EQ(path->m_graph.Get(), yard) << path->m_pathName.c_str();
    EXPECT_EQ(NodeNames(*round), flags);
    EXPECT_EQ(NodeNames(*loop), flags);
    EXPECT_EQ(NodeNames(*shed), (std::vector<std::string>{"ShedFlag(none)"}));
    EXPECT_EQ(m_log.Count(
                  "Unable to find node ShedFlag in enemy graph YardPatrol for enemy Raider in path ShedRun"),
              1)
        << m_log.All();
    EXPECT_EQ(m_log.Count("Unable to find"), 1) << m_log.All();
}
} // namespace enemytest
