// The cover and flanking choices on characters of the running scene: the
// side's action of the first found item that passes the storey test and
// keeps the attacker in sight (through a recorded sensor answer, and once
// through the real sensor with the scene's sight line), the destinations
// each phase writes, and the walking point beyond a remembered enemy.
#include "game/bt/tasks/CoverTasks.h"
#include "SceneTaskFixture.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonSensorComponent.h"
#include "game/characters/DravonSensorQueries.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/FloorArea.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

namespace covertaskstest
{
// A sight line test that blocks every line, for the sensor's own answer.
class BlockedSightLine : public DravonSightLineTest
{
public:
    // Both output pointers are left unwritten, so a caller has only the false return value to go
    // by.
    bool IsClear(const Vector&, const Vector&, bool*, Vector*) override { return false; }
};

// The attacker stands at x 0 and the soldier at -20, so the sign of a cover's x alone tells where
// the attacker is: left of a cover at 3, right of one at -3. One soldier, with one blackboard,
// serves all the cases of a test, which is why the case loops refill the target, the found items
// and any destination they check before they evaluate.
class CoverTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the lines below already need its scene.
        SceneTaskFixture::SetUp();
        // Two storeys over the whole street: 0 from height 0 to 4, 1 above.
        m_scene->AddFloorArea(
            FloorArea(BoundingBox4{Vector(-50.0f, -5.0f, 0.0f, 1.0f), Vector(50.0f, 5.0f, 4.0f, 1.0f)}, 0));
        // The two boxes meet at height 4. The tests place things at 0, 4.5, 30 and -0.5, so
        // nothing stands on the shared plane, where the storey could depend on the order of the
        // areas.
        m_scene->AddFloorArea(
            FloorArea(BoundingBox4{Vector(-50.0f, -5.0f, 4.0f, 1.0f), Vector(50.0f, 5.0f, 8.0f, 1.0f)}, 1));
        m_attacker = PlaceCharacter("Attacker", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        m_soldier = PlaceCharacter("Soldier", Vector(-20.0f, 0.0f, 0.0f, 1.0f));
    }
    void TearDown() override
    {
        // The line test is set on an object reached through a global accessor, while the blocking
        // one is a local of a test body. Without this reset a pointer to that dead local could
        // reach the next test.
        GetDravonFieldOfVision().SetLineTest(nullptr);
        SceneTaskFixture::TearDown();
        // The items go last, because the soldier's found lists and destinations may still refer to
        // them while the base tears down.
        m_items.clear();
    }

    // A cover item standing at (x, 0, z) with a unit box and one action for
    // each tag given.
    DravonItemEntity* AddCover(const char* name, float x, float z, const std::vector<const char*>& tags)
    {
        // Covers stay here until TearDown, also those of earlier cases. This helper does not add
        // them to the scene; a case offers its cover to the task through the found list. Holding
        // them by unique_ptr keeps the returned address valid when the vector grows.
        m_items.push_back(std::make_unique<DravonItemEntity>());
        DravonItemEntity* item = m_items.back().get();
        item->SetName(name);
        item->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.5f, -0.5f, 0.0f, 1.0f), Vector(0.5f, 0.5f, 1.0f, 1.0f)});
        item->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
        for (const char* tag : tags)
        {
            // With a zero offset the action's place is the item's own position, so the tests can
            // work out the look-out point from the cover's coordinates alone.
            VCDravonItemAction* action = item->AddAction("CoverAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
            // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a
            // value. The null check after it keeps a failed action from being tagged.
            EXPECT_NE(action, nullptr);
            if (action != nullptr)
                action->AddTag(NameString(tag));
        }
        return item;
    }
    // Entries are filled from the front and counted on the way. A count of 0 or more then replaces
    // that number but leaves the entries, so a list can hold a good cover and still claim to be
    // empty. The items passed must fit into kCapacity.
    static void SetFound(DravonGameEntity& agent, const char* name,
                         std::initializer_list<DravonGameEntity*> items, i32 count = -1)
    {
        DravonFoundItems& found = *GetFoundItemsVariable(agent.GetAIBlackboard(), name);
        // Starting from a fresh value drops the entries and the count of an earlier call; the loop
        // below relies on the count being 0.
        found = DravonFoundItems();
        for (DravonGameEntity* item : items)
            found.entries[found.count++].entity = item;
        if (count >= 0)
            found.count = count;
    }
    // The soldier's sensor answers "can see" for every look-out point and
    // records the points asked about.
    void SensorSaysYes()
    {
        // The answer component stands in for a sensor: it reacts to the same event, so the task
        // under test needs no change.
        m_soldier->AddComponent(
            new SceneTaskEventAnswer(DRAVON_EVENT_CANBEINRANGE,
                                     [this](void* payload)
                                     {
                                         auto& query = *static_cast<DravonCanBeInRangeQuery*>(payload);
                                         // Recorded before the answer is given, so the number of
                                         // points equals the number of covers that got as far as
                                         // the sight check.
                                         m_asked.push_back(query.FromPoint);
                                         m_askedRanges.push_back(query.Range);
                                         // Only a question about the attacker gets a yes. A task
                                         // that asked about another entity would find no cover and
                                         // fail the test.
                                         query.Answer = query.Subject == m_attacker;
                                     }));
    }
    static VCDravonItemAction* ActionOf(DravonItemEntity* item, const char* tag)
    {
        // Gives null both for a null item and, as the tests with a missing side expect, when no
        // action carries the tag.
        return item != nullptr ? item->GetActionWithTag(NameString(tag)) : nullptr;
    }

    DravonGameEntity* m_attacker = nullptr;
    DravonGameEntity* m_soldier = nullptr;
    std::vector<std::unique_ptr<DravonItemEntity>> m_items;
    // Grows with each question to the recorded sensor; a test that counts questions per case has
    // to clear it itself.
    std::vector<Vector> m_asked;
    std::vector<float> m_askedRanges;
};

TEST_F(CoverTasks, TheSideOfTheCoverFacingAwayFromTheAttackerIsChosen)
{
    SensorSaysYes();
    struct Case
    {
        const char* what;
        float coverX;
        std::vector<const char*> tags;
        const char* chosenTag; // null: no cover
    };
    // In the first three cases the wrong side is listed first or is the only other choice, so
    // taking simply the first tagged action would fail. At x 0 neither side faces away, and the
    // left one is the rule: with only "CoverRight" there the cover is refused.
    const std::vector<Case> cases = {
        {"attacker on the left: the right side", 3.0f, {"CoverLeft", "CoverRight"}, "CoverRight"},
        {"attacker on the right: the left side", -3.0f, {"CoverRight", "CoverLeft"}, "CoverLeft"},
        {"attacker exactly at the cover's x: the left side", 0.0f, {"CoverRight", "CoverLeft"}, "CoverLeft"},
        {"at the same x with only a right side", 0.0f, {"CoverRight"}, nullptr},
        {"on the left with only a left side", 3.0f, {"CoverLeft"}, nullptr},
        {"no cover action at all", 3.0f, {"Sit"}, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonItemEntity* cover = AddCover("Crate", c.coverX, 0.0f, c.tags);
        auto* task = new BTTaskDravonEntityTakeCoverAgainstAttacker();
        Agent& agent = MakeAgentOf(m_soldier, Own(task));
        SetTarget(*m_soldier, kBlackboardConditionAttackTarget, m_attacker);
        SetFound(*m_soldier, kBlackboardConditionFoundItems, {cover});
        // A reference into the blackboard, so what Condition writes below shows up here without
        // reading the variable again.
        DravonGoToDestination& destination = Destination(*m_soldier, kBlackboardConditionGoToDestination);
        // The previous case may have left its cover in this variable. Unless it is wiped, the null
        // check of a failing case would see that old action.
        destination = DravonGoToDestination();
        destination.overrideAnimation = NameString("Kept");
        m_asked.clear();

        // Condition answers 0 when a cover was found and 1 when none was.
        const i32 result = task->Condition(*agent.instance, 0);
        if (c.chosenTag == nullptr)
        {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(destination.action.Get(), nullptr) << "a failed search writes nothing";
            Release(agent);
            continue;
        }
        EXPECT_EQ(result, 0);
        VCDravonItemAction* chosen = ActionOf(cover, c.chosenTag);
        EXPECT_EQ(destination.action.Get(), chosen);
        EXPECT_EQ(destination.item.Get(), cover);
        // The expected place comes from the same call on the chosen action, with the soldier as
        // user, so the x values can be compared exactly and not just nearly.
        const Matrix expected = chosen->GetActionPosition(m_soldier, nullptr);
        EXPECT_EQ(destination.transform[3].x, expected[3].x);
        EXPECT_EQ(destination.overrideAnimation, NameString("Kept")) << "the gate keeps the animation";
        // Looked out from one unit above the action's place on the item.
        ASSERT_EQ(m_asked.size(), 1u);
        EXPECT_FLOAT_EQ(m_asked[0].x, c.coverX);
        // The cover stands at height 0 and its action has no offset, so the look-out point lies at
        // 0 + 1 = 1.
        EXPECT_FLOAT_EQ(m_asked[0].z, 1.0f);
        Release(agent);
    }
}

TEST_F(CoverTasks, CoversOnAnotherStoreyThanTheAttackerArePassedOver)
{
    SensorSaysYes();
    struct Case
    {
        const char* what;
        float attackerZ;
        float coverZ;
        bool chosen;
    };
    // Height 0 lies in storey 0 and 4.5 in storey 1, so those two do not match and the cover is
    // refused. Height 30 is above both boxes, which end at 8; with no storey known for one of the
    // two, the cover is accepted rather than refused.
    const std::vector<Case> cases = {
        {"both on the ground storey", 0.0f, 0.0f, true}, {"cover one storey up", 0.0f, 4.5f, false},
        {"attacker one storey up", 4.5f, 0.0f, false},   {"both upstairs", 4.5f, 4.5f, true},
        {"cover in no floor area", 0.0f, 30.0f, true},   {"attacker in no floor area", 30.0f, 4.5f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_attacker->SetGlobalPosition(Vector(0.0f, 0.0f, c.attackerZ, 1.0f));
        // The attacker was moved by hand, so his world box is brought up to date before the task
        // runs; otherwise a reader of the box would find him at the old height.
        m_attacker->RefreshWorldBounds();
        DravonItemEntity* cover = AddCover("Crate", 3.0f, c.coverZ, {"CoverRight"});
        auto* task = new BTTaskDravonEntityTakeCoverAgainstAttacker();
        Agent& agent = MakeAgentOf(m_soldier, Own(task));
        SetTarget(*m_soldier, kBlackboardConditionAttackTarget, m_attacker);
        SetFound(*m_soldier, kBlackboardConditionFoundItems, {cover});
        EXPECT_EQ(task->Condition(*agent.instance, 0), c.chosen ? 0 : 1);
        Release(agent);
    }
}

TEST_F(CoverTasks, TheFirstQualifyingCoverInListOrderWinsAndTheListHoldsSixteen)
{
    SensorSaysYes();
    // Both crates lie right of the attacker and offer the right side, so each would qualify alone
    // and only the list order separates them.
    DravonItemEntity* farCrate = AddCover("FarCrate", 12.0f, 0.0f, {"CoverRight"});
    DravonItemEntity* nearCrate = AddCover("NearCrate", 2.0f, 0.0f, {"CoverRight"});
    DravonItemEntity* bare = AddCover("Barrel", 1.0f, 0.0f, {"Sit"});
    DravonGameEntity* person = PlaceCharacter("Passer", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    auto* task = new BTTaskDravonEntityTakeCoverAgainstAttacker();
    // An unusual value, so that it can be recognised in the range the sensor is asked about.
    Set(*task, "OverrideRange", "7.5");
    Agent& agent = MakeAgentOf(m_soldier, Own(task));
    SetTarget(*m_soldier, kBlackboardConditionAttackTarget, m_attacker);
    const DravonGoToDestination& destination = Destination(*m_soldier, kBlackboardConditionGoToDestination);

    // A character and an item without a side are passed over; the farther
    // cover, earlier in the list, wins over the nearer one.
    SetFound(*m_soldier, kBlackboardConditionFoundItems, {person, nullptr, bare, farCrate, nearCrate});
    // The person is no item, the second entry is null and the barrel has only "Sit", so none of
    // them leads to a question. The far crate is asked about and accepted, and the near one is not
    // looked at any more.
    EXPECT_EQ(task->Condition(*agent.instance, 0), 0);
    EXPECT_EQ(destination.item.Get(), farCrate);
    ASSERT_EQ(m_askedRanges.size(), 1u) << "the search stops at the first cover that qualifies";
    EXPECT_FLOAT_EQ(m_askedRanges[0], 7.5f);

    // Sixteen covers without a side fill the list; a count beyond its room
    // reads only those, and a count of 0 reads none.
    DravonFoundItems& found =
        *GetFoundItemsVariable(m_soldier->GetAIBlackboard(), kBlackboardConditionFoundItems);
    found = DravonFoundItems();
    for (i32 i = 0; i < DravonFoundItems::kCapacity; ++i)
        found.entries[i].entity = bare;
    // The count is a plain number in the blackboard and may exceed the array. The search has to
    // limit it to kCapacity, or it would read past the last entry.
    found.count = 40;
    EXPECT_EQ(task->Condition(*agent.instance, 0), 1);
    // Index 15 is the last valid one. A limit that is one too small would miss this crate.
    found.entries[DravonFoundItems::kCapacity - 1].entity = nearCrate;
    EXPECT_EQ(task->Condition(*agent.instance, 0), 0) << "the sixteenth entry is still read";
    EXPECT_EQ(destination.item.Get(), nearCrate);
    // The entry itself would qualify, so the failure can come only from the count.
    SetFound(*m_soldier, kBlackboardConditionFoundItems, {nearCrate}, 0);
    EXPECT_EQ(task->Condition(*agent.instance, 0), 1);
}

TEST_F(CoverTasks, TheRealSensorJudgesTheLookOutByRangeAndSightLine)
{
    // This test installs the real component in place of the recorded answer, so m_asked stays
    // empty here and just the result is checked.
    m_soldier->AddComponent(new DravonSensorComponent(nullptr));
    // The attacker's box centre is half a unit up, as is every look-out
    // point of a cover standing half a unit below the floor line.
    struct Case
    {
        const char* what;
        float coverX;
        bool blocked;
        bool chosen;
    };
    // With a range of 10 the limit is 9: 8.9 passes and 9.5 does not, although it is still within
    // 10. The cover stands at -0.5 and is looked out from one unit higher, at 0.5, level with the
    // attacker's box centre, so the distance is the difference in x alone.
    const std::vector<Case> cases = {
        {"8.9 from the attacker with range 10", 8.9f, false, true},
        {"9.5 from the attacker: beyond nine tenths of the range", 9.5f, false, false},
        {"8.9 but the sight line is blocked", 8.9f, true, false},
        {"on the other side, 8.9 away", -8.9f, false, true},
    };
    BlockedSightLine blockedLine;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set in both directions for each case, so the blocked third case does not spoil the
        // fourth.
        GetDravonFieldOfVision().SetLineTest(c.blocked ? &blockedLine : nullptr);
        // Both sides are offered, so no case can fail for want of the right tag.
        DravonItemEntity* cover = AddCover("Wall", c.coverX, -0.5f, {"CoverLeft", "CoverRight"});
        auto* task = new BTTaskDravonEntityTakeCoverAgainstAttacker();
        Set(*task, "OverrideRange", "10");
        Agent& agent = MakeAgentOf(m_soldier, Own(task));
        SetTarget(*m_soldier, kBlackboardConditionAttackTarget, m_attacker);
        SetFound(*m_soldier, kBlackboardConditionFoundItems, {cover});
        EXPECT_EQ(task->Condition(*agent.instance, 0), c.chosen ? 0 : 1);
        Release(agent);
    }
}

// The two phases have separate variables. The condition set holds a cover at 3 and the run set one
// at -3, and both would qualify, so the result shows which list Start read.
TEST_F(CoverTasks, StartSearchesTheRunSetAndWritesBothDestinations)
{
    SensorSaysYes();
    DravonItemEntity* proposed = AddCover("Proposed", 3.0f, 0.0f, {"CoverRight"});
    DravonItemEntity* cover = AddCover("Crate", -3.0f, 0.0f, {"CoverLeft"});
    auto* task = new BTTaskDravonEntityTakeCoverAgainstAttacker();
    Agent& agent = MakeAgentOf(m_soldier, Own(task));
    SetTarget(*m_soldier, kBlackboardAttackTarget, m_attacker);
    SetFound(*m_soldier, kBlackboardFoundItems, {cover});
    SetFound(*m_soldier, kBlackboardConditionFoundItems, {proposed});
    Destination(*m_soldier, kBlackboardGoToDestination).overrideAnimation = NameString("Crouch");

    // No Condition ran before this, so Start cannot lean on an earlier result and must search for
    // itself.
    EXPECT_EQ(task->Start(*agent.instance, 0), 0);
    for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
    {
        SCOPED_TRACE(name);
        const DravonGoToDestination& destination = Destination(*m_soldier, name);
        EXPECT_EQ(destination.action.Get(), ActionOf(cover, "CoverLeft"));
        EXPECT_EQ(destination.item.Get(), cover);
    }
    // Unlike Condition, which keeps the animation override, Start empties it in the run
    // destination.
    EXPECT_TRUE(Destination(*m_soldier, kBlackboardGoToDestination).overrideAnimation.IsEmpty());

    // Without a cover in the run set Start fails and leaves the destination.
    SetFound(*m_soldier, kBlackboardFoundItems, {proposed}, 0);
    EXPECT_EQ(task->Start(*agent.instance, 0), 1);
    // The earlier successful Start wrote this cover, and the failed one must not clear it.
    EXPECT_EQ(Destination(*m_soldier, kBlackboardGoToDestination).item.Get(), cover);
}

TEST_F(CoverTasks, AMissingAttackerIsLoggedWithTheAgentsName)
{
    SensorSaysYes();
    DravonItemEntity* cover = AddCover("Crate", 3.0f, 0.0f, {"CoverRight"});
    auto* task = new BTTaskDravonEntityTakeCoverAgainstAttacker();
    Agent& agent = MakeAgentOf(m_soldier, Own(task));
    SetFound(*m_soldier, kBlackboardConditionFoundItems, {cover});
    SetFound(*m_soldier, kBlackboardFoundItems, {cover});

    EXPECT_EQ(task->Condition(*agent.instance, 0), 1);
    EXPECT_EQ(task->Start(*agent.instance, 0), 1);
    // No target was set in either phase. Condition and Start each log the message once, which
    // makes two.
    EXPECT_EQ(
        m_log.Count("BTTaskDravonEntityTakeCoverAgainstAttacker - there is no attacker! Error in entity "
                    "with name: Soldier"),
        2);
    // The missing attacker ends the search before any cover is put to the sensor.
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(Destination(*m_soldier, kBlackboardConditionGoToDestination).item.Get(), nullptr);
}

class FlankingPosition : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        Dravon& world = *m_scene->GetDravonObject();
        // Reset before the nodes are filled in, so that indices 0 to 4 can be written directly
        // below.
        world.ResetGraphStorage();
        // Ground floor from x 0 to 20 with walking points at these x, in
        // this list order; a storey above without points.
        FloorArea ground(BoundingBox4{Vector(0.0f, -5.0f, 0.0f, 1.0f), Vector(20.0f, 5.0f, 4.0f, 1.0f)}, 0);
        // The order is not sorted, and the points lie on both sides of the target at 10, so a
        // search has to skip entries that are on the wrong side before it meets a valid one.
        const float xs[] = {4.0f, 12.0f, 15.0f, 8.0f, 1.0f};
        for (i32 i = 0; i < static_cast<i32>(std::size(xs)); ++i)
        {
            DravonWalkingNode& node = *world.GetNode(i);
            node.Position[0] = xs[i];
            node.Position[1] = 0.0f;
            node.Position[2] = 0.5f;
            ground.Nodes.Add(i);
        }
        m_scene->AddFloorArea(ground);
        m_scene->AddFloorArea(
            FloorArea(BoundingBox4{Vector(0.0f, -5.0f, 4.0f, 1.0f), Vector(20.0f, 5.0f, 8.0f, 1.0f)}, 1));
        m_target = PlaceCharacter("Target", Vector(10.0f, 0.0f, 0.5f, 1.0f));
        m_soldier = PlaceCharacter("Soldier", Vector(2.0f, 0.0f, 0.5f, 1.0f));
    }
    // The remembered place is stored apart from the target's real position and may differ from it;
    // that difference gives the search its direction. Calls add up, so a case clears the list
    // first.
    void Remember(const Vector& position)
    {
        DravonRememberedEntity entry;
        entry.entity = SafePointer<DravonGameEntity>(m_target);
        entry.position = position;
        GetRememberedEnemiesVariable(m_soldier->GetAIBlackboard())->entries.Add(entry);
    }

    DravonGameEntity* m_target = nullptr;
    DravonGameEntity* m_soldier = nullptr;
};

TEST_F(FlankingPosition, TheFirstWalkingPointBeyondTheRememberedPlaceSeenFromTheTarget)
{
    struct Case
    {
        const char* what;
        Vector remembered;
        bool hasTarget;
        float pointX; // below 0: the search fails
    };
    // The side is that of the remembered place as seen from the target at 10. For 11 that is the
    // right: 4 is skipped and 12 is the first point above 11. For 6 it is the left, and 4 is below
    // 6. Height 30 lies in no area, so the target's own ground floor is searched; height 5 lies in
    // the upper storey, whose empty list fails without falling back.
    const std::vector<Case> cases = {
        {"remembered right of the target: the first point further right", Vector(11.0f, 0.0f, 0.5f, 1.0f),
         true, 12.0f},
        {"remembered left of the target: the first point further left", Vector(6.0f, 0.0f, 0.5f, 1.0f), true,
         4.0f},
        {"a point exactly at the remembered x is not beyond it", Vector(12.0f, 0.0f, 0.5f, 1.0f), true,
         15.0f},
        {"nothing lies beyond", Vector(16.0f, 0.0f, 0.5f, 1.0f), true, -1.0f},
        {"remembered at the target's x: nothing counts as beyond", Vector(10.0f, 0.0f, 0.5f, 1.0f), true,
         -1.0f},
        {"remembered outside every area: the target's area", Vector(11.0f, 0.0f, 30.0f, 1.0f), true, 12.0f},
        {"remembered in an area without points", Vector(11.0f, 0.0f, 5.0f, 1.0f), true, -1.0f},
        {"no target", Vector(11.0f, 0.0f, 0.5f, 1.0f), false, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* task = new BTTaskDravonEntityFindFlankingPos();
        Agent& agent = MakeAgentOf(m_soldier, Own(task));
        GetRememberedEnemiesVariable(m_soldier->GetAIBlackboard())->entries.Clear();
        Remember(c.remembered);
        SetTarget(*m_soldier, kBlackboardAttackTarget, c.hasTarget ? m_target : nullptr);
        DravonGoToDestination& destination = Destination(*m_soldier, kBlackboardGoToDestination);
        destination = DravonGoToDestination();
        // The old item makes both outcomes visible: a failed search must leave it, a successful
        // one must clear it, as the new destination is a bare point.
        destination.item = SafePointer<DravonGameEntity>(m_target);
        destination.overrideAnimation = NameString("Crouch");

        const i32 result = task->Start(*agent.instance, 0);
        if (c.pointX < 0.0f)
        {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(destination.item.Get(), m_target) << "a failed search writes nothing";
        }
        else
        {
            EXPECT_EQ(result, 0);
            EXPECT_FLOAT_EQ(destination.transform[3].x, c.pointX);
            EXPECT_FLOAT_EQ(destination.transform[3].z, 0.5f);
            EXPECT_EQ(destination.item.Get(), nullptr);
            EXPECT_EQ(destination.action.Get(), nullptr);
            EXPECT_TRUE(destination.overrideAnimation.IsEmpty());
        }
        Release(agent);
    }

    // No remembered enemy at all.
    auto* task = new BTTaskDravonEntityFindFlankingPos();
    Agent& agent = MakeAgentOf(m_soldier, Own(task));
    GetRememberedEnemiesVariable(m_soldier->GetAIBlackboard())->entries.Clear();
    // The target is set, so the empty memory is the only reason left for the failure.
    SetTarget(*m_soldier, kBlackboardAttackTarget, m_target);
    EXPECT_EQ(task->Start(*agent.instance, 0), 1);
}
} // namespace covertaskstest
