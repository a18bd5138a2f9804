/*
 * Checks the call counts, total and child times, modes and reports of the Lua profiler. The clock
 * is replaced by one that only moves when a script calls settime, so the expected times are exact
 * numbers. Scripts define methods on the class "Probe", the host calls them, and the tests find
 * the resulting entries by the line on which each function starts. Entry 0 stands for the host
 * call itself and script functions follow it. The profiler is shared by the whole process, so the
 * fixture sets its mode and clock before each test and puts them back afterwards.
 */
#include "support/LogCapture.h"

#include "core/log/GameConsole.h"
#include "script/LuaProfiler.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

namespace
{
Time g_now;
Time ScriptClock()
{
    return g_now;
}

// settime(seconds): the profiler's clock, set by the script under test.
int l_settime(lua_State* state)
{
    // An argument that is not a number raises a script error and leaves the clock unchanged.
    g_now = Time::FromSeconds(luaL_checknumber(state, 1));
    return 0;
}

// Profiles the methods of the script class "Probe" called through the host,
// with a clock that only the scripts move.
class LuaProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Init());
        lua_register(m_host.GetState(), "settime", l_settime);
        m_host.RegisterClass("Probe", nullptr);
        g_now = Time();
        m_profiler.SetClock(&ScriptClock);
        // Disabling first is what empties the profiler: "grab" drops old entries only when it
        // starts from the disabled mode. Without it, entries of an earlier test could be kept.
        m_host.ProfilerCommand("disable");
        m_host.ProfilerCommand("grab");
    }
    void TearDown() override
    {
        m_host.ProfilerCommand("disable");
        // The profiler outlives the fixture, so the real clock has to be restored for whoever uses
        // it next.
        m_profiler.SetClock(&Time::Now);
        m_host.Close();
    }

    void Run(const char* text) { ASSERT_TRUE(m_host.ExecuteString(text)) << text; }
    bool Call(const char* method)
    {
        // Restarting at zero makes each settime value the number of seconds since the call began;
        // repeated calls then add equal spans.
        g_now = Time();
        return m_host.CallClassMethod(0, 0, &m_object, "Probe", method);
    }
    // The entry whose function is defined at `line` of a chunk, or null.
    const LuaProfilerEntry* EntryAt(int line) const
    {
        const std::string suffix = "|" + std::to_string(line) + "-";
        // Starts at 1 because entry 0 is the context, whose key has no line numbers.
        for (i32 index = 1; index < m_profiler.GetEntryCount(); ++index)
        {
            const std::string key = m_profiler.GetEntry(index).key;
            if (key.find(suffix) != std::string::npos)
                return &m_profiler.GetEntry(index);
        }
        return nullptr;
    }
    // After a host call no entry may still be open and the debug hook must be gone, even if the
    // call ended in an error.
    void ExpectIdle() const
    {
        for (i32 index = 0; index < m_profiler.GetEntryCount(); ++index)
            EXPECT_EQ(m_profiler.GetEntry(index).depth, 0) << m_profiler.GetEntry(index).key;
        EXPECT_EQ(lua_gethook(m_host.GetState()), nullptr);
    }

    LuaWrapper m_host;
    LuaProfiler& m_profiler = GetLuaProfiler();
    int m_object = 0;
};
} // namespace

TEST(LuaProfilerKey, SourceAndLinesCutToTheKeySize)
{
    char key[LuaProfilerEntry::kKeySize];
    luaProfilerFunctionKey("Main", 3, 12, key);
    EXPECT_STREQ(key, "Main|3-12");
    // A null source counts as an empty one.
    luaProfilerFunctionKey(nullptr, 0, 0, key);
    EXPECT_STREQ(key, "|0-0");

    // "|1-2" is four characters: 251 characters of source fit, 252 do not.
    const std::string fits(251, 'a');
    luaProfilerFunctionKey(fits.c_str(), 1, 2, key);
    EXPECT_EQ(std::string(key), fits + "|1-2");

    const std::string longer(252, 'b');
    // 252 characters and the four of "|1-2" make 256, one too many. The source is cut to 248 so
    // that the dots and the lines still fit: 248 + 3 + 4 = 255.
    luaProfilerFunctionKey(longer.c_str(), 1, 2, key);
    EXPECT_EQ(std::string(key), std::string(248, 'b') + "...|1-2");
    EXPECT_EQ(std::string(key).size(), 255u);

    // Longer line numbers take their room from the source: "|100000-200000" is 14 characters, so
    // 255 - 14 - 3 leaves 238.
    luaProfilerFunctionKey(std::string(1000, 'c').c_str(), 100000, 200000, key);
    EXPECT_EQ(std::string(key), std::string(238, 'c') + "...|100000-200000");
}

// Every call counts; a recursive function's total runs from its innermost
// entry to the end of its outermost activation, and that span is its
// caller's child time.
TEST_F(LuaProfilerTest, RecursionCountsEveryCallAndTimesTheOutermostSpan)
{
    Run("function Probe:Run()\n"                                          // line 1
        "  rec(3) settime(20)\n"                                          //
        "end\n"                                                           //
        "function rec(n)\n"                                               // line 4
        "  if n > 0 then settime(5 - n) rec(n - 1) end settime(10 + n)\n" //
        "end");
    ASSERT_TRUE(Call("Run"));

    const LuaProfilerEntry* run = EntryAt(1);
    const LuaProfilerEntry* rec = EntryAt(4);
    ASSERT_TRUE(run && rec);
    EXPECT_EQ(rec->count, 4);
    // The clock reads 2, 3 and 4 as rec goes down, so rec(0) is entered at 4. On the way out it is
    // set to 10, 11, 12 and 13, and the outermost call ends at 13: 13 - 4 = 9.
    EXPECT_EQ(rec->total, Time::FromSeconds(13 - 4));
    EXPECT_EQ(run->count, 1);
    EXPECT_EQ(run->total, Time::FromSeconds(20));
    EXPECT_EQ(run->child, Time::FromSeconds(9));
    EXPECT_STREQ(rec->functionName, "rec");

    const LuaProfilerEntry& context = m_profiler.GetEntry(0);
    EXPECT_STREQ(context.key, "ProfilerContext");
    EXPECT_STREQ(context.functionName, "");
    EXPECT_EQ(context.count, 1);
    EXPECT_EQ(context.total, Time::FromSeconds(20));
    // The context covers the host call, and Run fills it from 0 to 20, so its child time equals
    // its total.
    EXPECT_EQ(context.child, Time::FromSeconds(20));
    ExpectIdle();
}

TEST_F(LuaProfilerTest, ATailCallLeavesTheFrameItReplaced)
{
    Run("function Probe:Run()\n"
        "  tail() settime(9)\n"
        "end\n"
        "function tail()\n"
        "  return leaf()\n"
        "end\n"
        "function leaf()\n"
        "  settime(7)\n"
        "end");
    ASSERT_TRUE(Call("Run"));
    // Both calls start at zero and add the same spans: 7 + 7 for tail and leaf, 9 + 9 for Run.
    ASSERT_TRUE(Call("Run"));

    const LuaProfilerEntry* run = EntryAt(1);
    const LuaProfilerEntry* tail = EntryAt(4);
    const LuaProfilerEntry* leaf = EntryAt(7);
    ASSERT_TRUE(run && tail && leaf);
    EXPECT_EQ(tail->count, 2);
    EXPECT_EQ(leaf->count, 2);
    // tail's frame ends when leaf returns, not when its caller does.
    EXPECT_EQ(tail->total, Time::FromSeconds(14));
    // leaf's time is charged to tail although tail's frame was replaced. Run is charged for tail's
    // span alone, so its child time is 14 and not 28.
    EXPECT_EQ(tail->child, Time::FromSeconds(14));
    EXPECT_EQ(run->child, Time::FromSeconds(14));
    EXPECT_EQ(run->total, Time::FromSeconds(18));
    ExpectIdle();
}

// Frames an error unwinds report no return: they are left with the frame
// that caught the error, or with the host call.
TEST_F(LuaProfilerTest, FramesUnwoundByAnErrorAreLeft)
{
    Run("function Probe:Fail()\n"
        "  inner()\n"
        "end\n"
        "function inner()\n"
        "  settime(3) error('boom')\n"
        "end\n"
        "function Probe:Catch()\n"
        "  pcall(inner) settime(5)\n"
        "end");
    LogCapture log;
    EXPECT_FALSE(Call("Fail"));
    ExpectIdle();
    // inner never returns, so its span ends where the clock stood when the error unwound it, at 3.
    EXPECT_EQ(EntryAt(4)->total, Time::FromSeconds(3));

    ASSERT_TRUE(Call("Catch"));
    ExpectIdle();
    EXPECT_EQ(EntryAt(4)->count, 2);
    EXPECT_EQ(EntryAt(7)->total, Time::FromSeconds(5));
    // The context counts host calls, the failed one included.
    EXPECT_EQ(m_profiler.GetEntry(0).count, 2);
}

// Only calls of script methods by class or object are profiled.
TEST_F(LuaProfilerTest, OtherHostCallsAreNotProfiled)
{
    // This lower-case `probe` is a plain global function, unrelated to the class. Profiling is on
    // at this point, yet not even a context entry may appear.
    Run("function probe() end");
    ASSERT_TRUE(m_host.CallGlobalFunction("probe", 0, 0));
    Run("probe()");
    EXPECT_EQ(m_profiler.GetEntryCount(), 0);
}

TEST_F(LuaProfilerTest, CommandsMoveTheModes)
{
    Run("function Probe:Run() end");
    struct Step
    {
        const char* command;
        LuaProfiler::Mode mode;
        bool entriesKept;
    };
    // The steps form one chain: each starts in the mode the previous one left, beginning with
    // grabbing from SetUp. Entries are dropped when grabbing or disabled turns to armed, and when
    // disabled turns to grabbing; going from armed to grabbing keeps them. The "Disable" row shows
    // that a capital letter is accepted.
    const Step steps[] = {
        {"grab", LuaProfiler::kModeGrabbing, true},
        {"grabOneTick", LuaProfiler::kModeArmedForOneTick, false},
        {"grabOneTick", LuaProfiler::kModeArmedForOneTick, true},
        {"grab", LuaProfiler::kModeGrabbing, true},
        {"Disable", LuaProfiler::kModeDisabled, true},
        {"grabOneTick", LuaProfiler::kModeArmedForOneTick, false},
        {"report", LuaProfiler::kModeArmedForOneTick, true},
        {"grab", LuaProfiler::kModeGrabbing, true},
        {"disable", LuaProfiler::kModeDisabled, true},
        {"grab", LuaProfiler::kModeGrabbing, false},
    };
    for (const Step& step : steps)
    {
        ASSERT_TRUE(Call("Run"));
        // While disabled, the call above adds nothing; the count is then what the earlier grabbing
        // left, which is how a later clearing shows.
        const i32 entries = m_profiler.GetEntryCount();
        m_host.ProfilerCommand(step.command);
        EXPECT_EQ(m_profiler.GetMode(), step.mode) << step.command;
        EXPECT_EQ(m_profiler.GetEntryCount(), step.entriesKept ? entries : 0) << step.command;
    }

    // The tick window: armed → grabbing this tick → disabled; a grabbing
    // tick ignores "grabOneTick", and the window moves nothing else.
    m_host.ProfilerCommand("grabOneTick");
    // The end of a tick that was never begun as a profiled one must leave the profiler armed.
    m_host.EndProfiledTick();
    EXPECT_EQ(m_profiler.GetMode(), LuaProfiler::kModeArmedForOneTick);
    m_host.BeginProfiledTick();
    EXPECT_EQ(m_profiler.GetMode(), LuaProfiler::kModeGrabbingThisTick);
    ASSERT_TRUE(Call("Run"));
    m_host.ProfilerCommand("grabOneTick");
    EXPECT_EQ(m_profiler.GetMode(), LuaProfiler::kModeGrabbingThisTick);
    // The context and Probe:Run. The ignored command must not have cleared them.
    EXPECT_EQ(m_profiler.GetEntryCount(), 2);
    m_host.EndProfiledTick();
    EXPECT_EQ(m_profiler.GetMode(), LuaProfiler::kModeDisabled);
    // The window opens once per command, so the next tick stays disabled.
    m_host.BeginProfiledTick();
    EXPECT_EQ(m_profiler.GetMode(), LuaProfiler::kModeDisabled);
}

TEST_F(LuaProfilerTest, ReportsGoToTheLogAndToAScriptTable)
{
    LogCapture log;
    m_host.ProfilerCommand("report");
    // With no entries the report is just its heading.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "======= Lua Profiler data ==========");

    Run("function Probe:Run()\n"
        "  settime(0.25)\n"
        "end");
    ASSERT_TRUE(Call("Run"));
    log.Clear();
    m_host.ProfilerCommand("report");
    // The heading, the context and Probe:Run, in entry order.
    ASSERT_EQ(log.Lines().size(), 3u);
    for (const LogCapture::Line& line : log.Lines())
    {
        EXPECT_EQ(line.severity, kLogSuccess);
        EXPECT_EQ(line.channel, kChannelScriptConsole);
    }
    EXPECT_EQ(log.Lines()[1].text, "ProfilerContext, [], count 1, totalTime=0.2500, childTime=0.2500");
    const std::string key = m_profiler.GetEntry(1).key;
    // The brackets hold the function name, which is empty here because the host made the call and
    // no Lua call site names it.
    EXPECT_EQ(log.Lines()[2].text, key + ", [], count 1, totalTime=0.2500, childTime=0.0000");

    // Script tables count from 1, so r[1] is entry 0. Comparing times with == works because 0.25
    // has an exact binary form.
    m_host.ProfilerCommand("reportLuaTable");
    Run("local r = gLuaProfilerReport\n"
        "assert(#r == 2)\n"
        "assert(r[1].source == 'ProfilerContext' and r[1].funcName == '' and r[1].count == 1)\n"
        "assert(r[1].totalTime == 0.25 and r[1].childTime == 0.25)\n"
        "assert(r[2].totalTime == 0.25 and r[2].childTime == 0)");
    ASSERT_TRUE(m_host.ExecuteString("return gLuaProfilerReport[2].source", 1));
    EXPECT_EQ(std::string(m_host.ToString(-1)), key);
    m_host.Pop(1);
}
