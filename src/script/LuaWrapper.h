#pragma once
#include "core/log/RepeatedMessageLimiter.h"
#include "platform/Types.h"

#include <cstdio>

struct lua_State;
class LuaWrapperFileExecutionCallbackObject;

// The script host: the one Lua interpreter of the process and the only way
// compiled code reaches scripts.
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
// with the number of repeats held back (RepeatedMessageLimiter); errors of
// strings run with ExecuteString (commands typed at the console) are always
// logged, and every failure is counted. A script-defined _ERRORMESSAGE
// handler runs for every failure: what it shows is the script's own.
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

    // Creates the interpreter with the engine allocator and the standard
    // libraries, and resets the error count. False (logged) when the
    // interpreter cannot be created; true at once when already open.
    bool Init();
    // Closes the interpreter; collectors of script-owned objects run.
    void Close();
    bool IsOpen() const { return m_state != nullptr; }
    // For binding packages that register functions on the interpreter.
    lua_State* GetState() const { return m_state; }

    // Loading and running. Compile errors are logged with the Lua message;
    // runtime errors are logged and counted.
    //
    // Runs a script file whose bytes were already read: `name` is the script
    // name without ".lua" (also the chunk name in messages), `folder` may be
    // null. Compile errors of files are counted as well.
    void ExecuteFileContents(const char* name, const char* folder, const char* bytes, size_t size);
    // The compiling half of ExecuteFileContents: leaves the compiled chunk on
    // the stack, or answers false with the compile error logged and counted.
    // Only script text compiles: precompiled chunks are refused.
    bool LoadFileContents(const char* name, const char* bytes, size_t size);
    // Compiles and runs `text` as a chunk named by the text itself, leaving
    // `nresults` results on success. A compile error is logged but not counted.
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

    // Forgets the script value of an object pushed with PushUserType; the next
    // push of the pointer makes a fresh one. Call before deleting the object.
    void ReleaseObject(void* object);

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
    // Runs the function below its `nargs` arguments in protected mode under
    // `name` (for messages), leaving `nresults` results; on failure logs,
    // counts and leaves nothing.
    // `limitRepeats`: repeated errors are held back (see the class comment).
    bool Call(i32 nargs, i32 nresults, const char* name, bool limitRepeats = true);
    // Whether an error line of the call `name` with `text` is logged now;
    // logs the summary line when one is due.
    bool AdmitCallError(const char* name, const char* text);
    void LogRepeatSummary(std::string_view name, std::string_view text, u32 heldBack, i64 heldForMs);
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

    lua_State* m_state = nullptr;
    // Collector tuning, in per cent (pause, step multiplier) and in the
    // collector's kilobyte units (step size).
    i32 m_gcPause = 200;
    i32 m_gcStepMultiplier = 100;
    i32 m_gcStepSize = 15;
    LuaWrapperFileExecutionCallbackObject* m_fileExecutionCallback = nullptr;
    RepeatedMessageLimiter m_callErrors;

    static i32 ErrorCount;
};

// The engine's one script host; scripts know it as gLua.
extern LuaWrapper g_luaWrapper;
