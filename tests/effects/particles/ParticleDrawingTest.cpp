// Particle drawing on the real renderer with the shipped shaders: filling a
// system's block of the shared ring into the frame's vertex buffer (read
// back from the device), and the draw with its states and constants (a
// draw recorder on the device).
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleTestAccess.h"
#include "effects/particles/ParticleVertex.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/DeviceBuffers.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "renderer/shaders/ResourceShader.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace particledrawing
{
using Access = ParticleSystemContextTestAccess;

// Ring slot i holds a particle at x = 10 i, so a vertex tells its record.
constexpr u32 kRingRecords = 8;

// Fixture that swaps the particle pool's ring for a small array of known records, so that tests
// can place a system's block by hand and recognise each record in the vertex buffer. Pool, device
// objects and the draw observer are touched on the render thread only, through OnRenderThread.
class ParticleDrawing : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-particle-drawing", 64, 64))
        {
            // A stated reason means the renderer cannot run here, and the test is skipped rather
            // than failed. Either way nothing below may run without a renderer, and TearDown
            // checks for one itself.
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        for (u32 i = 0; i < kRingRecords; ++i)
            m_ring[i] =
                ParticleRecord{1.0f, 0.0f, 1.0f, 0, {10.0f * float(i), 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
        OnRenderThread(
            [&]
            {
                ParticleSystemContext::CreateDeviceObjects(Renderer().GetDevice());
                ParticlePool& pool = GetParticlePool();
                // Kept so that TearDown can put the pool's own ring and capacity back; the test
                // ring is a member of this fixture and dies with it.
                m_savedPool = pool;
                pool.Ring = m_ring;
                pool.Capacity = kRingRecords;
            });
    }

    // The order matters. Systems refer to their definitions, so they are destroyed first and the
    // queued render tasks flushed before the definitions are released. The pool gets its own ring
    // back and the device objects go while the render thread still runs, and the renderer stops
    // last.
    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            for (ParticleSystemContext* context : m_contexts)
                context->Destroy();
            Renderer().FlushTasks(true);
            for (auto& definition : m_definitions)
                definition->ReleaseResources();
            m_definitions.clear();
            OnRenderThread(
                [&]
                {
                    // Recorders are locals of a test, so the device must not keep a pointer to
                    // one.
                    Renderer().GetDevice().SetDrawObserver(nullptr);
                    ParticlePool& pool = GetParticlePool();
                    pool.Ring = m_savedPool.Ring;
                    pool.Capacity = m_savedPool.Capacity;
                    ParticleSystemContext::ReleaseDeviceObjects();
                });
        }
        StopRenderer();
    }

    // Callers capture their locals by reference and read the results on the next line, so the work
    // has to be finished when this returns. The call object lives exactly as long as this
    // function.
    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // A running system of `definition` whose block is `count` records from
    // ring slot `first`.
    ParticleSystemContext& Make(ParticleSystem& definition, u32 first, u32 count)
    {
        // Not held by a smart pointer: TearDown ends each context through Destroy, which is why it
        // is also recorded in the list.
        auto* context = new ParticleSystemContext(definition, Matrix::ONE, 0, 0);
        m_contexts.push_back(context);
        // Runs the render tasks queued so far before the block is set by hand, so that none of
        // them is still pending when First and Count change.
        Renderer().FlushTasks(true);
        Access::First(*context) = first;
        Access::Count(*context) = count;
        return *context;
    }

    // The record index of each quad written at `offset`.
    std::vector<int> ReadBackOrder(u32 offset, u32 quads)
    {
        std::vector<ParticleVertex> vertices(quads * 4);
        OnRenderThread(
            [&]
            {
                ParticleDrawingObjects& objects = GetParticleDrawingObjects();
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                // Reads whichever buffer is current, so a test must call this before anything
                // switches buffers again.
                DeviceVertexBuffer* buffer = objects.Buffers[objects.Current];
                const u32 bytes = quads * kParticleQuadBytes;
                const void* mapped =
                    device.LockBuffer(buffer, offset, bytes, RenderingDeviceDirectXBase::kLockReadOnly);
                if (mapped != nullptr)
                    std::memcpy(static_cast<void*>(vertices.data()), mapped, bytes);
                device.UnlockBuffer(buffer);
            });
        std::vector<int> order;
        // Four vertices make a quad, and the first one's x tells the slot. Rounding absorbs the
        // corner's distance from the centre: for slot 6, centred at 60, any x between 55 and 65
        // gives 6. This holds only for systems filled with the identity matrix.
        for (u32 quad = 0; quad < quads; ++quad)
            order.push_back(static_cast<int>(std::lround(vertices[quad * 4].Position[0] / 10.0f)));
        return order;
    }

    // A definition without texture that lives until the systems are gone.
    ParticleSystem& Definition()
    {
        // Held by pointer so that the returned reference stays valid when a later call makes the
        // vector grow.
        m_definitions.push_back(std::make_unique<ParticleSystem>());
        m_definitions.back()->m_textureFileName = NameString();
        return *m_definitions.back();
    }

    // The pool points straight into this array while a test runs.
    ParticleRecord m_ring[kRingRecords];
    ParticlePool m_savedPool;
    std::vector<ParticleSystemContext*> m_contexts;
    std::vector<std::unique_ptr<ParticleSystem>> m_definitions;
};

TEST_F(ParticleDrawing, WrappedBlockIsOneRunInRingOrderOrNewestFirst)
{
    ParticleSystem& forward = Definition();
    ParticleSystem& reverse = Definition();
    reverse.m_sortMode = 1;
    // Four records from slot 6 of an 8-slot ring wrap round: 6, 7, then 0, 1. The system with sort
    // mode 1 writes the same block backwards.
    ParticleSystemContext& a = Make(forward, 6, 4);
    ParticleSystemContext& b = Make(reverse, 6, 4);
    ParticleSystemContext& c = Make(forward, 1, 3);
    i32 offsets[3] = {};
    u32 endOffset = 0;
    OnRenderThread(
        [&]
        {
            // Starts from a known offset, so that the expected positions below are absolute.
            GetParticleDrawingObjects().WriteOffset = 0;
            offsets[0] = a._FillVertices(Matrix::ONE);
            offsets[1] = b._FillVertices(Matrix::ONE);
            offsets[2] = c._FillVertices(Matrix::ONE);
            endOffset = GetParticleDrawingObjects().WriteOffset;
        });
    // Blocks follow one another at 32-byte steps: 320, 320 and 240 bytes.
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 320);
    EXPECT_EQ(offsets[2], 640);
    // A quad takes 80 bytes, so the third block ends at 640 + 240 = 880, which is rounded up to
    // the next multiple of 32, 896.
    EXPECT_EQ(endOffset, 896u);
    EXPECT_EQ(ReadBackOrder(0, 4), (std::vector<int>{6, 7, 0, 1}));
    EXPECT_EQ(ReadBackOrder(320, 4), (std::vector<int>{1, 0, 7, 6}));
    EXPECT_EQ(ReadBackOrder(640, 3), (std::vector<int>{1, 2, 3}));
}

TEST_F(ParticleDrawing, SystemThatDoesNotFitIsSkippedAndLaterOnesStillFit)
{
    ParticleSystem& definition = Definition();
    ParticleSystemContext& big = Make(definition, 0, 3);
    ParticleSystemContext& small = Make(definition, 3, 2);
    ParticleSystemContext& empty = Make(definition, 0, 0);
    i32 results[3] = {};
    u32 room = 0;
    u32 after = 0;
    OnRenderThread(
        [&]
        {
            ParticleDrawingObjects& objects = GetParticleDrawingObjects();
            // Leaves room for exactly two quads, 160 bytes. The system of three needs 240 and is
            // refused, the empty one has nothing to write, and the system of two fills the space
            // to the end.
            room = objects.BufferBytes - 2 * kParticleQuadBytes;
            objects.WriteOffset = room;
            results[0] = big._FillVertices(Matrix::ONE);
            results[1] = empty._FillVertices(Matrix::ONE);
            results[2] = small._FillVertices(Matrix::ONE);
            after = objects.WriteOffset;
            // Puts the shared offset back, so that the nearly full buffer does not carry over to
            // later fills.
            objects.WriteOffset = 0;
        });
    EXPECT_EQ(results[0], -1);
    EXPECT_EQ(results[1], -1);
    // Getting the untouched start offset proves that the refused systems did not advance it.
    EXPECT_EQ(results[2], static_cast<i32>(room));
    EXPECT_EQ(ReadBackOrder(room, 2), (std::vector<int>{3, 4}));
    // A lower bound only, since the offset may be rounded up past the end of the block.
    EXPECT_GE(after, room + 2 * kParticleQuadBytes);
}

TEST_F(ParticleDrawing, FrameWithoutAnUpdatePassStartsTheOtherBuffer)
{
    // While the frame clocks are paused no update pass runs, so nothing else
    // starts a frame's buffer: without this, a paused frame's blocks pile up
    // behind the last one until no system fits any more.
    ParticleSystemContext& context = Make(Definition(), 0, 2);
    i32 offsets[3] = {};
    bool switched = false;
    OnRenderThread(
        [&]
        {
            ParticleDrawingObjects& objects = GetParticleDrawingObjects();
            // Begins with a fresh buffer, so that the first fill lands at offset 0 whatever ran
            // before.
            objects.SwitchBuffers();
            const u32 before = objects.Current;
            offsets[0] = context._FillVertices(Matrix::ONE);
            offsets[1] = context._FillVertices(Matrix::ONE);
            // Nothing but the frame number moves on here; no update pass is run and no buffer is
            // switched by hand. The next fill has to notice the new frame by itself.
            RenderFrontEnd::AdvanceFrame();
            offsets[2] = context._FillVertices(Matrix::ONE);
            switched = objects.Current != before;
        });
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 160) << "one frame's blocks follow one another";
    EXPECT_EQ(offsets[2], 0) << "the next frame starts a buffer of its own";
    EXPECT_TRUE(switched);
    // The switched-to buffer is the current one now, so this reads the block of the second frame.
    EXPECT_EQ(ReadBackOrder(0, 2), (std::vector<int>{0, 1}));
}

TEST_F(ParticleDrawing, DrawUsesTheParticleStateTheQuadIndicesAndTheColouredNodes)
{
    ParticleSystem& definition = Definition();
    // Only this definition loads its shaders. The one made for withoutShaders does not, so that
    // system has no pipeline state and must draw nothing.
    definition.ReloadResources(false);
    ASSERT_NE(definition.GetPixelShader(), nullptr) << m_log.All();
    ParticleSystemContext& context = Make(definition, 2, 5);
    ParticleSystemContext& withoutShaders = Make(Definition(), 0, 5);
    ParticleSystemContext& idle = Make(definition, 0, 3);

    screentest::RecordingDrawObserver recorder;
    const Vector colour(0.5f, 1.0f, 2.0f, 0.25f);
    bool idleRelinked = false;
    OnRenderThread(
        [&]
        {
            // A failed assertion here leaves just the lambda; the check on the number of recorded
            // draws then ends the test.
            ASSERT_NE(context.GetPipelineState(), nullptr);
            // Takes the system out of the active list, as if it had gone idle. Drawing it must put
            // it back and mark its particles for restoring, without a draw this time.
            idle._UnlinkActive();
            GetParticleDrawingObjects().WriteOffset = 0;
            Renderer().GetDevice().SetDrawObserver(&recorder);
            context._Render(Matrix::ONE, colour);
            withoutShaders._Render(Matrix::ONE, colour);
            idle._Render(Matrix::ONE, colour);
            // The recorder is a local of this test, so it is detached before the device can use it
            // again.
            Renderer().GetDevice().SetDrawObserver(nullptr);
            idleRelinked = idle.IsInActiveList() && idle.IsRestorePending();
        });
    EXPECT_TRUE(idleRelinked) << "an idle system drawn rejoins the pass, its particles restored later";
    ASSERT_EQ(recorder.Draws.size(), 1u) << "only the system with a pipeline state and in the pass draws";
    const DeviceDrawRecord& draw = recorder.Draws[0].State;
    EXPECT_TRUE(draw.Indexed);
    EXPECT_EQ(draw.PrimitiveType, static_cast<u32>(d3d::kTriangleList));
    // Five records give 5 x 4 = 20 vertices and 5 x 2 = 10 triangles.
    EXPECT_EQ(draw.VertexCount, 20u);
    EXPECT_EQ(draw.PrimitiveCount, 10u);
    EXPECT_EQ(draw.PipelineState, context.GetPipelineState());
    EXPECT_EQ(draw.Declaration, GetParticleDrawingObjects().Declaration);
    EXPECT_EQ(draw.SamplerModes[0], 7u);

    // The vertex block: node colours times the owner's colour; the pixel
    // block: the alpha test of "Greater" at 0.01.
    const screentest::RecordedConstants* vertexBlock = nullptr;
    const screentest::RecordedConstants* pixelBlock = nullptr;
    // Sorts the recorded uploads by shader stage; a later upload for the same stage would replace
    // an earlier one.
    for (const auto& constants : recorder.Constants)
        (constants.PixelStage ? pixelBlock : vertexBlock) = &constants;
    ASSERT_TRUE(vertexBlock != nullptr && pixelBlock != nullptr);
    // The parts checked below are the fog vector at byte 64 and four node colours of 16 bytes from
    // byte 96, which end exactly at 160.
    ASSERT_EQ(vertexBlock->Bytes.size(), 160u);
    ASSERT_EQ(pixelBlock->Bytes.size(), 16u);
    const ParticleSystemParameters& parameters = context.GetParameters();
    for (int node = 0; node < 4; ++node)
    {
        Vector uploaded;
        std::memcpy(static_cast<void*>(&uploaded), vertexBlock->Bytes.data() + 96 + node * 16,
                    sizeof(Vector));
        EXPECT_EQ(uploaded, Vector::Mul4(parameters.NodeColors[node], colour)) << node;
    }
    Vector fog;
    std::memcpy(static_cast<void*>(&fog), vertexBlock->Bytes.data() + 64, sizeof(Vector));
    // The uploaded vector is meant for a dot product with a position whose w is 1: the scale sits
    // in y and the offset in w, which gives scale x height + offset.
    const Vector& sceneFog = Renderer().GetSceneFogVector();
    // Identity model: scale x world height + offset.
    EXPECT_EQ(fog, Vector(0.0f, sceneFog.x, 0.0f, sceneFog.y));
    Vector pixel;
    std::memcpy(static_cast<void*>(&pixel), pixelBlock->Bytes.data(), sizeof(Vector));
    EXPECT_EQ(pixel, Vector(0.0f, 1.0f, -0.01f, 0.0f));
}
} // namespace particledrawing

namespace particledrawing
{
TEST_F(ParticleDrawing, ShaderCompilesWithEveryOptionWord)
{
    // Each word ends with a space, the last one too, so that words can be joined without further
    // separators. The empty string covers the shader with no option set.
    const char* const variants[] = {
        "",
        "ALPHA_TEST FOG ",
        "BLEND_ALPHA ALPHA_TEST FOG ",
        "TEXTURE_ANIMATION TEXTURE_FRAME_INTERPOLATION ALPHA_TEST FOG ",
        // Every word at once (one literal, split over two lines).
        ("TEXTURE_ANIMATION TEXTURE_FRAME_INTERPOLATION TEXTURE_DESATURATION BLEND_ALPHA SOFTNESS "
         "ALPHA_TEST FOG "),
        "SOFTNESS HARDWARE_DEPTH ",
    };
    for (const char* options : variants)
    {
        // Reset for each variant, so that a failed lookup is seen as null and not as the previous
        // variant's shader.
        Resource* vertex = nullptr;
        Resource* pixel = nullptr;
        GetShaderManager().GetShader("Particle", options, vertex, pixel, true, true, 0);
        const auto* vertexShader = static_cast<ResourceShader*>(vertex);
        const auto* pixelShader = static_cast<ResourceShader*>(pixel);
        // Expectations rather than assertions: one variant that fails to compile neither hides the
        // others nor skips the release below.
        EXPECT_TRUE(vertexShader != nullptr && vertexShader->GetVertexShaderObject() != nullptr &&
                    vertexShader->GetVertexShaderObject()->HasDeviceShader())
            << "'" << options << "'\n"
            << m_log.All();
        EXPECT_TRUE(pixelShader != nullptr && pixelShader->GetPixelShaderObject() != nullptr &&
                    pixelShader->GetPixelShaderObject()->HasDeviceShader())
            << "'" << options << "'\n"
            << m_log.All();
        // GetShader hands out a reference to each shader it returns, and the test gives both back
        // once they have been checked.
        for (Resource* resource : {vertex, pixel})
            if (resource != nullptr)
                resource->Release();
    }
}
} // namespace particledrawing
