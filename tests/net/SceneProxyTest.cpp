// A client whose replication world is the real entity manager: proxies are
// scene entities with their own property sets.
#include "ReplicationFixture.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/replication/MPPropertySet.h"
#include "scene/replication/SceneReplicationWorld.h"

#include <gtest/gtest.h>

namespace nettest
{
namespace
{
// The using-declaration makes SetResourceName public here, so SetUp can name the template in
// memory.
struct CrateTemplate : EntityTemplate
{
    using Resource::SetResourceName;
};

// The scene's world with one template known by GUID, made in memory.
class CrateWorld : public SceneReplicationWorld
{
public:
    Entity* CreateProxyFromTemplate(const SimpleGUID& guid, bool& templateFound) override
    {
        // Written on both paths: false means the GUID is unknown, while true with a null return
        // means the entity could not be created.
        templateFound = guid == TemplateGuid(1);
        if (!templateFound)
            return nullptr;
        return GetEntityManager()._CreateEntity(&Crate, nullptr, Matrix::ONE,
                                                ENTITYCREATION_MULTIPLAYER_PROXY, SafePointer<Player>());
    }

    CrateTemplate Crate;
};

class SceneProxyTest : public ReplicationFixture
{
protected:
    void SetUp() override
    {
        world.Crate.SetResourceName("Crate");
        // A failure here ends SetUp and googletest skips the test body, but TearDown still runs.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        client.Multiplayer.SetWorld(&world);
        // Both machines quantise positions over the same box.
        server.World.Bounds = world.GetReplicationBounds();
        // The GUID has to be the one CrateWorld accepts, or the client would find no template for
        // the spawned crate.
        server.World.AddTemplate(TemplateGuid(1), "Crate");
        // The scene's proxies have the three standard properties only.
        server.World.AddScriptInt = false;
        // Both clocks start level; the first Tick in the test then moves 66,666 past this value.
        server.SetTime(1'000'000);
        client.SetTime(1'000'000);
    }
    void TearDown() override
    {
        // The world is a member of this derived fixture and is destroyed before the base fixture's
        // client, so the client must let go of it first.
        client.Multiplayer.SetWorld(nullptr);
        GetEntityManager().Close();
    }

    CrateWorld world;
};

TEST_F(SceneProxyTest, AProxyIsASceneEntityPlacedFromItsReplicatedProperties)
{
    Connect();
    NetEntity* crate = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    const u16 id = crate->GetMultiplayerId();
    // The height travels apart from the position: y is 0 here and 0.5 in property 1, and the proxy
    // is expected at (10, 0.5, -20).
    crate->Properties->SetVec(0, Vector(10.0f, 0.0f, -20.0f, 1.0f), false);
    crate->Properties->SetFloat(1, 0.5f, false);
    crate->MarkChanged(0);
    crate->MarkChanged(1);
    server.GameObject.RegisterUpdatingEntity(crate, true);
    Tick(1'066'666);

    Entity* proxy = GetEntityManager().GetEntityByMID(id);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetMultiplayerId(), id);
    EXPECT_TRUE(proxy->IsMultiplayerProxy());
    EXPECT_EQ(proxy->GetParent(), GetEntityManager().GetRootEntity());
    EXPECT_EQ(proxy->GetTemplate(), &world.Crate);
    ASSERT_NE(proxy->GetMPPropertySet(), nullptr);
    EXPECT_EQ(proxy->GetMPPropertySet()->GetCount(), 3);
    // The tolerance leaves room for quantisation; exact equality would fail on rounding alone.
    EXPECT_NEAR(proxy->GetReplicatedPosition().x, 10.0f, 0.01f);
    EXPECT_NEAR(proxy->GetReplicatedPosition().y, 0.5f, 0.01f);
    EXPECT_NEAR(proxy->GetLocalPosition().x, 10.0f, 0.01f);
    EXPECT_NEAR(proxy->GetLocalPosition().z, -20.0f, 0.01f);

    // Destruction reaches the scene through the client's entity events.
    SafePointer<Entity> weak(proxy);
    server.World.Destroy(crate);
    Tick(1'133'332);
    client.GameObject._ProcessEntityEvents(true);
    // The weak pointer shows that the entity object itself is gone, and the lookup below that its
    // multiplayer id is no longer registered.
    EXPECT_EQ(weak.Get(), nullptr);
    EXPECT_EQ(GetEntityManager().GetEntityByMID(id), nullptr);
}
} // namespace
} // namespace nettest
