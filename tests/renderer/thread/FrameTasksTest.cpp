// The frame's tasks on the real renderer: the camera posted by the main
// thread installed on the render side and handed to the device, the depth
// bias uploading the per-frame constants only when it changes, the
// brightness reaching the device once per change, and the frame's start and
// end with the values the tasks hand over.
#include "core/math/ColorSpace.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "renderer/thread/BrightnessRamp.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
VornexRenderer& FrameRenderer()
{
    return GetVornexRenderer();
}

// Builds the camera's placement in the world and inverts it to get the view. Matrices here keep
// the translation in the fourth row, so the eye stands at (1, 8, -12), the position the constants
// test expects back.
Matrix FrameTestView()
{
    Matrix world;
    world.LoadXRotation(20.0f);
    world.rows[3] = Vector(1.0f, 8.0f, -12.0f, 1.0f);
    Matrix view;
    view.Inverse(world);
    return view;
}

Matrix FrameTestProjection()
{
    Matrix projection;
    // A 50 degree field of view with near plane 0.5 and far plane 400. The camera test relies on
    // the 400 for its 1 / 400 depth scale, so the two must change together.
    projection.LoadPerspectiveFovLH(50.0f, 16.0f / 9.0f, 0.5f, 400.0f);
    return projection;
}

class FrameTasksTest : public ::testing::Test
{
protected:
    // Each test starts its own renderer with a 64x36 picture. Where it cannot start, the skip
    // keeps the test body from running, but googletest still calls TearDown, so Stop also follows
    // a failed Start.
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-frame-tasks", 64, 36, why))
            GTEST_SKIP() << why;
    }
    void TearDown() override { m_renderer.Stop(); }

    // Posts the frame's tasks as the main loop does and waits for the render
    // thread to present it.
    static void RunFrame(bool screenDrawingOnly)
    {
        FrameRenderer().BeginFrame(nullptr, screenDrawingOnly);
        FrameRenderer().EndFrame();
        FrameRenderer().Present(0);
        // Without this wait a test could read the device before the render thread had reached the
        // frame, and its counters would depend on timing.
        FrameRenderer().FlushTasks(true);
    }

    testsupport::RunningRenderer m_renderer;
};
} // namespace

// Follows one camera through its three places: the main side, which changes within the call, the
// render side, which changes when the posted task runs, and the device's own record of matrices.
TEST_F(FrameTasksTest, TheCameraTaskInstallsTheRenderSideCameraAndTheDeviceRecord)
{
    VornexRenderer& renderer = FrameRenderer();
    const Matrix view = FrameTestView();
    const Matrix projection = FrameTestProjection();
    renderer.SetCameraMatrices(view, projection, Matrix::ONE);
    // The main side is readable at once.
    EXPECT_EQ(renderer.GetViewMatrix(), view);
    // Kept as the reference for the frustum planes that the task carries to the render side.
    const MainSideCamera main = renderer.GetMainCamera();
    renderer.FlushTasks(true);

    testsupport::RenderThreadCall(
        [&]
        {
            // Render-side state belongs to the render thread, so it is inspected there, after the
            // flush has let the camera task run.
            const RendererCamera& camera = renderer.GetRenderCamera();
            EXPECT_EQ(camera.GetView(), view);
            // The raw projection must stay as it was passed in; the depth bias goes into a
            // separate matrix, and that one is what the device receives below.
            EXPECT_EQ(camera.GetRawProjection(), projection);
            RenderingDeviceDirectXPC& device = renderer.GetDevice();
            // Slot 0 holds the view, slot 3 the biased projection and slot 5 the biased
            // view-projection.
            EXPECT_EQ(device.GetCameraMatrix(0), view);
            EXPECT_EQ(device.GetCameraMatrix(3), camera.GetBiasedProjection());
            EXPECT_EQ(device.GetCameraMatrix(5), camera.GetBiasedViewProjection());
            for (int i = 0; i < 6; ++i)
            {
                const Vector& posted = renderer.GetFrameState().frustumPlanes[i];
                EXPECT_EQ(posted.x, main.FrustumPlanes[i].x) << "plane " << i;
                EXPECT_EQ(posted.w, main.FrustumPlanes[i].w) << "plane " << i;
            }
            // The camera's far plane, 400, without a linear depth target.
            const bool readsDepth = device.GetDepthReadMode() != RenderingDeviceDirectXPC::kDepthReadNone;
            EXPECT_NEAR(camera.GetFarReciprocal(), readsDepth ? 1.0f : 1.0f / 400.0f, 1e-5f);
        });
}

TEST_F(FrameTasksTest, TheCameraUploadsThePerFrameConstantsOfItsView)
{
    VornexRenderer& renderer = FrameRenderer();
    renderer.SetCameraMatrices(FrameTestView(), FrameTestProjection(), Matrix::ONE);
    renderer.FlushTasks(true);
    testsupport::RenderThreadCall(
        [&]
        {
            const RenderingDeviceDirectXPC& device = renderer.GetDevice();
            const Matrix& viewProjection = renderer.GetRenderCamera().GetBiasedViewProjection();
            // The matrix takes registers 0 to 3, one row in each. Uploading copies the values, so
            // they are compared exactly; the first and last component of a row are enough to show
            // a transposed matrix.
            for (u32 row = 0; row < 4; ++row)
            {
                const float* reg = device.GetVertexRegister(row); // ViewProjMatrix
                EXPECT_EQ(reg[0], viewProjection[row].x) << "row " << row;
                EXPECT_EQ(reg[3], viewProjection[row].w) << "row " << row;
            }
            const float* eye = device.GetVertexRegister(16); // WorldSpaceEyePosition
            // The eye position has to be won back from the view, which is itself an inverse, so
            // rounding calls for a tolerance here.
            EXPECT_NEAR(eye[0], 1.0f, 1e-4f);
            EXPECT_NEAR(eye[1], 8.0f, 1e-4f);
            EXPECT_NEAR(eye[2], -12.0f, 1e-4f);
            // Computed anew from the same constants, so it is bit for bit the matrix that was
            // posted, and the exact comparisons below hold.
            const Matrix& view = FrameTestView();
            const float* viewZ = device.GetVertexRegister(22); // ViewZVector: the view's third column
            EXPECT_EQ(viewZ[0], view[0].z);
            EXPECT_EQ(viewZ[1], view[1].z);
            EXPECT_EQ(viewZ[2], view[2].z);
            EXPECT_EQ(viewZ[3], view[3].z);
            const float* scaling = device.GetVertexRegister(18); // GlobalDepthScaling
            const float depthScale = renderer.GetRenderCamera().GetFarReciprocal();
            EXPECT_EQ(scaling[0], depthScale);
            // The third component is the reciprocal of depth scale times softness distance. With a
            // scale of 1 / 400 and a distance of 2.5, say, it is 1 / 0.00625 = 160; values of that
            // size need the wider tolerance.
            EXPECT_NEAR(scaling[2], 1.0f / (depthScale * renderer.GetFrameState().effectSoftnessDistance),
                        1e-2f);
            const float* fog = device.GetVertexRegister(19); // GlobalFogParams: fog off
            EXPECT_EQ(fog[3], renderer.GetFrameState().fogParameters.w);
        });
}

// The upload counter shows whether a call was a real change. The bias is set from within the
// render thread, so each call can be checked straight away, without a flush.
TEST_F(FrameTasksTest, TheSameDepthBiasTwiceUploadsTheFrameConstantsOnce)
{
    VornexRenderer& renderer = FrameRenderer();
    renderer.SetCameraMatrices(FrameTestView(), FrameTestProjection(), Matrix::ONE);
    renderer.FlushTasks(true);
    testsupport::RenderThreadCall(
        [&]
        {
            // Read after the camera's task has run, because the camera uploads the constants as
            // well and would otherwise be counted.
            const u32 before = renderer.GetFrameState().frameConstantUploads;
            renderer.SetDepthBias(3.0f);
            EXPECT_EQ(renderer.GetFrameState().frameConstantUploads, before + 1);
            renderer.SetDepthBias(3.0f);
            // NaN is unequal to everything, itself included, so a plain test for a different value
            // would take it for a change. It must neither upload nor replace the 3.0 that is held.
            renderer.SetDepthBias(std::numeric_limits<float>::quiet_NaN());
            EXPECT_EQ(renderer.GetFrameState().frameConstantUploads, before + 1) << "no change, no upload";
            EXPECT_EQ(renderer.GetDepthBias(), 3.0f);
            // A bias of 3 lowers the depth term of the projection by 0.0003, that is by 0.0001 per
            // unit.
            EXPECT_NEAR(renderer.GetDevice().GetCameraMatrix(3)[2].z, FrameTestProjection()[2].z - 0.0003f,
                        1e-6f)
                << "the device's record carries the biased projection";
            // Going back to zero is a change like any other and costs a second upload.
            renderer.SetDepthBias(0.0f);
            EXPECT_EQ(renderer.GetFrameState().frameConstantUploads, before + 2);
        });
}

TEST_F(FrameTasksTest, TheBrightnessReachesTheDeviceOncePerChange)
{
    VornexRenderer& renderer = FrameRenderer();
    u32 changes = 0;
    u32 uploads = 0;
    // Copies both counters on the render thread into locals, so that the checks can run on the
    // test's own thread.
    const auto readDevice = [&]
    {
        testsupport::RenderThreadCall(
            [&]
            {
                changes = renderer.GetDevice().GetGammaRampChanges();
                uploads = renderer.GetDevice().GetGammaTableUploads();
            });
    };
    // Start from the identity, whatever an earlier test left.
    renderer.SetBrightness(0.5f);
    // The frame carries the identity to the device before the counters are read, so whatever this
    // first step costs is already in the baseline.
    RunFrame(false);
    readDevice();
    const u32 changesBefore = changes;
    const u32 uploadsBefore = uploads;

    renderer.SetBrightness(0.8f);
    // The repeated call and the second frame below are the point of the test: neither may count as
    // another change or upload.
    renderer.SetBrightness(0.8f);
    RunFrame(false);
    RunFrame(false);
    readDevice();
    EXPECT_EQ(changes, changesBefore + 1);
    EXPECT_EQ(uploads, uploadsBefore + 1) << "the table is uploaded once, not per frame";
    testsupport::RenderThreadCall(
        [&] { EXPECT_TRUE(renderer.GetDevice().GetGammaRamp() == ComputeBrightnessRamp(0.8f)); });

    // Back to the identity: the plain copy again, nothing uploaded.
    renderer.SetBrightness(0.5f);
    RunFrame(false);
    readDevice();
    // The counters part here. Returning to 0.5 is a second change of the ramp, but the identity
    // needs no table, so the uploads stay at one.
    EXPECT_EQ(changes, changesBefore + 2);
    EXPECT_EQ(uploads, uploadsBefore + 1);
    EXPECT_EQ(renderer.GetBrightness(), 0.5f);
}

TEST_F(FrameTasksTest, TheFrameStartsWithItsValuesResetAndEndsOnTheNextFrameNumber)
{
    VornexRenderer& renderer = FrameRenderer();
    // Near plane, far plane, field of view and aspect, set before the frame like the outline mask.
    // Unlike the camera value, these survive the frame's start.
    renderer.SetCameraParameters(2.0f, 300.0f, 45.0f, 1.5f);
    renderer.SetOutlineMask(0x5);
    renderer.SetCameraValue(7.0f); // before the frame: the frame's start clears it
    renderer.BeginFrame(nullptr, true);
    // Flushed before EndFrame, so the render side can be seen while the frame is still open.
    renderer.FlushTasks(true);
    testsupport::RenderThreadCall(
        [&]
        {
            const RenderSideFrameState& frame = renderer.GetFrameState();
            EXPECT_TRUE(frame.screenDrawingOnly);
            EXPECT_TRUE(frame.frameOpen);
            EXPECT_EQ(frame.cameraValue, 0.0f);
            EXPECT_EQ(frame.nearZ, 2.0f);
            EXPECT_EQ(frame.farZ, 300.0f);
            EXPECT_EQ(frame.fovDegrees, 45.0f);
            EXPECT_EQ(frame.aspect, 1.5f);
            EXPECT_EQ(frame.outlineMask, 0x5u);
            // Screen drawing opens the back buffer's phase.
            EXPECT_TRUE(renderer.GetDevice().IsSrgbWriteEnabled());
        });
    // Set after the frame's start this time, so it must still be 7 once the frame has ended.
    renderer.SetCameraValue(7.0f);
    renderer.SetFullScreenEffectsEnabled(false);
    renderer.RunPostProcessing(0x7);
    // Read before the frame is ended and presented; the check further down expects those steps to
    // advance it by exactly one.
    const u32 frameNumber = RenderFrontEnd::GetFrameNumber();
    renderer.EndFrame();
    renderer.Present(0);
    renderer.FlushTasks(true);
    renderer.SetFullScreenEffectsEnabled(true);
    testsupport::RenderThreadCall(
        [&]
        {
            const RenderSideFrameState& frame = renderer.GetFrameState();
            EXPECT_EQ(frame.cameraValue, 7.0f);
            EXPECT_FALSE(frame.frameOpen);
            EXPECT_FALSE(renderer.GetDevice().IsSrgbWriteEnabled()) << "the phase was closed";
            // The end of the frame also unbinds the pixel shader, so the next frame does not
            // inherit it.
            EXPECT_EQ(renderer.GetDevice().GetPixelShaderObject(), nullptr);
        });
    EXPECT_EQ(RenderFrontEnd::GetFrameNumber(), frameNumber + 1);

    // A scene frame keeps post-processing, reduced to bit 0 while full-screen
    // effects are off.
    renderer.SetFullScreenEffectsEnabled(false);
    renderer.BeginFrame(nullptr, false);
    // 0x6 has bit 0 clear, so reducing it to that bit leaves 0. With the effects on again, the
    // same request arrives whole as 0x6.
    renderer.RunPostProcessing(0x6);
    renderer.EndFrame();
    renderer.Present(0);
    renderer.FlushTasks(true);
    testsupport::RenderThreadCall([&] { EXPECT_EQ(renderer.GetFrameState().postProcessingFlags, 0u); });
    renderer.SetFullScreenEffectsEnabled(true);
    renderer.BeginFrame(nullptr, false);
    renderer.RunPostProcessing(0x6);
    renderer.EndFrame();
    renderer.Present(0);
    renderer.FlushTasks(true);
    testsupport::RenderThreadCall([&] { EXPECT_EQ(renderer.GetFrameState().postProcessingFlags, 0x6u); });
}

// The setter acts in two places. The colour space flag changes within the call, which is why it is
// checked before the flush; the mode itself travels to the render thread as a task and is visible
// there after it.
TEST_F(FrameTasksTest, TheVisualisationModeSetsTheLinearColourFlagAndReachesTheRenderThread)
{
    VornexRenderer& renderer = FrameRenderer();
    const u32 saved = renderer.GetVisualisationMode();
    renderer.SetVisualisationMode(2);
    EXPECT_FALSE(IsLinearColorSpace());
    renderer.FlushTasks(true);
    testsupport::RenderThreadCall([&] { EXPECT_EQ(renderer.GetFrameState().visualisationMode, 2u); });
    renderer.SetVisualisationMode(0);
    EXPECT_TRUE(IsLinearColorSpace());
    renderer.FlushTasks(true);
    testsupport::RenderThreadCall([&] { EXPECT_EQ(renderer.GetFrameState().visualisationMode, 0u); });
    // The flag checked above is not part of the renderer object, so the mode found at the start is
    // put back for the tests that follow.
    renderer.SetVisualisationMode(saved);
}
