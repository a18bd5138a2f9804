#pragma once
#include "game/movement/DravonWalkingGraphRecords.h"

// What a path search asks about every link it considers: whether the walker
// may use it at all, and by how much its cost is multiplied. Whoever starts
// a search fills an evaluator with the walker and its rules and hands it to
// the search, which calls it for that one search only, with the running
// scene's walking-graph records: the link and the nodes it leads from and to.
//
// Main thread only.
class DravonEdgeEvaluator
{
public:
    virtual ~DravonEdgeEvaluator() = default;
    // Whether the walk along `link` from `from` to `to` is allowed.
    virtual bool CanPass(const DravonWalkingLink& link, const DravonWalkingNode& from,
                         const DravonWalkingNode& to) = 0;
    // The factor on the link's cost, 1 for no change.
    virtual float GetCostMultiplier(const DravonWalkingLink& link, const DravonWalkingNode& from,
                                    const DravonWalkingNode& to) = 0;
};
