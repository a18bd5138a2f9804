#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/editors/DravonUIPanelModalDialog.h"
#include "platform/Types.h"

class DravonCustomContentBase;
struct UIEventInfo;

// The list of stored custom contents an editor offers to load ("LoadCustomContent",
// root "LOAD_DIALOG" of "UI/ScenarioEditorUI"): one "CONTENT_BUTTON" per
// content of the opener's DravonUIPanelCustomContentLoadParams, named after
// it, in the "CONTENT_LIST" layout. Selecting a button makes its content
// the result; "BUTTON_LOAD" closes with it, "BUTTON_BACK" and the back key
// close with none, and "BUTTON_DELETE" asks the opener's delete question
// and, on yes, deletes the content through the custom content manager.
//
// The result (GetResult) is the chosen DravonCustomContentBase* as i64, or
// 0. It is 0 while the delete question is open, so the opener, whose
// completion callback runs as the question opens over the dialog, loads
// nothing then; and it never names a deleted content: it is cleared before
// the delete and stays 0 when no content remains. The contents are the
// manager's records: the dialog reads them only while it is open.
// Main thread only.
class DravonUIPanelLoadCustomContent : public DravonUIPanelModalDialog
{
public:
    static constexpr const char* kMessageName = "MESSAGE";
    static constexpr const char* kContentListName = "CONTENT_LIST";
    static constexpr const char* kContentTitleName = "TITLE";
    static constexpr const char* kScrollName = "SCROLL";
    static constexpr const char* kLoadButtonName = "BUTTON_LOAD";
    static constexpr const char* kBackButtonName = "BUTTON_BACK";
    static constexpr const char* kDeleteButtonName = "BUTTON_DELETE";
    static constexpr const char* kHintName = "WhoShould";
    static constexpr const char* kHintKey = "UI/DragForMore";
    static constexpr const char* kSelectFirstKey = "UI/ScenarioEditor/SelectLocations";
    static constexpr const char* kMessageBoxPanel = "MessageBox";

    DravonUIPanelLoadCustomContent();

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Root modal, result none, the title, the list rebuilt from the
    // parameters (whose content list is taken and left empty) with its
    // first content selected, the base Open, the hints.
    void Open(DravonUIPanelParams* params) override;
    i64 GetResult() override;
    void OnInputModeChanged(u32 mode) override;

    // The button actions.
    void OnLoad();
    void OnBack();
    void OnDelete();
    // `button` of the list became selected.
    void OnContentSelected(UIElement* button);
    // The delete question's answer (1 yes).
    void OnDeleteAnswer(i64 answer);

    DravonCustomContentBase* GetSelectedContent() const { return m_result; }
    bool IsDeleteQuestionOpen() const { return m_deleteQuestionOpen; }
    UIElement* GetContentList() const { return m_contentList.Get(); }

private:
    void FillList(const Dynarray<DravonCustomContentBase*>& contents);
    void EnableButtons(bool enable);
    void SelectFirstButton();
    void UpdateInputHints();
    // Deletes `content` through the manager and re-points the remaining
    // buttons to the records that moved in the manager's list.
    void DeleteContent(DravonCustomContentBase* content);

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnContentButtonSelected(SafePointerRoot* target, UIEventInfo* info);
    static void OnBackKey(DravonUIPanelController* panel, void* pointer);
    static void OnDeleteQuestionClosed(SafePointerRoot* target, DravonUIPanelResult* result);

    DravonCustomContentBase* m_result = nullptr;
    bool m_deleteQuestionOpen = false;
    NameString m_deleteQuestionKey;
    SafePointer<UIElement> m_contentList;
    SafePointer<UIElement> m_loadButton;
    SafePointer<UIElement> m_deleteButton;
};
