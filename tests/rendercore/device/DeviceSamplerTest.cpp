// Texture binding and sampler modes in pixels: clamping and wrapping per
// axis, point and linear filters, filter bits 3 keeping the unit's filters,
// stages past the last ignored, and sRGB decoding from the texture's byte.
// Also the one-row textures of CreateBufferObject.
#include "DeviceDrawSupport.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "support/LogCapture.h"

#include <cmath>
#include <vector>

namespace
{
constexpr u8 kSamplerRed[4] = {255, 0, 0, 255};
constexpr u8 kSamplerGreen[4] = {0, 255, 0, 255};
constexpr u8 kSamplerBlue[4] = {0, 0, 255, 255};
constexpr u8 kSamplerWhite[4] = {255, 255, 255, 255};

class DeviceSamplerTest : public drawtest::DeviceDrawTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped())
            m_device.UnbindAllTextures();
        // Each holder deletes its GL texture with its last reference.
        for (RenderingTexture* texture : m_textures)
            texture->Release();
        DeviceDrawTest::TearDown();
    }

    // A 2 x 2 texture: red, green in the first row, blue, white in the
    // second; made with GL on the scratch unit, as texture creation does.
    RenderingTexture* MakeQuadrantTexture()
    {
        const u8 texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        RenderingTexture* texture = m_textures.emplace_back(new RenderingTexture);
        GLuint name = 0;
        GlSamplerUnits::SelectScratchUnit();
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        texture->width = texture->height = 2;
        texture->levels = 1;
        texture->SetHandle(name, GL_TEXTURE_2D, d3d::kFormatA8R8G8B8, 0, 0, 0);
        return texture;
    }

    // The full screen with texture coordinates 0..`extent` left to right
    // and top to bottom.
    void DrawTextured(float extent)
    {
        if (m_state == nullptr)
            m_state = MakeState(MakeShaders(drawtest::kTexturedVertexShader, drawtest::kTexturedPixelShader),
                                0, 15, drawtest::TexturedDeclaration());
        const drawtest::TexturedVertex vertices[4] = {{-1, 1, 0.5f, 0, 0},
                                                      {1, 1, 0.5f, extent, 0},
                                                      {1, -1, 0.5f, extent, extent},
                                                      {-1, -1, 0.5f, 0, extent}};
        m_device.ApplyPipelineState(m_state);
        m_device.SetClientQuadGeometry(m_state->GetVertexDeclaration(), vertices);
        m_device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
    }

    std::vector<RenderingTexture*> m_textures;
    RenderingPipelineStateBase* m_state = nullptr;
};

TEST_F(DeviceSamplerTest, AddressBitsClampOrWrapEachAxis)
{
    RenderingTexture* texture = MakeQuadrantTexture();
    struct Case
    {
        u32 mode;
        const u8* pastRight;  // u past 1, v inside
        const u8* pastBottom; // v past 1, u inside
        const u8* pastBoth;
    };
    // Point filters; coordinates run 0..2, so the right and lower halves
    // of the screen read past the texture's edge.
    const Case cases[] = {{0, kSamplerRed, kSamplerRed, kSamplerRed},
                          {1, kSamplerGreen, kSamplerRed, kSamplerGreen},
                          {2, kSamplerRed, kSamplerBlue, kSamplerBlue},
                          {3, kSamplerGreen, kSamplerBlue, kSamplerWhite}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "sampler mode " << c.mode);
        m_device.SetTexture(0, texture, c.mode);
        DrawTextured(2.0f);
        const testsupport::RgbaImage image = ReadBackBuffer();
        EXPECT_TRUE(drawtest::PixelNear(image, 2, 2, kSamplerRed, 0));
        EXPECT_TRUE(drawtest::PixelNear(image, 9, 2, c.pastRight, 0));
        EXPECT_TRUE(drawtest::PixelNear(image, 2, 9, c.pastBottom, 0));
        EXPECT_TRUE(drawtest::PixelNear(image, 9, 9, c.pastBoth, 0));
    }
}

TEST_F(DeviceSamplerTest, FilterBitsChoosePointOrLinearAndThreeKeepsTheUnitsFilters)
{
    RenderingTexture* texture = MakeQuadrantTexture();
    // Pixel (7, 4) samples 0.4375 texels right of and 0.0625 texels below
    // the first texel's centre, inside the texture whatever the address
    // modes: point filtering takes red, linear filtering mixes all four.
    const u8 mixed[4] = {141, 112, 16, 255};
    struct Step
    {
        u32 mode;
        const u8* expected;
    };
    // 0 point, 4 bilinear, 8 trilinear (one level: bilinear), 3 clamped
    // point; 12 wraps and keeps whatever filters the unit had.
    const Step steps[] = {{0, kSamplerRed}, {12, kSamplerRed}, {4, mixed}, {12, mixed},
                          {3, kSamplerRed}, {12, kSamplerRed}, {8, mixed}, {12, mixed}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(::testing::Message() << "sampler mode " << step.mode);
        m_device.SetTexture(0, texture, step.mode);
        DrawTextured(1.0f);
        EXPECT_TRUE(drawtest::PixelNear(ReadBackBuffer(), 7, 4, step.expected, 2));
    }
}

TEST_F(DeviceSamplerTest, StagesPastTheLastAndUnchangedBindingsCostNothing)
{
    RenderingTexture* first = MakeQuadrantTexture();
    RenderingTexture* second = MakeQuadrantTexture();
    m_device.SetTexture(0, first, 3);
    // Stage 16 does not exist: nothing is bound anywhere.
    m_device.SetTexture(RenderingDeviceBase::kTextureStages, second, 0);
    m_device.SetTexture(~0u, second, 0);
    GLint bound = 0;
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<u32>(bound), first->GetGlTexture());

    // The same texture and mode again is skipped: a binding made behind the
    // device's back survives it.
    glBindTexture(GL_TEXTURE_2D, second->GetGlTexture());
    m_device.SetTexture(0, first, 3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<u32>(bound), second->GetGlTexture());

    // Null unbinds.
    m_device.SetTexture(0, nullptr, 0);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(DeviceSamplerTest, SrgbDecodingFollowsTheTexturesByte)
{
    // One texel (128, 64, 255, 255), bytes B, G, R, A in memory.
    const u8 texel[4] = {255, 64, 128, 255};
    RenderingTexture* encoded = m_device.CreateBufferObject(1, d3d::kFormatA8R8G8B8, true);
    RenderingTexture* raw = m_device.CreateBufferObject(1, d3d::kFormatA8R8G8B8, false);
    ASSERT_NE(encoded, nullptr);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(encoded->IsSrgb(), true);
    EXPECT_EQ(raw->IsSrgb(), false);
    for (RenderingTexture* texture : {encoded, raw})
    {
        GlSamplerUnits::SelectScratchUnit();
        glBindTexture(GL_TEXTURE_2D, texture->GetGlTexture());
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, texel);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    const auto toLinear = [](u8 value)
    {
        const double c = value / 255.0;
        const double linear = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        return static_cast<u8>(linear * 255.0 + 0.5);
    };
    const u8 decoded[4] = {toLinear(128), toLinear(64), 255, 255};
    const u8 undecoded[4] = {128, 64, 255, 255};
    // Alternating on one unit: the sampler's switch follows each texture.
    for (RenderingTexture* texture : {encoded, raw, encoded})
    {
        SCOPED_TRACE(texture == encoded ? "sRGB texture" : "linear texture");
        m_device.SetTexture(0, texture, 3);
        DrawTextured(1.0f);
        EXPECT_TRUE(drawtest::PixelNear(ReadBackBuffer(), 5, 5, texture == encoded ? decoded : undecoded, 1));
    }
    m_device.UnbindAllTextures();
    encoded->Release();
    raw->Release();
}

TEST_F(DeviceSamplerTest, BufferObjectsAreOneRowTexturesOfTheirFormat)
{
    RenderingTexture* floats = m_device.CreateBufferObject(64, d3d::kFormatA32B32G32R32F, false);
    ASSERT_NE(floats, nullptr);
    EXPECT_EQ(floats->width, 64u);
    EXPECT_EQ(floats->height, 1u);
    EXPECT_EQ(floats->GetFormat(), static_cast<u32>(d3d::kFormatA32B32G32R32F));
    EXPECT_NE(floats->GetGlTexture(), 0u);
    GlSamplerUnits::SelectScratchUnit();
    glBindTexture(GL_TEXTURE_2D, floats->GetGlTexture());
    GLint width = 0;
    GLint internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(internalFormat, GL_RGBA32F);
    floats->Release();

    // A holder always comes back; without a texture for a compressed
    // format (logged) or width 0 (nothing to make).
    LogCapture log;
    for (RenderingTexture* empty : {m_device.CreateBufferObject(16, d3d::kFormatDxt1, false),
                                    m_device.CreateBufferObject(0, d3d::kFormatA8R8G8B8, false)})
    {
        ASSERT_NE(empty, nullptr);
        EXPECT_FALSE(empty->HasTexture());
        empty->Release();
    }
    EXPECT_EQ(log.Count("Buffer object"), 1);
}
} // namespace
