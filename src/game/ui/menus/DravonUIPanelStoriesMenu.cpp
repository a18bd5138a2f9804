/*
 * Drives the story episodes' main menu from two tables: one ties button names to actions and
 * panels, the other lists navigation candidates. Bind looks the elements up once, registers the
 * callbacks and keeps weak pointers that the other methods read. Open has the saved games read
 * before RefreshButtons, which picks the survive button's label from the save and records in
 * m_continueLabel whether it reads as a continue. The static callbacks cast their target back to
 * the menu; OnButton finds the pressed button's table row and either runs a special action or
 * opens the row's panel. OnSurvive reads the profile again when pressed, so its choice rests on
 * the save and last timeline rather than on the label.
 */
#include "game/ui/menus/DravonUIPanelStoriesMenu.h"

#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "ui/UIElement.h"

namespace
{
// Travels as the callback's u64 user data: Bind registers it with the button and OnButton casts it
// back. The values must stay unique among the rows of kStoriesMenuButtons, because the action is
// the only key OnButton has to find a row again.
enum StoriesMenuAction : u64
{
    kStoriesMenuSurvive,
    kStoriesMenuEpisodeSelector,
    kStoriesMenuClassic,
    kStoriesMenuGraffiti,
    kStoriesMenuAdvert,
    kStoriesMenuGamepad,
    kStoriesMenuTovel,
    kStoriesMenuCredits,
    kStoriesMenuSettings,
    kStoriesMenuModeSelection,
    kStoriesMenuDonation,
    kStoriesMenuAdvertClose,
};

// One row serves both ends of a press: Bind walks the table to register callbacks, and OnButton
// walks it to learn whether the press is guarded and which panel follows. A row with a null panel
// needs its own case in OnButton, otherwise the press ends without effect.
struct StoriesMenuButton
{
    const char* name;
    StoriesMenuAction action;
    // Ignored while a scene switch is pending.
    bool guarded;
    // Opened over the menu (hiding it); null for the actions of their own.
    const char* panel;
};

constexpr StoriesMenuButton kStoriesMenuButtons[] = {
    {"BUTTON_SURVIVE", kStoriesMenuSurvive, true, nullptr},
    {"BUTTON_STARTNEW", kStoriesMenuEpisodeSelector, true, "ScenarioSelector_ZK"},
    {"BUTTON_CLASSIC", kStoriesMenuClassic, false, nullptr},
    {"BUTTON_GRAFFITI", kStoriesMenuGraffiti, true, "ArdenhallDLC"},
    {"BUTTON_HF_SEQUEL", kStoriesMenuAdvert, true, nullptr},
    {"BUTTON_GAMEPAD", kStoriesMenuGamepad, false, "Gamepad"},
    {"BUTTON_TOVEL", kStoriesMenuTovel, true, "TovelSelect"},
    {"BUTTON_CREDITS", kStoriesMenuCredits, true, "Credits"},
    {"BUTTON_SETTINGS", kStoriesMenuSettings, true, "Settings"},
    {"BUTTON_QUIT", kStoriesMenuModeSelection, false, "ModeSelection"},
    {"BUTTON_WAR", kStoriesMenuDonation, true, nullptr},
    {"HF_BUTTON_CLOSE", kStoriesMenuAdvertClose, false, nullptr},
};

// User data for the hover callbacks. The numbers overlap with StoriesMenuAction (both start at 0),
// which does no harm because these go to OnHover and the actions go to OnButton.
enum StoriesMenuHelp : u64
{
    kStoriesMenuHelpStartNew,
    kStoriesMenuHelpClassic,
    kStoriesMenuHelpSurvive,
};

// A row naming a single candidate leaves the second pointer null through aggregate initialisation,
// and Bind skips null entries. A third candidate for a button needs a larger array here.
struct StoriesMenuCandidates
{
    const char* name;
    const char* candidates[2];
};
constexpr StoriesMenuCandidates kStoriesMenuCandidates[] = {
    {"BUTTON_SURVIVE", {"BUTTON_GRAFFITI"}},
    {"BUTTON_STARTNEW", {"BUTTON_GRAFFITI"}},
    {"BUTTON_GRAFFITI", {"BUTTON_STARTNEW", "BUTTON_SURVIVE"}},
    {"BUTTON_GAMEPAD", {"BUTTON_STARTNEW", "BUTTON_SURVIVE"}},
    {"BUTTON_TOVEL", {"BUTTON_STARTNEW"}},
    {"BUTTON_CREDITS", {"BUTTON_STARTNEW"}},
    {"BUTTON_SETTINGS", {"BUTTON_STARTNEW"}},
    {"BUTTON_QUIT", {"BUTTON_STARTNEW", "BUTTON_SURVIVE"}},
};

constexpr const char* kStoriesMenuEpisodes[] = {"ZK_Story1", "ZK_Story2", "ZK_Story3"};
// The episode whose label always reads "Continue" after a save.
constexpr const char* kStoriesMenuFirstEpisode = "ZK_Story1";

// The cast yields null for a null target as well as for an object of another class, so the
// callbacks need just one test before they touch the menu.
DravonUIPanelStoriesMenu* StoriesMenuOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelStoriesMenu*>(target);
}
} // namespace

// True when the timeline matches one of the three episode names. OnSurvive depends on it to decide
// whether a lost run may be retried, so a new episode has to be added to kStoriesMenuEpisodes to
// get that retry.
bool DravonUIPanelStoriesMenu::IsEpisodeTimeline(const NameString& timeline)
{
    for (const char* episode : kStoriesMenuEpisodes)
    {
        if (timeline.Equals(episode))
            return true;
    }
    return false;
}

void DravonUIPanelStoriesMenu::ProcessInput()
{
    DravonUIPanelController::ProcessInput();
    menupanels::WriteDpadVector();
}

// The base Bind and BindCommon run even without a root; the rest needs one. The element pointers
// are stored before AddHoverHelp is called, since it takes the stored buttons and quietly skips a
// null one.
void DravonUIPanelStoriesMenu::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    menupanels::BindCommon(*this, root, m_fade);
    if (root == nullptr)
        return;
    // The action goes along as user data, so one static handler serves the whole table.
    for (const StoriesMenuButton& button : kStoriesMenuButtons)
        root->FindButtonAndAddCallback(button.name, this, &OnButton, UIEVENT_ACTION, button.action, false);
    m_surviveButton = root->FindElementByName(kSurviveButton);
    m_startNewButton = root->FindElementByName(kStartNewButton);
    m_classicButton = root->FindElementByName(kClassicButton);
    m_graffitiButton = root->FindElementByName(kGraffitiButton);
    m_tovelButton = root->FindElementByName(kTovelButton);
    for (i32 i = 0; i < kInfoBoxCount; ++i)
    {
        m_infoBoxes[i] = root->FindElementByName(kInfoBoxNames[i]);
        // The boxes start hidden; from here on ShowOnlyInfoBox decides which one is visible.
        menupanels::SetVisible(m_infoBoxes[i].Get(), false);
    }
    m_advertMenu = root->FindElementByName(kAdvertMenu);
    m_advertCloseButton = root->FindElementByName(kAdvertCloseButton);
    m_advertButton = root->FindElementByName(kAdvertButton);
    menupanels::SetVisible(m_advertButton.Get(), true);

    AddHoverHelp(m_startNewButton.Get(), kStoriesMenuHelpStartNew);
    AddHoverHelp(m_classicButton.Get(), kStoriesMenuHelpClassic);
    AddHoverHelp(m_surviveButton.Get(), kStoriesMenuHelpSurvive);

    for (const StoriesMenuCandidates& entry : kStoriesMenuCandidates)
    {
        UIElement* element = root->FindElementByName(entry.name);
        // A layout without this element just loses its navigation row; the remaining rows are
        // still processed.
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

// The saved games are read before RefreshButtons because the labels come from GetSavedGame; in the
// other order the menu could open with the label of an older save. Without a logged-in profile the
// read is skipped and the survive button falls back to the new story label.
void DravonUIPanelStoriesMenu::Open(DravonUIPanelParams* params)
{
    SetDravonStoriesMode(true);
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
        profile->RetrieveSavedGames(false);
    DravonUIPanelController::Open(params);
    menupanels::ClearOverlayOpaque();
    menupanels::ResumeMenuClocks();
    RefreshButtons();
    menupanels::ApplyMenuLook(kMenuLook);
    menupanels::MoveMenuCamera(kCameraEntity);
}

void DravonUIPanelStoriesMenu::PlayOpenSound()
{
    DravonUIPanelController::PlayOpenSound();
    menupanels::FadeInFromBlack(m_fade.Get(), GetOpenEffectTime());
}

// The fade takes the close delay as its length, so the screen darkens over the same time the close
// waits. Changing one without the other would cut the fade short or leave a black pause.
void DravonUIPanelStoriesMenu::PlayCloseSound()
{
    DravonUIPanelController::PlayCloseSound();
    menupanels::FadeToBlack(m_fade.Get(), GetCloseDelay());
}

// Only the buttons are rebuilt, from what the profile holds now; the saved games are not read
// again as they are in Open.
void DravonUIPanelStoriesMenu::OnBecameActive()
{
    RefreshButtons();
    menupanels::ResumeMenuClocks();
}

// Can be called repeatedly: it puts the buttons back to their enabled preset, then chooses the
// survive label. An unfinished save gives Continue, a finished and won one gives Epilogue, and
// anything else gives NewStory, except that a last timeline of "ZK_Story1" turns this back into
// Continue. For example, a lost "ZK_Story1" run fails the first two tests, gets NewStory and then
// Continue.
void DravonUIPanelStoriesMenu::RefreshButtons()
{
    for (UIElement* button :
         {m_surviveButton.Get(), m_startNewButton.Get(), m_graffitiButton.Get(), m_tovelButton.Get()})
    {
        menupanels::ApplyPreset(button, "ENABLED", menupanels::kEnabledPresetFlags);
    }
    // Hidden after the preset is applied, so the button ends up hidden whatever the preset did to
    // it.
    menupanels::SetVisible(m_tovelButton.Get(), false);

    // Cleared first and set again only beside a Continue label. OnHover uses the flag to pick the
    // info box, so a new branch that writes that label must set it too.
    m_continueLabel = false;
    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    const DravonSavedGameData* saved = profile != nullptr ? profile->GetSavedGame() : nullptr;
    UIElement* survive = m_surviveButton.Get();
    if (saved != nullptr && !saved->m_finishedGame)
    {
        menupanels::SetButtonLabel(survive, "UI/Menu/Continue");
        m_continueLabel = true;
        menupanels::SetVisible(m_startNewButton.Get(), true);
    }
    else if (saved != nullptr && saved->m_victory)
    {
        menupanels::SetButtonLabel(survive, "UI/Buttons/Epilogue");
        menupanels::SetVisible(m_startNewButton.Get(), true);
    }
    else
    {
        menupanels::SetButtonLabel(survive, "UI/Menu/NewStory");
        if (profile != nullptr && profile->GetLastTimelineName().Equals(kStoriesMenuFirstEpisode))
        {
            menupanels::SetButtonLabel(survive, "UI/Menu/Continue");
            m_continueLabel = true;
        }
    }

    menupanels::RefreshGraffitiButton(m_graffitiButton.Get());
    if (m_advertMenu.Get() != nullptr)
        menupanels::ApplyPreset(m_advertCloseButton.Get(), "ENABLED", menupanels::kEnabledPresetFlags);
}

// Three outcomes follow from the profile. If the last timeline is an episode and the run is lost,
// the earlier save is fetched and started. Otherwise, if there is no saved game, the episode
// selector opens and nothing starts. In the remaining cases, and without a profile, StartRun is
// called directly. For example, "ZK_Story2" with a finished, unwon save is retried, while an
// unfinished save is simply continued.
void DravonUIPanelStoriesMenu::OnSurvive()
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile != nullptr)
    {
        const DravonSavedGameData* saved = profile->GetSavedGame();
        // A missing save counts as lost too, so an episode whose save is gone goes through the
        // retry instead of the episode selector. A won run is not lost, which keeps the epilogue
        // from being replaced by a retry.
        const bool lost = saved == nullptr || (saved->m_finishedGame && !saved->m_victory);
        if (IsEpisodeTimeline(profile->GetLastTimelineName()) && lost)
        {
            // The episode is retried from the save before its end.
            profile->RetrieveSavedGames(true);
        }
        else if (!profile->HasSavedGame())
        {
            menupanels::OpenMenuPanel(kEpisodeSelectorPanel);
            return;
        }
    }
    menupanels::StartRun(*this, false);
}

void DravonUIPanelStoriesMenu::SwitchToClassic()
{
    Close(nullptr);
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    delegate.OpenUIPanel(kClassicMenuPanel, nullptr, true);
    delegate.PopUIPanel(false);
}

// Makes the named box visible and hides the others in one pass, so two boxes never stay up
// together. A null name matches nothing and hides them all; "CONTINUE_INFOBOX" shows index 2 and
// hides 0 and 1.
void DravonUIPanelStoriesMenu::ShowOnlyInfoBox(const char* name)
{
    for (i32 i = 0; i < kInfoBoxCount; ++i)
    {
        const bool shown = name != nullptr && NameString(name) == NameString(kInfoBoxNames[i]);
        menupanels::SetVisible(m_infoBoxes[i].Get(), shown, true);
    }
}

void DravonUIPanelStoriesMenu::AddHoverHelp(UIElement* button, u64 which)
{
    if (button == nullptr)
        return;
    // The help only watches: the button keeps its own hover and highlight
    // (a consumed highlight would leave it unpressable).
    constexpr u32 kWatchOnly = UIEVENTFLAG_ONENABLE | UIEVENTFLAG_NOCONSUME;
    button->AddEventCallback(this, &OnHover, UIEVENT_MOUSEOVERBEGIN, which, kWatchOnly);
    button->AddEventCallback(this, &OnHover, UIEVENT_ONHIGHLIGHT, which, kWatchOnly);
    button->AddEventCallback(this, &OnHoverEnd, UIEVENT_MOUSEOVEREND, which, kWatchOnly);
}

void DravonUIPanelStoriesMenu::OnHover(SafePointerRoot* target, UIEventInfo* info)
{
    DravonUIPanelStoriesMenu* menu = StoriesMenuOf(target);
    if (menu == nullptr || info == nullptr)
        return;
    switch (info->userData)
    {
    case kStoriesMenuHelpStartNew:
        menu->ShowOnlyInfoBox("CHOOSE_EPISODE_INFOBOX");
        break;
    case kStoriesMenuHelpClassic:
        menu->ShowOnlyInfoBox("CLASSIC_MODES_INFOBOX");
        break;
    case kStoriesMenuHelpSurvive:
        // The survive button has help only while it reads Continue. With another label the null
        // name also clears a box left by a previously hovered button.
        menu->ShowOnlyInfoBox(menu->m_continueLabel ? "CONTINUE_INFOBOX" : nullptr);
        break;
    default:
        break;
    }
}

void DravonUIPanelStoriesMenu::OnHoverEnd(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (DravonUIPanelStoriesMenu* menu = StoriesMenuOf(target))
        menu->ShowOnlyInfoBox(nullptr);
}

// Shared handler of the table's buttons. It finds the row by action, drops a guarded press while a
// scene switch is pending, then runs the action's own case. Cases that return are complete; those
// that break go on to open the row's panel. Pressing "BUTTON_CREDITS", for example, matches no
// case and opens "Credits" at the end.
void DravonUIPanelStoriesMenu::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    DravonUIPanelStoriesMenu* menu = StoriesMenuOf(target);
    if (menu == nullptr || info == nullptr)
        return;
    const auto action = static_cast<StoriesMenuAction>(info->userData);
    const StoriesMenuButton* entry = nullptr;
    for (const StoriesMenuButton& button : kStoriesMenuButtons)
    {
        if (button.action == action)
            entry = &button;
    }
    if (entry == nullptr || (entry->guarded && menupanels::IsSceneSwitchPending()))
        return;
    switch (action)
    {
    case kStoriesMenuSurvive:
        menu->OnSurvive();
        return;
    case kStoriesMenuClassic:
        menu->SwitchToClassic();
        return;
    // Breaks instead of returning: after the click preset is applied, the row's "ArdenhallDLC"
    // panel still has to be opened below.
    case kStoriesMenuGraffiti:
        menupanels::ApplyPreset(menu->m_graffitiButton.Get(), nullptr, menupanels::kGraffitiClickPresetFlags);
        break;
    case kStoriesMenuAdvert:
        menupanels::OpenAdvertBox(menu, &OnAdvertAnswer);
        if (UIElement* button = menu->m_advertButton.Get())
            button->SetHighlight(false);
        return;
    case kStoriesMenuDonation:
        menupanels::OpenDonationPage();
        return;
    case kStoriesMenuAdvertClose:
        menupanels::SetVisible(menu->m_advertMenu.Get(), false, true);
        return;
    default:
        break;
    }
    if (entry->panel != nullptr)
        menupanels::OpenMenuPanel(entry->panel);
}

// Only an explicit result of 1 opens the store page; a null result or another value leaves the
// menu as it was.
void DravonUIPanelStoriesMenu::OnAdvertAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    (void)target;
    if (result != nullptr && result->Result == 1)
        menupanels::OpenStorePage();
}
