#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "ui/UIEvent.h"

struct UIEventInfo;

// The classic game's menu, the root "MAIN_MENU" of "UI/MainMenuUI": the
// survive button continues the saved run or starts one (at once when the
// profile never set one up, else through the scenario selector), and the
// others open the custom scenarios, mods, translations, credits, settings,
// the charity gallery and its donation page, the stories menu (which
// replaces this one) and the mode selection. Buttons that would start
// something do nothing while a scene switch is pending. It fades in from
// black over five seconds when opened and to black over the one second of
// its close; Escape does nothing.
//
// Opening it leaves stories mode, re-reads the classic saved games, lets
// the scene and clocks run behind the menu, applies the pencil look and
// centres the camera on "CameraCenter".
//
// Main thread only.
class DravonUIPanelMainMenu : public DravonUIPanelController
{
public:
    static constexpr const char* kSurviveButton = "BUTTON_SURVIVE";
    static constexpr const char* kStartNewButton = "BUTTON_STARTNEW";
    static constexpr const char* kZenkariButton = "BUTTON_ZENKARI";
    static constexpr const char* kGraffitiButton = "BUTTON_GRAFFITI";
    static constexpr const char* kScenarioEditorButton = "BUTTON_SCENARIOEDITOR";
    static constexpr const char* kWorkshopScenarioButton = "BUTTON_WORKSHOPSCENARIO";
    static constexpr const char* kModdingButton = "BUTTON_MODDING";
    static constexpr const char* kTovelButton = "BUTTON_TOVEL";
    static constexpr const char* kAdvertMenu = "HOLLOWFEN_MENU";
    static constexpr const char* kAdvertCloseButton = "HF_BUTTON_CLOSE";
    static constexpr const char* kAdvertButton = "BUTTON_HF_SEQUEL";
    static constexpr const char* kStoriesMenuPanel = "StoriesModeMainMenu";
    static constexpr const char* kMenuLook = "GFX/FSE/PENCIL_MENU";
    static constexpr const char* kCameraEntity = "CameraCenter";
    // The info boxes, in this order.
    static constexpr i32 kInfoBoxCount = 6;
    static constexpr const char* kInfoBoxNames[kInfoBoxCount] = {"STORIES_INFOBOX",  "ANOTHER_TRY_INFOBOX",
                                                                 "WORKSHOP_INFOBOX", "SURVIVE_INFOBOX",
                                                                 "EPILOGUE_INFOBOX", "CONTINUE_INFOBOX"};

    // Which label the survive button shows.
    enum class SurviveLabel
    {
        Survive,
        Epilogue,
        Continue,
    };

    void ProcessInput() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    void Open(DravonUIPanelParams* params) override;
    void PlayOpenSound() override;
    void PlayCloseSound() override;
    // The overlay's opaque flag cleared, then RefreshButtons.
    void OnBecameActive() override;

    // The buttons by the profile's saved game of the classic mode (see the
    // .cpp for the cases), the gallery, the editor and modding buttons.
    void RefreshButtons();
    // A new run at once: the saved games cleared, the "Game" state prepared
    // for a new run, the switch to the home scene.
    void StartNewGame();
    // The survive button's action.
    void OnSurvive();
    // The advertisement box over the menu, its answer to OnHFSequelAnswer,
    // the advert button unhighlighted.
    void OpenHFSequelBox();
    // Yes (1) with a logged-in profile opens the store page; any other
    // answer nothing.
    static void OnHFSequelAnswer(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OpenHFStorePage(const DravonUIPanelResult* result);
    // Replaces this menu with the stories menu: Close, the stories menu
    // opened over it, this menu's history entry dropped.
    void SwitchToStories();

    SurviveLabel GetSurviveLabel() const { return m_surviveLabel; }

private:
    void ShowOnlyInfoBox(const char* name);
    void AddHoverHelp(UIElement* button, u64 which);
    static void OnHover(SafePointerRoot* target, UIEventInfo* info);
    static void OnHoverEnd(SafePointerRoot* target, UIEventInfo* info);
    static void OnButton(SafePointerRoot* target, UIEventInfo* info);

    SafePointer<UIElement> m_surviveButton;
    SafePointer<UIElement> m_startNewButton;
    SafePointer<UIElement> m_zenkariButton;
    SafePointer<UIElement> m_graffitiButton;
    SafePointer<UIElement> m_scenarioEditorButton;
    SafePointer<UIElement> m_workshopScenarioButton;
    SafePointer<UIElement> m_moddingButton;
    SafePointer<UIElement> m_tovelButton;
    SafePointer<UIElement> m_infoBoxes[kInfoBoxCount];
    SafePointer<UIElement> m_advertMenu;
    SafePointer<UIElement> m_advertCloseButton;
    SafePointer<UIElement> m_advertButton;
    SafePointer<UIElement> m_fade;
    SurviveLabel m_surviveLabel = SurviveLabel::Survive;
};
