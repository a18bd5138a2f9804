/*
 * Builds and mounts the project's data before each test, then asks the template manager for named
 * templates and inspects their rendering data. MeshDataOf is the common way in: it reports a
 * failed lookup and returns null, which the tests have to assert on before they read further. The
 * log is checked at the end of a test, after the loads whose messages matter. The expected counts
 * follow from the project's models, so a changed model needs changed numbers here.
 */
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "rendercore/device/D3DNumbers.h"
#include "rendercore/states/DeviceStateTables.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "resources/Resource.h"
#include "resources/templates/TemplateManager.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/templates/MeshTemplate.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

// The project's mesh templates as the data build writes them: each loads
// with its mesh data at level 0, its presets, materials and textures as its
// mesh source describes them.

namespace samplemeshdata_test
{
class SampleMeshData : public BuiltDataFixture
{
protected:
    // GoogleTest calls this before each test, ahead of the first template lookup, which needs the
    // mounted data.
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    // The template's level-0 mesh data, which is also its current one.
    const MeshTemplateRenderingData* MeshDataOf(const char* path)
    {
        const MeshTemplate* mesh = MeshTemplate::Of(TemplateManager::Get().GetTemplate(path, true));
        // EXPECT and not ASSERT, because a function that returns a value can't use the ASSERT
        // macros. The null goes back to the caller, who has to stop there.
        EXPECT_NE(mesh, nullptr) << path << "\n" << m_log.All();
        if (mesh == nullptr)
            return nullptr;
        EXPECT_EQ(mesh->GetMeshData(0), mesh->GetCurrentMeshData()) << path;
        EXPECT_NE(mesh->GetMeshData(0), nullptr) << path;
        return mesh->GetMeshData(0);
    }

    static const char* TextureName(const MeshMaterial& material, i32 index)
    {
        // An index past the end and a missing texture both end up as an empty name, so the
        // caller's string comparison fails with a message instead of the test reading through a
        // bad pointer.
        const Resource* texture =
            index < material.m_textures.Size() ? material.m_textures[index].texture : nullptr;
        return texture != nullptr ? texture->GetName() : "";
    }

    // As a member it is constructed before SetUp runs, so it exists during the build as well as
    // during the loads.
    LogCapture m_log;
};
} // namespace samplemeshdata_test

using namespace samplemeshdata_test;

TEST_F(SampleMeshData, TheCivilianIsSkinnedToItsSkeletonsPalette)
{
    // Not checked on its own: MeshDataOf looks up the same path and returns null if that is no
    // mesh template, so the ASSERT on its result covers the uses of this pointer too.
    const MeshTemplate* civilian =
        MeshTemplate::Of(TemplateManager::Get().GetTemplate("Characters/Civilian", true));
    const MeshTemplateRenderingData* data = MeshDataOf("Characters/Civilian");
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(FileSystem::Get().FileExists("Civilian", "mesh", "templates/Characters"))
        << "the mesh travels inside the template";
    EXPECT_EQ(u32{kMeshCollisionFace}, civilian->GetRoughLOSCollisionType());
    EXPECT_EQ(u32{kMeshCollisionFace}, civilian->GetExactLOSCollisionType());

    EXPECT_EQ(13u, data->m_boneCount) << "the palette; the weapon bone skins nothing";
    EXPECT_EQ(civilian->GetHierarchy(0)->GetPaletteCount(), data->m_boneCount);
    // The result is an index, so 0 means that the first preset was found, whatever the case of its
    // name.
    EXPECT_EQ(0, civilian->FindShaderPresetNoCase("default"));
    ASSERT_EQ(1, data->m_shaderPresets.Size());
    const MeshShaderPreset& preset = data->m_shaderPresets[0];
    ASSERT_EQ(2, preset.m_materials.Size());
    for (const MeshMaterial& material : preset.m_materials)
    {
        EXPECT_EQ(kMeshMaterialCategoryGBuffer | kMeshMaterialSkinned, material.m_flags);
        EXPECT_STREQ("MeshSolid", material.m_shaderName.c_str());
    }
    EXPECT_STREQ("Checker_16x16.dds", TextureName(preset.m_materials[0], 0));
    EXPECT_STREQ("White_1x1.dds", TextureName(preset.m_materials[1], 0));
    EXPECT_EQ(1, data->m_drawnInGBufferPass);
    EXPECT_EQ(0, data->m_drawnInForwardPass);

    // Thirteen boxes, from the soles to the top of the head, every vertex
    // bound whole to one palette entry.
    ASSERT_EQ(13u * 24u, data->m_collisionVertexCount);
    ASSERT_EQ(kMeshCollisionPositionsFloat3 | kMeshCollisionBlendData, data->m_collisionVertexFormat);
    // 12 bytes of position, palette indices from byte 12 and weights from byte 16. The loop reads
    // at these fixed offsets, so format and stride are asserted first.
    ASSERT_EQ(20u, data->m_collisionVertexStride);
    // Both start beyond the far end of the model's range, so the first vertex replaces them.
    float low = 10.0f;
    float high = -10.0f;
    u8 usedEntries[13] = {};
    for (u32 v = 0; v < data->m_collisionVertexCount; ++v)
    {
        const u8* vertex = data->m_collisionVertices + v * 20;
        float position[3];
        std::memcpy(position, vertex, sizeof(position));
        low = std::min(low, position[1]);
        high = std::max(high, position[1]);
        // Has to end the test on failure, since the value is used as an index into the 13 entries
        // of usedEntries. A weight of 255 in the first slot leaves nothing for the others.
        ASSERT_LT(vertex[12], 13) << v;
        EXPECT_EQ(255, vertex[16]) << v;
        usedEntries[vertex[12]] = 1;
    }
    EXPECT_FLOAT_EQ(0.0f, low);
    EXPECT_FLOAT_EQ(1.78f, high);
    EXPECT_EQ(13, std::count(std::begin(usedEntries), std::end(usedEntries), 1)) << "a box for every entry";
    EXPECT_FALSE(m_log.Contains("Mesh template")) << m_log.All();
}

TEST_F(SampleMeshData, TheShelterPropsAreTexturedInTheGBufferAndTheLampsShadeIsTranslucent)
{
    struct Prop
    {
        const char* path;
        const char* texture;
        u32 triangles;
    };
    // 4 * 16 is the triangle count of a cylinder with 16 sides: two per side and one per sector of
    // each cap. 12 is that of one box.
    for (const Prop& prop :
         {Prop{"Shelter/Crate", "Checker_16x16.dds", 12}, Prop{"Props/Barrel", "Gradient_32x8.dds", 4 * 16}})
    {
        const MeshTemplateRenderingData* data = MeshDataOf(prop.path);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(0u, data->m_boneCount) << prop.path;
        ASSERT_EQ(1, data->m_shaderPresets.Size()) << prop.path;
        ASSERT_EQ(1, data->m_shaderPresets[0].m_materials.Size()) << prop.path;
        const MeshMaterial& material = data->m_shaderPresets[0].m_materials[0];
        EXPECT_EQ(u32{kMeshMaterialCategoryGBuffer}, material.m_flags) << prop.path;
        EXPECT_EQ(prop.triangles, material.m_triangleCount) << prop.path;
        EXPECT_STREQ(prop.texture, TextureName(material, 0)) << prop.path;
        EXPECT_EQ(1, data->m_drawnInGBufferPass) << prop.path;
        EXPECT_EQ(0, data->m_drawnInForwardPass) << prop.path;
        // Without skinning the collision copies hold positions alone, so the blend data bit must
        // be missing.
        EXPECT_EQ(u32{kMeshCollisionPositionsFloat3}, data->m_collisionVertexFormat) << prop.path;
        ASSERT_LT(material.m_cullMode, devicestates::kCullTableSize) << prop.path;
        EXPECT_EQ(d3d::kCullCcw, devicestates::kCullTable[material.m_cullMode]) << "back faces dropped";
    }

    const MeshTemplateRenderingData* lamp = MeshDataOf("Shelter/Lamp");
    ASSERT_NE(lamp, nullptr);
    // The stand and the shade belong to different passes, so one mesh sets both flags.
    EXPECT_EQ(1, lamp->m_drawnInGBufferPass);
    EXPECT_EQ(1, lamp->m_drawnInForwardPass);
    ASSERT_EQ(1, lamp->m_shaderPresets.Size());
    ASSERT_EQ(2, lamp->m_shaderPresets[0].m_materials.Size());
    const MeshMaterial& stand = lamp->m_shaderPresets[0].m_materials[0];
    const MeshMaterial& shade = lamp->m_shaderPresets[0].m_materials[1];
    EXPECT_EQ(u32{kMeshMaterialCategoryGBuffer}, stand.m_flags);
    EXPECT_EQ(kMeshMaterialCategoryForward | kMeshMaterialNoShadow, shade.m_flags);
    EXPECT_EQ(1, shade.m_blendMode) << "alpha blending";
    EXPECT_EQ(1u, shade.m_depthWriteMode) << "no depth writes";
    // Index 0 is the one that "cull none" selects, so the shade is drawn from both sides.
    EXPECT_EQ(0, shade.m_cullMode);
    EXPECT_GT(1.0f, shade.GetDiffuseColor().w);
    EXPECT_STREQ("Gradient_32x8.dds", TextureName(shade, 0));
    // m_firstIndex counts indices and m_triangleCount triangles, hence the factor 3: the shade's
    // range starts where the stand's ends.
    EXPECT_EQ(stand.m_firstIndex + 3 * stand.m_triangleCount, shade.m_firstIndex);
    EXPECT_FALSE(m_log.Contains("Mesh template")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Resource loading failed (")) << m_log.All();
}
