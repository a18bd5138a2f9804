/*
 * Builds effect and beam entities from templates in a test scene and checks what they report back.
 * The beam tests follow one path: create the beam, give it a target point, call Animate, then read
 * the global matrix, whose first row carries the beam's direction and length. A target can also be
 * another entity, and the point has to hold once that entity is gone. Where a test keeps a
 * template on its own stack, it destroys the entity made from it before returning.
 */
#include "effects/EffectTestScene.h"
#include "effects/sfx/SFXBeamEntity.h"
#include "effects/sfx/SFXBeamTemplate.h"
#include "effects/sfx/SFXContext.h"
#include "effects/sfx/SFXDefinition.h"
#include "scene/entities/AnimationItemEffect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace effecttest;

namespace
{
class SFXEntityTest : public EffectScene
{
protected:
    SFXBeamEntity* MakeBeam()
    {
        SFXBeamEntity* beam = SFXBeamEntity::From(CreateInEditor(BeamTemplate));
        // EXPECT is used because a gtest ASSERT returns without a value and would not compile in a
        // function that returns a pointer.
        EXPECT_NE(beam, nullptr);
        return beam;
    }

    Named<SFXBeamTemplate> BeamTemplate{"Beam"};
};

float Length3(const Vector& v)
{
    // w is left out, so the fourth component of a matrix row cannot change the length.
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
} // namespace

TEST_F(SFXEntityTest, AnEffectIsBuiltFromItsTemplateButWaitsForItsStart)
{
    Named<SFXTemplate> effect("Blast");
    Entity* made = CreateInEditor(effect);
    ASSERT_NE(SFXEntity::From(made), nullptr);
    SFXContext* context = SFXEntity::From(made)->GetEffectContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetDefinition(), effect.GetDefinition());
    Sync();
    EXPECT_FALSE(context->IsPlaying()) << "only the game or a refresh starts it";
    EXPECT_EQ(made->GetLocalBounds().max, BoundingBox4::UNITCUBE3D.max);

    // What a mesh does when an animation that spawned the effect stops:
    // the entity's own operations answer.
    auto* item = dynamic_cast<AnimationItemEffect*>(made);
    // The cast goes sideways from Entity to the effect interface, so it gives null unless the
    // object's run-time type derives from both.
    ASSERT_NE(item, nullptr);
    item->SetDeleteAtStop(false);
    EXPECT_FALSE(SFXEntity::From(made)->IsDeleteAtStop());
    item->BreakLoop("Smoke");
    item->BreakLoop(nullptr);
    // The template lives on this stack: its entity must go first.
    Manager.DestroyEntity(made);
}

TEST_F(SFXEntityTest, ABeamReachesItsTargetPointAlongItsLocalNegativeXAxis)
{
    SFXBeamEntity* beam = MakeBeam();
    EXPECT_NE(beam->CheckFlag(kEntityFlagAnimatedByScene), 0u);
    beam->SetGlobalPosition(Vector(1.0f, 0.0f, 1.0f, 1.0f));

    // For the first target the reach is (3, 4, 0), so row 0 must be (-3, -4, 0), of length 5. The
    // second and last reaches, (0, 0, -6) and (0, 7, 0), lie along one axis, where a cross product
    // with that same axis would give a zero side vector.
    const Vector targets[] = {Vector(4.0f, 4.0f, 1.0f, 1.0f), Vector(1.0f, 0.0f, -5.0f, 1.0f),
                              Vector(-2.0f, -3.0f, 5.0f, 1.0f), Vector(1.0f, 7.0f, 1.0f, 1.0f)};
    for (const Vector& target : targets)
    {
        beam->SetTargetPoint(target);
        beam->Animate();
        const Matrix& global = beam->GetGlobalLocationMatrix();
        const Vector reach = target - Vector(1.0f, 0.0f, 1.0f, 1.0f);
        EXPECT_NEAR(global[3].x, 1.0f, 1e-5f);
        EXPECT_NEAR(global[3].z, 1.0f, 1e-5f);
        // The x row is the whole reach negated: the source minus it is the
        // target.
        EXPECT_NEAR(global[0].x, -reach.x, 1e-4f) << target.x << " " << target.y << " " << target.z;
        EXPECT_NEAR(global[0].y, -reach.y, 1e-4f) << target.x << " " << target.y << " " << target.z;
        EXPECT_NEAR(global[0].z, -reach.z, 1e-4f) << target.x << " " << target.y << " " << target.z;
        // The length goes into row 0 alone; these rows stay one unit long, so a longer beam gets
        // no thicker.
        EXPECT_NEAR(Length3(global[1]), 1.0f, 1e-5f);
        EXPECT_NEAR(Length3(global[2]), 1.0f, 1e-5f);
    }
}

TEST_F(SFXEntityTest, AZeroLengthBeamCollapsesAlongItsLocalXAxis)
{
    SFXBeamEntity* beam = MakeBeam();
    beam->SetGlobalPosition(Vector(2.0f, 1.0f, 2.0f, 1.0f));
    beam->SetTargetPoint(Vector(2.0f, 1.0f, 2.0f, 1.0f));
    beam->Animate();
    EXPECT_NEAR(Length3(beam->GetGlobalLocationMatrix()[0]), 0.0f, 1e-6f);
    // Dividing by the zero reach would put NaN into this row.
    EXPECT_NEAR(Length3(beam->GetGlobalLocationMatrix()[1]), 1.0f, 1e-5f);
    EXPECT_EQ(beam->GetGlobalPosition(), Vector(2.0f, 1.0f, 2.0f, 1.0f));
}

TEST_F(SFXEntityTest, ABeamWhoseTargetDiedKeepsItsLastPoint)
{
    SFXBeamEntity* beam = MakeBeam();
    Named<SFXTemplate> other("Other");
    Entity* target = CreateInEditor(other);
    beam->SetTarget(target);
    beam->SetTargetPoint(Vector(0.0f, 0.0f, 3.0f, 1.0f));
    Manager.DestroyEntity(target);
    EXPECT_EQ(beam->GetTarget(), nullptr);
    // With the target gone, Animate has the stored point to work from: (0, 0, 3) gives a row of
    // length 3.
    beam->Animate();
    EXPECT_EQ(beam->GetTargetPoint(), Vector(0.0f, 0.0f, 3.0f, 1.0f));
    EXPECT_NEAR(Length3(beam->GetGlobalLocationMatrix()[0]), 3.0f, 1e-5f);
}
