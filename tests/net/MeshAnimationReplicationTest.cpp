// A mesh's root animation crosses the loop-back link: on the server a mesh
// writes the animation it plays into its avatar's properties every frame;
// on the client the avatar's proxy, a mesh entity of the scene, plays the
// same animation at the same progress.
#include "ReplicationFixture.h"
#include "app/game/GameEntityHooks.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/mesh/MeshAnimationTestKit.h"
#include "scene/replication/MPPropertySet.h"
#include "scene/replication/SceneReplicationWorld.h"

#include <gtest/gtest.h>

namespace nettest
{
namespace
{
// The avatar's animation properties follow the three standard ones.
constexpr i32 kAnimProperty = 3;
constexpr i32 kProgressProperty = 4;
constexpr i32 kWalk = 1;
constexpr i32 kIdle = 0;
// One byte of 255ths on the wire.
constexpr float kByteStep = 1.0f / 255.0f;

// The animation kit's skeletal templates and clocks without its scene: both
// machines' meshes live in the program's entity manager here, as the
// scene's replication world requires.
class SkeletalTemplates : public meshanimkit::MeshAnimationScene
{
public:
    ~SkeletalTemplates() override
    {
        // The presets hold references on the clips: templates go first.
        Templates.clear();
        Clips.clear();
    }
    void TestBody() override {}

    MeshTemplate* Make(const char* name) { return MakeSkeletalTemplate(name); }
    void Frame(float seconds) { Step(seconds); }
};

// The client's world: proxies of template 2 are mesh entities with the
// avatar's animation properties.
class AvatarWorld : public SceneReplicationWorld
{
public:
    Entity* CreateProxyFromTemplate(const SimpleGUID& guid, bool& templateFound) override
    {
        templateFound = guid == TemplateGuid(2);
        if (!templateFound)
            return nullptr;
        return GetEntityManager()._CreateEntity(Avatar, nullptr, Matrix::ONE,
                                                ENTITYCREATION_MULTIPLAYER_PROXY, SafePointer<Player>());
    }
    // The avatar script's "InitMPProperties".
    void InitMPProperties(Entity* entity) override
    {
        SceneReplicationWorld::InitMPProperties(entity);
        EXPECT_EQ(entity->MPPropAddAnim(MPPROPTYPE_ANIM, MPPROPFLAG_NULL, "Animation"), kAnimProperty);
        EXPECT_EQ(entity->MPPropAddFloat(0.0f, MPPROPTYPE_FLOAT_ANIM_PROGRESS, MPPROPFLAG_NULL, 0.0f, 1.0f,
                                         0.01f, "Progress"),
                  kProgressProperty);
    }

    MeshTemplate* Avatar = nullptr;
};

class MeshAnimationReplicationTest : public ReplicationFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        world.Avatar = kit.Make("Avatar");
        client.Multiplayer.SetWorld(&world);
        server.World.Bounds = world.GetReplicationBounds();
        server.World.AddTemplate(TemplateGuid(2), "Avatar");
        server.World.AddScriptInt = false;
        server.SetTime(1'000'000);
        client.SetTime(1'000'000);
    }
    void TearDown() override
    {
        // The test world's avatar lent its set to the entity's own record.
        if (Entity* avatar = sharedAvatar.Get())
            avatar->GetReplicationData().Properties = nullptr;
        client.Multiplayer.SetWorld(nullptr);
        GetEntityManager().Close();
        RenderTaskStream::FlushTasks(true);
    }

    // Scene code reaches the game through one installed hook; the server's
    // steps run with the server's game installed.
    template <class Steps> void OnServer(Steps steps)
    {
        EntityGameHooks* previous = EntityGameHooks::GetInstalled();
        EntityGameHooks::Install(&serverHooks);
        steps();
        EntityGameHooks::Install(previous);
    }

    // The server's avatar with the animation properties. The test world
    // keeps an entity's replicated set in its own record; sharing it with
    // the entity's record lets the entity's property setters write it.
    NetEntity* SpawnAvatar()
    {
        NetEntity* avatar = server.World.Spawn("Avatar", TemplateGuid(2), kMultiplayerRoleAuthority);
        EXPECT_EQ(avatar->Properties->AddAnim(MPPROPFLAG_NULL), kAnimProperty);
        EXPECT_EQ(avatar->Properties->AddFloat(0.0f, MPPROPTYPE_FLOAT_ANIM_PROGRESS, MPPROPFLAG_NULL, 0.0f,
                                               1.0f, 0.01f),
                  kProgressProperty);
        avatar->GetReplicationData().Properties = avatar->Properties.get();
        sharedAvatar = avatar;
        return avatar;
    }

    // One server frame: the game's replication pass, the avatar's changed
    // properties handed to the test world's send queue (the scene's entity
    // services do this for scene entities), then a network tick; the client
    // brings the proxy to the server's time.
    void ServerFrame(NetEntity* avatar, i64 localUs)
    {
        OnServer([&] { server.GameObject._UpdateReplicatedAnimEntities(); });
        const u64 changed = avatar->GetReplicationData().NetworkChangedMask;
        for (i32 index = 0; index < 64; ++index)
        {
            if (changed & (u64{1} << index))
                avatar->MarkChanged(index);
        }
        Tick(localUs);
        if (Entity* proxy = GetEntityManager().GetEntityByMID(avatar->GetMultiplayerId()))
            proxy->UpdateReplicatedProperties(server.Clock.GetCurrentTime());
    }

    static void Play(MeshEntity* mesh, const char* animation, u32 flags, float attack)
    {
        AnimationParams params;
        params.Flags = flags;
        params.AttackTime = attack;
        ASSERT_TRUE(mesh->StartAnimation("root", animation, &params));
    }

    // The newest animation of the root node, or null.
    static BaseAnimation* NewestRootAnimation(MeshEntity* mesh)
    {
        MeshHierarchyInstance* instance = mesh->GetHierarchyInstance();
        const i32 count = instance->GetNodeAnimationCount(meshanimkit::kRootNode);
        return count > 0 ? instance->GetNodeAnimation(meshanimkit::kRootNode, count - 1) : nullptr;
    }

    SkeletalTemplates kit;
    AvatarWorld world;
    GameEntityHooks serverHooks{server.GameObject};
    SafePointer<Entity> sharedAvatar;
};

TEST_F(MeshAnimationReplicationTest, AProxyPlaysTheOwnersRootAnimationAtItsProgress)
{
    Connect();
    NetEntity* avatar = SpawnAvatar();
    MeshEntity* mesh = MeshEntity::From(GetEntityManager()._CreateEntity(
        kit.Make("Soldier"), nullptr, Matrix::ONE, 0, SafePointer<Player>()));
    ASSERT_NE(mesh, nullptr);
    OnServer([&] { mesh->ReplicateAnimEnable(avatar, kAnimProperty, kProgressProperty); });
    EXPECT_EQ(server.GameObject.GetReplicatedAnimEntityCount(), 1);

    Play(mesh, "Walk", ANIMFLAG_LOOP, 0.2f);
    kit.Frame(0.5f);
    ServerFrame(avatar, 1'066'666);

    MeshEntity* proxy = MeshEntity::From(GetEntityManager().GetEntityByMID(avatar->GetMultiplayerId()));
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->IsMultiplayerProxy());
    const float ownerProgress = mesh->GetAnimationProgress(kWalk);
    EXPECT_GT(ownerProgress, 0.0f);
    BaseAnimation* walk = NewestRootAnimation(proxy);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetParams().AnimationIndex, kWalk);
    EXPECT_TRUE(walk->GetParams().Flags & ANIMFLAG_LOOP);
    EXPECT_NEAR(walk->GetParams().AttackTime, 0.2f, kByteStep);
    kit.Frame(0.1f);
    proxy->Animate();
    EXPECT_NEAR(proxy->GetAnimationProgress(kWalk), ownerProgress, kByteStep);

    // The owner moves on to another animation: the proxy follows at the
    // owner's progress, once.
    Play(mesh, "Idle", 0, 0.1f);
    kit.Frame(0.1f);
    ServerFrame(avatar, 1'133'332);
    BaseAnimation* idle = NewestRootAnimation(proxy);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->GetParams().AnimationIndex, kIdle);
    EXPECT_FALSE(idle->GetParams().Flags & ANIMFLAG_LOOP);
    EXPECT_TRUE(walk->IsFinishing());
    kit.Frame(0.02f);
    proxy->Animate();
    EXPECT_NEAR(proxy->GetAnimationProgress(kIdle), mesh->GetAnimationProgress(kIdle), kByteStep);

    const i32 started = proxy->GetHierarchyInstance()->GetNodeAnimationCount(meshanimkit::kRootNode);
    kit.Frame(0.1f);
    ServerFrame(avatar, 1'199'998);
    EXPECT_EQ(NewestRootAnimation(proxy), idle);
    EXPECT_LE(proxy->GetHierarchyInstance()->GetNodeAnimationCount(meshanimkit::kRootNode), started);
}
} // namespace
} // namespace nettest
