#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/editors/DravonUIPanelModalDialog.h"
#include "game/ui/panels/DravonInterfaceUISettingsParent.h"
#include "game/ui/panels/DravonUISettingsHelper.h"
#include "platform/Types.h"

#include <string>

class UIUniTextInput;
struct UIEventInfo;

// What the upload dialog returns after a confirm: the workshop item to
// update (kNewItem: publish a new one), the texts typed (UTF-16 units ending
// in a zero unit that is part of the array) and the visibility chosen.
struct DravonWorkshopUploadResult
{
    static constexpr i32 kNewItem = -1;
    static constexpr u32 kVisibilityPublic = 0;
    static constexpr u32 kVisibilityFriendsOnly = 1;
    static constexpr u32 kVisibilityPrivate = 2;

    i32 ItemIndex = kNewItem;
    Dynarray<u16> Title;
    Dynarray<u16> Description;
    u32 Visibility = kVisibilityPublic;

    // The texts as the workshop takes them: UTF-8, cut at a character's end
    // to at most `capacity` - 1 bytes (the workshop item's fields).
    std::string TitleUtf8(u32 capacity) const;
    std::string DescriptionUtf8(u32 capacity) const;
};

// Zero-terminated UTF-16 `text` as UTF-8, cut at a character's end to at
// most `maxBytes` bytes. The workshop's texts are UTF-8 both ways.
std::string WorkshopTextToUtf8(const u16* text, u32 maxBytes);
// UTF-8 `text` (at most `maxBytes` bytes read, may end mid-character) as
// zero-terminated UTF-16 units; ill-formed bytes become U+FFFD.
Dynarray<u16> WorkshopTextFromUtf8(const char* text, u32 maxBytes);

// The publish dialog ("WorkshopUpload" of "UI/WorkshopUI" and "ModdingUpload"
// of "UI/ModdingUI", root "UPLOAD_DIALOG" of each), opened with
// DravonUIPanelCustomContentWorkshopParams. The player types a title
// ("TITLE_INPUT") and a description ("DESCRIPTION_INPUT"), picks the
// visibility in the row "VISIBILITY_SETTING" (the shoulders step it), and
// either publishes a new item ("BUTTON_PUBLISHNEW", Y) or updates the item
// chosen among his own in "CONTENT_LIST" ("BUTTON_UPDATEEXISTING", X).
// "BUTTON_BACK" (B) closes with nothing.
//
// It publishes nothing itself: GetResult is the DravonWorkshopUploadResult*
// as i64 once a confirm succeeded (valid until the dialog opens again), 0
// otherwise; the opener's completion callback takes it from there. An
// empty title or description is refused with "UI/Workshop/EmptyName" or
// "UI/Workshop/EmptyDescription" in a message box over the dialog, which
// keeps its texts.
//
// Texts go to the input that is the panel screen's active text input:
// highlighting "TITLE_ELEM" or "DESCRIPTION_ELEM" makes its input the
// active one. The workshop's item texts are read as UTF-8. Main thread only.
class DravonUIPanelWorkshopUpload : public DravonUIPanelModalDialog, public DravonInterfaceUISettingsParent
{
public:
    static constexpr const char* kMessageName = "MESSAGE";
    static constexpr const char* kContentListName = "CONTENT_LIST";
    static constexpr const char* kContentTitleName = "TITLE";
    static constexpr const char* kScrollName = "SCROLL";
    static constexpr const char* kTitleInputName = "TITLE_INPUT";
    static constexpr const char* kDescriptionInputName = "DESCRIPTION_INPUT";
    static constexpr const char* kItemTitleName = "ITEM_TITLE";
    static constexpr const char* kItemDescriptionName = "ITEM_DESCRIPTION";
    static constexpr const char* kTitleElementName = "TITLE_ELEM";
    static constexpr const char* kDescriptionElementName = "DESCRIPTION_ELEM";
    static constexpr const char* kPublishNewButtonName = "BUTTON_PUBLISHNEW";
    static constexpr const char* kUpdateButtonName = "BUTTON_UPDATEEXISTING";
    static constexpr const char* kBackButtonName = "BUTTON_BACK";
    static constexpr const char* kVisibilityRowName = "VISIBILITY_SETTING";
    static constexpr const char* kVisibilityTitleKey = "UI/Workshop/VisibilitySettingTitle";
    static constexpr const char* kVisibilityPublicKey = "UI/Workshop/VisibilityPublic";
    static constexpr const char* kVisibilityFriendsOnlyKey = "UI/Workshop/VisibilityFriendsOnly";
    static constexpr const char* kVisibilityPrivateKey = "UI/Workshop/VisibilityPrivate";
    static constexpr const char* kEmptyNameKey = "UI/Workshop/EmptyName";
    static constexpr const char* kEmptyDescriptionKey = "UI/Workshop/EmptyDescription";
    static constexpr const char* kMessageBoxPanel = "MessageBox";
    static constexpr i32 kVisibilityRow = 0;
    // The inputs, by the value their element's highlight carries.
    static constexpr i32 kTitleField = 0;
    static constexpr i32 kDescriptionField = 1;
    // The workshop's limits, in UTF-16 units.
    static constexpr i32 kMaxTitleLength = 128;
    static constexpr i32 kMaxDescriptionLength = 8000;

    DravonUIPanelWorkshopUpload();

    // ---- Panel slots ----
    bool ProcessKeyPressEvent(i32 key) override;
    bool ProcessKeyCharEvent(i32 character) override;
    bool ProcessTextEvent(const char16_t* text) override;
    // The shoulders step the visibility row, then the base's.
    void ProcessInput() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Root modal; no result; the message, the texts of the parameters and
    // the player's own items of its content kinds.
    void Open(DravonUIPanelParams* params) override;
    // The active input ended and cleared, then the modal Close.
    void Close(void* pointer) override;
    i64 GetResult() override;
    void OnInputModeChanged(u32 mode) override;

    // ---- DravonInterfaceUISettingsParent ----
    void OnSettingChanged(u32 id, i32 value) override;
    void SimulateClick(UIElement* element) override;

    // ---- Actions ----
    // Confirms with `itemIndex` (kNewItem for a new item).
    void OnConfirm(i32 itemIndex);
    void OnPublishNew() { OnConfirm(DravonWorkshopUploadResult::kNewItem); }
    void OnUpdateExisting() { OnConfirm(m_selectedItemIndex); }
    // A content button of the list was selected.
    void OnItemSelected(UIElement* button);
    // `field` (kTitleField, kDescriptionField) takes the typing; any other
    // value: none does.
    void OnFieldHighlighted(i32 field);
    // The refusal message closed: the dialog modal and shown again.
    void OnMessageClosed();

    // ---- For the tests and the openers ----
    UIUniTextInput* GetTitleInput() const;
    UIUniTextInput* GetDescriptionInput() const;
    UIElement* GetContentList() const { return m_contentList.Get(); }
    UIElement* GetUpdateButton() const { return m_updateButton.Get(); }
    DravonUISettingsHelper& GetSettings() { return m_settings; }
    i32 GetSelectedItemIndex() const { return m_selectedItemIndex; }
    const DravonWorkshopUploadResult* GetConfirmedResult() const { return m_resultPointer; }

private:
    void FillList(const DynarraySafe<NameString>& kinds);
    // The input that is the screen's active text input, or null.
    UIUniTextInput* TypingInput() const;
    // Ends whatever input is the screen's active one, the dialog's or not.
    void StopTyping();
    void ShowMessage(const char* key);

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnFieldHighlightEvent(SafePointerRoot* target, UIEventInfo* info);
    static void OnContentSelectEvent(SafePointerRoot* target, UIEventInfo* info);
    static void OnMessageResult(SafePointerRoot* target, DravonUIPanelResult* result);

    DravonWorkshopUploadResult m_result;
    DravonUISettingsHelper m_settings;
    DravonWorkshopUploadResult* m_resultPointer = nullptr;
    i32 m_selectedItemIndex = DravonWorkshopUploadResult::kNewItem;
    SafePointer<UIElement> m_contentList;
    SafePointer<UIElement> m_itemTitleText;
    SafePointer<UIElement> m_itemDescriptionText;
    SafePointer<UIElement> m_updateButton;
    SafePointer<UIUniTextInput> m_inputs[2];
};

DravonUIPanelController* CreateDravonUIPanelWorkshopUpload();
