#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/editors/DravonUIPanelModalDialog.h"
#include "game/ui/editors/DravonUIWorkshopCentreMiniMenu.h"
#include "platform/Types.h"

struct UIEventInfo;
struct WorkshopEvent;

// The workshop items the player can pick ("WorkshopScenarioSelect", root
// "LOAD_DIALOG" of "UI/WorkshopUI"), opened with a
// DravonUIPanelCustomContentWorkshopParams: its message key is the title
// ("TITLE"), its content kinds the items listed (every item without any).
// Each listed item is a "CONTENT_BUTTON" of "CONTENT_LIST" showing its title
// ("<title> (downloading)" while its files are not on disk yet); selecting
// one shows its title and description in "ITEM_TITLE" and
// "ITEM_DESCRIPTION", and "BUTTON_SELECT" (the pad's Y) is enabled only
// when the item reads as a workshop scenario. The root shows the preset
// "INFO" with items and "NOINFO" without. The section strip sits on top.
//
// The result (GetResult) is the picked item's index, or -1 after
// "BUTTON_BACK" (the pad's B), Escape or a close without a pick.
// "BUTTON_BROWSE" (the pad's X) does nothing. Texts from the workshop are
// UTF-8.
//
// The panel hears the workshop's notifications (registered with the
// current custom content manager at Open, once): a list change (0, 1 or 2)
// while the panel is active rebuilds the list with its first item selected
// (an index kept from before may name another item by then); anything else
// is only logged.
//
// Main thread only.
class DravonUIPanelWorkshopItemSelect : public DravonUIPanelModalDialog
{
public:
    static constexpr const char* kPanelName = "WorkshopScenarioSelect";
    static constexpr const char* kTitleName = "TITLE";
    static constexpr const char* kContentListName = "CONTENT_LIST";
    static constexpr const char* kContentTitleName = "TITLE";
    static constexpr const char* kScrollName = "SCROLL";
    static constexpr const char* kDetailsPaneName = "PANEL_1";
    static constexpr const char* kSelectButtonName = "BUTTON_SELECT";
    static constexpr const char* kBackButtonName = "BUTTON_BACK";
    static constexpr const char* kBrowseButtonName = "BUTTON_BROWSE";
    static constexpr const char* kItemTitleName = "ITEM_TITLE";
    static constexpr const char* kItemDescriptionName = "ITEM_DESCRIPTION";
    static constexpr const char* kItemAuthorName = "ITEM_AUTHOR";
    static constexpr const char* kItemDataName = "ITEM_DATA";
    static constexpr const char* kInfoPreset = "INFO";
    static constexpr const char* kNoInfoPreset = "NOINFO";
    static constexpr const char* kItemSelectedPreset = "ITEM_SELECTED";
    static constexpr const char* kHintName = "WhoShould";
    static constexpr const char* kMoreName = "MORE_2";
    static constexpr const char* kPadMoreKey = "UI/RStickForMore";
    static constexpr const char* kPointerMoreKey = "UI/DragForMore";
    // The suffix of an item whose files are not on disk yet.
    static constexpr const char* kDownloadingFormat = "%s %s";
    static constexpr const char* kDownloadingText = "(downloading)";
    // Room for a listed title with its suffix, in bytes and in units.
    static constexpr u32 kListTitleCapacity = 256;
    // The right stick scrolls the details by this many units a second.
    static constexpr float kDetailsScrollSpeed = 100.0f;
    static constexpr i32 kNoItem = -1;

    DravonUIPanelWorkshopItemSelect();

    // The base ProcessInput, then the right stick scrolls "PANEL_1".
    void ProcessInput() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    void Open(DravonUIPanelParams* params) override;
    i64 GetResult() override { return m_result; }
    void OnInputModeChanged(u32 mode) override;

    void OnSelect();
    void OnBack();
    // Rebuilds the list from the current manager's items and selects the
    // first.
    void RefreshList();
    // `button` of the list became the selected item.
    void OnItemSelected(UIElement* button);
    void OnWorkshopEvent(const WorkshopEvent& event);

    i32 GetSelectedItem() const { return m_selectedItem; }
    const DynarraySafe<NameString>& GetContentKinds() const { return m_contentKinds; }
    UIElement* GetContentList() const { return m_contentList.Get(); }
    UIElement* GetSelectButton() const { return m_selectButton.Get(); }
    DravonUIWorkshopCentreMiniMenu& GetMiniMenu() { return m_miniMenu; }

private:
    void ShowItemDetails();
    void UpdateInputHints();
    void SetSelectEnabled(bool enabled);
    void RegisterWorkshopListener();

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnItemButtonSelected(SafePointerRoot* target, UIEventInfo* info);
    static void OnBackKey(DravonUIPanelController* panel, void* pointer);
    static void OnWorkshopNotification(void* context, const WorkshopEvent& event);

    i32 m_result = kNoItem;
    i32 m_selectedItem = kNoItem;
    bool m_selectingItem = false;
    DynarraySafe<NameString> m_contentKinds;
    DravonUIWorkshopCentreMiniMenu m_miniMenu;
    SafePointer<UIElement> m_contentList;
    SafePointer<UIElement> m_selectButton;
    SafePointer<UIElement> m_itemTitle;
    SafePointer<UIElement> m_itemDescription;
    SafePointer<UIElement> m_itemAuthor;
    SafePointer<UIElement> m_itemData;
    SafePointer<UIElement> m_scroll;
    SafePointer<UIElement> m_detailsPane;
};
