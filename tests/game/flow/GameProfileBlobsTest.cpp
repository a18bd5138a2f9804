// The game profile's data files: names, tags and stamps, login, and what
// each failed read resets.
#include "GameProfileTestSupport.h"

#include <vector>

namespace
{
using namespace gameprofiletest;
using testsupport::FileExists;

NameString BlobsTestName(const char* text)
{
    return NameString(text);
}

// One saved game marked as won plus a timeline name. The name tells which file a read took, and
// the flag shows that the entry itself came back and not just an empty list.
DravonSavedGamesProfileData BlobsTestSavedGames(const char* timeline)
{
    DravonSavedGamesProfileData data;
    data.m_save.m_saves.Add(new DravonSavedGameData());
    data.m_save.m_saves[0]->m_victory = true;
    data.m_save.m_lastTimelineName = BlobsTestName(timeline);
    return data;
}

TEST(GameProfileBlobTable, NamesTagsAndTheModeSwitch)
{
    struct Row
    {
        DravonProfileBlob blob;
        const char* name;
        u32 tag;
    };
    // The history and the log share the tag 0xBCEB100D, so a tag check alone cannot tell one of
    // those files from the other.
    const Row rows[] = {
        {DravonProfileBlob::SavedGames, "savedgames", 0xEB63EEF9u},
        {DravonProfileBlob::StoriesSavedGames, "storiessavedgames", 0xBABEFACEu},
        {DravonProfileBlob::GameHistory, "gamehistory", 0xBCEB100Du},
        {DravonProfileBlob::GameLog, "gamelog", 0xBCEB100Du},
        {DravonProfileBlob::Achievements, "achievements", 0xBCEB111Du},
    };
    for (const Row& row : rows)
    {
        EXPECT_STREQ(GetDravonProfileBlobName(row.blob), row.name);
        EXPECT_EQ(GetDravonProfileBlobTag(row.blob), row.tag) << row.name;
    }
    // The stories mode is global state, so it is reset before the first check, which expects the
    // classic blob, and again at the end so that later tests do not start in stories mode.
    ResetProfileBlobState();
    EXPECT_EQ(GetDravonSavedGamesBlob(), DravonProfileBlob::SavedGames);
    SetDravonStoriesMode(true);
    EXPECT_EQ(GetDravonSavedGamesBlob(), DravonProfileBlob::StoriesSavedGames);
    ResetProfileBlobState();
}

TEST_F(GameProfileTest, TheClassIsKnownToScriptsUnderTheEngineName)
{
    EXPECT_STREQ(m_profile->GetLuaClassName(), "VCDravonGamerProfile");
}

// Follows the stamps through two stores. The first writes stamp 1 to each blob's main file; the
// second, for the log alone, goes to the .alt twin with stamp 2. The restart then has to pick the
// newer of the two log files.
TEST_F(GameProfileTest, StoresWriteEachBlobWithItsTagAndTheNextStampAndAReadTakesTheStamp)
{
    // Nothing is on disk yet, so the saved games read fails and resets its record, but the login
    // still succeeds.
    ASSERT_TRUE(m_profile->LogIn(kProfileName, 0));
    EXPECT_TRUE(m_log.Contains("[Saves] RetrieveSavedGames with loadPrevSave=false, storiesMode=false"));
    EXPECT_TRUE(m_log.Contains("[Saves] Failure reading save file - resetting save data"));

    m_profile->GetGameLog().m_playthroughs.Grow(1, true);
    m_profile->GetGameLog().m_playthroughs[0].m_scenarioName = BlobsTestName("Frostbound");
    m_profile->GetSavedGames().m_save.m_lastTimelineName = BlobsTestName("Tl_Siege");
    EXPECT_TRUE(m_profile->StoreAllProfileData(false));
    EXPECT_TRUE(m_profile->StoreGameLog());
    // Stores can still be pending when they return, so the disk is looked at only after the wait.
    GamerProfile::WaitForPendingSaves();
    EXPECT_TRUE(m_log.Contains("[Saves] StoreSavedGames with usePrevSave=false, storiesMode=false"));

    struct Written
    {
        const char* name;
        u32 tag;
        u32 mainStamp;
        u32 twinStamp;
    };
    // A twin stamp of 0 stands for a twin that was not written. The log alone has one, because it
    // was stored twice.
    const Written written[] = {
        {"savedgames", 0xEB63EEF9u, 1, 0},
        {"gamehistory", 0xBCEB100Du, 1, 0},
        {"gamelog", 0xBCEB100Du, 1, 2},
        {"achievements", 0xBCEB111Du, 1, 0},
    };
    for (const Written& file : written)
    {
        EXPECT_EQ(TagOnDisk(file.name), file.tag) << file.name;
        EXPECT_EQ(StampOnDisk(file.name), file.mainStamp) << file.name;
        EXPECT_EQ(StampOnDisk(std::string(file.name) + ".alt"), file.twinStamp) << file.name;
    }
    EXPECT_FALSE(FileExists(HostPath("storiessavedgames")));
    EXPECT_EQ(Stamp(DravonProfileBlob::GameLog), 2u);

    // The restarted profile takes its stamps from disk: 2 for the log, whose twin is newer, and 1
    // for the saved games, whose main file is the single copy.
    Restart();
    EXPECT_EQ(Stamp(DravonProfileBlob::GameLog), 2u);
    EXPECT_EQ(Stamp(DravonProfileBlob::SavedGames), 1u);
    ASSERT_EQ(m_profile->GetGameLog().m_playthroughs.Size(), 1);
    EXPECT_EQ(m_profile->GetGameLog().m_playthroughs[0].m_scenarioName, BlobsTestName("Frostbound"));
    EXPECT_EQ(m_profile->GetLastTimelineName(), BlobsTestName("Tl_Siege"));
}

TEST_F(GameProfileTest, StoriesModeReadsAndWritesTheOtherSavedGamesBlob)
{
    ASSERT_TRUE(PlaceRecord("savedgames", 0xEB63EEF9u, 1, BlobsTestSavedGames("Tl_Classic")));
    ASSERT_TRUE(PlaceRecord("storiessavedgames", 0xBABEFACEu, 1, BlobsTestSavedGames("ZK_Story2")));
    // The classic file's bytes are kept so that the stories store can be shown to leave that file
    // untouched, not merely readable.
    const std::string classicBefore = testsupport::ReadFileBytes(HostPath("savedgames"));

    SetDravonStoriesMode(true);
    ASSERT_TRUE(m_profile->LogIn(kProfileName, 0));
    EXPECT_TRUE(m_log.Contains("[Saves] RetrieveSavedGames with loadPrevSave=false, storiesMode=true"));
    EXPECT_EQ(m_profile->GetLastTimelineName(), BlobsTestName("ZK_Story2"));
    EXPECT_TRUE(m_profile->StoreSavedGames(false));
    GamerProfile::WaitForPendingSaves();
    EXPECT_TRUE(m_log.Contains("[Saves] StoreSavedGames with usePrevSave=false, storiesMode=true"));
    // The placed stories file has stamp 1, so the store takes stamp 2 and goes to the other twin.
    EXPECT_EQ(StampOnDisk("storiessavedgames.alt"), 2u);
    EXPECT_EQ(testsupport::ReadFileBytes(HostPath("savedgames")), classicBefore);
    EXPECT_FALSE(FileExists(HostPath("savedgames.alt")));

    // The mode selects the blob that the next read uses. The same logged-in profile therefore
    // moves from the stories timeline to the classic one by reading again, without a new login.
    SetDravonStoriesMode(false);
    EXPECT_TRUE(m_profile->RetrieveSavedGames(false));
    EXPECT_EQ(m_profile->GetLastTimelineName(), BlobsTestName("Tl_Classic"));
    ASSERT_NE(m_profile->GetSavedGame(), nullptr);
    EXPECT_TRUE(m_profile->GetSavedGame()->m_victory);
}

TEST_F(GameProfileTest, AFileCarryingAnotherBlobsTagIsRefused)
{
    DravonGameHistoryProfileData history;
    // A count of 7 and one entry differ from the reset values, so a history accepted by mistake
    // would show in the checks below.
    history.m_relevantGamesCount = 7;
    history.m_gameInfoHistory.Add(DravonGameSetupInfo());
    history.m_gameInfoHistory[0].m_timelineName = BlobsTestName("Tl_Siege");
    // The achievements' tag on the history's name; the log's file is the
    // history's twin in all but the name, which is what tells them apart.
    ASSERT_TRUE(PlaceRecord("gamehistory", 0xBCEB111Du, 1, history));
    ASSERT_TRUE(PlaceRecord("gamelog", 0xBCEB100Du, 1, history));

    // Refused files do not fail the login; their records are just left reset.
    ASSERT_TRUE(m_profile->LogIn(kProfileName, 0));
    EXPECT_EQ(m_profile->GetGameHistory().m_relevantGamesCount, 0);
    EXPECT_TRUE(m_profile->GetGameHistory().m_gameInfoHistory.IsEmpty());
    // The history's payload does not make a game log.
    EXPECT_TRUE(m_profile->GetGameLog().m_playthroughs.IsEmpty());
}

// With bit zero set in the second argument, LogIn succeeds but skips the reads. Both placed files
// are intact, so the empty records below come from the skipped reads and not from refused files.
TEST_F(GameProfileTest, ALoginWithBitZeroReadsNothing)
{
    ASSERT_TRUE(PlaceRecord("savedgames", 0xEB63EEF9u, 1, BlobsTestSavedGames("Tl_Classic")));
    DravonAchievementProfileData progress;
    progress.m_radioUsageCounter = 2;
    ASSERT_TRUE(PlaceRecord("achievements", 0xBCEB111Du, 1, progress));

    ASSERT_TRUE(m_profile->LogIn(kProfileName, 1));
    EXPECT_FALSE(m_log.Contains("[Saves] RetrieveSavedGames"));
    EXPECT_FALSE(m_profile->HasSavedGame());
    EXPECT_EQ(m_profile->GetAchievementProgress().m_radioUsageCounter, 0u);
    EXPECT_TRUE(m_profile->IsLoggedIn());
    // A profile that is already logged in refuses another login, even with different flags.
    EXPECT_FALSE(m_profile->LogIn(kProfileName, 0));
}

TEST_F(GameProfileTest, ALoggedOutProfileStoresNothingAndAnswersNone)
{
    EXPECT_FALSE(m_profile->StoreSavedGames(false));
    EXPECT_FALSE(m_profile->StoreGameHistory());
    EXPECT_FALSE(m_profile->StoreGameLog());
    EXPECT_FALSE(m_profile->StoreAchievements());
    // StoreAllProfileData answers true here although nothing is stored, unlike the single stores
    // above. Its result is no proof that files were written.
    EXPECT_TRUE(m_profile->StoreAllProfileData(false));
    EXPECT_FALSE(m_profile->RetrieveSavedGames(false));
    // These three calls are made for their side effects, which must not happen while logged out:
    // no profile folder, no stamp raised and no line in the log, as checked below.
    m_profile->RetrieveProfileData();
    m_profile->SaveBeforeDay(0);
    m_profile->SaveCurrentGame();
    GamerProfile::WaitForPendingSaves();
    EXPECT_FALSE(std::filesystem::exists(ProjectFolder() + "/" + kProfileName));
    for (u32 i = 0; i < kDravonProfileBlobCount; ++i)
    {
        EXPECT_EQ(Stamp(static_cast<DravonProfileBlob>(i)), 0u);
    }
    EXPECT_FALSE(m_log.Contains("[Saves]"));
    EXPECT_FALSE(m_profile->LoadSavedGame());
    EXPECT_EQ(m_profile->GetSavedGame(), nullptr);
    EXPECT_TRUE(m_profile->GetLastTimelineName().IsEmpty());
}

// How a blob file on disk is spoiled.
enum class BlobDamage
{
    Missing,
    WrongTag,
    BadCrc,
    Truncated,    // passes its CRC; the payload ends inside the record
    TrailingData, // passes its CRC; bytes follow the record
};

// Builds the file image for one kind of damage. An empty result means that no file is to be
// written. The other images carry stamp 9 and the right layout, so the chosen damage is the one
// thing wrong with them.
std::string SpoiledBlobImage(BlobDamage damage, u32 tag, u32 layout, const std::string& payload)
{
    switch (damage)
    {
    case BlobDamage::Missing:
        return std::string();
    case BlobDamage::WrongTag:
        // Flipping the lowest bit gives a tag that differs from the expected one whatever it was,
        // for example 0xEB63EEF8 in place of 0xEB63EEF9.
        return ProfileFileImage(tag ^ 0x1u, layout, 9, payload);
    case BlobDamage::BadCrc:
    {
        std::string image = ProfileFileImage(tag, layout, 9, payload);
        // The byte is changed after the image is built, so the stored checksum no longer fits. XOR
        // with a nonzero value changes any byte.
        image[image.size() - 1] = static_cast<char>(image[image.size() - 1] ^ 0x5A);
        return image;
    }
    case BlobDamage::Truncated:
        // The payload is cut before the image is built, so the checksum covers the shortened bytes
        // and the damage shows up only when the record is read. This needs a payload of at least
        // one byte.
        return ProfileFileImage(tag, layout, 9, payload.substr(0, payload.size() - 1));
    case BlobDamage::TrailingData:
        return ProfileFileImage(tag, layout, 9, payload + std::string("\x01\x02\x03", 3));
    }
    return std::string();
}

// One record, filled, with what its reset must leave.
struct BlobResetCase
{
    const char* fileName;
    u32 tag;
    // Holding the payload as bytes lets four different record types share one array and one loop.
    std::string payload;
    u32 layout;
};

class GameProfileFailedReadTest : public GameProfileTest
{
protected:
    // Writes every blob intact, filled, then spoils `spoiled`.
    void PlaceAllBut(const char* spoiled, BlobDamage damage)
    {
        // The values set here differ from those a reset leaves; otherwise a reset record would
        // pass for an intact one. That is why the graffiti flag is set to false, since its reset
        // value is true.
        DravonSavedGamesProfileData saves = BlobsTestSavedGames("Tl_Siege");
        DravonGameHistoryProfileData history;
        history.m_relevantGamesCount = 4;
        history.m_anniversaryInfo = true;
        history.m_seenSequelPanel = 2;
        history.m_gameInfoHistory.Add(DravonGameSetupInfo());
        DravonGameLogProfileData log;
        log.m_playthroughs.Grow(1, true);
        DravonAchievementProfileData progress;
        progress.m_radioUsageCounter = 3;
        progress.m_newArdenhallGraffiti = false;
        const BlobResetCase cases[] = {
            {"savedgames", 0xEB63EEF9u, RecordPayload(saves),
             GetRTTIClassOf<DravonSavedGamesProfileData>()->GetLayoutMagic()},
            {"gamehistory", 0xBCEB100Du, RecordPayload(history),
             GetRTTIClassOf<DravonGameHistoryProfileData>()->GetLayoutMagic()},
            {"gamelog", 0xBCEB100Du, RecordPayload(log),
             GetRTTIClassOf<DravonGameLogProfileData>()->GetLayoutMagic()},
            {"achievements", 0xBCEB111Du, RecordPayload(progress),
             GetRTTIClassOf<DravonAchievementProfileData>()->GetLayoutMagic()},
        };
        for (const BlobResetCase& c : cases)
        {
            // The name is turned into a std::string so that the text is compared and not two
            // pointers. A name that matches no blob, such as "none", leaves all four files intact.
            const bool spoil = std::string(c.fileName) == spoiled;
            const std::string image = spoil ? SpoiledBlobImage(damage, c.tag, c.layout, c.payload)
                                            : ProfileFileImage(c.tag, c.layout, 9, c.payload);
            if (!image.empty())
            {
                // A failed ASSERT in this helper ends the helper and not the test that called it,
                // so the test goes on with the files placed so far.
                ASSERT_TRUE(PlaceFile(c.fileName, image));
            }
        }
    }

    bool SavedGamesIntact() const
    {
        return m_profile->HasSavedGame() && m_profile->GetLastTimelineName() == NameString("Tl_Siege");
    }
    // The test values must match those in PlaceAllBut. A single field that differs makes the
    // answer false, so false alone does not prove a full reset.
    bool HistoryIntact() const
    {
        const DravonGameHistoryProfileData& history = m_profile->GetGameHistory();
        return history.m_relevantGamesCount == 4 && history.m_gameInfoHistory.Size() == 1 &&
               history.m_anniversaryInfo && history.m_seenSequelPanel == 2;
    }
    bool LogIntact() const { return m_profile->GetGameLog().m_playthroughs.Size() == 1; }
    bool ProgressIntact() const
    {
        return m_profile->GetAchievementProgress().m_radioUsageCounter == 3 &&
               !m_profile->GetAchievementProgress().m_newArdenhallGraffiti;
    }
};

// Runs four blobs against five kinds of damage, twenty rounds in all. In each round the spoiled
// record must be reset while the other three keep their values.
TEST_F(GameProfileFailedReadTest, EachFailedReadResetsOnlyItsOwnRecord)
{
    const BlobDamage damages[] = {BlobDamage::Missing, BlobDamage::WrongTag, BlobDamage::BadCrc,
                                  BlobDamage::Truncated, BlobDamage::TrailingData};
    const char* blobs[] = {"savedgames", "gamehistory", "gamelog", "achievements"};
    for (const char* blob : blobs)
    {
        for (BlobDamage damage : damages)
        {
            SCOPED_TRACE(std::string(blob) + " damage " + std::to_string(static_cast<int>(damage)));
            // Each round starts from an empty folder. Without this, the Missing round for the
            // history would find the intact history file written during the saved games rounds and
            // read it.
            std::filesystem::remove_all(ProjectFolder() + "/" + kProfileName);
            PlaceAllBut(blob, damage);
            Restart();
            const std::string spoiled = blob;
            // Each check expects true exactly when its blob is not the spoiled one, so a reset
            // that reaches into a neighbouring record fails here too.
            EXPECT_EQ(SavedGamesIntact(), spoiled != "savedgames");
            EXPECT_EQ(HistoryIntact(), spoiled != "gamehistory");
            EXPECT_EQ(LogIntact(), spoiled != "gamelog");
            EXPECT_EQ(ProgressIntact(), spoiled != "achievements");
            // The checks above only show that the record changed; the blocks from here on pin down
            // the values that the reset leaves.
            if (spoiled == "savedgames")
            {
                EXPECT_FALSE(m_profile->HasSavedGame());
                EXPECT_FALSE(m_profile->LoadSavedGame());
            }
            if (spoiled == "gamehistory")
            {
                EXPECT_EQ(m_profile->GetGameHistory().m_relevantGamesCount, 0);
                EXPECT_TRUE(m_profile->GetGameHistory().m_gameInfoHistory.IsEmpty());
            }
            if (spoiled == "achievements")
            {
                EXPECT_EQ(m_profile->GetAchievementProgress().m_radioUsageCounter, 0u);
                EXPECT_TRUE(m_profile->GetAchievementProgress().m_newArdenhallGraffiti);
            }
        }
    }
}

TEST_F(GameProfileFailedReadTest, AFailedHistoryReadKeepsTheAnniversaryAndSequelValuesInMemory)
{
    PlaceAllBut("none", BlobDamage::Missing);
    Restart();
    ASSERT_TRUE(HistoryIntact());
    // There is no .alt twin beside this file, so removing it leaves nothing to read, and the next
    // read of the history fails.
    std::filesystem::remove(HostPath("gamehistory"));
    // The same profile object reads again, so its values from the first read are still in memory.
    // The count drops from 4 to 0 and the list is emptied, but the anniversary flag and the sequel
    // panel value of 2 stay.
    m_profile->RetrieveProfileData();
    const DravonGameHistoryProfileData& history = m_profile->GetGameHistory();
    EXPECT_EQ(history.m_relevantGamesCount, 0);
    EXPECT_TRUE(history.m_gameInfoHistory.IsEmpty());
    EXPECT_TRUE(history.m_anniversaryInfo);
    EXPECT_EQ(history.m_seenSequelPanel, 2u);
    // The next history store writes the emptied history.
    EXPECT_TRUE(m_profile->StoreGameHistory());
    Restart();
    EXPECT_EQ(m_profile->GetGameHistory().m_relevantGamesCount, 0);
    EXPECT_TRUE(m_profile->GetGameHistory().m_gameInfoHistory.IsEmpty());
}

TEST_F(GameProfileFailedReadTest, AnIntactFileWhosePayloadIsRefusedDoesNotWinTheNextRead)
{
    // The newest copy passes its CRC but does not read whole; the older one
    // is good. The refused read resets the log, and the log stored after it
    // must be what a later start reads, not the refused copy again.
    PlaceAllBut("gamelog", BlobDamage::Truncated);
    DravonGameLogProfileData older;
    ASSERT_TRUE(PlaceRecord("gamelog.alt", 0xBCEB100Du, 4, older));
    Restart();
    EXPECT_TRUE(m_log.Contains("Profile data gamelog does not read whole: not used"));
    // The counter stays at the refused copy's 9 and does not fall back to the older twin's 4.
    // Falling back would give the next store stamp 5, and a later start would again prefer the
    // refused file with 9.
    EXPECT_EQ(Stamp(DravonProfileBlob::GameLog), 9u);
    // Two playthroughs tell the new log from both files on disk, since the older twin has none and
    // the refused copy was built from a log with one.
    m_profile->GetGameLog().m_playthroughs.Grow(1, true);
    m_profile->GetGameLog().m_playthroughs.Grow(1, true);
    ASSERT_TRUE(m_profile->StoreGameLog());
    GamerProfile::WaitForPendingSaves();
    // The new log replaces the older twin as stamp 10 and so outranks the refused copy, which
    // stays in the main file.
    EXPECT_EQ(StampOnDisk("gamelog.alt"), 10u);
    Restart();
    EXPECT_EQ(m_profile->GetGameLog().m_playthroughs.Size(), 2);
}

TEST_F(GameProfileTest, APreviousSaveReadNeedsBothTwins)
{
    ASSERT_TRUE(PlaceRecord("savedgames", 0xEB63EEF9u, 3, BlobsTestSavedGames("Tl_Siege")));
    ASSERT_TRUE(m_profile->LogIn(kProfileName, 0));
    ASSERT_TRUE(m_profile->HasSavedGame());
    // There is one twin, so there is no previous save to go back to. The failed read also drops
    // the saved game that the login had loaded, so a caller cannot carry on with the old one.
    EXPECT_FALSE(m_profile->RetrieveSavedGames(true));
    EXPECT_TRUE(m_log.Contains("[Saves] RetrieveSavedGames with loadPrevSave=true, storiesMode=false"));
    EXPECT_FALSE(m_profile->HasSavedGame());
    EXPECT_FALSE(m_profile->IsPreviousSaveLoaded());
}
} // namespace

#include "game/script/GameScriptPackage.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"

namespace
{
// OnInit calls PrintGameHistory before it records itself. A Lua error in that call would end the
// function early, so finding "OnInit" in the list also shows that the method can be called from a
// script.
constexpr const char* kProfileHooksScript = R"(
heard = {}
function VCDravonGamerProfile:OnInit()
  self:PrintGameHistory()
  table.insert(heard, "OnInit")
end
function VCDravonGamerProfile:OnRelease()
  table.insert(heard, "OnRelease")
end
)";

std::string ProfileHooksHeard()
{
    if (!g_luaWrapper.ExecuteString("return table.concat(heard, ', ')", 1))
        return "<error>";
    // The text is copied before the pop, because Lua may free a string once it has left the stack.
    std::string text = g_luaWrapper.ToString(-1) != nullptr ? g_luaWrapper.ToString(-1) : "<nil>";
    g_luaWrapper.Pop(1);
    return text;
}

TEST_F(GameProfileTest, TheScriptClassHearsTheLoginAndTheRelease)
{
    // The installed call interface is shared by the whole process, so the earlier one is kept and
    // put back at the end.
    ScriptCallInterface* previousCalls = ScriptCallInterface::GetInstalled();
    ScriptCallInterface::Install(&GetLuaScriptCalls());
    ASSERT_TRUE(g_luaWrapper.Init());
    // The package has to be open before the hook script runs: the script adds functions to the
    // VCDravonGamerProfile table, and indexing a nil global is a Lua error.
    OpenGameScriptPackage(g_luaWrapper.GetState());
    ASSERT_TRUE(g_luaWrapper.ExecuteString(kProfileHooksScript));

    // Bit zero keeps the blob reads out of this test; OnInit is still called.
    ASSERT_TRUE(m_profile->LogIn(kProfileName, 1));
    EXPECT_EQ(ProfileHooksHeard(), "OnInit");
    m_profile->DestroyFromScript();
    // The object is given up by the call above, so the pointer is dropped and cannot be used
    // again.
    m_profile = nullptr;
    EXPECT_EQ(ProfileHooksHeard(), "OnInit, OnRelease");

    // Lua is closed after the release, since OnRelease still needs a live state to run in.
    g_luaWrapper.Close();
    ScriptCallInterface::Install(previousCalls);
}
} // namespace
