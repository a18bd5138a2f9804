// Each element kind drawn by its Render on the real renderer's headless
// device and read back: pictures batched and immediate, atlases, rounded
// rectangles, blur panels at both effects quality levels, pictures over a
// blurred background, and the kinds that draw nothing. Render is called
// directly on the render thread with a placement, colour and parity, as the
// render walk calls it.
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/screen/ScreenDrawingFixture.h"
#include "renderer/screen/ScreenMaskStack.h"
#include "renderer/video/ColourBarFrame.h"
#include "renderer/video/VideoEngine.h"
#include "ui/UIElementCommands.h"
#include "ui/UIFrameState.h"
#include "ui/UIReferenceSize.h"
#include "ui/elements/UIBlur.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UIRoundedRect.h"
#include "ui/elements/UITemplateView.h"
#include "ui/elements/UITemplateViewEffects.h"
#include "ui/elements/UIVideo.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
const Vector kWhite(1, 1, 1, 1);

// The byte a linear value becomes in the sRGB back buffer.
int SrgbByte(float linear)
{
    const float c = linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(c * 255.0f));
}

// Element placement: a translation (the element's size scales the unit
// quad inside Render).
Matrix At(float x, float y)
{
    Matrix m;
    m.LoadTranslation(x, y, 0.0f);
    return m;
}

class UIElementDrawingTest : public ScreenDrawingTest
{
protected:
    void SetUp() override
    {
        ScreenDrawingTest::SetUp();
        m_savedScreenWidth = UIReferenceSize::Width;
        m_savedScreenHeight = UIReferenceSize::Height;
        // One UI unit per back-buffer pixel, as the pixel camera draws.
        UIReferenceSize::Width = static_cast<float>(kWidth);
        UIReferenceSize::Height = static_cast<float>(kHeight);
    }
    void TearDown() override
    {
        for (UIElement* element : m_elements)
            element->Release();
        m_elements.clear();
        RenderTaskStream::FlushTasks(true);
        for (RenderingTexture*& texture : m_textures)
            if (texture != nullptr)
                testsupport::RenderThreadCall([&] { texture->Release(); });
        m_textures.clear();
        if (Renderer().IsRunning())
            testsupport::RenderThreadCall([&] { Renderer()._SetEffectsQualityLevel(-1); });
        UIReferenceSize::Width = m_savedScreenWidth;
        UIReferenceSize::Height = m_savedScreenHeight;
        ScreenDrawingTest::TearDown();
    }

    template <typename T, typename... Args> T* Make(Args... args)
    {
        T* element = new T(args...);
        m_elements.push_back(element);
        return element;
    }

    // A texture of w x h texels, `texel(x, y)` giving each texel as R, G, B,
    // A bytes.
    template <typename F> RenderingTexture* MakeTexture(u32 w, u32 h, F texel)
    {
        RenderingTexture* texture = nullptr;
        std::vector<u8> texels(static_cast<size_t>(w) * h * 4);
        for (u32 y = 0; y < h; ++y)
            for (u32 x = 0; x < w; ++x)
            {
                const std::array<u8, 4> rgba = texel(x, y);
                u8* out = &texels[(static_cast<size_t>(y) * w + x) * 4];
                out[0] = rgba[2]; // stored B, G, R, A
                out[1] = rgba[1];
                out[2] = rgba[0];
                out[3] = rgba[3];
            }
        testsupport::RenderThreadCall make(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.CreateTexture(texture, w, h, 1, d3d::kFormatA8R8G8B8, false, 0);
                if (texture != nullptr)
                    device.UploadTextureLevel(texture, 0, 0, w, h, w * 4, texels.data());
            });
        EXPECT_NE(texture, nullptr);
        m_textures.push_back(texture);
        return texture;
    }

    // Four 2 x 2 blocks: red, green / blue, white (top row first), opaque.
    RenderingTexture* FourBlocks()
    {
        return MakeTexture(4, 4,
                           [](u32 x, u32 y)
                           {
                               static const std::array<u8, 4> blocks[4] = {{255, 0, 0, 255},
                                                                           {0, 255, 0, 255},
                                                                           {0, 0, 255, 255},
                                                                           {255, 255, 255, 255}};
                               return blocks[(y / 2) * 2 + x / 2];
                           });
    }

    // A full-screen background: the left half `left`, the right half `right`
    // (with `rows`, the top half and the bottom half).
    static void Background(const Vector& left, const Vector& right, bool rows = false)
    {
        VornexRenderer& r = Renderer();
        ScreenQuadBatch& batch = r.GetQuadBatch(0);
        r._SetQuadBatchState(batch, BLEND_NONE, VornexRenderer::kUIKindColour, nullptr, 0, nullptr, 0);
        if (rows)
        {
            r._AddQuad(batch, PixelRect(320, 90, 640, 180), left, false, {1, 1}, {0, 0});
            r._AddQuad(batch, PixelRect(320, 270, 640, 180), right, false, {1, 1}, {0, 0});
        }
        else
        {
            r._AddQuad(batch, PixelRect(160, 180, 320, 360), left, false, {1, 1}, {0, 0});
            r._AddQuad(batch, PixelRect(480, 180, 320, 360), right, false, {1, 1}, {0, 0});
        }
        r._FlushAllQuadBatches();
    }

    static std::vector<int> Rgb(const testsupport::RgbaImage& picture, u32 x, u32 y)
    {
        const u8* p = picture.At(x, y);
        return {p[0], p[1], p[2]};
    }

    std::vector<UIElement*> m_elements;
    std::vector<RenderingTexture*> m_textures;
    float m_savedScreenWidth = 0.0f;
    float m_savedScreenHeight = 0.0f;
};

void ExpectNear(const std::vector<int>& got, const std::vector<int>& want, int tolerance, const char* what)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << what << ", channel " << i;
}

TEST_F(UIElementDrawingTest, TexturedPicturesDrawAtOnceWithoutAChannelAndIntoTheirBatchWithOne)
{
    RenderingTexture* texture = FourBlocks();
    UIPicture* immediate = Make<UIPicture>();
    UIPicture* quarter = Make<UIPicture>();
    UIPicture* batched = Make<UIPicture>();
    testsupport::RgbaImage picture(kWidth, kHeight);
    u32 drawsBeforeFlush = 0;
    DrawFrame(
        [&]
        {
            for (UIPicture* p : {immediate, quarter, batched})
            {
                p->RenderState().size = Vector(160, 160, 0, 0);
                p->PictureRenderState().deviceTextures[0] = texture;
            }
            // Only the top-right block through the mapping.
            quarter->PictureRenderState().mappingScale = Vector(0.5f, 0.5f, 1, 1);
            quarter->PictureRenderState().mappingOffset = Vector(0.5f, 0.0f, 0, 0);
            // Batched: the corner colours times the colour; the bottom-left
            // corner is dark, the colour halves green.
            UIPictureRenderState& b = batched->PictureRenderState();
            b.renderGatheringChannel = 2;
            b.cornerColors[3] = Vector(0, 0, 0, 1);
            immediate->Render(At(20, 20), kWhite, 0);
            quarter->Render(At(220, 20), kWhite, 0);
            batched->Render(At(420, 20), Vector(1, 0.5f, 1, 1), 0);
            drawsBeforeFlush = static_cast<u32>(m_recorder.Draws.size());
            Renderer()._FlushAllQuadBatches();
            batched->PictureRenderState().deviceTextures[0] = nullptr;
            immediate->PictureRenderState().deviceTextures[0] = nullptr;
            quarter->PictureRenderState().deviceTextures[0] = nullptr;
        },
        &picture);
    // The immediate pictures drew at once, the batched one at the flush.
    EXPECT_EQ(drawsBeforeFlush, 2u);
    ASSERT_EQ(m_recorder.Draws.size(), 3u);
    EXPECT_EQ(m_recorder.Draws[0].State.SamplerModes[0], 11u);
    EXPECT_EQ(m_recorder.Draws[0].State.PipelineState,
              Renderer()._GetUIPipelineState(BLEND_ALPHA, VornexRenderer::kUIKindTextured));
    EXPECT_EQ(m_recorder.Draws[2].State.SamplerModes[0], 7u);
    // Block centres: red, green / blue, white.
    ExpectNear(Rgb(picture, 60, 60), {255, 0, 0}, 2, "immediate top left");
    ExpectNear(Rgb(picture, 140, 60), {0, 255, 0}, 2, "immediate top right");
    ExpectNear(Rgb(picture, 60, 140), {0, 0, 255}, 2, "immediate bottom left");
    ExpectNear(Rgb(picture, 140, 140), {255, 255, 255}, 2, "immediate bottom right");
    ExpectNear(Rgb(picture, 260, 60), {0, 255, 0}, 2, "mapped, towards its top left");
    ExpectNear(Rgb(picture, 340, 100), {0, 255, 0}, 2, "mapped, towards its bottom right");
    // The batched picture: top-right block green times the colour's half
    // green; near the dark corner almost black.
    ExpectNear(Rgb(picture, 560, 30), {0, SrgbByte(0.5f), 0}, 3, "batched top right");
    // Four pixels in from the dark corner: 5 % of the blue block.
    EXPECT_NEAR(picture.At(424, 176)[2], SrgbByte(0.05f), 3) << "batched near its dark corner";
    // Nothing outside.
    ExpectNear(Rgb(picture, 10, 300), {0, 0, 0}, 0, "outside");
}

TEST_F(UIElementDrawingTest, APictureWithoutChannelAndTextureDrawsAFlatRectangleOfItsColour)
{
    UIPicture* flat = Make<UIPicture>();
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            flat->RenderState().size = Vector(100, 50, 0, 0);
            flat->Render(At(100, 100), Vector(0, 1, 0, 1), 0);
            Renderer()._FlushAllQuadBatches();
        },
        &picture);
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    EXPECT_EQ(m_recorder.Draws[0].State.PipelineState,
              Renderer()._GetUIPipelineState(BLEND_ALPHA, VornexRenderer::kUIKindColour));
    ExpectNear(Rgb(picture, 150, 125), {0, 255, 0}, 0, "inside");
    ExpectNear(Rgb(picture, 205, 125), {0, 0, 0}, 0, "right of it");
}

// The table kinds of an atlas fill vertex members of a range, repeating a
// short source; the table grows to the end of the range.
TEST_F(UIElementDrawingTest, AtlasDataFillsMembersOfARangeAndRepeatsAShortSource)
{
    UIPictureAtlas* atlas = Make<UIPictureAtlas>();

    testsupport::RenderThreadCall fill(
        [&]
        {
            const float red[] = {1, 0, 0, 1};
            atlas->_ApplyAtlasData(UIPictureAtlas::kAtlasColor4, 4, 4, red, 1);
            EXPECT_EQ(atlas->GetRenderVertexCount(), 8);
            const float positions[] = {1, 2, 3, 4, 5, 6};
            atlas->_ApplyAtlasData(UIPictureAtlas::kAtlasPosition3, 5, 3, positions, 2);
            // Refused: unknown kind, negative range, no entries.
            atlas->_ApplyAtlasData(7, 0, 20, red, 1);
            atlas->_ApplyAtlasData(UIPictureAtlas::kAtlasColor4, -1, 4, red, 1);
            atlas->_ApplyAtlasData(UIPictureAtlas::kAtlasColor4, 0, 20, red, 0);
            EXPECT_EQ(atlas->GetRenderVertexCount(), 8);
            const ScreenQuadVertex* v = atlas->GetRenderVertices();
            EXPECT_EQ(v[3].colour[0], 0.0f);
            for (int i = 4; i < 8; ++i)
            {
                EXPECT_EQ(v[i].colour[0], 1.0f);
                EXPECT_EQ(v[i].colour[3], 1.0f);
            }
            EXPECT_EQ(v[5].position[0], 1.0f);
            EXPECT_EQ(v[6].position[0], 4.0f);
            EXPECT_EQ(v[7].position[2], 3.0f);
            EXPECT_EQ(v[7].colour[0], 1.0f); // the colour kept
        });
    // The render command carries the same data.
    static_assert(kUIPictureAtlasCommand == 44);
    testsupport::RenderThreadCall command(
        [&]
        {
            struct
            {
                i32 kind, first, count, sourceCount;
                float entries[2][2];
            } record{UIPictureAtlas::kAtlasMapping2, 0, 2, 2, {{0.25f, 0.5f}, {0.75f, 1.0f}}};
            RenderTaskReader reader(reinterpret_cast<const u8*>(&record), sizeof(record));
            atlas->_ExecuteRenderCommand(kUIPictureAtlasCommand, reader);
            EXPECT_EQ(reader.GetRemaining(), 0u);
            EXPECT_EQ(atlas->GetRenderVertices()[1].texCoord[0], 0.75f);
            EXPECT_EQ(atlas->GetRenderVertexCount(), 8);
        });
}

// 70 quads: more than one batch holds, drawn over two flushes; the first
// and the last quad are on screen.
TEST_F(UIElementDrawingTest, AnAtlasLargerThanOneBatchIsDrawnOverSeveralFlushes)
{
    constexpr i32 kQuads = 70;
    UIPictureAtlas* atlas = Make<UIPictureAtlas>();
    UIPictureAtlas* unbatched = Make<UIPictureAtlas>();
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            std::vector<float> positions;
            for (i32 q = 0; q < kQuads; ++q)
            {
                // A unit-size element: positions are pixels; 10 x 10 cells.
                const float x = 10.0f + float(q % 14) * 20.0f;
                const float y = 10.0f + float(q / 14) * 20.0f;
                const float corners[4][3] = {{x, y, 0}, {x + 10, y, 0}, {x + 10, y + 10, 0}, {x, y + 10, 0}};
                for (const auto& c : corners)
                    positions.insert(positions.end(), c, c + 3);
            }
            const float blue[] = {0, 0, 1, 1};
            atlas->_ApplyAtlasData(UIPictureAtlas::kAtlasPosition3, 0, kQuads * 4, positions.data(),
                                   kQuads * 4);
            atlas->_ApplyAtlasData(UIPictureAtlas::kAtlasColor4, 0, kQuads * 4, blue, 1);
            atlas->RenderState().size = Vector(1, 1, 0, 0);
            atlas->RenderState().drawTechnique = 0;
            atlas->PictureRenderState().renderGatheringChannel = 3;
            atlas->Render(At(0, 0), kWhite, 0);
            Renderer()._FlushAllQuadBatches();
            // Without a channel an atlas is a picture: a flat rectangle here.
            unbatched->_ApplyAtlasData(UIPictureAtlas::kAtlasPosition3, 0, 4, positions.data(), 4);
            unbatched->RenderState().size = Vector(40, 20, 0, 0);
            unbatched->Render(At(400, 300), Vector(1, 0, 0, 1), 0);
            Renderer()._FlushAllQuadBatches();
        },
        &picture);
    std::vector<u32> quads;
    for (const screentest::RecordedDraw& draw : m_recorder.Draws)
        quads.push_back(draw.State.PrimitiveCount / 2);
    EXPECT_EQ(quads, (std::vector<u32>{64, 6, 1}));
    ExpectNear(Rgb(picture, 15, 15), {0, 0, 255}, 0, "first quad");
    ExpectNear(Rgb(picture, 10 + 13 * 20 + 5, 10 + 4 * 20 + 5), {0, 0, 255}, 0, "last quad");
    ExpectNear(Rgb(picture, 25, 15), {0, 0, 0}, 0, "between quads");
    ExpectNear(Rgb(picture, 420, 310), {255, 0, 0}, 0, "the atlas without a channel");
}

// Pictures and an atlas set up through their game-side setters (tiles,
// gathering channel, atlas tables), their texture through its command.
TEST_F(UIElementDrawingTest, TiledPicturesAndAnAtlasFilledByTheirSettersShowTheirTexels)
{
    RenderingTexture* texture = FourBlocks();
    UIPicture* white = Make<UIPicture>();
    UIPicture* blue = Make<UIPicture>();
    UIPictureAtlas* atlas = Make<UIPictureAtlas>();
    // Tile (1, 1) of 2 x 2 is the white block, (0, 1) the blue one.
    white->SetTextureTile(1, 1, 2, 2);
    blue->SetTextureTileVec(Vector(0.5f, 1.5f, 2, 2));
    blue->SetRenderGatheringChannel(1);
    // Two quads of 40 x 40: the red block, then the green one at half
    // brightness.
    const float positions[] = {0,  0, 0, 40,  0, 0, 40,  40, 0, 0,  40, 0,
                               60, 0, 0, 100, 0, 0, 100, 40, 0, 60, 40, 0};
    const float mapping[] = {0, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f, 0.5f, 0, 1, 0, 1, 0.5f, 0.5f, 0.5f};
    const float colours[] = {1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 1};
    atlas->SetAtlasData(UIPictureAtlas::kAtlasPosition3, 0, 8, positions, 24);
    atlas->SetAtlasData(UIPictureAtlas::kAtlasMapping2, 0, 8, mapping, 16);
    atlas->SetAtlasData(UIPictureAtlas::kAtlasColor4, 0, 4, colours, 4);
    atlas->SetAtlasData(UIPictureAtlas::kAtlasColor4, 4, 4, colours + 4, 4);
    atlas->SetRenderGatheringChannel(0);
    atlas->SetSize(Vector(1, 1, 0, 0));
    RenderTaskStream::FlushTasks(true);
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            for (UIPicture* p : {white, blue, static_cast<UIPicture*>(atlas)})
            {
                struct
                {
                    u32 slot;
                    u64 texture;
                    i32 mode;
                } __attribute__((packed)) record{0, reinterpret_cast<uintptr_t>(texture), 7};
                RenderTaskReader reader(reinterpret_cast<const u8*>(&record), sizeof(record));
                p->_ExecuteRenderCommand(kUIPictureCommandFirst, reader);
            }
            white->RenderState().size = Vector(80, 80, 0, 0);
            blue->RenderState().size = Vector(80, 80, 0, 0);
            white->Render(At(20, 20), kWhite, 0);
            blue->Render(At(120, 20), kWhite, 0);
            atlas->Render(At(300, 100), kWhite, 0);
            Renderer()._FlushAllQuadBatches();
        },
        &picture);
    // Probed just inside the centres of the tile's outer texels (a quarter
    // and three quarters across), where filtering reads the tile alone: a
    // percent of a neighbour shows plainly in sRGB.
    ExpectNear(Rgb(picture, 40, 40), {255, 255, 255}, 2, "white tile, its first texel");
    ExpectNear(Rgb(picture, 79, 79), {255, 255, 255}, 2, "white tile, its last texel");
    ExpectNear(Rgb(picture, 140, 40), {0, 0, 255}, 2, "blue tile, its first texel");
    ExpectNear(Rgb(picture, 179, 79), {0, 0, 255}, 2, "blue tile, its last texel");
    ExpectNear(Rgb(picture, 320, 120), {255, 0, 0}, 2, "the atlas's first quad");
    ExpectNear(Rgb(picture, 380, 120), {0, SrgbByte(0.5f), 0}, 3, "the atlas's second quad");
    ExpectNear(Rgb(picture, 350, 120), {0, 0, 0}, 0, "between the atlas's quads");
}

// The pieces' layout of a rounded rectangle for a table of sizes and radii.
TEST(UIRoundedRectLayoutTest, PiecesAreLaidOutWithTheRadiusBoundedByTheSides)
{
    struct Case
    {
        float w, h, radius;
        float r;     // corner size
        float strip; // width of the top and bottom strips
        float band;  // height of the middle band
    };
    const Case cases[] = {
        {100, 30, 10, 10, 80, 10},
        {100, 30, 40, 30, 40, 0},
        {20, 100, 15, 15, 0, 70},
        {50, 50, 0, 0, 50, 50},
    };
    UIRoundedRect* rect = new UIRoundedRect();
    RenderTaskStream::FlushTasks(true);
    testsupport::RenderThreadCall construction(
        [&]
        {
            for (i32 i = 0; i < UIRoundedRect::kPieceCount; ++i)
            {
                const UIPicture* piece = rect->GetPiece(i);
                ASSERT_NE(piece, nullptr);
                EXPECT_EQ(piece->RenderState().parent, rect);
                EXPECT_EQ(piece->PictureRenderState().renderGatheringChannel, 0);
                EXPECT_EQ(piece->RenderState().colorMode, UICOLOR_MULTIPLYBYPARENTCOLOR);
                EXPECT_EQ(piece->PictureRenderState().mappingScale.x, i < 3 ? 0.0f : 1.0f);
            }
        });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " radius " << c.radius);
        rect->SetCornerRadius(c.radius);
        rect->SetSize(c.w, c.h);
        RenderTaskStream::FlushTasks(true);
        testsupport::RenderThreadCall check(
            [&]
            {
                const float r = c.r;
                struct Want
                {
                    float x, y, degrees, w, h;
                };
                const Want want[7] = {
                    {r, 0, 0, c.strip, r},       {0, r, 0, c.w, c.band},  {r, c.h - r, 0, c.strip, r},
                    {r, r, 180, r, r},           {c.w - r, r, -90, r, r}, {r, c.h - r, 90, r, r},
                    {c.w - r, c.h - r, 0, r, r},
                };
                for (i32 i = 0; i < 7; ++i)
                {
                    SCOPED_TRACE(testing::Message() << "piece " << i);
                    const UIElementRenderState& s = rect->GetPiece(i)->RenderState();
                    EXPECT_FLOAT_EQ(s.position.x, want[i].x);
                    EXPECT_FLOAT_EQ(s.position.y, want[i].y);
                    EXPECT_FLOAT_EQ(s.rotation.z, want[i].degrees);
                    EXPECT_FLOAT_EQ(s.size.x, want[i].w);
                    EXPECT_FLOAT_EQ(s.size.y, want[i].h);
                }
            });
    }
    rect->Release();
    RenderTaskStream::FlushTasks(true);
}

// Rounded rectangles of several radii, each piece drawn by its own Render at
// its place under the rectangle: the corner texture is a quarter disc, so
// the rectangle's outermost corner pixels stay empty while its edges and
// middle are filled.
TEST_F(UIElementDrawingTest, RoundedRectanglesOfSeveralRadiiHaveRoundCornersAndFilledSides)
{
    // The bottom-right quarter of a disc of radius 32 centred on texel
    // (0, 0), white.
    RenderingTexture* corner =
        MakeTexture(32, 32,
                    [](u32 x, u32 y)
                    {
                        const float d = std::hypot(float(x) + 0.5f, float(y) + 0.5f);
                        return std::array<u8, 4>{255, 255, 255, u8(d < 32.0f ? 255 : 0)};
                    });
    struct Case
    {
        float x, y, w, h, radius;
    };
    const Case cases[] = {{20, 20, 200, 100, 10}, {260, 20, 200, 100, 40}, {20, 180, 300, 60, 24}};
    std::vector<UIRoundedRect*> rects;
    for (const Case& c : cases)
    {
        UIRoundedRect* rect = Make<UIRoundedRect>();
        rect->SetCornerRadius(c.radius);
        rect->SetSize(c.w, c.h);
        rects.push_back(rect);
    }
    RenderTaskStream::FlushTasks(true);
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            for (size_t k = 0; k < rects.size(); ++k)
                for (i32 i = 0; i < UIRoundedRect::kPieceCount; ++i)
                {
                    UIPicture* piece = rects[k]->GetPiece(i);
                    piece->PictureRenderState().deviceTextures[0] = corner;
                    piece->PictureRenderState().samplerModes[0] = 3; // point, clamped
                    Matrix world;
                    world.Mul(At(cases[k].x, cases[k].y), piece->RenderState().localMatrix);
                    piece->Render(world, Vector(1, 0.5f, 0, 1), 0);
                }
            Renderer()._FlushAllQuadBatches();
            for (UIRoundedRect* rect : rects)
                for (i32 i = 0; i < UIRoundedRect::kPieceCount; ++i)
                    rect->GetPiece(i)->PictureRenderState().deviceTextures[0] = nullptr;
        },
        &picture);
    // All 21 pieces in one batch.
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    EXPECT_EQ(m_recorder.Draws[0].State.PrimitiveCount, 42u);
    const std::vector<int> fill = {255, SrgbByte(0.5f), 0};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius);
        const u32 x0 = u32(c.x), y0 = u32(c.y), x1 = u32(c.x + c.w) - 1, y1 = u32(c.y + c.h) - 1;
        for (const auto& outer : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}})
            ExpectNear(Rgb(picture, outer.first, outer.second), {0, 0, 0}, 0, "outer corner");
        // Each corner piece turned the right way: its quarter disc fills the
        // point half a radius in from the rectangle's corner.
        const u32 in = u32(c.radius / 2);
        for (const auto& inner : {std::pair{x0 + in, y0 + in}, std::pair{x1 - in, y0 + in},
                                  std::pair{x0 + in, y1 - in}, std::pair{x1 - in, y1 - in}})
            ExpectNear(Rgb(picture, inner.first, inner.second), fill, 2, "inside a corner");
        ExpectNear(Rgb(picture, u32(c.x + c.w / 2), u32(c.y + c.h / 2)), fill, 2, "middle");
        ExpectNear(Rgb(picture, u32(c.x + c.w / 2), y0), fill, 2, "top edge");
        ExpectNear(Rgb(picture, u32(c.x + c.w / 2), y1), fill, 2, "bottom edge");
        ExpectNear(Rgb(picture, x0, u32(c.y + c.h / 2)), fill, 2, "left edge");
        ExpectNear(Rgb(picture, x1, u32(c.y + c.h / 2)), fill, 2, "right edge");
    }
}

// Blur panels: at quality 1 a dark panel of 84 % of the colour's alpha over
// what lies behind; at quality 2 the blurred screen under the panel tinted
// by the colour, and with the saturation technique turned grey.
TEST_F(UIElementDrawingTest, BlurPanelsDrawTheBlurredScreenOrADarkPanelByEffectsQuality)
{
    UIBlur* tinted = Make<UIBlur>();
    UIBlur* grey = Make<UIBlur>();
    for (const u32 level : {1u, 2u})
    {
        SCOPED_TRACE(testing::Message() << "effects quality " << level);
        testsupport::RgbaImage picture(kWidth, kHeight);
        DrawFrame(
            [&]
            {
                Renderer()._SetEffectsQualityLevel(static_cast<i32>(level));
                // Saturation 0 through its command: the saturation technique
                // only at quality 2 or more.
                grey->RenderState().drawTechnique = 3;
                const float saturation = 0.0f;
                RenderTaskReader reader(reinterpret_cast<const u8*>(&saturation), sizeof(saturation));
                grey->_ExecuteRenderCommand(kUIBlurCommandFirst + 1, reader);
                EXPECT_EQ(grey->RenderState().drawTechnique, level >= 2 ? 4 : 3);
                Background(Vector(1, 1, 1, 1), Vector(1, 0, 0, 1));
                tinted->RenderState().size = Vector(200, 100, 0, 0);
                grey->RenderState().size = Vector(200, 100, 0, 0);
                // Over the white half, tinted green; over the red half, grey.
                tinted->Render(At(40, 40), Vector(0, 1, 0, 1), 0);
                grey->Render(At(400, 40), kWhite, 0);
                Renderer()._FlushAllQuadBatches();
            },
            &picture);
        if (level == 1)
        {
            // 0.02 * 0.84 over white at 0.16, over red likewise.
            const int overWhite = SrgbByte(0.02f * 0.84f + 0.16f);
            const int dark = SrgbByte(0.02f * 0.84f);
            ExpectNear(Rgb(picture, 140, 90), {overWhite, overWhite, overWhite}, 2, "panel over white");
            ExpectNear(Rgb(picture, 500, 90), {overWhite, dark, dark}, 2, "panel over red");
        }
        else
        {
            ExpectNear(Rgb(picture, 140, 90), {0, 255, 0}, 4, "white blurred, tinted green");
            // The blur phase composes the stored (encoded) values as they
            // stand: red's grey is its luminance weight of the stored byte.
            const int luminance = static_cast<int>(std::lround(0.2126f * 255.0f));
            ExpectNear(Rgb(picture, 500, 90), {luminance, luminance, luminance}, 6, "red blurred, greyed");
        }
        // Outside the panels the background is untouched.
        ExpectNear(Rgb(picture, 20, 300), {255, 255, 255}, 0, "outside, left");
        ExpectNear(Rgb(picture, 620, 300), {255, 0, 0}, 0, "outside, right");
    }
}

// A picture with "Replace color with blur": where its texture is opaque it
// shows the blurred screen (saturation 0: grey), where it is transparent the
// screen stays as it was; its batch is drawn before the blur.
TEST_F(UIElementDrawingTest, APictureWithBlurReplacementShowsTheBlurredScreenThroughItsShape)
{
    // Opaque left half, transparent right half.
    RenderingTexture* shape = MakeTexture(4, 4,
                                          [](u32 x, u32) {
                                              return std::array<u8, 4>{255, 255, 255, u8(x < 2 ? 255 : 0)};
                                          });
    UIPicture* blurred = Make<UIPicture>();
    UIPicture* pending = Make<UIPicture>();
    testsupport::RgbaImage picture(kWidth, kHeight);
    u32 drawsBeforeBlur = 0;
    DrawFrame(
        [&]
        {
            Background(Vector(1, 0, 0, 1), Vector(1, 0, 0, 1));
            // A blue square pending in batch 1, under the picture.
            pending->RenderState().size = Vector(40, 40, 0, 0);
            pending->RenderState().drawTechnique = 0;
            pending->PictureRenderState().renderGatheringChannel = 1;
            pending->Render(At(100, 100), Vector(0, 0, 1, 1), 0);
            drawsBeforeBlur = static_cast<u32>(m_recorder.Draws.size());
            UIPictureRenderState& p = blurred->PictureRenderState();
            p.deviceTextures[0] = shape;
            p.renderGatheringChannel = 1;
            p.blurEnabled = 1;
            p.blurSaturation = 0.0f;
            blurred->RenderState().drawTechnique = 6;
            blurred->RenderState().size = Vector(200, 100, 0, 0);
            blurred->Render(At(60, 60), kWhite, 0);
            Renderer()._FlushAllQuadBatches();
            p.deviceTextures[0] = nullptr;
        },
        &picture);
    // The background was drawn, then the pending square, then the blur's
    // two directions, then the picture.
    EXPECT_EQ(drawsBeforeBlur, 1u);
    ASSERT_EQ(m_recorder.Draws.size(), 5u);
    for (u32 pass : {2u, 3u})
        EXPECT_EQ(m_recorder.Draws[pass].State.PipelineState,
                  GetPostProcessor().GetEntryState(kPostEntryGaussBlur))
            << pass;
    EXPECT_EQ(m_recorder.Draws[4].State.PipelineState,
              Renderer()._GetUIPipelineState(BLEND_ALPHA, VornexRenderer::kUIKindBlurAsColour));
    const int luminance = SrgbByte(0.2126f);
    ExpectNear(Rgb(picture, 70, 150), {luminance, luminance, luminance}, 6, "opaque half over red");
    ExpectNear(Rgb(picture, 240, 150), {255, 0, 0}, 0, "transparent half");
    // The blue square was under the picture: its grey is darker than red's.
    const int blueGrey = SrgbByte(0.0722f);
    ExpectNear(Rgb(picture, 120, 120), {blueGrey, blueGrey, blueGrey}, 8, "blue square under the picture");
}

// The blurred image is read where the panel lies: a panel across the border
// of two colours shows each on its own side, both ways.
TEST_F(UIElementDrawingTest, ABlurPanelShowsTheScreenRegionUnderIt)
{
    UIBlur* panel = Make<UIBlur>();
    for (const bool rows : {false, true})
    {
        SCOPED_TRACE(rows ? "top and bottom" : "left and right");
        testsupport::RgbaImage picture(kWidth, kHeight);
        DrawFrame(
            [&]
            {
                Renderer()._SetEffectsQualityLevel(4);
                Background(Vector(0, 0, 1, 1), Vector(0, 1, 0, 1), rows);
                panel->RenderState().size = Vector(200, 120, 0, 0);
                // Centred on the border, a little off the screen's middle.
                panel->Render(At(rows ? 100.0f : 220.0f, rows ? 120.0f : 100.0f), kWhite, 0);
            },
            &picture);
        const u32 x = rows ? 200 : 240;
        const u32 y = rows ? 150 : 160;
        const u32 x2 = rows ? 200 : 400;
        const u32 y2 = rows ? 220 : 160;
        ExpectNear(Rgb(picture, x, y), {0, 0, 255}, 8, "first side");
        ExpectNear(Rgb(picture, x2, y2), {0, 255, 0}, 8, "second side");
    }
}

// The blur's device phases leave a stencil clip around the panel in force.
TEST_F(UIElementDrawingTest, ABlurPanelInsideAStencilClipIsCutByIt)
{
    UIBlur* panel = Make<UIBlur>();
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            Renderer()._SetEffectsQualityLevel(4);
            Background(Vector(1, 1, 1, 1), Vector(1, 1, 1, 1));
            GetScreenMaskStack().Push(PixelPlacement(100, 100), Vector(100, 100, 0, 0));
            panel->RenderState().size = Vector(300, 200, 0, 0);
            panel->Render(At(50, 50), Vector(1, 0, 0, 1), 0);
            Renderer()._FlushAllQuadBatches();
            GetScreenMaskStack().Pop();
        },
        &picture);
    ExpectNear(Rgb(picture, 150, 150), {255, 0, 0}, 4, "inside the clip");
    ExpectNear(Rgb(picture, 70, 70), {255, 255, 255}, 0, "in the panel, outside the clip");
    ExpectNear(Rgb(picture, 300, 200), {255, 255, 255}, 0, "in the panel, past the clip");
}

// What follows a blur panel still reaches the screen, whatever its pass
// count: a flat picture drawn at once and a batched one flushed after it
// show over the panel, and the panel itself shows the blurred screen. (Every
// pass past the first ends on the blurred image, not the back buffer.)
TEST_F(UIElementDrawingTest, PicturesAfterABlurPanelOfAnyPassCountStillShow)
{
    UIBlur* panel = Make<UIBlur>();
    UIPicture* flat = Make<UIPicture>();
    UIPicture* batched = Make<UIPicture>();
    for (const i32 passes : {1, 2, 8})
    {
        SCOPED_TRACE(testing::Message() << "pass count " << passes);
        testsupport::RgbaImage picture(kWidth, kHeight);
        DrawFrame(
            [&]
            {
                Renderer()._SetEffectsQualityLevel(4);
                struct
                {
                    float softness;
                    i32 passes;
                } params{4.0f, passes};
                RenderTaskReader reader(reinterpret_cast<const u8*>(&params), sizeof(params));
                panel->_ExecuteRenderCommand(kUIBlurCommandFirst, reader);
                ASSERT_EQ(panel->GetRenderPassCount(), passes);
                Background(Vector(1, 1, 1, 1), Vector(1, 1, 1, 1));
                panel->RenderState().size = Vector(400, 240, 0, 0);
                panel->Render(At(40, 40), Vector(1, 1, 0, 1), 0);
                flat->RenderState().size = Vector(80, 60, 0, 0);
                flat->Render(At(100, 100), Vector(0, 1, 0, 1), 0);
                batched->RenderState().size = Vector(80, 60, 0, 0);
                batched->RenderState().drawTechnique = 0;
                batched->PictureRenderState().renderGatheringChannel = 1;
                batched->Render(At(260, 100), Vector(0, 0, 1, 1), 0);
                Renderer()._FlushAllQuadBatches();
            },
            &picture);
        ExpectNear(Rgb(picture, 140, 130), {0, 255, 0}, 2, "flat picture over the panel");
        ExpectNear(Rgb(picture, 300, 130), {0, 0, 255}, 2, "batched picture over the panel");
        ExpectNear(Rgb(picture, 240, 240), {255, 255, 0}, 8, "white blurred, tinted yellow");
        ExpectNear(Rgb(picture, 560, 320), {255, 255, 255}, 0, "outside the panel");
    }
}

// Without the blur's passes (their states released) a blur panel at a high
// effects quality draws the dark stand-in, and what follows still draws.
TEST_F(UIElementDrawingTest, ABlurPanelWithoutItsBlurPassesDrawsTheDarkPanelAndWhatFollows)
{
    UIBlur* panel = Make<UIBlur>();
    UIPicture* flat = Make<UIPicture>();
    testsupport::RenderThreadCall([] { GetPostProcessor().ReleasePipelineStates(); });
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            Renderer()._SetEffectsQualityLevel(4);
            EXPECT_FALSE(GetPostProcessor().IsEntryReady(kPostEntryGaussBlur));
            Background(Vector(1, 1, 1, 1), Vector(1, 1, 1, 1));
            panel->RenderState().size = Vector(400, 240, 0, 0);
            panel->Render(At(40, 40), kWhite, 0);
            flat->RenderState().size = Vector(80, 60, 0, 0);
            flat->Render(At(100, 100), Vector(0, 1, 0, 1), 0);
            Renderer()._FlushAllQuadBatches();
        },
        &picture);
    testsupport::RenderThreadCall([] { GetPostProcessor().CreatePipelineStates(); });
    const int overWhite = SrgbByte(0.02f * 0.84f + 0.16f);
    ExpectNear(Rgb(picture, 240, 240), {overWhite, overWhite, overWhite}, 2, "dark panel over white");
    ExpectNear(Rgb(picture, 140, 130), {0, 255, 0}, 2, "picture over the panel");
    ExpectNear(Rgb(picture, 560, 320), {255, 255, 255}, 0, "outside the panel");
}

// An effect the template view plays, drawn through a registered drawer.
class PlayedEffect final : public RenderingContextBase
{
public:
    PlayedEffect() : RenderingContextBase(0) {}
    void Destroy() override { delete this; }
};

struct RecordingEffectDrawer final : UITemplateViewEffectDrawer
{
    struct Call
    {
        RenderingContextBase* effect;
        Matrix world;
        u8 parity;
        bool restart;
        Matrix projection;
    };
    void DrawTemplateViewEffect(RenderingContextBase& effect, const Matrix& world, u8 parity,
                                bool restart) override
    {
        calls.push_back(
            {&effect, world, parity, restart, GetVornexRenderer().GetRenderCamera().GetRawProjection()});
    }
    std::vector<Call> calls;
};

TEST_F(UIElementDrawingTest, ATemplateViewDrawsItsLivingEffectPlacedByItsContentAndNothingOnceItIsGone)
{
    RecordingEffectDrawer drawer;
    SetUITemplateViewEffectDrawer(&drawer);
    UITemplateView* view = Make<UITemplateView>();
    UITemplateView* empty = Make<UITemplateView>();
    PlayedEffect* effect = new PlayedEffect();
    Matrix content;
    content.LoadTranslation(5, 6, 7);
    Matrix ortho;
    ortho.LoadOrthoOffCenterLH(0, 100, 50, 0, 0, 1);
    Matrix cameraBefore;
    Matrix cameraAfter;
    DrawFrame(
        [&]
        {
            // The effect through its restart command, the content matrix
            // through its own.
            const u64 address = reinterpret_cast<uintptr_t>(effect);
            RenderTaskReader restart(reinterpret_cast<const u8*>(&address), sizeof(address));
            view->_ExecuteRenderCommand(kUITemplateViewCommandFirst + 3, restart);
            RenderTaskReader place(reinterpret_cast<const u8*>(&content), sizeof(content));
            view->_ExecuteRenderCommand(kUITemplateViewCommandFirst + 4, place);
            EXPECT_TRUE(view->IsRenderRestartPending());
            GetUIFrameState().orthographic = ortho;
            cameraBefore = Renderer().GetRenderCamera().GetRawProjection();
            view->Render(At(100, 200), kWhite, 1);
            view->RenderState().flags |= UIFLAG_ORTHOPROJECTION;
            view->Render(At(100, 200), kWhite, 0);
            cameraAfter = Renderer().GetRenderCamera().GetRawProjection();
            empty->Render(At(0, 0), kWhite, 0);
            // Gone: the weak link reads null and nothing is drawn.
            effect->Destroy();
            view->Render(At(100, 200), kWhite, 0);
            EXPECT_EQ(view->GetRenderEffect(), nullptr);
        });
    SetUITemplateViewEffectDrawer(nullptr);
    ASSERT_EQ(drawer.calls.size(), 2u);
    Matrix expected;
    expected.Mul(At(100, 200), content);
    for (const RecordingEffectDrawer::Call& call : drawer.calls)
        EXPECT_TRUE(call.world.Equals(expected));
    // The restart reaches the first draw only; the parity is handed on.
    EXPECT_TRUE(drawer.calls[0].restart);
    EXPECT_FALSE(drawer.calls[1].restart);
    EXPECT_EQ(drawer.calls[0].parity, 1);
    // The orthographic flag draws with the canvas's orthographic projection
    // and puts the camera back.
    EXPECT_TRUE(drawer.calls[0].projection.Equals(cameraBefore));
    EXPECT_TRUE(drawer.calls[1].projection.Equals(ortho));
    EXPECT_TRUE(cameraAfter.Equals(cameraBefore));
    EXPECT_TRUE(m_recorder.Draws.empty());
}

TEST_F(UIElementDrawingTest, AVideoPlaneDrawsNothingWithoutAFrame)
{
    UIVideo* video = Make<UIVideo>();
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            video->RenderState().size = Vector(200, 100, 0, 0);
            video->Render(At(10, 10), kWhite, 0);
            Renderer()._FlushAllQuadBatches();
        },
        &picture);
    EXPECT_TRUE(m_recorder.Draws.empty());
    ExpectNear(Rgb(picture, 100, 50), {0, 0, 0}, 0, "where the plane would be");
}

// With a frame in the video engine's planes the element shows it in its own
// rectangle, inside the video phase, through the "Video" technique.
TEST_F(UIElementDrawingTest, AVideoPlaneDrawsTheEnginesFrameInItsRectangle)
{
    using videotest::ColourBarFrame;
    VideoEngine& engine = GetVideoEngine();
    const ColourBarFrame frame(ColourBarFrame::Layout::Packed);
    bool uploaded = false;
    testsupport::RenderThreadCall(
        [&]
        {
            uploaded = engine.UploadFrame(ColourBarFrame::kWidth, ColourBarFrame::kHeight, frame.Y(),
                                          frame.U(), frame.V(), frame.YStride(), frame.ChromaStride());
        });
    ASSERT_TRUE(uploaded);
    UIVideo* video = Make<UIVideo>();
    testsupport::RgbaImage picture(kWidth, kHeight);
    DrawFrame(
        [&]
        {
            video->RenderState().size = Vector(320, 240, 0, 0);
            video->Render(At(100, 50), kWhite, 0);
        },
        &picture);
    engine.Stop();
    RenderTaskStream::FlushTasks(true);

    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    // The video phase opened and closed inside the frame's own phase.
    ASSERT_GE(m_recorder.Phases.size(), 2u);
    EXPECT_EQ(m_recorder.Phases[0], (std::pair<u32, bool>{24, true}));
    EXPECT_EQ(m_recorder.Phases[1], (std::pair<u32, bool>{24, false}));
    EXPECT_EQ(m_recorder.Draws[0].State.SamplerModes[0], 7u);
    EXPECT_EQ(m_recorder.Draws[0].State.SamplerModes[1], 7u);
    // 320 x 240 from (100, 50): each bar 40 pixels wide, each frame row 5
    // pixels high (the lower quarter from y = 230).
    for (u32 bar = 0; bar < ColourBarFrame::kBars; ++bar)
    {
        const std::array<u8, 3> upper = ColourBarFrame::BarColour(bar);
        const std::array<u8, 3> lower = ColourBarFrame::BarColour(ColourBarFrame::kBars - 1 - bar);
        ExpectNear(Rgb(picture, 120 + 40 * bar, 140), {upper[0], upper[1], upper[2]}, 8, "upper bars");
        ExpectNear(Rgb(picture, 120 + 40 * bar, 260), {lower[0], lower[1], lower[2]}, 8, "lower bars");
    }
    ExpectNear(Rgb(picture, 90, 140), {0, 0, 0}, 0, "left of the element");
    ExpectNear(Rgb(picture, 430, 140), {0, 0, 0}, 0, "right of the element");
    ExpectNear(Rgb(picture, 200, 300), {0, 0, 0}, 0, "below the element");
}
} // namespace
