// The broadcast radio and the script host: what follows a broadcast (the
// radio item found by name, the second story's radio operator, the scene
// script's "OnRadioBroadcast"), and the delegate's two radio rows, all
// through the real script host; the radio item held weakly.
#include "BroadcastRadioFixture.h"

#include "game/flow/DravonAchievementList.h"
#include "game/flow/ScriptGlobal.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/VCDravonItemAction.h"
#include "online/GamerProfile.h"

namespace broadcastradiotest
{
// Adds the delegate's script functions to the fixture, and the cleanup of profiles and
// achievements that one of the tests creates.
class BroadcastRadioScript : public BroadcastRadioFixture
{
protected:
    void SetUp() override
    {
        BroadcastRadioFixture::SetUp();
        // Needs the script host, which the base SetUp opens.
        GetDravonGameDelegate().RegisterScriptAPI();
    }
    void TearDown() override
    {
        // Pending profile saves are waited for before the profile list closes, and the base comes
        // last because it closes the script host.
        GetDravonAchievementList().DestroyList();
        GamerProfile::WaitForPendingSaves();
        GetDravonGameDelegate().CloseProfileList();
        BroadcastRadioFixture::TearDown();
    }
    void ListenInScript()
    {
        // Each call adds one plus the number of its arguments, so "1" proves both a single call
        // and an empty argument list; one call with one argument would already give 2.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("broadcasts = 0\n"
                                               "function DravonScene:OnRadioBroadcast(...)\n"
                                               "  broadcasts = broadcasts + 1 + select('#', ...)\n"
                                               "end"));
    }
};

TEST_F(BroadcastRadioScript, ABroadcastFindsTheRadioByNameAndTellsTheSceneScript)
{
    ListenInScript();
    // Placed first without the name part, so a search that simply took the first item would fail.
    // The two radios after it show that the earlier match wins.
    AddItem("Shelf");
    DravonItemEntity* radio = AddItem("Attic_BroadcastRadio_1");
    AddItem("Cellar_BroadcastRadio_2");
    Announce("Call");
    Radio().ActivateTimeline();
    AddDweller("Ilvara");

    Radio().OnRadioBroadcast();
    EXPECT_EQ(Radio().GetRadioItem(), radio) << "the first whose name holds the part";
    EXPECT_EQ(Global("broadcasts"), "1") << "called once, without arguments";
    // The broadcast also released Call, though no morning step was run.
    EXPECT_TRUE(Radio().HasNews());
    EXPECT_TRUE(Current()[0].m_isPassed);

    // A scene script without the method: nothing is reported.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("DravonScene.OnRadioBroadcast = nil"));
    // Starts after the method is removed, so it holds only what the second broadcast logs.
    LogCapture log;
    Radio().OnRadioBroadcast();
    EXPECT_EQ(log.Count("OnRadioBroadcast"), 0) << log.All();
}

TEST_F(BroadcastRadioScript, InTheSecondStoryTheOperatorTakesHeartFromABroadcast)
{
    std::vector<std::string> events;
    // Both dwellers carry the tag, so the test can show that only the first one found is changed.
    DravonItemEntity* other = AddDweller("Mira", "Tavesh");
    DravonItemEntity* operatorDweller = AddDweller("Oren", "Tavesh");
    other->AddComponent(new RecordingComponent(events, "first", {DRAVON_EVENT_UPDATEMORALE}));
    operatorDweller->AddComponent(new RecordingComponent(events, "second", {DRAVON_EVENT_UPDATEMORALE}));
    operatorDweller->WriteParameterValue(N("Depressed"), 80.0f);

    // Another story: nobody changes.
    other->WriteParameterValue(N("Depressed"), 80.0f);
    // The fixture's own timeline name is still set here, so this broadcast belongs to another
    // story.
    Radio().OnRadioBroadcast();
    EXPECT_FLOAT_EQ(other->GetParameterValue(N("Depressed")), 80.0f);
    EXPECT_TRUE(events.empty());

    GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N("ZK_Story2");
    Radio().OnRadioBroadcast();
    // Falls from 80 to 30, while the second dweller keeps 80.
    EXPECT_FLOAT_EQ(other->GetParameterValue(N("Depressed")), 30.0f) << "the first tagged dweller";
    EXPECT_FLOAT_EQ(operatorDweller->GetParameterValue(N("Depressed")), 80.0f);
    // A single entry: the first dweller was told of the change once, the second not at all.
    EXPECT_EQ(events, std::vector<std::string>{"first:82"});
}

TEST_F(BroadcastRadioScript, TheProfileCountsTheSecondStorysBroadcastsUpToItsAchievement)
{
    GetDravonGlobalState().GetGameSetup().GetInfo().m_timelineName = N("ZK_Story2");
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    ASSERT_TRUE(delegate.AddProfile("RadioTester"));
    ASSERT_TRUE(delegate.LogIn("RadioTester", 1u));
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    ASSERT_NE(profile, nullptr);
    // The list must be filled before the count reaches its goal, or the unlock would not find its
    // achievement; the check for "not found" below guards this.
    GetDravonAchievementList().BuildList();
    // Starting at 15 puts the goal between the next two broadcasts: 16 unlocks nothing, 17 does.
    profile->GetAchievementProgress().m_broadcastCount = 15;
    LogCapture log;
    // The achievement table's radio achievement.
    constexpr const char* kUnlocked = "Achievement STORIES_TAVESH_ON_DUTY unlocked!";

    Radio().OnRadioBroadcast();
    EXPECT_EQ(profile->GetAchievementProgress().m_broadcastCount, 16);
    EXPECT_EQ(log.Count(kUnlocked), 0);
    Radio().OnRadioBroadcast();
    EXPECT_EQ(profile->GetAchievementProgress().m_broadcastCount, 17);
    EXPECT_EQ(log.Count(kUnlocked), 1) << log.All();
    EXPECT_EQ(log.Count("not found - cannot unlock"), 0);
    // Further broadcasts count on; the unlock is not repeated.
    Radio().OnRadioBroadcast();
    EXPECT_EQ(profile->GetAchievementProgress().m_broadcastCount, 18);
    // The capture has run since before the first broadcast, so still 1 means that the third added
    // no second unlock.
    EXPECT_EQ(log.Count(kUnlocked), 1);
}

TEST_F(BroadcastRadioScript, TheDelegatesRowsSetTheRadioAndReportTheListenersAnswer)
{
    DravonItemEntity* radio = AddItem("Radio");
    DravonItemEntity* tavi = AddDweller("Tavi");
    // Gives the script a global named radio to pass on, so the call goes through the real argument
    // conversion.
    ASSERT_TRUE(SetScriptGlobal(static_cast<ScriptObject*>(radio), radio->GetLuaClassName(), "radio"));
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:SetBroadcastRadioItem(radio)"));
    EXPECT_EQ(Radio().GetRadioItem(), radio);
    // A nil from the script clears the item.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:SetBroadcastRadioItem(nil)"));
    EXPECT_EQ(Radio().GetRadioItem(), nullptr);

    // The listening action's user is the listener.
    g_luaWrapper.RegisterClass("BroadcastRadioAction", VCDravonItemAction::kRTTIClassName);
    // Lets the action begin for any user, with no condition of its own.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("function BroadcastRadioAction:IsEnabled(user) return true end"));
    VCDravonItemAction* listen = radio->AddAction("BroadcastRadioAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(listen, nullptr);
    ASSERT_TRUE(listen->Begin(tavi));
    // The delegate's function gets only the action, so the listener has to be found through its
    // user.
    ASSERT_EQ(listen->GetUser(), tavi);
    ASSERT_TRUE(SetScriptGlobal(static_cast<ScriptObject*>(listen), listen->GetLuaClassName(), "listen"));
    // The day is still 1, so the first call finds nothing new and the same answer can arrive later
    // on day 2.
    Answer("Plain").m_reqDay = 2;
    Radio().ActivateTimeline();
    // Drops anything said so far, so that the next check sees only the line about the feedback.
    TakeLines();
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:OnBroadcastFeedbackCompleteAction(listen)"));
    EXPECT_EQ(TakeLines(), std::vector<std::string>{std::string("Tavi: ") + kNoNewMessageLine});
    EXPECT_EQ(TakeNotices(), "N");

    // Without an action: the answer arrives, and nobody speaks.
    Day(2);
    // The missing action costs only the speaker: the answer is still logged and its notice still
    // shown.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:OnBroadcastFeedbackCompleteAction(nil)"));
    EXPECT_EQ(Log().Size(), 1);
    EXPECT_TRUE(TakeLines().empty());
    EXPECT_EQ(TakeNotices(), "T");
}

TEST_F(BroadcastRadioScript, ARadioItemDestroyedBeforeUseReadsAsNone)
{
    DravonItemEntity* radio = AddItem("BroadcastRadio_Old");
    Radio().SetRadioItem(radio);
    ASSERT_EQ(Radio().GetRadioItem(), radio);
    // Removes the entity at once while the radio still refers to it.
    m_scene->RemoveEntityNow(radio);
    EXPECT_EQ(Radio().GetRadioItem(), nullptr);
    // Its icons are not rebuilt, and the next broadcast finds another.
    Radio().RefreshRadioItem(true);
    // Added only now, so the broadcast has to search again by name to find it.
    DravonItemEntity* replacement = AddItem("BroadcastRadio_New");
    Radio().OnRadioBroadcast();
    EXPECT_EQ(Radio().GetRadioItem(), replacement);

    // Each morning and each late return forget it.
    Radio().OnDayBegin();
    EXPECT_EQ(Radio().GetRadioItem(), nullptr);
    // Set once more because the morning step has just cleared it; otherwise the last check would
    // pass without proving anything.
    Radio().SetRadioItem(replacement);
    Radio().ReleaseActiveAnnouncements();
    EXPECT_EQ(Radio().GetRadioItem(), nullptr);
}
} // namespace broadcastradiotest
