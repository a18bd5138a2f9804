// The rows of the story systems (heritage, visits, location states and
// their quest modules, sound entries, main parameters, the game profile and
// the panel parameter objects) through the real host, on real objects: the
// cases of StorySystems.lua, and what the rows did to the objects.
#include "../GameScriptHost.h"

#include "core/weak/SafePointerLink.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonQuestModule.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/script/GameScriptGlobals.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/heritage/DravonReinforcementComponent.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "script/binding/LuaConversions.h"
#include "support/LogCapture.h"

#include <memory>
#include <string>

namespace storysystemrowstest
{
// Each test drives script bindings through the global Lua wrapper and then inspects the very C++
// objects the script touched. SetUp publishes the fixture's location, profile and reinforcement
// objects as Lua globals by address, so a change made through `location` in script shows up in
// m_location. A test either runs a named case of the Lua file, where an empty report means
// success, or runs short snippets through the host's Run, Text, Number and ObjectOf. The scene,
// diary, visits, heritage and main parameters are process-wide, so what a test changes in them has
// to be cleared or put back.
class StorySystemRows : public GameScriptHost
{
protected:
    void SetUp() override
    {
        // The cases run outside a running scene (a sound entry's Finish
        // does nothing there); other suites may leave one behind.
        DravonScene::DestroyRunning();
        // The diary starts empty: the cases count its entries, and other
        // suites may leave theirs behind.
        GetDravonDiary().Clear();
        // The base set-up goes ahead of the pushes below, because they work on the wrapper's Lua
        // state.
        GameScriptHost::SetUp();
        StoreConfigurationScriptGlobals();
        m_location = std::make_unique<DravonLocationStateInfo>();
        PushUserType(m_location.get(), DravonLocationStateInfo::kRTTIClassName, "location");
        PushUserType(luabind::ToAddress(&m_profile), m_profile.GetLuaClassName(), "profile");
        // PushObject gets no class name, unlike PushUserType. It leaves the value on the Lua
        // stack, and lua_setglobal pops it while naming it.
        g_luaWrapper.PushObject(&m_reinforcement);
        lua_setglobal(g_luaWrapper.GetState(), "reinforcement");
    }
    void TearDown() override
    {
        // The script host goes down while the location still exists, the reverse of the order in
        // SetUp.
        GameScriptHost::TearDown();
        m_location.reset();
        GetDravonVisitsSystem().Clear();
        GetDravonHeritageManager().Clear();
        GetDravonDiary().Clear();
    }

    // Pushes an object under its class name and names it as a Lua global; lua_setglobal pops the
    // value, so the stack ends as it began. It returns void because a fatal gtest assertion needs
    // that, and a failure leaves only this helper: the caller carries on.
    static void PushUserType(void* object, const char* className, const char* global)
    {
        lua_State* state = g_luaWrapper.GetState();
        ASSERT_TRUE(PushLuaObject(state, object, className));
        lua_setglobal(state, global);
    }
    // Returns the report of one case of the Lua file; it is empty when the case passed.
    std::string Case(const char* name) { return RunCase("systems/StorySystems", name); }

    std::unique_ptr<DravonLocationStateInfo> m_location;
    DravonGamerProfile m_profile;
    DravonReinforcementComponent m_reinforcement{nullptr};
};

TEST_F(StorySystemRows, ScriptCases)
{
    for (const char* name : {"QuestModulesAreAddedAndReadByIndex", "WithoutAVersionTheVersionNamesAreNil",
                             "SoundEntryIsTemporaryUnlessItsDurationIsNegative", "EmptyParameterInstances"})
        EXPECT_EQ(Case(name), "") << name;
    // The four cases share one location, so the modules they add pile up on it: two in all by now.
    EXPECT_EQ(m_location->GetQuestModuleCount(), 2);
}

TEST_F(StorySystemRows, VersionNamesAreTheCurrentVersions)
{
    DravonLocationVersionDef withSetup;
    withSetup.m_versionName = NameString("Ruins");
    withSetup.m_initialSetupName = NameString("RuinsSetup");
    DravonLocationVersionDef bare;
    bare.m_versionName = NameString("Bare");
    // The order of these two calls fixes the indexes used below: Ruins is 0 and Bare is 1.
    ASSERT_GE(m_location->m_config.m_allVersions.Add(withSetup), 0);
    ASSERT_GE(m_location->m_config.m_allVersions.Add(bare), 0);
    struct Row
    {
        i32 index;
        const char* setup;
        const char* version;
    };
    // Index 1 has a version without a setup name, which must read as nil and not as an empty
    // string. Index 2 is one past the two versions and must give nil for both names.
    for (const Row& row : {Row{0, "RuinsSetup", "Ruins"}, Row{1, "<nil>", "Bare"}, Row{2, "<nil>", "<nil>"}})
    {
        SCOPED_TRACE(row.index);
        m_location->m_locationVersionIndex = row.index;
        EXPECT_EQ(Text("location:GetInitialSetupName()"), row.setup);
        EXPECT_EQ(Text("location:GetLocationVersionName()"), row.version);
    }
}

TEST_F(StorySystemRows, ThiefRowsReachTheModuleOfTheLocation)
{
    // AddQuestModule returns the new module's index, which goes straight into the getter; as the
    // location is fresh, the C++ side finds the same module at index 0.
    ASSERT_TRUE(
        Run("thief = location:GetQuestModuleByIndex(location:AddQuestModule('DravonQuestModuleThief'))"));
    auto* thief = dynamic_cast<DravonQuestModuleThief*>(m_location->GetQuestModuleByIndex(0));
    ASSERT_NE(thief, nullptr);
    EXPECT_EQ(thief->GetOwner(), m_location.get());
    // A list is split at its spaces, so 'Pistol Knife' gives two names. The nil list adds nothing,
    // which is why the size below is still 2.
    ASSERT_TRUE(Run("thief:RegisterItemNamesList('Pistol Knife') thief:RegisterItemTagsList('Weapon') "
                    "thief:RegisterItemNamesList(nil) thief:SetUseOnlyPrivateContainers(true) "
                    "thief:SetTheftPercentageThreshold(0.25)"));
    ASSERT_EQ(thief->m_itemNames.Size(), 2);
    EXPECT_STREQ(thief->m_itemNames[1].c_str(), "Knife");
    ASSERT_EQ(thief->m_itemTags.Size(), 1);
    EXPECT_TRUE(thief->m_onlyPrivateContainers);
    EXPECT_FLOAT_EQ(thief->m_theftPercentageThreshold, 0.25f);

    // 30 of 100 taken: above a quarter, below a half.
    thief->m_initialItemsValue = 100.0f;
    thief->m_stolenValue = 30.0f;
    // The tolerance is needed because 30 / 100 in float is not exactly the double 0.3.
    EXPECT_NEAR(Number("thief:GetStolenItemsValuePercentage()"), 0.3, 1e-6);
    EXPECT_EQ(Text("tostring(thief:IsTheftThresholdCrossed())"), "true");
    ASSERT_TRUE(Run("thief:SetTheftPercentageThreshold(0.5)"));
    EXPECT_EQ(Text("tostring(thief:IsTheftThresholdCrossed())"), "false");

    // Outside a scavenge nothing goes into the diary; with no scene the
    // initial value is what no container holds.
    ASSERT_TRUE(Run("thief:CheckAndLogThefts() thief:CalculateInitialItemsValue()"));
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 0);
    EXPECT_EQ(thief->m_initialItemsValue, 0.0f);
    // With an initial value of zero the percentage reads as 0 and no division by it takes place.
    EXPECT_EQ(Number("thief:GetStolenItemsValuePercentage()"), 0.0);
}

// A script that kept a state or a module past its end gets an error, not
// the freed object.
TEST_F(StorySystemRows, ModulesAndStatesThatEndLeaveReleasedValues)
{
    ASSERT_TRUE(
        Run("thief = location:GetQuestModuleByIndex(location:AddQuestModule('DravonQuestModuleThief'))"));
    // Ending the location ends its quest module too, while the script's two variables still refer
    // to them.
    m_location.reset();
    // pcall returns false and then the message, and select(2, ...) keeps the message, whose text
    // must tell that the object was released.
    EXPECT_NE(Text("select(2, pcall(thief.IsTheftThresholdCrossed, thief))").find("released"),
              std::string::npos);
    EXPECT_NE(Text("select(2, pcall(location.GetQuestModuleByIndex, location, 0))").find("released"),
              std::string::npos);
    // Dropping and collecting the two released values must also run without an error.
    ASSERT_TRUE(Run("thief = nil location = nil collectgarbage()"));
}

TEST_F(StorySystemRows, MainParamsGettersReadTheirKeys)
{
    DravonMainParams& params = GetDravonMainParams();
    const float saved[3] = {params.m_chanceToHurt01, params.m_addWounds,
                            params.m_dontHurtWhenWoundsLevelAbove};
    const bool savedSkip = params.m_debugSkipIntro;
    params.m_chanceToHurt01 = 0.25f;
    params.m_addWounds = 1.5f;
    params.m_dontHurtWhenWoundsLevelAbove = 3.0f;
    params.m_debugSkipIntro = false;
    // The report is only stored here and checked after the shared parameters are back at their
    // saved values.
    const std::string report = Case("MainParamsGetters");
    params.m_chanceToHurt01 = saved[0];
    params.m_addWounds = saved[1];
    params.m_dontHurtWhenWoundsLevelAbove = saved[2];
    params.m_debugSkipIntro = savedSkip;
    EXPECT_EQ(report, "");
    // Read after the restore, this shows that the getter follows the current field and not the
    // false set for the case.
    EXPECT_EQ(Text("tostring(gDravonMainParams:GetDebugSkipIntro())"), savedSkip ? "true" : "false");
}

TEST_F(StorySystemRows, ProfilePrintsItsHistory)
{
    // The capture has to exist before the case runs, since the history goes to the log and not to
    // the report.
    LogCapture capture;
    EXPECT_EQ(Case("ProfilePrintsItsHistory"), "");
    EXPECT_TRUE(capture.Contains("Played [0] Games")) << capture.All();
}

TEST_F(StorySystemRows, MessageBoxInstanceFillsTheSixNamesInOrder)
{
    EXPECT_EQ(Case("MessageBoxInstanceTakesSixNamesAndTheDefaults"), "");
    // The case leaves its box in the Lua global `made`, from where it is fetched for a look at its
    // fields.
    auto* box = static_cast<DravonUIMessageBoxParams*>(ObjectOf("made", "DravonUIMessageBoxParams"));
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->m_mainText.c_str(), "Text");
    EXPECT_STREQ(box->m_secondText.c_str(), "Picture");
    EXPECT_STREQ(box->m_thirdText.c_str(), "Heirloom");
    EXPECT_STREQ(box->m_fourthText.c_str(), "HeirloomName");
    EXPECT_STREQ(box->m_firstButtonText.c_str(), "Ok");
    EXPECT_STREQ(box->m_secondButtonText.c_str(), "Cancel");
    EXPECT_EQ(box->m_textVariantFirst, DravonUIMessageBoxParams::kFormUnchanged);
    EXPECT_EQ(box->m_textVariantSecond, DravonUIMessageBoxParams::kFormUnchanged);
    EXPECT_TRUE(box->PanelName.IsEmpty());
    EXPECT_EQ(box->CompletionCallback, nullptr);
    // What the script set afterwards.
    EXPECT_EQ(box->m_mode, DravonUIMessageBoxParams::kModeYesNo);
    EXPECT_TRUE(box->m_darken);

    // A nil first name leaves the main text empty without shifting the second. Assigning `made`
    // again also drops the first box, so the pointer has to be fetched anew before it is used.
    ASSERT_TRUE(Run("made = DravonUIMessageBoxParams:Instance(nil, 'Picture')"));
    box = static_cast<DravonUIMessageBoxParams*>(ObjectOf("made", "DravonUIMessageBoxParams"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->m_mainText.IsEmpty());
    EXPECT_STREQ(box->m_secondText.c_str(), "Picture");
    EXPECT_TRUE(box->m_firstButtonText.IsEmpty()) << "the box then shows its own OK text";
}

// The objects Instance makes are the script's: each is deleted once the
// script drops it. The weak pointer each holds to a target shows it: the
// target's link loses that reference when the object is destroyed.
TEST_F(StorySystemRows, ParameterObjectsAreCollectedWithTheirValues)
{
    struct Form
    {
        const char* make;
        const char* className;
    };
    const Form forms[] = {
        {"DravonUIMessageBoxParams:Instance('Text')", "DravonUIMessageBoxParams"},
        {"DravonUIPanelRadioParams:Instance()", "DravonUIPanelRadioParams"},
        {"DravonUIPanelBroadcastRadioParams:Instance()", "DravonUIPanelBroadcastRadioParams"},
        {"DravonUIPanelHeritageManagerParams:Instance()", "DravonUIPanelHeritageManagerParams"},
    };
    // One target serves all four forms and is declared outside the loop, so it outlives each
    // parameter object that points at it.
    SafePointerRoot target;
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.className);
        ASSERT_TRUE(Run((std::string("params = ") + form.make).c_str()));
        auto* params = static_cast<DravonUIPanelParams*>(ObjectOf("params", form.className));
        ASSERT_NE(params, nullptr);
        EXPECT_STREQ(params->GetClassName(), form.className);
        params->CompletionTarget = &target;
        SafePointerLink* link = params->CompletionTarget.GetLinkBlock();
        ASSERT_NE(link, nullptr);
        // Counted after the assignment above, so the number includes the parameter object's own
        // reference; its deletion must lower it by exactly one.
        const i32 held = link->References;

        // A full collection while `params` still refers to the object must leave the count alone.
        // Without this step an object deleted too early would go unnoticed.
        ASSERT_TRUE(Run("collectgarbage() collectgarbage()"));
        EXPECT_EQ(link->References, held) << "kept while the script holds it";
        // Lua runs an object's finaliser in one cycle and may free its memory only in a later one,
        // hence two collections.
        ASSERT_TRUE(Run("params = nil collectgarbage() collectgarbage()"));
        EXPECT_EQ(link->References, held - 1) << "deleted once dropped";
    }
}

TEST_F(StorySystemRows, HostileCalls)
{
    EXPECT_EQ(Case("HostileCalls"), "");
}
} // namespace storysystemrowstest
