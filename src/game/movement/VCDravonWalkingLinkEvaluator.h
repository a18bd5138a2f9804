#pragma once
#include "platform/Types.h"

class DravonGameEntity;

// A script's say on whether a walker may take the walk links of one grid
// cell: rooms attach them to the cells their scripted walk links cross, and
// the path search asks every evaluator of a link's cell before it uses the
// link.
//
// Least interface until the walking graph makes these from the rooms' walk-
// link scripts; the graph owns them, the cell descriptors only point at
// them. Main thread only.
class VCDravonWalkingLinkEvaluator
{
public:
    // The direction of a walk along the link as the walk link was drawn.
    static constexpr i32 kForward = 1;

    virtual ~VCDravonWalkingLinkEvaluator() = default;
    // Whether `walker` (never null) may take the link in `direction`.
    virtual bool Evaluate(DravonGameEntity* walker, i32 direction) = 0;
};
