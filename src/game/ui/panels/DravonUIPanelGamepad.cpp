/*
 * Ties the panel's one button to Close, so a click and the pad's accept and back all end the same
 * way.
 */
#include "game/ui/panels/DravonUIPanelGamepad.h"

#include "game/ui/panels/GamepadActionButtons.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

void DravonUIPanelGamepad::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    DravonUIPanelController::Bind(screen, root);
    if (root == nullptr)
        return;
    UIElement* ok = root->FindButtonAndAddCallback(kOkButtonName, this, &DravonUIPanelGamepad::OnOkClicked,
                                                   UIEVENT_CLICK, 0, true);
    // Both pad actions share this element, so accept and back cannot drift apart in effect.
    RegisterNavigationButton(GAMEPAD_ACTION_ACCEPT, ok);
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, ok);
}

void DravonUIPanelGamepad::OnOkClicked(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* panel = dynamic_cast<DravonUIPanelGamepad*>(target))
        panel->Close(nullptr);
}
