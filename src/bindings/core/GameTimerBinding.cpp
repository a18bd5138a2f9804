#include "bindings/core/CoreBindings.h"
#include "core/clock/GameTimer.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// The GameTimer rows: the game object's four timers (engine-owned) and the
// ones scripts make with "Instance" (script-owned, freed when dropped).
namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace game_timer_rows
{
GameTimer Instance()
{
    return GameTimer();
}
GameTimer InstanceCopy(const GameTimer& timer)
{
    return timer;
}

void ResetTimeToZero(GameTimer& self)
{
    self.ResetTime(Time::ZERO);
}
void ResetTime(GameTimer& self, const Time& time)
{
    self.ResetTime(time);
}
// A read-only view that follows the timer.
const Time& GetGameTime(const GameTimer& self)
{
    return self.GetGameTimeStorage();
}
float GetElapsedGameTime(const GameTimer& self)
{
    return self.GetElapsedGameTime();
}
float GetElapsedGameTimeSince(const GameTimer& self, const Time& time)
{
    return Time::ToSeconds(self.GetGameTime() - time);
}
// Scripts get no result (the engine's answer is the new count).
void Pause(GameTimer& self, bool on)
{
    self.Pause(on);
}
} // namespace game_timer_rows
} // namespace

void BindGameTimerClass(LuaModuleScope& module)
{
    using namespace game_timer_rows;
    LuaClassBinding<GameTimer> timer(module, "GameTimer", nullptr, &luabind::CollectByFree<GameTimer>);
    // Overloads are registered in reverse of the order they are tried in.
    timer.Static<&Instance>("Instance");
    timer.Static<&InstanceCopy>("Instance");
    timer.Method<&GameTimer::Reset>("Reset");
    timer.Method<&ResetTimeToZero>("ResetTime");
    timer.Method<&ResetTime>("ResetTime");
    timer.Method<&GameTimer::Tick>("Tick");
    timer.Method<&GetGameTime>("GetGameTime");
    timer.Method<&GetElapsedGameTime>("GetElapsedGameTime");
    timer.Method<&GetElapsedGameTimeSince>("GetElapsedGameTime");
    timer.Method<&GameTimer::GetCurrentFrame>("GetCurrentFrame");
    timer.Method<&GameTimer::GetNonPausedFrame>("GetNonPausedFrame");
    timer.Method<&Pause>("Pause");
    timer.Method<&GameTimer::IsPaused>("IsPaused");
    timer.Method<&GameTimer::DisablePause>("DisablePause");
    timer.Method<&GameTimer::IsPauseDisabled>("IsPauseDisabled");
}
