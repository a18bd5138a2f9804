// The mesh template as a template kind: its type id and names, its class
// record (keys, flags, the versioned property), data of class version 1, the
// head-bone choices and what a property change refreshes.
#include "MeshTemplateTestKit.h"

#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/MeshEntity.h"

#include <algorithm>
#include <cstring>

namespace meshtemplatetest
{
namespace
{
TEST(MeshTemplateRecord, IsTheTemplateKindOfTypeOneMakingMeshEntities)
{
    const TemplateTypeEntry& entry = GetTemplateTypeTable()[ENTITY_MESH];
    ASSERT_NE(entry.m_className, nullptr);
    EXPECT_STREQ(entry.m_className, "MeshTemplate");
    EXPECT_EQ(entry.m_parent, static_cast<u32>(ENTITY_NULL));

    std::unique_ptr<EntityTemplate> made(EntityTemplate::CreateOfType("Characters/Civilian", ENTITY_MESH));
    ASSERT_NE(made, nullptr);
    MeshTemplate* mesh = MeshTemplate::Of(made.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetResourceSubtype(), static_cast<u32>(ENTITY_MESH));
    EXPECT_TRUE(mesh->IsMeshKind());
    EXPECT_STREQ(mesh->GetTemplateClassName(), "MeshTemplate");
    EXPECT_STREQ(mesh->GetEntityClassName(), "MeshEntity");
    std::unique_ptr<Entity> entity(mesh->CreateEntity());
    ASSERT_NE(entity, nullptr);
    EXPECT_STREQ(entity->GetRTTIClass()->GetClassName(), "MeshEntity");

    std::unique_ptr<RTTIPolyBaseClass> byName(ClassFactory::Create("MeshTemplate"));
    EXPECT_NE(dynamic_cast<MeshTemplate*>(byName.get()), nullptr);
    EntityTemplate plain;
    EXPECT_FALSE(plain.IsMeshKind());
    EXPECT_EQ(MeshTemplate::Of(&plain), nullptr);
}

TEST(MeshTemplateRecord, OwnPropertiesInOrderWithTheirFlags)
{
    const RTTIClass* record = GetRTTIClassOf<MeshTemplate>();
    ASSERT_STREQ(record->GetBaseClass()->GetClassName(), "EntityTemplate");
    EXPECT_EQ(record->GetVersion(), 2u);
    struct Expected
    {
        const char* key;
        u32 flags;
    };
    const Expected expected[] = {
        {"Imported from file", 1},
        {"Optimizable mesh", 0},
        {"Physics", 0},
        {"Player collision type", 128},
        {"Dynamic player collision", 0},
        {"Collision bounding box", 2},
        {"Collision bounding box non source", 2},
        {"Rough LOS collision type", 128},
        {"Exact LOS collision type", 128},
        {"LOS mask", 512},
        {"Expands walkable area", 0},
        {"PhysX scene loading behavior", 128},
        {"PhysX density (kg/m3)", 0},
        {"PhysX restitution", 0},
        {"PhysX angular damping", 0},
        {"PhysX linear damping", 0},
        {"PhysX static friction", 0},
        {"PhysX dynamic friction", 0},
        {"Animation", 0},
        {"Animation tree definition", 256},
        {"Animation driving bone", 0},
        {"Animation source template", 0},
        {"Preset tree", 0},
        {"Animations", 0},
        {"OverlaysList", 0},
        {"XSI animation scale", 2},
        {"XSI Animation Hierarchy Translation Scale", 2},
        {"FakeShadow", 0},
        {"HeadA bone", 32896},
        {"HeadB bone", 32896},
        {"Base animations tags", 0},
        {"Animations Items", 2},
    };
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    ASSERT_EQ(properties.Size(), 32);
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        EXPECT_STREQ(properties[i]->GetName(), expected[i].key);
        EXPECT_EQ(properties[i]->GetFlags(), expected[i].flags) << expected[i].key;
        EXPECT_EQ(properties[i]->GetSinceVersion(), i == 26 ? 2u : 0u) << expected[i].key;
    }

    MeshTemplate mesh;
    EXPECT_TRUE(mesh.IsOptimizableMesh());
    EXPECT_EQ(mesh.GetPhysicsDensity(), 7000.0f);
    EXPECT_EQ(mesh.GetPhysicsRestitution(), 0.2f);
    EXPECT_EQ(mesh.GetPhysicsAngularDamping(), 0.05f);
    EXPECT_EQ(mesh.GetPhysicsStaticFriction(), 0.9f);
    EXPECT_EQ(mesh.GetCollisionBoxNonSource(), BoundingBox4::UNITCUBE3D);
    EXPECT_EQ(mesh.GetAnimationScale(), 1.0f);
    EXPECT_EQ(mesh.GetHierarchyTranslationScale(), 1.0f);
    EXPECT_EQ(mesh.GetAnimationSlotCount(), -1);
}

// The solid image `mesh` would have had at class version 1: no version
// marker on its level and no property 27 (found by its value, which must
// follow "XSI animation scale"'s).
std::vector<u8> AsClassVersionOne(MeshTemplate& mesh, float animationScale, float translationScale)
{
    Dynarray<u8> image;
    EXPECT_TRUE(mesh.SolidSerializeToImage(image, 0));
    std::vector<u8> bytes(image.begin(), image.end());
    u8 pair[8];
    std::memcpy(pair, &animationScale, 4);
    std::memcpy(pair + 4, &translationScale, 4);
    auto scales = std::search(bytes.begin(), bytes.end(), pair, pair + 8);
    EXPECT_NE(scales, bytes.end());
    if (scales == bytes.end())
        return {};
    bytes.erase(scales + 4, scales + 8);
    u8 marker[8];
    const u32 level[2] = {kSolidLevelMarker, 2};
    std::memcpy(marker, level, 8);
    auto at = std::search(bytes.begin() + 4, bytes.end(), marker, marker + 8);
    EXPECT_NE(at, bytes.end());
    if (at == bytes.end())
        return {};
    bytes.erase(at, at + 8);
    const u32 size = static_cast<u32>(bytes.size() - 4);
    std::memcpy(bytes.data(), &size, 4);
    return bytes;
}

TEST(MeshTemplateRecord, ClassVersionOneDataReadsWithoutTheTranslationScale)
{
    MeshTemplate source;
    ASSERT_TRUE(source.SetPropertyFromString("XSI animation scale", "1234.5"));
    ASSERT_TRUE(source.SetPropertyFromString("XSI Animation Hierarchy Translation Scale", "5678.25"));
    ASSERT_TRUE(source.SetPropertyFromString("LOS mask", "9"));
    source.GetFakeShadow().m_enabled = true;
    source.GetFakeShadow().m_bodyPivotY = 3.5f;
    const std::vector<u8> image = AsClassVersionOne(source, 1234.5f, 5678.25f);
    ASSERT_FALSE(image.empty());

    MeshTemplate loaded;
    ASSERT_TRUE(loaded.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), 0));
    EXPECT_EQ(loaded.GetAnimationScale(), 1234.5f);
    EXPECT_EQ(loaded.GetHierarchyTranslationScale(), 1.0f) << "not in version 1 data: the default";
    EXPECT_EQ(loaded.GetLOSMask(), 9u);
    EXPECT_TRUE(loaded.GetFakeShadow().m_enabled) << "the properties after it still line up";
    EXPECT_EQ(loaded.GetFakeShadow().m_bodyPivotY, 3.5f);
}

TEST(MeshTemplateRecord, HeadBoneChoicesAreTheSkinnedBonesAndAnEmptyName)
{
    MeshTemplate mesh;
    mesh.SetHierarchy(0, MakeSkeleton());
    DynarraySafe<NameString> choices;
    choices.Add(NameString("stale"));
    for (const char* property : {"HeadA bone", "HeadB bone"})
    {
        mesh.GetPropertyValueChoices(property, choices);
        ASSERT_EQ(choices.Size(), 3) << property;
        EXPECT_STREQ(choices[0].c_str(), "Spine");
        EXPECT_STREQ(choices[1].c_str(), "Head");
        EXPECT_TRUE(choices[2].IsEmpty());
    }

    mesh.GetPropertyValueChoices("Animation driving bone", choices);
    EXPECT_EQ(choices.Size(), 3) << "other properties leave the list alone";

    // The global detail level's skeleton is listed, not the current one.
    ScopedGlobalDetailLevel level(1);
    mesh.GetPropertyValueChoices("HeadA bone", choices);
    ASSERT_EQ(choices.Size(), 1);
    EXPECT_TRUE(choices[0].IsEmpty());
}

// One definition per name, in the given (sorted) order.
void AddDefinitions(MeshTemplate& mesh, std::initializer_list<const char*> names)
{
    DynarraySafe<MeshTemplateAnimationDefinition>& definitions = mesh.GetAnimations();
    ASSERT_TRUE(definitions.SetSize(static_cast<i32>(names.size())));
    i32 index = 0;
    for (const char* name : names)
        definitions[index++].m_defaultPreset.m_name.Set(name);
}

TEST(MeshTemplateRecord, APropertyChangeWithASkeletonReparsesRebuildsAndRefreshes)
{
    MeshTemplate mesh;
    mesh.SetMeshData(0, MakeMeshData());
    mesh.SetMeshData(1, MakeMeshData());
    mesh.SetHierarchy(0, MakeSkeleton());
    AddDefinitions(mesh, {"Idle", "targeting-rifle-up"});
    RunPendingRenderTasksAtExit runReleases;
    MeshEntity entity;
    entity.SetTemplate(&mesh);
    ASSERT_EQ(mesh.GetEffectiveDetailLevel(), 0);

    ScopedGlobalDetailLevel level(1);
    ASSERT_TRUE(
        mesh.SetPropertyFromString("Animation tree definition", "<Node Name=\"upper\" Bone=\"Spine\"/>"));
    mesh.OnPropertyChanged("Animation tree definition");
    EXPECT_EQ(mesh.GetHierarchy(0)->GetTreeNodeCount(), 2u) << "root and upper";
    EXPECT_EQ(mesh.GetHierarchy(0)->FindTreeNode(NameString("upper")), 1);
    ASSERT_EQ(mesh.GetTargetingModeCount(), 1);
    EXPECT_STREQ(mesh.GetTargetingMode(0).name.c_str(), "rifle");
    EXPECT_EQ(mesh.GetEffectiveDetailLevel(), 1) << "the entity was refreshed at the global level";
    EXPECT_EQ(mesh.GetAnimationSlotCount(), 2);
    EXPECT_EQ(mesh.GetAnimationAndOverlaySlotCount(), 2);
    entity.SetTemplate(nullptr);
}

TEST(MeshTemplateRecord, APropertyChangeWithoutASkeletonOnlyRenumbers)
{
    MeshTemplate mesh;
    mesh.SetMeshData(0, MakeMeshData());
    mesh.SetMeshData(1, MakeMeshData());
    AddDefinitions(mesh, {"Idle", "targeting-rifle-up", "Walk"});
    RunPendingRenderTasksAtExit runReleases;
    MeshEntity entity;
    entity.SetTemplate(&mesh);

    ScopedGlobalDetailLevel level(1);
    mesh.OnPropertyChanged("LOS mask");
    EXPECT_EQ(mesh.GetTargetingModeCount(), 0);
    EXPECT_EQ(mesh.GetEffectiveDetailLevel(), 0) << "no entity refresh";
    EXPECT_EQ(mesh.GetAnimationSlotCount(), 3);
    entity.SetTemplate(nullptr);
}

TEST(MeshTemplateRecord, AFailedLoadStillBuildsTheTargetingTables)
{
    NamedMeshTemplate mesh;
    mesh.SetResourceName("Characters/Missing");
    mesh.SetHierarchy(0, MakeSkeleton());
    AddDefinitions(mesh, {"targeting-pistol-down", "targeting-rifle-up"});
    EXPECT_FALSE(mesh._Load()) << "outside packed data there is no binary template to read";
    ASSERT_EQ(mesh.GetTargetingModeCount(), 2);
    EXPECT_STREQ(mesh.GetTargetingMode(0).name.c_str(), "pistol");
}
} // namespace
} // namespace meshtemplatetest
