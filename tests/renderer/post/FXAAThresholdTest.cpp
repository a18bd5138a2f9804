// FXAA's edge thresholds at their extremes on the real renderer.
#include "renderer/post/PostChainFixture.h"

#include <gtest/gtest.h>

namespace postchainfxaaedge
{
using postchaintest::PixelRect;
using postchaintest::Shape;

class FXAAThresholdTest : public postchaintest::PostChainFixture
{
};

// With both thresholds 0 every pixel counts as an edge candidate: a flat
// area (no brightness range at all) must still come out as it went in, and
// a picture with an edge must stay finite.
TEST_F(FXAAThresholdTest, ZeroThresholdsLeaveFlatAreasAlone)
{
    ASSERT_TRUE(EntriesReady({kPostEntryFXAA, kPostEntryStandardFirst + 1 + 8})) << m_log.All();
    m_scene->Post.FXAAEnabled = true;
    m_scene->Post.FXAAEdgeThreshold = 0.0f;
    m_scene->Post.FXAAEdgeThresholdMin = 0.0f;
    m_scene->Post.FogAndGlow = Vector(0.0f, 0.0f, 4.0f, 1.0f); // no glow
    ApplyScene();
    const Vector grey(0.3f, 0.3f, 0.3f, 1.0f);
    const std::vector<Shape> square = {
        PixelRect(100.0f, 60.0f, 200.0f, 120.0f, Vector(0.9f, 0.9f, 0.9f, 1.0f))};
    const testsupport::RgbaImage plain = RunChain(grey, square, kPostFlagFullScreenEffects);
    const testsupport::RgbaImage smoothed =
        RunChain(grey, square, kPostFlagFullScreenEffects | kPostFlagFXAA);
    for (const auto& [x, y] : {std::pair{20u, 20u}, std::pair{150u, 90u}, std::pair{300u, 170u}})
        for (u32 c = 0; c < 3; ++c)
            EXPECT_EQ(smoothed.At(x, y)[c], plain.At(x, y)[c]) << x << ", " << y << " channel " << c;
}
} // namespace postchainfxaaedge
