// The saved game of the run: the morning save on the twins, continuing and
// going back one morning, and the fill and apply steps.
#include "GameProfileTestSupport.h"

#include "game/characters/DravonTraumaSystem.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/DiaryTestRecords.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/VisitsPoolFixture.h"
#include "support/FileFaults.h"

#include <string>
#include <vector>

namespace
{
using namespace gameprofiletest;
using testsupport::FileExists;

// Each test starts with cleared systems, the timeline Tl_Siege and a logged-in profile, so what a
// later load brings back must come from the test's own saves.
class GameProfileSavedGamesTest : public GameProfileTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the login below uses its profile; TearDown runs
        // in the opposite order.
        GameProfileTest::SetUp();
        GetDravonCurrentDateTime() = DravonCurrentDateTime();
        GetDravonHeritageManager().Clear();
        GetDravonDiary().Clear();
        GetDravonVisitsSystem().Clear();
        // Saving puts this name into the saved games as the last timeline, which the tests look
        // for after a restart.
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString("Tl_Siege"));
        ASSERT_TRUE(m_profile->LogIn(kProfileName, 0));
    }
    void TearDown() override
    {
        // These systems are global and outlive the test, so they are cleared again here for the
        // tests that follow.
        GetDravonCurrentDateTime() = DravonCurrentDateTime();
        GetDravonHeritageManager().Clear();
        GetDravonDiary().Clear();
        GetDravonVisitsSystem().Clear();
        GameProfileTest::TearDown();
    }

    // The morning of `day`: the campaign's day, then the save.
    void Morning(u32 day)
    {
        // The day must be set before the save, because the saved day comes from the global state
        // and not from the argument.
        GetDravonGlobalState().SetCurrentDay(day);
        m_profile->SaveBeforeDay(day);
        GamerProfile::WaitForPendingSaves();
    }
    // The day the first saved game holds once applied; -1 when none applies.
    int AppliedDay()
    {
        // 999 is a day that no test saves. If a load succeeded without restoring the day, 999
        // would come back and not a day that looks right. The campaign's current day is changed by
        // this call, so a test that needs a certain day sets it afterwards.
        GetDravonGlobalState().SetCurrentDay(999);
        if (!m_profile->LoadSavedGame())
        {
            return -1;
        }
        return static_cast<int>(GetDravonGlobalState().GetCurrentDay());
    }
    // The calls of the recording systems, in order.
    static std::vector<std::string> SystemCalls(const char* prefix)
    {
        std::vector<std::string> calls;
        for (const char* call : GetGameSystemCalls())
        {
            // Matches the text anywhere in the call's name, not just at its start. "Load"
            // therefore finds both OnPostLoad and LoadFromGameBuffer.
            if (std::string(call).find(prefix) != std::string::npos)
            {
                calls.emplace_back(call);
            }
        }
        return calls;
    }
};

// The first morning makes two stores. The saved games take stamp 1 and then stamp 2 in the same
// file, while the other blobs leave stamp 1 in the main file and put stamp 2 in the twin.
TEST_F(GameProfileSavedGamesTest, TheFirstMorningStoresTwiceOnTheSameTwin)
{
    Morning(0);
    EXPECT_TRUE(m_log.Contains("[Saves] Save before day 0"));
    EXPECT_TRUE(m_log.Contains("[Saves] StoreSavedGames with usePrevSave=false, storiesMode=false"));
    EXPECT_TRUE(m_log.Contains("[Saves] StoreSavedGames with usePrevSave=true, storiesMode=false"));
    // The saved games' second store overwrites the newer twin, the same
    // file again; the other three go to their other twin as usual.
    EXPECT_EQ(StampOnDisk("savedgames"), 2u);
    EXPECT_FALSE(FileExists(HostPath("savedgames.alt")));
    for (const char* name : {"gamehistory", "gamelog", "achievements"})
    {
        EXPECT_EQ(StampOnDisk(name), 1u) << name;
        EXPECT_EQ(StampOnDisk(std::string(name) + ".alt"), 2u) << name;
    }
    EXPECT_EQ(m_profile->GetLastTimelineName(), NameString("Tl_Siege"));
}

TEST_F(GameProfileSavedGamesTest, LaterMorningsAlternateAndTheOlderTwinKeepsTheMorningBefore)
{
    Morning(0);
    // From the second morning on there is one store per morning. The saved games go to the twin as
    // stamp 3, and the history, whose main file is now its older copy, goes there as stamp 3.
    Morning(1);
    EXPECT_EQ(StampOnDisk("savedgames"), 2u);
    EXPECT_EQ(StampOnDisk("savedgames.alt"), 3u);
    EXPECT_EQ(StampOnDisk("gamehistory"), 3u);
    // The main file held day 0 and is overwritten as stamp 4, so the twin with stamp 3 still holds
    // day 1.
    Morning(2);
    EXPECT_EQ(StampOnDisk("savedgames"), 4u);
    EXPECT_EQ(StampOnDisk("savedgames.alt"), 3u);

    Restart();
    EXPECT_EQ(AppliedDay(), 2);
    EXPECT_TRUE(m_log.Contains("[Saves] Loaded save before day 2"));
    EXPECT_EQ(m_profile->GetLastTimelineName(), NameString("Tl_Siege"));
    // The previous save is the twin with the lower stamp, here 3, so the day goes back from 2 to
    // 1.
    ASSERT_TRUE(m_profile->RetrieveSavedGames(true));
    EXPECT_TRUE(m_profile->IsPreviousSaveLoaded());
    EXPECT_EQ(AppliedDay(), 1);
}

TEST_F(GameProfileSavedGamesTest, AfterAPreviousSaveLoadEveryMorningAlsoOverwritesTheNewerTwin)
{
    Morning(0);
    Morning(1);
    Morning(2); // main 4: day 2; twin 3: day 1
    // This loads day 1 from the twin with stamp 3 and marks the previous save as loaded, which
    // makes the next morning store twice.
    ASSERT_TRUE(m_profile->RetrieveSavedGames(true));
    // The counter goes on from the newer twin's stamp, not the loaded one's.
    EXPECT_EQ(Stamp(DravonProfileBlob::SavedGames), 4u);
    Morning(3);
    // First to the older twin (3 -> 5), then over the newer one (5 -> 6).
    EXPECT_EQ(StampOnDisk("savedgames"), 4u);
    EXPECT_EQ(StampOnDisk("savedgames.alt"), 6u);
    // The mark for a loaded previous save lives in memory, so a restart drops it and reads the
    // newest copy, stamp 6 with day 3.
    Restart();
    EXPECT_FALSE(m_profile->IsPreviousSaveLoaded());
    EXPECT_EQ(AppliedDay(), 3);
    // Both stores of that morning went to the twin, so the main file kept day 2 and going back
    // from day 3 still gives the morning before.
    ASSERT_TRUE(m_profile->RetrieveSavedGames(true));
    EXPECT_EQ(AppliedDay(), 2);
}

TEST_F(GameProfileSavedGamesTest, AClassicDefeatLeavesNothingToContinue)
{
    Morning(0);
    Morning(1);
    // Clearing empties the saves in memory; the store after it makes the empty list the newest
    // copy on disk. Without that store the restart would bring day 1 back.
    m_profile->ClearSavedGames();
    EXPECT_TRUE(m_profile->StoreAllProfileData(false));
    Restart();
    EXPECT_FALSE(m_profile->HasSavedGame());
    EXPECT_EQ(AppliedDay(), -1);
}

TEST_F(GameProfileSavedGamesTest, AStoryDefeatGoesBackOneMorningOnBothTwins)
{
    SetDravonStoriesMode(true);
    Morning(0);
    Morning(1);
    Morning(2);
    EXPECT_FALSE(FileExists(HostPath("savedgames")));
    // Clearing does not touch the files, so the read that follows can still bring back day 1 from
    // the older twin.
    m_profile->ClearSavedGames();
    ASSERT_TRUE(m_profile->RetrieveSavedGames(true));
    // Passing true stores day 1 over both twins. Day 2 is gone afterwards, and a normal read and a
    // previous read both give day 1.
    EXPECT_TRUE(m_profile->StoreAllProfileData(true));
    GamerProfile::WaitForPendingSaves();
    Restart();
    EXPECT_EQ(AppliedDay(), 1);
    ASSERT_TRUE(m_profile->RetrieveSavedGames(true));
    EXPECT_EQ(AppliedDay(), 1);
}

TEST_F(GameProfileSavedGamesTest, ASaveAfterGoingBackOneMorningIsTheNewestCopy)
{
    Morning(0);
    Morning(1); // main 2: day 0; twin 3: day 1
    ASSERT_TRUE(m_profile->RetrieveSavedGames(true));
    // Applying the save also sets the campaign's day to 0, so day 6 is set after this check.
    EXPECT_EQ(AppliedDay(), 0);
    // Only the game's own save, without the second store of a morning: it
    // must still be what the next start reads, never the twin beside it.
    GetDravonGlobalState().SetCurrentDay(6);
    GetDravonGlobalState().SetFinished(true);
    m_profile->SaveCurrentGame();
    GamerProfile::WaitForPendingSaves();
    // The twin has stamp 3, so the main file must now be above it. A stamp counted on from the
    // loaded copy's 2 would only reach 3 and tie with the twin.
    EXPECT_GT(StampOnDisk("savedgames"), StampOnDisk("savedgames.alt"));
    Restart();
    EXPECT_EQ(AppliedDay(), 6);
    ASSERT_NE(m_profile->GetSavedGame(), nullptr);
    EXPECT_TRUE(m_profile->GetSavedGame()->m_finishedGame);
}

// The two flags that were set must come back true and the two that were not must stay false, which
// catches flags that are mixed up between filling and reading.
TEST_F(GameProfileSavedGamesTest, AVictoryIsSavedAsAFinishedWonRun)
{
    Morning(0);
    GetDravonGlobalState().SetFinished(true);
    GetDravonGlobalState().SetVictory(true);
    m_profile->SaveCurrentGame();
    GamerProfile::WaitForPendingSaves();
    Restart();
    const DravonSavedGameData* save = m_profile->GetSavedGame();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->m_finishedGame);
    EXPECT_TRUE(save->m_victory);
    EXPECT_FALSE(save->m_escaped);
    EXPECT_FALSE(save->m_zk1AlternateVictory);
}

TEST_F(GameProfileSavedGamesTest, AnAbsentFirstEntryIsNoSaveUntilTheMorningFillsItsPlace)
{
    DravonSavedGamesProfileData holed;
    holed.m_save.m_saves.Add(nullptr);
    ASSERT_TRUE(PlaceRecord("savedgames", 0xEB63EEF9u, 1, holed));
    Restart();
    // The list has an entry, so HasSavedGame says yes although the entry is null. Callers need to
    // check GetSavedGame for null as well.
    EXPECT_TRUE(m_profile->HasSavedGame());
    EXPECT_EQ(m_profile->GetSavedGame(), nullptr);
    EXPECT_EQ(AppliedDay(), -1);
    EXPECT_FALSE(m_log.Contains("[Saves] Loaded save before day"));

    // The morning save has to create a record where the null entry was; day 4 after the restart
    // shows that it was filled and stored.
    Morning(4);
    Restart();
    EXPECT_EQ(AppliedDay(), 4);
}

TEST_F(GameProfileSavedGamesTest, TheSystemsComeBackFromTheirBuffers)
{
    // Each system gets values that differ from its cleared state, so a system that is not restored
    // shows up in the checks after the apply.
    DravonGlobalState& state = GetDravonGlobalState();
    state.SetCurrentDay(7);
    state.SetWinterEffects(true);
    state.UnlockLocation(NameString("Loc_Brewery"));
    state.SetEscaped(true);
    GetDravonCurrentDateTime().SetDayOfWar(7);
    GetDravonCurrentDateTime().m_lengthInSeconds = 240.0f;
    GetDravonHeritageManager().PutItemForTesting(NameString("Heirloom_Clock"), 2);
    GetDravonHeritageManager().OnPillarReinforced();
    GetDravonDiary().LogQuestEvent(NameString("Q_Radio"), NameString("Q_Radio_Fixed"), true, 1);
    GetDravonDiary().LogCharacterEnterTrigger(NameString("Ivo"), NameString("Trg_Door"), true, 2);
    AddPoolVisit<DravonVisitEntry>("Tinker", true).m_state = DravonVisitEntry::kBegun;

    DravonSavedGameData save;
    save.FillFromGame();
    EXPECT_FALSE(save.m_visitSystemBuffer.IsEmpty());
    EXPECT_FALSE(save.m_diaryBuffer.IsEmpty());
    EXPECT_FALSE(save.m_globalStateBuffer.IsEmpty());
    EXPECT_FALSE(save.m_currentDateTimeBuffer.IsEmpty());
    EXPECT_FALSE(save.m_heritageManagerBuffer.IsEmpty());
    EXPECT_TRUE(save.m_spawnInShelterSystemBuffer.IsEmpty());
    EXPECT_TRUE(save.m_escaped);

    // Everything is cleared between the fill and the apply; otherwise the checks would pass on
    // values that were simply still there.
    state.Clear();
    GetDravonCurrentDateTime() = DravonCurrentDateTime();
    GetDravonHeritageManager().Clear();
    GetDravonDiary().Clear();
    GetDravonVisitsSystem().Clear();
    save.ApplyToGame();
    // The event was logged on day 7 and the restored day is 7 too, so no days have passed since
    // it.
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(NameString("Q_Radio"), NameString("Q_Radio_Fixed")), 0);
    ASSERT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>().Size(), 1);
    // The masked value is compared with 1, which holds only while the dweller flag is the lowest
    // bit.
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>()[0]->m_flags & DRAVON_DIARYFLAG_TYPE_DWELLER, 1u);
    ASSERT_EQ(diarytest::EntriesOf<DravonDiaryEntryCharacterEnterTrigger>().Size(), 1);
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryCharacterEnterTrigger>()[0]->m_triggerName, NameString("Trg_Door"));
    EXPECT_TRUE(diarytest::EntriesOf<DravonDiaryEntryCharacterEnterTrigger>()[0]->m_isDweller);
    EXPECT_EQ(state.GetCurrentDay(), 7u);
    EXPECT_TRUE(state.IsWinterEffects());
    ASSERT_EQ(state.GetUnlockedLocations().Size(), 1);
    EXPECT_EQ(state.GetUnlockedLocations()[0].m_location, NameString("Loc_Brewery"));
    EXPECT_TRUE(state.IsEscaped());
    EXPECT_EQ(GetDravonCurrentDateTime().m_dayOfWar, 7u);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_lengthInSeconds, 240.0f);
    EXPECT_EQ(GetDravonHeritageManager().GetHeritageState(NameString("Heirloom_Clock")), 2u);
    EXPECT_EQ(GetDravonHeritageManager().GetTotalReinforcedPillarsCount(), 1u);
    EXPECT_TRUE(m_log.Contains("[Saves] Loaded save before day 7"));
    const DravonVisitsSystem& visits = GetDravonVisitsSystem();
    ASSERT_EQ(visits.m_visits.Size(), 1);
    ASSERT_EQ(visits.m_activeVisits.Size(), 1);
    // The active list must point to the very object held in the visit list. A second copy with
    // equal values would let the two drift apart.
    EXPECT_EQ(visits.m_activeVisits[0], visits.m_visits[0].m_visit);
    EXPECT_EQ(visits.m_activeVisits[0]->m_state, DravonVisitEntry::kBegun);
}

TEST_F(GameProfileSavedGamesTest, FillAndApplyRunTheSystemsInTheirOwnOrders)
{
    ClearGameSystemCalls();
    DravonSavedGameData save;
    save.FillFromGame();
    EXPECT_EQ(
        SystemCalls("ToGameBuffer"),
        (std::vector<std::string>{"DravonDiary::SaveToGameBuffer", "DravonVisitsSystem::SaveToGameBuffer"}));

    // Empty buffers (the empty diary's) are skipped; the campaign state's
    // after-load step runs even without its buffer. The visits system always
    // keeps its form.
    save.m_globalStateBuffer.Free();
    // The call log is cleared before each step, so each expected list holds the calls of that step
    // alone.
    ClearGameSystemCalls();
    save.ApplyToGame();
    EXPECT_EQ(SystemCalls("Load"), (std::vector<std::string>{"DravonGlobalState::OnPostLoad",
                                                             "DravonVisitsSystem::LoadFromGameBuffer"}));

    // Buffers the systems cannot read are offered in the apply order and
    // refused; the diary keeps what it held.
    GetDravonDiary().LogQuestEvent(NameString("Q_Radio"), NameString("Q_Radio_Fixed"), true, 1);
    // One added element makes the empty diary buffer count as filled, so it is offered to the
    // diary, and it leaves the visits buffer with data beyond its saved form.
    save.m_diaryBuffer.Add(1);
    save.m_visitSystemBuffer.Add(1);
    ClearGameSystemCalls();
    save.ApplyToGame();
    EXPECT_EQ(SystemCalls("Load"), (std::vector<std::string>{"DravonGlobalState::OnPostLoad",
                                                             "DravonDiary::LoadFromGameBuffer",
                                                             "DravonVisitsSystem::LoadFromGameBuffer"}));
    EXPECT_TRUE(m_log.Contains("[Saves] The saved diary does not read whole: not applied"));
    EXPECT_EQ(diarytest::EntriesOf<DravonDiaryEntryQuest>().Size(), 1);
    EXPECT_TRUE(m_log.Contains("[Saves] The saved visits system does not read whole: not applied"));
}

TEST_F(GameProfileSavedGamesTest, ABufferThatDoesNotReadWholeLeavesItsSystemAsItWas)
{
    GetDravonGlobalState().SetCurrentDay(5);
    GetDravonCurrentDateTime().SetDayOfWar(5);
    DravonSavedGameData save;
    save.FillFromGame();
    // The two buffers are spoiled in opposite ways: the campaign state is one element short and
    // the calendar has one too many. Both have to be refused.
    save.m_globalStateBuffer.SetSize(save.m_globalStateBuffer.Size() - 1);
    save.m_currentDateTimeBuffer.Add(0);

    // The game moves on to day 9 after the save of day 5, so a partly applied buffer would show as
    // a changed day.
    GetDravonGlobalState().SetCurrentDay(9);
    GetDravonCurrentDateTime().SetDayOfWar(9);
    ClearGameSystemCalls();
    save.ApplyToGame();
    EXPECT_EQ(GetDravonGlobalState().GetCurrentDay(), 9u);
    EXPECT_EQ(GetDravonCurrentDateTime().m_dayOfWar, 9u);
    EXPECT_TRUE(m_log.Contains("[Saves] The saved campaign state does not read whole: not applied"));
    EXPECT_TRUE(m_log.Contains("[Saves] The saved calendar does not read whole: not applied"));
    // The after-load step still runs once when the campaign buffer is refused, just as it does
    // when that buffer is empty.
    EXPECT_EQ(SystemCalls("OnPostLoad").size(), 1u);
}

TEST_F(GameProfileSavedGamesTest, ASaveFromBeforeTheHeritageBufferLeavesTheHeritageAlone)
{
    // A version-3 saved game: every buffer empty, so the heritage buffer's
    // u32 count is one of the nine zero words after the level marker, and
    // leaving one out is the older form.
    DravonSavedGamesProfileData data;
    data.m_save.m_saves.Add(new DravonSavedGameData());
    data.m_save.m_saves[0]->m_victory = true;
    data.m_save.m_saves[0]->m_zk1AlternateVictory = true;
    data.m_save.m_saves[0]->m_finishedGame = true;
    std::string payload = RecordPayload(data);
    // The length is given because the marker contains zero bytes, at which a plain C string would
    // end.
    const std::string marker("\x0D\xD0\xAD\xDE\x04\x00\x00\x00", 8);
    const size_t at = payload.find(marker);
    ASSERT_NE(at, std::string::npos);
    // Nine words of four bytes make the 36 zero bytes. This guards the edit below: if the record
    // gains a field or a buffer is not empty, the test stops here and does not cut the wrong
    // bytes.
    ASSERT_EQ(payload.substr(at + 8, 36), std::string(36, '\0'));
    // Changes the version word from 4 to 3 through its low byte. Since all nine words are zero,
    // erasing the first gives the same bytes as erasing the heritage count itself.
    payload[at + 4] = 3;
    payload.erase(at + 8, 4);
    ASSERT_TRUE(PlaceFile("savedgames",
                          ProfileFileImage(0xEB63EEF9u,
                                           GetRTTIClassOf<DravonSavedGamesProfileData>()->GetLayoutMagic(), 1,
                                           payload)));
    // State 3 is set in the running game and is not part of the file, so finding it after the load
    // shows that the empty buffer was skipped and the heritage was not cleared.
    GetDravonHeritageManager().PutItemForTesting(NameString("Heirloom_Clock"), 3);
    Restart();
    const DravonSavedGameData* save = m_profile->GetSavedGame();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->m_heritageManagerBuffer.IsEmpty());
    EXPECT_TRUE(save->m_victory);
    EXPECT_TRUE(save->m_zk1AlternateVictory);
    EXPECT_TRUE(save->m_finishedGame);
    EXPECT_TRUE(m_profile->LoadSavedGame());
    EXPECT_EQ(GetDravonHeritageManager().GetHeritageState(NameString("Heirloom_Clock")), 3u);
}

TEST_F(GameProfileSavedGamesTest, AMorningSaveThatFailsOnTheDiskLeavesBothEarlierMorningsWhole)
{
    Morning(0);
    Morning(1);
    for (testsupport::FileFault fault : testsupport::kEveryFileFault)
    {
        SCOPED_TRACE(testsupport::DescribeFileFault(fault));
        // The count grows over the rounds, so it is read anew in each. It is compared with
        // greater-than because one morning stores several blobs and more than one may fail.
        const u32 failedBefore = m_profile->GetFailedSaveCount();
        {
            testsupport::ScopedFileFault failing(fault, 20);
            Morning(2);
        }
        EXPECT_GT(m_profile->GetFailedSaveCount(), failedBefore);
        ASSERT_TRUE(m_profile->RetrieveSavedGames(false));
        EXPECT_EQ(AppliedDay(), 1);
        // Each round ends with the previous save loaded, so the morning of a following round
        // starts in the state where it makes two stores. Both earlier mornings have to survive
        // that as well.
        ASSERT_TRUE(m_profile->RetrieveSavedGames(true));
        EXPECT_EQ(AppliedDay(), 0);
    }
    EXPECT_EQ(testsupport::LeftoverTemporaryFiles(ProjectFolder() + "/" + kProfileName), "");
}

TEST_F(GameProfileSavedGamesTest, ANewGameClearsTheSavesAndALoggedOutMorningStoresNothing)
{
    Morning(0);
    ASSERT_TRUE(m_profile->HasSavedGame());
    m_profile->StartNewGame();
    EXPECT_FALSE(m_profile->HasSavedGame());

    m_profile->DestroyFromScript();
    // A fresh profile that has not logged in takes the old one's place.
    m_profile = new DravonGamerProfile();
    const u32 before = GamerProfile::GetQueuedSaveCount();
    Morning(1);
    // Comparing the queue count shows that no save was even requested, which looking at the files
    // alone would not prove.
    EXPECT_EQ(GamerProfile::GetQueuedSaveCount(), before);
    EXPECT_FALSE(m_profile->HasSavedGame());
}
} // namespace
