// The math package's Vector rows as scripts use them in inner loops, against
// the same arithmetic written on four Lua numbers per vector, both run as
// one script function per step; and the price of every script-owned value:
// Vector:Instance with its later collection, against a Lua table of four
// numbers made and collected the same way. The "speedup" counter is the
// plain script's time divided by the bound rows' time (the goal for the
// arithmetic is at least 1 / 4).
#include "BenchRatio.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "script/LuaWrapper.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <lua.hpp>

namespace
{
constexpr int kStepsPerRun = 1000;

const char* const kScripts = R"(
function BoundRows(a, b, c, n)
    a:Set(1, 2, 3, 1)
    local d = 0
    for i = 1, n do
        a:Add(b)
        a:Mul(c)
        d = d + a:Dot3(b)
    end
    return d
end

function PlainNumbers(n)
    local ax, ay, az, aw = 1, 2, 3, 1
    local bx, by, bz, bw = 0.5, 0.25, 0.125, 0
    local cx, cy, cz, cw = 0.5, 0.5, 0.5, 0.5
    local d = 0
    for i = 1, n do
        ax, ay, az, aw = ax + bx, ay + by, az + bz, aw + bw
        ax, ay, az, aw = ax * cx, ay * cy, az * cz, aw * cw
        d = d + (ax * bx + ay * by + az * bz)
    end
    return d
end

function MakeVectors(n)
    for i = 1, n do
        local v = Vector:Instance(i, 2, 3)
    end
    collectgarbage("collect")
end

function MakeTables(n)
    for i = 1, n do
        local v = {x = i, y = 2, z = 3, w = 1}
    end
    collectgarbage("collect")
end

a = Vector:Instance(1, 2, 3, 1)
b = Vector:Instance(0.5, 0.25, 0.125, 0)
c = Vector:Instance(0.5, 0.5, 0.5, 0.5)
)";

// A host with the math package and the scripts above; false when it failed.
bool OpenHost(LuaWrapper& host)
{
    if (!host.Init())
        return false;
    OpenMathPackage(host);
    return host.ExecuteString(kScripts);
}

void BM_VectorRowsVsLuaNumbers(benchmark::State& state)
{
    LuaWrapper host;
    if (!OpenHost(host))
    {
        state.SkipWithError("no interpreter");
        return;
    }
    lua_State* lua = host.GetState();
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            lua_getglobal(lua, "BoundRows");
            lua_getglobal(lua, "a");
            lua_getglobal(lua, "b");
            lua_getglobal(lua, "c");
            lua_pushinteger(lua, kStepsPerRun);
            if (lua_pcall(lua, 4, 1, 0) != 0)
                std::abort();
            lua_pop(lua, 1);
        },
        [&]
        {
            lua_getglobal(lua, "PlainNumbers");
            lua_pushinteger(lua, kStepsPerRun);
            if (lua_pcall(lua, 1, 1, 0) != 0)
                std::abort();
            lua_pop(lua, 1);
        });
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kStepsPerRun);
}

void BM_VectorInstanceAndCollectionVsTable(benchmark::State& state)
{
    LuaWrapper host;
    if (!OpenHost(host))
    {
        state.SkipWithError("no interpreter");
        return;
    }
    lua_State* lua = host.GetState();
    const auto run = [lua](const char* function)
    {
        lua_getglobal(lua, function);
        lua_pushinteger(lua, kStepsPerRun);
        if (lua_pcall(lua, 1, 0, 0) != 0)
            std::abort();
    };
    InterleavedRatio ratio;
    ratio.Run(
        state, [&] { run("MakeVectors"); }, [&] { run("MakeTables"); });
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kStepsPerRun);
}
} // namespace

BENCHMARK(BM_VectorRowsVsLuaNumbers);
BENCHMARK(BM_VectorInstanceAndCollectionVsTable);
BENCHMARK_MAIN();
