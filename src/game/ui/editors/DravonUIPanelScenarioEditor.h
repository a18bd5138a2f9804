#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/config/DravonKeyValueNameString.h"
#include "game/ui/editors/DravonUIWorkshopCentreMiniMenu.h"
#include "game/ui/panels/DravonInterfaceUISettingsParent.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "game/ui/panels/DravonUISettingsHelper.h"
#include "platform/Types.h"

class DravonCustomContentConfig;
class DravonCustomContentManager;
class DravonCustomContentScenario;
class DravonGameSetup;
struct UIEventInfo;
struct WorkshopEvent;

// The custom scenario editor ("ScenarioEditor", recipe "UI/ScenarioEditorUI",
// root "ROOT"): five setting rows (war length, difficulty, winter start,
// power and length), the row of five character buttons that pages through
// the built-in dwellers of the custom content configuration and the
// player's custom dwellers (DravonUIPanelScenarioEditorDwellers.cpp), the
// scenario's locations (picked in "ScenarioLocationSelector"), and saving,
// loading and starting the scenario.
//
// Dwellers are named by a combined index: 0 to B - 1 the configuration's
// AvailableDwellerTemplates in order, B to B + K - 1 the content manager's
// custom dwellers in list order. Each character button carries the index it
// shows as its user value; its sub-buttons carry the button.
//
// A rule the scenario breaks (too few locations, nobody, a child alone, a
// pregnant dweller without help, too many people, a second child) is shown
// in a message box and changes nothing. Questions are message boxes; one
// that must open while another panel's completion runs waits for the next
// Update. Without a content manager the editor still opens; saving,
// loading and custom dwellers then have nothing to work on.
//
// While open, the menu scene behind is not drawn (the overlay's opaque
// flag). Main thread only.
class DravonUIPanelScenarioEditor : public DravonUIPanelController, public DravonInterfaceUISettingsParent
{
public:
    // The setting rows' ids.
    static constexpr i32 kRowWarDuration = 0;
    static constexpr i32 kRowDifficulty = 1;
    static constexpr i32 kRowWinterStart = 2;
    static constexpr i32 kRowWinterPower = 3;
    static constexpr i32 kRowWinterDuration = 4;
    static constexpr i32 kRowCount = 5;
    // FocusedRow beyond the setting rows.
    static constexpr i32 kFocusOtherControl = 5;
    static constexpr i32 kFocusCharacterList = 6;
    static constexpr i32 kDefaultWarDuration = 40;
    static constexpr i32 kWinterNever = 0;
    // The character buttons the paging rules are written for.
    static constexpr i32 kVisibleCharacters = 5;

    static constexpr const char* kLocationsCountName = "LOCATIONS_COUNT";
    static constexpr const char* kCharactersCountName = "CHARACTERS_COUNT";
    static constexpr const char* kCharactersCutName = "CHARACTERS_CUT";
    static constexpr const char* kCharacterButtonRecipe = "CHARACTER_BUTTON";
    static constexpr const char* kScenarioNameName = "SCENARIO_NAME";
    static constexpr const char* kDifficultyDescriptionName = "DIFFICULTY_DESCRIPTION";
    static constexpr const char* kCharacterSelectName = "CHARACTER_SELECT";
    static constexpr const char* kLocationsButton = "LOCATIONS_BUTTON";
    static constexpr const char* kLeftButton = "BUTTON_LEFT";
    static constexpr const char* kRightButton = "BUTTON_RIGHT";
    static constexpr const char* kCreateCharacterButton = "BUTTON_CREATE_CHARACTER";
    static constexpr const char* kLoadWorkshopCharacterButton = "BUTTON_LOAD_WORKSHOP_CHARACTER";
    static constexpr const char* kWorkshopUploadButton = "BUTTON_WORKSHOP_UPLOAD";
    static constexpr const char* kStartButton = "BUTTON_START";
    static constexpr const char* kSaveButton = "BUTTON_SAVE";
    static constexpr const char* kLoadButton = "BUTTON_LOAD";
    static constexpr const char* kEditButton = "BUTTON_EDIT";
    static constexpr const char* kDeleteButton = "BUTTON_DELETE";
    static constexpr const char* kSelectButton = "BUTTON_SELECT";
    static constexpr const char* kBackButton = "BUTTON_BACK";
    static constexpr const char* kWorkshopButton = "BUTTON_WORKSHOP";
    static constexpr const char* kBasicButtons = "BUTTONS_WRAPPER_BASIC";
    static constexpr const char* kCharacterButtons = "BUTTONS_WRAPPER_CHARACTER";
    static constexpr const char* kSliderName = "SLIDER";
    static constexpr const char* kNameText = "CHARACTER_NAME";
    static constexpr const char* kPortrait = "PORTRAIT";
    static constexpr const char* kFrame = "FRAME";
    static constexpr const char* kDeleteCharacterButton = "DELETE_CHARACTER";
    static constexpr const char* kEditCharacterButton = "EDIT_CHARACTER";
    static constexpr const char* kViewCharacterButton = "VIEW_CHARACTER";

    static constexpr const char* kCharacterPreset = "CHARACTER";
    static constexpr const char* kNoCharacterPreset = "NOCHARACTER";
    static constexpr const char* kNoWorkshopPreset = "NO_WORKSHOP";
    static constexpr const char* kStandardCharacterPreset = "STANDARD_CHARACTER";
    static constexpr const char* kWorkshopCharacterPreset = "WORKSHOP_CHARACTER";
    static constexpr const char* kCustomCharacterPreset = "CUSTOM_CHARACTER";

    static constexpr const char* kLocationSelectorPanel = "ScenarioLocationSelector";
    static constexpr const char* kLoadPanel = "LoadCustomContent";
    static constexpr const char* kSavePanel = "SaveCustomContent";
    static constexpr const char* kMessageBoxPanel = "MessageBox";
    static constexpr const char* kCharacterEditorPanel = "ScenarioCharacterEditor";
    static constexpr const char* kMinKey = "UI/ScenarioEditor/Min";
    static constexpr const char* kUnsavedMark = "*";
    static constexpr const char* kPregnantTag = "Pregnant";

    // A stand-in for the scenario generator (tests record with it): fills
    // `setup` from `scenario`, false when the scenario cannot be expanded.
    using Generator = bool (*)(const DravonCustomContentScenario& scenario, DravonGameSetup& setup);

    DravonUIPanelScenarioEditor();

    // ---- Panel slots ----
    // Pending questions and the requested leave, then the base's.
    void Update() override;
    // The shoulders, X and Y by the focused row, then the base's.
    void ProcessInput() override;
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // The overlay's opaque flag cleared, then the base Close.
    void Close(void* pointer) override;
    // An empty scenario; the rows keep their values between openings.
    void Open(DravonUIPanelParams* params) override;
    void OnInputModeChanged(u32 mode) override;
    // The winter rule of the rows again.
    void OnBecameActive() override;

    // ---- DravonInterfaceUISettingsParent ----
    void OnSettingChanged(u32 id, i32 value) override;
    void SimulateClick(UIElement* element) override;

    // ---- Rows and counts (DravonUIPanelScenarioEditor.cpp) ----
    // The war lengths the row offers: from the minimum rounded down to a
    // multiple of 5 (5 at least), in steps of 5, up to the first one that
    // reaches the maximum, and never beyond the longest war a custom
    // scenario may have. Empty for a bound that is not a number or a
    // minimum beyond that longest war.
    static Dynarray<i32> WarDurationValues(float minimum, float maximum);
    // trunc((days - minimum) * ratio) + MinLocationsToSelect, in single
    // precision.
    static i32 RequiredLocations(const DravonCustomContentConfig& config, i32 warDays);
    i32 GetRequiredLocations() const;
    void RefreshLocationsCount();
    void RefreshDifficultyDescription();
    void RefreshCharactersCount();
    void ShowUnsavedMark();

    // ---- People (DravonUIPanelScenarioEditorDwellers.cpp) ----
    // The people the selection brings: a built-in child with a protector
    // counts 2, everyone else 1; with a tag, only built-in dwellers whose
    // template carries it, 1 each.
    i32 CountSelectedDwellers(const char* tag) const;
    bool IsChildDweller(i32 index) const;
    // B, the number of built-in dwellers; K, the custom ones.
    i32 GetBuiltInCount() const;
    i32 GetCustomCount() const;
    // The buttons from the first visible dweller on, then their looks.
    void FillCharacterList();
    void RefreshCharacterButtons();
    void OnLeftButton();
    void OnRightButton();
    void OnCharacterSelected(UIElement* button);
    void OnCharacterUnselected(UIElement* button);
    void OnCharacterSelectAction();
    void OnCreateCharacterButton();
    void OnEditButton();
    void OnDeleteButton();
    void OpenCharacterEditor(i32 index, bool editable);
    void AskToDeleteCustomDweller(i32 customIndex);
    void AnswerDelete(bool yes);
    // After the character editor, the location selector or a rule message:
    // on result 0 the list and the counts are refreshed (`newCharacter`:
    // first moved to the list's end).
    void OnChildPanelDone(i64 result, bool newCharacter);

    // ---- The scenario (DravonUIPanelScenarioEditorScenario.cpp) ----
    // The first rule the scenario breaks is shown; true when it breaks none.
    bool ValidateScenario();
    void WriteScenario(DravonCustomContentScenario& scenario) const;
    void ReadScenario(const DravonCustomContentScenario& scenario);
    void OnLocationsButton();
    void OnSaveButton();
    void OnLoadButton();
    void OnStartButton();
    void OnBackButton();
    // The save dialog's name (null: nothing entered).
    void OnScenarioNameEntered(const u16* name);
    void AnswerOverwrite(bool yes);
    void OnScenarioLoaded(const DravonCustomContentScenario* scenario);
    void AnswerStart(bool yes);
    void AnswerLeave(bool yes);
    void OnWorkshopEvent(const WorkshopEvent& event);
    // Null: the game's generator.
    static void SetGenerator(Generator generator);

    // ---- For the tests and the program ----
    DravonUISettingsHelper& GetSettings() { return m_settings; }
    const Dynarray<i32>& GetSelectedDwellers() const { return m_selectedDwellers; }
    DynarraySafe<DravonKeyValueNameString>& GetLocations() { return m_locations; }
    const Dynarray<u16>& GetScenarioName() const { return m_scenarioName; }
    const DynarraySafe<SafePointer<UIElement>>& GetCharacterButtons() const { return m_characterButtons; }
    i32 GetFocusedCharacter() const { return m_focusedCharacter; }
    i32 GetFirstVisibleCharacter() const { return m_firstVisibleCharacter; }
    i32 GetFocusedRow() const { return m_focusedRow; }
    void SetFocusedRow(i32 row);
    bool HasUnsavedMark() const { return m_unsavedMark; }
    bool HasChild() const { return m_hasChild; }
    bool IsOverwritePending() const { return m_overwritePending; }
    bool IsLeaveRequested() const { return m_leaveRequested; }
    DravonCustomContentManager* GetContentManager() const { return m_contentManager; }
    DravonUIWorkshopCentreMiniMenu& GetMiniMenu() { return m_miniMenu; }

private:
    UIElement* Find(const char* name) const;
    void BuildSettings();
    void ApplyWinterRule(bool enableFirst);
    void BindCharacterButtons(UIElement* root);
    void BindButton(UIElement* parent, const char* name, u64 action, i32 highlightRow);
    void ShowName();
    void MoveListToEnd();
    void FillBuiltInButton(UIElement& button, i32 index);
    void FillCustomButton(UIElement& button, i32 index);
    void OpenMessage(const char* key, const char* countName, i32 count, DravonUIPanelCompletionCallback done);
    void OpenQuestion(const char* key, DravonUIPanelCompletionCallback done);
    void StoreScenarioNamed(DravonCustomContentScenario& scenario);
    bool StartScenario();
    void RegisterWorkshopListener(DravonCustomContentManager& manager);
    bool IsGamepadMode() const;

    static void OnButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnRowHighlighted(SafePointerRoot* target, UIEventInfo* info);
    static void OnCharacterSelectEvent(SafePointerRoot* target, UIEventInfo* info);
    static void OnCharacterUnselectEvent(SafePointerRoot* target, UIEventInfo* info);
    static void OnCharacterSubButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnChildPanelResult(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnNewCharacterResult(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnDeleteAnswer(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnScenarioLoadedResult(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnScenarioNameResult(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnOverwriteAnswer(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnStartAnswer(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnLeaveAnswer(SafePointerRoot* target, DravonUIPanelResult* result);
    static void OnWorkshopNotification(void* context, const WorkshopEvent& event);

    DravonCustomContentManager* m_contentManager = nullptr;
    SafePointer<UIElement> m_locationsCountText;
    SafePointer<UIElement> m_charactersCountText;
    DynarraySafe<SafePointer<UIElement>> m_characterButtons;
    i32 m_focusedCharacter = 0;
    i32 m_firstVisibleCharacter = 0;
    DravonUISettingsHelper m_settings;
    Dynarray<i32> m_selectedDwellers;
    DynarraySafe<DravonKeyValueNameString> m_locations;
    SafePointer<UIElement> m_scenarioNameText;
    SafePointer<UIElement> m_leftButton;
    SafePointer<UIElement> m_rightButton;
    Dynarray<u16> m_scenarioName;
    // The name typed for a save that waits for the overwrite answer.
    Dynarray<u16> m_pendingName;
    bool m_unsavedMark = false;
    bool m_hasChild = false;
    bool m_overwritePending = false;
    bool m_leaveRequested = false;
    i32 m_deleteIndex = -1;
    i32 m_focusedRow = kFocusOtherControl;
    // The section strip at the top (my story, modding, translations).
    DravonUIWorkshopCentreMiniMenu m_miniMenu;
};

DravonUIPanelController* CreateDravonUIPanelScenarioEditor();
