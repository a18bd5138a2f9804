#include "renderer/post/AmbientOcclusionConstants.h"

#include <algorithm>
#include <cmath>

const float kAmbientOcclusionKernel[kAmbientOcclusionKernelSize][2] = {
    {0.439996f, 0.237493f}, {-0.237493f, 0.439996f}, {-0.439996f, -0.237493f}, {0.237494f, -0.439996f},
    {0.286383f, 0.958115f}, {-0.958115f, 0.286382f}, {-0.286383f, -0.958115f}, {0.958115f, -0.286382f},
};

namespace aoconstants
{
// 1 / size, or 0 for an empty side.
float Reciprocal(float size)
{
    return size > 0.0f ? 1.0f / size : 0.0f;
}

// The kernel's spread in pixels.
constexpr float kMinSpread = 1.0f;
constexpr float kMaxSpread = 20.0f;
// The occlusion scale's factor: 5 over the eight samples.
constexpr float kOcclusionScale = 0.625f;
} // namespace aoconstants

AmbientOcclusionPrepareConstants
ComputeAmbientOcclusionPrepareConstants(const AmbientOcclusionPrepareInputs& in)
{
    // A radius whose fourth power is not a finite number (NaN, infinite or
    // absurdly large) counts as 0: a NaN or infinite register would make
    // every pixel's visibility NaN.
    const float scaled = in.radius * in.screenHeight / kAmbientOcclusionReferenceHeight;
    const float r = std::isfinite(scaled * scaled * scaled * scaled) ? scaled : 0.0f;
    const float g = std::clamp(r, aoconstants::kMinSpread, aoconstants::kMaxSpread);
    const float r2 = r * r;
    // A radius of 0 (or an unset screen height) reaches no neighbour:
    // nothing is occluded rather than dividing by zero; so too for an
    // intensity that is not a finite number.
    const float scale = r > 0.0f ? in.intensity * aoconstants::kOcclusionScale / (r2 * r2) : 0.0f;
    const float finiteScale = std::isfinite(scale) ? scale : 0.0f;

    AmbientOcclusionPrepareConstants out;
    out.userParams = Vector(r, r2, g, finiteScale);
    const float invWidth = aoconstants::Reciprocal(in.viewportWidth);
    const float invHeight = aoconstants::Reciprocal(in.viewportHeight);
    const Vector q(invWidth, invHeight, 2.0f * in.inverseProjection11 * invWidth,
                   -2.0f * in.inverseProjection22 * invHeight);
    for (u32 i = 0; i < kAmbientOcclusionKernelSize; ++i)
    {
        const float x = kAmbientOcclusionKernel[i][0];
        const float y = kAmbientOcclusionKernel[i][1];
        out.sampleOffsets[i] = Vector::Mul4(Vector(x, y, x, y), q) * g;
    }
    return out;
}

AmbientOcclusionBlurConstants ComputeAmbientOcclusionBlurConstants(bool vertical, float stepScale,
                                                                   float decrease, const Vector& colour,
                                                                   float viewportWidth, float viewportHeight)
{
    AmbientOcclusionBlurConstants out;
    out.step = vertical ? Vector(0.0f, stepScale * aoconstants::Reciprocal(viewportHeight), decrease, 0.0f)
                        : Vector(stepScale * aoconstants::Reciprocal(viewportWidth), 0.0f, decrease, 0.0f);
    out.inverseColour = Vector(1.0f - colour.x, 1.0f - colour.y, 1.0f - colour.z, 0.0f);
    out.colour = Vector(colour.x, colour.y, colour.z, 1.0f);
    return out;
}
