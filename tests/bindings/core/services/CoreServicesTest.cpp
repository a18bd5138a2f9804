/*
 * Exercises engine services from Lua and compares the outcome with the C++ objects behind them.
 * The fixture adds a few global functions that expose raw ticks and outline fields, which the case
 * scripts use; the other tests run short snippets and then look at the log, clock, profiler or
 * remote link directly. Many of these objects are shared by the whole process, so tests that alter
 * the clock, mounts, profiler mask or console settings reset them as their last step.
 */
#include "bindings/support/BoundHostTest.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include "app/engine/EngineTimer.h"
#include "core/clock/EngineClock.h"
#include "core/log/ConsolePCConnection.h"
#include "core/log/GameConsole.h"
#include "core/log/LogSettings.h"
#include "core/profiler/Profiler.h"
#include "core/time/Time.h"
#include "filesystem/FileSystem.h"
#include "reflection/config/ConfigRecords.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaConversions.h"
#include "support/ConsoleCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <vector>

// The engine core's service classes, constants, time values and timers
// through the real host: a case script per class (core/services/*Cases.lua)
// and C++ checks of what the rows do to the engine's own objects.

namespace
{
// TimeTicks(t) -> the tick count; TimeOfTicks(n) -> a script-owned Time.
int TimeTicks(lua_State* state)
{
    // Ticks cross into Lua as a double, which holds whole numbers exactly up to 2 to the power 53.
    lua_pushnumber(state, static_cast<double>(luabind::RequireObject<const Time>(state, 1, true)->Ticks()));
    return 1;
}
int TimeOfTicks(lua_State* state)
{
    return luabind::Result<Time>::Push(state, Time(static_cast<i64>(luaL_checknumber(state, 1))), 0);
}

// OutlineSlot(params, slot) -> r, g, b, a, intensity; OutlineShape(params)
// -> kernel size, softness.
int OutlineSlot(lua_State* state)
{
    const OutlineParams* params = luabind::RequireObject<const OutlineParams>(state, 1, true);
    // Slot numbers used by the scripts: 0 hostile, 1 friendly, 2 neutral, 3 hero.
    const HDRColor* slots[] = {&params->m_colorHostile, &params->m_colorFriendly, &params->m_colorNeutral,
                               &params->m_colorHero};
    // The mask keeps the index inside the four slots by wrapping: 4 reads slot 0 and -1 reads slot
    // 3.
    const HDRColor& slot = *slots[luaL_checkint(state, 2) & 3];
    // Five pushes, matching the count returned below.
    for (double value :
         {double(slot.r), double(slot.g), double(slot.b), double(slot.a), double(slot.intensity)})
        lua_pushnumber(state, value);
    return 5;
}
int OutlineShape(lua_State* state)
{
    const OutlineParams* params = luabind::RequireObject<const OutlineParams>(state, 1, true);
    lua_pushnumber(state, params->m_dilatationKernelSize);
    lua_pushnumber(state, params->m_softness);
    return 2;
}

class CoreServicesTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        BoundHostTest::SetUp();
        for (const luaL_Reg& function :
             {luaL_Reg{"TimeTicks", &TimeTicks}, luaL_Reg{"TimeOfTicks", &TimeOfTicks},
              luaL_Reg{"OutlineSlot", &OutlineSlot}, luaL_Reg{"OutlineShape", &OutlineShape}})
            lua_register(m_state, function.name, function.func);
    }
};
} // namespace

TEST_F(CoreServicesTest, TimeCases)
{
    RunCases("core/services/TimeCases.lua");
}

TEST_F(CoreServicesTest, GameTimerCases)
{
    RunCases("core/services/GameTimerCases.lua");
}

TEST_F(CoreServicesTest, OutlineParamsCases)
{
    RunCases("core/services/OutlineParamsCases.lua");
}

TEST_F(CoreServicesTest, LuaWrapperCases)
{
    RunCases("core/services/LuaWrapperCases.lua");
}

TEST_F(CoreServicesTest, CoreConstantCases)
{
    RunCases("core/services/CoreConstantCases.lua");
}

TEST_F(CoreServicesTest, TimeLogsItsSecondsWithDefaultSeverityAndChannel)
{
    LogCapture log;
    // The value goes 0 + 1.5 = 1.5, logged twice, then 1.5 - 3 = -1.5, logged once. The first call
    // leaves out both arguments, the second gives both and the last gives only a severity, so each
    // default is seen on its own.
    Run("local t = Time:Instance(Time.ZERO) t:Add(1.5) t:Log() t:Log(3, 7) t:Sub(3) t:Log(4)");
    // An ASSERT, because the loop below indexes three lines.
    ASSERT_EQ(log.Lines().size(), 3u) << log.All();
    const LogCapture::Line expected[] = {
        {kLogInfo, kChannelScriptConsole, "1.500000"},
        {kLogWarning, kChannelNetwork, "1.500000"},
        {kLogError, kChannelScriptConsole, "-1.500000"},
    };
    for (size_t index = 0; index < 3; ++index)
    {
        EXPECT_EQ(log.Lines()[index].severity, expected[index].severity) << index;
        EXPECT_EQ(log.Lines()[index].channel, expected[index].channel) << index;
        EXPECT_EQ(log.Lines()[index].text, expected[index].text) << index;
    }
}

TEST_F(CoreServicesTest, EngineTimerReadsTheEngineClock)
{
    EngineClock& clock = GetEngineClock();
    // Reset does not restart the step count, so the frame check is relative to the count at the
    // start.
    const u32 framesBefore = clock.GetStepCount();
    // There are 10,000,000 ticks to a second: the clock starts at 1.0 s and the next tick puts it
    // at 1.5 s, which gives 0.5 s elapsed.
    clock.Reset(Time(10'000'000));
    clock.Tick(Time(15'000'000), false);
    Run("engineTime = gEngineTimer:GetSystemTime()");
    EXPECT_DOUBLE_EQ(Number("return engineTime:ToSeconds()"), 1.5);
    EXPECT_DOUBLE_EQ(Number("return gEngineTimer:GetElapsedSystemTime()"), 0.5);
    EXPECT_EQ(Number("return gEngineTimer:GetSystemFrame()"), framesBefore + 1.0);
    // The system time is a view of the clock's own: it follows the clock and
    // scripts cannot change it.
    clock.Tick(Time(25'000'000), false);
    // engineTime was fetched before this tick and is not fetched again, so reading 2.5 proves that
    // it is a view.
    EXPECT_DOUBLE_EQ(Number("return engineTime:ToSeconds()"), 2.5);
    EXPECT_FALSE(m_host.ExecuteString("engineTime:Add(1)"));
    // Still the value of the last tick: the refused Add left the clock untouched.
    EXPECT_DOUBLE_EQ(GetEngineTimer().GetSystemTime().Ticks(), 25'000'000);
    // The clock is shared with other tests, so it goes back to real time.
    clock.Reset(Time::Now());
}

TEST_F(CoreServicesTest, TheHostCountsItsOwnScriptErrorsForGetErrorCount)
{
    LogCapture log;
    // Errors counted earlier in the process would spoil the exact count below.
    Run("LuaWrapper.ResetErrorCounter()");
    EXPECT_FALSE(m_host.ExecuteString("error('on purpose')"));
    EXPECT_EQ(Number("return LuaWrapper.GetErrorCount()"), 1.0);
    // The counter is reset once through the LuaWrapper class and once through the gLua object;
    // both must act on the counter that C++ reads.
    Run("gLua:ResetErrorCounter()");
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);
}

TEST_F(CoreServicesTest, ExecuteFileRunsFromTheScriptsFolderAndReportsMissingFiles)
{
    testsupport::TempHome home;
    std::filesystem::create_directories(home.Path() + "/common/scripts");
    // Two files share a name but act differently: this one adds 1 and the other sets 100, so
    // probeRuns tells which one ran.
    std::ofstream(home.Path() + "/common/scripts/Probe.lua") << "probeRuns = (probeRuns or 0) + 1\n";
    std::ofstream(home.Path() + "/common/Probe.lua") << "probeRuns = 100\n";
    // Earlier mounts are dropped so that 'common' can only lead to the temporary folder.
    FileSystem::Get().UnmountAll();
    ASSERT_TRUE(FileSystem::Get().MountDirectory("common", (home.Path() + "/common").c_str()));
    LogCapture log;

    // Without a folder the name resolves to common/scripts/Probe.lua, so the count becomes 1.
    // Naming that folder makes it 2, and 'common' picks the other file and gives 100.
    Run("gLua:ExecuteFile('Probe')");
    EXPECT_EQ(Number("return probeRuns"), 1.0) << log.All();
    Run("gLua:ExecuteFile('Probe', 'common/scripts')");
    EXPECT_EQ(Number("return probeRuns"), 2.0);
    Run("gLua:ExecuteFile('Probe', 'common')");
    EXPECT_EQ(Number("return probeRuns"), 100.0);
    Run("gLua:ExecuteFile('Missing')");
    EXPECT_TRUE(log.Contains("Cannot load script file: common/scripts/Missing.lua")) << log.All();
    FileSystem::Get().UnmountAll();
}

TEST_F(CoreServicesTest, DumpLuaStackToConsoleLogsTheCallingScript)
{
    LogCapture log;
    // The dump is asked for inside a named function so that the name is on the live Lua stack and
    // can be looked for in the log.
    Run("function DumpFromHere() gLua:DumpLuaStackToConsole() end DumpFromHere()");
    EXPECT_TRUE(log.Contains("Lua stack dump:")) << log.All();
    EXPECT_TRUE(log.Contains("DumpFromHere")) << log.All();
}

TEST_F(CoreServicesTest, ProfilerSwitchesSelectPanelsByLabel)
{
    u32 mask[Profiler::kMaskWords] = {};
    Profiler& profiler = GetProfiler();
    // The profiler works on this caller's array without copying it, as the check on mask[1] shows.
    // It must therefore be detached before the array goes out of scope.
    profiler.SetSelectionMask(mask);
    constexpr u32 kLuaGCTime = 35;
    constexpr u32 kLuaGCMem = 36;
    constexpr u32 kFPS = 0;

    // A label selects each panel whose name begins with it, in any letter case: 'luagc' turns on
    // both LuaGCTime and LuaGCMem.
    Run("gProfiler:EnableProfiler('luagc')");
    EXPECT_TRUE(profiler.IsSelected(kLuaGCTime));
    EXPECT_TRUE(profiler.IsSelected(kLuaGCMem));
    EXPECT_FALSE(profiler.IsSelected(kFPS));
    // Panel 35 lives in the second 32-bit word at bit 35 - 32 = 3, so the expected value is 8.
    EXPECT_EQ(mask[1] & (1u << (kLuaGCTime - 32)), 1u << (kLuaGCTime - 32));
    // The optional second argument sets the state, so EnableProfiler with false switches a panel
    // off.
    Run("gProfiler:EnableProfiler('FPS', true) gProfiler:EnableProfiler('LuaGCMem', false)");
    EXPECT_TRUE(profiler.IsSelected(kFPS));
    EXPECT_FALSE(profiler.IsSelected(kLuaGCMem));
    Run("gProfiler:DisableProfiler('LuaGC')");
    EXPECT_FALSE(profiler.IsSelected(kLuaGCTime));
    EXPECT_TRUE(profiler.IsSelected(kFPS));

    profiler.SetSelectionMask(nullptr);
}

namespace
{
// A remote console link that records the controls it is sent.
class RecordingLink : public ConsolePCConnection
{
public:
    void SendLogLine(u8, u8, const char*, u32, const char*, u32) override {}
    void SendBlock(const void*, u32) override {}
    bool ReadIncoming(char*, u32) override { return false; }
    void RequestConnection() override {}
    void SendValue(u8) override {}
    void SendControl(u8 code) override { g_controls.push_back(code); }

    // Static because the link is made by the factory and the test never holds it. The codes
    // outlive a link, so the list is cleared before use.
    static inline std::vector<u8> g_controls;
};

// Has the signature the factory hook expects; both arguments are ignored.
ConsolePCConnection* CreateRecordingLink(bool, platform::Event*)
{
    return new RecordingLink();
}
} // namespace

TEST_F(CoreServicesTest, ConsoleControlsReachTheRemoteConsole)
{
    const LogSettings saved = GetLogSettings();
    LogSettings settings = saved;
    // Answers yes without consulting anything, so that the console goes for an external
    // connection.
    settings.connectToExternalConsole = [] { return true; };
    SetLogSettings(settings);
    // Settings, factory and an empty list are in place before the console capture starts, so the
    // console finds the recording link and not a real one.
    ConsolePCConnection::SetFactory(&CreateRecordingLink);
    RecordingLink::g_controls.clear();
    {
        testsupport::TempHome home;
        testsupport::ConsoleCapture console(home.Path());
        // The calls mix the gConsole object with the class table, using both dot and colon, and
        // each form must send its control.
        Run("gConsole:Show() gConsole:Hide() GameConsole.Toggle() GameConsole:Cls()");
        // Flushed before the check so that controls still waiting are delivered; the codes must
        // then arrive in call order.
        GameConsole::Flush();
        EXPECT_EQ(RecordingLink::g_controls,
                  (std::vector<u8>{kConsoleShow, kConsoleHide, kConsoleToggle, kConsoleClear}));
    }
    // Undone only after the inner block has ended the capture, so the console does not lose its
    // factory while in use.
    ConsolePCConnection::SetFactory(nullptr);
    SetLogSettings(saved);
}

TEST_F(CoreServicesTest, ReloadShadersReachesTheShaderManager)
{
    LogCapture log;
    Run("gShaderManager:ReloadShaders()");
    // Not a standalone build here: the manager runs its reload.
    EXPECT_TRUE(log.Contains("Reloading shaders - begin")) << log.All();
    // The end line shows that the reload ran through and did not stop after starting.
    EXPECT_TRUE(log.Contains("Reloading shaders - end")) << log.All();
}
