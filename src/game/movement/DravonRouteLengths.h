#pragma once
#include "core/containers/Dynarray.h"
#include "game/movement/DravonRoutePoint.h"

// Fills every point's RemainingLength: 0 for the last point, each earlier
// one its 3D distance to the next plus the next one's.
inline void DravonRouteRemainingLengths(Dynarray<DravonRoutePoint>& route)
{
    if (route.IsEmpty())
        return;
    route[route.Size() - 1].RemainingLength = 0.0f;
    for (i32 i = route.Size() - 2; i >= 0; --i)
        route[i].RemainingLength =
            (route[i + 1].Position - route[i].Position).Length3() + route[i + 1].RemainingLength;
}
