// The selector's starts: a chosen or random scenario, the question before
// an unfinished saved game is replaced, and the episode board's question
// whether to switch the mods off.
#include "game/ui/menus/DravonUIPanelScenarioSelector.h"

#include "app/engine/VornexEngine.h"
#include "game/content/DravonModsManager.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/DravonUIPanelParams.h"

namespace ScenarioSelectorStart
{
constexpr i64 kAnswerYes = 1;
constexpr const char* kGameState = "Game";
// The program's own mounts that mods lay their containers over.
constexpr i32 kInternalRemountMask = kMountCommon | kMountSounds | kMountTextures | kMountLocalizations;

DravonUIPanelScenarioSelector* SelectorOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelScenarioSelector*>(target);
}

bool IsYes(const DravonUIPanelResult* result)
{
    return result != nullptr && result->Result == kAnswerYes;
}
} // namespace ScenarioSelectorStart

void DravonUIPanelScenarioSelector::OnScenarioChosen(i32 index)
{
    const DynarraySafe<DravonScenarioDef>& scenarios = GetDravonScenariosConfig().m_scenarios;
    StartOrAsk(index >= 0 && index < scenarios.Size() ? scenarios[index].m_name : NameString());
}

void DravonUIPanelScenarioSelector::OnRandomStart()
{
    StartOrAsk(NameString());
}

void DravonUIPanelScenarioSelector::StartOrAsk(const NameString& scenarioName)
{
    // Kept for the answer while the question is open.
    m_selectedScenario = scenarioName;
    if (ConfirmStartNewGame())
        return;
    StartScenario(m_selectedScenario);
    m_selectedScenario = NameString();
}

bool DravonUIPanelScenarioSelector::ConfirmStartNewGame()
{
    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    const DravonSavedGameData* saved = profile != nullptr ? profile->GetSavedGame() : nullptr;
    if (saved == nullptr || saved->m_finishedGame)
        return false;
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = NameString(kStartNewGameQuestion);
    params.CompletionTarget = this;
    params.CompletionCallback = &OnStartNewGameAnswer;
    // The selector stays shown under the question.
    OpenPanel(kMessageBoxPanel, &params);
    return true;
}

void DravonUIPanelScenarioSelector::OnStartNewGameAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (DravonUIPanelScenarioSelector* selector = ScenarioSelectorStart::SelectorOf(target))
        selector->AnswerStartNewGame(ScenarioSelectorStart::IsYes(result));
}

void DravonUIPanelScenarioSelector::AnswerStartNewGame(bool yes)
{
    if (yes)
        StartScenario(m_selectedScenario);
    m_selectedScenario = NameString();
}

void DravonUIPanelScenarioSelector::StartScenario(const NameString& scenarioName)
{
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->ClearSavedGames();
    // The set-up is filled only for a "Game" state to prepare: filling it
    // draws from the generator and may switch the stories mode on.
    if (GetDravonGameDelegate().FindState(ScenarioSelectorStart::kGameState) != nullptr)
        m_gameSetup.SetUpNewGame(scenarioName);
    menupanels::StartRun(*this, true, &m_gameSetup);
}

void DravonUIPanelScenarioSelector::AskToDisableMods()
{
    DravonUIScreenWithPanels* overlay = GetDravonGameDelegate().GetGameOverlayScreen();
    if (overlay == nullptr)
        return;
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = NameString(kDisableModsQuestion);
    params.CompletionTarget = this;
    params.CompletionCallback = &OnDisableModsAnswer;
    overlay->OpenPanel(kMessageBoxPanel, &params);
}

void DravonUIPanelScenarioSelector::OnDisableModsAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (DravonUIPanelScenarioSelector* selector = ScenarioSelectorStart::SelectorOf(target))
        selector->AnswerDisableMods(ScenarioSelectorStart::IsYes(result));
}

void DravonUIPanelScenarioSelector::AnswerDisableMods(bool yes)
{
    if (!yes)
        return;
    // The program's own containers mounted again over the mods' ones.
    MountInternalFileSystem(GetVornexEngine(), ScenarioSelectorStart::kInternalRemountMask);
    DravonModsManager& mods = GetDravonModsManager();
    mods.ClearLocalizationMods();
    mods.SetModsInUse(false);
    mods.DisableAllMods();
    // The selector closes on the next input step: the answer arrives while
    // the question is still closing.
    m_closeRequested = true;
}
