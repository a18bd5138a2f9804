// The debug path lines on the real renderer: a posted route reaches the
// render thread in pieces and is drawn as one line strip with the "Simple"
// state from a vertex buffer made there, which a release drops and the
// next draw makes again; a cleared route draws nothing.
#include "renderer/PathDebugGeometry.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/states/DepthStencilState.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace pathdebugtest
{
class PathDebugLines : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-path-debug", 160, 90))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        Call([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
    }
    void TearDown() override
    {
        PathDebugGeometry::ClearPath();
        if (Renderer().IsRunning())
        {
            PathDebugGeometry::ReleaseDeviceBuffers();
            Call([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
        }
        StopRenderer();
    }
    static void Call(std::function<void()> work) { testsupport::RenderThreadCall call(std::move(work)); }

    static bool HasBuffer()
    {
        bool has = false;
        Call([&] { has = PathDebugGeometry::_HasDeviceBuffer(); });
        return has;
    }

    // One frame's drawing of the lines, recorded.
    void DrawFrame()
    {
        m_recorder.Clear();
        PathDebugGeometry::Draw();
        Renderer().FlushTasks(true);
    }

    static std::vector<Vector> Route(u32 count)
    {
        std::vector<Vector> points;
        for (u32 i = 0; i < count; ++i)
            points.push_back(Vector(static_cast<float>(i), 0.5f, -static_cast<float>(i), 0.0f));
        return points;
    }

    screentest::RecordingDrawObserver m_recorder;
};

// A route longer than one task piece arrives whole and is drawn as one
// strip of count - 1 lines in the lines' colour, over the picture.
TEST_F(PathDebugLines, ARouteIsDrawnAsOneStrip)
{
    const std::vector<Vector> route = Route(700);
    PathDebugGeometry::SetPath(route.data(), static_cast<i32>(route.size()));
    DrawFrame();
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    const DeviceDrawRecord& draw = m_recorder.Draws[0].State;
    EXPECT_FALSE(draw.Indexed);
    EXPECT_EQ(draw.PrimitiveType, static_cast<u32>(d3d::kLineStrip));
    EXPECT_EQ(draw.PrimitiveCount, 699u);
    EXPECT_EQ(draw.PipelineState,
              Renderer().GetPipelineStateSets().GetSimpleState(PipelineStateSets::kSimplePositionOpaque));
    ASSERT_NE(draw.DepthStencilState, nullptr);
    EXPECT_EQ(static_cast<u32>(draw.DepthStencilState->GetKey().depthFunction), 0u);
    EXPECT_EQ(static_cast<u32>(draw.DepthStencilState->GetKey().depthWrite), 0u);
    ASSERT_FALSE(m_recorder.Constants.empty());
    const screentest::RecordedConstants& constants = m_recorder.Constants.back();
    ASSERT_EQ(constants.Bytes.size(), 96u);
    Vector colour;
    std::memcpy(static_cast<void*>(&colour), constants.Bytes.data() + 80, sizeof(colour));
    EXPECT_EQ(colour, Vector(PathDebugGeometry::kColour[0], PathDebugGeometry::kColour[1],
                             PathDebugGeometry::kColour[2], PathDebugGeometry::kColour[3]));
    EXPECT_TRUE(HasBuffer());

    // A shorter route replaces it whole.
    const std::vector<Vector> shorter = Route(3);
    PathDebugGeometry::SetPath(shorter.data(), 3);
    DrawFrame();
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    EXPECT_EQ(m_recorder.Draws[0].State.PrimitiveCount, 2u);
}

// The release drops the buffer (a device reset, the engine's close); the
// next frame makes it again from the render thread's copy of the route.
// A cleared route, or one of a single point, draws nothing.
TEST_F(PathDebugLines, ReleasedBuffersAreMadeAgainAndClearedRoutesDrawNothing)
{
    const std::vector<Vector> route = Route(4);
    PathDebugGeometry::SetPath(route.data(), 4);
    DrawFrame();
    ASSERT_TRUE(HasBuffer());
    PathDebugGeometry::ReleaseDeviceBuffers();
    EXPECT_FALSE(HasBuffer());
    DrawFrame();
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    EXPECT_EQ(m_recorder.Draws[0].State.PrimitiveCount, 3u);
    EXPECT_TRUE(HasBuffer());

    PathDebugGeometry::SetPath(route.data(), 1);
    DrawFrame();
    EXPECT_TRUE(m_recorder.Draws.empty());
    PathDebugGeometry::ClearPath();
    DrawFrame();
    EXPECT_TRUE(m_recorder.Draws.empty());
    EXPECT_EQ(PathDebugGeometry::GetPath().Size(), 0);
}
// A device closed while the lines still hold their buffer (a renderer
// stopped without the release) takes the buffer with it: the next device
// makes its own from the route the render thread kept, instead of drawing
// from a buffer of a device that is gone.
TEST_F(PathDebugLines, AClosedDeviceTakesTheLinesBufferWithIt)
{
    const std::vector<Vector> route = Route(4);
    PathDebugGeometry::SetPath(route.data(), 4);
    DrawFrame();
    ASSERT_TRUE(HasBuffer());
    Call([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
    StopRenderer();
    ASSERT_TRUE(StartRenderer("vx-path-debug", 160, 90));
    Call([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
    EXPECT_FALSE(HasBuffer());
    DrawFrame();
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    EXPECT_EQ(m_recorder.Draws[0].State.PrimitiveCount, 3u);
    EXPECT_TRUE(HasBuffer());
}
} // namespace pathdebugtest
