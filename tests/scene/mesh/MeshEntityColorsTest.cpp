/*
 * Checks which colours, flags and lightmap values a mesh entity hands to its rendering context,
 * and when it posts nothing at all. Most tests change the entity, call Sync and then read the
 * context; others count the posted tasks, expecting none for an unchanged colour or a mesh placed
 * without a context. Colours occur in several forms, linear, gamma, HDR with an intensity, and
 * hue, saturation and lightness, so each expected value depends on the form used at that point.
 */
#include "MeshEntityScene.h"

#include <cmath>

using namespace meshtest;

namespace
{
// Takes one linear channel to gamma space: 0.25 becomes about 0.53, while 0 and 1 stay as they
// are.
float Gamma(float channel)
{
    return std::pow(channel, 1.0f / 2.2f);
}

// Compares with a tolerance, as powers and colour conversions do not give exact floats. The label
// names the failing colour, since one test makes several of these calls.
void ExpectNear(const Vector& actual, const Vector& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-4f) << what;
}

MeshMaterial Material(u32 flags, const Vector& base, const Vector& second)
{
    MeshMaterial material;
    material.m_flags = flags;
    // The base colour is kept in slot 2 of the vertex constants. The second colour is not red,
    // green and blue but hue, saturation and lightness.
    material.m_vertexConstants[2] = base;
    material.m_randomColor = second;
    return material;
}

// One preset of three materials: a plain one, then two flagged for
// variation whose second colours (hue, saturation, lightness) are pure red
// and dark green.
MeshTemplateRenderingData* VariedMeshData()
{
    // Starts without presets, so the one added by hand is the only one and its three materials
    // give exactly three colours.
    MeshTemplateRenderingData* data = MakeMeshData({});
    MeshShaderPreset preset;
    preset.m_name = NameString("Default");
    // The plain material also has a second colour, pure red. If variation ever ignored the flag,
    // red would show up in the first entry.
    preset.m_materials.Add(Material(0, Vector(0.2f, 0.4f, 0.6f, 1.0f), Vector(0.0f, 1.0f, 0.5f, 1.0f)));
    // The extra bit 0x1 makes sure that the variation flag is tested as a bit and not by comparing
    // the whole value. The alpha of 0.5 is there to show what happens to alpha.
    preset.m_materials.Add(Material(kMeshMaterialColorVariation | 0x1, Vector(0.5f, 0.25f, 0.125f, 0.5f),
                                    Vector(0.0f, 1.0f, 0.5f, 1.0f)));
    // Hue 1/3 is green. With full saturation and lightness 0.25 the strongest channel is 2 x 0.25
    // = 0.5 and the others are 0, which gives (0, 0.5, 0).
    preset.m_materials.Add(Material(kMeshMaterialColorVariation, Vector(0.3f, 0.6f, 0.9f, 1.0f),
                                    Vector(1.0f / 3.0f, 1.0f, 0.25f, 1.0f)));
    data->m_shaderPresets.Add(preset);
    return data;
}

using MeshColors = MeshScene;
} // namespace

// "Random id" 0 keeps each flagged colour (in gamma space); 0x7FFF takes the
// second colour fully for hue, saturation and lightness. Alpha is carried
// and plain materials keep their base colour.
TEST_F(MeshColors, VariationAtTheExtremesOfTheRandomId)
{
    MeshTemplate* meshTemplate = MakeTemplate(VariedMeshData());
    MeshEntity* low = Place(meshTemplate);
    MeshEntity* high = Place(meshTemplate);
    // The ids have to be set before RefreshMaterialColors, which works out the colours. 32767 is
    // 0x7FFF, the top of the range.
    ASSERT_TRUE(low->SetPropertyFromString("Random id", "0"));
    ASSERT_TRUE(high->SetPropertyFromString("Random id", "32767"));
    low->RefreshMaterialColors();
    high->RefreshMaterialColors();
    Sync();

    const Dynarray<Vector>& lowColours = ContextOf(low)->GetMaterialColors();
    const Dynarray<Vector>& highColours = ContextOf(high)->GetMaterialColors();
    ASSERT_EQ(lowColours.Size(), 3);
    ASSERT_EQ(highColours.Size(), 3);
    // Unflagged materials stay in linear form, unlike the flagged ones below, which are expected
    // in gamma space.
    ExpectNear(lowColours[0], Vector(0.2f, 0.4f, 0.6f, 1.0f), "plain, low");
    ExpectNear(highColours[0], Vector(0.2f, 0.4f, 0.6f, 1.0f), "plain, high");
    ExpectNear(lowColours[1], Vector(Gamma(0.5f), Gamma(0.25f), Gamma(0.125f), Gamma(0.5f)), "first, low");
    ExpectNear(lowColours[2], Vector(Gamma(0.3f), Gamma(0.6f), Gamma(0.9f), 1.0f), "second, low");
    // The second colour appears as converted, with no gamma step: green is 0.5 and not Gamma(0.5).
    // Alpha still comes from the base colour and does get the gamma step, so 0.5 becomes about
    // 0.73.
    ExpectNear(highColours[1], Vector(1.0f, 0.0f, 0.0f, Gamma(0.5f)), "first, high");
    ExpectNear(highColours[2], Vector(0.0f, 0.5f, 0.0f, 1.0f), "second, high");
}

TEST_F(MeshColors, WithoutFlaggedMaterialsNoColoursArePosted)
{
    MeshEntity* mesh = Place(MakeTemplate(VariedMeshData()));
    mesh->RefreshMaterialColors();
    Sync();
    // Makes sure that colours were there before the flags are cleared, so the empty list at the
    // end must have replaced them.
    ASSERT_EQ(ContextOf(mesh)->GetMaterialColors().Size(), 3);

    // Edits the mesh data that the entity is already using, so a second refresh is enough to pick
    // up the change.
    MeshTemplateRenderingData* data = mesh->GetMeshTemplate()->GetCurrentMeshData();
    for (MeshMaterial& material : data->m_shaderPresets[0].m_materials)
        material.m_flags = 0;
    mesh->RefreshMaterialColors();
    Sync();
    EXPECT_TRUE(ContextOf(mesh)->GetMaterialColors().IsEmpty());

    MeshEntity* hidden = Place(mesh->GetMeshTemplate(), Vector(0.0f, 0.0f, 0.0f, 1.0f),
                               ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
    EXPECT_EQ(TasksPostedBy([&] { hidden->RefreshMaterialColors(); }), 0u);
}

TEST_F(MeshColors, AnUnchangedLocalColorPostsNothing)
{
    MeshEntity* mesh = Place(MakeTemplate(MakeMeshData({"Default"})));
    // White with intensity 1 is what a new mesh starts with, so setting it again changes nothing
    // and must post nothing.
    EXPECT_EQ(
        TasksPostedBy([&] { ASSERT_TRUE(mesh->SetPropertyFromString("Local color", "255 255 255 255 1")); }),
        0u);
    EXPECT_EQ(
        TasksPostedBy([&] { ASSERT_TRUE(mesh->SetPropertyFromString("Local color", "255 0 0 255 2")); }), 1u);
    EXPECT_EQ(mesh->GetColor(), HDRColor(255, 0, 0, 255, 2.0f));
    Vector linear;
    HDRColor(255, 0, 0, 255, 2.0f).ToLinearVector(linear);
    EXPECT_EQ(ContextOf(mesh)->GetColorMultiplier(), linear);
    EXPECT_EQ(TasksPostedBy([&] { mesh->SetLocalColorProperty(HDRColor(255, 0, 0, 255, 2.0f)); }), 0u);
    // Any one field differing counts: the intensity alone.
    EXPECT_EQ(TasksPostedBy([&] { mesh->SetLocalColorProperty(HDRColor(255, 0, 0, 255, 2.5f)); }), 1u);
}

TEST_F(MeshColors, SetLocalColorStoresTheHDRFormAndPostsTheGivenColour)
{
    MeshEntity* mesh = Place(MakeTemplate(MakeMeshData({"Default"})));
    mesh->SetLocalColor(Vector(2.0f, 1.0f, 0.5f, 0.5f));
    // The largest channel, 2.0, becomes the intensity and the others are divided by it: 1, 0.5 and
    // 0.25 turn into 255, 127 and 63, with fractions cut off. Alpha is not divided, so 0.5 gives
    // 127.
    EXPECT_EQ(mesh->GetLocalColor(), HDRColor(255, 127, 63, 127, 2.0f));
    Sync();
    // The context gets the floats exactly as passed in, without the rounding of the stored form.
    EXPECT_EQ(ContextOf(mesh)->GetColorMultiplier(), Vector(2.0f, 1.0f, 0.5f, 0.5f));

    // The context is created with the colour in linear form.
    mesh->RecreateRenderingContext(false);
    Vector linear;
    mesh->GetLocalColor().ToLinearVector(linear);
    EXPECT_EQ(ContextOf(mesh)->GetLinearLocalColor(), linear);
}

// The first three switches set or clear the renderer's G-buffer 0x40,
// forward 0x20 and solid non-deferred 0x80; the fourth only ever sets 0x200.
TEST_F(MeshColors, RenderFlagsFollowTheMeshSwitches)
{
    struct Case
    {
        u8 gbuffer, forward, solid, outline;
        u32 before;
        u32 expected;
    };
    // The last two cases start with flags already set. From 0x2E0 | 0x4 with all switches off,
    // 0x40, 0x20 and 0x80 are cleared while 0x200 and the unrelated 0x4 survive. From 0xC0 with
    // only forward on, both old bits go and 0x20 remains.
    const Case cases[] = {
        {0, 0, 0, 0, 0x0, 0x0},
        {1, 0, 0, 0, 0x0, 0x40},
        {0, 1, 0, 0, 0x0, 0x20},
        {0, 0, 1, 0, 0x0, 0x80},
        {0, 0, 0, 1, 0x0, 0x200},
        {1, 1, 1, 1, 0x0, 0x2E0},
        {0, 0, 0, 0, 0x2E0 | 0x4, 0x200 | 0x4},
        {0, 1, 0, 0, 0xC0, 0x20},
    };
    for (const Case& c : cases)
    {
        MeshTemplateRenderingData* data = MakeMeshData({"Default"});
        data->m_drawnInGBufferPass = c.gbuffer;
        data->m_drawnInForwardPass = c.forward;
        data->m_drawnInSolidNonDeferredPass = c.solid;
        data->m_hasOutlines = c.outline;
        MeshEntity* mesh = Place(MakeTemplate(data), Vector(0.0f, 0.0f, 0.0f, 1.0f),
                                 ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
        // Set after placing, so the starting flags are exactly these when RecreateRenderingContext
        // applies the switches.
        mesh->SetEnforcedRenderingFlags(c.before);
        mesh->RecreateRenderingContext(true);
        EXPECT_EQ(mesh->GetEnforcedRenderingFlags(), c.expected)
            << int(c.gbuffer) << int(c.forward) << int(c.solid) << int(c.outline) << " from " << c.before;
    }
}

TEST_F(MeshColors, OutlineIndexAndTheOutlineSwitch)
{
    MeshTemplateRenderingData* outlined = MakeMeshData({"Default"});
    outlined->m_hasOutlines = 1;
    MeshEntity* withSwitch = Place(MakeTemplate(outlined));
    MeshEntity* without = Place(MakeTemplate(MakeMeshData({"Default"})));

    without->SetEntityOutlineIndex(3);
    EXPECT_EQ(without->GetEnforcedRenderingFlags() & kMeshRenderFlagOutline, kMeshRenderFlagOutline);
    Sync();
    EXPECT_EQ(ContextOf(without)->GetOutlineIndex(), 3);
    // An index of -1 means no outline. The flag goes away here because the mesh data does not ask
    // for outlines itself.
    without->SetEntityOutlineIndex(-1);
    EXPECT_EQ(without->GetEnforcedRenderingFlags() & kMeshRenderFlagOutline, 0u);

    // Same call, but this mesh data has its own outline switch on, so the flag must stay even
    // though the index is -1.
    withSwitch->SetEntityOutlineIndex(-1);
    EXPECT_EQ(withSwitch->GetEnforcedRenderingFlags() & kMeshRenderFlagOutline, kMeshRenderFlagOutline);
    Sync();
    EXPECT_EQ(ContextOf(withSwitch)->GetOutlineIndex(), -1);
}

TEST_F(MeshColors, ContextPostsWithAndWithoutAContext)
{
    MeshTemplate* meshTemplate = MakeTemplate(MakeMeshData({"Default"}));
    // Has to be enabled before placing, as the check below expects the new context to have the
    // shadow already.
    meshTemplate->GetFakeShadow().m_enabled = true;
    MeshEntity* mesh = Place(meshTemplate);
    Sync();
    // The context points at the template's own shadow settings and holds no copy, so the template
    // has to outlive it.
    EXPECT_EQ(ContextOf(mesh)->GetFakeShadow(), &meshTemplate->GetFakeShadow());
    EXPECT_EQ(ContextOf(mesh)->GetMeshData(), meshTemplate->GetCurrentMeshData());

    mesh->SetFakeShadowStrength(0.25f);
    // The outline state is 1 from the start, so setting it to 0 afterwards is a change that can be
    // seen.
    EXPECT_EQ(ContextOf(mesh)->GetOutlineState(), 1);
    mesh->SetEntityOutlineState(0);
    LightmapMapping mapping;
    mapping.m_uvMulAdd = Vector(0.5f, 0.5f, 0.125f, 0.25f);
    mapping.m_lightmapId = 3;
    mesh->SetLightmapMapping(mapping);
    Sync();
    EXPECT_EQ(ContextOf(mesh)->GetFakeShadowStrength(), 0.25f);
    EXPECT_EQ(ContextOf(mesh)->GetOutlineState(), 0);
    EXPECT_EQ(ContextOf(mesh)->GetLightmapUVMulAdd(), mapping.m_uvMulAdd);
    EXPECT_EQ(ContextOf(mesh)->GetLightmapId(), 3u);
    EXPECT_EQ(mesh->GetLightmapMapping().m_lightmapId, 3u);

    // Only a mesh placed after this is checked: with the shadow disabled its context gets a null
    // pointer.
    meshTemplate->GetFakeShadow().m_enabled = false;
    MeshEntity* plain = Place(meshTemplate);
    Sync();
    EXPECT_EQ(ContextOf(plain)->GetFakeShadow(), nullptr);

    MeshEntity* hidden =
        Place(meshTemplate, Vector(0.0f, 0.0f, 0.0f, 1.0f), ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
    // Without a context there is nothing to post to, so all five setters have to cope with that
    // and stay silent.
    EXPECT_EQ(TasksPostedBy(
                  [&]
                  {
                      hidden->SetFakeShadowStrength(0.5f);
                      hidden->SetEntityOutlineState(1);
                      hidden->SetEntityOutlineIndex(1);
                      hidden->SetLightmapMapping(mapping);
                      hidden->SetLocalColor(Vector(0.5f, 0.5f, 0.5f, 1.0f));
                  }),
              0u);
}

TEST_F(MeshColors, ANewMeshIsInNoLightmap)
{
    MeshEntity* mesh = Place(MakeTemplate(MakeMeshData({"Default"})));
    // A factor of 1 and an offset of 0 leave the coordinates unchanged, and an id with all bits
    // set stands for no lightmap. The colour starts as white at intensity 1.
    EXPECT_EQ(mesh->GetLightmapMapping().m_uvMulAdd, Vector(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(mesh->GetLightmapMapping().m_lightmapId, 0xFFFFFFFFu);
    EXPECT_EQ(mesh->GetLocalColor(), HDRColor(255, 255, 255, 255, 1.0f));
}
