/*
 * Tests the stamina rules by writing a movement component's fields through a test accessor,
 * calling one step directly and comparing the result with a table row. The slice and downgrade
 * tests build a bare component for each row, so nothing carries over. The refusal test shares one
 * spawned dweller between its rows, because morale is a parameter of an item entity, and so sets
 * every varying input again before it asks. Time passes only as the seconds handed to a slice, so
 * no frames are run.
 */
#include "game/movement/MovementComponentFixture.h"

#include "game/characters/DravonWalkerConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonGoToMode.h"
#include "game/movement/DravonMovementState.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <memory>

// Stamina: what a slice of moving costs and gives back, the bounds it keeps,
// the bar that shows it, and the refusals to run and to walk it decides.

namespace
{
namespace L = DravonLocomotion;
namespace M = DravonGoToMode;
using Access = DravonNewMovementComponentTestAccess;

class MovementStamina : public MovementComponentFixture
{
};

// The stamina parameters in the order the stamina event sends them.
struct StaminaParams
{
    // The rows fill this struct by position, so a reordered field would silently shift every value
    // in the tables.
    float max;
    // Gained per second in every locomotion, moving included; a cost is set against it.
    float regeneration;
    float runCost;
    // Running is refused strictly below this value: with 3, a stamina of 3 still runs and 2.5 does
    // not.
    float runThreshold;
    float walkCost;
    float walkThreshold;
    float slowWalkCost;
};

void SetStaminaParams(DravonNewMovementComponent& movement, const StaminaParams& p)
{
    Access::maxStamina(movement) = p.max;
    Access::staminaRegeneration(movement) = p.regeneration;
    Access::runStaminaCost(movement) = p.runCost;
    Access::runStaminaThreshold(movement) = p.runThreshold;
    Access::walkStaminaCost(movement) = p.walkCost;
    Access::walkStaminaThreshold(movement) = p.walkThreshold;
    Access::slowWalkStaminaCost(movement) = p.slowWalkCost;
}
} // namespace

// Expected stamina is before + (regeneration - cost) * seconds, cut to 0..max. Running for half a
// second from 5 gives 5 + (1 - 4) * 0.5 = 3.5; three seconds from 1 would give -8 and ends at 0.
TEST(MovementStaminaSlice, ASliceAddsRegenerationTakesTheLocomotionsCostAndStaysWithinBounds)
{
    const StaminaParams params{10.0f, 1.0f, 4.0f, 0.0f, 2.0f, 0.0f, 0.5f};
    const struct
    {
        const char* name;
        float max;
        float before;
        // Picks which of the three costs applies; None has no cost.
        i32 locomotion;
        float seconds;
        float after;
        // Stamina after the slice divided by the maximum, so 3.5 of 10 shows 0.35; it is 0 when
        // the maximum is not positive.
        float bar;
    } cases[] = {
        {"standing regenerates", 10.0f, 5.0f, L::None, 1.0f, 6.0f, 0.6f},
        {"walking costs walk", 10.0f, 5.0f, L::Walk, 1.0f, 4.0f, 0.4f},
        {"slow walking costs slow walk", 10.0f, 5.0f, L::SlowWalk, 2.0f, 6.0f, 0.6f},
        {"running costs run", 10.0f, 5.0f, L::Run, 0.5f, 3.5f, 0.35f},
        {"never above the maximum", 10.0f, 9.5f, L::None, 2.0f, 10.0f, 1.0f},
        {"a default stamina is cut to the maximum", 10.0f, 10000000.0f, L::Run, 0.1f, 10.0f, 1.0f},
        {"never below 0", 10.0f, 1.0f, L::Run, 3.0f, 0.0f, 0.0f},
        // A maximum of 0 or below has nothing to fill: stamina and bar 0.
        {"no maximum", 0.0f, 5.0f, L::None, 1.0f, 0.0f, 0.0f},
        {"a negative maximum", -2.0f, 5.0f, L::Walk, 1.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonNewMovementComponent movement(nullptr);
        SetStaminaParams(movement, params);
        // Must follow SetStaminaParams, which writes the shared maximum of 10 and would overwrite
        // the row's own.
        Access::maxStamina(movement) = c.max;
        Access::stamina(movement) = c.before;
        Access::locomotion(movement) = c.locomotion;
        auto bar = std::make_unique<UIElement>();
        Access::staminaBarElement(movement) = bar.get();
        EXPECT_EQ(Access::UpdateStaminaBar(movement), bar.get());
        // The slice has to refresh the bar itself: the explicit refresh above ran with the old
        // stamina, yet the scale checked below is the new ratio.
        Access::UpdateStamina(movement, c.seconds);
        EXPECT_FLOAT_EQ(Access::stamina(movement), c.after);
        EXPECT_FLOAT_EQ(Access::GetStaminaRatio(movement), c.bar);
        // The bar's scale is read from its render state, so queued render tasks have to run first.
        RenderTaskStream::FlushTasks(true);
        EXPECT_FLOAT_EQ(bar->RenderState().scale.x, c.bar);
        EXPECT_FLOAT_EQ(bar->RenderState().scale.y, 1.0f);
        EXPECT_FLOAT_EQ(bar->RenderState().scale.z, 1.0f);
    }
    // Without a bar the refresh has nothing to set.
    DravonNewMovementComponent barless(nullptr);
    EXPECT_EQ(Access::UpdateStaminaBar(barless), nullptr);
}

// Costs and regeneration are 0 here, leaving only thresholds, multipliers and morale to decide.
// Run and walk are judged apart: a stamina of 2.5 is under the run threshold of 3 but above the
// walk threshold of 1, so only running is refused.
TEST_F(MovementStamina, RunningIsRefusedBelowTheThresholdWithoutASpeedOrWhenMoraleIsTooLow)
{
    DravonGameEntity* dweller = SpawnDweller();
    ASSERT_NE(dweller, nullptr);
    DravonItemEntity* item = DravonItemEntity::From(dweller);
    ASSERT_NE(item, nullptr);
    Movement& movement = *MovementOf(*dweller);
    // The sample dweller stops running from "Morale" level 4 on.
    ASSERT_EQ(movement.GetWalkerConfig().m_minMoraleLevelToDisableRun, 4);
    const StaminaParams params{10.0f, 0.0f, 0.0f, 3.0f, 0.0f, 1.0f, 0.0f};
    const struct
    {
        const char* name;
        float stamina;
        float runMultiplier;
        float walkMultiplier;
        i32 moraleLevel;
        bool runRefused;
        // The answer when morale is asked about as well; it differs from the plain one only at
        // level 4, where stamina and speed alone would allow the run.
        bool runRefusedWithMorale;
        bool walkRefused;
    } cases[] = {
        {"fresh", 10.0f, 1.0f, 1.0f, 0, false, false, false},
        {"at the run threshold", 3.0f, 1.0f, 1.0f, 0, false, false, false},
        {"below the run threshold", 2.5f, 1.0f, 1.0f, 0, true, true, false},
        {"below the walk threshold too", 0.5f, 1.0f, 1.0f, 0, true, true, true},
        {"no run multiplier", 10.0f, 0.0f, 1.0f, 0, true, true, false},
        {"no walk multiplier", 10.0f, 1.0f, 0.0f, 0, false, false, true},
        {"morale just below the level", 10.0f, 1.0f, 1.0f, 3, false, false, false},
        {"morale at the level", 10.0f, 1.0f, 1.0f, 4, false, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetStaminaParams(movement, params);
        Access::stamina(movement) = c.stamina;
        Access::runSpeedMultiplier(movement) = c.runMultiplier;
        Access::walkSpeedMultiplier(movement) = c.walkMultiplier;
        item->SetParameterValue(NameString("Morale"), 0.0f, c.moraleLevel);
        // Confirms that the level really took, since otherwise a morale row could pass or fail for
        // the wrong reason.
        ASSERT_EQ(item->GetParameterLevel("Morale"), c.moraleLevel);
        EXPECT_EQ(Access::IsRunRefused(movement, false), c.runRefused);
        EXPECT_EQ(Access::IsRunRefused(movement, true), c.runRefusedWithMorale);
        EXPECT_EQ(Access::IsWalkRefused(movement), c.walkRefused);
    }
}

// With a threshold of 2, a stamina of 1 turns each run mode into the walk mode of the same
// direction, while 5 keeps it. Slow walking stays as it is even at 1, because only run modes are
// changed.
TEST(MovementStaminaRefusal, ARefusedRunWalksTheSameWayAndAWalkIsKept)
{
    DravonWalkerConfig noRunning;
    noRunning.m_runSpeed = 0.0f;
    const struct
    {
        const char* name;
        // Null gives no reason to refuse: the rested runner has no config and still runs. The
        // other config has a run speed of 0, which refuses the run at any stamina.
        DravonWalkerConfig* config;
        float stamina;
        i32 mode;
        i32 after;
    } cases[] = {
        {"a tired runner walks", nullptr, 1.0f, M::RUN, M::WALK},
        {"a tired runner up the stairs walks up", nullptr, 1.0f, M::RUN_UP, M::WALK_UP},
        {"a tired runner down the stairs walks down", nullptr, 1.0f, M::RUN_DOWN, M::WALK_DOWN},
        {"a rested runner runs on", nullptr, 5.0f, M::RUN, M::RUN},
        {"a walker without a run speed walks", &noRunning, 5.0f, M::RUN, M::WALK},
        {"a tired walker is no runner", nullptr, 1.0f, M::SLOWWALK, M::SLOWWALK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonNewMovementComponent movement(c.config);
        Access::runStaminaThreshold(movement) = 2.0f;
        Access::stamina(movement) = c.stamina;
        Access::goToMode(movement) = c.mode;
        Access::DowngradeRunIfRefused(movement, false);
        EXPECT_EQ(Access::goToMode(movement), c.after);
    }
}
