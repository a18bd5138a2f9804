/*
 * Checks the ParticleSystem definition itself: the shader option text it builds, its property
 * record and defaults, and how it reloads resources. Option tests compare text from
 * BuildShaderOptions and need no loaded shaders. Reload tests watch the log and the definition's
 * build counter instead. The last test relies on live definitions being tracked across the whole
 * program, so it measures against a starting count.
 */
#include "effects/particles/ParticleSystem.h"
#include "renderer/ShaderManager.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// Returns the option text as a string, so that cases compare by content and not by pointer.
std::string Options(const ParticleSystem& system, u8 quality)
{
    char text[1024];
    system.BuildShaderOptions(quality, text, sizeof(text));
    return text;
}

// One row of the option table: Configure changes a default definition before its text is built at
// Quality.
struct OptionCase
{
    const char* Name;
    std::function<void(ParticleSystem&)> Configure;
    u8 Quality;
    const char* Expected;
};
} // namespace

TEST(ParticleSystemTest, ShaderOptionWordsFollowThePropertiesAndTheQualityLevel)
{
    // Whole strings are compared, so the order of the words and the space after each one matter.
    // Together the rows fix the quality thresholds: softness appears at level 2 but not at 1,
    // desaturation at 1 but not at 0. Animation words need more than one atlas frame, whatever the
    // mode.
    const OptionCase cases[] = {
        {"defaults", [](ParticleSystem&) {}, 4, "ALPHA_TEST FOG "},
        {"everything off",
         [](ParticleSystem& s)
         {
             // Fog and alpha test are on by default, so both must be switched off to reach an
             // empty text.
             s.m_fog = false;
             s.m_alphaTestMode = 0;
             s.m_blendingMode = kParticleBlendAdd;
         },
         4, ""},
        {"1 x 1 atlas in any mode", [](ParticleSystem& s) { s.m_animationMode = kParticleAnimationCycle; }, 4,
         "ALPHA_TEST FOG "},
        {"4 x 1 atlas cycling",
         [](ParticleSystem& s)
         {
             s.m_textureFramesX = 4;
             s.m_animationMode = kParticleAnimationCycle;
         },
         4, "TEXTURE_ANIMATION ALPHA_TEST FOG "},
        {"1 x 2 atlas blending frames", [](ParticleSystem& s) { s.m_textureFramesY = 2; }, 4,
         "TEXTURE_ANIMATION TEXTURE_FRAME_INTERPOLATION ALPHA_TEST FOG "},
        {"soft and desaturated at level 1",
         [](ParticleSystem& s)
         {
             s.m_softness = true;
             s.m_desaturationFactor = 0.5f;
         },
         1, "TEXTURE_DESATURATION ALPHA_TEST FOG "},
        {"soft and desaturated at level 0",
         [](ParticleSystem& s)
         {
             s.m_softness = true;
             s.m_desaturationFactor = 0.5f;
         },
         0, "ALPHA_TEST FOG "},
        {"soft at level 2", [](ParticleSystem& s) { s.m_softness = true; }, 2, "SOFTNESS ALPHA_TEST FOG "},
        {"alpha blending", [](ParticleSystem& s) { s.m_blendingMode = kParticleBlendAlpha; }, 4,
         "BLEND_ALPHA ALPHA_TEST FOG "},
        {"no blending", [](ParticleSystem& s) { s.m_blendingMode = kParticleBlendNone; }, 4,
         "BLEND_ALPHA ALPHA_TEST FOG "},
        {"inverse alpha", [](ParticleSystem& s) { s.m_blendingMode = kParticleBlendInvAlpha; }, 4,
         "BLEND_ALPHA ALPHA_TEST FOG "},
    };
    for (const OptionCase& c : cases)
    {
        ParticleSystem system;
        c.Configure(system);
        EXPECT_EQ(Options(system, c.Quality), c.Expected) << c.Name;
    }
}

TEST(ParticleSystemTest, OnlyAlphaLikeBlendingModesAskForAlphaBlending)
{
    // The upper bound is inclusive, so kParticleBlendMax itself is tested too.
    for (u32 mode = kParticleBlendNone; mode <= kParticleBlendMax; ++mode)
    {
        ParticleSystem system;
        system.m_blendingMode = mode;
        const bool alpha =
            mode == kParticleBlendNone || mode == kParticleBlendAlpha || mode == kParticleBlendInvAlpha;
        // Searching for the word is enough here: ALPHA_TEST, present by default, does not contain
        // BLEND_ALPHA.
        EXPECT_EQ(Options(system, 4).find("BLEND_ALPHA") != std::string::npos, alpha) << "mode " << mode;
    }
}

TEST(ParticleSystemTest, PropertiesReadByNameAndNodeEndsAreNotProperties)
{
    ParticleSystem system;
    const RTTIClass* record = ParticleSystem::GetStaticRTTIClass();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetClassName(), "ParticleSystem");
    // The record reached through an instance must name the same class as the static one.
    EXPECT_STREQ(system.GetRTTIClass()->GetClassName(), "ParticleSystem");
    EXPECT_STREQ(system.m_textureFileName.GetText(), "SFX/glow.dds");
    EXPECT_FLOAT_EQ(system.m_spawnRate, 10.0f);
    EXPECT_EQ(system.m_blendingMode, static_cast<u32>(kParticleBlendAddAlpha));

    // Only the inner nodes have an editable time. The outer two stay at 0 and 1, as the derived
    // node times show, though node 3 still has a colour.
    EXPECT_NE(record->FindProperty("Node 1 time"), nullptr);
    EXPECT_NE(record->FindProperty("Node 3 color"), nullptr);
    EXPECT_EQ(record->FindProperty("Node 0 time"), nullptr);
    EXPECT_EQ(record->FindProperty("Node 3 time"), nullptr);
}

TEST(ParticleSystemTest, ReloadAsksForTheParticleShaderUnlessAMeshIsEmitted)
{
    // With no shader definitions loaded each request is logged as an
    // unknown family, with the option text asked for.
    ASSERT_EQ(GetShaderManager().GetFamilyCount(), 0u);
    LogCapture log;
    ParticleSystem quads;
    // Replaces the default texture name, so the reload does not go looking for that file.
    quads.m_textureFileName = NameString();
    quads.ReloadResources(false);
    ASSERT_EQ(log.Count("Cannot load shader"), 1) << log.All();
    EXPECT_TRUE(log.Contains("Cannot load shader Particle with options ALPHA_TEST FOG ")) << log.All();
    // The build is counted even though the shader request failed.
    EXPECT_EQ(quads.GetResourceBuildCount(), 1u);

    // A mesh emitter gets neither shaders nor a texture, and a GUID that
    // names no template leaves it without a mesh.
    log.Clear();
    // The log was cleared first, since the request made by the quads would otherwise be counted
    // below.
    ParticleSystem meshes;
    // Setting the GUID is what selects mesh emission, even when it resolves to nothing. The
    // default texture name is left in place, so the null texture below comes from the mesh path
    // and not from a missing name.
    meshes.m_meshTemplate.Generate();
    meshes.ReloadResources(false);
    EXPECT_EQ(log.Count("Cannot load shader"), 0);
    EXPECT_EQ(meshes.GetVertexShader(), nullptr);
    EXPECT_EQ(meshes.GetTexture(), nullptr);
    EXPECT_EQ(meshes.GetMeshTemplateResource(), nullptr);
}

TEST(ParticleSystemTest, ReloadingAllVisitsEveryLiveDefinition)
{
    // The return value is the number of definitions visited. Others may already be alive in this
    // program, so later counts are relative to this one.
    const u32 before = ParticleSystem::ReloadAllResources();
    u32 after = 0;
    {
        // The inner scope ends both lifetimes before the final count.
        ParticleSystem first;
        ParticleSystem second;
        first.m_textureFileName = NameString();
        second.m_textureFileName = NameString();
        after = ParticleSystem::ReloadAllResources();
        // One build each: the first reload ran before these two existed.
        EXPECT_EQ(first.GetResourceBuildCount(), 1u);
        EXPECT_EQ(second.GetResourceBuildCount(), 1u);
    }
    EXPECT_EQ(after, before + 2);
    // Destroyed definitions must drop out of the tracking, or a later reload would visit dead
    // objects.
    EXPECT_EQ(ParticleSystem::ReloadAllResources(), before);
}
