// The closing panel's sequence of end screens on the game clock: the seven
// seconds of the summary, the episodes' retry question, the end log, the
// heritage log of a heritage timeline, the character summary and the way
// back to the menu scene, with the sound-group calls of each step.
#include "game/ui/EndScreensFixture.h"

#include "game/flow/profile/DravonGamerProfile.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "game/ui/panels/DravonUIMessageBox.h"

#include <filesystem>

using namespace endscreens;

namespace
{
const char* const kBoxLine = "[DravonUIPanelTheEnd] Stories continue message box";
const char* const kEndLogLine = "[DravonUIPanelTheEnd] Opening EndLog panel";
const char* const kHeritageLine = "[DravonUIPanelTheEnd] Opening HeritageLog panel";
const char* const kSummaryLine = "[DravonUIPanelTheEnd] Opening EndLog character summary panel";
const char* const kDoneLine = "[DravonUIPanelTheEnd] Closing, nothing to do here";

struct SequenceCase
{
    const char* name;
    const char* timeline;
    bool stories;
    bool victory;
    std::vector<std::string> lines;
    // The end music of the diary log.
    const char* music;
};
} // namespace

class TheEndSequence : public EndScreens
{
protected:
    // The sample's music entries, so that the player knows the end music.
    void SetUp() override
    {
        EndScreens::SetUp();
        ASSERT_TRUE(GetDravonSoundParams().Load());
    }
    void TearDown() override
    {
        GetDravonSoundGroupPlayer().Clear();
        GetDravonSoundParams().Reset();
        EndScreens::TearDown();
    }
    // The summary's seven seconds: nothing opens while they last, and the
    // step after them opens `expected`.
    void PassTheSummary(const char* expected)
    {
        Run(DravonUIPanelTheEnd::kShowSeconds);
        EXPECT_EQ(Active(), DravonGameStateEnding::kTheEndPanel) << "not before more than seven seconds";
        Tick();
        EXPECT_EQ(Active(), expected);
    }
    // The end log in diary mode until it closes itself, then its summary
    // mode until it is closed after the lock.
    void WatchTheEndLog(bool heritage)
    {
        ASSERT_EQ(Active(), DravonUIPanelTheEnd::kEndLogPanel);
        ASSERT_NE(EndLog(), nullptr);
        EXPECT_TRUE(EndLog()->IsDiaryMode());
        ASSERT_TRUE(RunUntilActive(DravonGameStateEnding::kTheEndPanel)) << "the scroll ends by itself";
        Tick();
        if (heritage)
        {
            // The test war's heritage log has no keepsakes to tell of: it
            // closes itself at its opening, and "TheEnd" goes on.
            EXPECT_NE(Screen().GetPanelController(DravonUIPanelTheEnd::kHeritageLogPanel), nullptr);
            ASSERT_TRUE(RunUntilActive(DravonGameStateEnding::kTheEndPanel));
            Tick();
        }
        ASSERT_EQ(Active(), DravonUIPanelTheEnd::kEndLogPanel);
        EXPECT_FALSE(EndLog()->IsDiaryMode());
        Run(10.0f);
        EXPECT_EQ(Active(), DravonUIPanelTheEnd::kEndLogPanel) << "the summary waits for the player";
        Click(DravonUIPanelEndLog::kOkButton);
        ASSERT_TRUE(RunUntilActive(DravonGameStateEnding::kTheEndPanel, 1.0f));
        Tick();
    }
};

TEST_F(TheEndSequence, EachRunEndsThroughItsScreensToTheMenuScene)
{
    const std::vector<SequenceCase> cases = {
        {"classic defeat", kPlainWar, false, false, {kEndLogLine, kSummaryLine, kDoneLine}, "EndLog"},
        {"victory", kPlainWar, false, true, {kEndLogLine, kSummaryLine, kDoneLine}, "EndLogPositive"},
        {"heritage timeline",
         kHeritageWar,
         false,
         false,
         {kEndLogLine, kHeritageLine, kSummaryLine, kDoneLine},
         "EndLog"},
        {"episode won", kPlainWar, true, true, {kEndLogLine, kSummaryLine, kDoneLine}, "EndLogPositive"},
    };
    for (const SequenceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(c.timeline));
        SetDravonStoriesMode(c.stories);
        GetDravonGlobalState().SetVictory(c.victory);
        // A request no step makes: an earlier case's cannot pass for this one's.
        GetGame().SwitchScene("EndScreensNoSwitch", 0);
        LogCapture log;
        m_ending->OnStart();
        ASSERT_EQ(Active(), DravonGameStateEnding::kTheEndPanel);
        EXPECT_EQ(SoundCalls(), (std::vector<std::string>{"StopMusic"})) << "the run's music fades out";
        ClearGameSystemCalls();

        PassTheSummary(DravonUIPanelTheEnd::kEndLogPanel);
        EXPECT_EQ(SoundCalls(), (std::vector<std::string>{"PlayMusic", "SwitchToRadio"}));
        EXPECT_EQ(GetDravonSoundGroupPlayer().GetCurrentMusic(), NameString(c.music));
        WatchTheEndLog(std::strcmp(c.timeline, kHeritageWar) == 0);

        EXPECT_STREQ(GetGame().GetRequestedSceneName(), kMenuScene);
        EXPECT_EQ(GetGame().GetRequestedSceneFlags(), 0u);
        EXPECT_EQ(GetGame().GetRequestedSceneVariant(), 255u) << "no variant";
        EXPECT_EQ(StepLines(log), c.lines);
        const std::vector<std::string> calls = SoundCalls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[calls.size() - 2], "StopMusic");
        EXPECT_EQ(calls.back(), "SwitchToRadio");

        // Nothing is left to do: the panel asks for the menu scene once.
        ClearGameSystemCalls();
        Run(1.0f);
        EXPECT_TRUE(SoundCalls().empty());
        EXPECT_EQ(StepLines(log).size(), c.lines.size());
    }
}

TEST_F(TheEndSequence, AnEpisodeLostAsksOnceToRetryAndYesContinuesFromTheSave)
{
    // A player whose saved games the retry re-reads.
    const std::string project = m_home.Path() + "/project";
    std::filesystem::create_directories(project);
    ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + project).c_str()));
    struct ProfilesClosed
    {
        ~ProfilesClosed() { GetDravonGameDelegate().CloseProfileList(); }
    } closed;
    ASSERT_TRUE(GetDravonGameDelegate().AddProfile("EndScreensPlayer"));
    // Bit 0: no files read at the log-in.
    ASSERT_TRUE(GetDravonGameDelegate().LogIn("EndScreensPlayer", 1));
    ASSERT_NE(GetLoggedInDravonProfile(), nullptr);
    for (const bool yes : {true, false})
    {
        SCOPED_TRACE(yes ? "yes" : "no");
        Restart();
        SetDravonStoriesMode(true);
        GetDravonGlobalState().SetTownName(NameString("EndScreensHome"));
        LogCapture log;
        m_ending->OnStart();
        PassTheSummary(DravonUIPanelTheEnd::kMessageBoxPanel);
        EXPECT_TRUE(TheEnd().IsContinueBoxShown());
        EXPECT_FALSE(TheEnd().IsEndLogOpened()) << "nothing else that tick";
        EXPECT_EQ(StepLines(log), (std::vector<std::string>{kBoxLine}));

        Click(yes ? DravonUIMessageBox::kYesButton : DravonUIMessageBox::kNoButton);
        ASSERT_TRUE(RunUntilActive(DravonGameStateEnding::kTheEndPanel, 5.0f)) << Active();
        if (yes)
        {
            const PendingClose& pending = GetPendingClose();
            EXPECT_TRUE(pending.Pending);
            EXPECT_TRUE(pending.SwitchScene);
            EXPECT_STREQ(pending.SceneName.c_str(), "EndScreensHome") << "the run continues at home";
            EXPECT_EQ(log.Count("[Saves] RetrieveSavedGames with loadPrevSave=true, storiesMode=true"), 1)
                << "from the save before the end: " << log.All();
            Tick();
            EXPECT_NE(Active(), DravonGameStateEnding::kTheEndPanel) << "the panel closed for the run";
            EXPECT_FALSE(TheEnd().IsEndLogOpened());
            continue;
        }
        Tick();
        EXPECT_EQ(Active(), DravonUIPanelTheEnd::kEndLogPanel) << "no: the end screens go on";
        EXPECT_EQ(log.Count("[Saves] RetrieveSavedGames"), 0) << "no: the saved games stay as they are";
        EXPECT_EQ(StepLines(log), (std::vector<std::string>{kBoxLine, kEndLogLine})) << "asked only once";
    }
}
