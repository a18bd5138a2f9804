// The screen-quad batches and the UI state table on the real renderer and
// device, through the draw recorder: when batches draw, what each draw is
// made with, and the vertices of flipped quads.
#include "rendercore/states/DepthStencilState.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/screen/ScreenDrawingFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using Kind = VornexRenderer;
// Size and origin of the texture window: a corner (cx, cy) gets origin + size * (cx, cy), so these
// two values span the whole texture, 0 to 1 both ways.
const Vector2 kUnit{1.0f, 1.0f};
const Vector2 kOrigin{0.0f, 0.0f};
const Vector kWhite(1, 1, 1, 1);

class ScreenQuadBatchTest : public ScreenDrawingTest
{
protected:
    // Lays the quads out in rows of 30, 20 pixels apart and 16 wide, so that neighbours never
    // overlap. Quad 63 is in column 3 of row 2, with its centre at (70, 50).
    static Matrix Quad(u32 i)
    {
        return PixelRect(10.0f + float(i % 30) * 20.0f, 10.0f + float(i / 30) * 20.0f, 16, 16);
    }
    // Must run on the render thread, inside DrawFrame. The quads join the batch under whatever
    // state it has, and the 64th pending one makes the batch draw itself, so 64 added to an empty
    // batch leave none pending.
    static void AddQuads(ScreenQuadBatch& batch, u32 count)
    {
        for (u32 i = 0; i < count; ++i)
            Renderer()._AddQuad(batch, Quad(i), kWhite, false, kUnit, kOrigin);
    }
};

TEST_F(ScreenQuadBatchTest, TheStateTableHasEveryKindInEveryBlendModeAndTheStencilKindOnlyInModeZero)
{
    testsupport::RenderThreadCall check(
        [&]
        {
            for (u32 mode = 0; mode < VornexRenderer::kUIBlendModes; ++mode)
                for (u32 kind = 0; kind < VornexRenderer::kUIStateKinds; ++kind)
                {
                    SCOPED_TRACE(testing::Message() << "mode " << mode << " kind " << kind);
                    RenderingPipelineStateBase* state = Renderer()._GetUIPipelineState(mode, kind);
                    // The stencil-only kind writes no colour, and its entry is expected in mode 0
                    // alone. The null entries of the other modes must be skipped before the key is
                    // read below.
                    if (kind == Kind::kUIKindStencilOnly && mode != 0)
                    {
                        EXPECT_EQ(state, nullptr);
                        continue;
                    }
                    // An ASSERT leaves only this lambda, but that is enough to keep the lines
                    // below from reading through a null state.
                    ASSERT_NE(state, nullptr);
                    EXPECT_EQ(state->GetKey().blendMode, mode);
                    EXPECT_EQ(state->GetKey().stateFlag, 1);
                    // 15 sets all four channel bits, 0 sets none.
                    EXPECT_EQ(state->GetKey().GetColorWriteMask(),
                              kind == Kind::kUIKindStencilOnly ? 0u : 15u);
                    EXPECT_EQ(state->GetVertexDeclaration(), Renderer().GetQuadDeclaration());
                }
            EXPECT_EQ(Renderer()._GetUIPipelineState(10, 0), nullptr);
            EXPECT_EQ(Renderer()._GetUIPipelineState(0, 7), nullptr);
            // The textured and untextured kinds are different shaders.
            EXPECT_NE(Renderer()._GetUIPipelineState(0, 0)->GetKey().pixelShader,
                      Renderer()._GetUIPipelineState(0, 1)->GetKey().pixelShader);
        });
}

// Draws are recorded as quad counts, in order.
TEST_F(ScreenQuadBatchTest, BatchesDrawWhenFullOverflowingOrChangingState)
{
    // Work runs on an emptied batch in blend mode 1, colour kind. DrawnQuads lists the draws it
    // causes, in order; Pending is what is still in the batch afterwards, counted in quads, not
    // vertices.
    struct Case
    {
        const char* Name;
        std::function<void(ScreenQuadBatch&)> Work;
        std::vector<u32> DrawnQuads;
        u32 Pending;
    };
    const Case cases[] = {
        {"63 quads and one more draw 64 at once", [](ScreenQuadBatch& b) { AddQuads(b, 64); }, {64}, 0},
        {"8 vertices on 63 pending quads draw the 63 first",
         [](ScreenQuadBatch& b)
         {
             AddQuads(b, 63);
             ScreenQuadVertex vertices[8];
             // _BuildQuad takes a reference to an array of exactly four vertices, so each cast
             // presents one half of the eight as such an array.
             Renderer()._BuildQuad(*reinterpret_cast<ScreenQuadVertex(*)[4]>(&vertices[0]), Quad(0), kWhite,
                                   false, kUnit, kOrigin);
             Renderer()._BuildQuad(*reinterpret_cast<ScreenQuadVertex(*)[4]>(&vertices[4]), Quad(1), kWhite,
                                   false, kUnit, kOrigin);
             // 8 vertices are 2 quads, and 63 + 2 = 65 would pass the limit of 64. The pending 63
             // go out first and the 2 new ones wait, without being split.
             Renderer()._AddQuadVertices(b, Matrix::ONE, vertices, 8);
         },
         {63},
         2},
        {"vertices that fill the batch exactly draw it",
         [](ScreenQuadBatch& b)
         {
             AddQuads(b, 60);
             // Zeroed vertices will do, as only counts are compared: 60 + 16 / 4 = 64 fills the
             // batch.
             ScreenQuadVertex vertices[16] = {};
             Renderer()._AddQuadVertices(b, Matrix::ONE, vertices, 16);
         },
         {64},
         0},
        {"the same state again draws nothing",
         [](ScreenQuadBatch& b)
         {
             AddQuads(b, 3);
             // Repeats the state set before Work, argument for argument, so the three quads stay
             // pending.
             Renderer()._SetQuadBatchState(b, 1, Kind::kUIKindColour, nullptr, 0, nullptr, 0);
         },
         {},
         3},
        {"a change of sampler mode only draws",
         [](ScreenQuadBatch& b)
         {
             AddQuads(b, 3);
             // Only the last argument differs, 4 instead of 0. The three quads must be drawn with
             // the old sampler mode before the new one is stored; the quad added next waits under
             // the new state.
             Renderer()._SetQuadBatchState(b, 1, Kind::kUIKindColour, nullptr, 0, nullptr, 4);
             AddQuads(b, 1);
         },
         {3},
         1},
        {"a change of kind draws",
         [](ScreenQuadBatch& b)
         {
             AddQuads(b, 2);
             // No quad follows here, which shows that the state change itself draws, not the next
             // add.
             Renderer()._SetQuadBatchState(b, 1, Kind::kUIKindStencilOnly, nullptr, 0, nullptr, 0);
         },
         {2},
         0},
        {"more than 256 vertices are refused",
         [](ScreenQuadBatch& b)
         {
             // 260 vertices are 65 whole quads, one more than a batch holds. The call is refused
             // as a whole: nothing is drawn and nothing is kept.
             std::vector<ScreenQuadVertex> vertices(260);
             Renderer()._AddQuadVertices(b, Matrix::ONE, vertices.data(), 260);
         },
         {},
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        u32 pending = 0;
        DrawFrame(
            [&]
            {
                ScreenQuadBatch& batch = Renderer().GetQuadBatch(2);
                // The batch belongs to the renderer and outlives each case. Quads left in it would
                // be drawn by the state change below and show up in this case's record.
                batch.count = 0;
                Renderer()._SetQuadBatchState(batch, 1, Kind::kUIKindColour, nullptr, 0, nullptr, 0);
                c.Work(batch);
                pending = batch.count;
                // Drops the pending quads without drawing them, once their number has been read.
                batch.count = 0;
            });
        std::vector<u32> drawn;
        for (const screentest::RecordedDraw& draw : m_recorder.Draws)
        {
            // A quad has 4 vertices and 2 triangles, so vertices are twice the primitives and
            // quads half of them: 64 quads give 256 vertices and 128 triangles.
            EXPECT_EQ(draw.State.VertexCount, draw.State.PrimitiveCount * 2);
            drawn.push_back(draw.State.PrimitiveCount / 2);
        }
        EXPECT_EQ(drawn, c.DrawnQuads);
        EXPECT_EQ(pending, c.Pending);
    }
    EXPECT_TRUE(m_log.Contains("Too many screen quad vertices in one call (260, at most 256)"))
        << m_log.All();
}

TEST_F(ScreenQuadBatchTest, AFlushDrawsWithTheBatchStateTheQuadDeclarationAndTheCameraMatrix)
{
    for (const bool mirrored : {true, false})
    {
        SCOPED_TRACE(mirrored ? "mirroring camera" : "plain camera");
        DrawFrame(
            [&]
            {
                if (!mirrored)
                {
                    // Bottom and top are swapped compared with PixelProjection, which takes the
                    // vertical mirroring out of the camera. DrawFrame installs the pixel camera
                    // again on its next call.
                    Matrix yUp;
                    yUp.LoadOrthoOffCenterLH(0, float(kWidth), 0, float(kHeight), 0, 1);
                    Renderer()._SetCameraMatrices(Matrix::ONE, yUp, Matrix::ONE);
                }
                ScreenQuadBatch& batch = Renderer().GetQuadBatch(3);
                Renderer()._SetQuadBatchState(batch, 2, Kind::kUIKindColour, nullptr, 7, nullptr, 1);
                AddQuads(batch, 2);
                Renderer()._FlushQuadBatch(batch);
                Renderer()._FlushQuadBatch(batch); // empty: nothing
            });
        ASSERT_EQ(m_recorder.Draws.size(), 1u);
        const DeviceDrawRecord& draw = m_recorder.Draws[0].State;
        EXPECT_TRUE(draw.Indexed);
        EXPECT_EQ(draw.PrimitiveType, 4u); // triangle list
        // Nine floats: three of position, two of texture coordinates and four of colour.
        EXPECT_EQ(draw.ClientVertexStride, 36u);
        EXPECT_EQ(draw.Declaration, Renderer().GetQuadDeclaration());
        EXPECT_EQ(draw.PipelineState, Renderer()._GetUIPipelineState(2, Kind::kUIKindColour));
        EXPECT_EQ(draw.SamplerModes[0], 7u);
        EXPECT_EQ(draw.SamplerModes[1], 1u);
        // Back faces go: counter-clockwise ones through the mirroring
        // (y-down) camera, clockwise ones otherwise.
        EXPECT_EQ(draw.CullMode, mirrored ? 2u : 1u);
        // "UIVertexPerObject": the camera's view-projection for an identity
        // world, 64 bytes in the per-object class.
        ASSERT_FALSE(m_recorder.Constants.empty());
        const screentest::RecordedConstants& block = m_recorder.Constants.back();
        EXPECT_FALSE(block.PixelStage);
        EXPECT_EQ(block.BlockClass, 1u);
        ASSERT_EQ(block.Bytes.size(), 64u);
        Matrix uploaded;
        std::memcpy(&uploaded, block.Bytes.data(), 64);
        Matrix expected;
        // DrawFrame does not put the camera back, so the device can still be asked for the matrix
        // this draw used.
        testsupport::RenderThreadCall read([&] { expected = Renderer().GetDevice().GetCameraMatrix(5); });
        EXPECT_TRUE(uploaded.Equals(expected));
    }
}

TEST_F(ScreenQuadBatchTest, FlippedQuadsTakeTheCornersInReverseOrderWithTheirOwnTextureCoordinates)
{
    Matrix place;
    place.LoadTranslation(100, 50, 0);
    Matrix scale;
    scale.LoadScale(Vector(20, 10, 1, 1));
    // Scales first, then moves: corner (1, 1) becomes (20, 10), then (120, 60). The other order
    // would scale the offset too, to (2000, 500).
    place.Mul(place, scale);
    const Vector2 size{0.5f, 0.25f};
    const Vector2 origin{0.25f, 0.5f};
    // Corner (cx, cy): position (100 + 20 cx, 50 + 10 cy), texture (0.25 +
    // 0.5 cx, 0.5 + 0.25 cy).
    const float plain[4][4] = {
        {100, 50, 0.25f, 0.5f}, {120, 50, 0.75f, 0.5f}, {120, 60, 0.75f, 0.75f}, {100, 60, 0.25f, 0.75f}};
    // The rows of plain from last to first. Each corner keeps its texture coordinates, so the
    // winding turns round but the picture does not.
    const float flipped[4][4] = {
        {100, 60, 0.25f, 0.75f}, {120, 60, 0.75f, 0.75f}, {120, 50, 0.75f, 0.5f}, {100, 50, 0.25f, 0.5f}};
    for (const bool flip : {false, true})
    {
        ScreenQuadVertex quad[4];
        // Static and given all it needs, so it runs here on the test's thread without a frame.
        VornexRenderer::_BuildQuad(quad, place, Vector(0.1f, 0.2f, 0.3f, 0.4f), flip, size, origin);
        for (u32 i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(testing::Message() << (flip ? "flipped" : "plain") << " vertex " << i);
            const float(&want)[4] = flip ? flipped[i] : plain[i];
            EXPECT_FLOAT_EQ(quad[i].position[0], want[0]);
            EXPECT_FLOAT_EQ(quad[i].position[1], want[1]);
            EXPECT_FLOAT_EQ(quad[i].position[2], 0.0f);
            EXPECT_FLOAT_EQ(quad[i].texCoord[0], want[2]);
            EXPECT_FLOAT_EQ(quad[i].texCoord[1], want[3]);
            EXPECT_FLOAT_EQ(quad[i].colour[3], 0.4f);
        }
    }
    // The batch draws the same vertices it was given.
    DrawFrame(
        [&]
        {
            ScreenQuadBatch& batch = Renderer().GetQuadBatch(1);
            Renderer()._SetQuadBatchState(batch, 0, Kind::kUIKindColour, nullptr, 0, nullptr, 0);
            Renderer()._AddQuad(batch, place, kWhite, true, size, origin);
            // One quad does not fill the batch, so without this flush no draw would be recorded.
            Renderer()._FlushQuadBatch(batch);
        });
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    // Vertex 0 of the flipped quad is corner (0, 1): y = 50 + 10 and v = 0.5 + 0.25. Unflipped it
    // would be 50 and 0.5, so both values tell the orders apart.
    const ScreenQuadVertex first = m_recorder.VertexOf<ScreenQuadVertex>(0, 0);
    EXPECT_FLOAT_EQ(first.position[1], 60.0f);
    EXPECT_FLOAT_EQ(first.texCoord[1], 0.75f);
}
} // namespace
