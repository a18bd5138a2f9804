/*
 * Runs Lua snippets and case scripts against a game object inside a real script host, then checks
 * from C++ or through extra Lua globals what the calls did to that game. The fixture points a
 * file-wide pointer at its own game and registers the helper functions, so a case script can call
 * a row and then read the result back by another route. Fakes for pads, console and system cursor
 * stand in for the platform and record what reaches them. Controller settings and the project's
 * scene variations are shared beyond one test, so teardown puts the first back and empties the
 * second.
 */
#include "bindings/support/BoundHostTest.h"
#include "input/FakeInputPorts.h"
#include "support/LogCapture.h"

#include "app/game/GameConsoleScreen.h"
#include "app/game/GameShellServices.h"
#include "core/clock/GameTimer.h"
#include "core/time/Time.h"
#include "input/ControllerSettings.h"
#include "reflection/config/ConfigRecords.h"
#include "reflection/config/ProjectConfig.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "script/binding/LuaConversions.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

// gGame through the real host: the case scripts (core/game/*Cases.lua) call
// the rows and read the game object back through the test-only functions
// registered here.

namespace
{
// The game of the running test, not owned. Lua C functions receive only the state, so they reach
// the game through this pointer; it is set in SetUp and null again after TearDown.
Game* g_game = nullptr;

// Maps the name at the given stack index to one of the game's four timers. The match is exact and
// case-sensitive; another name raises a Lua error, so callers use the result without a null check.
GameTimer* TimerNamed(lua_State* state, int index)
{
    const std::string name = luaL_checkstring(state, index);
    if (name == "game")
        return &g_game->GetGameTimer();
    if (name == "smoothGame")
        return &g_game->GetSmoothGameTimer();
    if (name == "gameplay")
        return &g_game->GetGameplayTimer();
    if (name == "smoothGameplay")
        return &g_game->GetSmoothGameplayTimer();
    luaL_error(state, "no timer '%s'", name.c_str());
    // Not reached, because luaL_error leaves by raising the error; it only gives the function a
    // return value on this path.
    return nullptr;
}

// TimerState(name) -> paused, pause disabled
int TimerState(lua_State* state)
{
    const GameTimer* timer = TimerNamed(state, 1);
    lua_pushboolean(state, timer->IsPaused());
    lua_pushboolean(state, timer->IsPauseDisabled());
    return 2;
}

// TickTimer(name, seconds)
int TickTimer(lua_State* state)
{
    TimerNamed(state, 1)->Tick(static_cast<float>(luaL_checknumber(state, 2)));
    return 0;
}

// MakeTime(seconds) -> a script-owned Time
int MakeTime(lua_State* state)
{
    return luabind::Result<Time>::Push(state, Time::FromSeconds(luaL_checknumber(state, 1)), 0);
}

// Seconds(time) -> its seconds (a Time object or a read-only view of one)
int Seconds(lua_State* state)
{
    const Time* time = luabind::RequireObject<const Time>(state, 1, true);
    lua_pushnumber(state, Time::ToSeconds(*time));
    return 1;
}

// SceneRequest() -> name, flags, variant of the stored switch request
int SceneRequest(lua_State* state)
{
    // The push order is the order of the results in Lua: name first, then flags, then variant.
    lua_pushstring(state, g_game->GetRequestedSceneName());
    lua_pushnumber(state, g_game->GetRequestedSceneFlags());
    lua_pushnumber(state, g_game->GetRequestedSceneVariant());
    return 3;
}

// SetSceneVariationCount(n): the project offers n scene variations.
int SetSceneVariationCount(lua_State* state)
{
    const i32 count = static_cast<i32>(luaL_checknumber(state, 1));
    // Emptied first so that n is the total and not an addition: a call with 3 followed by a call
    // with 1 leaves one entry. Zero or a negative n leaves the list empty.
    g_projectConfig.m_sceneVariations.SetSize(0);
    for (i32 i = 0; i < count; ++i)
        g_projectConfig.m_sceneVariations.Add(NameString("variation"));
    return 0;
}

// OutlineMask() -> the game's outline mask, read straight from the game so that a case does not
// depend on the row it is checking.
int OutlineMask(lua_State* state)
{
    lua_pushnumber(state, g_game->GetOutlineMask());
    return 1;
}

// EnabledPadMask() -> the input manager's mask of enabled pads.
int EnabledPadMask(lua_State* state)
{
    lua_pushnumber(state, g_game->GetInputManager().GetEnabledPadMask());
    return 1;
}

// MakeTap(x0, y0, x1, y1) -> the id of a tap that began at the first point,
// moved to the second and is still down
int MakeTap(lua_State* state)
{
    InputManager& input = g_game->GetInputManager();
    // Begin and move must carry the same code so that the move applies to the tap just begun. No
    // end is sent, which is why the tap stays down.
    const i32 code = 7;
    input.OnTapBegin(code, static_cast<float>(luaL_checknumber(state, 1)),
                     static_cast<float>(luaL_checknumber(state, 2)));
    input.OnTapMove(code, static_cast<float>(luaL_checknumber(state, 3)),
                    static_cast<float>(luaL_checknumber(state, 4)));
    // The tap just begun is read as the last entry of the list, and its id, not the code passed
    // in, is what scripts get.
    const Dynarray<InputTap>& taps = input.GetTaps();
    lua_pushnumber(state, taps[taps.Size() - 1].id);
    return 1;
}

// A console screen that draws nothing and takes no input. It keeps the lines it is given and an
// open flag the test can set directly.
class RecordingConsole : public GameConsoleScreen
{
public:
    bool IsOpen() const override { return open; }
    void Toggle() override { open = !open; }
    bool ConsumeKey(u32) override { return false; }
    void ConsumeChar(u32) override {}
    const char* TakePendingLine() override { return nullptr; }
    // Text and colour are appended together, so lines[i] and colours[i] describe the same call.
    // The text is copied into a string and does not depend on the caller's buffer.
    void AppendLine(const char* text, const Colour& colour) override
    {
        lines.emplace_back(text);
        colours.push_back(colour);
    }
    void Draw(u32, u32) override {}

    bool open = false;
    std::vector<std::string> lines;
    std::vector<Colour> colours;
};

// The system pointer as the game drives it.
class CursorShell : public GameShellServices
{
public:
    void CentreSystemCursor() override { ++centred; }

    // A running total that is not reset between calls, so expectations count from the start of the
    // test.
    i32 centred = 0;
};

// Holds the fakes and the saved settings for one test. The game and the Lua state come from the
// base fixture.
class GameRowsTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the registration below needs its Lua state.
        BoundHostTest::SetUp();
        g_game = &m_game;
        // Saved before a test can change them; AttachPadOne replaces the settings outright.
        m_savedSettings = GetControllerSettings();
        const luaL_Reg helpers[] = {{"TimerState", &TimerState},
                                    {"TickTimer", &TickTimer},
                                    {"MakeTime", &MakeTime},
                                    {"Seconds", &Seconds},
                                    {"SceneRequest", &SceneRequest},
                                    {"SetSceneVariationCount", &SetSceneVariationCount},
                                    {"OutlineMask", &OutlineMask},
                                    {"EnabledPadMask", &EnabledPadMask},
                                    {"MakeTap", &MakeTap}};
        for (const luaL_Reg& helper : helpers)
            lua_register(m_state, helper.name, helper.func);
    }
    void TearDown() override
    {
        SetControllerSettings(m_savedSettings);
        g_projectConfig.m_sceneVariations.SetSize(0);
        // The cursor shell is a member of this class and is destroyed before the base fixture's
        // members, so the game must let go of it here.
        m_game.SetShellServices(nullptr);
        g_game = nullptr;
    }

    // Pad 1 is present with its left trigger fully down and button A (4096)
    // held; pad 0 is absent.
    void AttachPadOne()
    {
        ControllerSettings settings;
        settings.enableController = true;
        // The controller is enabled before the devices are created and updated below.
        SetControllerSettings(settings);
        m_pads.attached[1] = true;
        m_pads.states[1].leftTrigger = 255;
        m_pads.states[1].buttons = 4096;
        InputDevicePorts ports;
        ports.pads = &m_pads;
        InputManager& input = m_game.GetInputManager();
        input.InitDirectInput();
        input.CreateDevices(ports);
        // One update after the devices exist, so that the fake pad's state set above is taken in
        // before a script asks for it.
        input.Update(Time::FromSeconds(1.0));
    }

    ControllerSettings m_savedSettings;
    FakeXInputPort m_pads;
    CursorShell m_cursorShell;
};
} // namespace

TEST_F(GameRowsTest, PauseCases)
{
    RunCases("core/game/PauseCases.lua");
}

TEST_F(GameRowsTest, TimeCases)
{
    RunCases("core/game/TimeCases.lua");
}

TEST_F(GameRowsTest, OutlineCases)
{
    RunCases("core/game/OutlineCases.lua");
}

TEST_F(GameRowsTest, ServiceCases)
{
    RunCases("core/game/ServiceCases.lua");
}

// The pad is attached before the script runs, so the cases see exactly one present pad, at index
// 1. A row that defaulted to pad 0 would find nothing held.
TEST_F(GameRowsTest, ControllerRowsDefaultToEveryEnabledPad)
{
    AttachPadOne();
    RunCases("core/game/ControllerCases.lua");
}

TEST_F(GameRowsTest, GameplayTimerIsAReadOnlyViewIntoTheGame)
{
    ASSERT_TRUE(m_host.ExecuteString("return gGame:GetGameplayTimer()", 1));
    // The userdata block holds a pointer to the object, hence the extra dereference. Equal
    // addresses prove that the script received the game's own timer and not a copy.
    EXPECT_EQ(*static_cast<void* const*>(lua_touserdata(m_state, -1)), &m_game.GetGameplayTimer());
    m_host.Pop(1);
    // The const in the type name is what marks the view as read-only for scripts.
    EXPECT_EQ(Number("return tolua.type(gGame:GetGameplayTimer()) == 'const GameTimer' and 1 or 0"), 1.0);
}

TEST_F(GameRowsTest, SetOutlineParamsCopiesColoursKernelAndSoftness)
{
    OutlineParams params;
    // Each component of the four colours has its own value, 1 to 20, so a swapped slot or channel
    // cannot pass unnoticed.
    params.m_colorHostile = HDRColor(1, 2, 3, 4, 5.0f);
    params.m_colorFriendly = HDRColor(6, 7, 8, 9, 10.0f);
    params.m_colorNeutral = HDRColor(11, 12, 13, 14, 15.0f);
    params.m_colorHero = HDRColor(16, 17, 18, 19, 20.0f);
    params.m_dilatationKernelSize = 3.0f;
    params.m_softness = 0.25f;
    // Lua gets the address of this local, so script and C++ share one record; that is what lets
    // the later softness change stand for a change to the script's record.
    ASSERT_TRUE(PushLuaObject(m_state, &params, "OutlineParams"));
    lua_setglobal(m_state, "params");

    Run("gGame:SetOutlineParams(params)");
    const OutlineParams& current = m_game.GetOutlineParams();
    const auto same = [](const HDRColor& a, const HDRColor& b)
    { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && a.intensity == b.intensity; };
    EXPECT_TRUE(same(current.m_colorHostile, params.m_colorHostile));
    EXPECT_TRUE(same(current.m_colorFriendly, params.m_colorFriendly));
    EXPECT_TRUE(same(current.m_colorNeutral, params.m_colorNeutral));
    EXPECT_TRUE(same(current.m_colorHero, params.m_colorHero));
    EXPECT_EQ(current.m_dilatationKernelSize, 3.0f);
    EXPECT_EQ(current.m_softness, 0.25f);

    // A copy, not a link: later changes to the script's record do not reach
    // the game until it is handed over again.
    params.m_softness = 0.75f;
    EXPECT_EQ(m_game.GetOutlineParams().m_softness, 0.25f);

    // Nil and an object of another type must both be refused with an error, giving two matching
    // log lines, and the stored softness must stay at 0.25.
    LogCapture log;
    EXPECT_FALSE(m_host.ExecuteString("gGame:SetOutlineParams(nil)"));
    EXPECT_FALSE(m_host.ExecuteString("gGame:SetOutlineParams(Vector:Instance())"));
    EXPECT_EQ(log.Count("'OutlineParams' expected"), 2) << log.All();
    EXPECT_EQ(m_game.GetOutlineParams().m_softness, 0.25f);

    Run("gGame:RevertToDefaultOutlineParams()");
    // The defaults differ from the values set above (softness 0.25, hostile red 1), so these
    // checks fail if the revert does nothing.
    EXPECT_EQ(m_game.GetOutlineParams().m_softness, 0.5f);
    EXPECT_EQ(m_game.GetOutlineParams().m_colorHostile.r, 255);
}

TEST_F(GameRowsTest, ScheduleScriptCallPicksTheSchedulerByClockFlags)
{
    ScriptSchedulerHelper system;
    // The system scheduler is a local of this test, so it is detached again at the end before it
    // goes out of scope.
    m_game.SetSystemScheduler(&system);
    // Scheduled texts still to run per clock (a deleted call keeps its
    // place without its text).
    const auto texts = [](const ScriptSchedulerHelper& scheduler)
    {
        i32 count = 0;
        for (i32 i = 0; i < scheduler.GetCount(); ++i)
            count += scheduler.GetCall(i).Text ? 1 : 0;
        return count;
    };
    const auto counts = [&]
    {
        return std::vector<i32>{texts(m_game.GetGameScheduler()), texts(m_game.GetGameplayScheduler()),
                                texts(system)};
    };
    struct Case
    {
        const char* call;
        std::vector<i32> expected; // game, gameplay, system
    };
    // The counts accumulate from row to row. Flags 0 pick the game clock, 4 gameplay and 8 system,
    // while 12, with both bits set, falls back to game and raises it from 1 to 2. The delete then
    // clears both game calls and the system one, leaving gameplay at 2.
    const Case cases[] = {
        {"gGame:ScheduleScriptCall('A()', 1, 0)", {1, 0, 0}},
        {"gGame:ScheduleScriptCall('A()', 1, 4)", {1, 1, 0}},
        {"gGame:ScheduleScriptCall('A()', 1, 8)", {1, 1, 1}},
        {"gGame:ScheduleScriptCall('A()', 1, 12)", {2, 1, 1}},
        {"gGame:ScheduleScriptCall('B()', 2.5, 4)", {2, 2, 1}},
        // The gameplay clock's calls are not searched.
        {"gGame:DeleteScriptCalls('A()')", {0, 2, 0}},
    };
    for (const Case& c : cases)
    {
        Run(c.call);
        EXPECT_EQ(counts(), c.expected) << c.call;
    }
    // Index 1 is the second gameplay call: A() from the row with flags 4 is at 0, and B() follows
    // it.
    const ScheduledScriptCall& later = m_game.GetGameplayScheduler().GetCall(1);
    EXPECT_STREQ(later.Text, "B()");
    EXPECT_FLOAT_EQ(later.Interval, 2.5f);
    m_game.SetSystemScheduler(nullptr);
}

TEST_F(GameRowsTest, AppendGameConsoleLineShowsOnlyWhileTheEchoLevelAllows)
{
    auto* console = new RecordingConsole(); // the game frees it
    m_game.SetConsoleScreen(console);
    Run("gGame:AppendGameConsoleLine('hidden')"); // echo level 3 at construction
    // One level below the starting 3 is enough for lines to appear.
    m_game.SetEchoLevel(2);
    Run("gGame:AppendGameConsoleLine('shown') gGame:AppendGameConsoleLine(nil)");
    // The exact comparison covers three things: 'hidden' was dropped, 'shown' arrived once and nil
    // added no line. It is an ASSERT because colours[0] is read next.
    ASSERT_EQ(console->lines, std::vector<std::string>{"shown"});
    EXPECT_EQ(console->colours[0].r, 0.5f);
    EXPECT_EQ(console->colours[0].a, 1.0f);

    EXPECT_EQ(Number("return gGame:IsGameConsoleActive() and 1 or 0"), 0.0);
    // Opened directly on the screen, not through the game, so the row must ask the screen for its
    // state.
    console->open = true;
    EXPECT_EQ(Number("return gGame:IsGameConsoleActive() and 1 or 0"), 1.0);
}

TEST_F(GameRowsTest, RenderSwitchRowsStoreTheirValues)
{
    Run("gGame:SetEnableUIRendering(false) gGame:SetBlockRenderingMask(6) gGame:SetExtraFSEFlags(2) "
        "gGame:MarkCurrentSceneAsNonGameplay()");
    EXPECT_FALSE(m_game.IsUIRenderingEnabled());
    EXPECT_EQ(m_game.GetBlockRenderingMask(), 6u);
    EXPECT_EQ(m_game.GetExtraFSEFlags(), 2u);
    EXPECT_FALSE(m_game.IsCurrentSceneGameplay());
    // Switched back on to show that the row follows its argument in both directions.
    Run("gGame:SetEnableUIRendering(true)");
    EXPECT_TRUE(m_game.IsUIRenderingEnabled());

    // Rows with nothing behind them on this platform still take their
    // arguments.
    Run("gGame:SetRenderMode(2) gGame:FontMemLog() gGame:GeoMemLog() gGame:StorePhysicalWorldState() "
        "gGame:RestorePhysicalWorldToInitialState() gGame:EnablePhysicalEffectsFadeOutScalingMode(true)");
}

TEST_F(GameRowsTest, HardwareCursorCentresWhenShownUnlessTold)
{
    m_game.SetShellServices(&m_cursorShell);
    struct Case
    {
        const char* call;
        bool enabled;
        i32 centred; // centring so far
    };
    // The rows run in order on one game. Only the change from hidden to shown centres the cursor,
    // so the total goes 0, 1, 1, 1, and the last row shows it again but passes false and leaves
    // the total at 1.
    const Case cases[] = {
        {"gGame:EnableHardwareCursor(false)", false, 0}, {"gGame:EnableHardwareCursor(true)", true, 1},
        {"gGame:EnableHardwareCursor(true)", true, 1}, // already shown: nothing
        {"gGame:EnableHardwareCursor(false)", false, 1}, {"gGame:EnableHardwareCursor(true, false)", true, 1},
    };
    for (const Case& c : cases)
    {
        Run(c.call);
        EXPECT_EQ(Number("return gGame:IsHardwareCursorEnabled() and 1 or 0"), c.enabled ? 1.0 : 0.0)
            << c.call;
        EXPECT_EQ(m_cursorShell.centred, c.centred) << c.call;
    }
}

TEST_F(GameRowsTest, ScreenAspectIsClientWidthOverHeight)
{
    // Before the window exists the game assumes 1280 x 720, so the aspect
    // is a number from the start.
    EXPECT_NEAR(Number("return gGame:GetScreenAspect()"), 1280.0 / 720.0, 1e-6);
    // 600 / 800 = 0.75, a portrait size, so a swapped division would give 1.33 instead.
    m_game.SetClientSize(600, 800);
    EXPECT_NEAR(Number("return gGame:GetScreenAspect()"), 0.75, 1e-6);
    // Going back and forth shows that the aspect follows each size change and is not kept from the
    // first one.
    m_game.SetClientSize(1280, 720);
    EXPECT_NEAR(Number("return gGame:GetScreenAspect()"), 1280.0 / 720.0, 1e-6);
    m_game.SetClientSize(600, 800);
    EXPECT_NEAR(Number("return gGame:GetScreenAspect()"), 0.75, 1e-6);
}
