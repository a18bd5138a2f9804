#pragma once

class DravonEdgeEvaluator;

// The payload of DRAVON_EVENT_CALCULATEDISTANCETO: how far the character
// would walk over the walking graph to the point (X, Z). The walker sets
// Length: the path's cost, kNoPath when there is no walking graph or no
// path. Evaluator (may be null) is asked about the links as in a path
// search.
struct DravonDistanceToQuery
{
    static constexpr float kNoPath = 3.4028235e38f;

    float X = 0.0f;
    float Z = 0.0f;
    float Length = kNoPath;
    DravonEdgeEvaluator* Evaluator = nullptr;
};
