#pragma once
#include "core/math/Vector.h"

// The payload of DRAVON_EVENT_ORDERDWELLERTOGO (217): the player orders the
// character to `Position`, running when `Run` is set.
struct DravonGoToOrder
{
    Vector Position;
    bool Run = false;
};
