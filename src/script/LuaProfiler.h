#pragma once
#include "core/containers/Dynarray.h"
#include "core/time/Time.h"
#include "platform/Types.h"

struct lua_State;
struct lua_Debug;

// One profiled function (entry 0: the host calls themselves).
struct LuaProfilerEntry
{
    static constexpr u32 kKeySize = 256;
    static constexpr u32 kFunctionNameSize = 64;

    // luaProfilerFunctionKey, or "ProfilerContext" for entry 0.
    char key[kKeySize];
    // The name the interpreter gave the function at its first profiled call
    // (cut to 63 characters); empty for entry 0.
    char functionName[kFunctionNameSize];
    Time start;
    Time total;
    Time child;
    // Active calls of the function.
    i32 depth;
    i32 count;
    // The entry active when the outermost activation began; -1 for none.
    i32 parent;
};

// Function-level profiler of script code, confined to the host's calls of
// script methods by class or object (every call and return of a Lua function
// inside them goes through a debug hook, so it is meant for short captures).
// Scripts drive it with text commands (gLua:ProfilerCommand), the game tick
// with the one-tick window (LuaWrapper::BeginProfiledTick/EndProfiledTick).
//
// Modes: 0 disabled; 1 grabbing (every such host call is profiled); 2 armed
// for one tick; 3 grabbing during the current tick. "grabOneTick" arms, the
// tick's "OnTick" starts grabbing and the same tick's "OnAfterTick" ends it,
// so one request covers exactly the host calls of one simulation step.
//
// Entry 0 ("ProfilerContext") stands for the host calls themselves; every Lua
// function seen gets one entry, keyed by its source and lines
// (luaProfilerFunctionKey). An entry's times run from its latest entry to the end of its
// outermost activation (so a recursive function's total covers the span from
// its innermost call on); that span is also added to the child time of the
// entry that was active when the outermost activation began. Frames that an
// error unwinds without a return are left when the enclosing call returns.
//
// Commands, matched exactly; any other text (or null) acts as "disable":
//   "disable"         remove the hook, mode 0 (entries are kept for reports)
//   "report"          log the entries (severity 1, script channel)
//   "reportLuaTable"  store them as the global table gLuaProfilerReport
//   "grab"            from mode 0, empty the entries; mode 1
//   "grabOneTick"     from mode 0 or 1, empty the entries and arm (mode 2);
//                     mode 2 stays armed, mode 3 goes on
//
// One process-wide instance (GetLuaProfiler) serves the one interpreter.
// Main thread only.
class LuaProfiler
{
public:
    enum Mode : i32
    {
        kModeDisabled = 0,
        kModeGrabbing = 1,
        kModeArmedForOneTick = 2,
        kModeGrabbingThisTick = 3,
    };

    using ClockFunction = Time (*)();

    // `now` reads the hardware clock; tests pass a clock of their own.
    explicit LuaProfiler(ClockFunction now = &Time::Now) : m_now(now) {}
    ~LuaProfiler();
    LuaProfiler(const LuaProfiler&) = delete;
    LuaProfiler& operator=(const LuaProfiler&) = delete;

    void SetClock(ClockFunction now) { m_now = now; }

    void Command(lua_State* state, const char* command);
    void BeginProfiledTick();
    // Ends the tick's grabbing; the hook goes with it.
    void EndProfiledTick(lua_State* state);

    // Around a host call of a script method. BeginCall answers a token for
    // EndCall: the call-stack position where it entered the context entry, or
    // -1 when the call is not profiled (modes 0 and 2).
    i32 BeginCall(lua_State* state);
    void EndCall(lua_State* state, i32 token);

    Mode GetMode() const { return m_mode; }
    i32 GetEntryCount() const { return m_entries.Size(); }
    const LuaProfilerEntry& GetEntry(i32 index) const { return m_entries[index]; }

private:
    static void Hook(lua_State* state, lua_Debug* info);
    void OnCall(lua_State* state, lua_Debug* info);
    void OnReturn(lua_State* state, lua_Debug* info);
    void OnTailReturn();

    // -1 when the array cannot grow.
    i32 AddEntry(const char* key, const char* functionName);
    i32 FindEntry(const char* key) const;
    void Enter(i32 index);
    // Leaves the activation on top of the call stack, which belongs to
    // `index`.
    void Leave(i32 index, Time now);
    // Leaves every activation above position `position` of the call stack.
    void UnwindTo(i32 position, Time now);
    void Reset();
    void InstallHook(lua_State* state);
    void RemoveHook(lua_State* state);
    void Report() const;
    void ReportTable(lua_State* state) const;

    Mode m_mode = kModeDisabled;
    Dynarray<LuaProfilerEntry> m_entries;
    // Entry indices of the active calls, innermost last.
    Dynarray<i32> m_callStack;
    ClockFunction m_now;
};

LuaProfiler& GetLuaProfiler();

// The process-wide profiler's entry points.
void luaProfilerCommand(lua_State* state, const char* command);
// Around a host call of a script method: the token of luaProfilerBeginCall
// goes to the matching luaProfilerEndCall. LuaProfiledCall pairs them.
i32 luaProfilerBeginCall(lua_State* state);
void luaProfilerEndCall(lua_State* state, i32 token);

// The key of a function: its source name, then "|%d-%d" with the lines where
// its definition starts and ends. When that would pass 255 characters, the
// source name is cut to leave room for "..." and the suffix, 255 characters
// in all. `out` holds LuaProfilerEntry::kKeySize characters; a null source
// counts as empty.
void luaProfilerFunctionKey(const char* source, i32 lineDefined, i32 lastLineDefined, char* out);

// The script profiler's side of a host call of a script method: begins the
// call when constructed, ends it when destroyed. Nothing without a state.
class LuaProfiledCall
{
public:
    explicit LuaProfiledCall(lua_State* state)
        : m_state(state), m_token(state ? luaProfilerBeginCall(state) : -1)
    {
    }
    ~LuaProfiledCall()
    {
        if (m_token >= 0)
            luaProfilerEndCall(m_state, m_token);
    }
    LuaProfiledCall(const LuaProfiledCall&) = delete;
    LuaProfiledCall& operator=(const LuaProfiledCall&) = delete;

private:
    lua_State* m_state;
    i32 m_token;
};
