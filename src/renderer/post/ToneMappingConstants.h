#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "renderer/post/TonemapParams.h"

struct ScenePostParameters;

// The constant registers the chain's passes upload, computed from the scene
// parameters and the frame's sizes. Pure, so the layouts are checked without
// a device. "texel" is the device's texel-centre offset everywhere a pass
// shifts its coordinates by half a texel.

// What tone mapping reads besides the scene's post parameters.
struct ToneMapFrame
{
    // The viewport (W x H) and the reduced size (rw x rh).
    float width = 1.0f;
    float height = 1.0f;
    float reducedWidth = 1.0f;
    float reducedHeight = 1.0f;
    float texel = 0.0f;
    // The colour multiplier c ("No blur color correction", or white when the
    // zoom blur follows).
    Vector colour{1.0f, 1.0f, 1.0f, 1.0f};
    bool lowSpec = false;
    Matrix clipToWorld = Matrix::ONE;
    Vector cameraPosition{1.0f, 1.0f, 1.0f, 1.0f};
    // The layer clouds: the scene data's layer-cloud matrix, its drift
    // offset, height and colour.
    Matrix layerCloudMatrix = Matrix::ONE;
    Vector layerCloudOffset{};
    float layerCloudHeight = 0.0f;
    Vector layerCloudColour{};
};

struct ToneMapConstants
{
    static constexpr u32 kPixelRegisters = 14;
    static constexpr u32 kVertexRegisters = 18;
    // Where "Param 1".."Param 4" sit on each side.
    static constexpr u32 kPixelCustomFirst = 10;
    static constexpr u32 kVertexCustomFirst = 14;
    Vector pixel[kPixelRegisters];
    Vector vertex[kVertexRegisters];
    // The vignette scale E (0 when start and end meet), as the delegate
    // hears it.
    float vignetteScale = 0.0f;
};

// Two values closer than this make a falloff (vignette, exclusion colour)
// a constant: scale 0, offset 1.
constexpr float kFalloffMinimumSpan = 0.001f;

// Scale 1 / (end - start) and offset -start x scale, or (0, 1) when the two
// are within kFalloffMinimumSpan of each other.
void ComputeFalloff(float start, float end, float& scale, float& offset);

// Tone mapping's 14 pixel and 18 vertex registers. The custom vectors are
// taken from `vertexCustom` and `pixelCustom` (the delegate's copies).
void ComputeToneMapConstants(const ScenePostParameters& post, const ToneMapFrame& frame,
                             const TonemapParams& vertexCustom, const TonemapParams& pixelCustom,
                             ToneMapConstants& out);

// The glow source: vertex (1, 1, texel / w, texel / h), (1 / w, 1 / h,
// -1 / w, 1 / h) over the render size; pixel (threshold, exposure, 0, 0).
struct GlowSourceConstants
{
    Vector vertex[2];
    Vector pixel[1];
};
void ComputeGlowSourceConstants(const ScenePostParameters& post, float renderWidth, float renderHeight,
                                float texel, GlowSourceConstants& out);

// FXAA: vertex (1, 1, texel / W, texel / H); seven pixel registers over the
// render size rw x rh.
struct FXAAConstants
{
    Vector vertex[1];
    Vector pixel[7];
};
void ComputeFXAAConstants(const ScenePostParameters& post, float width, float height, float renderWidth,
                          float renderHeight, float texel, FXAAConstants& out);

// RGB shift by `amount` (the decided table value): vertex (W / bw, H / bh,
// texel / W, texel / H) over the back-buffer size bw x bh; pixel (s / bw,
// s / bh, 0, 0) with s = amount x 2 bh / 1080.
struct RGBShiftConstants
{
    Vector vertex[1];
    Vector pixel[1];
};
void ComputeRGBShiftConstants(float amount, float width, float height, float backBufferWidth,
                              float backBufferHeight, float texel, RGBShiftConstants& out);

// Zoom blur: vertex (W / rw, H / rh, texel / W, texel / H), (strength x
// -0.005, 0, 0, 0); pixel (blurred ratio, source ratio, 0, 0).
struct ZoomBlurConstants
{
    Vector vertex[2];
    Vector pixel[1];
};
void ComputeZoomBlurConstants(const ScenePostParameters& post, float width, float height, float renderWidth,
                              float renderHeight, float texel, ZoomBlurConstants& out);

// The reduced chain's tone mapping: six vertex and five pixel registers;
// `rgbShift` is the decided vertical shift b.
struct ReducedToneMapConstants
{
    Vector vertex[6];
    Vector pixel[5];
};
void ComputeReducedToneMapConstants(const ScenePostParameters& post, float width, float height,
                                    float reducedWidth, float reducedHeight, float texel, float rgbShift,
                                    ReducedToneMapConstants& out);
