/*
 * Runs the classic menu from one table of buttons. Bind registers each row under a single
 * callback, and OnButton turns the callback's user value back into an action, which calls a method
 * of the panel or opens another panel by name. Bind also looks up the elements the later calls
 * work on, so it has to run before Open, OnBecameActive and the fades. Open and OnBecameActive
 * both call RefreshButtons, which sets labels, places and visibility from the saved game and
 * records the label in m_surviveLabel. OnHover reads that field to choose the matching info box.
 */
#include "game/ui/menus/DravonUIPanelMainMenu.h"

#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

namespace
{
// What a button of the classic menu does; the callback's user value.
enum MainMenuAction : u64
{
    kMainMenuSurvive,
    kMainMenuScenarioSelector,
    kMainMenuScenarioEditor,
    kMainMenuStories,
    kMainMenuModding,
    kMainMenuGraffiti,
    kMainMenuAdvert,
    kMainMenuGamepad,
    kMainMenuTovel,
    kMainMenuCredits,
    kMainMenuSettings,
    kMainMenuModeSelection,
    kMainMenuDonation,
    kMainMenuAdvertClose,
};

// Bind passes the name and action of a row to the callback registration, and OnButton looks up
// guarded again on a click. Rows may share an action, as the scenario editor and workshop buttons
// do. OnButton then blocks the action if either row is guarded, so the flag belongs in effect to
// the action and not to the single button.
struct MainMenuButton
{
    const char* name;
    MainMenuAction action;
    // Ignored while a scene switch is pending.
    bool guarded;
};

// BUTTON_STARTNEW carries the scenario selector's action, so it opens that panel and does not call
// StartNewGame, which is reached through OnSurvive. The gamepad, quit and advert close rows are
// unguarded and pass OnButton's test even while a scene switch is pending.
constexpr MainMenuButton kMainMenuButtons[] = {
    {"BUTTON_SURVIVE", kMainMenuSurvive, true},
    {"BUTTON_STARTNEW", kMainMenuScenarioSelector, true},
    {"BUTTON_SCENARIOEDITOR", kMainMenuScenarioEditor, true},
    {"BUTTON_WORKSHOPSCENARIO", kMainMenuScenarioEditor, true},
    {"BUTTON_ZENKARI", kMainMenuStories, true},
    {"BUTTON_MODDING", kMainMenuModding, true},
    {"BUTTON_GRAFFITI", kMainMenuGraffiti, true},
    {"BUTTON_HF_SEQUEL", kMainMenuAdvert, true},
    {"BUTTON_GAMEPAD", kMainMenuGamepad, false},
    {"BUTTON_TOVEL", kMainMenuTovel, true},
    {"BUTTON_CREDITS", kMainMenuCredits, true},
    {"BUTTON_SETTINGS", kMainMenuSettings, true},
    {"BUTTON_QUIT", kMainMenuModeSelection, false},
    {"BUTTON_WAR", kMainMenuDonation, true},
    {"HF_BUTTON_CLOSE", kMainMenuAdvertClose, false},
};

// The panels the buttons open over the menu (hiding it).
const char* MainMenuPanelOf(MainMenuAction action)
{
    switch (action)
    {
    case kMainMenuScenarioSelector:
        return "ScenarioSelector";
    case kMainMenuScenarioEditor:
        return "ScenarioEditor";
    case kMainMenuModding:
        return "ModdingSelect";
    case kMainMenuGraffiti:
        return "ArdenhallDLC";
    case kMainMenuGamepad:
        return "Gamepad";
    case kMainMenuTovel:
        return "TovelSelect";
    case kMainMenuCredits:
        return "Credits";
    case kMainMenuSettings:
        return "Settings";
    case kMainMenuModeSelection:
        return "ModeSelection";
    // Survive, stories, advert, donation and advert close have no panel. OnButton returns for
    // these five before it asks for a name, so null tells it that there is nothing to open.
    default:
        return nullptr;
    }
}

// The big buttons with hover help, by the callback's user value.
enum MainMenuHelp : u64
{
    // These values overlap with MainMenuAction: 0 is both kMainMenuHelpWorkshop and
    // kMainMenuSurvive. They do not collide because this set goes to OnHover and OnHoverEnd, the
    // other to OnButton.
    kMainMenuHelpWorkshop,
    kMainMenuHelpSurvive,
    kMainMenuHelpStartNew,
    kMainMenuHelpStories,
};

// Gamepad focus moves from the first button to the others too.
struct MainMenuCandidates
{
    const char* name;
    // Aggregate initialization leaves the unused places null, so BUTTON_TOVEL has one name and
    // three nulls, which Bind skips. A fifth name would need a larger array.
    const char* candidates[4];
};
constexpr MainMenuCandidates kMainMenuCandidates[] = {
    {"BUTTON_SURVIVE", {"BUTTON_GRAFFITI"}},
    {"BUTTON_STARTNEW", {"BUTTON_GRAFFITI"}},
    {"BUTTON_SCENARIOEDITOR", {"BUTTON_GRAFFITI"}},
    {"BUTTON_MODDING", {"BUTTON_GRAFFITI", "BUTTON_GAMEPAD", "BUTTON_TOVEL", "BUTTON_CREDITS"}},
    {"BUTTON_WORKSHOPSCENARIO", {"BUTTON_GRAFFITI", "BUTTON_GAMEPAD", "BUTTON_TOVEL", "BUTTON_CREDITS"}},
    {"BUTTON_GRAFFITI", {"BUTTON_STARTNEW", "BUTTON_SURVIVE"}},
    {"BUTTON_GAMEPAD", {"BUTTON_STARTNEW", "BUTTON_SURVIVE"}},
    {"BUTTON_TOVEL", {"BUTTON_STARTNEW"}},
    {"BUTTON_CREDITS", {"BUTTON_STARTNEW"}},
    {"BUTTON_SETTINGS", {"BUTTON_STARTNEW"}},
    {"BUTTON_QUIT", {"BUTTON_STARTNEW", "BUTTON_SURVIVE"}},
};

// Gives null for a null target or one of another class, so the static callbacks test the result
// before they touch the menu.
DravonUIPanelMainMenu* MainMenuOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelMainMenu*>(target);
}
} // namespace

void DravonUIPanelMainMenu::ProcessInput()
{
    DravonUIPanelController::ProcessInput();
    menupanels::WriteDpadVector();
}

void DravonUIPanelMainMenu::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    menupanels::BindCommon(*this, root, m_fade);
    // The base class and BindCommon still see a null root; everything after this point calls
    // through it and has to be skipped.
    if (root == nullptr)
        return;
    for (const MainMenuButton& button : kMainMenuButtons)
        root->FindButtonAndAddCallback(button.name, this, &OnButton, UIEVENT_ACTION, button.action, false);
    m_surviveButton = root->FindElementByName(kSurviveButton);
    m_startNewButton = root->FindElementByName(kStartNewButton);
    m_zenkariButton = root->FindElementByName(kZenkariButton);
    m_graffitiButton = root->FindElementByName(kGraffitiButton);
    m_scenarioEditorButton = root->FindElementByName(kScenarioEditorButton);
    m_workshopScenarioButton = root->FindElementByName(kWorkshopScenarioButton);
    m_moddingButton = root->FindElementByName(kModdingButton);
    m_tovelButton = root->FindElementByName(kTovelButton);
    for (i32 i = 0; i < kInfoBoxCount; ++i)
    {
        m_infoBoxes[i] = root->FindElementByName(kInfoBoxNames[i]);
        menupanels::SetVisible(m_infoBoxes[i].Get(), false);
    }
    m_advertMenu = root->FindElementByName(kAdvertMenu);
    m_advertCloseButton = root->FindElementByName(kAdvertCloseButton);
    m_advertButton = root->FindElementByName(kAdvertButton);
    menupanels::SetVisible(m_advertButton.Get(), true);

    // These calls need the button pointers filled above, since AddHoverHelp quietly does nothing
    // for a null button.
    AddHoverHelp(m_workshopScenarioButton.Get(), kMainMenuHelpWorkshop);
    AddHoverHelp(m_surviveButton.Get(), kMainMenuHelpSurvive);
    AddHoverHelp(m_startNewButton.Get(), kMainMenuHelpStartNew);
    AddHoverHelp(m_zenkariButton.Get(), kMainMenuHelpStories);

    // The links go one way: a row adds candidates to its own element and nothing to the elements
    // it names. BUTTON_GRAFFITI and BUTTON_SURVIVE name each other in two rows, while
    // BUTTON_SETTINGS leads to BUTTON_STARTNEW with no row leading back. A row whose own element
    // is not found is passed over.
    for (const MainMenuCandidates& entry : kMainMenuCandidates)
    {
        UIElement* element = root->FindElementByName(entry.name);
        if (element == nullptr)
            continue;
        for (const char* candidate : entry.candidates)
        {
            if (candidate != nullptr)
                element->GetNavigationCandidates().Add(
                    SafePointer<UIElement>(root->FindElementByName(candidate)));
        }
    }
}

void DravonUIPanelMainMenu::Open(DravonUIPanelParams* params)
{
    // Stories mode goes off before the saved games are retrieved, and both steps come before
    // RefreshButtons, which picks the survive button's label from the profile's saved game.
    SetDravonStoriesMode(false);
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->RetrieveSavedGames(false);
    DravonUIPanelController::Open(params);
    menupanels::ClearOverlayOpaque();
    menupanels::ResumeMenuClocks();
    RefreshButtons();
    menupanels::ApplyMenuLook(kMenuLook);
    menupanels::MoveMenuCamera(kCameraEntity);
}

void DravonUIPanelMainMenu::PlayOpenSound()
{
    DravonUIPanelController::PlayOpenSound();
    // The fade lasts as long as the panel's own open effect, and the one in PlayCloseSound as long
    // as its close delay, so changing those times changes the fades with them.
    menupanels::FadeInFromBlack(m_fade.Get(), GetOpenEffectTime());
}

void DravonUIPanelMainMenu::PlayCloseSound()
{
    DravonUIPanelController::PlayCloseSound();
    menupanels::FadeToBlack(m_fade.Get(), GetCloseDelay());
}

void DravonUIPanelMainMenu::OnBecameActive()
{
    menupanels::ClearOverlayOpaque();
    RefreshButtons();
}

void DravonUIPanelMainMenu::RefreshButtons()
{
    m_surviveLabel = SurviveLabel::Survive;
    // The common starting state comes first; the steps below then hide, move or relabel some of
    // these same buttons for the current profile and saved game.
    for (UIElement* button : {m_surviveButton.Get(), m_startNewButton.Get(), m_graffitiButton.Get(),
                              m_scenarioEditorButton.Get(), m_zenkariButton.Get()})
    {
        menupanels::ApplyPreset(button, "ENABLED", menupanels::kEnabledPresetFlags);
    }
    // Wired, but never shown by this menu.
    menupanels::SetVisible(m_tovelButton.Get(), false);
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    // Custom scenarios are reached through the workshop button then.
    if (profile != nullptr)
        menupanels::HideAndDisable(m_scenarioEditorButton.Get());

    const DravonSavedGameData* saved = profile != nullptr ? profile->GetSavedGame() : nullptr;
    UIElement* survive = m_surviveButton.Get();
    UIElement* startNew = m_startNewButton.Get();
    // The survive button stands in its own place, or, with no saved game,
    // in the start-new button's (a refresh after a save appeared moves it
    // back, so the two never cover each other).
    if (survive != nullptr)
    {
        // Both loads write to the same vector, so with no saved game the start-new button's
        // position replaces the survive button's own. The positions come from the recipes and not
        // from where the buttons stand now, which is what lets a later refresh undo an earlier
        // move.
        Vector place(0.0f, 0.0f, 0.0f, 1.0f);
        survive->LoadRecipeVectorProperty(place, "Position", nullptr);
        if (saved == nullptr && startNew != nullptr)
            startNew->LoadRecipeVectorProperty(place, "Position", nullptr);
        survive->SetPosition(place);
    }
    // An unfinished save gives Continue and a finished one with a victory gives Epilogue, both
    // with start-new shown. No save, or a finished one without a victory, gives Survive with
    // start-new hidden. Without a save that hiding also clears the place the survive button has
    // just taken. m_surviveLabel must change together with the text, or the hover help would
    // describe another case.
    if (saved != nullptr && !saved->m_finishedGame)
    {
        menupanels::SetButtonLabel(survive, "UI/Menu/Continue");
        menupanels::SetVisible(startNew, true);
        m_surviveLabel = SurviveLabel::Continue;
    }
    else if (saved != nullptr && saved->m_victory)
    {
        menupanels::SetButtonLabel(survive, "UI/Buttons/Epilogue");
        menupanels::SetVisible(startNew, true);
        m_surviveLabel = SurviveLabel::Epilogue;
    }
    else
    {
        menupanels::SetButtonLabel(survive, "UI/Menu/Survive");
        menupanels::SetVisible(startNew, false);
        m_surviveLabel = SurviveLabel::Survive;
    }

    menupanels::RefreshGraffitiButton(m_graffitiButton.Get());
    menupanels::SetVisible(m_zenkariButton.Get(), true);

    // With no current state the workshop and modding buttons are left as they were. The workshop
    // button needs the menu state and its custom content manager; any other state hides it.
    if (DravonGameStateBase* state = GetDravonGameDelegate().GetCurrentState())
    {
        auto* menu = dynamic_cast<DravonGameStateMenu*>(state);
        if (menu != nullptr && menu->GetCustomContentManager() != nullptr)
            menupanels::ApplyPreset(m_workshopScenarioButton.Get(), "ENABLED",
                                    menupanels::kEnabledPresetFlags);
        else
            menupanels::HideAndDisable(m_workshopScenarioButton.Get());
        // Modding follows the scenario editor button, so this test has to come after the step that
        // hides the editor for a logged-in profile.
        UIElement* editor = m_scenarioEditorButton.Get();
        if (editor != nullptr && editor->IsVisible())
            menupanels::ApplyPreset(m_moddingButton.Get(), "ENABLED", menupanels::kEnabledPresetFlags);
        else
            menupanels::HideAndDisable(m_moddingButton.Get());
    }
    if (m_advertMenu.Get() != nullptr)
        menupanels::ApplyPreset(m_advertCloseButton.Get(), "ENABLED", menupanels::kEnabledPresetFlags);
}

void DravonUIPanelMainMenu::StartNewGame()
{
    // The clearing comes before the run is started. Without a profile there is nothing to clear,
    // and the new run starts all the same.
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->ClearSavedGames();
    menupanels::StartRun(*this, true);
}

void DravonUIPanelMainMenu::OnSurvive()
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    // A missing profile takes the same path as an existing save, and StartRun gets false. Past
    // this point the profile is known to exist and to have no save, so its history decides: an
    // empty one starts a new run directly, any entry opens the scenario selector.
    if (profile == nullptr || profile->HasSavedGame())
    {
        menupanels::StartRun(*this, false);
        return;
    }
    if (profile->GetGameHistory().m_gameInfoHistory.IsEmpty())
        StartNewGame();
    else
        menupanels::OpenMenuPanel("ScenarioSelector");
}

void DravonUIPanelMainMenu::OpenHFSequelBox()
{
    if (GetDravonGameDelegate().GetGameOverlayScreen() == nullptr)
        return;
    menupanels::OpenAdvertBox(this, &OnHFSequelAnswer);
    if (UIElement* button = m_advertButton.Get())
        button->SetHighlight(false);
}

// The target is not needed, because opening the store page uses nothing of the menu; the answer
// alone decides.
void DravonUIPanelMainMenu::OnHFSequelAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    (void)target;
    OpenHFStorePage(result);
}

void DravonUIPanelMainMenu::OpenHFStorePage(const DravonUIPanelResult* result)
{
    if (result != nullptr && result->Result == 1)
        menupanels::OpenStorePage();
}

// Makes no test for a pending scene switch itself. OnButton does that through the guarded stories
// row, so another caller would have to test first.
void DravonUIPanelMainMenu::SwitchToStories()
{
    Close(nullptr);
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    delegate.OpenUIPanel(kStoriesMenuPanel, nullptr, true);
    delegate.PopUIPanel(false);
}

// Null, or a name not in kInfoBoxNames, hides all the boxes. Names are compared as NameString
// values, not as pointers: "SURVIVE_INFOBOX" matches index 3, and the other five boxes are hidden
// in the same pass.
void DravonUIPanelMainMenu::ShowOnlyInfoBox(const char* name)
{
    for (i32 i = 0; i < kInfoBoxCount; ++i)
    {
        const bool shown = name != nullptr && NameString(name) == NameString(kInfoBoxNames[i]);
        menupanels::SetVisible(m_infoBoxes[i].Get(), shown, true);
    }
}

void DravonUIPanelMainMenu::AddHoverHelp(UIElement* button, u64 which)
{
    if (button == nullptr)
        return;
    // The help only watches: the button keeps its own hover and highlight.
    constexpr u32 kWatchOnly = UIEVENTFLAG_ONENABLE | UIEVENTFLAG_NOCONSUME;
    // Mouse hover and highlight share OnHover, so the help also appears when a button is
    // highlighted without the mouse. Only the mouse has an end callback; between highlighted
    // buttons the boxes change because showing one hides the rest.
    button->AddEventCallback(this, &OnHover, UIEVENT_MOUSEOVERBEGIN, which, kWatchOnly);
    button->AddEventCallback(this, &OnHover, UIEVENT_ONHIGHLIGHT, which, kWatchOnly);
    button->AddEventCallback(this, &OnHoverEnd, UIEVENT_MOUSEOVEREND, which, kWatchOnly);
}

void DravonUIPanelMainMenu::OnHover(SafePointerRoot* target, UIEventInfo* info)
{
    DravonUIPanelMainMenu* menu = MainMenuOf(target);
    if (menu == nullptr || info == nullptr)
        return;
    switch (info->userData)
    {
    case kMainMenuHelpWorkshop:
        menu->ShowOnlyInfoBox("WORKSHOP_INFOBOX");
        break;
    case kMainMenuHelpSurvive:
        // The label is read at hover time, so the box matches the latest RefreshButtons and needs
        // no new callback when the saved game changes.
        menu->ShowOnlyInfoBox(menu->m_surviveLabel == SurviveLabel::Continue   ? "CONTINUE_INFOBOX"
                              : menu->m_surviveLabel == SurviveLabel::Epilogue ? "EPILOGUE_INFOBOX"
                                                                               : "SURVIVE_INFOBOX");
        break;
    case kMainMenuHelpStartNew:
        menu->ShowOnlyInfoBox("ANOTHER_TRY_INFOBOX");
        break;
    case kMainMenuHelpStories:
        menu->ShowOnlyInfoBox("STORIES_INFOBOX");
        break;
    default:
        break;
    }
}

void DravonUIPanelMainMenu::OnHoverEnd(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (DravonUIPanelMainMenu* menu = MainMenuOf(target))
        menu->ShowOnlyInfoBox(nullptr);
}

void DravonUIPanelMainMenu::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    DravonUIPanelMainMenu* menu = MainMenuOf(target);
    if (menu == nullptr || info == nullptr)
        return;
    const auto action = static_cast<MainMenuAction>(info->userData);
    // The user value holds only the action, so the guarded flag is found by searching the table.
    // The search goes on past a first match because a second row may carry the same action.
    for (const MainMenuButton& button : kMainMenuButtons)
    {
        if (button.action == action && button.guarded && menupanels::IsSceneSwitchPending())
            return;
    }
    switch (action)
    {
    case kMainMenuSurvive:
        menu->OnSurvive();
        return;
    case kMainMenuStories:
        menu->SwitchToStories();
        return;
    case kMainMenuGraffiti:
        // Unlike the cases that return, this one breaks, so the click preset is applied and the
        // gallery panel is then opened by the lookup below.
        menupanels::ApplyPreset(menu->m_graffitiButton.Get(), nullptr, menupanels::kGraffitiClickPresetFlags);
        break;
    case kMainMenuAdvert:
        menu->OpenHFSequelBox();
        return;
    case kMainMenuDonation:
        menupanels::OpenDonationPage();
        return;
    case kMainMenuAdvertClose:
        menupanels::SetVisible(menu->m_advertMenu.Get(), false, true);
        return;
    default:
        break;
    }
    if (const char* panel = MainMenuPanelOf(action))
        menupanels::OpenMenuPanel(panel);
}
