// The character editor's frame: binding, opening and closing, the
// gamepad's shoulders and the buttons' dispatch.
#include "game/ui/editors/DravonUIPanelScenarioCharacterEditor.h"

#include "app/game/Game.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIEditorSupport.h"
#include "game/ui/editors/DravonUIPanelCustomContentEditorParams.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"

#include <new>

namespace CharacterEditorPanel
{
// What each bound button does; the user value of its action callback.
enum Action : u64
{
    kActionName,
    kActionBack,
    kActionMale,
    kActionFemale,
    kActionConfirm,
    // The gamepad's accept on a row; a click on one of its arrows that
    // climbs to the row is not one.
    kActionRowConfirm,
    kActionUpload,
    kActionPortraitLeft,
    kActionPortraitRight,
    kActionModelLeft,
    kActionModelRight,
};

// Callbacks receive their target as a plain base pointer. Null or a target of another class gives
// null, which the callers treat as nothing to do.
DravonUIPanelScenarioCharacterEditor* EditorOf(SafePointerRoot* target)
{
    return dynamic_cast<DravonUIPanelScenarioCharacterEditor*>(target);
}
} // namespace CharacterEditorPanel

DravonUIPanelController* CreateDravonUIPanelScenarioCharacterEditor()
{
    // Running out of memory gives a null controller here and does not throw.
    return new (std::nothrow) DravonUIPanelScenarioCharacterEditor();
}

DravonUIPanelScenarioCharacterEditor::DravonUIPanelScenarioCharacterEditor()
{
    m_settings.SetShoulderHints(true);
    // The editor listens to its own settings member, so a change of the pattern comes back through
    // OnSettingChanged, which refreshes the bio.
    m_settings.SetListener(this);
}

UIElement* DravonUIPanelScenarioCharacterEditor::Find(const char* name) const
{
    return menupanels::Find(GetRootElement(), name);
}

bool DravonUIPanelScenarioCharacterEditor::IsGamepadMode() const
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}

// Looks up the elements once and attaches the callbacks. Both workshop button sets are wired here,
// because Open decides which of them is shown.
void DravonUIPanelScenarioCharacterEditor::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace CharacterEditorPanel;
    DravonUIPanelController::Bind(screen, root);
    m_closePending = false;
    m_publishWaitPending = false;
    if (root == nullptr)
        return;
    if (UIElement* input = root->FindElementByName(kNameInput); input != nullptr && input->IsUIUniTextInput())
    {
        m_nameInput = static_cast<UIUniTextInput*>(input);
        m_nameInput->CreateDefaultCursor();
    }
    // Pairs each element name with the member that keeps it. An element that is missing or is no
    // picture leaves its member untouched.
    for (auto [name, kept] : {std::pair<const char*, SafePointer<UIPicture>*>{kPortrait, &m_portrait},
                              std::pair<const char*, SafePointer<UIPicture>*>{kModel, &m_model}})
    {
        UIElement* picture = root->FindElementByName(name);
        if (picture != nullptr && picture->IsUIPicture())
            *kept = static_cast<UIPicture*>(picture);
    }
    m_bio = root->FindElementByName(kBio);
    m_uploadText = root->FindElementByName(kUploadText);
    if (UITextBase* upload = m_uploadText.Get() != nullptr && m_uploadText->IsUITextBase()
                                 ? static_cast<UITextBase*>(m_uploadText.Get())
                                 : nullptr)
        upload->SetLocalizedText(kUploadPhotoKey);

    if (UIElement* name = root->FindElementByName(kNameElement))
    {
        // The two callbacks read their user value differently: OnButton takes it as an Action,
        // OnRowHighlightEvent as a row number. Mixing them up would still compile but start the
        // wrong step.
        name->AddEventCallback(this, &OnButton, UIEVENT_ACTION, kActionName);
        name->AddEventCallback(this, &OnRowHighlightEvent, UIEVENT_ONHIGHLIGHT, kRowName);
    }
    // The first "BUTTON_BACK" is also the gamepad's B.
    if (UIElement* back =
            root->FindButtonAndAddCallback(kBackButton, this, &OnButton, UIEVENT_ACTION, kActionBack, false))
        RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);
    m_maleButton =
        root->FindButtonAndAddCallback(kMaleButton, this, &OnButton, UIEVENT_ACTION, kActionMale, false);
    m_femaleButton =
        root->FindButtonAndAddCallback(kFemaleButton, this, &OnButton, UIEVENT_ACTION, kActionFemale, false);
    // Both gender buttons report the same row, so moving between them does not change the
    // highlighted row.
    for (UIElement* gender : {m_maleButton.Get(), m_femaleButton.Get()})
    {
        if (gender != nullptr)
            gender->AddEventCallback(this, &OnRowHighlightEvent, UIEVENT_ONHIGHLIGHT, kRowGender);
    }
    if (UIElement* pattern = root->FindElementByName(kPatternSetting))
    {
        pattern->AddEventCallback(this, &OnRowHighlightEvent, UIEVENT_ONHIGHLIGHT, kRowPattern);
        // The row itself carries the confirm action, so accepting on it confirms the dweller.
        pattern->AddEventCallback(this, &OnButton, UIEVENT_ACTION, kActionRowConfirm);
    }
    for (const char* set : {kWorkshopButtons, kNoWorkshopButtons})
    {
        UIElement* buttons = root->FindElementByName(set);
        if (buttons == nullptr)
            continue;
        // The sets use the same button names, so the search starts inside each set; from the root
        // it could not tell them apart.
        buttons->FindButtonAndAddCallback(kBackButton, this, &OnButton, UIEVENT_ACTION, kActionBack, false);
        buttons->FindButtonAndAddCallback(kConfirmButton, this, &OnButton, UIEVENT_ACTION, kActionConfirm,
                                          false);
        if (UIElement* upload = buttons->FindButtonAndAddCallback(kUploadButton, this, &OnButton,
                                                                  UIEVENT_ACTION, kActionUpload, false))
            upload->AddEventCallback(this, &OnRowHighlightEvent, UIEVENT_ONHIGHLIGHT, kRowUpload);
    }
    for (auto [name, row] : {std::pair<const char*, i32>{kPortraitSelect, kRowPortrait},
                             std::pair<const char*, i32>{kModelSelect, kRowModel}})
    {
        UIElement* select = root->FindElementByName(name);
        if (select == nullptr)
            continue;
        select->AddEventCallback(this, &OnRowHighlightEvent, UIEVENT_ONHIGHLIGHT, static_cast<u64>(row));
        select->AddEventCallback(this, &OnButton, UIEVENT_ACTION, kActionRowConfirm);
        const bool portrait = row == kRowPortrait;
        // References choose the members to fill, so one loop body serves both the portrait and the
        // model row. The arrows found here are also what ProcessInput clicks for the shoulder
        // buttons.
        SafePointer<UIElement>& left = portrait ? m_portraitLeft : m_modelLeft;
        SafePointer<UIElement>& right = portrait ? m_portraitRight : m_modelRight;
        left = select->FindButtonAndAddCallback(kLeftButton, this, &OnButton, UIEVENT_ACTION,
                                                portrait ? kActionPortraitLeft : kActionModelLeft, false);
        right = select->FindButtonAndAddCallback(kRightButton, this, &OnButton, UIEVENT_ACTION,
                                                 portrait ? kActionPortraitRight : kActionModelRight, false);
    }
    // Last, as it looks up the row under the bound root and ends by refreshing the bio, which Bind
    // has just found.
    BuildPatternRow();
}

void DravonUIPanelScenarioCharacterEditor::BuildPatternRow()
{
    // Starting from an empty set keeps a second Bind from adding the pattern row twice.
    m_settings.Clear();
    UIElement* row = Find(kPatternSetting);
    if (m_settings.AddSettingForElement(row, kPatternSettingId, kPatternTitleKey, true) == nullptr)
        return;
    const DravonCustomContentConfig& config = GetDravonCustomContentConfig();
    for (i32 i = 0; i < config.m_customDwellerPatterns.Size(); ++i)
    {
        const DravonCustomDwellerPatternDef* pattern = config.m_customDwellerPatterns[i];
        // The value is the index into the config's pattern list. A null pattern still gets an
        // entry, with an empty label, so the numbers stay aligned: in {P, null, Q} the pattern Q
        // keeps the value 2.
        m_settings.AddValue(kPatternSettingId, i, pattern != nullptr ? pattern->m_localizedID.c_str() : "");
    }
    // With no patterns configured there is no value 0 to choose.
    if (m_settings.GetValueCount(kPatternSettingId) > 0)
        m_settings.SetValue(kPatternSettingId, 0, true);
    UpdateBio();
}

// Resets everything a former opening may have left, sets the defaults for a new dweller, and only
// then loads a stored one over them. The order matters, because defaults set after LoadDweller
// would overwrite the loaded data.
void DravonUIPanelScenarioCharacterEditor::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    m_result = kResultOpen;
    m_previousName.Clear();
    m_editedGuid.Clear();
    GetGame().GetUIScreenStack().SetFocusedElement(Find(kNameElement));
    // Set by hand to match the focus just given to the name, so the shoulders and OnBecameActive
    // start from the right row.
    m_highlightedRow = kRowName;
    menupanels::SetOverlayOpaque();

    // Fetched on each opening, and the workshop check below depends on it, so the visible button
    // set can differ between openings.
    m_contentManager = GetCurrentCustomContentManager();
    m_workshopShown = IsWorkshopAvailable(m_contentManager);
    UIElement* root = GetRootElement();
    UIElement* shownSet = Find(m_workshopShown ? kWorkshopButtons : kNoWorkshopButtons);
    // Each set and its buttons: a button's label follows its own flag.
    for (const char* set : {kWorkshopButtons, kNoWorkshopButtons})
    {
        UIElement* buttons = Find(set);
        const bool shown = buttons == shownSet;
        menupanels::SetVisible(buttons, shown);
        for (UIElement* child = buttons != nullptr ? buttons->GetFirstChild() : nullptr; child != nullptr;
             child = child->GetNextSibling())
            menupanels::SetVisible(child, shown);
    }
    if (!m_workshopShown)
        menupanels::ApplyPreset(root, kNoWorkshopPreset, menupanels::kPlainPresetFlags);
    // Looked up inside the shown set, since the hidden one has buttons of the same names. With no
    // such set both become null.
    m_confirmButton = shownSet != nullptr ? shownSet->FindElementByName(kConfirmButton) : nullptr;
    m_uploadButton = shownSet != nullptr ? shownSet->FindElementByName(kUploadButton) : nullptr;
    // The confirm button's look is chosen once per opening; OnInputModeChanged changes only the
    // slider hints.
    menupanels::ApplyPreset(m_confirmButton.Get(), IsGamepadMode() ? kSelectPreset : kApplyPreset,
                            menupanels::kPlainPresetFlags);

    // Removes the text of the last opening before a stored dweller may be loaded.
    if (UIUniTextInput* input = m_nameInput.Get())
        input->SetInputText(reinterpret_cast<const unichar*>(u""));

    const auto* editorParams = dynamic_cast<const DravonUIPanelCustomContentEditorParams*>(params);
    // Missing params, or params of another type, mean an editable dweller; only editor params can
    // open it read-only.
    m_editable = editorParams == nullptr || editorParams->m_editable;
    m_portraitValid = m_editable;
    // Each opening starts from the first pattern.
    if (m_settings.GetValueCount(kPatternSettingId) > 0)
        m_settings.SetValue(kPatternSettingId, 0, true);
    SetGender(kGenderMale);
    UpdateBio();
    // A GUID no stored dweller has opens an empty new dweller.
    if (editorParams != nullptr && !editorParams->m_contentGUID.IsNull() && m_contentManager != nullptr)
    {
        if (const DravonCustomContentDweller* dweller =
                m_contentManager->FindDwellerByGuid(editorParams->m_contentGUID))
        {
            // Set only when the dweller was found. Otherwise the GUID stays cleared, as it is for
            // a new dweller.
            m_editedGuid = dweller->m_contentGUID;
            LoadDweller(*dweller);
        }
    }
    // After the defaults and the loading, so that the controls are refreshed from the final state.
    RefreshControls();
    // The name takes the keys from the start, unless nothing may change.
    TakeText(m_editable);
    // A request left over from an earlier opening must not close this one, or open the wait panel,
    // in its first Update.
    m_closePending = false;
    m_publishWaitPending = false;
    // Applies the current mode at once, so the hints are right without waiting for a mode change.
    OnInputModeChanged(GetDravonGameDelegate().GetDelegateInput().GetInputMode());
}

void DravonUIPanelScenarioCharacterEditor::Close(void* pointer)
{
    // The name field gives up the keys while the panel is still open; the base Close comes last.
    TakeText(false);
    menupanels::ClearOverlayOpaque();
    DravonUIPanelController::Close(pointer);
}

// Carries out requests that other steps only flagged. With both flags set, the editor closes first
// and the wait panel opens in the same call.
void DravonUIPanelScenarioCharacterEditor::Update()
{
    DravonUIPanelController::Update();
    if (m_closePending)
    {
        // Each flag is cleared before its action, so the action runs once per request and a
        // request made while it runs is kept for the next Update.
        m_closePending = false;
        Close(nullptr);
    }
    if (m_publishWaitPending)
    {
        m_publishWaitPending = false;
        GetDravonGameDelegate().OpenUIPanel(kWaitPanel, nullptr, true);
    }
}

void DravonUIPanelScenarioCharacterEditor::ProcessInput()
{
    DravonDelegateInput& input = GetDravonGameDelegate().GetDelegateInput();
    const bool left = input.TakePadButtonPress(kPadLeftShoulder, DravonDelegateInput::kAnyPad);
    // The left shoulder wins: when both are pressed, the right one is not asked for in this call.
    const bool right = !left && input.TakePadButtonPress(kPadRightShoulder, DravonDelegateInput::kAnyPad);
    if (left || right)
    {
        // The press has already been taken, so on the name, gender and upload rows it is used up
        // without any effect.
        switch (m_highlightedRow)
        {
        case kRowPattern:
            if (left)
                m_settings.ClickLeft(kPatternSettingId);
            else
                m_settings.ClickRight(kPatternSettingId);
            break;
        case kRowPortrait:
            // Goes through a simulated click on the arrow, so it ends in OnButton and meets the
            // same m_editable test as a real click.
            SimulateClick(left ? m_portraitLeft.Get() : m_portraitRight.Get());
            break;
        case kRowModel:
            SimulateClick(left ? m_modelLeft.Get() : m_modelRight.Get());
            break;
        default:
            break;
        }
    }
    DravonUIPanelController::ProcessInput();
}

void DravonUIPanelScenarioCharacterEditor::OnInputModeChanged(u32 mode)
{
    const bool gamepad = mode == static_cast<u32>(kInputModeGamepad);
    UIElement* root = GetRootElement();
    if (root == nullptr)
        return;
    for (const char* name : {kSlider, kPortraitSelect, kModelSelect})
        ShowSliderButtonHints(gamepad, root, name);
}

// Another panel over this one may have taken the text input, so the name field takes it back. That
// happens only when the name is the highlighted row and may be edited, and not when the next
// Update is going to close the editor.
void DravonUIPanelScenarioCharacterEditor::OnBecameActive()
{
    if (m_editable && m_highlightedRow == kRowName && !m_closePending)
        TakeText(true);
}

void DravonUIPanelScenarioCharacterEditor::OnSettingChanged(u32 id, i32 value)
{
    (void)value;
    // Other settings do not affect the bio. The id comes unsigned and is cast to compare with the
    // signed constant.
    if (static_cast<i32>(id) == kPatternSettingId)
        UpdateBio();
}

void DravonUIPanelScenarioCharacterEditor::SimulateClick(UIElement* element)
{
    if (DravonUIScreenWithPanels* screen = GetPanelScreen(); screen != nullptr && element != nullptr)
        screen->SimulateClick(element);
}

// Taking makes the field the screen's active input and begins its input; releasing undoes both.
// Without a field or a screen it does nothing.
void DravonUIPanelScenarioCharacterEditor::TakeText(bool take)
{
    UIUniTextInput* input = m_nameInput.Get();
    DravonUIScreenWithPanels* screen = GetPanelScreen();
    if (input == nullptr || screen == nullptr)
        return;
    if (take)
    {
        screen->SetActiveTextInput(input);
        input->BeginInput();
        return;
    }
    // The active input is cleared only if it is this field, so releasing does not cut off another
    // field that has become active meanwhile.
    if (screen->GetActiveTextInput() == input)
        screen->SetActiveTextInput(nullptr);
    input->EndInput();
}

// Receives every action bound in Bind and tells them apart by user value. Changes to the name,
// gender, portrait and model are stopped here when the dweller is not editable, while back,
// confirm and upload are passed on in either case.
void DravonUIPanelScenarioCharacterEditor::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace CharacterEditorPanel;
    DravonUIPanelScenarioCharacterEditor* editor = EditorOf(target);
    if (editor == nullptr || info == nullptr)
        return;
    switch (static_cast<Action>(info->userData))
    {
    case kActionName:
        if (editor->m_editable)
            editor->TakeText(true);
        break;
    case kActionBack:
        editor->Close(nullptr);
        break;
    case kActionMale:
        if (editor->m_editable)
            editor->SetGender(kGenderMale);
        break;
    case kActionFemale:
        if (editor->m_editable)
            editor->SetGender(kGenderFemale);
        break;
    case kActionConfirm:
        editor->OnConfirm();
        break;
    case kActionRowConfirm:
        // The rows contain arrow buttons whose clicks climb up to the row's callback. The name of
        // the element the event started on tells them apart: a left arrow click steps the portrait
        // through its own action and is not taken as a confirm here.
        if (info->element != nullptr)
        {
            const NameString& row = info->element->GetName();
            if (row == NameString(kPatternSetting) || row == NameString(kPortraitSelect) ||
                row == NameString(kModelSelect))
                editor->OnConfirm();
        }
        break;
    case kActionUpload:
        editor->OnUploadButton();
        break;
    case kActionPortraitLeft:
    case kActionPortraitRight:
        // The left arrow steps by -1 and the right one by 1; the two cases share this body, so the
        // user value is compared again.
        if (editor->m_editable)
            editor->StepPortrait(info->userData == kActionPortraitLeft ? -1 : 1);
        break;
    case kActionModelLeft:
    case kActionModelRight:
        if (editor->m_editable)
            editor->StepModel(info->userData == kActionModelLeft ? -1 : 1);
        break;
    }
}

void DravonUIPanelScenarioCharacterEditor::OnRowHighlightEvent(SafePointerRoot* target, UIEventInfo* info)
{
    if (DravonUIPanelScenarioCharacterEditor* editor = CharacterEditorPanel::EditorOf(target))
        editor->OnRowHighlighted(info != nullptr ? static_cast<i32>(info->userData) : kRowNone);
}
