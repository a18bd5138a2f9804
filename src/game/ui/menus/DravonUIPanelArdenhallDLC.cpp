/*
 * Runs the gallery from Bind to Close, while BuildGraffitiPins and AddPin make its pins. Open
 * rebuilds the pins each time, and every button carries its picture's index in the user data of
 * its events. The static callbacks turn their target back into the panel and pass that index on,
 * either to open the large view or to relabel the pins. The opaque flag that Open sets is on the
 * shared overlay screen, so Close has to clear it.
 */
#include "game/ui/menus/DravonUIPanelArdenhallDLC.h"

#include "game/config/DravonDLCConfig.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/menus/DravonUIPanelArdenhallDLCPictureParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

void DravonUIPanelArdenhallDLC::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    if (root == nullptr)
        return;
    UIElement* back =
        root->FindButtonAndAddCallback(kBackButtonName, this, &OnBack, UIEVENT_ACTION, 0, false);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);
    // The sample the picture buttons are copied from: its recipe stays in
    // the template, the element itself must never show or take presses.
    if (UIElement* sample = root->FindElementByName(kButtonTemplate))
        sample->Release();
}

void DravonUIPanelArdenhallDLC::Close(void* pointer)
{
    // Cleared ahead of the base Close, so the scene behind may be drawn again from the start of
    // the closing.
    menupanels::ClearOverlayOpaque();
    DravonUIPanelController::Close(pointer);
}

void DravonUIPanelArdenhallDLC::Open(DravonUIPanelParams* params)
{
    DravonUIPanelController::Open(params);
    menupanels::SetOverlayOpaque();
    BuildGraffitiPins();
    if (DravonGamerProfile* profile = GetLoggedInDravonProfile())
    {
        // Seen as soon as the gallery shows them, whether or not one is
        // opened.
        profile->GetAchievementProgress().m_newArdenhallGraffiti = false;
        // Must follow the change above, so that the stored progress has the flag cleared.
        profile->StoreAchievements();
    }
}

void DravonUIPanelArdenhallDLC::OnInputModeChanged(u32 mode)
{
    UIElement* pins = GetPinsParent();
    if (pins == nullptr)
        return;
    const bool gamepad = mode == static_cast<u32>(kInputModeGamepad);
    for (UIElement* pin = pins->GetFirstChild(); pin != nullptr; pin = pin->GetNextSibling())
    {
        UIElement* button = pin->GetFirstChild();
        const bool highlighted = button != nullptr && button->IsHighlightedFlag();
        const bool padLabel = gamepad || !highlighted;
        menupanels::SetButtonLabel(pin, padLabel ? kViewPadKey : kViewKey);
        // Leaving gamepad mode also drops the highlight. The flag was read above, before this call
        // changes it.
        if (!gamepad && button != nullptr)
            button->SetHighlight(false);
    }
}

UIElement* DravonUIPanelArdenhallDLC::GetPinsParent() const
{
    return menupanels::Find(GetRootElement(), kPinsParentName);
}

void DravonUIPanelArdenhallDLC::OnPictureChosen(i32 index)
{
    const DynarraySafe<DravonArdenhallGraffitiDef>& pictures = GetDravonDLCConfig().m_ardenhallGraffitiData;
    // The index was fixed when the pins were built but the list is read anew here, so it is
    // checked again: with five pictures, 4 passes and 5 opens nothing.
    if (index < 0 || index >= pictures.Size())
        return;
    DravonUIPanelArdenhallDLCPictureParams params;
    // Only the name travels to the picture view, which finds the entry again in the configuration.
    params.m_pictureName = pictures[index].m_name;
    OpenPanel(kPicturePanel, &params);
}

void DravonUIPanelArdenhallDLC::OnPinHighlighted(i32 index)
{
    if (GetDravonGameDelegate().GetDelegateInput().GetInputMode() != static_cast<u32>(kInputModeGamepad))
        return;
    UIElement* pins = GetPinsParent();
    if (pins == nullptr)
        return;
    // A pin's position among its siblings equals its picture's index, because the pins are added
    // in list order and building stops at the first failure. With index 2 of five pins, the third
    // gets the pad label and the other four the plain one.
    i32 i = 0;
    for (UIElement* pin = pins->GetFirstChild(); pin != nullptr; pin = pin->GetNextSibling(), ++i)
        menupanels::SetButtonLabel(pin, i == index ? kViewPadKey : kViewKey);
}

void DravonUIPanelArdenhallDLC::OnBack(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIPanelArdenhallDLC*>(target))
        panel->Close(nullptr);
}

void DravonUIPanelArdenhallDLC::OnPictureButton(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelArdenhallDLC*>(target);
    // Without event info there is no index, so the press is ignored instead of falling back to
    // picture 0.
    if (panel != nullptr && info != nullptr)
        panel->OnPictureChosen(static_cast<i32>(info->userData));
}

void DravonUIPanelArdenhallDLC::OnPinHighlight(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelArdenhallDLC*>(target);
    if (panel != nullptr && info != nullptr)
        panel->OnPinHighlighted(static_cast<i32>(info->userData));
}
