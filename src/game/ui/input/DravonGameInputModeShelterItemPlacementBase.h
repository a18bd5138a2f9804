#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "game/ui/input/DravonInputMode.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonItemEntity;
class DravonRoomEntity;
class NameString;
class Entity;
class UIElement;
struct DravonCraftRequest;

// What the three shelter item modes share (crafting a new piece of
// equipment, moving a placed one, upgrading one): while a mode is active the
// HUD is hidden, gameplay is paused, the scene's indicators are hidden, and
// taps, keys and pad input reach the mode first. A ghost of the item follows
// the pointer (or, with a pad, jumps between precomputed spots) and snaps to
// the free construction places of reachable rooms; an OK and cancel panel
// (or an exit button) ends the mode.
//
// The game input controller creates the modes once and reuses them; entering
// goes through DravonGameInputController::EnterCraftingMode /
// EnterPlacementMode (or a deferred request), leaving always through a
// deferred request for the standard mode, followed by OnExit.
//
// Main thread only.
class DravonGameInputModeShelterItemPlacementBase : public DravonInputMode
{
public:
    // One spot the pad can put the ghost on: a marker entity, the icon that
    // follows it on screen, the floor it stands on and where it lies (kept
    // apart from the marker, which may be missing).
    struct Spot
    {
        SafePointer<Entity> marker;
        SafePointer<UIElement> icon;
        i32 floor = 0;
        Vector position;
    };

    // The button handler's user data.
    static constexpr i32 kButtonOk = 0;
    static constexpr i32 kButtonCancel = 1;
    // Stick deflection that cycles spots, and the squared length below
    // which a released stick clears the latch.
    static constexpr float kStickCycleThreshold = 0.3f;
    static constexpr float kStickReleaseSquared = 0.05f;
    // A candidate spot farther than this (squared horizontal distance) from
    // the point is not taken.
    static constexpr float kSnapDistanceSquared = 3.0f;
    // Pad spots closer than this (squared horizontal distance) to a spot
    // already listed are skipped.
    static constexpr float kSpotSpacingSquared = 0.2f;

    explicit DravonGameInputModeShelterItemPlacementBase(DravonGameInputController& owner);
    ~DravonGameInputModeShelterItemPlacementBase() override;

    // Hides the HUD, pauses the gameplay clocks (unless they are paused
    // already) and the scene's indicators; no drag, no moved item, no
    // ghost, spot 0.
    void OnEnter() override;
    // Cleanup, then the HUD, the clocks (only when entering paused them)
    // and the indicators come back; every spot marker is released.
    void OnExit() override;
    bool OnTapHeld(DravonInputTap& tap) override;
    bool OnTapBegin(DravonInputTap& tap, i32 index) override;
    bool OnTapEnd(DravonInputTap& tap) override;
    // Space is swallowed (no pause while placing); Escape cancels.
    bool ProcessKeys() override;
    // Consumes all pad input: spot cycling, A presses OK, B cancels (the
    // cancel button, or the cancel itself when the mode has none).
    bool ProcessGamepad() override;

    // Takes the request's item definition index and its crafter as the
    // working dweller.
    virtual void Setup(const DravonCraftRequest& request);
    // The camera (in the gamepad input mode) moves to the position; the
    // modes also move the ghost or the item.
    virtual void MoveGhostTo(bool valid, const Vector& position);
    // Deletes the ghost, releases the mode's element and clears the
    // pointers.
    virtual void Cleanup();
    // The snapping search: the construction place of a reachable, free room
    // stretch nearest to `point` (squared horizontal distance at most 3, on
    // a tie the later room the grid gives); false when none qualifies or
    // without a ghost.
    virtual bool FindPlacementSpot(const Vector& point, Vector& out);
    virtual void Confirm() {}
    // Plays "UI_WorkshopItemNotPlaced".
    virtual void Cancel();

    // The panel gets "OK" or "WRONG" and its OK button is enabled or not.
    void SetPlacementValid(bool valid);
    // OK (kButtonOk) confirms; cancel (kButtonCancel) stops the working
    // dweller's action, cancels and re-applies the focus (the dweller
    // focused before keeps it unless a forced one takes it). Either way the
    // controller is asked to return to the standard mode.
    void OnButton(i32 userData);

    DravonGameEntity* GetWorkingDweller() const { return m_workingDweller.Get(); }
    DravonItemEntity* GetMovedItem() const { return m_movedItem.Get(); }
    DravonItemEntity* GetGhost() const { return m_ghost.Get(); }
    UIElement* GetModeElement() const { return m_modeElement.Get(); }
    i32 GetItemDefinitionIndex() const { return m_itemDefinitionIndex; }
    const DynarraySafe<Spot>& GetSpots() const { return m_spots; }
    i32 GetCurrentSpotIndex() const { return m_currentSpot; }
    bool IsDragging() const { return m_dragTapId != 0; }

protected:
    // The pad's spots: every room's place (no distance limit), spaced apart.
    void BuildSpotList();
    // Moves to the listed spot nearest (squared distance in x and z) to
    // `position`.
    void MoveToNearestSpot(const Vector& position);
    // Along the current floor (`direction` -1 left, +1 right) or to another
    // floor; nothing while the stick latch is set.
    void CycleSpotAlongFloor(i32 direction);
    void CycleSpotAcrossFloors(i32 direction);
    void ReleaseSpots();
    // The construction place of `room` stretched to the ghost's width, by
    // the rules of the snapping search except the distance; false when the
    // room does not qualify. With "DebugLogsCrafingLocations" one line.
    bool FindRoomPlace(DravonRoomEntity& room, const Dynarray<i32>& reachableAreas, const NameString& tag,
                       float ghostWidth, Vector& out) const;
    // The floor areas the working dweller can reach; false without a
    // running scene.
    bool CollectReachableAreas(Dynarray<i32>& areas) const;
    // Clicks the mode element's child `name` when it is a button; false
    // when there is no such button.
    bool ClickModeButton(const char* name);

    u32 m_dragTapId = 0;
    Vector m_dragStartGround;
    Vector m_dragStartGhost;
    SafePointer<DravonItemEntity> m_movedItem;
    SafePointer<DravonItemEntity> m_ghost;
    SafePointer<DravonGameEntity> m_workingDweller;
    i32 m_itemDefinitionIndex = -1;
    SafePointer<UIElement> m_modeElement;
    bool m_stickLatch = false;
    DynarraySafe<Spot> m_spots;
    i32 m_currentSpot = -1;
    // Whether OnEnter paused the gameplay clocks (and OnExit resumes them).
    bool m_pausedGameplay = false;
    bool m_entered = false;
};
