// A scene's lightmaps through the real resource manager on a scratch
// "scenes" mount: what LoadLightmaps asks for (names, flags, slots), what it
// logs, the probe map it hands the render thread, and what ReleaseLightmaps
// lets go.
#include "SceneDataFixture.h"

#include "rendercore/RenderTaskStream.h"
#include "renderer/lighting/RendererSceneData.h"
#include "resources/texture/ResourceTexture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class SceneLightmaps : public SceneDataFixture
{
protected:
    void TearDown() override
    {
        m_data.ReleaseLightmaps();
        RenderTaskStream::FlushTasks(true);
        SceneDataFixture::TearDown();
    }

    void WriteLightmaps(const std::string& scene, const std::vector<int>& numbers)
    {
        for (int number : numbers)
            WriteSceneFile(scene + "_lm" + std::to_string(number) + ".texture", OnePixelTexture(0xFF102030u));
    }

    // The name of the texture in `slot`, "" for an empty slot.
    std::string SlotName(u32 slot) const
    {
        const ResourceTexture* lightmap = m_data.GetLightmap(slot);
        return lightmap != nullptr && lightmap->GetName() != nullptr ? lightmap->GetName() : "";
    }

    // The first logged line holding `fragment`, "" when none does.
    std::string LineWith(const std::string& fragment) const
    {
        for (const LogCapture::Line& line : m_log.Lines())
        {
            if (line.text.find(fragment) != std::string::npos)
                return line.text;
        }
        return "";
    }

    u32 FilledSlots() const
    {
        u32 count = 0;
        while (count < RendererSceneData::kLightmapSlots && m_data.GetLightmap(count) != nullptr)
            ++count;
        return count;
    }

    LogCapture m_log;
    RendererSceneData m_data;
};
} // namespace

TEST_F(SceneLightmaps, AVariantPatchesEachLightmapAndPicksItsOwnProbeMap)
{
    WriteLightmaps("Cellar", {0, 1});
    struct Case
    {
        u8 variant;
        const char* patchSuffix;
        const char* probeMap;
    };
    for (const Case& c : {Case{RendererSceneData::kNoVariant, "", "Cellar"},
                          Case{0, "|00.patch", "Cellar_var00"}, Case{3, "|03.patch", "Cellar_var03"}})
    {
        m_log.Clear();
        m_data.LoadLightmaps("Cellar", c.variant);
        const std::string variant = std::to_string(c.variant);
        EXPECT_TRUE(m_log.Contains("Loading lightmaps for Cellar")) << variant;
        ASSERT_EQ(FilledSlots(), 2u) << variant;
        for (u32 slot = 0; slot < 2; ++slot)
        {
            const ResourceTexture* lightmap = m_data.GetLightmap(slot);
            EXPECT_EQ(SlotName(slot), "Cellar_lm" + std::to_string(slot) + ".texture" + c.patchSuffix);
            EXPECT_EQ(lightmap->GetFlags() & 0x82u, 0x82u) << SlotName(slot);
            EXPECT_EQ(lightmap->GetLoadState(), u32(kResourceLoaded))
                << "loaded before LoadLightmaps returns";
            EXPECT_NE(lightmap->GetRenderTexture(), nullptr) << SlotName(slot);
            EXPECT_EQ(lightmap->GetReferenceCount(), 1) << "the slot's reference alone";
        }
        EXPECT_TRUE(m_log.Contains("Trying to load Cellar_lm2.texture")) << variant;
        RenderTaskStream::FlushTasks(true); // the probe map loads on the render thread
        EXPECT_EQ(LineWith("Loading game light probe map"),
                  std::string("Loading game light probe map ") + c.probeMap)
            << m_log.All();
    }
}

TEST_F(SceneLightmaps, TheFirstMissingNumberEndsTheListAndEightAreTheMost)
{
    struct Case
    {
        const char* scene;
        std::vector<int> files;
        u32 filled;
        const char* lastTried;
        const char* neverTried;
    };
    const Case cases[] = {
        {"Gap", {0, 1, 3}, 2, "Trying to load Gap_lm2.texture", "Gap_lm3"},
        {"Nine", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 8, "Trying to load Nine_lm7.texture", "Nine_lm8"},
        {"None", {}, 0, "Trying to load None_lm0.texture", "None_lm1"},
    };
    for (const Case& c : cases)
    {
        WriteLightmaps(c.scene, c.files);
        m_log.Clear();
        m_data.LoadLightmaps(c.scene, RendererSceneData::kNoVariant);
        EXPECT_EQ(FilledSlots(), c.filled) << c.scene;
        for (u32 slot = c.filled; slot < RendererSceneData::kLightmapSlots; ++slot)
            EXPECT_EQ(m_data.GetLightmap(slot), nullptr) << c.scene << " slot " << slot;
        EXPECT_TRUE(m_log.Contains(c.lastTried)) << m_log.All();
        EXPECT_FALSE(m_log.Contains(c.neverTried)) << m_log.All();
        EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
    }
}

TEST_F(SceneLightmaps, ReleaseAndANullSceneLetThePreviousSceneGo)
{
    WriteLightmaps("Cellar", {0});
    WriteSceneFile("Cellar.lpd", OneCellProbeMap(128));
    m_data.LoadLightmaps("Cellar", RendererSceneData::kNoVariant);
    RenderTaskStream::FlushTasks(true);
    ASSERT_NE(m_data.GetLightmap(0), nullptr);
    ASSERT_FALSE(m_data.GetLightProbeMap().IsEmpty());

    // A null name releases the previous scene, then loads nothing: the last
    // task posted is the probe map's clearing.
    m_log.Clear();
    m_data.LoadLightmaps(nullptr, 0);
    EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), 20u);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(FilledSlots(), 0u);
    EXPECT_TRUE(m_data.GetLightProbeMap().IsEmpty());
    EXPECT_EQ(ResourceManager::Get().GetResource(kResourceTexture, "Cellar_lm0.texture", 0, false, 0),
              nullptr)
        << "an unreferenced lightmap is evicted";
    EXPECT_FALSE(m_log.Contains("Trying to load")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Loading game light probe map")) << m_log.All();

    // An empty name with no variant names no probe map either.
    m_data.LoadLightmaps("", RendererSceneData::kNoVariant);
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(m_log.Contains("Trying to load _lm0.texture")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Loading game light probe map")) << m_log.All();

    // Another texture of the same pool that is not a scene texture stays.
    Resource* other = ResourceManager::Get().GetResource(kResourceTexture, "Other", 0, true, 0);
    ASSERT_NE(other, nullptr);
    other->Release();
    m_data.ReleaseLightmaps();
    EXPECT_EQ(ResourceManager::Get().GetResource(kResourceTexture, "Other", 0, false, 0), other);
    other->Release();
}

// Names are looked up as formatted: one that does not fit whole, or that the
// file system would rewrite or that leaves the mount, is skipped with an
// error, even where a file answers to its rewritten form.
TEST_F(SceneLightmaps, ANameThatDoesNotFitOrLeavesTheMountIsSkipped)
{
    // 240 characters: "<name>_lm0.texture" fits the mount's 259
    // characters, with a variant's patch suffix it would not.
    const std::string deep = std::string(240 - 6, 'd') + "/Deep_";
    WriteLightmaps("Outside", {0}); // what "../Outside" or "/Outside" would be rewritten to
    ASSERT_TRUE(testsupport::WriteFileBytes(m_home.Path() + "/Escape_lm0.texture", OnePixelTexture(0)));

    struct Case
    {
        std::string scene;
        u8 variant;
        bool skipped;
    };
    const Case cases[] = {
        {"Outside", RendererSceneData::kNoVariant, false},
        {deep, RendererSceneData::kNoVariant, false},
        {deep, 0, true},
        {"../Outside", RendererSceneData::kNoVariant, true},
        {"/Outside", RendererSceneData::kNoVariant, true},
        {"sub/../../Escape", RendererSceneData::kNoVariant, true},
    };
    for (const Case& c : cases)
    {
        m_log.Clear();
        m_data.LoadLightmaps(c.scene.c_str(), c.variant);
        RenderTaskStream::FlushTasks(true);
        const std::string what = c.scene + " variant " + std::to_string(c.variant);
        EXPECT_EQ(m_log.Contains("does not fit or leaves the scenes mount: skipped"), c.skipped)
            << what << "\n"
            << m_log.All();
        EXPECT_EQ(m_log.Contains("Trying to load"), !c.skipped) << what;
        if (c.skipped)
        {
            EXPECT_EQ(m_data.GetLightmap(0), nullptr) << what;
        }
    }
    m_data.LoadLightmaps("Outside", RendererSceneData::kNoVariant);
    EXPECT_EQ(SlotName(0), "Outside_lm0.texture");
}
