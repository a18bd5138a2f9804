// Text drawing and measuring on the real renderer and device: what a font's
// texts ask of the device (recorded by a draw observer) for a small
// hand-made font of two textured pages, how measuring agrees with drawing,
// the text states' life, and DejaVu Sans drawn into a headless 640 x 360
// picture (golden).
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/memory/Memory.h"
#include "localization/fonts/FontBaker.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/screen/FontVertex.h"
#include "renderer/screen/RecordingDrawObserver.h"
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

// The hand-made font: base size 64, line height 80, outline width 4; page 0
// is 64 rows, page 1 is 32; 'c' lies on a page 2 that does not exist.
constexpr u32 kTextBaseSize = 64;
constexpr u32 kTextLineHeight = 80;
constexpr u16 kTextOutlineWidth = 4;
constexpr u32 kTextPageHeights[2] = {64, 32};
constexpr char32_t kTextSmiley = 0x1F600;

FontGlyph TextGlyph(u32 code, u8 page, float bearingX, float bearingY, float advance, float left, float right,
                    float top, float bottom)
{
    FontGlyph glyph;
    glyph.CharCode = code;
    glyph.Page = page;
    glyph.BearingX = bearingX;
    glyph.BearingY = bearingY;
    glyph.Advance = advance;
    glyph.TexLeft = left;
    glyph.TexRight = right;
    glyph.TexTop = top;
    glyph.TexBottom = bottom;
    return glyph;
}

// Advances: a 20, b 24, c 30, the smiley 40; with the replacement
// character, 36.
std::unique_ptr<ResourceFont> MakeTextTestFont(bool withReplacement = false)
{
    auto font = std::make_unique<ResourceFont>("TextTestFont");
    font->SetMetrics(kTextBaseSize, kTextLineHeight, kTextOutlineWidth);
    for (u32 height : kTextPageHeights)
    {
        auto* pixels = static_cast<u8*>(MemAlloc(height * ResourceFont::kPageWidth));
        std::memset(pixels, 0, height * ResourceFont::kPageWidth);
        EXPECT_TRUE(font->AppendPage(pixels, height));
    }
    Dynarray<FontGlyph>& glyphs = font->GetGlyphs();
    glyphs.Add(TextGlyph('a', 0, 1.0f, -10.0f, 20.0f, 10.0f, 30.0f, 5.0f, 35.0f));
    glyphs.Add(TextGlyph('b', 1, 2.0f, -12.0f, 24.0f, 40.0f, 70.0f, 2.0f, 28.0f));
    glyphs.Add(TextGlyph('c', 2, 0.0f, 0.0f, 30.0f, 0.0f, 30.0f, 0.0f, 30.0f));
    if (withReplacement)
        glyphs.Add(
            TextGlyph(ResourceFont::kReplacementCharacter, 1, 0.0f, 0.0f, 36.0f, 80.0f, 110.0f, 0.0f, 30.0f));
    glyphs.Add(TextGlyph(kTextSmiley, 0, 0.0f, 0.0f, 40.0f, 100.0f, 140.0f, 4.0f, 44.0f));
    font->CreateTextures(true);
    return font;
}

struct DrawnText
{
    float Width = -1.0f;
    std::vector<u32> GlyphsPerDraw;
};

std::vector<u32> TextGlyphsPerDraw(const RecordingDrawObserver& observer)
{
    std::vector<u32> glyphs;
    for (const screentest::RecordedDraw& draw : observer.Draws)
        glyphs.push_back(draw.State.VertexCount / 4);
    return glyphs;
}

class TextDrawingTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-text-drawing", kWidth, kHeight))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            FAIL() << "the renderer did not start";
        }
        m_font = MakeTextTestFont();
    }
    void TearDown() override
    {
        m_font.reset();
        StopRenderer();
    }

    static constexpr i32 kWidth = 640;
    static constexpr i32 kHeight = 360;

    // Draws on the render thread with everything recorded.
    DrawnText Draw(const std::u16string& text, i32 maxCharacters = -1, bool outline = false, i32 spacing = 0,
                   u32 pixelSize = kTextBaseSize, float fadeStep = 0.0f, float fadeStart = 1.0f)
    {
        DrawnText drawn;
        m_observer.Clear();
        testsupport::RenderThreadCall draw(
            [&]
            {
                Renderer().GetDevice().SetDrawObserver(&m_observer);
                m_font->DrawTextW(reinterpret_cast<const unichar*>(text.c_str()), pixelSize, Matrix::ONE,
                                  m_top, m_bottom, outline, m_outlineColour, spacing, 1, 0, maxCharacters,
                                  &drawn.Width, fadeStep, fadeStart);
                Renderer().GetDevice().SetDrawObserver(nullptr);
            });
        drawn.GlyphsPerDraw = TextGlyphsPerDraw(m_observer);
        return drawn;
    }

    Vector Measure(const std::u16string& text, i32 spacing = 0, i32 maxCharacters = -1,
                   bool skipTrailing = true)
    {
        Vector size;
        m_font->GetTextSizeW(reinterpret_cast<const unichar*>(text.c_str()), kTextBaseSize, size, spacing,
                             maxCharacters, skipTrailing);
        return size;
    }

    std::unique_ptr<ResourceFont> m_font;
    RecordingDrawObserver m_observer;
    Vector m_top = Vector(1.0f, 0.5f, 0.0f, 1.0f);
    Vector m_bottom = Vector(0.0f, 0.0f, 1.0f, 0.5f);
    Vector m_outlineColour = Vector(0.25f, 0.5f, 0.75f, 1.0f);
};

TEST_F(TextDrawingTest, GlyphsAreDrawnInRunsOfAtMost512AndOnePerPageChange)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        i32 maxCharacters;
        std::vector<u32> glyphsPerDraw;
    };
    const std::vector<Case> cases = {
        {"600 on one page", std::u16string(600, u'a'), -1, {512, 88}},
        {"exactly 512", std::u16string(512, u'a'), -1, {512}},
        {"alternating pages", u"abab", -1, {1, 1, 1, 1}},
        {"runs of pages", u"aabba", -1, {2, 2, 1}},
        {"maximum of 3", u"aabba", 3, {2, 1}},
        {"maximum of 0", u"ab", 0, {}},
        {"empty", u"", -1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DrawnText drawn = Draw(c.text, c.maxCharacters);
        EXPECT_EQ(drawn.GlyphsPerDraw, c.glyphsPerDraw);
    }

    // Each page change binds its page and uploads its mapping once; the
    // draws use the font declaration and the state of (blend mode, outline).
    Draw(u"aabba");
    const Dynarray<RenderingTexture*>& textures = m_font->GetTextures();
    const u8 pages[] = {0, 1, 0};
    ASSERT_EQ(m_observer.Draws.size(), 3u);
    std::vector<float> mappedHeights;
    for (const screentest::RecordedConstants& constants : m_observer.Constants)
    {
        if (constants.PixelStage)
            continue;
        EXPECT_EQ(constants.BlockClass, 1u);
        ASSERT_EQ(constants.Bytes.size(), 80u);
        float mapping[4];
        std::memcpy(mapping, constants.Bytes.data() + 64, sizeof(mapping));
        EXPECT_FLOAT_EQ(mapping[0], 1.0f / 2048.0f);
        EXPECT_EQ(mapping[2], 0.0f);
        EXPECT_EQ(mapping[3], 0.0f);
        mappedHeights.push_back(1.0f / mapping[1]);
    }
    EXPECT_EQ(mappedHeights, (std::vector<float>{64.0f, 32.0f, 64.0f}));
    for (size_t i = 0; i < m_observer.Draws.size(); ++i)
    {
        const DeviceDrawRecord& state = m_observer.Draws[i].State;
        EXPECT_EQ(state.Textures[0], textures[pages[i]]) << i;
        EXPECT_EQ(state.SamplerModes[0], 11u) << i;
        EXPECT_EQ(state.ClientVertexStride, 24u);
        EXPECT_EQ(state.PrimitiveType, static_cast<u32>(d3d::kTriangleList));
        EXPECT_EQ(state.PrimitiveCount, state.VertexCount / 2);
        EXPECT_EQ(state.PipelineState, Renderer().GetTextDrawer().GetState(1, false));
    }
}

// One glyph at twice the font's size with outlines: the corners in order
// with their page texels, widened by the outline; the colours as signed
// normalised shorts; the outline colour uploaded for the pixel shader.
TEST_F(TextDrawingTest, AnOutlinedGlyphHasItsCornersTexelsAndColours)
{
    const DrawnText drawn = Draw(u"a", -1, true, 0, 2 * kTextBaseSize);
    ASSERT_EQ(drawn.GlyphsPerDraw, std::vector<u32>{1});
    EXPECT_FLOAT_EQ(drawn.Width, 40.0f);
    EXPECT_EQ(m_observer.Draws[0].State.PipelineState, Renderer().GetTextDrawer().GetState(1, true));

    struct Corner
    {
        float x, y, u, v;
        i16 colour[4];
    };
    // s = 2, outline l = 8, base = -16: x0 = 2, y0 = -16 + 20 = 4,
    // x1 = 2 + 40 + 8, y1 = 4 + 60 + 8.
    const i16 top[4] = {32767, 16383, 0, 32767};
    const i16 bottom[4] = {0, 0, 32767, 16383};
    const Corner expected[4] = {
        {2.0f, 72.0f, 2.0f, 43.0f, {}},
        {50.0f, 72.0f, 38.0f, 43.0f, {}},
        {50.0f, 4.0f, 38.0f, -3.0f, {}},
        {2.0f, 4.0f, 2.0f, -3.0f, {}},
    };
    for (u32 i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const Corner corner = m_observer.VertexOf<Corner>(0, i);
        EXPECT_FLOAT_EQ(corner.x, expected[i].x);
        EXPECT_FLOAT_EQ(corner.y, expected[i].y);
        EXPECT_FLOAT_EQ(corner.u, expected[i].u);
        EXPECT_FLOAT_EQ(corner.v, expected[i].v);
        const i16* colour = i < 2 ? bottom : top;
        EXPECT_EQ(std::vector<i16>(corner.colour, corner.colour + 4), std::vector<i16>(colour, colour + 4));
    }
    bool outlineColourUploaded = false;
    for (const screentest::RecordedConstants& constants : m_observer.Constants)
    {
        if (constants.PixelStage && constants.BlockClass == 1 && constants.Bytes.size() == 16)
            outlineColourUploaded = std::memcmp(constants.Bytes.data(), &m_outlineColour, 16) == 0;
    }
    EXPECT_TRUE(outlineColourUploaded);
}

// The fade index counts characters: with step 0.1 from 0 the first is
// transparent, the eleventh and later opaque, both colours alike.
TEST_F(TextDrawingTest, FadeRaisesTheAlphaCharacterByCharacter)
{
    m_top = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    m_bottom = m_top;
    Draw(std::u16string(12, u'a'), -1, false, 0, kTextBaseSize, 0.1f, 0.0f);
    ASSERT_EQ(m_observer.Draws.size(), 1u);
    struct Vertex
    {
        float x, y, u, v;
        i16 colour[4];
    };
    for (u32 glyph = 0; glyph < 12; ++glyph)
    {
        const float fade = glyph >= 10 ? 1.0f : 0.1f * static_cast<float>(glyph);
        for (u32 corner = 0; corner < 4; ++corner)
        {
            const Vertex vertex = m_observer.VertexOf<Vertex>(0, glyph * 4 + corner);
            EXPECT_EQ(vertex.colour[3], static_cast<i16>(fade * 32767.0f)) << glyph;
            EXPECT_EQ(vertex.colour[0], 32767);
        }
    }
}

// A character the font cannot show (one it lacks, a lone surrogate, a glyph
// on a page without a texture) is drawn as the missing box, 32 wide at the
// base size 64, in four untextured screen quads; measuring takes the same
// width, and a surrogate pair is one character looked up by its code point.
TEST_F(TextDrawingTest, DrawingAndMeasuringShowTheSameCharacters)
{
    constexpr float kBox = 32.0f;
    struct Case
    {
        const char* name;
        std::u16string text;
        u32 glyphs;
        u32 boxes;
        float width;
    };
    const std::vector<Case> cases = {
        {"surrogate pair", u"a\U0001F600b", 3, 0, 84.0f},
        {"lone high surrogate",
         u"a\xD83D"
         u"b",
         2, 1, 44.0f + kBox},
        {"lone low surrogate",
         u"a\xDE00"
         u"b",
         2, 1, 44.0f + kBox},
        {"high surrogate at the end", u"a\xD83D", 1, 1, 20.0f + kBox},
        {"page without texture", u"acb", 2, 1, 44.0f + kBox},
        {"missing glyph", u"axb", 2, 1, 44.0f + kBox},
        {"control characters take no room", u"a\tb\n", 2, 0, 44.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DrawnText drawn = Draw(c.text);
        u32 glyphs = 0;
        u32 boxes = 0;
        for (const screentest::RecordedDraw& draw : m_observer.Draws)
        {
            if (draw.State.ClientVertexStride == sizeof(FontVertex))
                glyphs += draw.State.VertexCount / 4;
            else if (draw.State.VertexCount == 16)
                ++boxes;
        }
        EXPECT_EQ(glyphs, c.glyphs);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_FLOAT_EQ(drawn.Width, c.width);
        EXPECT_FLOAT_EQ(Measure(c.text).x, drawn.Width);
    }
    // The pair counts once against the maximum, in both.
    EXPECT_FLOAT_EQ(Draw(u"\U0001F600ab", 2).Width, 60.0f);
    EXPECT_FLOAT_EQ(Measure(u"\U0001F600ab", 0, 2).x, 60.0f);
}

// A font that has the replacement character shows it for every character it
// cannot show, in drawing and measuring alike.
TEST_F(TextDrawingTest, MissingCharactersShowTheReplacementGlyph)
{
    m_font = MakeTextTestFont(true);
    const DrawnText drawn = Draw(u"a\u20ACb\xD83D");
    // The replacement and b share page 1.
    ASSERT_EQ(drawn.GlyphsPerDraw, (std::vector<u32>{1, 3}));
    EXPECT_FLOAT_EQ(drawn.Width, 20.0f + 36.0f + 24.0f + 36.0f);
    EXPECT_FLOAT_EQ(Measure(u"a\u20ACb\xD83D").x, drawn.Width);
    // Its cell is the one drawn: page 1 from texel 80 to 110.
    // Vertex 0 of a glyph is its bottom left corner: (left, bottom).
    const FontVertex second = m_observer.VertexOf<FontVertex>(1, 0);
    EXPECT_FLOAT_EQ(second.U, 80.0f);
    EXPECT_EQ(m_observer.Draws[1].State.Textures[0], m_font->GetTextures()[1]);
}

TEST_F(TextDrawingTest, MeasuringAddsSpacingAndTheLastGlyphsOverhang)
{
    // a then b at the font's size with spacing 2: 20 + 2 + 24 + 2, then
    // b's cell beyond its advance (30 - 24) less the spacing.
    EXPECT_FLOAT_EQ(Measure(u"ab", 2, -1, false).x, 20.0f + 2.0f + 24.0f + 2.0f + 6.0f - 2.0f);
    EXPECT_FLOAT_EQ(Measure(u"ab", 2, -1, true).x, 48.0f);
    // The last character looked at decides: a missing one is the box (32
    // wide, 27.2 drawn).
    EXPECT_FLOAT_EQ(Measure(u"abx", 2, -1, false).x, 48.0f + 34.0f + (27.2f - 32.0f) - 2.0f);
    EXPECT_FLOAT_EQ(Measure(u"abx", 2, 2, false).x, 52.0f);

    Vector size;
    m_font->GetTextSizeW(reinterpret_cast<const unichar*>(u"ab"), 2 * kTextBaseSize, size, 0, -1, true);
    EXPECT_FLOAT_EQ(size.x, 88.0f);
    EXPECT_FLOAT_EQ(size.y, 2.0f * kTextLineHeight);

    for (const char* text : {static_cast<const char*>(nullptr), ""})
    {
        m_font->GetTextSize(text, kTextBaseSize, size, 2, -1, false);
        EXPECT_EQ(size.x, 0.0f);
        EXPECT_FLOAT_EQ(size.y, static_cast<float>(kTextLineHeight));
        size = Measure(u"", 2, -1, false);
        EXPECT_EQ(size.x, 0.0f);
        EXPECT_FLOAT_EQ(size.y, static_cast<float>(kTextLineHeight));
    }
    m_font->GetTextSizeW(nullptr, kTextBaseSize, size, 2, -1, false);
    EXPECT_EQ(size.x, 0.0f);
    EXPECT_FLOAT_EQ(size.y, static_cast<float>(kTextLineHeight));
}

// Narrow texts are UTF-8, of which the first 2,047 bytes count, cut before
// a character the limit would split.
TEST_F(TextDrawingTest, NarrowTextsConvertTheirFirst2047BytesOnACharacterBoundary)
{
    const std::string smiley = "\xF0\x9F\x98\x80";
    struct Case
    {
        const char* name;
        std::string text;
        float width;
    };
    const std::vector<Case> cases = {
        {"short", "a" + smiley + "b", 84.0f},
        {"smiley ends at the limit", std::string(2043, 'a') + smiley + "b", 2043 * 20.0f + 40.0f},
        {"smiley split by the limit", std::string(2045, 'a') + smiley, 2045 * 20.0f},
        {"long plain text", std::string(3000, 'a'), 2047 * 20.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector size;
        m_font->GetTextSize(c.text.c_str(), kTextBaseSize, size, 0, -1, true);
        EXPECT_FLOAT_EQ(size.x, c.width);
    }

    // Drawing converts the same way; a null text draws nothing.
    m_observer.Clear();
    testsupport::RenderThreadCall draw(
        [&]
        {
            Renderer().GetDevice().SetDrawObserver(&m_observer);
            m_font->DrawText(("a" + smiley + "b").c_str(), kTextBaseSize, Matrix::ONE, m_top, m_bottom, false,
                             m_outlineColour, 0, 1, 0);
            m_font->DrawText(nullptr, kTextBaseSize, Matrix::ONE, m_top, m_bottom, false, m_outlineColour, 0,
                             1, 0);
            Renderer().GetDevice().SetDrawObserver(nullptr);
        });
    EXPECT_EQ(TextGlyphsPerDraw(m_observer), (std::vector<u32>{2, 1}));
}

// The renderer's drawer serves the fonts from start to stop; its states
// exist from the pass states to the release of the device objects, and a
// blend mode outside the table draws nothing and is logged once.
TEST_F(TextDrawingTest, TheDrawerAndItsStatesLiveWithTheRenderer)
{
    EXPECT_EQ(ResourceFont::GetTextDrawer(), &Renderer().GetTextDrawer());
    testsupport::RenderThreadCall check(
        [&]
        {
            const ScreenTextDrawer& drawer = Renderer().GetTextDrawer();
            ASSERT_NE(drawer.GetDeclaration(), nullptr);
            EXPECT_EQ(drawer.GetDeclaration()->GetStride(0), 24u);
            for (u32 blendMode = 0; blendMode < ScreenTextDrawer::kBlendModes; ++blendMode)
            {
                for (bool outline : {false, true})
                {
                    const RenderingPipelineStateBase* state = drawer.GetState(blendMode, outline);
                    ASSERT_NE(state, nullptr) << blendMode << " " << outline;
                    EXPECT_EQ(state->GetKey().blendMode, blendMode);
                    EXPECT_EQ(state->GetKey().stateFlag, 1u);
                    EXPECT_EQ(state->GetKey().GetColorWriteMask(), 15u);
                    EXPECT_EQ(state->GetVertexDeclaration(), drawer.GetDeclaration());
                    EXPECT_NE(static_cast<const RenderingPipelineStateDirectXPC*>(state)->GetProgram(), 0u)
                        << "Font state " << blendMode << " " << outline << " has no linked program";
                }
            }
            EXPECT_NE(drawer.GetState(0, false)->GetKey().pixelShader,
                      drawer.GetState(0, true)->GetKey().pixelShader);
            EXPECT_EQ(drawer.GetState(ScreenTextDrawer::kBlendModes, false), nullptr);
        });

    m_log.Clear();
    testsupport::RenderThreadCall badBlendMode(
        [&]
        {
            Renderer().GetDevice().SetDrawObserver(&m_observer);
            for (int i = 0; i < 2; ++i)
            {
                float width = -1.0f;
                m_font->DrawTextW(reinterpret_cast<const unichar*>(u"ab"), kTextBaseSize, Matrix::ONE, m_top,
                                  m_bottom, false, m_outlineColour, 0, 10, 0, -1, &width, 0.0f, 1.0f);
                EXPECT_EQ(width, 0.0f);
            }
            Renderer().GetDevice().SetDrawObserver(nullptr);
        });
    EXPECT_TRUE(m_observer.Draws.empty());
    EXPECT_EQ(m_log.Count("Text blend mode 10 out of range"), 1);

    m_font.reset();
    Renderer().ReleaseDeviceObjects();
    Renderer().FlushTasks(true);
    testsupport::RenderThreadCall released(
        [&]
        {
            EXPECT_EQ(Renderer().GetTextDrawer().GetDeclaration(), nullptr);
            EXPECT_EQ(Renderer().GetTextDrawer().GetState(1, true), nullptr);
        });
    StopRenderer();
    EXPECT_EQ(ResourceFont::GetTextDrawer(), nullptr);
}

// DejaVu Sans baked as the language packs bake it, drawn plain and outlined
// over a grey screen with the screen camera the UI uses.
TEST_F(TextDrawingTest, DejaVuSansPlainAndOutlined)
{
    std::ifstream file(VX_DEJAVU_SANS, std::ios::binary);
    const std::vector<u8> trueType((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(trueType.empty());
    // Only the printable ASCII the lines use: the whole font is thousands of
    // glyphs, which the sanitized runs take minutes to bake.
    UsedCharacterTable used;
    std::memset(used.Words, 0, sizeof(used.Words));
    for (u32 c = 0x20; c < 0x7F; ++c)
        used.Mark(c);
    ResourceFont dejaVu("DejaVuSans");
    ASSERT_TRUE(BakeFont(dejaVu, trueType.data(), static_cast<u32>(trueType.size()), &used));
    dejaVu.CreateTextures(true);

    testsupport::RgbaImage picture(static_cast<u32>(kWidth), static_cast<u32>(kHeight));
    testsupport::RenderThreadCall draw(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            Matrix projection;
            projection.LoadOrthoOffCenterLH(0.0f, static_cast<float>(kWidth), static_cast<float>(kHeight),
                                            0.0f, 0.0f, 1.0f);
            // The renderer outlives this test: its camera is put back after.
            const RendererCamera before = Renderer().GetRenderCamera();
            Renderer()._SetCameraMatrices(Matrix::ONE, projection, Matrix::ONE);
            const float grey[4] = {0.18f, 0.2f, 0.22f, 1.0f};
            device.BeginFrame(nullptr);
            device.BeginRenderPhase(14, grey, 0);
            device.SelectDepthStencilState(0, 0);

            const auto text = [&](const char* line, float x, float y, u32 size, bool outline,
                                  const Vector& top, const Vector& bottom, const Vector& outlineColour)
            {
                Matrix at;
                at.LoadTranslation(x, y, 0.0f);
                dejaVu.DrawText(line, size, at, top, bottom, outline, outlineColour, 0, 1, 0);
            };
            const Vector white(1.0f, 1.0f, 1.0f, 1.0f);
            const Vector gold(1.0f, 0.8f, 0.2f, 1.0f);
            const Vector orange(1.0f, 0.35f, 0.05f, 1.0f);
            const Vector black(0.0f, 0.0f, 0.0f, 1.0f);
            const Vector blue(0.1f, 0.3f, 1.0f, 1.0f);
            text("Shelter log, day 12", 20.0f, 10.0f, 48, false, white, white, black);
            text("Water 83% - Food 41%", 20.0f, 70.0f, 32, false, gold, orange, black);
            text("small text at 16 pixels: 0123456789", 20.0f, 115.0f, 16, false, white, white, black);
            text("Outlined title", 20.0f, 150.0f, 64, true, white, white, black);
            text("Blue outline, fading colours", 20.0f, 240.0f, 36, true, gold, orange, blue);
            text("Outlined 20 px: survivors 7/9", 20.0f, 300.0f, 20, true, white, white, black);
            // Two characters this bake lacks, and no replacement glyph: two
            // boxes in the line.
            text("Not baked: [\xC3\xA9\xE2\x82\xAC] shows boxes", 20.0f, 330.0f, 20, false, gold, gold,
                 black);
            EXPECT_EQ(device.GetSkippedDraws(), 0u);

            glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
            device.EndRenderPhase(14);
            device.EndFrame();
            Renderer()._SetCameraMatrices(before.GetView(), before.GetRawProjection(), before.GetThird());
        });
    for (size_t i = 3; i < picture.pixels.size(); i += 4)
        picture.pixels[i] = 255;
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/text-dejavu-sans.png", 2, 60);
}
} // namespace
