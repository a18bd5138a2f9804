// The pipeline-state sets on the real renderer and device: built with the
// engine shaders once the renderer operates, rebuilt without leaving a
// second copy of anything in the device's caches or in GL, released at
// close with the registered hooks told in order, and the built-in box drawn
// by a "Simple" state into a headless 640 x 360 picture (golden).
#include "core/math/Matrix.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/passes/FakeShadowBatch.h"
#include "support/image/Goldens.h"
#include "support/image/RgbaImage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
using Sets = PipelineStateSets;

// Device objects and GL names are looked at only inside a RenderThreadCall, while
// ReleaseDeviceObjects and FlushTasks are called from the test's own thread. The static helpers
// below follow the same rule: call them from within such a call.
class PipelineStateSetsDeviceTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        // A false return skips the test only when a reason was given; with an empty reason nothing
        // is reported as a skip.
        if (!StartRenderer("vx-pipeline-state-sets", kWidth, kHeight) && !m_skipReason.empty())
            GTEST_SKIP() << m_skipReason;
    }
    void TearDown() override { StopRenderer(); }

    // The golden picture, the projection's aspect and the sampled centre pixel (320, 180) all
    // depend on this size, so changing it means changing them too.
    static constexpr i32 kWidth = 640;
    static constexpr i32 kHeight = 360;

    // Returns the renderer's own sets and not a snapshot, so a call made after a rebuild or a
    // release sees the new contents.
    static const Sets& StateSets() { return Renderer().GetPipelineStateSets(); }

    // The GL names of every buffer the sets hold now.
    static std::vector<u32> HeldBufferNames()
    {
        // Null buffers are left out, so a mesh without one kind of index adds nothing, and
        // released sets give an empty list.
        std::vector<u32> names;
        for (u32 mesh = 0; mesh < Sets::kMeshCount; ++mesh)
        {
            const Sets::MeshBuffers& buffers = StateSets().GetMesh(static_cast<Sets::Mesh>(mesh));
            // The casts to the common base give the braced list a single element type; vertex and
            // index buffer pointers side by side would not compile.
            for (const DeviceGeometryBuffer* buffer :
                 {static_cast<const DeviceGeometryBuffer*>(buffers.vertices),
                  static_cast<const DeviceGeometryBuffer*>(buffers.triangleIndices),
                  static_cast<const DeviceGeometryBuffer*>(buffers.lineIndices)})
                if (buffer != nullptr)
                    names.push_back(buffer->GetGlBuffer());
        }
        return names;
    }

    // Reference counts of every shared state the sets hold, in one list.
    static std::vector<u32> HeldReferenceCounts()
    {
        // The order is fixed (declarations, Simple states, stencil states), so two lists can be
        // compared entry by entry. Nothing is checked for null: call this only while the sets are
        // built, since a release leaves null entries.
        std::vector<u32> counts;
        for (u32 d = 0; d < Sets::kDeclarationCount; ++d)
            counts.push_back(StateSets().GetDeclaration(static_cast<Sets::Declaration>(d))->GetRefCount());
        for (u32 s = 0; s < Sets::kSimpleStateCount; ++s)
            counts.push_back(StateSets().GetSimpleState(static_cast<Sets::SimpleState>(s))->GetRefCount());
        for (u32 i = 0; i < Sets::kStencilMarkingStates; ++i)
            counts.push_back(StateSets().GetStencilMarkingState(i)->GetRefCount());
        return counts;
    }
};

// Logs each call, for the order among hooks on the real renderer.
class LoggingHook final : public DeviceLifetimeHook
{
public:
    // Keeps the pointer and the reference, so the name and the log must outlive the hook, and the
    // hook must leave its slot before it is destroyed.
    LoggingHook(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
    void CreateDeviceObjects(RenderingDeviceBase&) override
    {
        m_log.push_back(std::string("create ") + m_name);
    }
    void ReleaseDeviceObjects(RenderingDeviceBase&) override
    {
        m_log.push_back(std::string("release ") + m_name);
    }

private:
    const char* m_name;
    std::vector<std::string>& m_log;
};
} // namespace

TEST_F(PipelineStateSetsDeviceTest, OperatingRendererHoldsEveryMeshStateAndTableEntry)
{
    testsupport::RenderThreadCall check(
        [&]
        {
            for (u32 mesh = 0; mesh < Sets::kMeshCount; ++mesh)
            {
                const Sets::MeshBuffers& buffers = StateSets().GetMesh(static_cast<Sets::Mesh>(mesh));
                // An ASSERT inside the lambda returns from the lambda only: it protects the
                // dereferences below, but does not end the test body.
                ASSERT_NE(buffers.vertices, nullptr) << "mesh " << mesh;
                EXPECT_NE(buffers.vertices->GetGlBuffer(), 0u) << "mesh " << mesh;
                ASSERT_NE(buffers.declaration, nullptr) << "mesh " << mesh;
                // Lengths are in bytes. The sphere, for example, has 242 vertices of 12 bytes,
                // which makes 2904.
                EXPECT_EQ(buffers.vertices->GetLength(),
                          buffers.vertexCount * buffers.declaration->GetStride(0))
                    << "mesh " << mesh;
            }
            // The light volumes draw with these counts after every reset.
            EXPECT_EQ(StateSets().GetMesh(Sets::kMeshSphere).vertexCount, 242u);
            // Index counts, three to a triangle: 1440 is 480 triangles for the sphere, 768 is 256
            // for the cone and 1536 is 512 for the tube.
            EXPECT_EQ(StateSets().GetMesh(Sets::kMeshSphere).triangleIndexCount, 1440u);
            EXPECT_EQ(StateSets().GetMesh(Sets::kMeshCone).triangleIndexCount, 768u);
            EXPECT_EQ(StateSets().GetMesh(Sets::kMeshTube).triangleIndexCount, 1536u);

            for (u32 s = 0; s < Sets::kSimpleStateCount; ++s)
            {
                const RenderingPipelineStateBase* state =
                    StateSets().GetSimpleState(static_cast<Sets::SimpleState>(s));
                ASSERT_NE(state, nullptr) << "Simple state " << s;
                // Just these two states blend; a new blending state has to be added here, or the
                // check below expects blend mode 0 of it.
                const bool alpha = s == Sets::kSimplePositionAlpha || s == Sets::kSimpleGrid;
                EXPECT_EQ(state->GetKey().blendMode, alpha ? 1u : 0u) << "Simple state " << s;
                EXPECT_EQ(state->GetKey().GetColorWriteMask(), 15u);
                // The cast is unchecked and relies on the real device having made the state. A
                // program name of 0 is GL's "no program".
                EXPECT_NE(static_cast<const RenderingPipelineStateDirectXPC*>(state)->GetProgram(), 0u)
                    << "Simple state " << s << " has no linked program";
                EXPECT_EQ(state->GetVertexDeclaration()->GetStride(0),
                          s == Sets::kSimpleColoured ? 16u : 12u);
            }
            for (u32 i = 0; i < Sets::kStencilMarkingStates; ++i)
                EXPECT_NE(StateSets().GetStencilMarkingState(i), nullptr) << i;
        });
}

TEST_F(PipelineStateSetsDeviceTest, RebuildingTwiceLeavesOneCopyAndCloseReleasesAll)
{
    std::vector<u32> caches;
    std::vector<u32> counts;
    std::vector<u32> held;
    // A set, because GL may hand a deleted buffer's name out again: a reused name must count once,
    // or the living buffers would outnumber the held ones.
    std::set<u32> everyName;
    // Overwrites the first three lists but only adds to everyName, which therefore remembers the
    // buffers of every build. It reads the device and so has to run on the render thread.
    const auto snapshot = [&]
    {
        const RenderingDeviceDirectXPC& device = Renderer().GetDevice();
        caches = {device.GetVertexDeclarationCacheSize(), device.GetPipelineStateCacheSize(),
                  device.GetDepthStencilCacheSize()};
        counts = HeldReferenceCounts();
        held = HeldBufferNames();
        everyName.insert(held.begin(), held.end());
    };
    // The lines after this read the lists at once, so they rely on the call having finished when
    // the constructor returns.
    testsupport::RenderThreadCall first(snapshot);
    // Copied because each later snapshot overwrites the originals.
    const std::vector<u32> firstCaches = caches;
    const std::vector<u32> firstCounts = counts;

    // Both rounds are compared with the first build and not with each other, so a reference or
    // cache entry gained in either round shows.
    for (int rebuild = 0; rebuild < 2; ++rebuild)
    {
        SCOPED_TRACE(rebuild);
        testsupport::RenderThreadCall again(
            [&]
            {
                // No release comes before this on purpose: the build itself has to let go of what
                // the sets still hold.
                Renderer()._CreatePipelineStateSets();
                // Must come before the count below, so that everyName and held already include the
                // new buffers.
                snapshot();
                // Every name ever held that GL still knows is one the sets
                // hold now: the earlier buffers are gone.
                u32 alive = 0;
                // glIsBuffer needs the current GL context, hence the render thread. If one old
                // buffer survived a rebuild, alive would be one more than held.size().
                for (u32 name : everyName)
                    alive += glIsBuffer(name) == GL_TRUE ? 1 : 0;
                EXPECT_EQ(alive, held.size());
            });
        EXPECT_EQ(caches, firstCaches);
        EXPECT_EQ(counts, firstCounts);
    }

    // Task 4, as the engine closes: nothing held, every buffer deleted.
    Renderer().ReleaseDeviceObjects();
    // The release runs as a render task, so the queue is flushed before the next call looks at the
    // result.
    Renderer().FlushTasks(true);
    testsupport::RenderThreadCall after(
        [&]
        {
            EXPECT_TRUE(HeldBufferNames().empty());
            // held still has the names from the last rebuild, as no snapshot was taken since; the
            // sets themselves can no longer supply them.
            for (u32 name : held)
                EXPECT_EQ(glIsBuffer(name), GL_FALSE) << name;
            // A release clears the counts as well, unlike a failed buffer creation, which leaves
            // the buffer null but keeps its counts.
            EXPECT_EQ(StateSets().GetMesh(Sets::kMeshSphere).vertexCount, 0u);
            EXPECT_EQ(StateSets().GetSimpleState(Sets::kSimpleColoured), nullptr);
            EXPECT_EQ(StateSets().GetStencilMarkingState(0), nullptr);
        });
}

TEST_F(PipelineStateSetsDeviceTest, RegisteredHooksAreCalledAroundTheBuildAndAtClose)
{
    // Declared before the hooks, which refer to it, so it is destroyed after them.
    std::vector<std::string> log;
    LoggingHook particles("particles", log);
    LoggingHook fakeShadows("fake shadows", log);
    testsupport::RenderThreadCall build(
        [&]
        {
            // Set before the build, so that the build's own leading release already reaches both
            // hooks. The second call displaces the renderer's fake-shadow batch until the end of
            // the test.
            Renderer().SetDeviceLifetimeHook(kDeviceHookParticleDrawing, &particles);
            Renderer().SetDeviceLifetimeHook(kDeviceHookFakeShadowBatch, &fakeShadows);
            Renderer()._CreatePipelineStateSets();
        });
    Renderer().ReleaseDeviceObjects();
    Renderer().FlushTasks(true);
    // The renderer's own fake-shadow batch takes its slot back: it still
    // holds what the start made, which the close releases.
    testsupport::RenderThreadCall unregister(
        [&]
        {
            // Both hooks are locals of this test. Left registered, they would be called after
            // their destruction by the next release, such as one at teardown.
            Renderer().SetDeviceLifetimeHook(kDeviceHookParticleDrawing, nullptr);
            Renderer().SetDeviceLifetimeHook(kDeviceHookFakeShadowBatch, &GetFakeShadowBatch());
        });
    // The first four entries come from the one build, which releases before it creates; the last
    // two come from the close. Particles precede fake shadows in releases too, so the order is not
    // reversed.
    const std::vector<std::string> expected = {"release particles", "release fake shadows",
                                               "create particles",  "create fake shadows",
                                               "release particles", "release fake shadows"};
    EXPECT_EQ(log, expected);
}

// The unit box seen from above and to the side, its faces in the opaque
// "Simple" state and its twelve edges over them in white.
TEST_F(PipelineStateSetsDeviceTest, BuiltInBoxDrawnByASimpleState)
{
    testsupport::RgbaImage picture(static_cast<u32>(kWidth), static_cast<u32>(kHeight));
    testsupport::RenderThreadCall draw(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            const Sets::MeshBuffers& box = StateSets().GetMesh(Sets::kMeshUnitBox);
            RenderingPipelineStateBase* state = StateSets().GetSimpleState(Sets::kSimplePositionOpaque);
            ASSERT_NE(state, nullptr);

            Matrix centre;
            // Moves the box's middle to the origin, where the camera looks: the corner at (0, 0,
            // 0) goes to (-0.5, -0.5, -0.5).
            centre.LoadTranslation(-0.5f, -0.5f, -0.5f);
            Matrix view;
            // Eye and target are points with w = 1, the up vector a direction with w = 0. In this
            // left-handed view the eye at z = -2 looks towards +z.
            view.LoadLookAtLH(Vector(1.4f, 1.2f, -2.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 1.0f),
                              Vector(0.0f, 1.0f, 0.0f, 0.0f));
            Matrix projection;
            // The casts matter: 640 / 360 in integers is 1, while the aspect wanted is about 1.78.
            projection.LoadPerspectiveFovLH(45.0f, static_cast<float>(kWidth) / static_cast<float>(kHeight),
                                            0.1f, 100.0f);
            Matrix centredView;
            centredView.Mul(view, centre); // centring acts first
            struct SimpleConstants
            {
                Matrix modelViewProjection;
                Vector mapping;
                Vector colour;
            } constants;
            // One 64-byte matrix and two 16-byte vectors. The struct is uploaded as raw bytes, so
            // padding or a new member would shift what the shader reads.
            static_assert(sizeof(SimpleConstants) == 96);
            // The rightmost factor acts first: a vertex is centred, then brought into view, then
            // projected.
            constants.modelViewProjection.Mul(projection, centredView);
            constants.mapping = Vector(1.0f, 1.0f, 0.0f, 0.0f);
            // Blue is the strongest channel, 0.8 of 255 being 204; the centre pixel is later
            // required to have more than 100 of it.
            constants.colour = Vector(0.2f, 0.45f, 0.8f, 1.0f);

            device.BeginFrame(nullptr);
            // The same number has to close the phase at the end of the frame.
            device.BeginRenderPhase(23, nullptr, 0);
            device.SetCullMode(0);
            device.SelectDepthStencilState(2, 1);
            device.ApplyPipelineState(state);
            device.SetMeshGeometry(box.declaration, box.vertices, nullptr, box.triangleIndices);
            device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants), nullptr,
                                            Matrix::ONE);
            // The last argument counts primitives and not indices, hence the division by three
            // here and by two for the lines.
            device.DrawIndexed(d3d::kTriangleList, box.vertexCount, 0, box.triangleIndexCount / 3);

            // Only the colour changes. With the same matrix the lines fall exactly on the edges of
            // the faces already drawn.
            constants.colour = Vector(1.0f, 1.0f, 1.0f, 1.0f);
            device.SelectDepthStencilState(0, 0);
            device.SetMeshGeometry(box.declaration, box.vertices, nullptr, box.lineIndices);
            device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants), nullptr,
                                            Matrix::ONE);
            // Twelve edges of two indices each, so 24 indices give 12 lines.
            device.DrawIndexed(d3d::kLineList, box.vertexCount, 0, box.lineIndexCount / 2);
            // A draw the device skipped would otherwise show only as something absent from the
            // picture.
            EXPECT_EQ(device.GetSkippedDraws(), 0u);

            // The pixels are read before the frame ends, while the back buffer still holds what
            // was just drawn.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            // Rows are packed without padding, as the picture stores them: 640 x 4 = 2560 bytes
            // each, 921600 in all.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
            device.EndRenderPhase(23);
            device.EndFrame();
        });
    // What the window shows has no alpha.
    for (size_t i = 3; i < picture.pixels.size(); i += 4)
        picture.pixels[i] = 255;
    // The box covers the middle and leaves the corners black.
    EXPECT_GT(picture.At(320, 180)[2], 100);
    // Red is enough to tell here: the faces have 0.2 of it and the white edges all of it, so 0
    // means neither reached the corner.
    EXPECT_EQ(picture.At(5, 5)[0], 0);
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/built-in-box.png", 2, 40);
}

// Other render-side code makes its buffers through the renderer: usage bit
// 0x200 asks for a dynamic buffer whatever else the usage holds.
TEST_F(PipelineStateSetsDeviceTest, RendererBuffersAreDynamicOnlyWhenTheUsageAsksForIt)
{
    testsupport::RenderThreadCall make(
        [&]
        {
            const u16 indices[6] = {0, 1, 2, 2, 1, 3};
            // 0x208 is 0x200 with 0x8, and the next two buffers have 0x8 alone, so the dynamic bit
            // is tested beside another usage bit that stays the same.
            DeviceVertexBuffer* dynamic = Renderer().CreateVertexBuffer(64, 0x208, 0, nullptr);
            DeviceVertexBuffer* managed = Renderer().CreateVertexBuffer(64, 0x8, 1, nullptr);
            DeviceIndexBuffer* index = Renderer().CreateIndexBuffer(sizeof(indices), 0x8, 1, indices);
            ASSERT_NE(dynamic, nullptr);
            ASSERT_NE(managed, nullptr);
            ASSERT_NE(index, nullptr);
            EXPECT_TRUE(dynamic->IsDynamic());
            EXPECT_FALSE(managed->IsDynamic());
            // The length is in bytes: six 16-bit indices make 12.
            EXPECT_EQ(index->GetLength(), sizeof(indices));
            // Takes the pointer by reference and sets it to null, which the last check of this
            // test confirms.
            ReleaseDeviceBuffer(dynamic);
            ReleaseDeviceBuffer(managed);
            ReleaseDeviceBuffer(index);
            EXPECT_EQ(dynamic, nullptr);
        });
}
