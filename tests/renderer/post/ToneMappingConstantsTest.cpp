// The constant registers the chain's passes upload: tone mapping's 14 pixel
// and 18 vertex registers with their falloff rules, the FXAA, RGB shift,
// zoom blur and glow-source registers, and the reduced tone mapping's.
#include "renderer/post/ToneMappingConstants.h"
#include "renderer/SceneParameterValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tonemappingconstantstest
{
// Feeds known scene and frame values to the constant builders and compares the registers with
// values worked out by hand. The fixture sets a baseline, a test overrides some fields, and
// Compute builds the tone mapping registers from whatever the fixture holds at that moment, so an
// override lasts for the later calls of the same test. The other passes have builders of their
// own, called directly with explicit sizes. Comparisons go through ExpectVector, whose tolerance
// is absolute and whose label names the register that failed.
void ExpectVector(const Vector& actual, const Vector& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what << ".x";
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what << ".y";
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what << ".z";
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what << ".w";
}

// GoogleTest constructs a new fixture for each test, so overrides never reach another test.
class ToneMappingConstantsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_post = std::make_unique<ScenePostParameters>();
        ScenePostParameters& post = *m_post;
        post.Exposure = Vector(1.5f, 0.0f, 0.0f, 0.0f);
        post.GlowColor = Vector(0.9f, 0.8f, 0.7f, 1.0f);
        post.NonGlowColor = Vector(1.0f, 0.95f, 0.9f, 1.0f);
        // x and y are the start and end of the falloff and z is the aspect; tests replace the
        // whole vector to change one of them.
        post.Vignette = Vector(0.2f, 0.7f, 0.8f, 0.0f);
        post.ImageLocalContrast = 1.3f;
        post.ImageLocalContrastVariation = 0.4f;
        post.ImageContrast = 1.2f;
        post.ImageSaturation = 0.8f;
        post.LowSpecContrastMultiplier = 0.5f;
        post.LowSpecSaturationMultiplier = 0.25f;
        post.SharpenStrength = 0.3f;
        post.TopColor = Vector(1.0f, 0.5f, 0.25f, 0.5f);
        post.BottomColor = Vector(0.2f, 0.4f, 0.6f, 1.0f);
        post.LowSpecColorCorrection = Vector(0.9f, 0.9f, 1.0f, 1.0f);
        // x holds the index, so registers uploaded in the wrong order fail the comparison.
        for (u32 i = 0; i < 4; ++i)
            post.CustomParams[i] = Vector(static_cast<float>(i), 1.0f, 2.0f, 3.0f);

        m_frame.width = 320.0f;
        m_frame.height = 180.0f;
        // Half the scene size, so a register divided by the wrong size is off by a factor of two.
        m_frame.reducedWidth = 160.0f;
        m_frame.reducedHeight = 90.0f;
        m_frame.colour = Vector(0.5f, 1.0f, 2.0f, 1.0f);
        // m_custom keeps its own copy from here on. A test that changes CustomParams later has to
        // fill it again to keep the two equal.
        for (u32 i = 0; i < 4; ++i)
            m_custom.params[i] = m_post->CustomParams[i];
    }

    // Passes the same custom parameters for both shader sides, so the vertex and the pixel custom
    // registers are expected to match. The result is returned by value, which lets a test hold two
    // results side by side.
    ToneMapConstants Compute()
    {
        ToneMapConstants constants;
        ComputeToneMapConstants(*m_post, m_frame, m_custom, m_custom, constants);
        return constants;
    }

    std::unique_ptr<ScenePostParameters> m_post;
    ToneMapFrame m_frame;
    TonemapParams m_custom;
};

TEST_F(ToneMappingConstantsTest, FalloffsBecomeConstantWhenStartAndEndMeet)
{
    struct FalloffCase
    {
        float start, end, scale, offset;
    };
    // The scale is 1 / (end - start) and the offset is -start * scale: 0.2..0.7 gives 2 and -0.4,
    // and 0.5..0.25 gives -4 and 2. Ends closer than 0.001 give scale 0 and offset 1, a constant
    // 1. The last row, 0.0015 apart, lies just outside that limit and must still be a ramp.
    const FalloffCase cases[] = {
        {0.2f, 0.7f, 2.0f, -0.4f},        {0.3f, 0.3f, 0.0f, 1.0f},
        {0.3f, 0.3009f, 0.0f, 1.0f}, // within 0.001
        {0.5f, 0.25f, -4.0f, 2.0f},  // a falling ramp
        {0.0f, 0.0015f, 666.6667f, 0.0f},
    };
    for (const FalloffCase& falloff : cases)
    {
        // No case expects -1, so an output left unwritten fails.
        float scale = -1.0f;
        float offset = -1.0f;
        ComputeFalloff(falloff.start, falloff.end, scale, offset);
        // The scale gets a wider tolerance than the offset because neighbouring floats near 666
        // are about 0.00006 apart, more than 1e-5.
        EXPECT_NEAR(scale, falloff.scale, 1e-2f) << falloff.start << ".." << falloff.end;
        EXPECT_NEAR(offset, falloff.offset, 1e-5f) << falloff.start << ".." << falloff.end;
    }

    // Through the registers: the vignette in register 1, the exclusion
    // colours' falloffs in register 5.
    m_post->Vignette = Vector(0.4f, 0.4f, 0.8f, 0.0f);
    // Two start and end pairs: 0.1..0.3 gives scale 5 and offset -0.5, and the equal pair 0.6..0.6
    // gives 0 and 1. Register 5 holds both scales first, multiplied by 0.5773672, and then both
    // offsets.
    m_post->ExcludeFalloffs = Vector(0.1f, 0.3f, 0.6f, 0.6f);
    const ToneMapConstants equal = Compute();
    ExpectVector(equal.pixel[1], Vector(0.0f, 1.0f, 0.8f, 1.2f), "vignette, equal ends");
    EXPECT_EQ(equal.vignetteScale, 0.0f);
    ExpectVector(equal.pixel[5], Vector(0.5773672f * 5.0f, 0.0f, -0.5f, 1.0f), "exclusion falloffs");

    m_post->Vignette = Vector(0.2f, 0.7f, 0.8f, 0.0f);
    const ToneMapConstants ramp = Compute();
    // The falloff of 0.2..0.7 has scale 2 and offset -0.4. The register expects -scale / 2 = -1
    // and scale + offset = 1.6, while vignetteScale reports the plain 2. With equal ends the same
    // sums give the 0 and 1 checked above.
    ExpectVector(ramp.pixel[1], Vector(-1.0f, 1.6f, 0.8f, 1.2f), "vignette ramp");
    EXPECT_FLOAT_EQ(ramp.vignetteScale, 2.0f);
}

TEST_F(ToneMappingConstantsTest, PixelRegistersCarryTheGradeInTheirOrder)
{
    m_post->ExcludeColor0 = Vector(0.5f, 1.0f, 0.0f, 0.7f);
    m_post->ExcludeColor1 = Vector(0.25f, 0.0f, 2.0f, 1.0f);
    m_frame.layerCloudColour = Vector(0.1f, 0.2f, 0.3f, 0.4f);
    const ToneMapConstants constants = Compute();
    const Vector* pixel = constants.pixel;
    ExpectVector(pixel[0], m_post->GlowColor, "glow colour");
    // The variation 0.4 is halved to 0.2 and spread around 0.5, giving 0.3 and 0.7.
    ExpectVector(pixel[2], Vector(1.3f, 0.3f, 0.7f, 0.0f), "local contrast");
    // The power 1 / 1.1 applies to x, y and z, taking 0.5 to about 0.533. w passes through
    // unchanged, which is why 0.7 is expected as it was set.
    ExpectVector(pixel[3], Vector(std::pow(0.5f, 1.0f / 1.1f), 1.0f, 0.0f, 0.7f), "exclude colour 0");
    // The 2.0 shows that components above 1 go through the power without being clamped.
    ExpectVector(pixel[4], Vector(std::pow(0.25f, 1.0f / 1.1f), 0.0f, std::pow(2.0f, 1.0f / 1.1f), 1.0f),
                 "exclude colour 1");
    // The sharpen strength is stored negated, and the exposure shares its register in w.
    ExpectVector(pixel[6], Vector(-0.5f / 320.0f, -0.5f / 180.0f, -0.3f, 1.5f), "sharpen and exposure");
    ExpectVector(pixel[7], m_frame.layerCloudColour, "layer cloud colour");
    ExpectVector(pixel[8], m_post->LowSpecColorCorrection, "low-spec tint");
    ExpectVector(pixel[9], m_post->NonGlowColor, "non-glow colour");
    for (u32 i = 0; i < 4; ++i)
        ExpectVector(pixel[10 + i], m_post->CustomParams[i], "custom");

    // The variation is clamped to 0..1 before it is halved.
    m_post->ImageLocalContrastVariation = 1.6f;
    // 1.6 counts as 1, whose half spreads 0.5 to the full 0 and 1.
    ExpectVector(Compute().pixel[2], Vector(1.3f, 0.0f, 1.0f, 0.0f), "variation above 1");
    m_post->ImageLocalContrastVariation = -0.2f;
    // -0.2 counts as 0, so both ends meet at 0.5.
    ExpectVector(Compute().pixel[2], Vector(1.3f, 0.5f, 0.5f, 0.0f), "variation below 0");

    // Low spec scales contrast and saturation by their multipliers.
    m_frame.lowSpec = true;
    const ToneMapConstants lowSpec = Compute();
    // z is the saturation and w the contrast, so these become 0.2 and 0.6.
    EXPECT_FLOAT_EQ(lowSpec.pixel[1].z, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(lowSpec.pixel[1].w, 1.2f * 0.5f);
}

TEST_F(ToneMappingConstantsTest, VertexRegistersPlaceTheScreenAndTheCamera)
{
    m_frame.texel = 0.5f;
    m_frame.clipToWorld.LoadTranslation(1.0f, 2.0f, 3.0f);
    m_frame.cameraPosition = Vector(4.0f, 5.0f, 6.0f, 1.0f);
    m_frame.layerCloudMatrix.LoadScale(0.5f);
    // The 9s must not appear in the result: register 12 takes x and y from here, its z from the
    // height, and 0 for w.
    m_frame.layerCloudOffset = Vector(0.25f, 0.75f, 9.0f, 9.0f);
    m_frame.layerCloudHeight = 12.0f;
    const ToneMapConstants constants = Compute();
    const Vector* vertex = constants.vertex;
    ExpectVector(vertex[0], Vector(1.0f, 1.0f, 0.5f / 320.0f, 0.5f / 180.0f), "scene coordinates");
    // The glow's texel shift is divided by the reduced size, not by the scene size used in
    // register 0.
    ExpectVector(vertex[1], Vector(1.0f, 1.0f, 0.5f / 160.0f, 0.5f / 90.0f), "glow coordinates");
    // With aspect 0.8 the scales are 2 * 0.8 = 1.6 and 2 / 0.8 = 2.5, and each offset is minus
    // half its scale.
    ExpectVector(vertex[2], Vector(1.6f, 2.5f, -0.8f, -1.25f), "vignette placement");
    // The product is taken component by component: (1, 0.5, 0.25, 0.5) times (0.5, 1, 2, 1) is 0.5
    // throughout.
    ExpectVector(vertex[3], Vector(0.5f, 0.5f, 0.5f, 0.5f), "top colour x c");
    ExpectVector(vertex[4], Vector(0.1f, 0.4f, 1.2f, 1.0f), "bottom colour x c");
    for (u32 row = 0; row < 4; ++row)
        ExpectVector(vertex[5 + row], m_frame.clipToWorld[row], "clip to world");
    ExpectVector(vertex[9], m_frame.cameraPosition, "camera position");
    // The layer matrix scales by 0.5, so its inverse scales by 2. Two rows of the inverse are
    // uploaded.
    ExpectVector(vertex[10], Vector(2.0f, 0.0f, 0.0f, 0.0f), "inverse layer cloud row 0");
    ExpectVector(vertex[11], Vector(0.0f, 2.0f, 0.0f, 0.0f), "inverse layer cloud row 1");
    ExpectVector(vertex[12], Vector(0.25f, 0.75f, 12.0f, 0.0f), "layer cloud drift and height");
    ExpectVector(vertex[13], m_frame.colour, "colour multiplier");
    for (u32 i = 0; i < 4; ++i)
        ExpectVector(vertex[14 + i], m_post->CustomParams[i], "custom");

    // On this device the texel offset is 0: no shift at all.
    m_frame.texel = 0.0f;
    ExpectVector(Compute().vertex[0], Vector(1.0f, 1.0f, 0.0f, 0.0f), "no texel shift");
}

TEST_F(ToneMappingConstantsTest, DegenerateInputsGiveFiniteRegisters)
{
    // A vignette aspect of 0 would divide by zero; a layer projection of
    // scale 0 has no inverse.
    m_post->Vignette = Vector(0.2f, 0.7f, 0.0f, 0.0f);
    m_frame.layerCloudMatrix.LoadScale(0.0f);
    // A zero width would make the divisions by the frame size infinite, which the loops below look
    // for in every register.
    m_frame.width = 0.0f;
    const ToneMapConstants constants = Compute();
    ExpectVector(constants.vertex[2], Vector(2.0f, 2.0f, -1.0f, -1.0f), "aspect taken as 1");
    // Without an inverse the register holds the first row of the identity matrix.
    ExpectVector(constants.vertex[10], Vector(1.0f, 0.0f, 0.0f, 0.0f), "no layer projection");
    for (const Vector& value : constants.vertex)
        EXPECT_TRUE(std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
                    std::isfinite(value.w));
    for (const Vector& value : constants.pixel)
        EXPECT_TRUE(std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
                    std::isfinite(value.w));
}

TEST_F(ToneMappingConstantsTest, ThePassesAfterToneMappingScaleToTheirTargets)
{
    m_post->ConsoleFXAASubpixAliasing = 0.5f;
    m_post->FXAASubpixAliasing = 0.75f;
    m_post->FXAAEdgeThreshold = 0.125f;
    m_post->FXAAEdgeThresholdMin = 0.0625f;
    m_post->ConsoleFXAAEdgeThreshold = 0.2f;
    m_post->ConsoleFXAAEdgeThresholdMin = 0.05f;
    FXAAConstants fxaa;
    // The first size divides the texel shift in the vertex register; the second, 640 x 360, sets
    // the pixel distances in the pixel registers.
    ComputeFXAAConstants(*m_post, 320.0f, 180.0f, 640.0f, 360.0f, 0.5f, fxaa);
    const float x = 1.0f / 640.0f;
    const float y = 1.0f / 360.0f;
    ExpectVector(fxaa.vertex[0], Vector(1.0f, 1.0f, 0.5f / 320.0f, 0.5f / 180.0f), "FXAA coordinates");
    // The first four registers are multiples of one pixel of the larger size and the fifth is
    // fixed. The last two carry the subpixel amount, edge threshold and minimum, with the console
    // values kept apart in the final one.
    const Vector fxaaPixel[7] = {
        Vector(x, y, 0.0f, 0.0f),
        Vector(-0.5f * x, -0.5f * y, 0.5f * x, 0.5f * y),
        Vector(-2.0f * x, -2.0f * y, 2.0f * x, 2.0f * y),
        Vector(8.0f * x, 8.0f * y, -4.0f * x, -4.0f * y),
        Vector(1.0f, -1.0f, 0.25f, -0.25f),
        Vector(0.75f, 0.125f, 0.0625f, 0.0f),
        Vector(0.5f, 0.2f, 0.05f, 0.0f),
    };
    for (u32 i = 0; i < 7; ++i)
        ExpectVector(fxaa.pixel[i], fxaaPixel[i], "FXAA pixel register");

    // RGB shift: 0.1 at a back buffer 1080 high is 0.2 pixel heights of
    // 1080; the shift keeps its size in picture heights.
    RGBShiftConstants shift;
    ComputeRGBShiftConstants(0.1f, 1920.0f, 1080.0f, 1920.0f, 1080.0f, 0.0f, shift);
    ExpectVector(shift.vertex[0], Vector(1.0f, 1.0f, 0.0f, 0.0f), "RGB shift coordinates");
    ExpectVector(shift.pixel[0], Vector(0.2f / 1920.0f, 0.2f / 1080.0f, 0.0f, 0.0f), "RGB shift");
    ComputeRGBShiftConstants(0.1f, 320.0f, 180.0f, 640.0f, 360.0f, 0.0f, shift);
    ExpectVector(shift.vertex[0], Vector(0.5f, 0.5f, 0.0f, 0.0f), "RGB shift of a smaller viewport");
    // 0.2 pixels at height 1080 become 0.2 * 360 / 1080 = 0.2 / 3 at height 360. Divided by 360
    // that is the same fraction of the picture's height as 0.2 / 1080.
    ExpectVector(shift.pixel[0], Vector(0.2f / 3.0f / 640.0f, 0.2f / 3.0f / 360.0f, 0.0f, 0.0f), "scaled");

    m_post->ZoomBlurStrength = 4.0f;
    m_post->ZoomBlurBlurredRatio = 0.6f;
    m_post->ZoomBlurSourceRatio = 0.4f;
    ZoomBlurConstants zoom;
    ComputeZoomBlurConstants(*m_post, 320.0f, 180.0f, 320.0f, 180.0f, 0.0f, zoom);
    // The step is -strength / 200, so 4 gives -0.02; the reduced tone mapping's strength of 2
    // gives -0.01.
    ExpectVector(zoom.vertex[1], Vector(-0.02f, 0.0f, 0.0f, 0.0f), "zoom step");
    ExpectVector(zoom.pixel[0], Vector(0.6f, 0.4f, 0.0f, 0.0f), "zoom mix");

    m_post->FogAndGlow = Vector(0.0f, 0.0f, 0.8f, 2.0f);
    GlowSourceConstants glow;
    ComputeGlowSourceConstants(*m_post, 320.0f, 180.0f, 0.0f, glow);
    ExpectVector(glow.vertex[1], Vector(1.0f / 320.0f, 1.0f / 180.0f, -1.0f / 320.0f, 1.0f / 180.0f), "taps");
    // The threshold is z of FogAndGlow, and the exposure is the 1.5 from SetUp.
    ExpectVector(glow.pixel[0], Vector(0.8f, 1.5f, 0.0f, 0.0f), "threshold and exposure");
}

TEST_F(ToneMappingConstantsTest, TheReducedToneMappingBrightensByTheRootOfItsBrightness)
{
    // A perfect square, so both tints are expected at exactly twice their colours.
    m_post->Brightness = 4.0f;
    m_post->SquareContrastFactor = 0.3f;
    m_post->ZoomBlurStrength = 2.0f;
    m_post->ZoomBlurBlurredRatio = 0.7f;
    m_post->ZoomBlurSourceRatio = 0.3f;
    ReducedToneMapConstants constants;
    ComputeReducedToneMapConstants(*m_post, 320.0f, 180.0f, 80.0f, 45.0f, 0.5f, 0.25f, constants);
    // Unlike the full tone mapping, which multiplies them by the frame colour, the gradient
    // colours arrive here unchanged.
    ExpectVector(constants.vertex[0], m_post->TopColor, "top colour as held");
    ExpectVector(constants.vertex[1], m_post->BottomColor, "bottom colour as held");
    ExpectVector(constants.vertex[2], Vector(-0.01f, 0.0f, 0.0f, 0.0f), "zoom step");
    ExpectVector(constants.vertex[3], Vector(1.0f, 1.0f, 0.5f / 320.0f, 0.5f / 180.0f), "scene coordinates");
    // The glow covers 80 / 320 = 0.25 of the width, and the texel shift shrinks with it: 0.5 *
    // 0.25 = 0.125.
    ExpectVector(constants.vertex[4], Vector(0.25f, 0.25f, 0.125f / 320.0f, 0.125f / 180.0f), "glow");
    // x is multiplied by height over width, so the shift spans as many pixels across as down.
    ExpectVector(constants.vertex[5], Vector(0.25f * 180.0f / 320.0f, 0.25f, 0.0f, 0.0f), "RGB shift");
    ExpectVector(constants.pixel[0], m_post->NonGlowColor * 2.0f, "scene tint");
    ExpectVector(constants.pixel[1], m_post->GlowColor * 2.0f, "glow tint");
    ExpectVector(constants.pixel[2], Vector(0.8f, 0.0f, 0.0f, 0.0f), "saturation");
    ExpectVector(constants.pixel[3], Vector(0.3f, 0.3f, 0.3f, 0.0f), "square contrast");
    ExpectVector(constants.pixel[4], Vector(0.7f, 0.3f, 0.0f, 0.0f), "zoom mix");
}
} // namespace tonemappingconstantstest
