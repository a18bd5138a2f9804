#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonInterfaceUISettingsParent.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUISettingsHelper.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class DravonCustomContentDweller;
class DravonCustomContentManager;
class UIPicture;
class UIUniTextInput;
struct DravonWorkshopUploadResult;
struct UIEventInfo;

// The custom character editor ("ScenarioCharacterEditor", recipe
// "UI/ScenarioEditorUI", root "CHARACTER_EDITOR"), opened by the scenario
// editor's dweller list with a DravonUIPanelCustomContentEditorParams: a
// name typed by the player, a gender (the two buttons), a behaviour pattern
// (a settings row), a portrait (a configured one or one of the player's own
// photos) and a body model, each stepped by arrows and the gamepad's
// shoulders. Read-only (editable false) shows a stored dweller with every
// control disabled.
//
// Identity: editing a stored dweller changes that very record (same
// ContentGUID), so every saved scenario naming it still finds it. A changed
// name writes the new file and deletes only the old one. The overwrite
// question ("UI/ScenarioEditor/Messages/SureYouWantToOverwrite4") is asked
// only when another dweller already has the entered name: a new dweller then
// takes that dweller's place (and identity); an edited one keeps its own and
// the other is deleted (CustomDwellerDeletedFlag). A GUID no stored dweller
// has opens an empty new dweller.
//
// Names: only what can stand in a content file name reaches the field
// (typed, pasted or composed, through the save dialog's filter); a name whose
// file name would be empty (only spaces included), "." or ".." is refused
// with "UI/ScenarioEditor/Messages/EmptyCharacterName".
//
// Input: with the gamepad the highlighted row takes the shoulders (pattern,
// portrait or model) and only the name row takes text; with the pointer the
// name keeps the keys while the pointer passes over other rows. A row's own
// accept confirms; a click on one of its arrows only steps.
//
// Portraits step over the configured portraits of the selected gender or of
// any gender, then the custom photos (always offered); models over the
// templates of exactly the selected gender. A dweller stored while no
// portrait fits gets an empty portrait.
//
// GetResult: 3 from Open on, 0 once the dweller has been stored. Upload
// ("WorkshopUpload") is offered only while the workshop can publish; the
// root then lacks the preset "NO_WORKSHOP". Main thread only.
class DravonUIPanelScenarioCharacterEditor : public DravonUIPanelController,
                                             public DravonInterfaceUISettingsParent
{
public:
    // The highlighted rows.
    static constexpr i32 kRowPattern = 0;
    static constexpr i32 kRowName = 1;
    static constexpr i32 kRowPortrait = 2;
    static constexpr i32 kRowModel = 3;
    static constexpr i32 kRowGender = 4;
    static constexpr i32 kRowUpload = 5;
    static constexpr i32 kRowNone = 6;
    // The settings helper's one row.
    static constexpr i32 kPatternSettingId = 0;
    static constexpr i64 kResultOpen = 3;
    static constexpr i64 kResultStored = 0;
    static constexpr u32 kGenderMale = 0;
    static constexpr u32 kGenderFemale = 1;
    static constexpr u32 kGenderNone = 2;

    static constexpr const char* kNameElement = "NAME_ELEM";
    static constexpr const char* kNameInput = "NAME_INPUT";
    static constexpr const char* kPortrait = "PORTRAIT";
    static constexpr const char* kModel = "MODEL";
    static constexpr const char* kBio = "BIO";
    static constexpr const char* kMaleButton = "BUTTON_MALE";
    static constexpr const char* kFemaleButton = "BUTTON_FEMALE";
    static constexpr const char* kUploadText = "UPLOADTXT";
    static constexpr const char* kConfirmButton = "BUTTON_CONFIRM";
    static constexpr const char* kUploadButton = "BUTTON_UPLOAD";
    static constexpr const char* kBackButton = "BUTTON_BACK";
    static constexpr const char* kPatternSetting = "PATTERN_SETTING";
    static constexpr const char* kPortraitSelect = "PORTRAIT_SELECT";
    static constexpr const char* kModelSelect = "MODEL_SELECT";
    static constexpr const char* kLeftButton = "BUTTON_LEFT";
    static constexpr const char* kRightButton = "BUTTON_RIGHT";
    static constexpr const char* kSlider = "SLIDER";
    static constexpr const char* kWorkshopButtons = "BUTTONS_WRAPPER";
    static constexpr const char* kNoWorkshopButtons = "BUTTONS_WRAPPER_NO_WORKSHOP";
    static constexpr const char* kNoWorkshopPreset = "NO_WORKSHOP";
    static constexpr const char* kSelectPreset = "SELECT";
    static constexpr const char* kApplyPreset = "APPLY";

    static constexpr const char* kPatternTitleKey = "UI/CharacterEditor/Pattern";
    static constexpr const char* kUploadPhotoKey = "UI/CharacterEditor/UploadPhoto_DRMFree";
    static constexpr const char* kEmptyNameKey = "UI/ScenarioEditor/Messages/EmptyCharacterName";
    static constexpr const char* kOverwriteKey = "UI/ScenarioEditor/Messages/SureYouWantToOverwrite4";
    static constexpr const char* kUploadMessageKey = "UI/ScenarioEditor/UploadToWorkshop";
    static constexpr const char* kWorkshopKind = "Character";
    static constexpr const char* kMessageBoxPanel = "MessageBox";
    static constexpr const char* kUploadPanel = "WorkshopUpload";
    static constexpr const char* kWaitPanel = "WorkshopWaitForPublish";

    DravonUIPanelScenarioCharacterEditor();

    // ---- Panel slots (DravonUIPanelScenarioCharacterEditor.cpp) ----
    // The base's; then a pending close closes, a pending publish wait opens
    // the wait panel.
    void Update() override;
    // The shoulders step the highlighted row's values, then the base's.
    void ProcessInput() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The overlay's opaque flag cleared, then the base Close.
    void Close(void* pointer) override;
    void Open(DravonUIPanelParams* params) override;
    i64 GetResult() override { return m_result; }
    void OnInputModeChanged(u32 mode) override;
    // Back from a message: the name takes text again while its row is the
    // highlighted one.
    void OnBecameActive() override;

    // ---- The name field's filter (DravonUIPanelScenarioCharacterEditorInput.cpp) ----
    // Only while the field is the active text input, and only editing keys
    // and file-name characters; every key and character answers handled.
    bool ProcessKeyPressEvent(i32 key) override;
    bool ProcessKeyCharEvent(i32 character) override;
    // Pasted or composed text, unit by unit through the same filter; not
    // handled while the field is not taking text.
    bool ProcessTextEvent(const char16_t* text) override;

    // ---- DravonInterfaceUISettingsParent ----
    void OnSettingChanged(u32 id, i32 value) override;
    void SimulateClick(UIElement* element) override;

    // ---- Controls and stepping (DravonUIPanelScenarioCharacterEditorControls.cpp) ----
    // 0 or 1: that gender's button selected, the first fitting portrait
    // and model chosen. Any value: the gender buttons follow editable.
    void SetGender(u32 gender);
    // 1 female, 0 male, 2 none selected.
    u32 GetSelectedGender() const;
    void StepPortrait(i32 direction);
    void SetPortrait(i32 index);
    // False, nothing changed, when no model fits.
    bool StepModel(i32 direction);
    void SetModel(i32 index);
    void UpdateBio();
    void RefreshControls();
    void OnRowHighlighted(i32 row);

    // ---- Loading and building (DravonUIPanelScenarioCharacterEditorDweller.cpp) ----
    void LoadDweller(const DravonCustomContentDweller& dweller);
    // The editor's choices into `dweller`; its identity is left alone.
    void BuildDweller(DravonCustomContentDweller& dweller) const;

    // ---- Confirm and upload (DravonUIPanelScenarioCharacterEditorConfirm.cpp) ----
    void OnConfirm();
    void AnswerOverwrite(bool yes);
    void OnUploadButton();
    // The publish dialog's confirmed choices: the dweller as built goes up
    // with the texts as UTF-8, and the wait panel opens on the next Update.
    void UploadDweller(const DravonWorkshopUploadResult& upload);
    // Whether the name would make a file name the editor may store under:
    // not empty or only spaces, not "." or "..".
    static bool IsStorableName(const u16* name);

    // ---- For the tests ----
    DravonUISettingsHelper& GetSettings() { return m_settings; }
    UIUniTextInput* GetNameInput() const;
    i32 GetPortraitIndex() const { return m_portraitIndex; }
    i32 GetModelIndex() const { return m_modelIndex; }
    i32 GetHighlightedRow() const { return m_highlightedRow; }
    bool IsEditable() const { return m_editable; }
    bool IsPortraitValid() const { return m_portraitValid; }
    bool IsClosePending() const { return m_closePending; }
    bool IsPublishWaitPending() const { return m_publishWaitPending; }
    bool IsWorkshopShown() const { return m_workshopShown; }
    const SimpleGUID& GetEditedGuid() const { return m_editedGuid; }

private:
    UIElement* Find(const char* name) const;
    bool IsGamepadMode() const;
    void BindArrows(UIElement* select, SafePointer<UIElement>& left, SafePointer<UIElement>& right);
    void BuildPatternRow();
    // The field as the panel screen's active text input with its caret
    // shown, or neither.
    void TakeText(bool take);
    // The field's text when the field exists; null otherwise.
    const u16* EnteredName() const;
    // The listed dweller this editor opened, or null (a new dweller).
    DravonCustomContentDweller* EditedDweller() const;
    // A listed dweller other than the edited one whose name makes the same
    // file name as `name`, or null.
    DravonCustomContentDweller* OtherDwellerNamed(const u16* name) const;
    void StoreAndClose(bool closeNow);
    void ShowEmptyNameMessage();
    void ShowPicture(UIPicture* picture, const NameString& texture, const Vector& tile);

    // The text filter shared with the save dialog: the field when it takes text.
    UIUniTextInput* TakingInput() const;

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnRowHighlightEvent(SafePointerRoot* target, UIEventInfo* info);
    static void OnOverwriteAnswer(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnUploadResult(SafePointerRoot* target, DravonUIPanelResult* result);

    DravonCustomContentManager* m_contentManager = nullptr;
    DravonUISettingsHelper m_settings;
    SafePointer<UIUniTextInput> m_nameInput;
    SafePointer<UIPicture> m_portrait;
    SafePointer<UIPicture> m_model;
    SafePointer<UIElement> m_bio;
    SafePointer<UIElement> m_maleButton;
    SafePointer<UIElement> m_femaleButton;
    SafePointer<UIElement> m_uploadText;
    SafePointer<UIElement> m_confirmButton;
    SafePointer<UIElement> m_uploadButton;
    SafePointer<UIElement> m_portraitLeft;
    SafePointer<UIElement> m_portraitRight;
    SafePointer<UIElement> m_modelLeft;
    SafePointer<UIElement> m_modelRight;
    // The stored dweller being edited (null GUID: a new one) and the name it
    // had when the editor opened.
    SimpleGUID m_editedGuid;
    Dynarray<u16> m_previousName;
    i64 m_result = kResultOpen;
    i32 m_highlightedRow = kRowName;
    i32 m_portraitIndex = -1;
    i32 m_modelIndex = 0;
    bool m_editable = true;
    bool m_portraitValid = true;
    bool m_closePending = false;
    bool m_publishWaitPending = false;
    bool m_workshopShown = false;
};

DravonUIPanelController* CreateDravonUIPanelScenarioCharacterEditor();
