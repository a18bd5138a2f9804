#pragma once
#include "game/ui/input/DravonGameInputModeShelterItemPlacementBase.h"

struct UIEventInfo;

// Mode 2: moving placed shelter equipment. Every movable item shows the
// "Ghost" look; a tap on one picks it up (a ghost of it follows the drag and
// snaps to the free construction places of reachable rooms, the room the
// item stands in included), the drop puts the item there. An exit button
// ("UI/GameUI" "InputModeExitButton") or Escape leaves the mode.
//
// The crafting panel's move button enters the mode through
// DravonGameInputController::EnterPlacementMode with an order that names the
// station and the working dweller.
//
// Main thread only.
class DravonGameInputModeshelterItemPlacement : public DravonGameInputModeShelterItemPlacementBase
{
public:
    static constexpr const char* kExitButtonSubRecipe = "InputModeExitButton";
    // How far around the tapped ground point an item is picked up.
    static constexpr float kPickRadius = 0.5f;

    using DravonGameInputModeShelterItemPlacementBase::DravonGameInputModeShelterItemPlacementBase;
    ~DravonGameInputModeshelterItemPlacement() override;

    // The base's, then the exit button, and every movable item looks "Ghost".
    void OnEnter() override;
    // Refused while a drag runs; otherwise the first movable item around the
    // tapped ground point becomes the moved item with a ghost of it, and the
    // tap becomes the drag. A tap that hits no such item is not consumed.
    bool OnTapBegin(DravonInputTap& tap, i32 index) override;
    // Space is swallowed; Escape leaves the mode (the working dweller stops).
    bool ProcessKeys() override;
    // The base's (the camera); the moved item stands there, the ghost goes
    // and the rooms' occupation is recomputed.
    void MoveGhostTo(bool valid, const Vector& position) override;
    // The base's, the exit button released, every movable item's own look
    // back.
    void Cleanup() override;

    // Requests the standard mode and stops the working dweller's action.
    void Leave();

private:
    static void OnExitButton(SafePointerRoot* target, UIEventInfo* info);
    // Every movable item of the running scene gets `look` (empty: its own).
    static void ApplyLookToMovableItems(const char* look);
};
