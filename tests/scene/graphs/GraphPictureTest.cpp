// The patrol graph of the Shelter scene (its four flags where the scene puts
// them, the bend through one control point, the template's width, mapping
// size and alpha blending) drawn by the real renderer with the shipped
// "Graph" shaders into the scene colour at 256 x 256, arrows included, and
// pinned as a golden picture.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "scene/graphs/GraphRendererScene.h"
#include "support/image/Goldens.h"

#include <cmath>
#include <vector>

namespace graphpicture
{
using namespace graphrender;

constexpr i32 kSize = 256;
// The scene-colour phase that clears colour, depth and stencil.
constexpr u32 kSceneColourPhase = 2;
constexpr float kClear[4] = {0.05f, 0.08f, 0.12f, 1.0f};
// Half-transparent orange: the ribbons show the clear colour through them,
// the arrows (never blended) do not.
const Vector kPassColour(1.0f, 0.55f, 0.1f, 0.6f);

// Render thread: the scene colour as bytes (channels clamped to 0..1).
testsupport::RgbaImage ReadSceneColour()
{
    testsupport::RgbaImage picture(kSize, kSize);
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    const RenderingTexture* texture = device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetSceneColour);
    if (texture == nullptr)
        return picture;
    std::vector<float> texels(static_cast<size_t>(kSize) * kSize * 4);
    glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, texture->GetGlTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (size_t i = 0; i < static_cast<size_t>(kSize) * kSize; ++i)
        for (int c = 0; c < 3; ++c)
            picture.pixels[i * 4 + c] =
                static_cast<u8>(std::lround(std::fmin(std::fmax(texels[i * 4 + c], 0.0f), 1.0f) * 255.0f));
    return picture;
}

u8 Byte(float value)
{
    return static_cast<u8>(std::lround(value * 255.0f));
}

class GraphPicture : public GraphRendererScene
{
protected:
    void SetUp() override
    {
        // Graph/PatrolGraph's settings.
        if (!StartScene("vx-graph-picture", kSize, kSize, "0.5", "4", "1"))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
        }
    }
};

TEST_F(GraphPicture, ThePatrolGraph)
{
    FlagEntity* first = AddFlag(3.0f, 1.0f);
    FlagEntity* second = AddFlag(7.0f, 1.0f);
    FlagEntity* third = AddFlag(7.0f, 6.0f);
    FlagEntity* fourth = AddFlag(3.0f, 6.0f);
    m_graph->ConnectFlags(first, second);
    m_graph->ConnectFlags(second, first);
    m_graph->ConnectFlags(second, third);
    m_graph->ConnectFlags(third, fourth);
    m_graph->ConnectFlags(fourth, first);
    FlagEntityConnection* bend = second->FindConnectionTo(third);
    ASSERT_NE(bend, nullptr);
    FlagEntityConnectionControlPoint point;
    point.m_position = Vector3{8.5f, 0.0f, 3.5f};
    bend->m_controlPoints.Add(point);
    m_graph->RequestRebuild();
    m_graph->Animate();
    Renderer().FlushTasks(true);
    auto* context = static_cast<GraphEntityRenderingContext*>(m_graph->GetRenderingContext());
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->GetGeometry(), nullptr);
    ASSERT_EQ(context->GetGeometry()->GetLines().Size(), 3);
    ASSERT_EQ(context->GetGeometry()->GetCurves().Size(), 2);
    ASSERT_EQ(context->GetGeometry()->GetArrows().Size(), 5);

    Matrix view;
    view.LoadLookAtLH(Vector(5.5f, 8.0f, -2.5f, 1.0f), Vector(5.5f, 0.0f, 3.5f, 1.0f),
                      Vector(0.0f, 1.0f, 0.0f, 0.0f));
    Matrix projection;
    projection.LoadPerspectiveFovLH(55.0f, 1.0f, 0.5f, 40.0f);
    testsupport::RgbaImage picture(kSize, kSize);
    OnRenderThread(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            device.BeginFrame(nullptr);
            Renderer()._SetCameraMatrices(view, projection, Matrix::ONE);
            device.BeginRenderPhase(kSceneColourPhase, kClear, 0);
            Vector colour = kPassColour;
            context->Draw(context->GetWorldMatrix(), &colour, kGraphDrawMarkers, 1);
            device.EndRenderPhase(kSceneColourPhase);
            picture = ReadSceneColour();
            device.EndFrame();
        });
    EXPECT_FALSE(m_log.Contains("error")) << m_log.All();

    // Whatever the golden holds, the picture must show the ribbons blended
    // over the clear colour and the arrows in their own colour.
    const u8 clear[3] = {Byte(kClear[0]), Byte(kClear[1]), Byte(kClear[2])};
    const float a = kPassColour.w;
    const u8 blended[3] = {Byte(kPassColour.x * a + kClear[0] * (1.0f - a)),
                           Byte(kPassColour.y * a + kClear[1] * (1.0f - a)),
                           Byte(kPassColour.z * a + kClear[2] * (1.0f - a))};
    const u8 arrow[3] = {Byte(kPassColour.x), Byte(kPassColour.y), Byte(kPassColour.z)};
    const auto near = [](const u8* pixel, const u8(&expected)[3])
    {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(pixel[c]) - int(expected[c])) > 2)
                return false;
        return true;
    };
    u32 clearPixels = 0;
    u32 ribbonPixels = 0;
    u32 arrowPixels = 0;
    for (u32 y = 0; y < picture.height; ++y)
        for (u32 x = 0; x < picture.width; ++x)
        {
            const u8* pixel = picture.At(x, y);
            clearPixels += near(pixel, clear) ? 1 : 0;
            ribbonPixels += near(pixel, blended) ? 1 : 0;
            arrowPixels += near(pixel, arrow) ? 1 : 0;
        }
    EXPECT_GT(clearPixels, u32(kSize * kSize / 2));
    EXPECT_GT(ribbonPixels, 2000u);
    EXPECT_GT(arrowPixels, 200u);

    testsupport::ExpectMatchesGolden(picture, "tests/scene/goldens/graph-patrol.png", 2, 16);
}
} // namespace graphpicture
