#include "game/flow/ClosestPointOnSegment.h"
#include "game/flow/ShaderPresetRecursive.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/mesh/MeshEntityScene.h"

#include <gtest/gtest.h>

// The segment's nearest point and switching a tree of entities to a shader
// preset.
namespace projectionutilitiestest
{
TEST(ClosestPointOnSegment, GivesThePointAndTheUnclampedParameter)
{
    struct Case
    {
        const char* what;
        Vector point;
        bool clamp;
        float t;
        Vector expected;
    };
    // The segment from (1, 0, 0) to (5, 0, 4); w of the ends 1 and 3.
    const Vector a(1.0f, 0.0f, 0.0f, 1.0f);
    const Vector b(5.0f, 0.0f, 4.0f, 3.0f);
    const Case cases[] = {
        {"the middle, from the side", Vector(1.0f, 7.0f, 4.0f, 9.0f), true, 0.5f,
         Vector(3.0f, 0.0f, 2.0f, 2.0f)},
        {"the start", Vector(0.0f, 0.0f, 1.0f, 1.0f), false, 0.0f, a},
        {"beyond the end, clamped", Vector(9.0f, 0.0f, 8.0f, 1.0f), true, 2.0f, b},
        {"beyond the end, on the line", Vector(9.0f, 0.0f, 8.0f, 1.0f), false, 2.0f,
         Vector(9.0f, 0.0f, 8.0f, 5.0f)},
        {"before the start, clamped", Vector(-3.0f, 0.0f, -4.0f, 1.0f), true, -1.0f, a},
        {"before the start, on the line", Vector(-3.0f, 0.0f, -4.0f, 1.0f), false, -1.0f,
         Vector(-3.0f, 0.0f, -4.0f, -1.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float t = -99.0f;
        const Vector point = GetClosestPointOnSegment(c.point, a, b, c.clamp, &t);
        EXPECT_FLOAT_EQ(t, c.t);
        EXPECT_FLOAT_EQ(point.x, c.expected.x);
        EXPECT_FLOAT_EQ(point.y, c.expected.y);
        EXPECT_FLOAT_EQ(point.z, c.expected.z);
        EXPECT_FLOAT_EQ(point.w, c.expected.w);
        // The parameter is optional.
        EXPECT_EQ(GetClosestPointOnSegment(c.point, a, b, c.clamp), point);
    }
}

TEST(ClosestPointOnSegment, ASegmentOfNoLengthGivesItsStart)
{
    const Vector a(2.0f, 3.0f, 4.0f, 1.0f);
    for (bool clamp : {false, true})
    {
        float t = -99.0f;
        EXPECT_EQ(GetClosestPointOnSegment(Vector(9.0f, 9.0f, 9.0f, 1.0f), a, a, clamp, &t), a);
        EXPECT_EQ(t, 0.0f);
    }
}

// A free template type id that derives from the mesh type for one test.
class DerivedMeshType
{
public:
    static constexpr u32 kId = kTemplateTypeCount - 7;
    DerivedMeshType() : m_saved(GetTemplateTypeTable()[kId])
    {
        GetTemplateTypeTable()[kId].m_parent = ENTITY_MESH;
    }
    ~DerivedMeshType() { GetTemplateTypeTable()[kId] = m_saved; }
    DerivedMeshType(const DerivedMeshType&) = delete;
    DerivedMeshType& operator=(const DerivedMeshType&) = delete;

private:
    TemplateTypeEntry m_saved;
};

class ShaderPresetTree : public meshtest::MeshScene
{
protected:
    meshtest::NamedMeshTemplate* Typed(const std::initializer_list<const char*>& presets, u32 type)
    {
        MeshTemplate* made = MakeTemplate(meshtest::MakeMeshData(presets));
        made->SetTypeId(type);
        return static_cast<meshtest::NamedMeshTemplate*>(made);
    }
    MeshEntity* Child(MeshTemplate* meshTemplate, Entity* parent)
    {
        MeshEntity* mesh = Place(meshTemplate);
        mesh->SetParent(parent);
        return mesh;
    }

    DerivedMeshType Derived;
};

TEST_F(ShaderPresetTree, EveryMeshAtEveryDepthSwitchesAndOtherKindsAreLeftAsTheyAre)
{
    // root (not of the mesh type) -> plain mesh, group (not of the mesh
    // type) -> derived mesh -> mesh without the preset; the group's mesh
    // has a custom preset of its own, which does not stand in.
    MeshEntity* root = Place(Typed({"Base", "Default", "Ghost"}, ENTITY_FLAG));
    MeshEntity* plain = Child(Typed({"Base", "Default", "Ghost"}, ENTITY_MESH), root);
    MeshEntity* group = Child(Typed({"Base", "Default", "Ghost"}, ENTITY_NULL), root);
    MeshEntity* derived = Child(Typed({"Default", "Rust", "Ghost"}, DerivedMeshType::kId), group);
    MeshEntity* lacking = Child(Typed({"Base", "Rust", "Default"}, ENTITY_MESH), derived);
    ASSERT_EQ(derived->SetCustomTemporaryShaderPreset("Rust"), 1);
    for (MeshEntity* mesh : {root, plain, group, derived, lacking})
        mesh->ApplyShaderPreset(0);

    SetShaderPresetRecursive(root, NameString("Ghost"));
    EXPECT_EQ(plain->GetShaderPresetIndex(), 2);
    EXPECT_EQ(plain->GetShaderPresetName(), NameString("Ghost"));
    EXPECT_EQ(derived->GetShaderPresetIndex(), 2);
    EXPECT_EQ(derived->GetShaderPresetName(), NameString("Ghost"));
    EXPECT_EQ(lacking->GetShaderPresetIndex(), 2) << "its Default";
    EXPECT_EQ(lacking->GetShaderPresetName(), NameString("Ghost"));
    for (MeshEntity* other : {root, group})
    {
        EXPECT_EQ(other->GetShaderPresetIndex(), 0);
        EXPECT_TRUE(other->GetShaderPresetName().IsEmpty());
    }
    Sync();
    EXPECT_EQ(ContextOf(derived)->GetShaderPreset(), 2);

    // The empty name gives each its own look back: "Default".
    SetShaderPresetRecursive(root, NameString());
    EXPECT_EQ(plain->GetShaderPresetIndex(), 1);
    EXPECT_EQ(derived->GetShaderPresetIndex(), 0);
    EXPECT_EQ(lacking->GetShaderPresetIndex(), 2);
    EXPECT_EQ(root->GetShaderPresetIndex(), 0);

    // From a branch: a kind passed through, the meshes below it switched.
    SetShaderPresetRecursive(group, NameString("Ghost"));
    EXPECT_EQ(group->GetShaderPresetIndex(), 0);
    EXPECT_EQ(derived->GetShaderPresetIndex(), 2);
    EXPECT_EQ(plain->GetShaderPresetIndex(), 1) << "not in the branch";

    // A tree without meshes, and no tree.
    MeshEntity* bare = Place(Typed({"Base", "Default", "Ghost"}, ENTITY_FLAG));
    Child(Typed({"Base", "Default", "Ghost"}, ENTITY_NULL), bare)->ApplyShaderPreset(0);
    bare->ApplyShaderPreset(0);
    SetShaderPresetRecursive(bare, NameString("Ghost"));
    EXPECT_EQ(bare->GetShaderPresetIndex(), 0);
    EXPECT_EQ(MeshEntity::From(bare->GetChild(0))->GetShaderPresetIndex(), 0);
    SetShaderPresetRecursive(nullptr, NameString("Ghost"));
}
} // namespace projectionutilitiestest
