#pragma once
#include "game/ui/panels/DravonUIPanelController.h"

struct UIEventInfo;

// The gamepad layout picture ("Gamepad", "UI/GamepadUI"; "GamepadCombat",
// "UI/GamepadCombatUI"; root "ROOT"): its one button "OkButton" closes the
// panel on click and on the pad's A or B. Everything else is the base's.
//
// Main thread only.
class DravonUIPanelGamepad : public DravonUIPanelController
{
public:
    static constexpr const char* kOkButtonName = "OkButton";

    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;

private:
    static void OnOkClicked(SafePointerRoot* target, UIEventInfo* info);
};
