// Two rows of the item entity as item scripts call them in their loops,
// through the real script host (the engine's packages and the game's,
// opened as the program opens them): GetFuel, a host-event row (the
// entity's components answer DRAVON_EVENT_GETFUEL; one answering component
// here, as a stove's heater), and GetUseCount, a field row. The baseline is
// a pair of hand-written lua_CFunctions making the same two calls on the
// same entity, entered in the same class table, so that both loops reach
// their functions by the same method lookup; each converts its object with
// the run-time's own check (ToLuaObject), as any safe binding must. The
// "speedup" counter is the hand-written loop's time divided by the rows'
// (the goal is at least 1 / 1.5).
//
// Two cases: the entity pushed under the bound class itself, and an entity
// of a script class derived from it (as the sample's items are: the rows'
// self check then takes the full conversion instead of its metatable
// shortcut).
#include "BenchRatio.h"
#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "scene/CompoundEntity.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"
#include "script/binding/LuaObjectRuntime.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <lua.hpp>

namespace ItemScriptRowsBench
{
constexpr int kCallsPerStep = 1000;
constexpr float kHeaterFuel = 3.5f;

const char* const kScripts = R"(
function BoundRows(item, n)
    local total = 0
    for i = 1, n do
        total = total + item:GetFuel() + item:GetUseCount()
    end
    return total
end

function HandWritten(item, n)
    local total = 0
    for i = 1, n do
        total = total + item:HandGetFuel() + item:HandGetUseCount()
    end
    return total
end
)";

// The stove's heater as far as GetFuel sees it: it answers the fuel it holds.
class FuelAnswer : public DravonComponent
{
public:
    FuelAnswer() : DravonComponent("FuelAnswer", nullptr) { SubscribeTo(DRAVON_EVENT_GETFUEL); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        *static_cast<float*>(payload) = kHeaterFuel;
    }
};

// The baseline's object: argument 1 as a live item entity, or a script error.
DravonItemEntity* HandItem(lua_State* state)
{
    const LuaObjectRef ref = ToLuaObject(state, 1, DravonItemEntity::kRTTIClassName, false);
    if (ref.status != LuaObjectStatus::Live)
        luaL_error(state, "HandGetFuel: argument #1 is no live item entity");
    return static_cast<DravonItemEntity*>(static_cast<ScriptObject*>(ref.address));
}

int HandGetFuel(lua_State* state)
{
    lua_pushnumber(state, HandItem(state)->GetFuel());
    return 1;
}

int HandGetUseCount(lua_State* state)
{
    lua_pushnumber(state, HandItem(state)->GetUseCount());
    return 1;
}

// The host opened as the program opens it, the baseline's functions entered
// in the item entity's class table, and one item entity (of `scriptClass`
// when it is not null) in the global "item". Closes the host when it ends.
class Host
{
public:
    explicit Host(const char* scriptClass)
    {
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        g_luaWrapper.SetEngineBindings(&m_bindings);
        if (!g_luaWrapper.Init())
            return;
        GetDravonGameDelegate().RegisterScriptAPI();
        lua_State* state = g_luaWrapper.GetState();
        luaL_getmetatable(state, DravonItemEntity::kRTTIClassName);
        lua_pushcfunction(state, &HandGetFuel);
        lua_setfield(state, -2, "HandGetFuel");
        lua_pushcfunction(state, &HandGetUseCount);
        lua_setfield(state, -2, "HandGetUseCount");
        lua_pop(state, 1);
        if (scriptClass != nullptr)
        {
            g_luaWrapper.RegisterClass(scriptClass, DravonItemEntity::kRTTIClassName);
            if (!m_template.SetPropertyFromString("Lua class", scriptClass))
                return;
        }
        m_item.InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        m_item.SetName("BenchStove");
        m_item.AddComponent(new FuelAnswer());
        g_luaWrapper.PushObject(&m_item);
        lua_setglobal(state, "item");
        m_open = g_luaWrapper.ExecuteString(kScripts);
    }
    ~Host()
    {
        m_item.RemoveAllComponents();
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
        ScriptCallInterface::Install(m_previousCalls);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    bool IsOpen() const { return m_open; }

    // Runs the loop `function` over the item; its total.
    double Run(const char* function)
    {
        lua_State* state = g_luaWrapper.GetState();
        lua_getglobal(state, function);
        lua_getglobal(state, "item");
        lua_pushinteger(state, kCallsPerStep);
        if (lua_pcall(state, 2, 1, 0) != 0)
            std::abort();
        const double total = lua_tonumber(state, -1);
        lua_pop(state, 1);
        return total;
    }

private:
    EngineScriptBindings m_bindings{GetGame()};
    ScriptCallInterface* m_previousCalls = nullptr;
    DravonItemEntityTemplate m_template;
    DravonItemEntity m_item;
    bool m_open = false;
};

void RunRowsAgainstHandWritten(benchmark::State& state, const char* scriptClass)
{
    Host host(scriptClass);
    if (!host.IsOpen())
    {
        state.SkipWithError("the script host did not open");
        return;
    }
    double bound = 0.0;
    double hand = 0.0;
    AlternatingRatio ratio;
    ratio.Run(
        state, [&] { bound = host.Run("BoundRows"); }, [&] { hand = host.Run("HandWritten"); });
    // Both loops saw the same answers: otherwise they did not do the same work.
    if (bound != hand || bound != kCallsPerStep * static_cast<double>(kHeaterFuel))
        state.SkipWithError("the rows and the hand-written functions answered differently");
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kCallsPerStep * 2);
}

void BM_ItemRowsVsHandWrittenFunctions(benchmark::State& state)
{
    RunRowsAgainstHandWritten(state, nullptr);
}

void BM_ItemRowsVsHandWrittenFunctionsOnAScriptClass(benchmark::State& state)
{
    RunRowsAgainstHandWritten(state, "BenchStove");
}
} // namespace ItemScriptRowsBench

BENCHMARK(ItemScriptRowsBench::BM_ItemRowsVsHandWrittenFunctions);
BENCHMARK(ItemScriptRowsBench::BM_ItemRowsVsHandWrittenFunctionsOnAScriptClass);
BENCHMARK_MAIN();
