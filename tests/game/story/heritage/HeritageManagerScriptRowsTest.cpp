/*
 * Drives the manager from Lua and checks the effect from C++, and the other way round. SetUp
 * starts the interpreter, opens the packages and then publishes the manager as a global; Run
 * executes a chunk for its effect and ScriptTrue evaluates an expression to a bool.
 */
#include "HeritageManagerFixture.h"

#include "bindings/packages/LuaPackageOpeners.h"
#include "game/flow/ScriptGlobal.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaWrapper.h"

#include <string>

namespace heritagetest
{
// Scripts reach the manager as "gDravonHeritageManager".
class HeritageManagerScriptRows : public HeritageManagerTest
{
protected:
    void SetUp() override
    {
        HeritageManagerTest::SetUp();
        // The interpreter must be running before packages are opened in it. A failed ASSERT here
        // leaves SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenEntitiesPackage(g_luaWrapper);
        OpenGameScriptPackage(g_luaWrapper.GetState());
        ASSERT_TRUE(
            SetScriptGlobal(&Manager(), DravonHeritageManager::kRTTIClassName, "gDravonHeritageManager"));
    }
    void TearDown() override
    {
        // Closed first, while the hosts and containers that scripts may have reached still exist.
        g_luaWrapper.Close();
        HeritageManagerTest::TearDown();
    }
    static bool Run(const char* chunk) { return g_luaWrapper.ExecuteString(chunk); }
    static bool ScriptTrue(const char* expression)
    {
        const std::string chunk = std::string("return ") + expression;
        // Asks for one result, which is left on the Lua stack. A script error also gives false, so
        // a failed check can mean an error as well as a wrong value.
        if (!g_luaWrapper.ExecuteString(chunk.c_str(), 1))
            return false;
        const bool answer = g_luaWrapper.ToBool(-1);
        // Takes the result off again so that repeated calls don't pile values up on the stack.
        g_luaWrapper.Pop(1);
        return answer;
    }
};

TEST_F(HeritageManagerScriptRows, ScriptsReadAndChangeTheItemsByName)
{
    AddContainer("Collection", kContainerModeCollection, {});
    Manager().OnFirstDay();
    EXPECT_TRUE(ScriptTrue("HERITAGE_STATE_DEFAULT == 0 and HERITAGE_STATE_SECURE == 3 and "
                           "HERITAGE_STATE_UNKNOWN == 11 and HERITAGE_STATE_BURNING_PREP == 12"));
    EXPECT_TRUE(ScriptTrue("gDravonHeritageManager:GetHeritageState('Clock') == HERITAGE_STATE_UNKNOWN"));

    // The collection starts empty, so "Clock" is unknown until this call lists and secures it. The
    // theft below needs both.
    ASSERT_TRUE(Run("gDravonHeritageManager:AddNewHeritageToCollectionContainer('Clock')"));
    EXPECT_EQ(State("Clock"), kHeritageStateSecure);
    EXPECT_TRUE(Manager().GetContainers()[0]->HasHeritage(N("Clock")));
    ASSERT_TRUE(Run("gDravonHeritageManager:HeritageStolenByAngryDweller('Clock')"));
    EXPECT_EQ(State("Clock"), kHeritageStateStolen);

    ASSERT_TRUE(Run("gDravonHeritageManager:DebugForceSetHeritageState('Icon', HERITAGE_STATE_BURNT)"));
    EXPECT_EQ(State("Icon"), kHeritageStateBurnt);
    Manager().PutItemForTesting(N("Atlas"), kHeritageStateSecure);
    ASSERT_TRUE(Run("gDravonHeritageManager:TrySendToMuseum('Atlas')"));
    EXPECT_EQ(State("Atlas"), kHeritageStateSentToMuseum);

    // Put back from the museum to a state from which the regular change to burnt is accepted.
    Manager().PutItemForTesting(N("Atlas"), kHeritageStateBurningPrep);
    // The recount takes the forced "Icon" in.
    ASSERT_TRUE(Manager().SetHeritageState(N("Atlas"), kHeritageStateBurnt));
    // The two are "Icon", forced to burnt by the script, and "Atlas", burnt through
    // SetHeritageState.
    EXPECT_TRUE(ScriptTrue("gDravonHeritageManager:GetTotalBurnedHeritagesCount() == 2"));
    Timeline().m_shelterChangeEvent = Event("Heir", "Moved");
    // "Moved" is named as the shelter change but has not happened, and the timeline has no
    // evacuation event set, so both questions get their early-game answer.
    EXPECT_TRUE(
        ScriptTrue("gDravonHeritageManager:IsFirstShelter() and not gDravonHeritageManager:IsEvacuation()"));

    LogCapture log;
    // No host carries the wagon's name here. The manager logs that and returns normally, so the
    // script itself runs without an error.
    ASSERT_TRUE(Run("gDravonHeritageManager:HandleFirstDayInMuseum()"));
    EXPECT_TRUE(log.Contains("no container with name \"ZK3_ToSecureContainer_WaggonDriving\" found"));
}
} // namespace heritagetest
