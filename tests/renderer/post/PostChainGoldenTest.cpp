// The post-processing chain's pictures at 320 x 180 on the real renderer:
// the glow spreading around a bright square, tone mapping through a sample
// curve with a vignette, and FXAA softening an aliased edge while leaving
// flat areas alone. Each is pinned as a golden picture too.
#include "renderer/post/PostChainFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace postchaintest
{
constexpr u32 kEffects = kPostFlagFullScreenEffects;
constexpr u32 kEffectsAndFXAA = kPostFlagFullScreenEffects | kPostFlagFXAA;
const Vector kDarkGrey(0.05f, 0.05f, 0.05f, 1.0f);
const Vector kBlack(0.0f, 0.0f, 0.0f, 1.0f);

class PostChainGoldenTest : public PostChainFixture
{
};

TEST_F(PostChainGoldenTest, TheGlowSpreadsAroundABrightSquare)
{
    ASSERT_TRUE(EntriesReady({kPostEntryGlowSource, kPostEntryGaussBlur, kPostEntryStandardFirst + 1}))
        << m_log.All();
    m_scene->Post.FogAndGlow = Vector(0.0f, 0.0f, 0.6f, 3.0f); // threshold 0.6, softness 3
    m_scene->Post.GlowColor = Vector(1.0f, 0.8f, 0.5f, 1.0f);
    ApplyScene();
    const std::vector<Shape> square = {
        PixelRect(140.0f, 70.0f, 180.0f, 110.0f, Vector(3.0f, 3.0f, 3.0f, 1.0f))};
    const testsupport::RgbaImage withGlow = RunChain(kDarkGrey, square, kEffects);

    // Beside the square the glow lights the dark ground, more near it than
    // further out; far away the ground is as it was.
    const int far = Brightness(withGlow, 20, 20);
    const int near = Brightness(withGlow, 186, 90);
    const int further = Brightness(withGlow, 196, 90);
    EXPECT_GT(near, far + 60);
    EXPECT_GT(near, further);
    EXPECT_GT(further, far);
    EXPECT_LE(std::abs(Brightness(withGlow, 300, 170) - far), 3) << "both far corners alike";
    // The glow takes its colour: more red than blue beside the square.
    EXPECT_GT(withGlow.At(186, 90)[0], withGlow.At(186, 90)[2] + 10);

    // A threshold above the square's brightness leaves no glow.
    m_scene->Post.FogAndGlow = Vector(0.0f, 0.0f, 1.0f, 3.0f);
    ApplyScene();
    const testsupport::RgbaImage noGlow = RunChain(kDarkGrey, square, kEffects);
    EXPECT_LE(std::abs(Brightness(noGlow, 186, 90) - far), 3);
    testsupport::ExpectMatchesGolden(withGlow, "tests/renderer/goldens/post-chain-glow.png", 2, 40);
}

TEST_F(PostChainGoldenTest, ToneMappingFollowsTheCurveAndDarkensTheCorners)
{
    ASSERT_TRUE(EntriesReady({kPostEntryStandardFirst + 1})) << m_log.All();
    // The sample curve: x / (1 + x) over scene values 0..4, the same on
    // every channel; a vignette from the centre out.
    ScenePostParameters& post = m_scene->Post;
    for (u32 i = 0; i < ScenePostParameters::kToneMappingSamples; ++i)
    {
        const float x = 4.0f * static_cast<float>(i) / 1023.0f;
        const float y = x / (1.0f + x);
        post.ToneMapping[i] = Vector(y, y, y, 0.0f);
    }
    post.Vignette = Vector(0.35f, 0.6f, 1.0f, 0.0f);
    post.FogAndGlow = Vector(0.0f, 0.0f, 4.0f, 1.0f); // no glow
    ApplyScene();

    // Five bars of rising scene brightness, each the full picture's height.
    const float values[5] = {0.25f, 0.5f, 1.0f, 2.0f, 3.0f};
    std::vector<Shape> bars;
    for (int i = 0; i < 5; ++i)
        bars.push_back(PixelRect(64.0f * i, 0.0f, 64.0f * (i + 1), 180.0f,
                                 Vector(values[i], values[i], values[i], 1.0f)));
    const testsupport::RgbaImage picture = RunChain(kBlack, bars, kEffects);

    // Along the middle row the curve rises but flattens: no bar clips to
    // white, and each doubling adds less.
    int previous = -1;
    for (int i = 0; i < 5; ++i)
    {
        const int level = picture.At(u32(64 * i + 32), 90)[1];
        EXPECT_GT(level, previous) << "bar " << i;
        EXPECT_LT(level, 250) << "bar " << i;
        previous = level;
    }
    const int rise1 = picture.At(160, 90)[1] - picture.At(96, 90)[1];
    const int rise2 = picture.At(224, 90)[1] - picture.At(160, 90)[1];
    EXPECT_LT(rise2, rise1);
    // The brightest bar is x / (1 + x) = 0.75 (sRGB 225) at the centre.
    EXPECT_NEAR(picture.At(272, 90)[1], 225, 8);
    // The vignette darkens the brightest bar's corner, not its middle.
    EXPECT_LT(picture.At(316, 2)[1] + 40, picture.At(272, 90)[1]);
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/post-chain-tone-mapping.png", 2, 40);
}

TEST_F(PostChainGoldenTest, FXAASoftensAnAliasedEdgeAndLeavesFlatAreas)
{
    ASSERT_TRUE(EntriesReady({kPostEntryFXAA, kPostEntryStandardFirst + 1 + 8})) << m_log.All();
    m_scene->Post.FXAAEnabled = true;
    m_scene->Post.FogAndGlow = Vector(0.0f, 0.0f, 4.0f, 1.0f); // no glow
    ApplyScene();
    // A shallow white wedge on black: its long edge is a staircase.
    const std::vector<Shape> wedge = {
        PixelTriangle(20.0f, 150.0f, 300.0f, 150.0f, 300.0f, 40.0f, Vector(0.8f, 0.8f, 0.8f, 1.0f))};
    const testsupport::RgbaImage aliased = RunChain(kBlack, wedge, kEffects);
    const testsupport::RgbaImage smoothed = RunChain(kBlack, wedge, kEffectsAndFXAA);

    u32 edgeChanged = 0;
    u32 flatChanged = 0;
    for (u32 y = 0; y < u32(kHeight); ++y)
    {
        for (u32 x = 0; x < u32(kWidth); ++x)
        {
            // Flat: every neighbour within two pixels has the pixel's value.
            bool flat = true;
            for (int dy = -2; dy <= 2 && flat; ++dy)
                for (int dx = -2; dx <= 2 && flat; ++dx)
                {
                    const int nx = std::clamp(int(x) + dx, 0, kWidth - 1);
                    const int ny = std::clamp(int(y) + dy, 0, kHeight - 1);
                    flat = aliased.At(u32(nx), u32(ny))[1] == aliased.At(x, y)[1];
                }
            const bool changed = aliased.At(x, y)[1] != smoothed.At(x, y)[1];
            if (flat)
                flatChanged += changed ? 1 : 0;
            else
                edgeChanged += changed ? 1 : 0;
        }
    }
    EXPECT_EQ(flatChanged, 0u);
    EXPECT_GT(edgeChanged, 150u) << "the slanted edge is about 300 pixels long";
    // On the slanted edge some pixel takes a value between the two sides.
    bool between = false;
    for (u32 x = 100; x < 280 && !between; ++x)
        for (u32 y = 40; y < 150 && !between; ++y)
        {
            const u8 value = smoothed.At(x, y)[1];
            between = aliased.At(x, y)[1] != value && value > 40 && value < 190;
        }
    EXPECT_TRUE(between);
    testsupport::ExpectMatchesGolden(smoothed, "tests/renderer/goldens/post-chain-fxaa.png", 2, 40);
}
} // namespace postchaintest
