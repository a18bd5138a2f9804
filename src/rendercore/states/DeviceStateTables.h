#pragma once
#include "platform/Types.h"
#include "rendercore/device/D3DNumbers.h"

// The fixed tables that turn the small indices of state keys into device
// values (d3d:: numbers; the GL device translates those where it calls GL,
// see gl/GlStateTables.h), and the meaning of a sampler mode. Indices past a
// table's end read entry 0: keys come from data, and a bad byte must give a
// defined state, never a read outside the table.
namespace devicestates
{
// Depth and stencil functions of depth-stencil keys.
inline constexpr u32 kCompareTable[] = {d3d::kCmpAlways, d3d::kCmpEqual, d3d::kCmpLessEqual,
                                        d3d::kCmpGreaterEqual, d3d::kCmpNotEqual};
inline constexpr u32 kCompareTableSize = sizeof(kCompareTable) / sizeof(kCompareTable[0]);

// Stencil operations of depth-stencil keys.
inline constexpr u32 kStencilOperationTable[] = {d3d::kStencilKeep, d3d::kStencilZero, d3d::kStencilReplace};
inline constexpr u32 kStencilOperationTableSize =
    sizeof(kStencilOperationTable) / sizeof(kStencilOperationTable[0]);

// Cull indices of SetCullMode: none, drop clockwise, drop counter-clockwise
// (windings as seen on screen; clockwise is the front face).
inline constexpr u32 kCullTable[] = {d3d::kCullNone, d3d::kCullCw, d3d::kCullCcw};
inline constexpr u32 kCullTableSize = sizeof(kCullTable) / sizeof(kCullTable[0]);

inline u32 CompareFunctionAt(u32 index)
{
    return kCompareTable[index < kCompareTableSize ? index : 0];
}
inline u32 StencilOperationAt(u32 index)
{
    return kStencilOperationTable[index < kStencilOperationTableSize ? index : 0];
}

// One blend mode: the colour equation and, when separate alpha is on, the
// alpha equation (no mode of the table turns it on). Zero fields are unset.
struct BlendTableEntry
{
    bool enable = false;
    u32 operation = 0;
    u32 source = 0;
    u32 destination = 0;
    bool separateAlpha = false;
    u32 alphaOperation = 0;
    u32 alphaSource = 0;
    u32 alphaDestination = 0;
};

// The blend modes SetBlendMode takes, in index order: 0 opaque, 1 alpha
// blending, 2 additive, 3 additive weighted by alpha, 4 inverted alpha
// blending, 5 subtractive (source minus destination), 6 multiplicative, 7
// darken by the source colour, 8 minimum; 9 and 10 blending off.
inline constexpr BlendTableEntry kBlendTable[] = {
    {false, d3d::kBlendOpAdd, d3d::kBlendOne, d3d::kBlendZero},
    {true, d3d::kBlendOpAdd, d3d::kBlendSrcAlpha, d3d::kBlendInvSrcAlpha},
    {true, d3d::kBlendOpAdd, d3d::kBlendOne, d3d::kBlendOne},
    {true, d3d::kBlendOpAdd, d3d::kBlendSrcAlpha, d3d::kBlendOne},
    {true, d3d::kBlendOpAdd, d3d::kBlendInvSrcAlpha, d3d::kBlendSrcAlpha},
    {true, d3d::kBlendOpSubtract, d3d::kBlendOne, d3d::kBlendOne},
    {true, d3d::kBlendOpAdd, d3d::kBlendDestColor, d3d::kBlendZero},
    {true, d3d::kBlendOpAdd, d3d::kBlendZero, d3d::kBlendInvSrcColor},
    {true, d3d::kBlendOpMin, d3d::kBlendOne, d3d::kBlendOne},
    {false, 0, 0, 0},
    {false, d3d::kBlendOpAdd, d3d::kBlendZero, d3d::kBlendZero},
};
inline constexpr u32 kBlendTableSize = sizeof(kBlendTable) / sizeof(kBlendTable[0]);

// Sampler modes, given with every texture binding: bit 0 clamps U, bit 1
// clamps V (else they wrap); bits 2-3 choose the filters.
enum SamplerFilter : u32
{
    kFilterPoint = 0,     // magnification, minification and mip: point
    kFilterBilinear = 1,  // linear, linear, mip point
    kFilterTrilinear = 2, // linear, linear, linear
    kFilterKeep = 3,      // the stage keeps the filters it had
};
inline constexpr bool SamplerClampsU(u32 mode)
{
    return (mode & 1u) != 0;
}
inline constexpr bool SamplerClampsV(u32 mode)
{
    return (mode & 2u) != 0;
}
inline constexpr u32 SamplerFilterOf(u32 mode)
{
    return (mode >> 2) & 3u;
}
} // namespace devicestates
