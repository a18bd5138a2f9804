/*
 * Hosts a Lua interpreter: it creates and closes the state, compiles script text, calls script
 * functions from the engine and moves values over the Lua stack. Init builds the state in three
 * protected steps (libraries, engine bindings, host functions), and a failing step discards it.
 * Script files, strings and calls by name place a function below its arguments and end in Call,
 * which runs lua_pcall, restores the stack on failure and counts the error. Lookups for class
 * methods try cached names and raw reads first and fall back to a protected, metamethod-aware
 * read. The methods share m_state, the registry references kept by Init, the two lookup caches and
 * the limiter of repeated errors, so most of them test m_state first.
 */
#include "script/LuaWrapper.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "filesystem/FileSystem.h"
#include "script/LuaAllocator.h"
#include "script/LuaBitLib.h"
#include "script/LuaEngineBindings.h"
#include "script/LuaProfiler.h"
#include "script/LuaStackDump.h"
#include "script/LuaTableCreation.h"
#include "script/LuaWrapperFileExecutionCallbackObject.h"
#include "script/ScriptIntegers.h"
#include "script/ScriptObject.h"
#include "script/binding/LuaObjectRuntime.h"
#include "script/sandbox/ScriptSandbox.h"
#include "script/sandbox/ScriptSandboxInternals.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <memory>
#include <new>
#include <unistd.h>

i32 LuaWrapper::ErrorCount = 0;
// Constructing the global creates no interpreter; m_state stays null until Init, and the
// operations before that return at their null test.
LuaWrapper g_luaWrapper;

namespace
{
const char* const kErrorMessageGlobal = "_ERRORMESSAGE";
// Registry table of the replicated script methods (id -> method info).
const char* const kReplicatedMethodsKey = "REP_METHODS__";
// Far beyond any script; a size above it comes from a damaged container
// entry, and refusing it keeps the buffer below (and its terminator's +1)
// from wrapping or growing without bound.
constexpr u32 kMaxScriptFileBytes = 64u << 20;
// Room for a call error of the host's own (a class and a method name).
constexpr size_t kCallErrorTextSize = 512;

// lua_cpcall hands its C function a single light userdata, so the settings travel as a pointer to
// this struct. It lives on the caller's stack, which is enough because lua_cpcall returns before
// the caller does.
struct LibrarySetup
{
    int gcPause;
    int gcStepMultiplier;
};

// The two arguments of lua_gc: the operation, and its step size, which a full collection ignores.
struct CollectRequest
{
    int what;
    int data;
};

int DoNothing(lua_State*)
{
    return 0;
}

// Runs in protected mode so that running out of memory while the libraries
// load is a failed Init, not a panic.
int OpenLibrariesProtected(lua_State* state)
{
    const LibrarySetup* setup = static_cast<const LibrarySetup*>(lua_touserdata(state, 1));
    // An error before the restart below leaves the collector stopped. That does no harm, because
    // Init then closes the whole state.
    lua_gc(state, LUA_GCSTOP, 0);
    OpenSafeStandardLibraries(state);
    lua_pushboolean(state, 1);
    lua_setglobal(state, "_LUA5");
    lua_pushstring(state, "_VORNEX_ENGINE_LUA_CLASSES_");
    lua_setglobal(state, "VORNEX_LUA_CLASS_KEY");
    openBitLib(state);
    lua_pop(state, 1);
    lua_gc(state, LUA_GCRESTART, 0);
    // The pause is a percentage of the memory in use after a collection: with 200, a cycle that
    // ends with 10 MB in use lets the next one begin at about 20 MB.
    lua_gc(state, LUA_GCSETPAUSE, setup->gcPause);
    lua_gc(state, LUA_GCSETSTEPMUL, setup->gcStepMultiplier);
    return 0;
}

// Registry references of the strings the calls by name push every time.
struct HostKeys
{
    int* errorMessage;
    int* indexEvent;
};

// The host's own globals, set last; keeps the strings "_ERRORMESSAGE" and
// "__index" for the calls (their references go to the HostKeys at argument 1).
int OpenHostFunctionsProtected(lua_State* state)
{
    const HostKeys* keys = static_cast<const HostKeys*>(lua_touserdata(state, 1));
    lua_register(state, "breakpoint", DoNothing);
    RegisterTableCreation(state);
    // luaL_ref pops the string and stores it in the registry under a positive integer. Zero can
    // therefore stand for "not kept yet" in the host's fields, and the users of these keys test
    // for a value above 0.
    lua_pushstring(state, kErrorMessageGlobal);
    *keys->errorMessage = luaL_ref(state, LUA_REGISTRYINDEX);
    lua_pushstring(state, "__index");
    *keys->indexEvent = luaL_ref(state, LUA_REGISTRYINDEX);
    return 0;
}

// `bindings` may be null, in which case the runtime is opened without any engine packages.
struct BindingsRequest
{
    LuaWrapper* host;
    LuaEngineBindings* bindings;
};

int OpenEngineBindingsProtected(lua_State* state)
{
    const BindingsRequest* request = static_cast<const BindingsRequest*>(lua_touserdata(state, 1));
    // Runs before the packages open, so the replication globals and the registry table already
    // exist for them. It also means that the bindings receive OnReplicationReset before
    // OpenEngineBindings.
    request->host->ResetReplication();
    OpenLuaObjectRuntime(state);
    if (request->bindings)
        request->bindings->OpenEngineBindings(*request->host);
    return 0;
}

// A collection step runs the collectors of script objects, whose errors
// would otherwise reach the panic handler.
int CollectProtected(lua_State* state)
{
    const CollectRequest* request = static_cast<const CollectRequest*>(lua_touserdata(state, 1));
    lua_gc(state, request->what, request->data);
    return 0;
}

struct ProfilerRequest
{
    const char* command;
};

int ProfilerCommandProtected(lua_State* state)
{
    luaProfilerCommand(state, static_cast<const ProfilerRequest*>(lua_touserdata(state, 1))->command);
    return 0;
}

// table[key] with the ordinary indexing, metamethods included; the host runs
// it in protected mode.
int GetFieldProtected(lua_State* state)
{
    // Expects the table at index 1 and the key on top. The value replaces the key and is returned
    // as the single result; an error raised by a metamethod ends the surrounding protected call.
    lua_gettable(state, 1);
    return 1;
}

struct ClassRequest
{
    const char* name;
    const char* baseName;
};

// A script class: the usertype `name` with base `baseName` and no collector,
// its class table the global of that name.
int RegisterClassProtected(lua_State* state)
{
    const ClassRequest* request = static_cast<const ClassRequest*>(lua_touserdata(state, 1));
    OpenLuaObjectRuntime(state);
    // The globals table is pushed as the place where the class is declared, and popped again after
    // the declaration.
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    DeclareLuaClass(state, request->name, request->baseName, nullptr);
    lua_pop(state, 1);
    return 0;
}

// The texts are literals, so a failure can be described even when the interpreter has no memory
// left for a message of its own.
const char* StatusText(int status)
{
    switch (status)
    {
    case LUA_ERRRUN:
        return "LUA_ERROR: error while running the chunk.";
    case LUA_ERRSYNTAX:
        return "LUA_ERROR: syntax error during pre-compilation.";
    case LUA_ERRMEM:
        return "LUA_ERROR: memory allocation error.";
    case LUA_ERRERR:
        return "LUA_ERROR: error while running _ERRORMESSAGE.";
    case LUA_ERRFILE:
        return "LUA_ERROR: error opening the file.";
    default:
        return "LUA_ERROR: unknown error.";
    }
}

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

// `key`: the registry reference of the string "_ERRORMESSAGE" (pushing the
// kept string spares hashing it on every call).
void PushErrorMessageHandler(lua_State* state, int key)
{
    // The key is still 0 while Init opens the engine bindings, because the host functions come
    // after them. An error reported in that phase takes the slower branch that pushes the name
    // afresh.
    if (key > 0)
        lua_rawgeti(state, LUA_REGISTRYINDEX, key);
    else
        lua_pushstring(state, kErrorMessageGlobal);
    // Replaces the name with the global's value, nil when no handler is defined. The read is raw,
    // so a script's guard on undefined globals neither runs nor raises an error here.
    lua_rawget(state, LUA_GLOBALSINDEX);
}

void WriteLineToConsole(void*, const char* line)
{
    // The line is passed as an argument and not as the format, so a percent sign in a script name
    // is printed as it stands.
    GameConsole::PrintMessage(kLogWarning, kChannelScriptConsole, "%s", line);
}

void WriteLineToFile(void* context, const char* line)
{
    std::fputs(line, static_cast<FILE*>(context));
}

// Uses just strlen and write, with no buffer of its own, so that it suits a signal handler. The
// context points to the descriptor number.
void WriteLineToDescriptor(void* context, const char* line)
{
    const int fd = *static_cast<const int*>(context);
    size_t left = std::strlen(line);
    while (left > 0)
    {
        // write may accept part of the line: if 25 of 40 bytes go out, the pointer moves on by 25
        // and the loop tries the other 15. An interrupted write is repeated; any other error, or a
        // write of 0 bytes, drops the rest of the line.
        const ssize_t written = write(fd, line, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        line += written;
        left -= static_cast<size_t>(written);
    }
}
} // namespace

// Closing the state runs the collectors of script objects. The name cache and the call targets
// still exist at that point, since members are destroyed after the destructor's body.
LuaWrapper::~LuaWrapper()
{
    // No log line here: the global host may be destroyed after the logger.
    if (m_state)
        lua_close(m_state);
}

bool LuaWrapper::Init()
{
    if (m_state)
        return true;
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "Initializing LUA wrapper...");
    ErrorCount = 0;
    m_callErrors.Clear();
    m_state = lua_newstate(luaAllocHook, nullptr);
    if (!m_state)
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "LUA: cannot create the script state");
        return false;
    }
    // Lua calls this handler for errors raised outside a protected call. It is installed before
    // the first step so that the whole set-up is covered.
    lua_atpanic(m_state, luaPanicHandler);
    // The order matters: the packages find the standard libraries in place, and the host's own
    // globals are set last, over anything of the same name. The chain stops at the first step that
    // fails.
    if (!OpenLibraries() || !OpenEngineBindings() || !OpenHostFunctions())
    {
        lua_close(m_state);
        m_state = nullptr;
        m_errorMessageKey = 0;
        m_indexEventKey = 0;
        return false;
    }
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "done.");
    return true;
}

bool LuaWrapper::OpenLibraries()
{
    LibrarySetup setup{m_gcPause, m_gcStepMultiplier};
    const int status = lua_cpcall(m_state, OpenLibrariesProtected, &setup);
    if (status == 0)
        return true;
    // The error value is removed but its text is not shown; the log gets the status text alone.
    ReportError("Init", status, false);
    return false;
}

bool LuaWrapper::OpenHostFunctions()
{
    HostKeys keys{&m_errorMessageKey, &m_indexEventKey};
    const int status = lua_cpcall(m_state, OpenHostFunctionsProtected, &keys);
    if (status == 0)
        return true;
    ReportError("Init", status, false);
    return false;
}

bool LuaWrapper::OpenEngineBindings()
{
    BindingsRequest request{this, m_engineBindings};
    const int status = lua_cpcall(m_state, OpenEngineBindingsProtected, &request);
    if (status == 0)
        return true;
    ReportError("Init", status, true);
    return false;
}

void LuaWrapper::Close()
{
    if (!m_state)
        return;
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "Closing LUA wrapper");
    // Comes before the limiter is cleared, because clearing would lose the numbers of repeats that
    // have not been reported yet.
    SummariseHeldBackErrors(true);
    m_callErrors.Clear();
    // m_state keeps its value while lua_close runs the collectors, and is set to null afterwards.
    lua_close(m_state);
    m_state = nullptr;
    // The references belong to the registry of the interpreter just closed. Kept, they would name
    // arbitrary entries, or none, in the state that a later Init creates; the two caches are
    // emptied for the same reason.
    m_errorMessageKey = 0;
    m_indexEventKey = 0;
    m_names.Reset();
    m_callTargets.Reset();
}

bool LuaWrapper::CallPushedFunction(i32 nargs, i32 nresults, const char* name)
{
    // The function needs a slot of its own below the arguments: with nargs 2 the stack must hold
    // at least 3 values, so a top of 2 is refused. Nothing is popped in that case.
    if (!m_state || nargs < 0 || lua_gettop(m_state) <= nargs)
        return false;
    return Call(nargs, nresults, name);
}

// Expects the function and its arguments on top of the stack. Example: with 5 values and nargs 2
// the function is at 3, and a handler inserted there moves it to 4. After success with one result
// the handler is removed and the result lies at 3; after a failure the stack is cut to 2 values.
bool LuaWrapper::Call(i32 nargs, i32 nresults, const char* name, bool limitRepeats)
{
    lua_State* state = m_state;
    const int function = lua_gettop(state) - nargs;
    int handler = 0;
    // Looked up for each call, so a handler that a script defines or replaces takes effect from
    // the next call on.
    PushErrorMessageHandler(state, m_errorMessageKey);
    if (lua_isfunction(state, -1))
    {
        lua_insert(state, function);
        handler = function;
    }
    else
    {
        lua_pop(state, 1);
    }

    // The handler is given by its absolute index, and 0 means no handler, which leaves the
    // original error value on the stack.
    const int status = lua_pcall(state, nargs, nresults, handler);
    if (handler)
        lua_remove(state, handler);
    if (status == 0)
        return true;

    // An error value may be a table or nil, for instance when the handler returns nothing; the
    // status text then stands in for it. The pointer belongs to the value on the stack, so it must
    // be used before lua_settop below removes that value.
    const char* message = lua_isstring(state, -1) ? lua_tostring(state, -1) : StatusText(status);
    if (!limitRepeats || AdmitCallError(name, message))
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "LUA: error in '%s'", OrEmpty(name));
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "%s", StatusText(status));
        // With a handler, the handler has already shown what it wanted to.
        if (!handler && lua_isstring(state, -1))
            ShowErrorMessage();
    }
    // Removes the error value and anything else from the function's old slot upwards. The count is
    // raised even when the log lines were held back.
    lua_settop(state, function - 1);
    ++ErrorCount;
    return false;
}

bool LuaWrapper::AdmitCallError(const char* name, const char* text)
{
    // One verdict can ask for up to three lines: a summary for the call, a summary for this text,
    // and the error itself. The summaries are written first, so they stand in the log before the
    // error that triggered them.
    const RepeatedMessageLimiter::Verdict verdict = m_callErrors.Admit(OrEmpty(name), OrEmpty(text));
    if (verdict.sourceHeldBack != 0)
        LogHeldBackSummary(OrEmpty(name), verdict.sourceHeldBack, verdict.sourceHeldForMs);
    if (verdict.heldBack != 0)
        LogRepeatSummary(OrEmpty(name), OrEmpty(text), verdict.heldBack, verdict.heldForMs);
    return verdict.log;
}

void LuaWrapper::LogHeldBackSummary(std::string_view name, u32 heldBack, i64 heldForMs)
{
    // Adding 500 before the division rounds to the nearest second: 61,499 ms gives 61 and 61,500
    // ms gives 62. The length is passed with the text because a string_view need not end in a zero
    // byte.
    GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                   "LUA: %u more errors in '%.*s' in %lld s (not logged: too many from one call)",
                                   heldBack, static_cast<int>(name.size()), name.data(),
                                   static_cast<long long>((heldForMs + 500) / 1'000));
}

void LuaWrapper::LogRepeatSummary(std::string_view name, std::string_view text, u32 heldBack, i64 heldForMs)
{
    GameConsole::PrintErrorMessage(
        kChannelScriptConsole, "LUA: error in '%.*s' repeated %u more times in %lld s (not logged): %.*s",
        static_cast<int>(name.size()), name.data(), heldBack,
        static_cast<long long>((heldForMs + 500) / 1'000), static_cast<int>(text.size()), text.data());
}

// The limiter keeps two kinds of held-back counts, one per repeated text and one per call name,
// and both are drained here. Update passes false and takes what is due; Close passes true.
void LuaWrapper::SummariseHeldBackErrors(bool final)
{
    m_callErrors.TakeOverdue(final,
                             [this](std::string_view name, std::string_view text, u32 heldBack, i64 heldForMs)
                             { LogRepeatSummary(name, text, heldBack, heldForMs); });
    m_callErrors.TakeOverdueSources(final, [this](std::string_view name, u32 heldBack, i64 heldForMs)
                                    { LogHeldBackSummary(name, heldBack, heldForMs); });
}

void LuaWrapper::ReportError(const char* name, int status, bool showMessage)
{
    // With status 0 there is no error value, and the pop at the end would remove a value that
    // belongs to the caller.
    if (status == 0)
        return;
    GameConsole::PrintErrorMessage(kChannelScriptConsole, "LUA: error in '%s'", OrEmpty(name));
    GameConsole::PrintErrorMessage(kChannelScriptConsole, "%s", StatusText(status));
    if (showMessage && lua_isstring(m_state, -1))
        ShowErrorMessage();
    lua_pop(m_state, 1);
}

void LuaWrapper::ShowErrorMessage()
{
    lua_State* state = m_state;
    // Read again: the script that failed may have just defined the handler.
    PushErrorMessageHandler(state, m_errorMessageKey);
    if (lua_isfunction(state, -1))
    {
        // The handler is at -1 and the error value at -2. A copy is passed, so the original is
        // still on top when the method returns and the caller can remove it.
        lua_pushvalue(state, -2);
        // The handler runs without a handler of its own. If it fails, its own error is logged and
        // popped, and the original message is not printed.
        if (lua_pcall(state, 1, 0, 0) != 0)
        {
            GameConsole::PrintErrorMessage(kChannelScriptConsole, "Lua msg:%s",
                                           OrEmpty(lua_tostring(state, -1)));
            lua_pop(state, 1);
        }
        return;
    }
    lua_pop(state, 1);
    GameConsole::PrintErrorMessage(kChannelScriptConsole, "Lua msg:%s", OrEmpty(lua_tostring(state, -1)));
}

// A negative index is made absolute first, because pushing the key shifts it: -1 with 7 values on
// the stack becomes 7. Pseudo-indices such as the registry are left alone, as they do not depend
// on the top.
bool LuaWrapper::PushMember(i32 objectIndex, const char* key, const char* name)
{
    // Engine objects are read without a protected call: the host's calls by
    // class run every frame.
    if (objectIndex < 0 && objectIndex > LUA_REGISTRYINDEX)
        objectIndex = lua_gettop(m_state) + objectIndex + 1;
    // On success the member takes the place of the key. On failure one value is left, which is
    // popped before the protected read starts over with the same object.
    m_names.Push(m_state, key);
    if (LookupLuaMemberByKey(m_state, objectIndex))
        return true;
    lua_pop(m_state, 1);
    return ProtectedGetField(objectIndex, key, name);
}

bool LuaWrapper::PushClassMember(const char* key)
{
    // The common case of PushMember, in the fewest interpreter calls: a
    // value without script fields whose class answers the name itself, read
    // through the class's own index event. Everything else (a replaced index
    // event, script fields, a name the bases answer or a variable) is left
    // to PushMember.
    lua_State* state = m_state;
    // An object without a metatable pushes nothing, so there is nothing to undo on this return.
    if (m_indexEventKey <= 0 || !lua_getmetatable(state, -1))
        return false;
    // Fixes the slots for the rest of the method. With the object at 5, the metatable is at 6, the
    // index event at 7, the environment at 8 and the member at 9.
    const int metatable = lua_gettop(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, m_indexEventKey);
    lua_rawget(state, metatable);
    bool found = IsLuaClassIndexEvent(lua_tocfunction(state, -1));
    lua_getfenv(state, metatable - 1);
    // An environment that is the registry itself marks a value without script fields. With fields
    // of its own the object could override the class's member, so the fast path must not answer.
    found = found && lua_rawequal(state, -1, LUA_REGISTRYINDEX);
    if (found)
    {
        m_names.Push(state, key);
        lua_rawget(state, metatable);
        // Nil means that the class does not hold the name itself; a base class may, so the
        // ordinary lookup has to decide.
        found = !lua_isnil(state, -1);
        if (found)
        {
            // The member moves into the metatable's slot and the values above it are dropped,
            // which leaves the object with the member directly on top, just as PushMember does.
            lua_replace(state, metatable);
            lua_settop(state, metatable);
            return true;
        }
    }
    // Leaves the object on top, as the caller had it, so PushMember can follow with index -1.
    lua_settop(state, metatable - 1);
    return false;
}

// Leaves one value on the stack on success. CallClassMethod relies on that when it moves the
// object and the function below the arguments.
bool LuaWrapper::PushClassObject(void* object, const char* className)
{
    if (!object || !className)
    {
        lua_pushnil(m_state);
        return false;
    }
    if (m_callTargets.Push(m_state, object, className))
        return true;
    m_names.Push(m_state, className);
    // Fetches the class's registry entry without metamethods; PushLuaObjectOfClass then works from
    // that value on top. The result is remembered after a success, so a failed lookup is tried
    // again on the next call.
    lua_rawget(m_state, LUA_REGISTRYINDEX);
    if (!PushLuaObjectOfClass(m_state, object, className))
        return false;
    m_callTargets.Remember(m_state, object, className);
    return true;
}

// True means that the read raised no error; the value may still be nil, so callers test its type
// themselves.
bool LuaWrapper::ProtectedGetField(i32 tableIndex, const char* key, const char* name)
{
    lua_State* state = m_state;
    const int table =
        tableIndex > 0 || tableIndex <= LUA_REGISTRYINDEX ? tableIndex : lua_gettop(state) + tableIndex + 1;
    // The function, the table and the key form an ordinary call with two arguments and one result.
    // `table` was made absolute beforehand because these pushes would shift a negative index.
    lua_pushcfunction(state, GetFieldProtected);
    lua_pushvalue(state, table);
    lua_pushstring(state, key);
    return Call(2, 1, name);
}

void LuaWrapper::ExecuteFileContents(const char* name, const char* folder, const char* bytes, size_t size)
{
    if (!m_state || !name)
        return;
    // Told before compiling, so a file that turns out not to compile is reported to the callback
    // too.
    if (m_fileExecutionCallback)
        m_fileExecutionCallback->OnFileExecuted(name, folder);
    GameConsole::PrintMessage(kLogSuccess, kChannelScriptConsole, "Loading script file: %s.lua", name);
    if (LoadFileContents(name, bytes, size))
        Call(0, 0, name);
}

bool LuaWrapper::LoadFileContents(const char* name, const char* bytes, size_t size)
{
    if (!m_state || !name)
        return false;
    // The interpreter takes precompiled chunks on trust: their loader sizes
    // buffers from the chunk's own fields and nothing checks the code they
    // run. A damaged or hostile file must not reach that, and the project
    // ships its scripts as text.
    if (bytes && size > 0 && bytes[0] == LUA_SIGNATURE[0])
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "Script file %s.lua is precompiled; only script text is loaded", name);
        ++ErrorCount;
        return false;
    }
    // Null bytes compile as an empty chunk, which runs and does nothing. Messages of the
    // interpreter show an ordinary name as [string "name"] followed by the line.
    const int status = luaL_loadbuffer(m_state, bytes ? bytes : "", bytes ? size : 0, name);
    if (status != 0)
    {
        ReportError(name, status, true);
        ++ErrorCount;
        return false;
    }
    return true;
}

bool LuaWrapper::ExecuteString(const char* text, i32 nresults)
{
    if (!m_state || !text)
        return false;
    // As for files and the scripts' own loaders: bytecode runs unverified.
    // The text itself is not logged (it is binary).
    const size_t length = std::strlen(text);
    if (IsPrecompiledChunk(text, length))
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "LUA: ExecuteString refused: %s",
                                       kPrecompiledRefusal);
        return false;
    }
    // The text serves as its own chunk name, so messages quote its beginning.
    const int status = luaL_loadbuffer(m_state, text, length, text);
    if (status != 0)
    {
        ReportError(text, status, true);
        return false;
    }
    return Call(0, nresults, text, false);
}

void LuaWrapper::RegisterClass(const char* name, const char* baseName)
{
    if (!m_state || !name || !*name)
        return;
    // A name a package only declared as a type still becomes a class.
    if (IsLuaClassDeclared(m_state, name))
        return;
    ClassRequest request{name, baseName};
    const int status = lua_cpcall(m_state, RegisterClassProtected, &request);
    if (status != 0)
    {
        ReportError("RegisterClass", status, true);
        ++ErrorCount;
    }
}

bool LuaWrapper::CallGlobalFunction(const char* name, i32 nargs, i32 nresults)
{
    if (!m_state)
        return false;
    lua_State* state = m_state;
    // The slot below the first argument. With arguments at 4 and 5, base is 3: cutting the stack
    // to 3 removes them, and the function is later inserted at 4.
    const int base = lua_gettop(state) - nargs;
    if (!name || nargs < 0 || base < 0)
        return false;
    // The read honours metamethods, so a script's guard on undefined globals may raise here; that
    // counts as a failed call. A global that is nil or of another type fails without a message.
    if (!ProtectedGetField(LUA_GLOBALSINDEX, name, name) || !lua_isfunction(state, -1))
    {
        lua_settop(state, base);
        return false;
    }
    lua_insert(state, base + 1);
    return Call(nargs, nresults, name);
}

bool LuaWrapper::CallClassMethod(i32 nargs, i32 nresults, void* object, const char* className,
                                 const char* methodName)
{
    if (!m_state)
        return false;
    lua_State* state = m_state;
    const int base = lua_gettop(state) - nargs;
    if (nargs < 0 || base < 0)
        return false;
    // Lives until the method returns, so its scope covers the lookup of the method as well as the
    // call.
    const LuaProfiledCall profiled(state);
    char message[kCallErrorTextSize];
    if (!methodName || !className || !PushClassObject(object, className))
    {
        std::snprintf(message, sizeof(message), "Unknown LUA class %s in a call to %s method",
                      OrEmpty(className), OrEmpty(methodName));
        // Errors found by the host go through the same limiter as script errors, so a wrong name
        // used in each frame does not flood the log.
        if (AdmitCallError(methodName, message))
            GameConsole::PrintErrorMessage(kChannelScriptConsole, "%s", message);
        lua_settop(state, base);
        return false;
    }
    // The fast path leaves the stack unchanged when it declines, so the object is still at -1 for
    // the full lookup. An error raised by that lookup has already been logged by Call.
    if (!PushClassMember(methodName) && !PushMember(-1, methodName, methodName))
    {
        lua_settop(state, base);
        return false;
    }
    // A missing method reads as nil and ends here as well, with "nil" as the type in the message.
    if (!lua_isfunction(state, -1))
    {
        std::snprintf(message, sizeof(message), "Variable \"%s\" is not function but %s in %s class",
                      methodName, lua_typename(state, lua_type(state, -1)), OrEmpty(className));
        if (AdmitCallError(methodName, message))
            GameConsole::PrintErrorMessage(kChannelScriptConsole, "%s", message);
        lua_settop(state, base);
        return false;
    }
    // function, object (self), arguments
    lua_insert(state, base + 1);
    // With base 3 and arguments a and b, slots 4 to 7 held a, b, object, function. The first
    // insert made that function, a, b, object; this one gives function, object, a, b.
    lua_insert(state, base + 2);
    // One argument more than the caller pushed, for the object passed as self.
    return Call(nargs + 1, nresults, methodName);
}

bool LuaWrapper::HasClassMethod(void* object, const char* className, const char* methodName)
{
    if (!m_state || !methodName)
        return false;
    lua_State* state = m_state;
    const int top = lua_gettop(state);
    bool found = false;
    if (className && PushClassObject(object, className) && PushMember(-1, methodName, methodName))
        found = lua_isfunction(state, -1);
    // Runs for each outcome of the chain above, which may have left nothing, a nil, the object, or
    // the object and a member.
    lua_settop(state, top);
    return found;
}

bool LuaWrapper::ExecuteStaticFunction(const char* className, const char* functionName, i32 nargs,
                                       i32 nresults)
{
    if (!m_state)
        return false;
    lua_State* state = m_state;
    const int base = lua_gettop(state) - nargs;
    if (!className || !functionName || nargs < 0 || base < 0)
        return false;
    lua_getfield(state, LUA_REGISTRYINDEX, className);
    // The class table is read with metamethods, which is how functions of base classes are found.
    if (!lua_istable(state, -1) || !ProtectedGetField(-1, functionName, "ExecuteStaticFunction"))
    {
        lua_settop(state, base);
        return false;
    }
    // Takes the class table from under the function. Otherwise it would stay between the arguments
    // and the end of the stack, and Call would work out the wrong slot for the function.
    lua_remove(state, -2);
    if (!lua_isfunction(state, -1))
    {
        lua_settop(state, base);
        return false;
    }
    lua_insert(state, base + 1);
    return Call(nargs, nresults, "ExecuteStaticFunction");
}

bool LuaWrapper::CallObjectMethod(ScriptObject* object, const char* methodName, i32 nargs, i32 nresults)
{
    if (!m_state)
        return false;
    if (!object)
    {
        // CallClassMethod, which normally clears the arguments, is not reached, so they are
        // removed here. Without arguments there is nothing to remove.
        const int base = lua_gettop(m_state) - nargs;
        if (nargs > 0 && base >= 0)
            lua_settop(m_state, base);
        return false;
    }
    return CallClassMethod(nargs, nresults, object, object->GetLuaClassName(), methodName);
}

bool LuaWrapper::ExecuteFile(const char* name, const char* folder, bool reportMissing)
{
    if (!m_state || !name)
        return false;
    // The pointer itself moves on, so the log lines and the chunk name also show the name without
    // its leading slashes.
    while (*name == '/')
        ++name;

    // Names come from data (scene and variation names) and from scripts: the
    // data-facing entry point refuses a path that would leave its mount.
    std::unique_ptr<FileSystemInputStream> stream(
        FileSystem::Get().OpenDataInputStream(name, "lua", folder, kFileFlagNone));
    if (!stream || !stream->IsOpen())
    {
        if (!reportMissing)
            return false;
        if (folder)
            GameConsole::PrintErrorMessage(kChannelScriptConsole, "Cannot load script file: %s/%s.lua",
                                           folder, name);
        else
            GameConsole::PrintErrorMessage(kChannelScriptConsole, "Cannot load script file: %s.lua", name);
        return false;
    }

    const u32 size = stream->GetSize();
    // The limit is 67,108,864 bytes. It also keeps size + 1 in the allocation below from wrapping
    // to 0.
    if (size > kMaxScriptFileBytes)
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "Script file %s is too large (%u bytes)", name,
                                       size);
        return false;
    }
    // One byte more than the file, zero-terminated, as the host's readers expect.
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size + 1u]);
    if (!bytes)
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "Out of memory reading script file %s (%u bytes)", name, size);
        return false;
    }
    // An empty file skips the read and runs as an empty chunk, so the answer is still true.
    if (size > 0 && !stream->Read(bytes.get(), size))
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "Cannot read script file: %s/%s.lua",
                                       OrEmpty(folder), name);
        return false;
    }
    bytes[size] = '\0';
    // Closes the file before the script runs; the script may run for long or load further files.
    stream.reset();
    ExecuteFileContents(name, folder, bytes.get(), size);
    return true;
}

void LuaWrapper::ResetReplication()
{
    lua_State* state = m_state;
    if (!state)
        return;
    // Raw writes: a script's guard on undefined globals must not see them.
    const struct
    {
        const char* name;
        bool value;
    } flags[] = {{"toServer", true}, {"toClient", false}, {"reliable", true}, {"unreliable", false}};
    for (const auto& flag : flags)
    {
        lua_pushstring(state, flag.name);
        lua_pushboolean(state, flag.value ? 1 : 0);
        lua_rawset(state, LUA_GLOBALSINDEX);
    }
    // A fresh table replaces the old one, so entries registered earlier are no longer found under
    // this key. The bindings are told last, when the globals and the new table are in place.
    lua_pushstring(state, kReplicatedMethodsKey);
    lua_newtable(state);
    lua_rawset(state, LUA_REGISTRYINDEX);
    if (m_engineBindings)
        m_engineBindings->OnReplicationReset(*this);
}

const Dynarray<float>& LuaWrapper::ReadFloatArray(i32 index) const
{
    static Dynarray<float> values;
    values.Clear();
    if (!m_state || !lua_istable(m_state, index))
        return values;
    // Each element is pushed while it is read, which would shift a negative index, so the index is
    // made absolute.
    const int table = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(m_state) + index + 1;
    // The length is a hint for reserving space, used below 16,777,216; the loop itself stops at
    // the first nil. The table {1.5, "2", {}, nil, 7} gives 1.5, 2 and 0.
    const size_t length = lua_objlen(m_state, table);
    if (length > static_cast<size_t>(values.MaxSize) && length < (1u << 24))
        values.SetCapacity(static_cast<i32>(length));
    for (int n = 1;; ++n)
    {
        // Reads raw, so an index metamethod cannot supply elements beyond the stored ones and keep
        // the loop going.
        lua_rawgeti(m_state, table, n);
        if (lua_isnil(m_state, -1))
        {
            lua_pop(m_state, 1);
            break;
        }
        values.Add(ScriptNumberToFloat(static_cast<double>(lua_tonumber(m_state, -1))));
        lua_pop(m_state, 1);
    }
    return values;
}

void LuaWrapper::PushInt(i32 value)
{
    if (m_state)
        lua_pushnumber(m_state, static_cast<lua_Number>(value));
}

void LuaWrapper::PushUInt(u32 value)
{
    if (m_state)
        lua_pushnumber(m_state, static_cast<lua_Number>(value));
}

// Widening keeps the float's own value, not the decimal it was written as: 0.1f reaches scripts as
// a number they print as 0.10000000149012.
void LuaWrapper::PushFloat(float value)
{
    if (m_state)
        lua_pushnumber(m_state, static_cast<lua_Number>(value));
}

void LuaWrapper::PushNumber(double value)
{
    if (m_state)
        lua_pushnumber(m_state, static_cast<lua_Number>(value));
}

void LuaWrapper::PushBool(bool value)
{
    if (m_state)
        lua_pushboolean(m_state, value ? 1 : 0);
}

void LuaWrapper::PushString(const char* text)
{
    if (!m_state)
        return;
    if (text)
        lua_pushstring(m_state, text);
    else
        lua_pushnil(m_state);
}

void LuaWrapper::PushUserType(void* object, const char* typeName)
{
    if (m_state)
        PushLuaObject(m_state, object, typeName);
}

void LuaWrapper::PushObject(ScriptObject* object)
{
    // The null test protects the call of GetLuaClassName; a null object is passed on and becomes
    // nil.
    if (m_state)
        PushLuaObject(m_state, object, object ? object->GetLuaClassName() : nullptr);
}

void LuaWrapper::PushOwnedUserType(void* object, const char* typeName)
{
    if (m_state)
        PushOwnedLuaObject(m_state, object, typeName);
}

void LuaWrapper::NewTable(i32 arraySize, i32 recordSize)
{
    // The sizes are space hints, and a negative one counts as 0.
    if (m_state)
        lua_createtable(m_state, arraySize > 0 ? arraySize : 0, recordSize > 0 ? recordSize : 0);
}

bool LuaWrapper::ToBool(i32 index) const
{
    // Follows Lua's idea of truth: nil, false and an index beyond the stack are false, while the
    // number 0 and the empty string are true.
    return m_state && lua_toboolean(m_state, index);
}

float LuaWrapper::ToNumber(i32 index) const
{
    return static_cast<float>(ToDouble(index));
}

double LuaWrapper::ToDouble(i32 index) const
{
    return m_state ? static_cast<double>(lua_tonumber(m_state, index)) : 0.0;
}

// The pointer belongs to the interpreter and holds while the value stays on the stack, so copy the
// text before calling Pop. Lua strings may contain zero bytes, which `length` accounts for.
const char* LuaWrapper::ToString(i32 index, size_t* length) const
{
    if (length)
        *length = 0;
    if (!m_state || !lua_isstring(m_state, index))
        return nullptr;
    return lua_tolstring(m_state, index, length);
}

i32 LuaWrapper::GetTop() const
{
    return m_state ? lua_gettop(m_state) : 0;
}

void LuaWrapper::Pop(i32 count)
{
    if (!m_state || count <= 0)
        return;
    const int top = lua_gettop(m_state);
    // Removing more than there is empties the stack: with 2 values, a count of 5 gives a top of 0
    // and not a negative index.
    lua_settop(m_state, count < top ? top - count : 0);
}

// `tableIndex` is counted with the value still on the stack, so a table directly below it is -2.
void LuaWrapper::SetArrayItem(i32 tableIndex, i32 n)
{
    if (!m_state || lua_gettop(m_state) == 0)
        return;
    if (!lua_istable(m_state, tableIndex))
    {
        // The value is popped here too, so the stack ends up the same whether or not the element
        // was stored.
        lua_pop(m_state, 1);
        return;
    }
    lua_rawseti(m_state, tableIndex, n);
}

void LuaWrapper::ReleaseObject(ScriptObject* object)
{
    if (m_state && object)
        ReleaseLuaObject(m_state, object, object->GetLuaClassName());
}

void LuaWrapper::ReleaseUserType(void* object, const char* typeName)
{
    if (m_state)
        ReleaseLuaObject(m_state, object, typeName);
}

void LuaWrapper::Update()
{
    CollectGarbage(false);
    SummariseHeldBackErrors(false);
}

void LuaWrapper::CollectGarbage(bool full)
{
    if (!m_state)
        return;
    Profiler& profiler = GetProfiler();
    profiler.BeginCounter(kCounterLuaGCTime);
    const int kilobytesBefore = lua_gc(m_state, LUA_GCCOUNT, 0);
    // A step uses the configured size, 15 by default; a full collection takes no size.
    CollectRequest request{full ? LUA_GCCOLLECT : LUA_GCSTEP, full ? 0 : m_gcStepSize};
    const int status = lua_cpcall(m_state, CollectProtected, &request);
    // A failing collector does not return early, because the timing counter begun above must still
    // be ended.
    if (status != 0)
    {
        ReportError("CollectGarbage", status, true);
        ++ErrorCount;
    }
    const int kilobytesAfter = lua_gc(m_state, LUA_GCCOUNT, 0);
    profiler.SetCounterValue(kCounterLuaMem, static_cast<float>(kilobytesAfter));
    // Positive when memory was freed: 5,120 KB before and 5,000 KB after adds 120. The figure can
    // be negative when collectors allocate more than the step frees.
    profiler.AddCounterValue(kCounterLuaGCMem, static_cast<float>(kilobytesBefore - kilobytesAfter));
    profiler.EndCounter(kCounterLuaGCTime);
}

void LuaWrapper::ProfilerCommand(const char* command)
{
    if (!m_state)
        return;
    // "reportLuaTable" builds a table and stores a global, which may run out
    // of memory or meet a script's metamethod on the globals.
    ProfilerRequest request{command};
    const int status = lua_cpcall(m_state, ProfilerCommandProtected, &request);
    if (status != 0)
    {
        ReportError("ProfilerCommand", status, true);
        ++ErrorCount;
    }
}

void LuaWrapper::BeginProfiledTick()
{
    if (m_state)
        GetLuaProfiler().BeginProfiledTick();
}

void LuaWrapper::EndProfiledTick()
{
    if (m_state)
        GetLuaProfiler().EndProfiledTick(m_state);
}

void LuaWrapper::DumpLuaStackToConsole() const
{
    if (!m_state)
        return;
    GameConsole::PrintMessage(kLogWarning, kChannelScriptConsole, "Lua stack dump:");
    DumpLuaStack(m_state, WriteLineToConsole, nullptr);
}

void LuaWrapper::DumpLuaStackToFile(FILE* file) const
{
    if (m_state && file)
        DumpLuaStack(m_state, WriteLineToFile, file);
}

void LuaWrapper::DumpLuaStackToDescriptor(int fd) const
{
    if (m_state && fd >= 0)
        DumpLuaStack(m_state, WriteLineToDescriptor, &fd);
}
