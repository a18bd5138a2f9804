/*
 * Drives the movement's update frame by frame on a manual clock and checks what one frame does.
 * Where the time slices matter, a scripted movement replaces the state code, records the slices it
 * is given and answers how much time is left over; elsewhere the dweller's own movement is used.
 * The yaw tests start a turn directly and read the interpolator, or let the update carry it to the
 * entity. Both movements share one dweller, so a test updates just the one it looks at. Tests that
 * change shared tables, settings or counters put them back at the end.
 */
#include "game/movement/MovementComponentFixture.h"

#include "core/profiler/Profiler.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonComponentHost.h"
#include "game/movement/DravonGoToMode.h"
#include "game/movement/DravonMovementState.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshHierarchyInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

// The movement's update on a dweller of the sample data: the time slices
// and what they run, the yaw, aiming, the run downgrade and the end of the
// frame, on the fixture's manual clocks.

namespace
{
using Access = DravonNewMovementComponentTestAccess;
using Movement = DravonNewMovementComponent;
namespace UpdateState = DravonMovementState;

// A movement whose states are the test's: every slice is recorded and
// handed to `Step`, which answers the leftover time (none by default).
class ScriptedStateMovement : public DravonNewMovementComponent
{
public:
    // Makes the base class's limit readable to the tests, which could not name it from outside the
    // class.
    static constexpr i32 kMaxSlices = kMaxSlicesPerUpdate;

    ScriptedStateMovement() : DravonNewMovementComponent(nullptr) {}

    std::vector<float> Slices;
    // May be empty, in which case a slice counts as fully used. It gets the movement itself, so a
    // script can read and change the state in the middle of a frame.
    std::function<float(ScriptedStateMovement&, float)> Step;

protected:
    float ExecuteState(float slice) override
    {
        // Recorded before the script runs, so the list holds the time that was handed out,
        // whatever is answered.
        Slices.push_back(slice);
        return Step ? Step(*this, slice) : 0.0f;
    }
};

// The derived fixture adds nothing but two helpers. The dweller, its body and the clocks come from
// the base.
class MovementUpdate : public MovementDwellerFixture
{
protected:
    // A scripted movement joined to the dweller beside its own (only the
    // test updates either).
    ScriptedStateMovement& AddScripted()
    {
        // Created without an entity and joined to the dweller afterwards. The test keeps a
        // reference and does not delete it.
        auto* scripted = new ScriptedStateMovement();
        m_dweller->AddComponent(scripted);
        return *scripted;
    }

    // One frame of `seconds`, then `movement`'s update.
    void Frame(Movement& movement, float seconds, float extra = 0.0f)
    {
        // The clock has to move before the update, which then finds this much time to spend. The
        // extra seconds do not move the clock; they only lengthen the update.
        Advance(seconds);
        Access::UpdateMovement(movement, extra);
    }
};
} // namespace

// Reads the time used off the stamina: with no regeneration and a run cost of 10 per second, half
// a second takes 50 down to 45. The leftovers are the script's answers in order, the slices what
// the update must hand out.
TEST_F(MovementUpdate, SlicesRunUntilTheFrameIsUsedAndStaminaPaysForTheTimeUsed)
{
    const struct
    {
        const char* what;
        float frame;
        float extra;
        std::vector<float> leftovers;
        std::vector<float> slices;
        float used;
    } cases[] = {
        {"the state hands back time it cannot use", 0.5f, 0.0f, {0.3f, 0.0f}, {0.5f, 0.3f}, 0.5f},
        {"a leftover of 1 ms or less ends the frame", 0.5f, 0.0f, {0.0005f}, {0.5f}, 0.4995f},
        {"extra time joins the frame", 0.1f, 1.0f, {0.0f}, {1.1f}, 1.1f},
        {"more than was given counts as the whole slice",
         0.5f,
         0.0f,
         {0.9f, 0.2f, 0.0f},
         {0.5f, 0.5f, 0.2f},
         0.5f},
        {"less than nothing counts as nothing", 0.5f, 0.0f, {-1.0f}, {0.5f}, 0.5f},
        {"a frame of 1 ms or less runs no state", 0.0005f, 0.0f, {}, {}, 0.0f},
    };
    ScriptedStateMovement& scripted = AddScripted();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        scripted.Slices.clear();
        // The script holds references to this counter and to the current case, so it is set anew
        // in each round before a frame runs. Past the end of the list it answers 0, which ends the
        // frame.
        size_t call = 0;
        scripted.Step = [&](ScriptedStateMovement&, float)
        { return call < c.leftovers.size() ? c.leftovers[call++] : 0.0f; };
        Access::maxStamina(scripted) = 100.0f;
        Access::stamina(scripted) = 50.0f;
        Access::staminaRegeneration(scripted) = 0.0f;
        // The second case shows why the tolerance below is small: 0.4995 s cost 4.995 and leave
        // 45.005, which must be told from the 45 of a full half second.
        Access::runStaminaCost(scripted) = 10.0f;
        // Written straight into the field, since just the running cost is wanted here and not what
        // SetLocomotion does besides, such as starting footsteps.
        Access::locomotion(scripted) = DravonLocomotion::Run;

        Frame(scripted, c.frame, c.extra);
        // An assertion, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(scripted.Slices.size(), c.slices.size());
        for (size_t i = 0; i < c.slices.size(); ++i)
            EXPECT_NEAR(scripted.Slices[i], c.slices[i], 1e-5f) << "slice " << i;
        EXPECT_NEAR(Access::stamina(scripted), 50.0f - 10.0f * c.used, 1e-3f);
    }
    Access::locomotion(scripted) = DravonLocomotion::None;
}

// The script hands back the whole slice each time, so the time left never shrinks. The count of
// slices is then the one thing that can end the frame, and it must be reached exactly.
TEST_F(MovementUpdate, StatesThatNeverUseTimeCannotHoldTheFrame)
{
    ScriptedStateMovement& scripted = AddScripted();
    scripted.Step = [](ScriptedStateMovement&, float slice) { return slice; };
    Frame(scripted, 0.5f);
    EXPECT_EQ(static_cast<i32>(scripted.Slices.size()), ScriptedStateMovement::kMaxSlices);
}

// A state waiting for its animation sees the end at the start of a slice. The rest of that slice
// must run in the state that follows, or a frame would be lost at each change.
TEST_F(MovementUpdate, AWaitingStateMovesOnAtTheNextSliceOnceItsAnimationHasEnded)
{
    // The test's waiting state: it plays its animation once, waits for its
    // end, then goes idle and hands the rest of the slice on.
    const struct
    {
        const char* animation;
        bool finishOnFailure;
        // Seconds of frames after which the state has moved on; a negative
        // value: it still waits after 3 s.
        float movesOnAfter;
    } cases[] = {
        {"no-such-animation", true, 0.1f},
        {"no-such-animation", false, -1.0f},
        // The walk lasts 1.2 s and ends 0.3 s early.
        {"walk", false, 1.0f},
    };
    ScriptedStateMovement& scripted = AddScripted();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.animation + std::string(c.finishOnFailure ? " finished on failure" : ""));
        std::vector<i32> statesRun;
        scripted.Step = [&](ScriptedStateMovement& self, float slice)
        {
            statesRun.push_back(Access::movementState(self));
            // Reached after the change to Idle: the new state uses its slice up and so ends the
            // frame.
            if (Access::movementState(self) != UpdateState::SimpleAnimation)
                return 0.0f;
            if (!Access::animationEvents(self).IsFinished())
                return 0.0f;
            // The state changes before the slice is returned, so the update's next slice already
            // runs as Idle.
            Access::SetMovementState(self, UpdateState::Idle);
            return slice;
        };
        AnimationParams params;
        params.Id = 99;
        // The name that does not exist shows both answers to a failed start: finished at once,
        // which lets the state move on in the first frame, or never finished, which keeps it
        // waiting.
        Access::PlayAnimation(scripted, c.animation, params, c.finishOnFailure, nullptr, nullptr);
        Access::movementState(scripted) = UpdateState::SimpleAnimation;

        float played = 0.0f;
        while (Access::movementState(scripted) == UpdateState::SimpleAnimation && played < 3.0f)
        {
            // Emptied for each frame, so after the loop it holds the slices of the last frame
            // alone.
            statesRun.clear();
            Frame(scripted, 0.1f);
            // The body is animated after the update, so an end is noticed one frame later. The
            // walk is over at 1.2 - 0.3 = 0.9 s and the state moves on in the frame that reaches
            // 1.0 s.
            m_body->Animate();
            played += 0.1f;
        }
        if (c.movesOnAfter < 0.0f)
        {
            EXPECT_EQ(Access::movementState(scripted), UpdateState::SimpleAnimation);
            continue;
        }
        EXPECT_EQ(Access::movementState(scripted), UpdateState::Idle);
        // Half a frame either way, which takes up rounding in the sum of tenths but not a whole
        // frame too many or too few.
        EXPECT_GE(played, c.movesOnAfter - 0.05f);
        EXPECT_LE(played, c.movesOnAfter + 0.05f);
        // The slice handed back ran in the new state within the same frame.
        EXPECT_EQ(statesRun, (std::vector<i32>{UpdateState::SimpleAnimation, UpdateState::Idle}));
    }
}

// The time is what 180 degrees would take, unless the turn is exact, when it is the whole
// duration. From 350 to 10 the short way is 20 degrees, so 0.5 s per 180 gives about 0.056 s. The
// target is moved by 360 to 370, not the start, so the blend never jumps; without wrapping the
// same pair turns back through 340 degrees.
TEST_F(MovementUpdate, YawTurnsTakeTheShortWayOverTheirTimePer180Degrees)
{
    const struct
    {
        float start;
        float target;
        float time;
        u32 curve;
        bool exact;
        bool noWrap;
        bool turns;
        // The yaw turned to (or set at once when not turning).
        float to;
        float duration;
    } cases[] = {
        {350.0f, 10.0f, 0.5f, 0, false, false, true, 370.0f, 20.0f / 180.0f * 0.5f},
        {10.0f, 350.0f, 0.5f, 0, false, false, true, -10.0f, 20.0f / 180.0f * 0.5f},
        {350.0f, 10.0f, 0.5f, 0, false, true, true, 10.0f, 340.0f / 180.0f * 0.5f},
        // An idle yaw that ran up turns is brought within one turn first.
        {750.0f, 40.0f, 0.9f, 1, false, false, true, 40.0f, 10.0f / 180.0f * 0.9f},
        {-350.0f, 20.0f, 0.9f, 2, false, false, true, -340.0f, 10.0f / 180.0f * 0.9f},
        {350.0f, 10.0f, 2.0f, 3, true, false, true, 370.0f, 2.0f},
        {350.0f, 10.0f, 0.0f, 0, true, false, false, 370.0f, 0.0f},
        {10.0f, 10.00005f, 0.5f, 0, false, false, false, 10.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.start << " to " << c.target << " exact " << c.exact << " noWrap " << c.noWrap);
        InterpolatedFloat& yaw = Access::yawInterpolator(*m_movement);
        yaw.SetCurrentValue(c.start);
        Access::TurnToYaw(*m_movement, c.target, c.time, c.curve, c.exact, c.noWrap);
        EXPECT_EQ(yaw.IsActive(), c.turns);
        if (!c.turns)
        {
            // A time of 0 puts the yaw at the wrapped target at once. A difference of 0.00005
            // degrees counts as none and leaves the yaw at 10.
            EXPECT_FLOAT_EQ(yaw.GetCurrentValue(), c.to);
            continue;
        }
        // fmod keeps the sign: 750 becomes 30, so the turn to 40 is 10 degrees, while -350 stays
        // and its target 20 becomes -340.
        EXPECT_FLOAT_EQ(yaw.GetFrom(), std::fmod(c.start, 360.0f));
        EXPECT_FLOAT_EQ(yaw.GetTo(), c.to);
        EXPECT_NEAR(yaw.GetDuration(), c.duration, 1e-6f);
        EXPECT_EQ(yaw.GetKind(), c.curve);
        // The turn starts at the present game time, so with the clock standing still its progress
        // is 0.
        EXPECT_EQ(yaw.GetStartTime().Ticks(), m_gameplayTimer.GetGameTime().Ticks());
        EXPECT_FLOAT_EQ(yaw.GetProgress(), 0.0f);
    }
}

TEST_F(MovementUpdate, ATurnFrom350To10TurnsTwentyDegreesAboutTheHeightAxisThroughTheUpdate)
{
    // A rotation about another axis, set by someone else, is not kept: the
    // movement turns the character about the height axis alone.
    m_dweller->SetGlobalRotation(Vector(90.0f, 0.0f, 350.0f, 0.0f));
    Access::yawInterpolator(*m_movement).SetCurrentValue(350.0f);
    // Set by hand to see when the update clears it: it has to survive the frame in which the blend
    // still runs and go with the one that ends it.
    Access::turnAnimationActive(*m_movement) = true;
    // 20 degrees at 0.9 s per 180: 0.1 s.
    Access::TurnToYaw(*m_movement, 10.0f, 0.9f, 0, false, false);
    Frame(*m_movement, 0.05f);
    // Half of the 0.1 s gives half of the 20 degrees: 350 + 10 = 360. The value is not brought
    // back to 0, on the interpolator or on the entity.
    EXPECT_NEAR(Access::yawInterpolator(*m_movement).GetCurrentValue(), 360.0f, 0.01f);
    EXPECT_NEAR(m_dweller->GetGlobalRotation().z, 360.0f, 0.01f);
    EXPECT_NEAR(m_dweller->GetGlobalRotation().x, 0.0f, 0.01f);
    EXPECT_NEAR(m_dweller->GetGlobalLocationMatrix()[2].z, 1.0f, 1e-4f);
    EXPECT_TRUE(Access::turnAnimationActive(*m_movement));
    // Reaches 0.15 s in total, past the end. The yaw must stop at its target 370 and not run
    // beyond it.
    Frame(*m_movement, 0.1f);
    EXPECT_FALSE(Access::yawInterpolator(*m_movement).IsActive());
    EXPECT_FLOAT_EQ(Access::yawInterpolator(*m_movement).GetCurrentValue(), 370.0f);
    EXPECT_FALSE(Access::turnAnimationActive(*m_movement));
}

TEST_F(MovementUpdate, ARateTurnTakesTheShortWayAndWithoutARateHappensAtOnce)
{
    const struct
    {
        float start;
        float target;
        float rate;
        bool turns;
        float to;
        float duration;
    } cases[] = {
        {350.0f, 10.0f, 600.0f, true, 370.0f, 20.0f / 600.0f},
        {10.0f, 200.0f, 600.0f, true, -160.0f, 170.0f / 600.0f},
        {350.0f, 10.0f, 0.0f, false, 370.0f, 0.0f},
        {350.0f, 10.0f, -5.0f, false, 370.0f, 0.0f},
        {10.0f, 10.0f, 600.0f, false, 10.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.target << " at " << c.rate);
        InterpolatedFloat& yaw = Access::yawInterpolator(*m_movement);
        yaw.SetCurrentValue(c.start);
        Access::TurnAtRate(*m_movement, c.target, c.rate);
        EXPECT_EQ(yaw.IsActive(), c.turns);
        if (!c.turns)
        {
            EXPECT_FLOAT_EQ(yaw.GetCurrentValue(), c.to);
            continue;
        }
        EXPECT_FLOAT_EQ(yaw.GetTo(), c.to);
        EXPECT_NEAR(yaw.GetDuration(), c.duration, 1e-6f);
        EXPECT_EQ(yaw.GetKind(), static_cast<u32>(INTERPOLATION_LINEAR));
    }
}

// A time of 0 with an exact turn sets the yaw immediately, so the angle can be read without
// running a frame. Height does not count: (-1, 0, 5) gives 180. The last direction is almost
// vertical; its tiny horizontal part would point to about -61 degrees, but the yaw stays at 0.
TEST_F(MovementUpdate, TurningToADirectionFacesItsHorizontalAngle)
{
    const struct
    {
        Vector direction;
        float yaw;
    } cases[] = {
        {Vector(0.0f, 1.0f, 0.0f, 0.0f), 90.0f},
        {Vector(-1.0f, 0.0f, 5.0f, 0.0f), 180.0f},
        {Vector(1.0f, -1.0f, 0.0f, 0.0f), -45.0f},
        {Vector(0.0005f, -0.0009f, 1.0f, 0.0f), 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.yaw);
        Access::yawInterpolator(*m_movement).SetCurrentValue(0.0f);
        Access::TurnToDirection(*m_movement, c.direction, 0.0f, 0, true, false);
        EXPECT_NEAR(Access::yawInterpolator(*m_movement).GetCurrentValue(), c.yaw, 1e-4f);
    }
}

// Entity and movement start with different yaws, 45 and 90, so the value both show after the frame
// tells which one won. ActionIdle follows the entity even without the flag; otherwise the movement
// writes its own yaw back over the entity's.
TEST_F(MovementUpdate, TheYawFollowsTheEntityWhileSomeoneElseTurnsIt)
{
    const struct
    {
        bool setExternally;
        i32 state;
        bool follows;
    } cases[] = {
        {true, UpdateState::Idle, true},
        {false, UpdateState::ActionIdle, true},
        {false, UpdateState::Idle, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "external " << c.setExternally << " state " << c.state);
        Access::rotationSetExternally(*m_movement) = c.setExternally;
        Access::movementState(*m_movement) = c.state;
        Access::yawInterpolator(*m_movement).SetCurrentValue(90.0f);
        m_dweller->SetGlobalRotation(Vector(0.0f, 0.0f, 45.0f, 0.0f));
        Frame(*m_movement, 0.1f);
        const float kept = c.follows ? 45.0f : 90.0f;
        EXPECT_NEAR(Access::yawInterpolator(*m_movement).GetCurrentValue(), kept, 1e-3f);
        EXPECT_NEAR(m_dweller->GetGlobalRotation().z, kept, 1e-3f);
        // Following takes the entity's yaw over directly. A blend left running would fight with
        // whoever turns the entity.
        EXPECT_FALSE(Access::yawInterpolator(*m_movement).IsActive());
    }
    // Puts back the last values the table changed, so the dweller is left in an ordinary idle
    // state.
    Access::rotationSetExternally(*m_movement) = false;
    Access::movementState(*m_movement) = UpdateState::Idle;
}

TEST_F(MovementUpdate, AimingFollowsTheTargetSmoothlyAndSettlesBackWithoutOne)
{
    DravonGameEntity* target = SpawnDweller(Vector(5.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_NE(target, nullptr);
    MeshHierarchyInstance* instance = m_body->GetHierarchyInstance();
    ASSERT_NE(instance, nullptr);
    const float frame = 1.0f / 60.0f;
    // The share of the remaining angle covered in one frame. At 1/60 s the exponent is 13.3, and 1
    // - 0.98^13.3 is about 0.24; going back uses half the exponent and covers about 0.13. A power
    // of the frame time makes the result independent of how the time is cut into frames.
    const float towards = 1.0f - std::pow(0.98f, frame * 800.0f);
    const float back = 1.0f - std::pow(0.98f, frame * 400.0f);
    // The body's own frame settles with the first update.
    Frame(*m_movement, frame);

    const struct
    {
        // The target's place in the body's own frame.
        Vector local;
        // The body looks along its z: yaw is the angle of x against z and pitch that of y against
        // z, so (1, 0, 1) is a yaw of 45. With z at 0 or below there is no aim, although the
        // target still counts as one.
        float yaw;
        float pitch;
    } cases[] = {
        {Vector(1.0f, 0.0f, 1.0f, 1.0f), 45.0f, 0.0f},
        {Vector(0.0f, 2.0f, 2.0f, 1.0f), 0.0f, 45.0f},
        {Vector(-3.0f, 0.0f, 3.0f, 1.0f), -45.0f, 0.0f},
        // Behind the body, or beside it: no aim.
        {Vector(1.0f, 1.0f, -2.0f, 1.0f), 0.0f, 0.0f},
        {Vector(3.0f, 0.0f, 0.0f, 1.0f), 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        Vector world = c.local;
        // The place is given in the body's frame and turned into a world position, so the expected
        // angles hold wherever the dweller stands and faces. The body has to have settled before
        // its matrix is read.
        world.Transform3D(m_body->GetGlobalLocationMatrix());
        target->SetGlobalPosition(Vector(world.x, world.y, world.z, 1.0f));
        Access::targetEntity(*m_movement) = target;
        // With no node chosen the aim goes to the target entity's own position, the one just set.
        Access::targetNodeIndex(*m_movement) = -1;
        Access::aimYaw(*m_movement) = 0.0f;
        Access::aimPitch(*m_movement) = 0.0f;

        // One frame from 0: a yaw of 45 must come to about 10.6 degrees. The mesh instance has to
        // get the same angles, since it is what shows them.
        Frame(*m_movement, frame);
        EXPECT_TRUE(Access::hasTarget(*m_movement));
        EXPECT_NEAR(Access::aimYaw(*m_movement), towards * c.yaw, 1e-3f);
        EXPECT_NEAR(Access::aimPitch(*m_movement), towards * c.pitch, 1e-3f);
        EXPECT_FLOAT_EQ(instance->GetHorizontalTargetingAngle(), Access::aimYaw(*m_movement));
        EXPECT_FLOAT_EQ(instance->GetVerticalTargetingAngle(), Access::aimPitch(*m_movement));
        // Two more seconds. What remains shrinks by the same factor each frame, so nothing
        // measurable is left of the difference.
        for (int i = 0; i < 120; ++i)
            Frame(*m_movement, frame);
        EXPECT_NEAR(Access::aimYaw(*m_movement), c.yaw, 0.01f);
        EXPECT_NEAR(Access::aimPitch(*m_movement), c.pitch, 0.01f);

        // Without a target the angles go back towards 0, more slowly.
        const float yaw = Access::aimYaw(*m_movement);
        const float pitch = Access::aimPitch(*m_movement);
        Access::targetEntity(*m_movement) = nullptr;
        // Cleared together with the entity, so the next frame starts without any target. From 45
        // it has to fall to about 39.3 degrees, not to 0.
        Access::hasTarget(*m_movement) = false;
        Frame(*m_movement, frame);
        EXPECT_NEAR(Access::aimYaw(*m_movement), (1.0f - back) * yaw, 1e-3f);
        EXPECT_NEAR(Access::aimPitch(*m_movement), (1.0f - back) * pitch, 1e-3f);
    }
}

// Two things refuse a run: stamina 1 under the threshold of 5, and a run multiplier of 0 even with
// stamina 10. The way up or down is kept, so RUN_UP becomes WALK_UP, and a mode that is already a
// walk is left alone.
TEST_F(MovementUpdate, RunningIsLoweredToWalkingWhenItIsRefused)
{
    namespace Mode = DravonGoToMode;
    const struct
    {
        float stamina;
        float runMultiplier;
        i32 mode;
        i32 expected;
    } cases[] = {
        {1.0f, 1.0f, Mode::RUN, Mode::WALK},           {1.0f, 1.0f, Mode::RUN_UP, Mode::WALK_UP},
        {1.0f, 1.0f, Mode::RUN_DOWN, Mode::WALK_DOWN}, {10.0f, 1.0f, Mode::RUN, Mode::RUN},
        {10.0f, 0.0f, Mode::RUN, Mode::WALK},          {1.0f, 1.0f, Mode::WALK, Mode::WALK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "stamina " << c.stamina << " multiplier " << c.runMultiplier << " mode " << c.mode);
        Access::maxStamina(*m_movement) = 20.0f;
        Access::stamina(*m_movement) = c.stamina;
        Access::runStaminaThreshold(*m_movement) = 5.0f;
        Access::runSpeedMultiplier(*m_movement) = c.runMultiplier;
        // Set again for each case, because the update replaces the mode itself when it lowers a
        // run.
        Access::goToMode(*m_movement) = c.mode;
        Frame(*m_movement, 0.1f);
        EXPECT_EQ(Access::goToMode(*m_movement), c.expected);
    }
}

TEST_F(MovementUpdate, TheFrameEndsWithFootstepsGamepadTimeAndTheSpeedCounter)
{
    // Starting the footsteps draws from the shared generator; the profiler
    // counter is the program's.
    ScopedLCGSeed seed(7);
    const float savedCounter = GetProfiler().GetCounterValue(82);
    // The walk's gameplay sound, heard but not played.
    DynarraySafe<DravonSoundParamsEntry>& sounds = GetDravonSoundParams().m_entries;
    // Remembered so that cutting the table back to this size drops the added entry, on the early
    // way out as well as at the end.
    const i32 soundCount = sounds.Size();
    DravonSoundParamsEntry walkSound;
    walkSound.m_name = NameString("Walk");
    walkSound.m_range = 5.0f;
    sounds.Add(walkSound);
    ScriptedStateMovement& scripted = AddScripted();
    // Comes after the sound has been added, since the footsteps start here and need the entry by
    // its name.
    Access::SetLocomotion(scripted, DravonLocomotion::Walk);
    if (Access::footstepSound(scripted).Get() == nullptr)
    {
        ADD_FAILURE() << "the walk sound did not start";
        sounds.SetSize(soundCount);
        return;
    }
    const Vector start = m_dweller->GetGlobalPosition();
    // The state walks 3 along x and 4 along z in the frame.
    scripted.Step = [&](ScriptedStateMovement&, float)
    {
        // Placed relative to the remembered start and not to the present position, so running the
        // same script in the second frame moves nothing.
        m_dweller->SetGlobalPosition(start + Vector(3.0f, 0.0f, 4.0f, 0.0f));
        return 0.0f;
    };
    Access::gamepadMoveAttempted(scripted) = true;
    Access::gamepadMoveAttemptTime(scripted) = 1.0f;
    Frame(scripted, 0.5f);

    // The distance is taken in the plane of the move: 3 along x and 4 along z make 5.
    EXPECT_FLOAT_EQ(Access::footstepDistance(scripted), 5.0f);
    const Vector& position = m_dweller->GetGlobalPosition();
    EXPECT_FLOAT_EQ(Access::lastStepPosition(scripted).x, position.x);
    EXPECT_FLOAT_EQ(Access::lastStepPosition(scripted).z, position.z);
    const Vector heard = Access::GetSoundPosition(scripted);
    const Vector& footsteps = Access::footstepSound(scripted).Get()->Position;
    EXPECT_FLOAT_EQ(footsteps.x, heard.x);
    EXPECT_FLOAT_EQ(footsteps.y, heard.y);
    EXPECT_FLOAT_EQ(footsteps.z, heard.z);
    // Counts the travel along x alone: 3 in 0.5 s is 6, where the whole distance would give 10.
    EXPECT_FLOAT_EQ(GetProfiler().GetCounterValue(82), 3.0f / 0.5f);
    EXPECT_FALSE(Access::gamepadMoveAttempted(scripted));
    // An attempt adds the frame to the time, 1.0 + 0.5, and the flag is used up. The next frame
    // finds no attempt and sets the time back to 0.
    EXPECT_FLOAT_EQ(Access::gamepadMoveAttemptTime(scripted), 1.5f);

    // Standing still in a frame without a gamepad attempt.
    Frame(scripted, 0.5f);
    EXPECT_FLOAT_EQ(Access::footstepDistance(scripted), 5.0f);
    EXPECT_FLOAT_EQ(GetProfiler().GetCounterValue(82), 0.0f);
    EXPECT_FLOAT_EQ(Access::gamepadMoveAttemptTime(scripted), 0.0f);
    Access::SetLocomotion(scripted, DravonLocomotion::None);
    // The profiler outlives the test, so its counter gets the value it had before.
    GetProfiler().SetCounterValue(82, savedCounter);
    sounds.SetSize(soundCount);
}

TEST_F(MovementUpdate, ColdBreathRunsOnlyInWinter)
{
    // The settings are shared by the whole program. The fields changed here are saved first and
    // written back after the loop.
    DravonWinterConfig& winter = GetDravonWinterConfig();
    const bool savedDebug = winter.m_debugWinter;
    const float savedSteam[3] = {winter.m_steamFrequency, winter.m_steamRand,
                                 winter.m_steamFrequencyLocomotionMult};
    winter.m_steamFrequency = 5.0f;
    // Without a random part the timer's value after a frame can be stated exactly.
    winter.m_steamRand = 0.0f;
    winter.m_steamFrequencyLocomotionMult = 1.0f;
    ScriptedStateMovement& scripted = AddScripted();
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on);
        winter.m_debugWinter = on;
        // The breath timer only counts down while the cold breath runs.
        Access::breathTimer(scripted) = 1.0f;
        Frame(scripted, 0.1f);
        EXPECT_FLOAT_EQ(Access::breathTimer(scripted), on ? 0.9f : 1.0f);
    }
    winter.m_debugWinter = savedDebug;
    winter.m_steamFrequency = savedSteam[0];
    winter.m_steamRand = savedSteam[1];
    winter.m_steamFrequencyLocomotionMult = savedSteam[2];
}
