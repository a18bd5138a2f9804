#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

class VCDravonItemAction;

// The payload of DRAVON_EVENT_GOTOCELL: where a walker is asked to go. A
// default record walks over every link kind at the walker's own speeds; the
// sender sets the destination.
//
// Least form: the fields the game entity's move requests set, with the
// defaults the movement component gives them. The movement component brings
// the rest of the request.
struct DravonMoveRequest
{
    // The transform to walk to; its translation is the destination point.
    Matrix DestinationTransform = Matrix::ONE;
    // The link kinds the path may use: walk, stairs and ladder.
    u32 LinkKindMask = 7;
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
    // The order steers the walker with a gamepad (no click markers; the
    // gamepad waits of the trees hold while such a walk runs).
    bool GamepadMovement = false;
    // Grows by one with every new order, so that a reader that remembered
    // it sees a changed request.
    u32 ChangeCounter = 0;
};
