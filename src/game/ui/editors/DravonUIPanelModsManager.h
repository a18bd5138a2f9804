#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/editors/DravonUIPanelModalDialog.h"
#include "game/ui/editors/DravonUIWorkshopCentreMiniMenu.h"
#include "platform/Types.h"

class DravonCustomContentManager;
struct DravonModEntry;
struct UIEventInfo;
struct WorkshopEvent;

// The modding centre ("ModdingSelect", root "LOAD_DIALOG" of "UI/ModdingUI"):
// the installed mods of the mods manager, the highest priority (last index)
// at the top, with the chosen mod's title, description, load status and the
// enabled mods that override its files. The player enables or disables a
// mod, moves it one place up or down in priority, deletes it (after
// "UI/MessageBox/ConfirmDelete") and, while the workshop is available,
// publishes a local mod through "ModdingUpload" and
// "WorkshopWaitForPublish". Every change is made to the mods manager's list
// in memory, takes effect at the next start (the restart notice says so)
// and is written to "Mods.list" when the panel closes.
//
// The panel holds pointers to the mods manager's records only while it
// shows them: the list is rebuilt from the manager on every Open and after
// each change. Main thread only.
class DravonUIPanelModsManager : public DravonUIPanelModalDialog
{
public:
    static constexpr const char* kPanelName = "ModdingSelect";
    static constexpr const char* kUploadPanel = "ModdingUpload";
    static constexpr const char* kWaitPanel = "WorkshopWaitForPublish";
    static constexpr const char* kMessageBoxPanel = "MessageBox";

    static constexpr const char* kContentListName = "CONTENT_LIST";
    static constexpr const char* kEnabledMarkName = "ENABLED";
    static constexpr const char* kDisabledMarkName = "DISABLED";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kButtonTextName = "TEXT";
    static constexpr const char* kBackButtonName = "BUTTON_BACK";
    static constexpr const char* kBrowseButtonName = "BUTTON_BROWSE";
    static constexpr const char* kSelectButtonName = "BUTTON_SELECT";
    static constexpr const char* kUploadButtonName = "BUTTON_UPLOAD_TO_WORKSHOP";
    static constexpr const char* kPriorityUpButtonName = "BUTTON_PRIORITY_UP";
    static constexpr const char* kPriorityDownButtonName = "BUTTON_PRIORITY_DOWN";
    static constexpr const char* kEnableDisableButtonName = "BUTTON_ENABLEDISABLE";
    static constexpr const char* kDeleteButtonName = "BUTTON_DELETE";
    static constexpr const char* kItemTitleName = "ITEM_TITLE";
    static constexpr const char* kItemDescriptionName = "ITEM_DESCRIPTION";
    static constexpr const char* kItemAuthorName = "ITEM_AUTHOR";
    static constexpr const char* kNoModsName = "NO_MODS";
    static constexpr const char* kItemDataName = "ITEM_DATA";
    static constexpr const char* kLineName = "Line";
    static constexpr const char* kRestartNoticeName = "ITEM_RESTART";
    static constexpr const char* kModStatusName = "MOD_STATUS";
    static constexpr const char* kConflictedModsName = "CONFLICTED_MODS";
    static constexpr const char* kStatusLabelName = "STATUS";
    static constexpr const char* kConflictLabelName = "CONFLICT";
    static constexpr const char* kScrollName = "SCROLL";
    static constexpr const char* kListPanelName = "PANEL_1";
    static constexpr const char* kDetailsPanelName = "PANEL_2";

    static constexpr const char* kTitleKey = "UI/Modding/ModdingCentre";
    static constexpr const char* kNoModsKey = "UI/Modding/NoModdingItems";
    static constexpr const char* kEnableKey = "UI/Modding/Enable";
    static constexpr const char* kDisableKey = "UI/Modding/Disable";
    static constexpr const char* kConfirmDeleteKey = "UI/MessageBox/ConfirmDelete";
    static constexpr const char* kUploadMessageKey = "UI/ScenarioEditor/UploadToWorkshop";
    static constexpr const char* kWorkshopSuffix = " (Workshop)";
    static constexpr const char* kLoadedText = "Loaded";
    static constexpr const char* kNotLoadedText = "Not loaded";
    static constexpr const char* kNoConflictsText = "No conflicts detected";
    // Scroll speed of the list (right stick) and the details (shoulders),
    // in units a second at full deflection.
    static constexpr float kScrollSpeed = 100.0f;

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The strip refreshed, the list rebuilt from the mods manager (with the
    // workshop's installed mods added) and its top entry selected.
    void Open(DravonUIPanelParams* params) override;
    // Writes "Mods.list", then closes.
    void Close(void* pointer) override;
    // Left for another section of the strip, which replaces the panel
    // without closing it: "Mods.list" is written all the same.
    void OnHidden() override;
    // Opens the wait panel once a publish was handed to the workshop; the
    // shoulders scroll the details.
    void Update() override;
    // The right stick scrolls the list.
    void ProcessInput() override;
    void OnInputModeChanged(u32 mode) override;

    // The button actions; each acting on the selection does nothing
    // without one.
    void OnBack();
    void OnEnableDisable();
    // Towards the last index (higher priority) / towards index 0.
    void OnPriorityUp();
    void OnPriorityDown();
    void OnDelete();
    void OnUpload();
    // `button` of the list became selected: it shows its mod.
    void OnModSelected(UIElement* button);
    // The delete question's answer (1 yes).
    void OnDeleteAnswer(i64 answer);
    // The upload dialog's result (its result record, or 0 after Back).
    void OnUploadDialogDone(i64 result);
    // Hands the selected local mod, with its stored title and description,
    // to the workshop as item `itemIndex` (-1 a new item); the next Update
    // opens the wait panel.
    void PublishSelectedMod(i32 itemIndex, u32 visibility);
    // A workshop notification; kinds 0 to 2 rebuild the list while the
    // panel is active.
    void OnWorkshopEvent(const WorkshopEvent& event);

    DravonModEntry* GetSelectedMod() const { return m_selectedMod; }
    UIElement* GetSelectedButton() const { return m_selectedButton.Get(); }
    UIElement* GetContentList() const { return m_contentList.Get(); }
    bool IsPublishPending() const { return m_publishPending; }

private:
    // The list rebuilt from the mods manager, `selectIndex` (a list index)
    // selected.
    void FillModList(i32 selectIndex);
    // The six mod buttons enabled and the detail parts shown exactly when
    // there is a mod; the upload button also needs the workshop.
    void ShowListState(bool hasMods);
    void ShowModDetails(const DravonModEntry& mod);
    void ShowConflicts(const DravonModEntry& mod);
    void ShowEnabledState(UIElement* button, const DravonModEntry& mod);
    void ShowRestartNotice();
    // The upload button and the Y button follow the workshop's
    // availability: never enabled, shown or bound without it.
    void RefreshUploadEntry();
    void UpdateInputHints();
    // Where `mod` stands in the mods manager's list, or -1 (never read).
    static i32 IndexOf(const DravonModEntry* mod);
    static bool IsListed(const DravonModEntry* mod) { return IndexOf(mod) >= 0; }
    // The selected mod while the mods manager still lists it under the
    // selected key, else null.
    DravonModEntry* ListedSelection() const;

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnContentButtonSelected(SafePointerRoot* target, UIEventInfo* info);
    static void OnBackKey(DravonUIPanelController* panel, void* pointer);
    static void OnDeleteQuestionClosed(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnUploadClosed(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnWorkshopNotification(void* context, const WorkshopEvent& event);

    DravonCustomContentManager* m_contentManager = nullptr;
    bool m_publishPending = false;
    bool m_workshopAvailable = false;
    DravonModEntry* m_selectedMod = nullptr;
    // The selected mod's key: a record the list no longer holds may share
    // its address with a new one.
    NameString m_selectedKey;
    SafePointer<UIElement> m_selectedButton;

    SafePointer<UIElement> m_contentList;
    SafePointer<UIElement> m_selectButton;
    SafePointer<UIElement> m_uploadButton;
    SafePointer<UIElement> m_priorityUpButton;
    SafePointer<UIElement> m_priorityDownButton;
    SafePointer<UIElement> m_enableDisableButton;
    SafePointer<UIElement> m_deleteButton;
    SafePointer<UIElement> m_itemTitleText;
    SafePointer<UIElement> m_itemDescriptionText;
    SafePointer<UIElement> m_itemAuthorText;
    SafePointer<UIElement> m_noModsText;
    SafePointer<UIElement> m_itemData;
    SafePointer<UIElement> m_line;
    SafePointer<UIElement> m_restartNotice;
    SafePointer<UIElement> m_modStatusText;
    SafePointer<UIElement> m_conflictedModsText;
    SafePointer<UIElement> m_statusLabel;
    SafePointer<UIElement> m_conflictLabel;
    SafePointer<UIElement> m_listScroll;
    SafePointer<UIElement> m_listPanel;
    SafePointer<UIElement> m_detailsPanel;

    DravonUIWorkshopCentreMiniMenu m_miniMenu;
};
