/*
 * Checks how a walker turns round on its route. The first tests put a walker into an exact state,
 * call BeginTurn and read back the state, go-to mode, animation, yaw blend and speed ramp it
 * leaves. The later ones run whole frames and record the state and animation after each, to see
 * that a turn ends and the walk goes on to the last point. Entity rotation, yaw interpolator and
 * facing sign have to agree before a turn is asked for, because the expectations describe a turn
 * from a known start.
 */
#include "game/movement/RouteWalkFixture.h"

#include "game/characters/DravonSensorConfig.h"
#include "game/characters/DravonSensorView.h"
#include "game/config/DravonMainParams.h"
#include "game/movement/DravonGoToMode.h"
#include "game/movement/DravonMovementState.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/XSIAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Turning round on the route, on the upper floor of the two-storey graph
// (U2 to U12, plain links one unit apart) with dwellers of the sample data:
// the decision between a turn in place, a running turn and a plain
// rotation, the speed and go-to mode it leaves, and the yaw blend that goes
// with it; then turns met by walkers following whole routes.

namespace
{
namespace TurnState = DravonMovementState;
namespace TurnMode = DravonGoToMode;

// The plain rotation ends this far off the axis (atan2(0.1, 1) in degrees).
constexpr float kFacingOffsetYaw = 5.7105931f;
constexpr float kTurnInPlaceLength = 0.6f;

// The helpers are static and hold nothing between calls, so the tests of a single call and the
// derived class that follows whole routes can share them, with one walker or several.
class MovementTurn : public RouteWalkFixture
{
protected:

    // The walker faces `yaw` degrees, standing still.
    static void Face(const Walker& walker, float yaw)
    {
        // The same yaw goes to the entity, to the interpolator and, as a sign, to the facing side.
        // Setting the entity alone would leave the movement with its earlier yaw and side, and a
        // later request could then count as the side already faced.
        Vector rotation = walker.entity->GetGlobalRotation();
        rotation.z = yaw;
        walker.entity->SetGlobalRotation(rotation);
        Access::yawInterpolator(*walker.movement).SetCurrentValue(yaw);
        // The sign is that of the x part of the facing: yaw 0 has cosine 1 and gives 1, yaw 180
        // has cosine -1 and gives -1.
        Access::facingSign(*walker.movement) = std::cos(yaw * 3.14159265f / 180.0f) >= 0.0f ? 1 : -1;
    }

    // Looks at the newest root animation because an older one may still be on the body when a turn
    // starts its own. The answer is null for an entity without a body.
    static BaseAnimation* PlayingOn(const Walker& walker)
    {
        MeshEntity* body = walker.entity->GetCollidableChild();
        return body != nullptr ? NewestRootAnimation(*body) : nullptr;
    }
    static std::string PlayingName(const Walker& walker)
    {
        // A dynamic_cast of null gives null, so a missing body, a body playing nothing and an
        // animation of another type all end in an empty name. A comparison with a clip name then
        // fails plainly, with no null to follow.
        auto* animation = dynamic_cast<XSIAnimation*>(PlayingOn(walker));
        return animation != nullptr ? std::string(animation->GetName().c_str()) : std::string();
    }
    // Asks the movement for its own speed, so the expected walk ramp follows the dweller's data
    // and no speed has to be written into the table.
    static float Speed(const Walker& walker, i32 locomotion)
    {
        return Access::GetLocomotionSpeed(*walker.movement, locomotion);
    }
};

// How the walker stands and what lies ahead when it is asked to turn
// round towards -x, facing +x.
struct TurnSetUp
{
    // The defaults are the case "walking on": already moving, at a walk, with an open way and
    // plain links. A case in the table therefore names just the fields in which it differs, and
    // changing a default here changes the cases that leave it alone.
    bool standingStart = false;
    i32 locomotion = DravonLocomotion::Walk;
    i32 goToMode = TurnMode::WALK;
    i32 previousGoToMode = TurnMode::WALK;
    // Route over U[first] down to U[last]; the walker stands on U[first]
    // and walks towards the second point.
    i32 first = 8;
    // With 8 and 3 the route has the six points U8 to U3. A case that sets 6 here gets the three
    // points U8, U7 and U6, which is how the table brings the end of the route close.
    i32 last = 3;
    i32 plainPoints = 5;
    // 3 or more: the way ahead is open (with the travel in line: straight).
    i32 walkableSteps = 3;
    i32 linkAhead = DRAVON_LINKKIND_SIMPLE;
    i32 linkBefore = DRAVON_LINKKIND_SIMPLE;
    // Written into the route's second point, the one being walked to, after the route has been
    // laid.
    float remainingLength = 0.0f;
    // The x of the node the look-ahead reached.
    float aheadNodeX = 5.0f;
};

// The speed ramp a turn leaves: as it was, stopped, or at the walk speed.
enum class TurnRamp
{
    // Tested with a marker value put into the ramp before the call, so a ramp that was rewritten
    // cannot pass as one that was left alone.
    Kept,
    Stopped,
    Walk,
};

// What the turn leaves.
struct TurnOutcome
{
    // These defaults describe a turn to the right in place: a clip played once, a blended yaw, an
    // untouched ramp and walking afterwards. The cases state their departures from it.
    bool result = true;
    i32 state = TurnState::Walk;
    const char* animation = "idle-turn-right";
    // Compared twice, with the movement's pending turn event and with the Id of the playing
    // animation, because the end of the clip can be matched to the turn only if both carry the
    // same number. In the table 65569 goes with the turn in place and 65570 with the two running
    // clips.
    u32 eventId = 65569;
    bool looping = false;
    // Where the yaw blend goes; the entity's yaw (0) when it is held.
    float endYaw = 0.0f;
    // False for the running clips. They drive position and rotation themselves, so a yaw blend
    // beside them would turn the walker twice.
    bool yawBlends = true;
    TurnRamp ramp = TurnRamp::Kept;
    i32 goToModeAfter = TurnMode::WALK;
    // The mode that was replaced when a run is lowered to a walk for the turn; -1 means that
    // nothing was put aside.
    i32 savedGoToMode = -1;
};

} // namespace

// ---- The decision ----

TEST_F(MovementTurn, TheTurnDependsOnHowTheWalkerMovesAndWhatLiesAhead)
{
    // The plain rotation to -x: the short way from 0, or the long way
    // round after a turn animation played while moving (a turn of more
    // than 145 degrees counts as a climb's turn).
    const float shortWay = 180.0f - kFacingOffsetYaw;
    // Both ways end at the same facing: 180 - 5.71 = 174.29, and 174.29 - 360 = -185.71. The sign
    // is what tells a turn through the left from one through the right, so the two must not be
    // compared modulo 360.
    const float longWay = shortWay - 360.0f;
    // Starts from the defaults and lets the case change them, which keeps a row down to its
    // differences. The parameter is generic so that a lambda can be passed straight in.
    const auto setUp = [](auto&& change)
    {
        TurnSetUp s;
        change(s);
        return s;
    };
    const auto outcome = [](auto&& change)
    {
        TurnOutcome o;
        change(o);
        return o;
    };
    // The first four rows start from a standstill, where a turn in place takes the short way. The
    // rest are already moving, and there a turn in place takes the long way.
    const struct
    {
        const char* what;
        TurnSetUp in;
        TurnOutcome out;
    } cases[] = {
        {"from a standstill walking, straight", setUp([](TurnSetUp& s) { s.standingStart = true; }),
         outcome(
             [&](TurnOutcome& o)
             {
                 o.endYaw = shortWay;
                 o.ramp = TurnRamp::Walk;
             })},
        {"from a standstill walking into a narrow way",
         setUp(
             [](TurnSetUp& s)
             {
                 s.standingStart = true;
                 // One walkable step instead of three is the sole difference from the row above,
                 // and it changes the ramp from the walk speed to a stop.
                 s.walkableSteps = 1;
             }),
         outcome(
             [&](TurnOutcome& o)
             {
                 o.endYaw = shortWay;
                 o.ramp = TurnRamp::Stopped;
             })},
        {"from a standstill running with room: the running turn",
         setUp(
             [](TurnSetUp& s)
             {
                 s.standingStart = true;
                 s.locomotion = DravonLocomotion::Run;
                 s.goToMode = TurnMode::RUN;
                 // This row and the next differ in their input by this number alone: with the node
                 // ahead at x = 3 there is room for the running turn, with it at x = 6 there is
                 // not.
                 s.aheadNodeX = 3.0f;
             }),
         outcome(
             [](TurnOutcome& o)
             {
                 o.state = TurnState::RunStartTurn;
                 o.animation = "Walk-turn-run";
                 o.eventId = 65570;
                 o.yawBlends = false;
                 o.goToModeAfter = TurnMode::RUN;
             })},
        {"from a standstill running without room: in place at the walk speed",
         setUp(
             [](TurnSetUp& s)
             {
                 s.standingStart = true;
                 s.locomotion = DravonLocomotion::Run;
                 s.goToMode = TurnMode::RUN;
                 s.aheadNodeX = 6.0f;
             }),
         outcome(
             [&](TurnOutcome& o)
             {
                 o.endYaw = shortWay;
                 o.ramp = TurnRamp::Walk;
                 // The mode stays RUN and nothing is saved, although the ramp starts at the walk
                 // speed. That differs from the moving runners further down, whose mode itself is
                 // lowered to WALK.
                 o.goToModeAfter = TurnMode::RUN;
             })},
        {"walking on", setUp([](TurnSetUp&) {}),
         outcome(
             [&](TurnOutcome& o)
             {
                 o.looping = true;
                 o.endYaw = longWay;
             })},
        {"walking on onto stairs after stairs: a run start, played once",
         setUp(
             [](TurnSetUp& s)
             {
                 // Stairs on both sides of the point change the state to RunStart while the clip
                 // stays the turn in place. It must not loop, and its shorter attack time is
                 // checked after the call.
                 s.linkAhead = DRAVON_LINKKIND_STAIRS;
                 s.linkBefore = DRAVON_LINKKIND_STAIRS;
             }),
         outcome(
             [&](TurnOutcome& o)
             {
                 o.state = TurnState::RunStart;
                 o.endYaw = longWay;
             })},
        {"running on with room behind: the run turn",
         setUp(
             [](TurnSetUp& s)
             {
                 s.locomotion = DravonLocomotion::Run;
                 s.goToMode = TurnMode::RUN;
                 // Having run before as well as now is what picks "Run-turn". The row "with a long
                 // way ahead" leaves the previous mode at WALK and gets "Walk-turn-run" on the
                 // same route.
                 s.previousGoToMode = TurnMode::RUN;
             }),
         outcome(
             [](TurnOutcome& o)
             {
                 o.state = TurnState::RunStart;
                 o.animation = "Run-turn";
                 o.eventId = 65570;
                 o.yawBlends = false;
                 o.goToModeAfter = TurnMode::RUN;
             })},
        {"running on close to the end with length left: the running turn",
         setUp(
             [](TurnSetUp& s)
             {
                 s.locomotion = DravonLocomotion::Run;
                 s.goToMode = TurnMode::RUN;
                 s.previousGoToMode = TurnMode::RUN;
                 s.last = 6;
                 s.plainPoints = 4;
                 // A short route alone does not forbid the running turn: with four plain points
                 // and 3 units of length left it is still played. The next row has the same three
                 // points but two plain points and no length, and has to walk.
                 s.remainingLength = 3.0f;
             }),
         outcome(
             [](TurnOutcome& o)
             {
                 o.state = TurnState::RunStartTurn;
                 o.animation = "Walk-turn-run";
                 o.eventId = 65570;
                 o.yawBlends = false;
                 o.goToModeAfter = TurnMode::RUN;
             })},
        {"running on close to the end: walked, in place",
         setUp(
             [](TurnSetUp& s)
             {
                 s.locomotion = DravonLocomotion::Run;
                 s.goToMode = TurnMode::RUN;
                 s.previousGoToMode = TurnMode::RUN;
                 s.last = 6;
                 s.plainPoints = 2;
             }),
         outcome(
             [&](TurnOutcome& o)
             {
                 o.endYaw = longWay;
                 o.ramp = TurnRamp::Walk;
                 // The run is put aside as the saved mode while the current mode falls to the
                 // default WALK, and the check after the call also wants the locomotion lowered
                 // with it.
                 o.savedGoToMode = TurnMode::RUN;
             })},
        {"running after a walk with few points left: walked, in place",
         setUp(
             [](TurnSetUp& s)
             {
                 s.locomotion = DravonLocomotion::Run;
                 s.goToMode = TurnMode::RUN;
                 s.last = 6;
             }),
         outcome(
             [&](TurnOutcome& o)
             {
                 // The clip loops here but not in the row above, where just two plain points are
                 // left. Both are lowered to a walk, so looping has to be judged apart from the
                 // mode.
                 o.looping = true;
                 o.endYaw = longWay;
                 o.ramp = TurnRamp::Walk;
                 o.savedGoToMode = TurnMode::RUN;
             })},
        {"running after a walk with a long way ahead: the running turn",
         setUp(
             [](TurnSetUp& s)
             {
                 s.locomotion = DravonLocomotion::Run;
                 s.goToMode = TurnMode::RUN;
             }),
         outcome(
             [](TurnOutcome& o)
             {
                 o.state = TurnState::RunStartTurn;
                 o.animation = "Walk-turn-run";
                 o.eventId = 65570;
                 o.yawBlends = false;
                 o.goToModeAfter = TurnMode::RUN;
             })},
        {"running into a narrow way: walked, in place, stopped",
         setUp(
             [](TurnSetUp& s)
             {
                 s.locomotion = DravonLocomotion::Run;
                 s.goToMode = TurnMode::RUN;
                 s.previousGoToMode = TurnMode::RUN;
                 // A narrow way outweighs everything that speaks for the run turn: with three
                 // walkable steps this same input is the row "with room behind".
                 s.walkableSteps = 1;
             }),
         outcome(
             [&](TurnOutcome& o)
             {
                 o.looping = true;
                 o.endYaw = longWay;
                 o.ramp = TurnRamp::Stopped;
                 o.savedGoToMode = TurnMode::RUN;
             })},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new walker for each case, because BeginTurn leaves a clip, a blend, a side and a saved
        // mode behind that would otherwise leak into the next row.
        const Walker walker = SpawnAtNode(U[c.in.first]);
        ASSERT_NE(walker.movement, nullptr);
        Movement& movement = *walker.movement;
        Face(walker, 0.0f);
        std::vector<i32> nodes;
        // Counts down, so the route leads towards -x while the walker faces +x. Case 8 to 6 lays
        // U8, U7, U6.
        for (i32 x = c.in.first; x >= c.in.last; --x)
            nodes.push_back(U[x]);
        LayRoute(walker, nodes);
        Access::route(movement)[1].RemainingLength = c.in.remainingLength;
        // The walker stands on point 0 and heads for point 1, so the route has to have at least
        // two points.
        Access::routeIndex(movement) = 1;
        Access::SetMovementState(movement, TurnState::Walk);
        Access::SetLocomotion(movement, c.in.locomotion);
        Access::goToMode(movement) = c.in.goToMode;
        Access::previousGoToMode(movement) = c.in.previousGoToMode;
        Access::standingStart(movement) = c.in.standingStart;
        Access::aheadPlainPoints(movement) = c.in.plainPoints;
        Access::aheadWalkableSteps(movement) = c.in.walkableSteps;
        Access::aheadLinkType(movement) = c.in.linkAhead;
        Access::aheadPreviousLinkType(movement) = c.in.linkBefore;
        Access::aheadNextLinkType(movement) = DRAVON_LINKKIND_SIMPLE;
        Access::aheadNode(movement).Position[0] = c.in.aheadNodeX;
        Access::facingDirection(movement) = Vector(1.0f, 0.0f, 0.0f, 0.0f);
        // Clears the last animation event, so that no earlier clip can be taken for the end of the
        // turn.
        Access::animationEvents(movement).SetLastEvent(0);
        // A ramp value no case sets: a kept ramp shows.
        const float keptRamp = 0.77f;
        Access::speedInterpolator(movement).SetCurrentValue(keptRamp);

        // The last argument stays false: here the turn must come from the new side itself and not
        // from a requested check.
        const bool result = Access::BeginTurn(movement, Vector(-1.0f, 0.0f, 0.0f, 0.0f), false);

        EXPECT_EQ(result, c.out.result);
        EXPECT_EQ(Access::movementState(movement), c.out.state);
        EXPECT_EQ(Access::facingSign(movement), -1);
        EXPECT_EQ(Access::turnAnimationEvent(movement), c.out.eventId);
        // The standing start is used up by the turn, whether or not the case had set it.
        EXPECT_FALSE(Access::standingStart(movement));
        EXPECT_EQ(Access::goToMode(movement), c.out.goToModeAfter);
        EXPECT_EQ(Access::savedGoToMode(movement), c.out.savedGoToMode);
        if (c.out.savedGoToMode != -1)
            EXPECT_EQ(Access::locomotion(movement), DravonLocomotion::Walk);
        BaseAnimation* playing = PlayingOn(walker);
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(PlayingName(walker), c.out.animation);
        const AnimationParams& params = playing->GetParams();
        EXPECT_EQ(params.Id, static_cast<i32>(c.out.eventId));
        EXPECT_EQ((params.Flags & ANIMFLAG_LOOP) != 0, c.out.looping);
        // The event number is enough to tell the two running clips from the turn in place, and the
        // checks below hang on it: drive flags, outside rotation and attack time belong to the
        // clip that moves the walker itself.
        const bool running = c.out.eventId == 65570;
        EXPECT_EQ((params.Flags & (ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE)) != 0, running);
        EXPECT_EQ(Access::rotationSetExternally(movement), running);
        if (running)
            EXPECT_FLOAT_EQ(params.AttackTime, 0.5f);
        else if (c.in.linkAhead == DRAVON_LINKKIND_STAIRS && !c.in.standingStart)
            EXPECT_FLOAT_EQ(params.AttackTime, 0.1f);
        // After a turn towards the right the walk starts mid-cycle.
        if (!running)
            EXPECT_FLOAT_EQ(Access::walkAnimationStartPhase(movement), 0.5f);

        const InterpolatedFloat& yaw = Access::yawInterpolator(movement);
        EXPECT_EQ(yaw.IsActive(), c.out.yawBlends);
        // The flag has to go with the blend. A running clip leaves both off, since its own
        // rotation is followed instead.
        EXPECT_EQ(Access::turnAnimationActive(movement), c.out.yawBlends);
        if (c.out.yawBlends)
        {
            EXPECT_NEAR(yaw.GetTo(), c.out.endYaw, 1e-3f);
            EXPECT_NEAR(yaw.GetDuration(), kTurnInPlaceLength, 1e-4f);
            EXPECT_EQ(yaw.GetKind(), static_cast<u32>(INTERPOLATION_SINE));
        }
        else
        {
            // With the clip driving the rotation the yaw stays where Face put it, at 0, right
            // after the call.
            EXPECT_NEAR(yaw.GetCurrentValue(), 0.0f, 1e-3f);
        }

        // Begins as the marker, so a case with TurnRamp::Kept needs no branch of its own.
        float ramp = keptRamp;
        if (c.out.ramp == TurnRamp::Stopped)
            ramp = 0.0f;
        else if (c.out.ramp == TurnRamp::Walk)
            ramp = Speed(walker, DravonLocomotion::Walk);
        EXPECT_FLOAT_EQ(Access::speedInterpolator(movement).GetCurrentValue(), ramp);
    }
}

// Goes through the requests that must not turn and the two ways to insist, on one walker. The
// steps build on each other: the side reached in the second part is the "same side" of the third.
TEST_F(MovementTurn, OnlyANewSideOrACheckTurnsAndAClimbBetweenPointsNever)
{
    const Walker walker = SpawnAtNode(U[8]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    Face(walker, 0.0f);
    Access::SetLocomotion(movement, DravonLocomotion::Walk);
    Access::SetMovementState(movement, TurnState::Walk);
    const Vector up(0.0f, 0.0f, 1.0f, 0.0f);

    // Straight up between the ladder's points (4 apart in height): no turn.
    LayRoute(walker, {G[2], U[2]});
    Access::routeIndex(movement) = 0;
    // The check is asked for here and still gives no turn, so a climb between points outweighs it.
    // Event and side must stay as they were.
    EXPECT_FALSE(Access::BeginTurn(movement, up, true));
    EXPECT_EQ(Access::turnAnimationEvent(movement), 0u);
    EXPECT_EQ(Access::facingSign(movement), 1);

    // Straight up between level points: the side is the next point's.
    LayRoute(walker, {U[8], U[7]});
    // The direction has no x part to give a side, so it is taken from the route: from U8 to U7 x
    // falls, which gives -1.
    EXPECT_TRUE(Access::BeginTurn(movement, up, false));
    EXPECT_EQ(Access::facingSign(movement), -1);

    // The same side again does nothing, unless forced or asked to check.
    Access::turnAnimationEvent(movement) = 0;
    // The turn just made left its event, flag and blend behind. They are cleared so that the next
    // call can be seen to do nothing; setting a current value also ends the running blend.
    Access::turnAnimationActive(movement) = false;
    Access::yawInterpolator(movement).SetCurrentValue(0.0f);
    const Vector back(-1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(Access::BeginTurn(movement, back, false));
    EXPECT_EQ(Access::turnAnimationEvent(movement), 0u);
    EXPECT_FALSE(Access::yawInterpolator(movement).IsActive());
    // The flag works once: the forced turn takes it back. The last call gets the same effect
    // through its argument, without the flag.
    Access::forceTurnCheck(movement) = true;
    EXPECT_TRUE(Access::BeginTurn(movement, back, false));
    EXPECT_FALSE(Access::forceTurnCheck(movement));
    EXPECT_EQ(Access::turnAnimationEvent(movement), 65569u);
    Access::yawInterpolator(movement).SetCurrentValue(0.0f);
    EXPECT_TRUE(Access::BeginTurn(movement, back, true));
}

// Turns from -x to +x, the mirror of the table's cases, once for each input device. The blend and
// the clip must be stretched by the same factor or the body would stop turning before or after its
// animation.
TEST_F(MovementTurn, ThePlainRotationEndsJustOffTheAxisAndTheGamepadSlowsItAndTheAnimation)
{
    const float gamepad = GetDravonMainParams().m_gamepadRotationTimeMultiplier;
    for (const bool pad : {false, true})
    {
        SCOPED_TRACE(pad ? "gamepad" : "mouse");
        const Walker walker = SpawnAtNode(U[4]);
        ASSERT_NE(walker.movement, nullptr);
        Movement& movement = *walker.movement;
        // At 180 the facing side is -1, so the request towards +x below is a new side and turns
        // without being forced.
        Face(walker, 180.0f);
        LayRoute(walker, {U[4], U[5], U[6], U[7], U[8]});
        Access::routeIndex(movement) = 1;
        Access::SetLocomotion(movement, DravonLocomotion::Walk);
        Access::SetMovementState(movement, TurnState::Walk);
        Access::standingStart(movement) = true;
        Access::gamepadRequest(movement) = pad;
        Access::aheadWalkableSteps(movement) = 3;
        Access::facingDirection(movement) = Vector(-1.0f, 0.0f, 0.0f, 0.0f);

        EXPECT_TRUE(Access::BeginTurn(movement, Vector(1.0f, 0.0f, 0.0f, 0.0f), false));
        EXPECT_EQ(Access::facingSign(movement), 1);
        EXPECT_EQ(PlayingName(walker), "idle-turn-left");
        // Facing +x the rotation ends at about 5.7 degrees, not 0.
        const InterpolatedFloat& yaw = Access::yawInterpolator(movement);
        EXPECT_NEAR(yaw.GetTo(), kFacingOffsetYaw, 1e-3f);
        const float multiplier = pad ? gamepad : 1.0f;
        // Time is multiplied and clip speed divided by the same number. With a multiplier of 1.5,
        // say, the blend would take 0.9 s and the clip would run at 0.67 of its speed, so both end
        // together.
        EXPECT_NEAR(yaw.GetDuration(), kTurnInPlaceLength * multiplier, 1e-4f);
        EXPECT_NEAR(PlayingOn(walker)->GetParams().SpeedMultiplier, 1.0f / multiplier, 1e-5f);
        // A left turn starts the walk at its beginning.
        EXPECT_FLOAT_EQ(Access::walkAnimationStartPhase(movement), 0.0f);
    }
}

// Moves the next point off in y after the route is laid. The call then answers false although a
// yaw blend is under way, so the result alone does not tell whether the walker is turning.
TEST_F(MovementTurn, OffTheWalkingPlaneTheYawTurnsToTheTravelAndTheWalkKeepsTheRotation)
{
    const Walker walker = SpawnAtNode(U[8]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    Face(walker, 0.0f);
    LayRoute(walker, {U[8], U[7], U[6]});
    Access::route(movement)[1].Position.y = 0.5f;
    Access::routeIndex(movement) = 1;
    Access::SetLocomotion(movement, DravonLocomotion::Walk);
    Access::SetMovementState(movement, TurnState::Walk);
    // Any value but 0 would do: the ramp has to be seen to drop to 0.
    Access::speedInterpolator(movement).SetCurrentValue(1.0f);

    EXPECT_FALSE(Access::BeginTurn(movement, Vector(-1.0f, 0.0f, 0.0f, 0.0f), false));
    const InterpolatedFloat& yaw = Access::yawInterpolator(movement);
    EXPECT_TRUE(yaw.IsActive());
    // Exactly 180, the angle of the travel itself, without the 5.71 degrees by which the plain
    // rotation stays off the axis.
    EXPECT_NEAR(yaw.GetTo(), 180.0f, 1e-3f);
    EXPECT_TRUE(Access::turnAnimationActive(movement));
    EXPECT_FLOAT_EQ(Access::speedInterpolator(movement).GetCurrentValue(), 0.0f);
}

// Runs with and without the tag, because the line has to be absent for other characters as much as
// present for this one.
TEST_F(MovementTurn, ACharacterTaggedForItLogsTheCrossProductOfEachTurn)
{
    for (const bool tagged : {false, true})
    {
        SCOPED_TRACE(tagged ? "tagged" : "untagged");
        const Walker walker = SpawnAtNode(U[8]);
        ASSERT_NE(walker.movement, nullptr);
        if (tagged)
            walker.entity->AddTag(NameString("DebugBeginTurn"));
        Face(walker, 0.0f);
        LayRoute(walker, {U[8], U[7], U[6]});
        Access::routeIndex(*walker.movement) = 1;
        Access::SetLocomotion(*walker.movement, DravonLocomotion::Walk);
        // Slanted so that the cross product is not 0. With the travel (-1, 0) it is 0.6 * 0 - 0.8
        // * (-1) = 0.8, logged as 0.80; facing straight along x would give 0.
        Access::facingDirection(*walker.movement) = Vector(0.6f, 0.8f, 0.0f, 0.0f);
        // Emptied after the set-up, so a match can come from this call alone.
        m_log.Clear();
        Access::BeginTurn(*walker.movement, Vector(-1.0f, 0.0f, 0.0f, 0.0f), false);
        EXPECT_EQ(m_log.Contains("BeginTurn: cross: 0.80"), tagged) << m_log.All();
    }
}

// ---- Turning while following a route ----

namespace
{
// Adds a frame loop and a record of what the walker showed. The record grows for the length of a
// test, over several walks too, so Showed and Played answer for the whole test and not for the
// latest walk.
class MovementTurnAlongTheRoute : public MovementTurn
{
protected:
    // Starts before the first point, at index -1, in the state that begins a route. The route must
    // have been laid before.
    static void Follow(const Walker& walker, i32 mode)
    {
        Movement& movement = *walker.movement;
        Access::routeIndex(movement) = -1;
        Access::goToMode(movement) = mode;
        Access::isFollowingRoute(movement) = true;
        Access::SetMovementState(movement, TurnState::RouteStart);
    }
    // One frame with the bodies animated (so that animations end); what
    // the walker shows is recorded.
    void StepAnimated(const Walker& walker)
    {
        // The clock moves first, then the body, then the movement, so an animation that ends in
        // this frame is already over when the state asks for it. Recording comes last: a state
        // entered and left within one frame is not seen.
        Advance(kFrame);
        if (MeshEntity* body = walker.entity->GetCollidableChild())
            body->Animate();
        Access::UpdateMovement(*walker.movement, 0.0f);
        m_states.push_back(StateOf(walker));
        m_animations.push_back(PlayingName(walker));
    }
    // Frames until the walker has left its route, at most `maxFrames`.
    bool WalkUntilDone(const Walker& walker, i32 maxFrames = 900)
    {
        for (i32 frame = 0; frame < maxFrames; ++frame)
        {
            StepAnimated(walker);
            // Looked at after a step, not before, since Follow itself starts at -1 and that would
            // count as done. An index past the last point also ends the walk; running out of
            // frames gives false.
            const i32 index = RouteIndexOf(walker);
            if (index < 0 || index >= RouteOf(walker).Size())
                return true;
        }
        return false;
    }
    bool Showed(i32 state) const
    {
        return std::find(m_states.begin(), m_states.end(), state) != m_states.end();
    }
    bool Played(const std::string& name) const
    {
        return std::find(m_animations.begin(), m_animations.end(), name) != m_animations.end();
    }

    std::vector<i32> m_states;
    std::vector<std::string> m_animations;
};
} // namespace

TEST_F(MovementTurnAlongTheRoute, AWalkerFacingAwayTurnsInPlaceAndWalksToTheEndFacingTheWay)
{
    const Walker walker = SpawnAtNode(U[8]);
    ASSERT_NE(walker.movement, nullptr);
    Face(walker, 0.0f);
    LayRoute(walker, {U[8], U[7], U[6], U[5], U[4]});
    Follow(walker, TurnMode::WALK);
    ASSERT_TRUE(WalkUntilDone(walker));
    EXPECT_TRUE(Played("idle-turn-right"));
    EXPECT_NEAR(walker.entity->GetGlobalPosition().x, PositionOf(U[4]).x, 0.01f);
    // Brings the yaw into -180 to 180, so either way round passes: -185.71 becomes 174.29. The
    // limit of 150 leaves room for the offset from the axis.
    const float yaw = std::remainder(walker.entity->GetGlobalRotation().z, 360.0f);
    EXPECT_GT(std::fabs(yaw), 150.0f);
}

// Set by hand into the middle of a run, since Follow would begin with the route's start. The
// previous mode must be RUN too, or the turn would be "Walk-turn-run".
TEST_F(MovementTurnAlongTheRoute, ARunnerTurningRoundPlaysTheRunTurnOnceAndRunsOn)
{
    // A running turn ends the state that waits for it: played looping it
    // would hold the runner there for ever.
    const Walker walker = SpawnAtNode(U[6]);
    ASSERT_NE(walker.movement, nullptr);
    Movement& movement = *walker.movement;
    Face(walker, 0.0f);
    LayRoute(walker, {U[6], U[5], U[4], U[3], U[2]});
    Access::routeIndex(movement) = 1;
    Access::goToMode(movement) = TurnMode::RUN;
    Access::previousGoToMode(movement) = TurnMode::RUN;
    Access::SetLocomotion(movement, DravonLocomotion::Run);
    Access::SetMovementState(movement, TurnState::Walk);
    // The curve is made to begin where the runner stands, with its parameter at 0, so the first
    // step does not start from a stale point.
    Access::curvePoints(movement)[1] = walker.entity->GetGlobalPosition();
    Access::curveParameter(movement) = 0.0f;
    Access::isFollowingRoute(movement) = true;
    Access::animationEvents(movement).SetLastEvent(0);
    StepAnimated(walker);
    ASSERT_EQ(StateOf(walker), TurnState::RunStart);
    EXPECT_EQ(PlayingName(walker), "Run-turn");
    ASSERT_TRUE(WalkUntilDone(walker));
    // The Walk set above is not in the record, because the first entry was taken after the update
    // and is RunStart. Finding Walk here proves that the turn was left again.
    EXPECT_TRUE(Showed(TurnState::Walk));
    EXPECT_NEAR(walker.entity->GetGlobalPosition().x, PositionOf(U[2]).x, 0.05f);
}

TEST_F(MovementTurnAlongTheRoute, AWalkerLooksAndSeesTheWayItWalksThereAndBack)
{
    // The yaw is the entity's turn about the height axis and the body's
    // look follows it: after each walk the eye looks along the travel and
    // the sight cone, laid flat, has that direction.
    DravonSensorConfig sight;
    sight.m_sightAngle = 90.0f;
    const Walker walker = SpawnAtNode(U[8]);
    ASSERT_NE(walker.movement, nullptr);
    const auto expectLooking = [&](float side, const char* when)
    {
        Vector eye(0.0f, 0.0f, 0.0f, 0.0f);
        walker.entity->GetEyeDirection(eye);
        // Multiplying by the side lets one limit serve both directions. For a unit vector 0.99
        // allows about 8 degrees, and the 5.71 degrees of the plain rotation give 0.995, which
        // passes.
        EXPECT_GT(eye.x * side, 0.99f) << when << ": eye (" << eye.x << ", " << eye.y << ", " << eye.z << ")";
        const DravonSensorView view = MakeSensorView(*walker.entity, sight);
        EXPECT_GT(view.look.x * side, 0.99f) << when << ": look (" << view.look.x << ", " << view.look.z << ")";
    };
    expectLooking(1.0f, "placed unturned");

    LayRoute(walker, {U[8], U[7], U[6], U[5], U[4]});
    Follow(walker, TurnMode::WALK);
    ASSERT_TRUE(WalkUntilDone(walker));
    expectLooking(-1.0f, "after the walk west");

    // The second route begins where the first ended, with the walker still facing west, so this
    // walk needs a turn as well.
    LayRoute(walker, {U[4], U[5], U[6], U[7], U[8]});
    Follow(walker, TurnMode::WALK);
    ASSERT_TRUE(WalkUntilDone(walker));
    expectLooking(1.0f, "after the walk back east");
}
