#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// The shader constants of the ambient occlusion passes, computed from the
// scene's parameters and the frame's sizes. Pure: the passes upload what
// these return.

// The occlusion estimate's pixel registers
// ("PostprocessSSAOPreparePixelPerDrawCall").
struct AmbientOcclusionPrepareConstants
{
    // (r, r², g, intensity × 0.625 / r⁴): r the radius in pixels of this
    // screen, g that radius kept within 1..20 pixels (the kernel's spread),
    // the last the occlusion scale (0 when r is not above 0).
    Vector userParams;
    // Each kernel offset (x, y) as (x / W, y / H, 2 x ip11 / W, -2 y ip22 /
    // H) × g: the sample's step in texture units, then the matching step of
    // the view-space ray at depth 1.
    Vector sampleOffsets[8];
};
static_assert(sizeof(AmbientOcclusionPrepareConstants) == 144);

// One blur's pixel registers ("PostprocessSSAOBlurPixelPerDrawCall").
struct AmbientOcclusionBlurConstants
{
    // (s / W, 0) for the horizontal blur, (0, s / H) for the vertical one;
    // z the decrease with lighting; w 0.
    Vector step;
    // (1 - colour r, g, b, 0) and (colour r, g, b, 1): the final pass
    // writes colour + (1 - colour) × visibility.
    Vector inverseColour;
    Vector colour;
};
static_assert(sizeof(AmbientOcclusionBlurConstants) == 48);

// The eight kernel offsets: four at radius 0.5 and four at radius 1, each
// group turned by quarter turns.
inline constexpr u32 kAmbientOcclusionKernelSize = 8;
extern const float kAmbientOcclusionKernel[kAmbientOcclusionKernelSize][2];

// The screen height the radius is authored for.
inline constexpr float kAmbientOcclusionReferenceHeight = 1080.0f;

struct AmbientOcclusionPrepareInputs
{
    // "SSAO radius" (pixels at a screen height of 1080) and "SSAO intensity".
    float radius = 15.0f;
    float intensity = 0.0f;
    // The render height in pixels.
    float screenHeight = 0.0f;
    // The viewport the passes draw into.
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    // The first two diagonal elements of the inverse projection.
    float inverseProjection11 = 1.0f;
    float inverseProjection22 = 1.0f;
};

// A viewport side of 0 gives zero offsets in that direction.
AmbientOcclusionPrepareConstants
ComputeAmbientOcclusionPrepareConstants(const AmbientOcclusionPrepareInputs& in);

// The blur along x (`vertical` false) or y. `stepScale` scales the step
// (1 from the scene pass); `decrease` is "SSAO decrease with lighting",
// `colour` "SSAO color".
AmbientOcclusionBlurConstants ComputeAmbientOcclusionBlurConstants(bool vertical, float stepScale,
                                                                   float decrease, const Vector& colour,
                                                                   float viewportWidth, float viewportHeight);
