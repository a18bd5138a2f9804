/*
 * Lets the player place an item that is about to be crafted: a ghost appears at the working
 * dweller, snaps to a place if one is near, and OK turns it into an incomplete item with a
 * crafting order. The crafting station waits during the stay, and a flag records whether its fate
 * is decided; if the mode ends with the flag unset, OnExit cancels the station's crafting.
 * Dragging, pad cycling and the search for places come from the base class, which calls back into
 * the overrides here to move the ghost and to confirm or cancel.
 */
#include "game/ui/input/DravonGameInputModeshelterItemCrafting.h"

#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/input/DravonInputServices.h"
#include "game/ui/input/ShelterItemModeSupport.h"
#include "scene/MeshEntity.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UITextBase.h"

DravonGameInputModeshelterItemCrafting::~DravonGameInputModeshelterItemCrafting() = default;

// The station and the recipe are only kept here; OnEnter takes the ghost's stance from the
// station, and Confirm hands both to the order.
void DravonGameInputModeshelterItemCrafting::Setup(const DravonCraftRequest& request)
{
    DravonGameInputModeShelterItemPlacementBase::Setup(request);
    m_station = request.Crafter.Get();
    m_recipe = request.Recipe;
}

void DravonGameInputModeshelterItemCrafting::OnEnter()
{
    // Has to come first, as it clears the ghost pointer that is filled in below.
    DravonGameInputModeShelterItemPlacementBase::OnEnter();
    // Stays false until an order is placed or the player cancels.
    m_stationSettled = false;
    const DravonItemElementConfig* definition = shelteritemmodes::FindDefinition(m_itemDefinitionIndex);
    // Without a definition or a ghost the mode is still entered, only without a panel; cancelling
    // by key or pad then ends it.
    if (definition == nullptr)
        return;

    DravonInputServices& services = GetDravonInputServices();
    const DravonGameEntity* dweller = GetWorkingDweller();
    // Without a dweller the ghost starts at the camera, though no room is then reachable and no
    // place will be found.
    Vector start = dweller != nullptr ? dweller->GetGlobalPosition() : services.GetCameraPosition();
    start.w = 1.0f;
    // The ghost stands as the station does: furniture of the shelter is
    // stood up in the house (its y up the world's z), and the station is the
    // one piece of it every build has at hand. Rooms stand the same way, but
    // the ghost has no room before it snaps. The station's scale is left out.
    Matrix location = shelteritemmodes::StandingLocation(m_station.Get(), start);
    DravonItemEntity* ghost = shelteritemmodes::CreateItem(definition->m_shelterItemName, location, false);
    if (ghost == nullptr)
        return;
    m_ghost = ghost;
    if (!definition->m_craftingAnimation.IsEmpty())
    {
        if (MeshEntity* body = ghost->GetCollidableChild())
            body->StartAnimation(kGhostAnimationNode, definition->m_craftingAnimation.c_str(), nullptr);
    }

    // Preset to the start because the search writes it only on success; the ghost then waits at
    // the start with OK disabled.
    Vector position = start;
    const bool valid = FindPlacementSpot(start, position);
    ghost->SetGlobalPosition(position);
    shelteritemmodes::ApplyGhostLook(ghost, valid);
    CreatePanel(valid);

    if (services.IsGamepadInputMode())
    {
        // Needs m_ghost for its width and tag. The list has no distance limit, so a ghost that
        // found nothing nearby still jumps to a valid spot, and the panel made above is switched
        // to OK.
        BuildSpotList();
        MoveToNearestSpot(ghost->GetGlobalPosition());
    }
}

void DravonGameInputModeshelterItemCrafting::OnExit()
{
    // Covers every way out without a decision, including a Confirm that placed nothing. It has to
    // precede the base call, whose Cleanup forgets the station.
    if (!m_stationSettled)
    {
        if (DravonItemEntity* station = DravonItemEntity::From(m_station.Get()))
            station->CancelCrafting();
    }
    m_stationSettled = true;
    DravonGameInputModeShelterItemPlacementBase::OnExit();
}

void DravonGameInputModeshelterItemCrafting::CreatePanel(bool valid)
{
    UIElement* panel = shelteritemmodes::CreateModeElement(kPanelSubRecipe);
    m_modeElement = panel;
    if (panel != nullptr)
    {
        DravonItemEntity* ghost = m_ghost.Get();
        if (ghost != nullptr)
        {
            // The panel's plate stands above the point it tracks: that point
            // is the top of the ghost's world box (z is up on screen).
            const float top = ghost->ComputeWorldBounds().max.z - ghost->GetGlobalPosition().z;
            // The offset is relative to the ghost, so the panel keeps its height while the ghost
            // moves: a ghost at z 5 whose box ends at z 7.5 gives 2.5.
            shelteritemmodes::TrackEntity(panel, ghost, Vector(0.0f, 0.0f, top, 0.0f));
        }
        // The number given as user data comes back in OnPanelButton and selects the branch in
        // OnButton.
        panel->FindButtonAndAddCallback(kOkButtonName, this, &OnPanelButton, UIEVENT_ACTION,
                                        static_cast<u64>(kButtonOk), true);
        panel->FindButtonAndAddCallback(kCancelButtonName, this, &OnPanelButton, UIEVENT_ACTION,
                                        static_cast<u64>(kButtonCancel), true);
        UIElement* info = panel->FindElementByName(kInfoName);
        if (info != nullptr && info->IsUITextBase())
        {
            auto* text = static_cast<UITextBase*>(info);
            text->SetTextFormPrimary(0);
            text->SetTextFormSecondary(0);
            text->SetLocalizedText(kInfoKey);
        }
    }
    // Comes last because it looks for the OK button inside m_modeElement.
    SetPlacementValid(valid);
}

void DravonGameInputModeshelterItemCrafting::OnPanelButton(SafePointerRoot* target, UIEventInfo* info)
{
    // The callback is static and gets its mode back by a checked cast; a null or foreign target is
    // ignored.
    auto* mode = dynamic_cast<DravonGameInputModeshelterItemCrafting*>(target);
    if (mode != nullptr && info != nullptr)
        mode->OnButton(static_cast<i32>(info->userData));
}

// The end of a drag and each pad step arrive here, so the ghost, its look and the camera change
// together.
void DravonGameInputModeshelterItemCrafting::MoveGhostTo(bool valid, const Vector& position)
{
    DravonGameInputModeShelterItemPlacementBase::MoveGhostTo(valid, position);
    if (DravonItemEntity* ghost = m_ghost.Get())
    {
        ghost->SetGlobalPosition(position);
        shelteritemmodes::ApplyGhostLook(ghost, valid);
    }
}

void DravonGameInputModeshelterItemCrafting::Cleanup()
{
    // The mode made the ghost: it never outlives the mode's stay.
    shelteritemmodes::DeleteEntity(m_ghost.Get());
    m_ghost = nullptr;
    DravonGameInputModeShelterItemPlacementBase::Cleanup();
    if (UIElement* panel = m_modeElement.Get())
        panel->Release();
    m_modeElement = nullptr;
    // After a cancel this method runs twice, first from Cancel and then from OnExit; the second
    // pass meets only null pointers.
    m_station = nullptr;
    m_recipe = nullptr;
}

void DravonGameInputModeshelterItemCrafting::Confirm()
{
    const DravonItemEntity* ghost = m_ghost.Get();
    const DravonItemElementConfig* definition = shelteritemmodes::FindDefinition(m_itemDefinitionIndex);
    DravonGameEntity* station = m_station.Get();
    DravonGameEntity* dweller = GetWorkingDweller();
    DravonScene* scene = GetRunningDravonScene();
    // If anything is gone by now nothing is ordered, and the unset flag makes OnExit cancel the
    // station's crafting.
    if (ghost != nullptr && definition != nullptr && station != nullptr && dweller != nullptr &&
        scene != nullptr)
    {
        // Only the ghost's matrix is handed over; the ghost itself is destroyed later by Cleanup.
        // A false result leaves the station to OnExit.
        m_stationSettled = shelteritemmodes::PlaceIncompleteItemAndOrder(*definition, m_itemDefinitionIndex,
                                                                         ghost->GetGlobalLocationMatrix(),
                                                                         station, m_recipe, dweller, station);
        // Follows the placement so that the new item is counted; FindRoomPlace relies on the
        // rooms' occupants.
        scene->UpdateRoomOccupation();
    }
    shelteritemmodes::ReturnCameraToFocus(dweller, true);
}

void DravonGameInputModeshelterItemCrafting::Cancel()
{
    // The camera and the station are handled before Cleanup, which clears the dweller and the
    // station pointer they need.
    shelteritemmodes::ReturnCameraToFocus(GetWorkingDweller(), false);
    if (DravonItemEntity* station = DravonItemEntity::From(m_station.Get()))
        station->CancelCrafting();
    // Keeps OnExit from cancelling the crafting a second time.
    m_stationSettled = true;
    Cleanup();
    DravonGameInputModeShelterItemPlacementBase::Cancel();
}
