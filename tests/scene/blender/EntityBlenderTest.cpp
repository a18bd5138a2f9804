/*
 * Runs EntityBlender objects through fades on a hand-ticked clock and checks the colour multiplier
 * that reaches a mesh entity's rendering context. Each step has a fixed order: the game timer
 * moves first, EntityBlender::UpdateAll then samples it and posts colours, and Sync runs the
 * posted commands so the context can be read. Linked blenders share one process-wide list, so the
 * fixture requires it to be empty both before and after a test. Expected values are computed
 * separately from the entity's own colour, a multiplier and the blend factor.
 */
#include "scene/EntityBlender.h"
#include "../mesh/MeshEntityScene.h"
#include "core/clock/GameTimer.h"
#include "core/math/MathConstants.h"
#include "scene/animation/AnimationClocks.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace meshtest;

namespace
{
// Allows 1e-4 per component, since the colours pass through a linear conversion and several
// multiplications.
void ExpectNear(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    EXPECT_NEAR(actual.w, expected.w, 1e-4f);
}

// Walks from the oldest end through GetNext, so the result is in linking order. It holds
// addresses, and comparisons therefore check which blenders are linked, not their state.
std::vector<const EntityBlender*> LinkedBlenders()
{
    std::vector<const EntityBlender*> linked;
    for (const EntityBlender* blender = EntityBlender::GetOldest(); blender != nullptr;
         blender = blender->GetNext())
        linked.push_back(blender);
    return linked;
}

// Mesh entities with a local colour, on a game clock the test ticks.
class EntityBlenderTest : public MeshScene
{
protected:
    void SetUp() override
    {
        MeshScene::SetUp();
        // A blender left in the list would be updated by UpdateAll too and upset the task counts.
        // A fatal failure here keeps the test body from running.
        ASSERT_EQ(EntityBlender::GetOldest(), nullptr);
    }
    void TearDown() override
    {
        // No blender of a test may stay in the process-wide list.
        EXPECT_EQ(EntityBlender::GetOldest(), nullptr);
        // Both ends are checked, because an unlink that repaired only one would leave the other
        // pointing at a destroyed blender.
        EXPECT_EQ(EntityBlender::GetNewest(), nullptr);
        MeshScene::TearDown();
    }

    MeshEntity* ColouredMesh()
    {
        // The template is made on first use and shared by later meshes of the same test.
        if (m_template == nullptr)
            m_template = MakeTemplate(MakeMeshData({"Default"}));
        MeshEntity* mesh = Place(m_template);
        // The colour channels all differ, so a swapped component shows up in the comparison.
        mesh->SetLocalColorProperty(HDRColor(200, 100, 50, 255, 1.5f));
        Sync();
        return mesh;
    }
    // The entity's colour in linear form times `multiplier`, times `factor`.
    static Vector Expected(const MeshEntity* mesh, const Vector& multiplier, float factor)
    {
        // Alpha is scaled like the colour: with kMultiplier and a factor of 0.5 it is multiplied
        // by 0.75 * 0.5 = 0.375.
        Vector colour;
        mesh->GetColor().ToLinearVector(colour);
        return Vector(colour.x * multiplier.x, colour.y * multiplier.y, colour.z * multiplier.z,
                      colour.w * multiplier.w) *
               factor;
    }
    // Advances the game clock, runs one update step and the posted commands.
    void Step(float seconds)
    {
        m_gameTimer.Tick(seconds);
        EntityBlender::UpdateAll();
        Sync();
    }

    GameTimer m_gameTimer;
    // Declared after the timer because it holds a pointer to it: members are destroyed in reverse
    // order, so the clock set goes first.
    ScopedAnimationClocks m_clocks{AnimationClockSet{&m_gameTimer, nullptr, nullptr, nullptr, nullptr}};
    MeshTemplate* m_template = nullptr;
};

const Vector kMultiplier(1.0f, 0.5f, 2.0f, 0.75f);
} // namespace

TEST_F(EntityBlenderTest, ALinearFadePostsOneColourPerStepAndALastOneAtTheEnd)
{
    MeshEntity* mesh = ColouredMesh();
    EntityBlender blender(mesh);
    blender.SetColorMultiplier(kMultiplier);
    m_gameTimer.Tick(3.0f); // the blend starts at a time other than 0
    blender.Blend(0.0f, 2.0f, INTERPOLATION_LINEAR);
    ASSERT_TRUE(blender.IsLinked());

    // The factor runs from 1 to 0 over 2 s: 0.5 after 1 s and 0.25 after 1.5 s.
    Step(1.0f);
    ExpectNear(ContextOf(mesh)->GetColorMultiplier(), Expected(mesh, kMultiplier, 0.5f));
    EXPECT_TRUE(blender.IsLinked());
    Step(0.5f);
    ExpectNear(ContextOf(mesh)->GetColorMultiplier(), Expected(mesh, kMultiplier, 0.25f));
    // Once the time is over the factor is exactly the target and the blender
    // leaves the list; later steps post nothing.
    Step(1.0f);
    // By now 2.5 s of a 2 s blend have passed. Without a clamp the factor would be 1 - 1.25 =
    // -0.25, so the comparison is exact.
    EXPECT_EQ(ContextOf(mesh)->GetColorMultiplier(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(blender.IsLinked());
    EXPECT_EQ(TasksPostedBy([&] { Step(1.0f); }), 0u);

    // A new blend starts from where the factor stands.
    blender.Blend(1.0f, 4.0f, INTERPOLATION_LINEAR);
    // The factor rises from 0 to 1 over 4 s, so 1 s gives 0.25. The blender is still linked when
    // the test ends, and TearDown relies on its destructor to take it off the list.
    Step(1.0f);
    ExpectNear(ContextOf(mesh)->GetColorMultiplier(), Expected(mesh, kMultiplier, 0.25f));
}

TEST_F(EntityBlenderTest, TheInterpolationKindShapesTheFactor)
{
    // Halfway through a blend from 1 to 0 the factor is 1 - shape(0.5).
    struct Case
    {
        u32 kind;
        // At the midpoint the half sine is sin(pi/4) = 0.7071, which leaves a factor of 0.2929;
        // the inverse half sine swaps these two numbers. Linear and sine both pass through 0.5
        // there.
        float shape;
    } const cases[] = {
        {INTERPOLATION_LINEAR, 0.5f},
        {INTERPOLATION_HALFSINE, std::sin(0.25f * kPi)},
        {INTERPOLATION_INVHALFSINE, 1.0f - std::sin(0.25f * kPi)},
        {INTERPOLATION_SINE, 0.5f},
    };
    MeshEntity* mesh = ColouredMesh();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // Each case needs its own blender, which starts at factor 1. It is destroyed halfway
        // through its blend, so it cannot post to the shared mesh during the next case.
        EntityBlender blender(mesh);
        blender.Blend(0.0f, 2.0f, c.kind);
        Step(1.0f);
        EXPECT_NEAR(blender.GetFactor(), 1.0f - c.shape, 1e-5f);
        ExpectNear(ContextOf(mesh)->GetColorMultiplier(),
                   Expected(mesh, Vector(1.0f, 1.0f, 1.0f, 1.0f), 1.0f - c.shape));
    }
}

TEST_F(EntityBlenderTest, ABlendWithoutTimeIsPostedOnceAtTheNextStep)
{
    // NaN makes both `time > 0` and `time <= 0` false, so it exercises the duration check
    // differently from zero and a negative time.
    const float times[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    MeshEntity* mesh = ColouredMesh();
    for (float time : times)
    {
        SCOPED_TRACE(time);
        EntityBlender blender(mesh);
        blender.Blend(0.25f, time, INTERPOLATION_LINEAR);
        // The factor jumps to the target inside Blend itself. The blender still has to link,
        // because the colour is only posted by the next update.
        EXPECT_FALSE(blender.IsBlending());
        EXPECT_EQ(blender.GetFactor(), 0.25f);
        EXPECT_TRUE(blender.IsLinked());
        EXPECT_EQ(TasksPostedBy([&] { Step(0.1f); }), 1u);
        ExpectNear(ContextOf(mesh)->GetColorMultiplier(),
                   Expected(mesh, Vector(1.0f, 1.0f, 1.0f, 1.0f), 0.25f));
        EXPECT_FALSE(blender.IsLinked());
    }
}

TEST_F(EntityBlenderTest, BlendersLinkOnceAtTheNewestEndAndLeaveWhereverTheyStand)
{
    MeshEntity* mesh = ColouredMesh();
    EntityBlender first(mesh);
    EntityBlender second(mesh);
    {
        // Held in an optional so that it can be destroyed in the middle of the scope, while others
        // are linked on both sides of it.
        std::optional<EntityBlender> third(std::in_place, mesh);
        second.SetColorMultiplier(kMultiplier);
        first.Blend(0.5f, 1.0f, INTERPOLATION_LINEAR);
        third->SetColorMultiplier(kMultiplier);
        second.SetColorMultiplier(Vector(0.5f, 0.5f, 0.5f, 0.5f));
        second.Blend(0.5f, 1.0f, INTERPOLATION_LINEAR);
        // The order is that of each blender's first change. The later calls on `second` neither
        // add it again nor move it to the newest end.
        EXPECT_EQ(LinkedBlenders(), (std::vector<const EntityBlender*>{&second, &first, &*third}));
        // A copy of a linked blender is linked too, with the same state.
        EntityBlender copy(second);
        EXPECT_TRUE(copy.IsLinked());
        EXPECT_EQ(copy.GetColorMultiplier(), second.GetColorMultiplier());
        EXPECT_TRUE(copy.IsBlending());
        EXPECT_EQ(LinkedBlenders(), (std::vector<const EntityBlender*>{&second, &first, &*third, &copy}));
        // Leaving from the middle, then from the newest end, keeps the list
        // whole.
        third.reset();
        EXPECT_EQ(LinkedBlenders(), (std::vector<const EntityBlender*>{&second, &first, &copy}));
    }
    // The copy was the newest entry and died with the block, so the newest end has to move back to
    // `first`.
    EXPECT_EQ(LinkedBlenders(), (std::vector<const EntityBlender*>{&second, &first}));
    EXPECT_EQ(EntityBlender::GetNewest(), &first);

    EntityBlender idle(mesh);
    EntityBlender idleCopy(idle);
    EXPECT_FALSE(idleCopy.IsLinked());

    // The walk goes on past blenders that leave: both finish in one step.
    Step(2.0f);
    // Both blends last 1 s and the step is 2 s, so `second` leaves the list while the walk still
    // has to reach `first`.
    EXPECT_FALSE(first.IsLinked());
    EXPECT_FALSE(second.IsLinked());
    EXPECT_EQ(LinkedBlenders(), std::vector<const EntityBlender*>{});
}

TEST_F(EntityBlenderTest, ABlenderWhoseEntityIsGoneLeavesWithoutPosting)
{
    MeshEntity* doomed = ColouredMesh();
    MeshEntity* kept = ColouredMesh();
    EntityBlender gone(doomed);
    EntityBlender none(nullptr);
    EntityBlender live(kept);
    gone.Blend(0.0f, 5.0f, INTERPOLATION_LINEAR);
    none.Blend(0.0f, 5.0f, INTERPOLATION_LINEAR);
    // No blend is started here: setting the multiplier alone links the blender, and the factor
    // stays 1.
    live.SetColorMultiplier(kMultiplier);
    Manager.DestroyEntity(doomed);
    Sync();

    // Only the live blender posts.
    EXPECT_EQ(TasksPostedBy([&] { Step(1.0f); }), 1u);
    EXPECT_FALSE(gone.IsLinked());
    EXPECT_FALSE(none.IsLinked());
    EXPECT_FALSE(live.IsLinked());
    // The blender's reference reads null once the entity is destroyed, which is how the update can
    // tell that there is nothing to post to.
    EXPECT_EQ(gone.GetEntity(), nullptr);
    ExpectNear(ContextOf(kept)->GetColorMultiplier(), Expected(kept, kMultiplier, 1.0f));
}

TEST_F(EntityBlenderTest, AnEntityWithoutAContextKeepsItsBlendRunning)
{
    MeshEntity* hidden = Place(MakeTemplate(MakeMeshData({"Default"})), Vector(0.0f, 0.0f, 0.0f, 1.0f),
                               ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
    ASSERT_EQ(hidden->GetRenderingContext(), nullptr);
    EntityBlender blender(hidden);
    blender.Blend(0.0f, 2.0f, INTERPOLATION_LINEAR);
    // With no context there is nothing to post, but the factor keeps following the clock. Unlike a
    // destroyed entity, this one keeps its blender linked until the 2 s are over.
    EXPECT_EQ(TasksPostedBy([&] { Step(1.0f); }), 0u);
    EXPECT_NEAR(blender.GetFactor(), 0.5f, 1e-5f);
    EXPECT_TRUE(blender.IsLinked());
    Step(1.5f);
    EXPECT_FALSE(blender.IsLinked());
}
