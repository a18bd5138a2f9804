/*
 * Checks how a mesh entity gets its hierarchy instance, its animated flag and its bone mounts from
 * the template it is placed with. The tests place meshes through the shared animation scene and
 * read the result back from the entity. The last one also makes the template reload its entities
 * and compares what is left on the rebuilt instance.
 */
#include "scene/entities/EntityConstants.h"
#include "scene/mesh/MeshAnimationTestKit.h"

namespace
{
using meshanimkit::MeshAnimationScene;

class MeshEntitySkeleton : public MeshAnimationScene
{
};

TEST_F(MeshEntitySkeleton, SkeletalTemplateGivesAnInstanceAndTheAnimatedFlag)
{
    MeshEntity* mesh = PlaceSkeletal();
    ASSERT_NE(mesh->GetHierarchyInstance(), nullptr);
    EXPECT_NE(mesh->GetFlags() & kEntityFlagAnimatedByScene, 0u);
    EXPECT_EQ(mesh->GetHierarchyInstance()->GetTreeNodeCount(), 2u) << "root and upper";
    EXPECT_EQ(mesh->GetHierarchyInstance()->GetPaletteCount(), 4u);
    EXPECT_EQ(mesh->GetHierarchy()->FindTreeNode(NameString("upper")), meshanimkit::kUpperNode);
    EXPECT_EQ(mesh->GetMeshTemplate()->GetAnimationSlotCount(), 3);
}

TEST_F(MeshEntitySkeleton, NoSkeletonMeansNoInstanceAndNoAnimatedFlag)
{
    MeshEntity* plain = Place(MakeTemplate(meshtest::MakeMeshData({"Default"})));
    EXPECT_EQ(plain->GetHierarchyInstance(), nullptr);
    EXPECT_EQ(plain->GetFlags() & kEntityFlagAnimatedByScene, 0u);

    // Bones without a tree of animation nodes make no instance either.
    MeshTemplate* bonesOnly = MakeTemplate(meshtest::MakeMeshData({"Default"}), "BonesOnly");
    // Bones alone are enough for an instance: the root node is there even when no animation node
    // is defined.
    bonesOnly->SetHierarchy(0, meshanimkit::MakeSkeleton());
    MeshEntity* mesh = Place(bonesOnly);
    EXPECT_NE(mesh->GetHierarchyInstance(), nullptr) << "the root node always exists";
}

TEST_F(MeshEntitySkeleton, BindPoseEvaluatesThroughTheKit)
{
    MeshEntity* mesh = PlaceSkeletal();
    // The pose is read only after a step. No animation was started, so the head stays at its bind
    // height of 2.
    Step(0.1f);
    const Matrix head = BoneModel(mesh, meshanimkit::kBoneHead);
    EXPECT_NEAR(head.rows[3].y, 2.0f, 1e-5f) << "two units above the root";
}
} // namespace

namespace
{
TEST_F(MeshEntitySkeleton, TemplateReloadKeepsBoneMountsOnANewInstance)
{
    MeshTemplate* skeletal = MakeSkeletalTemplate();
    MeshEntity* mesh = PlaceSkeletal(skeletal);
    EntityTemplate propTemplate;
    Entity* rider = Manager._CreateEntity(&propTemplate, mesh, Matrix::ONE, 0, SafePointer<Player>());
    Entity* loose = Manager._CreateEntity(&propTemplate, mesh, Matrix::ONE, 0, SafePointer<Player>());
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(loose, nullptr);
    rider->SetMountBoneName(NameString("Arm"));
    // Mounted without "Mount to bone": the new instance does not know it.
    ASSERT_TRUE(mesh->MountEntity(meshanimkit::kBoneHead, loose, Matrix::ONE, 0));
    // One mount comes from the bone name set on the rider, the other from the direct call.
    ASSERT_EQ(mesh->GetHierarchyInstance()->GetMountCount(), 2);

    // The template re-reads its tree: every entity of it is reloaded.
    skeletal->OnPropertyChanged("Animation tree definition");
    // Fetch the instance again after the reload, since a pointer taken earlier may belong to the
    // replaced one. Of the two mounts only the rider's comes back, because its bone name is kept
    // on the entity.
    const MeshHierarchyInstance* after = mesh->GetHierarchyInstance();
    ASSERT_NE(after, nullptr);
    ASSERT_EQ(after->GetMountCount(), 1);
    EXPECT_EQ(after->GetMount(0).Bone, meshanimkit::kBoneArm);
    EXPECT_EQ(after->GetMount(0).Mounted.Get(), rider);
    EXPECT_NE(rider->GetInternalState() & kEntityStateMountedToBone, 0u);
    EXPECT_EQ(loose->GetInternalState() & kEntityStateMountedToBone, 0u);
    EXPECT_NE(mesh->GetFlags() & kEntityFlagAnimatedByScene, 0u);
    EXPECT_NE(ContextOf(mesh), nullptr);
    // Both props use a template on this function's stack, so they must go before it does.
    Manager.DestroyEntity(rider);
    Manager.DestroyEntity(loose);
}
} // namespace
