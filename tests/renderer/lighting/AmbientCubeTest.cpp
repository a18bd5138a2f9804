// The ambient cube on the real renderer: an OpenGL device on a hidden window,
// the shader manager started on the shipped definitions and shader sources,
// directional ambient lights posted through their wrappers and frames
// presented. Each face is read back and compared texel by texel with the
// lighting law worked out here from the cube-map layout (the direction of a
// texel as cube maps are sampled), so a face drawn with the wrong axes, a
// light drawn from the wrong side or a wrong mode shows. The cube is redrawn
// when, and only when, the ambient lights or the render flags change.
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererLightWrapper.h"
#include "resources/ResourceManager.h"
#include "support/LogCapture.h"
#include "support/RunningRenderer.h"
#include "support/ShippedShaderDefinitions.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr u32 kCubeEdge = RenderingDeviceDirectXPC::kAmbientCubeEdge;
// Bytes of difference allowed per channel: rounding of the sRGB encoding
// and of the blending of several lights.
constexpr int kCubeTolerance = 3;

// One directional ambient light as the test posts it.
struct CubeLightSpec
{
    Vector axis; // the direction it shines in (any length but 0)
    Vector colour;
    Vector secondary;
    Vector side;
    u32 mode;
    float wrap;
    u32 exclusion;
};

const Vector kCubeNone(0.0f, 0.0f, 0.0f, 0.0f);
const Vector kCubeWhite(1.0f, 1.0f, 1.0f, 1.0f);
const CubeLightSpec kCubeSunFromAbove{
    Vector(0.0f, -3.0f, 0.0f, 0.0f), kCubeWhite, kCubeNone, kCubeNone, 0, 0.0f, 0};

// The unit direction of texel (column, row) of a face, as cube maps are
// sampled: faces +x, -x, +y, -y, +z, -z, row 0 first.
Vector CubeTexelDirection(u32 face, u32 column, u32 row)
{
    const float sc = 2.0f * (static_cast<float>(column) + 0.5f) / static_cast<float>(kCubeEdge) - 1.0f;
    const float tc = 2.0f * (static_cast<float>(row) + 0.5f) / static_cast<float>(kCubeEdge) - 1.0f;
    const Vector directions[6] = {Vector(1.0f, -tc, -sc, 0.0f), Vector(-1.0f, -tc, sc, 0.0f),
                                  Vector(sc, 1.0f, tc, 0.0f),   Vector(sc, -1.0f, -tc, 0.0f),
                                  Vector(sc, -tc, 1.0f, 0.0f),  Vector(-sc, -tc, -1.0f, 0.0f)};
    return Vector::Normalized3(directions[face]);
}

float CubeClamp01(float value)
{
    return std::min(std::max(value, 0.0f), 1.0f);
}

// The light a face stores in direction n: colours at a quarter; the lit
// side, the far side and the grazing line weighted by how the direction
// faces the light (see the shader's description).
Vector CubeExpectedLight(const CubeLightSpec& light, const Vector& n)
{
    const Vector towards = -Vector::Normalized3(light.axis);
    const float facing = Vector::Dot3(n, towards);
    const float range = std::max(1.0f + light.wrap, 0.001f);
    const float front = CubeClamp01((facing + light.wrap) / range);
    const float back = CubeClamp01((light.wrap - facing) / range);
    const float middle = CubeClamp01(1.0f - front - back);
    const Vector colour = light.colour * 0.25f;
    const Vector secondary = light.mode != 0 ? light.secondary * 0.25f : kCubeNone;
    Vector grazing = light.mode == 2 ? colour * 0.5f + secondary * 0.5f : kCubeNone;
    grazing = grazing + (light.side * 0.25f - grazing) * light.side.w;
    return colour * front + secondary * back + grazing * middle;
}

u8 CubeSrgbByte(float linear)
{
    const float c = CubeClamp01(linear);
    const float encoded = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return static_cast<u8>(std::lround(encoded * 255.0f));
}

// The six faces read back, RGBA bytes, rows top first.
struct CubeFaces
{
    std::vector<u8> faces[6];

    const u8* Texel(u32 face, u32 column, u32 row) const
    {
        return &faces[face][(static_cast<size_t>(row) * kCubeEdge + column) * 4];
    }
};

// A wrapper as a light entity keeps it; retired through the task stream.
class CubeLight
{
public:
    explicit CubeLight(const CubeLightSpec& spec) : m_light(new RendererLightWrapper())
    {
        m_light->MarkReady();
        Post(spec, nullptr);
    }
    ~CubeLight() { Retire(); }
    CubeLight(const CubeLight&) = delete;
    CubeLight& operator=(const CubeLight&) = delete;

    void Post(const CubeLightSpec& spec, RenderingTexture* mask)
    {
        Matrix transform = Matrix::ONE;
        transform.rows[2] = spec.axis;
        transform.rows[3] = Vector(1.0f, 2.0f, 3.0f, 1.0f);
        m_light->SetTransform(transform);
        m_light->SetDirectionalAmbientLight(spec.colour, spec.secondary, spec.side, 1.0f, spec.mode,
                                            spec.wrap, mask, kCubeNone, kCubeWhite, spec.exclusion);
    }
    RendererLightWrapper& Get() { return *m_light; }
    void Retire()
    {
        if (m_light != nullptr)
            m_light->Destroy(true, false);
        m_light = nullptr;
    }

private:
    RendererLightWrapper* m_light;
};

class AmbientCubeTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-ambient-cube", 32, 32))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        ASSERT_NE(Renderer().GetAmbientLightState(false), nullptr) << m_log.All();
        ASSERT_NE(Renderer().GetAmbientLightState(true), nullptr) << m_log.All();
    }

    void TearDown() override
    {
        m_lights.clear();
        if (m_mask != nullptr)
            testsupport::RenderThreadCall([&] { m_mask->Release(); });
        StopRenderer();
    }

    CubeLight& AddLight(const CubeLightSpec& spec)
    {
        m_lights.push_back(std::make_unique<CubeLight>(spec));
        return *m_lights.back();
    }

    // Presents one frame and waits until the render thread has run it.
    static void PresentFrame()
    {
        Renderer().Present(0);
        Renderer().FlushTasks(true);
    }
    static u32 Refreshes() { return Renderer().GetAmbientCubeRefreshCount(); }

    static CubeFaces ReadCube()
    {
        CubeFaces cube;
        testsupport::RenderThreadCall read(
            [&]
            {
                const RenderingTexture* texture =
                    Renderer().GetDevice().GetTargetTexture(RenderingDeviceDirectXPC::kTargetAmbientCube);
                if (texture == nullptr)
                    return;
                glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
                glBindTexture(GL_TEXTURE_CUBE_MAP, texture->GetGlTexture());
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                for (u32 face = 0; face < 6; ++face)
                {
                    cube.faces[face].resize(static_cast<size_t>(kCubeEdge) * kCubeEdge * 4);
                    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                  cube.faces[face].data());
                }
                glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            });
        return cube;
    }

    // Every texel's red, green and blue against the lights' sum (times
    // `maskValue`); failures name the first few texels.
    static void ExpectCube(const CubeFaces& cube, const std::vector<CubeLightSpec>& lights, float maskValue)
    {
        int mismatches = 0;
        for (u32 face = 0; face < 6; ++face)
        {
            ASSERT_EQ(cube.faces[face].size(), static_cast<size_t>(kCubeEdge) * kCubeEdge * 4) << "no cube";
            for (u32 row = 0; row < kCubeEdge; ++row)
                for (u32 column = 0; column < kCubeEdge; ++column)
                {
                    const Vector n = CubeTexelDirection(face, column, row);
                    Vector expected = kCubeNone;
                    for (const CubeLightSpec& light : lights)
                        expected = expected + CubeExpectedLight(light, n);
                    expected = expected * maskValue;
                    const u8* got = cube.Texel(face, column, row);
                    for (int channel = 0; channel < 3; ++channel)
                    {
                        const int want = CubeSrgbByte(expected[channel]);
                        if (std::abs(got[channel] - want) > kCubeTolerance && ++mismatches <= 5)
                            ADD_FAILURE()
                                << "face " << face << " texel (" << column << ", " << row << ") channel "
                                << channel << " is " << int(got[channel]) << ", expected " << want;
                    }
                }
        }
        EXPECT_EQ(mismatches, 0);
    }

    std::vector<std::unique_ptr<CubeLight>> m_lights;
    RenderingTexture* m_mask = nullptr;
};

TEST_F(AmbientCubeTest, ALightFromAboveLightsTheTopFaceAndTheUpperHalvesOfTheSides)
{
    AddLight(kCubeSunFromAbove);
    const u32 before = Refreshes();
    PresentFrame();
    EXPECT_EQ(Refreshes(), before + 1);
    const CubeFaces cube = ReadCube();
    ExpectCube(cube, {kCubeSunFromAbove}, 1.0f);

    // In plain numbers: the top face is brightest in its middle (a quarter
    // of white, sRGB-encoded), the bottom face is black, and a side face is
    // lit above its horizon only.
    const u32 middle = kCubeEdge / 2;
    EXPECT_NEAR(cube.Texel(2, middle, middle)[1], CubeSrgbByte(0.25f), kCubeTolerance);
    EXPECT_EQ(cube.Texel(3, middle, middle)[1], 0);
    for (u32 side : {0u, 1u, 4u, 5u})
    {
        EXPECT_GT(cube.Texel(side, middle, 0)[1], 0) << "face " << side;
        EXPECT_EQ(cube.Texel(side, middle, kCubeEdge - 1)[1], 0) << "face " << side;
    }
}

TEST_F(AmbientCubeTest, ModesWrapAndSeveralLightsFollowTheLightingLaw)
{
    const CubeLightSpec gooch{Vector(1.0f, -2.0f, 0.5f, 0.0f),
                              Vector(1.0f, 0.5f, 0.25f, 1.0f),
                              Vector(0.0f, 0.25f, 1.0f, 1.0f),
                              Vector(0.5f, 1.0f, 0.5f, 0.5f),
                              2,
                              0.3f,
                              0};
    const CubeLightSpec doubleSided{Vector(-1.0f, 0.0f, 0.0f, 0.0f),
                                    Vector(2.0f, 0.0f, 0.0f, 1.0f),
                                    Vector(0.0f, 0.0f, 1.0f, 1.0f),
                                    kCubeNone,
                                    1,
                                    0.0f,
                                    0};
    const CubeLightSpec singleWithSide{Vector(0.0f, 0.0f, 1.0f, 0.0f),
                                       Vector(0.0f, 1.0f, 0.0f, 1.0f),
                                       Vector(1.0f, 0.0f, 0.0f, 1.0f),
                                       Vector(1.0f, 0.0f, 1.0f, 1.0f),
                                       0,
                                       0.5f,
                                       0};
    struct Case
    {
        const char* Name;
        std::vector<CubeLightSpec> Lights;
    };
    const Case cases[] = {
        {"gooch, tilted, wrapped, half a side colour", {gooch}},
        {"double sided from +x", {doubleSided}},
        {"single sided with a side colour, the secondary unused", {singleWithSide}},
        {"two lights add up", {kCubeSunFromAbove, doubleSided}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        for (const CubeLightSpec& spec : c.Lights)
            AddLight(spec);
        PresentFrame();
        ExpectCube(ReadCube(), c.Lights, 1.0f);
        m_lights.clear();
    }
}

TEST_F(AmbientCubeTest, AMaskedLightIsDrawnThroughItsMask)
{
    // One texel of 128 (not sRGB-decoded): the masked light at about half.
    testsupport::RenderThreadCall make(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            device.CreateTexture(m_mask, 1, 1, 1, d3d::kFormatA8R8G8B8, false, 0);
            const u8 texel[4] = {128, 128, 128, 255};
            if (m_mask != nullptr)
                device.UploadTextureLevel(m_mask, 0, 0, 1, 1, 4, texel);
        });
    ASSERT_NE(m_mask, nullptr);
    CubeLight& light = AddLight(kCubeSunFromAbove);
    light.Post(kCubeSunFromAbove, m_mask);
    PresentFrame();
    ExpectCube(ReadCube(), {kCubeSunFromAbove}, 128.0f / 255.0f);
}

TEST_F(AmbientCubeTest, OnlyChangesOfTheAmbientLightsOrTheRenderFlagsRedrawTheCube)
{
    CubeLight& sun = AddLight(kCubeSunFromAbove);
    PresentFrame();
    const u32 drawn = Refreshes();
    const u32 middle = kCubeEdge / 2;
    const auto topFace = [&] { return int(ReadCube().Texel(2, middle, middle)[1]); };
    const int lit = topFace();
    ASSERT_GT(lit, 100);

    struct Step
    {
        const char* Name;
        std::function<void()> Change;
        bool Redraws;
        bool TopLit;
    };
    RendererLightWrapper* point = new RendererLightWrapper();
    point->MarkReady();
    CubeLightSpec excluded = kCubeSunFromAbove;
    excluded.exclusion = 0x2;
    const Step steps[] = {
        {"nothing", [] {}, false, true},
        {"nothing again", [] {}, false, true},
        {"a point light changes",
         [&]
         {
             point->SetPointLight(kCubeWhite, 1.0f, 1.0f, 2.0f, nullptr, kCubeNone, kCubeWhite);
             point->SetTransform(Matrix::ONE);
         },
         false, true},
        {"the same render flags", [] { Renderer().SetVisibleLayers(nullptr, 0); }, false, true},
        {"the ambient light moves", [&] { sun.Get().SetTransform(Matrix::ONE); }, true, false},
        {"its values again", [&] { sun.Post(kCubeSunFromAbove, nullptr); }, true, true},
        {"other render flags", [] { Renderer().SetVisibleLayers(nullptr, 0x2); }, true, true},
        {"its exclusion mask meets them", [&] { sun.Post(excluded, nullptr); }, true, false},
        {"render flags it does not meet", [] { Renderer().SetVisibleLayers(nullptr, 0x4); }, true, true},
        {"the cached state is forgotten", [] { Renderer().InvalidateCachedState(); }, true, true},
        {"the light is retired", [&] { sun.Retire(); }, true, false},
        {"nothing after that", [] {}, false, false},
    };
    u32 expected = drawn;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.Name);
        step.Change();
        PresentFrame();
        expected += step.Redraws ? 1 : 0;
        EXPECT_EQ(Refreshes(), expected);
        // (Moved to the identity, the light shines along +z: the top face
        // only grazes it.)
        if (step.TopLit)
            EXPECT_NEAR(topFace(), lit, kCubeTolerance);
        else
            EXPECT_EQ(topFace(), 0);
    }
    point->Destroy(true, false);
    Renderer().FlushTasks(true);
}
} // namespace
