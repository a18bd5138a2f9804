#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "ui/UIEvent.h"

// The story episodes' menu, the root "STORIES_MENU" of "UI/MainMenuUI": the
// survive button continues the saved episode or, after an episode that
// ended without a win, retries it from the save before its end; the others
// open the episode selector, the gallery, the translations, credits,
// settings, the classic menu (which replaces this one) and the mode
// selection. Buttons that would start something do nothing while a scene
// switch is pending. It fades in from black over five seconds when opened
// and to black over the one second of its close; Escape does nothing.
//
// Opening it enters stories mode, re-reads the stories saved games, lets
// the scene and clocks run behind the menu, applies the stories' pencil
// look and centres the camera on "CameraCenter_000".
//
// Main thread only.
class DravonUIPanelStoriesMenu : public DravonUIPanelController
{
public:
    static constexpr const char* kSurviveButton = "BUTTON_SURVIVE";
    static constexpr const char* kStartNewButton = "BUTTON_STARTNEW";
    static constexpr const char* kClassicButton = "BUTTON_CLASSIC";
    static constexpr const char* kGraffitiButton = "BUTTON_GRAFFITI";
    static constexpr const char* kTovelButton = "BUTTON_TOVEL";
    static constexpr const char* kAdvertMenu = "HOLLOWFEN_MENU";
    static constexpr const char* kAdvertCloseButton = "HF_BUTTON_CLOSE";
    static constexpr const char* kAdvertButton = "BUTTON_HF_SEQUEL";
    static constexpr const char* kClassicMenuPanel = "ClassicModeMainMenu";
    static constexpr const char* kEpisodeSelectorPanel = "ScenarioSelector_ZK";
    static constexpr const char* kMenuLook = "GFX/FSE/PENCIL_MENU_STORIES";
    static constexpr const char* kCameraEntity = "CameraCenter_000";
    static constexpr i32 kInfoBoxCount = 3;
    static constexpr const char* kInfoBoxNames[kInfoBoxCount] = {
        "CLASSIC_MODES_INFOBOX", "CHOOSE_EPISODE_INFOBOX", "CONTINUE_INFOBOX"};

    void ProcessInput() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    void Open(DravonUIPanelParams* params) override;
    void PlayOpenSound() override;
    void PlayCloseSound() override;
    // RefreshButtons, then the clocks resumed behind the menu.
    void OnBecameActive() override;

    void RefreshButtons();
    // The survive button's action.
    void OnSurvive();
    // Replaces this menu with the classic one: Close, the classic menu
    // opened over it, this menu's history entry dropped.
    void SwitchToClassic();
    // Whether the survive button shows "UI/Menu/Continue".
    bool IsContinueLabel() const { return m_continueLabel; }
    // The timelines of the episodes, whose last save is retried.
    static bool IsEpisodeTimeline(const NameString& timeline);

private:
    void ShowOnlyInfoBox(const char* name);
    void AddHoverHelp(UIElement* button, u64 which);
    static void OnHover(SafePointerRoot* target, UIEventInfo* info);
    static void OnHoverEnd(SafePointerRoot* target, UIEventInfo* info);
    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnAdvertAnswer(SafePointerRoot* target, DravonUIPanelResult* result);

    SafePointer<UIElement> m_surviveButton;
    SafePointer<UIElement> m_startNewButton;
    SafePointer<UIElement> m_classicButton;
    SafePointer<UIElement> m_graffitiButton;
    SafePointer<UIElement> m_tovelButton;
    SafePointer<UIElement> m_infoBoxes[kInfoBoxCount];
    SafePointer<UIElement> m_advertMenu;
    SafePointer<UIElement> m_advertCloseButton;
    SafePointer<UIElement> m_advertButton;
    SafePointer<UIElement> m_fade;
    bool m_continueLabel = false;
};
