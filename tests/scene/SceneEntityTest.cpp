/*
 * Checks the scene entity's reflection record and what the entity passes on when it is loaded or
 * edited. Loading sends the visualisation mode to the renderer, the height range to the entity
 * manager and the lightmap mapping to the renderer's scene data. An edit also looks up the scene
 * parameter box by its GUID and either calls the installed activator or returns the scene data to
 * its defaults. These receivers are program-wide, so the fixture opens the manager and saves the
 * modes first, then undoes it all afterwards.
 */
#include "scene/SceneEntity.h"
#include "reflection/ClassFactory.h"
#include "reflection/TemplateTypeTable.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/SceneRenderSettings.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "scene/EntityManager.h"
#include "scene/templates/SceneParametersTemplate.h"
#include "support/SceneParameterFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The program's entity manager over a 200 x 200 world, as the scene entity
// pushes its settings to it.
class SceneEntitySettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        m_savedMode = GetVornexRenderer().GetVisualisationMode();
        m_savedDefault = GetSceneRenderSettings().GetDefaultVisualizationMode();
    }
    void TearDown() override
    {
        // The activator is static and would stay installed for later tests, which could then call
        // this test's lambda.
        SceneEntity::SetSceneParamsActivator(nullptr);
        GetVornexRenderer().SetVisualisationMode(m_savedMode);
        GetSceneRenderSettings().SetDefaultVisualizationMode(m_savedDefault);
        GetEntityManager().Close();
    }

    u32 m_savedMode = 0;
    u32 m_savedDefault = 0;
};

TEST(SceneEntityRecord, VersionTwoWithTheFovSwitchAddedLast)
{
    const RTTIClass* record = SceneEntity::GetStaticRTTIClass();
    EXPECT_STREQ(record->GetClassName(), "SceneEntity");
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "Entity");
    EXPECT_EQ(record->GetVersion(), 2u);
    const char* const keys[] = {"Active scene param box",
                                "Requires common resources",
                                "Allow mesh optimization",
                                "Universe bbox min y",
                                "Universe bbox max y",
                                "Ground plane enabled",
                                "Ground plane level",
                                "Scene tag",
                                "Visualization mode",
                                "TerrainLightmapPosBBox",
                                "TerrainLightmapUVBBox",
                                "TerrainLightmapUVMulAdd",
                                "Special tag",
                                "Force disable FOV"};
    // Runs parallel to `keys`: index 8, "Visualization mode", carries 128, and indices 9 to 11,
    // the three lightmap properties, carry 2.
    const u32 flags[] = {0, 0, 0, 0, 0, 0, 0, 0, 128, 2, 2, 2, 0, 0};
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    ASSERT_EQ(properties.Size(), 14);
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), keys[i]);
        EXPECT_EQ(properties[i]->GetFlags(), flags[i]) << keys[i];
        // Index 13, "Force disable FOV", is the only property that dates from version 2; the
        // others report 0.
        EXPECT_EQ(properties[i]->GetSinceVersion(), i == 13 ? 2u : 0u) << keys[i];
    }

    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("SceneEntity"));
    EXPECT_NE(dynamic_cast<SceneEntity*>(made.get()), nullptr) << "the factory makes a default scene entity";

    SceneEntity scene;
    EXPECT_TRUE(scene.IsHidden());
    EXPECT_EQ(scene.GetVisualizationMode(), u32(SceneEntity::kVisualizationDefault));
    EXPECT_EQ(scene.GetUniverseMinY(), -25.0f);
    EXPECT_EQ(scene.GetUniverseMaxY(), 200.0f);
    EXPECT_EQ(scene.GetTerrainLightmapUVMulAdd(), Vector(0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(SceneEntitySettings, LoadingPushesModeHeightRangeAndLightmapMapping)
{
    struct Case
    {
        u32 stored;
        u32 expected;
    };
    GetSceneRenderSettings().SetDefaultVisualizationMode(2);
    // Stored modes 1 and 0 reach the renderer unchanged, while 3 is replaced by the default mode
    // set just above, which is 2.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{3, 2}})
    {
        SceneEntity source;
        source.SetVisualizationMode(c.stored);
        source.SetUniverseHeightRange(-5.0f, 350.0f);
        ASSERT_TRUE(source.SetPropertyFromString("TerrainLightmapUVMulAdd", "2 3 4 5"));
        Dynarray<u8> image;
        ASSERT_TRUE(source.SolidSerializeToImage(image, 0));

        // 7 is none of the expected results, so a load that pushed no mode would fail the check.
        GetVornexRenderer().SetVisualisationMode(7);
        SceneEntity loaded;
        ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
        EXPECT_EQ(GetVornexRenderer().GetVisualisationMode(), c.expected) << "stored " << c.stored;
        const EntityManager& manager = GetEntityManager();
        EXPECT_EQ(manager.GetSceneBounds().min.y, -5.0f);
        EXPECT_EQ(manager.GetSceneBounds().max.y, 350.0f);
        // The replication bounds do not follow the scene bounds up to 350; their top is expected
        // at 200.
        EXPECT_EQ(manager.GetReplicationBounds().max.y, 200.0f);
        // Posted to the renderer's scene data, which the render thread sets.
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(GetRendererSceneData().GetTerrainLightmapUVMulAdd(), Vector(2.0f, 3.0f, 4.0f, 5.0f));
    }
}

// Stands at namespace scope so that the activator lambda can write to it without a capture.
Entity* s_activated = nullptr;

TEST_F(SceneEntitySettings, AnEditActivatesTheNamedBoxOrBlendsToNoParameters)
{
    // A set with fog end 50 shown and laid over the scene as an override:
    // what "no parameters" undoes.
    testsupport::SceneDataSession session;
    SceneParametersWrapper shown;
    shown.Reset();
    shown.Post.FogAndGlow.y = 50.0f;
    // Applies the set twice, first as the current set and then as an override. It is repeated
    // before each edit, because falling back to the defaults undoes both. A failed assertion in
    // here leaves only the lambda, not the test.
    auto show = [&]
    {
        GetRendererSceneData().ApplySceneParameters(&shown, 0, 0.0f);
        GetRendererSceneData().ApplySceneParameters(&shown, ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE, 0.0f);
        ASSERT_TRUE(session.Settled().IsOverrideActive());
    };
    // Asks the session anew for each reading, so the value belongs to the state after the latest
    // edit.
    auto currentFogEnd = [&] { return session.Settled().GetCurrentSet()->Post.FogAndGlow.y; };

    SceneEntity scene;
    SimpleGUID boxGUID;
    boxGUID.m_bytes[0] = 0x42;
    scene.SetActiveSceneParamBox(boxGUID);
    scene.SetUniverseHeightRange(-1.0f, 50.0f);

    // No such entity: the renderer goes to the defaults at once and the
    // override ends (flags 10).
    show();
    scene.OnPropertyChanged("Universe bbox max y");
    // One edit runs the whole path whichever property is named: the height range reaches the
    // manager, and the missing box takes the fog end from 50 to 0.
    EXPECT_EQ(GetEntityManager().GetSceneBounds().max.y, 50.0f);
    EXPECT_EQ(currentFogEnd(), 0.0f);
    EXPECT_FALSE(session.Settled().IsOverrideActive());
    EXPECT_FALSE(session.Settled().IsBlendActive());

    SceneEntity::SetSceneParamsActivator([](Entity& box) { s_activated = &box; });
    Entity box;
    // The GUID is found from now on, but the entity's kind is still wrong, so the outcome must
    // equal that of no entity at all.
    box.SetGUID(boxGUID);
    box.SetEntityKind(ENTITY_TRIGGER);
    s_activated = nullptr;
    show();
    scene.OnPropertyChanged("Active scene param box");
    EXPECT_EQ(s_activated, nullptr) << "an entity of another kind is no box";
    EXPECT_EQ(currentFogEnd(), 0.0f);

    // A box: its activation alone, the scene data untouched.
    box.SetEntityKind(ENTITY_SCENEPARAMBOX);
    show();
    scene.OnPropertyChanged("Active scene param box");
    EXPECT_EQ(s_activated, &box);
    // The activator here only notes the box, so a fog end still at 50 with the override active
    // shows that no fallback ran beside it.
    EXPECT_EQ(currentFogEnd(), 50.0f);
    EXPECT_TRUE(session.Settled().IsOverrideActive());
}
} // namespace
