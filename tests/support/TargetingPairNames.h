#pragma once
#include "scene/animation/TargetingPoseTable.h"

#include <string>
#include <vector>

// The bone names of one direction's pairs of a targeting mode, in table
// order, for comparing against an expected list.
inline std::vector<std::string> PairBones(const TargetingMode& mode, TargetingDirection direction)
{
    std::vector<std::string> bones;
    const TargetingRange& range = mode.ranges[static_cast<i32>(direction)];
    for (i32 i = range.first; i < range.end; ++i)
        bones.push_back(mode.pairs[i].boneName.c_str());
    return bones;
}
