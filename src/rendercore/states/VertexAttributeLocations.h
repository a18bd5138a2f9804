#pragma once
#include "platform/Types.h"
#include "rendercore/device/D3DNumbers.h"

// The fixed attribute location of each vertex element usage. Every vertex
// shader declares its inputs at these locations ("layout(location = N) in"),
// so one vertex layout serves every program. Sixteen locations, GL's
// guaranteed minimum.
namespace vertexattributes
{
inline constexpr u32 kPosition = 0;
inline constexpr u32 kBlendWeight = 1;
inline constexpr u32 kBlendIndices = 2; // integer input (uvec4) when stored as UBYTE4
inline constexpr u32 kNormal = 3;
inline constexpr u32 kColor0 = 4;
inline constexpr u32 kColor1 = 5;
inline constexpr u32 kTexCoord0 = 6; // texture coordinates 0..7 at 6..13
inline constexpr u32 kTexCoordCount = 8;
inline constexpr u32 kTangent = 14;
inline constexpr u32 kBinormal = 15;
inline constexpr u32 kLocationCount = 16;
inline constexpr u32 kNoLocation = ~0u;

// The input names every program binds to the locations above before linking
// (index = location), for vertex shaders that declare inputs without a
// location qualifier; a qualifier takes precedence over the binding.
inline constexpr const char* kLocationNames[kLocationCount] = {
    "position",  "blendWeight", "blendIndices", "normal",    "color0",    "color1",
    "texCoord0", "texCoord1",   "texCoord2",    "texCoord3", "texCoord4", "texCoord5",
    "texCoord6", "texCoord7",   "tangent",      "binormal",
};

// The location of (usage, usage index); kNoLocation for a usage this device
// does not feed to shaders (point size, tessellation factor, pre-transformed
// position, fog, depth, sample) or an index beyond the table.
inline constexpr u32 LocationOf(u32 usage, u32 usageIndex)
{
    switch (usage)
    {
    case d3d::kUsagePosition:
        return usageIndex == 0 ? kPosition : kNoLocation;
    case d3d::kUsageBlendWeight:
        return usageIndex == 0 ? kBlendWeight : kNoLocation;
    case d3d::kUsageBlendIndices:
        return usageIndex == 0 ? kBlendIndices : kNoLocation;
    case d3d::kUsageNormal:
        return usageIndex == 0 ? kNormal : kNoLocation;
    case d3d::kUsageColor:
        return usageIndex < 2 ? kColor0 + usageIndex : kNoLocation;
    case d3d::kUsageTexCoord:
        return usageIndex < kTexCoordCount ? kTexCoord0 + usageIndex : kNoLocation;
    case d3d::kUsageTangent:
        return usageIndex == 0 ? kTangent : kNoLocation;
    case d3d::kUsageBinormal:
        return usageIndex == 0 ? kBinormal : kNoLocation;
    default:
        return kNoLocation;
    }
}
} // namespace vertexattributes
