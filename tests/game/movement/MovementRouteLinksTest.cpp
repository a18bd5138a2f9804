// Following a route link by link on the two-storey graph: what starting the
// next link does by the link's type, exclusive links held one character at
// a time, the refusals of tired characters, doors, the nodes the character
// occupies and the route's end.
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/RouteLinkFixture.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using State = DravonMovementState::Value;

// Each pass plays the same two-character scene, once with the exclusive setting on and once with
// it off. The ternaries in the expectations hold the difference: with it off no link is ever
// reserved, so the second character may climb while the first is still on the ladder.
TEST_F(RouteLinkFixture, AnExclusiveLinkTakesOneCharacterAtATimeWhenAskedAndAllOtherwise)
{
    for (const bool oneAtATime : {true, false})
    {
        SCOPED_TRACE(oneAtATime ? "one at a time" : "all at once");
        // Occupancy is reached through static calls and belongs to no character, so a reservation
        // from earlier could outlive its walker and keep the ladder held. It is emptied before
        // either character of this pass is spawned.
        DravonMovementOccupancy::Clear();
        const Walker first = SpawnAtNode(G[2]);
        const Walker second = SpawnAtNode(G[1]);
        ASSERT_NE(first.movement, nullptr);
        ASSERT_NE(second.movement, nullptr);
        // The setting lives on each character, not on the ladder, so both get it. A pass with
        // mixed values would test something else.
        Access::oneAtATime(*first.movement) = oneAtATime;
        Access::oneAtATime(*second.movement) = oneAtATime;
        // The first already stands at the ladder's foot, so its route begins with the climb. The
        // second starts one node further back and has G[2] as its first point.
        RouteAlong(first, {U[2], U[3]});
        RouteAlong(second, {G[2], U[2], U[3]});

        // The first climbs the ladder and holds it while it climbs.
        StartLink(first);
        EXPECT_EQ(StateOf(first), State::LinkTurn);
        // -1 stands for holding no link. With the setting off the climb begins without a
        // reservation, so the shared occupancy below also reports the ladder as free although
        // someone is on it.
        EXPECT_EQ(Access::reservedLinkIndex(*first.movement), oneAtATime ? kLadderLinkId : -1);
        EXPECT_EQ(DravonMovementOccupancy::IsLinkOccupied(kLadderLinkId), oneAtATime);

        // The second walks to the ladder's foot; there it waits, standing,
        // when the ladder is held.
        StartLink(second);
        EXPECT_EQ(StateOf(second), State::Walk);
        // The test puts the character at the walk's end by hand instead of simulating the walk,
        // then starts the next link from there.
        PlaceAt(second, PositionOf(G[2]));
        StartLink(second);
        EXPECT_EQ(StateOf(second), oneAtATime ? State::WaitForLink : State::LinkTurn);
        EXPECT_EQ(Access::locomotion(*second.movement), DravonLocomotion::None);
        // The target is already the ladder's top even when the character has to wait. The route
        // therefore moves on before the reservation is refused, and a later retry must not move it
        // on a second time.
        EXPECT_EQ(Access::currentTargetPoint(*second.movement).z, PositionOf(U[2]).z);
        EXPECT_EQ(Access::reservedLinkIndex(*second.movement), -1);
        if (oneAtATime)
        {
            EXPECT_EQ(NewestRootAnimationId(*second.entity->GetCollidableChild()),
                      static_cast<i32>(Movement::kAnimIdle));
            // Asking again while the first still climbs changes nothing.
            StartLink(second, false);
            EXPECT_EQ(StateOf(second), State::WaitForLink);
        }

        // At the top the first walks on and lets go of the ladder; the
        // second's next try takes it.
        PlaceAt(first, PositionOf(U[2]));
        // Finishing the climb starts the next link, U[2] to U[3], and gives up the reservation in
        // the same call. It has to come before the second's retry, which would otherwise still
        // find the ladder held.
        Access::OnLinkFinished(*first.movement);
        EXPECT_EQ(StateOf(first), State::Walk);
        EXPECT_EQ(Access::reservedLinkIndex(*first.movement), -1);
        StartLink(second, false);
        EXPECT_EQ(StateOf(second), State::LinkTurn);
        EXPECT_EQ(Access::reservedLinkIndex(*second.movement), oneAtATime ? kLadderLinkId : -1);
        // Occupied again in the exclusive pass, but now on behalf of the second character; the
        // first's index was seen to be -1 just before.
        EXPECT_EQ(DravonMovementOccupancy::IsLinkOccupied(kLadderLinkId), oneAtATime);
        // The retries did not move the nodes on again: the ladder's top is
        // the node ahead, its foot the one behind.
        EXPECT_EQ(Access::occupiedNode(*second.movement), U[2]);
        EXPECT_EQ(Access::previousNode(*second.movement), G[2]);
        // Reserving -1 lets go of the ladder, so the second character does not end the pass still
        // holding it.
        Access::ReserveLink(*second.movement, -1);
    }
}

// One walk from G[6] over two plain links and then two stair links. The first start is checked
// alone because it begins from a standstill; the loop covers the three that continue a walk.
TEST_F(RouteLinkFixture, WalkingOnAdvancesThePointsAndKeepsTheNodesTheLastStopAndTheStairs)
{
    const Walker walker = SpawnAtNode(G[6]);
    ASSERT_NE(walker.movement, nullptr);
    RouteAlong(walker, {G[7], G[8], S[1], S[2]});
    // Before any link is started the character occupies the node it was spawned at. Starting a
    // link makes the link's end the occupied node at once, before the character gets there, and
    // its beginning the previous one.
    EXPECT_EQ(Access::occupiedNode(*walker.movement), G[6]);

    StartLink(walker);
    EXPECT_EQ(RouteIndexOf(walker), 0);
    EXPECT_EQ(StateOf(walker), State::Walk);
    EXPECT_EQ(Access::locomotion(*walker.movement), DravonLocomotion::Walk);
    EXPECT_TRUE(Access::standingStart(*walker.movement)) << "it started from a standstill";
    EXPECT_EQ(Access::occupiedNode(*walker.movement), G[7]);
    EXPECT_EQ(Access::previousNode(*walker.movement), G[6]);
    // The last stop is the end of the link just started, not the place the character has reached,
    // as it still stands at G[6].
    EXPECT_EQ(Access::lastStopPoint(*walker.movement).x, PositionOf(G[7]).x);
    EXPECT_EQ(Access::curveParameter(*walker.movement), 0.0f);
    // Curve point 1 is where this stretch begins and the parameter runs from 0, so the character
    // sets off from exactly where it stands.
    EXPECT_EQ(Access::curvePoints(*walker.movement)[1].x, PositionOf(G[6]).x);

    // Pairs of the mode asked for and the locomotion expected. With the walk before the loop the
    // order is walk, run, slow walk, walk, so every step has to change the locomotion and a value
    // left from the step before would fail.
    const i32 modes[][2] = {{DravonGoToMode::RUN, DravonLocomotion::Run},
                            {DravonGoToMode::SLOWWALK, DravonLocomotion::SlowWalk},
                            {DravonGoToMode::WALK, DravonLocomotion::Walk}};
    const i32 nodes[] = {G[8], S[1], S[2]};
    // Step 0 starts G[7] to G[8], step 1 G[8] to S[1], step 2 S[1] to S[2]. The previous link type
    // lags one link behind: at step 1 the character sets out on the stairs but came by a plain
    // link, so stairs first show up as the previous type at step 2.
    for (i32 step = 0; step < 3; ++step)
    {
        SCOPED_TRACE(step);
        // The mode is read when a link starts, so it must be set before StartLink to count for
        // this step.
        Access::goToMode(*walker.movement) = modes[step][0];
        Access::footstepDistance(*walker.movement) = 0.5f;
        PlaceAt(walker, Access::currentTargetPoint(*walker.movement));
        StartLink(walker);
        EXPECT_EQ(RouteIndexOf(walker), step + 1);
        EXPECT_EQ(Access::occupiedNode(*walker.movement), nodes[step]);
        // The link the character came by, and a walk under way.
        EXPECT_EQ(Access::previousLinkType(*walker.movement),
                  step < 2 ? DRAVON_LINKKIND_SIMPLE : DRAVON_LINKKIND_STAIRS);
        EXPECT_EQ(Access::locomotion(*walker.movement), modes[step][1]);
        EXPECT_FALSE(Access::standingStart(*walker.movement));
        // The stairs are walked, never stopped on: the last stop stays at
        // their foot.
        EXPECT_EQ(Access::onStairs(*walker.movement), step > 0);
        EXPECT_EQ(Access::lastStopPoint(*walker.movement).x, PositionOf(G[8]).x);
    }
}

// The w of the entry point tells whether there is one: 0 for none, 1 for a remembered position.
// The first link has no route point before it; the second begins at route point 0, which is G[1].
TEST_F(RouteLinkFixture, ALinkIntoAnActionsEndPointRemembersWhereItBegan)
{
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    RouteAlong(walker, {G[1], G[2]});
    // The flag goes on the second point, the end of the second link, and can be set only once the
    // route has been filled.
    Access::route(*walker.movement)[1].Flags = Movement::kRoutePointLeadsToAction;
    StartLink(walker);
    EXPECT_EQ(Access::linkEntryPoint(*walker.movement).w, 0.0f) << "no point before the first";
    // The character is not placed at G[1] between the two starts. The expected entry point is the
    // position of the route point before, whatever place the character itself has reached.
    StartLink(walker);
    EXPECT_EQ(Access::linkEntryPoint(*walker.movement).x, PositionOf(G[1]).x);
    EXPECT_EQ(Access::linkEntryPoint(*walker.movement).w, 1.0f);
}

// A run that is refused is lowered to a walk, and that walk then has to pass its own check. A
// refused walk leaves the target point and the locomotion alone.
TEST_F(RouteLinkFixture, TiredCharactersWalkWhereTheyWereSentToRunAndDoNotStartAWalkAtAll)
{
    const struct
    {
        const char* name;
        i32 goToMode;
        float stamina;
        float runMultiplier;
        float walkMultiplier;
        // The mode is lowered even if nothing starts. With stamina 1 a run fails against 5 and
        // becomes a walk, the walk fails against 2, and the character stays put with its mode at
        // WALK.
        i32 modeAfter;
        bool starts;
        i32 locomotion;
    } cases[] = {
        {"rested, running", DravonGoToMode::RUN, 10.0f, 1.0f, 1.0f, DravonGoToMode::RUN, true,
         DravonLocomotion::Run},
        {"below the run threshold", DravonGoToMode::RUN, 4.0f, 1.0f, 1.0f, DravonGoToMode::WALK, true,
         DravonLocomotion::Walk},
        {"running up, below it", DravonGoToMode::RUN_UP, 4.0f, 1.0f, 1.0f, DravonGoToMode::WALK_UP, true,
         DravonLocomotion::Walk},
        {"no run multiplier", DravonGoToMode::RUN, 10.0f, 0.0f, 1.0f, DravonGoToMode::WALK, true,
         DravonLocomotion::Walk},
        {"below the walk threshold", DravonGoToMode::WALK, 1.0f, 1.0f, 1.0f, DravonGoToMode::WALK, false,
         DravonLocomotion::None},
        {"slow walk below it", DravonGoToMode::SLOWWALK, 1.0f, 1.0f, 1.0f, DravonGoToMode::SLOWWALK, false,
         DravonLocomotion::None},
        {"no walk multiplier", DravonGoToMode::WALK, 10.0f, 1.0f, 0.0f, DravonGoToMode::WALK, false,
         DravonLocomotion::None},
        {"a refused run lowered to a refused walk", DravonGoToMode::RUN, 1.0f, 1.0f, 1.0f,
         DravonGoToMode::WALK, false, DravonLocomotion::None},
        // Only plain walking and slow walking are held back by tiredness.
        {"walking up below the walk threshold", DravonGoToMode::WALK_UP, 1.0f, 1.0f, 1.0f,
         DravonGoToMode::WALK_UP, true, DravonLocomotion::Walk},
    };
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    // One character serves every row, so each row sets again whatever the one before may have
    // changed.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RouteAlong(walker, {G[1], G[2]});
        // Without this a refused row would still show the walk of the row before it, where None is
        // expected.
        Access::SetLocomotion(movement, DravonLocomotion::None);
        Access::maxStamina(movement) = 10.0f;
        Access::stamina(movement) = c.stamina;
        // The thresholds are 5 to run and 2 to walk. Stamina 10 passes both, 4 walks but does not
        // run, and 1 does neither. A multiplier of 0 refuses its gait even at full stamina.
        Access::runStaminaThreshold(movement) = 5.0f;
        Access::walkStaminaThreshold(movement) = 2.0f;
        Access::runSpeedMultiplier(movement) = c.runMultiplier;
        Access::walkSpeedMultiplier(movement) = c.walkMultiplier;
        Access::goToMode(movement) = c.goToMode;
        // A marker that G[1] must not share: if the start is refused, x has to be still -50
        // afterwards, and if it is accepted, it has to be G[1]'s.
        Access::currentTargetPoint(movement) = Vector(-50.0f, 0.0f, 0.0f, 0.0f);

        StartLink(walker);
        EXPECT_EQ(Access::goToMode(movement), c.modeAfter);
        EXPECT_EQ(StateOf(walker) == State::Walk, c.starts);
        EXPECT_EQ(Access::currentTargetPoint(movement).x == PositionOf(G[1]).x, c.starts);
        EXPECT_EQ(Access::locomotion(movement), c.locomotion);
    }
}

// What waits for the end has an order: the turn, then the reposition, then the simple animation.
// Each of the rows that follow drops the request that won in the one before, so the next in line
// shows. One start serves one request and the others stay queued.
TEST_F(RouteLinkFixture, AtTheRoutesEndThePendingStateOrWhatWaitedForTheEndFollows)
{
    const struct
    {
        const char* name;
        bool turnAtEnd;
        bool reposition;
        bool simpleAnimation;
        i32 pendingState;
        i32 stateAfter;
    } cases[] = {
        {"nothing waits", false, false, false, State::None, State::Idle},
        {"a turn to the facing asked for", true, true, true, State::None, State::TurnInPlace},
        {"then a reposition", false, true, true, State::None, State::Reposition},
        {"then the queued simple animation", false, false, true, State::None, State::SimpleAnimation},
        // A pending state is entered instead, and nothing waits on it.
        {"a pending state", true, true, true, State::LeaveLevel, State::LeaveLevel},
    };
    const Walker walker = SpawnAtNode(G[0]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Standing at the last point of its route.
        RouteAlong(walker, {G[0]});
        // Index 0 is the last point of a one-point route, so StartLink finds no further link and
        // takes the path for the route's end.
        Access::routeIndex(movement) = 0;
        Access::movementState(movement) = State::Idle;
        // Yaw 0 faces +x and the final facing below is -x, so the turn has half a circle to cover
        // and must end at 180 degrees.
        FaceYaw(walker, 0.0f);
        Access::turnAtEnd(movement) = c.turnAtEnd;
        Access::finalFacing(movement) = Vector(-1.0f, 0.0f, 0.0f, 0.0f);
        Access::repositionPending(movement) = c.reposition;
        Access::repositionTo(movement) = PositionOf(G[0]);
        Access::repositionFacing(movement) = Vector(1.0f, 0.0f, 0.0f, 0.0f);
        Access::stateAfterReposition(movement) = State::Idle;
        Access::simpleAnimationQueued(movement) = c.simpleAnimation;
        Access::simpleAnimation(movement) = DravonSimpleAnimationRequest();
        Access::simpleAnimation(movement).Name = NameString("yawn");
        Access::pendingMovementState(movement) = c.pendingState;
        // A door still being passed is put in place in each row, so the expectation that it is
        // gone afterwards has something to clear.
        Access::blockedDoor(movement) = Door();

        StartLink(walker);
        EXPECT_EQ(StateOf(walker), c.stateAfter);
        EXPECT_EQ(Access::pendingMovementState(movement), State::None);
        EXPECT_EQ(Access::blockedDoor(movement).Get(), nullptr) << "the door passed is dealt with";
        EXPECT_EQ(Access::doorState(movement), 0);
        const InterpolatedFloat& yaw = Access::yawInterpolator(movement);
        const bool turns = c.stateAfter == State::TurnInPlace;
        if (c.stateAfter != State::Reposition)
            EXPECT_EQ(yaw.IsActive(), turns);
        if (turns)
        {
            // Over exactly 0.3 s, to face -x.
            EXPECT_FLOAT_EQ(yaw.GetDuration(), 0.3f);
            EXPECT_FLOAT_EQ(yaw.GetTo(), 180.0f);
            EXPECT_EQ(yaw.GetKind(), static_cast<u32>(INTERPOLATION_LINEAR));
        }
        // The turn's request is used up when the turn starts. The row with a pending state is
        // exempt, since there the turn was never begun.
        EXPECT_FALSE(Access::turnAtEnd(movement) && c.stateAfter != State::LeaveLevel);
        const bool repositions = c.stateAfter == State::Reposition;
        const bool replays = c.stateAfter == State::SimpleAnimation;
        // A request is cleared by being served. In the row where all three are set the turn wins,
        // so the reposition and the animation must both still be waiting; in the reposition row
        // only the animation is left.
        EXPECT_EQ(Access::repositionPending(movement), c.reposition && !repositions);
        EXPECT_EQ(Access::simpleAnimationQueued(movement), c.simpleAnimation && !replays);
        if (repositions)
            EXPECT_EQ(Access::repositionFrom(movement), PositionOf(G[0])) << "the slide starts where it stands";
        if (replays)
            EXPECT_EQ(NewestRootAnimationId(*walker.entity->GetCollidableChild()),
                      static_cast<i32>(Movement::kAnimSimpleEnter));
        // Puts the yaw back to 0, so that a turn begun in this row does not count as active in a
        // later row that expects none.
        Access::yawInterpolator(movement).SetCurrentValue(0.0f);
    }
}

// The walk from G[4] to G[5] meets the door. Rows that walk go on for two more links to show when
// the door is let go; rows that stop end after the first start.
TEST_F(RouteLinkFixture, ADoorOnTheRouteIsWalkedThroughWhenOpenAndStopsTheWalkWhenItCannotBeOpened)
{
    const struct
    {
        const char* name;
        const char* doorTag;
        bool ignoreDoors;
        bool mayOpenDoors;
        bool key;
        bool walks;
        // 0 is no door to deal with, 1 an open one being passed, 2 one that stopped the walk by
        // being closed and 3 one that did so by being locked. Locked wins if the door is both.
        i32 doorState;
    } cases[] = {
        {"open", nullptr, false, true, false, true, 1},
        {"closed, without an action to open it", "Closed", false, true, false, false, 2},
        {"closed, not to be opened", "Closed", false, false, false, false, 2},
        {"locked, with the key but no action to unlock it", "Locked", false, true, true, false, 3},
        {"locked and closed counts as locked", "Locked", false, true, false, false, 3},
        {"a character that ignores doors", "Locked", true, true, false, true, 0},
    };
    const Walker walker = SpawnAtNode(G[4]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    DravonGameEntity* door = Door();
    ASSERT_NE(door, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Closed and Locked are put on the door and Key on the character. Clearing all three from
        // both keeps a row from inheriting the tags of an earlier one.
        for (const char* tag : {"Closed", "Locked", "Key"})
        {
            door->RemoveTag(NameString(tag));
            walker.entity->RemoveTag(NameString(tag));
        }
        if (c.doorTag != nullptr)
            door->AddTag(NameString(c.doorTag));
        // The row's name decides this second tag: it is added if the name begins with these words.
        // Renaming the row without changing this text would leave the door merely locked.
        if (std::string(c.name).find("locked and closed") == 0)
            door->AddTag(NameString("Closed"));
        if (c.key)
            walker.entity->AddTag(NameString("Key"));
        PlaceAt(walker, PositionOf(G[4]));
        RouteAlong(walker, {G[5], G[6], G[7]});
        Access::ignoreDoors(movement) = c.ignoreDoors;
        Access::mayOpenDoors(movement) = c.mayOpenDoors;
        Access::doorState(movement) = 0;
        // Rows that stop leave the door recorded here, so it is cleared before the next one.
        // Otherwise the row that ignores doors would find the old door instead of null.
        Access::blockedDoor(movement) = nullptr;
        Access::SetLocomotion(movement, DravonLocomotion::None);

        StartLink(walker);
        EXPECT_EQ(StateOf(walker), c.walks ? State::Walk : State::Idle);
        EXPECT_EQ(Access::doorState(movement), c.doorState);
        // The door is recorded when it is open as well, because it counts as being passed until it
        // lies behind. A character that ignores doors never records it.
        EXPECT_EQ(Access::blockedDoor(movement).Get(), c.ignoreDoors ? nullptr : door);
        EXPECT_EQ(Access::doorAction(movement).Get(), nullptr);
        EXPECT_EQ(Access::locomotion(movement), c.walks ? DravonLocomotion::Walk : DravonLocomotion::None);
        if (!c.walks)
            continue;
        // Out of the door's node the door is still the one being passed;
        // on the next plain link it lies behind and is dealt with.
        Access::duringSpecialMovement(movement) = true;
        PlaceAt(walker, PositionOf(G[5]));
        StartLink(walker);
        EXPECT_EQ(StateOf(walker), State::Walk);
        EXPECT_FALSE(Access::duringSpecialMovement(movement));
        EXPECT_EQ(Access::blockedDoor(movement).Get(), c.ignoreDoors ? nullptr : door);
        PlaceAt(walker, PositionOf(G[6]));
        StartLink(walker);
        EXPECT_EQ(Access::blockedDoor(movement).Get(), nullptr);
        EXPECT_EQ(Access::doorState(movement), 0);
    }
}

// One special link at a time, by its type, the character standing beside
// it or above or below its end.
class RouteLinkSetUp : public RouteLinkFixture
{
protected:
    // A climbable item standing at (x, z) in the running scene.
    void AddClimbableItemAt(float x, float z)
    {
        // The template has to be marked as climbable before the item is initialised from it.
        m_climbableTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_climbableTemplate.m_climbable = true;
        // The test does not delete the item; it is handed to the entity tree and to the scene
        // below.
        auto* item = new DravonItemEntity();
        item->InitFromTemplate(&m_climbableTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetParent(GetEntityManager().GetRootEntity());
        // Height is z, as with the links' rise. y stays at 1 whatever the link's end is, which
        // puts the item to the side of it and not ahead.
        item->SetGlobalPosition(Vector(x, 1.0f, z, 1.0f));
        m_scene->AddItemEntity(item);
    }

    // A member and not a local, since the item is initialised through its address; it stays alive
    // after AddClimbableItemAt returns.
    DravonItemEntityTemplate m_climbableTemplate;
};

// Each row builds a route of a single point carrying the link type, so the type, the height
// difference, the mode and a nearby item decide the outcome, not the links of the graph.
TEST_F(RouteLinkSetUp, EachSpecialLinkTypeChoosesItsAnimationYawSoundsAndState)
{
    const struct
    {
        const char* name;
        i32 linkType;
        // The link's end lies this much higher than the character (x one
        // unit ahead, or one unit behind with `behind`).
        float rise;
        // Matters for the holes, whose yaw follows the direction of the jump: 0 ahead, 180 behind.
        // Ladders take 270 up or down, and the two edge types mirror each other, left 180 up and 0
        // down, right the reverse.
        bool behind;
        i32 goToMode;
        bool climbableItem;
        i32 state;
        const char* animation;
        float yaw;
        // Not the same as having a ladder link type: running down a ladder uses an animation of
        // its own and leaves this false, while the climb counts as a ladder in both directions.
        bool ladder;
        bool edge;
        bool climb;
        bool fallSounds;
        float blend;
    } cases[] = {
        {"ladder up", DRAVON_LINKKIND_LADDER, 4.0f, false, DravonGoToMode::WALK, false, State::LinkTurn,
         "climb-up", 270.0f, true, false, true, false, 0.0f},
        {"long ladder up", DRAVON_LINKKIND_LADDERLONG, 4.0f, false, DravonGoToMode::RUN, false,
         State::LinkTurn, "climb-up-long", 270.0f, true, false, true, false, 0.0f},
        {"ladder down slowly: the climb up backwards", DRAVON_LINKKIND_LADDER, -4.0f, false,
         DravonGoToMode::WALK, false, State::LinkQuickTurn, "climb-up", 270.0f, true, false, true, false,
         0.0f},
        {"ladder down running", DRAVON_LINKKIND_LADDER, -4.0f, false, DravonGoToMode::RUN, false,
         State::LinkTurn, "climb-down-fast", 270.0f, false, false, true, false, 0.0f},
        {"long ladder down running", DRAVON_LINKKIND_LADDERLONG, -4.0f, false, DravonGoToMode::RUN, false,
         State::LinkTurn, "climb-down-fast-long", 270.0f, false, false, true, false, 0.0f},
        {"level with a ladder's end counts as down", DRAVON_LINKKIND_LADDER, 0.0f, false,
         DravonGoToMode::WALK, false, State::LinkQuickTurn, "climb-up", 270.0f, true, false, true, false,
         0.0f},
        {"left edge up", DRAVON_LINKKIND_EDGELEFT, 2.0f, false, DravonGoToMode::WALK, false, State::LinkTurn,
         "climb-wall-up-left", 180.0f, false, true, true, false, 0.0f},
        {"left edge down", DRAVON_LINKKIND_EDGELEFT, -2.0f, false, DravonGoToMode::WALK, false,
         State::LinkTurn, "climb-wall-down", 0.0f, false, true, true, true, 0.0f},
        {"right edge up", DRAVON_LINKKIND_EDGERIGHT, 2.0f, false, DravonGoToMode::WALK, false,
         State::LinkTurn, "climb-wall-up-right", 0.0f, false, true, true, false, 0.0f},
        {"right edge down", DRAVON_LINKKIND_EDGERIGHT, -2.0f, false, DravonGoToMode::WALK, false,
         State::LinkTurn, "climb-wall-down", 180.0f, false, true, true, true, 0.0f},
        {"hole ahead", DRAVON_LINKKIND_HOLE, 0.0f, false, DravonGoToMode::WALK, false, State::LinkTurn,
         "jump", 0.0f, false, false, false, true, 0.1f},
        {"hole behind, running", DRAVON_LINKKIND_HOLE, 0.0f, true, DravonGoToMode::RUN, false,
         State::LinkTurn, "jump-run", 180.0f, false, false, false, true, 0.1f},
        // A climbable item beside the edges' lower ends from here on.
        {"left edge down onto a box", DRAVON_LINKKIND_EDGELEFT, -2.0f, false, DravonGoToMode::WALK, true,
         State::LinkTurn, "climb-wall-down-box-right", 0.0f, false, true, true, true, 0.0f},
        {"right edge down onto a box", DRAVON_LINKKIND_EDGERIGHT, -2.0f, false, DravonGoToMode::WALK, true,
         State::LinkTurn, "climb-wall-down-box-left", 180.0f, false, true, true, true, 0.0f},
    };
    const Walker walker = SpawnAtNode(G[3]);
    ASSERT_NE(walker.movement, nullptr);
    const Vector start = PositionOf(G[3]);
    // The item stays in the scene once placed, so the rows depend on their order: one that expects
    // no box has to come before the box rows. Both box rows end at the same point, one unit ahead
    // and two down, so one item serves them.
    bool itemPlaced = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vector end = start + Vector(c.behind ? -1.0f : 1.0f, 0.0f, c.rise, 0.0f);
        if (c.climbableItem && !itemPlaced)
        {
            // Beside the edges' lower ends.
            AddClimbableItemAt(end.x, end.z);
            itemPlaced = true;
        }
        PlaceAt(walker, start);
        Dynarray<DravonRoutePoint>& route = Access::route(*walker.movement);
        route.Clear();
        DravonRoutePoint point;
        point.Position = end;
        point.LinkType = c.linkType;
        route.Add(point);
        // StartLink moves on to the next point first, so -1 makes it begin with point 0, the only
        // one there is.
        Access::routeIndex(*walker.movement) = -1;
        Access::movementState(*walker.movement) = State::RouteStart;
        Access::goToMode(*walker.movement) = c.goToMode;
        Access::savedGoToMode(*walker.movement) = -1;
        // Ladder rows set this and the edge and hole rows expect it false, so it must not carry
        // over.
        Access::climbTurnPending(*walker.movement) = false;
        // A sound that no row expects. Rows without fall sounds want an empty name, so starting
        // the link has to overwrite the old sound and may not just leave it alone.
        Access::linkFinishSound(*walker.movement) = NameString("Leftover");

        StartLink(walker);
        EXPECT_EQ(StateOf(walker), c.state);
        EXPECT_STREQ(Access::linkAnimation(*walker.movement).c_str(), c.animation);
        EXPECT_EQ(Access::linkYaw(*walker.movement), c.yaw);
        EXPECT_EQ(Access::linkIsLadder(*walker.movement), c.ladder);
        EXPECT_EQ(Access::linkIsEdge(*walker.movement), c.edge);
        EXPECT_EQ(Access::linkIsClimb(*walker.movement), c.climb);
        const bool ladderType =
            c.linkType == DRAVON_LINKKIND_LADDER || c.linkType == DRAVON_LINKKIND_LADDERLONG;
        // This follows the link type, not the ladder flag, so it is set for the fast way down too.
        EXPECT_EQ(Access::climbTurnPending(*walker.movement), ladderType);
        EXPECT_STREQ(Access::linkFinishSound(*walker.movement).c_str(), c.fallSounds ? "Fall" : "");
        EXPECT_STREQ(Access::linkFinishSound2(*walker.movement).c_str(), c.fallSounds ? "Fall" : "");
        EXPECT_EQ(Access::linkBlendTime(*walker.movement), c.blend);
        // The animation moves the character: no walking locomotion.
        EXPECT_EQ(Access::locomotion(*walker.movement), DravonLocomotion::None);
        EXPECT_EQ(Access::linkStartPosition(*walker.movement).x, start.x);
        EXPECT_EQ(Access::currentTargetPoint(*walker.movement).z, end.z);
        EXPECT_EQ(Access::previousRoutePoint(*walker.movement).w, 0.0f) << "no point before the first";
    }
}
} // namespace
