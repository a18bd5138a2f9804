// Enemy patrols over four flags of a yard: the nearest node after every
// change of path, then the nodes in order with wrap-around; random choices
// (asked, forced by the path, bound) that avoid the last node when told to;
// the execute gate on the chosen node's action and the target items it
// hands over.
#include "game/bt/tasks/PatrolTasks.h"
#include "GameTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"
#include "core/random/Rand.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonFlagEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/EntityManager.h"

#include <set>
#include <string>
#include <vector>

namespace patroltaskstest
{
// The tests mostly call Condition and Start on a task directly, which shows the two results apart.
// What passes from one choice to the next lies on the agent's blackboard: the current path, the
// path of the previous choice and the index of the last node. A test sets up a situation by
// writing these three.
class PatrolTasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        // The generator is shared by the process, so its seed is put back in TearDown. The fixed
        // seed in between makes the random choices the same in every run.
        m_savedRand = ReadRandSeed();
        SeedRand(3u);
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 20.0f, 100.0f, 1.0f), 8.0f));
        // The yard's four flags: a round at height 0 and 4, depth apart.
        const float places[4][3] = {
            {-10.0f, 0.0f, 0.0f}, {-4.0f, 3.0f, 0.0f}, {4.0f, -3.0f, 4.0f}, {10.0f, 0.0f, 4.0f}};
        for (const auto& place : places)
        {
            // The scene must be initialised by now, since the flag is hung under its root entity.
            // m_flags holds bare pointers, to be used while the scene is open.
            auto* flag = new DravonFlagEntity();
            // Names count from 1 and indices from 0: "Flag1" is m_flags[0], so an expected node
            // index is one less than the number in the flag's name.
            flag->SetName(("Flag" + std::to_string(m_flags.size() + 1)).c_str());
            flag->SetParent(GetEntityManager().GetRootEntity());
            flag->SetGlobalPosition(Vector(place[0], place[1], place[2], 1.0f));
            m_flags.push_back(flag);
        }
    }
    void TearDown() override
    {
        // The base goes first, while the flags and the enemy's surroundings still exist; then the
        // scene closes, and the seed is restored last so that nothing torn down here can disturb
        // it.
        GameTaskFixture::TearDown();
        GetEntityManager().Close();
        SeedRand(m_savedRand);
    }

    // A path over the flags of those indices, each node with that action.
    static EnemyPatrolPath MakePath(const char* name, const std::vector<Entity*>& nodes,
                                    const char* action = "")
    {
        EnemyPatrolPath path;
        path.m_pathName = NameString(name);
        for (Entity* node : nodes)
        {
            PatrolPathNodeEntry entry;
            entry.m_nodeName = NameString(node->GetName().c_str());
            // The node is linked directly as well as named. Tests clear this pointer to make a
            // node disappear while its name stays in the path.
            entry.m_node = SafePointer<Entity>(node);
            entry.m_actionName = NameString(action);
            path.m_patrolPathNodeNames.Add(entry);
        }
        return path;
    }

    // An enemy at `position` running `root`, with the yard round "Round"
    // (all four flags) and "Gate" (the last two) as its paths, "Round"
    // active.
    Agent& MakeEnemy(BehaviourNode& root, const Vector& position)
    {
        // The order of the paths matters to the tests: they reach "Round" as m_patrolPaths[0] and
        // append their own paths behind "Gate". The active path is chosen by name on the
        // blackboard, before the tree is made.
        auto enemy = std::make_shared<DravonEnemyEntity>();
        enemy->SetGlobalPosition(position);
        enemy->m_patrolPaths.Add(MakePath("Round", {m_flags[0], m_flags[1], m_flags[2], m_flags[3]}));
        enemy->m_patrolPaths.Add(MakePath("Gate", {m_flags[2], m_flags[3]}));
        GetTextVariable(enemy->GetAIBlackboard(), kBlackboardCurrentPatrolPath)->Set("Round");
        return MakeTree(root, enemy);
    }
    static DravonEnemyEntity& Enemy(Agent& agent) { return *DravonEnemyEntity::From(agent.entity.get()); }

    // The flag a choice led to, by the go-to destination: "Flag<n>", or
    // "?" when the two destinations disagree or point at no flag.
    std::string Destination(Agent& agent) const
    {
        // A choice has to write the same place to both destinations, the one for running and the
        // one for conditions. The positions are compared exactly, which works because the choice
        // copies the flag's position and no two flags share one.
        const DravonGoToDestination& run =
            *GetGoToDestinationVariable(agent.Blackboard(), kBlackboardGoToDestination);
        const DravonGoToDestination& condition =
            *GetGoToDestinationVariable(agent.Blackboard(), kBlackboardConditionGoToDestination);
        for (const Entity* flag : m_flags)
        {
            if (run.transform[3] == flag->GetGlobalPosition() && condition.transform[3] == run.transform[3])
                return flag->GetName().c_str();
        }
        return "?";
    }

    // `count` choices of `task`, each evaluated and started, as the flags
    // chosen ("-" for a failed choice), space-separated.
    std::string Choices(BTTaskDravonEntityEnemyChoosePatrolNode& task, Agent& agent, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
        {
            // Start is not called when the condition refuses. Start is also what moves the last
            // index on, so every choice in the loop builds on the one before.
            const bool chosen =
                task.Condition(*agent.instance, 0) == 0 && task.Start(*agent.instance, 0) == 0;
            // The destination is read just after a successful choice. A failed one leaves the old
            // destination standing, and reading it would report the previous flag again.
            text += (text.empty() ? "" : " ") + (chosen ? Destination(agent) : std::string("-"));
        }
        return text;
    }

    std::vector<Entity*> m_flags;

private:
    u32 m_savedRand = 1;
};

TEST_F(PatrolTasks, TheNearestNodeComesFirstAfterEveryPathChangeThenTheNodesFollowInOrderAndWrap)
{
    auto* choose = new BTTaskDravonEntityEnemyChoosePatrolNode();
    Own(choose);
    // Nearest to flag 3 in x and z; the depth (y 3 away) is not counted.
    Agent& agent = MakeEnemy(*choose, Vector(5.0f, 9.0f, 3.0f, 1.0f));
    // From (5, 3) in x and z the squared distance is 2 to flag 3 and 26 to flag 4. With height
    // included it would be 146 against 107, and flag 4 would win. After that the index runs 2, 3,
    // 0, 1, 2, 3.
    EXPECT_EQ(Choices(*choose, agent, 6), "Flag3 Flag4 Flag1 Flag2 Flag3 Flag4");
    AIBlackboard& blackboard = agent.Blackboard();
    EXPECT_EQ(blackboard.GetInt(kBlackboardLastPatrolNodeIndex), 3);
    EXPECT_STREQ(GetTextVariable(blackboard, kBlackboardPreviousPatrolPath)->Get(), "Round");
    const DravonGoToDestination& run = *GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination);
    EXPECT_EQ(run.transform[0], Vector(1.0f, 0.0f, 0.0f, 0.0f)) << "a pure translation";
    // Finds the node again from the blackboard and the enemy's paths, which is how a later task
    // learns what was chosen; it has to agree with the destination, flag 4.
    const PatrolPathNodeEntry* chosen = FindChosenPatrolNode(blackboard, Enemy(agent));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->m_node.Get(), m_flags[3]);

    // The change task switches the path: the next choice is the nearest
    // node of the new path, whatever the last index was.
    auto* change = new BTTaskDravonEntityEnemyChangePatrolPath();
    Own(change);
    Set(*change, "PathName", "Gate");
    // A second tree on the same character, so the path name it writes is the one the choosing task
    // reads next.
    Agent& changer = MakeTreeOf(agent, *change);
    EXPECT_EQ(Step(changer), 0);
    Enemy(agent).SetGlobalPosition(Vector(9.0f, 0.0f, 4.0f, 1.0f));
    // "Gate" holds flags 3 and 4 as its nodes 0 and 1. The last index, 3, does not exist there, so
    // carrying on in order would be meaningless. Flag 4 is nearest, at distance 1, and the order
    // then wraps to node 0, flag 3.
    EXPECT_EQ(Choices(*choose, agent, 3), "Flag4 Flag3 Flag4");
    // Back on the round from near flag 1; a tie goes to the earlier node.
    GetTextVariable(blackboard, kBlackboardCurrentPatrolPath)->Set("Round");
    // Flags 1 and 2 are both 3 away in x. Flag 2 also stands 3 higher, which does not count, so
    // the tie is real and the earlier node wins.
    Enemy(agent).SetGlobalPosition(Vector(-7.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Choices(*choose, agent, 2), "Flag1 Flag2");
}

// Three ways of asking for a random node have to lead to the same rule, and the fourth case
// changes the rule by leaving out the last node. The exact sequence is checked as well as the
// spread, so a change in how many numbers a choice draws is noticed at once.
TEST_F(PatrolTasks, RandomChoicesDrawOnceAndAvoidingTheLastNodeDrawsAmongTheOthers)
{
    struct Case
    {
        const char* what;
        bool randomNode;
        bool forced;
        bool bound;
        bool avoid;
    };
    const std::vector<Case> cases = {
        {"asked by the switch", true, false, false, false},
        {"forced by the path", false, true, false, false},
        {"asked through a bound variable", false, false, true, false},
        {"avoiding the last node", true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* choose = new BTTaskDravonEntityEnemyChoosePatrolNode();
        Own(choose);
        Set(*choose, "RandomNode", c.randomNode ? "1" : "0");
        Set(*choose, "AvoidPreviousNode", c.avoid ? "1" : "0");
        SpeakerTable table;
        if (c.bound)
        {
            // The literal stays "0" in this case; the random choice can come just from the
            // variable "Wander" in the table.
            Bind(*choose, "RandomNode", "Wander");
            table.Set("Wander", "true");
        }
        Agent& agent = MakeEnemy(*choose, Vector(-10.0f, 0.0f, 0.0f, 1.0f));
        agent.instance->SetSpeakerTable(&table);
        Enemy(agent).m_patrolPaths[0].m_forceRandomNode = c.forced;

        // The draws are the shared generator's, one per choice: the same
        // seed gives the same nodes, computed from the rule.
        SeedRand(99u);
        // The draws are recorded first and the generator is then set back to the same seed.
        // Nothing else may draw between that and the loop: one extra number would shift all later
        // expectations.
        std::vector<i32> draws;
        for (int i = 0; i < 200; ++i)
            draws.push_back(Rand());
        SeedRand(99u);
        // -1 stands for no last node. The first choice therefore draws among all four even when
        // avoiding, and it cannot count as a repetition.
        i32 last = -1;
        std::set<i32> seen;
        bool repeated = false;
        for (int i = 0; i < 200; ++i)
        {
            ASSERT_EQ(choose->Start(*agent.instance, 0), 0);
            const i32 index = agent.Blackboard().GetInt(kBlackboardLastPatrolNodeIndex);
            // Avoiding steps 1 to 3 places on from the last node, so it cannot land there again.
            // With last = 2 and a draw of 7, 7 % 3 = 1 and (2 + 1 + 1) % 4 = 0, flag 1. Without
            // avoiding, the same draw gives 7 % 4 = 3, flag 4.
            const i32 expected = c.avoid && last >= 0 ? (last + 1 + draws[i] % 3) % 4 : draws[i] % 4;
            ASSERT_EQ(index, expected) << "choice " << i;
            repeated = repeated || index == last;
            seen.insert(index);
            last = index;
        }
        // Over 200 choices all four nodes have to turn up, and a node may follow itself in the
        // cases that do not avoid it, and there alone.
        EXPECT_EQ(seen.size(), 4u);
        EXPECT_EQ(repeated, !c.avoid);
        // The table belongs to this turn of the loop, so the instance must let go of it before the
        // next one.
        agent.instance->SetSpeakerTable(nullptr);
    }
}

// With a single node there is no other to draw among: the rule for avoiding would take the draw
// modulo 0. From the second choice on there is a last node to avoid, and it has to be chosen all
// the same.
TEST_F(PatrolTasks, AvoidingTheLastNodeOfAOneNodePathChoosesThatNode)
{
    auto* choose = new BTTaskDravonEntityEnemyChoosePatrolNode();
    Own(choose);
    Set(*choose, "RandomNode", "1");
    Set(*choose, "AvoidPreviousNode", "1");
    Agent& agent = MakeEnemy(*choose, Vector(0.0f, 0.0f, 0.0f, 1.0f));
    Enemy(agent).m_patrolPaths.Add(MakePath("Post", {m_flags[1]}));
    GetTextVariable(agent.Blackboard(), kBlackboardCurrentPatrolPath)->Set("Post");
    EXPECT_EQ(Choices(*choose, agent, 3), "Flag2 Flag2 Flag2");
}

TEST_F(PatrolTasks, AChoiceFailsWithoutAnEnemyAPathWithNodesOrALiveNode)
{
    auto* choose = new BTTaskDravonEntityEnemyChoosePatrolNode();
    Own(choose);
    {
        SCOPED_TRACE("an agent that is no enemy");
        Agent& plain = MakeAgent(*choose);
        // The path name is set here too, so the one thing this agent lacks is being an enemy.
        GetTextVariable(plain.Blackboard(), kBlackboardCurrentPatrolPath)->Set("Round");
        EXPECT_EQ(Choices(*choose, plain, 1), "-");
    }
    Agent& agent = MakeEnemy(*choose, Vector(-10.0f, 0.0f, 0.0f, 1.0f));
    AIBlackboard& blackboard = agent.Blackboard();
    Enemy(agent).m_patrolPaths.Add(MakePath("Empty", {}));
    for (const char* path : {"Nowhere", "Empty", ""})
    {
        SCOPED_TRACE(path);
        GetTextVariable(blackboard, kBlackboardCurrentPatrolPath)->Set(path);
        // Both are asked directly, because Choices would stop at the refused condition and never
        // show that Start refuses on its own.
        EXPECT_EQ(choose->Condition(*agent.instance, 0), 1);
        EXPECT_EQ(choose->Start(*agent.instance, 0), 1);
    }

    // The nearest choice needs every node; an ordered one only the chosen.
    GetTextVariable(blackboard, kBlackboardCurrentPatrolPath)->Set("Round");
    // The last of the four nodes loses its entity. The enemy stands on flag 1, yet the nearest
    // choice still fails, since it has to measure every node.
    Enemy(agent).m_patrolPaths[0].m_patrolPathNodeNames[3].m_node = nullptr;
    EXPECT_EQ(Choices(*choose, agent, 1), "-") << "a node of the path is gone";
    blackboard.SetInt(kBlackboardLastPatrolNodeIndex, 0);
    // From index 0 the order gives nodes 1 and 2, and then node 3, which is gone. The index stays
    // at 2 afterwards, so the choice would try the same node again next time.
    EXPECT_EQ(Choices(*choose, agent, 3), "Flag2 Flag3 -");
    EXPECT_EQ(blackboard.GetInt(kBlackboardLastPatrolNodeIndex), 2) << "a failed choice writes nothing";
}

TEST_F(PatrolTasks, ALastIndexOfAnotherKindIsLoggedAndReadsAsNone)
{
    auto* choose = new BTTaskDravonEntityEnemyChoosePatrolNode();
    Own(choose);
    Agent& agent = MakeEnemy(*choose, Vector(10.0f, 0.0f, 4.0f, 1.0f));
    AIBlackboard& blackboard = agent.Blackboard();
    // The previous path equals the current one, so a change of path cannot be the reason for
    // taking the nearest node; just the unreadable index is left as a cause.
    GetTextVariable(blackboard, kBlackboardPreviousPatrolPath)->Set("Round");
    blackboard.SetBool(kBlackboardLastPatrolNodeIndex, true);
    // The enemy stands on flag 4. Had `true` been read as the number 1, the next node in order
    // would have been flag 3, so the result tells the two readings apart.
    EXPECT_EQ(Choices(*choose, agent, 1), "Flag4") << "the nearest, as without an index";
    EXPECT_TRUE(m_log.Contains("AI blackboard type inconsistency for variable LastPatrolNodeIndex"))
        << m_log.All();
}

// Adds items to the yard and brings an enemy to the point where a patrol node has been chosen, so
// the tests can look at the execute task by itself.
class PatrolExecute : public PatrolTasks
{
protected:
    // An item entity named `name` at (x, 0, 0) with, when `tag` is given,
    // one action so tagged.
    DravonItemEntity* AddItem(const char* name, float x, const char* tag = nullptr)
    {
        auto* item = new DravonItemEntity();
        item->SetName(name);
        item->SetParent(GetEntityManager().GetRootEntity());
        item->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        if (tag != nullptr)
        {
            // The action sits at offset zero, so its place is the item's own. ASSERT_NE cannot be
            // used in a function that returns a value, hence the EXPECT with a separate null check
            // before the tag is added.
            VCDravonItemAction* action = item->AddAction("PatrolAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
            EXPECT_NE(action, nullptr);
            if (action != nullptr)
                action->AddTag(NameString(tag));
        }
        return item;
    }

    // The enemy with node `node` of the round chosen, the node's action
    // "Look" and its item targets `targets`.
    Agent& EnemyAtNode(BTTaskDravonEntityEnemyExecutePatrolNode& execute, i32 node,
                       const std::vector<const char*>& targets)
    {
        Agent& agent = MakeEnemy(execute, Vector(0.0f, 0.0f, 0.0f, 1.0f));
        // A reference into the enemy's own path: the action and the item names are in place before
        // the choice is made.
        PatrolPathNodeEntry& entry = Enemy(agent).m_patrolPaths[0].m_patrolPathNodeNames[node];
        entry.m_actionName = NameString("Look");
        for (const char* target : targets)
            entry.m_itemTargetsNames.Add(NameString(target));
        BTTaskDravonEntityEnemyChoosePatrolNode choose;
        // The choice is steered through the ordered rule: with the last index one lower and the
        // previous path equal to the current, the next node is `node`. For node 1 the index is set
        // to 0. The callers pass 1 and 2.
        agent.Blackboard().SetInt(kBlackboardLastPatrolNodeIndex, node - 1);
        GetTextVariable(agent.Blackboard(), kBlackboardPreviousPatrolPath)->Set("Round");
        EXPECT_EQ(choose.Start(*agent.instance, 0), 0);
        return agent;
    }
};

TEST_F(PatrolExecute, TheGatePassesOnTheChosenNodesActionAndFailsWithoutALiveNode)
{
    struct Case
    {
        const char* what;
        const char* action;
        bool choose;
        bool dropNode;
        i32 gate;
    };
    const std::vector<Case> cases = {
        {"the node's action", "Look", true, false, 0},
        {"another action", "Sit", true, false, 1},
        {"an empty action against the node's", "", true, false, 1},
        {"no node chosen yet", "Look", false, false, 1},
        {"the chosen node is gone", "Look", true, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* execute = new BTTaskDravonEntityEnemyExecutePatrolNode();
        Own(execute);
        Set(*execute, "ActionName", c.action);
        Agent& agent =
            c.choose ? EnemyAtNode(*execute, 1, {}) : MakeEnemy(*execute, Vector(0.0f, 0.0f, 0.0f, 1.0f));
        // The node goes after the choice, so the blackboard still points at index 1 and the task
        // has to notice that nothing stands behind it.
        if (c.dropNode)
            Enemy(agent).m_patrolPaths[0].m_patrolPathNodeNames[1].m_node = nullptr;
        // Start is called whatever the condition answered, and it has to refuse in the same rows,
        // also where a live node merely has another action.
        EXPECT_EQ(execute->Condition(*agent.instance, 0), c.gate);
        // A start without a node to hand over fails instead of succeeding.
        EXPECT_EQ(execute->Start(*agent.instance, 0), c.gate);
    }
}

// Each case starts from known contents in the destination and the attack target, so the checks
// show both what was written and what was left alone.
TEST_F(PatrolExecute, StartHandsOverALiveTargetItemAsDestinationOrTarget)
{
    AddItem("Crate", 7.0f, "Search");
    AddItem("Barrel", 9.0f);
    // An entity that can be found by name but is no item. The task has to pass over it just like
    // the name "Shed", which belongs to nothing.
    auto* notAnItem = new DravonGameEntity();
    notAnItem->SetName("Post");
    notAnItem->SetParent(GetEntityManager().GetRootEntity());
    // Stands in the attack target before each start. Finding it there afterwards means that the
    // task did not write the variable.
    DravonGameEntity before;

    struct Case
    {
        const char* what;
        std::vector<const char*> targets;
        bool asPosition;
        bool asTarget;
        const char* tag;
        const char* item;   // the item written ("" none)
        float destinationX; // the go-to place's x afterwards
        bool action;
        bool errorLine;
    };
    const std::vector<Case> cases = {
        {"no target items", {}, true, true, "Search", "", 3.0f, false, false},
        {"names of nothing or of no item",
         {"Shed", "Post", ""},
         true,
         true,
         "Search",
         "",
         3.0f,
         false,
         false},
        {"the item's tagged action is the place",
         {"Shed", "Crate"},
         true,
         false,
         "Search",
         "Crate",
         7.0f,
         true,
         false},
        {"no action with the tag: logged, place kept",
         {"Barrel"},
         true,
         false,
         "Search",
         "Barrel",
         3.0f,
         false,
         true},
        {"the item as the target", {"Crate"}, false, true, "", "Crate", 3.0f, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the error line of the "Barrel" case cannot count for the
        // one after it.
        LogCapture log;
        auto* execute = new BTTaskDravonEntityEnemyExecutePatrolNode();
        Own(execute);
        Set(*execute, "ActionName", "Look");
        Set(*execute, "SaveItemTargetAsPosition", c.asPosition ? "1" : "0");
        Set(*execute, "SaveItemTargetAsTarget", c.asTarget ? "1" : "0");
        Set(*execute, "TargetItemActionTag", c.tag);
        // Node 1 of the round is flag 2, at x -4; the go-to place is moved
        // to x 3 to see what is kept.
        Agent& agent = EnemyAtNode(*execute, 1, c.targets);
        AIBlackboard& blackboard = agent.Blackboard();
        DravonGoToDestination& destination =
            *GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination);
        destination.transform[3] = Vector(3.0f, 0.0f, 0.0f, 1.0f);
        // Set so that its removal can be seen: handing over an item as the place clears it, and in
        // the other cases it has to survive.
        destination.overrideAnimation = NameString("Sit");
        GetEntityVariable(blackboard, kBlackboardAttackTarget)->entity =
            SafePointer<DravonGameEntity>(&before);

        ASSERT_EQ(execute->Condition(*agent.instance, 0), 0);
        EXPECT_EQ(execute->Start(*agent.instance, 0), 0);
        Entity* item = *c.item != '\0' ? GetEntityManager().FindEntityByName(c.item) : nullptr;
        // "Crate" has the tagged action at x 7, so the place moves there. "Barrel" has none: the
        // item is still recorded, but the place stays at 3.
        EXPECT_FLOAT_EQ(destination.transform[3].x, c.destinationX);
        EXPECT_EQ(destination.item.Get(), c.asPosition ? item : nullptr);
        EXPECT_EQ(destination.action.Get() != nullptr, c.action);
        EXPECT_EQ(destination.overrideAnimation.IsEmpty(), c.asPosition && item != nullptr);
        // The target changes just when the switch is on and a live item was found; otherwise the
        // earlier entity has to be there still.
        EXPECT_EQ(GetEntityVariable(blackboard, kBlackboardAttackTarget)->entity.Get(),
                  c.asTarget && item != nullptr ? item : &before);
        // Compared with a flag instead of simply expected, so an error line in a case that should
        // be quiet fails too.
        EXPECT_EQ(log.Contains(
                      "BTTaskDravonEntityEnemyExecutePatrolNode: Target item has no action with tag:Search"),
                  c.errorLine);
    }
}

TEST_F(PatrolExecute, TheTargetItemIsDrawnUniformlyAmongTheLiveItems)
{
    AddItem("Crate", 7.0f);
    AddItem("Barrel", 9.0f);
    auto* execute = new BTTaskDravonEntityEnemyExecutePatrolNode();
    Own(execute);
    Set(*execute, "ActionName", "Look");
    Set(*execute, "SaveItemTargetAsTarget", "1");
    // "Shed" names nothing and stands between the two live items, so a draw over the raw list of
    // names would hit it sooner or later.
    Agent& agent = EnemyAtNode(*execute, 2, {"Crate", "Shed", "Barrel"});
    std::set<std::string> chosen;
    // Start is repeated without a new choice of node, and each run draws the item again. With two
    // items, 40 draws would miss one of them with a chance of 2 in 2^40, and the fixed seed
    // repeats the same draws in every run.
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_EQ(execute->Start(*agent.instance, 0), 0);
        chosen.insert(
            GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity->GetName().c_str());
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"Barrel", "Crate"}));
}
} // namespace patroltaskstest
