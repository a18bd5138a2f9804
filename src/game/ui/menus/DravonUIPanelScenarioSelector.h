#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/content/DravonGameSetup.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

#include <string>

class DravonInitialDwellerSet;
class DravonPlaythroughInfo;
class DravonScenarioDef;
struct UIEventInfo;

// The board of pinned scenario photographs from which a new run starts,
// "UI/ScenarioSelectorUI": the classic scenarios under the root "ROOT"
// (mode 0) or the story episodes under "ROOT_ZK" (mode 1). The mode is set
// at construction and never changes.
//
// Every Open rebuilds the pins: scenario i of the mode's range gets a
// button made from the root's template "BUTTON_SELECT" (or
// "BUTTON_SELECT_ZK") on the pin made from "PIN_<i - first>" of the pins
// parent, with its photograph, its names line (classic: the dwellers'
// personality names; episodes: the title) and its availability for the
// player's complication tier: available (with its best playthrough's
// "SURVIVED" or "DAYS" look and "NEW" for a fresh scenario of the player's
// own tier above 0), the next tier's disabled with "STAMP", the rest
// hidden. A click starts the scenario, after "UI/MessageBox/StartNewGameConfirm"
// when an unfinished saved game would be lost; the classic board also has a
// random start and two exclusive "force" toggles with help boxes. The
// episode board asks to switch the mods off while they are mounted, and
// closes once they are.
//
// While open, the menu scene behind is not drawn (the overlay's opaque
// flag). Main thread only.
class DravonUIPanelScenarioSelector : public DravonUIPanelController
{
public:
    static constexpr i32 kModeClassic = 0;
    static constexpr i32 kModeEpisodes = 1;

    static constexpr const char* kPinsParent = "PINS_PARENT";
    static constexpr const char* kPinsParentEpisodes = "PINS_PARENT_ZK";
    static constexpr const char* kButtonTemplate = "BUTTON_SELECT";
    static constexpr const char* kButtonTemplateEpisodes = "BUTTON_SELECT_ZK";
    static constexpr const char* kPinNameFormat = "PIN_%d";
    static constexpr const char* kPhotoName = "PHOTO";
    static constexpr const char* kNamesName = "NAMES";
    static constexpr const char* kDaysTextName = "DAYS_TXT";
    static constexpr const char* kPresetParentName = "PRESET_PARENT";
    static constexpr const char* kBadgeName = "VX_DLC";
    static constexpr const char* kSurvivedPreset = "SURVIVED";
    static constexpr const char* kDaysPreset = "DAYS";
    static constexpr const char* kNewPreset = "NEW";
    static constexpr const char* kStampPreset = "STAMP";
    static constexpr const char* kEpisodesRootPreset = "zenkari";
    // Available at every tier, with its badge shown.
    static constexpr const char* kAlwaysAvailableScenario = "Pregnant";
    static constexpr const char16_t* kNamesSeparator = u", ";

    static constexpr const char* kCustomButton = "BUTTON_CUSTOM";
    static constexpr const char* kRandomButton = "BUTTON_RANDOM";
    static constexpr const char* kBackButton = "BUTTON_BACK";
    static constexpr const char* kEpisodesOnlyButton = "BUTTON_ZK_CS";
    static constexpr const char* kForceContentButton = "BUTTON_FORCE_CONTENT";
    static constexpr const char* kForceContentHelpButton = "BUTTON_FORCE_HELP";
    static constexpr const char* kForceGoldButton = "BUTTON_FORCE_GOLD_CONTENT";
    static constexpr const char* kForceGoldHelpButton = "BUTTON_FORCE_GOLD_HELP";
    static constexpr const char* kForceTextName = "FORCE_BUTTON_TEXT";
    // The help buttons stand this share of the toggle label's width right
    // of the toggle.
    static constexpr float kHelpButtonTextShare = 0.65f;

    static constexpr const char* kEditorPanel = "ScenarioEditor";
    static constexpr const char* kMessageBoxPanel = "MessageBox";
    static constexpr const char* kInfoBoxPanel = "InfoBoxAnn";
    static constexpr const char* kStartNewGameQuestion = "UI/MessageBox/StartNewGameConfirm";
    static constexpr const char* kDisableModsQuestion = "UI/Menu/DisableMods";
    static constexpr const char* kForceContentHelpText = "UI/ForceNewContentPopUp";
    static constexpr const char* kForceGoldHelpText = "UI/ForceGoldEditionPopUp";

    explicit DravonUIPanelScenarioSelector(i32 mode);

    // The base's; the d-pad into the Game's analog vector; then the close the
    // player asked for by switching the mods off.
    void ProcessInput() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The overlay's opaque flag cleared, then the base Close.
    void Close(void* pointer) override;
    // The base Open; the overlay's opaque flag; the pins rebuilt; in episode
    // mode with mods mounted, the question whether to switch them off.
    void Open(DravonUIPanelParams* params) override;
    void OnBecameActive() override;

    // Rebuilds the pins and their scenario buttons from the scenarios
    // configuration and the logged-in profile.
    void FillScenarioList();
    // The help buttons' look, and their place right of the force-content
    // toggle's label (classic mode only).
    void RefreshForceButtons();
    // With a logged-in profile holding an unfinished saved game, opens the
    // start question over the selector and answers true; else false.
    bool ConfirmStartNewGame();
    // Clears the profile's saved games, fills the panel's set-up for
    // `scenarioName` (empty: the set-up draws one), prepares a new run in
    // the "Game" state and closes with a switch to the run's home scene.
    void StartScenario(const NameString& scenarioName);

    // The button actions, as a click on each reaches the panel.
    void OnScenarioChosen(i32 index);
    void OnRandomStart();
    void ToggleForceContent();
    void ToggleForceGold();
    void OpenForceHelp(bool gold);

    // The names line of a dweller set: the localised personality name of
    // each of its dwellers whose template has a personality, joined by ", ".
    static std::u16string BuildNamesLine(const DravonInitialDwellerSet* dwellers);

    i32 GetMode() const { return m_mode; }
    bool IsForceContent() const { return m_forceContent; }
    bool IsForceGold() const { return m_forceGold; }
    const NameString& GetSelectedScenario() const { return m_selectedScenario; }

private:
    // The first index and the end of the mode's range of scenarios.
    void GetScenarioRange(i32& first, i32& end) const;
    UIElement* AddScenarioButton(UIElement& pins, i32 index, i32 first, i32 tier);
    static void ApplyAvailability(UIElement& button, const DravonScenarioDef& scenario, i32 tier);
    static void ShowPlaythrough(UIElement& button, const DravonPlaythroughInfo& playthrough);
    void BindForceButton(UIElement* root, const char* name, SafePointer<UIElement>& kept, u64 action);
    // Starts `scenarioName` (empty: a random one), or asks first when an
    // unfinished saved game would be lost.
    void StartOrAsk(const NameString& scenarioName);
    void AskToDisableMods();
    void AnswerStartNewGame(bool yes);
    void AnswerDisableMods(bool yes);

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnScenarioButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnStartNewGameAnswer(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnDisableModsAnswer(SafePointerRoot* target, DravonUIPanelResult* result);

    NameString m_selectedScenario;
    SafePointer<UIElement> m_forceContentToggle;
    SafePointer<UIElement> m_forceContentHelp;
    SafePointer<UIElement> m_forceGoldToggle;
    SafePointer<UIElement> m_forceGoldHelp;
    DravonGameSetup m_gameSetup;
    bool m_forceContent = false;
    bool m_forceGold = false;
    const i32 m_mode;
    bool m_closeRequested = false;
};

// The menu state's two rows make their selector with these.
DravonUIPanelController* CreateDravonUIPanelScenarioSelectorClassic();
DravonUIPanelController* CreateDravonUIPanelScenarioSelectorEpisodes();
