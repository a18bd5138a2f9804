/*
 * Creates compounds from small templates and checks the animation an element gives its part and
 * the boxes a compound draws for debugging. For the shape tests, a recording queue takes the place
 * of the global debug draw queue, so corners, matrix and colour can be read back without
 * rendering. The animation test uses a scene based on MeshAnimationScene instead, which supplies
 * the skeletal template.
 */
#include "CompoundTestKit.h"

#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/mesh/MeshAnimationTestKit.h"

using namespace compoundkit;

// What the parts start with beyond their placement (element animations), and
// the compound's own debug shapes.

namespace
{
// The corners are kept as passed, before `world` is applied, so size and position are checked
// separately.
struct DrawnBox
{
    Vector min;
    Vector max;
    Matrix world;
    Vector colour;
};

// Copies the arguments of each box call in call order; the two trailing u8 arguments are dropped.
class RecordingBoxes : public DebugDrawQueue
{
public:
    void DrawDebugBoxEx(const Vector& minCorner, const Vector& maxCorner, const Matrix& world,
                        const Vector& colour, u8, u8) override
    {
        Boxes.push_back({minCorner, maxCorner, world, colour});
    }
    std::vector<DrawnBox> Boxes;
};

using CompoundAnimation = CompoundSceneOf<meshanimkit::MeshAnimationScene>;

class CompoundDebugShapes : public CompoundScene
{
protected:
    void SetUp() override
    {
        CompoundScene::SetUp();
        // The global queue pointer refers to a member of this fixture, so TearDown must clear it
        // before the fixture is destroyed.
        SetDebugDrawQueue(&Queue);
    }
    void TearDown() override
    {
        SetDebugDrawQueue(nullptr);
        CompoundScene::TearDown();
    }
    RecordingBoxes Queue;
};
} // namespace

TEST_F(CompoundAnimation, AnElementAnimationLoopsOnTheSystemClockOnTheRootNode)
{
    List("Props/Walker", MakeSkeletalTemplate("Props/Walker"));
    CompoundTemplateElement walker = Element("Walker", "Props/Walker");
    // Both elements use the same template, and only this one names an animation, so any difference
    // between the parts comes from the element.
    walker.m_animation.Set("Walk");
    CompoundEntity* compound =
        Create(MakeCompound("Props/Parade", {walker, Element("Still", "Props/Walker")}));
    ASSERT_NE(compound, nullptr);

    const Dynarray<Entity*> parts = PartsOf(compound);
    ASSERT_EQ(parts.Size(), 2);
    MeshHierarchyInstance* moving = MeshEntity::From(parts[0])->GetHierarchyInstance();
    ASSERT_NE(moving, nullptr);
    ASSERT_EQ(moving->GetNodeAnimationCount(meshanimkit::kRootNode), 1);
    const u32 flags = moving->GetNodeAnimation(meshanimkit::kRootNode, 0)->GetParams().Flags;
    // Comparing the masked value with both bits requires both to be set; a plain non-zero test
    // would pass with one. The sound bit checked next shows that the default flags were kept, not
    // overwritten.
    EXPECT_EQ(flags & (ANIMFLAG_LOOP | ANIMFLAG_SYSTEMTIME), ANIMFLAG_LOOP | ANIMFLAG_SYSTEMTIME);
    EXPECT_NE(flags & ANIMFLAG_SOUNDS, 0u) << "added to the defaults";

    MeshHierarchyInstance* still = MeshEntity::From(parts[1])->GetHierarchyInstance();
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->GetNodeAnimationCount(meshanimkit::kRootNode), 0);
}

TEST_F(CompoundDebugShapes, EditorHelpersBoxTheCompoundOnlyWithoutParts)
{
    MakeMesh("Props/Seat");
    CompoundTemplate* empty = MakeCompound("Props/Empty", {});
    empty->SetWireframeColor(HDRColor(255, 0, 0, 255, 1.0f));
    CompoundEntity* bare = Create(empty);
    CompoundEntity* built = Create(MakeCompound("Props/Stool", {Element("Seat", "Props/Seat")}));
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(built, nullptr);
    // The move must appear in the translation row of the drawn matrix, while the corners stay
    // equal to the local bounds.
    bare->SetLocalPosition(At(5.0f));

    built->DrawEditorHelpers(0);
    EXPECT_TRUE(Queue.Boxes.empty());
    bare->DrawEditorHelpers(0);
    ASSERT_EQ(Queue.Boxes.size(), 1u);
    EXPECT_EQ(Queue.Boxes[0].min, bare->GetLocalBounds().min);
    EXPECT_EQ(Queue.Boxes[0].max, bare->GetLocalBounds().max);
    EXPECT_FLOAT_EQ(Queue.Boxes[0].world.rows[3].x, 5.0f);
    EXPECT_FLOAT_EQ(Queue.Boxes[0].colour.x, 1.0f);
    EXPECT_FLOAT_EQ(Queue.Boxes[0].colour.y, 0.0f);
}

TEST_F(CompoundDebugShapes, TheDebugShapeAddsTheBoxOfThePartsUnderTheirOwnMatrices)
{
    MakeMesh("Props/Seat");
    // The parts' boxes reach 1 unit each way. A at x = 2 and B at x = 0 span x from -1 to 3; A at
    // y = 0 and B at y = 3 span y from -1 to 4.
    CompoundEntity* pair = Create(MakeCompound(
        "Props/Pair", {Element("A", "Props/Seat", At(2.0f)), Element("B", "Props/Seat", At(0.0f, 3.0f))}));
    ASSERT_NE(pair, nullptr);
    const Vector green(0.0f, 1.0f, 0.0f, 1.0f);

    pair->DrawDebugShape(BoundingBox4::UNITCUBE3D, green);
    ASSERT_EQ(Queue.Boxes.size(), 2u) << "the base box, then the parts' box";
    const DrawnBox& parts = Queue.Boxes[1];
    EXPECT_FLOAT_EQ(parts.min.x, -1.0f);
    EXPECT_FLOAT_EQ(parts.max.x, 3.0f);
    EXPECT_FLOAT_EQ(parts.min.y, -1.0f);
    EXPECT_FLOAT_EQ(parts.max.y, 4.0f);
    EXPECT_EQ(parts.colour, green);
}
