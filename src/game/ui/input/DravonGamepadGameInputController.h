#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "game/ui/input/DravonGameInputController.h"

#include <memory>

class DravonGameEntity;
class DravonItemEntity;
class DravonUIGamepadRadialMenu;
class UIElement;

// The in-game controller of a player with a gamepad. The left stick walks
// the focused dweller directly (DRAVON_EVENT_MOVEWITHGAMEPAD every tick);
// the camera always follows with a right-stick look offset and the thumb
// buttons zoom; the d-pad chooses among the context action buttons of the
// items around the dweller and A presses the chosen one; the shoulders
// cycle dwellers; a short Y press clicks the HUD's "InventoryButton" and a
// held Y (0.35 s) opens the radial menu, whose highlighted need the dweller
// goes to when Y comes up; while scavenging the triggers pick shooting
// targets and the d-pad weapons. It keeps a small queue of rumble requests
// and drives the pads with the strongest of them.
//
// Buttons are read through GamepadActionButtons (action -> XInput code) on
// any pad, through the gamepad section of DravonInputServices.
//
// Main thread only.
class DravonGamepadGameInputController : public DravonGameInputController
{
public:
    // How long Y must be held to open the radial menu.
    static constexpr float kYHoldSeconds = 0.35f;
    // A stick axis this far from 0 turns the radial menu's arrow.
    static constexpr float kRadialStickThreshold = 0.3f;
    // Items whose position lies this close (x and z) to the dweller's
    // context point count as near.
    static constexpr float kNearItemRadius = 3.0f;
    // Squared horizontal distances up to this count for the nearest item.
    static constexpr float kNearestItemDistanceSquared = 1000.0f;
    static constexpr const char* kHighlightPreset = "HIGHLIGHTEDWITHPAD";
    static constexpr u32 kHighlightPresetFlags = 32;
    static constexpr const char* kWeaponCycleSound = "UI_MapMenuHover";
    static constexpr const char* kInventoryButton = "InventoryButton";
    static constexpr const char* kEndDayButton = "EndDayButton";
    static constexpr const char* kMenuButton = "MenuButton";

    // One rumble request: the motor strengths (0..1), how long it lasts and
    // how long it waits before it starts, in game-clock seconds.
    struct RumbleRequest
    {
        float left = 0.0f;
        float right = 0.0f;
        float duration = 0.0f;
        float delay = 0.0f;
    };

    DravonGamepadGameInputController();
    // Stops the rumble and closes the radial menu (which resumes the clocks
    // it paused).
    ~DravonGamepadGameInputController() override;

    // The game controller's, then the rumble stopped and the radial menu
    // closed.
    void Shutdown() override;
    // The game controller's, then no items, buttons, targets or rumble, Y
    // disarmed, the next rebuild reselecting, and a new radial menu.
    void Init() override;
    // The taps and keys, then (unless the current mode takes the pad, which
    // closes the radial menu) the pad step, then the developer's
    // fast-forward key.
    void ProcessPointer() override;
    // The game controller's, then the rumble queue.
    void UpdateInput() override;
    // The game controller's; the radial menu closed; the new dweller is
    // under the pad's control; the near items refreshed with reselection.
    void OnFocusChanged() override;
    // Whether the focused dweller is under the pad's control: a dweller
    // taken from it loses its highlight and no button is highlighted until
    // it is given back (which refreshes the near items with reselection).
    void OnDwellerControlChanged(bool controlled) override;
    // A flow state of the day began: the radial menu closed and the
    // selection starts again (nothing highlighted, the next rebuild
    // reselecting).
    void OnFlowStateEntered(bool entered) override;
    // The vibration the game asks for: a rumble request of `seconds` at
    // once; the pads have no third motor.
    void Vibrate(float left, float right, float third, float seconds) override;
    // The game controller's follow, then the thumb buttons' zoom.
    void UpdateCamera() override;
    // 2 when the focused dweller carries "ForceCameraFollow", else 1.
    i32 GetCameraFollowMode() const override;

    // Queues a request; see RumbleRequest.
    void AddRumble(float left, float right, float duration, float delay);
    // Closes the radial menu when it is open.
    void CloseRadialMenu();

    // Test seam: the menu (owned) the controller drives; Init makes a new one.
    void SetRadialMenu(std::unique_ptr<DravonUIGamepadRadialMenu> menu);
    DravonUIGamepadRadialMenu* GetRadialMenu() const { return m_radialMenu.get(); }

    const DynarraySafe<SafePointer<DravonItemEntity>>& GetNearItems() const { return m_nearItems; }
    DravonItemEntity* GetNearestItem() const;
    // Left to right by their horizontal offset from the dweller on screen.
    const DynarraySafe<SafePointer<UIElement>>& GetActionButtons() const { return m_actionButtons; }
    UIElement* GetHighlightedButton() const;
    UIElement* GetTargetElement() const;
    DravonGameEntity* GetTargetEntity() const;
    bool IsYHoldArmed() const { return m_yHoldArmed; }
    const Dynarray<RumbleRequest>& GetRumbleRequests() const { return m_rumble; }
    bool IsHighlightSuspended() const { return m_highlightSuspended; }

    // The steps of the pad, public for their tests.
    // Refreshes the near items (and the button list); with `reselect` the
    // button nearest to the dweller on screen is chosen.
    void RefreshNearItems(bool reselect);
    // Rebuilds the button list of the near items; see the source.
    void RebuildActionButtons(bool reselect);
    // The next (+1) or previous (-1) action button, wrapping.
    void CycleActionButton(i32 step);
    // The next or previous shooting target by direction (scavenging, in
    // combat mode).
    void CycleTarget(i32 step);
    // The next or previous weapon (scavenging); below the first leaves
    // combat mode, outside it a step forward enters it.
    void CycleWeapon(i32 step);

protected:
    void OnItemIconsChanged() override;

private:
    void PadStep();
    // The radial menu's part of the pad step while it is open.
    void RadialMenuStep();
    void MovementStep(DravonGameEntity& dweller);
    void CombatStep(DravonGameEntity& dweller);
    void ButtonsStep(DravonGameEntity* dweller);
    void YHoldStep(DravonGameEntity* dweller);
    void UpdateRumble();
    void StopRumble();
    void HighlightButton(UIElement* button);
    bool IsActionDown(u32 action) const;
    bool IsActionHeld(u32 action) const;

    DynarraySafe<SafePointer<DravonItemEntity>> m_nearItems;
    DynarraySafe<SafePointer<UIElement>> m_actionButtons;
    // Each listed button's horizontal screen offset from the dweller.
    Dynarray<float> m_buttonOffsets;
    SafePointer<DravonItemEntity> m_nearestItem;
    SafePointer<UIElement> m_highlightedButton;
    u32 m_lastHighlightedId = 0;
    SafePointer<UIElement> m_targetElement;
    SafePointer<DravonGameEntity> m_targetEntity;
    bool m_targetHighlightPending = false;
    float m_yHoldTime = 0.0f;
    bool m_yHoldArmed = false;
    std::unique_ptr<DravonUIGamepadRadialMenu> m_radialMenu;
    Dynarray<RumbleRequest> m_rumble;
    // The strengths last sent: a controller that never rumbled sends
    // nothing when it stops.
    float m_sentLeft = 0.0f;
    float m_sentRight = 0.0f;
    bool m_reselect = true;
    bool m_highlightSuspended = false;
    // The focused dweller's control by the pad, as last reported.
    bool m_dwellerControlled = true;
};
