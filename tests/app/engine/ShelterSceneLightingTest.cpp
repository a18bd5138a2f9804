// The scene lighting data after the game switches to the sample "Shelter" on
// the real engine (built sample data, the program's shell services): the
// scene's lightmap is referenced and loaded, its light-probe map is on the
// render side, and the log says so as the program's log does. With the
// renderer's device, the first frame draws the scene's daylight into the
// ambient cube.
#include "EngineTestFixture.h"

#include "app/game/Game.h"
#include "app/program/ProgramServices.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlSamplerUnits.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "resources/texture/ResourceTexture.h"
#include "support/LogCapture.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
class ShelterSceneLighting : public enginetest::EngineTest
{
protected:
    // Starts the engine on the sample data and switches a game to "Shelter"
    // as the program does at start (no variant, unless a fixture asks for
    // one).
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(StartOn(enginetest::FixtureContainers())) << m_log.All();
        ProgramShellServices shell(m_game, m_engine);
        m_game.SetShellServices(&shell);
        ASSERT_TRUE(m_game.SwitchScene("Shelter", 0, m_variant));
        m_game.Update(true);
        m_game.SetShellServices(nullptr);
        ASSERT_STREQ(m_game.GetCurrentSceneName(), "Shelter");
        RenderTaskStream::FlushTasks(true);
    }

    // The first logged line holding `fragment`, "" when none does.
    std::string LineWith(const std::string& fragment) const
    {
        RenderTaskStream::FlushTasks(true);
        for (const LogCapture::Line& line : m_log.Lines())
        {
            if (line.text.find(fragment) != std::string::npos)
                return line.text;
        }
        return "";
    }

    u8 m_variant = kNoSceneVariant;
    LogCapture m_log;
    Game m_game;
};
} // namespace

TEST_F(ShelterSceneLighting, TheSwitchLoadsTheLightmapAndTheProbeMap)
{
    const RendererSceneData& data = GetRendererSceneData();
    const ResourceTexture* lightmap = data.GetLightmap(0);
    ASSERT_NE(lightmap, nullptr) << m_log.All();
    EXPECT_STREQ(lightmap->GetName(), "Shelter_lm0.texture");
    EXPECT_EQ(lightmap->GetLoadState(), u32(kResourceLoaded));
    EXPECT_NE(lightmap->GetRenderTexture(), nullptr) << "the texture file loaded";
    EXPECT_EQ(data.GetLightmap(1), nullptr) << "the Shelter has one lightmap";

    // A probe sample in the middle of the map, on the render thread, where
    // the map lives: the scene's own light, not the white of an empty map.
    u32 width = 0;
    u32 depth = 0;
    Vector cube[6];
    {
        testsupport::RenderThreadCall sample(
            [&]
            {
                const LightProbeMap& map = data.GetLightProbeMap();
                width = map.GetWidth();
                depth = map.GetDepth();
                if (map.IsEmpty())
                    return;
                const float* bounds = map.GetBounds();
                const Vector centre(0.5f * (bounds[0] + bounds[2]), 5.0f, 0.5f * (bounds[1] + bounds[3]),
                                    0.0f);
                map.SampleAmbientCube(centre, cube);
            });
    }
    ASSERT_GT(width, 0u) << m_log.All();
    ASSERT_GT(depth, 0u);
    bool white = true;
    for (const Vector& colour : cube)
    {
        for (float channel : {colour.x, colour.y, colour.z})
            white = white && std::fabs(channel - 1.0f) < 0.01f;
    }
    EXPECT_FALSE(white) << "the probe sample is white";

    EXPECT_EQ(LineWith("Loading lightmaps for"), "Loading lightmaps for Shelter");
    EXPECT_EQ(LineWith("Trying to load Shelter_lm0"), "Trying to load Shelter_lm0.texture");
    EXPECT_EQ(LineWith("Loading game light probe map"), "Loading game light probe map Shelter");
    EXPECT_EQ(LineWith("Loaded game light probe map"),
              "Loaded game light probe map (" + std::to_string(width) + "x" + std::to_string(depth) + ")");
}

namespace
{
// The same switch on a renderer with its OpenGL device: the renderer is
// started on a hidden window before the engine, which takes it as it is.
class ShelterAmbientCube : public ShelterSceneLighting
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-shelter-ambient-cube", 32, 32, why))
            GTEST_SKIP() << why;
        ShelterSceneLighting::SetUp();
    }

    // The middle texel (RGBA) of each face of the device's ambient cube.
    static std::vector<u8> CubeFaceMiddles()
    {
        std::vector<u8> middles;
        testsupport::RenderThreadCall read(
            [&]
            {
                const RenderingTexture* cube = GetVornexRenderer().GetDevice().GetTargetTexture(
                    RenderingDeviceDirectXPC::kTargetAmbientCube);
                if (cube == nullptr)
                    return;
                const u32 edge = RenderingDeviceDirectXPC::kAmbientCubeEdge;
                std::vector<u8> face(size_t(edge) * edge * 4);
                glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
                glBindTexture(GL_TEXTURE_CUBE_MAP, cube->GetGlTexture());
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                for (u32 i = 0; i < 6; ++i)
                {
                    glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                                  face.data());
                    const u8* middle = &face[(size_t(edge / 2) * edge + edge / 2) * 4];
                    middles.insert(middles.end(), middle, middle + 4);
                }
                glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            });
        return middles;
    }

    testsupport::RunningRenderer m_renderer;
};
} // namespace

TEST_F(ShelterAmbientCube, TheFirstFrameAfterTheSwitchLightsTheCubeFromAboveAndTheCamerasSide)
{
    // The scene's daylight shines down into the side view from the camera's
    // side, warm: the top face (+z, the fifth) and the face towards the
    // camera (+y, the third) are lit, warmer than white, the top more; the
    // bottom face (-z) and the face away from the camera (-y) are not.
    GetVornexRenderer().Present(0);
    GetVornexRenderer().FlushTasks(true);
    const std::vector<u8> middles = CubeFaceMiddles();
    ASSERT_EQ(middles.size(), 24u) << "no ambient cube";
    const u8* front = &middles[2 * 4];
    const u8* back = &middles[3 * 4];
    const u8* top = &middles[4 * 4];
    const u8* bottom = &middles[5 * 4];
    EXPECT_GT(top[0], 100) << m_log.All();
    EXPECT_GT(top[0], top[2]) << "a warm light";
    EXPECT_GT(front[0], 60);
    EXPECT_GT(top[0], front[0]) << "more from above than from the front";
    EXPECT_EQ(bottom[0] + bottom[1] + bottom[2], 0);
    EXPECT_EQ(back[0] + back[1] + back[2], 0);
}

namespace
{
// The red, green and blue of the lightmap's texels at (2, 5), in its left
// half, and (12, 5), in its right half, as the device holds them; empty when
// it holds no 16 x 16 texture.
std::vector<int> LightmapTexels(const ResourceTexture& lightmap)
{
    std::vector<int> texels;
    testsupport::RenderThreadCall read(
        [&]
        {
            const RenderingTexture* texture = lightmap.GetRenderTexture();
            if (texture == nullptr || texture->GetGlTexture() == 0)
                return;
            GLint width = 0;
            GLint height = 0;
            glActiveTexture(GL_TEXTURE0 + GlSamplerUnits::kScratchUnit);
            glBindTexture(GL_TEXTURE_2D, texture->GetGlTexture());
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
            if (width == 16 && height == 16)
            {
                std::vector<u8> pixels(16 * 16 * 4);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                for (int x : {2, 12})
                    for (int c = 0; c < 3; ++c)
                        texels.push_back(pixels[(5 * 16 + x) * 4 + c]);
            }
            glBindTexture(GL_TEXTURE_2D, 0);
        });
    return texels;
}

// The switch to the sample's one scene variation ("ColdNight", variant 0).
class ShelterColdNight : public ShelterAmbientCube
{
protected:
    ShelterColdNight() { m_variant = 0; }
};
} // namespace

// The plain switch loads the lightmap as its file holds it: warm on both
// sides of the lamp.
TEST_F(ShelterAmbientCube, WithoutAVariationTheLightmapIsUnpatched)
{
    const ResourceTexture* lightmap = GetRendererSceneData().GetLightmap(0);
    ASSERT_NE(lightmap, nullptr) << m_log.All();
    const std::vector<int> texels = LightmapTexels(*lightmap);
    ASSERT_EQ(texels.size(), 6u) << "the lightmap is not a 16 x 16 texture on the device";
    EXPECT_GT(texels[0], texels[2]) << "the left half is warm";
    EXPECT_GT(texels[3], texels[5]);
}

// The project's variation reaches the scene data: the lightmap is the
// texture patched by its variant's patch file (its left half cool, its right
// half the warm light of the plain lightmap) and the probe map is the
// variant's own file.
TEST_F(ShelterColdNight, TheVariationPatchesTheLightmapAndLoadsItsProbeMap)
{
    EXPECT_EQ(m_game.GetSceneVariantInUse(), 0);
    const ResourceTexture* lightmap = GetRendererSceneData().GetLightmap(0);
    ASSERT_NE(lightmap, nullptr) << m_log.All();
    EXPECT_STREQ(lightmap->GetName(), "Shelter_lm0.texture|00.patch");
    EXPECT_EQ(lightmap->GetLoadState(), u32(kResourceLoaded));
    const std::vector<int> texels = LightmapTexels(*lightmap);
    ASSERT_EQ(texels.size(), 6u) << "the lightmap is not a 16 x 16 texture on the device";
    EXPECT_GT(texels[2], texels[0]) << "the patched left half is cool (more blue than red)";
    EXPECT_GT(texels[3], texels[5]) << "the right half keeps the lamp's warm light";
    EXPECT_EQ(LineWith("Trying to load Shelter_lm0"), "Trying to load Shelter_lm0.texture");
    EXPECT_EQ(LineWith("Loading game light probe map"), "Loading game light probe map Shelter_var00");
    EXPECT_NE(LineWith("Loaded game light probe map ("), "") << "the variant's probe map file loaded";
    EXPECT_EQ(LineWith("Unable to open"), "");
}
