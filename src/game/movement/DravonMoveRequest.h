#pragma once
#include "core/math/Matrix.h"
#include "platform/Types.h"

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
};
