#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "renderer/post/PostOutlineParameters.h"

// The pure decisions and constants of the outline passes, apart from the
// device so that they can be checked on their own. `texelOffset` is the
// device's texel-centre offset, `width` x `height` the viewport.
namespace outlinepass
{
// Stencil reference of the generation: with a group's read mask the test
// passes exactly where the stencil carries the group's bit.
inline constexpr u32 kStencilReference = 255;
// The colour channel (write-mask bit: 1 red, 2 green, 4 blue, 8 alpha) that
// group g (1-4) writes: green, red, blue, alpha.
inline constexpr u32 kGroupChannel[5] = {0, 2, 1, 4, 8};

// The dilation's entry: the simplified one with flag bit 4.
u32 DilateEntry(u32 postFlags);
// The composite's entry: low-end, else the low-spec one at low quality
// (FXAA never follows there), else with luma in alpha when FXAA follows.
u32 CompositeEntry(bool lowEnd, bool fxaaFollows, bool lowQuality);

// Clip position to texture coordinates: (0.5, -0.5, 0.5 + e / W,
// 0.5 + e / H).
Vector PositionToUV(float texelOffset, float width, float height);
// The dilation's sampling offsets, k = half the kernel size in pixels:
// (k / W, k / H, -k / W, k / H).
Vector DilateSampleOffsets(float kernelSize, float width, float height);
// The dilation's colours: hostile, friendly, neutral, hero, linear, each
// multiplied in all four components by 0.2 x its own alpha.
void DilateColours(const PostOutlineParameters& parameters, Vector out[4]);
// The low-end composite's colours: hostile, friendly, neutral, linear,
// each multiplied in all four components by its own alpha.
void MobileCompositeColours(const PostOutlineParameters& parameters, Vector out[3]);
// The composite's tap spread: (0.5 / W, 0.5 / H, 0.5 / W, -0.5 / H).
Vector CompositeTapOffsets(float width, float height);
// The composite's softness curve (5 t, 5 s t, 0, 0), t = 1 / (4 s + 1); a
// negative softness counts as 0 (it would divide by zero at -0.25).
Vector CompositeParameters(float softness);
} // namespace outlinepass
