// The sample shelter's parameter rules as the program runs them: the home,
// two dwellers, the bed and the stove made from the sample templates of the
// data build, the sample's main script with every engine binding, a running
// scene that sets them up and begins day 1, and three more day begins with
// the two dwellers in the scene's list. The lines the parameter scripts and
// the dwellers' hooks log must match the checked-in transcript
// ShelterParamScriptCalls.txt beside this file. The daily needs the same
// script keeps (hunger, thirst, rest, wounds, sickness, despair) are read
// back from the dwellers after their mornings, and a need at the top kills
// at the morning's death check.
//
// To regenerate the transcript after a deliberate change of the rules or
// of the day begin, run this test with VX_UPDATE_GOLDENS=1, e.g.
//   VX_UPDATE_GOLDENS=1 build/tests/game/test_game --gtest_filter='ShelterParamScripts.*'
// and review the difference before committing it.
#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "core/math/Matrix.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/ConsoleCapture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace shelterparamtest
{
constexpr const char* kTranscript = "tests/game/entities/components/ShelterParamScriptCalls.txt";

// Whether a logged line is one of the transcript's: it begins with one of
// the scripts' markers.
bool IsTranscriptLine(const std::string& line)
{
    for (const char* marker :
         {"DravonParamComponent #", "DravonShelterControllerComponent #", "DwellerEntity "})
    {
        if (line.rfind(marker, 0) == 0)
            return true;
    }
    return false;
}

class ShelterParamScripts : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        // The transcript is of a war without earlier events: the day begins
        // would otherwise let the civilians' emotions weigh them.
        GetDravonDiary().Clear();
        // What scripts print goes to the console's file only.
        m_console = std::make_unique<testsupport::ConsoleCapture>(m_home.Path());
        // Releases drop the components' script values through the host, as
        // in the program.
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        g_luaWrapper.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // As the script-backed delegate loads it.
        g_luaWrapper.RegisterClass("Game", nullptr);
        g_luaWrapper.RegisterClass("DravonGameDelegate", nullptr);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        m_errors = LuaWrapper::GetErrorCount();
        ASSERT_TRUE(g_luaWrapper.ExecuteFile("Main", "common/scripts", true));
    }
    void TearDown() override
    {
        // Entities first: they hold the templates and their script values.
        Manager.Close();
        DravonScene::StartNew();
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
        ScriptCallInterface::Install(m_previousCalls);
        m_console.reset();
        BuiltDataFixture::TearDown();
    }

    DravonGameEntity* Make(const char* templatePath, const char* name, float x)
    {
        Matrix location;
        location.LoadIdentity();
        location.rows[3] = Vector(x, 0.0f, 0.0f, 1.0f);
        DravonGameEntity* entity =
            DravonGameEntity::From(Manager.CreateEntity(templatePath, nullptr, location, 0));
        EXPECT_NE(entity, nullptr) << templatePath << "\n" << m_log.All();
        if (entity != nullptr)
            entity->SetName(name);
        return entity;
    }

    // The logged lines of the parameter scripts and the dwellers' hooks,
    // one a line.
    std::string ScriptCalls() const
    {
        std::string calls;
        for (const std::string& line : m_console->Lines())
        {
            if (IsTranscriptLine(line))
                calls += line + "\n";
        }
        return calls;
    }

    LogCapture m_log;
    std::unique_ptr<testsupport::ConsoleCapture> m_console;
    EngineScriptBindings m_bindings{GetGame()};
    ScriptCallInterface* m_previousCalls = nullptr;
    i32 m_errors = 0;
};
} // namespace shelterparamtest

using namespace shelterparamtest;

TEST_F(ShelterParamScripts, ThreeDayBeginsRunTheCiviliansAndTheHomesRulesInTheCheckedInOrder)
{
    Make("Shelter/Home", "Home", 2.0f);
    DravonGameEntity* wren = Make("Characters/DwellerEntity", "Wren", 0.0f);
    DravonGameEntity* oskar = Make("Characters/DwellerEntity", "Oskar", 8.0f);
    Make("Shelter/Bed", "Bed", 10.0f);
    Make("Shelter/Stove", "Stove", 0.4f);
    ASSERT_NE(wren, nullptr);
    ASSERT_NE(oskar, nullptr);

    DravonScene& scene = DravonScene::StartNew();
    ASSERT_NE(scene.GetHomeEntity(), nullptr);
    // Their dweller controllers listed them as they were set up, so the
    // first day's night acts on them (the scene's start begins no day).
    ASSERT_EQ(scene.GetDwellerCount(), 2);
    EXPECT_EQ(scene.GetDweller(0), wren);
    EXPECT_EQ(scene.GetDweller(1), oskar);
    for (u32 day = 2; day <= 4; ++day)
        scene.AdvanceCharactersToDay(day);

    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
    const std::string calls = ScriptCalls();
    const std::string path = testsupport::SourcePath(kTranscript);
    const char* update = std::getenv("VX_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1")
    {
        std::ofstream(path, std::ios::binary) << calls;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no transcript at " << path << " (VX_UPDATE_GOLDENS=1 writes it)";
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(calls, expected.str());
}

namespace shelterparamtest
{
// One morning as the scene settles it: the night's tick, then the death
// check once deaths are no longer held back.
void Morning(DravonScene& scene, u32 day)
{
    scene.AdvanceCharactersToDay(day);
    for (i32 i = scene.GetDwellerCount() - 1; i >= 0; --i)
    {
        if (DravonGameEntity* dweller = scene.GetDweller(i))
            dweller->SendGameEvent(DRAVON_EVENT_CHECKDEATHFROMPARAMS, nullptr, false);
    }
}

float Value(DravonGameEntity* entity, const char* name, i32* level = nullptr)
{
    return DravonItemEntity::From(entity)->GetParameterValue(NameString(name), level);
}
} // namespace shelterparamtest

TEST_F(ShelterParamScripts, AHouseholdThatNeverEatsStarvesOnTheEighthMorningAndOneThatEatsLives)
{
    Make("Shelter/Home", "Home", 2.0f);
    DravonGameEntity* hungry = Make("Characters/DwellerEntity", "Wren", 0.0f);
    DravonGameEntity* fed = Make("Characters/DwellerEntity", "Oskar", 8.0f);
    ASSERT_NE(hungry, nullptr);
    ASSERT_NE(fed, nullptr);
    DravonScene& scene = DravonScene::StartNew();
    ASSERT_EQ(scene.GetDwellerCount(), 2);
    // The template's 35 grows by 10 a night: 95 on the seventh morning.
    for (u32 day = 2; day <= 7; ++day)
    {
        // A stew's worth for one of them each morning (its influence is -40).
        DravonItemEntity::From(fed)->SetParameterValue(NameString("Hungry"), Value(fed, "Hungry") - 40.0f);
        Morning(scene, day);
        ASSERT_FALSE(hungry->IsDead()) << "day " << day;
    }
    i32 level = -1;
    EXPECT_FLOAT_EQ(Value(hungry, "Hungry", &level), 95.0f);
    EXPECT_EQ(level, 4) << "starving";
    Morning(scene, 8);
    EXPECT_TRUE(hungry->IsDead());
    EXPECT_TRUE(hungry->HasTag("Dead"));
    EXPECT_FALSE(fed->IsDead());
    EXPECT_LT(Value(fed, "Hungry", &level), 20.0f);
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(m_console->Contains("[DravonParamComponent] Wren (INVALID) died of Hungry")) << ScriptCalls();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
}

TEST_F(ShelterParamScripts, EachMorningMovesTheNeedsByTheirRulesAndTheLevelsFollow)
{
    Make("Shelter/Home", "Home", 2.0f);
    DravonGameEntity* dweller = Make("Characters/DwellerEntity", "Wren", 0.0f);
    ASSERT_NE(dweller, nullptr);
    DravonScene& scene = DravonScene::StartNew();
    struct Case
    {
        const char* name;
        float before;
        float after;
        i32 level;
    };
    // Out of winter and on the floor (no bed in this house).
    const Case cases[] = {
        {"Hungry", 50.0f, 60.0f, 3}, {"Thirsty", 0.0f, 6.0f, 0},   {"Tired", 45.0f, 35.0f, 1},
        {"Cold", 30.0f, 10.0f, 0},   {"Wounded", 60.0f, 66.0f, 3}, {"Sick", 20.0f, 15.0f, 0},
    };
    DravonItemEntity* item = DravonItemEntity::From(dweller);
    for (const Case& c : cases)
        item->SetParameterValue(NameString(c.name), c.before);
    // A light wound heals by itself only below 30; this one is 60.
    Morning(scene, 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        i32 level = -1;
        EXPECT_FLOAT_EQ(Value(dweller, c.name, &level), c.after);
        EXPECT_EQ(level, c.level);
    }
    EXPECT_FALSE(dweller->IsDead());

    // Two needs at level 3 weigh 8 each on its spirits; a bad sickness
    // worsens; at the top of a scale the morning's check kills.
    const float depressed = Value(dweller, "Depressed");
    item->SetParameterValue(NameString("Sick"), 95.0f);
    Morning(scene, 3);
    EXPECT_FLOAT_EQ(Value(dweller, "Sick"), 100.0f);
    EXPECT_GE(Value(dweller, "Depressed"), depressed + 16.0f);
    EXPECT_TRUE(dweller->IsDead());
    EXPECT_TRUE(m_console->Contains("[DravonParamComponent] Wren (INVALID) died of Sick"));
    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
}

TEST_F(ShelterParamScripts, DespairBreaksTheMoraleAndALevelStepKeepsANeedsValueInItsBand)
{
    Make("Shelter/Home", "Home", 2.0f);
    DravonGameEntity* dweller = Make("Characters/DwellerEntity", "Wren", 0.0f);
    ASSERT_NE(dweller, nullptr);
    DravonScene& scene = DravonScene::StartNew();
    DravonItemEntity* item = DravonItemEntity::From(dweller);
    for (const char* need : {"Hungry", "Thirsty", "Sick"})
        item->SetParameterValue(NameString(need), 70.0f);
    item->SetParameterValue(NameString("Depressed"), 40.0f);
    Morning(scene, 2);
    // Three needs at level 3 or more: 24 more, above the broken band's 60.
    EXPECT_GT(Value(dweller, "Depressed"), 60.0f);
    EXPECT_EQ(item->GetParameterLevelOfName(NameString("Morale")), 4);
    EXPECT_TRUE(m_console->Contains("[DravonParamComponent] Wren (INVALID) is in despair"));
    // Exhaustion tops out without killing: the dweller falls asleep instead.
    item->SetParameterValue(NameString("Tired"), 100.0f);
    dweller->SendGameEvent(DRAVON_EVENT_CHECKDEATHFROMPARAMS, nullptr, false);
    EXPECT_FALSE(dweller->IsDead());

    // The set-up's "one of them starts hungry" steps a level: the value
    // moves into its band and no further.
    item->SetParameterValue(NameString("Tired"), 5.0f, 0);
    item->SetParameterLevel(NameString("Tired"), 2);
    i32 level = -1;
    EXPECT_FLOAT_EQ(Value(dweller, "Tired", &level), 40.0f);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(m_log.All().find("SetParameterLevel Tired"), std::string::npos) << "no step stalled";
    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
}

// A raid is set against the home's "Defense" level, which the home's rules
// derive from its value; a stuck level 0 let no defence drive a raid off.
TEST_F(ShelterParamScripts, TheHomesDefenseLevelFollowsItsValue)
{
    DravonItemEntity* home = DravonItemEntity::From(Make("Shelter/Home", "Home", 2.0f));
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(DravonScene::StartNew().GetHomeEntity(), home);
    const NameString defense("Defense");
    const struct
    {
        float value;
        i32 level;
    } cases[] = {{0.0f, 0}, {15.0f, 0}, {25.0f, 1}, {40.0f, 2}, {79.0f, 3}, {500.0f, 4}};
    for (const auto& c : cases)
    {
        home->SetParameterValue(defense, c.value);
        home->SolveParameterDependency(false);
        EXPECT_EQ(home->GetParameterLevelOfName(defense), c.level) << "Defense " << c.value;
        EXPECT_FLOAT_EQ(home->GetParameterValue(defense), c.value) << "the value stays as it was";
    }
    EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
}
