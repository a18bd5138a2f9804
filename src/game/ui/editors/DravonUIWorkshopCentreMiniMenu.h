#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "platform/Types.h"

class DravonUIPanelController;
class UIElement;
struct UIEventInfo;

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
    static constexpr u32 kLeftArrowAction = GAMEPAD_ACTION_LEFT_TRIGGER;
    static constexpr u32 kRightArrowAction = GAMEPAD_ACTION_RIGHT_TRIGGER;

    static constexpr const char* kArrowsShownName = "MINIMENU_ARROWS_SHOWN";
    static constexpr const char* kArrowsHiddenName = "MINIMENU_ARROWS";
    static constexpr const char* kLeftArrowName = "MINIMENU_ARROW_LEFT";
    static constexpr const char* kRightArrowName = "MINIMENU_ARROW_RIGHT";
    static constexpr const char* kWorkshopButtonName = "WORKSHOP";
    static constexpr const char* kMyStoryButtonName = "MY STORY";
    static constexpr const char* kModdingButtonName = "MODDING CENTRE";
    static constexpr const char* kTovelButtonName = "TOVEL";
    static constexpr const char* kPressedPreset = "PRESSED";
    static constexpr const char* kEnabledPreset = "ENABLED";
    // How long the arrow that switched sections shows pressed.
    static constexpr float kPressedSeconds = 0.15f;

    // The panels of the sections, by their registered names.
    static constexpr const char* kWorkshopPanel = "WorkshopScenarioSelect";
    static constexpr const char* kMyStoryPanel = "ScenarioEditor";
    static constexpr const char* kModdingPanel = "ModdingSelect";
    static constexpr const char* kTovelPanel = "TovelSelect";
    // What the workshop section's list is opened with.
    static constexpr const char* kWorkshopTitleKey = "UI/Workshop/LoadTitle";
    static constexpr const char* kWorkshopContentKind = "Scenario";

    // Wires the section buttons and the arrows found under `root` and gives
    // `owner` the trigger navigation; forgets the last arrow used.
    void Init(const char* ownerName, DravonUIPanelController* owner, UIElement* root);
    // Shows the arrows in gamepad mode only, flashing the one that switched
    // to this section.
    void Refresh();
    // Only shows or hides the arrows for the current input mode, for an
    // owner's input-mode change: the last arrow and the flash are left alone.
    void ShowArrowsForInputMode();

    // Which arrow switched sections last: kLeftArrowAction, kRightArrowAction
    // or 0. Survives the switch from one section panel to the next.
    static u32& LastArrowAction();

    // The section panel the left or right arrow leads to from the section
    // `ownerName`; null for an owner that is no section.
    static const char* ArrowTarget(const char* ownerName, bool right);
    // Replaces the owner with the section panel `panelName`: nothing when
    // the owner is that panel, nor (logged, and the last arrow forgotten)
    // when the panel screen has no such panel; else it is opened with flag
    // 1 (the owner hidden) and the
    // owner dropped from the panel history, so the new section takes its
    // place.
    void OpenSection(const char* panelName) const;

    const NameString& GetOwnerName() const { return m_ownerName; }
    UIElement* GetArrows() const { return m_arrows.Get(); }
    UIElement* GetLeftArrow() const { return m_leftArrow.Get(); }
    UIElement* GetRightArrow() const { return m_rightArrow.Get(); }

private:
    static void OnSectionButton(SafePointerRoot* target, UIEventInfo* info);
    static void OnArrowButton(SafePointerRoot* target, UIEventInfo* info);

    NameString m_ownerName;
    SafePointer<UIElement> m_workshopButton;
    SafePointer<UIElement> m_myStoryButton;
    SafePointer<UIElement> m_moddingButton;
    SafePointer<UIElement> m_tovelButton;
    SafePointer<UIElement> m_rightArrow;
    SafePointer<UIElement> m_leftArrow;
    SafePointer<UIElement> m_arrows;
};
