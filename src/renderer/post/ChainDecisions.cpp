// The post-processing chain's decisions.
#include "renderer/post/ChainDecisions.h"

#include "renderer/post/PostProcessor.h"
#include "renderer/post/PostShaderEntries.h"

#include <cmath>

namespace
{
// Turns plain frame inputs into the settings that drive post-processing, touching no device and
// keeping no state. For the full chain, DecideFullChain switches the optional passes on and counts
// them, and PlanFullChainPasses turns that result into an ordered list of steps. The plan relies
// on passCount matching the pass flags, so the two must change together. The reduced chain has no
// plan: its choices end up as variant bits, a glow flag and one shift.
constexpr u32 kRGBShiftSamples = 64;
// Table intervals per second, and seconds per interval.
constexpr float kRGBShiftSamplesPerSecond = static_cast<float>(kRGBShiftSamples - 1) / kRGBShiftPeriod;
constexpr float kRGBShiftSecondsPerSample = kRGBShiftPeriod / static_cast<float>(kRGBShiftSamples - 1);
// The reduced chain's RGB shift in picture heights per unit of the camera
// value: one pixel of a 1080-pixel-high picture.
constexpr float kReducedShiftPerUnit = 1.0f / 1080.0f;
} // namespace

bool UsesReducedChain(bool simplifiedDevice, u32 visualisationMode)
{
    return simplifiedDevice || visualisationMode == 1;
}

float SampleRGBShiftTable(const float* table, float engineSeconds)
{
    if (table == nullptr)
        return 0.0f;
    // fmod keeps the sign of its input, so a negative remainder is moved up by one period: -1 s
    // reads at 4 s. A time that is not finite would give NaN, which has no valid conversion to an
    // index, so it reads at 0.
    float t = std::isfinite(engineSeconds) ? std::fmod(engineSeconds, kRGBShiftPeriod) : 0.0f;
    if (t < 0.0f)
        t += kRGBShiftPeriod;
    // A time a rounding step below the period would read past the table.
    u32 k = static_cast<u32>(t * kRGBShiftSamplesPerSecond);
    if (k > kRGBShiftSamples - 2)
        k = kRGBShiftSamples - 2;
    // At 7 s, t is 2 and 2 x 12.6 = 25.2, so k is 25 and the result lies a fifth of the way from
    // entry 25 to entry 26.
    const float within = t - static_cast<float>(k) * kRGBShiftSecondsPerSample;
    return table[k] + within * kRGBShiftSamplesPerSecond * (table[k + 1] - table[k]);
}

FullChainDecisions DecideFullChain(const FullChainInputs& inputs)
{
    FullChainDecisions result;
    result.effects = (inputs.flags & kPostFlagFullScreenEffects) != 0;
    if (!result.effects)
        return result; // variant 0, one pass

    const u32 quality = inputs.qualityLevel;
    result.outlineComposite = inputs.outlinesEnabled && inputs.outlineGridPresentBits != 0;
    result.fxaa = inputs.deviceAllowsFXAA && inputs.sceneFXAAEnabled && (inputs.flags & kPostFlagFXAA) != 0 &&
                  quality >= kFXAAQualityLevel;
    result.rgbShiftAmount =
        SampleRGBShiftTable(inputs.rgbShiftTable, inputs.engineSeconds) + inputs.cameraValue;
    // The magnitude is tested because the sum may be negative; a table value and a camera value
    // that cancel out leave the pass off.
    result.rgbShift =
        std::fabs(result.rgbShiftAmount) > kRGBShiftThreshold && quality >= kChainLowSpecBelowQuality;
    result.zoomBlur = inputs.zoomBlurStrength > kZoomBlurThreshold && quality >= kChainLowSpecBelowQuality;
    result.passCount = 1 + (result.fxaa ? 1 : 0) + (result.rgbShift ? 1 : 0) + (result.zoomBlur ? 2 : 0);

    result.toneMapVariant = kToneMapVariantEnabled;
    if (std::fabs(inputs.imageLocalContrast - 1.0f) > kLocalContrastThreshold)
        result.toneMapVariant |= kToneMapVariantLocalContrast;
    if (result.fxaa)
        result.toneMapVariant |= kToneMapVariantLumInAlpha;
    result.lowSpec = quality < kChainLowSpecBelowQuality;
    if (result.lowSpec)
        result.toneMapVariant |= kToneMapVariantLowSpec;
    return result;
}

ChainPassPlan PlanFullChainPasses(const FullChainDecisions& decisions)
{
    ChainPassPlan plan;
    // With every pass on, the arguments run 5, 4, 3, 2, 1; tone mapping alone gets 1. The last
    // step has to end on 1, since that makes it write the back buffer.
    u32 left = decisions.passCount;
    plan.steps[plan.count++] = ChainPassStep{kChainPassToneMap, 4, left--};
    if (decisions.fxaa)
        plan.steps[plan.count++] = ChainPassStep{kChainPassFXAA, 5, left--};
    if (decisions.rgbShift)
        plan.steps[plan.count++] = ChainPassStep{kChainPassRGBShift, 5, left--};
    if (decisions.zoomBlur)
    {
        plan.steps[plan.count++] = ChainPassStep{kChainPassZoomBlur, 5, left};
        plan.steps[plan.count++] = ChainPassStep{kChainPassZoomBlur, 5, left - 1};
    }
    return plan;
}

bool HasGlowColour(const Vector& glowColour)
{
    return glowColour.x > 0.0f || glowColour.y > 0.0f || glowColour.z > 0.0f;
}

ReducedChainDecisions DecideReducedChain(const ReducedChainInputs& inputs)
{
    ReducedChainDecisions result;
    result.effects = (inputs.flags & kPostFlagFullScreenEffects) != 0;
    if (!result.effects)
        return result;
    result.glow = HasGlowColour(inputs.glowColour) || inputs.delegateWantsGlow;
    result.variant = kMobileVariantEnabled;
    if (inputs.zoomBlurStrength > kZoomBlurThreshold)
        result.variant |= kMobileVariantZoomBlur;
    // No threshold, table or quality level applies here, unlike in the full chain: a camera value
    // of 2 gives 2 / 1080, about 0.00185.
    if (inputs.cameraValue != 0.0f)
    {
        result.variant |= kMobileVariantRGBShift;
        result.rgbShift = inputs.cameraValue * kReducedShiftPerUnit;
    }
    return result;
}
