/*
 * Runs the main menu as a game state: entering registers the panels and requests templates,
 * starting shows the screen and opens either the opening cinematics or the mode selection, and
 * stopping and exiting undo this in turn. The cinematics report back through a static callback
 * that only raises a flag; the next Update sees it and opens the mode selection. Starting also
 * creates the custom content manager, which lives until the stop and which other code reaches
 * through the delegate's current state. Camera, music and field of vision are shared services, so
 * they are set again whenever the menu takes over.
 */
#include "game/flow/DravonGameStateMenu.h"

#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/OfflineWorkshopHelper.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonScene.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/ui/DravonUIScreenWithPanels.h"
// ---- Location selector ----
#include "game/ui/editors/DravonUIPanelScenarioLocationSelector.h"
// ---- End of location selector ----
#include "game/ui/input/DravonInputController.h"
// ---- Load and save dialogs ----
#include "game/ui/editors/DravonUIPanelLoadCustomContent.h"
#include "game/ui/editors/DravonUIPanelSaveCustomContent.h"
// ---- End of load and save dialogs ----
// ---- Workshop item select ----
#include "game/ui/editors/DravonUIPanelWorkshopItemSelect.h"
// ---- End of workshop item select ----
// ---- Gallery ----
#include "game/ui/menus/DravonUIPanelArdenhallDLC.h"
#include "game/ui/menus/DravonUIPanelArdenhallDLCPicture.h"
// ---- End of gallery ----
// ---- Credits ----
#include "game/ui/menus/DravonUIPanelCredits.h"
// ---- End of credits ----
#include "game/ui/menus/DravonUIPanelMainMenu.h"
#include "game/ui/menus/DravonUIPanelModeSelection.h"
#include "game/ui/menus/DravonUIPanelStoriesMenu.h"
// ---- Scenario editor ----
#include "game/ui/editors/DravonUIPanelScenarioEditor.h"
// ---- End of scenario editor ----
// ---- Character editor ----
#include "game/ui/editors/DravonUIPanelScenarioCharacterEditor.h"
// ---- End of character editor ----
// ---- Workshop upload and wait panels ----
#include "game/ui/editors/DravonUIPanelWorkshopUpload.h"
#include "game/ui/editors/DravonUIPanelWorkshopWaitForPublish.h"
// ---- End of workshop upload and wait panels ----
// ---- Scenario selector ----
#include "game/ui/menus/DravonUIPanelScenarioSelector.h"
// ---- End of scenario selector ----
#include "game/ui/panels/DravonUIPanelCinematics.h"
#include "game/ui/panels/DravonUIPanelController.h"
// ---- Settings ----
#include "game/ui/panels/DravonUIPanelGamepad.h"
#include "game/ui/panels/DravonUIPanelSettings.h"
// ---- End of settings ----
// ---- Message boxes ----
#include "game/ui/panels/DravonUIMessageBox.h"
// ---- End of message boxes ----
// ---- Mods manager ----
#include "game/ui/editors/DravonUIPanelModsManager.h"
// ---- End of mods manager ----
#include "game/ui/panels/DravonUIPanelParams.h"
// ---- Translations ----
#include "game/ui/editors/DravonUIPanelTovel.h"
#include "game/ui/editors/DravonUIPanelTovelCURLConnection.h"
// ---- End of translations ----
#include "game/ui/panels/DravonUIVideoPanelParams.h"
#include "online/StoreService.h"
#include "platform/store/StoreWorkshop.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "script/LuaWrapper.h"

#include <new>

namespace
{
// The camera reaches a menu camera point at once, with the game camera's
// interpolation kind 1.
constexpr float kMenuCameraMoveDuration = 0.0f;
constexpr i32 kMenuCameraMoveKind = 1;
// The music fades out over this long when a scene switch starts.
constexpr float kMenuSwitchMusicFade = 1.0f;
} // namespace

// OnEnter registers these rows from top to bottom. Several rows may share a recipe and differ by
// root: "UI/MainMenuUI" serves three panels through "MODE_SELECTION", "MAIN_MENU" and
// "STORIES_MENU". The panel name is what tells rows apart, as "MessageBox" and "MessageBox2" agree
// in everything else. Names used with OpenUIPanel in this state need a row here. Keep
// kPanelRowCount in step with the table, since a surplus row does not compile and a shortfall
// leaves blank rows that the loop would still register.
const DravonMenuPanelRow DravonGameStateMenu::kPanelRows[kPanelRowCount] = {
    {"ModeSelection", "UI/MainMenuUI", "MODE_SELECTION", &CreateDravonUIPanel<DravonUIPanelModeSelection>},
    {"ClassicModeMainMenu", "UI/MainMenuUI", "MAIN_MENU", &CreateDravonUIPanel<DravonUIPanelMainMenu>},
    {"StoriesModeMainMenu", "UI/MainMenuUI", "STORIES_MENU", &CreateDravonUIPanel<DravonUIPanelStoriesMenu>},
    {"Credits", "UI/CreditsUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelCredits>},
    {"Settings", "UI/SettingsUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelSettings>},
    {"Cinematics", "UI/CinematicsUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelCinematics>},
    {"Gamepad", "UI/GamepadUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelGamepad>},
    {"ScenarioSelector", "UI/ScenarioSelectorUI", "ROOT", &CreateDravonUIPanelScenarioSelectorClassic},
    {"ScenarioSelector_ZK", "UI/ScenarioSelectorUI", "ROOT_ZK", &CreateDravonUIPanelScenarioSelectorEpisodes},
    {"ScenarioEditor", "UI/ScenarioEditorUI", "ROOT", &CreateDravonUIPanelScenarioEditor},
    {"ScenarioLocationSelector", "UI/ScenarioEditorUI", "LOCATION_SELECTOR",
     &CreateDravonUIPanelScenarioLocationSelector},
    {"ScenarioCharacterEditor", "UI/ScenarioEditorUI", "CHARACTER_EDITOR",
     &CreateDravonUIPanelScenarioCharacterEditor},
    {"LoadCustomContent", "UI/ScenarioEditorUI", "LOAD_DIALOG",
     &CreateDravonUIPanel<DravonUIPanelLoadCustomContent>},
    {"SaveCustomContent", "UI/ScenarioEditorUI", "SAVE_DIALOG",
     &CreateDravonUIPanel<DravonUIPanelSaveCustomContent>},
    {"ArdenhallDLC", "UI/ArdenhallDLCUI", "ROOT", &CreateDravonUIPanel<DravonUIPanelArdenhallDLC>},
    {"ArdenhallDLCPicture", "UI/ArdenhallDLCUI", "PICTURE_ROOT",
     &CreateDravonUIPanel<DravonUIPanelArdenhallDLCPicture>},
    {"ModdingSelect", "UI/ModdingUI", "LOAD_DIALOG", &CreateDravonUIPanel<DravonUIPanelModsManager>},
    {"ModdingUpload", "UI/ModdingUI", "UPLOAD_DIALOG", &CreateDravonUIPanelWorkshopUpload},
    {"WorkshopUpload", "UI/WorkshopUI", "UPLOAD_DIALOG", &CreateDravonUIPanelWorkshopUpload},
    {"WorkshopWaitForPublish", "UI/WorkshopUI", "PUBLISH_DIALOG", &CreateDravonUIPanelWorkshopWaitForPublish},
    {"WorkshopScenarioSelect", "UI/WorkshopUI", "LOAD_DIALOG",
     &CreateDravonUIPanel<DravonUIPanelWorkshopItemSelect>},
    {"MessageBox", "UI/MessageBox", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"MessageBox2", "UI/MessageBox", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"InfoBox", "UI/Info_Box", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"InfoBoxAnn", "UI/Info_Box_Ann", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"InfoBoxHFSequel", "UI/Info_Box_HF_Sequel", "FRAME", &CreateDravonUIPanel<DravonUIMessageBox>},
    {"TovelSelect", "UI/TovelUI", "LOAD_DIALOG", &CreateDravonUIPanel<DravonUIPanelTovel>},
    {"TovelWaitForDownload", "UI/TovelUI", "PUBLISH_DIALOG",
     &CreateDravonUIPanel<DravonUIPanelTovelCURLConnection>},
};

// Templates requested one by one in ReportResources. The list is kept by hand apart from
// kPanelRows, so a new recipe in a row does not appear here by itself. A kReportedTemplateCount
// larger than the list would leave null names at the end, and the loop would pass them on.
const char* const DravonGameStateMenu::kReportedTemplates[kReportedTemplateCount] = {
    "UI/MainMenuUI",   "UI/CreditsUI",   "UI/SettingsUI",   "UI/CinematicsUI",      "UI/ScenarioSelectorUI",
    "UI/ScenarioEditorUI", "UI/ArdenhallDLCUI", "UI/WorkshopUI", "UI/ModdingUI",    "UI/MessageBox",
    "UI/Info_Box",     "UI/Info_Box_Ann", "UI/Info_Box_HF_Sequel", "UI/TovelUI",
};

// Only hands the name to the base; the panel screen's contents, input controller and content
// manager come with OnEnter and OnStart.
DravonGameStateMenu::DravonGameStateMenu(const char* name) : DravonGameStateBase(name) {}

DravonGameStateMenu::~DravonGameStateMenu()
{
    // Runs even if the state was already left normally, so each step of OnExit has to bear a
    // second call.
    DravonGameStateMenu::OnExit();
    // A stay not stopped (a test's) leaves its manager; deleting it records
    // nothing.
    m_customContentManager.reset();
}

void DravonGameStateMenu::OnEnter()
{
    // The base goes first because the panel screen fetched below comes from it. A null screen
    // skips the registration but not the rest of the entry.
    DravonGameStateBase::OnEnter();
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
    {
        // Each row's own kind, or the base controller; the screen owns it
        // from registration on.
        for (const DravonMenuPanelRow& row : kPanelRows)
        {
            // Recipe and root go along with the controller, so one controller kind can serve
            // different layouts: "ModdingUpload" and "WorkshopUpload" share a create function but
            // name different recipes.
            screen->RegisterPanel(CreateDravonUIPanelOrBase(row.create), row.panelName, row.recipeName,
                                  row.rootName);
        }
    }
    CreatePlainInputController();
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
        screen->SetBlocksSceneRenderingWhileHidden(true);
    // The character templates of every dweller set load while the menu shows.
    TemplateManager& templates = GetTemplateManager();
    // Walks every set and every template name in it without filtering, so a template named by two
    // sets is requested twice.
    for (const DravonInitialDwellerSet& set : GetDravonScenariosConfig().m_dwellerSets)
    {
        for (const NameString& templateName : set.m_dwellerTemplates)
            templates.RequestTemplate(templateName.c_str());
    }
}

void DravonGameStateMenu::OnExit()
{
    DravonGameStateBase::OnExit();
    // Drops the controller that OnEnter created, leaving none behind once the state is left.
    SetInputController(nullptr);
}

void DravonGameStateMenu::OnStart()
{
    GetDravonGameCamera().ResetZoom();
    GetGame().SetActiveUIScreen(GetPanelScreen());
    // Set before any panel opens, so a completion callback that fires during the opening is not
    // overwritten. On the first entry the flag starts false, the end of the cinematics makes it
    // true, and the next Update opens the mode selection and clears it. On later entries it starts
    // true, so Update runs OpenModeSelection on top of the opening below.
    m_modeSelectionPending = !m_firstEntry;
    GetDravonFieldOfVision().Enable(false, false);
    if (m_firstEntry)
    {
        // The panel copies what it keeps during the opening: the object
        // may go when the call returns.
        DravonUIVideoPanelParams params;
        // The callback is a static member and has no object of its own, so the state travels along
        // as the completion target and comes back as the callback's first argument.
        params.m_skipable = true;
        params.CompletionCallback = &DravonGameStateMenu::OnIntroCinematicsComplete;
        params.CompletionTarget = this;
        GetDravonGameDelegate().OpenUIPanel(kCinematicsPanel, &params, true);
        // Cleared only here, so the cinematics open once in the lifetime of this state object,
        // however often the menu is started again.
        m_firstEntry = false;
    }
    else
    {
        GetDravonGameDelegate().OpenUIPanel(kModeSelectionPanel, nullptr, true);
    }
    StartMenuMusic();
    MoveCameraToCenter();
    if (DravonInputController* controller = GetInputController())
        controller->ResetInputMode();
    // Goes through the helper so that an earlier manager gets its Clear before it is deleted. It
    // also means the old manager is gone before the new one is constructed.
    DeleteCustomContentManager();
    // A second start of the stay (a tick switch followed by a scene start)
    // replaces the manager of the first.
    m_customContentManager.reset(new (std::nothrow) DravonCustomContentManager(MakeWorkshopHelper()));
    // The allocation does not throw but yields null on failure; the menu then runs without custom
    // content.
    if (m_customContentManager)
    {
        // The member is already assigned at this point, so code called from these steps can find
        // the manager through GetCurrentCustomContentManager while this state is the current one.
        m_customContentManager->Clear();
        m_customContentManager->Init();
        m_customContentManager->LoadAll();
    }
    GetDravonGameDelegate().SetLightingColor(GetDravonMainParams().m_lighting.MenuTint);
}

void DravonGameStateMenu::OnStop()
{
    // The manager goes while the panel screen is still the active one; OnExit does not delete it,
    // so this is its regular end.
    DeleteCustomContentManager();
    GetGame().SetActiveUIScreen(nullptr);
}

void DravonGameStateMenu::Update()
{
    // The panel is opened from the tick rather than from inside the cinematics' completion
    // callback. Resetting the flag afterwards gives one opening per request instead of one per
    // tick.
    if (m_modeSelectionPending)
    {
        OpenModeSelection();
        m_modeSelectionPending = false;
    }
    DravonGameStateBase::Update();
}

void DravonGameStateMenu::OnBeforeSwitchScene()
{
    DravonScene* scene = GetRunningDravonScene();
    // The method is optional: with no running scene, or a script class that does not define it,
    // the switch goes on without a call.
    if (scene != nullptr && g_luaWrapper.HasClassMethod(scene, scene->GetLuaClassName(), "OnBeforeSwitchScene"))
        g_luaWrapper.CallObjectMethod(scene, "OnBeforeSwitchScene", 0, 0);
}

void DravonGameStateMenu::OnSwitchScene()
{
    DravonSoundGroupPlayer& sounds = GetDravonSoundGroupPlayer();
    // Fades the menu music over one second, unlike StartMenuMusic, which cuts it with a fade of
    // zero because a new track follows at once.
    sounds.StopMusic(kMenuSwitchMusicFade);
    sounds.SwitchToRadio();
}

void DravonGameStateMenu::OnAfterSwitchScene()
{
    // The camera point is looked up by name in the loaded entities, so the move is repeated once
    // the new scene is in.
    MoveCameraToCenter();
}

void DravonGameStateMenu::ReportResources(const char* packageName, DistributionFileList* resources)
{
    DravonGameStateBase::ReportResources(packageName, resources);
    TemplateManager& templates = GetTemplateManager();
    for (const char* templateName : kReportedTemplates)
        templates.RequestTemplate(templateName);
}

void DravonGameStateMenu::MoveCameraToEntity(const NameString& entityName)
{
    // An empty name means no move, and so does a name that no entity carries: the camera then
    // stays where it is.
    if (entityName.IsEmpty())
        return;
    if (Entity* entity = GetEntityManager().FindEntityByName(entityName.c_str()))
        GetDravonGameCamera().MoveTo(entity->GetGlobalPosition(), kMenuCameraMoveDuration, kMenuCameraMoveKind);
}

void DravonGameStateMenu::MoveCameraToCenter()
{
    // The name is built on the first call and shared by all later ones.
    static const NameString s_center(kCameraCenterEntity);
    MoveCameraToEntity(s_center);
}

void DravonGameStateMenu::OnIntroCinematicsComplete(SafePointerRoot* target, DravonUIPanelResult* result)
{
    (void)result;
    // The cast yields null for a null target or one of another type, and the callback then does
    // nothing. The result is ignored, so the mode selection follows however the cinematics ended.
    if (auto* menu = dynamic_cast<DravonGameStateMenu*>(target))
        menu->m_modeSelectionPending = true;
}

void DravonGameStateMenu::OpenModeSelection()
{
    // Repeats the set-up of OnStart, since this runs from a later tick, after the cinematics may
    // have been playing. The music starts over from a hard stop.
    GetDravonFieldOfVision().Enable(false, false);
    GetDravonGameDelegate().OpenUIPanel(kModeSelectionPanel, nullptr, true);
    StartMenuMusic();
    MoveCameraToCenter();
}

void DravonGameStateMenu::StartMenuMusic()
{
    static const NameString s_menuMusic(kMenuMusic);
    DravonSoundGroupPlayer& sounds = GetDravonSoundGroupPlayer();
    // Stops whatever is playing before the switch and the new track, so calling this twice
    // restarts the menu music instead of layering it.
    sounds.StopMusic(0.0f);
    sounds.SwitchToRadio();
    sounds.PlayMusic(s_menuMusic);
}

std::unique_ptr<BaseWorkshopHelper> DravonGameStateMenu::MakeWorkshopHelper()
{
    // The store has a workshop when it keeps files in the user folder; the
    // manager takes the inert helper (null) otherwise.
    platform::StoreService* store = GetActiveStoreService();
    // Either link may be absent, no active store or a store without a workshop, and both end in
    // the same null helper.
    platform::StoreWorkshop* workshop = store != nullptr ? store->Workshop() : nullptr;
    if (workshop == nullptr)
        return nullptr;
    // A failed allocation also gives a null helper, so the manager's constructor has to accept
    // null in every one of these cases.
    return std::unique_ptr<BaseWorkshopHelper>(new (std::nothrow) OfflineWorkshopHelper(*workshop));
}

void DravonGameStateMenu::DeleteCustomContentManager()
{
    // Does nothing without a manager, which lets OnStart call it on a first start and OnStop after
    // a failed allocation.
    if (m_customContentManager)
    {
        m_customContentManager->Clear();
        m_customContentManager.reset();
    }
}

DravonCustomContentManager* GetCurrentCustomContentManager()
{
    // The result changes with the state: callers must expect null when no state is current or when
    // the current one holds no manager, and should not keep the pointer past the menu's OnStop,
    // which deletes the object.
    const DravonGameStateBase* state = GetDravonGameDelegate().GetCurrentState();
    return state != nullptr ? state->GetCustomContentManager() : nullptr;
}
