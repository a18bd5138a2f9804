#include "core/clock/EngineClock.h"
#include "core/clock/GameTimer.h"
#include "core/clock/InterpolatedFloat.h"

#include <gtest/gtest.h>

namespace
{
constexpr i64 kTicksPerSecond = 10'000'000;

TEST(GameTimer, AdvancesOnlyWhileNotPausedAndCountsEveryFrame)
{
    GameTimer timer;
    timer.Tick(0.5f);
    EXPECT_EQ(timer.GetGameTime().Ticks(), kTicksPerSecond / 2);
    EXPECT_FLOAT_EQ(timer.GetElapsedGameTime(), 0.5f);

    EXPECT_EQ(timer.Pause(true), 1u);
    EXPECT_EQ(timer.Pause(true), 2u);
    timer.Tick(0.5f);
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_EQ(timer.GetGameTime().Ticks(), kTicksPerSecond / 2);
    EXPECT_FLOAT_EQ(timer.GetElapsedGameTime(), 0.0f);

    timer.DisablePause(true); // nested pauses count, but do not hold the timer
    EXPECT_FALSE(timer.IsPaused());
    timer.DisablePause(false);
    EXPECT_EQ(timer.Pause(false), 1u);
    EXPECT_EQ(timer.Pause(false), 0u);
    EXPECT_EQ(timer.Pause(false), 0u); // never below zero
    timer.Tick(0.25f);
    EXPECT_EQ(timer.GetCurrentFrame(), 3u);
    EXPECT_EQ(timer.GetNonPausedFrame(), 2u);

    timer.ResetTime(Time(42));
    EXPECT_EQ(timer.GetGameTime().Ticks(), 42);
    EXPECT_EQ(timer.GetCurrentFrame(), 3u);
    timer.Reset();
    EXPECT_EQ(timer.GetGameTime().Ticks(), 0);
    EXPECT_EQ(timer.GetCurrentFrame(), 0u);
}

TEST(EngineClock, SuspendedTicksDoNotAdvanceTheClock)
{
    EngineClock clock;
    clock.Reset(Time(1000));
    clock.Tick(Time(1000 + kTicksPerSecond), false);
    EXPECT_EQ(clock.GetTime().Ticks(), 1000 + kTicksPerSecond);
    EXPECT_FLOAT_EQ(clock.GetStepLength(), 1.0f);

    clock.Tick(Time(1000 + 5 * kTicksPerSecond), true);
    EXPECT_EQ(clock.GetTime().Ticks(), 1000 + kTicksPerSecond);
    EXPECT_FLOAT_EQ(clock.GetStepLength(), 0.0f);

    clock.Tick(Time(1000 + 6 * kTicksPerSecond), false); // measured from the suspended tick
    EXPECT_EQ(clock.GetTime().Ticks(), 1000 + 2 * kTicksPerSecond);
    EXPECT_EQ(clock.GetStepCount(), 2u);
}

TEST(InterpolatedFloat, BlendsByItsShapeAndEndsAtTheTarget)
{
    struct Case
    {
        u32 Kind;
        float AtHalf;
    };
    const Case cases[] = {
        {INTERPOLATION_LINEAR, 1.5f},
        {INTERPOLATION_HALFSINE, 1.0f + 0.70710678f},
        {INTERPOLATION_INVHALFSINE, 1.0f + (1.0f - 0.70710678f)},
        {INTERPOLATION_SINE, 1.5f},
    };
    for (const Case& c : cases)
    {
        InterpolatedFloat value(1.0f);
        value.Start(Time(0), 2.0f, 2.0f, c.Kind);
        EXPECT_TRUE(value.IsActive());
        EXPECT_NEAR(value.GetValue(Time(kTicksPerSecond)), c.AtHalf, 1e-5f) << c.Kind;
        EXPECT_NEAR(value.GetValue(Time(-kTicksPerSecond)), 1.0f, 1e-5f) << c.Kind; // before the start
        EXPECT_FLOAT_EQ(value.GetValue(Time(3 * kTicksPerSecond)), 2.0f);
        EXPECT_FALSE(value.IsActive());
    }

    // A blend started mid-way starts from the value of that moment.
    InterpolatedFloat speed(1.0f);
    speed.Start(Time(0), 3.0f, 1.0f, INTERPOLATION_LINEAR);
    speed.Start(Time(kTicksPerSecond / 2), 0.0f, 1.0f, INTERPOLATION_LINEAR);
    EXPECT_NEAR(speed.GetValue(Time(kTicksPerSecond / 2)), 2.0f, 1e-5f);

    speed.Start(Time(0), 5.0f, 0.0f, INTERPOLATION_LINEAR);
    EXPECT_FALSE(speed.IsActive());
    EXPECT_FLOAT_EQ(speed.GetValue(Time(0)), 5.0f);
}

TEST(InterpolatedFloat, AnOwnerPutsTheBlendIntoAnExactStateAndReadsItBack)
{
    InterpolatedFloat yaw(90.0f);
    // A blend from 350 to 370 begun at 1 s over 2 s, a quarter done.
    yaw.Set(true, 355.0f, 350.0f, 370.0f, Time(kTicksPerSecond), 2.0f, 0.25f, INTERPOLATION_SINE);
    EXPECT_TRUE(yaw.IsActive());
    EXPECT_EQ(yaw.GetCurrentValue(), 355.0f);
    EXPECT_EQ(yaw.GetFrom(), 350.0f);
    EXPECT_EQ(yaw.GetTo(), 370.0f);
    EXPECT_EQ(yaw.GetStartTime().Ticks(), kTicksPerSecond);
    EXPECT_EQ(yaw.GetDuration(), 2.0f);
    EXPECT_EQ(yaw.GetProgress(), 0.25f);
    EXPECT_EQ(yaw.GetKind(), static_cast<u32>(INTERPOLATION_SINE));
    EXPECT_NEAR(yaw.GetValue(Time(2 * kTicksPerSecond)), 360.0f, 1e-4f);
    EXPECT_FLOAT_EQ(yaw.GetValue(Time(4 * kTicksPerSecond)), 370.0f);

    // An active blend of no duration is over at once, at its target.
    yaw.Set(true, 10.0f, 10.0f, 20.0f, Time(0), 0.0f, 0.0f, INTERPOLATION_LINEAR);
    EXPECT_FALSE(yaw.IsActive());
    EXPECT_EQ(yaw.GetCurrentValue(), 20.0f);
    EXPECT_EQ(yaw.GetProgress(), 1.0f);

    // Stopping keeps the value; setting one stops too.
    yaw.Start(Time(0), 40.0f, 1.0f, INTERPOLATION_LINEAR);
    EXPECT_NEAR(yaw.GetValue(Time(kTicksPerSecond / 2)), 30.0f, 1e-4f);
    yaw.Stop();
    EXPECT_FALSE(yaw.IsActive());
    EXPECT_NEAR(yaw.GetValue(Time(kTicksPerSecond)), 30.0f, 1e-4f);
    yaw.Start(Time(0), 40.0f, 1.0f, INTERPOLATION_LINEAR);
    yaw.SetCurrentValue(-15.0f);
    EXPECT_FALSE(yaw.IsActive());
    EXPECT_EQ(yaw.GetValue(Time(kTicksPerSecond)), -15.0f);
}
} // namespace
