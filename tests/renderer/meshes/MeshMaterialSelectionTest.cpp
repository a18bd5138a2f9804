// A material's shader variants chosen through the real shader manager from
// its option words, quality level, platform mode and flags; the reselection
// of every live mesh; and the shader name and options rebuilt for the
// writer from the loaded variants.
#include "MeshBlockTestKit.h"
#include "MeshMaterialFixture.h"
#include "core/log/GameConsole.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/shaders/ShaderFamily.h"
#include "renderer/thread/RendererTestKit.h"
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <string>

namespace meshmaterialtest
{
// Sets the process's platform class for a scope.
class ScopedPlatformClass
{
public:
    // Reads the current platform class in the initialiser, before the body overwrites it, so the
    // destructor has the old value to put back.
    explicit ScopedPlatformClass(u32 platformClass) : m_previous(ProjectConfig::GetPlatformClass())
    {
        ProjectConfig::SetPlatformClass(platformClass);
    }
    // Runs at the end of the enclosing block, also when a failed ASSERT returns early, so a case's
    // platform class does not leak into the next one.
    ~ScopedPlatformClass() { ProjectConfig::SetPlatformClass(m_previous); }
    // A copy would restore the saved value a second time, at the end of its own scope, so copying
    // is ruled out.
    ScopedPlatformClass(const ScopedPlatformClass&) = delete;
    ScopedPlatformClass& operator=(const ScopedPlatformClass&) = delete;

private:
    u32 m_previous;
};

class MeshMaterialSelectionTest : public MeshMaterialFixture
{
};

// Runs one selection per table row and compares all five shader slots. With the same request,
// level 1 drops SHADOWMAP_FILTERING, level 0 drops ENV_MAP as well, and level 3 keeps the
// filtering word for the pixel stage only, while SHADOWMAP appears in both stages although the
// request never names it.
TEST_F(MeshMaterialSelectionTest, VariantsFollowQualityPlatformAndFlags)
{
    // The macro returns from the function it stands in, both on a skip and on a failed start, so
    // it belongs in the test body and ahead of anything that needs the renderer.
    MESH_START_RENDERER_OR_SKIP();
    struct Case
    {
        const char* options;
        u8 quality;
        u32 platformMode;
        u32 flags;
        u8 boneIndex;
        // Option words of: base vertex, base pixel, skinning vertex,
        // instancing vertex, refraction pixel ("-": none).
        const char* words[5];
    };
    constexpr u32 kSkinned = kMeshMaterialSkinned;
    constexpr u32 kRefraction = kMeshMaterialRefraction;
    // The request names its words in the reverse of the order the results list them, so the
    // comparison also shows that the order of the request does not matter.
    const char* const filtering = "SHADOWMAP_FILTERING ENV_MAP";
    // An empty string means a shader is present but has no option words, which differs from "-", a
    // null slot. In each row exactly one of the skinning and instancing slots is filled: skinning
    // for a skinned material with bone index 255, instancing otherwise.
    const Case cases[] = {
        {filtering, 1, 0, 0, 255, {"ENV_MAP", "ENV_MAP", "-", "ENV_MAP INSTANCING", "-"}},
        {filtering, 0, 0, 0, 255, {"", "", "-", "INSTANCING", "-"}},
        {filtering,
         3,
         0,
         0,
         255,
         {"ENV_MAP SHADOWMAP", "ENV_MAP SHADOWMAP SHADOWMAP_FILTERING", "-", "ENV_MAP INSTANCING SHADOWMAP",
          "-"}},
        {"ENV_MAP SPECULAR", 0, 1, 0, 255, {"", "", "-", "INSTANCING", "-"}},
        {"ENV_MAP SPECULAR", 2, 2, 0, 255, {"ENV_MAP", "ENV_MAP", "-", "ENV_MAP INSTANCING", "-"}},
        {"ENV_MAP", 4, 0, kSkinned, 255, {"ENV_MAP", "ENV_MAP", "ENV_MAP SKINNING", "-", "-"}},
        // Attached to a bone, a skinned material is drawn rigidly.
        {"ENV_MAP", 4, 0, kSkinned, 2, {"ENV_MAP", "ENV_MAP", "-", "ENV_MAP INSTANCING", "-"}},
        {"ENV_MAP",
         4,
         0,
         kSkinned | kRefraction,
         255,
         {"ENV_MAP", "ENV_MAP", "ENV_MAP SKINNING", "-", "ENV_MAP REFRACTION"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.options) + " at level " + std::to_string(c.quality) + ", mode " +
                     std::to_string(c.platformMode) + ", flags " + std::to_string(c.flags));
        // Both the platform class and the quality level must be in place before SelectShaders. The
        // platform class is restored after each pass; the level is simply set again by the next
        // row, and TearDown restores the one saved at the start.
        ScopedPlatformClass platform(c.platformMode);
        RenderFrontEnd::SetQualityLevel(c.quality);
        MeshMaterial material = Material("MeshSolid", c.options, c.flags, c.boneIndex);
        material.SelectShaders(true);
        EXPECT_EQ(Words(material.m_vertexShader), c.words[0]);
        EXPECT_EQ(Words(material.m_pixelShader), c.words[1]);
        EXPECT_EQ(Words(material.m_skinningVertexShader), c.words[2]);
        EXPECT_EQ(Words(material.m_instancingVertexShader), c.words[3]);
        EXPECT_EQ(Words(material.m_refractionPixelShader), c.words[4]);
        // No row expects "-" for the base vertex or base pixel shader, so both can be asked for
        // their state. After SelectShaders(true) they have to be loaded as soon as the call
        // returns.
        for (const ResourceShader* shader : {material.m_vertexShader, material.m_pixelShader})
            EXPECT_EQ(shader->GetLoadState(), kResourceLoaded);
        // Releasing must also clear the slots. The refraction check tells something only in the
        // last row, the one that fills that slot.
        material.ReleaseShaders();
        EXPECT_EQ(material.m_vertexShader, nullptr);
        EXPECT_EQ(material.m_refractionPixelShader, nullptr);
    }
}

// Nothing that steers the choice changes between the two selections, so each slot must end with
// the same shader and an unchanged count. A higher count would mean the old reference was not
// given back, a lower one that it was given back without a new one being taken.
TEST_F(MeshMaterialSelectionTest, ReselectingKeepsOneReferencePerSlot)
{
    MESH_START_RENDERER_OR_SKIP();
    // The skinning and refraction requests bring a second stage each, which
    // must go back: the base pixel shader is that same variant.
    MeshMaterial material =
        Material("MeshSolid", "ENV_MAP", kMeshMaterialSkinned | kMeshMaterialRefraction, 255);
    material.SelectShaders(false);
    // Plain pointers, which add no reference of their own and so leave the counts undisturbed. The
    // instancing slot is left out because a skinned material with bone index 255 has none.
    ResourceShader* const first[] = {material.m_vertexShader, material.m_pixelShader,
                                     material.m_skinningVertexShader, material.m_refractionPixelShader};
    i32 counts[4];
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(first[i], nullptr);
        counts[i] = first[i]->GetReferenceCount();
    }
    material.ReselectShaders();
    ResourceShader* const second[] = {material.m_vertexShader, material.m_pixelShader,
                                      material.m_skinningVertexShader, material.m_refractionPixelShader};
    // Counts are compared with those recorded earlier rather than with a fixed number, so the
    // check does not depend on who else holds the same shader.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(second[i], first[i]);
        EXPECT_EQ(second[i]->GetReferenceCount(), counts[i]) << "slot " << i;
    }
    material.ReleaseShaders();
}

// The skinning and refraction flags are set so that the optional slots are requested too. An
// unknown family must give null in all of them, not some substitute shader, and the log must name
// the family and options as they were requested.
TEST_F(MeshMaterialSelectionTest, UnknownShaderLeavesEverySlotEmpty)
{
    MESH_START_RENDERER_OR_SKIP();
    MeshMaterial material =
        Material("NoSuchFamily", "ENV_MAP", kMeshMaterialSkinned | kMeshMaterialRefraction, 255);
    material.SelectShaders(true);
    for (const ResourceShader* shader :
         {material.m_vertexShader, material.m_pixelShader, material.m_skinningVertexShader,
          material.m_instancingVertexShader, material.m_refractionPixelShader})
        EXPECT_EQ(shader, nullptr);
    EXPECT_TRUE(m_log.Contains("Cannot load shader NoSuchFamily with options ENV_MAP")) << m_log.All();
}

// A mesh as the reader leaves it (data loaded) or while it reads it: one
// preset of one material, its shaders chosen at the current level.
MeshTemplateRenderingData* MeshOfOneMaterial(const MeshMaterial& material, bool loaded)
{
    // The caller owns the mesh and ends it with Destroy, not with delete.
    auto* mesh = new MeshTemplateRenderingData;
    MeshShaderPreset preset;
    preset.m_materials.Add(material);
    mesh->m_shaderPresets.Add(preset);
    // Shaders are chosen only once the material sits inside the mesh, so the references belong to
    // the mesh's own material and the one passed in stays without shaders.
    mesh->m_shaderPresets[0].m_materials[0].SelectShaders(true);
    // Without this call the mesh counts as still being read, and ReselectAllShaders passes it by.
    if (loaded)
        mesh->OnDataLoaded();
    return mesh;
}

TEST_F(MeshMaterialSelectionTest, ReselectAllShadersReachesEveryLiveMesh)
{
    MESH_START_RENDERER_OR_SKIP();
    // The level has to be set before the meshes are built, because MeshOfOneMaterial selects their
    // shaders straight away.
    RenderFrontEnd::SetQualityLevel(4);
    const MeshMaterial material = Material("MeshSolid", "SHADOWMAP_FILTERING ENV_MAP", 0, 255);
    // Two meshes, so that a reselection which stopped after the first would be noticed.
    MeshTemplateRenderingData* meshes[2] = {MeshOfOneMaterial(material, true),
                                            MeshOfOneMaterial(material, true)};
    for (MeshTemplateRenderingData* mesh : meshes)
        EXPECT_EQ(Words(mesh->m_shaderPresets[0].m_materials[0].m_vertexShader), "ENV_MAP SHADOWMAP");
    RenderFrontEnd::SetQualityLevel(0);
    MeshTemplateRenderingData::ReselectAllShaders();
    for (MeshTemplateRenderingData* mesh : meshes)
    {
        const MeshMaterial& reselected = mesh->m_shaderPresets[0].m_materials[0];
        EXPECT_EQ(Words(reselected.m_vertexShader), "");
        EXPECT_EQ(Words(reselected.m_pixelShader), "");
        // PrepareForDeletion is expected to release the shaders while the mesh still exists. The
        // reference into the mesh may be read up to Destroy and not after it.
        mesh->PrepareForDeletion(false, false);
        EXPECT_EQ(reselected.m_vertexShader, nullptr);
        mesh->Destroy(true, false);
    }
    // Works off the renderer's queued tasks before TearDown stops the renderer.
    Renderer().FlushTasks(true);
}

// A mesh still being read (on the resource worker) grows its presets there:
// a reselection passes it by, and it reselects itself once its data is in.
TEST_F(MeshMaterialSelectionTest, AMeshStillBeingReadCatchesUpWhenItsDataIsLoaded)
{
    MESH_START_RENDERER_OR_SKIP();
    RenderFrontEnd::SetQualityLevel(4);
    MeshTemplateRenderingData* reading =
        MeshOfOneMaterial(Material("MeshSolid", "SHADOWMAP_FILTERING ENV_MAP", 0, 255), false);
    const MeshMaterial& material = reading->m_shaderPresets[0].m_materials[0];
    RenderFrontEnd::SetQualityLevel(0);
    MeshTemplateRenderingData::ReselectAllShaders();
    // Still the level 4 variant although the level is now 0, which shows that the reselection left
    // this mesh alone. The word goes only with OnDataLoaded below.
    EXPECT_EQ(Words(material.m_vertexShader), "ENV_MAP SHADOWMAP");
    reading->OnDataLoaded();
    EXPECT_TRUE(reading->IsReady());
    EXPECT_EQ(Words(material.m_vertexShader), "");
    EXPECT_EQ(Words(material.m_pixelShader), "");
    reading->Destroy(true, false);
    Renderer().FlushTasks(true);
}

// A settings change that lowers the quality level, made as the settings code
// makes it, reaches a mesh read by the loader: its material takes the variant
// without the stripped word, and its states are made again from it.
TEST_F(MeshMaterialSelectionTest, AQualityChangeReselectsLiveMeshesAndRebuildsTheirStates)
{
    StandaloneSwitchConfig config;
    config.m_rendererConfig.m_gfxQualityLevel = 4;
    // Attached before the renderer starts, so that the start takes its quality level from this
    // config, as the assertion on level 4 confirms. The config is declared first and therefore
    // outlives the attachment.
    AttachedConfig attached(&config);
    MESH_START_RENDERER_OR_SKIP();
    ASSERT_EQ(RenderFrontEnd::GetQualityLevel(), 4);

    // Material 0 of the sample asks for "SPECULAR SHADOWMAP"; below level 1
    // SHADOWMAP is stripped.
    const meshblocktest::SampleMesh sample;
    meshblocktest::MeshDataPtr mesh = meshblocktest::NewMeshData();
    ASSERT_TRUE(meshblocktest::ReadBlock(*mesh, sample.Write(0), kMeshDataVersion)) << m_log.All();
    const MeshMaterial& material = mesh->m_shaderPresets[0].m_materials[0];
    struct Plain
    {
        const ShaderObject* vertex = nullptr;
        const ShaderObject* pixel = nullptr;
    };
    // The plain state's shaders, read on the render thread after the state
    // calls queued before.
    const auto plainState = [&]
    {
        Plain plain;
        // The work writes into a local by reference, so it has to be finished before this function
        // returns.
        OnRenderThread(
            [&]
            {
                // Without a state both pointers stay null, and the comparisons below report it.
                if (const RenderingPipelineStateBase* state = material.m_states[kMeshStatePlain])
                {
                    plain.vertex = state->GetKey().vertexShader;
                    plain.pixel = state->GetKey().pixelShader;
                }
            });
        return plain;
    };
    ASSERT_NE(material.m_vertexShader, nullptr);
    ASSERT_NE(material.m_pixelShader, nullptr);
    EXPECT_EQ(Words(material.m_vertexShader), "SHADOWMAP");
    EXPECT_EQ(Words(material.m_pixelShader), "SHADOWMAP SPECULAR");
    const Plain before = plainState();
    EXPECT_EQ(before.vertex, material.m_vertexShader->GetVertexShaderObject());
    EXPECT_EQ(before.pixel, material.m_pixelShader->GetPixelShaderObject());

    // Changes the attached config itself, then passes the size the renderer was started with, so
    // the quality level is the setting that differs. The assertion after the call checks that the
    // new level has arrived.
    config.m_rendererConfig.m_gfxQualityLevel = 0;
    Renderer().ChangeDeviceSettings(&GetWindow(), 320, 180, true, false);
    ASSERT_EQ(RenderFrontEnd::GetQualityLevel(), 0);

    ASSERT_NE(material.m_vertexShader, nullptr);
    ASSERT_NE(material.m_pixelShader, nullptr);
    EXPECT_EQ(Words(material.m_vertexShader), "");
    EXPECT_EQ(Words(material.m_pixelShader), "SPECULAR");
    const Plain after = plainState();
    EXPECT_EQ(after.vertex, material.m_vertexShader->GetVertexShaderObject());
    EXPECT_EQ(after.pixel, material.m_pixelShader->GetPixelShaderObject());
    // Agreement with the material alone would also hold if nothing had been reselected. The vertex
    // shader goes from SHADOWMAP to no words, so it must be a different object.
    EXPECT_NE(after.vertex, before.vertex);

    // The mesh goes while the renderer is still running, and the flush then handles any work this
    // queued. The material reference is dead from here on.
    mesh.reset();
    Renderer().FlushTasks(true);
}

// The 32 option digits of one word of the shipped family.
std::string Digits(const char* word)
{
    ShaderManager& shaders = GetShaderManager();
    const ShaderFamily* family = shaders.GetFamily(shaders.FindFamily("MeshSolid"));
    // An unknown family or word gives -1, which fails the test but still returns digits, for an
    // empty mask, instead of indexing with a negative number.
    const i32 option = family != nullptr ? family->FindOption(word) : -1;
    EXPECT_GE(option, 0) << word;
    u32 mask[4] = {};
    // Four 32-bit words hold 128 options. Option 37, for example, lands in word 37 / 32 = 1 at bit
    // 37 % 32 = 5.
    if (option >= 0)
        mask[option / 32] = 1u << (option % 32);
    // One hexadecimal digit for every four of the 128 bits makes 32, plus the terminator.
    char digits[33];
    FormatShaderOptionMask(mask, digits);
    return digits;
}

// Builds a shader's resource name as family, slash, digits, dot and profile, so the table below
// can pair stages freely.
std::string Variant(const char* family, const std::string& digits, const char* profile)
{
    return std::string(family) + "/" + digits + "." + profile;
}

TEST_F(MeshMaterialSelectionTest, WriterNameAndOptionsComeFromTheLoadedVariants)
{
    MESH_START_RENDERER_OR_SKIP();
    struct Case
    {
        std::string vertex; // "" for none
        std::string pixel;
        const char* name;
        std::string options;
        bool mismatch;
    };
    // The digits are looked up in the running shader manager, so this cannot move above the start
    // of the renderer.
    const std::string kEnvMapDigits = Digits("ENV_MAP");
    const std::string kSpecularDigits = Digits("SPECULAR");
    const std::string kHardwareDepthDigits = Digits("HARDWARE_DEPTH");
    const std::string envVertex = Variant("MeshSolid", kEnvMapDigits, "vs_3_0");
    // On a mismatch the name still comes from the vertex shader, the options stay empty and one
    // error is logged. Digits that cannot be read, as in XYZ, also empty the options but are no
    // mismatch. With a pixel shader alone the name is empty and the options hold its full resource
    // name.
    const Case cases[] = {
        // Both stages' sets joined, the family's words in option order.
        {envVertex, Variant("MeshSolid", kSpecularDigits, "ps_3_0"), "MeshSolid", "ENV_MAP SPECULAR", false},
        // Families compared without regard to case; the name as the vertex
        // shader spells it.
        {Variant("meshsolid", kSpecularDigits, "vs_3_0"), Variant("MeshSolid", kEnvMapDigits, "ps_3_0"),
         "meshsolid", "ENV_MAP SPECULAR", false},
        // The device's depth words are not stored.
        {envVertex, Variant("MeshSolid", kHardwareDepthDigits, "ps_3_0"), "MeshSolid", "ENV_MAP", false},
        {envVertex, Variant("SimpleShader", kEnvMapDigits, "ps_3_0"), "MeshSolid", "", true},
        {envVertex, "NoSlash.ps_3_0", "MeshSolid", "", true},
        {"MeshSolid/XYZ.vs_3_0", Variant("MeshSolid", kEnvMapDigits, "ps_3_0"), "MeshSolid", "", false},
        // One shader: its name as given.
        {envVertex, "", "MeshSolid", envVertex, false},
        {"", Variant("MeshSolid", kEnvMapDigits, "ps_3_0"), "", Variant("MeshSolid", kEnvMapDigits, "ps_3_0"),
         false},
        {"", "", "", "", false},
    };
    ResourceManager& resources = ResourceManager::Get();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.vertex + " + " + c.pixel);
        // Each row counts only the errors it caused itself.
        m_log.Clear();
        MeshMaterial material;
        // Fills the slots directly instead of through SelectShaders, which would not pair shaders
        // of different families. The cast fits because a shader resource was asked for.
        if (!c.vertex.empty())
            material.m_vertexShader = static_cast<ResourceShader*>(
                resources.GetResource(kResourceShader, c.vertex.c_str(), 0, true, 0));
        if (!c.pixel.empty())
            material.m_pixelShader = static_cast<ResourceShader*>(
                resources.GetResource(kResourceShader, c.pixel.c_str(), 0, true, 0));
        // Filled beforehand to show that both strings are overwritten even when the result is
        // empty, as in the row without shaders.
        std::string name = "stale";
        std::string options = "stale";
        material.RebuildShaderNameAndOptions(name, options);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(options, c.options);
        const std::string error =
            "Texture definition vertex/pixel shader mismatch: " + c.vertex + " vs " + c.pixel;
        ASSERT_EQ(m_log.Count(error), c.mismatch ? 1 : 0) << m_log.All();
        if (c.mismatch)
        {
            for (const LogCapture::Line& line : m_log.Lines())
            {
                if (line.text == error)
                {
                    EXPECT_EQ(line.channel, kChannelEngine);
                }
            }
        }
        // Gives back the references taken with GetResource above.
        material.ReleaseShaders();
    }
}

// At level 1 SHADOWMAP_FILTERING is stripped, so the rebuilt options are shorter than the request.
// The material is skinned, yet SKINNING must not show up, since the options describe the base
// vertex and pixel shaders.
TEST_F(MeshMaterialSelectionTest, WriterOptionsOfASelectedMaterialAreItsStrippedWords)
{
    MESH_START_RENDERER_OR_SKIP();
    RenderFrontEnd::SetQualityLevel(1);
    MeshMaterial material =
        Material("MeshSolid", "SPECULAR SHADOWMAP_FILTERING ENV_MAP", kMeshMaterialSkinned, 255);
    material.SelectShaders(true);
    std::string name;
    std::string options;
    material.RebuildShaderNameAndOptions(name, options);
    EXPECT_EQ(name, "MeshSolid");
    EXPECT_EQ(options, "ENV_MAP SPECULAR");
    material.ReleaseShaders();
}
} // namespace meshmaterialtest
