// Tone mapping lays the overlay a renderer delegate binds on stage 6 (a
// reduced-size target drawn over transparent black) over the scene colour
// before the tone curve, on the real renderer at 320 x 180: where the
// overlay is opaque the picture is what the scene would show painted in its
// colour, where it half covers the scene the two mix by its coverage, and
// where it is transparent the picture is exactly the one without it, with
// the full-screen effects and without them.
#include "rendercore/RenderingTarget.h"
#include "renderer/RendererDelegate.h"
#include "renderer/post/PostChainFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace postchaintest
{
namespace
{
constexpr u32 kOverlayStage = 6;
constexpr u32 kOverlaySamplerMode = 7;
const Vector kGround(0.3f, 0.3f, 0.3f, 1.0f);
const Vector kTransparent(0.0f, 0.0f, 0.0f, 0.0f);

// An opaque block and a block at half coverage (premultiplied, as blending
// over transparent black leaves it), in pixels of the picture.
constexpr float kOpaqueBox[4] = {40.0f, 40.0f, 120.0f, 140.0f};
constexpr float kHalfBox[4] = {200.0f, 40.0f, 280.0f, 140.0f};
const Vector kOpaqueColour(0.9f, 0.25f, 0.1f, 1.0f);
const Vector kHalfColour(0.05f, 0.15f, 0.4f, 0.5f);
// What the scene itself would hold there: the colour, or half the ground
// under the premultiplied half.
const Vector kHalfOverGround(0.2f, 0.3f, 0.55f, 1.0f);

// Binds the test's overlay in tone mapping's hook, as the game's delegate
// binds its own.
class OverlayOfferingDelegate final : public RendererDelegate
{
public:
    void AdjustTonemapParams(TonemapParams* vertexSide, TonemapParams* pixelSide,
                             float vignetteScale) override
    {
        (void)vertexSide;
        (void)pixelSide;
        (void)vignetteScale;
        if (RenderingTarget* target = overlay.load())
            GetVornexRenderer().GetDevice().SetTexture(kOverlayStage, target->GetTexture(),
                                                       kOverlaySamplerMode);
    }
    std::atomic<RenderingTarget*> overlay{nullptr};
};

Shape Box(const float (&box)[4], const Vector& colour)
{
    return PixelRect(box[0], box[1], box[2], box[3], colour);
}

// Inside the box by `margin` pixels (or outside it by -margin).
bool Inside(const float (&box)[4], u32 x, u32 y, float margin)
{
    const float px = float(x) + 0.5f;
    const float py = float(y) + 0.5f;
    return px > box[0] + margin && px < box[2] - margin && py > box[1] + margin && py < box[3] - margin;
}

int LargestChannelDifference(const testsupport::RgbaImage& a, const testsupport::RgbaImage& b, u32 x, u32 y)
{
    int largest = 0;
    for (int c = 0; c < 3; ++c)
        largest = std::max(largest, std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c])));
    return largest;
}
} // namespace

class ToneMappingOverlayTest : public PostChainFixture
{
protected:
    void SetUp() override
    {
        PostChainFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OnRenderThread(
            [&]
            {
                m_target = Renderer().GetDevice().CreateRenderTarget(d3d::kFormatA8R8G8B8, false,
                                                                     RenderingDeviceBase::kTargetReducedSize);
            });
        ASSERT_NE(m_target, nullptr);
        Renderer().SetRendererDelegate(&m_delegate);
        // No glow: the overlay is not a glow source, the painted scene is.
        m_scene->Post.FogAndGlow = Vector(0.0f, 0.0f, 4.0f, 1.0f);
        // An exposure that shows whether the overlay went through the curve.
        m_scene->Post.Exposure.x = 1.8f;
        ApplyScene();
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            Renderer().SetRendererDelegate(nullptr);
            OnRenderThread(
                [&]
                {
                    if (m_target != nullptr)
                        m_target->Release();
                    m_target = nullptr;
                });
        }
        PostChainFixture::TearDown();
    }

    // The overlay's shapes are drawn into its target each frame, cleared to
    // transparent black first; the delegate offers it only with `offered`.
    testsupport::RgbaImage RunWithOverlay(const std::vector<Shape>& scene, u32 flags, bool offered)
    {
        m_delegate.overlay = offered ? m_target : nullptr;
        return RunChain(kGround, scene, flags);
    }

    void BeforeScene() override
    {
        const float clear[4] = {kTransparent.x, kTransparent.y, kTransparent.z, kTransparent.w};
        Renderer().GetDevice().BeginRenderTarget(m_target, nullptr, true, clear, 0, false, 1.0f);
        DrawShapes({Box(kOpaqueBox, kOpaqueColour), Box(kHalfBox, kHalfColour)});
    }

    OverlayOfferingDelegate m_delegate;
    RenderingTarget* m_target = nullptr;
};

TEST_F(ToneMappingOverlayTest, TheOverlayCoversTheSceneByItsCoverageAndLeavesTheRestAsItWas)
{
    ASSERT_TRUE(EntriesReady({kPostEntryStandardFirst, kPostEntryStandardFirst + 1})) << m_log.All();
    const std::vector<Shape> painted = {Box(kOpaqueBox, kOpaqueColour), Box(kHalfBox, kHalfOverGround)};
    for (u32 flags : {u32(kPostFlagFullScreenEffects), 0u})
    {
        SCOPED_TRACE(flags != 0 ? "with the full-screen effects" : "without them");
        const testsupport::RgbaImage without = RunWithOverlay({}, flags, false);
        const testsupport::RgbaImage with = RunWithOverlay({}, flags, true);
        const testsupport::RgbaImage reference = RunWithOverlay(painted, flags, false);

        u32 covered = 0;
        u32 differing = 0;
        int worstCovered = 0;
        for (u32 y = 0; y < u32(kHeight); ++y)
        {
            for (u32 x = 0; x < u32(kWidth); ++x)
            {
                // The reduced target's texels blur its edges by a pixel.
                if (Inside(kOpaqueBox, x, y, 3.0f) || Inside(kHalfBox, x, y, 3.0f))
                {
                    ++covered;
                    worstCovered = std::max(worstCovered, LargestChannelDifference(with, reference, x, y));
                    differing += LargestChannelDifference(without, reference, x, y) > 20 ? 1 : 0;
                }
                else if (!Inside(kOpaqueBox, x, y, -3.0f) && !Inside(kHalfBox, x, y, -3.0f))
                {
                    ASSERT_EQ(LargestChannelDifference(with, without, x, y), 0)
                        << "a transparent overlay texel changed the picture at " << x << ", " << y;
                }
            }
        }
        ASSERT_GT(covered, 10000u);
        EXPECT_EQ(differing, covered) << "the overlay's colours stand apart from the ground";
        // Eight-bit overlay texels against the scene's own colour.
        EXPECT_LE(worstCovered, 3);
    }
}
} // namespace postchaintest
