// The host's call of a bound engine method by class and method name
// (LuaWrapper::CallClassMethod: push the object, find the method, protected
// call with the error handler) against a raw lua_pcall of the same bound C
// function with the same object and two arguments. The "speedup" counter is
// the raw call's time divided by the host's; the goal is at least 1 / 1.3.
#include "BenchRatio.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

namespace
{
struct Tally
{
    i32 total = 0;
    i32 Add(i32 a, i32 b)
    {
        total += a + b;
        return total;
    }
};

constexpr int kCallsPerStep = 1000;

void BM_CallClassMethodVsRawPcall(benchmark::State& state)
{
    LuaWrapper host;
    if (!host.Init())
    {
        state.SkipWithError("no interpreter");
        return;
    }
    lua_State* lua = host.GetState();
    {
        LuaModuleScope module(lua);
        LuaClassBinding<Tally> tally(module, "Tally", nullptr, nullptr);
        tally.Method<&Tally::Add>("Add");
    }
    Tally object;
    // The raw side: the bound function and the object's userdata, found once.
    host.PushUserType(&object, "Tally");
    const int self = lua_gettop(lua);
    lua_getfield(lua, self, "Add");
    const int function = lua_gettop(lua);

    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int i = 0; i < kCallsPerStep; ++i)
            {
                host.PushInt(i);
                host.PushInt(1);
                if (host.CallClassMethod(2, 1, &object, "Tally", "Add"))
                    host.Pop(1);
            }
        },
        [&]
        {
            for (int i = 0; i < kCallsPerStep; ++i)
            {
                lua_pushvalue(lua, function);
                lua_pushvalue(lua, self);
                lua_pushnumber(lua, i);
                lua_pushnumber(lua, 1);
                if (lua_pcall(lua, 3, 1, 0) == 0)
                    lua_pop(lua, 1);
                else
                    lua_pop(lua, 1);
            }
        });
    benchmark::DoNotOptimize(object.total);
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kCallsPerStep);
}
} // namespace

BENCHMARK(BM_CallClassMethodVsRawPcall);
BENCHMARK_MAIN();
