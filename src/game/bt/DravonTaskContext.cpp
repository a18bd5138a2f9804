/*
 * Gives tasks their agent, blackboards, gameplay clock and random spread. Agent and blackboard
 * lookups pass null along when a link is missing, so callers must test the result. The time
 * helpers read one shared timer, and `AddSecondsToTime` saturates rather than wraps.
 */
#include "game/bt/DravonTaskContext.h"

#include "ai/nodes/BehaviourTreeInstance.h"
#include "app/game/Game.h"
#include "core/clock/GameTimer.h"
#include "core/random/RandomLCG.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"

#include <cmath>
#include <limits>

DravonGameEntity* GetTaskAgent(BehaviourTreeInstance& ctx)
{
    Entity* owner = ctx.GetOwner();
    Entity* agent = owner != nullptr ? owner->GetParent() : nullptr;
    // The class test has to come before the `static_cast`, which checks nothing itself.
    if (agent == nullptr || !agent->GetRTTIClass()->IsKindOf(DravonGameEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonGameEntity*>(agent);
}

AIBlackboard* GetTaskBlackboard(BehaviourTreeInstance& ctx)
{
    DravonGameEntity* agent = GetTaskAgent(ctx);
    return agent != nullptr ? &agent->GetAIBlackboard() : nullptr;
}

AIBlackboard* GetSceneBlackboard()
{
    DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? &scene->GetBlackboard() : nullptr;
}

const GameTimer& GetTaskClock()
{
    return GetGame().GetGameplayTimer();
}

Time GetTaskClockNow()
{
    return GetTaskClock().GetGameTime();
}

float GetTaskClockStep()
{
    return GetTaskClock().GetElapsedGameTime();
}

Time AddSecondsToTime(Time time, double seconds)
{
    // NaN fails every comparison, so it would slip through both range checks below and reach the
    // integer cast, which is undefined for it.
    if (std::isnan(seconds))
        return time;
    constexpr i64 kLargest = std::numeric_limits<i64>::max();
    constexpr i64 kSmallest = std::numeric_limits<i64>::min();
    // Compared in double first: 2^63 itself is not an i64.
    const double ticks = std::trunc(seconds * static_cast<double>(Time::Frequency()));
    const i64 now = time.Ticks();
    if (ticks >= 9223372036854775808.0)
        return Time(kLargest);
    // Strictly less, unlike the upper test, because -2^63 itself fits an i64.
    if (ticks < -9223372036854775808.0)
        return Time(kSmallest);
    const i64 span = static_cast<i64>(ticks);
    // Compared against the limit before adding, since signed overflow is undefined. With `now` 5
    // ticks below the largest value and a span of 10, the result is the largest value.
    if (span > 0 && now > kLargest - span)
        return Time(kLargest);
    if (span < 0 && now < kSmallest - span)
        return Time(kSmallest);
    return Time(now + span);
}

float DrawTaskFraction()
{
    // Dividing by 65536 stays below 1 only for draws up to 65535; a draw of 32768 gives 0.5.
    return static_cast<float>(RandomLCG()) / 65536.0f;
}

float SpreadTaskTime(float base, float variance)
{
    // For base 10 and variance 2, a draw of 0 gives 12, 0.5 gives 10 and 0.75 gives 9.
    return base + variance * (1.0f - 2.0f * DrawTaskFraction());
}
