#pragma once
#include "core/names/NameString.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/panels/DravonUIPanelFactory.h"
#include "platform/Types.h"

#include <memory>

class BaseWorkshopHelper;
class DravonCustomContentManager;
class DravonUIPanelResult;
class SafePointerRoot;

// One row of the main-menu panels the menu state registers: the panel's
// name, its UI recipe and the recipe's root element.
struct DravonMenuPanelRow
{
    const char* panelName;
    const char* recipeName;
    const char* rootName;
    // Null: the base controller.
    DravonUIPanelCreateFunction create = nullptr;
};

// The top-level state "Menu": the main menu and its sub-panels (mode
// selection, the classic and stories menus, scenarios, custom content, mods,
// translations, settings, credits, cinematics).
//
// Entering registers every main-menu panel on the state's panel screen and
// asks for the character templates of the dweller sets, so that they load
// while the menu shows. The first start in a run of the program plays the
// intro cinematics and opens the mode selection once they complete; later
// starts open the mode selection at once. While current the state owns the
// custom content manager, plays the menu music and keeps the game camera on
// the menu scene's camera points.
//
// Main thread only.
class DravonGameStateMenu : public DravonGameStateBase
{
public:
    static constexpr const char* kStateName = "Menu";
    static constexpr const char* kModeSelectionPanel = "ModeSelection";
    static constexpr const char* kCinematicsPanel = "Cinematics";
    static constexpr const char* kMenuMusic = "Menu";
    static constexpr const char* kCameraCenterEntity = "CameraCenter";
    // The rows of the main-menu panels, in registration order.
    static constexpr i32 kPanelRowCount = 28;
    static const DravonMenuPanelRow kPanelRows[kPanelRowCount];
    // The templates ReportResources requests after the base's, in order.
    static constexpr i32 kReportedTemplateCount = 14;
    static const char* const kReportedTemplates[kReportedTemplateCount];

    // First entry pending, no custom content manager.
    explicit DravonGameStateMenu(const char* name = kStateName);
    // The menu's OnExit clean-up, then the base's.
    ~DravonGameStateMenu() override;

    bool IsMenuState() const override { return true; }
    // The base OnEnter; every row of kPanelRows registered on the screen;
    // a plain input controller made and initialised; the screen set to keep
    // the scene hidden also while hidden once it hides the scene; then
    // TemplateManager::RequestTemplate for each template name of each
    // dweller set of the scenarios configuration, in order.
    void OnEnter() override;
    // The base OnExit, then the input controller deleted.
    void OnExit() override;
    // Once per stay, when the menu scene is ready: the camera's zoom reset;
    // the UI screen stack set to the panel screen alone; the mode selection
    // made pending unless this is the first entry; the field of vision off;
    // on the first entry the intro cinematics opened ("Cinematics" with a
    // skippable video parameter object and no list, whose completion makes
    // the mode selection pending), otherwise "ModeSelection"; the menu music;
    // the camera centred; the input mode reset; a fresh custom content
    // manager cleared, its folders readied and the player's content loaded;
    // the delegate's lighting colour set to the main parameters' menu tint.
    void OnStart() override;
    // The custom content manager cleared and deleted; the UI screen stack
    // emptied.
    void OnStop() override;
    // A pending mode selection: the field of vision off, "ModeSelection"
    // opened, the menu music restarted, the camera centred, the flag
    // cleared. Then the base Update.
    void Update() override;
    // The scene's script method "OnBeforeSwitchScene", as the game state
    // calls it.
    void OnBeforeSwitchScene() override;
    // The music faded out over one second, the radio group current.
    void OnSwitchScene() override;
    // MoveCameraToCenter.
    void OnAfterSwitchScene() override;
    // The base's request, then kReportedTemplates in order.
    void ReportResources(const char* packageName, DistributionFileList* resources) override;

    // Puts the game camera on the scene's entity of that name at once
    // (no animation); nothing when the scene has no such entity.
    void MoveCameraToEntity(const NameString& entityName);
    // MoveCameraToEntity with "CameraCenter".
    void MoveCameraToCenter();

    bool IsModeSelectionPending() const { return m_modeSelectionPending; }
    bool IsFirstEntry() const { return m_firstEntry; }
    // Null outside a stay (before OnStart, after OnStop).
    DravonCustomContentManager* GetCustomContentManager() const override
    {
        return m_customContentManager.get();
    }
    // The workshop helper a new custom content manager gets: the store's
    // workshop when the active store has one (it keeps files in the user
    // folder), else null, which gives the manager the inert helper.
    static std::unique_ptr<BaseWorkshopHelper> MakeWorkshopHelper();

private:
    // The intro cinematics' completion: the target is the menu state (null
    // once it is gone).
    static void OnIntroCinematicsComplete(SafePointerRoot* target, DravonUIPanelResult* result);
    // Field of vision off, "ModeSelection" opened, the music, the camera.
    void OpenModeSelection();
    void StartMenuMusic();
    void DeleteCustomContentManager();

    bool m_modeSelectionPending = false;
    bool m_firstEntry = true;
    std::unique_ptr<DravonCustomContentManager> m_customContentManager;
};
