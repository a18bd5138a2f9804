// Drawing a shader preset in the scene passes, on the real renderer's device
// with a recorder: which materials each pass kind draws, with which state,
// winding, stencil-marking entry, world matrix and colours.
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/meshes/MeshDrawFixture.h"
#include "renderer/thread/RefractionQuality.h"

#include <gtest/gtest.h>

using namespace meshdrawtest;

namespace meshdrawpreset
{
using MeshDrawPreset = MeshDrawTest;

const Vector kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// Draws the cube's first preset with the context values the tests vary.
struct PresetDraw
{
    Matrix world = Matrix::ONE;
    Vector colour = kWhite;
    bool mirrored = false;
    u8 outlineState = 1;
    i32 outlineOverride = -1;
    i32 preset = 0;
    i32 skinningPreset = -1;
    const BonePaletteMatrix* bones = nullptr;
    u32 boneCount = 0;
    u32 kind = kMeshDrawAll;
    u32 passFlags = 0;
    const Dynarray<Vector>* colours = nullptr;

    void On(MeshTemplateRenderingData& mesh) const
    {
        mesh.DrawPreset(world, colour, mirrored, outlineState, outlineOverride, preset, skinningPreset, bones,
                        boneCount, kind, passFlags, 0.0f, 0.0f, colours);
    }
};

// Reads a material's colour at each draw, as the main thread may while the
// render thread draws (the entity's colour variation starts from it).
class MaterialColourAtDraw final : public DeviceDrawObserver
{
public:
    explicit MaterialColourAtDraw(const MeshMaterial& material) : m_material(material) {}
    void OnDraw(const DeviceDrawRecord& draw) override
    {
        (void)draw;
        Seen.push_back(m_material.GetDiffuseColor());
    }
    std::vector<Vector> Seen;

private:
    const MeshMaterial& m_material;
};

} // namespace meshdrawpreset

using namespace meshdrawpreset;

// Kind 1 draws the forward category, 2 the G-buffer one, 8 the solid one and
// 16 all three. A skinned material draws skinned when a palette is given and
// the skinning preset (if any) has no byte for it; a mirrored entity swaps
// the material's winding.
TEST_F(MeshDrawPreset, PassKindsCategoriesSkinningPresetsAndMirroringChooseEachDraw)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    MeshMaterial& material = AddMaterial(preset, kMeshMaterialSkinned);
    material.m_cullMode = 1;
    // Refraction has its own test: without its states forward draws are
    // plain.
    material.m_states[kMeshStateRefraction] = nullptr;
    material.m_states[kMeshStateRefractionSkinned] = nullptr;
    MeshSkinningPreset skinsAll;
    skinsAll.m_switches.Add(0);
    MeshSkinningPreset skinsNone;
    skinsNone.m_switches.Add(1);
    m_mesh->m_skinningPresets.Add(skinsAll);
    m_mesh->m_skinningPresets.Add(skinsNone);

    const u32 kinds[4] = {kMeshDrawForward, kMeshDrawGBuffer, kMeshDrawSolid, kMeshDrawAll};
    // Drawn by kind (row) for categories forward, G-buffer, solid.
    const bool drawn[4][3] = {
        {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    struct Skinning
    {
        const char* what;
        bool palette;
        i32 skinningPreset;
        bool skinned;
    };
    const Skinning skinnings[] = {
        {"no palette", false, 0, false},
        {"preset without a byte set", true, 0, true},
        {"preset excluding the material", true, 1, false},
        {"no preset", true, -1, true},
        {"preset index out of range", true, 5, true},
    };

    struct Outcome
    {
        std::string what;
        bool expectDrawn;
        u8 expectRole;
        u32 expectCull;
        std::vector<screentest::RecordedDraw> draws;
    };
    std::vector<Outcome> outcomes;
    OnRenderThread(
        [&]
        {
            for (u32 k = 0; k < 4; ++k)
                for (u32 category = 0; category < 3; ++category)
                    for (const Skinning& skinning : skinnings)
                        for (bool mirrored : {false, true})
                        {
                            material.m_flags = kMeshMaterialSkinned | category;
                            PresetDraw draw;
                            draw.kind = kinds[k];
                            draw.mirrored = mirrored;
                            draw.skinningPreset = skinning.skinningPreset;
                            draw.bones = skinning.palette ? IdentityPalette() : nullptr;
                            draw.boneCount = skinning.palette ? 2 : 0;
                            m_recorder.Clear();
                            draw.On(*m_mesh);
                            outcomes.push_back({"kind " + std::to_string(kinds[k]) + ", category " +
                                                    std::to_string(category) + ", " + skinning.what +
                                                    (mirrored ? ", mirrored" : ""),
                                                drawn[k][category], skinning.skinned ? kSkinned : kPlain,
                                                mirrored ? 2u : 1u, m_recorder.Draws});
                        }
        });

    ASSERT_EQ(outcomes.size(), 4u * 3u * std::size(skinnings) * 2u);
    for (const Outcome& outcome : outcomes)
    {
        SCOPED_TRACE(outcome.what);
        if (!outcome.expectDrawn)
        {
            EXPECT_TRUE(outcome.draws.empty());
            continue;
        }
        ASSERT_EQ(outcome.draws.size(), 1u);
        const DeviceDrawRecord& draw = outcome.draws[0].State;
        EXPECT_EQ(RoleOf(outcome.draws[0]), outcome.expectRole);
        EXPECT_EQ(draw.CullMode, outcome.expectCull);
        EXPECT_TRUE(draw.Indexed);
        EXPECT_EQ(draw.PrimitiveType, static_cast<u32>(d3d::kTriangleList));
        EXPECT_EQ(draw.VertexCount, 24u);
        EXPECT_EQ(draw.Start, 0u);
        EXPECT_EQ(draw.PrimitiveCount, 12u);
    }
}

// The skinning preset's byte for material 2 draws that material plain while
// the others stay skinned; a material without the skinned flag is plain, and
// a missing variant falls back to the other one.
TEST_F(MeshDrawPreset, ASkinningPresetByteAndMissingVariantsChooseThePlainOrSkinnedState)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    for (u32 i = 0; i < 4; ++i)
        AddMaterial(preset, kMeshMaterialCategoryGBuffer | (i == 3 ? 0 : kMeshMaterialSkinned), 3 * i, 3);
    MeshMaterial& noSkinnedVariant =
        AddMaterial(preset, kMeshMaterialCategoryGBuffer | kMeshMaterialSkinned, 0, 1);
    noSkinnedVariant.m_states[kMeshStateSkinned] = nullptr;
    MeshMaterial& onlySkinned = AddMaterial(preset, kMeshMaterialCategoryGBuffer, 1, 1);
    onlySkinned.m_states[kMeshStatePlain] = nullptr;
    MeshSkinningPreset skinning;
    for (u8 byte : {0, 0, 1})
        skinning.m_switches.Add(byte);
    m_mesh->m_skinningPresets.Add(skinning);

    OnRenderThread(
        [&]
        {
            PresetDraw draw;
            draw.kind = kMeshDrawGBuffer;
            draw.skinningPreset = 0;
            draw.bones = IdentityPalette();
            draw.boneCount = 2;
            draw.On(*m_mesh);
        });
    EXPECT_EQ(DrawnRoles(), (std::vector<u8>{kSkinned, kSkinned, kPlain, kPlain, kPlain, kSkinned}));
    ASSERT_EQ(m_recorder.Draws.size(), 6u);
    EXPECT_EQ(m_recorder.Draws[2].State.Start, 18u);
    EXPECT_EQ(m_recorder.Draws[2].State.PrimitiveCount, 3u);
}

// Materials without triangles, with the flag that keeps them out of the
// scene passes, without any state, or with an index range past the mesh's
// indices draw nothing; a preset index past the presets draws nothing.
TEST_F(MeshDrawPreset, MaterialsThatCannotDrawAreSkipped)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    AddMaterial(preset, kMeshMaterialCategoryGBuffer, 0, 0);
    AddMaterial(preset, kMeshMaterialCategoryGBuffer | kMeshMaterialNotInScenePasses);
    MeshMaterial& stateless = AddMaterial(preset, kMeshMaterialCategoryGBuffer);
    std::fill(std::begin(stateless.m_states), std::end(stateless.m_states), nullptr);
    AddMaterial(preset, kMeshMaterialCategoryGBuffer, 10, 3);
    AddMaterial(preset, kMeshMaterialCategoryGBuffer, 11, 1);

    OnRenderThread(
        [&]
        {
            PresetDraw draw;
            draw.On(*m_mesh);
            draw.preset = 1;
            draw.On(*m_mesh);
            draw.preset = -1;
            draw.On(*m_mesh);
        });
    ASSERT_EQ(m_recorder.Draws.size(), 1u);
    EXPECT_EQ(m_recorder.Draws[0].State.Start, 33u);
}

// Forward draws take the refraction variant only while the refraction
// quality level reaches the material's threshold (2) and the device has the
// target the scene is copied into.
TEST_F(MeshDrawPreset, TheRefractionVariantNeedsTheQualityLevelAndTheTarget)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    AddMaterial(preset, kMeshMaterialCategoryForward | kMeshMaterialRefraction | kMeshMaterialSkinned);
    bool hasTarget = false;
    std::vector<u8> roles;
    OnRenderThread(
        [&]
        {
            hasTarget =
                Renderer().GetDevice().GetTargetTexture(RenderingDeviceDirectXPC::kTargetExtra) != nullptr;
            const BoundingBox4 bounds = BoundingBox4::UNITCUBE3D;
            for (u32 level : {1u, 2u})
                for (bool skinned : {false, true})
                {
                    SetRefractionQualityLevel(level);
                    m_recorder.Clear();
                    m_mesh->DrawPreset(Matrix::ONE, kWhite, false, 1, -1, 0, -1,
                                       skinned ? IdentityPalette() : nullptr, skinned ? 2 : 0,
                                       kMeshDrawForward, 0, 0.0f, 0.0f, nullptr, &bounds);
                    for (u8 role : DrawnRoles())
                        roles.push_back(role);
                }
            SetRefractionQualityLevel(kDefaultRefractionQualityLevel);
        });
    ASSERT_TRUE(hasTarget) << "the renderer has no refraction target at the test's quality";
    EXPECT_EQ(roles, (std::vector<u8>{kPlain, kSkinned, kRefraction, kRefractionSkinned}));
}

// The stencil-marking entry is channel x 4 + depth read x 2 + depth write of
// the pipeline-state sets' table, with the stencil reference 255; the pass
// flag 0x800000 leaves the pass's own depth-stencil state.
TEST_F(MeshDrawPreset, TheStencilMarkingEntryFollowsOutlineChannelAndDepthSwitches)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    MeshMaterial& material = AddMaterial(preset, kMeshMaterialCategoryGBuffer);
    struct Case
    {
        const char* what;
        u8 outlineState;
        i32 outlineOverride;
        u8 outlineIndex;
        u32 depthRead;
        u32 depthWriteMode;
        bool blended;
        u32 entry;
    };
    const Case cases[] = {
        {"opaque, automatic writes", 1, -1, 0, 1, 0, false, 3},
        {"blended, automatic writes", 1, -1, 0, 1, 0, true, 2},
        {"writes off", 1, -1, 0, 1, 1, false, 2},
        {"writes on, blended", 1, -1, 0, 1, 2, true, 3},
        {"no depth read", 1, -1, 0, 0, 0, false, 1},
        {"the material's channel", 1, -1, 3, 1, 0, false, 15},
        {"the override's channel", 1, 2, 3, 1, 0, false, 11},
        {"override 0 clears the channel", 1, 0, 3, 1, 0, false, 3},
        {"outline state off", 0, 2, 3, 1, 0, false, 3},
        {"a channel past the table", 1, 9, 3, 1, 0, false, 3},
    };
    std::vector<const DepthStencilStateBase*> drawnWith;
    std::vector<u32> references;
    const DepthStencilStateBase* kept = nullptr;
    const DepthStencilStateBase* keptDrawnWith = nullptr;
    OnRenderThread(
        [&]
        {
            for (const Case& c : cases)
            {
                material.m_outlineIndex = c.outlineIndex;
                material.m_depthRead = c.depthRead;
                material.m_depthWriteMode = c.depthWriteMode;
                material.m_states[kMeshStatePlain] = m_states[c.blended ? kBlended : kPlain];
                m_recorder.Clear();
                PresetDraw draw;
                draw.outlineState = c.outlineState;
                draw.outlineOverride = c.outlineOverride;
                draw.On(*m_mesh);
                drawnWith.push_back(m_recorder.Draws.empty() ? nullptr
                                                             : m_recorder.Draws[0].State.DepthStencilState);
                references.push_back(m_recorder.Draws.empty() ? 0
                                                              : m_recorder.Draws[0].State.StencilReference);
            }
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            device.SelectDepthStencilState(0, 0);
            kept = device.GetCurrentDepthStencilState();
            m_recorder.Clear();
            PresetDraw draw;
            draw.passFlags = kMeshPassKeepDepthStencil;
            draw.On(*m_mesh);
            keptDrawnWith = m_recorder.Draws.empty() ? nullptr : m_recorder.Draws[0].State.DepthStencilState;
        });
    const PipelineStateSets& sets = Renderer().GetPipelineStateSets();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        ASSERT_NE(sets.GetStencilMarkingState(cases[i].entry), nullptr);
        EXPECT_EQ(drawnWith[i], sets.GetStencilMarkingState(cases[i].entry));
        EXPECT_EQ(references[i], 0xFFu);
    }
    EXPECT_EQ(keptDrawnWith, kept);
}

// A material attached to a bone is placed by that bone's palette entry and
// then the entity's matrix; the per-object block is uploaded only when the
// bone changes between materials, and a bone past the palette (or without
// one) leaves the entity's matrix. Both matrices turn as well as move, so
// the order of the two and the palette's transposed rows show.
TEST_F(MeshDrawPreset, BoneAttachedMaterialsArePlacedByTheirBone)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    const u8 bones[] = {kMeshMaterialNoBone, 1, 1, 7};
    for (u8 bone : bones)
        AddMaterial(preset, kMeshMaterialCategoryGBuffer).m_boneIndex = bone;
    Matrix world;
    world.LoadYRotation(90.0f);
    Matrix shift;
    shift.LoadTranslation(10.0f, 0.0f, 0.0f);
    world.Mul(shift, world);
    Matrix lift;
    lift.LoadZRotation(30.0f);
    Matrix raise;
    raise.LoadTranslation(0.0f, 2.0f, 0.0f);
    lift.Mul(raise, lift);
    const BonePaletteMatrix palette[2] = {PaletteOf(Matrix::ONE), PaletteOf(lift)};
    OnRenderThread(
        [&]
        {
            PresetDraw draw;
            draw.world = world;
            draw.bones = palette;
            draw.boneCount = 2;
            draw.On(*m_mesh);
        });
    ASSERT_EQ(m_recorder.Draws.size(), 4u);
    Matrix lifted;
    lifted.Mul(world, lift);
    const Matrix expected[4] = {world, lifted, lifted, world};
    u32 objectUploads = 0;
    for (const screentest::RecordedConstants& upload : m_recorder.Constants)
        objectUploads += !upload.PixelStage && upload.BlockClass == kShaderBlockPerObject ? 1 : 0;
    EXPECT_EQ(objectUploads, 3u);
    for (size_t i = 0; i < 4; ++i)
    {
        const screentest::RecordedConstants* object = ConstantsBefore(i, false, kShaderBlockPerObject);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Bytes.size(), 144u);
        EXPECT_TRUE(NearlyEqual(MatrixOf(*object), expected[i])) << "material " << i;
    }
}

// Vector 2 of the draw-call block is the material's colour, or for the
// colour-variation flag the entity's colour for that material, times the
// colour multiplier; the material keeps its own colour afterwards. Vector 1
// is the texture-coordinate transform, the pixel block the material's.
TEST_F(MeshDrawPreset, ColourVariationAndTheMultiplierTintEachDraw)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    AddMaterial(preset, kMeshMaterialCategoryGBuffer | kMeshMaterialColorVariation);
    AddMaterial(preset, kMeshMaterialCategoryGBuffer);
    AddMaterial(preset, kMeshMaterialCategoryGBuffer | kMeshMaterialColorVariation);
    MeshMaterial& varied = preset.m_materials[0];
    MeshMaterial& own = preset.m_materials[1];
    MeshMaterial& past = preset.m_materials[2];
    own.m_vertexConstants[2] = Vector(0.5f, 0.5f, 0.5f, 1.0f);
    past.m_vertexConstants[2] = Vector(0.25f, 0.75f, 1.0f, 1.0f);
    varied.m_pixelConstants[0] = 42;
    Dynarray<Vector> colours;
    colours.Add(Vector(1.0f, 0.0f, 0.5f, 1.0f));
    colours.Add(Vector(0.0f, 1.0f, 0.0f, 1.0f));
    OnRenderThread(
        [&]
        {
            PresetDraw draw;
            draw.colour = Vector(0.5f, 1.0f, 1.0f, 0.5f);
            draw.colours = &colours;
            draw.On(*m_mesh);
        });
    ASSERT_EQ(m_recorder.Draws.size(), 3u);
    const Vector expected[3] = {Vector(0.5f, 0.0f, 0.5f, 0.5f), Vector(0.25f, 0.5f, 0.5f, 0.5f),
                                Vector(0.125f, 0.75f, 1.0f, 0.5f)};
    for (size_t i = 0; i < 3; ++i)
    {
        const screentest::RecordedConstants* block = ConstantsBefore(i, false, kShaderBlockPerDrawCall);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->Bytes.size(), 48u);
        EXPECT_EQ(VectorOf(*block, 1), Vector(1.0f, 1.0f, 0.0f, 0.0f)) << i;
        EXPECT_EQ(VectorOf(*block, 2), expected[i]) << i;
        const screentest::RecordedConstants* pixels = ConstantsBefore(i, true, kShaderBlockPerDrawCall);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->Bytes.size(), 176u);
        EXPECT_EQ(pixels->Bytes[0], i == 0 ? 42 : 0);
    }
    EXPECT_EQ(varied.m_vertexConstants[2], kWhite);
    EXPECT_EQ(own.m_vertexConstants[2], Vector(0.5f, 0.5f, 0.5f, 1.0f));
}

// The tint of a draw goes to the device only: the material's colour, which
// the main thread reads for colour variation, never changes, not even while
// the draw is made.
TEST_F(MeshDrawPreset, TheMaterialsColourStaysItsOwnWhileItDraws)
{
    MeshShaderPreset& preset = AddPreset(*m_mesh, "Default");
    MeshMaterial& material = AddMaterial(preset, kMeshMaterialCategoryGBuffer | kMeshMaterialColorVariation);
    const Vector own(0.5f, 0.25f, 1.0f, 1.0f);
    material.m_vertexConstants[2] = own;
    Dynarray<Vector> colours;
    colours.Add(Vector(1.0f, 0.0f, 0.5f, 1.0f));
    MaterialColourAtDraw observer(material);
    OnRenderThread(
        [&]
        {
            RenderingDeviceDirectXPC& device = Renderer().GetDevice();
            device.SetDrawObserver(&observer);
            PresetDraw draw;
            draw.colour = Vector(0.5f, 1.0f, 1.0f, 0.5f);
            draw.On(*m_mesh);
            draw.colours = &colours;
            draw.On(*m_mesh);
            device.SetDrawObserver(&m_recorder);
        });
    EXPECT_EQ(observer.Seen, (std::vector<Vector>{own, own}));
    EXPECT_EQ(material.GetDiffuseColor(), own);
}

// The palette goes to the skinning registers only for meshes of 1 to 64
// bones whose palette covers them; others draw unskinned.
TEST_F(MeshDrawPreset, OnlyAPaletteCoveringAMeshOfAtMost64BonesSkinsIt)
{
    std::vector<BonePaletteMatrix> palette(65);
    for (size_t i = 0; i < palette.size(); ++i)
    {
        Matrix m;
        m.LoadTranslation(static_cast<float>(i), 1.0f, 2.0f);
        palette[i] = PaletteOf(m);
    }
    struct Case
    {
        u32 meshBones;
        u32 paletteBones;
        bool skinned;
    };
    const Case cases[] = {{64, 64, true}, {65, 65, false}, {2, 1, false}, {1, 3, true}, {0, 3, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.meshBones << " mesh bones, a palette of " << c.paletteBones);
        MeshTemplateRenderingData* mesh = NewMesh(CubeGeometry(), c.meshBones);
        AddMaterial(AddPreset(*mesh, "Default"), kMeshMaterialCategoryGBuffer | kMeshMaterialSkinned);
        Vector lastRow(0.0f, 0.0f, 0.0f, 0.0f);
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                const std::vector<float> cleared(64 * 12, 0.0f);
                device.SetSkinningMatrices(cleared.data(), 64);
                m_recorder.Clear();
                PresetDraw draw;
                draw.bones = palette.data();
                draw.boneCount = c.paletteBones;
                draw.On(*mesh);
                if (c.skinned)
                    std::memcpy(static_cast<void*>(&lastRow),
                                device.GetVertexRegister(66 + 3 * (c.meshBones - 1)), sizeof(lastRow));
            });
        EXPECT_EQ(DrawnRoles(), std::vector<u8>{c.skinned ? kSkinned : kPlain});
        if (c.skinned)
        {
            EXPECT_EQ(lastRow, palette[c.meshBones - 1].rows[0]);
        }
    }
}
