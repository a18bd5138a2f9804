/*
 * Offers the choice between the classic menu, the stories menu and quitting, each button with its
 * own static callback. Bind stores the two mode buttons, and RefreshButtons, run by both Open and
 * OnBecameActive, enables them and widens their inner elements for certain languages. Open also
 * offers the sequel advert, whose showings are counted in the profile's game history; a yes comes
 * back through OnAdvertAnswer.
 */
#include "game/ui/menus/DravonUIPanelModeSelection.h"

#include "app/game/Game.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "localization/StringManager.h"
#include "text/LanguageTable.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

namespace
{
// The languages written in Chinese characters that the mode buttons widen
// for, by their names in the language table.
constexpr const char* kModeSelectionChineseLanguages[] = {"Chinese", "Ancient"};

// Null for a null target or another class. The click callbacks use the result only as a test that
// the target is this panel.
DravonUIPanelModeSelection* ModeSelectionOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelModeSelection*>(target);
}

// Both mode buttons come through here, so neither opens a menu while a scene switch is pending.
// Quitting does not pass this test.
void ModeSelectionOpenMenu(const char* panelName)
{
    if (menupanels::IsSceneSwitchPending())
        return;
    GetDravonGameDelegate().OpenUIPanel(panelName, nullptr, true);
}
} // namespace

void DravonUIPanelModeSelection::ProcessInput()
{
    DravonUIPanelController::ProcessInput();
    menupanels::WriteDpadVector();
}

void DravonUIPanelModeSelection::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    menupanels::BindCommon(*this, root, m_fade);
    if (root == nullptr)
        return;
    m_classicButton =
        root->FindButtonAndAddCallback(kClassicButton, this, &OnClassicClicked, UIEVENT_ACTION, 0, false);
    m_storiesButton =
        root->FindButtonAndAddCallback(kStoriesButton, this, &OnStoriesClicked, UIEVENT_ACTION, 0, false);
    // The returned button is not kept, since RefreshButtons changes only the two mode buttons.
    root->FindButtonAndAddCallback(kQuitButton, this, &OnQuitClicked, UIEVENT_ACTION, 0, false);
}

void DravonUIPanelModeSelection::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    menupanels::ClearOverlayOpaque();
    RefreshButtons();
    ShowHFSequelAdvert();
}

void DravonUIPanelModeSelection::PlayOpenSound()
{
    DravonUIPanelController::PlayOpenSound();
    menupanels::FadeInFromBlack(m_fade.Get(), GetOpenEffectTime());
}

void DravonUIPanelModeSelection::PlayCloseSound()
{
    DravonUIPanelController::PlayCloseSound();
    menupanels::FadeToBlack(m_fade.Get(), GetCloseDelay());
}

void DravonUIPanelModeSelection::OnBecameActive()
{
    RefreshButtons();
}

void DravonUIPanelModeSelection::RefreshButtons()
{
    menupanels::ApplyPreset(m_classicButton.Get(), "ENABLED", menupanels::kEnabledPresetFlags);
    menupanels::ApplyPreset(m_storiesButton.Get(), "ENABLED", menupanels::kEnabledPresetFlags);
    if (g_stringManager != nullptr)
        ApplyLanguageSizes(g_stringManager->GetCurrentLanguage());
    menupanels::SetVisible(m_storiesButton.Get(), true);
}

// Looks up each listed name in the language table and compares its GUID with the given one. An
// empty ID is refused before the search, and a name the table lacks is passed over, so the other
// can still match.
bool DravonUIPanelModeSelection::IsChineseLanguage(const LanguageID& language)
{
    if (language.IsEmpty())
        return false;
    for (const char* name : kModeSelectionChineseLanguages)
    {
        const LanguageInfo* info = LanguageTable::FindLanguageInfoByName(name);
        if (info != nullptr && info->GUID == language)
            return true;
    }
    return false;
}

void DravonUIPanelModeSelection::ApplyLanguageSizes(const LanguageID& language)
{
    if (!IsChineseLanguage(language))
        return;
    // The size goes to the inner element found under each button, not to the button itself. Other
    // languages have returned above with their sizes untouched.
    for (auto [button, inner] :
         {std::pair{m_classicButton.Get(), kClassicInner}, std::pair{m_storiesButton.Get(), kStoriesInner}})
    {
        if (UIElement* element = menupanels::Find(button, inner))
            element->SetSize(kWideModeButtonWidth, kWideModeButtonHeight);
    }
}

void DravonUIPanelModeSelection::ShowHFSequelAdvert()
{
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
        return;
    // A reference into the profile's history, so the increment changes the history itself before
    // StoreGameHistory is called. The count rises before the box opens and whatever the answer: at
    // one below kMostAdvertShowings the box opens once more, and the next Open returns here.
    // OnBecameActive does not call this method, so becoming active again adds no showing.
    u32& seen = profile->GetGameHistory().m_seenSequelPanel;
    if (seen >= kMostAdvertShowings)
        return;
    ++seen;
    profile->StoreGameHistory();
    menupanels::OpenAdvertBox(this, &OnAdvertAnswer);
}

void DravonUIPanelModeSelection::OnClassicClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (ModeSelectionOf(target) != nullptr)
        ModeSelectionOpenMenu(kClassicMenuPanel);
}

void DravonUIPanelModeSelection::OnStoriesClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (ModeSelectionOf(target) != nullptr)
        ModeSelectionOpenMenu(kStoriesMenuPanel);
}

void DravonUIPanelModeSelection::OnQuitClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (ModeSelectionOf(target) != nullptr)
        GetGame().Quit();
}

void DravonUIPanelModeSelection::OnAdvertAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    // The store page opens only if the target is still this panel and the answer is 1; a null
    // result counts as no.
    if (ModeSelectionOf(target) != nullptr && result != nullptr && result->Result == 1)
        menupanels::OpenStorePage();
}
