// The textured quad on the program's renderer with the shipped "SFXQuad"
// shaders: Validate builds its variant and pipeline states through the render
// jobs, and a draw (recorded on the device) makes one indexed draw of the
// unit quad with the states and both constant blocks as the element asks.
#include "effects/sfx/elements/SFXQuadElement.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/passes/SceneLists.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace sfxquaddrawtest
{
Vector VectorAt(const std::vector<u8>& bytes, size_t offset)
{
    Vector v;
    if (offset + sizeof(Vector) <= bytes.size())
        std::memcpy(&v, bytes.data() + offset, sizeof(Vector));
    return v;
}

class SFXQuadDrawing : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-sfx-quad", 64, 64))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        m_quad.m_textureFileName = NameString(); // no texture: the stage stays empty
    }
    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().SetDrawObserver(nullptr);
                    m_context.reset();
                });
            m_quad.ReleaseResources(true);
            Renderer().FlushTasks(true);
        }
        StopRenderer();
    }
    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // Validates, makes a context at `dt` into its timeline and draws it once
    // in the forward pass with `colour`, placed by `world`.
    void ValidateAndDraw(const Vector& colour, const Matrix& world = Matrix::ONE)
    {
        m_quad.Validate(true);
        m_context.reset(m_quad.CreateContext());
        m_context->Init(m_quad, Matrix::ONE, 0, 0, 0);
        OnRenderThread(
            [&]
            {
                m_context->Update(Time::ZERO, 0.1f, m_quad, Matrix::ONE);
                Renderer().GetDevice().SetDrawObserver(&m_draws);
                m_quad.Draw(world, colour, *m_context, SFXDrawArguments{kScenePassForward, 0, nullptr, 0});
                Renderer().GetDevice().SetDrawObserver(nullptr);
            });
    }

    SFXQuadElementDefinition m_quad;
    std::unique_ptr<SFXElementContext> m_context;
    screentest::RecordingDrawObserver m_draws;
};

TEST_F(SFXQuadDrawing, OneDrawOfTheUnitQuadWithBothConstantBlocks)
{
    m_quad.SetFramesX(4);
    m_quad.SetFramesY(4);
    m_quad.EditFrameCurve().SetConstantValue(Vector(6.5f, 0.0f, 0.0f, 0.0f));
    m_quad.m_alphaTestMode = kSFXQuadAlphaTestLess;
    m_quad.m_depthRead = false;
    const Vector colour(0.5f, 0.25f, 1.0f, 0.75f);
    ValidateAndDraw(colour);
    ASSERT_NE(m_quad.GetPipelineState(), nullptr) << m_log.All();
    EXPECT_EQ(m_quad.GetRefractionPipelineState(), nullptr);

    ASSERT_EQ(m_draws.Draws.size(), 1u);
    const DeviceDrawRecord& draw = m_draws.Draws[0].State;
    EXPECT_TRUE(draw.Indexed);
    EXPECT_EQ(draw.PrimitiveType, d3d::kTriangleList);
    EXPECT_EQ(draw.VertexCount, 4u);
    EXPECT_EQ(draw.PrimitiveCount, 2u);
    EXPECT_EQ(draw.PipelineState, m_quad.GetPipelineState());
    EXPECT_EQ(draw.Textures[0], nullptr);
    EXPECT_EQ(draw.SamplerModes[0], 7u);

    ASSERT_EQ(m_draws.Constants.size(), 2u);
    const screentest::RecordedConstants& vertex = m_draws.Constants[0];
    const screentest::RecordedConstants& pixel = m_draws.Constants[1];
    EXPECT_FALSE(vertex.PixelStage);
    EXPECT_EQ(vertex.BlockClass, kShaderBlockPerObject);
    ASSERT_EQ(vertex.Bytes.size(), 128u);
    const Vector scale = VectorAt(vertex.Bytes, 80);
    const Vector offsets = VectorAt(vertex.Bytes, 96);
    const Vector drawnColour = VectorAt(vertex.Bytes, 112);
    EXPECT_FLOAT_EQ(scale.x, 0.25f);
    // Frame 6 is column 2 of row 1; frame 7 column 3 of row 1.
    EXPECT_FLOAT_EQ(offsets.x, 0.5f);
    EXPECT_FLOAT_EQ(offsets.y, 0.25f);
    EXPECT_FLOAT_EQ(offsets.z, 0.75f);
    EXPECT_FLOAT_EQ(offsets.w, 0.25f);
    EXPECT_FLOAT_EQ(drawnColour.y, 0.25f);
    EXPECT_FLOAT_EQ(drawnColour.w, 0.75f);

    EXPECT_TRUE(pixel.PixelStage);
    ASSERT_EQ(pixel.Bytes.size(), 64u);
    EXPECT_FLOAT_EQ(VectorAt(pixel.Bytes, 0).x, 0.5f) << "the frame blend";
    EXPECT_FLOAT_EQ(VectorAt(pixel.Bytes, 48).x, -1.0f);
    EXPECT_FLOAT_EQ(VectorAt(pixel.Bytes, 48).y, 0.01f);
}

class SFXLensFlareDrawing : public SFXQuadDrawing
{
protected:
    // A flare quad and a camera at (0, 0, -5) looking at the origin.
    void SetUp() override
    {
        SFXQuadDrawing::SetUp();
        if (IsSkipped() || !Renderer().IsRunning())
            return;
        m_quad.m_renderAsLensFlare = true;
        m_quad.m_flareDistance = 0.5f;
        OnRenderThread(
            [&]
            {
                Matrix view;
                view.LoadLookAtLH(Vector(0.0f, 0.0f, -5.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 1.0f),
                                  Vector(0.0f, 1.0f, 0.0f, 0.0f));
                Matrix projection;
                projection.LoadPerspectiveFovLH(60.0f, 1.0f, 0.1f, 50.0f);
                Renderer()._SetCameraMatrices(view, projection, Matrix::ONE);
            });
    }
};

TEST_F(SFXLensFlareDrawing, ALensFlareIsPlacedInClipSpaceAndFaded)
{
    // The source straight ahead: at the centre, fade 0.6.
    ValidateAndDraw(Vector(1.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_EQ(m_draws.Draws.size(), 1u);
    ASSERT_EQ(m_draws.Constants.size(), 2u);
    const std::vector<u8>& vertex = m_draws.Constants[0].Bytes;
    EXPECT_NEAR(VectorAt(vertex, 112).w, 0.6f, 1e-5f);
    // The clip-space matrix as uploaded: the quad's centre lands on the
    // screen's centre whichever way the device stores the rows.
    Matrix uploaded;
    std::memcpy(&uploaded, vertex.data(), sizeof(Matrix));
    const float centreX = 0.5f * uploaded[0][0] + 0.5f * uploaded[1][0] + uploaded[3][0];
    const float centreXTransposed = 0.5f * uploaded[0][0] + 0.5f * uploaded[0][1] + uploaded[0][3];
    EXPECT_TRUE(std::fabs(centreX) < 1e-5f || std::fabs(centreXTransposed) < 1e-5f);
}
// A source behind the eye would be mirrored onto the screen by its
// projection: no flare is drawn for it, nor for one in the eye's plane.
TEST_F(SFXLensFlareDrawing, NoFlareForASourceAtOrBehindTheEye)
{
    for (float z : {-10.0f, -5.0f})
    {
        m_draws.Draws.clear();
        Matrix behind;
        behind.LoadTranslation(0.5f, 0.2f, z);
        ValidateAndDraw(Vector(1.0f, 1.0f, 1.0f, 1.0f), behind);
        EXPECT_TRUE(m_draws.Draws.empty()) << "source at z " << z;
    }
}
} // namespace sfxquaddrawtest
