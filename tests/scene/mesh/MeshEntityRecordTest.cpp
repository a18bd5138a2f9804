/*
 * Pins the reflection record of MeshEntity, then follows mesh data from a template to the entity
 * and its rendering context. The pass switches in the data become flags on the entity, and those
 * decide which renderer lists receive the context. Reloading a template or changing the detail
 * level replaces what the context uses, so the tests call Sync before they look at it.
 */
#include "MeshEntityScene.h"

#include "reflection/ClassFactory.h"
#include "reflection/RTTIProperty.h"
#include "renderer/passes/SceneLists.h"

#include <cstring>

using namespace meshtest;

// The names are the keys in stored files, so renaming a property breaks the reading of existing
// data. Flags and order are compared as well, position by position.
TEST(MeshEntityRecord, KeysFlagsAndOrderAsFilesStoreThem)
{
    const RTTIClass* record = MeshEntity::GetStaticRTTIClass();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetClassName(), "MeshEntity");
    ASSERT_NE(record->GetBaseClass(), nullptr);
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "Entity");

    struct Expected
    {
        const char* name;
        u32 flags;
    };
    const Expected expected[] = {
        {"Shader preset", 128},
        {"Skinning preset", 128},
        {"Animation preset", 128},
        {"Local color", 0},
        {"Optimizable", 0},
        {"LmMapping", 2},
        {"Put PhysX body to sleep on init", 0},
    };
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // Has to stop the test on a mismatch, because the loop runs to the size of the record and
    // would read past the expected table.
    ASSERT_EQ(properties.Size(), static_cast<i32>(std::size(expected)));
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), expected[i].name) << i;
        EXPECT_EQ(properties[i]->GetFlags(), expected[i].flags) << expected[i].name;
    }
}

TEST(MeshEntityRecord, TheClassFactoryMakesADefaultMeshEntity)
{
    RTTIPolyBaseClass* made = ClassFactory::Create("MeshEntity");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetRTTIClass()->GetClassName(), "MeshEntity");
    // The caller owns what the factory makes, and it is deleted through the base type.
    delete made;
}

using MeshEntityTemplateLink = MeshScene;

TEST_F(MeshEntityTemplateLink, MeshTemplatesMakeMeshEntitiesOfKindMesh)
{
    MeshEntity* mesh = Place(MakeTemplate(MakeMeshData({"Default"})));
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsKindOf(ENTITY_MESH));
    EXPECT_STREQ(mesh->GetLuaClassName(), "MeshEntity");
    // Animations come from the entity's own template unless it names another.
    EXPECT_EQ(mesh->GetAnimationSourceTemplate(), mesh->GetTemplate());
    EXPECT_EQ(mesh->GetTemplate()->GetUseCount(), 2u);
    // No skeletons are instanced yet: the scene does not animate it.
    EXPECT_EQ(mesh->CheckFlag(kEntityFlagAnimatedByScene), 0u);
}

TEST_F(MeshEntityTemplateLink, AReloadedTemplateGivesANewContextWithItsState)
{
    MeshTemplateRenderingData* data = MakeMeshData({"Base", "Default"});
    data->m_drawnInForwardPass = 1;
    MeshTemplate* meshTemplate = MakeTemplate(data);
    MeshEntity* mesh = Place(meshTemplate);
    // Moves the index to 1, so that a new context left at 0 would be noticed.
    mesh->SetShaderPreset(NameString("Default"));

    mesh->OnMeshTemplateReloaded();
    Sync();
    const MeshEntityRenderingContext* after = ContextOf(mesh);
    // The reload is carried out by posted work, so the context is looked up again after Sync and
    // no earlier pointer is kept.
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetMeshData(), data);
    // The new context has to be given the preset already in force; the mesh does not set it again
    // after a reload.
    EXPECT_EQ(after->GetShaderPreset(), 1);
    EXPECT_EQ(mesh->GetEnforcedRenderingFlags() & kMeshRenderFlagForward, kMeshRenderFlagForward);
    // Nothing to spawn: animation items are not known yet.
    const i32 children = mesh->GetChildCount();
    mesh->HandleAnimationItemEvent("Torch", 1);
    EXPECT_EQ(mesh->GetChildCount(), children);
}

TEST_F(MeshEntityTemplateLink, ADetailLevelChangeBringsTheLevelsMeshDataAndSwitches)
{
    MeshTemplateRenderingData* nearData = MakeMeshData({"Default"});
    // Each level switches on a different pass, so the entity's flags tell which level's data is in
    // use.
    nearData->m_drawnInGBufferPass = 1;
    MeshTemplateRenderingData* farData = MakeMeshData({"Default"});
    farData->m_drawnInForwardPass = 1;
    MeshTemplate* meshTemplate = MakeTemplate(nearData);
    meshTemplate->SetMeshData(1, farData);
    MeshEntity* mesh = Place(meshTemplate);
    // 0xE0 keeps bits 5 to 7, where both pass flags compared in this test lie, and hides the
    // entity's other flags.
    EXPECT_EQ(mesh->GetEnforcedRenderingFlags() & 0xE0u, kMeshRenderFlagGBuffer);

    // Level 3 falls back to level 1, the highest with mesh data.
    mesh->ApplyDetailLevel(3);
    Sync();
    // The level recorded is the one found, 1, and not the requested 3.
    EXPECT_EQ(mesh->GetAppliedDetailLevel(), 1);
    EXPECT_EQ(ContextOf(mesh)->GetMeshData(), farData);
    EXPECT_EQ(mesh->GetEnforcedRenderingFlags() & 0xE0u, kMeshRenderFlagForward);

    // The same effective level again posts nothing.
    EXPECT_EQ(TasksPostedBy([&] { mesh->ApplyDetailLevel(2); }), 0u);

    // Level 0 has its own data, so no fallback takes place and the G-buffer data returns.
    mesh->ApplyDetailLevel(0);
    Sync();
    EXPECT_EQ(mesh->GetAppliedDetailLevel(), 0);
    EXPECT_EQ(ContextOf(mesh)->GetMeshData(), nearData);
}

// The pass switches of the mesh data become the flags the entity is gathered
// with, and those put its context in the renderer's lists for those passes:
// forward materials in the forward list, G-buffer and solid non-deferred
// ones in the deferred list with the pass flag the scene pass draws them by.
TEST_F(MeshEntityTemplateLink, TheDataSwitchesPutTheContextInTheRenderersLists)
{
    struct Case
    {
        const char* name;
        u8 gbuffer;
        u8 forward;
        u8 solid;
        // The pass flags expected on the entity. The two counts that follow are the list entries
        // expected from them.
        u32 flags;
        u32 deferredCount;
        u32 forwardCount;
    };
    const Case cases[] = {
        {"forward", 0, 1, 0, kSceneFlagForward, 0, 1},
        {"solid non-deferred", 0, 0, 1, kSceneFlagSolidNonDeferred, 1, 0},
        {"G-buffer", 1, 0, 0, kSceneFlagGBuffer, 1, 0},
        {"G-buffer and forward", 1, 1, 0, kSceneFlagGBuffer | kSceneFlagForward, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MeshTemplateRenderingData* data = MakeMeshData({"Default"});
        data->m_drawnInGBufferPass = c.gbuffer;
        data->m_drawnInForwardPass = c.forward;
        data->m_drawnInSolidNonDeferredPass = c.solid;
        // A template and mesh of its own for each row, so the switches of one row do not reach
        // another.
        MeshEntity* mesh = Place(MakeTemplate(data), Vector(0.0f, 0.0f, 5.0f, 1.0f));
        Sync();
        ASSERT_NE(ContextOf(mesh), nullptr);
        // The entity's flags are read directly with the scene constants, so both sets of constants
        // must name the same bits. Other flags are masked out before the comparison.
        const u32 passFlags = mesh->GetEnforcedRenderingFlags() &
                              (kSceneFlagForward | kSceneFlagGBuffer | kSceneFlagSolidNonDeferred);
        EXPECT_EQ(passFlags, c.flags);

        // New lists for each row keep the counts at what this one context adds. Storage is
        // allocated and gathering begun before the submit.
        SceneLists lists;
        lists.Allocate();
        lists.BeginGathering();
        lists.Submit(*ContextOf(mesh), mesh->GetEnforcedRenderingFlags(), SceneViewPoint{}, ~0u);
        // A wrong count ends the test here, before item 0 of a list that may be empty is read.
        ASSERT_EQ(lists.GetDeferredCount(), c.deferredCount);
        if (c.deferredCount != 0)
            EXPECT_EQ(lists.GetDeferred(0).flags & kSceneFlagsDeferred, c.flags & kSceneFlagsDeferred);
        // In the last row one submit fills both lists, so the context counts once as deferred and
        // once as forward.
        ASSERT_EQ(lists.GetForwardCount(), c.forwardCount);
        if (c.forwardCount != 0)
            EXPECT_EQ(lists.GetForwardItem(0).context, ContextOf(mesh));
    }
}
