#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_MOVEWITHGAMEPAD, sent to the controlled
// character on every update of the gamepad's input controller. The walker
// reads the stick and answers the walk-or-run choice it made and where the
// nearest ways up and down begin; the sender initialises the answers (the
// two positions are left as sent when no such way was found).
struct DravonGamepadMoveRecord
{
    // The stick's deflection: x to the right, y upwards; z and w are not
    // read.
    Vector Stick = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    // Answer: DravonGoToMode WALK or RUN; whatever was sent is overwritten.
    i32 GoToMode = 0;
    // The sender's own flag (the d-pad went down this frame); not read by
    // the walker.
    i32 DpadDownPressed = 0;
    // Answers: the position (w = 1) of the walking node at which the
    // nearest climb up, and the nearest way down, begins.
    Vector UpStairsStart = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    Vector DownStairsStart = Vector(0.0f, 0.0f, 0.0f, 1.0f);
};
