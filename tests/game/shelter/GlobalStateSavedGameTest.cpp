// The campaign state read from a saved game on disk through the profile's
// reader, whose file date decides whether the old-save rule applies.
#include "game/flow/GameProfileTestSupport.h"
#include "game/flow/profile/DravonSavedGamesProfileData.h"
#include "game/shelter/GlobalStateFill.h"
#include "reflection/OldSaveRule.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/time.h>
#include <ctime>
#include <memory>

namespace
{
using namespace gameprofiletest;

void SetSaveFileDate(const std::string& path, int day, int month, int year)
{
    struct tm local = {};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const time_t when = mktime(&local);
    struct timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

class GlobalStateSavedGame : public GameProfileTest
{
protected:
    void TearDown() override
    {
        SetOldSaveFileDated(false);
        GameProfileTest::TearDown();
    }

    // The saved-games file holding one saved game whose campaign buffer is
    // `campaign`, dated `day` November 2018.
    void PlaceSave(Dynarray<u8> campaign, int day)
    {
        DravonSavedGamesProfileData record;
        auto* save = new DravonSavedGameData();
        save->m_globalStateBuffer = std::move(campaign);
        record.m_save.m_saves.Add(save);
        ASSERT_TRUE(PlaceRecord("savedgames", GetDravonProfileBlobTag(DravonProfileBlob::SavedGames), 1, record));
        SetSaveFileDate(HostPath("savedgames"), day, 11, 2018);
    }
};

TEST_F(GlobalStateSavedGame, TheOldSaveRuleFollowsTheSaveFilesDate)
{
    auto filled = std::make_unique<DravonGlobalState>();
    globalstatefill::Fill(*filled);
    struct Case
    {
        int day;
        bool oldForm;
        bool read;
        bool skipped;
    };
    const Case cases[] = {
        {13, true, true, true},    // the last day of the old saves, written as they were
        {14, false, true, false},  // the first day of the new ones, read in full
        {13, false, false, false}, // a full form dated old does not read whole
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.day << " November, old form " << c.oldForm);
        DravonGlobalState& state = GetDravonGlobalState();
        state.Clear();
        state.m_currentDay = 99;
        PlaceSave(globalstatefill::StoredAsVersion(*filled, 6, c.oldForm), c.day);
        Restart();
        LogCapture log;
        ASSERT_TRUE(m_profile->LoadSavedGame());
        EXPECT_FALSE(IsOldSaveLoading());
        EXPECT_EQ(log.Contains("The saved campaign state does not read whole"), !c.read);
        EXPECT_EQ(state.m_currentDay, c.read ? 7u : 99u);
        EXPECT_EQ(state.m_customEndingIndex, c.read && !c.skipped ? 3 : -1);
        EXPECT_EQ(state.m_dilemmas.Size(), c.read && !c.skipped ? 1 : 0);
        EXPECT_EQ(state.m_zk2TorvikState.m_flags, c.read && !c.skipped ? 5u : 0u);
        EXPECT_EQ(state.m_announcements.Size(), c.read ? 1 : 0) << "read whatever the date";
        EXPECT_EQ(state.m_dwellers.Size(), c.read ? 1 : 0);
        EXPECT_TRUE(log.Contains("[Saves] Loaded save before day"));
    }
}
} // namespace
