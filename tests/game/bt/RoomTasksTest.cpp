// The random room over a running scene's walking graph laid by hand: one
// storey of four rooms (floor areas) side by side, the agent in the first.
// Rooms drop out by reachability (link masks, blocked nodes), by a tagged
// item inside them, by the path to their navigation point and its length;
// the draw among the rest is uniform and repeatable under a seed; the
// proposal goes to the condition variables and is taken back as the task's
// rule says, and Start hands the choice over.
#include "game/bt/tasks/RoomTasks.h"
#include "GameTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"
#include "core/random/Rand.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/TwoStoreyGraph.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace roomtaskstest
{
// Answers the movement's additional walking-link mask.
class AdditionalMaskAnswer : public DravonComponent
{
public:
    // The answer reaches the movement only through this subscription; the handler below then
    // writes the mask straight into the asker's i32. It assigns and does not merge, so a default
    // m_mask of 0 answers with no bits.
    AdditionalMaskAnswer() { SubscribeTo(DRAVON_EVENT_GETADDITIONALIGNOREMASK); }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETADDITIONALIGNOREMASK && payload != nullptr)
            *static_cast<i32*>(payload) = m_mask;
    }
    i32 m_mask = 0;
};

// Rooms along x on the storey z 0 to 4 (depth -2 to 2): "A" 0-10 (the
// agent's, at x 5), "B" 10-20, "C" 20-30, and "D" 40-50, whose nodes no
// link joins to the rest. Nodes at height 1 every few units, in a chain
// A (1, 5, 9) - B (11, 15, 19) - C (21, 25, 29); the piece between A and B
// carries the bit kAToBBit, the one between B and C kBToCBit. B's
// navigation point is a game entity at (15, 0, 1), C has none.
class RoomTasks : public GameTaskFixture
{
protected:
    // The cases below pass these bits to the task as decimal text, "4" for this one and "8" for
    // the next, so a change here has to be made in those strings too.
    static constexpr u32 kAToBBit = 0x4;
    static constexpr u32 kBToCBit = 0x8;

    // The generator's state is read before the fixed seed goes in, so TearDown can put it back.
    // The entity manager is initialised before the scene starts and before any entity is hung
    // under its root.
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        m_savedRand = ReadRandSeed();
        SeedRand(7u);
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 20.0f, 100.0f, 1.0f), 8.0f));
        m_scene = &DravonScene::StartNew();
        Dravon& world = *m_scene->GetDravonObject();
        twostoreygraph::ResetToOneCell(world);
        const float chain[] = {1, 5, 9, 11, 15, 19, 21, 25, 29};
        i32 previous = -1;
        for (float x : chain)
        {
            const i32 node = world.FindOrCreateNode(x, 0.0f, 1.0f);
            ASSERT_GE(node, 0);
            // The bit goes on the link that enters the room: the one from 9 to 11 gets 0x4, the
            // one from 19 to 21 gets 0x8, and links inside a room get 0. As the rooms form a
            // single chain, closing the first link cuts off C as well as B.
            if (previous >= 0)
                Link(previous, node, x == 11 ? kAToBBit : x == 21 ? kBToCBit : 0u);
            previous = node;
        }
        // D's two nodes are linked to each other only. The room therefore has walking nodes of its
        // own and drops out purely because no route leads there.
        const i32 d1 = world.FindOrCreateNode(42.0f, 0.0f, 1.0f);
        const i32 d2 = world.FindOrCreateNode(48.0f, 0.0f, 1.0f);
        Link(d1, d2, 0u);

        // The order of adding fixes the indices: A is 0, B is 1, C is 2 and D is 3. The navigation
        // point below is attached through index 1, so a room inserted before B would take it
        // instead.
        for (float minX : {0.0f, 10.0f, 20.0f, 40.0f})
            m_scene->AddFloorArea(FloorArea(Box(minX, minX + 10.0f), 0));
        m_navigationB = new DravonGameEntity();
        m_navigationB->SetName("NavigationB");
        m_navigationB->SetParent(GetEntityManager().GetRootEntity());
        m_navigationB->SetGlobalPosition(Vector(15.0f, 0.0f, 1.0f, 1.0f));
        m_scene->GetFloorAreas()[1].AreaEntity = SafePointer<Entity>(m_navigationB);
    }
    // The scene is destroyed before the entity manager closes, the reverse of the order in which
    // SetUp brought them up.
    void TearDown() override
    {
        GameTaskFixture::TearDown();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        SeedRand(m_savedRand);
    }

    static BoundingBox4 Box(float minX, float maxX)
    {
        return BoundingBox4{Vector(minX, -2.0f, 0.0f, 1.0f), Vector(maxX, 2.0f, 4.0f, 1.0f)};
    }

    // Joins two nodes both ways: each end gets an entry that targets the other, with the same id
    // and mask, so a mask closes the way in both directions. Both nodes need a free slot; in this
    // graph none takes more than two.
    void Link(i32 a, i32 b, u32 mask)
    {
        Dravon& world = *m_scene->GetDravonObject();
        for (const i32 from : {a, b})
        {
            DravonWalkingNode& node = *world.GetNode(from);
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            // The slot is reset first, so that fields not set below hold their defaults.
            link = DravonWalkingLink();
            link.Target = from == a ? b : a;
            link.Type = DRAVON_LINKKIND_SIMPLE;
            link.LinkId = m_nextLinkId;
            link.Mask = mask;
        }
        // Counted up only after both ends are written, which is what makes the two entries share
        // one id.
        ++m_nextLinkId;
    }

    // An item tagged `tag` at (x, 0, 1), in the entity grid.
    void AddItem(const char* tag, float x)
    {
        auto* item = new DravonItemEntity();
        item->AddTag(NameString(tag));
        item->SetParent(GetEntityManager().GetRootEntity());
        item->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.1f, -0.1f, -0.1f, 1.0f), Vector(0.1f, 0.1f, 0.1f, 1.0f)});
        item->SetGlobalPosition(Vector(x, 0.0f, 1.0f, 1.0f));
        // The refresh comes last because the world bounds follow from both the local box and the
        // position set above. An item at x 26 then spans 25.9 to 26.1, well inside C.
        item->RefreshWorldBounds();
    }

    // A random-room task for a fresh agent standing at (x, 0, 1); with
    // `extraTags` its further ignore tags are bound to a tree variable of
    // that text.
    Agent& MakeRoomAgent(BTTaskDravonEntityFindRandomRoom*& task, float x = 5.0f,
                         const char* extraTags = nullptr)
    {
        // The task comes back through the reference, so a test can go on setting its parameters
        // after the tree has been built around it. The binding is made before the task is handed
        // over, while the variable's text can only be attached once the agent has an instance.
        task = new BTTaskDravonEntityFindRandomRoom();
        if (extraTags != nullptr)
            Bind(*task, "AdditionalIgnoreWalkingNodeEntityTags", "ExtraTags");
        Agent& agent = MakeAgent(Own(task));
        agent.entity->SetGlobalPosition(Vector(x, 0.0f, 1.0f, 1.0f));
        if (extraTags != nullptr)
        {
            m_table.Set("ExtraTags", extraTags);
            agent.instance->SetSpeakerTable(&m_table);
        }
        return agent;
    }

    // The length of the walk from the agent's place to B's navigation point.
    float PathLengthToB() const
    {
        Dynarray<DravonRoutePoint> route;
        EXPECT_TRUE(DravonPathSearch::FindPath(*m_scene->GetDravonObject(), Vector(5.0f, 0.0f, 1.0f, 1.0f),
                                               Vector(15.0f, 0.0f, 1.0f, 1.0f), route, 0, -1.0f, false, false,
                                               nullptr, -1, nullptr, false));
        // The first route point's remaining length is that of the whole walk. An empty route gives
        // 0, which the caller's check for more than 1 turns into a failure.
        return route.IsEmpty() ? 0.0f : route[0].RemainingLength;
    }

    // The room the proposal points at, by the x of its point ("" none).
    static std::string RoomAt(const DravonGoToDestination& destination)
    {
        const float x = destination.transform[3].x;
        // The keys are the middles of the floor boxes, for example (10 + 20) / 2 = 15 for B, whose
        // navigation point has the same x. They are looked up by exact equality, which works
        // because these values have exact float forms.
        const std::map<float, std::string> rooms = {{5.0f, "A"}, {15.0f, "B"}, {25.0f, "C"}, {45.0f, "D"}};
        const auto found = rooms.find(x);
        return found != rooms.end() ? found->second : "";
    }
    std::string Proposed(Agent& agent)
    {
        return RoomAt(*GetGoToDestinationVariable(agent.Blackboard(), kBlackboardConditionGoToDestination));
    }

    // The rooms 40 evaluations chose, in name order; "-" for a failed one.
    std::string Chosen(BTTaskDravonEntityFindRandomRoom& task, Agent& agent)
    {
        // The set drops repeats and sorts, so "BC" means that both rooms came up and no evaluation
        // failed, since a failure would put "-" in front. With two equally likely rooms, 40 draws
        // would miss one about twice in 2^40 runs.
        std::set<std::string> rooms;
        for (int i = 0; i < 40; ++i)
            rooms.insert(task.Condition(*agent.instance, 0) == 0 ? Proposed(agent) : "-");
        std::string text;
        for (const std::string& room : rooms)
            text += room;
        return text;
    }

    DravonScene* m_scene = nullptr;
    DravonGameEntity* m_navigationB = nullptr;
    SpeakerTable m_table;
    i32 m_nextLinkId = 0;

private:
    u32 m_savedRand = 1;
};

TEST_F(RoomTasks, CandidatesAreTheReachableRoomsOtherThanTheAgentsThatPassTheFilters)
{
    // Both items are present in every case and matter only where a parameter names their tag.
    // "Blocker" sits right on C's first node at x 21, and the chain offers no way round it.
    AddItem("Hot", 26.0f);
    AddItem("Blocker", 21.0f);
    const float toB = PathLengthToB();
    ASSERT_GT(toB, 1.0f);
    // The bounds are taken from the measured walk, half a unit to either side, far more than the
    // rounding of to_string. As the length is over 1, the lower bound stays above 0.5 and cannot
    // run into the special cases 0 and -1.
    const std::string within = std::to_string(toB + 0.5f);
    const std::string beyond = std::to_string(toB - 0.5f);
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, std::string>> parameters;
        i32 additionalMask;
        const char* extraTags;
        // The expected rooms in the form Chosen returns: names in order, "-" for failure.
        const char* chosen;
    };
    const std::vector<Case> cases = {
        {"the defaults: never the own room nor the unlinked one", {}, 0, nullptr, "BC"},
        {"an empty avoided tag excludes nothing", {{"AvoidEntityWithTag", ""}}, 0, nullptr, "BC"},
        {"a room holding an item with the avoided tag", {{"AvoidEntityWithTag", "Hot"}}, 0, nullptr, "B"},
        {"a tag no item in a room carries", {{"AvoidEntityWithTag", "Cold"}}, 0, nullptr, "BC"},
        {"the mask closes the way on to C", {{"IgnoreWalkingNodesMask", "8"}}, 0, nullptr, "B"},
        {"the movement's own mask closes it too", {}, static_cast<i32>(kBToCBit), nullptr, "B"},
        {"only the own room left: the gate fails", {{"IgnoreWalkingNodesMask", "4"}}, 0, nullptr, "-"},
        {"a node with a blocking item closes the way",
         {{"IgnoreWalkingNodeEntityTag", "Blocker"}},
         0,
         nullptr,
         "B"},
        {"the blocking tag among the further ones, after an empty one", {}, 0, ",Blocker", "B"},
        {"further tags no item carries", {}, 0, "Cold,Warm", "BC"},
        {"path length -1: no limit", {{"CheckPathDistance", "-1"}}, 0, nullptr, "BC"},
        {"path length 0: only rooms without a navigation point",
         {{"CheckPathDistance", "0"}},
         0,
         nullptr,
         "C"},
        {"a bound the path to B keeps within", {{"CheckPathDistance", within}}, 0, nullptr, "BC"},
        {"a bound the path to B exceeds", {{"CheckPathDistance", beyond}}, 0, nullptr, "C"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh task and agent for each case, so that no parameter carries over from the one
        // before.
        BTTaskDravonEntityFindRandomRoom* task = nullptr;
        Agent& agent = MakeRoomAgent(task, 5.0f, c.extraTags);
        auto* mask = new AdditionalMaskAnswer();
        mask->m_mask = c.additionalMask;
        agent.entity->AddComponent(mask);
        for (const auto& [name, value] : c.parameters)
            Set(*task, name, value.c_str());
        EXPECT_EQ(Chosen(*task, agent), c.chosen);
        // The table is a single fixture member used by all cases, so this agent lets go of it
        // before a later case changes its text.
        agent.instance->SetSpeakerTable(nullptr);
    }
}

TEST_F(RoomTasks, TheAgentsRoomIsFoundByItsBodyAndTheOnlyReachableRoomIsNotChosen)
{
    BTTaskDravonEntityFindRandomRoom* task = nullptr;
    // Standing in C, where the only way leads through B to A.
    Agent& agent = MakeRoomAgent(task, 25.0f);
    // From C, closing A to B leaves B and C within reach, and C is the agent's own. The next mask
    // closes B to C instead and leaves nothing to choose.
    Set(*task, "IgnoreWalkingNodesMask", "4");
    EXPECT_EQ(Chosen(*task, agent), "B");
    Set(*task, "IgnoreWalkingNodesMask", "8");
    EXPECT_EQ(Chosen(*task, agent), "-") << "C is the agent's own room";

    // The agent's place in A, its body's box around (25, 0, 1) in C: the
    // body counts.
    BTTaskDravonEntityFindRandomRoom* bodied = nullptr;
    Agent& walker = MakeRoomAgent(bodied, 5.0f);
    Set(*bodied, "IgnoreWalkingNodesMask", "8");
    EXPECT_EQ(Chosen(*bodied, walker), "B") << "from A";
    auto* body = new MeshEntity();
    body->SetEntityKind(ENTITY_MESH);
    body->SetParent(walker.entity.get());
    // The box is centred on x 20 in the body's own space; placed at x 5 below, its centre lands at
    // 25, inside C. The expected "-" shows that the search for reachable rooms starts from the
    // body too: starting from A with C excluded would give "AB".
    body->SetLocalBoundingBox(
        BoundingBox4{Vector(19.0f, -1.0f, -1.0f, 1.0f), Vector(21.0f, 1.0f, 1.0f, 1.0f)});
    Matrix place = Matrix::ONE;
    place[3] = Vector(5.0f, 0.0f, 1.0f, 1.0f);
    body->SetGlobalLocationMatrix(place);
    EXPECT_EQ(Chosen(*bodied, walker), "-") << "from C, where the body's box is centred";
}

TEST_F(RoomTasks, TheDrawIsUniformByIndexAndRepeatableUnderASeed)
{
    BTTaskDravonEntityFindRandomRoom* task = nullptr;
    Agent& agent = MakeRoomAgent(task);
    std::map<std::string, int> counts;
    for (int i = 0; i < 400; ++i)
    {
        ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
        ++counts[Proposed(agent)];
    }
    // Checked before the lookups below, because operator[] would add a missing room to the map
    // with a count of 0.
    ASSERT_EQ(counts.size(), 2u) << "B and C only";
    // An even draw gives about 200 of 400 with a standard deviation of 10, so 150 lies five
    // deviations below.
    EXPECT_GT(counts["B"], 150);
    EXPECT_GT(counts["C"], 150);

    std::vector<std::string> first, second;
    for (std::vector<std::string>* run : {&first, &second})
    {
        // Both runs begin from the same state; without this the second would carry on where the
        // first stopped, and ten draws would agree only once in 1024 times.
        SeedRand(12345u);
        for (int i = 0; i < 10; ++i)
        {
            task->Condition(*agent.instance, 0);
            run->push_back(Proposed(agent));
        }
    }
    EXPECT_EQ(first, second);
}

TEST_F(RoomTasks, AProposalIsTakenBackOnlyWhenItReplacedTheTarget)
{
    DravonGameEntity before;
    for (bool saveAsTarget : {true, false})
    {
        SCOPED_TRACE(saveAsTarget ? "room saved as target" : "destination alone");
        BTTaskDravonEntityFindRandomRoom* task = nullptr;
        Agent& agent = MakeRoomAgent(task);
        Set(*task, "SaveRoomAsTarget", saveAsTarget ? "1" : "0");
        // With C avoided only B is left, so the expectations do not hang on the draw.
        Set(*task, "AvoidEntityWithTag", "Hot");
        AddItem("Hot", 26.0f);
        AIBlackboard& blackboard = agent.Blackboard();
        DravonGoToDestination* destination =
            GetGoToDestinationVariable(blackboard, kBlackboardConditionGoToDestination);
        destination->transform = Matrix::ONE;
        // The earlier destination lies in the middle of D, a room the task cannot propose here.
        // Reading "D" after the failure therefore proves that the old place was restored.
        destination->transform[3] = Vector(45.0f, 0.0f, 1.0f, 1.0f);
        destination->overrideAnimation = NameString("Sit");
        DravonBlackboardEntity* target = GetEntityVariable(blackboard, kBlackboardConditionAttackTarget);
        target->entity = SafePointer<DravonGameEntity>(&before);

        ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
        EXPECT_EQ(Proposed(agent), "B");
        EXPECT_FLOAT_EQ(destination->transform[3].z, 1.0f) << "one unit above the floor";
        EXPECT_EQ(destination->overrideAnimation, NameString("Sit")) << "the condition twin keeps it";
        EXPECT_EQ(target->entity.Get(), saveAsTarget ? m_navigationB : &before);

        task->OnConditionFailed(*agent.instance, 0);
        // With the target replaced, the failure puts back destination and target together. Without
        // it the proposal stays at B, and the target checked next was not touched in the first
        // place.
        EXPECT_EQ(Proposed(agent), saveAsTarget ? "D" : "B");
        EXPECT_EQ(target->entity.Get(), &before);
    }
}

TEST_F(RoomTasks, StartHandsTheChoiceToBothDestinationsAndTargets)
{
    struct Case
    {
        const char* what;
        const char* avoid;
        bool saveAsTarget;
        const char* room;
        // Whether B's navigation point is the expected target; it counts only when saveAsTarget is
        // set.
        bool target;
        bool errorLine;
    };
    const std::vector<Case> cases = {
        {"destination only", "Hot", false, "B", false, false},
        {"B's navigation point as target", "Hot", true, "B", true, false},
        {"C has no navigation point: targets cleared, logged", "Cool", true, "C", false, true},
    };
    // One item in C and one in B, so the avoided tag decides the room: avoiding "Hot" leaves B,
    // avoiding "Cool" leaves C.
    AddItem("Hot", 26.0f);
    AddItem("Cool", 16.0f);
    DravonGameEntity before;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A capture for each case, so that a line logged in one is not found in the next.
        LogCapture log;
        BTTaskDravonEntityFindRandomRoom* task = nullptr;
        Agent& agent = MakeRoomAgent(task);
        Set(*task, "AvoidEntityWithTag", c.avoid);
        Set(*task, "SaveRoomAsTarget", c.saveAsTarget ? "1" : "0");
        AIBlackboard& blackboard = agent.Blackboard();
        DravonGoToDestination* run = GetGoToDestinationVariable(blackboard, kBlackboardGoToDestination);
        // Set beforehand so that the empty animation checked below shows Start clearing it,
        // whereas the condition's own destination keeps its animation.
        run->overrideAnimation = NameString("Sit");
        // Both targets start out filled, which tells a target left alone from one that was
        // cleared.
        for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            GetEntityVariable(blackboard, name)->entity = SafePointer<DravonGameEntity>(&before);

        EXPECT_EQ(Step(agent), 0) << "evaluated, started and done in one update";
        EXPECT_EQ(RoomAt(*run), c.room);
        EXPECT_EQ(Proposed(agent), c.room);
        EXPECT_TRUE(run->overrideAnimation.IsEmpty());
        EXPECT_EQ(run->action, nullptr);
        EXPECT_EQ(run->item, nullptr);
        // Three outcomes: not saving leaves the earlier target, saving B gives its navigation
        // point, and saving C, which has none, gives null.
        DravonGameEntity* expectedTarget = !c.saveAsTarget ? &before : c.target ? m_navigationB : nullptr;
        for (const char* name : {kBlackboardAttackTarget, kBlackboardConditionAttackTarget})
            EXPECT_EQ(GetEntityVariable(blackboard, name)->entity.Get(), expectedTarget) << name;
        EXPECT_EQ(log.Contains("No room navigation point set"), c.errorLine);
    }
}

TEST_F(RoomTasks, StartWithARoomThatNoLongerExistsFailsWritingNothing)
{
    BTTaskDravonEntityFindRandomRoom* task = nullptr;
    Agent& agent = MakeRoomAgent(task);
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    // The rooms vanish between the choice and its use, so the choice Condition made no longer
    // matches a room.
    m_scene->GetFloorAreas().Clear();
    DravonGoToDestination* run = GetGoToDestinationVariable(agent.Blackboard(), kBlackboardGoToDestination);
    // Start is called directly, since a whole step would evaluate the condition again first. The
    // result 1 is the failure, as opposed to the 0 of success.
    EXPECT_EQ(task->Start(*agent.instance, 0), 1);
    // An empty name means that the destination's x is none of the four room middles, so B or C was
    // not written to it.
    EXPECT_EQ(RoomAt(*run), "");
}
} // namespace roomtaskstest
