/*
 * Checks how a preset name becomes an index into the lists of the mesh data, and how that index
 * reaches the rendering context. The mesh keeps the requested name apart from the index in force,
 * so a failed lookup or a temporary preset does not lose the name. The mesh shows a change at
 * once, while its context is read after Sync. The forced shader preset is static state shared by
 * the meshes: it also applies to those created later, until it is returned or the scene changes.
 */
#include "MeshEntityScene.h"

#include "scene/templates/MeshTemplateAnimationDefinition.h"

#include <functional>

using namespace meshtest;

namespace
{
// Plain strings let a whole list be compared in one expectation, order included.
std::vector<std::string> Texts(const DynarraySafe<NameString>& names)
{
    std::vector<std::string> texts;
    for (const NameString& name : names)
        texts.push_back(name.c_str());
    return texts;
}

using MeshPresets = MeshScene;
} // namespace

TEST_F(MeshPresets, WithoutMeshDataEveryLookupFailsAndTheIndexStaysZero)
{
    // A template without mesh data still gives an entity, so the preset calls have to work with no
    // list to search.
    MeshEntity* mesh = Place(MakeTemplate(nullptr));
    ASSERT_NE(mesh, nullptr);
    mesh->SetShaderPreset(NameString("Snow"));
    mesh->TemporarySetShaderPreset("Snow", 0);
    mesh->ApplyShaderPreset(-1);
    EXPECT_EQ(mesh->GetShaderPresetIndex(), 0);
    // The name is kept although nothing could be found for it.
    EXPECT_EQ(mesh->GetShaderPresetName(), NameString("Snow"));
    EXPECT_FALSE(mesh->HasShaderPreset(NameString("Snow")));
    EXPECT_EQ(mesh->SetCustomTemporaryShaderPreset("Snow"), -1);
    EXPECT_EQ(mesh->GetCustomShaderPresetIndex(), MeshEntity::kNoCustomShaderPreset);
    mesh->SetSkinningPreset(NameString("Rig"));
    // A skinning preset that is not found reads as -1, whereas the shader index stays at a usable
    // 0.
    EXPECT_EQ(mesh->GetSkinningPresetIndex(), -1);

    DynarraySafe<NameString> choices;
    mesh->GetPropertyValueChoices("Shader preset", choices);
    EXPECT_TRUE(choices.IsEmpty());
}

// Names missing from the mesh data fall back to "Default", then to 0; text
// lookups ignore case, interned lookups do not.
TEST_F(MeshPresets, ShaderPresetFallbacks)
{
    struct Case
    {
        const char* what;
        bool hasDefault;
        // A callable lets each row choose its entry point, since the entry points differ in how
        // they compare names.
        std::function<void(MeshEntity&)> apply;
        u8 expected;
    };
    // With a default, Base is 0, Default is 1 and Snow is 2. "snow" through SetShaderPreset is an
    // interned lookup, misses and gives 1; "SNOW" through TemporarySetShaderPreset is a text
    // lookup and gives 2.
    const std::vector<Case> cases = {
        {"property, known", true, [](MeshEntity& m) { m.SetShaderPreset(NameString("Snow")); }, 2},
        {"property, unknown", true, [](MeshEntity& m) { m.SetShaderPreset(NameString("Mud")); }, 1},
        {"property, other case", true, [](MeshEntity& m) { m.SetShaderPreset(NameString("snow")); }, 1},
        {"property, no default", false, [](MeshEntity& m) { m.SetShaderPreset(NameString("Mud")); }, 0},
        {"temporary, other case", true, [](MeshEntity& m) { m.TemporarySetShaderPreset("SNOW", 0); }, 2},
        {"temporary, unknown", true, [](MeshEntity& m) { m.TemporarySetShaderPreset("Mud", 0); }, 1},
        {"temporary, null", true, [](MeshEntity& m) { m.TemporarySetShaderPreset(nullptr, 0); }, 1},
        {"by name, known", true, [](MeshEntity& m) { m.ApplyShaderPresetByName(NameString("Snow"), 0); }, 2},
        {"by name, other case", true, [](MeshEntity& m) { m.ApplyShaderPresetByName(NameString("SNOW"), 0); },
         1},
        {"index -1", true, [](MeshEntity& m) { m.ApplyShaderPreset(-1); }, 1},
        {"index -1, no default", false, [](MeshEntity& m) { m.ApplyShaderPreset(-1); }, 0},
    };
    // "Default" stands at 1 and not at 0, so falling back to it can be told from falling back to
    // the first preset.
    MeshTemplate* withDefault = MakeTemplate(MakeMeshData({"Base", "Default", "Snow"}));
    MeshTemplate* withoutDefault = MakeTemplate(MakeMeshData({"Base", "Rust", "Snow"}));
    for (const Case& c : cases)
    {
        MeshEntity* mesh = Place(c.hasDefault ? withDefault : withoutDefault);
        ASSERT_NE(mesh, nullptr);
        // Beginning at 2 means that a row expecting 0 or 1 passes only if the call moved the
        // index.
        mesh->ApplyShaderPreset(2);
        c.apply(*mesh);
        EXPECT_EQ(mesh->GetShaderPresetIndex(), c.expected) << c.what;
        // The index in force reaches the rendering context.
        Sync();
        // Read only after Sync, because the mesh hands the index over as a posted task.
        EXPECT_EQ(ContextOf(mesh)->GetShaderPreset(), c.expected) << c.what;
    }
}

TEST_F(MeshPresets, ShaderPresetPropertyRunsTheSetter)
{
    MeshEntity* mesh = Place(MakeTemplate(MakeMeshData({"Base", "Default", "Snow"})));
    // Setting the property from text has to resolve the index too, not merely store the name.
    ASSERT_TRUE(mesh->SetPropertyFromString("Shader preset", "Snow"));
    EXPECT_EQ(mesh->GetShaderPresetIndex(), 2);
    EXPECT_EQ(mesh->GetShaderPresetName(), NameString("Snow"));
}

TEST_F(MeshPresets, ACustomPresetWinsOnlyWithFlagBitZero)
{
    MeshEntity* mesh = Place(MakeTemplate(MakeMeshData({"Base", "Default", "Snow"})));
    // Found by text, so the lower-case name matches "Snow" at index 2.
    EXPECT_EQ(mesh->SetCustomTemporaryShaderPreset("snow"), 2);
    EXPECT_EQ(mesh->GetCustomShaderPresetIndex(), 2);

    // Bit 0 of the second argument lets the custom preset win: Base is asked for, but 2 is
    // applied.
    mesh->TemporarySetShaderPreset("Base", 1);
    EXPECT_EQ(mesh->GetShaderPresetIndex(), 2);
    // Without the bit Base is applied, yet the custom preset stays remembered, as the next call
    // with the bit shows.
    mesh->TemporarySetShaderPreset("Base", 0);
    EXPECT_EQ(mesh->GetShaderPresetIndex(), 0);
    mesh->ApplyShaderPresetByName(NameString("Base"), 1);
    EXPECT_EQ(mesh->GetShaderPresetIndex(), 2);

    // An unknown custom name forgets the custom preset.
    EXPECT_EQ(mesh->SetCustomTemporaryShaderPreset("Mud"), -1);
    EXPECT_EQ(mesh->GetCustomShaderPresetIndex(), MeshEntity::kNoCustomShaderPreset);
    // The bit is set, but with no custom preset left the requested Base is applied.
    mesh->TemporarySetShaderPreset("Base", 1);
    EXPECT_EQ(mesh->GetShaderPresetIndex(), 0);
}

TEST_F(MeshPresets, ForcingAPresetOnAllMeshes)
{
    MeshTemplate* snowy = MakeTemplate(MakeMeshData({"Base", "Default", "Snow"}), "Snowy");
    MeshTemplate* plain = MakeTemplate(MakeMeshData({"Base", "Default"}), "Plain");
    MeshEntity* a = Place(snowy);
    MeshEntity* b = Place(plain);
    MeshEntity* custom = Place(snowy);
    // The three get "Base" at 0 as their own preset, which differs from the forced Snow at 2 and
    // from the fallback at 1, so each outcome below has its own index.
    a->SetShaderPreset(NameString("Base"));
    b->SetShaderPreset(NameString("Base"));
    custom->SetShaderPreset(NameString("Base"));
    custom->SetCustomTemporaryShaderPreset("Default");

    // The call for all meshes skips a mesh that lacks the name, while the call for a single mesh
    // falls back to "Default". The flag has bit 0 set, which protects the custom preset.
    MeshEntity::TemporarySetShaderPresetForAllMeshes("Snow", 1);
    EXPECT_EQ(MeshEntity::GetForcedShaderPreset(), NameString("Snow"));
    EXPECT_EQ(a->GetShaderPresetIndex(), 2);
    EXPECT_EQ(b->GetShaderPresetIndex(), 0) << "a mesh without the preset is left as it is";
    EXPECT_EQ(custom->GetShaderPresetIndex(), 1) << "a custom preset with flag bit 0 wins";
    // The same name asked of that one mesh falls back to "Default".
    b->TemporarySetShaderPreset("Snow", 0);
    EXPECT_EQ(b->GetShaderPresetIndex(), 1);

    // Meshes made while forced take the forced preset, or "Default".
    MeshEntity* later = Place(snowy);
    // The same template as b with a different result: b existed when the forcing began and was
    // skipped, this one is created under it and falls back.
    MeshEntity* laterPlain = Place(plain);
    EXPECT_EQ(later->GetShaderPresetIndex(), 2);
    EXPECT_EQ(laterPlain->GetShaderPresetIndex(), 1);

    // Each returns to its own "Shader preset" (none: "Default").
    MeshEntity::ReturnAllMeshesToDefaultShaderPreset();
    EXPECT_TRUE(MeshEntity::GetForcedShaderPreset().IsEmpty());
    // The forced preset never replaced the mesh's own name, so "Base" is still there to return to.
    EXPECT_EQ(a->GetShaderPresetIndex(), 0);
    EXPECT_EQ(b->GetShaderPresetIndex(), 0);
    EXPECT_EQ(later->GetShaderPresetIndex(), 1);
    // A new mesh without a preset name begins at 0. It differs from the returned mesh above, which
    // went through the fallback to "Default" at 1.
    EXPECT_EQ(Place(snowy)->GetShaderPresetIndex(), 0) << "nothing forced any more";
}

// The forced name is static and would otherwise carry over into the next scene. It is set a second
// time because NewScene has already cleared it, so CloseScene is tested on its own.
TEST_F(MeshPresets, ANewSceneEndsTheForcing)
{
    MeshEntity::TemporarySetShaderPresetForAllMeshes("Snow", 0);
    Manager.NewScene();
    EXPECT_TRUE(MeshEntity::GetForcedShaderPreset().IsEmpty());
    MeshEntity::TemporarySetShaderPresetForAllMeshes("Snow", 0);
    Manager.CloseScene();
    EXPECT_TRUE(MeshEntity::GetForcedShaderPreset().IsEmpty());
}

TEST_F(MeshPresets, SkinningPresetIsFoundByInternedNameAndOnlyAFoundIndexIsPosted)
{
    // The second list holds the skinning presets; "Cloth" is at index 1.
    MeshEntity* mesh = Place(MakeTemplate(MakeMeshData({"Base"}, {"Rig", "Cloth"})));
    mesh->SetSkinningPreset(NameString("Cloth"));
    EXPECT_EQ(mesh->GetSkinningPresetIndex(), 1);
    Sync();
    EXPECT_EQ(ContextOf(mesh)->GetSkinningPreset(), 1);

    mesh->SetSkinningPreset(NameString("cloth"));
    EXPECT_EQ(mesh->GetSkinningPresetIndex(), -1);
    EXPECT_EQ(mesh->GetSkinningPresetName(), NameString("cloth"));
    Sync();
    // The mesh now says -1 but the context still has 1, because an index that was not found is
    // never sent.
    EXPECT_EQ(ContextOf(mesh)->GetSkinningPreset(), 1);
}

TEST_F(MeshPresets, PropertyChoices)
{
    MeshTemplate* meshTemplate = MakeTemplate(MakeMeshData({"Base", "Default", "Snow"}));
    MeshTemplateAnimationPresetNode node;
    node.m_name = NameString("Injured");
    // Add stores a copy, so the same node can be renamed and added again.
    meshTemplate->GetPresetTree().m_nodes.Add(node);
    node.m_name = NameString("Tired");
    meshTemplate->GetPresetTree().m_nodes.Add(node);
    MeshEntity* mesh = Place(meshTemplate);

    DynarraySafe<NameString> choices;
    mesh->GetPropertyValueChoices("Shader preset", choices);
    EXPECT_EQ(Texts(choices), (std::vector<std::string>{"Base", "Default", "Snow"}));
    // Emptied so that the next comparison sees the answer of one call only.
    choices.SetSize(0);
    mesh->GetPropertyValueChoices("Animation preset", choices);
    // "Default" is offered first although the tree has no node of that name.
    EXPECT_EQ(Texts(choices), (std::vector<std::string>{"Default", "Injured", "Tired"}));
    choices.SetSize(0);
    mesh->GetPropertyValueChoices("Mount to bone", choices);
    EXPECT_TRUE(choices.IsEmpty()) << "the entity's own answer: no mesh parent";
}
