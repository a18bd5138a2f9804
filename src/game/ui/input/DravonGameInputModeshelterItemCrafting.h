#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/input/DravonGameInputModeShelterItemPlacementBase.h"

class DravonItemElementCraftingRecipe;
struct UIEventInfo;

// Mode 1: building a new piece of shelter equipment. A ghost of the item
// (the template its definition's "ShelterItemName" names) snaps to the free
// construction places of reachable rooms under an OK and cancel panel
// ("UI/GameUI" "ShelterItemPlacement"). OK puts the incomplete item (the
// definition's "IncompleteShelterItemName") where the ghost stands and hands
// the order to the build station with DRAVON_EVENT_CRAFT; cancel gives the
// station's ingredients back.
//
// The station's crafting component enters the mode through
// DravonGameInputController::EnterCraftingMode with its order.
//
// Main thread only.
class DravonGameInputModeshelterItemCrafting : public DravonGameInputModeShelterItemPlacementBase
{
public:
    static constexpr const char* kPanelSubRecipe = "ShelterItemPlacement";
    static constexpr const char* kOkButtonName = "BUTTON_OK";
    static constexpr const char* kCancelButtonName = "BUTTON_CANCEL";
    static constexpr const char* kInfoName = "INFO";
    static constexpr const char* kInfoKey = "UI/Game/itemPlace";
    static constexpr const char* kGhostAnimationNode = "root";

    using DravonGameInputModeShelterItemPlacementBase::DravonGameInputModeShelterItemPlacementBase;
    ~DravonGameInputModeshelterItemCrafting() override;

    // With a valid item definition: the ghost at the snapped place nearest
    // to the working dweller (the camera without one), looking "Ghost" or
    // "GhostDisabled", its crafting animation started; the panel following
    // it, its OK state from the snap; with a pad, the ghost on the nearest
    // of the pad's spots. A ghost template that makes no item entity leaves
    // the mode without ghost and panel.
    void OnEnter() override;
    // A stay that ends without a delivered order or a cancel (a change of
    // input device, another mode, an OK that could not build) cancels the
    // station's crafting, so that the station is not left waiting for a
    // placement that will never come; then the base's.
    void OnExit() override;
    // The base's, and the order's station and recipe.
    void Setup(const DravonCraftRequest& request) override;
    // The base's (the camera), then the ghost stands there with its look.
    void MoveGhostTo(bool valid, const Vector& position) override;
    // The base's, the panel released, the station and recipe forgotten.
    void Cleanup() override;
    // Needs the ghost, a valid definition, the station and the working
    // dweller: the incomplete item is made at the ghost's place and added to
    // the scene, and the station gets the order (DRAVON_EVENT_CRAFT). A
    // station that does not take it is logged, and the new item is deleted
    // again so that no half-built item is left that nobody will finish.
    // The rooms' occupation is recomputed; the camera goes back to the
    // focused dweller when another dweller works.
    void Confirm() override;
    // The camera back to the focused dweller, the station's crafting
    // cancelled (ingredients back), Cleanup, the base's sound.
    void Cancel() override;

    DravonGameEntity* GetStation() const { return m_station.Get(); }
    const DravonItemElementCraftingRecipe* GetRecipe() const { return m_recipe; }

private:
    static void OnPanelButton(SafePointerRoot* target, UIEventInfo* info);
    void CreatePanel(bool valid);

    SafePointer<DravonGameEntity> m_station;
    const DravonItemElementCraftingRecipe* m_recipe = nullptr;
    // Whether the station took the order or had its crafting cancelled
    // during this stay.
    bool m_stationSettled = false;
};
