// The heater: its hourly burn, refills, what holds it still, its script
// calls through the real script host and its saved state.
#include "../flow/FlowTestSupport.h"
#include "TestDayLength.h"
#include "app/game/Game.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/equipment/DravonHeaterComponent.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "reflection/SerializationMode.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace
{
// Seconds per game hour in these tests: a 700 s day of 14 hours.
constexpr float kHeaterTestHour = 50.0f;

// A heater unlike the defaults, so that a formula reading a default value
// shows: burnt = 0.1 x fuel^2, out below 0.5, heat 3 per unit.
std::unique_ptr<DravonHeaterComponentConfig> HeaterTestStove()
{
    // With this curve 3 units burn 0.1 x 9 = 0.9 in a step and leave 2.1, which give 2.1 x 3 = 6.3
    // heat. The expected numbers in the tests below rest on these five values, so a change here
    // means working those out again.
    auto config = std::make_unique<DravonHeaterComponentConfig>();
    config->m_maxFuel = 5.0f;
    config->m_burningCoefficient = 0.1f;
    config->m_burningCurvature = 2.0f;
    config->m_expirationTreshold = 0.5f;
    config->m_heatToFuelRatio = 3.0f;
    return config;
}

// The running scene the hour length comes from, the game clock, and the
// game's delegate in a game state whose flow the test holds.
class Heater : public ::testing::Test
{
protected:
    // Gives every test a new, empty heater on a bare component host. The scene has to be running
    // because ordinary updates take the length of an hour from it.
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_day.Set();
        DravonScene::StartNew();
        GetGame().GetGameTimer().Reset();
        m_config = HeaterTestStove();
        m_heater = new DravonHeaterComponent(m_config.get());
        m_host.AddComponent(m_heater);
    }
    void TearDown() override
    {
        // The heater leaves its host while the scene and the entity manager still exist. What
        // follows is program-wide state that a later test would otherwise inherit, such as the
        // clock time set by the trace line test.
        m_host.RemoveAllComponents();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonNameStringConstants().Clear();
        GetDravonGlobalState().Clear();
        m_day.Restore();
        GetGame().GetGameTimer().Reset();
        GetDravonCurrentDateTime().m_time = DravonTime();
    }

    // Refuels the way the game does, by event. The heater writes its answer into the request, so
    // the return value is the heater's own decision and not a guess from the fuel level.
    bool AddFuel(float amount, bool force = false)
    {
        DravonAddFuelRequest request;
        request.Amount = amount;
        request.Force = force;
        m_host.SendGameEvent(DRAVON_EVENT_ADDFUEL, &request, true);
        return request.Accepted;
    }
    // One frame of `seconds` and the heater's ordinary update.
    void Frame(float seconds)
    {
        // The clock ticks first because the heater adds the clock's latest frame to its count:
        // three frames of 20 s make a count of 60.
        GetGame().GetGameTimer().Tick(seconds);
        m_host.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    }
    // A forced burn step: it waits for no hour, but a paused clock or a held flow still stops it.
    void Finish() { m_host.SendGameEvent(DRAVON_EVENT_FINISHHEATER, nullptr, true); }
    // Sends a query whose payload is a single float, such as the heat or the fuel. The preset -1
    // is a value neither query gives in these tests, so an unanswered event can't pass for an
    // empty or cold heater.
    float Ask(i32 eventId)
    {
        float value = -1.0f;
        m_host.SendGameEvent(eventId, &value, true);
        return value;
    }

    // Outlives the entities the manager destroys in TearDown.
    DravonItemEntityTemplate m_itemTemplate;
    // Declared before m_host and so destroyed after it: the heater is built on a plain pointer to
    // these settings.
    std::unique_ptr<DravonHeaterComponentConfig> m_config;
    DravonComponentHost m_host;
    // The same heater that m_host holds, kept for reading its getters. It must not be used after
    // the host drops its components.
    DravonHeaterComponent* m_heater = nullptr;
    TestDayLength m_day;
};
} // namespace

// One burn step per case. Burnt fuel is taken from the fuel before the step, heat from what is
// left, and only then does the expiry threshold empty the heater.
TEST_F(Heater, ABurnStepFollowsTheFormulaWithHeatBeforeExpiry)
{
    const struct
    {
        float fuel;
        // True sends the forced step, false an ordinary update. Only the forced one goes through
        // on an empty heater.
        bool forced;
        float burn;
        float fuelAfter;
        float heat;
        // The fire to draw is the fuel left, rounded to the nearest whole number: 1.275 gives 1,
        // 1.875 gives 2 and an empty heater 0.
        i32 animation;
    } cases[] = {
        {3.0f, true, 0.9f, 2.1f, 6.3f, 2},
        // A new heater's first ordinary update burns at once.
        {2.5f, false, 0.625f, 1.875f, 5.625f, 2},
        {1.5f, false, 0.225f, 1.275f, 3.825f, 1},
        // 2.5 left rounds up to 3.
        {5.0f, true, 2.5f, 2.5f, 7.5f, 3},
        // Still at the threshold or above: it keeps burning.
        {0.7f, false, 0.049f, 0.651f, 1.953f, 1},
        // 0.49296 left is below 0.5: out, but this hour still gave heat.
        {0.52f, true, 0.02704f, 0.0f, 1.47888f, 0},
        // A forced step with no fuel burns nothing and gives no heat.
        {0.0f, true, 0.0f, 0.0f, 0.0f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "fuel " << c.fuel << (c.forced ? " forced" : " ordinary"));
        // Each case needs a heater that has never burnt, because its first ordinary update burns
        // without waiting for an hour.
        DravonComponentHost host;
        host.AddComponent(new DravonHeaterComponent(m_config.get()));
        auto& added = *static_cast<DravonHeaterComponent*>(host.GetComponents()[0]);
        DravonAddFuelRequest fill;
        fill.Amount = c.fuel;
        host.SendGameEvent(DRAVON_EVENT_ADDFUEL, &fill, true);
        GetGame().GetGameTimer().Tick(0.1f);
        host.SendGameEvent(c.forced ? DRAVON_EVENT_FINISHHEATER : DRAVON_EVENT_UPDATE, nullptr, true);
        EXPECT_NEAR(added.GetBurn(), c.burn, 1e-5f);
        EXPECT_NEAR(added.GetCurrentFuel(), c.fuelAfter, 1e-5f);
        EXPECT_NEAR(added.GetHeat(), c.heat, 1e-5f);
        EXPECT_EQ(added.GetAnimationID(), c.animation);
        // A step resets the count even when it was forced and found no fuel to burn.
        EXPECT_EQ(added.GetTimeSinceLastBurn(), 0.0f);
        float heat = -1.0f;
        host.SendGameEvent(DRAVON_EVENT_GETHEAT, &heat, true);
        EXPECT_EQ(heat, added.GetHeat());
    }
}

// Runs on untouched default settings, so it fails when a default changes. Of 4 units 0.48 burn and
// 3.52 stay; 14.08 heat is 4 per unit left, and 3.52 rounds to fire 4.
TEST_F(Heater, TheDefaultStoveBurnsFourUnitsAsDocumented)
{
    DravonHeaterComponentConfig defaults;
    DravonComponentHost host;
    auto* heater = new DravonHeaterComponent(&defaults);
    host.AddComponent(heater);
    DravonAddFuelRequest fill;
    fill.Amount = 4.0f;
    heater->AddFuel(fill);
    heater->UpdateHeater(true);
    EXPECT_NEAR(heater->GetBurn(), 0.48f, 1e-5f);
    EXPECT_NEAR(heater->GetCurrentFuel(), 3.52f, 1e-5f);
    EXPECT_NEAR(heater->GetHeat(), 14.08f, 1e-4f);
    EXPECT_EQ(heater->GetAnimationID(), 4);
}

TEST_F(Heater, EachBurnLeavesOneTraceLineWithTheGameTime)
{
    GetDravonCurrentDateTime().m_time = DravonTime(9, 5);
    // The fuel goes in before the capture starts, so that the log holds nothing but what the burn
    // writes.
    AddFuel(3.0f);
    LogCapture log;
    Finish();
    const std::vector<LogCapture::Line> lines = log.Snapshot();
    ASSERT_EQ(lines.size(), 1u) << log.All();
    // The time is printed without padding, 9:5 and not 09:05, while the amounts have two decimals.
    // The values are those after the step: 3.0 - 0.9 = 2.10 and 2.10 x 3 = 6.30.
    EXPECT_EQ(lines[0].text, "[UpdateHeater] 9:5, Burn: 0.90, CurrentFuel: 2.10, Heat: 6.30");
    EXPECT_EQ(lines[0].severity, 0);
    EXPECT_EQ(lines[0].channel, 0);
}

TEST_F(Heater, OrdinaryUpdatesBurnOncePerGameHourWhileThereIsFuel)
{
    // The frame lengths below only make sense against an hour of 50 s, so the test stops here if
    // the day length differs.
    ASSERT_EQ(GetRunningDravonScene()->GetHourDurationInSeconds(), kHeaterTestHour);
    AddFuel(4.0f);
    Frame(0.1f);
    // 4 units burn 0.1 x 16 = 1.6.
    EXPECT_NEAR(m_heater->GetCurrentFuel(), 2.4f, 1e-5f) << "the first update burns at once";

    // The count grows by the frame only while below the hour; the update
    // after it reaches the hour burns.
    for (int i = 0; i < 3; ++i)
        Frame(20.0f);
    // The count goes 20, 40, 60. At 40 it is still below 50, so the third frame adds its 20 s and
    // burns nothing; the next update finds 60 and burns.
    EXPECT_EQ(m_heater->GetTimeSinceLastBurn(), 60.0f);
    EXPECT_NEAR(m_heater->GetCurrentFuel(), 2.4f, 1e-5f);
    Frame(20.0f);
    EXPECT_NEAR(m_heater->GetCurrentFuel(), 2.4f - 0.576f, 1e-5f);
    // The count restarts from 0 and the 10 s past the hour are not carried over, so long frames
    // stretch the time between burns.
    EXPECT_EQ(m_heater->GetTimeSinceLastBurn(), 0.0f);
}

TEST_F(Heater, AnEmptyHeaterKeepsItsLastHeatAndBurnsAtOnceWhenRefilledAfterTheHour)
{
    // 0.52 burns down to 0.49296, below the threshold of 0.5, so this one step empties the heater
    // and still leaves a heat of 1.47888 to remember.
    AddFuel(0.52f);
    Frame(0.1f);
    ASSERT_EQ(m_heater->GetCurrentFuel(), 0.0f);
    const float lastHeat = m_heater->GetHeat();
    const float lastBurn = m_heater->GetBurn();

    // Without fuel the count still grows while below the hour, then stops.
    for (int i = 0; i < 4; ++i)
        Frame(20.0f);
    // Four frames of 20 s, yet the count is 60: the fourth found it past the hour already and
    // added nothing.
    EXPECT_EQ(m_heater->GetTimeSinceLastBurn(), 60.0f);
    EXPECT_EQ(m_heater->GetHeat(), lastHeat);
    EXPECT_EQ(m_heater->GetBurn(), lastBurn);
    EXPECT_EQ(Ask(DRAVON_EVENT_GETHEAT), lastHeat);

    // The count still stands at 60, past the hour, so the next update burns 0.1 x 4 = 0.4 of the 2
    // units without a new wait.
    EXPECT_TRUE(AddFuel(2.0f));
    EXPECT_EQ(Ask(DRAVON_EVENT_GETFUEL), 2.0f);
    Frame(0.1f);
    EXPECT_NEAR(m_heater->GetCurrentFuel(), 1.6f, 1e-5f);
}

// The maximum is 5 here. Reaching it exactly is allowed, 3.5 + 1.5, while 3.5 + 2.0 = 5.5 needs
// force. An empty heater takes even 9, and a negative amount stops at 0.
TEST_F(Heater, RefillsAreRefusedOnlyWhenOrdinaryNotEmptyAndOverTheMaximum)
{
    const struct
    {
        const char* name;
        float before;
        float amount;
        bool force;
        bool accepted;
        float after;
    } cases[] = {
        {"empty heater, any amount", 0.0f, 9.0f, false, true, 9.0f},
        {"up to the maximum", 3.5f, 1.5f, false, true, 5.0f},
        {"over the maximum", 3.5f, 2.0f, false, false, 3.5f},
        {"over the maximum, forced", 3.5f, 2.0f, true, true, 5.5f},
        {"taking out below 0", 1.0f, -3.0f, false, true, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonComponentHost host;
        auto* heater = new DravonHeaterComponent(m_config.get());
        host.AddComponent(heater);
        DravonAddFuelRequest fill;
        // The heater is empty at this point, so the starting amount is accepted whatever it is and
        // sets the level directly.
        fill.Amount = c.before;
        heater->AddFuel(fill);
        DravonAddFuelRequest request;
        // Preset to the opposite of the expected answer, so the check fails if the heater leaves
        // the field untouched.
        request.Accepted = !c.accepted;
        request.Amount = c.amount;
        request.Force = c.force;
        host.SendGameEvent(DRAVON_EVENT_ADDFUEL, &request, true);
        EXPECT_EQ(request.Accepted, c.accepted);
        EXPECT_FLOAT_EQ(heater->GetCurrentFuel(), c.after);
    }
}

namespace
{
// Where the game's delegate is left between these tests.
flowtest::ParkedState& HeaterParking()
{
    // Lives for the whole program: the delegate keeps pointing at it.
    static auto* s_parking = new flowtest::ParkedState("HeaterTestParking");
    return *s_parking;
}
} // namespace

// Both blocks stop forced steps as well as ordinary ones. They are tried one after the other, so
// that each is shown to be enough by itself.
TEST_F(Heater, NothingHappensWhileTheClockIsPausedOrTheFlowHolds)
{
    AddFuel(3.0f);
    GetGame().GetGameTimer().Pause(true);
    Finish();
    Frame(0.1f);
    EXPECT_EQ(m_heater->GetCurrentFuel(), 3.0f) << "paused";
    // -1 is the value before any burn step. A step sets 0 or more, so this shows that none ran,
    // not merely that no fuel was lost.
    EXPECT_EQ(m_heater->GetAnimationID(), -1);
    GetGame().GetGameTimer().Pause(false);

    DravonGameDelegate& game = GetDravonGameDelegate();
    DravonGameFlowController controller(game);
    flowtest::GameStateWithFlow state;
    state.controller = &controller;
    game.SetCurrentState(&HeaterParking());
    game.SetCurrentState(&state);
    // From here the clock runs and only the flow's hold keeps the heater still. LowerHold below
    // takes back this one hold.
    controller.RaiseHold();
    Finish();
    Frame(0.1f);
    EXPECT_EQ(m_heater->GetCurrentFuel(), 3.0f) << "held by the flow";
    controller.LowerHold();
    Finish();
    EXPECT_NEAR(m_heater->GetCurrentFuel(), 2.1f, 1e-5f) << "released";
    // The state and its controller are locals of this test, so the delegate must be pointed
    // elsewhere before they go out of scope.
    game.SetCurrentState(&HeaterParking());
}

// An unburnt heater would normally burn on its first update. That the fuel stays at 3 shows that
// the missing hour is noticed before the count is looked at.
TEST_F(Heater, WithoutAnHourToCountOnlyForcedStepsBurn)
{
    AddFuel(3.0f);
    // Changed while the scene is already running: the hour length is worked out when asked for,
    // not fixed at the scene's start.
    GetDravonMainParams().m_dayDurationInSeconds = 0.0f;
    Frame(0.1f);
    EXPECT_EQ(m_heater->GetCurrentFuel(), 3.0f) << "a day of no length";
    DravonScene::DestroyRunning();
    Frame(0.1f);
    EXPECT_EQ(m_heater->GetCurrentFuel(), 3.0f) << "no running scene";
    Finish();
    EXPECT_NEAR(m_heater->GetCurrentFuel(), 2.1f, 1e-5f);
}

// Nothing that isn't finite may stay in the heater, since each step computes from the fuel the
// last one left. A negative curvature gets there from plain numbers: 0 to the power -1 is
// infinite.
TEST_F(Heater, SettingsThatGiveNoFiniteFuelLeaveZeroAndWarnOnceNamingTheEntity)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        float coefficient;
        float curvature;
        float ratio;
        float fuel;
        // The fuel after two forced steps. In the last case 2.0 burns 0.4 to 1.6, then 0.256 to
        // 1.344.
        float fuelAfter;
    } cases[] = {
        {"NaN coefficient", nan, 2.0f, 3.0f, 2.0f, 0.0f},
        {"infinite coefficient", inf, 2.0f, 3.0f, 2.0f, 0.0f},
        {"negative curvature on no fuel", 0.1f, -1.0f, 3.0f, 0.0f, 0.0f},
        // Only the heat is lost: the fuel burns on as given.
        {"infinite heat ratio", 0.1f, 2.0f, inf, 2.0f, 1.344f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DravonHeaterComponentConfig config;
        config.m_burningCoefficient = c.coefficient;
        config.m_burningCurvature = c.curvature;
        config.m_heatToFuelRatio = c.ratio;
        DravonGameEntity stove;
        stove.SetName("BackRoomStove");
        auto* heater = new DravonHeaterComponent(&config);
        stove.AddComponent(heater);
        DravonAddFuelRequest fill;
        fill.Amount = c.fuel;
        heater->AddFuel(fill);
        LogCapture log;
        heater->UpdateHeater(true);
        // The second step meets the same bad setting again; the count of 1 below shows that a
        // heater warns only the first time.
        heater->UpdateHeater(true);
        for (float value : {heater->GetCurrentFuel(), heater->GetBurn(), heater->GetHeat()})
            EXPECT_TRUE(std::isfinite(value)) << value;
        EXPECT_NEAR(heater->GetCurrentFuel(), c.fuelAfter, 1e-5f);
        EXPECT_GE(heater->GetAnimationID(), 0);
        EXPECT_EQ(log.Count("Heater of entity BackRoomStove"), 1) << log.All();
        stove.RemoveAllComponents();
    }

    // A refill that is no number is refused the same way.
    DravonHeaterComponentConfig config;
    DravonComponentHost host;
    auto* heater = new DravonHeaterComponent(&config);
    host.AddComponent(heater);
    DravonAddFuelRequest fill;
    // NaN compares false with everything, so a check against the maximum alone would let it
    // through into the fuel.
    fill.Amount = nan;
    LogCapture log;
    heater->AddFuel(fill);
    EXPECT_EQ(heater->GetCurrentFuel(), 0.0f);
    // A bare component host has no entity name to give, so the warning says "(none)".
    EXPECT_EQ(log.Count("Heater of entity (none)"), 1) << log.All();
}

namespace
{
// An in-memory item template without a script class of its own.
struct HeaterStoveTemplate : DravonItemEntityTemplate
{
    HeaterStoveTemplate() { SetResourceName("Shelter/TestCellarStove"); }
};

// The real script host with a heater script class "TestStove" whose three
// methods append their calls to the global list "calls".
class HeaterScript : public Heater
{
protected:
    void SetUp() override
    {
        // The interpreter comes first, then the game's package, then the class. The Lua text adds
        // methods to the TestStove table, which must exist by then.
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("TestStove", "DravonComponent");
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "calls = {}\n"
            "function TestStove:InitHeater(maxFuel) calls[#calls + 1] = 'InitHeater ' .. maxFuel end\n"
            "function TestStove:UpdateHeaterAfterLoad(id) calls[#calls + 1] = 'AfterLoad ' .. id end\n"
            "function TestStove:Update() calls[#calls + 1] = 'Update' end\n"));
        Heater::SetUp();
    }
    void TearDown() override
    {
        // The base fixture goes first, so that its heater is removed while the interpreter is
        // still open.
        Heater::TearDown();
        g_luaWrapper.Close();
    }

    static std::string Calls()
    {
        // Joins the recorded calls inside Lua and leaves one string on the stack. It is copied out
        // before the pop, because Lua may free a string nothing refers to any more.
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
            return "(no calls)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return text;
    }
};
} // namespace

TEST_F(HeaterScript, TheScriptHearsInitEveryForcedBurnAndTheLoadInOrder)
{
    // Set only after SetUp has added the fixture's own heater, which therefore adds no InitHeater
    // to the list. The calls checked below come from this test's heaters alone.
    m_config->SetLuaClassName("TestStove");
    DravonComponentHost host;
    auto* heater = new DravonHeaterComponent(m_config.get());
    host.AddComponent(heater);
    DravonAddFuelRequest fill;
    fill.Amount = 3.0f;
    heater->AddFuel(fill);
    // The ordinary step burns 3.0 to 2.1 and the forced one goes on to 1.659. Only the second
    // shows up as Update.
    heater->UpdateHeater(false);
    heater->UpdateHeater(true);
    EXPECT_EQ(Calls(), "InitHeater 5, Update") << "an ordinary burn calls no script";

    // The stored state comes back, and the script is told the fire to draw.
    const testsupport::ScratchFile scratch("HeaterScriptState");
    const std::string& path = scratch.Path();
    {
        FileWriter writer(("/" + path).c_str(), nullptr, nullptr, kFileFlagNone);
        ASSERT_TRUE(heater->SolidSerializeToWriter(writer, kModeChecked));
        ASSERT_TRUE(writer.Commit());
    }
    auto* loaded = new DravonHeaterComponent(m_config.get());
    // The heater joins the host before it is loaded, so the script hears InitHeater first and the
    // load after it.
    host.AddComponent(loaded);
    {
        FileReader reader(("/" + path).c_str(), nullptr, nullptr, 0);
        ASSERT_TRUE(loaded->SolidDeserializeFromReader(reader, kModeChecked));
    }
    EXPECT_EQ(loaded->GetCurrentFuel(), heater->GetCurrentFuel());
    EXPECT_EQ(loaded->GetBurn(), heater->GetBurn());
    EXPECT_EQ(loaded->GetHeat(), heater->GetHeat());
    // 1.659 units left round to fire 2, the number the script is given after the load.
    EXPECT_EQ(loaded->GetAnimationID(), 2);
    // A loaded heater starts with the count of a new one, so with fuel in it the first ordinary
    // update burns at once.
    EXPECT_EQ(loaded->GetTimeSinceLastBurn(), DravonHeaterComponent::kTimeSinceLastBurnAtStart)
        << "the count is not stored";
    EXPECT_EQ(Calls(), "InitHeater 5, Update, InitHeater 5, AfterLoad 2");
}

TEST_F(HeaterScript, AScriptReachesItsStoveAndFeedsItThroughTheStove)
{
    m_config->SetLuaClassName("TestStove");
    // Replaces the recording methods of SetUp. The script keeps the entity in the global "host",
    // so that IsHost can compare it later.
    ASSERT_TRUE(g_luaWrapper.ExecuteString(
        "function TestStove:InitHeater(maxFuel)\n"
        "  host = self:GetMyHost()\n"
        "  calls[#calls + 1] = tostring(host:AddFuel(4)) .. ' ' .. tostring(host:AddFuel(2)) .. ' ' ..\n"
        "      tostring(host:AddFuel(2, true)) .. ' ' .. host:GetFuel()\n"
        "end\n"
        "function TestStove:Update()\n"
        "  calls[#calls + 1] = string.format('fuel %.2f', self:GetMyHost():GetFuel())\n"
        "end\n"
        "function IsHost(entity) return rawequal(entity, host) end\n"));
    // Declared before the stove built from it, and so destroyed after it.
    HeaterStoveTemplate stoveTemplate;
    DravonItemEntity stove;
    stove.InitFromTemplate(&stoveTemplate, CompoundEntity::kCreationFlagNoParts);
    ASSERT_STREQ(stove.GetLuaClassName(), "DravonItemEntity");
    LogCapture log;
    // Adding the component already runs InitHeater, so the script must be able to reach the stove
    // and refuel it at this moment.
    stove.AddComponent(new DravonHeaterComponent(m_config.get()));
    stove.SendGameEvent(DRAVON_EVENT_FINISHHEATER, nullptr, true);
    // 4 goes into the empty stove, 2 more would make 6 and is refused, and forced it is accepted.
    // The burn then takes 0.1 x 36 = 3.6, and Update sees the 2.40 left because it is called after
    // the fuel has gone down.
    EXPECT_EQ(Calls(), "true false true 6, fuel 2.40") << log.All();
    g_luaWrapper.PushObject(&stove);
    // rawequal skips any equality the class might define, so only the very same Lua value passes,
    // not a second wrapper around the stove.
    ASSERT_TRUE(g_luaWrapper.CallGlobalFunction("IsHost", 1, 1));
    EXPECT_TRUE(g_luaWrapper.ToBool(-1)) << "GetMyHost answers the stove itself";
    g_luaWrapper.Pop(1);
    stove.RemoveAllComponents();
}

TEST_F(Heater, TheNightlyHeatingForcesOneBurnPerHourOnEveryHeaterOfTheShelter)
{
    GetDravonNameStringConstants().Fill();
    m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
    const auto add = [this](const char* name, const char* tag) {
        auto* entity = new DravonItemEntity();
        entity->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        entity->SetName(name);
        if (tag != nullptr)
            entity->AddTag(NameString(tag));
        entity->SetParent(GetEntityManager().GetRootEntity());
        return entity;
    };
    add("Home", nullptr);
    // Both carry the same name on purpose: each has to burn, so the heaters can't be told apart or
    // dropped by name.
    DravonItemEntity* stoves[2] = {add("Stove", "Heater"), add("Stove", "Heater")};
    // A stove nobody tagged as a heater is no heater of the shelter.
    DravonItemEntity* untagged = add("Spare", nullptr);
    const float fuels[2] = {3.0f, 2.5f};
    for (DravonItemEntity* stove : {stoves[0], stoves[1], untagged})
    {
        auto* heater = new DravonHeaterComponent(m_config.get());
        stove->AddComponent(heater);
        DravonAddFuelRequest fill;
        // The untagged stove gets fuel too, so its heat of 0 at the end means it was passed over,
        // not that it was empty.
        fill.Amount = stove == untagged ? 3.0f : fuels[stove == stoves[1] ? 1 : 0];
        heater->AddFuel(fill);
    }

    const auto heatOf = [](DravonItemEntity* stove) {
        float heat = 0.0f;
        stove->SendGameEvent(DRAVON_EVENT_GETHEAT, &heat, false);
        return heat;
    };
    DravonScene& scene = *GetRunningDravonScene();
    SkipTimeInfo noHours;
    // -1 is the value that gives no burn at all. The heat stays at 0, which it can only be while
    // neither stove has burnt.
    noHours.hours = -1;
    scene.FinishHeaters(noHours);
    EXPECT_EQ(heatOf(stoves[0]) + heatOf(stoves[1]), 0.0f);
    // 3.0 -> 2.1 -> 1.659 and 2.5 -> 1.875 -> 1.5234375, heat 3 per unit.
    SkipTimeInfo oneHour;
    oneHour.hours = 1;
    scene.FinishHeaters(oneHour);
    // With hours at 1 each tagged stove burns twice, as the two arrows per stove show. The heat is
    // that of the fuel left after the second burn, 3.1824375 x 3 = 9.5473125 together.
    EXPECT_NEAR(heatOf(stoves[0]) + heatOf(stoves[1]), (1.659f + 1.5234375f) * 3.0f, 1e-4f);
    EXPECT_EQ(heatOf(untagged), 0.0f) << "never burnt";
}
