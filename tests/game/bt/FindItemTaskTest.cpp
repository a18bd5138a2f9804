// The find-item task over items of the running scene (in the entity grid
// and the scene's item list, with item actions of a real script class):
// which item the filter leaves and the choice takes, as one table of item
// set-ups and parameters; the 16 kept items, ties, the seeded random pick;
// what the evaluation and the start hand on, and an item destroyed between
// them. Path tests run the real path search over a small walking graph.
#include "game/bt/tasks/FindItemTask.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "core/random/RandomMWC.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathSearch.h"
#include "game/movement/DravonRoutePoint.h"
#include "game/movement/DravonWalkingGraphRecords.h"
#include "game/movement/TwoStoreyGraph.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaWrapper.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace finditemtasktest
{
// Actions of this class may begin (their script allows every user).
constexpr const char* kSeatScript = R"(
function SeatAction:IsEnabled(user) return true end
)";

// Each test gets its own Lua state with the seat class and an agent at the origin. The agent is
// itself an item entity, in the grid but not in the scene's item list. With the default negative
// Range it is therefore no candidate, while a Range of 0 or more can gather it, which is why those
// rows set IgnoreMyself.
class FindItemTask : public SceneTaskFixture
{
protected:
    // The order matters. The base fixture comes first because placing the agent needs the scene
    // and the entity manager. VCDravonItemAction is registered before SeatAction, which names it
    // as its parent, and the script runs last because it adds a function to the SeatAction table.
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        ReadRandomMWCSeed(m_savedZ, m_savedW);
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("SeatAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kSeatScript));
        m_agent = PlaceItem("Agent", 0.0f, 0.0f, {}, false);
        m_agent->SetGroup(m_agent->GetGroup() | DRAVON_GROUP_DWELLER);
    }
    // The base is torn down while the Lua state is still open, since the seat actions were created
    // against that state. The random seed goes back at the end because the generator is global and
    // one test here reseeds it.
    void TearDown() override
    {
        SceneTaskFixture::TearDown();
        g_luaWrapper.Close();
        SeedRandomMWC(m_savedZ, m_savedW);
    }

    // An item entity named `name` at (x, 0, z) with a unit box, in the grid
    // and (when `listed`) in the scene's item list, with one action of the
    // seat class for each tag of `actionTags`. The manager owns it.
    DravonItemEntity* PlaceItem(const char* name, float x, float z, std::initializer_list<const char*> actionTags,
                                bool listed = true)
    {
        auto* item = new DravonItemEntity();
        item->SetName(name);
        item->SetParent(GetEntityManager().GetRootEntity());
        item->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.5f, -0.5f, 0.0f, 1.0f), Vector(0.5f, 0.5f, 1.0f, 1.0f)});
        item->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        // Comes after the local box and the position are both set, because the world box follows
        // from the two. The Range rows depend on it: they test the item's box, not its position.
        item->RefreshWorldBounds();
        for (const char* tag : actionTags)
        {
            VCDravonItemAction* action = item->AddAction("SeatAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
            // An ASSERT cannot be used here because it returns without a value and this function
            // returns a pointer. The check is therefore a non-fatal EXPECT, and the null test
            // below keeps the tag from being added through a null action.
            EXPECT_NE(action, nullptr);
            if (action != nullptr)
                action->AddTag(NameString(tag));
        }
        if (listed)
            m_scene->AddItemEntity(item);
        return item;
    }
    // Callers use the result without a null check, so the item must have been placed with this
    // tag.
    static VCDravonItemAction* ActionOf(DravonItemEntity* item, const char* tag)
    {
        return item->GetActionWithTag(NameString(tag));
    }
    // A character that reserved something and is gone since.
    static void ReserveByGoneCharacter(VCDravonItemAction* action)
    {
        // This entity never gets a parent or a place in the scene, so it can simply be deleted.
        // The action is left with a reservation whose holder no longer exists.
        auto* gone = new DravonGameEntity();
        action->Reserve(gone);
        delete gone;
    }
    // The personality answer of `entity`: its group tags.
    static void GiveGroups(DravonGameEntity* entity, std::vector<const char*> groups)
    {
        // The lambda copies the vector because the component answers events long after this call
        // has returned. The copied elements are still bare pointers, so the names must outlive the
        // component, as string literals do.
        entity->AddComponent(new SceneTaskEventAnswer(DRAVON_EVENT_GETPERSONALINFO,
                                                      [groups](void* payload)
                                                      {
                                                          auto& info = *static_cast<DravonPersonalInfo*>(payload);
                                                          for (const char* group : groups)
                                                              info.m_groupTags.Add(NameString(group));
                                                      }));
    }

    // A walking chain along x at height 0 from 0 to 10 (nodes every 2) and
    // an island at 40-42 that no link reaches.
    void BuildWalkingGraph()
    {
        Dravon& world = *m_scene->GetDravonObject();
        twostoreygraph::ResetToOneCell(world);
        twostoreygraph::BuildCorridorAndIsland(world, m_nextLinkId);
    }
    // The walking distance the path search reports from the agent to `x`.
    float WalkingDistanceTo(float x)
    {
        // Asks the real search with the agent as the walker, so the path tests compare against a
        // measured length instead of a fixed number. The first route point holds the length of the
        // whole route. An empty route gives 0, which a caller has to tell apart from a real
        // distance.
        DravonNewMovementComponentEdgeEvaluator rules;
        rules.Walker = SafePointer<DravonGameEntity>(m_agent);
        Dynarray<DravonRoutePoint> route;
        EXPECT_TRUE(DravonPathSearch::FindPath(*m_scene->GetDravonObject(), m_agent->GetGlobalPosition(),
                                               Vector(x, 0.0f, 0.0f, 1.0f), route, 0u, -1.0f, false, false,
                                               &rules, -1, nullptr, false));
        return route.IsEmpty() ? 0.0f : route[0].RemainingLength;
    }

    // A find task of the agent with the parameters given as tree data.
    BTTaskDravonFindItem* MakeTask(const std::vector<std::pair<const char*, std::string>>& parameters = {})
    {
        // Parameters are set by name from text, so numbers and flags are written as strings such
        // as "2" or "1". The name-list parameters are filled separately, through their property or
        // with SetNames.
        auto* task = new BTTaskDravonFindItem();
        Own(task);
        for (const auto& [name, text] : parameters)
            Set(*task, name, text.c_str());
        return task;
    }
    Agent& Run(BTTaskDravonFindItem* task) { return MakeAgentOf(m_agent, *task); }

    static DravonFoundItems& Found(DravonGameEntity& entity, const char* name)
    {
        return *GetFoundItemsVariable(entity.GetAIBlackboard(), name);
    }

    DravonItemEntity* m_agent = nullptr;
    i32 m_nextLinkId = 0;
    // The two seed words of the global generator as they were before the test.
    u32 m_savedZ = 0;
    u32 m_savedW = 0;
};

// Each row goes through placing, evaluating and clearing on one shared agent. Only Condition is
// run, so the choice is read from the condition destination and Start plays no part.
TEST_F(FindItemTask, TheFilterLeavesTheItemsTheParametersAskFor)
{
    struct Case
    {
        const char* what;
        // Places the items (and whatever else the case needs).
        std::function<void()> setUp;
        std::vector<std::pair<const char*, std::string>> parameters;
        // The name lists of the case: (parameter, names).
        std::vector<std::pair<const char*, std::vector<const char*>>> lists;
        // The chosen item's name; null: no candidate (the evaluation fails).
        const char* chosen;
    };
    // Holds reservations and runs actions in several rows. It is created once before the table,
    // because the row lambdas capture it by reference and run later, and it has to outlast the
    // clearing between rows.
    DravonGameEntity* other = PlaceCharacter("Other", Vector(50.0f, 0.0f, 0.0f, 1.0f));
    // Building the table places nothing, as each lambda runs when its row is reached. Where a row
    // expects the farther item, the nearer one is what the choice would take if the filter did
    // nothing: with ActionTag "Sleep", the Chair at 2 must lose to the Bed at 5.
    const std::vector<Case> cases = {
        {"by default the nearest item of the scene",
         [&] {
             PlaceItem("Far", 5.0f, 0.0f, {});
             PlaceItem("Near", 2.0f, 0.0f, {});
         },
         {},
         {},
         "Near"},
        {"ActionTag: only items with an action of that tag",
         [&] {
             PlaceItem("Chair", 2.0f, 0.0f, {"Sit"});
             PlaceItem("Bed", 5.0f, 0.0f, {"Sit", "Sleep"});
         },
         {{"ActionTag", "Sleep"}},
         {},
         "Bed"},
        {"NotReservedAction: an action reserved by another is skipped",
         [&] {
             ActionOf(PlaceItem("Taken", 2.0f, 0.0f, {"Sleep"}), "Sleep")->Reserve(other);
             PlaceItem("Free", 5.0f, 0.0f, {"Sleep"});
         },
         {{"ActionTag", "Sleep"}, {"NotReservedAction", "1"}},
         {},
         "Free"},
        {"NotReservedAction: the agent's own reservation counts as well",
         [&] {
             // Unlike NotReservedItem further down, this filter does not ask who holds the
             // reservation, so the agent's own one rules out the nearer item too.
             ActionOf(PlaceItem("Mine", 2.0f, 0.0f, {"Sleep"}), "Sleep")->Reserve(m_agent);
             PlaceItem("Free", 5.0f, 0.0f, {"Sleep"});
         },
         {{"ActionTag", "Sleep"}, {"NotReservedAction", "1"}},
         {},
         "Free"},
        {"NotRunningAction: a running tagged action is skipped",
         [&] {
             // Begin succeeds because the seat script's IsEnabled returns true for every user. A
             // failed ASSERT in here leaves only this lambda, and the row is still evaluated
             // afterwards.
             ASSERT_TRUE(ActionOf(PlaceItem("Busy", 2.0f, 0.0f, {"Sleep"}), "Sleep")->Begin(other));
             PlaceItem("Idle", 5.0f, 0.0f, {"Sleep"});
         },
         {{"ActionTag", "Sleep"}, {"NotRunningAction", "1"}},
         {},
         "Idle"},
        {"NotRunningItem: any running action of the item counts",
         [&] {
             // The running action is Sit while the tag asked for is Sleep, which stays idle. A
             // test of the tagged action alone would let Busy through.
             ASSERT_TRUE(ActionOf(PlaceItem("Busy", 2.0f, 0.0f, {"Sit", "Sleep"}), "Sit")->Begin(other));
             PlaceItem("Idle", 5.0f, 0.0f, {"Sleep"});
         },
         {{"ActionTag", "Sleep"}, {"NotRunningItem", "1"}},
         {},
         "Idle"},
        {"NotReservedItem: another's reservation uses up the default allowance of 1",
         [&] {
             // No ActionTag is given, so a reservation on any action of the item counts. One other
             // holder reaches the allowance of 1, and the item is full.
             ActionOf(PlaceItem("Taken", 2.0f, 0.0f, {"Sit", "Sleep"}), "Sit")->Reserve(other);
             PlaceItem("Free", 5.0f, 0.0f, {"Sleep"});
         },
         {{"NotReservedItem", "1"}},
         {},
         "Free"},
        {"NotReservedItem: the agent's own reservation does not count",
         [&] {
             ActionOf(PlaceItem("Mine", 2.0f, 0.0f, {"Sleep"}), "Sleep")->Reserve(m_agent);
             PlaceItem("Free", 5.0f, 0.0f, {"Sleep"});
         },
         {{"NotReservedItem", "1"}},
         {},
         "Mine"},
        {"NotReservedItem: a reservation of a character that is gone does not count",
         [&] {
             ReserveByGoneCharacter(ActionOf(PlaceItem("Left", 2.0f, 0.0f, {"Sleep"}), "Sleep"));
             PlaceItem("Free", 5.0f, 0.0f, {"Sleep"});
         },
         {{"NotReservedItem", "1"}},
         {},
         "Left"},
        {"NotReservedItem: MaxReservations 2 still takes a second character",
         [&] {
             DravonItemEntity* bench = PlaceItem("Bench", 2.0f, 0.0f, {"Sit"});
             // One other holder is below the allowance of 2, so the nearer Bench stays a candidate
             // and wins over Free at 5.
             ASSERT_TRUE(bench->SetPropertyFromString("MaxReservations", "2"));
             ActionOf(bench, "Sit")->Reserve(other);
             PlaceItem("Free", 5.0f, 0.0f, {"Sit"});
         },
         {{"NotReservedItem", "1"}},
         {},
         "Bench"},
        {"NotReservedItem: MaxReservations 2 with two others is full",
         [&] {
             DravonItemEntity* bench = PlaceItem("Bench", 2.0f, 0.0f, {"Sit", "Lie"});
             ASSERT_TRUE(bench->SetPropertyFromString("MaxReservations", "2"));
             ActionOf(bench, "Sit")->Reserve(other);
             // Now two different characters hold the bench, 2 of 2, so it drops out even though it
             // is the nearer item.
             ActionOf(bench, "Lie")->Reserve(PlaceCharacter("Third", Vector(60.0f, 0.0f, 0.0f, 1.0f)));
             PlaceItem("Free", 5.0f, 0.0f, {"Sit"});
         },
         {{"NotReservedItem", "1"}},
         {},
         "Free"},
        {"ItemTag: only items carrying it",
         [&] {
             PlaceItem("Plain", 2.0f, 0.0f, {});
             PlaceItem("Tagged", 5.0f, 0.0f, {})->AddTag(NameString("Bed"));
         },
         {{"ItemTag", "Bed"}},
         {},
         "Tagged"},
        {"ExcludeItemTags: any one of them excludes",
         [&] {
             // The matching tag is the second one in the list, so a check that stopped at the
             // first entry would let Broken through.
             PlaceItem("Broken", 2.0f, 0.0f, {})->AddTag(NameString("Dirty"));
             PlaceItem("Clean", 5.0f, 0.0f, {});
         },
         {},
         {{"ExcludeItemTags", {"Burnt", "Dirty"}}},
         "Clean"},
        {"ItemNames: only entities of one of the names",
         [&] {
             PlaceItem("Chair", 2.0f, 0.0f, {});
             PlaceItem("Radio", 5.0f, 0.0f, {});
         },
         {},
         {{"ItemNames", {"Bed", "Radio"}}},
         "Radio"},
        {"MinRange: an item exactly at the bound passes",
         [&] {
             PlaceItem("Close", 1.0f, 0.0f, {});
             PlaceItem("AtBound", 2.0f, 0.0f, {});
         },
         {{"MinRange", "2"}},
         {},
         "AtBound"},
        {"Range 0: only items whose box touches the agent's position",
         [&] {
             // The box is half a unit wide to each side, so at x 0.5 it spans 0 to 1 and its edge
             // lies on the agent's x of 0. At 1.25 it starts at 0.75 and stays clear. GetClosest
             // is off so that the smaller distance does not decide the choice.
             PlaceItem("Touching", 0.5f, 0.0f, {});
             PlaceItem("Apart", 1.25f, 0.0f, {});
         },
         {{"Range", "0"}, {"GetClosest", "0"}, {"GetClosestByPath", "1"}, {"IgnoreMyself", "1"}},
         {},
         "Touching"},
        {"Range 0: nothing touches, nothing found",
         [&] { PlaceItem("Apart", 1.25f, 0.0f, {}); },
         {{"Range", "0"}, {"IgnoreMyself", "1"}},
         {},
         nullptr},
        {"Range: a box on all three axes, not a sphere",
         [&] {
             // The box's corner (1.9, 1.5) lies in the 2-box; the item's
             // position is 2.8 away.
             PlaceItem("Corner", 2.4f, 1.5f, {});
         },
         {{"Range", "2"}, {"IgnoreMyself", "1"}},
         {},
         "Corner"},
        {"Range: an item above the box is not gathered",
         [&] { PlaceItem("Upstairs", 0.0f, 2.5f, {}); },
         {{"Range", "2"}, {"IgnoreMyself", "1"}},
         {},
         nullptr},
        {"negative Range: every listed item, however far",
         [&] { PlaceItem("FarAway", 90.0f, 0.0f, {}); },
         {},
         {},
         "FarAway"},
        {"negative Range: an entity missing from the scene's item list is not considered",
         [&] { PlaceItem("Unlisted", 2.0f, 0.0f, {}, false); },
         {},
         {},
         nullptr},
        {"the agent itself is a candidate unless IgnoreMyself",
         [&] {
             // Once listed, the agent is a candidate at distance 0 from itself and beats the Chair
             // at 2. The next row has the same set-up and differs only in the flag.
             m_scene->AddItemEntity(m_agent);
             PlaceItem("Chair", 2.0f, 0.0f, {});
         },
         {},
         {},
         "Agent"},
        {"IgnoreMyself",
         [&] {
             m_scene->AddItemEntity(m_agent);
             PlaceItem("Chair", 2.0f, 0.0f, {});
         },
         {{"IgnoreMyself", "1"}},
         {},
         "Chair"},
        {"SameGroupAsMine: a shared group tag",
         [&] {
             // One common tag is enough: Friend also carries Neighbours, and its shared tag comes
             // second. Raider is nearer but shares none.
             GiveGroups(m_agent, {"Shelter"});
             GiveGroups(PlaceItem("Raider", 2.0f, 0.0f, {}), {"Raiders"});
             GiveGroups(PlaceItem("Friend", 5.0f, 0.0f, {}), {"Neighbours", "Shelter"});
         },
         {{"SameGroupAsMine", "1"}},
         {},
         "Friend"},
        {"IgnoreMyProtector: a kid never chooses its protector",
         [&] {
             // The row gives the agent the Kid tag, puts the protector in the dweller group and
             // has the agent answer the protector query with it. Mother at 1 would otherwise beat
             // Toy at 5. The tag is taken off again after the row.
             m_agent->AddTag(NameString("Kid"));
             DravonItemEntity* protector = PlaceItem("Mother", 1.0f, 0.0f, {});
             protector->SetGroup(protector->GetGroup() | DRAVON_GROUP_DWELLER);
             m_agent->AddComponent(new SceneTaskEventAnswer(
                 DRAVON_EVENT_GETCHILDPROTECTOR,
                 [protector](void* payload)
                 { static_cast<DravonChildProtectorQuery*>(payload)->protector = protector; }));
             PlaceItem("Toy", 5.0f, 0.0f, {});
         },
         {{"IgnoreMyProtector", "1"}},
         {},
         "Toy"},
        {"GetClosestByPath without CheckPath: every key 0, the first gathered wins",
         [&] {
             // Without a path test there is no walking distance to sort by, so both keys are 0 and
             // the tie falls to list order. First wins at 5 although Nearer stands at 2.
             PlaceItem("First", 5.0f, 0.0f, {});
             PlaceItem("Nearer", 2.0f, 0.0f, {});
         },
         {{"GetClosest", "0"}, {"GetClosestByPath", "1"}},
         {},
         "First"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.setUp();
        BTTaskDravonFindItem* task = MakeTask(c.parameters);
        for (const auto& [parameter, names] : c.lists)
        {
            // The list is reached through the registered property and filled in place. The cast
            // below is right only for parameters stored as DynarraySafe<NameString>, so a row's
            // `lists` may name no other kind.
            RTTIProperty* property = task->GetRTTIClass()->FindPropertyInHierarchy(parameter);
            ASSERT_NE(property, nullptr);
            auto& list =
                *static_cast<DynarraySafe<NameString>*>(property->GetDataPointer(RTTIObjectAddress(task)));
            for (const char* name : names)
                list.Add(NameString(name));
        }
        Agent& agent = Run(task);
        // Condition returns 0 when an item was chosen and 1 when no candidate was left.
        const i32 result = task->Condition(*agent.instance, 0);
        if (c.chosen == nullptr)
        {
            EXPECT_EQ(result, 1);
        }
        else
        {
            EXPECT_EQ(result, 0);
            DravonGameEntity* item = Destination(*m_agent, kBlackboardConditionGoToDestination).item.Get();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(std::string(item->GetName().c_str()), c.chosen);
        }
        // The next case starts from an empty scene and a fresh agent.
        Release(agent);
        // A failed evaluation leaves the earlier choice in the blackboard, so without this a row
        // could read the item of the row before it.
        m_agent->GetAIBlackboard().Clear();
        m_agent->RemoveTag(NameString("Kid"));
        // The pointers are copied out first because RemoveItemEntity changes the very list being
        // walked. An item placed with `listed` false is not in that list and stays in the grid
        // until teardown. The rows after the Unlisted one all use the default Range, which reads
        // the list, so they do not see it.
        std::vector<DravonItemEntity*> placed;
        for (const SafePointer<DravonItemEntity>& slot : m_scene->GetItemEntities())
            placed.push_back(slot.Get());
        for (DravonItemEntity* item : placed)
        {
            m_scene->RemoveItemEntity(item);
            // The agent may have been listed by a row. It is then only taken off the list, not
            // released, because the next row needs it.
            if (item != nullptr && item != m_agent)
                item->Release();
        }
    }
}

TEST_F(FindItemTask, ThePathTestTakesReachableItemsWithinTheWalkingDistance)
{
    BuildWalkingGraph();
    const float toSix = WalkingDistanceTo(6.0f);
    // A distance of 0 would mean that no route was found, and the limits derived from it below
    // would test nothing.
    ASSERT_GT(toSix, 0.0f);
    struct Case
    {
        const char* what;
        float maxPathDistance;
        const char* chosen;
    };
    // The island item stays in place for all rows. In the last one Six is over the limit, so the
    // expected failure also shows that the unreachable item is not taken in its stead.
    PlaceItem("Island", 41.0f, 0.0f, {});
    PlaceItem("Six", 6.0f, 0.0f, {});
    const std::vector<Case> cases = {
        {"no limit: the reachable item, the island is left out", -1.0f, "Six"},
        {"a limit equal to the walking distance passes", toSix, "Six"},
        {"a limit just below it rejects", toSix - 0.01f, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BTTaskDravonFindItem* task =
            MakeTask({{"CheckPath", "1"}, {"MaxPathDistance", std::to_string(c.maxPathDistance)}});
        Agent& agent = Run(task);
        if (c.chosen == nullptr)
        {
            // Only the result is checked here. The blackboard is not cleared between these rows,
            // so the destination still holds the choice of the row before.
            EXPECT_EQ(task->Condition(*agent.instance, 0), 1);
        }
        else
        {
            ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
            EXPECT_EQ(std::string(Destination(*m_agent, kBlackboardConditionGoToDestination)
                                      .item.Get()
                                      ->GetName()
                                      .c_str()),
                      c.chosen);
        }
        Release(agent);
    }
}

TEST_F(FindItemTask, GetClosestByPathSortsByTheWalkingDistance)
{
    BuildWalkingGraph();
    // Placed as 10, 4, 8, so neither the list order nor its reverse gives the expected 4, 8, 10.
    PlaceItem("Ten", 10.0f, 0.0f, {});
    PlaceItem("Four", 4.0f, 0.0f, {});
    PlaceItem("Eight", 8.0f, 0.0f, {});
    BTTaskDravonFindItem* task =
        MakeTask({{"CheckPath", "1"}, {"GetClosest", "0"}, {"GetClosestByPath", "1"}});
    Agent& agent = Run(task);
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    const DravonFoundItems& found = Found(*m_agent, kBlackboardConditionFoundItems);
    ASSERT_EQ(found.count, 3);
    EXPECT_EQ(found.entries[0].entity->GetName(), NameString("Four"));
    EXPECT_EQ(found.entries[1].entity->GetName(), NameString("Eight"));
    EXPECT_EQ(found.entries[2].entity->GetName(), NameString("Ten"));
    // With GetClosestByPath the key is the walking length itself, while GetClosest stores the
    // squared straight distance, as the test of the sixteen kept items shows.
    EXPECT_NEAR(found.entries[0].sortKey, WalkingDistanceTo(4.0f), 1e-4f);
}

TEST_F(FindItemTask, EqualDistancesKeepTheGatheringOrder)
{
    // At x -3 and 3 both squared distances are 9, so only the order can decide. Running both list
    // orders shows that it is the list and not the side or the order of placing, which stays Left
    // then Right.
    for (const bool leftFirst : {true, false})
    {
        SCOPED_TRACE(leftFirst ? "left listed first" : "right listed first");
        DravonItemEntity* left = PlaceItem("Left", -3.0f, 0.0f, {}, false);
        DravonItemEntity* right = PlaceItem("Right", 3.0f, 0.0f, {}, false);
        m_scene->AddItemEntity(leftFirst ? left : right);
        m_scene->AddItemEntity(leftFirst ? right : left);
        BTTaskDravonFindItem* task = MakeTask();
        Agent& agent = Run(task);
        ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
        EXPECT_EQ(Destination(*m_agent, kBlackboardConditionGoToDestination).item.Get(),
                  leftFirst ? left : right);
        Release(agent);
        // The pair is taken off the list but not released. The second round places a new pair, and
        // the old one is out of reach because the default Range reads the list.
        m_scene->RemoveItemEntity(left);
        m_scene->RemoveItemEntity(right);
    }
}

TEST_F(FindItemTask, AtMostSixteenFoundItemsAreKeptNearestFirst)
{
    std::vector<DravonItemEntity*> items;
    // The farthest item is listed first, so the nearest ones arrive when the list is already full.
    // Item20 to Item5 fill the sixteen places, and Item4 to Item1 must then push out Item20 to
    // Item17.
    for (i32 i = 20; i >= 1; --i)
        items.push_back(PlaceItem(("Item" + std::to_string(i)).c_str(), static_cast<float>(i), 0.0f, {}));
    BTTaskDravonFindItem* task = MakeTask();
    Agent& agent = Run(task);
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    const DravonFoundItems& found = Found(*m_agent, kBlackboardConditionFoundItems);
    ASSERT_EQ(found.count, DravonFoundItems::kCapacity);
    for (i32 i = 0; i < found.count; ++i)
    {
        EXPECT_EQ(found.entries[i].entity->GetName(), NameString(("Item" + std::to_string(i + 1)).c_str()));
        // The key is the squared distance: entry 2 is Item3 at x 3 with key 9, and the last entry
        // is Item16 with key 256.
        EXPECT_FLOAT_EQ(found.entries[i].sortKey, static_cast<float>((i + 1) * (i + 1)));
    }
}

TEST_F(FindItemTask, BeyondSixteenEqualDistancesTheFirstGatheredAreKept)
{
    std::vector<DravonItemEntity*> items;
    // All eighteen have the key 9. Items 0 to 15 fill the list, and 16 and 17 must not displace
    // any of them, because an equal key is not a nearer one.
    for (i32 i = 0; i < 18; ++i)
        items.push_back(PlaceItem(("Item" + std::to_string(i)).c_str(), i % 2 == 0 ? -3.0f : 3.0f, 0.0f, {}));
    BTTaskDravonFindItem* task = MakeTask();
    Agent& agent = Run(task);
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    const DravonFoundItems& found = Found(*m_agent, kBlackboardConditionFoundItems);
    ASSERT_EQ(found.count, 16);
    for (i32 i = 0; i < found.count; ++i)
        EXPECT_EQ(found.entries[i].entity, items[static_cast<size_t>(i)]);
    EXPECT_EQ(Destination(*m_agent, kBlackboardConditionGoToDestination).item.Get(), items[0]);
}

TEST_F(FindItemTask, TheRandomPickDrawsOverEveryCandidateNotOnlyTheSixteenKept)
{
    // Twenty items in list order 0..19; a seed whose first draw picks one
    // beyond the sixteen kept.
    std::vector<DravonItemEntity*> items;
    for (i32 i = 0; i < 20; ++i)
        items.push_back(PlaceItem(("Item" + std::to_string(i)).c_str(), static_cast<float>(i + 1), 0.0f, {}));
    // Searches for a seed instead of fixing one. It repeats the draw the task is expected to make,
    // one number modulo the 20 candidates, until the result is 16 to 19. Four of twenty results
    // qualify, so few seeds should be needed.
    u32 seed = 1;
    u32 expected = 0;
    for (;; ++seed)
    {
        SeedRandomMWC(seed, seed * 7u + 3u);
        expected = RandomMWC() % 20u;
        if (expected >= 16u)
            break;
    }
    // The search has already used up this seed's first draw, so the generator is seeded again.
    // Nothing between here and the evaluation may draw from it, or the task would see a later
    // number and pick another item.
    SeedRandomMWC(seed, seed * 7u + 3u);
    // GetClosestByPath is off by default, so with GetClosest off as well the choice is left to the
    // random draw.
    BTTaskDravonFindItem* task = MakeTask({{"GetClosest", "0"}});
    Agent& agent = Run(task);
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    EXPECT_EQ(Destination(*m_agent, kBlackboardConditionGoToDestination).item.Get(), items[expected]);
    const DravonFoundItems& found = Found(*m_agent, kBlackboardConditionFoundItems);
    // The chosen item is not among these sixteen, so the found list and the destination have to be
    // read separately here.
    ASSERT_EQ(found.count, 16);
    for (i32 i = 0; i < found.count; ++i)
        EXPECT_EQ(found.entries[i].entity, items[static_cast<size_t>(i)]) << "list order is kept";
}

TEST_F(FindItemTask, EvaluationProposesAndStartHandsTheChoiceToBothSets)
{
    DravonItemEntity* bed = PlaceItem("Bed", 4.0f, 0.0f, {"Sleep"});
    PlaceItem("Chair", 6.0f, 0.0f, {});
    BTTaskDravonFindItem* task = MakeTask({{"ActionTag", "Sleep"}, {"SaveAsTarget", "1"}});
    Agent& agent = Run(task);
    // Two different marks show which fields are written. The evaluation must leave "Kept" alone in
    // the condition set, and the start must clear "Dropped" in the run set without carrying "Kept"
    // over.
    Destination(*m_agent, kBlackboardConditionGoToDestination).overrideAnimation = NameString("Kept");
    Destination(*m_agent, kBlackboardGoToDestination).overrideAnimation = NameString("Dropped");

    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    const DravonGoToDestination& proposed = Destination(*m_agent, kBlackboardConditionGoToDestination);
    EXPECT_EQ(proposed.item.Get(), bed);
    EXPECT_EQ(proposed.action.Get(), ActionOf(bed, "Sleep"));
    // The destination is the place the action gives for this agent, not the item's own position.
    // Row 3 of the matrix is the translation, and it is the part compared.
    const Matrix expected = ActionOf(bed, "Sleep")->GetActionPosition(m_agent, nullptr);
    EXPECT_EQ(proposed.transform[3], expected[3]);
    EXPECT_EQ(proposed.overrideAnimation, NameString("Kept"));
    EXPECT_EQ(Destination(*m_agent, kBlackboardGoToDestination).item.Get(), nullptr) << "not before the start";
    // SaveAsTarget has no effect on the attack target during the evaluation. The start writes it,
    // and then to both sets.
    EXPECT_EQ(Target(*m_agent, kBlackboardAttackTarget), nullptr);

    ASSERT_EQ(task->Start(*agent.instance, 0), 0);
    const DravonGoToDestination& run = Destination(*m_agent, kBlackboardGoToDestination);
    EXPECT_EQ(run.item.Get(), bed);
    EXPECT_EQ(run.action.Get(), ActionOf(bed, "Sleep"));
    EXPECT_EQ(run.transform[3], expected[3]);
    EXPECT_TRUE(run.overrideAnimation.IsEmpty());
    EXPECT_EQ(Destination(*m_agent, kBlackboardConditionGoToDestination).overrideAnimation, NameString("Kept"));
    // The Chair has no Sleep action and was filtered out, so the bed is the one entry handed on.
    EXPECT_EQ(Found(*m_agent, kBlackboardFoundItems).count, 1);
    EXPECT_EQ(Found(*m_agent, kBlackboardFoundItems).entries[0].entity, bed);
    EXPECT_EQ(Target(*m_agent, kBlackboardAttackTarget), bed);
    EXPECT_EQ(Target(*m_agent, kBlackboardConditionAttackTarget), bed);
}

TEST_F(FindItemTask, WithoutAnActionTagTheDestinationIsTheItemsPosition)
{
    // The chair does have an action, but with no ActionTag none is picked. The destination
    // therefore carries a null action and the item's position (3, 0, 1).
    DravonItemEntity* chair = PlaceItem("Chair", 3.0f, 1.0f, {"Sit"});
    BTTaskDravonFindItem* task = MakeTask();
    Agent& agent = Run(task);
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    ASSERT_EQ(task->Start(*agent.instance, 0), 0);
    const DravonGoToDestination& run = Destination(*m_agent, kBlackboardGoToDestination);
    EXPECT_EQ(run.item.Get(), chair);
    EXPECT_EQ(run.action.Get(), nullptr);
    EXPECT_EQ(run.transform[3], Vector(3.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(Target(*m_agent, kBlackboardAttackTarget), nullptr) << "no SaveAsTarget";
}

TEST_F(FindItemTask, NoCandidateFailsAndLeavesTheVariablesAsTheyWere)
{
    DravonItemEntity* chair = PlaceItem("Chair", 3.0f, 0.0f, {});
    BTTaskDravonFindItem* task = MakeTask();
    Agent& agent = Run(task);
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    // The tag and the parameter both change after a successful evaluation, so the second call has
    // to read them afresh. It then finds nothing, and the first call's choice and its one found
    // item must still be there.
    chair->AddTag(NameString("Broken"));
    SetNames(*task, "ExcludeItemTags", {"Broken"});
    EXPECT_EQ(task->Condition(*agent.instance, 0), 1);
    EXPECT_EQ(Destination(*m_agent, kBlackboardConditionGoToDestination).item.Get(), chair);
    EXPECT_EQ(Found(*m_agent, kBlackboardConditionFoundItems).count, 1);
}

TEST_F(FindItemTask, StartFailsWithoutAChoiceOrWhenTheChosenItemIsGone)
{
    DravonItemEntity* chair = PlaceItem("Chair", 3.0f, 0.0f, {});
    PlaceItem("Stool", 5.0f, 0.0f, {});
    BTTaskDravonFindItem* task = MakeTask({{"SaveAsTarget", "1"}});
    Agent& agent = Run(task);
    // Start depends on an earlier Condition: it takes the proposed item and does not search for
    // one itself.
    EXPECT_EQ(task->Start(*agent.instance, 0), 1) << "nothing was chosen";

    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    // The item goes after it was chosen and before the start. The Stool is still there, but Start
    // does not fall back to it: it fails and leaves the run destination and the target empty.
    m_scene->RemoveItemEntity(chair);
    chair->Release();
    EXPECT_EQ(task->Start(*agent.instance, 0), 1);
    EXPECT_EQ(Destination(*m_agent, kBlackboardGoToDestination).item.Get(), nullptr);
    EXPECT_EQ(Target(*m_agent, kBlackboardAttackTarget), nullptr);
}

TEST_F(FindItemTask, StartLeavesOutFoundItemsThatAreGone)
{
    DravonItemEntity* chair = PlaceItem("Chair", 3.0f, 0.0f, {});
    DravonItemEntity* stool = PlaceItem("Stool", 5.0f, 0.0f, {});
    BTTaskDravonFindItem* task = MakeTask();
    Agent& agent = Run(task);
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    // Here the chosen chair survives and only the other found item goes. Start still succeeds, and
    // the list it hands on shrinks from two entries to one with the chair in front.
    m_scene->RemoveItemEntity(stool);
    stool->Release();
    ASSERT_EQ(task->Start(*agent.instance, 0), 0);
    const DravonFoundItems& found = Found(*m_agent, kBlackboardFoundItems);
    ASSERT_EQ(found.count, 1);
    EXPECT_EQ(found.entries[0].entity, chair);
}

TEST_F(FindItemTask, ATreeUpdateFindsTheItemAndEndsAtOnce)
{
    DravonItemEntity* bed = PlaceItem("Bed", 4.0f, 0.0f, {"Sleep"});
    BTTaskDravonFindItem* task = MakeTask({{"ActionTag", "Sleep"}, {"SaveAsTarget", "1"}});
    Agent& agent = Run(task);
    // One update does what the other tests do by calling Condition and Start in turn. The run
    // destination is filled after it, and the result 0 shows that the task has already ended with
    // success.
    EXPECT_EQ(Step(agent), 0);
    EXPECT_EQ(Destination(*m_agent, kBlackboardGoToDestination).action.Get(), ActionOf(bed, "Sleep"));

    char label[32] = {};
    char value[32] = {};
    // The debug text names the item found, so it is asked for after the update. Both buffers are
    // passed with their sizes.
    task->FillDebugInfo(*agent.instance, label, sizeof(label), value, sizeof(value));
    EXPECT_STREQ(label, "*Target*");
    EXPECT_STREQ(value, "Bed");
}

// Needs no scene or Lua state, so it is a plain TEST without the fixture.
TEST(FindItemTaskRecord, TheParametersAreRegisteredInOrderWithTheirFlagsAndDefaults)
{
    // Each row gives the name, the flags and the default as text, where decimal defaults have six
    // places and switches are "0" or "1". The three list parameters have no default text and give
    // null. A parameter that is added, moved or given another default must be changed here too.
    ExpectTaskParameters("BTTaskDravonFindItem",
                         {
                             {"Range", 0x80000, "-1.000000"},
                             {"MinRange", 0x80000, "-1.000000"},
                             {"GetClosest", 0x80000, "1"},
                             {"ActionTag", 0x80000, ""},
                             {"NotRunningAction", 0x80000, "0"},
                             {"NotReservedAction", 0x80000, "0"},
                             {"ItemTag", 0x80000, ""},
                             {"ExcludeItemTags", 0x80000, nullptr},
                             {"NotRunningItem", 0x80000, "0"},
                             {"NotReservedItem", 0x80000, "0"},
                             {"CheckPath", 0x80000, "0"},
                             {"IgnoreMask", 0xA0000, "0"},
                             {"MaskCostMultiplier", 0, "-1.000000"},
                             {"IgnoreWalkingNodeEntityTags", 0x80000, nullptr},
                             {"SaveAsTarget", 0x80000, "0"},
                             {"IgnoreMyself", 0, "0"},
                             {"MaxPathDistance", 0x80000, "-1.000000"},
                             {"GetClosestByPath", 0x80000, "0"},
                             {"ItemNames", 0x80000, nullptr},
                             {"SameGroupAsMine", 0, "0"},
                             {"IgnoreMyProtector", 0, "0"},
                         });
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonFindItem");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetVersion(), 2u);
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // The last parameter came with version 2 of the record and the first has been there since
    // version 0. A new parameter at the end would move what this line looks at.
    EXPECT_EQ(properties[properties.Size() - 1]->GetSinceVersion(), 2u);
    EXPECT_EQ(properties[0]->GetSinceVersion(), 0u);
}
} // namespace finditemtasktest
