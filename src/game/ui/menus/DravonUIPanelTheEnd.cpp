/*
 * Runs the sequence that follows a finished run, one step per call of Update once the summary has
 * had its time. Open fills the summary and stores the game time that Update measures from. Update
 * then asks the retry question if it applies, and otherwise lets OpenNextScreen open the next end
 * screen or leave for the menu scene. Progress lives in one flag per step, cleared by Bind, so the
 * sequence resumes where it stopped whenever the panel is updated again.
 */
#include "game/ui/menus/DravonUIPanelTheEnd.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/menus/DravonUIPanelEndLogParams.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/PendingClose.h"

namespace DravonUIPanelTheEndFile
{
// The retry question's buttons and its "yes".
constexpr u32 kYesNoMode = 1;
constexpr i64 kYes = 1;

// The end screens hide this panel while they show.
constexpr bool kHideTheEnd = true;

// The text goes through "%s" so that a percent sign in it is printed rather than read as a format.
void LogStep(const char* line)
{
    GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "%s", line);
}
} // namespace DravonUIPanelTheEndFile

DravonUIPanelTheEnd::DravonUIPanelTheEnd()
{
    SetBackCallback(nullptr);
}

void DravonUIPanelTheEnd::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    // Set again after the base Bind, so the null callback stands whatever the base did with it.
    SetBackCallback(nullptr);
    m_continueBoxShown = false;
    m_heritageLogOpened = false;
    m_endLogOpened = false;
    m_characterSummaryOpened = false;
    m_leftForMenu = false;
}

// The summary is filled before the base Open, so that PlayOpenSound finds this run's lines in
// m_summaryTexts and not those of an earlier one.
void DravonUIPanelTheEnd::Open(DravonUIPanelParams* params)
{
    FillSummary();
    DravonUIPanelController::Open(params);
    m_openTime = GetGame().GetGameTimer().GetGameTime().Ticks();
    GetDravonSoundGroupPlayer().StopMusic(kMusicFadeSeconds);
}

void DravonUIPanelTheEnd::Update()
{
    using namespace DravonUIPanelTheEndFile;
    const Time shown = GetGame().GetGameTimer().GetGameTime() - Time(m_openTime);
    // A close already under way (the retry chose to continue the run) takes
    // no further step: the end screens would open over the scene switch.
    if (!(Time::ToSeconds(shown) > kShowSeconds) || GetPendingClose().Pending)
    {
        DravonUIPanelController::Update();
        return;
    }
    if (GetDravonGlobalState().IsStoriesMode() && !GetDravonGlobalState().IsVictory() && !m_continueBoxShown)
    {
        LogStep("[DravonUIPanelTheEnd] Stories continue message box");
        DravonUIMessageBoxParams question;
        question.m_mode = kYesNoMode;
        question.m_mainText = NameString(kRetryQuestion);
        question.CompletionTarget = this;
        question.CompletionCallback = &DravonUIPanelTheEnd::OnRetryAnswer;
        // Marked before the box opens, so a later Update cannot ask twice. If the answer is not
        // yes, this flag is what lets the sequence move on to OpenNextScreen.
        m_continueBoxShown = true;
        OpenPanel(kMessageBoxPanel, &question);
        return;
    }
    if (!OpenNextScreen())
        return;
    GetDravonSoundGroupPlayer().SwitchToRadio();
    DravonUIPanelController::Update();
}

// Takes the first step whose flag is still clear, setting the flag before the panel opens. On a
// timeline without heritage data, the first call opens the diary, the second the character
// summary, and the third leaves for the menu and returns false. The diary and the summary are the
// same "EndLog" panel, told apart by DiaryMode.
bool DravonUIPanelTheEnd::OpenNextScreen()
{
    using namespace DravonUIPanelTheEndFile;
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    if (!m_endLogOpened)
    {
        LogStep("[DravonUIPanelTheEnd] Opening EndLog panel");
        DravonUIPanelEndLogParams diary;
        diary.PlayMusic = true;
        diary.DiaryMode = true;
        m_endLogOpened = true;
        delegate.OpenUIPanel(kEndLogPanel, &diary, kHideTheEnd);
        return true;
    }
    if (!m_heritageLogOpened && GetDravonHeritageConfig().FindTimeline(delegate.GetTimelineName()) != nullptr)
    {
        LogStep("[DravonUIPanelTheEnd] Opening HeritageLog panel");
        m_heritageLogOpened = true;
        delegate.OpenUIPanel(kHeritageLogPanel, nullptr, kHideTheEnd);
        return true;
    }
    if (!m_characterSummaryOpened)
    {
        LogStep("[DravonUIPanelTheEnd] Opening EndLog character summary panel");
        DravonUIPanelEndLogParams summary;
        summary.PlayMusic = false;
        summary.DiaryMode = false;
        m_characterSummaryOpened = true;
        delegate.OpenUIPanel(kEndLogPanel, &summary, kHideTheEnd);
        return true;
    }
    LeaveForMenu();
    return false;
}

void DravonUIPanelTheEnd::LeaveForMenu()
{
    // One request: the switch runs in a later update, and this panel stays
    // active (and updated) until then.
    if (m_leftForMenu)
        return;
    // Set before the scene name is checked, so an empty name logs its warning once instead of at
    // each update.
    m_leftForMenu = true;
    DravonUIPanelTheEndFile::LogStep("[DravonUIPanelTheEnd] Closing, nothing to do here");
    DravonSoundGroupPlayer& sound = GetDravonSoundGroupPlayer();
    sound.StopMusic(0.0f);
    sound.SwitchToRadio();
    const NameString& scene = GetDravonMainParams().m_menuSceneName;
    if (scene.IsEmpty())
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "TheEnd: no MenuSceneName to return to");
        return;
    }
    GetGame().SwitchScene(scene.c_str(), 0, kNoSceneVariant);
}

void DravonUIPanelTheEnd::OnRetryAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    auto* panel = dynamic_cast<DravonUIPanelTheEnd*>(target);
    if (panel == nullptr || result == nullptr || result->Result != DravonUIPanelTheEndFile::kYes)
        return;
    // The earlier save has to be in place before StartRun, which would otherwise start from the
    // lost run's state.
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->RetrieveSavedGames(true);
    menupanels::StartRun(*panel, false);
}
