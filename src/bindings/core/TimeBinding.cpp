#include "bindings/LuaConstantTable.h"
#include "bindings/core/CoreBindings.h"
#include "core/log/GameConsole.h"
#include "core/time/Time.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// The Time rows. A seconds argument is a 32-bit float, turned into ticks
// by Time::FromSeconds (truncated toward zero); spans may be negative.
namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace time_rows
{
Time Instance()
{
    return Time::ZERO;
}
Time InstanceCopy(const Time& time)
{
    return time;
}

void Set(Time& self, const Time& time)
{
    self = time;
}
void Log(const Time& self, u8 severity, u8 channel)
{
    Time::Log(self, severity, channel, nullptr);
}
float ToSeconds(const Time& self)
{
    return Time::ToSeconds(self);
}
float ElapsedTime(const Time& self, const Time& other)
{
    return Time::ToSeconds(self - other);
}

Time SecondsToTicks(float seconds)
{
    return Time::FromSeconds(static_cast<double>(seconds));
}

void Add(Time& self, const Time& time)
{
    self += time;
}
void AddSeconds(Time& self, float seconds)
{
    self += SecondsToTicks(seconds);
}
void AddTimes(Time& self, const Time& a, const Time& b)
{
    self = a + b;
}
void AddSecondsTo(Time& self, const Time& a, float seconds)
{
    self = a + SecondsToTicks(seconds);
}

void Sub(Time& self, const Time& time)
{
    self -= time;
}
void SubSeconds(Time& self, float seconds)
{
    self -= SecondsToTicks(seconds);
}
void SubTimes(Time& self, const Time& a, const Time& b)
{
    self = a - b;
}
void SubSecondsFrom(Time& self, const Time& a, float seconds)
{
    self = a - SecondsToTicks(seconds);
}

// In double precision, so that long spans keep their low ticks.
Time Scaled(const Time& time, double factor)
{
    return Time::FromTickCount(static_cast<double>(time.Ticks()) * factor);
}
void Mul(Time& self, double factor)
{
    self = Scaled(self, factor);
}
void MulOf(Time& self, const Time& time, double factor)
{
    self = Scaled(time, factor);
}
} // namespace time_rows
} // namespace

void BindTimeClass(LuaModuleScope& module)
{
    using namespace time_rows;
    lua_State* state = module.GetState();
    LuaClassBinding<Time> time(module, "Time", nullptr, &luabind::CollectByFree<Time>);
    // Overloads are registered in reverse of the order they are tried in:
    // the last form of each name is tried first, the first runs unchecked.
    time.Static<&Instance>("Instance");
    time.Static<&InstanceCopy>("Instance");
    time.Method<&Set>("Set");
    time.Method<&Log>("Log", luabind::Defaults<u8, u8>{{kLogInfo, kChannelScriptConsole}});
    time.Method<&ToSeconds>("ToSeconds");
    time.Method<&Time::LoadHardwareTime>("LoadHardwareTime");
    time.Method<&ElapsedTime>("ElapsedTime");
    time.Method<&Add>("Add");
    time.Method<&AddSeconds>("Add");
    time.Method<&AddTimes>("Add");
    time.Method<&AddSecondsTo>("Add");
    time.Method<&Sub>("Sub");
    time.Method<&SubSeconds>("Sub");
    time.Method<&SubTimes>("Sub");
    time.Method<&SubSecondsFrom>("Sub");
    time.Method<&Mul>("Mul");
    time.Method<&MulOf>("Mul");

    // The shared zero, as a read-only view: rows that change a Time refuse it.
    RegisterConstantView(state, "ZERO", &Time::ZERO);
}
