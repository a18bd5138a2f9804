// The scenario editor's scenario: its rules, writing and reading the
// record, saving and loading it through the dialogs, starting a run from
// it, leaving, and the workshop's notifications.
#include "game/ui/editors/DravonUIPanelScenarioEditor.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioGenerator.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIEditorSupport.h"
#include "game/ui/editors/DravonUIPanelCustomContentParams.h"
#include "game/ui/editors/DravonUIPanelScenarioLocationSelectorParams.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "ui/UIElement.h"

namespace ScenarioEditorScenario
{
constexpr i64 kAnswerYes = 1;
constexpr const char* kStartQuestion = "UI/MessageBox/StartNewGameConfirm";
constexpr const char* kOkButton = "UI/Buttons/Ok";
// The workshop's notifications the list follows.
constexpr u64 kWorkshopItemInstalled = 1;
constexpr u64 kWorkshopItemsChanged = 2;

// The completion callbacks are static and get their panel back as a SafePointerRoot. The cast
// gives null for a null target and for an object of another class, so the callers need a single
// test before they use the editor.
DravonUIPanelScenarioEditor* EditorOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelScenarioEditor*>(target);
}

// A missing result counts as "no", just like every value other than kAnswerYes, so a dialog that
// ends without an answer changes nothing.
bool IsYes(const DravonUIPanelResult* result)
{
    return result != nullptr && result->Result == kAnswerYes;
}

// The generator used unless SetGenerator installs another one. Each call prepares a fresh
// ScenarioGenerator, so nothing carries over from one start to the next; false tells StartScenario
// to start no run.
bool GenerateWithGame(const DravonCustomContentScenario& scenario, DravonGameSetup& setup)
{
    ScenarioGenerator generator;
    PrepareScenarioGenerator(generator);
    return GenerateCustomScenario(generator, scenario, setup);
}

// Returned by reference because SetGenerator assigns through it. The pointer is shared by all
// editors and is set to the game's generator on the first call.
DravonUIPanelScenarioEditor::Generator& CurrentGenerator()
{
    static DravonUIPanelScenarioEditor::Generator s_generator = &GenerateWithGame;
    return s_generator;
}

// The editor the workshop's notifications reach: the manager keeps its
// listeners as long as it lives, so it is handed this weak pointer's
// address, never the panel itself.
SafePointer<DravonUIPanelScenarioEditor>& WorkshopListener()
{
    // One slot for the whole program: the editor that registered last is the one that gets the
    // notifications.
    static SafePointer<DravonUIPanelScenarioEditor> s_listener;
    return s_listener;
}

// A copy of a zero-terminated name (empty stays empty).
void CopyName(Dynarray<u16>& target, const u16* name)
{
    // Clearing comes first, so a null name leaves the target empty. The name must not point into
    // the target's own storage, whose content is dropped here before it is read.
    target.Clear();
    if (name == nullptr)
        return;
    i32 length = 0;
    while (name[length] != 0)
        ++length;
    target.Append(name, length);
    // The terminator is stored as an element of its own, since AnswerOverwrite later hands the
    // bare data pointer to a lookup that gets no length. The name "ab" therefore takes three
    // elements.
    target.Add(0);
}
} // namespace ScenarioEditorScenario

// Null brings the game's own generator back, so the stored pointer is never null and StartScenario
// can call it without a test.
void DravonUIPanelScenarioEditor::SetGenerator(Generator generator)
{
    ScenarioEditorScenario::CurrentGenerator() =
        generator != nullptr ? generator : &ScenarioEditorScenario::GenerateWithGame;
}

// Shows a message with a single Ok button. A null countName leaves the text without a replacement,
// and done may be null when nobody waits for the message to close.
void DravonUIPanelScenarioEditor::OpenMessage(const char* key, const char* countName, i32 count,
                                              DravonUIPanelCompletionCallback done)
{
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeOk;
    params.m_mainText = NameString(key);
    params.m_firstButtonText = NameString(ScenarioEditorScenario::kOkButton);
    if (countName != nullptr)
        params.m_textReplacements.Add(countName, count);
    params.CompletionTarget = this;
    params.CompletionCallback = done;
    // The editor stays shown under the message.
    OpenPanel(kMessageBoxPanel, &params);
}

void DravonUIPanelScenarioEditor::OpenQuestion(const char* key, DravonUIPanelCompletionCallback done)
{
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = NameString(key);
    params.CompletionTarget = this;
    params.CompletionCallback = done;
    OpenPanel(kMessageBoxPanel, &params);
}

// Saving and starting both pass through here first. The checks run in order and the first one that
// fails shows its message and ends the method, so the player sees one problem at a time. Exactly
// the required number of locations is enough.
bool DravonUIPanelScenarioEditor::ValidateScenario()
{
    const i32 required = GetRequiredLocations();
    if (m_locations.Size() < required)
    {
        OpenMessage("UI/ScenarioEditor/Messages/NotEnoughLocations", "count", required, nullptr);
        return false;
    }
    const i32 people = CountSelectedDwellers("");
    if (people == 0)
    {
        GetDravonGameDelegate().ShowSimpleMessageBox("UI/ScenarioEditor/Messages/SelectDweller",
                                                     ScenarioEditorScenario::kOkButton);
        return false;
    }
    // The remaining rules concern who is left to help. A child may not be alone, a pregnant
    // dweller may not be alone, and the two may not be each other's only company. With three
    // people none of the conditions holds: a child, a pregnant dweller and one more adult pass.
    const char* broken = nullptr;
    const i32 pregnant = CountSelectedDwellers(kPregnantTag);
    if (m_hasChild && people == 1)
        broken = "UI/ScenarioEditor/Messages/AtLeastOneAdult";
    else if (people == 1 && pregnant == 1)
        broken = "UI/ScenarioEditor/Messages/PregnantNeedsHelp";
    else if (m_hasChild && people == 2 && pregnant == 1)
        broken = "UI/ScenarioEditor/Messages/PregnantNeedsHelp";
    if (broken == nullptr)
        return true;
    OpenMessage(broken, nullptr, 0, nullptr);
    return false;
}

// Overwrites the settings, the dwellers and the locations of the record and leaves its other
// fields, the name among them, as they are. AnswerOverwrite relies on this when it writes onto a
// copy of a stored scenario.
void DravonUIPanelScenarioEditor::WriteScenario(DravonCustomContentScenario& scenario) const
{
    scenario.m_difficulty = static_cast<u32>(m_settings.GetValue(kRowDifficulty));
    scenario.m_warDurationInDays = static_cast<u32>(m_settings.GetValue(kRowWarDuration));
    scenario.m_winterLengthEnum = static_cast<u32>(m_settings.GetValue(kRowWinterDuration));
    scenario.m_winterPowerEnum = static_cast<u32>(m_settings.GetValue(kRowWinterPower));
    scenario.m_winterStartEnum = static_cast<u32>(m_settings.GetValue(kRowWinterStart));
    // The record may be a filled copy, so its lists are emptied first; otherwise the old choice
    // would stay in front of the new one.
    scenario.m_dwellerIndexes.Clear();
    scenario.m_customDwellerGuids.Clear();
    // A selected index below the built-in count is a built-in dweller, and the custom ones follow
    // after it. With 12 built-in dwellers, index 14 is the custom dweller at position 2. Built-in
    // dwellers are written by index, custom ones by GUID, because a position in the manager's list
    // can change between saving and loading.
    const i32 builtIn = GetBuiltInCount();
    for (i32 index : m_selectedDwellers)
    {
        if (index >= 0 && index < builtIn)
        {
            scenario.m_dwellerIndexes.Add(index);
            continue;
        }
        // An index outside the custom list names nobody.
        const i32 custom = index - builtIn;
        if (m_contentManager != nullptr && custom >= 0 && custom < m_contentManager->GetDwellers().Size())
            scenario.m_customDwellerGuids.Add(m_contentManager->GetDwellers()[custom].m_contentGUID);
    }
    scenario.m_locationList.Clear();
    AppendKeyValueNameStrings(scenario.m_locationList, m_locations);
}

// The reverse of WriteScenario. It replaces the whole choice on the panel but touches neither the
// scenario name nor the unsaved mark; OnScenarioLoaded sets those afterwards.
void DravonUIPanelScenarioEditor::ReadScenario(const DravonCustomContentScenario& scenario)
{
    m_settings.SetValue(kRowDifficulty, static_cast<i32>(scenario.m_difficulty), true);
    m_settings.SetValue(kRowWarDuration, static_cast<i32>(scenario.m_warDurationInDays), true);
    m_settings.SetValue(kRowWinterDuration, static_cast<i32>(scenario.m_winterLengthEnum), true);
    m_settings.SetValue(kRowWinterPower, static_cast<i32>(scenario.m_winterPowerEnum), true);
    m_settings.SetValue(kRowWinterStart, static_cast<i32>(scenario.m_winterStartEnum), true);
    // The winter rule and the description follow once all five rows hold their loaded values, not
    // while old and new values are mixed.
    ApplyWinterRule(true);
    RefreshDifficultyDescription();
    m_selectedDwellers.Clear();
    // Worked out anew from the loaded dwellers. A flag left from the previous selection would make
    // ValidateScenario apply the child rules to people who are no longer chosen.
    m_hasChild = false;
    const i32 builtIn = GetBuiltInCount();
    for (i32 index : scenario.m_dwellerIndexes)
    {
        // A file may name a built-in dweller the configuration no longer has.
        if (index < 0 || index >= builtIn)
            continue;
        m_hasChild = m_hasChild || IsChildDweller(index);
        m_selectedDwellers.Add(index);
    }
    // A GUID is turned back into a selection index by adding the built-in count: with 12 built-in
    // dwellers, custom position 2 becomes 14. Without a content manager no custom dweller is found
    // and all of them are skipped.
    for (const SimpleGUID& guid : scenario.m_customDwellerGuids)
    {
        // A custom dweller deleted since is left out.
        const i32 custom = m_contentManager != nullptr ? m_contentManager->FindDwellerIndexByGuid(guid) : -1;
        if (custom >= 0)
            m_selectedDwellers.Add(builtIn + custom);
    }
    RefreshCharacterButtons();
    m_locations.Clear();
    AppendKeyValueNameStrings(m_locations, scenario.m_locationList);
    RefreshCharactersCount();
    RefreshLocationsCount();
}

void DravonUIPanelScenarioEditor::OnLocationsButton()
{
    // The mark is set when the selector opens, without waiting to see whether the player changes
    // anything there.
    ShowUnsavedMark();
    DravonUIPanelScenarioLocationSelectorParams params;
    // The selector gets the address of the editor's own list and writes its choice into it on
    // closing, so the list has to stay where it is until then.
    params.m_locationList = &m_locations;
    params.m_minimum = GetRequiredLocations();
    params.CompletionTarget = this;
    params.CompletionCallback = &OnChildPanelResult;
    GetDravonGameDelegate().OpenUIPanel(kLocationSelectorPanel, &params, true);
}

// Opens the name dialog only for a scenario that passes the rules. The typed name then goes to
// OnScenarioNameEntered, which either stores at once or leaves a question about overwriting.
void DravonUIPanelScenarioEditor::OnSaveButton()
{
    if (!ValidateScenario())
        return;
    DravonUIPanelCustomContentSaveParams params;
    params.m_titleKey = NameString("UI/ScenarioEditor/SaveScenario");
    params.m_defaultName.Assign(m_scenarioName);
    params.m_textBoxTitleKey = NameString("UI/ScenarioEditor/TextboxTitle_Scenario");
    params.CompletionTarget = this;
    params.CompletionCallback = &OnScenarioNameResult;
    OpenPanel(kSavePanel, &params);
}

void DravonUIPanelScenarioEditor::OnScenarioNameResult(SafePointerRoot* target, DravonUIPanelResult* result)
{
    // The dialog's result carries the address of the typed text as a number, hence the cast. A
    // missing result becomes a null name, which OnScenarioNameEntered ignores.
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorScenario::EditorOf(target))
        editor->OnScenarioNameEntered(result != nullptr ? reinterpret_cast<const u16*>(result->Result)
                                                        : nullptr);
}

void DravonUIPanelScenarioEditor::OnScenarioNameEntered(const u16* name)
{
    if (name == nullptr || name[0] == 0 || m_contentManager == nullptr)
        return;
    // For a name already in use only the name is remembered, as a copy, because the pointer
    // belongs to the dialog's result. The choice itself is written when the answer arrives, by
    // AnswerOverwrite.
    if (m_contentManager->FindScenarioByName(name) != nullptr)
    {
        // Asked on the next Update: the dialog is still closing. The name
        // shown and the mark change only once the store is made.
        ScenarioEditorScenario::CopyName(m_pendingName, name);
        m_overwritePending = true;
        return;
    }
    DravonCustomContentScenario scenario;
    WriteScenario(scenario);
    // This record is new, so it has no name until one is set here; the overwrite path keeps the
    // name of the stored record instead.
    scenario.SetName(name);
    StoreScenarioNamed(scenario);
}

// Needs a content manager; both callers test for it beforehand. StoreScenario's outcome is judged
// by looking the scenario up again by name, and if it is not found, the shown name and the unsaved
// mark stay as they were.
void DravonUIPanelScenarioEditor::StoreScenarioNamed(DravonCustomContentScenario& scenario)
{
    m_contentManager->StoreScenario(scenario);
    const DravonCustomContentScenario* stored =
        m_contentManager->FindScenarioByName(scenario.m_name.IsEmpty() ? nullptr : scenario.m_name.Data);
    if (stored == nullptr)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "Scenario editor: the scenario was not stored");
        return;
    }
    // The stored name may differ from the typed one in characters that
    // make the same file name.
    m_scenarioName.Assign(stored->m_name);
    m_unsavedMark = false;
    ShowName();
}

void DravonUIPanelScenarioEditor::OnOverwriteAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorScenario::EditorOf(target))
        editor->AnswerOverwrite(ScenarioEditorScenario::IsYes(result));
}

void DravonUIPanelScenarioEditor::AnswerOverwrite(bool yes)
{
    Dynarray<u16> name;
    // The pending name is taken out and cleared before any return, so an answer of "no" leaves no
    // name behind and each question is answered once.
    name.Assign(m_pendingName);
    m_pendingName.Clear();
    if (!yes || m_contentManager == nullptr || name.IsEmpty())
        return;
    // Looked up again instead of keeping a pointer from the time of the question: if the scenario
    // is gone by now, nothing is stored.
    DravonCustomContentScenario* existing = m_contentManager->FindScenarioByName(name.Data);
    if (existing == nullptr)
        return;
    // Starting from a copy carries over the fields that WriteScenario does not set, while the
    // panel's present choice replaces the rest.
    DravonCustomContentScenario scenario(*existing);
    WriteScenario(scenario);
    StoreScenarioNamed(scenario);
}

void DravonUIPanelScenarioEditor::OnLoadButton()
{
    DravonUIPanelCustomContentLoadParams params;
    params.m_titleKey = NameString("UI/ScenarioEditor/LoadScenario");
    params.m_deleteQuestionKey = NameString("UI/ScenarioEditor/Messages/SureYouWantToDelete3");
    params.AddContentsOf(m_contentManager, DravonCustomContentScenario::kFileTag);
    params.CompletionTarget = this;
    params.CompletionCallback = &OnScenarioLoadedResult;
    OpenPanel(kLoadPanel, &params);
}

void DravonUIPanelScenarioEditor::OnScenarioLoadedResult(SafePointerRoot* target, DravonUIPanelResult* result)
{
    DravonUIPanelScenarioEditor* editor = ScenarioEditorScenario::EditorOf(target);
    if (editor == nullptr || result == nullptr || result->Result == 0 || editor->m_contentManager == nullptr)
        return;
    // Only a scenario the manager still lists is read.
    const auto* chosen = reinterpret_cast<const DravonCustomContentBase*>(result->Result);
    // The address from the dialog is only compared, not read, until it matches a listed scenario.
    // If no entry matches, nothing is loaded and the panel keeps its state.
    for (const DravonCustomContentScenario& scenario : editor->m_contentManager->GetScenarios())
    {
        if (&scenario == chosen)
        {
            editor->OnScenarioLoaded(&scenario);
            return;
        }
    }
}

void DravonUIPanelScenarioEditor::OnScenarioLoaded(const DravonCustomContentScenario* scenario)
{
    if (scenario == nullptr)
        return;
    ReadScenario(*scenario);
    m_scenarioName.Assign(scenario->m_name);
    m_unsavedMark = false;
    ShowName();
}

// The rules are checked before the question, so the player is not asked to confirm a start that
// would then be refused.
void DravonUIPanelScenarioEditor::OnStartButton()
{
    if (!ValidateScenario())
        return;
    OpenQuestion(ScenarioEditorScenario::kStartQuestion, &OnStartAnswer);
}

void DravonUIPanelScenarioEditor::OnStartAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorScenario::EditorOf(target))
        editor->AnswerStart(ScenarioEditorScenario::IsYes(result));
}

void DravonUIPanelScenarioEditor::AnswerStart(bool yes)
{
    if (yes)
        StartScenario();
}

// Builds a temporary record from the present choice, so a run can start from a scenario that was
// never saved. The shown name and the unsaved mark are not touched. False means the generator
// refused and no run was started.
bool DravonUIPanelScenarioEditor::StartScenario()
{
    DravonCustomContentScenario scenario;
    WriteScenario(scenario);
    DravonGameSetup setup;
    // A scenario the generator refuses starts nothing: the run would have
    // no war plan.
    if (!ScenarioEditorScenario::CurrentGenerator()(scenario, setup))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "Scenario editor: the scenario could not be generated");
        return false;
    }
    // The campaign keeps a copy of the set-up.
    menupanels::StartRun(*this, true, &setup);
    return true;
}

// The question comes up at every press, whether or not there are unsaved changes.
void DravonUIPanelScenarioEditor::OnBackButton()
{
    OpenQuestion("UI/ScenarioEditor/Messages/SureYouWantToLeave", &OnLeaveAnswer);
}

void DravonUIPanelScenarioEditor::OnLeaveAnswer(SafePointerRoot* target, DravonUIPanelResult* result)
{
    if (DravonUIPanelScenarioEditor* editor = ScenarioEditorScenario::EditorOf(target))
        editor->AnswerLeave(ScenarioEditorScenario::IsYes(result));
}

void DravonUIPanelScenarioEditor::AnswerLeave(bool yes)
{
    // The callback only notes the wish to leave; it does not close the panel itself.
    if (yes)
        m_leaveRequested = true;
}

void DravonUIPanelScenarioEditor::RegisterWorkshopListener(DravonCustomContentManager& manager)
{
    SafePointer<DravonUIPanelScenarioEditor>& listener = ScenarioEditorScenario::WorkshopListener();
    // The slot is pointed at this panel before its address is handed over. A later editor that
    // registers takes the slot, and the earlier one gets no more notifications.
    listener = this;
    manager.AddWorkshopListener(&listener, &OnWorkshopNotification);
}

void DravonUIPanelScenarioEditor::OnWorkshopNotification(void* context, const WorkshopEvent& event)
{
    // The context must be the address given in RegisterWorkshopListener, as the cast back from
    // void* is unchecked. Once the editor is gone the weak pointer yields null and the event is
    // dropped.
    auto* listener = static_cast<SafePointer<DravonUIPanelScenarioEditor>*>(context);
    if (listener != nullptr && listener->Get() != nullptr)
        listener->Get()->OnWorkshopEvent(event);
}

void DravonUIPanelScenarioEditor::OnWorkshopEvent(const WorkshopEvent& event)
{
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    // Events count only while this panel is the active one. Those that arrive while another panel
    // is active are dropped, not kept for later.
    if (screen == nullptr || screen->GetActivePanelName() != GetRootName())
        return;
    // Custom dwellers are selected by their position in the manager's list, and after a change the
    // same position could mean someone else. The whole selection is therefore dropped, built-in
    // dwellers included. An installed item alone keeps the selection and just refills the list.
    if (event.Type == ScenarioEditorScenario::kWorkshopItemsChanged)
    {
        m_selectedDwellers.Clear();
        m_hasChild = false;
    }
    if (event.Type == ScenarioEditorScenario::kWorkshopItemInstalled ||
        event.Type == ScenarioEditorScenario::kWorkshopItemsChanged)
        FillCharacterList();
}
