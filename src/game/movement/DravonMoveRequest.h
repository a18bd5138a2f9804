#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonGameEntity;
class VCDravonItemAction;

// A request's list of tags, copied with the request (requests are values:
// the blackboard keeps the player's order as one and senders copy it).
struct DravonMoveRequestTags
{
    DynarraySafe<NameString> names;

    DravonMoveRequestTags() = default;
    DravonMoveRequestTags(const DravonMoveRequestTags& other) { names.Assign(other.names); }
    DravonMoveRequestTags& operator=(const DravonMoveRequestTags& other)
    {
        if (this != &other)
            names.Assign(other.names);
        return *this;
    }
};

// The payload of DRAVON_EVENT_GOTOCELL: where a walker is asked to go. A
// default record walks over every link kind at the walker's own speeds; the
// sender sets the destination.
//
// The game entity's own moves set only the destination and a few flags; the
// go-to task of the behaviour trees fills the path-search part as well. The
// movement component reads the request during the call and writes its two
// answers (PathFound, ResultPosition) back into it.
struct DravonMoveRequest
{
    // The transform to walk to; its translation is the destination point.
    Matrix DestinationTransform = Matrix::ONE;
    // How the walker treats the doors on its way: 7 leaves them open, 16
    // closes those it found closed, 56 closes every one; 512 added lets it
    // open locked doors.
    u32 DoorMode = 7;
    // Scales the walker's speeds.
    float SpeedMultiplier = 1.0f;
    // The walker takes up the whole destination transform (an item action's
    // stand position), not only its translation.
    bool UseDestinationTransform = false;
    // While a simple animation plays, the walk waits for it and starts after
    // it (the scene's own moves: steps aside and sending a character off).
    bool QueueSimpleAnimation = false;

    // ---- The player's orders (the dweller controller's "ForcedDestination") ----
    // What the movement component reads of them belongs to it; the
    // controller only writes these values.

    // The item action to perform at the destination; null: only walk.
    VCDravonItemAction* TargetItemAction = nullptr;
    bool Run = false;
    // The three flags every player order sets.
    bool PlayerOrderFlags[3] = {false, false, false};
    // 256 for player orders.
    u32 OrderMode = 0;
    // The order is given in the home shelter (not while scavenging).
    bool InShelter = false;
    // Grows by one with every new order, so that a reader that remembered
    // it sees a changed request.
    u32 ChangeCounter = 0;

    // ---- The path search (the go-to task sets these) ----

    // DravonGoToMode: 0 walk, 1 run, 2 slow walk.
    i32 GoToMode = 0;
    // The goal must lie on a link on which paths may start.
    bool OnlySimpleLinks = false;
    // The walker may open and unlock doors on its way.
    bool MayOpenDoors = true;
    // Walking-link mask bits the path must not use.
    u32 IgnoreMask = 0;
    // When 0 or more, links matching IgnoreMask are not closed but cost this
    // many times more.
    float MaskCostMultiplier = -1.0f;
    // Reserve the item action's item when the movement starts.
    bool ReserveAction = false;
    // How far before the destination the walker stops.
    float StopDistance = 0.0f;
    // Rooms holding an item with CostTagA cost CostTagAMultiplier times
    // more; nodes with an item carrying CostTagB next to them cost
    // CostTagBMultiplier times more (the edge evaluator's two cost tags).
    NameString CostTagA;
    float CostTagAMultiplier = 1.0f;
    NameString CostTagB;
    float CostTagBMultiplier = 1.0f;
    // Nodes with an item carrying one of these tags next to them are not
    // used.
    DravonMoveRequestTags IgnoreNodeTags;
    // Accept only paths that are guaranteed a way back.
    bool CheckReverseFirst = false;
    // Run even over a path too short for the run-up.
    bool KeepRunOnShortPath = false;
    // The path-search goal node; -1: the node nearest the destination.
    i32 DestinationNode = -1;
    bool KeepCurrentAction = false;
    // Follow a moving target: the movement clears it when it cannot follow
    // one in its current state.
    bool Chase = false;
    // Walk to the action's place but do not run the action.
    bool SkipActionExecution = false;
    // The animation set to play in the action instead of its own; empty:
    // the action's.
    NameString ActionAnimationOverride;
    // Avoid stairs, ladders, edges and holes of rooms closer than
    // DangerModuleDistance to a dweller.
    bool AvoidDangerModules = false;
    float DangerModuleDistance = 0.0f;
    // Look for a destination place that nobody has reserved, minding
    // ReservationTarget's view when one is given.
    bool RespectReservations = false;
    DravonGameEntity* ReservationTarget = nullptr;
    // The request comes from gamepad movement (no click markers).
    bool GamepadRequest = false;

    // ---- Following the route (the movement component reads these) ----

    // The current action goes on while the character walks; kept only while
    // the character is in the action's approach, enter or idle states or
    // turns in place (or walks a push after a shot).
    bool ContinueAction = false;
    // The route's last point is moved onto the destination point.
    bool ExactDestination = false;
    // At the route's end the character turns to face the destination
    // transform's third row.
    bool TurnAtEnd = false;

    // ---- Answers, written by the movement component during the call ----

    // A path was planned.
    bool PathFound = false;
    // The last point of the planned path (the walker's own position without
    // one).
    Vector ResultPosition = Vector(0.0f, 0.0f, 0.0f, 0.0f);
};
