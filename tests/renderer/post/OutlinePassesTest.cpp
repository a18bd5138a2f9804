// The outline passes' shaders and constants: every variant the outline
// entries load compiles on the real device from the shipped sources, and
// the pure decisions and constants the passes upload.
#include "rendercore/shaders/ShaderObject.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/post/OutlinePassConstants.h"
#include "renderer/post/PostShaderEntries.h"
#include "renderer/shaders/ResourceShader.h"

#include <gtest/gtest.h>

namespace outlinepassestest
{
// Compiles the outline shader variants on a running renderer and checks the outlinepass helper
// functions by plain arithmetic. Only the variant test uses this fixture, which starts a renderer
// before the test and stops it afterwards; the constant tests are plain tests that start none.
// Those compare the chosen table entries and the uploaded vectors with values worked out by hand,
// mostly through ExpectVector, so a change to a formula in the helpers must be matched here.
class OutlineShadersTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        // A start that recorded a failure must stay a failure, so the skip applies only when
        // nothing has failed yet.
        if (!StartRenderer("vx-outline-shaders", 160, 90) && !HasFailure())
            GTEST_SKIP() << m_skipReason;
    }
    // GoogleTest calls this even after SetUp has skipped, so StopRenderer also runs when the start
    // did not succeed.
    void TearDown() override { StopRenderer(); }
};

TEST_F(OutlineShadersTest, EveryOutlineVariantCompiles)
{
    struct Variant
    {
        const char* family;
        const char* options;
    };
    const Variant variants[] = {
        {"Dilate", ""},
        {"Dilate", "MOBILEVIS"},
        {"PostprocessOutlines", ""},
        {"PostprocessOutlines", "LUM_IN_ALPHA"},
        {"PostprocessOutlines", "LOW_SPEC_MODE"},
        {"PostprocessOutlines", "LOW_SPEC_MODE LUM_IN_ALPHA"},
        {"MobilePostprocessOutlines", ""},
    };
    for (const Variant& v : variants)
    {
        SCOPED_TRACE(testing::Message() << v.family << " '" << v.options << "'");
        Resource* vertex = nullptr;
        Resource* pixel = nullptr;
        // Fatal on purpose: without both resources the casts and the pair below would have nothing
        // to work on. It ends the whole test, so later variants are not tried.
        ASSERT_TRUE(GetShaderManager().GetShader(v.family, v.options, vertex, pixel, true, true, 0));
        ShaderPair pair;
        pair.vertex = static_cast<ResourceShader*>(vertex);
        pair.pixel = static_cast<ResourceShader*>(pixel);
        pair.RefreshObjects();
        EXPECT_TRUE(pair.IsReady()) << m_log.All();
        // The expectation above does not stop the test, so this check keeps a variant that failed
        // from dereferencing its shader objects.
        if (pair.IsReady())
        {
            EXPECT_TRUE(pair.vertexObject->HasDeviceShader());
            EXPECT_TRUE(pair.pixelObject->HasDeviceShader());
        }
        // Reached whether or not the pair became ready, since only non-fatal checks lie between,
        // so each pair built in the loop is released.
        pair.Release();
    }
}

TEST(OutlinePassConstantsTest, EntryChoice)
{
    struct Case
    {
        bool lowEnd, fxaaFollows, lowQuality;
        u32 entry;
    };
    const Case cases[] = {
        {true, false, false, kPostEntryMobileOutlines},
        {true, true, true, kPostEntryMobileOutlines},
        {false, false, true, 14},
        {false, true, true, 14},
        {false, true, false, 12},
        {false, false, false, 11},
    };
    // The rows fix the priority: lowEnd decides first whatever the other two say, then lowQuality
    // gives 14 with or without FXAA, and only when both are off does fxaaFollows choose 12 over
    // 11.
    for (const Case& c : cases)
        EXPECT_EQ(outlinepass::CompositeEntry(c.lowEnd, c.fxaaFollows, c.lowQuality), c.entry)
            << c.lowEnd << c.fxaaFollows << c.lowQuality;
    EXPECT_EQ(outlinepass::DilateEntry(0x1 | 0x4), kPostEntryDilate);
    EXPECT_EQ(outlinepass::DilateEntry(0x10), kPostEntryDilateMobile);
}

TEST(OutlinePassConstantsTest, CompositeSoftness)
{
    struct Case
    {
        float softness;
        float x, y;
    };
    // t = 1 / (4 s + 1): (5 t, 5 s t); a negative softness counts as 0.
    const Case cases[] = {
        {0.5f, 5.0f / 3.0f, 5.0f / 6.0f}, {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {-0.25f, 5.0f, 0.0f}};
    for (const Case& c : cases)
    {
        // For 0.5, t = 1 / 3, giving (5/3, 5/6). The negative row shows why the clamp matters:
        // with -0.25 taken as it is, 4 s + 1 would be 0 and t a division by zero.
        const Vector v = outlinepass::CompositeParameters(c.softness);
        EXPECT_FLOAT_EQ(v.x, c.x) << c.softness;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.softness;
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.w, 0.0f);
    }
}

// The checks are non-fatal, so one call reports each component that differs. An expected 0 leaves
// practically no slack, because the float comparison allows only a few representable steps.
void ExpectVector(const Vector& actual, const Vector& expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what;
}

TEST(OutlinePassConstantsTest, MappingOffsetsAndColours)
{
    // The last two numbers are 0.5 plus the given half-pixel shift over the size: 0.5 + 0.5 / 200
    // = 0.5025 and 0.5 + 0.5 / 100 = 0.505. The negative y scale turns y-up positions into v-down
    // coordinates.
    ExpectVector(outlinepass::PositionToUV(0.5f, 200.0f, 100.0f), Vector(0.5f, -0.5f, 0.5025f, 0.505f),
                 "position to uv");
    // Kernel size 4: k = 2 pixels.
    ExpectVector(outlinepass::DilateSampleOffsets(4.0f, 200.0f, 100.0f), Vector(0.01f, 0.02f, -0.01f, 0.02f),
                 "dilation offsets");
    ExpectVector(outlinepass::CompositeTapOffsets(200.0f, 100.0f), Vector(0.0025f, 0.005f, 0.0025f, -0.005f),
                 "composite taps");

    // Each colour times 0.2 x its own alpha (dilation), or its alpha
    // (low-end composite). Channels of 0 and 1 are the same in linear space.
    PostOutlineParameters parameters;
    parameters.hostile = HDRColor{255, 0, 0, 255, 1.0f};
    // An alpha of 51 is 51 / 255 = 0.2, the one fractional alpha here. It shows that alpha is
    // scaled along with the colour: 0.2 x 0.2 = 0.04 for green, and 0.2 x 0.04 = 0.008 for alpha.
    parameters.friendly = HDRColor{0, 255, 0, 51, 1.0f};
    parameters.neutral = HDRColor{0, 0, 0, 255, 1.0f};
    parameters.hero = HDRColor{255, 255, 255, 0, 1.0f};
    Vector dilate[4];
    outlinepass::DilateColours(parameters, dilate);
    ExpectVector(dilate[0], Vector(0.2f, 0.0f, 0.0f, 0.2f), "hostile");
    ExpectVector(dilate[1], Vector(0.0f, 0.04f, 0.0f, 0.008f), "friendly");
    // Black still carries its alpha through, so the result is not the zero vector that an alpha of
    // 0 gives.
    ExpectVector(dilate[2], Vector(0.0f, 0.0f, 0.0f, 0.2f), "neutral");
    ExpectVector(dilate[3], Vector(0.0f, 0.0f, 0.0f, 0.0f), "hero");
    Vector mobile[3];
    outlinepass::MobileCompositeColours(parameters, mobile);
    ExpectVector(mobile[0], Vector(1.0f, 0.0f, 0.0f, 1.0f), "low-end hostile");
    // Without the factor 0.2, green is 1 x 0.2 and alpha 0.2 x 0.2 = 0.04.
    ExpectVector(mobile[1], Vector(0.0f, 0.2f, 0.0f, 0.04f), "low-end friendly");
    ExpectVector(mobile[2], Vector(0.0f, 0.0f, 0.0f, 1.0f), "low-end neutral");
}
} // namespace outlinepassestest
