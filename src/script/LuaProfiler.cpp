/*
 * Counts and times Lua functions while they run inside host calls. Text commands and the tick
 * window move m_mode. In a grabbing mode, BeginCall pushes entry 0 and the outermost host call
 * installs a debug hook, whose call and return events become Enter and Leave on m_callStack.
 * EndCall leaves whatever still lies above its token, then the context entry, and takes the hook
 * off when no host call remains. The entries stay after a capture, so they can be logged or handed
 * to scripts later.
 */
#include "script/LuaProfiler.h"

#include "core/log/GameConsole.h"

#include <cstdio>
#include <cstring>
#include <lua.hpp>

namespace
{
const char* const kContextKey = "ProfilerContext";
const char* const kReportGlobal = "gLuaProfilerReport";
const char* const kSuffixFormat = "|%d-%d";
constexpr u32 kEllipsisLength = 3;

// Copies at most size - 1 characters and terminates.
void CopyCut(char* out, u32 size, const char* text)
{
    // Null comes in when the interpreter has no name for a function; it is stored as an empty
    // string.
    std::snprintf(out, size, "%s", text ? text : "");
}

double Seconds(Time time)
{
    return static_cast<double>(time.Ticks()) / static_cast<double>(Time::Frequency());
}

bool IsLuaFunction(const lua_Debug& info)
{
    // "C" for host functions, "main" for chunks, "tail" for a frame whose
    // function a tail call replaced.
    return info.what && std::strcmp(info.what, "Lua") == 0;
}
} // namespace

LuaProfiler::~LuaProfiler()
{
    m_entries.Free();
    m_callStack.Free();
}

void luaProfilerFunctionKey(const char* source, i32 lineDefined, i32 lastLineDefined, char* out)
{
    constexpr u32 kLongest = LuaProfilerEntry::kKeySize - 1;
    // The longest suffix, two 11-character numbers with "|" and "-", takes 24 characters, so
    // suffixLength is always the length really written.
    char suffix[32];
    const int suffixLength =
        std::snprintf(suffix, sizeof(suffix), kSuffixFormat, lineDefined, lastLineDefined);
    const char* text = source ? source : "";
    const size_t sourceLength = std::strlen(text);
    if (sourceLength + static_cast<size_t>(suffixLength) <= kLongest)
    {
        std::snprintf(out, LuaProfilerEntry::kKeySize, "%s%s", text, suffix);
        return;
    }
    const int kept = static_cast<int>(kLongest - kEllipsisLength) - suffixLength;
    std::snprintf(out, LuaProfilerEntry::kKeySize, "%.*s...%s", kept, text, suffix);
}

void LuaProfiler::Command(lua_State* state, const char* command)
{
    const char* text = command ? command : "";
    if (std::strcmp(text, "report") == 0)
    {
        Report();
    }
    else if (std::strcmp(text, "reportLuaTable") == 0)
    {
        if (state)
            ReportTable(state);
    }
    else if (std::strcmp(text, "grab") == 0)
    {
        // In the other modes the capture goes on with the entries it has. Taking over from mode 3
        // also means the end of the tick no longer stops it.
        if (m_mode == kModeDisabled)
            Reset();
        m_mode = kModeGrabbing;
    }
    else if (std::strcmp(text, "grabOneTick") == 0)
    {
        if (m_mode == kModeDisabled || m_mode == kModeGrabbing)
        {
            Reset();
            m_mode = kModeArmedForOneTick;
        }
    }
    else
    {
        // "disable", and any text the profiler does not know.
        RemoveHook(state);
        m_mode = kModeDisabled;
    }
}

void LuaProfiler::BeginProfiledTick()
{
    // A request made in the middle of a tick therefore waits for the next tick to begin.
    if (m_mode == kModeArmedForOneTick)
        m_mode = kModeGrabbingThisTick;
}

void LuaProfiler::EndProfiledTick(lua_State* state)
{
    // Only the one-tick window ends here; a plain "grab" runs on across ticks.
    if (m_mode != kModeGrabbingThisTick)
        return;
    RemoveHook(state);
    m_mode = kModeDisabled;
}

i32 LuaProfiler::BeginCall(lua_State* state)
{
    if (m_mode != kModeGrabbing && m_mode != kModeGrabbingThisTick)
        return -1;
    // The context must be entry 0, so it is added before a hook can add functions. Its key has no
    // "|" suffix, so no function key can match it.
    if (m_entries.IsEmpty() && AddEntry(kContextKey, "") < 0)
        return -1;
    // Enter reports no failure, so the size before and after tells whether the push worked.
    const i32 position = m_callStack.Size();
    Enter(0);
    if (m_callStack.Size() == position)
        return -1; // the call stack could not grow
    // Depth 1 marks the outermost host call; a nested one finds the hook already in place.
    if (m_entries[0].depth == 1)
        InstallHook(state);
    return position;
}

void LuaProfiler::EndCall(lua_State* state, i32 token)
{
    if (m_mode != kModeGrabbing && m_mode != kModeGrabbingThisTick)
        return;
    // A "grab" from mode 0 inside the call emptied the stack it entered.
    if (token < 0 || token >= m_callStack.Size() || m_callStack[token] != 0)
        return;
    // One reading closes the context and the frames left above it at the same instant.
    const Time now = m_now();
    // With the stack [0, 3, 5] and token 0, entries 5 and 3 are left first, which puts entry 0 on
    // top for Leave.
    UnwindTo(token + 1, now);
    Leave(0, now);
    if (m_entries[0].depth == 0)
        RemoveHook(state);
}

void LuaProfiler::Hook(lua_State* state, lua_Debug* info)
{
    // A Lua hook is a plain function without a user pointer, so events go to the process-wide
    // instance.
    LuaProfiler& profiler = GetLuaProfiler();
    switch (info->event)
    {
    case LUA_HOOKCALL:
        profiler.OnCall(state, info);
        break;
    case LUA_HOOKRET:
        profiler.OnReturn(state, info);
        break;
    case LUA_HOOKTAILRET:
        profiler.OnTailReturn();
        break;
    default:
        break;
    }
}

void LuaProfiler::OnCall(lua_State* state, lua_Debug* info)
{
    // Host functions and chunks get no entry; their time stays in the total of the function that
    // called them.
    if (!lua_getinfo(state, "nS", info) || !IsLuaFunction(*info))
        return;
    char key[LuaProfilerEntry::kKeySize];
    luaProfilerFunctionKey(info->source, info->linedefined, info->lastlinedefined, key);
    i32 index = FindEntry(key);
    if (index < 0)
        index = AddEntry(key, info->name);
    if (index >= 0)
        Enter(index);
}

void LuaProfiler::OnReturn(lua_State* state, lua_Debug* info)
{
    if (!lua_getinfo(state, "nS", info) || !IsLuaFunction(*info))
        return;
    // Read before the key is built and searched, so that this work is not charged to the function.
    const Time now = m_now();
    char key[LuaProfilerEntry::kKeySize];
    luaProfilerFunctionKey(info->source, info->linedefined, info->lastlinedefined, key);
    const i32 index = FindEntry(key);
    if (index < 0)
        return;
    // Its activation is the innermost one of its entry; frames above it were
    // unwound by an error that a script caught.
    for (i32 position = m_callStack.Size() - 1; position >= 0; --position)
    {
        if (m_callStack[position] != index)
            continue;
        // For the stack [0, 2, 4, 2, 6] and a return from entry 2, position is 3: entry 6 is
        // unwound, then the inner 2 is left.
        UnwindTo(position + 1, now);
        Leave(index, now);
        return;
    }
    // Entered before the hook was installed: nothing to leave.
}

// If f tail-calls g, both were pushed; the return of g leaves g, and this event, which carries no
// function information, leaves f from the top.
void LuaProfiler::OnTailReturn()
{
    if (m_callStack.IsEmpty())
        return;
    Leave(m_callStack.Last(), m_now());
}

i32 LuaProfiler::AddEntry(const char* key, const char* functionName)
{
    // Exactly one more entry: captures are short and see few functions.
    const i32 index = m_entries.Grow(1, false);
    if (index < 0)
        return -1;
    LuaProfilerEntry& entry = m_entries[index];
    CopyCut(entry.key, sizeof(entry.key), key);
    CopyCut(entry.functionName, sizeof(entry.functionName), functionName);
    entry.start = Time();
    entry.total = Time();
    entry.child = Time();
    entry.depth = 0;
    entry.count = 0;
    entry.parent = -1;
    return index;
}

i32 LuaProfiler::FindEntry(const char* key) const
{
    for (i32 index = 0; index < m_entries.Size(); ++index)
    {
        if (std::strcmp(m_entries[index].key, key) == 0)
            return index;
    }
    return -1;
}

void LuaProfiler::Enter(i32 index)
{
    // Pushing first keeps depth untouched on failure, so it matches the entry's occurrences on the
    // stack.
    if (m_callStack.Add(index) < 0)
        return;
    LuaProfilerEntry& entry = m_entries[index];
    // The new call is already on top, so its caller is at size - 2. Recursive calls keep the
    // parent of the outermost one.
    if (entry.depth == 0)
        entry.parent = m_callStack.Size() > 1 ? m_callStack[m_callStack.Size() - 2] : -1;
    ++entry.count;
    ++entry.depth;
    entry.start = m_now();
}

void LuaProfiler::Leave(i32 index, Time now)
{
    LuaProfilerEntry& entry = m_entries[index];
    if (!m_callStack.IsEmpty())
        m_callStack.RemoveAt(m_callStack.Size() - 1);
    // Going from depth 2 to 1 books nothing; only the step from 1 to 0 adds time, to this entry's
    // total and its parent's child time.
    if (entry.depth <= 0 || --entry.depth != 0)
        return;
    const Time spent = now - entry.start;
    entry.total += spent;
    if (entry.parent >= 0)
        m_entries[entry.parent].child += spent;
    entry.parent = -1;
}

void LuaProfiler::UnwindTo(i32 position, Time now)
{
    while (m_callStack.Size() > position)
        Leave(m_callStack.Last(), now);
}

void LuaProfiler::Reset()
{
    // Both go together, because the stack holds indices into the entries.
    m_entries.Clear();
    m_callStack.Clear();
}

void LuaProfiler::InstallHook(lua_State* state)
{
    if (state)
        lua_sethook(state, &LuaProfiler::Hook, LUA_MASKCALL | LUA_MASKRET, 0);
}

void LuaProfiler::RemoveHook(lua_State* state)
{
    // A hook set by someone else is left alone.
    if (state && lua_gethook(state) == &LuaProfiler::Hook)
        lua_sethook(state, nullptr, 0, 0);
}

void LuaProfiler::Report() const
{
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "======= Lua Profiler data ==========");
    for (const LuaProfilerEntry& entry : m_entries)
    {
        GameConsole::PrintMessage(
            kLogSuccess, kChannelScriptConsole, "%s, [%s], count %d, totalTime=%0.4f, childTime=%0.4f",
            entry.key, entry.functionName, entry.count, Seconds(entry.total), Seconds(entry.child));
    }
}

void LuaProfiler::ReportTable(lua_State* state) const
{
    // Room for the table and one record with a field value on top.
    if (!lua_checkstack(state, 3))
        return;
    lua_createtable(state, m_entries.Size(), 0);
    for (i32 index = 0; index < m_entries.Size(); ++index)
    {
        const LuaProfilerEntry& entry = m_entries[index];
        lua_createtable(state, 0, 5);
        lua_pushstring(state, entry.key);
        lua_setfield(state, -2, "source");
        lua_pushstring(state, entry.functionName);
        lua_setfield(state, -2, "funcName");
        lua_pushnumber(state, static_cast<lua_Number>(entry.count));
        lua_setfield(state, -2, "count");
        lua_pushnumber(state, static_cast<lua_Number>(Seconds(entry.total)));
        lua_setfield(state, -2, "totalTime");
        lua_pushnumber(state, static_cast<lua_Number>(Seconds(entry.child)));
        lua_setfield(state, -2, "childTime");
        // Pops the record and stores it at a 1-based index, so the context entry is element 1.
        lua_rawseti(state, -2, index + 1);
    }
    lua_setglobal(state, kReportGlobal);
}

LuaProfiler& GetLuaProfiler()
{
    static LuaProfiler profiler;
    return profiler;
}

void luaProfilerCommand(lua_State* state, const char* command)
{
    GetLuaProfiler().Command(state, command);
}

i32 luaProfilerBeginCall(lua_State* state)
{
    return GetLuaProfiler().BeginCall(state);
}

void luaProfilerEndCall(lua_State* state, i32 token)
{
    GetLuaProfiler().EndCall(state, token);
}
