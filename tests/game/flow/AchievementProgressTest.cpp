#include "RecordingStore.h"

#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonDLCConfig.h"
#include "game/flow/DravonAchievementIds.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "online/GamerProfile.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The progress counters and the graffiti rule, on the game delegate's
// logged-in profile in a temporary home, with the real profile file service
// and save worker.
namespace
{
using achievementtest::RecordingStore;

constexpr const char* kAchievementTestProfile = "Tester";
// Compared as a whole line further down, so it has to match the logged text exactly, prefix
// included.
constexpr const char* kAchievementCompletedWarning =
    "ACHIEVEMENTS:: Achievement DLC_ARDENHALL_GRAFFITI_COMPLETED unlocked";

class AchievementProgress : public ::testing::Test
{
protected:
    // The order matters: the folder exists before it is mounted, the worker runs before it is
    // handed to the profiles, and the profile is added before it is logged in.
    void SetUp() override
    {
        std::filesystem::create_directories(ProjectFolder());
        FileSystem::Get().UnmountAll();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ProjectFolder().c_str()));
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile(kAchievementTestProfile));
        LogIn();

        // The add-on defines three graffiti.
        for (const char* name : {"Graffiti_Bridge", "Graffiti_Mill", "Graffiti_Tower"})
        {
            DravonArdenhallGraffitiDef graffiti;
            graffiti.m_name.Set(name);
            GetDravonDLCConfig().m_ardenhallGraffitiData.Add(graffiti);
        }
        list.SetStoreService(&store);
        list.BuildList();
        // Drops whatever the store recorded while the list was built, so that a test counts its
        // own calls and can expect an empty record.
        store.calls.clear();
    }
    // The configuration, the delegate, the file system and the save worker pointer are shared by
    // the whole process, so they are put back for the next test. The profiles are closed while the
    // worker still runs and the folder is still mounted; the pointer is cleared before the worker
    // member is destroyed.
    void TearDown() override
    {
        list.DestroyList();
        GetDravonDLCConfig().Reset();
        GetDravonGameDelegate().CloseProfileList();
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        FileSystem::Get().UnmountAll();
    }

    // Logs the profile in as the delegate does at start-up (reading its files).
    void LogIn() { ASSERT_TRUE(GetDravonGameDelegate().LogIn(kAchievementTestProfile, 0)); }
    // Logs it out, its queued writes done.
    void LogOut()
    {
        // Closing empties the profile list, so the profile is added again below; without that a
        // later LogIn would have no profile of this name to find.
        GetDravonGameDelegate().CloseProfileList();
        ASSERT_EQ(GetLoggedInDravonProfile(), nullptr);
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile(kAchievementTestProfile));
    }
    // Dereferences the logged-in profile without a check, so call it between LogIn and LogOut.
    // After a new login take a new reference instead of keeping the old one.
    DravonAchievementProfileData& Progress() { return GetLoggedInDravonProfile()->GetAchievementProgress(); }

    std::string ProjectFolder() const { return m_home.Path() + "/project"; }
    std::string BlobPath(const char* suffix = "") const
    {
        // Without a suffix this gives "<home>/project/Tester/achievements"; with ".alt" it names
        // the second copy.
        return ProjectFolder() + "/" + kAchievementTestProfile + "/achievements" + suffix;
    }

    testsupport::TempHome m_home;
    BaseThread m_worker{kResourceManagerWorker};
    // Declared before the list, and so destroyed after it: the list is given this object's
    // address.
    RecordingStore store;
    DravonAchievementList list;
};
} // namespace

TEST_F(AchievementProgress, TheCountersCountInTheProfileAndStoreNothing)
{
    ASSERT_NE(GetLoggedInDravonProfile(), nullptr);
    // Taken before any counting and compared after it: an equal count shows that no counter call
    // queued a save.
    const u32 queued = GamerProfile::GetQueuedSaveCount();
    for (u32 use = 1; use <= 4; ++use)
    {
        list.IncrementRadioUsage();
        EXPECT_EQ(list.GetRadioUsage(), use);
    }
    EXPECT_EQ(Progress().m_radioUsageCounter, 4u);

    list.AddStoryItem("OldMap");
    list.AddStoryItem("Locket");
    list.AddStoryItem("OldMap");
    EXPECT_EQ(list.GetStoryItemCount(), 2u) << "a story item reported twice counts once";
    list.AddStoryItem("");
    list.AddStoryItem(nullptr);
    EXPECT_EQ(list.GetStoryItemCount(), 2u) << "a nameless item counts not at all";
    // The record keeps the order of first reports: OldMap, Locket, OldMap leaves two entries with
    // OldMap still in front.
    ASSERT_EQ(Progress().m_storyItems.Size(), 2);
    EXPECT_STREQ(Progress().m_storyItems[0].c_str(), "OldMap");
    EXPECT_STREQ(Progress().m_storyItems[1].c_str(), "Locket");

    EXPECT_EQ(GamerProfile::GetQueuedSaveCount(), queued) << "the next morning save stores them";
    EXPECT_TRUE(store.calls.empty()) << "the callers unlock, not the counters";

    // Logged out, the counters do nothing and read 0.
    LogOut();
    // The list is still built here; what is gone is the profile that holds the numbers. The calls
    // must get by without it, and the false from AddUnlockedGraffiti then means "not recorded",
    // not "already known".
    list.IncrementRadioUsage();
    list.AddStoryItem("Compass");
    EXPECT_EQ(list.GetRadioUsage(), 0u);
    EXPECT_EQ(list.GetStoryItemCount(), 0u);
    EXPECT_FALSE(list.AddUnlockedGraffiti("Graffiti_Mill"));
}

TEST_F(AchievementProgress, TheGraffitiAreCompletedByAKnownOneFoundAgainAfterAllWereFound)
{
    LogCapture log;
    EXPECT_TRUE(list.AddUnlockedGraffiti("Graffiti_Mill"));
    EXPECT_FALSE(list.AddUnlockedGraffiti("Graffiti_Mill")) << "already recorded";
    EXPECT_TRUE(list.AddUnlockedGraffiti("Graffiti_Tower"));
    EXPECT_FALSE(list.AddUnlockedGraffiti("")) << "a nameless graffiti is not recorded";
    // The third of three defined graffiti. This call adds a name, and a call that adds one does
    // not complete the set, even though 3 of 3 are now recorded.
    EXPECT_TRUE(list.AddUnlockedGraffiti("Graffiti_Bridge"));
    EXPECT_EQ(Progress().m_unlockedArdenhallGraffiti.Size(), 3);
    EXPECT_FALSE(list.IsUnlocked(kAchievementArdenhallGraffitiCompleted))
        << "the last one found is not enough";
    EXPECT_FALSE(log.Contains(kAchievementCompletedWarning));

    // Adds nothing, since Tower is known, and finds 3 recorded against 3 defined: this is the call
    // that unlocks.
    EXPECT_FALSE(list.AddUnlockedGraffiti("Graffiti_Tower"));
    EXPECT_TRUE(list.IsUnlocked(kAchievementArdenhallGraffitiCompleted));
    ASSERT_EQ(log.Count(kAchievementCompletedWarning), 1);
    // Count gives just the number of matches, so the lines themselves are searched for the
    // severity and channel of the warning.
    for (const LogCapture::Line& line : log.Snapshot())
    {
        if (line.text == kAchievementCompletedWarning)
        {
            EXPECT_EQ(line.severity, 3);
            EXPECT_EQ(line.channel, 0);
        }
    }
    EXPECT_EQ(store.CountCalls("SetAchievement DLC_ARDENHALL_GRAFFITI_COMPLETED"), 1);

    // Found again later: the warning again, the report not.
    EXPECT_FALSE(list.AddUnlockedGraffiti("Graffiti_Bridge"));
    // The capture spans the whole test: one warning came from Tower, the second from Bridge. The
    // store's count stays at 1 because the achievement was already unlocked.
    EXPECT_EQ(log.Count(kAchievementCompletedWarning), 2);
    EXPECT_EQ(store.CountCalls("SetAchievement DLC_ARDENHALL_GRAFFITI_COMPLETED"), 1);
    EXPECT_EQ(Progress().m_unlockedArdenhallGraffiti.Size(), 3);
}

TEST_F(AchievementProgress, TheGraffitiCountAgainstTheDefinitionsThereAreNow)
{
    // The add-on now defines only the first graffiti: one found, found
    // again, is complete.
    GetDravonDLCConfig().m_ardenhallGraffitiData.SetSize(1);
    EXPECT_TRUE(list.AddUnlockedGraffiti("Graffiti_Bridge"));
    EXPECT_FALSE(list.IsUnlocked(kAchievementArdenhallGraffitiCompleted));
    EXPECT_FALSE(list.AddUnlockedGraffiti("Graffiti_Bridge"));
    EXPECT_TRUE(list.IsUnlocked(kAchievementArdenhallGraffitiCompleted));
}

TEST_F(AchievementProgress, TheProgressReachesItsFileAndAFailedReadResetsIt)
{
    DravonAchievementProfileData& progress = Progress();
    EXPECT_TRUE(progress.m_newArdenhallGraffiti) << "nothing read yet: the defaults";
    list.IncrementRadioUsage();
    list.AddStoryItem("Locket");
    EXPECT_TRUE(list.AddUnlockedGraffiti("Graffiti_Mill"));
    // From here on each value differs from its default, so finding it after the next login proves
    // that it came from the file.
    progress.m_newArdenhallGraffiti = false;
    progress.m_winterStarted = true;
    progress.m_firstDayOfWinter = 12;
    progress.m_visitedLocationNames.Add(NameString("Bakery"));
    progress.m_broadcastCount = 17;
    // Asked for explicitly, because the counter calls above queue no save themselves.
    ASSERT_TRUE(GetLoggedInDravonProfile()->StoreAchievements());
    LogOut();
    LogIn();

    const DravonAchievementProfileData& read = Progress();
    EXPECT_EQ(read.m_radioUsageCounter, 1u);
    EXPECT_EQ(list.GetStoryItemCount(), 1u);
    EXPECT_FALSE(read.m_newArdenhallGraffiti);
    EXPECT_TRUE(read.m_winterStarted);
    EXPECT_EQ(read.m_firstDayOfWinter, 12u);
    ASSERT_EQ(read.m_unlockedArdenhallGraffiti.Size(), 1);
    EXPECT_STREQ(read.m_unlockedArdenhallGraffiti[0].c_str(), "Graffiti_Mill");
    ASSERT_EQ(read.m_visitedLocationNames.Size(), 1);
    EXPECT_EQ(read.m_broadcastCount, 17);

    // Both copies damaged: the progress starts afresh, the gallery new.
    LogOut();
    // Written while logged out, when no queued save is left that could replace the damaged bytes
    // before they are read.
    ASSERT_TRUE(testsupport::WriteFileBytes(BlobPath(), "damaged"));
    ASSERT_TRUE(testsupport::WriteFileBytes(BlobPath(".alt"), "damaged"));
    LogIn();
    const DravonAchievementProfileData& reset = Progress();
    // The one field checked here whose default is true; the file held false, so true shows a real
    // reset and not a leftover.
    EXPECT_TRUE(reset.m_newArdenhallGraffiti);
    EXPECT_EQ(reset.m_radioUsageCounter, 0u);
    EXPECT_FALSE(reset.m_winterStarted);
    EXPECT_EQ(reset.m_firstDayOfWinter, 0u);
    EXPECT_EQ(reset.m_storyItems.Size(), 0);
    EXPECT_EQ(reset.m_unlockedArdenhallGraffiti.Size(), 0);
    EXPECT_EQ(reset.m_visitedLocationNames.Size(), 0);
    EXPECT_EQ(reset.m_broadcastCount, 0);
}

TEST(AchievementProgressRecord, ResetGivesEveryKeyItsDefault)
{
    DravonAchievementProfileData progress;
    progress.m_winterStarted = true;
    progress.m_firstDayOfWinter = 3;
    progress.m_radioUsageCounter = 9;
    // These ten name lists are repeated in the check after Reset. A list added to the record
    // belongs in both places, or a Reset that forgets it goes unnoticed.
    for (DynarraySafe<NameString>* names :
         {&progress.m_storyItems, &progress.m_brokenCandidates, &progress.m_woundedCandidates,
          &progress.m_illCandidates, &progress.m_dwellersWarmMeal, &progress.m_initDwellersNames,
          &progress.m_dwellersCoffeStimulants, &progress.m_dwellersCigaretteStimulants,
          &progress.m_visitedLocationNames, &progress.m_unlockedArdenhallGraffiti})
        names->Add(NameString("Someone"));
    // Set to false because the default is true; leaving it alone would let a Reset that skips it
    // pass.
    progress.m_newArdenhallGraffiti = false;
    progress.m_cigaretteCount = 100;
    progress.m_dillemaLiarCount = 2;
    progress.m_dillemaTruthCount = 2;
    progress.m_broadcastCount = 17;

    progress.Reset();
    EXPECT_FALSE(progress.m_winterStarted);
    EXPECT_EQ(progress.m_firstDayOfWinter, 0u);
    EXPECT_EQ(progress.m_radioUsageCounter, 0u);
    for (const DynarraySafe<NameString>* names :
         {&progress.m_storyItems, &progress.m_brokenCandidates, &progress.m_woundedCandidates,
          &progress.m_illCandidates, &progress.m_dwellersWarmMeal, &progress.m_initDwellersNames,
          &progress.m_dwellersCoffeStimulants, &progress.m_dwellersCigaretteStimulants,
          &progress.m_visitedLocationNames, &progress.m_unlockedArdenhallGraffiti})
        EXPECT_EQ(names->Size(), 0);
    EXPECT_TRUE(progress.m_newArdenhallGraffiti);
    EXPECT_EQ(progress.m_cigaretteCount, 0);
    EXPECT_EQ(progress.m_dillemaLiarCount, 0);
    EXPECT_EQ(progress.m_dillemaTruthCount, 0);
    EXPECT_EQ(progress.m_broadcastCount, 0);
}
