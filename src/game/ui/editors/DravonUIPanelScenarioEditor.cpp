// The scenario editor's frame: binding, opening and closing, its setting
// rows with their counts and texts, and the gamepad shortcuts.
#include "game/ui/editors/DravonUIPanelScenarioEditor.h"

#include "app/game/Game.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomScenarioSettings.h"
#include "game/content/generator/ScenarioGenerator.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIEditorSupport.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "localization/StringManager.h"
#include "text/LanguageID.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

namespace ScenarioEditorPanel
{
// What each bound button does; the user value of its action callback.
enum Action : u64
{
    // BindButton and the arrow bindings pass these values along, and OnButton switches on them, so
    // a new action needs a case there too.
    kActionLocations,
    kActionLeft,
    kActionRight,
    kActionCreateCharacter,
    kActionNothing,
    kActionStart,
    kActionSave,
    kActionLoad,
    kActionEdit,
    kActionDelete,
    kActionCharacterSelect,
    kActionBack,
};

constexpr u32 kExtraFlagArrow = 4;
// The name the editor is registered under, which its section strip knows it by.
constexpr const char* kPanelName = "ScenarioEditor";
constexpr float kWarDurationStep = 5.0f;
// The inverse of the step: multiplying by it, truncating and multiplying by the step rounds down
// to a whole step. Change both constants together.
constexpr float kWarDurationRounding = 0.2f;

// Ties a setting id to its element in the layout. War duration is the one row not localized: its
// value labels are printed numbers, while the other rows use string keys.
struct RowDef
{
    i32 id;
    const char* element;
    const char* titleKey;
    bool localized;
};
// BuildSettings adds the rows in this order. It also loops over ids from kRowDifficulty up to
// kRowCount, so a new row's id has to fit into that range and have labelled values below.
constexpr RowDef kRows[DravonUIPanelScenarioEditor::kRowCount] = {
    {DravonUIPanelScenarioEditor::kRowWarDuration, "WAR_DURATION_SETTING", "UI/ScenarioEditor/WarDuration",
     false},
    {DravonUIPanelScenarioEditor::kRowDifficulty, "DIFFICULTY_SETTING", "UI/ScenarioEditor/Difficulty2",
     true},
    {DravonUIPanelScenarioEditor::kRowWinterStart, "WINTER_START_SETTING", "UI/ScenarioEditor/WinterStart",
     true},
    {DravonUIPanelScenarioEditor::kRowWinterPower, "WINTER_POWER_SETTING", "UI/ScenarioEditor/WinterPower",
     true},
    {DravonUIPanelScenarioEditor::kRowWinterDuration, "WINTER_DURATION_SETTING",
     "UI/ScenarioEditor/WinterDuration", true},
};

struct ValueDef
{
    i32 row;
    i32 value;
    const char* key;
};
// Values are numbered from 0 within each row and are added in the order listed. The difficulty
// value doubles as a position in the configuration's difficulty settings, so its numbers must
// follow that list.
constexpr ValueDef kLabelledValues[] = {
    {DravonUIPanelScenarioEditor::kRowDifficulty, 0, "UI/ScenarioEditor/Low"},
    {DravonUIPanelScenarioEditor::kRowDifficulty, 1, "UI/ScenarioEditor/Medium"},
    {DravonUIPanelScenarioEditor::kRowDifficulty, 2, "UI/ScenarioEditor/Hard"},
    {DravonUIPanelScenarioEditor::kRowWinterStart, 0, "UI/ScenarioEditor/Never"},
    {DravonUIPanelScenarioEditor::kRowWinterStart, 1, "UI/ScenarioEditor/Early"},
    {DravonUIPanelScenarioEditor::kRowWinterStart, 2, "UI/ScenarioEditor/Middle"},
    {DravonUIPanelScenarioEditor::kRowWinterStart, 3, "UI/ScenarioEditor/Late"},
    {DravonUIPanelScenarioEditor::kRowWinterPower, 0, "UI/ScenarioEditor/WinterLow"},
    {DravonUIPanelScenarioEditor::kRowWinterPower, 1, "UI/ScenarioEditor/WinterMedium"},
    {DravonUIPanelScenarioEditor::kRowWinterPower, 2, "UI/ScenarioEditor/WinterHard"},
    {DravonUIPanelScenarioEditor::kRowWinterDuration, 0, "UI/ScenarioEditor/Short"},
    {DravonUIPanelScenarioEditor::kRowWinterDuration, 1, "UI/ScenarioEditor/Medium"},
    {DravonUIPanelScenarioEditor::kRowWinterDuration, 2, "UI/ScenarioEditor/Long"},
};
// Selects Medium difficulty, an Early winter, and medium winter power and duration. Each labelled
// row must therefore have a value 1.
constexpr i32 kLabelledRowDefault = 1;

// Gives null for a null target or one of another type, so the static callbacks test the result
// before using it.
DravonUIPanelScenarioEditor* EditorOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelScenarioEditor*>(target);
}

// The type flag is checked before the static cast, and a missing element simply gives null. The
// refresh methods rely on this to do nothing when the layout lacks a text.
UITextBase* AsText(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

void AppendAscii(std::u16string& text, const char* ascii)
{
    // Going through unsigned char keeps a byte above 127 from being sign-extended where char is
    // signed: 0xE9 would otherwise turn into 0xFFE9.
    for (; *ascii != 0; ++ascii)
        text += static_cast<char16_t>(static_cast<unsigned char>(*ascii));
}
} // namespace ScenarioEditorPanel

// Returns null when memory runs out instead of throwing.
DravonUIPanelController* CreateDravonUIPanelScenarioEditor()
{
    return new (std::nothrow) DravonUIPanelScenarioEditor();
}

DravonUIPanelScenarioEditor::DravonUIPanelScenarioEditor()
{
    m_settings.SetShoulderHints(true);
    // Changes to the rows come back through OnSettingChanged, which updates the dependent texts
    // and the unsaved mark.
    m_settings.SetListener(this);
}

UIElement* DravonUIPanelScenarioEditor::Find(const char* name) const
{
    return menupanels::Find(GetRootElement(), name);
}

bool DravonUIPanelScenarioEditor::IsGamepadMode() const
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}

// Resets the panel's state, then looks up elements and attaches callbacks. The content manager
// stays null until Open fetches it, and without a root nothing further is bound.
void DravonUIPanelScenarioEditor::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace ScenarioEditorPanel;
    DravonUIPanelController::Bind(screen, root);
    m_focusedRow = kFocusOtherControl;
    m_contentManager = nullptr;
    m_unsavedMark = false;
    m_hasChild = false;
    m_focusedCharacter = 0;
    if (root == nullptr)
        return;
    m_locationsCountText = root->FindElementByName(kLocationsCountName);
    m_charactersCountText = root->FindElementByName(kCharactersCountName);
    m_scenarioNameText = root->FindElementByName(kScenarioNameName);

    BindButton(root, kLocationsButton, kActionLocations, kFocusOtherControl);
    // The setting rows' arrows share the list arrows' names: the list's are
    // those of "CHARACTER_SELECT" when it holds them.
    UIElement* select = root->FindElementByName(kCharacterSelectName);
    UIElement* arrows =
        select != nullptr && select->FindElementByName(kLeftButton) != nullptr ? select : root;
    m_leftButton =
        arrows->FindButtonAndAddCallback(kLeftButton, this, &OnButton, UIEVENT_ACTION, kActionLeft, false);
    m_rightButton =
        arrows->FindButtonAndAddCallback(kRightButton, this, &OnButton, UIEVENT_ACTION, kActionRight, false);
    // Either arrow may be missing from the layout, so each is tested before it gets the flag.
    for (UIElement* arrow : {m_leftButton.Get(), m_rightButton.Get()})
    {
        if (arrow != nullptr)
            arrow->RaiseExtraFlag(kExtraFlagArrow, false);
    }
    BindButton(root, kCreateCharacterButton, kActionCreateCharacter, kFocusOtherControl);
    // A row of -1 adds no highlight callback, here and for the save, load, edit and delete
    // buttons. Highlighting one of them thus leaves m_focusedRow unchanged, and with it the
    // meaning of the gamepad's X and Y.
    BindButton(root, kLoadWorkshopCharacterButton, kActionNothing, -1);
    BindButton(root, kStartButton, kActionStart, kFocusOtherControl);
    BindButton(root, kSaveButton, kActionSave, -1);
    BindButton(root, kLoadButton, kActionLoad, -1);
    BindButton(root, kEditButton, kActionEdit, -1);
    BindButton(root, kDeleteButton, kActionDelete, -1);
    BindButton(root, kCharacterSelectName, kActionCharacterSelect, kFocusCharacterList);

    // The first "BUTTON_BACK" is also the gamepad's B.
    UIElement* basic = root->FindElementByName(kBasicButtons);
    if (basic != nullptr)
    {
        // Searched from its own container, because the character buttons hold a back button of the
        // same name.
        BindButton(basic, kBackButton, kActionBack, kFocusOtherControl);
        if (UIElement* back = basic->FindElementByName(kBackButton); back != nullptr && back->IsUIButton())
            RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);
        menupanels::HideAndDisable(basic->FindElementByName(kWorkshopButton));
    }
    if (UIElement* character = root->FindElementByName(kCharacterButtons))
        BindButton(character, kBackButton, kActionBack, kFocusOtherControl);

    BindCharacterButtons(root);
    BuildSettings();
    m_miniMenu.Init(kPanelName, this, root);
}

// Attaches the action callback and, for a row of 0 or more, a second one that reports the row to
// SetFocusedRow when the button is highlighted. A button that is not found is skipped.
void DravonUIPanelScenarioEditor::BindButton(UIElement* parent, const char* name, u64 action,
                                             i32 highlightRow)
{
    UIElement* button =
        parent->FindButtonAndAddCallback(name, this, &OnButton, UIEVENT_ACTION, action, false);
    if (button != nullptr && highlightRow >= 0)
        button->AddEventCallback(this, &OnRowHighlighted, UIEVENT_ONHIGHLIGHT,
                                 static_cast<u64>(highlightRow));
}

void DravonUIPanelScenarioEditor::BuildSettings()
{
    using namespace ScenarioEditorPanel;
    UIElement* root = GetRootElement();
    // Bind can run again, so old rows are dropped before new ones are added.
    m_settings.Clear();
    for (const RowDef& row : kRows)
    {
        UIElement* element = menupanels::Find(root, row.element);
        // A row that could not be added is skipped before its element is touched.
        if (m_settings.AddSettingForElement(element, row.id, row.titleKey, row.localized) == nullptr)
            continue;
        element->AddEventCallback(this, &OnRowHighlighted, UIEVENT_ONHIGHLIGHT, static_cast<u64>(row.id));
    }
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    for (i32 days : WarDurationValues(config.m_warDuration.m_min, config.m_warDuration.m_max))
    {
        // A 32-bit number takes at most 11 characters and the ending zero, so 16 are enough.
        char label[16];
        std::snprintf(label, sizeof(label), "%d", days);
        m_settings.AddValue(kRowWarDuration, days, label);
    }
    for (const ValueDef& value : kLabelledValues)
        m_settings.AddValue(value.row, value.value, value.key);
    // The defaults come last, once the rows have the values to choose from.
    m_settings.SetValue(kRowWarDuration, kDefaultWarDuration, true);
    for (i32 row = kRowDifficulty; row < kRowCount; ++row)
        m_settings.SetValue(row, kLabelledRowDefault, true);
}

// Lists the war lengths on offer in steps of five days, from the minimum rounded down to the first
// step at or past the maximum. For 23 to 42 days, with the longest war allowing it, that is 20,
// 25, 30, 35, 40 and 45. A maximum at or below the first value leaves just that one.
Dynarray<i32> DravonUIPanelScenarioEditor::WarDurationValues(float minimum, float maximum)
{
    using namespace ScenarioEditorPanel;
    Dynarray<i32> values;
    const float limit = static_cast<float>(kMaxCustomWarDays);
    // A minimum no number of days holds offers nothing.
    if (std::isnan(minimum) || std::isnan(maximum) || minimum > limit)
        return values;
    // A minimum of 23 gives 4.6, truncated to 4, and so 20 days. A minimum of 3 gives 0 and is
    // raised to 5 below.
    float value = kWarDurationStep * static_cast<float>(static_cast<i32>(minimum * kWarDurationRounding));
    // A war of no days is no war: the shortest offered is one step.
    if (value < kWarDurationStep)
        value = kWarDurationStep;
    values.Add(static_cast<i32>(value));
    // A huge maximum stops at the longest war a scenario may have.
    while (value < maximum && value + kWarDurationStep <= limit)
    {
        value += kWarDurationStep;
        values.Add(static_cast<i32>(value));
    }
    return values;
}

// Adds a share of the days beyond the configured minimum to a base count, dropping fractions. With
// a minimum of 20 days, a ratio of 0.1 and a base of 3, a war of 45 days needs 2.5 cut to 2, plus
// 3, so 5 locations. The shortest offered war can lie below the minimum; the extra part is then
// negative and is cut towards zero.
i32 DravonUIPanelScenarioEditor::RequiredLocations(const DravonCustomContentConfig& config, i32 warDays)
{
    const float extra =
        (static_cast<float>(warDays) - config.m_warDuration.m_min) * config.m_minLocationsToDaysRatio;
    return static_cast<i32>(extra) + static_cast<i32>(config.m_minLocationsToSelect);
}

i32 DravonUIPanelScenarioEditor::GetRequiredLocations() const
{
    return RequiredLocations(GetDravonCustomContentConfig(), m_settings.GetValue(kRowWarDuration));
}

// Builds a text such as "3 (min 5)" from the chosen and the required number, with the middle word
// taken from the string table. It depends on the war duration and on m_locations, so it must run
// again when either changes.
void DravonUIPanelScenarioEditor::RefreshLocationsCount()
{
    using namespace ScenarioEditorPanel;
    UITextBase* text = AsText(m_locationsCountText.Get());
    if (text == nullptr)
        return;
    char part[32];
    std::snprintf(part, sizeof(part), "%d (", m_locations.Size());
    std::u16string shown;
    AppendAscii(shown, part);
    if (g_stringManager != nullptr)
    {
        // Without a string manager or a translation the word is left out and the two numbers still
        // show.
        if (const unichar* min = g_stringManager->GetString(kMinKey, LanguageID(), true, false))
            shown += reinterpret_cast<const char16_t*>(min);
    }
    std::snprintf(part, sizeof(part), " %d)", GetRequiredLocations());
    AppendAscii(shown, part);
    text->SetTextUnicharPtr(reinterpret_cast<const unichar*>(shown.c_str()));
}

void DravonUIPanelScenarioEditor::RefreshDifficultyDescription()
{
    using namespace ScenarioEditorPanel;
    UITextBase* text = AsText(Find(kDifficultyDescriptionName));
    if (text == nullptr)
        return;
    const DynarraySafe<DravonCustomScenarioDifficultySettings>& difficulties =
        GetDravonCustomContentConfig().m_difficultySettings;
    const i32 difficulty = m_settings.GetValue(kRowDifficulty);
    // A difficulty the configuration does not describe shows nothing.
    if (difficulty < 0 || difficulty >= difficulties.Size())
        text->SetText("");
    else
        text->SetLocalizedText(difficulties[difficulty].m_localizedDescription.c_str());
}

void DravonUIPanelScenarioEditor::RefreshCharactersCount()
{
    if (UITextBase* text = ScenarioEditorPanel::AsText(m_charactersCountText.Get()))
    {
        char count[16];
        std::snprintf(count, sizeof(count), "%d", CountSelectedDwellers(""));
        text->SetText(count);
    }
}

// Replaces the whole text and so removes an unsaved mark from the screen, but leaves m_unsavedMark
// alone. Open clears that flag right afterwards; otherwise ShowUnsavedMark would not add the mark
// again.
void DravonUIPanelScenarioEditor::ShowName()
{
    UITextBase* text = ScenarioEditorPanel::AsText(m_scenarioNameText.Get());
    if (text == nullptr)
        return;
    // An empty name has no text to point at. Any other is passed as a bare pointer without its
    // length, so m_scenarioName must end in zero.
    if (m_scenarioName.IsEmpty())
        text->SetText("");
    else
        text->SetTextUnicharPtr(reinterpret_cast<const unichar*>(m_scenarioName.Data));
}

void DravonUIPanelScenarioEditor::ShowUnsavedMark()
{
    UITextBase* text = ScenarioEditorPanel::AsText(m_scenarioNameText.Get());
    // The flag keeps repeated changes from appending the mark again and again. With no name shown,
    // the flag stays false, so a change made after a name is set can still be marked.
    if (m_unsavedMark || text == nullptr || m_scenarioName.IsEmpty())
        return;
    text->AppendText(kUnsavedMark);
    m_unsavedMark = true;
}

// Winter duration and power can be changed unless the winter start is "Never". With enableFirst
// both rows are switched on before the rule is applied, so they end in the same state either way.
void DravonUIPanelScenarioEditor::ApplyWinterRule(bool enableFirst)
{
    if (enableFirst)
    {
        m_settings.SetSettingEnabled(kRowWinterDuration, true);
        m_settings.SetSettingEnabled(kRowWinterPower, true);
    }
    const bool winter = m_settings.GetValue(kRowWinterStart) != kWinterNever;
    m_settings.SetSettingEnabled(kRowWinterDuration, winter);
    m_settings.SetSettingEnabled(kRowWinterPower, winter);
}

// Refreshes what depends on the changed row: war days alter the required locations, and the winter
// start decides whether the other winter rows are enabled.
void DravonUIPanelScenarioEditor::OnSettingChanged(u32 id, i32 value)
{
    (void)value;
    switch (static_cast<i32>(id))
    {
    case kRowWarDuration:
        RefreshLocationsCount();
        break;
    case kRowDifficulty:
        RefreshDifficultyDescription();
        break;
    case kRowWinterStart:
        ApplyWinterRule(false);
        break;
    default:
        break;
    }
    // Reached for every row, including those with no case of their own, since each change leaves
    // the scenario unsaved.
    ShowUnsavedMark();
}

// Sends a gamepad shortcut through the screen as a click on the button, so it ends in the same
// OnButton case as a real click.
void DravonUIPanelScenarioEditor::SimulateClick(UIElement* element)
{
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
        screen->SimulateClick(element);
}

// Starts an empty scenario on each opening: the manager is fetched first, then names, locations
// and dwellers are cleared, and then the texts and the character list are filled from that state.
void DravonUIPanelScenarioEditor::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    if (DravonCustomContentManager* manager = GetCurrentCustomContentManager())
    {
        m_contentManager = manager;
        const bool workshop = manager->IsWorkshopAvailable();
        for (const char* name : {kLoadWorkshopCharacterButton, kWorkshopUploadButton})
        {
            if (UIElement* button = Find(name))
                button->SetEnable(workshop);
        }
        if (!workshop)
            menupanels::ApplyPreset(GetRootElement(), kNoWorkshopPreset, menupanels::kPlainPresetFlags);
        RegisterWorkshopListener(*manager);
    }
    else
    {
        // Drops a manager kept from an earlier opening when there is no current one.
        m_contentManager = nullptr;
    }
    menupanels::SetOverlayOpaque();
    RefreshDifficultyDescription();
    m_scenarioName.Clear();
    m_pendingName.Clear();
    m_firstVisibleCharacter = 0;
    GetDravonGlobalState().Reset(false);
    m_locations.Clear();
    m_selectedDwellers.Clear();
    // The counts are shown after both lists are cleared, or they would still give the numbers of
    // the previous scenario.
    RefreshCharactersCount();
    RefreshLocationsCount();
    ShowName();
    // Cleared after ShowName has rewritten the name text, so flag and text agree.
    m_unsavedMark = false;
    m_hasChild = false;
    m_overwritePending = false;
    m_leaveRequested = false;
    FillCharacterList();
    GetGame().GetUIScreenStack().SetFocusedElement(Find(kCharacterSelectName));
    // Set directly instead of waiting for a highlight event, so ProcessInput treats the gamepad
    // buttons as the list's from the start.
    m_focusedRow = kFocusCharacterList;
    m_focusedCharacter = 0;
    // Called by hand to bring the button hints in line with the mode already in use, as no mode
    // change need follow the opening.
    OnInputModeChanged(GetDravonGameDelegate().GetDelegateInput().GetInputMode());
    menupanels::ApplyPreset(GetRootElement(), kNoCharacterPreset, menupanels::kPlainPresetFlags);
    m_miniMenu.Refresh();
}

void DravonUIPanelScenarioEditor::Close(void* pointer)
{
    // Undoes the opaque overlay that Open set; the two calls belong together.
    menupanels::ClearOverlayOpaque();
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelScenarioEditor::OnBecameActive()
{
    // Repeats the winter rule when the panel becomes active, this time switching the dependent
    // rows on first.
    ApplyWinterRule(true);
}

// Shows the gamepad hints and the select, edit and delete buttons in gamepad mode and hides them
// otherwise. Open calls it too, so it must work without a change of mode.
void DravonUIPanelScenarioEditor::OnInputModeChanged(u32 mode)
{
    const bool gamepad = mode == static_cast<u32>(kInputModeGamepad);
    UIElement* root = GetRootElement();
    if (root == nullptr)
        return;
    ShowSliderButtonHints(gamepad, root, kSliderName);
    ShowSliderButtonHints(gamepad, root, kCharacterSelectName);
    for (const char* name : {kSelectButton, kEditButton, kDeleteButton})
        menupanels::SetVisible(Find(name), gamepad);
    // The strip's arrows follow the mode (Open's Refresh flashes the last one).
    m_miniMenu.ShowArrowsForInputMode();
}

// The focused row decides what the shoulder buttons, X and Y do in ProcessInput. The preset
// follows it, so the character controls show while the list has the focus.
void DravonUIPanelScenarioEditor::SetFocusedRow(i32 row)
{
    m_focusedRow = row;
    RefreshCharacterButtons();
    menupanels::ApplyPreset(GetRootElement(),
                            row == kFocusCharacterList ? kCharacterPreset : kNoCharacterPreset,
                            menupanels::kPlainPresetFlags);
}

void DravonUIPanelScenarioEditor::OnRowHighlighted(SafePointerRoot* target, UIEventInfo* info)
{
    // An event without info counts as focus on some other control.
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorPanel::EditorOf(target))
        editor->SetFocusedRow(info != nullptr ? static_cast<i32>(info->userData) : kFocusOtherControl);
}

// Carries out requests that were left as flags, so the question and the closing happen here and
// not in the code that asked for them.
void DravonUIPanelScenarioEditor::Update()
{
    if (m_overwritePending)
    {
        // Cleared before the question opens, so one request asks once.
        m_overwritePending = false;
        OpenQuestion("UI/ScenarioEditor/Messages/SureYouWantToOverwrite2", &OnOverwriteAnswer);
    }
    if (m_leaveRequested)
    {
        m_leaveRequested = false;
        Close(nullptr);
    }
    DravonUIPanelController::Update();
}

// Turns gamepad buttons into clicks according to the focused row. The base class gets its turn
// last, after the presses used here have been consumed.
void DravonUIPanelScenarioEditor::ProcessInput()
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    auto pressed = [&input](u32 button)
    {
        if (!input.IsPadButtonPressedForTheFirstTime(button, DravonDelegateInput::kAnyPad))
            return false;
        // Consuming the press keeps one push from also triggering something else that reads the
        // same button.
        input.ConsumePadButton(button, DravonDelegateInput::kAnyPad);
        return true;
    };
    // Within this range m_focusedRow is itself a setting id and can go straight to m_settings. If
    // both shoulders are pressed at once, the left one wins.
    if (m_focusedRow >= kRowWarDuration && m_focusedRow < kRowCount)
    {
        if (pressed(kPadLeftShoulder))
            m_settings.ClickLeft(m_focusedRow);
        else if (pressed(kPadRightShoulder))
            m_settings.ClickRight(m_focusedRow);
    }
    else if (m_focusedRow == kFocusCharacterList)
    {
        if (pressed(kPadLeftShoulder))
            SimulateClick(m_leftButton.Get());
        else if (pressed(kPadRightShoulder))
            SimulateClick(m_rightButton.Get());
    }
    const bool list = m_focusedRow == kFocusCharacterList;
    // On the character list X edits and Y deletes a character; elsewhere X loads and Y saves the
    // scenario.
    if (pressed(kPadX))
        SimulateClick(Find(list ? kEditButton : kLoadButton));
    else if (pressed(kPadY))
        SimulateClick(Find(list ? kDeleteButton : kSaveButton));
    DravonUIPanelController::ProcessInput();
}

// The one entry point for the panel's buttons. It is static, so the editor comes from the
// callback's target and the action from the user value given at binding; a value with no case does
// nothing.
void DravonUIPanelScenarioEditor::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace ScenarioEditorPanel;
    DravonUIPanelScenarioEditor* editor = EditorOf(target);
    if (editor == nullptr || info == nullptr)
        return;
    switch (static_cast<Action>(info->userData))
    {
    case kActionLocations:
        editor->OnLocationsButton();
        break;
    case kActionLeft:
        editor->OnLeftButton();
        break;
    case kActionRight:
        editor->OnRightButton();
        break;
    case kActionCreateCharacter:
        editor->OnCreateCharacterButton();
        break;
    case kActionStart:
        editor->OnStartButton();
        break;
    case kActionSave:
        editor->OnSaveButton();
        break;
    case kActionLoad:
        editor->OnLoadButton();
        break;
    case kActionEdit:
        editor->OnEditButton();
        break;
    case kActionDelete:
        editor->OnDeleteButton();
        break;
    case kActionCharacterSelect:
        editor->OnCharacterSelectAction();
        break;
    case kActionBack:
        editor->OnBackButton();
        break;
    // The button for loading a workshop character is bound to this, so pressing it has no effect
    // here.
    case kActionNothing:
        break;
    }
}
