/*
 * Builds small entity trees and checks who may become whose parent, how local and global placement
 * stay in step, and how trees are listed and searched. Further tests cover the bounding box and
 * what a location change reports to the grid and to the rendering flags. Parents usually live on
 * the stack with heap children attached to them, and the tests leave those children to the parent.
 * Tests that need a scene root or grid counts create the recording services before their entities.
 */
#include "scene/entities/EntityTestScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using entitytest::HookedEntity;
using entitytest::RecordingServices;

namespace
{
// Compares x, y and z only, so a difference in w goes unnoticed; the matrix overload below
// compares all sixteen values.
void ExpectNear(const Vector& actual, const Vector& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Matrix& actual, const Matrix& expected, float tolerance = 1e-4f)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual[row][column], expected[row][column], tolerance) << row << "," << column;
    }
}

// The result belongs to the parent, which releases its subtree, so callers must not release it
// themselves.
Entity* NewChild(Entity& parent)
{
    Entity* child = new Entity();
    child->SetParent(&parent);
    return child;
}
} // namespace

TEST(EntityHierarchy, LoopsAreRefusedAndLogged)
{
    LogCapture log;
    Entity top;
    Entity* middle = NewChild(top);
    Entity* bottom = NewChild(*middle);

    // Attaching middle below its own child would close a loop, and attaching top to itself is the
    // shortest loop there is. Each call is dropped with one log line and leaves the tree as it
    // was.
    middle->SetParent(bottom);
    top.SetParent(&top);

    EXPECT_EQ(log.Count("SetParent call ignored to avoid a loop"), 2);
    EXPECT_EQ(middle->GetParent(), &top);
    EXPECT_EQ(top.GetParent(), nullptr);
    EXPECT_EQ(bottom->GetParent(), middle);
}

TEST(EntityHierarchy, TheCurrentParentChangesNothing)
{
    HookedEntity parent;
    HookedEntity* child = new HookedEntity();
    child->SetParent(&parent);
    // Read after the first attach, which may itself count as a location change.
    const int changes = child->LocationChanges;
    child->SetParent(&parent);
    EXPECT_EQ(child->LocationChanges, changes);
    EXPECT_EQ(parent.GetChildCount(), 1);
}

TEST(EntityHierarchy, AMultiplayerAuthorityMovesOnlyDuringInitialisationToTheRootOrAnAuthority)
{
    LogCapture log;
    RecordingServices services;
    Entity root;
    services.Root = &root;
    Entity* authority = new Entity();
    authority->InitFromTemplate(nullptr,
                                ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    authority->SetName("Crate");
    Entity* otherAuthority = NewChild(root);
    otherAuthority->InitFromTemplate(nullptr,
                                     ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    Entity* plain = NewChild(root);
    plain->SetName("Shelf");

    // The last argument marks the call as part of initialisation. A null parent then stands for
    // the scene root, which is why services.Root is set beforehand.
    authority->_SetParent(nullptr, false, true);
    EXPECT_EQ(authority->GetParent(), &root);
    authority->_SetParent(otherAuthority, false, true);
    EXPECT_EQ(authority->GetParent(), otherAuthority);
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    // Two different refusals: the first call is within initialisation but its target is no
    // authority, and the second names an allowed parent but comes outside initialisation. Neither
    // moves the entity.
    authority->_SetParent(plain, false, true);
    authority->SetParent(&root);
    EXPECT_EQ(authority->GetParent(), otherAuthority);
    // The old parent, otherAuthority, was never named, so its place in the message is empty. The
    // match includes every space.
    EXPECT_TRUE(
        log.Contains("SetParent of multiplayer entity 4095 Crate  from 4095   to 4095 Shelf  is forbidden "
                     "due to parent not being multiplayer authority!"))
        << log.All();
    EXPECT_EQ(log.Count("is forbidden outside initialization!"), 1);
}

TEST(EntityHierarchy, ReparentingInPlaceKeepsTheWorldPlacement)
{
    Entity parent;
    parent.SetLocalLocationMatrix(
        []
        {
            Matrix m;
            m.LoadComplexTransformation(Vector(10.0f, 0.0f, 0.0f, 1.0f), Vector(0.0f, 90.0f, 0.0f, 1.0f),
                                        Vector(2.0f, 2.0f, 2.0f, 1.0f));
            return m;
        }());
    Entity* child = new Entity();
    child->SetLocalRotation(Vector(0.0f, 45.0f, 0.0f, 1.0f));
    child->SetLocalPosition(Vector(1.0f, 2.0f, 3.0f, 1.0f));
    const Matrix worldBefore = child->GetGlobalLocationMatrix();

    child->SetParentInPlace(&parent);

    ExpectNear(child->GetGlobalLocationMatrix(), worldBefore);
    // The child's world turn of 45 degrees less the parent's 90 is -45, reported as 315. In the
    // same way a world scale of 1 under a parent scale of 2 becomes 0.5.
    ExpectNear(child->GetLocalRotation(), Vector(0.0f, 315.0f, 0.0f, 1.0f), 1e-3f);
    ExpectNear(child->GetLocalScale(), Vector(0.5f, 0.5f, 0.5f, 1.0f));
    // A later move of the parent carries the child along.
    parent.SetLocalPosition(Vector(20.0f, 0.0f, 0.0f, 1.0f));
    // Row 3 of the matrix holds the translation. The parent goes from x = 10 to x = 20, so the
    // child must shift by the same 10.
    ExpectNear(child->GetGlobalPosition(), worldBefore[3] + Vector(10.0f, 0.0f, 0.0f, 0.0f));
}

TEST(EntityHierarchy, ParentNoScaleFollowsPositionAndRotationButNotScale)
{
    Entity parent;
    parent.SetLocalScale(Vector(2.0f, 2.0f, 2.0f, 1.0f));
    parent.SetLocalRotation(Vector(0.0f, 90.0f, 0.0f, 1.0f));
    parent.SetLocalPosition(Vector(5.0f, 0.0f, 0.0f, 1.0f));
    Entity* scaled = NewChild(parent);
    Entity* unscaled = new Entity();
    unscaled->RaiseFlag(ENTITYFLAG_PARENTNOSCALE, false);
    unscaled->SetParent(&parent);
    for (Entity* child : {scaled, unscaled})
        child->SetLocalPosition(Vector(1.0f, 0.0f, 0.0f, 1.0f));

    // Rotating (1, 0, 0) by 90 degrees about Y gives (0, 0, -1).
    ExpectNear(scaled->GetGlobalPosition(), Vector(5.0f, 0.0f, -2.0f, 1.0f));
    // The local offset of 1 is not multiplied by the parent's scale of 2, so z stops at -1 where
    // the scaled sibling reaches -2. The parent's rotation and its x of 5 apply to both.
    ExpectNear(unscaled->GetGlobalPosition(), Vector(5.0f, 0.0f, -1.0f, 1.0f));
    ExpectNear(scaled->GetGlobalScale(), Vector(2.0f, 2.0f, 2.0f, 1.0f));
    ExpectNear(unscaled->GetGlobalScale(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
    ExpectNear(unscaled->GetGlobalRotation(), Vector(0.0f, 90.0f, 0.0f, 1.0f), 1e-3f);
}

// Moving the leader makes its hook move the follower, so a second subtree update runs inside the
// first. The follower has more children than the leader, five against three, so any list shared by
// the two updates would be overwritten and leave some of the leader's children behind.
TEST(EntityHierarchy, ALocationHookMovingAnotherSubtreeLeavesTheOuterUpdateWhole)
{
    HookedEntity leader;
    std::vector<Entity*> leaderChildren;
    for (int i = 0; i < 3; ++i)
    {
        leaderChildren.push_back(NewChild(leader));
        leaderChildren.back()->SetLocalPosition(Vector(0.0f, 0.0f, static_cast<float>(i + 1), 1.0f));
    }
    Entity follower;
    std::vector<Entity*> followerChildren;
    for (int i = 0; i < 5; ++i)
        followerChildren.push_back(NewChild(follower));
    leader.Follower = &follower;

    leader.SetLocalPosition(Vector(100.0f, 0.0f, 0.0f, 1.0f));

    for (int i = 0; i < 3; ++i)
        ExpectNear(leaderChildren[i]->GetGlobalPosition(),
                   Vector(100.0f, 0.0f, static_cast<float>(i + 1), 1.0f));
    // The hook places the follower 10 above the leader. Its children have no local offset, so they
    // end at the same point.
    ExpectNear(follower.GetGlobalPosition(), Vector(100.0f, 10.0f, 0.0f, 1.0f));
    for (Entity* child : followerChildren)
        ExpectNear(child->GetGlobalPosition(), Vector(100.0f, 10.0f, 0.0f, 1.0f));
}

TEST(EntityHierarchy, CachesFollowEverySetter)
{
    Entity parent;
    Entity* child = NewChild(parent);
    const Vector scale(2.0f, 3.0f, 4.0f, 1.0f);
    child->SetLocalScale(scale);
    // Rotations composed again and again keep the cached scale exact.
    for (int i = 0; i < 50; ++i)
        child->SetLocalRotation(Vector(0.0f, static_cast<float>(i * 7), static_cast<float>(i), 1.0f));
    // Compared exactly: if each rotation read the scale back out of the matrix, rounding errors
    // would build up over the fifty turns.
    EXPECT_EQ(child->GetLocalScale(), scale);
    // The last pass has i = 49, which gives 49 * 7 = 343 and 49.
    EXPECT_EQ(child->GetLocalRotation(), Vector(0.0f, 343.0f, 49.0f, 1.0f));
    // A position keeps both.
    child->SetLocalPosition(Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(child->GetLocalScale(), scale);
    EXPECT_EQ(child->GetLocalRotation(), Vector(0.0f, 343.0f, 49.0f, 1.0f));

    // The parent's changes reach the child's global caches and inverse.
    child->SetLocalLocationMatrix(Matrix::ONE);
    ExpectNear(child->GetGlobalScale(), Vector(1.0f, 1.0f, 1.0f, 1.0f));
    parent.SetLocalScale(Vector(3.0f, 3.0f, 3.0f, 1.0f));
    ExpectNear(child->GetGlobalScale(), Vector(3.0f, 3.0f, 3.0f, 1.0f));
    parent.SetLocalRotation(Vector(0.0f, 30.0f, 0.0f, 1.0f));
    ExpectNear(child->GetGlobalRotation(), Vector(0.0f, 30.0f, 0.0f, 1.0f), 1e-3f);

    child->SetGlobalPosition(Vector(7.0f, 8.0f, 9.0f, 1.0f));
    Vector origin(7.0f, 8.0f, 9.0f, 1.0f);
    // The inverse must take the entity's own world position back to the origin, which fails if it
    // was cached before the move.
    origin.Transform3D(child->GetInversedGlobalLocationMatrix());
    ExpectNear(origin, Vector(0.0f, 0.0f, 0.0f, 1.0f));
    child->SetGlobalRotation(Vector(0.0f, 60.0f, 0.0f, 1.0f));
    EXPECT_EQ(child->GetGlobalRotation(), Vector(0.0f, 60.0f, 0.0f, 1.0f));
    // The parent is turned by 30 degrees, so a global 60 leaves 30 for the child. Likewise a
    // global scale of 6 under the parent's 3 leaves 2 below.
    ExpectNear(child->GetLocalRotation(), Vector(0.0f, 30.0f, 0.0f, 1.0f), 1e-3f);
    child->SetGlobalScale(Vector(6.0f, 6.0f, 6.0f, 1.0f));
    ExpectNear(child->GetLocalScale(), Vector(2.0f, 2.0f, 2.0f, 1.0f));
    ExpectNear(child->GetGlobalPosition(), Vector(7.0f, 8.0f, 9.0f, 1.0f));
}

TEST(EntityHierarchy, ADegenerateAxisGivesTheIdentityInverse)
{
    Entity entity;
    Matrix flat = Matrix::ONE;
    // The two axis lengths enclose the limit: 0.0005 counts as degenerate and gives the identity,
    // while 0.001 is still inverted, to 1 / 0.001 = 1000.
    flat[0] = Vector(0.0005f, 0.0f, 0.0f, 0.0f);
    flat[3] = Vector(4.0f, 5.0f, 6.0f, 1.0f);
    entity.SetLocalLocationMatrix(flat);
    EXPECT_EQ(entity.GetInversedGlobalLocationMatrix(), Matrix::ONE);
    flat[0] = Vector(0.001f, 0.0f, 0.0f, 0.0f);
    entity.SetLocalLocationMatrix(flat);
    EXPECT_NEAR(entity.GetInversedGlobalLocationMatrix()[0][0], 1000.0f, 1e-2f);
}

TEST(EntityHierarchy, ListMeAndChildrenIsBreadthFirstAndReportsAFullBuffer)
{
    Entity root;
    Entity* a = NewChild(root);
    Entity* b = NewChild(root);
    Entity* a1 = NewChild(*a);
    Entity* b1 = NewChild(*b);
    // Created after b1 on purpose: the list must group grandchildren by their parent, a1, a2, b1,
    // and not by age.
    Entity* a2 = NewChild(*a);
    EntityListEntry list[8];
    {
        LogCapture log;
        ASSERT_EQ(ListMeAndChildren(&root, list, 8), 6);
        const Entity* expected[] = {&root, a, b, a1, a2, b1};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(list[i].Item, expected[i]) << i;
        EXPECT_TRUE(log.Lines().empty());
    }
    LogCapture log;
    // Only four of the six entities fit, and the return value is the number written, not the
    // number needed.
    EXPECT_EQ(ListMeAndChildren(&root, list, 4), 4);
    EXPECT_TRUE(log.Contains("Buffer too small (4 entities) in a call to ListMeAndChildren"));
}

TEST(EntityHierarchy, ChildLookupsAndTheSceneLevelAncestor)
{
    RecordingServices services;
    Entity root;
    services.Root = &root;
    Entity* house = NewChild(root);
    Entity* door = NewChild(*house);
    door->SetName("Door");
    Entity* second = NewChild(*house);
    second->SetName("Door");
    Entity* knob = NewChild(*door);

    // The first match in child order wins, and case matters.
    EXPECT_EQ(house->GetChildByName("Door"), door);
    EXPECT_EQ(house->GetChildByName("door"), nullptr);
    Dynarray<Entity*> doors;
    house->GetChildrenByName("Door", doors);
    ASSERT_EQ(doors.Size(), 2);
    EXPECT_EQ(doors[1], second);
    // The search climbs from knob through door to house, the entity directly below the scene root.
    // An entity already at that level is its own answer.
    EXPECT_EQ(knob->GetSceneLevelAncestor(), house);
    EXPECT_EQ(house->GetSceneLevelAncestor(), house);
    EXPECT_TRUE(knob->IsDescendantOf(&root));
    EXPECT_TRUE(knob->IsDescendantOf(house));
    EXPECT_FALSE(knob->IsDescendantOf(second));
    EXPECT_FALSE(knob->IsDescendantOf(knob));
    EXPECT_FALSE(house->IsDescendantOf(knob));
    EXPECT_FALSE(knob->IsDescendantOf(nullptr));
    EXPECT_EQ(house->GetChild(2), nullptr);
    EXPECT_EQ(house->GetChild(-1), nullptr);
}

TEST(EntityHierarchy, DistanceToTheBoundingBox)
{
    Entity entity;
    entity.SetLocalScale(Vector(2.0f, 2.0f, 2.0f, 1.0f));
    entity.SetGlobalPosition(Vector(10.0f, 0.0f, 0.0f, 1.0f));
    // The default box reaches 1 from the centre on each axis, so scale 2 at x = 10 spans 8 to 12
    // in x and -2 to 2 in y and z. This point lies inside, hence 0. The next is 15 - 12 = 3 away,
    // and the last is 3 away in x and 6 - 2 = 4 in y, hence 5.
    EXPECT_EQ(entity.GetDistanceToBoundingBox(Vector(11.0f, 1.0f, -1.5f, 1.0f)), 0.0f);
    EXPECT_NEAR(entity.GetDistanceToBoundingBox(Vector(15.0f, 0.0f, 0.0f, 1.0f)), 3.0f, 1e-4f);
    EXPECT_NEAR(entity.GetDistanceToBoundingBox(Vector(15.0f, 6.0f, 0.0f, 1.0f)), 5.0f, 1e-4f);
}

TEST(EntityHierarchy, EveryLocationChangeReportsTheWorldBoxToTheGrid)
{
    RecordingServices services;
    Entity entity;
    entity.SetLocalScale(Vector(1.0f, 1.0f, 3.0f, 1.0f));
    entity.SetLocalRotation(Vector(0.0f, 90.0f, 0.0f, 1.0f));
    // Scaling and rotating are location changes too, so the count is read after them.
    const int updates = services.GridUpdates;
    entity.SetGlobalPosition(Vector(10.0f, 0.0f, 20.0f, 1.0f));
    EXPECT_EQ(services.GridUpdates, updates + 1);
    // The long local Z axis lies along world X after the turn.
    ExpectNear(services.LastWorldBox.min, Vector(7.0f, -1.0f, 19.0f, 1.0f));
    // The half sizes 1, 1, 3 become 3, 1, 1 after the turn, so x spans 10 - 3 to 10 + 3 and z
    // spans 20 - 1 to 20 + 1.
    ExpectNear(services.LastWorldBox.max, Vector(13.0f, 1.0f, 21.0f, 1.0f));
}

TEST(EntityHierarchy, AMirroredGlobalMatrixRaisesTheMirroredRenderingFlag)
{
    Entity entity;
    // One negative axis makes the matrix determinant negative, which is what mirrors the entity;
    // restoring the axis must clear the flag again.
    entity.SetLocalScale(Vector(1.0f, 1.0f, -1.0f, 1.0f));
    EXPECT_EQ(entity.GetEnforcedRenderingFlags() & kEnforcedRenderingMirrored, kEnforcedRenderingMirrored);
    entity.SetLocalScale(Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(entity.GetEnforcedRenderingFlags() & kEnforcedRenderingMirrored, 0u);
}
