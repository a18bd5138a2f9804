/*
 * Checks trigger geometry by asking a trigger directly whether an actor or a point is inside it,
 * and which of its points lies closest. The fixture supplies the scene. Each test builds a
 * template with the wanted shape and mode, places a trigger from it, and compares the answers with
 * values worked out by hand. No test here processes the check queue or reads the event log, so a
 * failure points at the geometry or the stored radius and not at event delivery.
 */
#include "TriggerTestScene.h"

namespace triggertest
{
namespace
{
// Inside tests of a trigger of half size (or radius) 4 at the origin against
// a 2 x 2 x 2 actor at `position` with trigger radius 2.
struct InsideCase
{
    // Raw numbers rather than an enum, so that the table can also hold values outside the named
    // shapes and modes, such as shape 7 or mode 4.
    u32 Shape;
    u32 Mode;
    Vector Position;
    bool Inside;
};

// The trigger reaches 4 from the origin and the actor 1 from its position. At (2.5, 0, 2.5) the
// actor's far corner is (3.5, 1, 3.5): each coordinate is below 4, so the box holds it, but its
// length is about 5.05, so the sphere does not.
const InsideCase kInsideCases[] = {
    // Position inside: the box reaches its corners, the sphere does not.
    {kTriggerShapeBox, kTriggerModePositionInside, {3.5f, 0, 0, 1}, true},
    {kTriggerShapeSphere, kTriggerModePositionInside, {3.5f, 0, 0, 1}, true},
    {kTriggerShapeBox, kTriggerModePositionInside, {3.5f, 0, 3.5f, 1}, true},
    {kTriggerShapeSphere, kTriggerModePositionInside, {3.5f, 0, 3.5f, 1}, false},
    {kTriggerShapeBox, kTriggerModePositionInside, {4.5f, 0, 0, 1}, false},
    {kTriggerShapeSphere, kTriggerModePositionInside, {4.5f, 0, 0, 1}, false},
    // Whole entity inside: faces on the boundary count; corners decide for
    // the sphere.
    {kTriggerShapeBox, kTriggerModeWholeEntityInside, {3.0f, 0, 0, 1}, true},
    {kTriggerShapeSphere, kTriggerModeWholeEntityInside, {2.5f, 0, 0, 1}, true},
    {kTriggerShapeBox, kTriggerModeWholeEntityInside, {3.5f, 0, 0, 1}, false},
    {kTriggerShapeSphere, kTriggerModeWholeEntityInside, {3.5f, 0, 0, 1}, false},
    {kTriggerShapeBox, kTriggerModeWholeEntityInside, {2.5f, 0, 2.5f, 1}, true},
    {kTriggerShapeSphere, kTriggerModeWholeEntityInside, {2.5f, 0, 2.5f, 1}, false},
    // Just touch: any overlap; for the sphere the actor's nearest point.
    {kTriggerShapeBox, kTriggerModeJustTouch, {4.5f, 0, 0, 1}, true},
    {kTriggerShapeSphere, kTriggerModeJustTouch, {4.5f, 0, 0, 1}, true},
    {kTriggerShapeBox, kTriggerModeJustTouch, {5.0f, 0, 0, 1}, true},
    {kTriggerShapeBox, kTriggerModeJustTouch, {5.5f, 0, 0, 1}, false},
    {kTriggerShapeSphere, kTriggerModeJustTouch, {5.5f, 0, 0, 1}, false},
    {kTriggerShapeBox, kTriggerModeJustTouch, {4.5f, 0, 4.5f, 1}, true},
    {kTriggerShapeSphere, kTriggerModeJustTouch, {4.5f, 0, 4.5f, 1}, false},
    // Position with radius 2.
    {kTriggerShapeBox, kTriggerModePositionWithRadius, {5.5f, 0, 0, 1}, true},
    {kTriggerShapeSphere, kTriggerModePositionWithRadius, {5.5f, 0, 0, 1}, true},
    {kTriggerShapeBox, kTriggerModePositionWithRadius, {6.0f, 0, 0, 1}, true},
    {kTriggerShapeBox, kTriggerModePositionWithRadius, {6.5f, 0, 0, 1}, false},
    {kTriggerShapeSphere, kTriggerModePositionWithRadius, {6.5f, 0, 0, 1}, false},
    {kTriggerShapeBox, kTriggerModePositionWithRadius, {4.5f, 0, 4.5f, 1}, true},
    {kTriggerShapeSphere, kTriggerModePositionWithRadius, {4.5f, 0, 4.5f, 1}, false},
    // Other shapes and modes contain nothing, however deep inside.
    {2, kTriggerModePositionInside, {0, 0, 0, 1}, false},
    {2, kTriggerModeJustTouch, {0, 0, 0, 1}, false},
    {7, kTriggerModeWholeEntityInside, {0, 0, 0, 1}, false},
    {kTriggerShapeBox, 4, {0, 0, 0, 1}, false},
    {kTriggerShapeSphere, 4, {0, 0, 0, 1}, false},
};

using TriggerVolumeTest = TriggerScene;

TEST_F(TriggerVolumeTest, EachShapeAndModeDecidesInsideByItsRule)
{
    Entity* actor = PlaceActor("A", Vector(50, 0, 50, 1));
    ASSERT_NE(actor, nullptr);
    // This takes effect because PlaceActor creates the actor in game, with a trigger record. With
    // radius 0 the cases at 5.5 would fail: the gap of 1.5 to the trigger is bridged by the radius
    // of 2.
    actor->SetRadiusForTrigger(2.0f);
    for (const InsideCase& c : kInsideCases)
    {
        TriggerEntity* trigger =
            PlaceTrigger(MakeTriggerTemplate(c.Shape, c.Mode), "T", Vector(0, 0, 0, 1), 4.0f);
        ASSERT_NE(trigger, nullptr);
        MoveTo(*actor, c.Position);
        EXPECT_EQ(trigger->IsInside(*actor), c.Inside)
            << "shape " << c.Shape << " mode " << c.Mode << " at " << c.Position.x << ", " << c.Position.z;
        // The next case places its own trigger at the same spot, so this one goes first and they
        // don't pile up in the scene.
        Manager.DestroyEntity(trigger);
    }
}

TEST_F(TriggerVolumeTest, InsideTestsFollowTheTriggersRotation)
{
    // A 1 x 1 x 8 box turned by 90 degrees about Y lies along X.
    TriggerEntity* trigger =
        PlaceTrigger(MakeTriggerTemplate(kTriggerShapeBox, kTriggerModePositionInside, "1 1 8 1"), "T",
                     Vector(0, 0, 0, 1), 1.0f);
    ASSERT_NE(trigger, nullptr);
    // After the turn the box spans -8..8 along X and -1..1 along Z. Were the rotation ignored,
    // both expectations below would come out reversed.
    trigger->SetLocalRotation(Vector(0, 90, 0, 1));
    EXPECT_TRUE(trigger->IsPositionInside(Vector(7, 0, 0, 1)));
    EXPECT_FALSE(trigger->IsPositionInside(Vector(0, 0, 7, 1)));
}

TEST_F(TriggerVolumeTest, RadiusNeedsATriggerRecord)
{
    // _CreateEntity, unlike the in-game creation in PlaceActor, gives this actor no trigger
    // record, although the template is the same. Setting a radius is then silently dropped and
    // reads back as 0.
    Entity* plain = Manager._CreateEntity(ActorTemplate, nullptr, Matrix::ONE, 0, SafePointer<Player>());
    ASSERT_NE(plain, nullptr);
    plain->SetRadiusForTrigger(3.0f);
    EXPECT_EQ(plain->GetRadiusForTrigger(), 0.0f);
    EXPECT_EQ(plain->TriggerRecord, nullptr);

    Entity* actor = PlaceActor("A", Vector(0, 0, 0, 1));
    ASSERT_NE(actor->TriggerRecord, nullptr);
    actor->SetRadiusForTrigger(3.0f);
    EXPECT_EQ(actor->GetRadiusForTrigger(), 3.0f);
}

TEST_F(TriggerVolumeTest, ClosestPointOfBoxAndSphere)
{
    TriggerEntity* box =
        PlaceTrigger(MakeTriggerTemplate(kTriggerShapeBox, 0), "B", Vector(0, 0, 0, 1), 4.0f);
    Vector out;
    EXPECT_TRUE(box->GetClosestPoint(Vector(1, 2, 3, 1), out));
    // False means that the point was outside and has been pulled to the boundary: x = 10 is
    // clamped to 4, while z stays 0.
    EXPECT_FALSE(box->GetClosestPoint(Vector(10, 0, 0, 1), out));
    EXPECT_NEAR(out.x, 4.0f, 1e-5f);
    EXPECT_NEAR(out.z, 0.0f, 1e-5f);

    TriggerEntity* sphere =
        PlaceTrigger(MakeTriggerTemplate(kTriggerShapeSphere, 0), "S", Vector(20, 0, 0, 1), 4.0f);
    EXPECT_TRUE(sphere->GetClosestPoint(Vector(22, 0, 0, 1), out));
    EXPECT_EQ(out, Vector(22, 0, 0, 1));
    EXPECT_FALSE(sphere->GetClosestPoint(Vector(30, 0, 0, 1), out));
    // The sphere spans 16..24 along X, so the boundary point nearest to x = 30 is 24.
    EXPECT_NEAR(out.x, 24.0f, 1e-4f);
    EXPECT_NEAR(out.y, 0.0f, 1e-4f);

    TriggerEntity* other = PlaceTrigger(MakeTriggerTemplate(5, 0), "O", Vector(-20, 0, 0, 1), 4.0f);
    // A marker value no computed point here would produce. It shows that an unknown shape leaves
    // the output alone, even for a point at the trigger's centre.
    const Vector untouched(9, 9, 9, 9);
    out = untouched;
    EXPECT_FALSE(other->GetClosestPoint(Vector(-20, 0, 0, 1), out));
    EXPECT_EQ(out, untouched);
    EXPECT_FALSE(other->IsPositionInside(Vector(-20, 0, 0, 1)));
}
} // namespace
} // namespace triggertest
