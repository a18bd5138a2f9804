// The root animation of a mesh as other players see it: the packed word,
// the properties the owner side writes, and what a proxy starts from them.
#include "resources/templates/EntityTemplate.h"
#include "scene/GameHooksStub.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/mesh/MeshAnimationTestKit.h"
#include "scene/replication/MPPropertySet.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using meshanimkit::kRootNode;

constexpr i32 kIdleAnimation = 0;
constexpr i32 kWalkAnimation = 1;
constexpr i32 kWaveAnimation = 2;

// Records the game's replicated-animation list calls.
class ReplicationListGame : public fakes::GameHooksStub
{
public:
    void AddReplicatedAnimEntity(Entity* entity) override { Added.push_back(entity); }
    void RemoveReplicatedAnimEntity(Entity* entity) override { Removed.push_back(entity); }

    std::vector<Entity*> Added;
    std::vector<Entity*> Removed;
};

struct PlainTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};

class MeshReplicationTest : public meshanimkit::MeshAnimationScene
{
protected:
    void SetUp() override
    {
        MeshAnimationScene::SetUp();
        EntityGameHooks::Install(&Game);
        AnimProperty = Properties.AddAnim(MPPROPFLAG_NULL);
        ProgressProperty =
            Properties.AddFloat(0.0f, MPPROPTYPE_FLOAT_ANIM_PROGRESS, MPPROPFLAG_NULL, 0.0f, 1.0f, 0.01f);
    }
    void TearDown() override
    {
        EntityGameHooks::Install(nullptr);
        MeshAnimationScene::TearDown();
    }

    // Starts `animation` on the root node; a progress of 0 or more is held.
    static void Play(MeshEntity* mesh, const char* animation, u32 flags, float attack, float progress = -1.0f)
    {
        AnimationParams params;
        params.Flags = flags;
        params.AttackTime = attack;
        params.OverrideProgress = progress;
        ASSERT_TRUE(mesh->StartAnimation("root", animation, &params));
    }

    // The property set's animation property now says {blend, index, loop}.
    void Receive(MeshEntity* mesh, u8 index, bool loop, float blend)
    {
        MPAnimValue& value = Properties.Get(AnimProperty)->Current.Anim;
        value.Index = index;
        value.Looping = loop;
        value.Value = blend;
        mesh->OnReplicatedAnim(&Properties, AnimProperty);
    }
    void ReceiveProgress(MeshEntity* mesh, float progress)
    {
        Properties.Get(ProgressProperty)->Current.Float = progress;
        mesh->OnReplicatedAnimProgress(&Properties, ProgressProperty);
    }

    static i32 RootCount(MeshEntity* mesh)
    {
        return mesh->GetHierarchyInstance()->GetNodeAnimationCount(kRootNode);
    }
    // The newest animation of the root node.
    static BaseAnimation* Newest(MeshEntity* mesh)
    {
        return mesh->GetHierarchyInstance()->GetNodeAnimation(kRootNode, RootCount(mesh) - 1);
    }

    Entity* PlacePlain()
    {
        Plain.SetResourceName("Crate");
        return Manager._CreateEntity(&Plain, nullptr, Matrix::ONE, 0, SafePointer<Player>());
    }

    ReplicationListGame Game;
    PlainTemplate Plain;
    MPPropertyEnvironment Environment;
    MPPropertySet Properties{Environment};
    i32 AnimProperty = -1;
    i32 ProgressProperty = -1;
};

TEST_F(MeshReplicationTest, PackedRootAnimationIsIndexLoopBlendAndProgressInBytes)
{
    struct Row
    {
        const char* animation;
        u32 flags;
        float attack;
        float progress;
        u32 packed;
    };
    const Row rows[] = {
        {"Walk", ANIMFLAG_LOOP, 0.3f, 0.5f, 0x81u | (77u << 8) | (128u << 16)},
        {"Wave", 0, 0.0f, 0.25f, 0x02u | (64u << 16)},
        // Rounded down below the half; an attack beyond a second saturates.
        {"Idle", ANIMFLAG_LOOP, 2.5f, 0.998f, 0x80u | (255u << 8) | (254u << 16)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.animation);
        MeshEntity* mesh = PlaceSkeletal();
        Play(mesh, row.animation, row.flags, row.attack, row.progress);
        Step(0.02f);
        mesh->Animate();
        EXPECT_EQ(mesh->GetReplicatedEncAnimData(), row.packed);
    }
}

TEST_F(MeshReplicationTest, PackedRootAnimationWithoutOneIsIndex127)
{
    MeshEntity* unskinned = Place(MakeTemplate(meshtest::MakeMeshData({"Default"})));
    EXPECT_EQ(unskinned->GetReplicatedEncAnimData(), 127u);

    MeshEntity* idle = PlaceSkeletal();
    EXPECT_EQ(idle->GetReplicatedEncAnimData(), 127u);
    // Only the upper body plays; a finishing root animation does not count.
    Play(idle, "Walk", ANIMFLAG_LOOP, 0.0f);
    ASSERT_TRUE(idle->StartAnimation("upper", "Wave", nullptr));
    idle->StopAllAnimations("root", 0.5f);
    EXPECT_EQ(idle->GetReplicatedEncAnimData(), 127u);
}

TEST_F(MeshReplicationTest, ReplicatedAnimationStartsOnlyANewIndex)
{
    MeshEntity* mesh = PlaceSkeletal();

    Receive(mesh, kNoAnimationIndex, true, 0.2f);
    EXPECT_EQ(RootCount(mesh), 0);

    Receive(mesh, kWalkAnimation, true, 0.2f);
    ASSERT_EQ(RootCount(mesh), 1);
    BaseAnimation* walk = Newest(mesh);
    const AnimationParams& params = walk->GetParams();
    EXPECT_EQ(params.AnimationIndex, kWalkAnimation);
    EXPECT_EQ(params.Flags, ANIMFLAG_SMOOTHGAMEPLAYTIME | ANIMFLAG_LOOP);
    EXPECT_FLOAT_EQ(params.AttackTime, 0.2f);
    EXPECT_FLOAT_EQ(params.OverrideProgress, -1.0f);

    // The same index again (a blend time or loop change only) keeps it.
    Receive(mesh, kWalkAnimation, false, 0.5f);
    ASSERT_EQ(RootCount(mesh), 1);
    EXPECT_EQ(Newest(mesh), walk);

    Receive(mesh, kWaveAnimation, false, 0.1f);
    ASSERT_EQ(RootCount(mesh), 2);
    EXPECT_EQ(Newest(mesh)->GetParams().AnimationIndex, kWaveAnimation);
    EXPECT_EQ(Newest(mesh)->GetParams().Flags, ANIMFLAG_SMOOTHGAMEPLAYTIME);
    EXPECT_TRUE(walk->IsFinishing());

    // A set without the property starts nothing.
    mesh->OnReplicatedAnim(nullptr, AnimProperty);
    mesh->OnReplicatedAnim(&Properties, 40);
    EXPECT_EQ(RootCount(mesh), 2);
}

TEST_F(MeshReplicationTest, AReplicatedSlotTheMeshLacksStartsNothing)
{
    MeshEntity* mesh = PlaceSkeletal();
    // A peer can name any slot up to 126; this mesh has three.
    Receive(mesh, 126, true, 0.2f);
    EXPECT_EQ(RootCount(mesh), 0);
    // A property of another type read as an animation names none.
    mesh->OnReplicatedAnim(&Properties, ProgressProperty);
    EXPECT_EQ(RootCount(mesh), 0);

    Receive(mesh, kWalkAnimation, true, 0.0f);
    ASSERT_EQ(RootCount(mesh), 1);
    EXPECT_EQ(Newest(mesh)->GetParams().AnimationIndex, kWalkAnimation);
}

TEST_F(MeshReplicationTest, ReplicatedProgressHoldsTheRootAnimation)
{
    MeshEntity* mesh = PlaceSkeletal();
    // Progress that arrives first is where the animation starts.
    ReceiveProgress(mesh, 0.4f);
    Receive(mesh, kWalkAnimation, true, 0.0f);
    ASSERT_EQ(RootCount(mesh), 1);
    EXPECT_FLOAT_EQ(Newest(mesh)->GetParams().OverrideProgress, 0.4f);
    Step(0.5f);
    mesh->Animate();
    EXPECT_NEAR(mesh->GetAnimationProgress(kWalkAnimation), 0.4f, 1e-5f);

    // Later progress pins the playing animation, not the ones fading out.
    Receive(mesh, kIdleAnimation, true, 0.3f);
    ReceiveProgress(mesh, 0.7f);
    EXPECT_FLOAT_EQ(Newest(mesh)->GetParams().OverrideProgress, 0.7f);
    EXPECT_FLOAT_EQ(
        mesh->GetHierarchyInstance()->GetNodeAnimation(kRootNode, 0)->GetParams().OverrideProgress, 0.4f);
}

TEST_F(MeshReplicationTest, EnablingRegistersMeshesOnlyAndWritesTheOwnersProperties)
{
    MeshEntity* mesh = PlaceSkeletal();
    Entity* owner = PlacePlain();
    ASSERT_NE(owner, nullptr);
    owner->CreateMPPropertySet(Environment);
    const i32 anim = owner->MPPropAddAnim(MPPROPTYPE_ANIM, MPPROPFLAG_NULL, "Animation");
    const i32 progress = owner->MPPropAddFloat(0.0f, MPPROPTYPE_FLOAT_ANIM_PROGRESS, MPPROPFLAG_NULL, 0.0f,
                                               1.0f, 0.01f, "Progress");

    owner->ReplicateAnimEnable(mesh, anim, progress);
    owner->ReplicateAnimDisable();
    EXPECT_TRUE(Game.Added.empty());
    EXPECT_TRUE(Game.Removed.empty());

    mesh->ReplicateAnimEnable(owner, anim, progress);
    EXPECT_EQ(Game.Added, std::vector<Entity*>{mesh});

    // Nothing plays yet: the owner's values stay as they were.
    mesh->PostUpdate();
    const MPPropertySet* set = owner->GetMPPropertySet();
    EXPECT_EQ(set->Get(anim)->Pending.Anim.Index, kNoAnimationIndex);

    Play(mesh, "Walk", ANIMFLAG_LOOP, 0.25f, 0.5f);
    Step(0.02f);
    mesh->PostUpdate();
    const MPAnimValue& sent = set->Get(anim)->Pending.Anim;
    EXPECT_EQ(sent.Index, kWalkAnimation);
    EXPECT_TRUE(sent.Looping);
    EXPECT_FLOAT_EQ(sent.Value, 0.25f);
    EXPECT_NEAR(set->Get(progress)->Pending.Float, 0.5f, 1e-5f);
    // Marked for sending with the owner's next changes.
    EXPECT_NE(owner->GetReplicationData().NetworkChangedMask & (u64{1} << anim), 0u);

    mesh->ReplicateAnimDisable();
    EXPECT_EQ(Game.Removed, std::vector<Entity*>{mesh});
}
} // namespace
