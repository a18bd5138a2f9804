/*
 * Builds one of two boards from one class: the factory fixes the mode, Bind finds the root's
 * buttons and hooks them to OnButton, and Open fills the board with pins. A click comes back to
 * OnButton as an action number and is handed on to the method that does the work. Closing on
 * account of the mods runs through a flag that ProcessInput reads on its next step. Open and Close
 * are a pair, since one sets the overlay's opaque flag and the other clears it.
 */
#include "game/ui/menus/DravonUIPanelScenarioSelector.h"

#include "game/content/DravonModsManager.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"

#include <new>

namespace ScenarioSelectorPanel
{
// Each value travels as the user data of a callback registered in Bind and is cast back in
// OnButton, so a new button needs a value here, a registration there and a case in the switch.
enum Action : u64
{
    kActionCustom,
    kActionRandom,
    kActionBack,
    kActionForceContent,
    kActionForceContentHelp,
    kActionForceGold,
    kActionForceGoldHelp,
};
} // namespace ScenarioSelectorPanel

DravonUIPanelController* CreateDravonUIPanelScenarioSelectorClassic()
{
    // The nothrow form gives null when memory runs out, so the caller may get no panel.
    return new (std::nothrow) DravonUIPanelScenarioSelector(DravonUIPanelScenarioSelector::kModeClassic);
}

DravonUIPanelController* CreateDravonUIPanelScenarioSelectorEpisodes()
{
    return new (std::nothrow) DravonUIPanelScenarioSelector(DravonUIPanelScenarioSelector::kModeEpisodes);
}

DravonUIPanelScenarioSelector::DravonUIPanelScenarioSelector(i32 mode) : m_mode(mode) {}

void DravonUIPanelScenarioSelector::ProcessInput()
{
    DravonUIPanelController::ProcessInput();
    menupanels::WriteDpadVector();
    // Set by AnswerDisableMods. The flag is lowered before Close, so one request closes the panel
    // once.
    if (m_closeRequested)
    {
        m_closeRequested = false;
        Close(nullptr);
    }
}

void DravonUIPanelScenarioSelector::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace ScenarioSelectorPanel;
    DravonUIPanelController::Bind(screen, root);
    // Done before the root test, so a name kept for an earlier question is dropped even when there
    // is no root.
    m_selectedScenario = NameString();
    if (root == nullptr)
        return;
    const bool episodes = m_mode == kModeEpisodes;
    if (episodes)
        root->ApplyRecipePreset(kEpisodesRootPreset, true, 0.0f, menupanels::kEnabledPresetFlags);

    root->FindButtonAndAddCallback(kCustomButton, this, &OnButton, UIEVENT_ACTION, kActionCustom, false);
    UIElement* random =
        root->FindButtonAndAddCallback(kRandomButton, this, &OnButton, UIEVENT_ACTION, kActionRandom, false);
    // On the episode board the random button is only hidden: it keeps its callback but gets no
    // gamepad shortcut, so X is not tied to a button the player cannot see.
    if (episodes)
        menupanels::SetVisible(random, false);
    else if (random != nullptr)
        RegisterNavigationButton(GAMEPAD_ACTION_X, random);
    UIElement* back =
        root->FindButtonAndAddCallback(kBackButton, this, &OnButton, UIEVENT_ACTION, kActionBack, false);
    if (back != nullptr)
        RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);

    // The scenario buttons' templates exist in the recipe only to be copied.
    for (const char* name : {kButtonTemplateEpisodes, kButtonTemplate})
    {
        // Only the instance in the tree is released. AddScenarioButton builds its copies from the
        // root's recipe under these same names.
        if (UIElement* shown = root->FindElementByName(name))
            shown->Release();
    }
    menupanels::SetVisible(root->FindElementByName(kEpisodesOnlyButton), episodes);

    BindForceButton(root, kForceContentButton, m_forceContentToggle, kActionForceContent);
    BindForceButton(root, kForceContentHelpButton, m_forceContentHelp, kActionForceContentHelp);
    BindForceButton(root, kForceGoldButton, m_forceGoldToggle, kActionForceGold);
    BindForceButton(root, kForceGoldHelpButton, m_forceGoldHelp, kActionForceGoldHelp);
    // The toggles start off.
    menupanels::ApplyPreset(m_forceContentToggle.Get(), "DISABLED", menupanels::kPlainPresetFlags);
    menupanels::ApplyPreset(m_forceGoldToggle.Get(), "DISABLED", menupanels::kPlainPresetFlags);
    if (episodes)
    {
        // The four are bound first and hidden afterwards, so their pointers are set in both modes.
        // RefreshForceButtons leaves them alone on this board.
        for (UIElement* element : {m_forceContentToggle.Get(), m_forceContentHelp.Get(),
                                   m_forceGoldToggle.Get(), m_forceGoldHelp.Get()})
            menupanels::SetVisible(element, false);
    }
}

void DravonUIPanelScenarioSelector::BindForceButton(UIElement* root, const char* name,
                                                    SafePointer<UIElement>& kept, u64 action)
{
    using namespace ScenarioSelectorPanel;
    UIElement* button = root->FindButtonAndAddCallback(name, this, &OnButton, UIEVENT_ACTION, action, false);
    // Stored before the null test, so binding to a root without this button does not leave the
    // field on an element of an earlier root.
    kept = button;
    if (button == nullptr)
        return;
    // Reachable with the gamepad, and highlighted rather than selected
    // while it has the focus.
    button->RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);
    // The highlight bit is added to the flags already there; assigning it alone would wipe the
    // button's other state.
    button->SetStateFlags(button->GetStateFlags() | UISTATE_FOCUS_HIGHLIGHT);
}

void DravonUIPanelScenarioSelector::Close(void* pointer)
{
    menupanels::ClearOverlayOpaque();
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelScenarioSelector::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    menupanels::SetOverlayOpaque();
    FillScenarioList();
    // A request left over from an earlier opening would close the new one on its first input step,
    // so it is dropped before the mods question can raise another.
    m_closeRequested = false;
    if (m_mode == kModeEpisodes && GetDravonModsManager().IsModsInUse())
        AskToDisableMods();
}

void DravonUIPanelScenarioSelector::OnBecameActive()
{
    // Done on each activation, so the help buttons are placed by the width the label's text has at
    // that time.
    RefreshForceButtons();
}

void DravonUIPanelScenarioSelector::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace ScenarioSelectorPanel;
    // The cast gives null both for a target that is gone and for one of another type, and the
    // click is then ignored.
    auto* selector = dynamic_cast<DravonUIPanelScenarioSelector*>(target);
    if (selector == nullptr || info == nullptr)
        return;
    switch (static_cast<Action>(info->userData))
    {
    case kActionCustom:
        // Over the menu, hiding it; a game without the editor's recipe opens
        // nothing rather than leave no panel to come back from.
        menupanels::OpenMenuPanel(kEditorPanel);
        break;
    case kActionRandom:
        selector->OnRandomStart();
        break;
    case kActionBack:
        selector->Close(nullptr);
        break;
    case kActionForceContent:
        selector->ToggleForceContent();
        break;
    case kActionForceContentHelp:
        // The argument picks the help box's text and header: false for the content toggle, true
        // for the gold one.
        selector->OpenForceHelp(false);
        break;
    case kActionForceGold:
        selector->ToggleForceGold();
        break;
    case kActionForceGoldHelp:
        selector->OpenForceHelp(true);
        break;
    }
}
