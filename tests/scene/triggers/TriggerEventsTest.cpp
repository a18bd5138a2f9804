/*
 * Drives box triggers through moves, activation, clearing and destruction, and compares the events
 * they report with an expected list. Moving or creating an entity queues a check, and Process()
 * runs the queued checks, so tests place things, process, move and process again. Events are
 * collected as strings in the fixture's Log. Being inside is recorded on both sides, in the
 * trigger's list and in the entity's TriggerRecord, and many tests check both. Parts report
 * through their topmost trigger, which counts how many volumes of its hierarchy hold an entity.
 */
#include "TriggerTestScene.h"

namespace triggertest
{
namespace
{
// Outside the triggers placed in these tests: the farthest box along X is centred at 40 and ends
// at 44.
const Vector kFar(80, 0, 80, 1);

// Adds one shared box template to the scene; its mode judges an entity by its position.
class TriggerEventsTest : public TriggerScene
{
protected:
    void SetUp() override
    {
        TriggerScene::SetUp();
        BoxTemplate = MakeTriggerTemplate(kTriggerShapeBox, kTriggerModePositionInside);
    }

    TriggerTemplate* BoxTemplate = nullptr;
};

// Two passes inside the trigger must give a single enter, because the second finds the actor
// already listed.
TEST_F(TriggerEventsTest, EntersOnceLeavesOnceAndStayingSaysNothing)
{
    // Size 4 is a half extent: the box covers -4..4, so (1,0,1) and (2,0,2) are both inside.
    TriggerEntity* trigger = PlaceTrigger(BoxTemplate, "T", Vector(0, 0, 0, 1), 4.0f);
    Entity* actor = PlaceActor("A", kFar);
    Process();
    EXPECT_TRUE(Log.empty());

    MoveTo(*actor, Vector(1, 0, 1, 1));
    Process();
    MoveTo(*actor, Vector(2, 0, 2, 1));
    Process();
    // The type is qualified because the fixture's Log member hides it inside a test body.
    EXPECT_EQ(Log, (triggertest::Log{"enter:A"}));
    EXPECT_EQ(trigger->GetEntitiesInsideCount(), 1);
    EXPECT_EQ(trigger->GetEntityInside(0), actor);

    MoveTo(*actor, kFar);
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"enter:A", "exit:A"}));
    EXPECT_EQ(trigger->GetEntitiesInsideCount(), 0);
    // The stay must end on the actor's side too, or its record would keep listing a trigger it has
    // left.
    EXPECT_EQ(actor->TriggerRecord->Triggers.Size(), 0);
}

// A check judges where the entity is when the queue runs. Both moves happen before Process(), so
// the brief visit to the origin is never seen.
TEST_F(TriggerEventsTest, InAndOutBeforeProcessingIsNoEvent)
{
    PlaceTrigger(BoxTemplate, "T", Vector(0, 0, 0, 1), 4.0f);
    Entity* actor = PlaceActor("A", kFar);
    Process();
    MoveTo(*actor, Vector(0, 0, 0, 1));
    MoveTo(*actor, kFar);
    Process();
    EXPECT_TRUE(Log.empty());
}

TEST_F(TriggerEventsTest, ExitsRunBeforeEnters)
{
    // B lies at lower X, so the grid walk meets it before A would be tested.
    PlaceTrigger(BoxTemplate, "B", Vector(-30, 0, 0, 1), 4.0f);
    // A covers x 26..34 and B -34..-26, so the jump from 30 to -30 leaves one and enters the other
    // within one pass.
    PlaceTrigger(BoxTemplate, "A", Vector(30, 0, 0, 1), 4.0f);
    // Set before the first pass so that its enter is also logged with the trigger's name, as in
    // "enter:E@A".
    RecordingDelegate::NameTriggers = true;
    Entity* actor = PlaceActor("E", Vector(30, 0, 0, 1));
    Process();
    MoveTo(*actor, Vector(-30, 0, 0, 1));
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"enter:E@A", "exit:E@A", "enter:E@B"}));
}

// The actor stays at the origin throughout; only the trigger moves. Its box covers x -44..-36,
// then -3..5, then 36..44, and only the second contains 0, giving one enter and one exit.
TEST_F(TriggerEventsTest, MovingATriggerQueuesTheEntitiesAroundIt)
{
    TriggerEntity* trigger = PlaceTrigger(BoxTemplate, "T", Vector(-40, 0, 0, 1), 4.0f);
    Entity* actor = PlaceActor("A", Vector(0, 0, 0, 1));
    Process();
    MoveTo(*trigger, Vector(1, 0, 0, 1));
    Process();
    MoveTo(*trigger, Vector(40, 0, 0, 1));
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"enter:A", "exit:A"}));
    EXPECT_EQ(actor->TriggerRecord->Triggers.Size(), 0);
}

TEST_F(TriggerEventsTest, NestedPartsFireOnTheTopmostTriggerOnly)
{
    // The topmost trigger's own volume lies far away; its parts overlap
    // around the origin: P1 spans x -6..2, P2 -2..6.
    TriggerEntity* top = PlaceTrigger(BoxTemplate, "Top", Vector(0, 0, -60, 1), 1.0f);
    // Part positions are relative to the parent: z 60 under a parent at z -60 puts the part at z
    // 0, level with the actor.
    TriggerEntity* part1 = PlaceTrigger(BoxTemplate, "P1", Vector(-2, 0, 60, 1), 4.0f, top);
    TriggerEntity* part2 = PlaceTrigger(BoxTemplate, "P2", Vector(2, 0, 60, 1), 4.0f, top);
    ASSERT_EQ(part1->GetTopmostTrigger(), top);
    ASSERT_FALSE(part2->IsTopmost());
    Entity* actor = PlaceActor("A", Vector(-5, 0, 0, 1));
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"enter:A"}));
    // The count is the number of volumes in the hierarchy that hold the actor: at x -5 only P1
    // does.
    EXPECT_EQ(top->GetInsideCount(actor), 1);

    MoveTo(*actor, Vector(0, 0, 0, 1)); // in both parts
    Process();
    // Entering P2 raises the count from 1 to 2. Only the step from 0 to 1 is an enter, so the log
    // does not grow.
    EXPECT_EQ(top->GetInsideCount(actor), 2);
    EXPECT_EQ(part1->GetEntitiesInsideCount(), 1);
    EXPECT_EQ(part2->GetEntitiesInsideCount(), 1);

    // x 5 is past P1's edge at 2 but within P2's at 6. The count falls to 1, which is not yet an
    // exit.
    MoveTo(*actor, Vector(5, 0, 0, 1)); // leaves P1 only
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"enter:A"}));
    EXPECT_EQ(top->GetInsideCount(actor), 1);
    EXPECT_EQ(part1->GetEntitiesInsideCount(), 0);

    // The count goes from 1 to 0 here, and that step is what reports the exit on the topmost
    // trigger.
    MoveTo(*actor, kFar); // leaves the last part
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"enter:A", "exit:A"}));
    EXPECT_EQ(top->GetEntitiesInsideCount(), 0);
    EXPECT_EQ(part2->GetEntitiesInsideCount(), 0);
}

TEST_F(TriggerEventsTest, DeactivationExitsEveryoneAndActivationChecksAgain)
{
    TriggerEntity* trigger = PlaceTrigger(BoxTemplate, "T", Vector(0, 0, 0, 1), 4.0f);
    Entity* first = PlaceActor("A", Vector(1, 0, 0, 1));
    Entity* second = PlaceActor("B", Vector(-1, 0, 0, 1));
    Process();
    ASSERT_EQ(trigger->GetEntitiesInsideCount(), 2);
    Log.clear();

    // The exits are reported inside this call: the log is checked before another Process().
    trigger->Activate(false);
    EXPECT_EQ(Log.size(), 2u);
    // Searched for rather than compared as a list, so the test does not depend on which actor
    // exits first.
    EXPECT_NE(std::find(Log.begin(), Log.end(), "exit:A"), Log.end());
    EXPECT_NE(std::find(Log.begin(), Log.end(), "exit:B"), Log.end());
    EXPECT_EQ(trigger->GetEntitiesInsideCount(), 0);
    EXPECT_EQ(first->TriggerRecord->Triggers.Size(), 0);
    EXPECT_EQ(second->TriggerRecord->Triggers.Size(), 0);

    // An inactive trigger is neither entered nor left.
    MoveTo(*first, Vector(2, 0, 0, 1));
    Process();
    EXPECT_EQ(Log.size(), 2u);
    trigger->Activate(false); // unchanged: nothing
    Log.clear();

    // Neither actor moves after this, so the two enters come from activation queuing the entities
    // around the trigger.
    trigger->Activate(true);
    Process();
    EXPECT_EQ(Log.size(), 2u);
    EXPECT_EQ(trigger->GetEntitiesInsideCount(), 2);
}

// Clearing works down the hierarchy: the topmost trigger reports one cleared event for itself and
// its part, and the actor gets no exit.
TEST_F(TriggerEventsTest, ClearingForgetsWithOneClearedEventAndNoExits)
{
    TriggerEntity* top = PlaceTrigger(BoxTemplate, "Top", Vector(0, 0, 0, 1), 4.0f);
    TriggerEntity* part = PlaceTrigger(BoxTemplate, "P", Vector(0, 0, 0, 1), 1.0f, top);
    Entity* actor = PlaceActor("A", Vector(1, 0, 1, 1));
    Process();
    // One for the topmost trigger's own volume and one for the part.
    ASSERT_EQ(top->GetInsideCount(actor), 2);
    Log.clear();

    top->ClearInsideList();
    EXPECT_EQ(Log, (triggertest::Log{"cleared:Top"}));
    EXPECT_EQ(top->GetEntitiesInsideCount(), 0);
    EXPECT_EQ(part->GetEntitiesInsideCount(), 0);
    EXPECT_EQ(actor->TriggerRecord->Triggers.Size(), 0);

    // Still inside: the next recheck enters afresh.
    MoveTo(*actor, Vector(0.5f, 0, 0.5f, 1));
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"cleared:Top", "enter:A"}));
    // Both volumes are counted again although only one enter was logged, so the count was rebuilt
    // from 0.
    EXPECT_EQ(top->GetInsideCount(actor), 2);
}

TEST_F(TriggerEventsTest, ClearingAPartTakesItsShareOutOfTheTopmostCounts)
{
    TriggerEntity* top = PlaceTrigger(BoxTemplate, "Top", Vector(0, 0, 0, 1), 4.0f);
    TriggerEntity* part = PlaceTrigger(BoxTemplate, "P", Vector(0, 0, 0, 1), 1.0f, top);
    Entity* actor = PlaceActor("A", Vector(0, 0, 0, 1));
    Process();
    ASSERT_EQ(top->GetInsideCount(actor), 2);
    Log.clear();

    part->ClearInsideList(); // parts fire nothing
    EXPECT_TRUE(Log.empty());
    // The part's single share is taken off, 2 to 1; the topmost trigger's own volume still holds
    // the actor.
    EXPECT_EQ(top->GetInsideCount(actor), 1);

    // Re-entering the part and then leaving everything balances out.
    MoveTo(*actor, Vector(0.5f, 0, 0, 1));
    Process();
    EXPECT_EQ(top->GetInsideCount(actor), 2);
    // The count has gone 2, 1, 2 and now drops to 0. Had the clear left the part's share behind,
    // it would have reached 3 and ended at 1, and the exit would never be reported.
    MoveTo(*actor, kFar);
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"exit:A"}));
    EXPECT_EQ(top->GetEntitiesInsideCount(), 0);
}

TEST_F(TriggerEventsTest, DisabledUpdateLeavesEveryTriggerAndEntersNone)
{
    PlaceTrigger(BoxTemplate, "T", Vector(0, 0, 0, 1), 4.0f);
    // T covers x -4..4 and U -2..6, so the actor at 1 is in both. They are separate topmost
    // triggers and each reports its own events.
    PlaceTrigger(BoxTemplate, "U", Vector(2, 0, 0, 1), 4.0f);
    Entity* actor = PlaceActor("A", Vector(1, 0, 0, 1));
    Process();
    ASSERT_EQ(Log.size(), 2u);
    Log.clear();

    // No move follows, so changing the flag must itself queue the check that exits both triggers.
    actor->RaiseFlag(ENTITYFLAG_DISABLE_UPDATE, false);
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"exit:A", "exit:A"}));
    // Still within both boxes, but a disabled entity enters nothing, so the log stays at two
    // entries.
    MoveTo(*actor, Vector(0.5f, 0, 0, 1));
    Process();
    EXPECT_EQ(Log.size(), 2u);

    // Clearing the flag queues a check as well: the actor enters both again without moving.
    actor->ClearFlag(ENTITYFLAG_DISABLE_UPDATE, false);
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"exit:A", "exit:A", "enter:A", "enter:A"}));
}

TEST_F(TriggerEventsTest, ACheckQueuedDuringThePassRunsInThatPass)
{
    TriggerEntity* trigger = PlaceTrigger(BoxTemplate, "T", Vector(0, 0, 0, 1), 4.0f);
    PlaceActor("A", kFar);
    // Static so that the handler below can reach the entity without capturing it.
    static Entity* s_follower = nullptr;
    s_follower = PlaceActor("B", Vector(-80, 0, -80, 1));
    Process();
    // Whoever enters first pulls B in after it.
    Delegates.front()->OnEnter = [](Entity* entity)
    {
        // Without this test B's own enter would move B once more.
        if (entity != s_follower)
            MoveTo(*s_follower, Vector(-1, 0, -1, 1));
    };
    MoveTo(*Manager.FindEntityByName("A"), Vector(1, 0, 1, 1));
    // One pass must deliver both enters: B is queued while A's enter is being handled, and the
    // queue must be empty afterwards.
    Process();
    EXPECT_EQ(Log, (triggertest::Log{"enter:A", "enter:B"}));
    EXPECT_EQ(trigger->GetEntitiesInsideCount(), 2);
    EXPECT_EQ(GetTriggerCheckQueue().GetCount(), 0);
    // The static outlives the scene, so the pointer is dropped before the entity goes.
    s_follower = nullptr;
}

TEST_F(TriggerEventsTest, AnEntityDestroyedWhileQueuedIsSkipped)
{
    PlaceTrigger(BoxTemplate, "T", Vector(0, 0, 0, 1), 4.0f);
    static EntityManager* s_manager = nullptr;
    s_manager = &Manager;
    PlaceActor("A", Vector(1, 0, 1, 1));
    PlaceActor("B", Vector(-1, 0, -1, 1));
    // A's enter destroys B, which waits behind it in the queue.
    Delegates.front()->OnEnter = [](Entity* entity)
    {
        // The lookup gives null once B is gone, and the comparison keeps the handler from
        // destroying the entity whose enter is being reported.
        if (Entity* other = s_manager->FindEntityByName("B"); other && other != entity)
            s_manager->DestroyEntity(other);
    };
    Process();
    // B was queued but never entered, so its destruction reports no exit either.
    EXPECT_EQ(Log, (triggertest::Log{"enter:A"}));
    EXPECT_EQ(GetTriggerCheckQueue().GetCount(), 0);
    s_manager = nullptr;
}

// A stay can end from either side. Destroying the actor or the trigger reports the exit at once,
// without another Process().
TEST_F(TriggerEventsTest, ReleasingEitherSideEndsTheStay)
{
    TriggerEntity* trigger = PlaceTrigger(BoxTemplate, "T", Vector(0, 0, 0, 1), 4.0f);
    Entity* leaving = PlaceActor("A", Vector(1, 0, 0, 1));
    Entity* staying = PlaceActor("B", Vector(-1, 0, 0, 1));
    Process();
    Log.clear();

    Manager.DestroyEntity(leaving);
    EXPECT_EQ(Log, (triggertest::Log{"exit:A"}));
    EXPECT_EQ(trigger->GetEntitiesInsideCount(), 1);

    // The safe pointer shows that the trigger is really gone after the destroy call; the raw
    // pointer could not tell.
    SafePointer<TriggerEntity> watch(trigger);
    Manager.DestroyEntity(trigger);
    EXPECT_TRUE(watch.IsNull());
    EXPECT_EQ(Log, (triggertest::Log{"exit:A", "exit:B"}));
    EXPECT_EQ(staying->TriggerRecord->Triggers.Size(), 0);
}

// Unlike Activate(false), storing the property reports no exits, so inactive triggers can still
// list an actor. Its destruction must empty those lists silently.
TEST_F(TriggerEventsTest, ATriggerSwitchedOffByItsPropertyForgetsADyingEntity)
{
    TriggerEntity* top = PlaceTrigger(BoxTemplate, "Top", Vector(0, 0, 0, 1), 4.0f);
    TriggerEntity* part = PlaceTrigger(BoxTemplate, "P", Vector(0, 0, 0, 1), 1.0f, top);
    Entity* actor = PlaceActor("A", Vector(0, 0, 0, 1));
    Process();
    ASSERT_EQ(top->GetInsideCount(actor), 2);
    Log.clear();

    // The property only stores the value: both still list the actor.
    ASSERT_TRUE(part->SetPropertyFromString("Active", "0"));
    ASSERT_TRUE(top->SetPropertyFromString("Active", "0"));
    Manager.DestroyEntity(actor);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(top->GetEntitiesInsideCount(), 0);
    EXPECT_EQ(part->GetEntitiesInsideCount(), 0);
    // The list is already empty and the trigger inactive, yet clearing still reports its event.
    top->ClearInsideList();
    EXPECT_EQ(Log, (triggertest::Log{"cleared:Top"}));
}

TEST_F(TriggerEventsTest, DeadTriggersAreDroppedAtTheNextRecheck)
{
    TriggerEntity* trigger = PlaceTrigger(BoxTemplate, "T", Vector(0, 0, 0, 1), 4.0f);
    Entity* actor = PlaceActor("A", Vector(1, 0, 0, 1));
    Process();
    ASSERT_EQ(actor->TriggerRecord->Triggers.Size(), 1);
    // Deleted without its release: no exit, and the actor still lists it.
    delete trigger;
    EXPECT_EQ(actor->TriggerRecord->Triggers.Size(), 1);
    // The move queues the recheck that removes the dead entry from the actor's record; until then
    // the size stays 1.
    MoveTo(*actor, Vector(2, 0, 0, 1));
    Process();
    EXPECT_EQ(actor->TriggerRecord->Triggers.Size(), 0);
}

TEST_F(TriggerEventsTest, OutOfRangeIndexAndUnlistedExitChangeNothing)
{
    TriggerEntity* top = PlaceTrigger(BoxTemplate, "Top", Vector(0, 0, 0, 1), 4.0f);
    TriggerEntity* part = PlaceTrigger(BoxTemplate, "P", Vector(30, 0, 0, 1), 4.0f, top);
    Entity* inside = PlaceActor("A", Vector(0, 0, 0, 1));
    Entity* outside = PlaceActor("B", kFar);
    Process();
    ASSERT_EQ(top->GetEntitiesInsideCount(), 1);
    Log.clear();

    // With one entity listed the only valid index is 0, so -1 and 1 test just past each end.
    EXPECT_EQ(top->GetEntityInside(-1), nullptr);
    EXPECT_EQ(top->GetEntityInside(1), nullptr);
    // An exit for an entity that is not listed must neither report an event nor disturb the one
    // that is.
    top->Exit(*outside);
    // A part that does not list the entity leaves the topmost count alone.
    part->Exit(*inside);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(top->GetInsideCount(inside), 1);
    EXPECT_EQ(top->GetEntitiesInsideCount(), 1);
}

TEST_F(TriggerEventsTest, PositionMaxRangeWidensWhomATriggerCheckQueues)
{
    // Mode 3, radius 2: a small actor 1.5 outside the box is inside by the
    // rule, but its own box reaches only the next cell, so its recheck never
    // meets the trigger; only the trigger's widened check queues it.
    TriggerTemplate* radius = MakeTriggerTemplate(kTriggerShapeBox, kTriggerModePositionWithRadius);
    TriggerEntity* trigger = PlaceTrigger(radius, "T", Vector(5, 0, 5, 1), 4.0f);
    Entity* actor = PlaceActor("A", kFar);
    // At x 10.5 this box spans 10.3..10.7, while the trigger's box ends at 9.
    actor->SetLocalBoundingBox(BoundingBox4{Vector(-0.2f, -0.2f, -0.2f, 1), Vector(0.2f, 0.2f, 0.2f, 1)});
    actor->SetRadiusForTrigger(2.0f);
    MoveTo(*actor, Vector(10.5f, 0, 5, 1));
    Process();
    // The position is 1.5 from the trigger's face and the radius is 2, so the rule says inside,
    // yet no enter was logged because the recheck never met the trigger.
    EXPECT_TRUE(trigger->IsInside(*actor));
    EXPECT_TRUE(Log.empty());

    // CheckInside only queues the entities it finds, so the queue count shows whether the search
    // reached the actor.
    trigger->CheckInside();
    EXPECT_EQ(GetTriggerCheckQueue().GetCount(), 0);
    // Widened by 2, the search reaches x 11, past the near side of the actor's box at 10.3.
    trigger->SetPositionMaxRange(2.0f);
    trigger->CheckInside();
    EXPECT_EQ(GetTriggerCheckQueue().GetCount(), 1);
}
} // namespace
} // namespace triggertest
