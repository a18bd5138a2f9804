#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonUIPanelController;
class UIElement;

// The strip of sections shown at the top of the editor panels: "MY STORY"
// (the scenario editor, "ScenarioEditor"), "MODDING CENTRE" (the mods panel,
// "ModdingSelect") and "TOVEL" (the community translations, "TovelSelect"),
// with a left and a right arrow that cycle through them on the gamepad's
// triggers. The workshop section ("WORKSHOP", "WorkshopScenarioSelect") has
// its button in the recipes but is hidden and left out of the cycle.
//
// A section replaces the owner panel: it is opened by name and the owner is
// dropped from the panel history, so Back from any section returns to what
// opened the first one.
//
// Each owner embeds one strip, calls Init from its Bind (with the name it
// is registered under) and Refresh from its Open. Main thread only.
class DravonUIWorkshopCentreMiniMenu : public SafePointerRoot
{
public:
    // Gamepad navigation actions of the arrows (the left and right triggers).
    static constexpr u32 kLeftArrowAction = 18;
    static constexpr u32 kRightArrowAction = 22;

    static constexpr const char* kArrowsShownName = "MINIMENU_ARROWS_SHOWN";

    // Wires the section buttons and the arrows found under `root` and gives
    // `owner` the trigger navigation; forgets the last arrow used.
    void Init(const char* ownerName, DravonUIPanelController* owner, UIElement* root);
    // Shows the arrows in gamepad mode only, flashing the one that switched
    // to this section.
    void Refresh();

    // Which arrow switched sections last: kLeftArrowAction, kRightArrowAction
    // or 0. Survives the switch from one section panel to the next.
    static u32& LastArrowAction();

private:
    NameString m_ownerName;
    SafePointer<UIElement> m_workshopButton;
    SafePointer<UIElement> m_myStoryButton;
    SafePointer<UIElement> m_moddingButton;
    SafePointer<UIElement> m_tovelButton;
    SafePointer<UIElement> m_rightArrow;
    SafePointer<UIElement> m_leftArrow;
    SafePointer<UIElement> m_arrows;
};
