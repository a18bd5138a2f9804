// The engine's debug-draw queue through the real renderer (an OpenGL device
// on a hidden window with the shipped "Simple" shaders, a draw recorder on
// it): each call reaches its render task and is drawn with that task's mesh
// and state, light templates' gizmos included.
#include "scene/entities/RendererDebugDrawQueue.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "scene/rendering/EntityRenderingContext.h"
#include "scene/templates/LightTemplate.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace rendererdebugqueue
{
using Sets = PipelineStateSets;

// A draw told apart by its built-in mesh (the "Simple" states of the same
// blend mode are one device state).
struct SeenDraw
{
    Sets::Mesh Mesh;
    u32 PrimitiveType;
};

class RendererDebugDrawQueueTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        m_depthOptionBits = ShaderManager::GetHardwareDepthOptionBits();
        if (!StartRenderer("vx-debug-queue", 160, 90))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        testsupport::RenderThreadCall([&] { Renderer().GetDevice().SetDrawObserver(&m_recorder); });
        SetDebugDrawQueue(&GetRendererDebugDrawQueue());
    }
    void TearDown() override
    {
        SetDebugDrawQueue(nullptr);
        if (Renderer().IsRunning())
            testsupport::RenderThreadCall([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
        StopRenderer();
        // The device's depth-reading shader options are the process's: the
        // scene's other tests ask for shaders as without a device.
        ShaderManager::SetHardwareDepthOptionBits(m_depthOptionBits);
    }

    // What `post` draws: the mesh and primitive type of each draw.
    std::vector<SeenDraw> Drawn(const std::function<void()>& post)
    {
        m_recorder.Clear();
        post();
        Renderer().FlushTasks(true);
        std::vector<SeenDraw> seen;
        for (const screentest::RecordedDraw& draw : m_recorder.Draws)
        {
            SeenDraw s{Sets::kMeshCount, draw.State.PrimitiveType};
            for (u32 mesh = 0; mesh < Sets::kMeshCount; ++mesh)
                if (Renderer().GetPipelineStateSets().GetMesh(static_cast<Sets::Mesh>(mesh)).vertexCount ==
                    draw.State.VertexCount)
                    s.Mesh = static_cast<Sets::Mesh>(mesh);
            seen.push_back(s);
        }
        return seen;
    }

    static void ExpectDraws(const std::vector<SeenDraw>& seen, const std::vector<SeenDraw>& expected)
    {
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i)
        {
            EXPECT_EQ(seen[i].Mesh, expected[i].Mesh) << "draw " << i;
            EXPECT_EQ(seen[i].PrimitiveType, expected[i].PrimitiveType) << "draw " << i;
        }
    }

    screentest::RecordingDrawObserver m_recorder;
    u32 m_depthOptionBits = 0;
};

constexpr u32 kLines = d3d::kLineList;
constexpr u32 kTriangles = d3d::kTriangleList;

// Each light type's template gizmo: point spheres (51), the spot cone (52),
// the tube cylinders (53), the ambient light's direction (54).
TEST_F(RendererDebugDrawQueueTest, LightTemplateGizmosReachTheirTasks)
{
    struct Case
    {
        u32 Type;
        std::vector<SeenDraw> Draws;
    };
    const Case cases[] = {
        {kLightTypePoint, {{Sets::kMeshWireSphere, kLines}, {Sets::kMeshWireSphere, kLines}}},
        {kLightTypeSpot, {{Sets::kMeshSpotWireframe, kLines}, {Sets::kMeshSpotWireframe, kLines}}},
        {kLightTypeTube, {{Sets::kMeshTube, kLines}, {Sets::kMeshTube, kLines}}},
        {kLightTypeDirectionalAmbient, {{Sets::kMeshSphere, kLines}, {Sets::kMeshTube, kLines}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Type);
        LightTemplate kind;
        kind.SetLightType(c.Type);
        ExpectDraws(Drawn([&] { EXPECT_TRUE(kind.DrawDebug(Matrix::ONE, HDRColor(), 0, nullptr, nullptr)); }),
                    c.Draws);
    }
}

// Boxes with option bytes (0, 0) are wire boxes (47), other options solid
// boxes (48); spheres (49) and flags (57) have their own; a mesh view
// without mesh data and an object view without a context post nothing.
TEST_F(RendererDebugDrawQueueTest, QueueCallsBecomeTheirTasks)
{
    DebugDrawQueue& queue = GetRendererDebugDrawQueue();
    const Vector lo(0.0f, 0.0f, 0.0f, 1.0f);
    const Vector hi(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    struct Case
    {
        const char* Name;
        std::function<void()> Post;
        std::vector<SeenDraw> Draws;
    };
    const Case cases[] = {
        {"box (0, 0)",
         [&] { queue.DrawDebugBoxEx(lo, hi, Matrix::ONE, colour, 0, 0); },
         {{Sets::kMeshUnitBox, kLines}}},
        {"box (0, 1)",
         [&] { queue.DrawDebugBoxEx(lo, hi, Matrix::ONE, colour, 0, 1); },
         {{Sets::kMeshUnitBox, kTriangles}}},
        {"box (1, 0)",
         [&] { queue.DrawDebugBoxEx(lo, hi, Matrix::ONE, colour, 1, 0); },
         {{Sets::kMeshUnitBox, kTriangles}}},
        {"sphere", [&] { queue.DrawDebugSphere(Matrix::ONE, colour); }, {{Sets::kMeshSphere, kLines}}},
        {"flag", [&] { queue.DrawDebugFlag(Matrix::ONE, colour, true); }, {{Sets::kMeshMarker, kTriangles}}},
        {"no mesh",
         [&]
         {
             queue.DrawDebugMeshWireframe(nullptr, Matrix::ONE, colour);
             queue.DrawDebugMeshTemplate(nullptr, Matrix::ONE, Matrix::ONE, BoundingBox4::UNITCUBE3D, colour,
                                         0, 0, -1);
             queue.DrawDebugObject(nullptr, Matrix::ONE, colour, 16);
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ExpectDraws(Drawn(c.Post), c.Draws);
    }
}

// A context that notes the draws it is asked for (render thread).
class NotingContext final : public EntityRenderingContext
{
public:
    NotingContext() : EntityRenderingContext(1, nullptr, 0) {}
    void Draw(const Matrix&, void*, u32 flags, u32 pass) override
    {
        ++Draws;
        Flags = flags;
        Pass = pass;
    }
    u32 Draws = 0;
    u32 Flags = 0;
    u32 Pass = 0;
};

// An effect view's context is drawn at once (task 63 outside a gathering
// window), with the view's selector as its render flags and the immediate
// pass.
TEST_F(RendererDebugDrawQueueTest, AnObjectViewIsDrawnAtOnce)
{
    auto* context = new NotingContext();
    GetRendererDebugDrawQueue().DrawDebugObject(context, Matrix::ONE, Vector(1.0f, 1.0f, 1.0f, 1.0f), 0x5);
    Renderer().FlushTasks(true);
    testsupport::RenderThreadCall(
        [&]
        {
            EXPECT_EQ(context->Draws, 1u);
            EXPECT_EQ(context->Flags, 0x5u);
            EXPECT_EQ(context->Pass, 16u);
        });
    context->Destroy();
    Renderer().FlushTasks(true);
}
} // namespace rendererdebugqueue
