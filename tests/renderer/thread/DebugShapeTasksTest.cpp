// The debug shapes (render tasks 47 to 57) on the real renderer: posted by
// their producers, carried by the render thread, drawn by the handlers on
// the OpenGL device with the shipped "Simple" shaders, and seen by a draw
// recorder: per draw the built-in mesh and index list, the primitives, the
// "Simple" state, the depth-stencil entry, the cull mode and the shape
// constants (matrix and colour); and one picture read back.
#include "core/math/BoundingBox4.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/states/DepthStencilState.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/passes/BuiltInMeshGeometry.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace debugshapetest
{
using Sets = PipelineStateSets;

// The cull kinds of VornexRenderer::SetCullMode; 0 here: left as it was.
constexpr u32 kCullKept = 0;
// The set kinds run one above the cull mode that the device records, because 0 is taken by "kept":
// kind 2 is recorded as mode 1. ExpectDraws subtracts that 1, and so does the check of the cached
// mode further down.
constexpr u32 kCullNone = 1;
constexpr u32 kCullClockwise = 2;
constexpr u32 kCullCounterClockwise = 3;

// The fourth component stays 1, so only x, y and z are scaled. A factor of -1 on one axis gives a
// mirroring matrix, which UseCamera relies on.
Matrix Scale(float x, float y, float z)
{
    Matrix m;
    m.LoadScale(Vector(x, y, z, 1.0f));
    return m;
}

// `first` acts on a vertex, then `then`.
Matrix Then(const Matrix& first, const Matrix& then)
{
    // Mul takes the later transform as its first argument. Swapping the two would scale along the
    // world's axes instead of the shape's own, and the turned World() matrix makes that visible.
    Matrix m;
    m.Mul(then, first);
    return m;
}

Matrix Translation(float x, float y, float z)
{
    Matrix m;
    m.LoadTranslation(x, y, z);
    return m;
}

// A placement that turns, so that scaling before and after it differ.
Matrix World()
{
    Matrix m;
    m.LoadComplexTransformation(Vector(1.0f, 2.0f, 3.0f, 1.0f), Vector(20.0f, 30.0f, 0.0f, 0.0f),
                                Vector(1.0f, 1.0f, 1.0f, 1.0f));
    return m;
}

// The expected counts come from the index lists of the built geometry, two indices to a line and
// three to a triangle, so they follow the mesh if its tessellation changes.
template <typename Geometry> u32 LinesOf(const Geometry& g)
{
    return static_cast<u32>(g.lineIndices.size() / 2);
}
template <typename Geometry> u32 TrianglesOf(const Geometry& g)
{
    return static_cast<u32>(g.triangleIndices.size() / 3);
}
template <typename Geometry> u32 VerticesOf(const Geometry& g)
{
    return static_cast<u32>(g.vertices.size());
}

// One draw that a task must cause. DepthMode is 0 for shapes drawn over everything and 2 for
// depth-tested ones. CullKind is a set kind, or kCullKept if the handler must leave culling alone.
// Object excludes the camera, which ExpectDraws multiplies in.
struct ExpectedDraw
{
    Sets::SimpleState State;
    u32 Vertices; // tells the built-in mesh apart
    u32 PrimitiveType;
    u32 Primitives;
    u32 DepthMode;
    u32 CullKind;
    Matrix Object;
    Vector Colour;
};

// One posted task with the draws it must produce, in drawing order. MirroredCamera is applied
// before Post runs, since some handlers choose their cull kind from it.
struct ShapeCase
{
    const char* Name;
    bool MirroredCamera;
    // Only posts the task; the draws exist once the caller has flushed. The lambdas capture the
    // test's locals by reference, so a case must not outlive the test body.
    std::function<void(VornexRenderer&)> Post;
    std::vector<ExpectedDraw> Draws;
};

// Compares element by element with an absolute tolerance of 0.0001. The condition is written as
// "not within" so that a NaN, for which every comparison is false, counts as a mismatch.
bool Near(const Matrix& a, const Matrix& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(a[r][c] - b[r][c]) <= 1.0e-4f))
                return false;
    return true;
}

std::string Describe(const Matrix& m)
{
    std::string text;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            text += std::to_string(m[r][c]) + (c == 3 ? "; " : " ");
    return text;
}

class DebugShapeTasks : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        // A failed start with a reason skips the test, and one without a reason just returns.
        // Either way the observer is not attached.
        if (!StartRenderer("vx-debug-shapes", 160, 90))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        // The device keeps a pointer to a member of this fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        OnRenderThread([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when there may be no render thread to carry
        // the call. The observer is detached before the renderer stops, while that thread still
        // takes work.
        if (Renderer().IsRunning())
            OnRenderThread([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
        StopRenderer();
    }

    // Callers capture locals by reference and read the results in their next statement, so they
    // depend on the work being finished when this returns.
    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // A camera that mirrors the picture (negative determinant) or not.
    void UseCamera(bool mirrored)
    {
        // The mirrored variant negates x alone, giving a determinant of -1. With the other
        // matrices at identity, world coordinates are practically clip coordinates, which the
        // pixel test uses to place its boxes.
        Renderer().SetCameraMatrices(Matrix::ONE, mirrored ? Scale(-1.0f, 1.0f, 1.0f) : Matrix::ONE,
                                     Matrix::ONE);
        // The flush has to come before the read below, or m_viewProjection could still hold the
        // previous case's camera and every expected matrix would be wrong.
        Renderer().FlushTasks(true);
        OnRenderThread([&] { m_viewProjection = Renderer().GetRenderCamera().GetBiasedViewProjection(); });
    }

    // Leaves a depth-stencil entry and a cull kind no expectation uses, so
    // that a handler that keeps or sets them shows.
    void PrepareStates(u32 cullKind)
    {
        OnRenderThread(
            [&]
            {
                // The expectations want depth function 0 or 2 with depth writing on, so a handler
                // that forgets to select its own entry fails the comparison.
                Renderer().SelectDepthStencilState(1, 0);
                Renderer().SetCullMode(cullKind);
            });
        // Drops what the setup and earlier cases recorded, so that draw 0 is the first draw of the
        // task under test. It must therefore come before the task is posted.
        m_recorder.Clear();
    }

    // The per-draw vertex block uploaded last before draw `index`.
    const screentest::RecordedConstants* ConstantsOf(size_t index) const
    {
        // Walks the events in the order they happened and remembers the latest matching upload.
        // For upload, draw, upload, draw, index 1 yields the second upload. If the second draw
        // uploaded nothing, it yields the first, whose constants still apply. The result is null
        // without a matching upload or with an index past the last draw, and it points into the
        // recorder, so Clear ends its use.
        const screentest::RecordedConstants* found = nullptr;
        size_t draws = 0;
        size_t constants = 0;
        for (screentest::RecordingDrawObserver::Event event : m_recorder.Events)
        {
            // The draw counter advances on draw events only, because the right-hand side is not
            // evaluated for others.
            if (event == screentest::RecordingDrawObserver::Event::Draw && draws++ == index)
                return found;
            if (event == screentest::RecordingDrawObserver::Event::Constants)
            {
                // The position advances on every constants event, including pixel-stage and other
                // blocks. Counting only the matching ones would put it out of step with the
                // Constants list.
                const screentest::RecordedConstants& upload = m_recorder.Constants[constants++];
                if (!upload.PixelStage && upload.BlockClass == kShaderBlockPerDrawCall)
                    found = &upload;
            }
        }
        return nullptr;
    }

    // Compares the recorded draws with the case, draw by draw. It needs the camera from UseCamera
    // and a flush after posting; cullBefore must be the kind given to PrepareStates.
    void ExpectDraws(const ShapeCase& c, u32 cullBefore)
    {
        SCOPED_TRACE(c.Name);
        // A wrong count leaves this function only, so the loop below never indexes past the
        // recorded draws and the test still goes on to its next case.
        ASSERT_EQ(m_recorder.Draws.size(), c.Draws.size());
        for (size_t i = 0; i < c.Draws.size(); ++i)
        {
            SCOPED_TRACE("draw " + std::to_string(i));
            const ExpectedDraw& expected = c.Draws[i];
            const DeviceDrawRecord& draw = m_recorder.Draws[i].State;
            EXPECT_TRUE(draw.Indexed);
            EXPECT_EQ(draw.PipelineState, Renderer().GetPipelineStateSets().GetSimpleState(expected.State));
            EXPECT_EQ(draw.VertexCount, expected.Vertices);
            EXPECT_EQ(draw.Start, 0u);
            EXPECT_EQ(draw.PrimitiveType, expected.PrimitiveType);
            EXPECT_EQ(draw.PrimitiveCount, expected.Primitives);
            ASSERT_NE(draw.DepthStencilState, nullptr);
            EXPECT_EQ(static_cast<u32>(draw.DepthStencilState->GetKey().depthFunction), expected.DepthMode);
            EXPECT_EQ(static_cast<u32>(draw.DepthStencilState->GetKey().depthWrite), 1u);
            // A shape that keeps culling must show the kind set beforehand. With kCullClockwise
            // before, the recorded mode has to be 2 - 1 = 1.
            const u32 cullKind = expected.CullKind == kCullKept ? cullBefore : expected.CullKind;
            EXPECT_EQ(draw.CullMode, cullKind - 1);
            const screentest::RecordedConstants* constants = ConstantsOf(i);
            ASSERT_NE(constants, nullptr);
            // The copies below read up to the end of the block: the matrix from offset 0 and the
            // colour from offset 80, whose 16 bytes end at 96. The bytes between matrix and colour
            // are not compared.
            ASSERT_EQ(constants->Bytes.size(), 96u);
            Matrix shown;
            // The cast to void* keeps compilers from warning about a raw copy into a class type.
            std::memcpy(static_cast<void*>(&shown), constants->Bytes.data(), sizeof(shown));
            const Matrix wanted = Then(expected.Object, m_viewProjection);
            EXPECT_TRUE(Near(shown, wanted)) << Describe(shown) << " wanted " << Describe(wanted);
            Vector colour;
            std::memcpy(static_cast<void*>(&colour), constants->Bytes.data() + 80, sizeof(colour));
            // Exact equality is intended: the colour is passed through without arithmetic, unlike
            // the matrix, which is a product and needs a tolerance.
            EXPECT_EQ(colour, expected.Colour);
        }
    }

    // Filled on the render thread while tasks run. The test thread reads or clears it only after a
    // flush or a finished render-thread call.
    screentest::RecordingDrawObserver m_recorder;
    Matrix m_viewProjection = Matrix::ONE;
};

TEST_F(DebugShapeTasks, EachTaskDrawsItsMeshesWithItsStatesAndMatrices)
{
    const auto sphere = BuildSphereGeometry();
    const auto wireSphere = BuildWireSphereGeometry();
    const auto spot = BuildSpotWireframeGeometry();
    const auto tube = BuildTubeGeometry();
    const auto marker = BuildMarkerGeometry();
    const Matrix W = World();
    const BoundingBox4 corners{Vector(1.0f, 2.0f, 3.0f, 1.0f), Vector(2.0f, 4.0f, 6.0f, 1.0f)};
    // The box meshes span 0 to 1 on each axis, and this matrix stretches them to the corners: here
    // by 1, 2 and 3, then moved by 1, 2 and 3. The unequal sides reveal swapped axes.
    Matrix toCorners;
    toCorners.LoadZeroOneToBox(corners.min, corners.max);
    const Vector red(1.0f, 0.0f, 0.0f, 1.0f);
    // This alpha and the next lie on either side of the switch from blending to opaque: 0.99 must
    // still blend, while 0.999999 already counts as opaque.
    const Vector translucent(0.0f, 1.0f, 0.0f, 0.99f);
    const Vector nearlyOpaque(0.0f, 0.0f, 1.0f, 0.999999f);
    const Vector white(1.0f, 1.0f, 1.0f, 1.0f);
    constexpr u32 kLines = d3d::kLineList;
    constexpr u32 kTriangles = d3d::kTriangleList;
    Matrix turned;
    turned.LoadXRotation(-90.0f);

    // For tasks 48 and 57 the cull kind is counter-clockwise when the selector equals the camera's
    // mirroring (1 for mirrored), otherwise clockwise. In task 53 the inner half length is 0.25
    // shorter: 2 gives 1.75, while 0.2 would go negative and is held at 0. The rod of task 54 is a
    // tube from z = -1 to 1, moved to -2 to 0 and then doubled to -4 to 0. The second cone draw
    // uses 128 lines, not the whole list.
    const ShapeCase cases[] = {
        {"47 blends below alpha 0.999999, no culling",
         false,
         [&](VornexRenderer& r) { r.DrawDebugBox(corners, W, translucent); },
         {{Sets::kSimplePositionAlpha, 8, kLines, 12, 2, kCullNone, Then(toCorners, W), translucent}}},
        {"47 is opaque from alpha 0.999999",
         false,
         [&](VornexRenderer& r) { r.DrawDebugBox(corners, W, nearlyOpaque); },
         {{Sets::kSimplePositionOpaque, 8, kLines, 12, 2, kCullNone, Then(toCorners, W), nearlyOpaque}}},
        {"48 without depth test, selector equal to the unmirrored camera",
         false,
         [&](VornexRenderer& r) { r.DrawDebugBoxEx(corners, W, translucent, 0, 0); },
         {{Sets::kSimplePositionAlpha, 8, kTriangles, 12, 0, kCullCounterClockwise, Then(toCorners, W),
           translucent}}},
        {"48 with depth test, selector unlike the unmirrored camera",
         false,
         [&](VornexRenderer& r) { r.DrawDebugBoxEx(corners, W, red, 1, 1); },
         {{Sets::kSimplePositionOpaque, 8, kTriangles, 12, 2, kCullClockwise, Then(toCorners, W), red}}},
        {"48 selector 1 under a mirrored camera",
         true,
         [&](VornexRenderer& r) { r.DrawDebugBoxEx(corners, W, red, 1, 1); },
         {{Sets::kSimplePositionOpaque, 8, kTriangles, 12, 2, kCullCounterClockwise, Then(toCorners, W),
           red}}},
        {"48 selector 0 under a mirrored camera",
         true,
         [&](VornexRenderer& r) { r.DrawDebugBoxEx(corners, W, red, 0, 1); },
         {{Sets::kSimplePositionOpaque, 8, kTriangles, 12, 2, kCullClockwise, Then(toCorners, W), red}}},
        {"49 the sphere's lines",
         false,
         [&](VornexRenderer& r) { r.DrawDebugShape(W, red); },
         {{Sets::kSimpleSphere, VerticesOf(sphere), kLines, LinesOf(sphere), 2, kCullKept, W, red}}},
        {"51 inner, then outer sphere",
         false,
         [&](VornexRenderer& r) { r.DrawDebugSpheres(W, red, 0.5f, 2.0f); },
         {{Sets::kSimpleWireSphere, VerticesOf(wireSphere), kLines, LinesOf(wireSphere), 2, kCullKept,
           Then(Scale(0.5f, 0.5f, 0.5f), W), red},
          {Sets::kSimpleWireSphere, VerticesOf(wireSphere), kLines, LinesOf(wireSphere), 2, kCullKept,
           Then(Scale(2.0f, 2.0f, 2.0f), W), red}}},
        {"52 angle 45, range 2, inner range 1: outer rim of radius 2 at 2, inner rim of 1 at 1",
         false,
         [&](VornexRenderer& r) { r.DrawDebugCone(W, red, 1.0f, 2.0f, 45.0f); },
         {{Sets::kSimpleSpotWireframe, VerticesOf(spot), kLines, LinesOf(spot), 2, kCullKept,
           Then(Scale(2.0f, 2.0f, 2.0f), W), red},
          {Sets::kSimpleSpotWireframe, VerticesOf(spot), kLines, 128, 2, kCullKept,
           Then(Scale(1.0f, 1.0f, 1.0f), W), red}}},
        {"52 a cone of no range collapses without dividing by it",
         false,
         [&](VornexRenderer& r) { r.DrawDebugCone(W, red, 1.0f, 0.0f, 45.0f); },
         {{Sets::kSimpleSpotWireframe, VerticesOf(spot), kLines, LinesOf(spot), 2, kCullKept,
           Then(Scale(0.0f, 0.0f, 0.0f), W), red},
          {Sets::kSimpleSpotWireframe, VerticesOf(spot), kLines, 128, 2, kCullKept,
           Then(Scale(0.0f, 0.0f, 0.0f), W), red}}},
        {"53 radius 1, inner 0.5, half length 2: inner half length 1.75",
         false,
         [&](VornexRenderer& r) { r.DrawDebugCylinder(W, red, 0.5f, 1.0f, 2.0f); },
         {{Sets::kSimpleTube, VerticesOf(tube), kLines, LinesOf(tube), 2, kCullKept,
           Then(Scale(1.0f, 1.0f, 2.0f), W), red},
          {Sets::kSimpleTube, VerticesOf(tube), kLines, LinesOf(tube), 2, kCullKept,
           Then(Scale(0.5f, 0.5f, 1.75f), W), red}}},
        {"53 half length 0.2: the inner tube collapses to half length 0",
         false,
         [&](VornexRenderer& r) { r.DrawDebugCylinder(W, red, 0.5f, 1.0f, 0.2f); },
         {{Sets::kSimpleTube, VerticesOf(tube), kLines, LinesOf(tube), 2, kCullKept,
           Then(Scale(1.0f, 1.0f, 0.2f), W), red},
          {Sets::kSimpleTube, VerticesOf(tube), kLines, LinesOf(tube), 2, kCullKept,
           Then(Scale(0.5f, 0.5f, 0.0f), W), red}}},
        {"54 a turned half sphere, then a rod from the origin to z = -4",
         false,
         [&](VornexRenderer& r) { r.DrawDebugDirection(W, red); },
         {{Sets::kSimpleSphere, VerticesOf(sphere), kLines, LinesOf(sphere), 2, kCullKept,
           Then(Then(Scale(0.5f, 0.5f, 0.5f), turned), W), red},
          {Sets::kSimpleTube, VerticesOf(tube), kLines, LinesOf(tube), 2, kCullKept,
           Then(Then(Translation(0.0f, 0.0f, -1.0f), Scale(0.05f, 0.05f, 2.0f)), W), red}}},
        {"55 over everything, in white",
         false,
         [&](VornexRenderer& r) { r.DrawDebugAxes(W, 0); },
         {{Sets::kSimpleColoured, 12, kLines, 9, 0, kCullKept, W, white}}},
        {"55 with depth test",
         false,
         [&](VornexRenderer& r) { r.DrawDebugAxes(W, 1); },
         {{Sets::kSimpleColoured, 12, kLines, 9, 2, kCullKept, W, white}}},
        {"57 the marker, selector unlike the unmirrored camera",
         false,
         [&](VornexRenderer& r) { r.DrawDebugFlag(W, red, 1); },
         {{Sets::kSimpleMarker, VerticesOf(marker), kTriangles, TrianglesOf(marker), 2, kCullClockwise, W,
           red}}},
        {"57 selector 0 under a mirrored camera",
         true,
         [&](VornexRenderer& r) { r.DrawDebugFlag(W, red, 0); },
         {{Sets::kSimpleMarker, VerticesOf(marker), kTriangles, TrianglesOf(marker), 2, kCullClockwise, W,
           red}}},
    };
    for (const ShapeCase& c : cases)
    {
        UseCamera(c.MirroredCamera);
        // A cull kind that no draw of the case expects, so a change shows.
        u32 before = kCullClockwise;
        // Case 57 with selector 1 expects clockwise, for example, so it starts from
        // counter-clockwise; a handler that set nothing would record mode 2 instead of 1. This
        // works because no case expects both directions.
        for (const ExpectedDraw& draw : c.Draws)
            if (draw.CullKind == kCullClockwise)
                before = kCullCounterClockwise;
        PrepareStates(before);
        c.Post(Renderer());
        // Post has only queued the task, so the recorder is complete only after this flush.
        Renderer().FlushTasks(true);
        ExpectDraws(c, before);
    }
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), 0u);
}

// Without the "Simple" states (their shaders missing) the shapes draw
// nothing and change no state; the block runs on.
TEST_F(DebugShapeTasks, ShapesWithoutTheirStatesAreSkipped)
{
    UseCamera(false);
    // The sets belong to the device's thread, so they are released there, and before PrepareStates
    // so that nothing touches the cull kind afterwards.
    OnRenderThread([&] { Renderer()._ReleasePipelineStateSets(); });
    PrepareStates(kCullClockwise);
    const Vector red(1.0f, 0.0f, 0.0f, 1.0f);
    // When they do draw, the two box tasks set no culling and counter-clockwise. Both differ from
    // the clockwise kind prepared above, so a state change without a draw would show in the cached
    // mode.
    Renderer().DrawDebugBox(BoundingBox4::UNITCUBE3D, Matrix::ONE, red);
    Renderer().DrawDebugBoxEx(BoundingBox4::UNITCUBE3D, Matrix::ONE, red, 0, 0);
    Renderer().DrawDebugFlag(Matrix::ONE, red, 0);
    Renderer().DrawDebugDirection(Matrix::ONE, red);
    Renderer().FlushTasks(true);
    EXPECT_TRUE(m_recorder.Draws.empty());
    OnRenderThread(
        [&]
        {
            EXPECT_EQ(Renderer().GetDevice().GetCachedCullMode(), kCullClockwise - 1);
            // The states have to exist again before the sphere is posted, and later work of this
            // renderer needs them too.
            Renderer()._CreatePipelineStateSets();
        });
    Renderer().DrawDebugShape(Matrix::ONE, red);
    Renderer().FlushTasks(true);
    // The recorder was not cleared in between, so a count of 1 means both that the skipped shapes
    // drew nothing and that the sphere drew once.
    EXPECT_EQ(m_recorder.Draws.size(), 1u);
}

// The shadow display: the box the shadow camera covers, placed from light
// space into the world, in green.
TEST_F(DebugShapeTasks, TheShadowDisplayDrawsTheShadowCamerasBox)
{
    UseCamera(false);
    PrepareStates(kCullClockwise);
    BoundingBox4 covered{Vector(-2.0f, 0.0f, -3.0f, 1.0f), Vector(4.0f, 1.0f, 5.0f, 1.0f)};
    ShadowCamera camera;
    OnRenderThread(
        [&]
        {
            // The camera has to be computed before the box is drawn from it. Both calls run
            // directly on the render thread, so no flush is needed, and the copy lets the test
            // thread build its expectation from the same values.
            Renderer()._ComputeShadowCamera(&covered);
            camera = Renderer().GetShadowCamera();
            Renderer()._DrawShadowDebugBox();
        });
    ASSERT_TRUE(camera.LightBox.IsValid());
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    EXPECT_EQ(m_recorder.Draws[0].State.PrimitiveType, static_cast<u32>(d3d::kLineList));
    EXPECT_EQ(m_recorder.Draws[0].State.PrimitiveCount, 12u);
    const screentest::RecordedConstants* constants = ConstantsOf(0);
    ASSERT_NE(constants, nullptr);
    Matrix shown;
    std::memcpy(static_cast<void*>(&shown), constants->Bytes.data(), sizeof(shown));
    Matrix toBox;
    toBox.LoadZeroOneToBox(camera.LightBox.min, camera.LightBox.max);
    // The unit cube is first stretched to the light-space box, then taken to the world by the
    // inverse light view, and only then seen through the camera. Another order would place the box
    // wrongly.
    EXPECT_TRUE(Near(shown, Then(Then(toBox, camera.InverseLightView), m_viewProjection)));
    Vector colour;
    std::memcpy(static_cast<void*>(&colour), constants->Bytes.data() + 80, sizeof(colour));
    EXPECT_EQ(colour, Vector(0.4f, 1.0f, 0.4f, 1.0f));
}

// Render thread: the scene colour target's texels, four floats per pixel,
// rows top first.
std::vector<float> ReadSceneColour(u32& width, u32& height)
{
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    const RenderingTexture* texture = device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetSceneColour);
    if (texture == nullptr)
        return {};
    device.GetTargetSize(RenderingDeviceBase::kTargetRenderSize, width, height);
    // glGetTexImage writes the whole of level 0 whatever the buffer's size, so the render size
    // queried above has to match the texture's.
    std::vector<float> texels(static_cast<size_t>(width) * height * 4);
    // The scratch unit is used so that the textures bound to the other units stay in place.
    glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
    glBindTexture(GL_TEXTURE_2D, texture->GetGlTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
}

// Read back: an opaque solid box in green over the middle of a black
// picture, and a half-transparent red one over its left half blends with
// it; outside the boxes the picture stays black.
TEST_F(DebugShapeTasks, SolidBoxesFillTheirPixelsAndBlendBelowFullAlpha)
{
    constexpr u32 kSceneColourPhase = 2;
    UseCamera(false);
    u32 width = 0;
    u32 height = 0;
    std::vector<float> texels;
    OnRenderThread(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            device.BeginFrame(nullptr);
            device.BeginRenderPhase(kSceneColourPhase, black, 0);
            // With the identity camera these corners are read as clip coordinates, and z from 0.4
            // to 0.6 keeps the boxes clear of the near and far planes.
            const BoundingBox4 middle{Vector(-0.5f, -0.5f, 0.4f, 1.0f), Vector(0.5f, 0.5f, 0.6f, 1.0f)};
            const BoundingBox4 left{Vector(-0.5f, -0.5f, 0.4f, 1.0f), Vector(0.0f, 0.5f, 0.6f, 1.0f)};
            // Green must go first, since the red box blends with what is already there. Neither
            // box is depth tested, so sharing the same front depth cannot hide the second one.
            Renderer()._DrawDebugBoxEx(middle, Matrix::ONE, Vector(0.0f, 1.0f, 0.0f, 1.0f), 0, 0);
            Renderer()._DrawDebugBoxEx(left, Matrix::ONE, Vector(1.0f, 0.0f, 0.0f, 0.5f), 0, 0);
            device.EndRenderPhase(kSceneColourPhase);
            // Read after the phase has ended but before the frame does, on the render thread,
            // which the GL calls need.
            texels = ReadSceneColour(width, height);
            device.EndFrame();
        });
    ASSERT_EQ(texels.size(), static_cast<size_t>(width) * height * 4);
    // Maps a clip position to its texel, with clip y = 1 at row 0. On a 160 x 90 target, (-0.25,
    // 0.25) becomes column 60 and row 33. Clip x must stay below 1 and clip y above -1, or the
    // index leaves the picture. Alpha is replaced by 1, as it is not compared.
    const auto at = [&](float clipX, float clipY)
    {
        const u32 x = static_cast<u32>((clipX + 1.0f) * 0.5f * static_cast<float>(width));
        const u32 y = static_cast<u32>((1.0f - clipY) * 0.5f * static_cast<float>(height));
        const float* t = texels.data() + (static_cast<size_t>(y) * width + x) * 4;
        return Vector(t[0], t[1], t[2], 1.0f);
    };
    // The tolerance of 0.02 absorbs rounding in the target, yet is far smaller than the difference
    // a wrong blend would make.
    const auto expectNear = [](const Vector& actual, const Vector& expected, const char* where)
    {
        EXPECT_NEAR(actual.x, expected.x, 0.02f) << where;
        EXPECT_NEAR(actual.y, expected.y, 0.02f) << where;
        EXPECT_NEAR(actual.z, expected.z, 0.02f) << where;
    };
    // The sample points lie well inside their areas, away from the edges at 0 and 0.5, so
    // rasterisation at the borders cannot affect them.
    expectNear(at(0.25f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 1.0f), "right half: the green box");
    // Half of red over green gives 0.5 each. Culling matters here: if the front and back faces of
    // the red box both blended, the result would be 0.75 red and 0.25 green.
    expectNear(at(-0.25f, 0.25f), Vector(0.5f, 0.5f, 0.0f, 1.0f), "left half: red blended over green");
    expectNear(at(0.8f, 0.8f), Vector(0.0f, 0.0f, 0.0f, 1.0f), "outside");
}
} // namespace debugshapetest
