#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "text/LanguageID.h"

struct UIEventInfo;

// The front end's first choice, the root "MODE_SELECTION" of "UI/MainMenuUI":
// "BUTTON_CLASSIC" opens the classic main menu, "BUTTON_STORIES" the
// stories menu (both ignored while a scene switch is pending) and
// "BUTTON_QUIT" ends the game. It fades in from black over five seconds
// when opened and to black over the one second of its close; Escape does
// nothing. The first five openings per profile also show the
// advertisement box of the maker's other product.
//
// Main thread only.
class DravonUIPanelModeSelection : public DravonUIPanelController
{
public:
    static constexpr const char* kClassicButton = "BUTTON_CLASSIC";
    static constexpr const char* kStoriesButton = "BUTTON_STORIES";
    static constexpr const char* kQuitButton = "BUTTON_QUIT";
    static constexpr const char* kClassicInner = "MODE_BUTTON_LEFT";
    static constexpr const char* kStoriesInner = "MODE_BUTTON_RIGHT";
    static constexpr const char* kClassicMenuPanel = "ClassicModeMainMenu";
    static constexpr const char* kStoriesMenuPanel = "StoriesModeMainMenu";
    // How often the advertisement opens on its own per profile.
    static constexpr u32 kMostAdvertShowings = 5;
    // The mode buttons' inner size for the Chinese languages.
    static constexpr float kWideModeButtonWidth = 300.0f;
    static constexpr float kWideModeButtonHeight = 60.0f;

    // The base ProcessInput, then the d-pad into the Game's analog vector.
    void ProcessInput() override;
    // The base Bind, the menus' common settings, the three buttons.
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The base Open; the overlay's opaque flag cleared; RefreshButtons;
    // ShowHFSequelAdvert.
    void Open(DravonUIPanelParams* params) override;
    // The base's (none), then the fade in from black.
    void PlayOpenSound() override;
    // The base's ("UI_Exit"), then the fade to black.
    void PlayCloseSound() override;
    void OnBecameActive() override;

    // "ENABLED" on both mode buttons, the Chinese sizes for the current
    // language, the stories button shown.
    void RefreshButtons();
    // The inner elements of both mode buttons become 300 x 60 when
    // `language` is one of the two languages written in Chinese ("Chinese"
    // and "Ancient", code "CH"); any other leaves them as they are.
    void ApplyLanguageSizes(const LanguageID& language);
    // With a logged-in profile that has seen it fewer than five times: one
    // more showing counted and stored with the game history, then the box.
    void ShowHFSequelAdvert();
    static bool IsChineseLanguage(const LanguageID& language);

private:
    static void OnClassicClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnStoriesClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnQuitClicked(SafePointerRoot* target, UIEventInfo* info);
    static void OnAdvertAnswer(SafePointerRoot* target, DravonUIPanelResult* result);

    SafePointer<UIElement> m_classicButton;
    SafePointer<UIElement> m_storiesButton;
    SafePointer<UIElement> m_fade;
};
