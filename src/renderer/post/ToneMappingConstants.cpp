// The constant registers of the chain's passes.
#include "renderer/post/ToneMappingConstants.h"

#include "renderer/SceneParameterValues.h"

#include <algorithm>
#include <cmath>

namespace
{
// 1 / sqrt(3): a colour distance over the unit cube's diagonal becomes 0..1.
constexpr float kColourDistanceScale = 0.5773672f;
// Exclusion colours are compared in a slightly compressed space.
constexpr float kExcludeColourPower = 0.9090909f;
// The sharpen taps sit half a texel off the pixel on both axes, so one
// filtered fetch averages four texels. A sampling distance, not a
// texel-centre correction.
constexpr float kSharpenTapOffset = 0.5f;
// A vignette aspect this close to 0 would divide by zero: it is taken as 1.
constexpr float kSmallestVignetteAspect = 0.0001f;
constexpr float kZoomStrengthScale = -0.005f;
// Reference picture height of the RGB shift amount.
constexpr float kRGBShiftReferenceHeight = 1080.0f;
// The reduced chain samples its glow a quarter texel off.
constexpr float kReducedGlowTexelShare = 0.25f;

// An unset size of 0 yields a zero offset or scale in the registers instead of infinity. The test
// is for exact zero, so a tiny value still gives a huge inverse.
float SafeInverse(float value)
{
    return value != 0.0f ? 1.0f / value : 0.0f;
}

Vector ExcludeColour(const Vector& colour)
{
    // A negative base with a fractional exponent makes std::pow return NaN. The guard sends
    // negative channels, and NaN itself, to 0; w passes through unchanged.
    auto power = [](float value) { return value > 0.0f ? std::pow(value, kExcludeColourPower) : 0.0f; };
    return Vector(power(colour.x), power(colour.y), power(colour.z), colour.w);
}

// Packs a coordinate transform: xy is the scale, and zw is the shift of texel pixels expressed as
// a fraction of the given size.
Vector UVOffset(float scaleX, float scaleY, float texel, float width, float height)
{
    return Vector(scaleX, scaleY, texel * SafeInverse(width), texel * SafeInverse(height));
}
} // namespace

void ComputeFalloff(float start, float end, float& scale, float& offset)
{
    // The test includes the minimum span itself and guards the division below. With scale 0 and
    // offset 1 the falloff is 1 for any input.
    if (std::fabs(end - start) <= kFalloffMinimumSpan)
    {
        scale = 0.0f;
        offset = 1.0f;
        return;
    }
    // The result maps start to 0 and end to 1: start 0.2 and end 0.7 give scale 2 and offset -0.4.
    // An end below start is accepted and gives a negative scale, so the ramp runs the other way.
    // Nothing is clamped here.
    scale = 1.0f / (end - start);
    offset = -start * scale;
}

void ComputeToneMapConstants(const ScenePostParameters& post, const ToneMapFrame& frame,
                             const TonemapParams& vertexCustom, const TonemapParams& pixelCustom,
                             ToneMapConstants& out)
{
    float vignetteScale = 0.0f;
    float vignetteOffset = 1.0f;
    ComputeFalloff(post.Vignette.x, post.Vignette.y, vignetteScale, vignetteOffset);
    float excludeScale0 = 0.0f;
    float excludeOffset0 = 1.0f;
    ComputeFalloff(post.ExcludeFalloffs.x, post.ExcludeFalloffs.y, excludeScale0, excludeOffset0);
    float excludeScale1 = 0.0f;
    float excludeOffset1 = 1.0f;
    ComputeFalloff(post.ExcludeFalloffs.z, post.ExcludeFalloffs.w, excludeScale1, excludeOffset1);
    // After clamping and halving, variation lies in 0 to 0.5, so the pair 0.5 - variation and 0.5
    // + variation in pixel[2] stays ordered and within 0 to 1. A setting of 0.4 gives 0.3 and 0.7.
    const float variation = std::clamp(post.ImageLocalContrastVariation, 0.0f, 1.0f) * 0.5f;
    float contrast = post.ImageContrast;
    float saturation = post.ImageSaturation;
    // The low-spec multipliers work on local copies, so the scene's parameters stay as they were
    // for the other passes.
    if (frame.lowSpec)
    {
        contrast *= post.LowSpecContrastMultiplier;
        saturation *= post.LowSpecSaturationMultiplier;
    }
    out.vignetteScale = vignetteScale;

    Vector* pixel = out.pixel;
    pixel[0] = post.GlowColor;
    // Applied to a value x as x * first + second, this equals offset + scale * (1 - x / 2). With
    // scale 2 and offset -0.4 the pair is (-1, 1.6). When the falloff is degenerate it becomes (0,
    // 1), a constant.
    pixel[1] = Vector(-0.5f * vignetteScale, vignetteOffset + vignetteScale, saturation, contrast);
    pixel[2] = Vector(post.ImageLocalContrast, 0.5f - variation, 0.5f + variation, 0.0f);
    pixel[3] = ExcludeColour(post.ExcludeColor0);
    pixel[4] = ExcludeColour(post.ExcludeColor1);
    // The distance normalisation is folded into the two scales, so a raw colour distance can be
    // multiplied directly. The offsets belong to the already normalised distance and must stay
    // unscaled.
    pixel[5] = Vector(kColourDistanceScale * excludeScale0, kColourDistanceScale * excludeScale1,
                      excludeOffset0, excludeOffset1);
    // Both offsets and the sharpen strength are stored negated, so a sign changed here has to
    // change in the shader as well.
    pixel[6] = Vector(-kSharpenTapOffset * SafeInverse(frame.width),
                      -kSharpenTapOffset * SafeInverse(frame.height), -post.SharpenStrength, post.Exposure.x);
    pixel[7] = frame.layerCloudColour;
    pixel[8] = post.LowSpecColorCorrection;
    pixel[9] = post.NonGlowColor;
    for (u32 i = 0; i < 4; ++i)
        pixel[ToneMapConstants::kPixelCustomFirst + i] = pixelCustom.params[i];

    // The magnitude is tested, so a negative aspect of normal size is kept. The replacement must
    // come before vertex[2], which divides by aspect twice.
    float aspect = post.Vignette.z;
    if (std::fabs(aspect) < kSmallestVignetteAspect)
        aspect = 1.0f;
    // A degenerate layer projection (scale 0) has no inverse: no layer.
    Matrix inverseLayerCloud = Matrix::ONE;
    // The finite test is needed as well as the zero test, because NaN compares unequal to 0 and
    // would reach the inversion. In the rejected cases the identity matrix is uploaded.
    const float determinant = frame.layerCloudMatrix.Det();
    if (std::isfinite(determinant) && determinant != 0.0f)
        inverseLayerCloud.Inverse(frame.layerCloudMatrix);

    Vector* vertex = out.vertex;
    vertex[0] = UVOffset(1.0f, 1.0f, frame.texel, frame.width, frame.height);
    vertex[1] = UVOffset(1.0f, 1.0f, frame.texel, frame.reducedWidth, frame.reducedHeight);
    // Read as scale xy and offset zw, this takes 0..1 coordinates to -aspect..aspect across and
    // -1/aspect..1/aspect down. An aspect of 2 gives (4, 1, -2, -0.5), so u spans -2 to 2 and v
    // spans -0.5 to 0.5.
    vertex[2] = Vector(2.0f * aspect, 2.0f / aspect, -aspect, -1.0f / aspect);
    vertex[3] = Vector::Mul4(post.TopColor, frame.colour);
    vertex[4] = Vector::Mul4(post.BottomColor, frame.colour);
    for (u32 row = 0; row < 4; ++row)
        vertex[5 + row] = frame.clipToWorld[row];
    vertex[9] = frame.cameraPosition;
    // Two rows of the inverse are uploaded; rows 2 and 3 are dropped.
    vertex[10] = inverseLayerCloud[0];
    vertex[11] = inverseLayerCloud[1];
    vertex[12] = Vector(frame.layerCloudOffset.x, frame.layerCloudOffset.y, frame.layerCloudHeight, 0.0f);
    vertex[13] = frame.colour;
    for (u32 i = 0; i < 4; ++i)
        vertex[ToneMapConstants::kVertexCustomFirst + i] = vertexCustom.params[i];
}

void ComputeGlowSourceConstants(const ScenePostParameters& post, float renderWidth, float renderHeight,
                                float texel, GlowSourceConstants& out)
{
    const float x = SafeInverse(renderWidth);
    const float y = SafeInverse(renderHeight);
    out.vertex[0] = Vector(1.0f, 1.0f, texel * x, texel * y);
    // The y step is positive in both pairs, so these are two different diagonals one render texel
    // long, not a step and its opposite.
    out.vertex[1] = Vector(x, y, -x, y);
    out.pixel[0] = Vector(post.FogAndGlow.z, post.Exposure.x, 0.0f, 0.0f);
}

void ComputeFXAAConstants(const ScenePostParameters& post, float width, float height, float renderWidth,
                          float renderHeight, float texel, FXAAConstants& out)
{
    // Steps between neighbouring pixels are measured in the render size, while the coordinate
    // shift in vertex[0] uses width and height. The two sizes may differ, so they must not be
    // swapped.
    const float x = SafeInverse(renderWidth);
    const float y = SafeInverse(renderHeight);
    const float n = post.ConsoleFXAASubpixAliasing;
    out.vertex[0] = UVOffset(1.0f, 1.0f, texel, width, height);
    out.pixel[0] = Vector(x, y, 0.0f, 0.0f);
    // Registers 1 to 3 hold offsets of n, 2, 8 and 4 texels. For a render width of 1000 and n =
    // 0.5, their x components are -0.0005, -0.002 and 0.008.
    out.pixel[1] = Vector(-n * x, -n * y, n * x, n * y);
    out.pixel[2] = Vector(-2.0f * x, -2.0f * y, 2.0f * x, 2.0f * y);
    out.pixel[3] = Vector(8.0f * x, 8.0f * y, -4.0f * x, -4.0f * y);
    out.pixel[4] = Vector(1.0f, -1.0f, 0.25f, -0.25f);
    out.pixel[5] = Vector(post.FXAASubpixAliasing, post.FXAAEdgeThreshold, post.FXAAEdgeThresholdMin, 0.0f);
    out.pixel[6] = Vector(n, post.ConsoleFXAAEdgeThreshold, post.ConsoleFXAAEdgeThresholdMin, 0.0f);
}

void ComputeRGBShiftConstants(float amount, float width, float height, float backBufferWidth,
                              float backBufferHeight, float texel, RGBShiftConstants& out)
{
    // The shift is in back-buffer pixels and grows with the height: amount 1 is 2 pixels at 1080
    // lines and 4 at 2160. Dividing by each dimension below keeps the pixel distance equal on both
    // axes.
    const float shift = amount * 2.0f * backBufferHeight / kRGBShiftReferenceHeight;
    out.vertex[0] = UVOffset(width * SafeInverse(backBufferWidth), height * SafeInverse(backBufferHeight),
                             texel, width, height);
    out.pixel[0] =
        Vector(shift * SafeInverse(backBufferWidth), shift * SafeInverse(backBufferHeight), 0.0f, 0.0f);
}

void ComputeZoomBlurConstants(const ScenePostParameters& post, float width, float height, float renderWidth,
                              float renderHeight, float texel, ZoomBlurConstants& out)
{
    // The scale is the part of the render target that the viewport covers: a width of 960 in a
    // 1920 target gives 0.5.
    out.vertex[0] =
        UVOffset(width * SafeInverse(renderWidth), height * SafeInverse(renderHeight), texel, width, height);
    out.vertex[1] = Vector(post.ZoomBlurStrength * kZoomStrengthScale, 0.0f, 0.0f, 0.0f);
    out.pixel[0] = Vector(post.ZoomBlurBlurredRatio, post.ZoomBlurSourceRatio, 0.0f, 0.0f);
}

void ComputeReducedToneMapConstants(const ScenePostParameters& post, float width, float height,
                                    float reducedWidth, float reducedHeight, float texel, float rgbShift,
                                    ReducedToneMapConstants& out)
{
    const float x = SafeInverse(width);
    const float y = SafeInverse(height);
    out.vertex[0] = post.TopColor;
    out.vertex[1] = post.BottomColor;
    out.vertex[2] = Vector(post.ZoomBlurStrength * kZoomStrengthScale, 0.0f, 0.0f, 0.0f);
    out.vertex[3] = Vector(1.0f, 1.0f, texel * x, texel * y);
    // The glow's scale is the reduced size over the full size, for example 480 / 1920 = 0.25. Its
    // shift is measured in texels of the full size, not the reduced one.
    out.vertex[4] = Vector(reducedWidth * x, reducedHeight * y, kReducedGlowTexelShare * texel * x,
                           kReducedGlowTexelShare * texel * y);
    // The shift b is a fraction of the height. Multiplying by height / width gives the same
    // distance in pixels across: 0.01 at 1920 x 1080 becomes 0.005625.
    out.vertex[5] = Vector(rgbShift * height * x, rgbShift, 0.0f, 0.0f);

    // Negative brightness is raised to 0 first, since its square root would be NaN. The root
    // scales both the glow and non-glow colours, so brightness 4 doubles each.
    const float brightness = std::sqrt(std::max(post.Brightness, 0.0f));
    const float square = post.SquareContrastFactor;
    out.pixel[0] = post.NonGlowColor * brightness;
    out.pixel[1] = post.GlowColor * brightness;
    out.pixel[2] = Vector(post.ImageSaturation, 0.0f, 0.0f, 0.0f);
    out.pixel[3] = Vector(square, square, square, 0.0f);
    out.pixel[4] = Vector(post.ZoomBlurBlurredRatio, post.ZoomBlurSourceRatio, 0.0f, 0.0f);
}
