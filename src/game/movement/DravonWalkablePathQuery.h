#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The payload of DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS: whether a
// character can walk Steps single steps of the walking graph from where it
// stands along Direction (its x decides the side). The walker answers how
// many it could (StepsDone) and how far along x the node it reached lies
// from it (Distance, never negative). The sender clears both answers.
struct DravonWalkablePathQuery
{
    i32 Steps = 0;
    Vector Direction = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    float Distance = 0.0f;
    i32 StepsDone = 0;
};
