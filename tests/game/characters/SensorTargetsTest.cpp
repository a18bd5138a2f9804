/*
 * Puts an observer with a sensor in front of a runner eight units away and compares the sight
 * events, target list, registered observers and query answers as time is stepped. The observer's
 * event log writes "number:name" strings into one list that a test empties by taking it, so an
 * expectation covers what came since the last take. A wall in the line test blocks sight, while a
 * component on the runner answers whether it is in cover. Steps build on the state left by earlier
 * ones, so their order and lengths matter.
 */
#include "SensorFixture.h"

#include "game/characters/DravonSensorQueries.h"

// The "SightTargets" list over several updates: the sight events in their
// order, cover, remembering and forgetting, the observers, item tracking,
// the queries and what death clears.
namespace sensortest
{
class SensorTargets : public SensorScene
{
protected:
    void SetUp() override
    {
        SensorScene::SetUp();
        Config.m_sightAngle = 90.0f;
        Observer = AddCharacter("Observer", 0.0f, 0.0f, 1.0f, DRAVON_GROUP_DWELLER);
        Observer->AddComponent(new SightEventLog(Events));
        AddSensor(*Observer);
        Runner = AddCharacter<TrackedEntity>("Runner", 8.0f, 0.0f, -1.0f, DRAVON_GROUP_DWELLER);
        Cover = new CoverAnswer();
        Runner->AddComponent(Cover);
    }

    Calls TakeEvents()
    {
        // The swap empties the log as it hands it over, so the next call returns only later
        // events.
        Calls taken;
        taken.swap(Events);
        return taken;
    }
    // Assigning replaces the whole list, so hiding twice still leaves one wall. Its 4 lies halfway
    // between the observer at x 0 and the runner at x 8.
    void Hide() { Lines.Walls = {{4.0f, -10.0f, 10.0f, false}}; }
    void Show() { Lines.Walls.clear(); }
    DravonInRangeQuery AskInRange()
    {
        DravonInRangeQuery query;
        query.Subject = Runner;
        // Starting from true, a false in the answer can only have been written by the sensor.
        query.InSight = query.TrulySeen = query.Remembered = true;
        Observer->SendGameEvent(DRAVON_EVENT_ISINRANGE, &query, false);
        return query;
    }

    DravonGameEntity* Observer = nullptr;
    TrackedEntity* Runner = nullptr;
    CoverAnswer* Cover = nullptr;
    Calls Events;
};

TEST_F(SensorTargets, ALostTargetIsRememberedSeenAgainAndForgotten)
{
    Step(*Observer, 0.5f);
    // A new target not behind cover is truly seen before it is announced.
    EXPECT_EQ(TakeEvents(), (Calls{"64:Runner", "62:Runner"}));
    ASSERT_EQ(SightOf(*Observer).targets.Size(), 1);
    EXPECT_EQ(Runner->GetObservers().Size(), 1);
    DravonInRangeQuery query = AskInRange();
    EXPECT_TRUE(query.InSight);
    EXPECT_TRUE(query.TrulySeen);
    EXPECT_FALSE(query.Remembered);

    Step(*Observer, 0.5f);
    EXPECT_TRUE(TakeEvents().empty());
    // The step that finds the target is not counted, so two steps in sight give 1.
    EXPECT_EQ(SightOf(*Observer).targets[0].updates, 1);

    Hide();
    Step(*Observer, 0.5f);
    EXPECT_EQ(TakeEvents(), (Calls{"63:Runner", "65:Runner"}));
    // This refers into the list itself, so use it only until the next step, which may change the
    // list.
    const DravonSightTarget& lost = SightOf(*Observer).targets[0];
    EXPECT_EQ(lost.state, DravonSightTarget::kLost);
    // The losing step's own 0.5 s does not count; the time starts with the next step.
    EXPECT_FLOAT_EQ(lost.lostTime, 0.0f);
    query = AskInRange();
    EXPECT_FALSE(query.InSight);
    EXPECT_FALSE(query.TrulySeen);
    EXPECT_TRUE(query.Remembered);

    Step(*Observer, 1.0f);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FLOAT_EQ(SightOf(*Observer).targets[0].lostTime, 1.0f);

    // Seen again before it is forgotten: the same entry, announced again.
    Show();
    Step(*Observer, 0.5f);
    // The reverse of the first sighting's order: an entry that was lost is announced with 62
    // before 64 tells that it is truly seen.
    EXPECT_EQ(TakeEvents(), (Calls{"62:Runner", "64:Runner"}));
    ASSERT_EQ(SightOf(*Observer).targets.Size(), 1);
    EXPECT_EQ(SightOf(*Observer).targets[0].state, DravonSightTarget::kInSight);
    EXPECT_EQ(SightOf(*Observer).targets[0].updates, 0);
    EXPECT_EQ(Runner->GetObservers().Size(), 1) << "registered once however often seen";

    // Lost again and remembered only for SightRememberTime (3 s).
    Hide();
    Step(*Observer, 0.5f);
    EXPECT_EQ(TakeEvents(), (Calls{"63:Runner", "65:Runner"}));
    // The lost time goes from 0 to exactly 3.0, which is kept; the next 0.1 makes 3.1 and drops
    // the entry. Forgetting also unregisters the observer but raises no event.
    Step(*Observer, 3.0f);
    EXPECT_EQ(SightOf(*Observer).targets.Size(), 1) << "3 s is not past the remember time";
    Step(*Observer, 0.1f);
    EXPECT_EQ(SightOf(*Observer).targets.Size(), 0);
    EXPECT_EQ(Runner->GetObservers().Size(), 0);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(AskInRange().Remembered);
}

TEST_F(SensorTargets, ATargetInCoverIsSeenButTrulySeenOnlyOnceOutOfIt)
{
    auto* crate = AddCharacter("Crate", 4.0f, 0.0f, 1.0f, 0, false);
    Cover->InCover = true;
    Cover->CoverItem = crate;

    Step(*Observer, 0.5f);
    EXPECT_EQ(TakeEvents(), (Calls{"62:Runner"}));
    EXPECT_FALSE(SightOf(*Observer).targets[0].trulySeen);
    // Registration follows true sight, not the list entry: the runner is listed here, yet has no
    // observer until 64 is raised.
    EXPECT_EQ(Runner->GetObservers().Size(), 0);
    EXPECT_FALSE(AskInRange().TrulySeen);

    // The cover stands behind the target, not between: no longer hidden.
    Place(*crate, 10.0f, 0.0f, 1.0f);
    Step(*Observer, 0.5f);
    EXPECT_EQ(TakeEvents(), (Calls{"64:Runner"}));
    EXPECT_TRUE(SightOf(*Observer).targets[0].trulySeen);
    EXPECT_EQ(Runner->GetObservers().Size(), 1);
}

TEST_F(SensorTargets, WithSideCoversDisabledOnlyATwoSidedCoverHides)
{
    GetDravonMainParams().m_disableHideAfterSideCovers = true;
    auto* crate = AddCharacter("Crate", 4.0f, 0.0f, 1.0f, 0, false);
    Cover->InCover = true;
    Cover->CoverItem = crate;

    // The crate stands between the two as in the test above, but the parameter lets true sight
    // come in the first step.
    Step(*Observer, 0.5f);
    EXPECT_EQ(TakeEvents(), (Calls{"64:Runner", "62:Runner"}));
}

TEST_F(SensorTargets, ItemTrackingTellsTheSeenEntitiesAsItIsSwitchedAndAsTheyComeAndGo)
{
    bool on = true;
    Observer->SendGameEvent(DRAVON_EVENT_ENABLEITEMTRACKING, &on, false);
    EXPECT_TRUE(Runner->Hooks.empty()) << "nothing in sight yet";
    Step(*Observer, 0.5f);
    EXPECT_EQ(Runner->Hooks, (Calls{"seen"}));
    Hide();
    Step(*Observer, 0.5f);
    EXPECT_EQ(Runner->Hooks, (Calls{"seen", "lost"}));
    Show();
    Step(*Observer, 0.5f);
    EXPECT_EQ(Runner->Hooks, (Calls{"seen", "lost", "seen"}));

    // Switching off tells every entity in sight; the same value again does
    // nothing.
    on = false;
    Observer->SendGameEvent(DRAVON_EVENT_ENABLEITEMTRACKING, &on, false);
    Observer->SendGameEvent(DRAVON_EVENT_ENABLEITEMTRACKING, &on, false);
    EXPECT_EQ(Runner->Hooks, (Calls{"seen", "lost", "seen", "lost"}));
}

TEST_F(SensorTargets, TheRangeQueriesAnswerFromTheConfigurationAndTheLineTest)
{
    // The sensor already exists, so these values count only if it reads the configuration when
    // asked.
    Config.m_sightRange = 12.0f;
    Config.m_hearingMult = 2.5f;
    DravonSensesRange senses;
    Observer->SendGameEvent(DRAVON_EVENT_GETSENSESRANGE, &senses, false);
    EXPECT_FLOAT_EQ(senses.SightRange, 12.0f);
    EXPECT_FLOAT_EQ(senses.HearingMult, 2.5f);

    // The runner's box centre is (8, 0, 0.9): within 0.9 x 10 of x 0 on the
    // floor, not within 0.9 x 8, and with the sight range (12) when no
    // range is given.
    struct RangeCase
    {
        float range;
        bool wall;
        bool answer;
    };
    // Nine tenths of the range must reach 8: 10 gives 9, 8 gives only 7.2, and the sight range of
    // 12 gives 10.8. The wall case has to stay last, because the loop does not take the wall away
    // again.
    for (const RangeCase& c : {RangeCase{10.0f, false, true}, RangeCase{8.0f, false, false},
                               RangeCase{-1.0f, false, true}, RangeCase{10.0f, true, false}})
    {
        SCOPED_TRACE(testing::Message() << "range " << c.range << (c.wall ? ", wall" : ""));
        if (c.wall)
            Hide();
        DravonCanBeInRangeQuery query;
        query.Subject = Runner;
        query.FromPoint = Vector(0.0f, 0.0f, 0.9f, 1.0f);
        query.Range = c.range;
        // Preset to the opposite, so a query left unanswered fails.
        query.Answer = !c.answer;
        Observer->SendGameEvent(DRAVON_EVENT_CANBEINRANGE, &query, false);
        EXPECT_EQ(query.Answer, c.answer);
    }
}

TEST_F(SensorTargets, ADeadObserverKeepsItsListUntilDeathClearsItWithoutEvents)
{
    DravonRememberedEntities& remembered = *GetRememberedEnemiesVariable(Observer->GetAIBlackboard());
    // The entry of nobody comes first, so dropping it moves the runner's entry from index 1 to 0.
    remembered.entries.Add(DravonRememberedEntity{});
    remembered.entries.Add(DravonRememberedEntity{});
    remembered.entries[1].entity = Runner;

    Step(*Observer, 0.5f);
    TakeEvents();
    ASSERT_EQ(remembered.entries.Size(), 1) << "the entry of nobody is dropped";
    EXPECT_EQ(remembered.entries[0].position, Runner->GetGlobalPosition());

    // The remembered position follows the target while it is listed.
    Place(*Runner, 9.0f, 0.0f, -1.0f);
    Step(*Observer, 0.5f);
    EXPECT_FLOAT_EQ(remembered.entries[0].position.x, 9.0f);

    // This alone leaves the list standing. The wall would turn the target to lost if the sensor
    // still looked; the later death event does the clearing.
    Observer->SilentDie();
    Hide();
    Step(*Observer, 0.5f);
    ASSERT_EQ(SightOf(*Observer).targets.Size(), 1);
    EXPECT_EQ(SightOf(*Observer).targets[0].state, DravonSightTarget::kInSight)
        << "a dead owner does not look";

    Observer->SendGameEvent(DRAVON_EVENT_DIE, nullptr, false);
    EXPECT_EQ(SightOf(*Observer).targets.Size(), 0);
    EXPECT_EQ(Runner->GetObservers().Size(), 0);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(SensorTargets, AGoneTargetLeavesTheListAndEverySensorSharesOneSightingList)
{
    DravonGameEntity* second = AddCharacter("Second", 0.0f, 10.0f, 1.0f, DRAVON_GROUP_DWELLER);
    AddSensor(*second);

    Step(*Observer, 0.5f);
    // The list is static and holds the last updated sensor's result, so read it before another
    // sensor updates.
    EXPECT_EQ(DravonSensorComponent::GetSharedSightings().Size(), 1);
    // The second sensor, above and looking the same way, sees nobody: the
    // shared list is emptied for its update.
    Update(*second);
    EXPECT_EQ(DravonSensorComponent::GetSharedSightings().Size(), 0);

    // The member pointer is not reset, so do not use Runner after this.
    Manager.DestroyEntity(Runner);
    Step(*Observer, 0.5f);
    EXPECT_EQ(SightOf(*Observer).targets.Size(), 0);
}
} // namespace sensortest
