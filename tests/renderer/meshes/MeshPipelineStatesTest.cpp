// The pipeline states of materials and meshes, made on the real device on
// the render thread: each state's shaders and switches per material flag,
// the shadow pair choice, the debug states outside a standalone build only,
// and the release of everything a mesh holds when it is retired.
#include "MeshMaterialFixture.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/thread/RendererTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meshmaterialtest
{
// Positions (FLOAT3) and one texture coordinate pair: 20 bytes a vertex.
VertexDeclarationDesc MeshDeclaration()
{
    // The byte offsets follow from the sizes: the position takes three 4-byte floats, so the
    // texture coordinate starts at 12, and its two floats end at 20, which is the stride below.
    VertexDeclarationDesc desc;
    desc.Init();
    desc.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    desc.elements[1] = VertexElement::Make(0, 12, d3d::kDeclFloat2, d3d::kUsageTexCoord);
    // The stride has to be non-zero for a mesh to get pipeline states;
    // NoStatesWithoutAVertexLayout clears it and expects none.
    desc.stride0 = 20;
    return desc;
}

// What a state was made of, read on the render thread.
struct StateRecord
{
    bool present = false;
    // Stays at its default when `present` is false, so check `present` before reading anything
    // from it.
    PipelineStateKey key;
};

// Copies the key out of the state. The copy can then be compared on the test thread after the
// render thread has released the state.
StateRecord Record(const RenderingPipelineStateBase* state)
{
    StateRecord record;
    record.present = state != nullptr;
    if (state != nullptr)
        record.key = state->GetKey();
    return record;
}

const ShaderPair& BuiltIn(u32 index)
{
    return GetShaderManager().GetBuiltInShader(index);
}

// MakeMesh and Retire belong together: each test hands every mesh it makes to Retire and does not
// touch it afterwards. Whatever a test needs after that point it copies out of the mesh first.
class MeshPipelineStatesTest : public MeshMaterialFixture
{
protected:
    // A mesh of one preset with `materials`, its shaders selected and its
    // declaration made, as the reader leaves it.
    MeshTemplateRenderingData* MakeMesh(std::vector<MeshMaterial> materials, u32 boneCount)
    {
        auto* mesh = new MeshTemplateRenderingData;
        mesh->m_vertexDeclarationDesc = MeshDeclaration();
        mesh->m_boneCount = boneCount;
        MeshShaderPreset preset;
        for (const MeshMaterial& material : materials)
            preset.m_materials.Add(material);
        mesh->m_shaderPresets.Add(preset);
        // Shaders are selected on the preset's own copies. Selecting them on `materials` would
        // leave the mesh without them, because that vector is a parameter and goes away on return.
        for (MeshMaterial& material : mesh->m_shaderPresets[0].m_materials)
            material.SelectShaders(true);
        // The lambda captures locals by reference and the mesh is returned right after it, so this
        // relies on OnRenderThread finishing the job before it returns.
        OnRenderThread(
            [&]
            { mesh->m_vertexDeclaration = Renderer().GetDevice().GetVertexDeclaration(MeshDeclaration()); });
        return mesh;
    }

    // Retires the mesh as the program does: shaders on this thread, device
    // objects on the render thread.
    void Retire(MeshTemplateRenderingData* mesh)
    {
        mesh->PrepareForDeletion(false, false);
        OnRenderThread([mesh] { mesh->RenderThreadHook(); });
    }

    // Every state the mesh holds (debug and materials'), one entry per hold.
    static std::vector<RenderingPipelineStateBase*> HeldStates(const MeshTemplateRenderingData& mesh)
    {
        // Three single states here and two for each outline channel below: with four channels that
        // is 3 + 8 = 11 debug states, before the mobile views.
        std::vector<RenderingPipelineStateBase*> held = {mesh.m_wireframeState, mesh.m_skinnedWireframeState,
                                                         mesh.m_collisionVisState};
        for (u32 i = 0; i < MeshTemplateRenderingData::kOutlineChannels; ++i)
        {
            held.push_back(mesh.m_outlineStates[i]);
            held.push_back(mesh.m_skinnedOutlineStates[i]);
        }
        for (RenderingPipelineStateBase* state : mesh.m_mobileStates)
            held.push_back(state);
        for (const MeshShaderPreset& preset : mesh.m_shaderPresets)
            for (const MeshMaterial& material : preset.m_materials)
                for (RenderingPipelineStateBase* state : material.m_states)
                    held.push_back(state);
        // States that were not made are null. Removing them lets callers compare the size with a
        // number of states and dereference each entry.
        std::erase(held, nullptr);
        return held;
    }
};

// Each case makes one material's states, records and releases them in a single render thread job,
// then checks on this thread which ones exist and what their keys hold.
TEST_F(MeshPipelineStatesTest, MaterialStatesFollowShadersAndFlags)
{
    MESH_START_RENDERER_OR_SKIP();
    struct Case
    {
        const char* family;
        u32 flags;
        // 255 in the table means attached to no bone; the one case with another value loses both
        // skinned states it would otherwise have.
        u8 boneIndex;
        bool meshHasBones;
        u8 blendMode;
        // Present: plain, skinned, refraction, refraction skinned, shadow,
        // shadow skinned.
        bool present[kMeshStateCount];
        // Index of the built-in pair for the unskinned shadow state. The skinned one takes its
        // vertex shader from the next index but keeps this pair's pixel shader: with both pair
        // flags set, 104 + 2 + 8 = 114, so the skinned vertex shader comes from 115 and the pixel
        // shader from 114.
        u32 shadowPair;
    };
    constexpr u32 kGBuffer = 0x1;
    constexpr u32 kSkinned = kMeshMaterialSkinned;
    constexpr u32 kRefraction = kMeshMaterialRefraction;
    constexpr u32 kPairFirst = kMeshMaterialShadowPairFirst;
    constexpr u32 kPairSecond = kMeshMaterialShadowPairSecond;
    // Two separate conditions show in the rows: the skinned plain and refraction states follow the
    // material's skinning flag, while the skinned shadow state follows the mesh having bones.
    const Case cases[] = {
        {"MeshSolid", 0, 255, false, 0, {true, false, false, false, true, false}, 104},
        {"MeshSolid", kGBuffer | kSkinned, 255, true, 0, {true, true, false, false, true, true}, 104},
        {"MeshSolid", kSkinned | kRefraction, 255, true, 2, {true, true, true, true, true, true}, 104},
        {"MeshSolid", kGBuffer | kRefraction, 255, false, 1, {true, false, true, false, true, false}, 104},
        // Attached to a bone: no skinned state of either kind.
        {"MeshSolid", kGBuffer | kSkinned, 3, true, 0, {true, false, false, false, true, false}, 104},
        // The shadow pair: + 2 and + 8; a skinned mesh's shadow is skinned
        // whatever the material's own skinning flag.
        {"MeshSolid", kPairFirst, 255, true, 0, {true, false, false, false, true, true}, 106},
        {"MeshSolid", kPairSecond, 255, false, 0, {true, false, false, false, true, false}, 112},
        {"MeshSolid",
         kGBuffer | kPairFirst | kPairSecond,
         255,
         true,
         0,
         {true, false, false, false, true, true},
         114},
        // Without shaders only the shadow states exist.
        {"NoSuchFamily", kSkinned | kRefraction, 255, true, 0, {false, false, false, false, true, true}, 104},
    };
    const VertexDeclarationDesc declaration = MeshDeclaration();
    for (const Case& c : cases)
    {
        // The family name repeats across rows, so the flags and bone are needed to tell which case
        // failed.
        SCOPED_TRACE(std::string(c.family) + ", flags " + std::to_string(c.flags) + ", bone " +
                     std::to_string(c.boneIndex) + (c.meshHasBones ? ", mesh with bones" : ""));
        MeshMaterial material = Material(c.family, "ENV_MAP", c.flags, c.boneIndex);
        material.m_blendMode = c.blendMode;
        // Selection comes before the states are made, because the states take their shader objects
        // from the selected shaders.
        material.SelectShaders(true);
        StateRecord states[kMeshStateCount];
        OnRenderThread(
            [&]
            {
                // Create, record and release stay in one job; the recorded keys are copies and
                // outlive the release.
                material.CreatePipelineStates(declaration, c.meshHasBones);
                for (u32 i = 0; i < kMeshStateCount; ++i)
                    states[i] = Record(material.m_states[i]);
                material.ReleasePipelineStates();
            });
        for (u32 i = 0; i < kMeshStateCount; ++i)
            EXPECT_EQ(states[i].present, c.present[i]) << "state " << i;

        // A family without shaders leaves these pointers null. The null expectations that result
        // are never compared, since the loop below skips states that were not made.
        ShaderObject* vertex =
            material.m_vertexShader ? material.m_vertexShader->GetVertexShaderObject() : nullptr;
        ShaderObject* skinning = material.m_skinningVertexShader
                                     ? material.m_skinningVertexShader->GetVertexShaderObject()
                                     : nullptr;
        ShaderObject* pixel =
            material.m_pixelShader ? material.m_pixelShader->GetPixelShaderObject() : nullptr;
        ShaderObject* refraction = material.m_refractionPixelShader
                                       ? material.m_refractionPixelShader->GetPixelShaderObject()
                                       : nullptr;
        // Alpha is written by the G-buffer category's "Mesh" states, never
        // by refraction; the shadow states write no colour at all.
        const u32 alpha = (c.flags & kGBuffer) != 0 ? 8 : 0;
        // Same order as `present`. Only the plain and skinned states take the material's blend
        // mode: the case with blend mode 2 expects 2 for those and 0 for refraction and shadow. In
        // the mask, 7 is red, green and blue and 8 is alpha, so a G-buffer material expects 7 | 8
        // = 15 in its plain state and still 7 in refraction.
        const struct
        {
            ShaderObject* vertex;
            ShaderObject* pixel;
            u32 blend;
            u32 writeMask;
        } expected[kMeshStateCount] = {
            {vertex, pixel, c.blendMode, 7 | alpha},
            {skinning, pixel, c.blendMode, 7 | alpha},
            {vertex, refraction, 0, 7},
            {skinning, refraction, 0, 7},
            {BuiltIn(c.shadowPair).vertexObject, BuiltIn(c.shadowPair).pixelObject, 0, 0},
            {BuiltIn(c.shadowPair + 1).vertexObject, BuiltIn(c.shadowPair).pixelObject, 0, 0},
        };
        for (u32 i = 0; i < kMeshStateCount; ++i)
        {
            // An absent state has a default key, which would say nothing about the material.
            if (!states[i].present)
                continue;
            const PipelineStateKey& key = states[i].key;
            EXPECT_EQ(key.vertexShader, expected[i].vertex) << "state " << i;
            EXPECT_EQ(key.pixelShader, expected[i].pixel) << "state " << i;
            // The comparison above would also pass if both sides were null, so the vertex shader
            // is checked on its own.
            EXPECT_NE(key.vertexShader, nullptr) << "state " << i;
            EXPECT_EQ(key.blendMode, expected[i].blend) << "state " << i;
            EXPECT_EQ(key.GetColorWriteMask(), expected[i].writeMask) << "state " << i;
            EXPECT_EQ(key.stateFlag, 1) << "state " << i;
        }
        // The shaders are kept until here because the expectations above read their shader
        // objects, well after the states themselves were released.
        material.ReleaseShaders();
    }
}

TEST_F(MeshPipelineStatesTest, DebugStatesOutsideAStandaloneBuildAndMaterialStatesAlways)
{
    MESH_START_RENDERER_OR_SKIP();
    ASSERT_FALSE(Renderer().GetRenderSettings().standaloneBuild);
    // Neither material is attached to a bone and the mesh has two, so the skinning flag alone
    // decides: the first material gets no skinned state, the second does.
    MeshTemplateRenderingData* mesh = MakeMesh(
        {Material("MeshSolid", "ENV_MAP", 0, 255), Material("MeshSolid", "", kMeshMaterialSkinned, 255)}, 2);
    struct
    {
        StateRecord wireframe, skinnedWireframe, collision;
        StateRecord outlines[4], skinnedOutlines[4], mobile[4];
        // Indexed by material, then 0 for the plain and 1 for the skinned state.
        bool materialStates[2][2];
    } seen;
    // The job only collects. The fatal assertions come after it, because a failing ASSERT inside
    // the lambda would leave the lambda and not the test.
    OnRenderThread(
        [&]
        {
            mesh->CreatePipelineStates();
            seen.wireframe = Record(mesh->m_wireframeState);
            seen.skinnedWireframe = Record(mesh->m_skinnedWireframeState);
            seen.collision = Record(mesh->m_collisionVisState);
            for (u32 i = 0; i < 4; ++i)
            {
                seen.outlines[i] = Record(mesh->m_outlineStates[i]);
                seen.skinnedOutlines[i] = Record(mesh->m_skinnedOutlineStates[i]);
                seen.mobile[i] = Record(mesh->m_mobileStates[i]);
            }
            for (u32 m = 0; m < 2; ++m)
            {
                seen.materialStates[m][0] =
                    mesh->m_shaderPresets[0].m_materials[m].m_states[kMeshStatePlain] != nullptr;
                seen.materialStates[m][1] =
                    mesh->m_shaderPresets[0].m_materials[m].m_states[kMeshStateSkinned] != nullptr;
            }
        });
    ASSERT_TRUE(seen.wireframe.present);
    EXPECT_EQ(seen.wireframe.key.vertexShader, BuiltIn(kShaderMeshWireframe).vertexObject);
    EXPECT_EQ(seen.wireframe.key.pixelShader, BuiltIn(kShaderMeshWireframe).pixelObject);
    // All four channels: 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(seen.wireframe.key.GetColorWriteMask(), 15u);
    ASSERT_TRUE(seen.skinnedWireframe.present);
    EXPECT_EQ(seen.skinnedWireframe.key.vertexShader, BuiltIn(kShaderMeshWireframeSkinning).vertexObject);
    // Skinning changes the vertex shader only; the pixel shader is that of the unskinned
    // wireframe, just as with the shadow states.
    EXPECT_EQ(seen.skinnedWireframe.key.pixelShader, BuiltIn(kShaderMeshWireframe).pixelObject);
    ASSERT_TRUE(seen.collision.present);
    EXPECT_EQ(seen.collision.key.vertexShader, BuiltIn(kShaderCollisionVis).vertexObject);
    for (u32 i = 0; i < 4; ++i)
    {
        // Channel i + 1 writes red, green, blue or alpha alone.
        ASSERT_TRUE(seen.outlines[i].present && seen.skinnedOutlines[i].present) << "channel " << i + 1;
        EXPECT_EQ(seen.outlines[i].key.GetColorWriteMask(), 1u << i);
        EXPECT_EQ(seen.skinnedOutlines[i].key.GetColorWriteMask(), 1u << i);
        EXPECT_EQ(seen.outlines[i].key.vertexShader, BuiltIn(kShaderMeshOutlines).vertexObject);
        EXPECT_EQ(seen.skinnedOutlines[i].key.vertexShader,
                  BuiltIn(kShaderMeshOutlinesSkinning).vertexObject);
        EXPECT_EQ(seen.outlines[i].key.blendMode, 0u);
        EXPECT_EQ(seen.outlines[i].key.stateFlag, 1);
        // The mobile views exist where their shaders were loaded.
        EXPECT_EQ(seen.mobile[i].present, BuiltIn(kShaderLightmapView + i).vertexObject != nullptr);
    }
    EXPECT_TRUE(seen.materialStates[0][0]);
    EXPECT_FALSE(seen.materialStates[0][1]);
    EXPECT_TRUE(seen.materialStates[1][0]);
    EXPECT_TRUE(seen.materialStates[1][1]);
    Retire(mesh);
}

TEST_F(MeshPipelineStatesTest, StandaloneBuildMakesOnlyTheMaterialStates)
{
    StandaloneSwitchConfig config;
    config.standalone = true;
    // Attached before the renderer starts, so that it comes up with the standalone setting; the
    // assertion below confirms it did. `config` is declared first and therefore outlives the
    // object that was given its address.
    AttachedConfig attached(&config);
    MESH_START_RENDERER_OR_SKIP();
    ASSERT_TRUE(Renderer().GetRenderSettings().standaloneBuild);
    // No bones and no flags, which leaves the material just its plain and its shadow state.
    MeshTemplateRenderingData* mesh = MakeMesh({Material("MeshSolid", "ENV_MAP", 0, 255)}, 0);
    std::vector<RenderingPipelineStateBase*> held;
    OnRenderThread(
        [&]
        {
            mesh->CreatePipelineStates();
            held = HeldStates(*mesh);
        });
    // The plain and shadow states of the one material, nothing else.
    EXPECT_EQ(held.size(), 2u);
    EXPECT_NE(mesh->m_shaderPresets[0].m_materials[0].m_states[kMeshStatePlain], nullptr);
    EXPECT_EQ(mesh->m_wireframeState, nullptr);
    EXPECT_EQ(mesh->m_outlineStates[0], nullptr);
    EXPECT_EQ(mesh->m_collisionVisState, nullptr);
    Retire(mesh);
}

TEST_F(MeshPipelineStatesTest, NoStatesWithoutAVertexLayout)
{
    MESH_START_RENDERER_OR_SKIP();
    MeshTemplateRenderingData* withoutDeclaration = MakeMesh({Material("MeshSolid", "ENV_MAP", 0, 255)}, 0);
    MeshTemplateRenderingData* withoutStride = MakeMesh({Material("MeshSolid", "ENV_MAP", 0, 255)}, 0);
    // Only the description loses its stride. The device declaration was made from a complete one
    // in MakeMesh, so this mesh tests the stride alone.
    withoutStride->m_vertexDeclarationDesc.stride0 = 0;
    std::vector<RenderingPipelineStateBase*> held[2];
    OnRenderThread(
        [&]
        {
            // The opposite case: the description keeps its stride of 20 and the device declaration
            // is given up.
            ReleaseStateObject(withoutDeclaration->m_vertexDeclaration);
            withoutDeclaration->CreatePipelineStates();
            withoutStride->CreatePipelineStates();
            held[0] = HeldStates(*withoutDeclaration);
            held[1] = HeldStates(*withoutStride);
        });
    // Empty covers the shadow and debug states too, although their shaders are built in and do not
    // depend on the material.
    EXPECT_TRUE(held[0].empty());
    EXPECT_TRUE(held[1].empty());
    // Both meshes still hold the shaders selected in MakeMesh, so they are retired like any other.
    Retire(withoutDeclaration);
    Retire(withoutStride);
}

TEST_F(MeshPipelineStatesTest, RetiringAMeshDropsEveryReferenceItHolds)
{
    MESH_START_RENDERER_OR_SKIP();
    MeshTemplateRenderingData* mesh =
        MakeMesh({Material("MeshSolid", "ENV_MAP", kMeshMaterialSkinned | kMeshMaterialRefraction, 255),
                  Material("MeshSolid", "ENV_MAP", kMeshMaterialSkinned, 255)},
                 2);
    // The arrays are handed over to the mesh; the test does not free them.
    mesh->m_collisionIndices = new u16[3]{0, 1, 2};
    mesh->m_collisionIndexCount = 3;
    mesh->m_collisionVertices = new u8[36]();
    std::vector<RenderingPipelineStateBase*> held;
    u32 declarationCount = 0;
    RenderingTexture* texture = nullptr;
    // Copied out because the mesh gives up its own hold when retired, and the count is read after
    // that.
    VertexDeclarationBase* declaration = mesh->m_vertexDeclaration;
    OnRenderThread(
        [&]
        {
            // Made twice, as a device reset would: the first set is dropped.
            mesh->CreatePipelineStates();
            // A reference left over from the first set would show at the end as a count above 0.
            mesh->CreatePipelineStates();
            // A texture's render-side object, referenced as the loader's
            // add-reference job does.
            texture = Renderer().GetDevice().CreateBufferObject(4, d3d::kFormatA8R8G8B8, false);
            if (texture != nullptr)
            {
                // This reference is the one the mesh's binding gives up. The one from creation
                // stays with the test, which keeps the texture readable after the mesh is retired.
                texture->AddRef();
                MeshMaterialTexture binding;
                binding.renderTexture = texture;
                mesh->m_shaderPresets[0].m_materials[0].m_textures.Add(binding);
            }
            // These pointers add no references, so they do not disturb the counts checked later.
            // The mobile views and the second material's states may raise the number above 11 + 6,
            // which is why the check below is a lower bound.
            held = HeldStates(*mesh);
            declarationCount = declaration->GetRefCount();
        });
    ASSERT_NE(texture, nullptr);
    // Debug states, and plain, skinned, refraction (both) and shadow (both)
    // of the first material.
    ASSERT_GE(held.size(), 11u + 6u);
    // Read while the mesh still holds its reference; retiring must lower it by exactly one.
    const i32 textureCount = texture->GetRefCount();

    Retire(mesh);
    OnRenderThread(
        [&]
        {
            // No one else holds states of this layout: every one is unused
            // now (the cache deletes it at its next purge).
            for (const RenderingPipelineStateBase* state : held)
                EXPECT_EQ(state->GetRefCount(), 0u);
            // The states still hold the declaration until they go.
            EXPECT_EQ(declaration->GetRefCount(), declarationCount - 1);
            EXPECT_EQ(texture->GetRefCount(), textureCount - 1);
            // The test's own reference goes last, after the count has been read, since the object
            // may not survive it.
            texture->Release();
        });
}
} // namespace meshmaterialtest
