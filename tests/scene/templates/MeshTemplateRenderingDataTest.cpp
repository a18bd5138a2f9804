// The mesh data stand-in as the template uses it: resource flags reaching the
// materials' textures, and the preset lookups.
#include "MeshTemplateTestKit.h"

#include "resources/Resource.h"

namespace meshtemplatetest
{
namespace
{
// Minimal concrete Resource. It lets a test own textures on the stack and read their flags
// directly.
class FakeTexture : public Resource
{
public:
    FakeTexture() : Resource("fake.texture") {}
    u32 GetResourceType() const override { return 0; }
    bool _Load() override { return true; }
};

// Flags travel from the template through each level's presets and materials to the bound textures;
// a texture bound nowhere must stay untouched.
TEST(MeshTemplateRenderingData, ResourceFlagsReachEveryTextureOfEveryLevel)
{
    FakeTexture first;
    FakeTexture second;
    FakeTexture unused;
    MeshTemplate mesh;
    MeshTemplateRenderingData* level0 = MakeMeshData();
    MeshMaterial material;
    MeshMaterialTexture binding;
    binding.texture = &first;
    material.m_textures.Add(binding);
    level0->m_shaderPresets[1].m_materials.Add(material);
    MeshTemplateRenderingData* level2 = MakeMeshData();
    // The reused material now has an empty first slot followed by the second texture, so a null
    // binding must be passed over without ending the walk.
    material.m_textures[0].texture = nullptr;
    binding.texture = &second;
    material.m_textures.Add(binding);
    level2->m_shaderPresets[0].m_materials.Add(material);
    mesh.SetMeshData(0, level0);
    // Level 1 stays unset, so the walk also has to get across a gap between levels.
    mesh.SetMeshData(2, level2);

    mesh.SetResourceFlags(0x30);
    EXPECT_EQ(mesh.GetFlags() & 0x30, 0x30u);
    EXPECT_EQ(first.GetFlags() & 0x30, 0x30u);
    EXPECT_EQ(second.GetFlags() & 0x30, 0x30u);
    EXPECT_EQ(unused.GetFlags() & 0x30, 0u);
}

// Lookups return the index in the preset list, or -1 for no match: "Blue" was added after
// "Default", hence 1.
TEST(MeshTemplateRenderingData, PresetLookups)
{
    MeshTemplate mesh;
    mesh.SetMeshData(0, MakeMeshData());
    EXPECT_EQ(mesh.FindShaderPreset(NameString("Blue")), 1);
    EXPECT_EQ(mesh.FindShaderPreset(NameString("blue")), -1) << "by interned name";
    EXPECT_EQ(mesh.FindShaderPreset(NameString()), -1);
    EXPECT_EQ(mesh.FindShaderPresetNoCase("blue"), 1);
    EXPECT_EQ(mesh.FindShaderPresetNoCase(nullptr), -1);
    EXPECT_EQ(mesh.FindSkinningPreset(NameString("Skin")), 0);
    EXPECT_EQ(mesh.FindSkinningPreset(NameString("Other")), -1);
}
} // namespace
} // namespace meshtemplatetest
