/*
 * Checks that entities can be mounted to bones, refused, moved along and released. Mounting leaves
 * a trace on both sides, a mark on the entity and a record in the instance, and the tests check
 * that the two agree. No animation is started, so the bones stay in bind pose and expected
 * positions follow from the bind matrices.
 */
#include "scene/animation/MeshHierarchyInstance.h"

#include "scene/SceneFakes.h"
#include "scene/animation/HierarchyInstanceTestKit.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyFixture.h"
#include "scene/entities/EntityConstants.h"
#include "scene/entities/EntityTransformMath.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace hierarchy_fixture;
using namespace hierarchy_instance_kit;

namespace
{
constexpr i32 kMountHeadBone = 4;
constexpr i32 kHandL = 6;

// Reads the entity's side of a mount. The instance's side is GetMountCount.
bool IsMarked(const Entity& entity)
{
    return (entity.GetInternalState() & kEntityStateMountedToBone) != 0;
}

class MeshHierarchyMountTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Build(hierarchy, Civilian(), 12);
        instance = std::make_unique<MeshHierarchyInstance>(12, hierarchy.GetTreeNodeCount(), nullptr);
    }

    // The world matrix places the skeleton, and with it the mounts. The clocks step first so that
    // the evaluation is not taken for a repeat of the last one.
    void Evaluate(const Matrix* world)
    {
        clocks.Step(0.1f);
        instance->Evaluate(workspace, hierarchy, 1.0f, world);
    }

    InstanceTestClocks clocks;
    MeshHierarchy hierarchy;
    MeshEvaluationWorkspace workspace;
    std::unique_ptr<MeshHierarchyInstance> instance;
};

TEST_F(MeshHierarchyMountTest, RefusedMountsAreLoggedAndLeaveNoRecord)
{
    fakes::TestEntity rider("Rider");
    rider.SetName("Rider");
    LogCapture log;
    ASSERT_TRUE(instance->MountByName(hierarchy, NameString("Head"), &rider, Matrix::ONE, 0));
    EXPECT_TRUE(IsMarked(rider));

    struct Case
    {
        // Chooses the call: by name the index is ignored, by index the bone name is, which is why
        // it may be null there.
        bool byName;
        const char* bone;
        i32 index;
        Entity* entity;
        const char* message;
    };
    fakes::TestEntity walker("Walker");
    walker.SetName("Walker");
    const Case cases[] = {
        {true, "Head", 0, &rider, "Entity Rider has already been mounted to some other entity"},
        {false, nullptr, kHandL, &rider, "Entity Rider has already been mounted to some other entity"},
        {true, "Tail", 0, &walker, "Cannot mount entity Walker because Tail cannot be found"},
        {false, nullptr, -1, &walker, "Cannot mount entity to bone with -1 index"},
    };
    for (const Case& c : cases)
    {
        // Drops the messages of earlier cases. The first two expect the same text, so without this
        // the second would count 2.
        log.Clear();
        const bool mounted =
            c.byName ? instance->MountByName(hierarchy, NameString(c.bone), c.entity, Matrix::ONE, 0)
                     : instance->MountByIndex(c.index, c.entity, Matrix::ONE, 0);
        EXPECT_FALSE(mounted) << c.message;
        EXPECT_EQ(log.Count(c.message), 1) << log.All();
    }
    // The one record left is the rider's first mount, which the refused attempts must not have
    // disturbed.
    EXPECT_EQ(instance->GetMountCount(), 1);
    EXPECT_FALSE(IsMarked(walker));

    // Unmounted, the entity may be mounted again.
    instance->Unmount(&rider);
    EXPECT_FALSE(IsMarked(rider));
    EXPECT_TRUE(instance->MountByIndex(kHandL, &rider, Matrix::ONE, 0));
}

TEST_F(MeshHierarchyMountTest, EvaluationPlacesMountsAndDropsDeadOnes)
{
    fakes::TestEntity first("First");
    // Mounted between the two others, so that dropping its record also shows whether the one after
    // it survives.
    auto* doomed = new fakes::TestEntity("Doomed");
    fakes::TestEntity last("Last");
    Matrix offset;
    offset.LoadTranslation(0.0f, 0.5f, 0.0f);
    ASSERT_TRUE(instance->MountByIndex(kMountHeadBone, &first, offset, 0));
    ASSERT_TRUE(instance->MountByIndex(kHandL, doomed, Matrix::ONE, 0));
    ASSERT_TRUE(instance->MountByIndex(kHandL, &last, Matrix::ONE, 0));
    // Replaces the identity offset given at mounting, so both survivors are checked with the same
    // formula below.
    instance->SetMountOffset(&last, offset);
    delete doomed;

    LogCapture log;
    Matrix world;
    world.LoadTranslation(3.0f, 0.0f, -1.0f);
    Evaluate(&world);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    ASSERT_EQ(instance->GetMountCount(), 2);

    for (const auto& [entity, bone] : {std::pair<Entity*, i32>{&first, kMountHeadBone}, {&last, kHandL}})
    {
        Matrix bind;
        ASSERT_TRUE(hierarchy.GetBindGlobalMatrix(bone, bind));
        Matrix boneWorld;
        MultiplyRows(boneWorld, bind, world);
        Matrix expected;
        // The offset is applied in bone space, then the bone's bind matrix, then the world matrix.
        // In another order the offset or the bone would be turned or moved wrongly.
        MultiplyRows(expected, offset, boneWorld);
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(entity->GetGlobalLocationMatrix()[r][c], expected[r][c], 1e-4f)
                    << entity->GetName().c_str();
        }
    }
    // Null stands for all mounts: both entities lose their mark and no record remains.
    instance->Unmount(nullptr);
    EXPECT_FALSE(IsMarked(first));
    EXPECT_FALSE(IsMarked(last));
    EXPECT_EQ(instance->GetMountCount(), 0);
}
} // namespace
