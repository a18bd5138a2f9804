/*
 * Drives procedural targeting on mesh entities from the start call to the finished turn. A test
 * starts the rotation on a named node, gives it a world point and runs frames until the bone has
 * had time to arrive. For listeners, a recording game object is installed as the global hook and
 * its calls are compared with the expected start and stop. The hook is shared state, so it has to
 * be removed before the recorder dies.
 */
#include "scene/GameHooksStub.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/ProceduralTargetingAnimation.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/mesh/MeshAnimationTestKit.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

// Starting a targeting rotation on a mesh entity, and the game hearing of
// hidden meshes whose rotation it must animate itself.

namespace
{
using meshanimkit::kBoneSpine;
using meshanimkit::kUpperNode;

// The game's side of the scene's hooks, recording the hidden meshes whose
// targeting rotation starts and stops.
class RecordingGame : public fakes::GameHooksStub
{
public:
    void SetHiddenTargetingRotation(Entity* entity, bool running) override
    {
        // Calls are kept in order of arrival, so a test can tell a start followed by a stop from
        // the reverse, and a repeated call shows up as an extra entry.
        calls.emplace_back(entity, running);
    }

    std::vector<std::pair<Entity*, bool>> calls;
};

class MeshTargeting : public meshanimkit::MeshAnimationScene
{
protected:
    void TearDown() override
    {
        // The recorder is a local of the test body and is already gone here if a failed assertion
        // left the test early, so the hook is cleared before the base class tears the scene down.
        EntityGameHooks::Install(nullptr);
        meshanimkit::MeshAnimationScene::TearDown();
    }

    void Frames(MeshEntity* mesh, int count, float seconds)
    {
        for (int i = 0; i < count; ++i)
        {
            // The scene advances first and the mesh is evaluated afterwards, so each evaluation
            // sees the time of its own frame.
            Step(seconds);
            Evaluate(mesh);
        }
    }
};

TEST_F(MeshTargeting, StartsOnTheNodesFirstBoneAtFullWeightAndStopsWhatItReplaces)
{
    MeshEntity* mesh = PlaceSkeletal();
    // An animation must already run on the node, or there would be nothing for the targeting to
    // replace.
    ASSERT_TRUE(mesh->StartAnimation("upper", "Wave", nullptr));
    BaseAnimation* wave = mesh->GetHierarchyInstance()->GetNodeAnimation(kUpperNode, 0);

    ProceduralTargetingAnimation* aim =
        mesh->StartProceduralTargetingAnimation("upper", ANIMFLAG_GAMEPLAYTIME);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->GetParams().Flags, ANIMFLAG_GAMEPLAYTIME);
    EXPECT_EQ(aim->GetParams().AttackTime, 0.0f);
    EXPECT_TRUE(aim->IsProcedural());
    EXPECT_EQ(aim->GetFadeWeight(), 1.0f);
    ASSERT_EQ(aim->GetPoseCount(), 1u);
    EXPECT_EQ(aim->GetBoneList()[0], kBoneSpine);
    // The replaced animation is still on the node at this point, finishing with no weight; the
    // next frame removes it and leaves the targeting as entry 0.
    EXPECT_TRUE(wave->IsFinishing());
    EXPECT_EQ(wave->GetFadeWeight(), 0.0f);

    Frames(mesh, 1, 0.1f);
    ASSERT_EQ(mesh->GetHierarchyInstance()->GetNodeAnimationCount(kUpperNode), 1);
    EXPECT_EQ(mesh->GetHierarchyInstance()->GetNodeAnimation(kUpperNode, 0), aim);
}

TEST_F(MeshTargeting, AnUnknownNodeIsLoggedAndAMeshWithoutSkeletonFailsQuietly)
{
    MeshEntity* skeletal = PlaceSkeletal();
    MeshEntity* plain = Place(MakeTemplate(meshtest::MakeMeshData({"Default"}), "Plain"));
    // Capture starts after both meshes are placed, so lines logged by placing them cannot upset
    // the counts.
    LogCapture log;
    EXPECT_EQ(plain->StartProceduralTargetingAnimation("upper", 0), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    EXPECT_EQ(skeletal->StartProceduralTargetingAnimation("Tail", 0), nullptr);
    EXPECT_EQ(log.Count("Cannot start animation because the node Tail cannot be found"), 1) << log.All();
    // The skeleton has two nodes, root and upper, and the failed start must leave both empty.
    for (i32 node = 0; node < 2; ++node)
        EXPECT_EQ(skeletal->GetHierarchyInstance()->GetNodeAnimationCount(node), 0);
}

// The spine of a mesh placed at x = 10 sits at (10, 1, 0); a point 5 to its
// right is a quarter turn away.
TEST_F(MeshTargeting, AimsTheBoneAtAWorldPointFromTheEntitysPlace)
{
    MeshEntity* mesh = PlaceSkeletal(nullptr, Vector(10.0f, 0.0f, 0.0f, 1.0f));
    ProceduralTargetingAnimation* aim = mesh->StartProceduralTargetingAnimation("upper", 0);
    ASSERT_NE(aim, nullptr);
    aim->SetTargetPoint(Vector(15.0f, 1.0f, 0.0f, 1.0f));
    // Forty frames of 0.1 give the turn 4 seconds. The offset from spine to target is (5, 0, 0),
    // so the yaw ends at 90 and the bone's forward row points along +x.
    Frames(mesh, 40, 0.1f);
    EXPECT_NEAR(aim->GetRotationVector().y, 90.0f, 1e-3f);
    const Matrix spine = BoneModel(mesh, kBoneSpine);
    EXPECT_NEAR(spine.rows[2].x, 1.0f, 1e-3f);
    EXPECT_NEAR(spine.rows[2].z, 0.0f, 1e-3f);
}

// A hidden mesh listening to a turn is animated by the game while it turns;
// a visible one is animated by the scene as usual.
TEST_F(MeshTargeting, AHiddenMeshListenerJoinsTheGamesAnimatedListWhileTurning)
{
    for (bool hidden : {true, false})
    {
        RecordingGame game;
        EntityGameHooks::Install(&game);
        MeshEntity* mesh = PlaceSkeletal();
        MeshEntity* listener = PlaceSkeletal();
        // The listener is hidden before it is attached, so it is already hidden when the turn
        // starts.
        if (hidden)
            listener->RaiseFlag(ENTITYFLAG_HIDDEN, false);
        ProceduralTargetingAnimation* aim = mesh->StartProceduralTargetingAnimation("upper", 0);
        ASSERT_NE(aim, nullptr);
        aim->SetRotationCallbackListener(listener);
        aim->SetTargetPoint(Vector(5.0f, 1.0f, 0.0f, 1.0f));
        Frames(mesh, 60, 0.05f);
        const std::vector<std::pair<Entity*, bool>> expected =
            hidden ? std::vector<std::pair<Entity*, bool>>{{listener, true}, {listener, false}}
                   : std::vector<std::pair<Entity*, bool>>{};
        // Sixty frames must yield exactly one start and one stop, not a call per frame.
        EXPECT_EQ(game.calls, expected) << (hidden ? "hidden" : "visible");
        // The recorder goes out of scope with this pass of the loop, so the hook must let go of it
        // first.
        EntityGameHooks::Install(nullptr);
    }
}
} // namespace
