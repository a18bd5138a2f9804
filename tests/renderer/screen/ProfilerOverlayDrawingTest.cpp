// The profiler's overlay drawn by the renderer on the real device: the engine
// profiler with the renderer's overlay installed, its tasks carried by the
// render thread, the draws recorded by a draw observer, and one frame of
// three panels read back as a headless 640 x 360 picture (golden).
#include "renderer/screen/ProfilerOverlayDrawing.h"
#include "core/math/Matrix.h"
#include "core/profiler/Profiler.h"
#include "localization/fonts/FontBaker.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/states/DeviceBuffers.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/RecordingDrawObserver.h"
#include "renderer/screen/UIElementCounters.h"
#include "resources/fonts/FontTextDrawer.h"
#include "resources/fonts/ResourceFont.h"
#include "support/image/Goldens.h"
#include "support/image/RgbaImage.h"
#include "text/UsedCharacterTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using screentest::RecordingDrawObserver;

// The overlay's font in these tests: DejaVu Sans baked for the printable
// ASCII characters.
ResourceFont* g_overlayTestFont = nullptr;
ResourceFont* OverlayTestFont()
{
    if (g_overlayTestFont != nullptr)
        g_overlayTestFont->AddRef();
    return g_overlayTestFont;
}

struct OverlayVertex
{
    float X;
    float Y;
    float Z;
};

// Where a panel's background lands, decoded from its constants: the
// model-view-projection matrix (row-vector convention, stored as it is)
// carries the panel's corner in clip space in its last row; the overlay's
// projection puts pixel centres on integer coordinates (half a pixel in).
struct PanelCorner
{
    float X;
    float Y;
};
PanelCorner CornerOf(const std::vector<u8>& constants, u32 width, u32 height)
{
    float matrix[16];
    std::memcpy(matrix, constants.data(), sizeof(matrix));
    return {(matrix[12] + 1.0f) * 0.5f * static_cast<float>(width) - 0.5f,
            (1.0f - matrix[13]) * 0.5f * static_cast<float>(height) - 0.5f};
}

Vector ColourOf(const std::vector<u8>& constants)
{
    Vector colour;
    std::memcpy(&colour, constants.data() + 80, sizeof(colour));
    return colour;
}

// One text the overlay drew: the characters handed over, where, how large,
// and the pen after them.
struct OverlayText
{
    std::u16string Text;
    float X = 0.0f;
    float Y = 0.0f;
    u32 PixelSize = 0;
    float Width = 0.0f;
};

// Records every text draw (render thread) and answers the width the font
// measures for it.
class RecordingOverlayTexts final : public FontTextDrawer
{
public:
    float DrawText(const ResourceFont& font, const FontTextRequest& request) override
    {
        OverlayText text;
        for (i32 n = 0; request.Text[n] != 0 && (request.MaxCharacters < 0 || n < request.MaxCharacters); ++n)
            text.Text.push_back(static_cast<char16_t>(request.Text[n]));
        text.X = request.World->rows[3].x;
        text.Y = request.World->rows[3].y;
        text.PixelSize = request.PixelSize;
        Vector size;
        font.GetTextSizeW(request.Text, request.PixelSize, size, 0, request.MaxCharacters, false);
        text.Width = size.x;
        Texts.push_back(text);
        return size.x;
    }
    std::vector<OverlayText> Texts;
};

class ProfilerOverlayDrawingTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-profiler-overlay", kWidth, kHeight))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        std::ifstream file(VX_DEJAVU_SANS, std::ios::binary);
        const std::vector<u8> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        UsedCharacterTable used;
        std::memset(used.Words, 0, sizeof(used.Words));
        for (u32 c = 0x20; c < 0x7F; ++c)
            used.Mark(c);
        m_font = std::make_unique<ResourceFont>("overlay-test-dejavu");
        ASSERT_TRUE(BakeFont(*m_font, bytes.data(), static_cast<u32>(bytes.size()), &used));
        m_font->CreateTextures(false);
        g_overlayTestFont = m_font.get();

        GetProfilerOverlayDrawing().SetFallbackFontSource(&OverlayTestFont);
        m_profiler->SetOverlayRenderer(&GetProfilerOverlayDrawing());
    }

    void TearDown() override
    {
        m_profiler->ReleaseFont();
        m_profiler->SetOverlayRenderer(nullptr);
        GetProfilerOverlayDrawing().SetFallbackFontSource(nullptr);
        g_overlayTestFont = nullptr;
        if (m_font != nullptr)
            m_font->ReleaseTextures();
        Renderer().FlushTasks(true);
        m_font.reset();
        StopRenderer();
    }

    // Selects exactly `counters` (the font is requested by the first
    // selection) and lets the render side catch up.
    void Select(std::initializer_list<u32> counters)
    {
        std::memset(m_mask, 0, sizeof(m_mask));
        m_profiler->SetSelectionMask(m_mask);
        m_profiler->EnableProfiler("no counter has this name", true); // the font
        for (u32 index : counters)
            m_mask[index / 32] |= 1u << (index % 32);
        m_profiler->SetSelectionMask(m_mask);
        GetProfilerOverlayDrawing().ResolveFont();
        Renderer().FlushTasks(true);
    }

    // One overlay draw for a client of width x height, recorded.
    void RecordedFrame(u32 width, u32 height)
    {
        m_observer.Clear();
        testsupport::RenderThreadCall install([&] { Renderer().GetDevice().SetDrawObserver(&m_observer); });
        m_profiler->DrawOverlay(width, height);
        Renderer().FlushTasks(true);
        testsupport::RenderThreadCall remove([&] { Renderer().GetDevice().SetDrawObserver(nullptr); });
    }

    // The vertex-stage constant uploads of the per-draw block.
    std::vector<std::vector<u8>> DrawConstants() const
    {
        std::vector<std::vector<u8>> uploads;
        for (const screentest::RecordedConstants& constants : m_observer.Constants)
            if (!constants.PixelStage && constants.BlockClass == kShaderBlockPerDrawCall)
                uploads.push_back(constants.Bytes);
        return uploads;
    }

    static constexpr i32 kWidth = 640;
    static constexpr i32 kHeight = 360;
    u32 m_mask[Profiler::kMaskWords] = {};
    std::unique_ptr<Profiler> m_profiler = std::make_unique<Profiler>();
    std::unique_ptr<ResourceFont> m_font;
    RecordingDrawObserver m_observer;
};
} // namespace

TEST_F(ProfilerOverlayDrawingTest, OverlayObjectsComeWithThePassStatesAndGoWithTheDeviceObjects)
{
    testsupport::RenderThreadCall check(
        [&]
        {
            const DeviceVertexBuffer* panel = Renderer().GetProfilerPanelBuffer();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetLength(), 132u);
            EXPECT_FALSE(panel->IsDynamic());
            const u32 blends[] = {1, 0};
            for (u32 i = 0; i < VornexRenderer::kProfilerOverlayStates; ++i)
            {
                const RenderingPipelineStateBase* state = Renderer().GetProfilerOverlayState(i);
                ASSERT_NE(state, nullptr) << i;
                EXPECT_EQ(state->GetKey().blendMode, blends[i]);
                EXPECT_EQ(state->GetKey().GetColorWriteMask(), 15u);
                EXPECT_EQ(state->GetVertexDeclaration()->GetStride(0), 12u);
            }
        });
    Renderer().ReleaseDeviceObjects();
    Renderer().FlushTasks(true);
    testsupport::RenderThreadCall released(
        [&]
        {
            EXPECT_EQ(Renderer().GetProfilerPanelBuffer(), nullptr);
            EXPECT_EQ(Renderer().GetProfilerOverlayState(0), nullptr);
            EXPECT_EQ(Renderer().GetProfilerOverlayState(1), nullptr);
        });
}

TEST_F(ProfilerOverlayDrawingTest, PanelsStandWhereTheBackBufferSizeAndCounterCountPutThem)
{
    struct Case
    {
        u32 Width;
        u32 Height;
        u32 Counters;
        std::vector<PanelCorner> Corners;
    };
    const Case cases[] = {
        {640, 300, 7, {{429, 1}, {429, 81}, {429, 161}, {219, 1}, {219, 81}, {219, 161}, {9, 1}}},
        {640,
         300,
         11,
         {{429, 1}, {429, 81}, {429, 161}, {219, 1}, {219, 81}, {219, 161}, {9, 1}, {9, 81}, {9, 161}}},
        {1280, 720, 2, {{1069, 1}, {1069, 81}}},
        {800, 240, 3, {{589, 1}, {589, 81}, {379, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << ", " << c.Counters << " counters");
        std::vector<u32> counters;
        std::memset(m_mask, 0, sizeof(m_mask));
        for (u32 index = 0; index < c.Counters; ++index)
            m_mask[(40 + index) / 32] |= 1u << ((40 + index) % 32);
        m_profiler->SetSelectionMask(m_mask);
        m_profiler->EnableProfiler("no counter has this name", true);
        GetProfilerOverlayDrawing().ResolveFont();
        RecordedFrame(c.Width, c.Height);

        const std::vector<std::vector<u8>> constants = DrawConstants();
        ASSERT_GE(constants.size(), c.Corners.size());
        for (size_t p = 0; p < c.Corners.size(); ++p)
        {
            const PanelCorner corner = CornerOf(constants[p], c.Width, c.Height);
            EXPECT_NEAR(corner.X, c.Corners[p].X, 1e-2f) << "panel " << p;
            EXPECT_NEAR(corner.Y, c.Corners[p].Y, 1e-2f) << "panel " << p;
        }
        // One background, one outline and one graph a panel; no more.
        u32 backgrounds = 0;
        for (const screentest::RecordedDraw& draw : m_observer.Draws)
            backgrounds += draw.State.PrimitiveType == d3d::kTriangleStrip ? 1 : 0;
        EXPECT_EQ(backgrounds, c.Corners.size());
    }
}

TEST_F(ProfilerOverlayDrawingTest, AFrameDrawsAllBackgroundsThenOutlinesThenGraphsOldestSampleLeft)
{
    Select({kCounterTotalFrameTime, kCounterGameTickCount, kCounterTestL});
    const float values[] = {25.0f, 50.0f, 100.0f};
    for (float value : values)
    {
        m_profiler->SetCounterValue(kCounterTotalFrameTime, value);
        m_profiler->SetCounterValue(kCounterGameTickCount, value / 10.0f);
        m_profiler->SetCounterValue(kCounterTestL, 10.0f - value / 10.0f);
        RecordedFrame(kWidth, kHeight);
    }

    // Text comes after the panels' shapes and is the font's to draw.
    ASSERT_GE(m_observer.Draws.size(), 9u);
    const std::vector<std::vector<u8>> constants = DrawConstants();
    ASSERT_GE(constants.size(), 9u);
    RenderingPipelineStateBase* background = nullptr;
    RenderingPipelineStateBase* lines = nullptr;
    testsupport::RenderThreadCall states(
        [&]
        {
            background = Renderer().GetProfilerOverlayState(VornexRenderer::kProfilerOverlayBackground);
            lines = Renderer().GetProfilerOverlayState(VornexRenderer::kProfilerOverlayLines);
        });
    const Vector colours[] = {Vector(0, 0, 0, 0.5f), Vector(0, 0, 1, 1), Vector(0, 1, 0, 1)};
    for (u32 pass = 0; pass < 3; ++pass)
    {
        for (u32 p = 0; p < 3; ++p)
        {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", panel " << p);
            const DeviceDrawRecord& draw = m_observer.Draws[pass * 3 + p].State;
            EXPECT_FALSE(draw.Indexed);
            EXPECT_EQ(draw.PipelineState, pass == 0 ? background : lines);
            EXPECT_EQ(draw.CullMode, 0u);
            EXPECT_EQ(draw.Declaration->GetStride(0), 12u);
            EXPECT_EQ(draw.DepthStencilState, m_observer.Draws[pass == 0 ? 0 : 3].State.DepthStencilState);
            EXPECT_EQ(ColourOf(constants[pass * 3 + p]), colours[pass]);
            // Every pass places the panels alike (the graph one pixel in).
            const PanelCorner corner = CornerOf(constants[pass * 3 + p], kWidth, kHeight);
            EXPECT_NEAR(corner.X, 429.0f + (pass == 2 ? 1.0f : 0.0f), 1e-2f);
            EXPECT_NEAR(corner.Y, 1.0f + 80.0f * static_cast<float>(p) + (pass == 2 ? 78.0f : 0.0f), 1e-2f);
            const u32 expected[3][3] = {
                {d3d::kTriangleStrip, 7, 2}, {d3d::kLineStrip, 0, 6}, {d3d::kLineList, 0, 209}};
            EXPECT_EQ(draw.PrimitiveType, expected[pass][0]);
            EXPECT_EQ(draw.Start, expected[pass][1]);
            EXPECT_EQ(draw.PrimitiveCount, expected[pass][2]);
        }
    }
    EXPECT_NE(m_observer.Draws[0].State.DepthStencilState, m_observer.Draws[3].State.DepthStencilState);

    // The graph of "TotalFrameTime" (range 0..100): the slots never written
    // at the left at 0, then 0.25, 0.5 and 1 at the right, each line rising
    // from the fixed bottom vertex.
    const screentest::RecordedDraw& graph = m_observer.Draws[6];
    ASSERT_EQ(graph.Vertices.size(), 418u * sizeof(OverlayVertex));
    const auto vertex = [&](u32 i) { return m_observer.VertexOf<OverlayVertex>(6, i); };
    EXPECT_FLOAT_EQ(vertex(0).Y, 0.0f);
    EXPECT_FLOAT_EQ(vertex(2 * 206).Y, 0.25f);
    EXPECT_FLOAT_EQ(vertex(2 * 207).Y, 0.5f);
    EXPECT_FLOAT_EQ(vertex(2 * 208).Y, 1.0f);
    for (u32 k : {0u, 100u, 208u})
    {
        EXPECT_FLOAT_EQ(vertex(2 * k).X, static_cast<float>(k));
        EXPECT_FLOAT_EQ(vertex(2 * k + 1).X, static_cast<float>(k));
        EXPECT_FLOAT_EQ(vertex(2 * k + 1).Y, -0.016949153f);
    }
    // "TestL" falls where "TotalFrameTime" rises.
    EXPECT_FLOAT_EQ(m_observer.VertexOf<OverlayVertex>(8, 2 * 206).Y, 0.75f);
    EXPECT_FLOAT_EQ(m_observer.VertexOf<OverlayVertex>(8, 2 * 208).Y, 0.0f);
}

TEST_F(ProfilerOverlayDrawingTest, NothingIsDrawnWithoutADrawableFontOrAPanel)
{
    // A font with no glyphs at all: the overlay samples but draws nothing.
    GetProfilerOverlayDrawing().SetFallbackFontSource(nullptr);
    Select({kCounterTestL});
    m_profiler->SetCounterValue(kCounterTestL, 5.0f);
    RecordedFrame(kWidth, kHeight);
    EXPECT_TRUE(m_observer.Draws.empty());
    EXPECT_FLOAT_EQ(
        m_profiler->GetHistory(kCounterTestL).GetSampleFromOldest(ProfilerHistory::kSampleCount - 1), 5.0f);

    // The fallback found later is taken up; then no selection draws nothing.
    GetProfilerOverlayDrawing().SetFallbackFontSource(&OverlayTestFont);
    GetProfilerOverlayDrawing().ResolveFont();
    RecordedFrame(kWidth, kHeight);
    EXPECT_GE(m_observer.Draws.size(), 3u);
    m_profiler->DisableProfiler(nullptr);
    RecordedFrame(kWidth, kHeight);
    EXPECT_TRUE(m_observer.Draws.empty());
}

TEST_F(ProfilerOverlayDrawingTest, FrameFiguresComeFromTheDeviceTheUIAndTheAllocator)
{
    Renderer().BeginFrame(nullptr, true);
    Renderer().EndFrame();
    Renderer().Present(0);
    Renderer().FlushTasks(true);

    UIElementCounters::NoteConstructed();
    UIElementCounters::NoteConstructed();
    UIElementCounters::NoteConstructed();
    UIElementCounters::NoteDestroyed();
    const u32 live = UIElementCounters::GetLiveCount();
    u32 drawCalls = 0;
    u32 triangles = 0;
    testsupport::RenderThreadCall update(
        [&]
        {
            drawCalls = Renderer().GetDevice().GetDrawCalls();
            triangles = Renderer().GetDevice().GetPrimitivesDrawn();
            Renderer()._UpdateFrameStatistics();
        });
    const Profiler& profiler = GetProfiler();
    EXPECT_EQ(profiler.GetCounterValue(kCounterDrawCalls), static_cast<float>(drawCalls));
    EXPECT_EQ(profiler.GetCounterValue(kCounterTriangles), static_cast<float>(triangles));
    EXPECT_EQ(profiler.GetCounterValue(kCounterUIInst), static_cast<float>(live));
    EXPECT_GE(live, 2u);
    // Milliseconds since the previous figures: a frame time, and its rate
    // graphed from the same value.
    EXPECT_GT(profiler.GetCounterValue(kCounterFrameTime), 0.0f);
    EXPECT_EQ(profiler.GetCounterValue(kCounterFps), profiler.GetCounterValue(kCounterFrameTime));
    EXPECT_GE(profiler.GetCounterValue(kCounterRenderIdle), 0.0f);
    UIElementCounters::NoteDestroyed();
    UIElementCounters::NoteDestroyed();
}

// Three panels over a cleared frame, their graphs from fixed samples. The
// statistics and names are drawn with DejaVu Sans.
TEST_F(ProfilerOverlayDrawingTest, ThreePanelsOverAClearedFrame)
{
    Select({kCounterTotalFrameTime, kCounterGameTickCount, kCounterTestL});
    for (u32 frame = 0; frame < 120; ++frame)
    {
        const float t = static_cast<float>(frame);
        m_profiler->SetCounterValue(kCounterTotalFrameTime, static_cast<float>((frame * 7) % 100));
        m_profiler->SetCounterValue(kCounterGameTickCount, static_cast<float>(frame % 11));
        m_profiler->SetCounterValue(kCounterTestL, t / 12.0f);
        const bool last = frame == 119;
        if (last)
            Renderer().BeginFrame(nullptr, true);
        m_profiler->DrawOverlay(kWidth, kHeight);
        if (!last)
            Renderer().FlushTasks(false);
    }
    testsupport::RgbaImage picture(static_cast<u32>(kWidth), static_cast<u32>(kHeight));
    testsupport::RenderThreadCall read(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            EXPECT_EQ(device.GetSkippedDraws(), 0u);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        });
    Renderer().EndFrame();
    Renderer().FlushTasks(true);
    for (size_t i = 3; i < picture.pixels.size(); i += 4)
        picture.pixels[i] = 255;
    // The first panel's top edge is blue, its graph's bottom green.
    EXPECT_GT(picture.At(500, 1)[2], 200);
    EXPECT_GT(picture.At(500, 79)[1], 200);
    // Text is the only light grey to white: every such pixel lies inside a
    // title row, between a panel's top edge and its divider 18 below.
    u32 textPixels = 0;
    for (u32 y = 0; y < picture.height; ++y)
    {
        for (u32 x = 0; x < picture.width; ++x)
        {
            const u8* pixel = picture.At(x, y);
            if (pixel[0] < 96 || pixel[2] < 96)
                continue;
            ++textPixels;
            const u32 row = (y + 80 - 1) % 80; // 0 on a panel's top edge
            EXPECT_TRUE(row > 0 && row < 18 && y < 241) << "text at (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(textPixels, 300u) << "the names and statistics are drawn";
    // The golden holds the panels' column only.
    constexpr u32 kLeft = 424;
    constexpr u32 kBottom = 244;
    testsupport::RgbaImage panels(static_cast<u32>(kWidth) - kLeft, kBottom);
    for (u32 y = 0; y < panels.height; ++y)
        std::memcpy(panels.pixels.data() + size_t(y) * panels.width * 4, picture.At(kLeft, y),
                    panels.width * 4);
    testsupport::ExpectMatchesGolden(panels, "tests/renderer/goldens/profiler-overlay.png", 2, 40);
}

// The title row is laid out from the font drawn with: DejaVu Sans at its
// largest size that keeps every glyph inside the 18-pixel row (below the 20
// asked of the overlay), each statistic ending at 208, and each name ending
// at least 4 pixels before its statistic, cut with an ellipsis ("..." in a
// font without "…") when it would run further.
TEST_F(ProfilerOverlayDrawingTest, NamesAreCutBeforeTheirStatisticsAndTheTextFitsItsRow)
{
    Select({kCounterTotalFrameTime, kCounterGameTickCount, kCounterTestL});
    for (u32 frame = 0; frame < 3; ++frame)
    {
        m_profiler->SetCounterValue(kCounterTotalFrameTime, 48.17f);
        m_profiler->SetCounterValue(kCounterGameTickCount, 10.0f);
        m_profiler->SetCounterValue(kCounterTestL, 9.92f);
        m_profiler->DrawOverlay(kWidth, kHeight);
        Renderer().FlushTasks(true);
    }
    RecordingOverlayTexts recorder;
    FontTextDrawer* real = nullptr;
    testsupport::RenderThreadCall install(
        [&]
        {
            real = ResourceFont::GetTextDrawer();
            ResourceFont::SetTextDrawer(&recorder);
        });
    m_profiler->DrawOverlay(kWidth, kHeight);
    Renderer().FlushTasks(true);
    testsupport::RenderThreadCall remove([&] { ResourceFont::SetTextDrawer(real); });

    struct Panel
    {
        const char16_t* Name;
        bool Cut;
    };
    const Panel expected[] = {{u"TotalFrameTime", true}, {u"GameTickCount", false}, {u"TestL", false}};
    for (u32 p = 0; p < 3; ++p)
    {
        SCOPED_TRACE(p);
        const float panelX = static_cast<float>(kWidth) - 211.0f;
        const float panelY = 1.0f + 80.0f * static_cast<float>(p);
        std::vector<OverlayText> texts;
        for (const OverlayText& text : recorder.Texts)
            if (text.Y >= panelY - 40.0f && text.Y < panelY + 40.0f)
                texts.push_back(text);
        ASSERT_EQ(texts.size(), expected[p].Cut ? 3u : 2u) << "statistics, name (and ellipsis)";
        const OverlayText& statistics = texts[0];
        const OverlayText& name = texts[1];
        EXPECT_LT(statistics.PixelSize, 20u);
        EXPECT_GE(statistics.PixelSize, 12u) << "still legible";
        EXPECT_EQ(name.PixelSize, statistics.PixelSize);
        EXPECT_FLOAT_EQ(name.X, panelX + 2.0f);
        const std::u16string whole = expected[p].Name;
        float nameEnd = name.X + name.Width;
        if (expected[p].Cut)
        {
            EXPECT_LT(name.Text.size(), whole.size());
            EXPECT_EQ(whole.compare(0, name.Text.size(), name.Text), 0) << "a leading part of the name";
            EXPECT_EQ(texts[2].Text, u"...");
            nameEnd = texts[2].X + texts[2].Width;
        }
        else
        {
            EXPECT_EQ(name.Text, whole);
        }
        EXPECT_LE(nameEnd, statistics.X - 4.0f + 1e-3f);
    }
}
