/*
 * Mounts child entities on the bones of a placed skeletal mesh, by bone name and by bone index,
 * and checks refusals, bookkeeping and final positions. A mount shows in two places that must
 * agree: an entry in the mesh's hierarchy instance and a mark in the child's internal state.
 * Mounting alone is not expected to move a child; the tests advance the clock with Step, call
 * UpdateMountedObjects and then read the world matrix. Unmounting, destroying the child,
 * reparenting it or clearing its bone property must each take the entry away.
 */
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "scene/entities/EntityConstants.h"
#include "scene/mesh/MeshAnimationTestKit.h"
#include "support/LogCapture.h"

#include <functional>
#include <string>

// Children riding on the bones of a skeletal mesh: the refusals and their
// messages, and where an evaluation puts a mounted child.

namespace
{
using meshanimkit::kBoneArm;
using meshanimkit::kBoneCount;
using meshanimkit::kBoneHead;

Matrix Translation(float x, float y, float z)
{
    Matrix matrix;
    matrix.LoadTranslation(x, y, z);
    return matrix;
}

// Row 3 of the world matrix holds the translation. The tolerance allows for rounding in the chain
// of mesh, bone and offset.
void ExpectPosition(const Entity* entity, float x, float y, float z)
{
    const Vector& at = entity->GetGlobalLocationMatrix().rows[3];
    EXPECT_NEAR(at.x, x, 1e-4f);
    EXPECT_NEAR(at.y, y, 1e-4f);
    EXPECT_NEAR(at.z, z, 1e-4f);
}

class MeshEntityMounting : public meshanimkit::MeshAnimationScene
{
protected:
    void SetUp() override
    {
        MeshAnimationScene::SetUp();
        PropTemplate.SetTypeId(ENTITY_NULL);
        // Passing no template still yields a mesh with a skeleton; its bones are Root, Spine, Head
        // and Arm, as the property test lists them.
        Mesh = PlaceSkeletal(nullptr, Vector(10.0f, 0.0f, 0.0f, 1.0f));
        Mesh->SetName("Carrier");
    }
    void TearDown() override
    {
        // The renderer outlives the fixture, so a camera set by one test would otherwise turn the
        // billboards of the next.
        GetVornexRenderer().SetMainCamera(MainSideCamera());
        MeshAnimationScene::TearDown();
    }

    // A plain entity named `name` under `parent` (null: the scene root).
    Entity* MakeProp(const char* name, Entity* parent)
    {
        Entity* prop = Manager._CreateEntity(&PropTemplate, parent, Matrix::ONE, 0, SafePointer<Player>());
        EXPECT_NE(prop, nullptr);
        prop->SetName(name);
        return prop;
    }

    // Declared after the scene: entities hold a use of it.
    EntityTemplate PropTemplate;
    MeshEntity* Mesh = nullptr;
};

TEST_F(MeshEntityMounting, RefusalsAreLoggedOnTheEngineChannel)
{
    // A mesh without a skeleton, for the two cases where the parent is right but there are no
    // bones to mount to.
    MeshEntity* plain = Place(MakeTemplate(meshtest::MakeMeshData({"Default"}), "Plain"));
    plain->SetName("Plain");
    Entity* stranger = MakeProp("Stranger", nullptr);
    Entity* plainChild = MakeProp("Loose", plain);
    // A true child of the mesh, so the bone cases get past the parent check and fail on the bone
    // itself.
    Entity* child = MakeProp("Prop", Mesh);

    struct Case
    {
        const char* label;
        // The mount is wrapped in a function so that it runs inside the loop, under that case's
        // own log capture, and not while the table is built.
        std::function<bool()> mount;
        const char* message;
    };
    // Both overloads are tried because their texts differ: the one taking a name reports the bone
    // asked for, the one taking an index cannot. With 4 bones the valid indices are 0 to 3, so -1
    // and 4 are the nearest refused values on either side.
    const Case cases[] = {
        {"name, not a child", [&] { return Mesh->MountEntity("Head", stranger, Matrix::ONE, 0); },
         "Cannot mount Stranger to Head in Carrier because only children can be mounted"},
        {"index, not a child", [&] { return Mesh->MountEntity(kBoneHead, stranger, Matrix::ONE, 0); },
         "Cannot mount Stranger to Carrier because only children can be mounted"},
        {"name, no skeleton", [&] { return plain->MountEntity("Head", plainChild, Matrix::ONE, 0); },
         "Cannot mount Loose to Head in Plain because Plain has no hierarchy"},
        {"index, no skeleton", [&] { return plain->MountEntity(0, plainChild, Matrix::ONE, 0); },
         "Cannot mount Loose to Plain because Plain has no hierarchy"},
        {"unknown bone", [&] { return Mesh->MountEntity("Tail", child, Matrix::ONE, 0); },
         "Cannot mount entity Prop because Tail cannot be found"},
        {"negative index", [&] { return Mesh->MountEntity(-1, child, Matrix::ONE, 0); },
         "Cannot mount entity to bone with -1 index"},
        {"index of the bone count", [&] { return Mesh->MountEntity(kBoneCount, child, Matrix::ONE, 0); },
         "Cannot mount entity to bone with 4 index"},
        {"index of the workspace's spare matrix",
         [&] { return Mesh->MountEntity(255, child, Matrix::ONE, 0); },
         "Cannot mount entity to bone with 255 index"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(c.mount()) << c.label;
        // Exactly one line, so a refusal neither passes in silence nor falls through to a second
        // check that logs again.
        ASSERT_EQ(log.Lines().size(), 1u) << c.label << ": " << log.All();
        EXPECT_EQ(log.Lines()[0].text, c.message) << c.label;
        EXPECT_EQ(log.Lines()[0].channel, kChannelEngine) << c.label;
    }
    // A refused mount must leave no trace, neither an entry in the list nor a mark on the child,
    // or a later valid mount would be turned down.
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 0);
    EXPECT_EQ(child->GetInternalState() & kEntityStateMountedToBone, 0u);

    LogCapture quiet;
    EXPECT_FALSE(Mesh->MountEntity("Head", nullptr, Matrix::ONE, 0));
    EXPECT_FALSE(Mesh->MountEntity(kBoneHead, nullptr, Matrix::ONE, 0));
    EXPECT_TRUE(quiet.Lines().empty()) << "a null entity fails silently";
}

TEST_F(MeshEntityMounting, SecondMountIsRefusedUntilUnmounted)
{
    Entity* child = MakeProp("Prop", Mesh);
    // The first mount must succeed, as the refusals below depend on the mark it leaves.
    ASSERT_TRUE(Mesh->MountEntity("Head", child, Matrix::ONE, 0));
    {
        LogCapture log;
        EXPECT_FALSE(Mesh->MountEntity(kBoneArm, child, Matrix::ONE, 0));
        EXPECT_FALSE(Mesh->MountEntity("Arm", child, Matrix::ONE, 0));
        // One message from each overload. The text speaks of another entity, yet it also covers a
        // child already mounted to this same mesh.
        EXPECT_EQ(log.Count("Entity Prop has already been mounted to some other entity"), 2) << log.All();
    }
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 1);

    Mesh->UnmountEntity(child);
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 0);
    // Succeeds with the same arguments that were refused above, which shows that unmounting
    // cleared the child's mark as well as the list entry.
    EXPECT_TRUE(Mesh->MountEntity(kBoneArm, child, Matrix::ONE, 0));
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMount(0).Bone, kBoneArm);

    // Null unmounts everything and clears every mark.
    Entity* other = MakeProp("Other", Mesh);
    // A second mount, so that the null call below has two entries to clear and cannot pass by
    // removing just one.
    ASSERT_TRUE(Mesh->MountEntity("Head", other, Matrix::ONE, 0));
    Mesh->UnmountEntity(nullptr);
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 0);
    EXPECT_EQ(child->GetInternalState() & kEntityStateMountedToBone, 0u);
    EXPECT_EQ(other->GetInternalState() & kEntityStateMountedToBone, 0u);
}

TEST_F(MeshEntityMounting, EvaluationPlacesChildrenAtOffsetOnBoneInWorld)
{
    Entity* byName = MakeProp("ByName", Mesh);
    Entity* byIndex = MakeProp("ByIndex", Mesh);
    ASSERT_TRUE(Mesh->MountEntity("Head", byName, Translation(0.0f, 0.0f, 1.0f), 0));
    ASSERT_TRUE(Mesh->MountEntity(kBoneArm, byIndex, Translation(1.0f, 0.0f, 0.0f), 0));
    Step(0.1f);
    Mesh->UpdateMountedObjects();
    // Head and Arm sit two units above the mesh at (10, 0, 0).
    ExpectPosition(byName, 10.0f, 2.0f, 1.0f);
    // The offset is applied from the bone: x = 10 + 1, y = 2 from the Arm, z = 0.
    ExpectPosition(byIndex, 11.0f, 2.0f, 0.0f);

    // The new offset replaces the old one and is not added to it: y becomes 2 + 0.5 and z falls
    // from 1 back to 0. The child stays mounted and follows at the next update.
    Mesh->SetMountedEntityOffset(byName, Translation(0.0f, 0.5f, 0.0f));
    Step(0.1f);
    Mesh->UpdateMountedObjects();
    ExpectPosition(byName, 10.0f, 2.5f, 0.0f);
}

TEST_F(MeshEntityMounting, FacingModeTurnsTheChildToTheView)
{
    // The camera is both turned and moved. The turn should reach the facing child, while the
    // position, far from the mesh, must not.
    MainSideCamera camera;
    camera.InverseView.LoadYRotation(90.0f);
    camera.InverseView.rows[3] = Vector(0.0f, 5.0f, -20.0f, 1.0f);
    GetVornexRenderer().SetMainCamera(camera);

    Entity* kept = MakeProp("Kept", Mesh);
    Entity* facing = MakeProp("Facing", Mesh);
    // Both children share a bone and an offset, so any difference between them comes from the
    // billboard mode.
    ASSERT_TRUE(Mesh->MountEntity("Head", kept, Matrix::ONE, kBillboardNone));
    ASSERT_TRUE(Mesh->MountEntity("Head", facing, Matrix::ONE, kBillboardScreenFull));
    Step(0.1f);
    Mesh->UpdateMountedObjects();

    const Matrix& keptWorld = kept->GetGlobalLocationMatrix();
    const Matrix& facingWorld = facing->GetGlobalLocationMatrix();
    // Rows 0 to 2 are the rotation. In row 0 the kept child has x = 1 and z = 0, while the quarter
    // turn brings x near 0 and puts the length in z, so neither result can pass for the other.
    for (int row = 0; row < 3; ++row)
    {
        const Vector expectedKept = Matrix::ONE.rows[row];
        const Vector& expectedFacing = camera.InverseView.rows[row];
        EXPECT_NEAR(keptWorld.rows[row].x, expectedKept.x, 1e-5f) << row;
        EXPECT_NEAR(keptWorld.rows[row].z, expectedKept.z, 1e-5f) << row;
        EXPECT_NEAR(facingWorld.rows[row].x, expectedFacing.x, 1e-5f) << row;
        EXPECT_NEAR(facingWorld.rows[row].z, expectedFacing.z, 1e-5f) << row;
    }
    // Both remain at the Head bone: facing the view changes the axes and not the place.
    ExpectPosition(kept, 10.0f, 2.0f, 0.0f);
    ExpectPosition(facing, 10.0f, 2.0f, 0.0f);
}

TEST_F(MeshEntityMounting, DestroyedChildLeavesTheListQuietlyAndOthersKeepTheirOffsets)
{
    Entity* first = MakeProp("First", Mesh);
    // Mounted between the other two, so its removal leaves a gap that the list has to close. The
    // offsets 1, 2 and 3 along z would reveal an entry that took over its neighbour's data.
    Entity* doomed = MakeProp("Doomed", Mesh);
    Entity* last = MakeProp("Last", Mesh);
    ASSERT_TRUE(Mesh->MountEntity("Head", first, Translation(0.0f, 0.0f, 1.0f), 0));
    ASSERT_TRUE(Mesh->MountEntity("Head", doomed, Translation(0.0f, 0.0f, 2.0f), 0));
    ASSERT_TRUE(Mesh->MountEntity("Arm", last, Translation(0.0f, 0.0f, 3.0f), 0));

    LogCapture log;
    // Destroyed without being unmounted first; the next update must cope with that and log
    // nothing.
    Manager.DestroyEntity(doomed);
    Step(0.1f);
    Mesh->UpdateMountedObjects();
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 2);
    ExpectPosition(first, 10.0f, 2.0f, 1.0f);
    ExpectPosition(last, 10.0f, 2.0f, 3.0f);
}

TEST_F(MeshEntityMounting, ChildLeavingTheMeshIsUnmounted)
{
    Entity* child = MakeProp("Prop", Mesh);
    ASSERT_TRUE(Mesh->MountEntity("Head", child, Matrix::ONE, 0));
    // A null parent takes the child away from the mesh. Nobody calls UnmountEntity, so the mesh
    // has to drop the entry and the mark as part of the change.
    child->SetParent(nullptr);
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 0);
    EXPECT_EQ(child->GetInternalState() & kEntityStateMountedToBone, 0u);
    EXPECT_EQ(Mesh->GetChildCount(), 0);
}

TEST_F(MeshEntityMounting, MountToBonePropertyOffersAndUsesTheBones)
{
    Entity* child = MakeProp("Prop", Mesh);
    DynarraySafe<NameString> choices;
    child->GetPropertyValueChoices("Mount to bone", choices);
    std::string listed;
    // An empty NameString may give a null c_str(), from which a std::string must not be built. The
    // separator after each choice makes the empty one visible as the second of the two closing
    // semicolons.
    for (const NameString& choice : choices)
        listed += std::string(choice.c_str() != nullptr ? choice.c_str() : "") + ";";
    EXPECT_EQ(listed, "Root;Spine;Head;Arm;;") << "every bone, then no bone";

    // Set while the child has no bone yet; the mount made by the next line picks it up as its
    // offset.
    child->SetMountBonePosition(Vector(0.0f, 0.0f, 1.0f, 1.0f));
    child->SetMountBoneName(NameString("Arm"));
    ASSERT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 1);
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMount(0).Bone, kBoneArm);

    // A new bone moves the mount; no bone ends it.
    child->SetMountBoneName(NameString("Head"));
    // Still one entry, so the old mount was ended before the new one was made. The bone index is
    // what proves the move, since Head and Arm stand at the same place and a position could not
    // tell them apart.
    ASSERT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 1);
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMount(0).Bone, kBoneHead);
    Step(0.1f);
    Mesh->UpdateMountedObjects();
    // z = 1 shows that the position set before the first mount survives the change of bone.
    ExpectPosition(child, 10.0f, 2.0f, 1.0f);
    child->SetMountBoneName(NameString());
    EXPECT_EQ(Mesh->GetHierarchyInstance()->GetMountCount(), 0);
}
} // namespace
