// Screen quads, a clip rectangle and a rotated mask drawn by the renderer on
// the real device into a headless 640 x 360 back buffer, compared with
// golden pictures.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "renderer/screen/ScreenClipStack.h"
#include "renderer/screen/ScreenDrawingFixture.h"
#include "renderer/screen/ScreenMaskStack.h"
#include "support/image/Goldens.h"

#include <gtest/gtest.h>

namespace
{
class ScreenDrawingGoldenTest : public ScreenDrawingTest
{
protected:
    void TearDown() override
    {
        if (m_texture != nullptr)
            testsupport::RenderThreadCall([&] { m_texture->Release(); });
        m_texture = nullptr;
        ScreenDrawingTest::TearDown();
    }

    // A 4 x 4 texture of four colours in 2 x 2 blocks, the top-right block
    // half transparent.
    void MakeTexture()
    {
        testsupport::RenderThreadCall make(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.CreateTexture(m_texture, 4, 4, 1, d3d::kFormatA8R8G8B8, false, 0);
                // B, G, R, A per texel.
                const u8 blocks[4][4] = {
                    {40, 40, 230, 255}, {230, 200, 40, 128}, {40, 220, 60, 255}, {240, 240, 240, 255}};
                u8 texels[4 * 4 * 4];
                for (u32 y = 0; y < 4; ++y)
                    for (u32 x = 0; x < 4; ++x)
                        std::memcpy(&texels[(y * 4 + x) * 4], blocks[(y / 2) * 2 + x / 2], 4);
                if (m_texture != nullptr)
                    device.UploadTextureLevel(m_texture, 0, 0, 4, 4, 16, texels);
            });
        ASSERT_NE(m_texture, nullptr);
    }

    RenderingTexture* m_texture = nullptr;
};

// Point sampling, clamped both ways.
constexpr u32 kPointClamp = 3;

TEST_F(ScreenDrawingGoldenTest, ColouredAndTexturedQuadsInSeveralBlendModesAndKinds)
{
    MakeTexture();
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            VornexRenderer& r = Renderer();
            ScreenQuadBatch& batch = r.GetQuadBatch(0);
            const Vector2 unit{1.0f, 1.0f};
            const Vector2 origin{0.0f, 0.0f};
            // A grey floor under the blended quads.
            r._SetQuadBatchState(batch, 0, VornexRenderer::kUIKindColour, nullptr, 0, nullptr, 0);
            r._AddQuad(batch, PixelRect(320, 270, 600, 150), Vector(0.3f, 0.3f, 0.3f, 1.0f), false, unit,
                       origin);
            // Opaque, corner colours, flipped.
            const Vector corners[4] = {Vector(1, 0, 0, 1), Vector(0, 1, 0, 1), Vector(0, 0, 1, 1),
                                       Vector(1, 1, 1, 1)};
            r._AddQuadCornerColours(batch, PixelRect(90, 90, 140, 120), corners, false, unit, origin);
            // Mirrored by its transform and flipped back: drawn, mirrored.
            r._AddQuadCornerColours(batch, PixelRect(250, 90, -140, 120), corners, true, unit, origin);
            // Alpha blending and additive over the floor.
            r._SetQuadBatchState(batch, 1, VornexRenderer::kUIKindColour, nullptr, 0, nullptr, 0);
            r._AddQuad(batch, PixelRect(110, 270, 160, 100, 15.0f), Vector(1.0f, 0.8f, 0.0f, 0.5f), false,
                       unit, origin);
            r._SetQuadBatchState(batch, 2, VornexRenderer::kUIKindColour, nullptr, 0, nullptr, 0);
            r._AddQuad(batch, PixelRect(290, 270, 160, 100), Vector(0.0f, 0.0f, 0.6f, 1.0f), false, unit,
                       origin);
            // The texture, opaque and alpha-blended and tinted, whole and a
            // quarter of it through the texture origin.
            r._SetQuadBatchState(batch, 0, VornexRenderer::kUIKindTextured, m_texture, kPointClamp, nullptr,
                                 0);
            r._AddQuad(batch, PixelRect(420, 90, 120, 120), Vector(1, 1, 1, 1), false, unit, origin);
            r._SetQuadBatchState(batch, 1, VornexRenderer::kUIKindTextured, m_texture, kPointClamp, nullptr,
                                 0);
            r._AddQuad(batch, PixelRect(560, 90, 120, 120), Vector(1.0f, 0.6f, 0.6f, 1.0f), false,
                       Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.0f});
            r._AddQuad(batch, PixelRect(500, 270, -160, 100, -10.0f), Vector(1, 1, 1, 0.7f), true, unit,
                       origin);
            // Flipped without a mirroring transform: a back face, not drawn.
            r._AddQuad(batch, PixelRect(600, 330, 60, 40), Vector(1, 1, 1, 1), true, unit, origin);
            // The stencil-only kind changes no pixel.
            r._SetQuadBatchState(batch, 0, VornexRenderer::kUIKindStencilOnly, nullptr, 0, nullptr, 0);
            r._AddQuad(batch, PixelRect(320, 180, 640, 360), Vector(1, 1, 1, 1), false, unit, origin);
            r._FlushAllQuadBatches();
            EXPECT_EQ(r.GetDevice().GetSkippedDraws(), 0u);
        },
        &picture);
    EXPECT_EQ(m_recorder.Draws.size(), 6u);
    // Front faces are drawn, the back face is not.
    EXPECT_GT(picture.At(90, 90)[0] + picture.At(90, 90)[1], 100);
    EXPECT_GT(picture.At(250, 90)[0] + picture.At(250, 90)[1], 100);
    EXPECT_EQ(picture.At(615, 345)[0], 0);
    EXPECT_EQ(picture.At(5, 5)[0], 0);
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/screen-quads.png", 2, 40);
}

// A clip rectangle cuts a row of quads; a mask turned by 30 degrees cuts the
// quads drawn inside it; after both pops a quad draws unclipped.
TEST_F(ScreenDrawingGoldenTest, OneClipRectangleAndOneRotatedMask)
{
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            VornexRenderer& r = Renderer();
            ScreenQuadBatch& batch = r.GetQuadBatch(1);
            const Vector2 unit{1.0f, 1.0f};
            const Vector2 origin{0.0f, 0.0f};
            r._SetQuadBatchState(batch, 0, VornexRenderer::kUIKindColour, nullptr, 0, nullptr, 0);

            GetScreenClipStack().Push(PixelPlacement(40, 40), Vector(240, 120, 0, 0));
            r._AddQuad(batch, PixelRect(160, 100, 300, 200), Vector(0.9f, 0.5f, 0.1f, 1), false, unit,
                       origin);
            GetScreenClipStack().Pop();

            GetScreenMaskStack().Push(PixelPlacement(460, 40, 30.0f), Vector(160, 120, 0, 0));
            r._AddQuad(batch, PixelRect(460, 150, 300, 260), Vector(0.2f, 0.6f, 1.0f, 1), false, unit,
                       origin);
            GetScreenMaskStack().Pop();

            r._AddQuad(batch, PixelRect(320, 320, 600, 30), Vector(0.8f, 0.8f, 0.8f, 1), false, unit, origin);
            r._FlushAllQuadBatches();
        },
        &picture);
    // Inside and outside the clip rectangle.
    EXPECT_GT(picture.At(100, 100)[0], 100);
    EXPECT_EQ(picture.At(30, 100)[0], 0);
    EXPECT_EQ(picture.At(160, 190)[0], 0);
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/screen-clip-and-mask.png", 2, 40);
}
} // namespace
