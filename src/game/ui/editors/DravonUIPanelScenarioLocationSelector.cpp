// The location selector's life: its elements at Bind, the building at Open,
// the write-back at Close, gamepad A and the input-mode changes.
#include "game/ui/editors/DravonUIPanelScenarioLocationSelector.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIPanelScenarioLocationSelectorParams.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UITextBase.h"

#include <new>

namespace ScenarioLocationSelectorPanel
{
// These values travel as the buttons' user data, set in Bind and turned back into an Action in
// OnButton.
enum Action : u64
{
    kActionBack,
    kActionSave,
    kActionLoad,
};

constexpr u32 kPadButtonA = 0x1000;
constexpr i32 kSoundChannel = 0;

bool IsGamepadMode(u32 mode)
{
    return mode == static_cast<u32>(kInputModeGamepad);
}
} // namespace ScenarioLocationSelectorPanel

DravonUIPanelController* CreateDravonUIPanelScenarioLocationSelector()
{
    // A failed allocation gives null here instead of an exception.
    return new (std::nothrow) DravonUIPanelScenarioLocationSelector();
}

DravonUIPanelScenarioLocationSelector::DravonUIPanelScenarioLocationSelector() = default;

DravonUIPanelScenarioLocationSelector::~DravonUIPanelScenarioLocationSelector() = default;

void DravonUIPanelScenarioLocationSelector::Update()
{
    // The flag is lowered before the box opens, so one request asks one question even though
    // Update runs again while the box is up.
    if (m_overwritePending)
    {
        // Opened here rather than from the save panel's completion callback,
        // which runs while the panels are switching.
        m_overwritePending = false;
        DravonUIMessageBoxParams params;
        params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
        params.m_mainText = NameString(kOverwriteQuestion);
        params.m_textVariantFirst = DravonUIMessageBoxParams::kFormUnchanged;
        params.m_textVariantSecond = DravonUIMessageBoxParams::kFormUnchanged;
        params.m_heritageTakable = false;
        params.m_darken = false;
        params.CompletionTarget = this;
        params.CompletionCallback = &OnOverwriteClosed;
        OpenPanel(kMessageBoxPanel, &params);
    }
    DravonUIPanelController::Update();
}

void DravonUIPanelScenarioLocationSelector::ProcessInput()
{
    using namespace ScenarioLocationSelectorPanel;
    // The location is tested first: with none current, the press is not asked for at all and
    // neither the sound nor the change of version happens.
    if (m_currentLocation >= 0 && GetDravonGameDelegate().GetDelegateInput().TakePadButtonPress(
                                      kPadButtonA, DravonDelegateInput::kAnyPad))
    {
        SoundEntriesContainer::PlaySoundEntry(kVersionSound, nullptr, kSoundChannel, 0.0f, 1.0f, nullptr, 0);
        CycleChosenVersion();
    }
    DravonUIPanelController::ProcessInput();
}

void DravonUIPanelScenarioLocationSelector::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace ScenarioLocationSelectorPanel;
    DravonUIPanelController::Bind(screen, root);
    // The pack name outlives closing and reopening, but a new Bind starts without one, and without
    // a caller's list.
    m_packName.clear();
    m_locationList = nullptr;
    if (root == nullptr)
        return;
    struct ButtonRow
    {
        const char* name;
        u32 navigation;
        Action action;
    };
    // Each row ties a button to its action and to the gamepad action that triggers it. A button
    // the layout lacks is left out of the navigation and the others still work.
    for (const ButtonRow& row : {ButtonRow{kBackButton, GAMEPAD_ACTION_BACK, kActionBack},
                                 ButtonRow{kSaveButton, GAMEPAD_ACTION_Y, kActionSave},
                                 ButtonRow{kLoadButton, GAMEPAD_ACTION_X, kActionLoad}})
    {
        UIElement* button =
            root->FindButtonAndAddCallback(row.name, this, &OnButton, UIEVENT_ACTION, row.action, false);
        if (button != nullptr)
            RegisterNavigationButton(row.navigation, button);
    }
    m_locationsParent = root->FindElementByName(kLocationsParent);
    // An element of the wrong kind is treated like a missing one. For the pack name this matters
    // because ShowPackName casts the stored element to UITextBase without checking it again.
    UIElement* layout = root->FindElementByName(kVersionsLayout);
    m_versionsLayout = layout != nullptr && layout->IsUILayout() ? layout : nullptr;
    UIElement* count = root->FindElementByName(kLocationsCount);
    m_locationsCount = count != nullptr && count->IsUITextBase() ? count : nullptr;
    UIElement* packName = root->FindElementByName(kPackName);
    m_packNameText = packName != nullptr && packName->IsUITextBase() ? packName : nullptr;
    // The version row exists in the recipe only to be copied.
    if (UIElement* info = root->FindElementByName(kLocationInfo))
    {
        if (UIElement* shown = info->FindChild(NameString(kLocationVersion)))
            shown->Release();
    }
    // Changes show as "*" behind the pack name instead.
    m_unsavedChanges = root->FindElementByName(kUnsavedChanges);
    menupanels::SetVisible(m_unsavedChanges.Get(), false);
    ShowPackName();
}

void DravonUIPanelScenarioLocationSelector::Close(void* pointer)
{
    // The choice has to be written while the caller's pointer is still held. The pointer is then
    // forgotten, so a later Close cannot write into a list that may no longer exist.
    WriteLocationList(m_locationList);
    menupanels::ClearOverlayOpaque();
    m_locationList = nullptr;
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelScenarioLocationSelector::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    // With parameters of another type, or none, the panel still opens, but with no list to edit
    // and a minimum of 0.
    const auto* selectorParams = dynamic_cast<const DravonUIPanelScenarioLocationSelectorParams*>(params);
    m_locationList = selectorParams != nullptr ? selectorParams->m_locationList : nullptr;
    m_minimum = selectorParams != nullptr ? selectorParams->m_minimum : 0;

    UIProperties& properties = GetUIProperties();
    for (const char* name : kInfoProperties)
        properties.SetTextLocalized(NameString(name), "");

    // Rows and pins have to exist before anything below, which picks the current pin from them and
    // shows its location.
    RebuildFromList();

    menupanels::SetOverlayOpaque();

    const u32 mode = GetDravonGameDelegate().GetDelegateInput().GetInputMode();
    // The first row is the fallback and -1 means there is no row at all; a usable pin replaces
    // this value further down.
    m_currentLocation = m_rows.empty() ? -1 : 0;
    // The pin index is kept from the last opening and may not fit the new pins: 5 with only four
    // pins becomes 0. With no pins, 0 fails the next test as well and the fallback row stays.
    if (m_currentPin < 0 || m_currentPin >= m_pins.Size())
        m_currentPin = 0;
    if (m_currentPin < m_pins.Size())
    {
        if (UIElement* pin = m_pins[m_currentPin].Get())
        {
            // A pin carries the index of its row as its user value. Pins are matched to rows by
            // name, so pin 3 may well stand for row 0, and the pin's own index must not be used
            // here.
            m_currentLocation = static_cast<i32>(pin->GetUserValue());
            // With a gamepad the pin gets the screen's focus; otherwise it is selected directly.
            if (ScenarioLocationSelectorPanel::IsGamepadMode(mode))
                GetGame().GetUIScreenStack().SetFocusedElement(pin);
            else
                pin->SetSelect(true);
        }
    }
    RefreshLocationInfo();
    RefreshLocationsCount();
    // Cleared before ShowPackName, so a freshly opened panel shows the name without the "*", and a
    // question left over from an earlier opening is not asked.
    m_unsavedMark = false;
    m_overwritePending = false;
    ShowPackName();
    // Called by hand although the mode has not changed: the pins were just rebuilt and have no
    // callbacks for it yet, and the gamepad hint has to match too.
    OnInputModeChanged(mode);
}

void DravonUIPanelScenarioLocationSelector::OnInputModeChanged(u32 mode)
{
    DravonUIPanelController::OnInputModeChanged(mode);
    // Pins react to different events in each mode, so every change of mode registers their
    // callbacks again.
    RegisterPinCallbacks(mode);
    if (UIElement* root = GetRootElement())
        menupanels::SetVisible(root->FindElementByName(kGamepadHint),
                               ScenarioLocationSelectorPanel::IsGamepadMode(mode));
}

void DravonUIPanelScenarioLocationSelector::ShowPackName()
{
    auto* text = static_cast<UITextBase*>(m_packNameText.Get());
    if (text == nullptr)
        return;
    // The mark goes onto a local copy, so m_packName stays the plain name: "Docks" is shown as
    // "Docks*" while changes are unsaved.
    std::u16string shown = m_packName;
    if (m_unsavedMark)
        shown += kUnsavedMark;
    text->SetTextUnicharPtr(reinterpret_cast<const unichar*>(shown.c_str()));
}

void DravonUIPanelScenarioLocationSelector::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace ScenarioLocationSelectorPanel;
    auto* selector = dynamic_cast<DravonUIPanelScenarioLocationSelector*>(target);
    if (selector == nullptr || info == nullptr)
        return;
    switch (static_cast<Action>(info->userData))
    {
    case kActionBack:
        // Back does not discard anything: Close writes the present choice into the caller's list.
        selector->Close(nullptr);
        break;
    case kActionSave:
        selector->OpenSavePanel();
        break;
    case kActionLoad:
        selector->OpenLoadPanel();
        break;
    }
}
