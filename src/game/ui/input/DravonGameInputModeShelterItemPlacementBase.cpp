/*
 * Runs the stay of a shelter item placement mode: it freezes the game on entry, lets the player
 * slide a ghost item over the rooms, and undoes the freeze on exit. Pointer drags go through a
 * snapping search near the finger, while the pad steps through a list of spots worked out in
 * advance; both rest on the same room test, so they agree on what counts as a place. The result
 * reaches the player through the ghost and the panel's OK button. Setup has to come before
 * OnEnter, and the buttons only request the standard mode, so the undoing is left to OnExit.
 */
#include "game/ui/input/DravonGameInputModeShelterItemPlacementBase.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/FloorArea.h"
#include "game/ui/input/DravonGameInputController.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/input/DravonInputServices.h"
#include "game/ui/input/DravonInputTap.h"
#include "game/ui/input/ShelterItemModeSupport.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "scene/EntityManager.h"
#include "scene/spatial/NearEntitiesGatherer.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"

#include <algorithm>

namespace shelteritemplacementbase
{
constexpr const char* kNotPlacedSound = "UI_WorkshopItemNotPlaced";
// The pad spot's icon, a sub-recipe of the modes' UI recipe.
constexpr const char* kSpotIconRecipe = "ItemInactive";
// Lower bound for each component of a room's offset: an x of -1500 is taken as -1000, while
// ordinary offsets pass unchanged.
constexpr float kLeastOffset = -1000.0f;
constexpr float kCameraLift = 2.0f;
constexpr float kCameraSeconds = 1.0f;

// Leaves out y and the square root, so results may only be compared with squared limits such as
// kSnapDistanceSquared.
float HorizontalDistanceSquared(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Taken from the local bounds, so where the entity stands in the world plays no part.
float WidthOf(const Entity& entity)
{
    Vector size;
    entity.GetLocalBounds().GetSize(size);
    return size.x;
}

Vector MaxComponents(const Vector& a, const Vector& b)
{
    return Vector(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), 0.0f);
}

// The room's construction offset, no component below kLeastOffset.
Vector RoomOffset(const DravonRoomEntity& room)
{
    return MaxComponents(Vector(kLeastOffset, kLeastOffset, kLeastOffset, 0.0f),
                         room.GetConstructionOffset());
}

const char* NameOf(const Entity* entity)
{
    return entity != nullptr ? entity->GetName().c_str() : "none";
}

// Whether the ground point lies on the entity's world box in x and z: the
// box as the entity stands, so that a stood-up item is hit over its height.
bool PointOnEntity(const Entity& entity, const Vector& point)
{
    const BoundingBox4 box = entity.ComputeWorldBounds();
    return point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z && point.z <= box.max.z;
}
} // namespace shelteritemplacementbase

using namespace shelteritemplacementbase;

DravonGameInputModeShelterItemPlacementBase::DravonGameInputModeShelterItemPlacementBase(
    DravonGameInputController& owner)
    : DravonInputMode(owner)
{
}

DravonGameInputModeShelterItemPlacementBase::~DravonGameInputModeShelterItemPlacementBase()
{
    // The spots hold only weak pointers, so their marker entities and icons have to be given back
    // explicitly.
    ReleaseSpots();
}

void DravonGameInputModeShelterItemPlacementBase::OnEnter()
{
    // A mode object is entered many times; a tap id left from an earlier stay would make
    // OnTapBegin refuse every new drag.
    m_dragTapId = 0;
    m_dragStartGround = Vector();
    m_dragStartGhost = Vector();
    GetDravonInputServices().HideHud(0.0f);
    // A game the player paused stays paused when the mode ends.
    m_pausedGameplay = !GetGame().IsGameplayPaused();
    // Has to follow the pause test above: asked afterwards, the game would count as paused already
    // and OnExit would not resume it.
    GetDravonGameDelegate().PauseGameplay();
    if (DravonScene* scene = GetRunningDravonScene())
        scene->SetIndicatorsVisible(false);
    m_movedItem = nullptr;
    m_ghost = nullptr;
    m_currentSpot = 0;
    // Tells OnExit that there is a hidden HUD and a pause to undo.
    m_entered = true;
}

void DravonGameInputModeShelterItemPlacementBase::OnExit()
{
    // Runs even when the mode was not entered, since a Setup alone already leaves pointers behind.
    // The call is virtual, so a derived mode drops its own state here too.
    Cleanup();
    if (m_entered)
    {
        GetDravonInputServices().ShowHud(0.0f);
        GetOwner().ClearHudHidden();
        if (m_pausedGameplay)
            GetDravonGameDelegate().ResumeGameplay();
        if (DravonScene* scene = GetRunningDravonScene())
            scene->SetIndicatorsVisible(true);
    }
    // With both flags cleared, a second OnExit neither shows the HUD again nor resumes a game that
    // something else has paused since.
    m_pausedGameplay = false;
    m_entered = false;
    ReleaseSpots();
}

// Starts a drag only when the tap hits the ghost and no other drag runs, so a second finger cannot
// take the ghost over. A refused tap leaves the drag state untouched.
bool DravonGameInputModeShelterItemPlacementBase::OnTapBegin(DravonInputTap& tap, i32)
{
    DravonItemEntity* ghost = m_ghost.Get();
    if (m_dragTapId != 0 || ghost == nullptr)
        return false;
    Vector ground;
    if (!GetDravonInputServices().ScreenToGround(tap.current, ground) || !PointOnEntity(*ghost, ground))
        return false;
    // From here on only this tap moves the ghost; id 0 is kept for "no drag".
    m_dragTapId = tap.tapId;
    // Both starting points are kept so that the ghost moves by the finger's travel and its origin
    // does not jump to the finger. A ghost at x 10 grabbed at x 11 and pulled to x 14 is aimed at
    // 10 + (14 - 11) = 13.
    m_dragStartGround = ground;
    m_dragStartGhost = ghost->GetGlobalPosition();
    m_dragStartGhost.y = 0.0f;
    return true;
}

bool DravonGameInputModeShelterItemPlacementBase::OnTapHeld(DravonInputTap& tap)
{
    if (m_dragTapId == 0 || tap.tapId != m_dragTapId)
        return false;
    Vector ground;
    // Off the ground the ghost stays where it was, but the tap is still claimed so that the drag
    // can go on.
    if (!GetDravonInputServices().ScreenToGround(tap.current, ground))
        return true;
    Vector target = m_dragStartGhost + (ground - m_dragStartGround);
    target.w = 1.0f;
    Vector snapped;
    // The target is always recomputed from the start of the drag, not from the ghost's present
    // position, so earlier snaps do not add up.
    const bool valid = FindPlacementSpot(target, snapped);
    SetPlacementValid(valid);
    if (DravonItemEntity* ghost = m_ghost.Get())
    {
        shelteritemmodes::ApplyGhostLook(ghost, valid);
        // Without a place the ghost follows the finger freely and only its look and the disabled
        // OK button show that it cannot stay there.
        ghost->SetGlobalPosition(valid ? snapped : target);
    }
    return true;
}

bool DravonGameInputModeShelterItemPlacementBase::OnTapEnd(DravonInputTap& tap)
{
    if (m_dragTapId == 0 || tap.tapId != m_dragTapId)
        return false;
    // The fallback for a release off the ground or far from any place: the ghost returns to where
    // the drag began.
    Vector position = m_dragStartGhost;
    Vector ground;
    if (GetDravonInputServices().ScreenToGround(tap.current, ground))
    {
        Vector target = m_dragStartGhost + (ground - m_dragStartGround);
        target.w = 1.0f;
        Vector snapped;
        if (FindPlacementSpot(target, snapped))
            position = snapped;
    }
    position.w = 1.0f;
    Vector again;
    // Tested again because the fallback may itself be no valid place, for instance when the ghost
    // had not snapped before the drag. Only the answer is used; the ghost goes to `position`.
    const bool valid = FindPlacementSpot(position, again);
    MoveGhostTo(valid, position);
    SetPlacementValid(valid);
    m_dragTapId = 0;
    // The drag ends in either case, but a tap of zero duration is reported as not handled.
    return tap.duration > 0.0f;
}

bool DravonGameInputModeShelterItemPlacementBase::ProcessKeys()
{
    DravonInputServices& services = GetDravonInputServices();
    if (services.IsKeyPressedForTheFirstTime(DravonInputController::kKeyEscape))
    {
        OnButton(kButtonCancel);
        return true;
    }
    // No pause while placing.
    return services.IsKeyPressedForTheFirstTime(DravonInputController::kKeySpace);
}

bool DravonGameInputModeShelterItemPlacementBase::ProcessGamepad()
{
    DravonInputServices& services = GetDravonInputServices();
    // The latch gives one step per push of the stick. It clears below a squared length of 0.05,
    // about 0.22, which lies under the 0.3 that triggers a step: a stick resting at 0.25 (0.0625)
    // keeps it set, one at 0.2 (0.04) clears it.
    const Vector stick = services.GetLeftStick();
    if (m_stickLatch && stick.x * stick.x + stick.y * stick.y < kStickReleaseSquared)
        m_stickLatch = false;

    // At most one step per call, with floors tried first: a stick at x 0.5, y 0.4 changes the
    // floor. D-pad steps set the same latch, which the next call clears if the stick is at rest;
    // while the stick is held over, D-pad presses are used up without a step.
    if (services.TakePadButtonPress(kPadDpadUp) || stick.y > kStickCycleThreshold)
        CycleSpotAcrossFloors(1);
    else if (services.TakePadButtonPress(kPadDpadDown) || stick.y < -kStickCycleThreshold)
        CycleSpotAcrossFloors(-1);
    else if (services.TakePadButtonPress(kPadDpadLeft) || stick.x < -kStickCycleThreshold)
        CycleSpotAlongFloor(-1);
    else if (services.TakePadButtonPress(kPadDpadRight) || stick.x > kStickCycleThreshold)
        CycleSpotAlongFloor(1);

    if (services.TakePadButtonPress(GetGamepadActionButton(GAMEPAD_ACTION_ACCEPT)))
        ClickModeButton("BUTTON_OK");
    if (services.TakePadButtonPress(GetGamepadActionButton(GAMEPAD_ACTION_BACK)))
    {
        // A mode without a cancel button (its panel could not be made, or
        // only an exit button stands) would otherwise hold the pad and the
        // paused game for good.
        if (!ClickModeButton("BUTTON_CANCEL"))
            OnButton(kButtonCancel);
    }
    return true;
}

// Needed before each entry: OnEnter leaves these two fields alone, and Cleanup drops the dweller
// but keeps the old index.
void DravonGameInputModeShelterItemPlacementBase::Setup(const DravonCraftRequest& request)
{
    m_itemDefinitionIndex = request.ItemIndex;
    m_workingDweller = request.Operator;
}

// The base ignores the validity and does not touch the ghost; a mode that wants it moved has to
// override this and call the base for the camera.
void DravonGameInputModeShelterItemPlacementBase::MoveGhostTo(bool, const Vector& position)
{
    DravonInputServices& services = GetDravonInputServices();
    // With the pointer the view stays put. With the pad the camera glides for one second to a
    // point 2 units up in z from the position.
    if (services.IsGamepadInputMode())
        services.MoveCameraTo(position + Vector(0.0f, 0.0f, kCameraLift, 0.0f), kCameraSeconds);
}

// May run several times in one stay, as every pointer is null after the first pass. The spots and
// the pause state are not touched here; OnExit deals with them.
void DravonGameInputModeShelterItemPlacementBase::Cleanup()
{
    if (DravonItemEntity* ghost = m_ghost.Get())
        GetEntityManager().DestroyEntity(ghost);
    if (UIElement* element = m_modeElement.Get())
        element->Release();
    m_modeElement = nullptr;
    m_movedItem = nullptr;
    m_ghost = nullptr;
    m_workingDweller = nullptr;
    m_dragTapId = 0;
}

// True with an empty list means that the search ran and found nothing reachable, which makes
// FindRoomPlace turn down every room; false means there is no world to search.
bool DravonGameInputModeShelterItemPlacementBase::CollectReachableAreas(Dynarray<i32>& areas) const
{
    DravonScene* scene = GetRunningDravonScene();
    const Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world == nullptr)
        return false;
    // Nobody to walk there: no room is reachable.
    DravonGameEntity* dweller = m_workingDweller.Get();
    if (dweller == nullptr)
        return true;
    // Ties the search to this dweller, so the areas found are those open to this walker and not to
    // dwellers in general.
    DravonNewMovementComponentEdgeEvaluator rules;
    rules.Walker = SafePointer<DravonGameEntity>(dweller);
    const Vector& from = dweller->GetGlobalPosition();
    world->CollectReachableFloorAreas(from.x, from.z, 0, areas, &rules);
    return true;
}

// Works in two stages: the room itself has to pass four tests, then it is widened over its
// neighbours until the ghost fits. `out` is written only on success.
bool DravonGameInputModeShelterItemPlacementBase::FindRoomPlace(DravonRoomEntity& room,
                                                                const Dynarray<i32>& reachableAreas,
                                                                const NameString& tag, float ghostWidth,
                                                                Vector& out) const
{
    const DravonScene* scene = GetRunningDravonScene();
    const i32 area = scene != nullptr ? scene->FindFloorAreaIndexAt(room.GetGlobalPosition()) : -1;
    // A room outside every floor area has index -1, which must not be looked up as if it were an
    // area.
    const bool reachable = area >= 0 && reachableAreas.Find(area) >= 0;
    const bool construction = room.IsConstructionEnabled();
    // An item without a deployment tag fits any construction room.
    const bool tagMatches = tag.IsEmpty() || room.HasConstructionTag(tag);
    const DravonItemEntity* occupant = room.GetOccupant();
    // The room held by the item being moved counts as free, so that the item can be put back where
    // it stood.
    const bool free = occupant == nullptr || occupant == m_movedItem.Get();
    // Logged before the tests are applied, so rejected rooms appear together with the reason.
    if (GetDravonMainParams().m_debugLogsCrafingLocations)
        GameConsole::PrintMessage(
            kLogInfo, kChannelGeneral,
            "DebugLogsCrafingLocations Room %s: construction %d, tag %d, occupied %d by %s, "
            "reachable %d, floor area %d",
            room.GetName().c_str(), construction ? 1 : 0, tagMatches ? 1 : 0, occupant != nullptr ? 1 : 0,
            NameOf(occupant), reachable ? 1 : 0, area);
    if (!reachable || !construction || !tagMatches || !free)
        return false;

    // Widen towards smaller x first, then towards larger x, over free
    // neighbours; each room joins the stretch once (rooms standing at one x
    // would otherwise answer each other).
    float width = WidthOf(room);
    // Kept as the largest value per component over all joined rooms, so one room with a large
    // offset shifts the whole stretch.
    Vector offset = RoomOffset(room);
    Dynarray<const DravonRoomEntity*> stretch;
    stretch.Add(&room);
    // The outermost rooms to the left and right; both begin as the room itself, which is also the
    // answer when it is wide enough alone.
    const DravonRoomEntity* ends[2] = {&room, &room};
    for (int side = 0; side < 2; ++side)
    {
        // Stops as soon as the width suffices. For a ghost 5 wide and rooms 2 wide, a room at x 10
        // with one free neighbour at 8 reaches 4, then takes the one at 12 and reaches 6. With a
        // second free room on the left, the right side would not be used.
        while (width < ghostWidth)
        {
            DravonRoomEntity* next = side == 0 ? ends[0]->FindConstructionNeighbourLeft(tag)
                                               : ends[1]->FindConstructionNeighbourRight(tag);
            if (next == nullptr || next->GetOccupant() != nullptr || stretch.Find(next) >= 0)
                break;
            stretch.Add(next);
            width += WidthOf(*next);
            offset = MaxComponents(offset, RoomOffset(*next));
            ends[side] = next;
        }
    }
    if (width < ghostWidth)
        return false;
    // The place is the middle between the two end rooms plus the offset: ends at x 8 and 12 give
    // 10 + offset.x.
    const Vector& left = ends[0]->GetGlobalPosition();
    const Vector& right = ends[1]->GetGlobalPosition();
    out = Vector((left.x + right.x) * 0.5f + offset.x, (left.y + right.y) * 0.5f + offset.y,
                 (left.z + right.z) * 0.5f + offset.z, 1.0f);
    return true;
}

// `out` is left alone when nothing qualifies, so a caller may preset it with a fallback. The
// reachable areas are collected once and used for all rooms of the search.
bool DravonGameInputModeShelterItemPlacementBase::FindPlacementSpot(const Vector& point, Vector& out)
{
    DravonItemEntity* ghost = m_ghost.Get();
    EntityManager& manager = GetEntityManager();
    if (ghost == nullptr || !manager.IsInitialised())
        return false;
    Dynarray<i32> areas;
    if (!CollectReachableAreas(areas))
        return false;
    Vector size;
    ghost->GetLocalBounds().GetSize(size);
    const DravonItemElementConfig* definition = ghost->GetShelterItemDefinition();
    // Without a definition the tag is empty, which puts no limit on the kind of room.
    const NameString tag = definition != nullptr ? definition->m_deploymentTag : NameString();

    NearEntitiesGatherer gatherer(manager.GetEntityGrid());
    // Only rooms around the point are fetched, in a box sized after the ghost; BuildSpotList looks
    // at the whole scene instead.
    gatherer._InitWithinExtents(DRAVON_GROUP_ROOM, point, size.x, size.y, size.z);
    bool found = false;
    // Starts at the limit itself, so one comparison handles both the reach and the ranking. Places
    // at squared distances 3.5, 2.0 and 1.2 give: refused, taken, taken instead. A limit of 3
    // squared is about 1.73 units.
    float best = kSnapDistanceSquared;
    for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
    {
        DravonRoomEntity* room = DravonRoomEntity::From(gatherer.GetEntity(i));
        if (room == nullptr || room->GetRoomTemplate() == nullptr)
            continue;
        Vector place;
        if (!FindRoomPlace(*room, areas, tag, size.x, place))
            continue;
        const float distance = HorizontalDistanceSquared(place, point);
        if (distance <= best)
        {
            best = distance;
            out = place;
            found = true;
        }
    }
    return found;
}

void DravonGameInputModeShelterItemPlacementBase::Cancel()
{
    SoundEntriesContainer::PlaySoundEntry(kNotPlacedSound, nullptr, 0, 0.0f, 1.0f, nullptr, 0);
}

// The validity is not stored anywhere: on the panel it lives only in the preset and in whether OK
// can be pressed. Without a panel the call does nothing, so the panel has to exist before the
// first result is shown.
void DravonGameInputModeShelterItemPlacementBase::SetPlacementValid(bool valid)
{
    UIElement* element = m_modeElement.Get();
    if (element == nullptr)
        return;
    element->ApplyRecipePreset(valid ? "OK" : "WRONG", true);
    UIElement* ok = element->FindElementByName("BUTTON_OK");
    if (ok != nullptr && ok->IsUIButton())
        ok->SetEnable(valid);
}

void DravonGameInputModeShelterItemPlacementBase::OnButton(i32 userData)
{
    if (userData == kButtonOk)
    {
        Confirm();
    }
    else if (userData == kButtonCancel)
    {
        // Has to come before Cancel, because an override may run Cleanup, which forgets the
        // dweller.
        if (DravonGameEntity* dweller = m_workingDweller.Get())
            dweller->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, nullptr, false);
        Cancel();
        // Re-validating drops an unforced focus: the dweller focused before
        // takes it back.
        DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
        // Read before the validation, which can drop this focus; afterwards there would be nothing
        // to give back.
        SafePointer<DravonGameEntity> before(focus.GetFocusedDweller());
        DravonGameEntity* valid = focus.GetValidFocusedDweller();
        focus.SetFocusedDweller(valid != nullptr ? valid : before.Get());
    }
    else
    {
        // An unknown button value changes nothing and keeps the mode running.
        return;
    }
    // Reached after Confirm whatever its outcome, so a confirmation that placed nothing also ends
    // the mode.
    GetOwner().RequestInputMode(DravonGameInputController::kModeStandard, 0);
}

// The result tells whether a button was found, not what the click did; ProcessGamepad cancels
// directly on false.
bool DravonGameInputModeShelterItemPlacementBase::ClickModeButton(const char* name)
{
    UIElement* element = m_modeElement.Get();
    UIElement* button = element != nullptr ? element->FindElementByName(name) : nullptr;
    if (button == nullptr || !button->IsUIButton())
        return false;
    // The screen is found by walking up the parents, as the click is simulated there and not on
    // the button.
    for (UIElement* up = button->GetParent(); up != nullptr; up = up->GetParent())
    {
        if (up->IsUIScreen())
        {
            static_cast<UIScreen*>(up)->SimulateClick(button);
            return true;
        }
    }
    // Not on a screen yet: the press and release a tap would give.
    SafePointer<UIElement> alive(button);
    // The press may run a handler that releases the button, so the second half goes through the
    // weak pointer.
    button->ConsumeMouseDown(kUINoTap, kUINoTap);
    if (UIElement* still = alive.Get())
        still->ConsumeMouseUp(kUINoTap, kUINoTap);
    return true;
}

void DravonGameInputModeShelterItemPlacementBase::BuildSpotList()
{
    // Gives back the markers of an earlier list first. It also sets the current index to -1, so
    // cycling stays off until MoveToNearestSpot chooses a spot.
    ReleaseSpots();
    DravonScene* scene = GetRunningDravonScene();
    DravonItemEntity* ghost = m_ghost.Get();
    Dynarray<i32> areas;
    if (scene == nullptr || ghost == nullptr || !CollectReachableAreas(areas))
        return;
    const DravonItemElementConfig* definition = ghost->GetShelterItemDefinition();
    const NameString tag = definition != nullptr ? definition->m_deploymentTag : NameString();
    const float ghostWidth = WidthOf(*ghost);
    const NameString& markerName = GetDravonMainParams().m_gamepadPlacementHelperName;
    const DynarraySafe<SafePointer<DravonGameEntity>>& entities = scene->GetGameEntities();
    for (i32 i = 0; i < entities.Size(); ++i)
    {
        DravonRoomEntity* room = DravonRoomEntity::From(entities[i].Get());
        if (room == nullptr || room->GetRoomTemplate() == nullptr)
            continue;
        Vector place;
        if (!FindRoomPlace(*room, areas, tag, ghostWidth, place))
            continue;
        // Several rooms can lead to one place. For a ghost 4 wide and two rooms 2 wide at x 0 and
        // 2, each room joins the other and both give x 1; the second, at distance 0, is skipped.
        // The first one listed stays.
        bool crowded = false;
        for (const Spot& spot : m_spots)
            crowded = crowded || HorizontalDistanceSquared(spot.position, place) < kSpotSpacingSquared;
        if (crowded)
            continue;
        Spot spot;
        spot.position = place;
        const FloorArea* area = scene->FindFloorAreaAt(place);
        // A place outside every floor area is filed under floor 0.
        spot.floor = area != nullptr ? area->Level : 0;
        // Without a marker name the spot has neither marker nor icon, but the pad can still reach
        // it through its stored position.
        if (!markerName.IsEmpty())
        {
            Matrix location = Matrix::ONE;
            // Row 3 of the matrix holds the translation.
            location[3] = place;
            spot.marker = GetEntityManager().CreateEntityInGame(markerName.c_str(), nullptr, location, 0);
        }
        // The spot shows on screen as the grey dot of "no action" over its
        // marker, hidden with it.
        if (Entity* marker = spot.marker.Get())
        {
            spot.icon = shelteritemmodes::CreateModeElement(kSpotIconRecipe);
            shelteritemmodes::TrackEntity(spot.icon.Get(), marker, Vector(), UIScreen::kTrackHideWithEntity);
        }
        m_spots.Add(spot);
    }
}

// With an empty list the ghost and the validity shown stay as they were. On a tie the earlier spot
// wins.
void DravonGameInputModeShelterItemPlacementBase::MoveToNearestSpot(const Vector& position)
{
    i32 nearest = -1;
    float best = 0.0f;
    for (i32 i = 0; i < m_spots.Size(); ++i)
    {
        const float distance = HorizontalDistanceSquared(m_spots[i].position, position);
        if (nearest < 0 || distance < best)
        {
            nearest = i;
            best = distance;
        }
    }
    if (nearest < 0)
        return;
    // No new search is needed: a spot is listed only after FindRoomPlace accepted it.
    SetPlacementValid(true);
    MoveGhostTo(true, m_spots[nearest].position);
    m_currentSpot = nearest;
}

void DravonGameInputModeShelterItemPlacementBase::CycleSpotAlongFloor(i32 direction)
{
    if (m_stickLatch || m_spots.IsEmpty() || m_currentSpot < 0 || m_currentSpot >= m_spots.Size())
        return;
    // Set even when no spot lies that way, so a held stick does not search again on each call.
    m_stickLatch = true;
    const Spot& current = m_spots[m_currentSpot];
    i32 found = -1;
    float best = 0.0f;
    for (i32 i = 0; i < m_spots.Size(); ++i)
    {
        const Spot& spot = m_spots[i];
        const float dx = spot.position.x - current.position.x;
        // Skips spots on the wrong side. From x 10 with direction -1, spots at 4, 7 and 15 give dx
        // -6, -3 and 5: the last is skipped and 7 wins as the nearest. There is no wrap-around at
        // the end of a floor.
        if (i == m_currentSpot || spot.floor != current.floor || static_cast<float>(direction) * dx < 0.0f)
            continue;
        if (found < 0 || std::abs(dx) < best)
        {
            found = i;
            best = std::abs(dx);
        }
    }
    if (found < 0)
        return;
    SetPlacementValid(true);
    MoveGhostTo(true, m_spots[found].position);
    m_currentSpot = found;
}

void DravonGameInputModeShelterItemPlacementBase::CycleSpotAcrossFloors(i32 direction)
{
    if (m_stickLatch || m_spots.IsEmpty() || m_currentSpot < 0 || m_currentSpot >= m_spots.Size())
        return;
    m_stickLatch = true;
    const Spot& current = m_spots[m_currentSpot];
    i32 found = -1;
    i32 bestFloors = 0;
    float bestDx = 0.0f;
    for (i32 i = 0; i < m_spots.Size(); ++i)
    {
        const Spot& spot = m_spots[i];
        const i32 floors = spot.floor - current.floor;
        if (floors == 0 || floors * direction < 0)
            continue;
        const float dx = std::abs(spot.position.x - current.position.x);
        // The nearest floor counts first and the x distance only breaks ties. From floor 1, x 10,
        // going up, spots at floor 3 x 10, floor 2 x 2 and floor 2 x 13 lead to the last: one
        // floor away, and 3 across instead of 8. Floors without spots are passed over.
        if (found < 0 || std::abs(floors) < bestFloors || (std::abs(floors) == bestFloors && dx < bestDx))
        {
            found = i;
            bestFloors = std::abs(floors);
            bestDx = dx;
        }
    }
    if (found < 0)
        return;
    SetPlacementValid(true);
    MoveGhostTo(true, m_spots[found].position);
    m_currentSpot = found;
}

void DravonGameInputModeShelterItemPlacementBase::ReleaseSpots()
{
    EntityManager& manager = GetEntityManager();
    for (Spot& spot : m_spots)
    {
        if (Entity* marker = spot.marker.Get())
        {
            // The destructor comes through here as well, possibly when the entity manager is no
            // longer up.
            if (manager.IsInitialised())
                manager.DestroyEntity(marker);
        }
        if (UIElement* icon = spot.icon.Get())
            icon->Release();
    }
    m_spots.Free();
    // Marks that no spot is chosen; the cycling methods refuse a negative index.
    m_currentSpot = -1;
}
