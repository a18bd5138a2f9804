// The graph context's drawing on the real renderer (the shipped "Graph"
// shaders, a draw recorder on the device): lines in batches of 8, curves in
// batches of 4, arrows in batches of 8 and only for editor views, each part
// with its own state and the batch's vectors uploaded before its draw.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "renderer/shaders/ResourceShader.h"
#include "scene/graphs/GraphRendererScene.h"

#include <cstring>
#include <vector>

namespace graphbatchdraw
{
using namespace graphrender;

struct ExpectedDraw
{
    bool Indexed;
    u32 VertexCount; // indexed draws: vertices spanned; others: the first vertex
    u32 Triangles;
};

bool operator==(const ExpectedDraw& a, const ExpectedDraw& b)
{
    return a.Indexed == b.Indexed && a.VertexCount == b.VertexCount && a.Triangles == b.Triangles;
}

std::ostream& operator<<(std::ostream& out, const ExpectedDraw& draw)
{
    return out << (draw.Indexed ? "indexed " : "listed ") << draw.VertexCount << "/" << draw.Triangles;
}

// `lines` lines, `curves` curves and `arrows` arrows, the item's index in x.
GraphGeometry* MakeGeometry(u32 lines, u32 curves, u32 arrows)
{
    auto* geometry = new GraphGeometry();
    for (u32 i = 0; i < lines; ++i)
    {
        const float x = static_cast<float>(i);
        geometry->AddLine(Vector(x, 0.0f, 0.0f, 1.0f), Vector(x, 0.0f, 1.0f, 1.0f), x, x + 1.0f);
    }
    for (u32 i = 0; i < curves; ++i)
    {
        const float x = static_cast<float>(i);
        geometry->AddCurve(Vector(x, 0.0f, -1.0f, 1.0f), Vector(x, 0.0f, 0.0f, 1.0f),
                           Vector(x, 0.0f, 1.0f, 1.0f), Vector(x, 0.0f, 2.0f, 1.0f), 0.0f, 1.0f);
    }
    for (u32 i = 0; i < arrows; ++i)
        geometry->AddArrow(Vector(static_cast<float>(i), 0.0f, 0.5f, 1.0f), Vector(0.0f, 0.0f, 1.0f, 0.0f));
    return geometry;
}

class GraphBatchDraw : public GraphRendererScene
{
protected:
    void SetUp() override
    {
        if (!StartScene("vx-graph-batches", 64, 64, "0.5", "4", "1"))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
        }
    }

    // Draws a new context over `geometry` once with `flags` and the pass's
    // `colour`, recording what reaches the device.
    void DrawOnce(GraphGeometry* geometry, u32 flags, Vector colour = Vector(1.0f, 1.0f, 1.0f, 1.0f))
    {
        m_recorder.Clear();
        auto* context = new GraphEntityRenderingContext(1, m_graph, geometry);
        context->PostSetColorMultiplier(Vector(0.5f, 0.25f, 1.0f, 1.0f));
        Renderer().FlushTasks(true);
        OnRenderThread(
            [&]
            {
                m_states[0] = context->GetLineState();
                m_states[1] = context->GetCurveState();
                m_states[2] = context->GetArrowState();
                // The graph's depth-stencil entry, then another one in force
                // before the draw, so that the draw must choose its own.
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.SelectDepthStencilState(2, 0);
                m_graphDepthState = device.GetCurrentDepthStencilState();
                device.SelectDepthStencilState(0, 0);
                Renderer().GetDevice().SetDrawObserver(&m_recorder);
                context->Draw(Matrix::ONE, &colour, flags, 1);
                Renderer().GetDevice().SetDrawObserver(nullptr);
            });
        context->Destroy();
        Renderer().FlushTasks(true);
    }

    std::vector<ExpectedDraw> Draws() const
    {
        std::vector<ExpectedDraw> draws;
        for (const screentest::RecordedDraw& draw : m_recorder.Draws)
        {
            EXPECT_EQ(draw.State.PrimitiveType, static_cast<u32>(d3d::kTriangleList));
            draws.push_back({draw.State.Indexed,
                             draw.State.Indexed ? draw.State.VertexCount : draw.State.Start,
                             draw.State.PrimitiveCount});
        }
        return draws;
    }

    // The vertex uploads of one block class, in order.
    std::vector<std::vector<u8>> VertexBlocks(u32 blockClass) const
    {
        std::vector<std::vector<u8>> blocks;
        for (const screentest::RecordedConstants& upload : m_recorder.Constants)
            if (!upload.PixelStage && upload.BlockClass == blockClass)
                blocks.push_back(upload.Bytes);
        return blocks;
    }

    static Vector VectorAt(const std::vector<u8>& block, u32 index)
    {
        Vector value;
        if (block.size() >= (index + 1) * sizeof(Vector))
            std::memcpy(static_cast<void*>(&value), block.data() + index * sizeof(Vector), sizeof(Vector));
        return value;
    }

    screentest::RecordingDrawObserver m_recorder;
    RenderingPipelineStateBase* m_states[3] = {};
    DepthStencilStateBase* m_graphDepthState = nullptr;
};

TEST_F(GraphBatchDraw, ItemsDrawInBatchesOfTheirKind)
{
    struct Case
    {
        u32 Lines, Curves, Arrows, Flags;
        std::vector<ExpectedDraw> Expected;
    };
    const Case cases[] = {
        {0, 0, 0, kGraphDrawMarkers, {}},
        {9, 0, 0, 0, {{true, 32, 16}, {true, 4, 2}}},
        {8, 0, 0, 0, {{true, 32, 16}}},
        {0, 3, 0, 0, {{true, 48, 42}}},
        {0, 5, 0, 0, {{true, 64, 56}, {true, 16, 14}}},
        {0, 0, 3, 0, {}},
        {0, 0, 3, kGraphDrawMarkers, {{false, 0, 3}}},
        {0, 0, 9, kGraphDrawMarkers, {{false, 0, 8}, {false, 0, 1}}},
        // Lines, curves, then arrows.
        {1, 2, 1, kGraphDrawMarkers, {{true, 4, 2}, {true, 32, 28}, {false, 0, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Lines << " lines, " << c.Curves << " curves, " << c.Arrows
                                        << " arrows, flags " << c.Flags);
        DrawOnce(MakeGeometry(c.Lines, c.Curves, c.Arrows), c.Flags);
        EXPECT_EQ(Draws(), c.Expected);
        // Every draw follows its own batch upload.
        EXPECT_EQ(VertexBlocks(kShaderBlockPerDrawCall).size(), c.Expected.size());
    }
}

TEST_F(GraphBatchDraw, EachPartDrawsWithItsStateTextureStageAndDepthState)
{
    DrawOnce(MakeGeometry(1, 1, 1), kGraphDrawMarkers);
    ASSERT_EQ(m_recorder.Draws.size(), 3u);
    for (u32 part = 0; part < 3; ++part)
    {
        SCOPED_TRACE(part);
        ASSERT_NE(m_states[part], nullptr);
        const DeviceDrawRecord& draw = m_recorder.Draws[part].State;
        EXPECT_EQ(draw.PipelineState, m_states[part]);
        EXPECT_EQ(draw.SamplerModes[0], 5u);
        ASSERT_NE(m_graphDepthState, nullptr);
        EXPECT_EQ(draw.DepthStencilState, m_graphDepthState);
        EXPECT_EQ(m_states[part]->GetKey().stateFlag, 1u);
        EXPECT_EQ(m_states[part]->GetKey().GetColorWriteMask(), 15u);
    }
    // Lines and curves blend as the template says; arrows never.
    EXPECT_EQ(m_states[0]->GetKey().blendMode, static_cast<u32>(kGraphBlendAlpha));
    EXPECT_EQ(m_states[1]->GetKey().blendMode, static_cast<u32>(kGraphBlendAlpha));
    EXPECT_EQ(m_states[2]->GetKey().blendMode, 0u);
    EXPECT_EQ(m_states[0]->GetVertexDeclaration(), GetGraphDeviceGeometry().GetDeclaration());
}

TEST_F(GraphBatchDraw, TheBatchCarriesItsItemsAndTheObjectBlockTheTemplatesSettings)
{
    const Vector pass(1.0f, 0.5f, 1.0f, 0.5f);
    DrawOnce(MakeGeometry(9, 0, 0), 0, pass);
    const std::vector<std::vector<u8>> batches = VertexBlocks(kShaderBlockPerDrawCall);
    ASSERT_EQ(batches.size(), 2u);
    ASSERT_EQ(batches[1].size(), 256u);
    // Line 8 opens the second batch: start, end with their distances in w.
    EXPECT_EQ(VectorAt(batches[1], 0), Vector(8.0f, 0.0f, 0.0f, 8.0f));
    EXPECT_EQ(VectorAt(batches[1], 1), Vector(8.0f, 0.0f, 1.0f, 9.0f));
    EXPECT_EQ(VectorAt(batches[0], 15), Vector(7.0f, 0.0f, 1.0f, 8.0f));

    const std::vector<std::vector<u8>> objects = VertexBlocks(kShaderBlockPerObject);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0].size(), 96u);
    // Width 0.5 and one over the mapping size 4; the context's colour times
    // the pass's.
    EXPECT_EQ(VectorAt(objects[0], 4), Vector(0.5f, 0.25f, 0.0f, 0.0f));
    EXPECT_EQ(VectorAt(objects[0], 5), Vector(0.5f, 0.125f, 1.0f, 0.5f));

    // A selected graph draws in white times the pass's colour.
    DrawOnce(MakeGeometry(1, 0, 0), kGraphDrawSelected, pass);
    const std::vector<std::vector<u8>> selected = VertexBlocks(kShaderBlockPerObject);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(VectorAt(selected[0], 5), pass);
}

// Every variant a graph template asks for compiles on the device, the
// textured ones included (the fixture's template has no texture).
TEST_F(GraphBatchDraw, EveryVariantATemplateAsksForCompiles)
{
    for (const char* options : {GraphTemplate::kLineOptionsPlain, GraphTemplate::kLineOptionsTextured,
                                GraphTemplate::kCurveOptionsPlain, GraphTemplate::kCurveOptionsTextured,
                                GraphTemplate::kArrowOptions})
    {
        SCOPED_TRACE(options);
        Resource* vertex = nullptr;
        Resource* pixel = nullptr;
        ASSERT_TRUE(GetShaderManager().GetShader(GraphTemplate::kShaderFamily, options, vertex, pixel, true,
                                                 true, 0));
        for (Resource* shader : {vertex, pixel})
        {
            ASSERT_NE(shader, nullptr);
            auto* resource = static_cast<ResourceShader*>(shader);
            const ShaderObject* object =
                resource->GetStage() == ResourceShader::kStageVertex
                    ? static_cast<const ShaderObject*>(resource->GetVertexShaderObject())
                    : resource->GetPixelShaderObject();
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(object->HasDeviceShader()) << object->GetCompileLog();
            shader->Release();
        }
    }
    EXPECT_FALSE(m_log.Contains("error while compiling")) << m_log.All();
}

TEST_F(GraphBatchDraw, NothingDrawsWithoutTheSharedGeometry)
{
    RemoveGraphRendering();
    DrawOnce(MakeGeometry(2, 1, 1), kGraphDrawMarkers);
    EXPECT_TRUE(m_recorder.Draws.empty());
    InstallGraphRendering();
    DrawOnce(MakeGeometry(2, 1, 1), kGraphDrawMarkers);
    EXPECT_EQ(m_recorder.Draws.size(), 3u);
}
} // namespace graphbatchdraw
