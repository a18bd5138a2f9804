// The destination setters and checks on agents with real item entities and
// actions: the action of a remembered item (the first fitting entry in list
// order) or of the current target, the point towards the camera, the
// player's move order taken over and given up for a newer one, the room
// check of a proposed destination and the retired gate.
#include "game/bt/tasks/DestinationTasks.h"
#include "GameTaskFixture.h"
#include "ai/speakers/SpeakerTable.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <memory>
#include <string>
#include <vector>

namespace destinationtaskstest
{
// The fixture owns the items and hands out raw pointers to them, so a test can destroy every item
// at once with m_items.clear() and watch how a task copes with an item that is gone.
class DestinationTasks : public GameTaskFixture
{
protected:
    void TearDown() override
    {
        // The base part is taken down while the items still exist, so nothing it does can meet an
        // item already destroyed.
        GameTaskFixture::TearDown();
        m_items.clear();
    }

    // A stand-alone item at (x, 0, 0) with one action tagged `tag`.
    DravonItemEntity* AddItem(const char* name, float x, const char* tag)
    {
        // Each item sits in its own heap allocation, so the returned pointer stays valid when the
        // vector grows with later items.
        m_items.push_back(std::make_unique<DravonItemEntity>());
        DravonItemEntity* item = m_items.back().get();
        item->SetName(name);
        item->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        VCDravonItemAction* action = item->AddAction("TestAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(action, nullptr);
        // EXPECT_NE records a failure but lets the function go on, so the null check is what keeps
        // AddTag from being called on a null action.
        if (action != nullptr)
            action->AddTag(NameString(tag));
        return item;
    }
    // Finds the expected action through the item itself, so tests compare object identity and not
    // merely equal tags. Callers pass the tag the item was made with.
    static VCDravonItemAction* ActionOf(DravonItemEntity* item, const char* tag)
    {
        return item->GetActionWithTag(NameString(tag));
    }
    // Appends to the agent's list, so the order of the calls is the list order that the choice of
    // the first fitting entry depends on.
    static void Remember(Agent& agent, DravonGameEntity* entity, const char* name)
    {
        DravonRememberedEntity entry;
        entry.entity = SafePointer<DravonGameEntity>(entity);
        entry.rememberedAs = NameString(name);
        GetRememberedEnemiesVariable(agent.Blackboard())->entries.Add(entry);
    }
    // Returns a reference into the blackboard, so tests both seed and read a destination through
    // it. It dereferences the getter's result unchecked and thus relies on getting a variable even
    // on a fresh agent.
    static DravonGoToDestination& Destination(Agent& agent, const char* name)
    {
        return *GetGoToDestinationVariable(agent.Blackboard(), name);
    }

    // Sole owner of the items. Blackboard entries and the expected values in the tests only point
    // at them.
    std::vector<std::unique_ptr<DravonItemEntity>> m_items;
};

TEST_F(DestinationTasks, TheActionOfTheFirstFittingRememberedItemOrOfTheTargetIsChosen)
{
    DravonItemEntity* chair = AddItem("Chair", 1.0f, "Sleep");
    DravonItemEntity* stool = AddItem("Stool", 2.0f, "Sit");
    DravonItemEntity* bed = AddItem("Bed", 3.0f, "Sleep");
    DravonItemEntity* cot = AddItem("Cot", 4.0f, "Sleep");
    // A plain entity that is no item and so has no action to offer. It serves both as a remembered
    // entry and as a target.
    DravonGameEntity person;
    // An entry whose item has been destroyed since.
    DravonRememberedEntity goneEntry;
    {
        // It carries a fitting action and, below, the fitting name, so its destruction at the end
        // of this block is the one thing that can rule the entry out.
        DravonItemEntity gone;
        gone.AddAction("TestAction", Vector())->AddTag(NameString("Sleep"));
        goneEntry.entity = SafePointer<DravonGameEntity>(&gone);
        goneEntry.rememberedAs = NameString("Rest");
    }

    // A null target stands for no attack target, and a null chosen action means that the condition
    // must fail.
    struct Case
    {
        const char* what;
        const char* name;
        const char* tag;
        DravonGameEntity* target;
        VCDravonItemAction* chosen;
    };
    const std::vector<Case> cases = {
        {"gone, no item and no such action passed over: the first fit", "Rest", "Sleep", nullptr,
         ActionOf(bed, "Sleep")},
        {"another name", "Seat", "Sleep", nullptr, ActionOf(chair, "Sleep")},
        {"another tag", "Rest", "Sit", nullptr, ActionOf(stool, "Sit")},
        {"no entry of the name has the action", "Rest", "Eat", nullptr, nullptr},
        {"a name nobody was remembered as", "Nobody", "Sleep", nullptr, nullptr},
        {"no name: the target's action", "", "Sleep", cot, ActionOf(cot, "Sleep")},
        {"no name: the target lacks the action", "", "Sit", cot, nullptr},
        {"no name: the target is no item", "", "Sleep", &person, nullptr},
        {"no name and no target", "", "Sleep", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* task = new BTTaskDravonEntitySetDestinationAction();
        Set(*task, "RememberedItemName", c.name);
        Set(*task, "ActionTag", c.tag);
        // A fresh agent for each row keeps the remembered list from growing across rows. The task
        // pointer stays usable because the agent's tree holds the task.
        Agent& agent = MakeAgent(Own(task));
        // For "Rest" and "Sleep" the search passes the gone entry, then the person, the chair
        // (remembered as "Seat") and the stool (only "Sit"), and stops at the bed. The cot fits
        // too but comes later, so choosing it would show a search that takes the last fit.
        GetRememberedEnemiesVariable(agent.Blackboard())->entries.Add(goneEntry);
        Remember(agent, &person, "Rest");
        Remember(agent, chair, "Seat");
        Remember(agent, stool, "Rest");
        Remember(agent, bed, "Rest");
        Remember(agent, cot, "Rest");
        // Only the variable of the condition phase is filled, because the row calls Condition
        // alone and no start follows.
        GetEntityVariable(agent.Blackboard(), kBlackboardConditionAttackTarget)->entity =
            SafePointer<DravonGameEntity>(c.target);
        // The condition answers 0 for a pass and 1 for a failure.
        EXPECT_EQ(task->Condition(*agent.instance, 0), c.chosen != nullptr ? 0 : 1);
        // Checked in the failing rows as well: a failed condition must leave no action in the task
        // data for a start to pick up.
        EXPECT_EQ(task->TaskData(*agent.instance, 0)->chosenAction.Get(), c.chosen);
    }
}

TEST_F(DestinationTasks, TheChosenActionBecomesBothDestinationsAndAGoneOneWritesNothing)
{
    DravonItemEntity* bed = AddItem("Bed", 3.0f, "Sleep");
    auto* task = new BTTaskDravonEntitySetDestinationAction();
    Set(*task, "ActionTag", "Sleep");
    Set(*task, "OverrideActionAnimation", "Snore");
    Agent& agent = MakeAgent(Own(task));
    // The agent stands at x 9 and the bed at x 3, so the agent's own place differs from the
    // item's.
    agent.entity->SetGlobalPosition(Vector(9.0f, 0.0f, 0.0f, 1.0f));
    GetEntityVariable(agent.Blackboard(), kBlackboardConditionAttackTarget)->entity =
        SafePointer<DravonGameEntity>(bed);
    // Seeds the animation of the condition destination, so that the checks below can tell whether
    // the task writes it.
    Destination(agent, kBlackboardConditionGoToDestination).overrideAnimation = NameString("Kept");

    EXPECT_EQ(Step(agent), 0);
    VCDravonItemAction* action = ActionOf(bed, "Sleep");
    // The expected place comes from the action itself, asked with the same agent, so the test
    // doesn't repeat how an action positions its user. Element 3 of the matrix holds the
    // translation.
    const Matrix expected = action->GetActionPosition(agent.entity.get(), nullptr);
    for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
    {
        SCOPED_TRACE(name);
        const DravonGoToDestination& destination = Destination(agent, name);
        EXPECT_EQ(destination.action, action);
        EXPECT_EQ(destination.item, bed);
        EXPECT_EQ(destination.transform[3].x, expected[3].x);
        EXPECT_EQ(destination.transform[3].z, expected[3].z);
    }
    // The override goes into the run destination alone. The condition destination gets the action,
    // item and transform but keeps its animation.
    EXPECT_EQ(Destination(agent, kBlackboardGoToDestination).overrideAnimation, NameString("Snore"));
    EXPECT_EQ(Destination(agent, kBlackboardConditionGoToDestination).overrideAnimation, NameString("Kept"));

    // Chosen, then the bed is gone before the start.
    Destination(agent, kBlackboardGoToDestination) = DravonGoToDestination();
    // Condition and Start are called separately here, since a single Step would leave no moment
    // between them in which the bed could vanish. The run destination was reset above, so whatever
    // it holds afterwards comes from this second start.
    ASSERT_EQ(task->Condition(*agent.instance, 0), 0);
    // Destroys the bed and its action. The local pointers `bed` and `action` dangle from here on
    // and must not be dereferenced.
    m_items.clear();
    // The start finds its chosen action gone and answers 1, failure, before it writes the
    // destination.
    EXPECT_EQ(task->Start(*agent.instance, 0), 1);
    EXPECT_EQ(Destination(agent, kBlackboardGoToDestination).action, nullptr);
    EXPECT_EQ(Destination(agent, kBlackboardGoToDestination).item, nullptr);
}

TEST_F(DestinationTasks, TheCameraPointLiesTenUnitsTowardsTheCameraInBothPhases)
{
    auto* task = new BTTaskDravonEntitySetPositionTowardsCamera();
    Agent& agent = MakeAgent(Own(task));
    // Ten units are added on y alone: from (3, 1, 2) the point becomes (3, 11, 2).
    agent.entity->SetGlobalPosition(Vector(3.0f, 1.0f, 2.0f, 1.0f));
    DravonItemEntity* bed = AddItem("Bed", 3.0f, "Sleep");
    for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
    {
        // Both destinations start out bound to the bed. The task must clear action and item, or
        // the new point would still be tied to an item it has nothing to do with.
        Destination(agent, name).action = ActionOf(bed, "Sleep");
        Destination(agent, name).item = bed;
        Destination(agent, name).overrideAnimation = NameString("Sit");
    }
    EXPECT_EQ(Step(agent), 0);
    for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
    {
        SCOPED_TRACE(name);
        const DravonGoToDestination& destination = Destination(agent, name);
        EXPECT_EQ(destination.transform[3].x, 3.0f);
        EXPECT_EQ(destination.transform[3].y, 11.0f);
        EXPECT_EQ(destination.transform[3].z, 2.0f);
        EXPECT_EQ(destination.transform[0].x, 1.0f) << "a translation";
        EXPECT_EQ(destination.action, nullptr);
        EXPECT_EQ(destination.item, nullptr);
    }
    // As with a chosen action, only the run destination's animation is touched: it is emptied
    // here, while the condition destination keeps "Sit".
    EXPECT_TRUE(Destination(agent, kBlackboardGoToDestination).overrideAnimation.IsEmpty());
    EXPECT_EQ(Destination(agent, kBlackboardConditionGoToDestination).overrideAnimation, NameString("Sit"));
}

TEST_F(DestinationTasks, TheForcedDestinationRunsItsBranchUntilANewerOrderArrives)
{
    auto* gate = new BTTaskDravonDwellerIsForcedGoToDestinationPresentDecorator();
    // The leaf answers 2, still running, so the branch stays open between steps and can be cut off
    // by a newer order.
    gate->AddChild(MakeScripted<ScriptedGameAction>("Walk", "", "2"));
    Agent& agent = MakeAgent(Own(gate));
    // A reference to the blackboard's own variable: the writes below are what the gate sees at its
    // next step.
    DravonMoveRequest& order = *GetForcedDestinationVariable(agent.Blackboard());
    DravonItemEntity* bed = AddItem("Bed", 3.0f, "Sleep");
    DravonItemEntity* chair = AddItem("Chair", 5.0f, "Sit");
    // Take() also empties the log, so the next call returns just what happened in between.
    ScriptedTaskLog::Take();

    EXPECT_EQ(Step(agent), 1) << "no order yet: both counters 0";
    EXPECT_EQ(ScriptedTaskLog::Take(), "");

    // The gate tells a new order by comparing this counter with the one in its task data: 1
    // against 0 opens the branch, and taking the order over makes them equal.
    order.ChangeCounter = 1;
    order.TargetItemAction = ActionOf(bed, "Sleep");
    order.DestinationTransform[3] = Vector(3.0f, 0.0f, 1.0f, 1.0f);
    // A leftover animation that the takeover has to clear, or the walk to the new place would
    // carry it along.
    Destination(agent, kBlackboardGoToDestination).overrideAnimation = NameString("Sit");
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(ScriptedTaskLog::Take(), "Walk:Condition Walk:Start Walk:Execute");
    for (const char* name : {kBlackboardGoToDestination, kBlackboardConditionGoToDestination})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Destination(agent, name).action, ActionOf(bed, "Sleep"));
        EXPECT_EQ(Destination(agent, name).item, bed);
        EXPECT_EQ(Destination(agent, name).transform[3].x, 3.0f);
    }
    EXPECT_TRUE(Destination(agent, kBlackboardGoToDestination).overrideAnimation.IsEmpty());
    // Equal counters mean two things: before the branch runs, that there is no order to follow,
    // and while it runs, that the order it follows is still the latest.
    EXPECT_EQ(Step(agent), 2) << "the same order stands";

    // A newer order, without an action: the running branch ends with
    // failure, the next evaluation starts it on the new place, the item kept.
    order.ChangeCounter = 2;
    order.TargetItemAction = nullptr;
    order.DestinationTransform[3] = Vector(8.0f, 0.0f, 1.0f, 1.0f);
    ScriptedTaskLog::Take();
    // The running branch meets counter 2 against its stored 1 and only ends in this step. The
    // order is taken over one step later, when the gate is evaluated afresh.
    EXPECT_EQ(Step(agent), 1);
    EXPECT_EQ(ScriptedTaskLog::Take(), "Walk:Finish(i)");
    EXPECT_EQ(Step(agent), 2);
    EXPECT_EQ(Destination(agent, kBlackboardGoToDestination).transform[3].x, 8.0f);
    EXPECT_EQ(Destination(agent, kBlackboardGoToDestination).action, nullptr);
    // A null action in the order replaces the old action but doesn't clear the item, so the bed
    // from the first order remains.
    EXPECT_EQ(Destination(agent, kBlackboardGoToDestination).item, bed);
    // The stored counter has caught up, so this order won't count as new a second time.
    EXPECT_EQ(gate->TaskData(*agent.instance, 0)->forcedDestinationCounter, 2);
    (void)chair;
}

// The position check over a running scene's rooms and items in the entity
// grid: room A (x 0 to 10) holds a fire far back in depth, room B (10 to 20)
// nothing.
class PositionCheck : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        // The bounds reach 600 along y because the fire below is placed at y 500. A failed ASSERT
        // in SetUp keeps the test body from running.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -600.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 600.0f, 100.0f, 1.0f), 8.0f));
        DravonScene& scene = DravonScene::StartNew();
        // The room's box spans y -2 to 2, far short of the fire at y 500. The fire still has to
        // count as being in room A, so the search for tagged items can't stop at the room's own
        // depth.
        scene.AddFloorArea(FloorArea(BoundingBox4{Vector(0, -2, 0, 1), Vector(10, 2, 4, 1)}, 0));
        scene.AddFloorArea(FloorArea(BoundingBox4{Vector(10, -2, 0, 1), Vector(20, 2, 4, 1)}, 0));
        auto* fire = new DravonItemEntity();
        fire->AddTag(NameString("Fire"));
        fire->SetParent(GetEntityManager().GetRootEntity());
        // The box makes the fire 0.2 wide, covering x 4.9 to 5.1, so it stays clear of room B,
        // which begins at x 10.
        fire->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.1f, -0.1f, -0.1f, 1.0f), Vector(0.1f, 0.1f, 0.1f, 1.0f)});
        fire->SetGlobalPosition(Vector(5.0f, 500.0f, 1.0f, 1.0f));
        // Comes after the box and the position are set, since the world bounds depend on both.
        fire->RefreshWorldBounds();
    }
    void TearDown() override
    {
        // The base part goes first, then the scene, then the entity manager, which was set up
        // before the scene.
        GameTaskFixture::TearDown();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
    }
};

TEST_F(PositionCheck, ADestinationPassesUnlessItsRoomHoldsAnExcludedTag)
{
    // A gate value of 1 means that the destination is refused, 0 that it passes.
    struct Case
    {
        const char* what;
        float x, z;
        const char* tags;
        i32 gate;
    };
    // The two rows below the floor bracket the lift. Half a unit takes z -0.3 to 0.2, inside the
    // room that starts at z 0, but z -0.7 only to -0.2. A point in no room has nothing to exclude
    // it and passes.
    const std::vector<Case> cases = {
        {"in the fire's room", 5, 1, "Fire", 1},
        {"among other tags", 5, 1, "Water,Fire", 1},
        {"half a unit below the floor, lifted into the room", 5, -0.3f, "Fire", 1},
        {"too far below the floor", 5, -0.7f, "Fire", 0},
        {"the next room", 15, 1, "Fire", 0},
        {"outside every room", 50, 1, "Fire", 0},
        {"no tag matches", 5, 1, "Water", 0},
        {"an empty tag matches nothing", 5, 1, "", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* gate = new BTTaskDravonCheckPositionDecorator();
        // The tag list is not stored on the gate but read from the speaker table under "Excluded",
        // where several tags are separated by commas.
        Bind(*gate, "ExcludeRoomsWithEntityTags", "Excluded");
        gate->AddChild(MakeScripted<ScriptedGameAction>("Walk"));
        Agent& agent = MakeAgent(Own(gate));
        SpeakerTable table;
        table.Set("Excluded", c.tags);
        agent.instance->SetSpeakerTable(&table);
        // The gate judges the proposed place, so the condition destination is filled and the run
        // destination is left alone.
        GetGoToDestinationVariable(agent.Blackboard(), kBlackboardConditionGoToDestination)->transform[3] =
            Vector(c.x, 0.0f, c.z, 1.0f);
        EXPECT_EQ(gate->CheckCondition(*agent.instance, 0), c.gate);
        // The table lives on the stack of this row while the agent lives on in the fixture, so it
        // must be detached before the row ends.
        agent.instance->SetSpeakerTable(nullptr);
    }
}

TEST_F(DestinationTasks, TheRetiredGateNeverRunsItsChildAndMakesTheConditionDestination)
{
    auto* gate = new BTTaskDravonCheckGoToDestinationDecorator();
    // The leaf is scripted to succeed throughout, so a failing step can only come from the gate.
    gate->AddChild(MakeScripted<ScriptedGameAction>("Walk", "0", "0", "0"));
    Agent& agent = MakeAgent(Own(gate));
    ScriptedTaskLog::Take();
    // FindVariable can answer null, which makes it possible to ask whether the variable exists.
    // The Destination helper would dereference it straight away.
    EXPECT_EQ(agent.Blackboard().FindVariable(kBlackboardConditionGoToDestination), nullptr);
    EXPECT_EQ(Step(agent), 1);
    // A second step shows that the refusal is lasting and not just the result of a first
    // evaluation.
    EXPECT_EQ(Step(agent), 1);
    EXPECT_EQ(ScriptedTaskLog::Take(), "");
    EXPECT_NE(agent.Blackboard().FindVariable(kBlackboardConditionGoToDestination), nullptr);
}
} // namespace destinationtaskstest
