/*
 * Checks how a character's movement turns a route of graph nodes into steps, speeds, animations
 * and breath, by setting up a precise situation and comparing the outcome with values worked out
 * from the configuration. The first fixture writes the movement's own state through Access and
 * runs single slices of the current state, while the derived one at the end runs whole frames and
 * records what each frame showed. Time comes from two sources that must not be mixed up: Slice
 * hands seconds straight to the state, and Advance moves the clock that the interpolators and the
 * frame update read. Placement, facing and route have to be set before a walk is started, because
 * the start copies the position the walker has at that moment.
 */
#include "game/movement/RouteWalkFixture.h"

#include "game/characters/DravonWalkerConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonWinterConfig.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonGoToMode.h"
#include "game/movement/DravonMovementState.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/XSIAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

// Walking a route on the two-storey graph with dwellers of the sample data:
// the reach of a route point, the walk along the curve, the speed ramp, the
// locomotion animations and their blends, run starts and run stops,
// entrance points, the slope modes and the cold breath. Routes are laid by
// hand on the graph's nodes, so that each case starts where it means to.

namespace
{
namespace WalkingState = DravonMovementState;
namespace Mode = DravonGoToMode;

// The helpers are static where they need nothing but the walker, so a test can drive several
// walkers without shared state between them. A walking test calls Spawn, Face, LayRoute and
// StartWalking in that order and then Slice; tests of a single decision skip StartWalking and
// write the fields that decision reads.
class RouteWalking : public RouteWalkFixture
{
protected:
    void TearDown() override
    {
        // The focus is kept by the game delegate and not by this fixture, so a walker focused in
        // one test would stay focused in the next. It is cleared before the base class tears down,
        // while the focused entity is still the fixture's own.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        RouteWalkFixture::TearDown();
    }

    // A walker on `node`, failing the test without one.
    Walker Spawn(i32 node)
    {
        // A fatal assertion cannot be used in a function that returns a value, so a failed spawn
        // is recorded here and the test carries on. A test that then dereferences the missing
        // movement will crash after this message, which makes this the first failure to look at.
        Walker walker = SpawnAtNode(node);
        EXPECT_NE(walker.movement, nullptr);
        return walker;
    }


    // The walker faces `yaw` degrees (the yaw standing still there).
    static void Face(const Walker& walker, float yaw)
    {
        // Only z is replaced, so pitch and roll keep what the spawn gave them. The interpolator
        // gets the same yaw as the entity: if the two disagreed, the walk would start its turn
        // from an angle the walker does not show.
        Vector rotation = walker.entity->GetGlobalRotation();
        rotation.z = yaw;
        walker.entity->SetGlobalRotation(rotation);
        Access::yawInterpolator(*walker.movement).SetCurrentValue(yaw);
    }
    static void PlaceAt(const Walker& walker, const Vector& position)
    {
        // The fourth component is forced to 1, so that a position computed from differences, whose
        // w may have become 0, can be passed in as well.
        walker.entity->SetGlobalPosition(Vector(position.x, position.y, position.z, 1.0f));
    }

    // The walker walks (state Walk) from where it stands towards route
    // point `routeIndex`, as a link start leaves it: the curve begins at
    // its position, from a standstill.
    static void StartWalking(const Walker& walker, i32 routeIndex, i32 mode = Mode::WALK,
                             i32 locomotion = DravonLocomotion::Walk)
    {
        // The order matters where a setter may look at fields written earlier, so index and mode
        // come before the state and the locomotion. Of the four curve points just the second, the
        // start of the stretch, is written; the first slice fills in the neighbours from the
        // route.
        Movement& movement = *walker.movement;
        Access::routeIndex(movement) = routeIndex;
        Access::goToMode(movement) = mode;
        Access::SetMovementState(movement, WalkingState::Walk);
        Access::SetLocomotion(movement, locomotion);
        Access::curvePoints(movement)[1] = walker.entity->GetGlobalPosition();
        Access::curveParameter(movement) = 0.0f;
        // A standing start makes a walk take its full speed at once, so the first slice already
        // covers speed times seconds. Tests of the ramp overwrite this flag after the call.
        Access::standingStart(movement) = true;
    }

    // One slice of the walker's state, `seconds` long; answers the
    // leftover time.
    static float Slice(const Walker& walker, float seconds)
    {
        // The clock does not move here. A ramp or a turn begun in one slice is therefore at the
        // same point in the next one, unless the test calls Advance in between.
        return Access::ExecuteState(*walker.movement, seconds);
    }

    // The newest playing animation on the walker's body.
    static BaseAnimation* PlayingOn(const Walker& walker)
    {
        // Without a body there is nothing to animate and the answer is null. Tests that compare
        // this pointer before and after a step use it to tell a continued animation from a
        // restarted one.
        MeshEntity* body = walker.entity->GetCollidableChild();
        return body != nullptr ? NewestRootAnimation(*body) : nullptr;
    }
    static std::string PlayingName(const Walker& walker)
    {
        // The cast gives null both for no animation and for an animation of another type, so an
        // empty name covers both cases. Tests that need to tell them apart assert on PlayingOn
        // first.
        auto* animation = dynamic_cast<XSIAnimation*>(PlayingOn(walker));
        return animation != nullptr ? std::string(animation->GetName().c_str()) : std::string();
    }

    static float WalkSpeed(const Walker& walker)
    {
        // The speed is asked of the movement itself, so the expectations follow the sample data
        // instead of repeating its numbers.
        return Access::GetLocomotionSpeed(*walker.movement, DravonLocomotion::Walk);
    }
    static float RunSpeed(const Walker& walker)
    {
        return Access::GetLocomotionSpeed(*walker.movement, DravonLocomotion::Run);
    }
};

// Restores the winter configuration's cold-breath values a test changes.
class ScopedBreathConfig
{
public:
    // The values are saved on construction, so the object has to be created before the test writes
    // its first setting.
    ScopedBreathConfig()
        : m_config(GetDravonWinterConfig()), m_frequency(m_config.m_steamFrequency),
          m_rand(m_config.m_steamRand), m_locomotionMult(m_config.m_steamFrequencyLocomotionMult),
          m_debugWinter(m_config.m_debugWinter), m_startsAt(m_config.m_winterEffectsStartsAt)
    {
    }
    // Runs on the early return of a failed ASSERT too, so a failing breath test does not change
    // the settings for the tests after it.
    ~ScopedBreathConfig()
    {
        m_config.m_steamFrequency = m_frequency;
        m_config.m_steamRand = m_rand;
        m_config.m_steamFrequencyLocomotionMult = m_locomotionMult;
        m_config.m_debugWinter = m_debugWinter;
        m_config.m_winterEffectsStartsAt = m_startsAt;
    }
    // A copy would write the saved values back a second time, possibly over changes made after the
    // first restore.
    ScopedBreathConfig(const ScopedBreathConfig&) = delete;
    ScopedBreathConfig& operator=(const ScopedBreathConfig&) = delete;

private:
    // Must stay the first member: members are initialised in the order of their declaration, and
    // the saved values below are read through this reference.
    DravonWinterConfig& m_config;
    float m_frequency;
    float m_rand;
    float m_locomotionMult;
    bool m_debugWinter;
    i32 m_startsAt;
};
} // namespace

// ---- Reaching a route point ----

TEST_F(RouteWalking, APointIsReachedCloserThanTheReachOrPassedOnTheWayToAnAction)
{
    const struct
    {
        const char* what;
        // Negative offsets put the point behind the walker, since it faces along +x at yaw 0.
        float offset;     // the point's x ahead of the walker
        i32 state;        // the walker's state
        // Set on the point after the current one; being past a point counts as reaching it just
        // when this is set.
        bool nextFlagged; // the next point leads to an action
        float yaw;        // the walker's facing
        bool reached;
    } cases[] = {
        {"exactly at the reach is still walking", 0.009f, WalkingState::Walk, false, 0.0f, false},
        {"just inside the reach", 0.0089f, WalkingState::Walk, false, 0.0f, true},
        {"on the point", 0.0f, WalkingState::Walk, false, 0.0f, true},
        {"passed while walking does not count", -0.3f, WalkingState::Walk, true, 0.0f, false},
        {"passed outside the walk before an action", -0.3f, WalkingState::RunStopSlide, true, 0.0f, true},
        {"passed outside the walk, no action next", -0.3f, WalkingState::RunStopSlide, false, 0.0f, false},
        {"ahead outside the walk before an action", 0.3f, WalkingState::RunStopSlide, true, 0.0f, false},
    };
    // The walker stands on G0 (x 0) and the point lies `offset` ahead of
    // it, so that the distances are exact.
    const Walker walker = Spawn(G[0]);
    // Two rules are told apart here. The distance rule is strict, so 0.009 is not reached while
    // 0.0089 is. The passing rule needs three things together: a state other than Walk, an action
    // at the next point, and the current point behind the walker. The last four rows each drop or
    // meet these conditions at a distance of 0.3, far outside the reach.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Laid anew for every row, because the lines below move a route point and change the flags
        // of another.
        LayRoute(walker, {G[0], G[1], G[2]});
        Dynarray<DravonRoutePoint>& route = Access::route(*walker.movement);
        route[1].Position = PositionOf(G[0]);
        route[1].Position.x += c.offset;
        route[2].Flags = c.nextFlagged ? 1 : 0;
        Access::routeIndex(*walker.movement) = 1;
        // Assigned as a plain field, not through SetMovementState, so the state is in place for
        // the question without the work of entering it.
        Access::movementState(*walker.movement) = c.state;
        PlaceAt(walker, PositionOf(G[0]));
        Face(walker, c.yaw);
        EXPECT_EQ(Access::IsRoutePointReached(*walker.movement), c.reached);
    }
    // Without a current point nothing is reached.
    Access::routeIndex(*walker.movement) = -1;
    EXPECT_FALSE(Access::IsRoutePointReached(*walker.movement));
    // The route has three points, so 3 is the first index past its end and must be refused like a
    // negative one.
    Access::routeIndex(*walker.movement) = 3;
    EXPECT_FALSE(Access::IsRoutePointReached(*walker.movement));
}

// ---- The curve ----

TEST_F(RouteWalking, TheControlledCharacterStepsOnTheFineChordsAndOthersByTheCurvesLength)
{
    // Route points evenly along x make the curve the straight line from G1
    // to G2, of length 1: a step of w moves the walker w along x, on a
    // sample of 1/499 for the character the player controls.
    const float slice = 0.1f;
    // The same walk is made twice and differs in the focus alone, which is what makes a walker the
    // controlled one.
    for (const bool controlled : {false, true})
    {
        SCOPED_TRACE(controlled);
        const Walker walker = Spawn(G[1]);
        Face(walker, 0.0f);
        // Null for the second pass, which also takes the focus off the walker of the first.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(controlled ? walker.entity : nullptr, false);
        // Four points give the stretch from G1 to G2 a neighbour on both sides. With equal spacing
        // the curve parameter equals the distance walked, which the expectations below rely on.
        LayRoute(walker, {G[0], G[1], G[2], G[3]});
        StartWalking(walker, 2);
        const float w = slice * WalkSpeed(walker);
        EXPECT_FLOAT_EQ(Slice(walker, slice), 0.0f);
        // At a walk speed of 2, for example, w is 0.2 and 0.2 x 499 is 99.8; rounded down that is
        // sample 99, so the controlled walker stops at 99 / 499 = 0.1984 while another one stops
        // at 0.2. The difference is well above the tolerance of 1e-4, so a mix-up of the two ways
        // fails.
        const float expected = controlled ? std::floor(w * 499.0f) / 499.0f : w;
        EXPECT_NEAR(walker.entity->GetGlobalPosition().x - PositionOf(G[1]).x, expected, 1e-4f);
        EXPECT_NEAR(Access::curveParameter(*walker.movement), expected, 1e-4f);
        EXPECT_FLOAT_EQ(Access::currentSpeed(*walker.movement), WalkSpeed(walker));
        EXPECT_EQ(Access::facingSign(*walker.movement), 1);

        // A slice longer than the rest of the curve ends on the point and
        // hands back the time it did not need.
        const float rest = 1.0f - Access::curveParameter(*walker.movement);
        // Has to be longer than the walk needs for the rest of the curve. At a speed of 2 about
        // 0.8 is left, which takes 0.4 s, so some 0.5 s of the 0.9 s come back.
        const float longSlice = 0.9f;
        const float leftover = Slice(walker, longSlice);
        EXPECT_NEAR(leftover, longSlice - rest / WalkSpeed(walker), 2e-3f);
        // The parameter is held at 1 and the walker does not run past the point; the time handed
        // back is what a caller can spend on the next link.
        EXPECT_FLOAT_EQ(Access::curveParameter(*walker.movement), 1.0f);
        EXPECT_NEAR(walker.entity->GetGlobalPosition().x, PositionOf(G[2]).x, 1e-4f);
    }
}

// Height and ground path are checked apart from each other, since they are computed in different
// ways from the same parameter.
TEST_F(RouteWalking, TheCurveBendsThroughTheRoutesCornersAndClimbsLinearly)
{
    // From the stairs' foot G8 up to S1: the curve runs through G7 (two
    // back) and S2 (the next point); the height rises linearly with the
    // parameter while x and y follow the spline.
    const Walker walker = Spawn(G[8]);
    Face(walker, 45.0f);
    LayRoute(walker, {G[7], G[8], S[1], S[2]});
    // Spawning already puts the walker on G8; placing it again fixes the exact position that
    // StartWalking copies as the start of the curve.
    PlaceAt(walker, PositionOf(G[8]));
    StartWalking(walker, 2);
    Slice(walker, 0.1f);
    const float t = Access::curveParameter(*walker.movement);
    // At 0 and at 1 a Catmull-Rom spline lies exactly on its end points, where the checks below
    // would hold for a straight line too. Strictly in between they tell something.
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 1.0f);
    const Vector position = walker.entity->GetGlobalPosition();
    EXPECT_NEAR(position.z, PositionOf(G[8]).z + t * (PositionOf(S[1]).z - PositionOf(G[8]).z), 1e-4f);
    Vector spline;
    const Vector(&points)[4] = Access::curvePoints(*walker.movement);
    // The spline is worked out again from the walker's own four points, so this proves the
    // position fits the points. That the outer points come from the right route nodes is checked
    // separately below.
    spline.LoadCatmullRom(t, points[0], points[1], points[2], points[3]);
    EXPECT_NEAR(position.x, spline.x, 1e-4f);
    EXPECT_NEAR(position.y, spline.y, 1e-4f);
    EXPECT_NEAR(points[0].x, PositionOf(G[7]).x, 1e-5f);
    EXPECT_NEAR(points[3].x, PositionOf(S[2]).x, 1e-5f);
    // On the stairs the walk is slower by the stairs multiplier.
    EXPECT_EQ(Access::aheadLinkType(*walker.movement), static_cast<i32>(DRAVON_LINKKIND_STAIRS));
    // The walk started from a standstill and so took its speed without a ramp; this is why the
    // full stairs speed can be expected after a single slice.
    EXPECT_NEAR(Access::currentSpeed(*walker.movement),
                WalkSpeed(walker) * walker.movement->GetWalkerConfig().m_stairsWalkSpeedMultiplier, 1e-4f);
}

// Two things are derived when the route ends: the missing fourth point, and a first point that has
// no route point before it either, as the stretch starts at index 0.
TEST_F(RouteWalking, TheLastPointsCurveRunsStraightOnAndTheYawFollowsItsTangent)
{
    // The last point has no next one: P3 = P2 and P0 moves on by P2 - P1.
    const Walker walker = Spawn(G[3]);
    // Faces a quarter turn away from the way it will walk, so that there is a turn to measure.
    Face(walker, 90.0f);
    LayRoute(walker, {G[3], G[2]});
    StartWalking(walker, 1);
    Slice(walker, 0.1f);
    const Vector(&points)[4] = Access::curvePoints(*walker.movement);
    EXPECT_FLOAT_EQ(points[3].x, PositionOf(G[2]).x);
    // 2 x P1 - P2, moved by P2 - P1: P1 itself.
    EXPECT_FLOAT_EQ(points[0].x, PositionOf(G[3]).x);
    // With G3 at x 3 and G2 at x 2 the mirrored point is 2 x 3 - 2 = 4, and moving it by 2 - 3 =
    // -1 gives 3, the x of G3 checked above.
    EXPECT_EQ(points[0].w, 0.0f);
    EXPECT_LT(walker.entity->GetGlobalPosition().x, PositionOf(G[3]).x);
    // The sign follows the way along x: it is 1 in the walk from G1 to G2 and -1 here, where x
    // falls from 3 towards 2.
    EXPECT_EQ(Access::facingSign(*walker.movement), -1);
    // Walking towards -x the yaw turns from 90 to 180, linearly at the
    // path-turn rate of 0.5 s per 180 degrees.
    const InterpolatedFloat& yaw = Access::yawInterpolator(*walker.movement);
    // Still active because no clock time has passed since the slice that began the turn, so
    // target, duration and kind can be read before it ends.
    EXPECT_TRUE(yaw.IsActive());
    EXPECT_NEAR(yaw.GetTo(), 180.0f, 1e-3f);
    EXPECT_NEAR(yaw.GetDuration(), 0.25f, 1e-4f);
    EXPECT_EQ(yaw.GetKind(), static_cast<u32>(INTERPOLATION_LINEAR));
}

// ---- The speed ramp ----

TEST_F(RouteWalking, TheSpeedRampsOverTwoOneOrNoSecondsAndTheGamepadScalesIt)
{
    // Read from the parameters, so the expected times stay right when the multiplier is tuned.
    const float gamepad = GetDravonMainParams().m_gamepadRotationTimeMultiplier;
    const struct
    {
        const char* what;
        bool standingStart;
        i32 locomotion;
        bool gamepadRequest;
        float rampTime; // 0: the speed is taken at once
    } cases[] = {
        {"moving on", false, DravonLocomotion::Walk, false, 2.0f},
        {"moving on with the gamepad", false, DravonLocomotion::Walk, true, 2.0f * gamepad},
        {"running from a standstill", true, DravonLocomotion::Run, false, 1.0f},
        {"running from a standstill with the gamepad", true, DravonLocomotion::Run, true, gamepad},
        {"walking from a standstill", true, DravonLocomotion::Walk, false, 0.0f},
        {"slow walking from a standstill", true, DravonLocomotion::SlowWalk, false, 0.0f},
    };
    // The three lengths follow from two questions: whether the walker was standing, and whether it
    // is to run. Moving on takes 2 s whatever the request, running from a standstill takes 1 s,
    // and walking or slow walking from a standstill takes none. The gamepad multiplies the length
    // and leaves the target speed alone.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Walker walker = Spawn(G[1]);
        Face(walker, 0.0f);
        LayRoute(walker, {G[0], G[1], G[2], G[3]});
        // Walking mode: no run start or stop interferes with the ramp.
        StartWalking(walker, 2, Mode::WALK, c.locomotion);
        // Comes after StartWalking, which sets the flag to true for all rows.
        Access::standingStart(*walker.movement) = c.standingStart;
        Access::gamepadRequest(*walker.movement) = c.gamepadRequest;
        // The speed begins at 0 even in the rows that are moving on, so the ramp runs from nothing
        // to the target and its middle is half the target.
        Access::speedInterpolator(*walker.movement).SetCurrentValue(0.0f);
        Slice(walker, 0.05f);
        const InterpolatedFloat& ramp = Access::speedInterpolator(*walker.movement);
        const float target = Access::GetLocomotionSpeed(*walker.movement, c.locomotion);
        if (c.rampTime > 0.0f)
        {
            // The ramp must be looked at before the clock moves. With a target of 4 and a ramp of
            // 2 s, Advance moves it by 1 s and the next slice finds a speed of 2; the length of
            // the slice itself adds nothing to the ramp.
            EXPECT_TRUE(ramp.IsActive());
            EXPECT_FLOAT_EQ(ramp.GetDuration(), c.rampTime);
            EXPECT_FLOAT_EQ(ramp.GetTo(), target);
            // The ramp starts from standing: the first slice does not move.
            EXPECT_FLOAT_EQ(Access::currentSpeed(*walker.movement), 0.0f);
            // Half way through the ramp, half the speed.
            Advance(c.rampTime / 2.0f);
            Slice(walker, 0.01f);
            EXPECT_NEAR(Access::currentSpeed(*walker.movement), target / 2.0f, 1e-3f);
        }
        else
        {
            // No ramp may be left running here, or it would pull the speed away from the value
            // just taken.
            EXPECT_FALSE(ramp.IsActive());
            EXPECT_FLOAT_EQ(Access::currentSpeed(*walker.movement), target);
        }
    }
}

// ---- Locomotion animations ----

TEST_F(RouteWalking, EachGoToModePlaysItsLocomotionWithItsKindBitAndDriveSpeed)
{
    // One walker serves the whole table, so each row also proves that its animation becomes the
    // newest one over that of the row before.
    const Walker walker = Spawn(G[1]);
    const DravonWalkerConfig& config = walker.movement->GetWalkerConfig();
    const float walk = WalkSpeed(walker);
    const float run = RunSpeed(walker);
    const float slow = Access::GetLocomotionSpeed(*walker.movement, DravonLocomotion::SlowWalk);
    const struct
    {
        i32 mode;
        const char* name;
        i32 id;
        // A power of two of its own for each mode, so that a mask can name several kinds of
        // locomotion at once.
        u32 kindBit;
        // The up and down modes scale the level speed. Slow walking shares the multiplier of
        // walking, and running has one of its own.
        float driveSpeed;
    } cases[] = {
        {Mode::WALK, "walk", 65538, 64, walk},
        {Mode::RUN, "run", 65544, 8, run},
        {Mode::SLOWWALK, "slowwalk", 65541, 512, slow},
        {Mode::WALK_UP, "walk-up", 65539, 128, walk * config.m_stairsWalkSpeedMultiplier},
        {Mode::WALK_DOWN, "walk-down", 65540, 256, walk * config.m_stairsWalkSpeedMultiplier},
        {Mode::RUN_UP, "run-up", 65548, 16, run * config.m_stairsRunSpeedMultiplier},
        {Mode::RUN_DOWN, "run-down", 65549, 32, run * config.m_stairsRunSpeedMultiplier},
        {Mode::SLOWWALK_UP, "slowwalk-up", 65542, 1024, slow * config.m_stairsWalkSpeedMultiplier},
        {Mode::SLOWWALK_DOWN, "slowwalk-down", 65543, 2048, slow * config.m_stairsWalkSpeedMultiplier},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Access::goToMode(*walker.movement) = c.mode;
        // Set to something other than 0, so that the check at the end of the loop shows the start
        // phase was used up and will not shift a later animation.
        Access::walkAnimationStartPhase(*walker.movement) = 0.25f;
        Access::StartWalkAnimation(*walker.movement);
        BaseAnimation* playing = PlayingOn(walker);
        ASSERT_NE(playing, nullptr);
        const AnimationParams& params = playing->GetParams();
        EXPECT_EQ(PlayingName(walker), c.name);
        EXPECT_EQ(params.Id, c.id);
        EXPECT_EQ(params.CoexistMask, c.kindBit);
        EXPECT_FLOAT_EQ(params.DesiredMovementSpeed, c.driveSpeed);
        // Looping keeps the cycle going over any number of slices. The flag for ignoring the same
        // animation is what allows the walk to be requested again in every slice.
        EXPECT_NE(params.Flags & ANIMFLAG_LOOP, 0u);
        EXPECT_NE(params.Flags & ANIMFLAG_IGNORESAME, 0u);
        EXPECT_EQ(Access::walkAnimationStartPhase(*walker.movement), 0.0f);
    }
    // A mode outside the table starts nothing.
    BaseAnimation* before = PlayingOn(walker);
    // 9 stands outside the modes of the table. The pointer is compared, not the name, so a restart
    // of the last animation would be noticed as well.
    Access::goToMode(*walker.movement) = 9;
    Access::StartWalkAnimation(*walker.movement);
    EXPECT_EQ(PlayingOn(walker), before);
}

// The walk asks for its animation again in each slice. Were it restarted each time, the legs would
// stay in the first frames of the cycle.
TEST_F(RouteWalking, ARunningWalkIsNotRestartedByTheNextSlicesRequest)
{
    const Walker walker = Spawn(G[1]);
    Face(walker, 0.0f);
    LayRoute(walker, {G[0], G[1], G[2], G[3]});
    StartWalking(walker, 2);
    Slice(walker, 0.02f);
    // Kept as a pointer: a restarted walk would have the same name and id but be another object.
    BaseAnimation* walk = PlayingOn(walker);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetParams().Id, 65538);
    Slice(walker, 0.02f);
    Slice(walker, 0.02f);
    EXPECT_EQ(PlayingOn(walker), walk);
}

// The blend time is chosen from several causes, and the rows show which of them wins when more
// than one applies.
TEST_F(RouteWalking, TheBlendDependsOnTheModesBeforeAndAfterAndOnTheTurnJustPlayed)
{
    const float gamepad = GetDravonMainParams().m_gamepadRotationTimeMultiplier;
    const struct
    {
        const char* what;
        i32 mode;
        i32 previousMode;
        // The last event of the animations, 0 for none. 65569 and 65570 stand for the two turns
        // named in their rows.
        u32 lastEvent;
        i32 previousState;
        bool gamepadRequest;
        float blend;
        bool waitsForBlend;
        bool phaseSynchronised;
    } cases[] = {
        {"walk after a run", Mode::WALK, Mode::RUN, 0, WalkingState::Walk, false, 0.3f, false, true},
        {"walk after a walk", Mode::WALK, Mode::WALK, 0, WalkingState::Walk, false, 0.2f, false, true},
        {"walk up after a walk", Mode::WALK_UP, Mode::WALK, 0, WalkingState::Walk, false, 0.2f, false, true},
        {"walk out of a turn in place", Mode::WALK, Mode::RUN, 65569, WalkingState::Walk, false, 0.3f, true,
         true},
        {"walk out of a running turn", Mode::WALK, Mode::RUN, 65570, WalkingState::Walk, false, 0.2f, false,
         true},
        {"walk with the gamepad", Mode::WALK, Mode::WALK, 0, WalkingState::Walk, true, 0.2f * gamepad, false,
         true},
        {"run up after a walk", Mode::RUN_UP, Mode::WALK, 0, WalkingState::Walk, false, 0.4f, false, true},
        {"run after a walk", Mode::RUN, Mode::WALK, 0, WalkingState::Walk, false, 0.6f, false, true},
        {"run after the short run start", Mode::RUN, Mode::WALK, 0, WalkingState::RunStartAlt, false, 0.1f,
         false, true},
        {"run after a running turn start", Mode::RUN, Mode::WALK, 0, WalkingState::RunStartTurn, false, 0.5f,
         false, false},
        {"run after a run start", Mode::RUN, Mode::WALK, 0, WalkingState::RunStart, false, 0.5f, false,
         false},
        {"run with the gamepad", Mode::RUN, Mode::RUN, 0, WalkingState::Walk, true, 0.6f * gamepad, false,
         true},
    };
    // Several rows are told apart by one detail. Walking out of a turn in place has the same 0.3
    // as walking after a run, and differs in waiting for the blend. The running turn also comes
    // from a run, but takes 0.2 instead of 0.3, so the turn outranks the mode before. A run takes
    // 0.6 unless a run start came before it, and the gamepad multiplies whichever time was chosen.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new walker for each row, so that no animation of an earlier row is there to blend from
        // or to be taken for the same one.
        const Walker walker = Spawn(G[1]);
        Movement& movement = *walker.movement;
        Access::goToMode(movement) = c.mode;
        Access::previousGoToMode(movement) = c.previousMode;
        Access::animationEvents(movement).SetLastEvent(c.lastEvent);
        Access::previousMovementState(movement) = c.previousState;
        Access::gamepadRequest(movement) = c.gamepadRequest;
        // Cleared so that the last event set above is the one turn the blend can see.
        Access::turnAnimationEvent(movement) = 0;
        Access::StartWalkAnimation(movement);
        BaseAnimation* playing = PlayingOn(walker);
        ASSERT_NE(playing, nullptr);
        const AnimationParams& params = playing->GetParams();
        EXPECT_FLOAT_EQ(params.AttackTime, c.blend);
        EXPECT_EQ((params.Flags & ANIMFLAG_STARTAFTERATTACK) != 0, c.waitsForBlend);
        EXPECT_EQ((params.Flags & ANIMFLAG_SYNCPROGRESS) != 0, c.phaseSynchronised);
        // A turn's event is used up by the blend it chose.
        if (c.lastEvent != 0)
            EXPECT_NE(Access::animationEvents(movement).GetLastEvent(), c.lastEvent);
        // After a run start the run begins at its own phase, so there is no mask to synchronise
        // with. The row of the running turn start enters neither branch; its blend time and flags
        // are checked above.
        if (c.previousState == WalkingState::RunStart)
        {
            EXPECT_EQ(params.SyncMask, 0u);
        }
        else if (c.phaseSynchronised)
        {
            EXPECT_EQ(params.SyncMask, 74747u);
        }
    }
}

// ---- Go-to modes ----

TEST_F(RouteWalking, SlopesPickTheUpAndDownModesOnStairsAndPlainLinksTheLevelOnes)
{
    const struct
    {
        const char* what;
        bool stairs;
        i32 mode;
        // How far the walker has risen since the slope reference, negative when it has come down.
        float rise;
        i32 expected;
    } cases[] = {
        {"walk on stairs rising", true, Mode::WALK, 0.004f, Mode::WALK_UP},
        {"walk on stairs rising too little", true, Mode::WALK, 0.002f, Mode::WALK},
        {"walk on stairs falling", true, Mode::WALK, -0.004f, Mode::WALK_DOWN},
        {"walk up on stairs level", true, Mode::WALK_UP, 0.0f, Mode::WALK_UP},
        {"walk down on stairs rising", true, Mode::WALK_DOWN, 0.01f, Mode::WALK_UP},
        {"slow walk on stairs rising", true, Mode::SLOWWALK, 0.004f, Mode::SLOWWALK_UP},
        {"slow walk on stairs falling", true, Mode::SLOWWALK, -0.004f, Mode::SLOWWALK_DOWN},
        {"run on stairs rising a little", true, Mode::RUN, 0.001f, Mode::RUN_UP},
        {"run on stairs level", true, Mode::RUN, 0.0f, Mode::RUN_DOWN},
        {"run up on stairs falling", true, Mode::RUN_UP, -0.01f, Mode::RUN_DOWN},
        {"walk up on a plain link", false, Mode::WALK_UP, 0.01f, Mode::WALK},
        {"run down on a plain link", false, Mode::RUN_DOWN, 0.0f, Mode::RUN},
        {"slow walk down on a plain link", false, Mode::SLOWWALK_DOWN, 0.0f, Mode::SLOWWALK},
        {"a mode outside the table", true, 9, 0.01f, 9},
    };
    // The walker never moves in this test. The reference is moved instead, so one standing place
    // serves all slopes.
    const Walker walker = Spawn(G[8]);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LayRoute(walker, {G[7], G[8], S[1]});
        // Index 2 is S1, reached over the stairs, and index 1 is G8, reached over a plain link of
        // the same route.
        Access::routeIndex(*walker.movement) = c.stairs ? 2 : 1;
        Access::goToMode(*walker.movement) = c.mode;
        const Vector position = walker.entity->GetGlobalPosition();
        // Height is measured as position minus reference: with a rise of 0.004 the reference lies
        // 0.004 below the walker, which then counts as having climbed. Walking needs more than a
        // small difference, so 0.002 changes nothing and a level stretch keeps the mode. Running
        // has no such margin: 0.001 is already up, and 0 counts as down.
        Access::slopeReference(*walker.movement) = Vector(position.x, position.y, position.z - c.rise, 1.0f);
        Access::AdjustGoToModeForLink(*walker.movement);
        EXPECT_EQ(Access::goToMode(*walker.movement), c.expected);
    }
    // Other links and no route point leave the mode alone.
    LayRoute(walker, {G[2], U[2]});
    Access::routeIndex(*walker.movement) = 1;
    // An up mode is used on purpose: a plain link would have turned it into the level walk, so its
    // staying shows that this link is left out of the rule. RUN_UP below serves the same end for a
    // missing route point.
    Access::goToMode(*walker.movement) = Mode::WALK_UP;
    Access::AdjustGoToModeForLink(*walker.movement);
    EXPECT_EQ(Access::goToMode(*walker.movement), Mode::WALK_UP);
    Access::routeIndex(*walker.movement) = -1;
    Access::goToMode(*walker.movement) = Mode::RUN_UP;
    Access::AdjustGoToModeForLink(*walker.movement);
    EXPECT_EQ(Access::goToMode(*walker.movement), Mode::RUN_UP);
}

// The mode chosen in a slice rests on the height gained in the one before, so a change shows one
// slice late.
TEST_F(RouteWalking, AWalkerOnStairsLooksUpOnlyOnceItHasRisenMoreThanTheSlopeHeight)
{
    // Through the walk itself: the slope reference is where the last slice
    // began, so the mode follows the height walked in one slice.
    const Walker walker = Spawn(G[8]);
    Face(walker, 45.0f);
    LayRoute(walker, {G[7], G[8], S[1], S[2]});
    StartWalking(walker, 2);
    // Set before the first slice, which would otherwise compare the height with whatever the
    // reference held after spawning.
    Access::slopeReference(*walker.movement) = walker.entity->GetGlobalPosition();
    // A slice too short to rise 0.003: still the level walk.
    Slice(walker, 0.001f);
    EXPECT_EQ(Access::goToMode(*walker.movement), Mode::WALK);
    // This longer slice does the climbing; the short one after it compares the new height with the
    // place where this one began, switches the mode and starts the matching animation.
    Slice(walker, 0.1f);
    Slice(walker, 0.01f);
    EXPECT_EQ(Access::goToMode(*walker.movement), Mode::WALK_UP);
    EXPECT_EQ(PlayingName(walker), "walk-up");
}

// The override sits in SetGoToMode, so a mode asked for directly and one picked by the slope both
// pass through it.
TEST_F(RouteWalking, AHeritageCarrierAskedToRunWalksAndEachOverrideIsLogged)
{
    const Walker walker = Spawn(G[1]);
    walker.entity->SetName("Carrier");
    const struct
    {
        i32 mode;
        i32 expected;
        const char* line;
    } cases[] = {
        {Mode::RUN, Mode::WALK, "[HeritageCarrier] overriding GOTOMODE RUN -> WALK for Carrier"},
        {Mode::RUN_UP, Mode::WALK_UP, "[HeritageCarrier] overriding GOTOMODE RUN_UP -> WALK_UP for Carrier"},
        {Mode::RUN_DOWN, Mode::WALK_DOWN,
         "[HeritageCarrier] overriding GOTOMODE RUN_DOWN -> WALK_DOWN for Carrier"},
        {Mode::SLOWWALK, Mode::SLOWWALK, nullptr},
    };
    // Without the tag every mode is taken as asked.
    Access::SetGoToMode(*walker.movement, Mode::RUN_UP);
    // Shows that the tag causes the override, since the same walker and mode are used again once
    // it is added.
    EXPECT_EQ(Access::goToMode(*walker.movement), Mode::RUN_UP);
    walker.entity->AddTag(NameString("HeritageCarrier"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // Cleared for each row, so that a line of an earlier row cannot satisfy the search.
        m_log.Clear();
        Access::SetGoToMode(*walker.movement, c.mode);
        EXPECT_EQ(Access::goToMode(*walker.movement), c.expected);
        const std::string log = m_log.All();
        if (c.line != nullptr)
        {
            // Searching again from just after the first hit proves that the line was written once
            // and not repeated.
            const size_t first = log.find(c.line);
            EXPECT_NE(first, std::string::npos) << log;
            EXPECT_EQ(log.find(c.line, first + 1), std::string::npos) << log;
        }
        else
            EXPECT_EQ(log.find("[HeritageCarrier]"), std::string::npos) << log;
    }
    // The slope rule runs through the same override.
    LayRoute(walker, {G[7], G[8], S[1]});
    Access::routeIndex(*walker.movement) = 2;
    // Written to the field directly, past the override, so the walker really is in RUN when the
    // slope is judged. G8 lies at height 0 and the reference at -1, a rise of 1: the slope asks
    // for RUN_UP and the override lowers it to WALK_UP.
    Access::goToMode(*walker.movement) = Mode::RUN;
    Access::slopeReference(*walker.movement) = Vector(0.0f, 0.0f, -1.0f, 1.0f);
    m_log.Clear();
    Access::AdjustGoToModeForLink(*walker.movement);
    EXPECT_EQ(Access::goToMode(*walker.movement), Mode::WALK_UP);
    EXPECT_NE(m_log.All().find("RUN_UP -> WALK_UP for Carrier"), std::string::npos);
}

// ---- Run starts ----

TEST_F(RouteWalking, ARunStartPlaysOnlyFromAStandstillWithRoomAndAPlainStretchAhead)
{
    const struct
    {
        const char* what;
        float speed;
        i32 mode;
        i32 previousLinkType;
        i32 routePoints;
        i32 previousState;
        // Route points ahead in a plain stretch. Three are enough for a run start, two are not,
        // and INT_MAX passes as any large number does.
        i32 plainPoints;
        bool started; // the run start animation plays
        bool walks;   // lowered to a walk for a short stretch
    } cases[] = {
        {"from a standstill", 0.0f, Mode::RUN, 0, 4, WalkingState::Idle, 3, true, false},
        {"slowly moving still counts", 0.1f, Mode::RUN, 0, 4, WalkingState::Idle, INT_MAX, true, false},
        {"a short plain stretch walks", 0.0f, Mode::RUN, 0, 4, WalkingState::Idle, 2, false, true},
        {"moving", 0.2f, Mode::RUN, 0, 4, WalkingState::Idle, 3, false, false},
        {"walking", 0.0f, Mode::WALK, 0, 4, WalkingState::Idle, 3, false, false},
        {"after stairs", 0.0f, Mode::RUN, DRAVON_LINKKIND_STAIRS, 4, WalkingState::Idle, 3, false, false},
        {"out of a door", 0.0f, Mode::RUN, DRAVON_LINKKIND_DOOROUT, 4, WalkingState::Idle, 3, false, false},
        {"a route of two points", 0.0f, Mode::RUN, 0, 2, WalkingState::Idle, 3, false, false},
        {"after an action's exit", 0.0f, Mode::RUN, 0, 4, WalkingState::ActionExit, 3, false, false},
        {"after a running turn", 0.0f, Mode::RUN, 0, 4, WalkingState::RunStartTurn, 3, false, false},
        {"after a run stop", 0.0f, Mode::RUN, 0, 4, WalkingState::RunStopSlide, 3, false, false},
    };
    // The rows without a run start differ from the first one in a single field, so each shows that
    // its condition alone prevents it. The speed limit lies between 0.1, which still counts as
    // standing, and 0.2.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Walker walker = Spawn(G[0]);
        Movement& movement = *walker.movement;
        std::vector<i32> nodes;
        for (i32 i = 0; i < c.routePoints; ++i)
            nodes.push_back(G[i]);
        LayRoute(walker, nodes);
        Access::routeIndex(movement) = 1;
        Access::currentSpeed(movement) = c.speed;
        Access::goToMode(movement) = c.mode;
        Access::previousLinkType(movement) = c.previousLinkType;
        Access::previousMovementState(movement) = c.previousState;
        Access::movementState(movement) = WalkingState::Walk;
        Access::aheadPlainPoints(movement) = c.plainPoints;
        // -1 means that no mode is put aside. A run lowered to a walk stores RUN here, so that it
        // can be taken up again later.
        Access::savedGoToMode(movement) = -1;
        Access::SetLocomotion(movement, DravonLocomotion::Run);
        // The answer is the reverse of what the name suggests: false when the run start has taken
        // over the state, true when the walk is to go on. A run lowered to a walk also answers
        // true.
        EXPECT_EQ(Access::TryRunStart(movement), !c.started);
        if (c.started)
        {
            EXPECT_EQ(Access::movementState(movement), WalkingState::RunStartAlt);
            EXPECT_EQ(PlayingName(walker), "Run-start");
            const AnimationParams& params = PlayingOn(walker)->GetParams();
            EXPECT_EQ(params.Id, 65545);
            EXPECT_EQ(params.CoexistMask, 8192u);
            EXPECT_FLOAT_EQ(params.AutoFinishTime, 0.1f);
            // While the run start plays, the animation itself moves and turns the walker, in place
            // of the walk along the curve.
            EXPECT_NE(params.Flags & ANIMFLAG_POSITIONDRIVE, 0u);
            EXPECT_NE(params.Flags & ANIMFLAG_ROTATIONDRIVE, 0u);
        }
        else
            EXPECT_EQ(Access::movementState(movement), WalkingState::Walk);
        // Set for the lowered run and not for one whose start animation plays, which makes the
        // name easy to misread.
        EXPECT_EQ(Access::runStartPlayed(movement), c.walks);
        EXPECT_EQ(Access::goToMode(movement), c.walks ? Mode::WALK : c.mode);
        EXPECT_EQ(Access::savedGoToMode(movement), c.walks ? Mode::RUN : -1);
        if (c.walks)
        {
            EXPECT_EQ(Access::locomotion(movement), DravonLocomotion::Walk);
            // The walk speed is set at once, without a ramp, in step with the locomotion checked
            // above.
            EXPECT_FLOAT_EQ(Access::speedInterpolator(movement).GetCurrentValue(), WalkSpeed(walker));
        }
    }
}

// The state is entered through TryRunStart and not written by hand, so that the animation it waits
// for is really playing.
TEST_F(RouteWalking, ARunStartEndsOnItsFinishOrWhenCutShortAfterItStarted)
{
    const Walker walker = Spawn(G[0]);
    Movement& movement = *walker.movement;
    LayRoute(walker, {G[0], G[1], G[2], G[3]});
    Access::routeIndex(movement) = 1;
    Access::goToMode(movement) = Mode::RUN;
    Access::aheadPlainPoints(movement) = 3;
    Access::SetLocomotion(movement, DravonLocomotion::Run);
    Access::movementState(movement) = WalkingState::Walk;
    ASSERT_FALSE(Access::TryRunStart(movement));
    ASSERT_EQ(Access::movementState(movement), WalkingState::RunStartAlt);
    // Raised by hand as a marker: it stays up while the run start is playing and is dropped when
    // it ends.
    Access::rotationSetExternally(movement) = true;

    // Playing: the state waits.
    Slice(walker, 0.05f);
    EXPECT_EQ(Access::movementState(movement), WalkingState::RunStartAlt);
    EXPECT_TRUE(Access::rotationSetExternally(movement));

    // A new go-to cuts it short once it has started; the speed is then the
    // run's at once.
    Access::animationEvents(movement).SetEndEarly(true);
    Slice(walker, 0.05f);
    EXPECT_FALSE(Access::rotationSetExternally(movement));
    EXPECT_FLOAT_EQ(Access::currentSpeed(movement), RunSpeed(walker));
    EXPECT_FLOAT_EQ(Access::speedInterpolator(movement).GetCurrentValue(), RunSpeed(walker));
    // The cut is used up: the next run start plays out.
    EXPECT_FALSE(Access::animationEvents(movement).IsEndEarly());
}

// ---- Run stops and entrance points ----

TEST_F(RouteWalking, ARunStopsWithinItsWindowFacingTheStopButNeverOnAnEntrancePoint)
{
    const struct
    {
        const char* what;
        float distance; // from the walker to the route's end, along +x
        float yaw;
        bool defective;
        bool entrance;   // the end is reached by a "SimpleNonStop" link
        // A run has to have covered some distance before it may stop with a slide: 5 is enough,
        // while 1 turns it into a walk.
        float footsteps; // walked since the run began
        bool stops;
        bool walks; // the run is too short: lowered to a walk
        bool entranceStarted;
    } cases[] = {
        {"inside the window", 0.75f, 0.0f, false, false, 5.0f, true, false, false},
        {"at the window's far end", 1.0f, 0.0f, false, false, 5.0f, true, false, false},
        {"at the window's near end", 0.5f, 0.0f, false, false, 5.0f, false, false, false},
        {"before the window", 1.5f, 0.0f, false, false, 5.0f, false, false, false},
        {"facing away", 0.75f, 180.0f, false, false, 5.0f, false, false, false},
        {"a short run walks", 0.75f, 0.0f, false, false, 1.0f, false, true, false},
        {"an entrance point at the end", 0.75f, 0.0f, false, true, 5.0f, false, false, true},
        {"an entrance point not faced", 0.75f, 180.0f, false, true, 5.0f, false, false, true},
        {"defective, still far", 0.75f, 0.0f, true, false, 5.0f, false, false, false},
        {"defective, close", 0.08f, 0.0f, true, false, 5.0f, true, false, false},
    };
    // The window reaches from 0.5, which is left out, to 1, which is included. A walker tagged as
    // defective ignores that window: it does not stop at 0.75, but does at 0.08, which is nearer
    // than the near end. An entrance point comes before all of this and asks for no facing either.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Walker walker = Spawn(G[0]);
        Movement& movement = *walker.movement;
        if (c.defective)
            walker.entity->AddTag(NameString("Defective"));
        LayRoute(walker, {G[0], G[1], G[2]});
        Dynarray<DravonRoutePoint>& route = Access::route(movement);
        // Changed in the laid route alone; the links of the graph keep their kinds for the other
        // rows.
        if (c.entrance)
            route[2].LinkType = DRAVON_LINKKIND_SIMPLENONSTOP;
        Access::routeIndex(movement) = 2;
        const Vector end = route[2].Position;
        // Measured back from the end along x, so the distance is exactly the one in the row.
        PlaceAt(walker, Vector(end.x - c.distance, end.y, end.z, 1.0f));
        Face(walker, c.yaw);
        Access::runStopPosition(movement) = end;
        Access::goToMode(movement) = Mode::RUN;
        // (Starting the footsteps restarts their distance.)
        Access::SetLocomotion(movement, DravonLocomotion::Run);
        Access::footstepDistance(movement) = c.footsteps;
        Access::movementState(movement) = WalkingState::Walk;
        // Answers false when the stop has taken over the state, the same convention as
        // TryRunStart. The two numbers are the near and far ends of the window.
        EXPECT_EQ(Access::CheckRunStop(movement, 0.5f, 1.0f, false), !c.stops);
        EXPECT_EQ(Access::movementState(movement), c.stops ? WalkingState::RunStop : WalkingState::Walk);
        EXPECT_EQ(Access::goToMode(movement), c.walks ? Mode::WALK : Mode::RUN);
        // The -1 comes from the newly spawned walker, as nothing in this test writes it. This is
        // one reason for spawning anew in each row.
        EXPECT_EQ(Access::savedGoToMode(movement), c.walks ? Mode::RUN : -1);
        EXPECT_EQ(Access::entranceStarted(movement), c.entranceStarted);
        // A walked short run stays walked (the walk does not put it back).
        EXPECT_EQ(Access::runStartPlayed(movement), c.walks);
        EXPECT_FALSE(Access::stopAfterRunStop(movement));
    }
}

// The stop runs through two states: RunStop picks the animation and notes the distance, and
// RunStopSlide follows the walker until it arrives.
TEST_F(RouteWalking, ARunStopTakesTheFootTheRunCycleIsOnAndSlidesNoFurtherThanTheStop)
{
    for (const float cycle : {0.25f, 0.75f})
    {
        SCOPED_TRACE(cycle);
        const Walker walker = Spawn(G[0]);
        Movement& movement = *walker.movement;
        MeshEntity* body = walker.entity->GetCollidableChild();
        ASSERT_NE(body, nullptr);
        LayRoute(walker, {G[0], G[1], G[2]});
        Access::routeIndex(movement) = 2;
        Face(walker, 0.0f);
        // Set by hand because no slice of walking has run that would have derived it from the
        // curve.
        Access::facingSign(movement) = 1;
        Access::goToMode(movement) = Mode::RUN;
        Access::StartWalkAnimation(movement);
        ASSERT_EQ(PlayingName(walker), "run");
        // The cycle shows once the body has been animated.
        ASSERT_TRUE(body->SetAnimationProgress("root", 65544, cycle));
        Advance(0.01f);
        body->Animate();
        ASSERT_NEAR(body->GetAnimationProgress(65544), cycle, 1e-3f);
        const Vector stop = PositionOf(G[1]);
        Access::runStopPosition(movement) = stop;
        PlaceAt(walker, Vector(stop.x - 0.6f, stop.y, stop.z, 1.0f));
        // Entered directly, without CheckRunStop, so the distance of 0.6 can be chosen without
        // regard to its window.
        Access::movementState(movement) = WalkingState::RunStop;
        Slice(walker, 0.02f);
        EXPECT_EQ(Access::movementState(movement), WalkingState::RunStopSlide);
        // 0.25 lies in the first half of the cycle and gives the right foot, 0.75 in the second
        // half and gives the left.
        EXPECT_EQ(PlayingName(walker), cycle > 0.5f ? "Run-stop-left" : "Run-stop-right");
        EXPECT_EQ(PlayingOn(walker)->GetParams().Id, 65547);
        EXPECT_FLOAT_EQ(Access::runStopDistance(movement), 0.6f);
        EXPECT_TRUE(Access::runStopSliding(movement));
        EXPECT_TRUE(Access::forceTurnCheck(movement));

        // The slide moves the walker 0.4, then 0.4 more: 0.2 past the stop,
        // which is taken back.
        PlaceAt(walker, Vector(stop.x - 0.2f, stop.y, stop.z, 1.0f));
        Slice(walker, 0.02f);
        // The distance left is lowered by what the walker moved: 0.6 - 0.4 = 0.2. The next move of
        // 0.4 is more than that, so the walker is set on the stop and the sliding ends.
        EXPECT_NEAR(Access::runStopDistance(movement), 0.2f, 1e-5f);
        EXPECT_TRUE(Access::runStopSliding(movement));
        PlaceAt(walker, Vector(stop.x + 0.2f, stop.y, stop.z, 1.0f));
        Slice(walker, 0.02f);
        EXPECT_FALSE(Access::runStopSliding(movement));
        EXPECT_NEAR(walker.entity->GetGlobalPosition().x, stop.x, 1e-5f);
        // Arriving ends the sliding but not the state, so the stop animation can still play on.
        EXPECT_EQ(Access::movementState(movement), WalkingState::RunStopSlide);
    }
}

// ---- Cold breath ----

TEST_F(RouteWalking, ColdBreathCountsDownWhereItIsColdAndDrawsTheNextPuff)
{
    ScopedBreathConfig restore;
    DravonWinterConfig& winter = GetDravonWinterConfig();
    winter.m_steamFrequency = 3.0f;
    winter.m_steamRand = 1.0f;
    winter.m_steamFrequencyLocomotionMult = 2.0f;
    // Keeps the temperature from counting as cold, which leaves the tag and the debug setting as
    // the causes of breath in this table.
    winter.m_winterEffectsStartsAt = -100;
    const float frame = 0.1f;
    // UpdateColdBreath takes no time argument, so the length of the frame has to come from the
    // clock.
    Advance(frame);
    const struct
    {
        const char* what;
        bool outside;
        bool debugWinter;
        bool moving;
        float countdown; // what one frame takes off the timer (0: no breath)
    } cases[] = {
        {"warm and inside", false, false, false, 0.0f},
        {"outside the shelter", true, false, false, frame},
        {"with the debug winter", false, true, false, frame},
        {"moving outside", true, false, true, frame * 2.0f},
    };
    const Walker walker = Spawn(G[0]);
    Movement& movement = *walker.movement;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.outside)
            walker.entity->AddTag(NameString("Outside_Shelter"));
        else
            walker.entity->RemoveTag(NameString("Outside_Shelter"));
        winter.m_debugWinter = c.debugWinter;
        Access::SetLocomotion(movement, c.moving ? DravonLocomotion::Walk : DravonLocomotion::None);
        // Long enough that no row runs out: the fastest one takes off 0.1 x 2 and leaves 0.8.
        Access::breathTimer(movement) = 1.0f;
        Access::UpdateColdBreath(movement);
        EXPECT_FLOAT_EQ(Access::breathTimer(movement), 1.0f - c.countdown);
    }
    // Run out: the next puff is drawn from the shared generator.
    const u32 seed = 0x80000000u;
    ScopedLCGSeed draws(seed);
    // Less than one frame takes off, as the walker is still outside and moving from the last row.
    // The new time replaces the old one, and the overrun is not taken from it.
    Access::breathTimer(movement) = 0.05f;
    Access::UpdateColdBreath(movement);
    const float u = static_cast<float>(seed >> 16) / 65536.0f;
    EXPECT_FLOAT_EQ(Access::breathTimer(movement), 3.0f + (1.0f - 2.0f * u) * 1.0f);
    // Without steam (a negative frequency) nothing counts.
    winter.m_steamFrequency = -1.0f;
    Access::breathTimer(movement) = 1.0f;
    Access::UpdateColdBreath(movement);
    EXPECT_FLOAT_EQ(Access::breathTimer(movement), 1.0f);
}

// ---- Along whole routes ----
// These walk whole routes laid by hand from RouteStart: each reached point
// starts the next link and the route's end stops the character, so they
// need the route following and the stop of the movement to be whole.

namespace
{
// Unlike the tests above, these go through UpdateMovement, so changes of state, leftover time and
// arrival happen as they do in a frame of the game.
class RouteWalkingAlongTheRoute : public RouteWalking
{
protected:
    // `walker` starts to follow the route laid for it (from before its
    // first point), in `mode`.
    static void Follow(const Walker& walker, i32 mode)
    {
        Movement& movement = *walker.movement;
        // The route is entered from before its first point, so the index starts at -1 and the
        // first update moves it on.
        Access::routeIndex(movement) = -1;
        Access::goToMode(movement) = mode;
        Access::isFollowingRoute(movement) = true;
        Access::SetMovementState(movement, WalkingState::RouteStart);
    }

    // One frame: the bodies animate (so that animations end), then the
    // walkers update; what each shows is recorded.
    void StepAnimated(float seconds = kFrame)
    {
        // The clock moves first, since both the animations and the update take their time from it.
        Advance(seconds);
        for (const Walker& walker : m_walkers)
        {
            if (MeshEntity* body = walker.entity->GetCollidableChild())
                body->Animate();
            // The time walked is the clock's and not this argument: a frame of 1.2 s is walked in
            // full with 0 passed here.
            Access::UpdateMovement(*walker.movement, 0.0f);
            m_states.push_back(StateOf(walker));
            m_animations.push_back(PlayingName(walker));
            m_modes.push_back(Access::goToMode(*walker.movement));
        }
    }
    // Frames until the walker has walked its route (its index left the
    // route), at most `maxFrames`; it then stands (Idle).
    bool WalkUntilIdle(const Walker& walker, i32 maxFrames = 900)
    {
        // The step has to come before the check. Follow leaves the index at -1, which would
        // otherwise be taken for a finished route before the walker has moved.
        for (i32 frame = 0; frame < maxFrames; ++frame)
        {
            StepAnimated();
            const i32 index = RouteIndexOf(walker);
            // The route may have been emptied on arrival; its size is then 0 and an index of 0 or
            // more counts as past the end.
            if (index < 0 || index >= RouteOf(walker).Size())
            {
                EXPECT_EQ(StateOf(walker), WalkingState::Idle);
                return true;
            }
        }
        // Running out of frames is reported and not asserted, so the calling test fails on its own
        // line.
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
    bool WasInMode(i32 mode) const
    {
        return std::find(m_modes.begin(), m_modes.end(), mode) != m_modes.end();
    }

    // One entry per walker and frame in each of the three lists, mixed together if there are
    // several walkers. The questions above therefore suit tests with a single walker.
    std::vector<i32> m_states;
    std::vector<std::string> m_animations;
    std::vector<i32> m_modes;
};
} // namespace

// A movement that dropped its leftover would halt at G1 and cover about one unit instead of the
// whole frame's way.
TEST_F(RouteWalkingAlongTheRoute, AFrameThatPassesTwoPointsSpendsItsLeftoverOnTheNextLinks)
{
    const Walker walker = Spawn(G[0]);
    Face(walker, 0.0f);
    LayRoute(walker, {G[0], G[1], G[2], G[3], G[4]});
    Follow(walker, Mode::WALK);
    // This frame gets the walker out of RouteStart and into Walk, so the long frame below consists
    // of walking alone.
    StepAnimated();
    ASSERT_EQ(StateOf(walker), WalkingState::Walk);
    const float before = walker.entity->GetGlobalPosition().x;
    // 1.2 s at the walk speed carries the walker past G1 and G2.
    const float frame = 1.2f;
    // At a speed of 2 this is a way of 2.4 units, which ends between G2 and G3, so the walker is
    // then heading for index 3.
    Advance(frame);
    Access::UpdateMovement(*walker.movement, 0.0f);
    const float walked = walker.entity->GetGlobalPosition().x - before;
    EXPECT_NEAR(walked, frame * WalkSpeed(walker), 0.05f);
    EXPECT_EQ(RouteIndexOf(walker), 3);
    EXPECT_EQ(StateOf(walker), WalkingState::Walk);
}

// The route has level stretches before and after the stairs, so the mode has to change to the
// slope walk and the walker still has to arrive exactly.
TEST_F(RouteWalkingAlongTheRoute, AWalkerClimbsTheStairsWithTheSlopeWalkAndArrivesUpstairs)
{
    const Walker walker = Spawn(G[6]);
    Face(walker, 0.0f);
    LayRoute(walker, {G[6], G[7], G[8], S[1], S[2], S[3], U[12], U[11]});
    Follow(walker, Mode::WALK);
    ASSERT_TRUE(WalkUntilIdle(walker));
    EXPECT_TRUE(WasInMode(Mode::WALK_UP));
    EXPECT_TRUE(Played("walk-up"));
    // The walker climbs without a break, so a downward walk would mean that the slope was judged
    // from a wrong reference.
    EXPECT_FALSE(Played("walk-down"));
    const Vector end = PositionOf(U[11]);
    EXPECT_NEAR((walker.entity->GetGlobalPosition() - end).XYZ0().Length3(), 0.0f, 0.01f);
    EXPECT_TRUE(RouteOf(walker).IsEmpty());
}

// Nine points in a row leave room for the run start, a stretch of running and the stop.
TEST_F(RouteWalkingAlongTheRoute, ARunFromAStandstillStartsWithARunStartAndStopsBeforeItsEnd)
{
    const Walker walker = Spawn(U[2]);
    Face(walker, 0.0f);
    LayRoute(walker, {U[2], U[3], U[4], U[5], U[6], U[7], U[8], U[9], U[10]});
    Follow(walker, Mode::RUN);
    ASSERT_TRUE(WalkUntilIdle(walker));
    EXPECT_TRUE(Showed(WalkingState::RunStartAlt));
    EXPECT_TRUE(Played("Run-start"));
    EXPECT_TRUE(Played("run"));
    EXPECT_TRUE(Showed(WalkingState::RunStopSlide));
    // Either foot will do, because the point of the cycle at which the stop begins depends on the
    // speed and the frames before it.
    EXPECT_TRUE(Played("Run-stop-left") || Played("Run-stop-right"));
    EXPECT_NEAR(walker.entity->GetGlobalPosition().x, PositionOf(U[10]).x, 0.01f);
}

// Both the start and the stop of a run have to be left out here, and the walker must still arrive.
TEST_F(RouteWalkingAlongTheRoute, ARunToADestinationWithinOneUnitIsWalked)
{
    const Walker walker = Spawn(U[2]);
    Face(walker, 0.0f);
    LayRoute(walker, {U[2], U[3]});
    // Moves the end of the route to 0.8 from the start, inside the one unit, and leaves the node
    // of the graph where it is.
    Access::route(*walker.movement)[1].Position.x = PositionOf(U[2]).x + 0.8f;
    Follow(walker, Mode::RUN);
    ASSERT_TRUE(WalkUntilIdle(walker));
    EXPECT_FALSE(Showed(WalkingState::RunStartAlt));
    EXPECT_FALSE(Showed(WalkingState::RunStop));
    EXPECT_FALSE(Played("Run-start"));
    EXPECT_TRUE(WasInMode(Mode::WALK));
    // The walk has to last until the arrival; a last entry of RUN would mean that the mode put
    // aside was taken up again on the way. The list has entries by now, as WalkUntilIdle records
    // at least one frame.
    EXPECT_EQ(m_modes.back(), Mode::WALK);
    EXPECT_NEAR(walker.entity->GetGlobalPosition().x, PositionOf(U[2]).x + 0.8f, 0.01f);
}
