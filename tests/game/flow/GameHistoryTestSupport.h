/*
 * Gives the history and log tests a known starting state and small builders for the data they
 * need. SetUp saves the global parameters before overwriting them, and TearDown first lets queued
 * writes finish, then takes the worker and the mount away and restores the parameters. The helpers
 * write straight into global game objects, so a value stays in force until a test overwrites it,
 * ResetWorld clears it or TearDown puts it back.
 */
#pragma once
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "online/GamerProfile.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

// What the game-history and game-log tests share: a temporary home mounted
// as "project" with the profile save worker running, the game's own
// profile logged in through the delegate's profile list, and the main
// parameters, scenarios, running set-up, diary and stories switch each test
// sets, put back afterwards.
namespace gamehistorytest
{
// The defaults fill the location pack, shelter and dwellers but not the scenario, so an entry
// counts as non-empty even with an empty timeline. For an all-empty set-up, use a plain
// DravonGameSetupInfo.
inline DravonGameSetupInfo SetupInfo(const char* timeline, const char* locationPack = "PackNorth",
                                     const char* shelter = "CellarSetup", const char* dwellers = "TrioSet",
                                     const char* scenario = "")
{
    DravonGameSetupInfo info;
    info.m_scenarioName = NameString(scenario);
    info.m_timelineName = NameString(timeline);
    info.m_locationPackName = NameString(locationPack);
    info.m_initialShelterSetupName = NameString(shelter);
    info.m_initialDwellerSetName = NameString(dwellers);
    return info;
}

class GameHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The directory is created before it is mounted, and earlier mounts are dropped so that
        // "project" leads only to this test's home.
        std::filesystem::create_directories(Project());
        FileSystem::Get().UnmountAll();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", Project().c_str()));
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        DravonMainParams& params = GetDravonMainParams();
        m_savedMinDays = params.m_minDaysToStoreGameHistory;
        m_savedBounds.Assign(params.m_complicationTierMaxGamesPlayed);
        // With threshold 10, day 9 is the eve. Without bounds every count is in tier 0, so a test
        // about tiers sets its own.
        SetMinDays(10);
        SetTierBounds({});
        ResetWorld();
    }
    void TearDown() override
    {
        // Comes first, while the worker still runs, because it waits for writes that the worker
        // carries out.
        LogOut();
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        FileSystem::Get().UnmountAll();
        DravonMainParams& params = GetDravonMainParams();
        params.m_minDaysToStoreGameHistory = m_savedMinDays;
        params.m_complicationTierMaxGamesPlayed.Assign(m_savedBounds);
        ResetWorld();
    }
    // Leaves the threshold, the tier bounds and the logged-in profile as they are.
    static void ResetWorld()
    {
        GetDravonScenariosConfig().m_scenarios.Free();
        GetDravonGlobalState().GetGameSetup().Clear();
        GetDravonDiary().Clear();
        SetDravonStoriesMode(false);
    }

    // Logs "Tester" in through the delegate's profile list; with `skipReads`
    // no record is read from disk.
    DravonGamerProfile* LogIn(bool skipReads = false)
    {
        DravonGameDelegate& delegate = GetDravonGameDelegate();
        // A test may log in several times, so the profile is added only when the list lacks it.
        if (!delegate.HasProfile("Tester"))
        {
            EXPECT_TRUE(delegate.AddProfile("Tester"));
        }
        EXPECT_TRUE(delegate.LogIn("Tester", skipReads ? 1u : 0u));
        DravonGamerProfile* profile = GetLoggedInDravonProfile();
        // ASSERT_NE cannot stand here, as it returns without a value and this function returns a
        // pointer. A caller that uses the result has to check it for null itself.
        EXPECT_NE(profile, nullptr);
        return profile;
    }
    // Waits for the profile's queued writes, then releases it.
    static void LogOut()
    {
        GamerProfile::WaitForPendingSaves();
        GetDravonGameDelegate().CloseProfileList();
    }

    static void SetMinDays(i32 days) { GetDravonMainParams().m_minDaysToStoreGameHistory = days; }
    static void SetTierBounds(std::initializer_list<u32> bounds)
    {
        DynarraySafe<u32>& list = GetDravonMainParams().m_complicationTierMaxGamesPlayed;
        // Replaces the old bounds instead of adding to them, so an empty list leaves none.
        list.Free();
        for (const u32 bound : bounds)
            list.Add(bound);
    }
    static void AddScenario(const char* name, i32 tier)
    {
        DynarraySafe<DravonScenarioDef>& scenarios = GetDravonScenariosConfig().m_scenarios;
        const i32 index = scenarios.Grow(1, true);
        ASSERT_GE(index, 0);
        scenarios[index].m_name = NameString(name);
        scenarios[index].m_complicationTier = tier;
    }
    static void SetRunningSetup(const DravonGameSetupInfo& info)
    {
        // The whole struct is assigned, so a name left empty in info also clears the one set
        // before.
        GetDravonGlobalState().GetGameSetup().GetInfo() = info;
    }

    std::string Project() const { return m_home.Path() + "/project"; }

    // Declared before the worker and so destroyed after it, since members go in reverse order.
    testsupport::TempHome m_home;
    BaseThread m_worker{kResourceManagerWorker};
    i32 m_savedMinDays = 0;
    DynarraySafe<u32> m_savedBounds;
};
} // namespace gamehistorytest
