// The three outline passes recorded on the real renderer with its shaders:
// which render phases they open and clear, which states and constants
// each draw is made with, and which grid quads it covers. The grid is
// marked directly; the stencil bits the generation tests are not needed to
// see what it asks of the device.
#include "core/math/BoundingBox4.h"
#include "rendercore/device/DeviceDrawObserver.h"
#include "rendercore/states/DepthStencilKey.h"
#include "rendercore/states/DepthStencilState.h"
#include "renderer/RendererDelegate.h"
#include "renderer/post/PostChainFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace outlinepassesdraw
{
using namespace postchaintest;

constexpr u32 kPhaseOutlineMask = 12;
constexpr u32 kPhaseOutlineDilation = 13;
constexpr u32 kPhaseToneMapping = 4;
constexpr u32 kNoPhase = ~0u;

struct PhaseDraw
{
    u32 phase = kNoPhase;
    DeviceDrawRecord draw;
};

struct PhaseConstants
{
    u32 phase = kNoPhase;
    bool pixelStage = false;
    u32 bytes = 0;
};

// Draws, constant uploads and colour clears, each with the render phase
// open when it was made; the phases opened, in order.
class PhaseRecorder final : public DeviceDrawObserver
{
public:
    void OnDraw(const DeviceDrawRecord& draw) override { draws.push_back({m_phase, draw}); }
    void OnRenderPhase(u32 phase, bool begin) override
    {
        if (begin)
            opened.push_back(phase);
        m_phase = begin ? phase : kNoPhase;
    }
    void OnClear(u32 flags, u32 colour, float, u8, bool) override
    {
        if ((flags & RenderingDeviceDirectXPC::kClearTarget) != 0)
            colourClears.push_back({m_phase, colour});
    }
    void OnShaderConstants(bool pixelStage, u32, const void*, u32 sizeInBytes) override
    {
        constants.push_back({m_phase, pixelStage, sizeInBytes});
    }

    std::vector<PhaseDraw> DrawsIn(u32 phase) const
    {
        std::vector<PhaseDraw> found;
        for (const PhaseDraw& d : draws)
            if (d.phase == phase)
                found.push_back(d);
        return found;
    }
    std::vector<u32> ConstantBytesIn(u32 phase, bool pixelStage) const
    {
        std::vector<u32> found;
        for (const PhaseConstants& c : constants)
            if (c.phase == phase && c.pixelStage == pixelStage)
                found.push_back(c.bytes);
        return found;
    }
    // The colour a clear inside `phase` cleared to; false when none did.
    bool ClearedIn(u32 phase, u32& colour) const
    {
        for (const auto& clear : colourClears)
            if (clear.first == phase)
            {
                colour = clear.second;
                return true;
            }
        return false;
    }

    std::vector<u32> opened;
    std::vector<PhaseDraw> draws;
    std::vector<PhaseConstants> constants;
    std::vector<std::pair<u32, u32>> colourClears;

private:
    u32 m_phase = kNoPhase;
};

// Marks a box of clip space (x0, y0)-(x1, y1) with `bits`.
void MarkClipBox(OutlineCoverageGrid& grid, float x0, float y0, float x1, float y1, u32 bits)
{
    BoundingBox4 box;
    box.min = Vector(x0, y0, 0.5f, 1.0f);
    box.max = Vector(x1, y1, 0.5f, 1.0f);
    grid._MarkBounds(box, Matrix::ONE, bits);
}

class OutlinePassesDrawTest : public PostChainFixture
{
protected:
    void TearDown() override
    {
        if (Renderer().IsRunning())
            OnRenderThread(
                [&]
                {
                    Renderer().GetDevice().SetDrawObserver(nullptr);
                    GetPostProcessor().GetOutlineGrid().Build(0, 0, nullptr);
                });
        PostChainFixture::TearDown();
    }

    // Render thread: the grid's view as the scene pass sets it (identity
    // placement, so boxes are given in clip space).
    static OutlineCoverageGrid& GridInClipSpace()
    {
        OutlineCoverageGrid& grid = GetPostProcessor().GetOutlineGrid();
        OutlineGridView view;
        view.renderWidth = kWidth;
        view.renderHeight = kHeight;
        grid.SetView(view);
        grid.Reset();
        return grid;
    }

    // One frame: the generation (and dilation) with `flags`, then the
    // composite inside the tone-mapping phase, recorded.
    PhaseRecorder RunOutlinePasses(u32 flags)
    {
        PhaseRecorder recorder;
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                PostProcessor& post = GetPostProcessor();
                device.BeginFrame(nullptr);
                device.SetDrawObserver(&recorder);
                post.GenerateOutlinesFromStencil(flags, post.GetOutlineParameters());
                device.BeginRenderPhase(kPhaseToneMapping, nullptr, 1);
                post.RenderOutlines(false, false, false);
                device.EndRenderPhase(kPhaseToneMapping);
                device.SetDrawObserver(nullptr);
                device.EndFrame();
            });
        return recorder;
    }
};

// Every case: the generation opens phase 12 and clears it to black, the
// dilation phase 13 likewise, each group that has quads draws its own
// channel through its own stencil bit, the dilation and the composite
// draw class 0's quads.
TEST_F(OutlinePassesDrawTest, GroupsDilationAndCompositeDrawOnlyWhatTheGridHolds)
{
    ASSERT_TRUE(EntriesReady({kPostEntryDilate, kPostEntryDilateMobile, kPostEntryOutlinesFirst}))
        << m_log.All();
    struct Case
    {
        const char* name;
        u32 groupBits;          // marked on the grid (0: built with mask 0)
        u32 flags;              // post-processing flags
        u32 channelMask;        // the one channel the group draw writes (0: none)
        u8 stencilReadMask;     // of that draw
        u32 dilationEntry;      // whose state the dilation draws with
        u32 dilationPixelBytes; // 0: no pixel constants
    };
    const Case cases[] = {
        {"only group 3", 0x8, kPostFlagFullScreenEffects, 4, 0x8, kPostEntryDilate, 64},
        {"simplified dilation", 0x2, kPostFlagFullScreenEffects | kPostFlagSimplifiedOutlines, 2, 0x2,
         kPostEntryDilateMobile, 0},
        {"outlines off", 0, kPostFlagFullScreenEffects, 0, 0, kPostEntryDilate, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        u32 classStart = 0;
        u32 groupQuads = 0;
        u32 anyQuads = 0;
        OnRenderThread(
            [&]
            {
                OutlineCoverageGrid& grid = GridInClipSpace();
                // Two boxes apart: two runs per covered row.
                MarkClipBox(grid, -0.8f, -0.5f, -0.4f, 0.5f, c.groupBits != 0 ? c.groupBits : 0x2);
                MarkClipBox(grid, 0.3f, -0.2f, 0.6f, 0.2f, c.groupBits != 0 ? c.groupBits : 0x2);
                grid._BuildIndices();
                if (c.groupBits == 0)
                    grid.Build(0, 0, nullptr); // what the scene pass does with outlines off
                for (u32 group = 1; group <= 4; ++group)
                    if ((c.groupBits & (1u << group)) != 0)
                    {
                        classStart = grid.GetClassStart(group);
                        groupQuads = grid.GetQuadCount(group);
                    }
                anyQuads = grid.GetQuadCount(0);
            });
        if (c.groupBits != 0)
        {
            ASSERT_GT(groupQuads, 0u);
            ASSERT_EQ(anyQuads, groupQuads);
            ASSERT_GT(classStart, 0u) << "class 0's quads come first";
        }
        const PhaseRecorder recorded = RunOutlinePasses(c.flags);

        EXPECT_EQ(recorded.opened,
                  (std::vector<u32>{kPhaseOutlineMask, kPhaseOutlineDilation, kPhaseToneMapping}));
        for (u32 phase : {kPhaseOutlineMask, kPhaseOutlineDilation})
        {
            u32 colour = 1;
            EXPECT_TRUE(recorded.ClearedIn(phase, colour)) << "phase " << phase;
            EXPECT_EQ(colour & 0x00FFFFFFu, 0u) << "phase " << phase << " cleared to black";
        }

        const std::vector<PhaseDraw> groups = recorded.DrawsIn(kPhaseOutlineMask);
        const std::vector<PhaseDraw> dilation = recorded.DrawsIn(kPhaseOutlineDilation);
        const std::vector<PhaseDraw> composite = recorded.DrawsIn(kPhaseToneMapping);
        if (c.groupBits == 0)
        {
            EXPECT_TRUE(groups.empty());
            EXPECT_TRUE(dilation.empty());
            EXPECT_TRUE(composite.empty());
            EXPECT_TRUE(recorded.ConstantBytesIn(kPhaseToneMapping, true).empty())
                << "the composite did nothing";
            continue;
        }

        ASSERT_EQ(groups.size(), 1u) << "only the present group draws";
        const DeviceDrawRecord& group = groups[0].draw;
        ASSERT_NE(group.PipelineState, nullptr);
        EXPECT_EQ(group.PipelineState->GetKey().GetColorWriteMask(), c.channelMask);
        ASSERT_NE(group.DepthStencilState, nullptr);
        const DepthStencilKey& stencil = group.DepthStencilState->GetKey();
        EXPECT_EQ(stencil.stencilFunction, 1u);
        EXPECT_EQ(stencil.stencilReadMask, c.stencilReadMask);
        EXPECT_EQ(stencil.stencilWriteMask, 0u);
        EXPECT_EQ(stencil.depthWrite, 0u);
        EXPECT_EQ(group.StencilReference, 255u);
        EXPECT_TRUE(group.Indexed);
        EXPECT_EQ(group.VertexCount, OutlineCoverageGrid::kGridVertices);
        EXPECT_EQ(group.Start, classStart);
        EXPECT_EQ(group.PrimitiveCount, 2 * groupQuads);
        EXPECT_EQ(recorded.ConstantBytesIn(kPhaseOutlineMask, false), (std::vector<u32>{96u, 96u}))
            << "six vertex registers, before the groups and again for the one drawn";

        ASSERT_EQ(dilation.size(), 1u);
        EXPECT_EQ(dilation[0].draw.PipelineState, GetPostProcessor().GetEntryState(c.dilationEntry));
        EXPECT_EQ(dilation[0].draw.Start, 0u);
        EXPECT_EQ(dilation[0].draw.PrimitiveCount, 2 * anyQuads);
        EXPECT_EQ(recorded.ConstantBytesIn(kPhaseOutlineDilation, false), std::vector<u32>{32u});
        const std::vector<u32> dilationPixel = recorded.ConstantBytesIn(kPhaseOutlineDilation, true);
        if (c.dilationPixelBytes == 0)
            EXPECT_TRUE(dilationPixel.empty());
        else
            EXPECT_EQ(dilationPixel, std::vector<u32>{c.dilationPixelBytes});

        ASSERT_EQ(composite.size(), 1u);
        EXPECT_EQ(composite[0].draw.PipelineState, GetPostProcessor().GetEntryState(kPostEntryOutlinesFirst));
        EXPECT_EQ(composite[0].draw.Start, 0u);
        EXPECT_EQ(composite[0].draw.PrimitiveCount, 2 * anyQuads);
        EXPECT_EQ(recorded.ConstantBytesIn(kPhaseToneMapping, true), std::vector<u32>{16u}) << "the softness";
    }
}

// A delegate that wants outlines although the setting is off.
class WantingDelegate final : public RendererDelegate
{
public:
    bool WantsOutlines() override { return wants; }
    std::atomic<bool> wants{false};
};

class OutlinesOffDrawTest : public OutlinePassesDrawTest
{
protected:
    OutlinesOffDrawTest() { m_config.m_rendererConfig.m_enableOutlines = false; }
    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            Renderer().SetRendererDelegate(nullptr);
            Renderer().FlushTasks(true);
        }
        OutlinePassesDrawTest::TearDown();
    }
};

// The chain runs the outline passes under the gate the scene pass builds
// the grid with: the setting, or the delegate wanting outlines.
TEST_F(OutlinesOffDrawTest, TheChainGeneratesOutlinesWhenTheDelegateWantsThem)
{
    ASSERT_TRUE(EntriesReady({kPostEntryStandardFirst + 1, kPostEntryDilate})) << m_log.All();
    WantingDelegate wanting;
    Renderer().SetRendererDelegate(&wanting);
    Renderer().FlushTasks(true);
    for (bool wants : {false, true})
    {
        SCOPED_TRACE(wants ? "wanted" : "not wanted");
        wanting.wants = wants;
        OnRenderThread(
            [&]
            {
                OutlineCoverageGrid& grid = GridInClipSpace();
                MarkClipBox(grid, -0.2f, -0.2f, 0.2f, 0.2f, 0x4);
                grid._BuildIndices();
            });
        PhaseRecorder recorder;
        OnRenderThread([&] { Renderer().GetDevice().SetDrawObserver(&recorder); });
        RunChain(Vector(0.05f, 0.05f, 0.05f, 1.0f), {}, kPostFlagFullScreenEffects);
        OnRenderThread([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
        const bool generated = recorder.DrawsIn(kPhaseOutlineMask).size() == 1;
        bool composited = false;
        for (const PhaseDraw& d : recorder.DrawsIn(kPhaseToneMapping))
            composited |= d.draw.PipelineState == GetPostProcessor().GetEntryState(kPostEntryOutlinesFirst);
        EXPECT_EQ(generated, wants);
        EXPECT_EQ(composited, wants);
    }
}
} // namespace outlinepassesdraw
