// Blend modes and colour-write masks, in pixels: a triangle of a known
// colour drawn over a known destination gives the blend equation's result.
#include "DeviceDrawSupport.h"

#include <algorithm>
#include <functional>

namespace
{
using drawtest::Bgra;
using drawtest::ColourVertex;

// Colours as 0..1 floats per channel (r, g, b, a).
struct BlendColour
{
    float c[4];
};

// Exactly representable in eight bits.
constexpr u8 kSourceBytes[4] = {204, 102, 51, 153};      // 0.8, 0.4, 0.2, 0.6
constexpr u8 kDestinationBytes[4] = {51, 153, 102, 102}; // 0.2, 0.6, 0.4, 0.4

BlendColour BlendFromBytes(const u8 (&bytes)[4])
{
    return {{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f}};
}

struct BlendCase
{
    u32 mode;
    // The expected channel from source s, destination d and the source's
    // alpha (the alpha channel blends with the same factors).
    std::function<float(float s, float d, float sa)> channel;
};

const BlendCase kBlendCases[] = {
    {0, [](float s, float, float) { return s; }},
    {1, [](float s, float d, float sa) { return s * sa + d * (1 - sa); }},
    {2, [](float s, float d, float) { return s + d; }},
    {3, [](float s, float d, float sa) { return s * sa + d; }},
    {4, [](float s, float d, float sa) { return s * (1 - sa) + d * sa; }},
    {5, [](float s, float d, float) { return s - d; }},
    {6, [](float s, float d, float) { return s * d; }},
    {7, [](float s, float d, float) { return d * (1 - s); }},
    {8, [](float s, float d, float) { return std::min(s, d); }},
    {9, [](float s, float, float) { return s; }},
    {10, [](float s, float, float) { return s; }},
};

class DeviceBlendTest : public drawtest::DeviceDrawTest
{
protected:
    void ClearToDestination()
    {
        const BlendColour d = BlendFromBytes(kDestinationBytes);
        m_device.ClearFrame(d.c[0], d.c[1], d.c[2], d.c[3]);
    }

    // One triangle over the top-left half; the bottom-right pixel stays
    // the destination.
    void DrawSourceTriangle(RenderingPipelineStateBase* state)
    {
        const u32 colour = Bgra(kSourceBytes[0], kSourceBytes[1], kSourceBytes[2], kSourceBytes[3]);
        const ColourVertex vertices[3] = {
            {-1, 1, 0.5f, colour}, {1, 1, 0.5f, colour}, {-1, -1, 0.5f, colour}};
        const u16 indices[3] = {0, 1, 2};
        DrawTriangles(state, vertices, 3, indices, 1);
    }
};

TEST_F(DeviceBlendTest, EveryBlendModeGivesItsEquationOverAKnownDestination)
{
    const drawtest::ShaderPair shaders = MakeShaders();
    const BlendColour s = BlendFromBytes(kSourceBytes);
    const BlendColour d = BlendFromBytes(kDestinationBytes);
    for (const BlendCase& blend : kBlendCases)
    {
        SCOPED_TRACE(::testing::Message() << "blend mode " << blend.mode);
        ClearToDestination();
        DrawSourceTriangle(MakeState(shaders, blend.mode));
        const testsupport::RgbaImage image = ReadBackBuffer();
        u8 expected[4];
        for (int i = 0; i < 4; ++i)
        {
            const float value = std::clamp(blend.channel(s.c[i], d.c[i], s.c[3]), 0.0f, 1.0f);
            expected[i] = static_cast<u8>(value * 255.0f + 0.5f);
        }
        EXPECT_TRUE(drawtest::PixelNear(image, 1, 1, expected, 2));
        EXPECT_TRUE(drawtest::PixelNear(image, m_width - 1, m_height - 1, kDestinationBytes, 1));
        EXPECT_EQ(m_device.GetCachedBlendMode(), blend.mode);
    }
}

TEST_F(DeviceBlendTest, TheColourWriteMaskKeepsTheDestinationInMaskedChannels)
{
    const drawtest::ShaderPair shaders = MakeShaders();
    // Each mask against its expectation: a written channel takes the
    // source, a masked one keeps the destination.
    for (u32 mask : {0u, 1u, 2u, 4u, 8u, 5u, 10u, 15u})
    {
        SCOPED_TRACE(::testing::Message() << "write mask " << mask);
        ClearToDestination();
        DrawSourceTriangle(MakeState(shaders, 0, mask));
        u8 expected[4];
        for (int i = 0; i < 4; ++i)
            expected[i] = (mask & (1u << i)) != 0 ? kSourceBytes[i] : kDestinationBytes[i];
        EXPECT_TRUE(drawtest::PixelNear(ReadBackBuffer(), 1, 1, expected, 1));
    }
}

TEST_F(DeviceBlendTest, ABlendModeOutsideTheTableIsIgnored)
{
    m_device.SetBlendMode(1);
    m_device.SetBlendMode(11);
    EXPECT_EQ(m_device.GetCachedBlendMode(), 1u);
}
} // namespace
