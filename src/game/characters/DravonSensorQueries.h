#pragma once
#include "core/math/Vector.h"

class DravonGameEntity;

// The answer to DRAVON_EVENT_GETSENSESRANGE: how far the character sees and
// how much farther than a sound's own reach it hears.
struct DravonSensesRange
{
    float SightRange = 0.0f;
    float HearingMult = 0.0f;
};

// DRAVON_EVENT_ISINRANGE: whether the character sees `Subject` now (and
// truly, not hidden behind cover) or remembers it from a moment ago. The
// handler clears the three answers first.
struct DravonInRangeQuery
{
    DravonGameEntity* Subject = nullptr;
    bool InSight = false;
    bool TrulySeen = false;
    bool Remembered = false;
};

// DRAVON_EVENT_CANBEINRANGE: whether `Subject` could be seen from
// `FromPoint` within `Range` (negative: the sensor's own sight range).
struct DravonCanBeInRangeQuery
{
    DravonGameEntity* Subject = nullptr;
    Vector FromPoint = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    float Range = -1.0f;
    bool Answer = false;
};
