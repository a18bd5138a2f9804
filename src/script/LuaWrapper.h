#pragma once
#include "core/containers/Dynarray.h"
#include "core/log/RepeatedMessageLimiter.h"
#include "platform/Types.h"
#include "script/LuaCallTargets.h"
#include "script/LuaNameCache.h"

#include <cstdio>

struct lua_State;
class LuaWrapperFileExecutionCallbackObject;
class LuaEngineBindings;
class ScriptObject;

// The script host: the one Lua interpreter of the process and the only way
// compiled code reaches scripts.
//
// Numbers: the interpreter is Debian's Lua 5.1, whose numbers are doubles.
// Behaviours that come from single-precision script numbers therefore do not
// hold here: a number's text is "%.14g" of the double (0.1 reads "0.1"),
// integers above 2^24 cross between scripts and the engine exactly (up to
// 2^53), and bit-library results are not rounded to a float. Integers read
// from scripts go through ScriptIntegers.h.
//
// Threading: every operation runs on the main (game) thread. The only other
// caller is the crash handler, which may call DumpLuaStackToDescriptor from the
// crashing thread.
//
// Every operation does nothing (and answers false, 0 or null) before Init and
// after Close. Script errors never escape as crashes: every script call runs in
// protected mode, is logged on the script channel, counted in the error count
// and reported as false; the stack is then as it was before the function and
// its arguments were pushed.
//
// The same error from the same call by name (a hook that fails every frame)
// is logged its first three times and then summarised at most once a minute
// with the number of repeats held back (RepeatedMessageLimiter); one call by
// name logs at most ten errors a minute whatever their texts (a message
// carrying a counter differs every time), the rest summarised; errors of
// strings run with ExecuteString (commands typed at the console) are always
// logged, and every failure is counted. A script-defined _ERRORMESSAGE
// handler runs for every failure: what it shows is the script's own.
//
// Engine objects reach scripts under the conventions of
// binding/LuaObjectRuntime.h (one value per object until ReleaseObject,
// released values inert) and the rows of binding/LuaBinder.h; every script
// gets the safe standard library of sandbox/ScriptSandbox.h.
//
// Calls by name follow one protocol: push the arguments in order, call, and on
// success read the `nresults` results with the reading operations and remove
// them with Pop. On failure the arguments are gone and nothing is to be read.
class LuaWrapper
{
public:
    LuaWrapper() = default;
    ~LuaWrapper();
    LuaWrapper(const LuaWrapper&) = delete;
    LuaWrapper& operator=(const LuaWrapper&) = delete;

    // Creates the interpreter, in this order: logs "Initializing LUA
    // wrapper..." and clears the error count; creates the state with the
    // engine allocator and the panic handler; with the collector stopped,
    // opens the safe standard library (ScriptSandbox.h); sets `_LUA5` and
    // `VORNEX_LUA_CLASS_KEY` and opens "bitlib"; restarts the collector with
    // its pause and step multiplier; resets the replication globals and opens
    // the engine bindings (SetEngineBindings); sets `breakpoint`, `tcreate`
    // and `acreate` and logs "done.". False (logged) when any step fails, for
    // instance on running out of memory; true at once when already open.
    bool Init();
    // Closes the interpreter; collectors of script-owned objects run.
    void Close();
    bool IsOpen() const { return m_state != nullptr; }
    // For binding packages that register functions on the interpreter.
    lua_State* GetState() const { return m_state; }

    // Loading and running. Compile errors are logged with the Lua message;
    // runtime errors are logged and counted.
    //
    // Runs the script file "<folder>/<name>.lua" ("<name>.lua" without a
    // folder; leading slashes of the name skipped) read through the file
    // system's data-facing entry point, so a name that would leave its mount
    // is refused like a missing file. A missing file is reported ("Cannot
    // load script file: %s/%s.lua") only when `reportMissing` is set.
    // Answers whether the file was found and handed to ExecuteFileContents
    // (not whether it ran without error).
    bool ExecuteFile(const char* name, const char* folder, bool reportMissing);
    // Runs a script file whose bytes were already read: `name` is the script
    // name without ".lua" (also the chunk name in messages), `folder` may be
    // null. Compile errors of files are counted as well.
    void ExecuteFileContents(const char* name, const char* folder, const char* bytes, size_t size);
    // The compiling half of ExecuteFileContents: leaves the compiled chunk on
    // the stack, or answers false with the compile error logged and counted.
    // Only script text compiles: precompiled chunks are refused.
    bool LoadFileContents(const char* name, const char* bytes, size_t size);
    // Compiles and runs `text` as a chunk named by the text itself, leaving
    // `nresults` results on success. A compile error is logged but not counted;
    // a precompiled chunk is refused the same way.
    bool ExecuteString(const char* text, i32 nresults = 0);
    // Declares a script class: the global `name` becomes its class table, and
    // reads that miss it fall back to the class `baseName` (may be null or
    // empty). A name already declared keeps its first definition.
    void RegisterClass(const char* name, const char* baseName);

    // Calls by name.
    //
    // The global function `name`; anything else there is a silent false.
    bool CallGlobalFunction(const char* name, i32 nargs, i32 nresults);
    // Whether the object, pushed as a value of `className`, has a function
    // member `methodName`. Silent when it has none; a lookup that raises (a
    // script replaced the class's indexing) is logged and counted. Leaves the
    // stack as it was.
    bool HasClassMethod(void* object, const char* className, const char* methodName);
    // The method `methodName` of the object pushed as a value of `className`,
    // with the object as self. An unknown class or a null object, and a
    // member that is not a function, are logged errors and a false result.
    bool CallClassMethod(i32 nargs, i32 nresults, void* object, const char* className,
                         const char* methodName);
    // CallClassMethod under the object's GetLuaClassName. A null object is
    // no call: the arguments are removed and the answer is false.
    bool CallObjectMethod(ScriptObject* object, const char* methodName, i32 nargs, i32 nresults);
    // The function `functionName` of the class table `className` (base classes
    // searched), called without an object; anything missing is a silent false.
    bool ExecuteStaticFunction(const char* className, const char* functionName, i32 nargs, i32 nresults);

    // Pushing values: each pushes exactly one value.
    void PushInt(i32 value);
    void PushUInt(u32 value);
    void PushFloat(float value);
    void PushNumber(double value);
    void PushBool(bool value);
    // Nil for null.
    void PushString(const char* text);
    // Pushes an engine object as a value of the script class `typeName`; the
    // engine keeps owning it, and the same pointer always gives the same script
    // value until ReleaseObject. Nil for null or for an undeclared class.
    void PushUserType(void* object, const char* typeName);
    // PushUserType under the object's GetLuaClassName.
    void PushObject(ScriptObject* object);
    // PushUserType, then scripts own the object: when they drop it, the
    // class's collector (the engine deallocation for a class without one)
    // runs at a collection or when the interpreter closes. Meant for families
    // with a collector: the others keep their values until ReleaseObject.
    void PushOwnedUserType(void* object, const char* typeName);
    void NewTable(i32 arraySize, i32 recordSize);

    // Reading and stack control. Indices follow Lua: positive from the bottom,
    // negative from the top.
    bool ToBool(i32 index) const;
    // 0 for values that are neither numbers nor numeric strings.
    float ToNumber(i32 index) const;
    double ToDouble(i32 index) const;
    // The text of a string or number (numbers are converted in place); null for
    // other types. `length` may be null.
    const char* ToString(i32 index, size_t* length = nullptr) const;
    i32 GetTop() const;
    void Pop(i32 count);
    // Pops the top value into element n of the table at `tableIndex` (raw).
    void SetArrayItem(i32 tableIndex, i32 n);
    // t[1], t[2], ... of the table at `index` as floats (non-numbers read 0)
    // up to the first nil; empty for a value that is not a table. The array
    // is shared by every call: use it before the next one.
    const Dynarray<float>& ReadFloatArray(i32 index) const;

    // Forgets the script value of an engine object before the engine deletes
    // it: the value's script fields are dropped and the value becomes inert
    // (a script still holding it gets errors from bound functions), and the
    // next push of the address makes a fresh value. Call before deleting.
    void ReleaseObject(ScriptObject* object);
    // The same for an object pushed under `typeName` that is no ScriptObject.
    void ReleaseUserType(void* object, const char* typeName);

    // Sets the replication globals (toServer and reliable true, toClient and
    // unreliable false), empties the registry table of replicated methods
    // ("REP_METHODS__") and tells the engine bindings, whose replication side
    // hands out method ids from 0 again.
    void ResetReplication();

    // Runs the function pushed below its `nargs` arguments in protected mode,
    // as every call by name does: `name` appears in messages, a failure is
    // logged and counted, and on success `nresults` results are left.
    // False without an interpreter or with fewer than `nargs` + 1 values.
    bool CallPushedFunction(i32 nargs, i32 nresults, const char* name);

    // Collection: one incremental step of the configured size, or a full
    // collection. Collector errors of scripts are logged, never fatal.
    // Update also summarises repeated call errors that stopped repeating
    // before their summary was due.
    void Update();
    void CollectGarbage(bool full);

    // The script call stack of the running interpreter, innermost frame first.
    // To the log (severity 3, script channel), after "Lua stack dump:".
    void DumpLuaStackToConsole() const;
    // To an open stream.
    void DumpLuaStackToFile(FILE* file) const;
    // To a file descriptor with write(2). Allocates nothing and takes no lock,
    // so a signal handler may call it; it may read a half-updated interpreter
    // when the crash interrupted one, which is accepted for a crash report.
    void DumpLuaStackToDescriptor(int fd) const;

    // The script profiler (LuaProfiler.h): a command text as scripts send it,
    // and the one-tick window that the script-backed game delegate moves just
    // before the script "OnTick" and just after "OnAfterTick". Nothing without
    // an interpreter.
    void ProfilerCommand(const char* command);
    void BeginProfiledTick();
    void EndProfiledTick();

    // The packages and engine globals that Init opens (LuaEngineBindings.h);
    // not owned, null for none. Set before Init.
    void SetEngineBindings(LuaEngineBindings* bindings) { m_engineBindings = bindings; }

    // Told the name and folder of each script file before it runs; not owned,
    // null to stop. The owner installs it only around the runs it collects.
    void SetFileExecutionCallback(LuaWrapperFileExecutionCallbackObject* callback)
    {
        m_fileExecutionCallback = callback;
    }

    // The process-wide count of failed script calls and script files that did
    // not compile; Init clears it.
    static i32 GetErrorCount() { return ErrorCount; }
    static void IncErrorCounter() { ++ErrorCount; }
    static void ResetErrorCounter() { ErrorCount = 0; }

private:
    bool OpenLibraries();
    bool OpenEngineBindings();
    bool OpenHostFunctions();
    // Runs the function below its `nargs` arguments in protected mode under
    // `name` (for messages), leaving `nresults` results; on failure logs,
    // counts and leaves nothing.
    // `limitRepeats`: repeated errors are held back (see the class comment).
    bool Call(i32 nargs, i32 nresults, const char* name, bool limitRepeats = true);
    // Whether an error line of the call `name` with `text` is logged now;
    // logs the summary line when one is due.
    bool AdmitCallError(const char* name, const char* text);
    void LogRepeatSummary(std::string_view name, std::string_view text, u32 heldBack, i64 heldForMs);
    void LogHeldBackSummary(std::string_view name, u32 heldBack, i64 heldForMs);
    // Summarises the held-back errors whose period ended (every one when
    // `final`) without a later repeat to carry the summary.
    void SummariseHeldBackErrors(bool final);
    // Logs a compile failure of `status` with the error value on top, which it
    // removes. Does not count.
    void ReportError(const char* name, int status, bool showMessage);
    // Logs the error value on top through a script-defined _ERRORMESSAGE when
    // there is one, else as "Lua msg:%s". Leaves the stack unchanged.
    void ShowErrorMessage();
    // Pushes table[key] read with the ordinary (metamethod-aware) indexing, in
    // protected mode. False (logged and counted as a failed call under `name`)
    // when a script metamethod raised an error; nothing is pushed then.
    bool ProtectedGetField(i32 tableIndex, const char* key, const char* name);
    // object[key] for the object at `objectIndex`: engine objects are read
    // directly where their classes allow it, anything else as
    // ProtectedGetField does.
    bool PushMember(i32 objectIndex, const char* key, const char* name);
    // PushMember's common case for the engine object on top: pushes the
    // member `key` and answers true when the object has no script fields and
    // its own class holds the name; pushes nothing and answers false when
    // the ordinary read must decide.
    bool PushClassMember(const char* key);
    // Pushes the object's userdata under `className` (PushLuaObject through
    // the name cache, or the value m_callTargets remembers); nil and false
    // for a null object or an unknown class.
    bool PushClassObject(void* object, const char* className);

    lua_State* m_state = nullptr;
    // Collector tuning, in per cent (pause, step multiplier) and in the
    // collector's kilobyte units (step size).
    i32 m_gcPause = 200;
    i32 m_gcStepMultiplier = 100;
    i32 m_gcStepSize = 15;
    LuaWrapperFileExecutionCallbackObject* m_fileExecutionCallback = nullptr;
    LuaEngineBindings* m_engineBindings = nullptr;
    RepeatedMessageLimiter m_callErrors;
    // Registry reference of the string "_ERRORMESSAGE"; 0 before Init.
    int m_errorMessageKey = 0;
    // Registry reference of the string "__index"; 0 before Init.
    int m_indexEventKey = 0;
    // Class and method names of calls by name.
    LuaNameCache m_names;
    // The userdata of the objects called by class name.
    LuaCallTargets m_callTargets;

    static i32 ErrorCount;
};

// The engine's one script host; scripts know it as gLua.
extern LuaWrapper g_luaWrapper;
