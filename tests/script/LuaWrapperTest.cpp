/*
 * Drives a Lua host through its public calls and checks what they leave behind: values on the Lua
 * stack, captured log lines and the error count. Arguments are pushed first, a call states how
 * many arguments and results it uses, and the test pops the results, so the stack height is itself
 * a checked outcome. The plain fixture opens a bare interpreter, and a derived one adds a class
 * pair with script methods. Tests that need several interpreters, or a closed one, build their own
 * hosts.
 */
#include "support/LogCapture.h"

#include "core/log/GameConsole.h"
#include "script/LuaWrapper.h"
#include "script/LuaWrapperFileExecutionCallbackObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

namespace
{
// GoogleTest builds a new fixture object for each test, so script globals do not carry over from
// one test to the next.
class LuaWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use m_host
        // without checking that it opened.
        ASSERT_TRUE(m_host.Init());
        // The counter is static, so failures from an earlier test in the same process would
        // otherwise spoil the exact counts checked below. Clearing the log drops anything Init
        // wrote, which lets tests require an empty log.
        LuaWrapper::ResetErrorCounter();
        m_log.Clear();
    }

    // Runs a chunk that must succeed.
    void Run(const char* text) { ASSERT_TRUE(m_host.ExecuteString(text)) << text << "\n" << m_log.All(); }

    // Declared before the host, so it is constructed first and destroyed last, and the capture is
    // in place for the host's whole life.
    LogCapture m_log;
    LuaWrapper m_host;
};

TEST_F(LuaWrapperTest, StringsRunAndLeaveTheirResults)
{
    Run("counter = 40");
    // The second argument is the number of results to keep. They land in return order, so the
    // number 40 + 2 = 42 is at index 1 and the string at index 2.
    ASSERT_TRUE(m_host.ExecuteString("counter = counter + 2; return counter, 'done'", 2));
    ASSERT_EQ(m_host.GetTop(), 2);
    EXPECT_EQ(m_host.ToNumber(1), 42.0f);
    EXPECT_STREQ(m_host.ToString(2), "done");
    m_host.Pop(2);
    EXPECT_EQ(m_host.GetTop(), 0);
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);
}

TEST_F(LuaWrapperTest, InitSetsTheHostGlobalsAndStandardLibraries)
{
    ASSERT_TRUE(m_host.ExecuteString("return _LUA5, VORNEX_LUA_CLASS_KEY, type(breakpoint), "
                                     "type(string.format), type(io.write), type(debug.traceback)",
                                     6));
    EXPECT_TRUE(m_host.ToBool(1));
    EXPECT_STREQ(m_host.ToString(2), "_VORNEX_ENGINE_LUA_CLASSES_");
    // Indexes 3 to 6 hold the four type() answers; the streamed index tells which library function
    // is absent when one fails.
    for (int index = 3; index <= 6; ++index)
        EXPECT_STREQ(m_host.ToString(index), "function") << index;
    m_host.Pop(6);
}

// Script numbers are doubles here: integers beyond 2^24 survive the round trip.
TEST_F(LuaWrapperTest, NumbersAreDoubles)
{
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. A float anywhere on
    // the way would give back 16777216.
    m_host.PushUInt(16777217u);
    EXPECT_EQ(m_host.ToDouble(-1), 16777217.0);
    m_host.Pop(1);
    // Had the number been stored as a float, tostring would show the rounding error, something
    // like 0.10000000149012, instead of 0.1.
    ASSERT_TRUE(m_host.ExecuteString("return tostring(0.1)", 1));
    EXPECT_STREQ(m_host.ToString(-1), "0.1");
    m_host.Pop(1);
}

TEST_F(LuaWrapperTest, ASyntaxErrorInAStringIsLoggedButNotCounted)
{
    // The 7 is a marker below the failing call. A height of 1 afterwards shows that neither the
    // marker was removed nor an error message left on top of it.
    m_host.PushInt(7);
    EXPECT_FALSE(m_host.ExecuteString("x = = 1"));
    EXPECT_EQ(m_host.GetTop(), 1);
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);
    EXPECT_TRUE(m_log.Contains("LUA: error in 'x = = 1'"));
    EXPECT_TRUE(m_log.Contains("LUA_ERROR: syntax error during pre-compilation."));
    // A string chunk is named after its own text, so the Lua message quotes the source and then
    // gives the line number, here 1.
    EXPECT_TRUE(m_log.Contains("Lua msg:[string \"x = = 1\"]:1:"));
    // Checks every captured line, not just the three matched above, so a stray message on another
    // channel or severity also fails the test.
    for (const LogCapture::Line& line : m_log.Lines())
    {
        EXPECT_EQ(line.severity, kLogError) << line.text;
        EXPECT_EQ(line.channel, kChannelScriptConsole) << line.text;
    }
}

TEST_F(LuaWrapperTest, ARuntimeErrorIsLoggedCountedAndLeavesTheStackAsItWas)
{
    m_host.PushString("kept");
    // Three results are requested, but a failed call delivers none and does not pad with nil, so
    // just the string pushed before it remains.
    EXPECT_FALSE(m_host.ExecuteString("error('boom')", 3));
    ASSERT_EQ(m_host.GetTop(), 1);
    EXPECT_STREQ(m_host.ToString(1), "kept");
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 1);
    EXPECT_TRUE(m_log.Contains("LUA: error in 'error('boom')'"));
    EXPECT_TRUE(m_log.Contains("LUA_ERROR: error while running the chunk."));
    EXPECT_TRUE(m_log.Contains("boom"));

    // The host stays usable after a failure.
    Run("ok = true");
}

TEST_F(LuaWrapperTest, AnErrorHandlerDefinedByTheFailingScriptShowsItsMessage)
{
    // The handler does not exist when the chunk starts; the same chunk defines it and then fails.
    // That it still receives the message shows the host looks for it after the failure too, not
    // just before the call.
    EXPECT_FALSE(m_host.ExecuteString("function _ERRORMESSAGE(m) seen = m end error('late')"));
    ASSERT_TRUE(m_host.ExecuteString("return seen", 1));
    ASSERT_NE(m_host.ToString(-1), nullptr);
    // Searches for the text instead of comparing it whole, because error() puts the chunk name and
    // line in front of a string message.
    EXPECT_NE(std::string(m_host.ToString(-1)).find("late"), std::string::npos);
    m_host.Pop(1);
    // With a handler having taken the message, the host does not print the Lua text itself.
    EXPECT_FALSE(m_log.Contains("Lua msg:"));

    // Installed before the call, the handler alone decides what is shown: the
    // host logs only its two lines.
    m_log.Clear();
    EXPECT_FALSE(m_host.ExecuteString("error('second')"));
    EXPECT_EQ(m_log.Lines().size(), 2u) << m_log.All();
    // Clearing the log does not touch the counter, so this is 'late' plus 'second'. A handler
    // changes what is shown, not whether the failure counts.
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 2);

    // A handler that fails itself is reported and does not loop.
    Run("function _ERRORMESSAGE(m) error('handler broke') end");
    m_log.Clear();
    // If the handler's own error called the handler again, this call would not return. The log
    // must still name the chunk that failed first.
    EXPECT_FALSE(m_host.ExecuteString("error('third')"));
    EXPECT_TRUE(m_log.Contains("LUA: error in 'error('third')'")) << m_log.All();
}

class RecordingCallback : public LuaWrapperFileExecutionCallbackObject
{
public:
    void OnFileExecuted(const char* name, const char* folder) override
    {
        m_files.push_back(std::string(folder ? folder : "<none>") + "/" + name);
    }
    std::vector<std::string> m_files;
};

TEST_F(LuaWrapperTest, FileContentsRunUnderTheScriptName)
{
    RecordingCallback callback;
    // The host keeps a pointer to a local object, and the host, a fixture member, outlives this
    // function. That is why the callback is detached again before the test ends.
    m_host.SetFileExecutionCallback(&callback);
    const std::string ok = "loaded = 'main'";
    m_host.ExecuteFileContents("Main", "common/scripts", ok.data(), ok.size());
    const std::string broken = "local = 1";
    m_host.ExecuteFileContents("Broken", nullptr, broken.data(), broken.size());
    const std::string failing = "\n\nerror('at load')";
    m_host.ExecuteFileContents("Failing", nullptr, failing.data(), failing.size());
    m_host.SetFileExecutionCallback(nullptr);

    // The callback hears about all three files, including the one that does not compile and the
    // one that fails while running.
    EXPECT_EQ(callback.m_files,
              (std::vector<std::string>{"common/scripts/Main", "<none>/Broken", "<none>/Failing"}));
    EXPECT_TRUE(m_log.Contains("Loading script file: Main.lua"));
    // A file that does not compile is counted, unlike a string.
    EXPECT_TRUE(m_log.Contains("LUA: error in 'Broken'"));
    EXPECT_TRUE(m_log.Contains("LUA_ERROR: syntax error during pre-compilation."));
    EXPECT_TRUE(m_log.Contains("[string \"Failing\"]:3: at load")) << m_log.All();
    // One for the compile error in Broken and one for the runtime error in Failing; Main adds
    // nothing.
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 2);
    EXPECT_EQ(m_host.GetTop(), 0);

    ASSERT_TRUE(m_host.ExecuteString("return loaded", 1));
    EXPECT_STREQ(m_host.ToString(-1), "main");
    m_host.Pop(1);
}

// Writer for lua_dump, which hands over the chunk in pieces. Each piece is appended to the
// std::string passed as user data. Returning 0 tells lua_dump to go on; any other value would stop
// it.
int AppendChunk(lua_State*, const void* bytes, size_t size, void* chunk)
{
    static_cast<std::string*>(chunk)->append(static_cast<const char*>(bytes), size);
    return 0;
}

// Precompiled chunks are trusted by the interpreter (their loader sizes
// buffers from the chunk's fields), so a file's bytes are only ever source.
TEST_F(LuaWrapperTest, PrecompiledFileContentsAreRefused)
{
    const std::string source = "compiled = 'ran'";
    // Loading compiles the text and leaves the function on the stack without running it. lua_dump
    // then reads the function at the top, so the pop has to wait until after the dump. The global
    // 'compiled' is still unset at this point.
    ASSERT_TRUE(m_host.LoadFileContents("Source", source.data(), source.size()));
    std::string chunk;
    ASSERT_EQ(lua_dump(m_host.GetState(), AppendChunk, &chunk), 0);
    m_host.Pop(1);
    // A chunk whose name claims 2^40 bytes, in a file of a few hundred.
    std::string oversized = chunk;
    // The length of the chunk's name is stored as a size_t right after the 12 header bytes. The
    // size check below keeps the memcpy inside the string.
    const size_t nameSizeOffset = 12;
    ASSERT_GT(oversized.size(), nameSizeOffset + sizeof(size_t));
    const size_t claimed = size_t{1} << 40;
    std::memcpy(oversized.data() + nameSizeOffset, &claimed, sizeof(claimed));

    // The well-formed chunk must be refused just like the altered one, so the refusal cannot
    // depend on finding damage. Log and counter are reset in each round so that the count of 1
    // belongs to this round.
    for (const std::string& bytes : {chunk, oversized})
    {
        m_log.Clear();
        LuaWrapper::ResetErrorCounter();
        m_host.ExecuteFileContents("Compiled", nullptr, bytes.data(), bytes.size());
        EXPECT_TRUE(m_log.Contains("Script file Compiled.lua is precompiled; only script text is loaded"))
            << m_log.All();
        EXPECT_EQ(LuaWrapper::GetErrorCount(), 1);
        EXPECT_EQ(m_host.GetTop(), 0);
    }
    ASSERT_TRUE(m_host.ExecuteString("return compiled", 1));
    // The global would be the string 'ran' had either chunk been executed. It is nil, for which
    // ToString returns a null pointer.
    EXPECT_EQ(m_host.ToString(-1), nullptr) << "nothing of the chunk ran";
    m_host.Pop(1);
}

TEST_F(LuaWrapperTest, GlobalFunctionsAreCalledByName)
{
    Run("function Add(a, b) return a + b, a * b end  NotAFunction = 3");
    // Arguments are pushed left to right, so a is 6 and b is 7. The two results come back in
    // return order: 6 + 7 = 13 at index 1, 6 * 7 = 42 at index 2.
    m_host.PushInt(6);
    m_host.PushInt(7);
    ASSERT_TRUE(m_host.CallGlobalFunction("Add", 2, 2));
    ASSERT_EQ(m_host.GetTop(), 2);
    EXPECT_EQ(m_host.ToNumber(1), 13.0f);
    EXPECT_EQ(m_host.ToNumber(2), 42.0f);
    m_host.Pop(2);

    // Missing or not a function: silent false, arguments removed.
    for (const char* name : {"Missing", "NotAFunction"})
    {
        // The pushed argument must be consumed on the failure path as well. Otherwise every call
        // to an absent function would leave one more value on the stack.
        m_host.PushInt(1);
        EXPECT_FALSE(m_host.CallGlobalFunction(name, 1, 1)) << name;
        EXPECT_EQ(m_host.GetTop(), 0) << name;
    }
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);
}

// A script may make reading an undefined global an error; the host's lookup
// must not turn that into an unprotected error, which ends the process.
TEST_F(LuaWrapperTest, AGlobalsTableThatRaisesOnReadIsReportedNotFatal)
{
    Run("setmetatable(_G, { __index = function(t, k) error('undefined global ' .. k) end })");
    // The metatable handler runs when the host looks up the absent name, before there is any
    // function to call. Unlike a plain missing global, this is logged and counted, and the
    // argument is still removed.
    m_host.PushInt(1);
    EXPECT_FALSE(m_host.CallGlobalFunction("Missing", 1, 0));
    EXPECT_EQ(m_host.GetTop(), 0);
    EXPECT_TRUE(m_log.Contains("undefined global Missing")) << m_log.All();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 1);
}

// A native object as the host sees it. Its address is what identifies the matching script value;
// the tests do not need its contents.
struct Dweller
{
    int health = 0;
};

// Adds a registered class with a base to the plain fixture. The tests call methods on m_dweller,
// whose address stands for one script value through the whole test.
class ScriptClassTest : public LuaWrapperTest
{
protected:
    void SetUp() override
    {
        LuaWrapperTest::SetUp();
        // Has to come before the script below, which adds functions to the tables Dweller and
        // Character. Naming Character as the base is enough to create its table too.
        m_host.RegisterClass("Dweller", "Character");
        // Functions written with a colon take a hidden self; Count is written with a dot and takes
        // just n. Explode and Inventory exist for the failure tests: a method that raises, and a
        // member that is not a function.
        Run("function Character:Describe(a, b) return self.name .. ':' .. (a + b) end\n"
            "function Dweller:SetName(name) self.name = name end\n"
            "function Dweller:Explode() error('exploded') end\n"
            "Dweller.Inventory = {}\n"
            "function Dweller.Count(n) return n * 2 end");
        m_log.Clear();
    }

    Dweller m_dweller;
};

TEST_F(ScriptClassTest, AMethodGetsSelfAndArgumentsAndReturnsItsResult)
{
    m_host.PushString("Marta");
    // The counts cover the pushed arguments alone. The host adds self from the object and class
    // name, so one argument is declared although SetName receives two values.
    ASSERT_TRUE(m_host.CallClassMethod(1, 0, &m_dweller, "Dweller", "SetName"));
    EXPECT_EQ(m_host.GetTop(), 0);

    // Describe is found on the base class; self keeps the field set above.
    m_host.PushInt(2);
    m_host.PushInt(3);
    // 2 + 3 = 5 joined to the stored name gives "Marta:5". The name can only come from the
    // previous call, so both calls must have used the same script value.
    ASSERT_TRUE(m_host.CallClassMethod(2, 1, &m_dweller, "Dweller", "Describe"));
    ASSERT_EQ(m_host.GetTop(), 1);
    EXPECT_STREQ(m_host.ToString(-1), "Marta:5");
    m_host.Pop(1);
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();

    // Released, the object's script fields are gone.
    m_host.ReleaseUserType(&m_dweller, "Dweller");
    m_host.PushInt(2);
    m_host.PushInt(3);
    // The object gets a new script value without a name, so Describe tries to concatenate nil and
    // raises. The false result comes from that error, not from a missing method.
    EXPECT_FALSE(m_host.CallClassMethod(2, 1, &m_dweller, "Dweller", "Describe"));
    EXPECT_EQ(m_host.GetTop(), 0);
}

TEST_F(ScriptClassTest, NamesFromAReusedBufferAndRedefinedMethodsCallWhatIsThereNow)
{
    Run("function Dweller:Count1() return 1 end\nfunction Dweller:Count2() return 2 end");
    // The same buffer holds a different name in each round, so its address stays equal while its
    // text changes. Going back to Count1 in the third round would expose a look-up remembered by
    // address instead of by content.
    char method[16] = "Count1";
    for (const char* name : {"Count1", "Count2", "Count1"})
    {
        std::snprintf(method, sizeof(method), "%s", name);
        ASSERT_TRUE(m_host.CallClassMethod(0, 1, &m_dweller, "Dweller", method));
        EXPECT_EQ(m_host.ToString(-1), std::string(name == std::string("Count1") ? "1" : "2"));
        m_host.Pop(1);
    }
    // A script redefines the method, then gives this one object its own.
    Run("function Dweller:Count1() return 10 end");
    ASSERT_TRUE(m_host.CallClassMethod(0, 1, &m_dweller, "Dweller", "Count1"));
    EXPECT_STREQ(m_host.ToString(-1), "10");
    m_host.Pop(1);
    // Stores the object's script value in a global so that a script can reach it. lua_setglobal
    // pops the value, keeping the stack level. A function defined on marta belongs to this object
    // and wins over the one in its class.
    m_host.PushUserType(&m_dweller, "Dweller");
    lua_setglobal(m_host.GetState(), "marta");
    Run("function marta:Count1() return 100 end");
    ASSERT_TRUE(m_host.CallClassMethod(0, 1, &m_dweller, "Dweller", "Count1"));
    EXPECT_STREQ(m_host.ToString(-1), "100");
    m_host.Pop(1);
    EXPECT_EQ(m_host.GetTop(), 0);
}

// Calls by class name remember the object's script value between calls;
// every change a script or the engine makes between two calls must show in
// the second one.
TEST(ScriptClassCalls, TheSecondCallSeesWhatChangedSinceTheFirst)
{
    // One change made between two calls and the result the second must give. Either kind of change
    // may be null. The function expose is a special value that runs before the script change; any
    // other engine change runs after it.
    struct Case
    {
        const char* change;
        void (*engineChange)(LuaWrapper& host, Dweller& dweller);
        const char* expected;
    };
    // Puts the object's value into the global marta, which the script changes below refer to. It
    // captures nothing, so it converts to the plain function pointer stored in Case and can be
    // compared with it.
    const auto expose = [](LuaWrapper& host, Dweller& dweller)
    {
        host.PushUserType(&dweller, "Dweller");
        lua_setglobal(host.GetState(), "marta");
    };
    // The rows change a different place in the look-up each: the class table, its base, its
    // __index event, or the object's own fields. The rawset row matters because raw writes trigger
    // no metamethod, so a host relying on __newindex to notice changes would miss it.
    const Case cases[] = {
        {"function Dweller:Which() return 'redefined' end", nullptr, "redefined"},
        {"Dweller.Which = nil", nullptr, "character"},
        {"Dweller.Which = nil; function Character:Which() return 'base redefined' end", nullptr,
         "base redefined"},
        {"rawset(Dweller, 'Which', nil); rawset(Dweller, 'Which', function() return 'raw' end)", nullptr, "raw"},
        {"Dweller.__index = function(_, key) return function() return 'event ' .. key end end", nullptr,
         "event Which"},
        {"function marta:Which() return 'own' end", expose, "own"},
        {"tolua.setpeer(marta, {Which = function() return 'peer' end})", expose, "peer"},
        // Released, the value's script fields go with it.
        {"function marta:Which() return 'own' end", [](LuaWrapper& host, Dweller& dweller)
         { host.ReleaseUserType(&dweller, "Dweller"); }, "dweller"},
        // Pushed under a sibling class meanwhile, the value is re-typed back.
        {nullptr, [](LuaWrapper& host, Dweller& dweller)
         {
             // The value now carries the class Guard, whose Which answers 'guard'. The next call
             // names Dweller again and must not get that answer.
             host.PushUserType(&dweller, "Guard");
             host.Pop(1);
         }, "dweller"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change ? c.change : "(engine change only)");
        // A new interpreter for each row, because the changes rewrite class tables and would leak
        // into the rows after it.
        LuaWrapper host;
        ASSERT_TRUE(host.Init());
        host.RegisterClass("Dweller", "Character");
        host.RegisterClass("Guard", "Character");
        ASSERT_TRUE(host.ExecuteString("function Character:Which() return 'character' end\n"
                                       "function Dweller:Which() return 'dweller' end\n"
                                       "function Guard:Which() return 'guard' end"));
        Dweller dweller;
        // This first call gives the host the chance to remember the object's value. Without it the
        // second call would have nothing stale to trip over.
        ASSERT_TRUE(host.CallClassMethod(0, 1, &dweller, "Dweller", "Which"));
        EXPECT_STREQ(host.ToString(-1), "dweller");
        host.Pop(1);
        if (c.engineChange == expose)
            expose(host, dweller);
        if (c.change)
        {
            // The script change needs marta to exist, so the object is exposed first. In the
            // release row the order is expose, define 'own', release; the second call then answers
            // "dweller", not "own".
            if (c.engineChange && c.engineChange != expose)
                expose(host, dweller);
            ASSERT_TRUE(host.ExecuteString(c.change));
        }
        if (c.engineChange && c.engineChange != expose)
            c.engineChange(host, dweller);
        ASSERT_TRUE(host.CallClassMethod(0, 1, &dweller, "Dweller", "Which"));
        EXPECT_STREQ(host.ToString(-1), c.expected);
        host.Pop(1);
        EXPECT_EQ(host.GetTop(), 0);
    }
}

// A host closed and opened again starts from nothing it remembered: the
// object gets a fresh script value in the new interpreter.
TEST(ScriptClassCalls, AReopenedHostCallsTheNewInterpretersMethods)
{
    LuaWrapper host;
    Dweller dweller;
    // The native object keeps its address across both rounds. The counter self.seen gives first1,
    // first2, then second1, second2; a value carried over from the closed interpreter could not
    // start again at 1.
    for (const char* result : {"first", "second"})
    {
        ASSERT_TRUE(host.Init());
        host.RegisterClass("Dweller", "Character");
        const std::string script = std::string("function Dweller:Which() self.seen = (self.seen or 0) + 1; "
                                               "return '") +
                                   result + "' .. self.seen end";
        ASSERT_TRUE(host.ExecuteString(script.c_str()));
        for (int call = 1; call <= 2; ++call)
        {
            ASSERT_TRUE(host.CallClassMethod(0, 1, &dweller, "Dweller", "Which"));
            EXPECT_EQ(std::string(host.ToString(-1)), result + std::to_string(call));
            host.Pop(1);
        }
        host.Close();
    }
}

TEST_F(ScriptClassTest, TheSamePointerIsTheSameScriptValue)
{
    m_host.PushUserType(&m_dweller, "Dweller");
    m_host.PushUserType(&m_dweller, "Dweller");
    // Raw equality compares identity without calling __eq, so this proves one shared value and not
    // two that merely compare equal.
    EXPECT_TRUE(lua_rawequal(m_host.GetState(), 1, 2));
    // A push under the base class keeps the more specific class.
    m_host.PushUserType(&m_dweller, "Character");
    EXPECT_TRUE(lua_rawequal(m_host.GetState(), 1, 3));
    m_host.Pop(3);
    // A null object and an undeclared class each push nil instead of nothing, so a caller that
    // counts its pushed arguments still finds the stack as high as expected.
    m_host.PushUserType(nullptr, "Dweller");
    m_host.PushUserType(&m_dweller, "NeverDeclared");
    EXPECT_TRUE(lua_isnil(m_host.GetState(), 1));
    EXPECT_TRUE(lua_isnil(m_host.GetState(), 2));
    m_host.Pop(2);
}

TEST_F(ScriptClassTest, AnUnknownClassOrNullObjectIsLoggedAndItsArgumentsRemoved)
{
    struct Case
    {
        void* object;
        const char* className;
    };
    // Both cases produce the same wording: a null object is reported as an unknown class even
    // though Dweller is registered. No script has run, so the error count stays at zero.
    for (const Case& c : {Case{&m_dweller, "Nobody"}, Case{nullptr, "Dweller"}})
    {
        m_log.Clear();
        m_host.PushInt(1);
        m_host.PushString("two");
        EXPECT_FALSE(m_host.CallClassMethod(2, 1, c.object, c.className, "SetName"));
        EXPECT_EQ(m_host.GetTop(), 0);
        ASSERT_EQ(m_log.Lines().size(), 1u) << m_log.All();
        EXPECT_EQ(m_log.Lines()[0].text,
                  std::string("Unknown LUA class ") + c.className + " in a call to SetName method");
        EXPECT_EQ(m_log.Lines()[0].severity, kLogError);
        EXPECT_EQ(m_log.Lines()[0].channel, kChannelScriptConsole);
    }
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);
}

TEST_F(ScriptClassTest, AMemberThatIsNoFunctionIsLoggedWithItsType)
{
    struct Case
    {
        const char* method;
        const char* message;
    };
    // The message carries the Lua type of what was found, nil or table. CallGlobalFunction fails
    // silently in the same situation, whereas a method call logs one line.
    const Case cases[] = {
        {"Missing", "Variable \"Missing\" is not function but nil in Dweller class"},
        {"Inventory", "Variable \"Inventory\" is not function but table in Dweller class"},
    };
    for (const Case& c : cases)
    {
        m_log.Clear();
        m_host.PushInt(1);
        EXPECT_FALSE(m_host.CallClassMethod(1, 0, &m_dweller, "Dweller", c.method));
        EXPECT_EQ(m_host.GetTop(), 0);
        ASSERT_EQ(m_log.Lines().size(), 1u) << m_log.All();
        EXPECT_EQ(m_log.Lines()[0].text, c.message);
    }
}

TEST_F(ScriptClassTest, AMethodThatFailsIsReportedUnderItsName)
{
    m_host.PushInt(1);
    // Explode takes no parameters besides self, so Lua drops the extra argument. The log names the
    // method, not the chunk that defined it.
    EXPECT_FALSE(m_host.CallClassMethod(1, 1, &m_dweller, "Dweller", "Explode"));
    EXPECT_EQ(m_host.GetTop(), 0);
    EXPECT_TRUE(m_log.Contains("LUA: error in 'Explode'"));
    EXPECT_TRUE(m_log.Contains("exploded"));
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 1);
}

TEST_F(ScriptClassTest, StaticFunctionsAreFoundOnTheClassTable)
{
    m_host.PushInt(21);
    // No self is added here: n receives the 21 directly and 21 * 2 = 42 comes back.
    ASSERT_TRUE(m_host.ExecuteStaticFunction("Dweller", "Count", 1, 1));
    EXPECT_EQ(m_host.ToNumber(-1), 42.0f);
    m_host.Pop(1);

    m_host.PushInt(21);
    // An unknown class and an unknown function both return false without a log line, unlike method
    // calls, and both remove the argument.
    EXPECT_FALSE(m_host.ExecuteStaticFunction("Nobody", "Count", 1, 1));
    m_host.PushInt(21);
    EXPECT_FALSE(m_host.ExecuteStaticFunction("Dweller", "Missing", 1, 1));
    EXPECT_EQ(m_host.GetTop(), 0);
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
}

TEST_F(ScriptClassTest, RegisteringAClassAgainKeepsTheFirstDefinition)
{
    m_host.RegisterClass("Dweller", "Other");
    // Had the second registration taken effect, a table named Other would exist or Dweller's
    // metatable would have changed. The base class is the metatable of the derived one.
    ASSERT_TRUE(m_host.ExecuteString("return Other == nil and getmetatable(Dweller) == Character", 1));
    EXPECT_TRUE(m_host.ToBool(-1));
    m_host.Pop(1);
    // The stack holds 1, 1, "Ana" for two calls in a row. SetName uses just the top value and must
    // leave the two numbers alone, which then serve Describe: 1 + 1 = 2.
    m_host.PushInt(1);
    m_host.PushInt(1);
    m_host.PushString("Ana");
    ASSERT_TRUE(m_host.CallClassMethod(1, 0, &m_dweller, "Dweller", "SetName"));
    ASSERT_TRUE(m_host.CallClassMethod(2, 1, &m_dweller, "Dweller", "Describe"));
    EXPECT_STREQ(m_host.ToString(-1), "Ana:2");
    m_host.Pop(1);
    lua_State* state = m_host.GetState();
    // The class table is reachable both as a global and in the registry under its name, and the
    // two must be the same table, or script additions would be invisible to one of the look-ups.
    lua_getglobal(state, "Dweller");
    lua_getfield(state, LUA_REGISTRYINDEX, "Dweller");
    EXPECT_TRUE(lua_rawequal(state, -1, -2));
    lua_pop(state, 2);
}

// What a stack capture from inside a script call saw.
std::string g_capturedStack;

// C function called from Lua while script frames are active, so the dump has something to show.
// The host pointer arrives as the closure's first upvalue, and the function returns no values to
// Lua.
int CaptureWrapperStack(lua_State* state)
{
    const LuaWrapper* host = static_cast<const LuaWrapper*>(lua_touserdata(state, lua_upvalueindex(1)));
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (stream)
    {
        host->DumpLuaStackToFile(stream);
        // The buffer and size of open_memstream are valid once the stream is flushed or closed, so
        // closing comes before reading. The buffer was allocated with malloc and has to be freed
        // here.
        std::fclose(stream);
        g_capturedStack.assign(text, size);
        std::free(text);
    }
    host->DumpLuaStackToConsole();
    return 0;
}

TEST_F(ScriptClassTest, TheCallStackTextShowsFramesAndLocals)
{
    lua_State* state = m_host.GetState();
    // The pointer becomes the closure's upvalue: lua_pushcclosure pops it and lua_setglobal then
    // pops the closure, so the stack ends as it began.
    lua_pushlightuserdata(state, &m_host);
    lua_pushcclosure(state, CaptureWrapperStack, 1);
    lua_setglobal(state, "CaptureStack");
    const std::string script = "function Inner(count, who)\n"
                               "  local flag = true\n"
                               "  local class = Dweller\n"
                               "  CaptureStack()\n"
                               "end\n"
                               "function Dweller:Outer()\n"
                               "  local label = 'outer'\n"
                               "  Inner(7, self)\n"
                               "end\n";
    m_host.ExecuteFileContents("StackScript", nullptr, script.data(), script.size());
    g_capturedStack.clear();
    m_log.Clear();
    ASSERT_TRUE(m_host.CallClassMethod(0, 0, &m_dweller, "Dweller", "Outer")) << m_log.All();

    // The innermost frame comes first. Parameters count as locals and precede those declared in
    // the body, self included. Outer was called from native code, so Lua has no name for it and
    // the text shows a question mark. An object prints its class name, while the class table
    // prints "class Dweller".
    const char* expected = "(0) C: global:[C] CaptureStack [line: -1] [defined: -1]\n"
                           "(1) Lua: global:[string \"StackScript\"] Inner [line: 4] [defined: 1]\n"
                           "\t(1) count - type number - value 7\n"
                           "\t(2) who - type Dweller - value <unsupported yet>\n"
                           "\t(3) flag - type boolean - value true\n"
                           "\t(4) class - type class Dweller - value <unsupported yet>\n"
                           "(2) Lua: :[string \"StackScript\"] ? [line: 8] [defined: 6]\n"
                           "\t(1) self - type Dweller - value <unsupported yet>\n"
                           "\t(2) label - type string - value outer\n";
    EXPECT_EQ(g_capturedStack, expected);

    // The same lines go to the log at warning severity after a header.
    ASSERT_GE(m_log.Lines().size(), 2u);
    EXPECT_EQ(m_log.Lines()[0].text, "Lua stack dump:");
    std::string logged;
    // Starts at 1 to skip the header. The lines are joined without a separator, so each logged
    // line has to keep its own newline for the comparison to hold.
    for (size_t i = 1; i < m_log.Lines().size(); ++i)
    {
        logged += m_log.Lines()[i].text;
        EXPECT_EQ(m_log.Lines()[i].severity, kLogWarning);
        EXPECT_EQ(m_log.Lines()[i].channel, kChannelScriptConsole);
    }
    EXPECT_EQ(logged, expected);

    // Outside any script call the stack is empty.
    g_capturedStack = "unchanged";
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    ASSERT_NE(stream, nullptr);
    m_host.DumpLuaStackToFile(stream);
    std::fclose(stream);
    EXPECT_EQ(size, 0u);
    std::free(text);
}

// A collector that raises runs inside the host's collection step; it must be
// reported rather than reach the panic handler, which ends the process.
TEST_F(LuaWrapperTest, ACollectorErrorIsReportedNotFatal)
{
    // Scripts cannot make such a value (newproxy is absent); the host's own
    // collectors could still fail.
    lua_State* state = m_host.GetState();
    // Builds a userdata whose metatable has a failing __gc. ExecuteString leaves the function
    // above the metatable, lua_setfield moves it in, lua_setmetatable takes the table, and the
    // last pop drops the one reference to the userdata, making it collectable.
    lua_newuserdata(state, 1);
    lua_newtable(state);
    ASSERT_TRUE(m_host.ExecuteString("return function() error('collector failed') end", 1));
    lua_setfield(state, -2, "__gc");
    lua_setmetatable(state, -2);
    lua_pop(state, 1);
    m_host.CollectGarbage(true);
    EXPECT_TRUE(m_log.Contains("collector failed")) << m_log.All();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 1);
    EXPECT_EQ(m_host.GetTop(), 0);
    // A further update and a script run show that the interpreter still works after the failed
    // collector.
    m_host.Update();
    Run("still = 'running'");
}

TEST(LuaWrapperClosed, EveryOperationIsANoOpWithoutAState)
{
    LuaWrapper host;
    EXPECT_FALSE(host.IsOpen());
    EXPECT_FALSE(host.ExecuteString("x = 1"));
    // The push is dropped, so the height stays 0. The object passed to CallClassMethod below is
    // just some non-null address, so the refusal comes from the closed host, not from a null
    // object.
    host.PushInt(1);
    EXPECT_EQ(host.GetTop(), 0);
    EXPECT_FALSE(host.CallGlobalFunction("f", 0, 0));
    EXPECT_FALSE(host.CallClassMethod(0, 0, &host, "C", "m"));
    EXPECT_FALSE(host.ExecuteStaticFunction("C", "f", 0, 0));
    EXPECT_EQ(host.ToString(1), nullptr);
    EXPECT_FALSE(host.ToBool(1));
    EXPECT_EQ(host.ToNumber(1), 0.0f);
    host.RegisterClass("C", nullptr);
    host.CollectGarbage(true);
    host.DumpLuaStackToConsole();

    // After Init and Close the host must behave like one that was not opened yet, not use the
    // state it has closed.
    ASSERT_TRUE(host.Init());
    host.Close();
    EXPECT_FALSE(host.IsOpen());
    EXPECT_FALSE(host.ExecuteString("x = 1"));
}
} // namespace
