/*
 * Takes a test delegate through LoadMainScript, OnInit, OnAfterInit and OnClose and checks each
 * stage by the calls it logged, the script globals it set and the state it left in the game's
 * singletons. The fixture writes a small main script into a temporary home, mounts that and starts
 * the script host, so engine steps and script hooks can be observed together. Logs and singletons
 * outlive a delegate, so the logs are emptied between stages and the shared state is put back at
 * the end. The last test lets a save stall on a worker thread to see when the delegate may close.
 */
#include "DelegateTestSupport.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "core/memory/Memory.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/characters/ScopedDialogueLibrary.h"
#include "game/config/ConfigTableQueries.h"
#include "game/config/DravonConfigStandIn.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/config/DravonScavengeReturnConfig.h"
#include "game/flow/DravonAchievementIds.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameCamera.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonComfortConfig.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "game/ui/DravonUILoadingScreen.h"
#include "online/GamerProfile.h"
#include "platform/Thread.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The delegate's start-up, its scene start and its shut-down, on the real
// script host, file system and configuration table.
namespace
{
using configtest::AskedInOrder;
using configtest::StandInIndexes;
using configtest::TableIndex;
using namespace delegatetest;

// The main script: the delegate's scene parameters and the game's hooks
// note what they saw.
constexpr const char* kMainScript = R"(
function DravonGameDelegate:LoadSceneParams()
    sceneParamsSelfIsDelegate = (self == gGameDelegate)
    singletonsBeforeSceneParams = gDravonItemConfig ~= nil and gDravonVisitsSystem ~= nil
        and gDravonHeritageManager ~= nil
        and gDravonEmotionalInfluenceConfig ~= nil and gDravonMainParams ~= nil
        and gDravonGlobalState ~= nil
end
function Game:OnInit() gameOnInit = true end
function Game:OnAfterInit() gameOnAfterInit = true end
function Game:OnClose() gameOnClose = true end
)";

// Runs the expression as a one-result chunk and reads the answer from the top of the script stack.
// A chunk that fails also answers false, so tests for a false value spell it out: "IsEnabled() ==
// false" is true only if the call really ran.
bool ScriptTrue(const char* expression)
{
    const std::string chunk = std::string("return ") + expression;
    if (!g_luaWrapper.ExecuteString(chunk.c_str(), 1))
        return false;
    const bool answer = g_luaWrapper.ToBool(-1);
    // The result is read first and popped afterwards, which leaves the stack as it was before the
    // call.
    g_luaWrapper.Pop(1);
    return answer;
}

class DelegateLifecycle : public ::testing::Test
{
protected:
    // The script is written before its directory is mounted, and the script host starts when both
    // mounts are in place. A failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        PhysicalFileReader::Get().Start();
        std::filesystem::create_directories(Common() + "/scripts");
        std::filesystem::create_directories(Project());
        ASSERT_TRUE(testsupport::WriteFileBytes(Common() + "/scripts/Main.lua", kMainScript));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", Common().c_str()));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", Project().c_str()));
        ASSERT_TRUE(g_luaWrapper.Init());
        ForgetRequests();
    }
    // Takes things down roughly in reverse: the script host goes first, and the file reader stops
    // only after everything is unmounted.
    void TearDown() override
    {
        g_luaWrapper.Close();
        DravonConfigRegistry().ClearConfigurations();
        GetDravonNameStringConstants().Clear();
        // The sound switch is shared by the whole program, and one test here ends with it off.
        SoundEntriesContainer::EnableSoundsPlay(true);
        ForgetRequests();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
    }
    // Three separate records are emptied together: system calls, configuration requests and sound
    // group requests. A check made after this sees only what the next stage did.
    static void ForgetRequests()
    {
        ClearGameSystemCalls();
        ClearConfigStandInRequests();
        GetDravonSoundGroupPlayer().ClearRequests();
    }

    std::string Common() const { return m_home.Path() + "/common"; }
    std::string Project() const { return m_home.Path() + "/project"; }

    // Destroyed after TearDown has run, so the directory is still there while the file system
    // unmounts it.
    testsupport::TempHome m_home;
    ScopedDialogueLibrary m_dialogues;
};
} // namespace

TEST_F(DelegateLifecycle, StartUpRunsItsStepsInOrderAndLogsInTheDefaultProfile)
{
    TestDelegate delegate;
    delegate.LoadMainScript();
    EXPECT_EQ(CallsSince(), std::vector<std::string>{"DravonModsManager::InitMods"});
    EXPECT_TRUE(ScriptTrue("gGameDelegate ~= nil and gDravonDiary ~= nil"));
    ClearGameSystemCalls();

    // The camera's set-up ends any zoom animation.
    GetDravonGameCamera().StartZoomAnimation(0.5f, kDravonZoomCurveHalfSine, 2.0f);
    // Outside a final build the load rebuilds the dialogues from the strings.
    GetDravonDialogueSystem().m_dialogues.SetSize(1);
    // A planted entry that must not survive OnInit. Without the rebuild it would still be in the
    // list, and the loop over the dialogues would find it.
    GetDravonDialogueSystem().m_dialogues[0].m_name = NameString("Stale");
    delegate.OnInit();
    const std::vector<std::string> initCalls = {"DravonUILoadingScreen::Create"};
    EXPECT_EQ(CallsSince(), initCalls);
    EXPECT_EQ(GetDravonGameCamera().GetZoomCurve(), kDravonZoomCurveNone);
    EXPECT_EQ(GetDravonGameCamera().GetTargetFieldOfView(), GetDravonMainParams().m_cameraFOV);
    EXPECT_EQ(GetDravonAchievementList().GetCount(), kDravonAchievementCount)
        << "the achievement list is built";
    EXPECT_TRUE(ScriptTrue("gameOnInit == true"));
    EXPECT_TRUE(ScriptTrue("sceneParamsSelfIsDelegate == true")) << "LoadSceneParams ran on the delegate";
    // The script worked this out inside LoadSceneParams, so it shows that the singletons were
    // already visible at that moment, not merely by the end of the start-up.
    EXPECT_TRUE(ScriptTrue("singletonsBeforeSceneParams == true"));
    EXPECT_STREQ(GetDravonNameStringConstants().HeaterTag.c_str(), "Heater");
    EXPECT_STREQ(GetDravonNameStringConstants().ShelterExitDoorTag.c_str(), "ShelterExitDoor");
    // The field of vision reaches scripts as its global; its rows switch it
    // (the second flag optional) and answer whether it is on.
    GetDravonFieldOfVision().Enable(false, false);
    EXPECT_TRUE(ScriptTrue("gDravonFieldOfVision:IsEnabled() == false"));
    // Enable is a statement here, so it is wrapped in a function that returns true; the chunk
    // needs a value to answer with. Leaving out the second flag must store false.
    EXPECT_TRUE(ScriptTrue("(function() gDravonFieldOfVision:Enable(true) return true end)()"));
    EXPECT_TRUE(GetDravonFieldOfVision().IsEnabled());
    EXPECT_FALSE(GetDravonFieldOfVision().GetSecondFlag());
    EXPECT_TRUE(ScriptTrue("(function() gDravonFieldOfVision:Enable(false, true) return "
                           "not gDravonFieldOfVision:IsEnabled() end)()"));
    EXPECT_TRUE(GetDravonFieldOfVision().GetSecondFlag());
    GetDravonFieldOfVision().Enable(false, false);

    EXPECT_EQ(AskedInOrder(ConfigRequest::Load), StandInIndexes());
    for (const DravonDialogue& dialogue : GetDravonDialogueSystem().m_dialogues)
        EXPECT_STRNE(dialogue.m_name.c_str(), "Stale") << "the dialogues were rebuilt";
    EXPECT_EQ(GetDravonSoundGroupPlayer().GetRequests().Size(), 5) << "the user volumes, set by the load";

    EXPECT_EQ(delegate.GetGameStates().Size(), 3);
    EXPECT_EQ(delegate.GetCurrentState(), nullptr) << "nothing was requested";
    ASSERT_NE(delegate.GetLoadingScreen(), nullptr);
    EXPECT_TRUE(delegate.GetLoadingScreen()->GetStartUpFlag());
    EXPECT_EQ(GetGame().GetLoadingUIScreen(), delegate.GetLoadingScreen());
    EXPECT_EQ(delegate.GetLightingColor(), Vector(1.0f, 1.0f, 1.0f, 1.0f));

    // The default profile: added, logged in, and the list saved.
    EXPECT_EQ(delegate.GetProfileCount(), 1u);
    ASSERT_NE(delegate.GetLoggedInProfile(), nullptr);
    EXPECT_STREQ(delegate.GetLoggedInProfile()->GetName().c_str(), "iPhoneDefUser");
    EXPECT_TRUE(testsupport::FileExists(Project() + "/iPhoneProfiles"));

    // Emptied again so that the list below holds the scene start only.
    ClearGameSystemCalls();
    delegate.input.cursorCalls.clear();
    delegate.OnAfterInit();
    const std::vector<std::string> afterInitCalls = {"DravonTovelManager::InitTovel",
                                                     "DravonFocusData::ReleaseFocus",
                                                     "DravonScene::Create",
                                                     "DravonScene::InitScene",
                                                     "DravonScene::RecalculateComfortFromInventory",
                                                     "DravonCustomContentManager::ReleaseCustomPortraits",
                                                     "DravonSpeakableCommentsConfig::ResetRuntime",
                                                     "DravonDilemmasConfig::PrepareForScene",
                                                     "DravonScene::UpdateRoomOccupation"};
    EXPECT_EQ(CallsSince(), afterInitCalls);
    EXPECT_TRUE(ScriptTrue("gameOnAfterInit == true"));
    EXPECT_TRUE(SoundEntriesContainer::IsSoundsPlayEnabled());
    using CursorCalls = std::vector<ScriptedInput::CursorCall>;
    EXPECT_EQ(delegate.input.cursorCalls, (CursorCalls{{true, true}}));
    // Closed by hand while the script host and the file system are still up, as TearDown takes
    // both away.
    delegate.OnClose();
}

TEST_F(DelegateLifecycle, AStateTheSceneParametersRequestIsCurrentAfterStartUp)
{
    // Replaces the fixture's script, which works because the script is not loaded until
    // LoadMainScript below. This one asks for a state from inside the start-up, and the state must
    // be current when OnInit returns.
    ASSERT_TRUE(testsupport::WriteFileBytes(Common() + "/scripts/Main.lua",
                                            "function DravonGameDelegate:LoadSceneParams()\n"
                                            "    self:RequestState('Game')\n"
                                            "end\n"));
    TestDelegate delegate;
    delegate.LoadMainScript();
    LogCapture log;
    delegate.OnInit();
    ASSERT_NE(delegate.GetCurrentState(), nullptr) << log.All();
    EXPECT_STREQ(delegate.GetCurrentState()->GetName().c_str(), "Game");
    delegate.OnClose();
}

TEST_F(DelegateLifecycle, TheDefaultProfileIsAddedOnlyOnceAndDisableSoundSilencesTheTable)
{
    {
        // The first delegate saves the profile list to the project directory and is gone before
        // the second one starts. The second reads that file, so its count must be 1; adding the
        // default profile again would make it 2.
        TestDelegate first;
        first.OnInit();
        first.OnClose();
    }
    TestDelegate second;
    second.OnInit();
    EXPECT_EQ(second.GetProfileCount(), 1u) << "read back from the saved list";
    EXPECT_NE(second.GetLoggedInProfile(), nullptr);

    // Set between the two stages, because the sound switch is decided in OnAfterInit. It is
    // lowered again by hand, since the main parameters are global.
    GetDravonMainParams().m_disableSound = true;
    second.OnAfterInit();
    EXPECT_FALSE(SoundEntriesContainer::IsSoundsPlayEnabled());
    GetDravonMainParams().m_disableSound = false;
    second.OnClose();
}

TEST_F(DelegateLifecycle, ShutDownEmptiesEverySystemOnceAndInOrder)
{
    TestDelegate delegate;
    delegate.LoadMainScript();
    delegate.OnInit();
    // A state that logs when it is stopped, so the log shows where the shut-down leaves the
    // current state: after the focus is released and before the systems are cleared.
    SpyState* current = new SpyState("Spy", kMenuSpy);
    delegate.AppendGameState(current);
    delegate.SetCurrentState(current);
    ForgetRequests();
    // One entry is planted in each of these tables. Emptiness after OnClose then proves that they
    // were cleared, and not that they had been empty from the start.
    GetDravonDialogueSystem().m_dialogues.SetSize(1);
    GetDravonComfortConfig().m_comfortEntries.Add(DravonComfortEntry());
    GetDravonComfortConfig().m_shelterDescriptionMany.m_bedsTexts.Grow(1, true);
    GetDravonVisitsSystemConfig().m_visits.Add(new DravonVisitEntry());

    delegate.OnClose();
    const std::vector<std::string> closeCalls = {
        "DravonFocusData::ReleaseFocus", "Menu::OnStop",
        // The states are deleted here; their destructors record nothing.
        "DravonCustomContentManager::ReleaseCustomPortraits", "DravonModsManager::ClearMods",
        "DravonPersonalInfoCache::Clear", "DravonGlobalState::Reset", "DravonScavengeReturnSystem::Clear",
        "DravonVisitsSystem::Clear", "DravonSoundGroupPlayer::Clear", "DravonShelterAttackSystem::Clear",
        "DravonHeritageManager::Clear", "DravonTovelManager::ClearTovel"};
    EXPECT_EQ(CallsSince(), closeCalls);
    EXPECT_TRUE(ScriptTrue("gameOnClose == true"));

    // Three configurations emptied among the systems (none a stand-in: the
    // tables show it), then the whole table.
    EXPECT_TRUE(GetDravonSoundParams().m_entries.IsEmpty());
    EXPECT_TRUE(GetDravonComfortConfig().m_comfortEntries.IsEmpty());
    EXPECT_TRUE(GetDravonComfortConfig().m_shelterDescriptionMany.m_bedsTexts.IsEmpty());
    EXPECT_TRUE(GetDravonVisitsSystemConfig().m_visits.IsEmpty());
    std::vector<int> resets;
    for (int index : StandInIndexes())
        resets.push_back(index);
    EXPECT_EQ(AskedInOrder(ConfigRequest::Reset), resets);
    EXPECT_EQ(GetDravonDialogueSystem().m_dialogues.Size(), 0) << "the dialogues are cleared";

    EXPECT_EQ(delegate.GetGameStates().Size(), 0);
    EXPECT_EQ(GetDravonAchievementList().GetCount(), 0u) << "the achievement list is destroyed";
    EXPECT_EQ(delegate.GetCurrentState(), nullptr);
    EXPECT_EQ(delegate.GetLoadingScreen(), nullptr);
    EXPECT_EQ(GetGame().GetLoadingUIScreen(), nullptr);
    EXPECT_EQ(delegate.GetLoggedInProfile(), nullptr);
    EXPECT_EQ(delegate.GetProfileCount(), 0u);
    // Closing empties the list in memory and leaves the file on disk, which is what the next start
    // reads the default profile from.
    EXPECT_TRUE(testsupport::FileExists(Project() + "/iPhoneProfiles"));
    EXPECT_TRUE(GetDravonNameStringConstants().HeaterTag.IsEmpty());
    EXPECT_TRUE(GetDravonNameStringConstants().UseItemTag.IsEmpty());
    // The scavenge-return tags but the broken toy's.
    EXPECT_TRUE(GetDravonScavengeReturnConfig().m_valuableGoodsTag.IsEmpty());
    EXPECT_TRUE(GetDravonScavengeReturnConfig().m_cameBackHigherMoraleTag.IsEmpty());
    EXPECT_FALSE(GetDravonScavengeReturnConfig().m_iBroughtBrokenToy.IsEmpty());
}

namespace
{
// A profile whose saves wait until the test lets them through.
std::atomic<bool> g_saveMayRun{false};

class StallingProfile final : public VCDravonGamerProfile
{
public:
    void ResetData() override {}
    void RetrieveSavedGames() override {}
    // Runs on the save worker and sleeps in 1 ms steps until the test raises the flag, then does
    // the normal save. The flag is atomic because one thread writes it while another reads it. As
    // long as it stays down, this job keeps the worker busy.
    void ExecuteSaveJob(CommandBuffer& ring) override
    {
        while (!g_saveMayRun.load())
            platform::SleepMilliseconds(1);
        VCDravonGamerProfile::ExecuteSaveJob(ring);
    }
};

class StallingDelegate : public TestDelegate
{
public:
    // Profiles added to this delegate come from here, so the one that logs in is the stalling
    // kind.
    GamerProfile* CreateProfile() override { return new StallingProfile(); }
};
} // namespace

TEST_F(DelegateLifecycle, NotReadyToCloseWhileTheProfileHasASavePending)
{
    BaseThread worker{kResourceManagerWorker};
    ASSERT_TRUE(worker.Start());
    // The worker is a local while the profile class keeps a pointer to it, so the pointer is
    // cleared at the end of the test.
    GamerProfile::SetSaveWorker(&worker);
    {
        StallingDelegate delegate;
        EXPECT_TRUE(delegate.IsReadyToClose()) << "no profile";
        ASSERT_TRUE(delegate.AddProfile("Alice"));
        ASSERT_TRUE(delegate.LogIn("Alice", 0));
        EXPECT_TRUE(delegate.IsReadyToClose());

        // Lowered before the save is queued. Otherwise the worker could finish before the first
        // check and the delegate would already be ready.
        g_saveMayRun = false;
        u32 stamp = 0;
        u8* data = static_cast<u8*>(MemAlloc(4));
        std::memcpy(data, "save", 4);
        ASSERT_TRUE(GamerProfile::_QueueSave(delegate.GetLoggedInProfile(), "block", 0x53415645, 1, data, 4,
                                             &stamp, nullptr, false));
        // Holds whether the job is still queued or already waiting in the worker, since it can't
        // end while the flag is down.
        EXPECT_FALSE(delegate.IsReadyToClose());
        // Must come before the wait, which would otherwise block on a save that is itself waiting
        // for this flag.
        g_saveMayRun = true;
        GamerProfile::WaitForPendingSaves();
        EXPECT_TRUE(delegate.IsReadyToClose());
    }
    // Stopped after the inner block, so the delegate and its profile are gone while the worker
    // still runs and no save is left for it.
    worker.Stop();
    GamerProfile::SetSaveWorker(nullptr);
}
