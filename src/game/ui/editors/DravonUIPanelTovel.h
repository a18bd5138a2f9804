#pragma once
#include "core/weak/SafePointer.h"
#include "game/content/DravonTovelEntry.h"
#include "game/ui/editors/DravonUIPanelModalDialog.h"
#include "game/ui/editors/DravonUIWorkshopCentreMiniMenu.h"
#include "platform/Types.h"

struct UIEventInfo;

// The community translations ("TovelSelect", root "LOAD_DIALOG" of
// "UI/TovelUI"): one "CONTENT_BUTTON" per translation the translation
// manager lists, in its order, in the "CONTENT_LIST" layout; selecting one
// shows its name, author, version and download state in "PANEL_1".
// "BUTTON_REFRESH" asks the manager for the catalogue and "BUTTON_DOWNLOAD"
// for the chosen translation's pack; either opens the wait panel
// ("TovelWaitForDownload") over the list on the next Update, once however
// often it was pressed, and only when the manager has an outcome to tell.
// When the wait panel closes the list is rebuilt from the manager's entries.
// "BUTTON_BACK" and the back key close the list, which rewrites the mods
// list.
//
// The panel keeps copies of the manager's entries (the manager's own may
// change on its worker); the section strip sits at the top. The result is
// always -1. Main thread only.
class DravonUIPanelTovel : public DravonUIPanelModalDialog
{
public:
    static constexpr const char* kPanelName = "TovelSelect";
    static constexpr const char* kWaitPanelName = "TovelWaitForDownload";
    static constexpr const char* kContentListName = "CONTENT_LIST";
    static constexpr const char* kContentTitleName = "TITLE";
    static constexpr const char* kScrollName = "SCROLL";
    static constexpr const char* kBackButtonName = "BUTTON_BACK";
    static constexpr const char* kRefreshButtonName = "BUTTON_REFRESH";
    static constexpr const char* kDownloadButtonName = "BUTTON_DOWNLOAD";
    static constexpr const char* kItemDataName = "ITEM_DATA";
    static constexpr const char* kDetailsPaneName = "PANEL_1";
    static constexpr const char* kItemTitleName = "ITEM_TITLE";
    static constexpr const char* kStatusName = "MOD_STATUS";
    static constexpr const char* kAuthorName = "AUTHOR";
    static constexpr const char* kVersionName = "GAME_VER";
    static constexpr const char* kNoLanguagesName = "NO_LANGUAGES";
    static constexpr const char* kHintParentName = "PANEL_RIGHT";
    static constexpr const char* kHintName = "WhoShould";
    static constexpr const char* kPadHintKey = "UI/RStickForMore";
    static constexpr const char* kPointerHintKey = "UI/DragForMore";
    static constexpr const char* kNotDownloadedKey = "UI/Tovel/NotDownloaded";
    static constexpr const char* kNewVersionKey = "UI/Tovel/NewVersionAvailable";
    static constexpr const char* kCurrentKey = "UI/Tovel/Current";
    static constexpr const char* kItemSelectedPreset = "ITEM_SELECTED";
    // The details pane scrolls by the pad's stick this fast, in units a
    // second.
    static constexpr float kStickScrollSpeed = 100.0f;

    // The status key of an entry and whether it may be downloaded: one not
    // downloaded, or downloaded with a newer version out.
    static const char* StatusKeyOf(const DravonTovelEntry& entry);
    static bool CanDownload(const DravonTovelEntry& entry);

    DravonUIPanelTovel();

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The strip refreshed, the flags cleared, the list rebuilt, the panel
    // listening to the manager, the base Open, the download button disabled.
    void Open(DravonUIPanelParams* params) override;
    // The strip's pending refresh of the details pane, the base Update, then
    // either the wait panel opened (a request was made since the last
    // Update: the wait panel hears its outcome) or the manager polled.
    void Update() override;
    void ProcessInput() override;
    // The mods list rewritten, the base Close, the panel no longer listening.
    void Close(void* pointer) override;
    // Left for another section of the strip, which replaces the list
    // without closing it: the same as Close.
    void OnHidden() override;
    i64 GetResult() override { return m_result; }
    void OnInputModeChanged(u32 mode) override;

    // The button actions.
    void OnBack();
    void OnRefresh();
    void OnDownload();
    // `button` of the list became selected.
    void OnEntrySelected(UIElement* button);
    // The list anew from the manager's entries, nothing selected.
    void RefreshList();

    bool IsWaitPanelPending() const { return m_waitPanelPending; }
    // The chosen translation (a copy), or null.
    const DravonTovelEntry* GetSelectedEntry() const;
    UIElement* GetContentList() const { return m_contentList.Get(); }

private:
    void ShowDetails(const DravonTovelEntry& entry);
    void ClearDetails();
    void UpdateInputHints();
    void OnWaitClosed();

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnEntryButtonSelected(SafePointerRoot* target, UIEventInfo* info);
    static void OnTovelEvent(SafePointerRoot* target, UIEventInfo* info);
    static void OnBackKey(DravonUIPanelController* panel, void* pointer);
    static void OnWaitPanelClosed(SafePointerRoot* target, DravonUIPanelResult* result);

    i32 m_result = -1;
    // Index into m_entries, or -1.
    i32 m_selectedEntry = -1;
    bool m_waitPanelPending = false;
    bool m_scrollRefreshPending = false;
    DynarraySafe<DravonTovelEntry> m_entries;
    DravonUIWorkshopCentreMiniMenu m_miniMenu;
    SafePointer<UIElement> m_selectedButton;
    SafePointer<UIElement> m_contentList;
    SafePointer<UIElement> m_scroll;
    SafePointer<UIElement> m_refreshButton;
    SafePointer<UIElement> m_downloadButton;
    SafePointer<UIElement> m_itemData;
    SafePointer<UIElement> m_detailsPane;
    SafePointer<UIElement> m_itemTitle;
    SafePointer<UIElement> m_status;
    SafePointer<UIElement> m_author;
    SafePointer<UIElement> m_version;
    SafePointer<UIElement> m_noLanguages;
};
