/*
 * Drives entity creation, cloning and destruction through the manager, along with the limits that
 * refuse a creation. Refusals are checked twice, by the null result and by the logged text, so the
 * wording of the messages is part of what is fixed here. Most tests run on the shared fixture's
 * manager; the one about stray entities builds its own, because it needs an entity that is older
 * than any manager. Destruction takes two paths: authorities are handed to the installed game as
 * an event, other entities die inside the call.
 */
#include "ManagerFixture.h"
#include "support/LogCapture.h"

#include "scene/GameHooksStub.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/manager/EntityIdAllocator.h"

namespace
{
using EntityManagerCreationTest = ManagerFixture;

TEST_F(EntityManagerCreationTest, NewSceneHasAPlainNamedRootThatAdoptsParentlessEntities)
{
    Entity* root = Manager.GetRootEntity();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetName().c_str(), "SCENE ROOT");
    EXPECT_EQ(Manager.FindEntityByName("scene root"), root);

    Entity* barrel = Create(MakeTemplate("Barrel"));
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->GetParent(), root);
    EXPECT_FALSE(barrel->GetGUID().IsNull());
    EXPECT_EQ(Manager.FindEntityByGUID(barrel->GetGUID()), barrel);
    // The root is not counted here, though it does count as a live and as a named entity.
    EXPECT_EQ(Manager.GetCreatedSinceNewScene(), 1u);

    // NewScene destroys the barrel, so the raw pointer must not be used after it; the weak pointer
    // turns null and can still be asked.
    SafePointer<Entity> weak(barrel);
    Manager.NewScene();
    EXPECT_EQ(weak.Get(), nullptr) << "the old root took its subtree with it";
    EXPECT_NE(Manager.GetRootEntity(), nullptr);
    EXPECT_EQ(Manager.GetCreatedSinceNewScene(), 0u);
    EXPECT_EQ(Manager.GetNamedEntityCount(), 1) << "only the new root";
    EXPECT_EQ(Manager.GetLiveEntityCount(), 1u);
}

TEST_F(EntityManagerCreationTest, MissingTemplatesAreLoggedWithTheirPathOrGUID)
{
    LogCapture log;
    // The cast gives the null a type, which selects the overload that takes a path.
    EXPECT_EQ(Manager.CreateEntity(static_cast<const char*>(nullptr), nullptr, Matrix::ONE, 0), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find template: ")) << log.All();
    SimpleGUID guid;
    guid.Generate();
    EXPECT_EQ(Manager.CreateEntityInGame(guid, nullptr, Matrix::ONE, 0), nullptr);
    EXPECT_TRUE(log.Contains(std::string("Unable to find template by guid: ") + guid.ToStringUnsafe()))
        << log.All();
}

TEST_F(EntityManagerCreationTest, TheLiveLimitRefusesOnlyBeyondItsLastEntity)
{
    EntityTemplate* entityTemplate = MakeTemplate("Pebble");
    // The root counts; fill up to exactly the limit.
    while (Manager.GetLiveEntityCount() < kMaxLiveEntities)
        ASSERT_NE(Create(entityTemplate), nullptr) << "live " << Manager.GetLiveEntityCount();
    LogCapture log;
    EXPECT_EQ(Create(entityTemplate), nullptr);
    EXPECT_TRUE(log.Contains("Too many entities! Current limit: 32768")) << log.All();
    EXPECT_EQ(Manager.GetLiveEntityCount(), kMaxLiveEntities);
    // Ids start at 0, so 32768 live entities use 0 to 32767 and the next new id may be 32768 at
    // most. A refused creation must not use up an id either.
    EXPECT_LT(GetEntityIdAllocator().GetNextNewId(), kMaxLiveEntities + 1)
        << "reusable ids stay below the limit";
}

// An entity made while no manager was installed never got an id from it:
// ending it under a manager must not hand that id (or a live count) back,
// or two live entities would share an id and grid walks would skip one.
TEST(EntityManagerIds, AnEntityMadeOutsideTheManagerGivesBackNoIdOrCount)
{
    // This must come before the manager, so that the entity is constructed with none installed.
    auto stray = std::make_unique<Entity>();
    EntityManager manager;
    ASSERT_TRUE(
        manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
    const u32 live = manager.GetLiveEntityCount();
    const u32 nextNew = GetEntityIdAllocator().GetNextNewId();
    const i32 returned = GetEntityIdAllocator().GetReturnedCount();
    // The entity ends while the manager is installed, which is the moment a wrong id or count
    // would be given back.
    stray.reset();
    EXPECT_EQ(manager.GetLiveEntityCount(), live);
    EXPECT_EQ(GetEntityIdAllocator().GetNextNewId(), nextNew);
    EXPECT_EQ(GetEntityIdAllocator().GetReturnedCount(), returned);

    {
        // Had the stray handed back an id that the root holds, one of these two would now receive
        // it.
        Entity first;
        Entity second;
        EXPECT_NE(first.GetReusableId(), second.GetReusableId());
        EXPECT_NE(first.GetReusableId(), manager.GetRootEntity()->GetReusableId());
        EXPECT_NE(second.GetReusableId(), manager.GetRootEntity()->GetReusableId());
    }
    // Closing comes after the inner block, so both entities end while their manager is still open.
    manager.Close();
}

TEST_F(EntityManagerCreationTest, MultiplayerLimitsAndTheParentRuleRefuseInTheirOrder)
{
    EntityTemplate* entityTemplate = MakeTemplate("Crate");
    Entity* plainParent = Create(entityTemplate);
    ASSERT_NE(plainParent, nullptr);
    {
        LogCapture log;
        // An authority may not hang under a parent that has no multiplayer role.
        EXPECT_EQ(Create(entityTemplate, plainParent, ENTITYCREATION_MULTIPLAYER_AUTHORITY), nullptr);
        EXPECT_TRUE(log.Contains("parent is not replicable while child is template:Crate parent:"))
            << log.All();
    }

    MultiplayerIdTable& ids = Manager.GetMultiplayerIds();
    // The loop runs for i from 0 to 1021 and takes 1022 of the 1023 static ids, leaving exactly
    // one.
    for (u32 i = 0; i + 1 < kMaxStaticMultiplayerIds; ++i)
        ids.AllocateStatic();
    Entity* lastStatic = Create(entityTemplate, nullptr,
                                ENTITYCREATION_MULTIPLAYER_AUTHORITY | ENTITYCREATION_MULTIPLAYER_STATIC);
    ASSERT_NE(lastStatic, nullptr) << "1,022 out: one more is allowed";
    EXPECT_TRUE(lastStatic->GetFlags() & ENTITYFLAG_DISABLE_UPDATE) << "authorities wait for their set-up";
    // Brings the static ids to their limit, so the next static creation has to fail.
    ids.AllocateStatic();
    {
        LogCapture log;
        EXPECT_EQ(Create(entityTemplate, nullptr, ENTITYCREATION_MULTIPLAYER_STATIC), nullptr);
        EXPECT_TRUE(log.Contains("too many static multiplayer entities! Current limit: 1023")) << log.All();
    }
    // Running out is signalled by the null id, so the loop ends once the dynamic ids are used up.
    while (ids.AllocateDynamic() != NULL_ENTITY_MULTIPLAYER_ID)
    {
    }
    {
        LogCapture log;
        // A single call logs both reasons: the parent rule reports first and the id limit is still
        // checked after it.
        EXPECT_EQ(Create(entityTemplate, plainParent, ENTITYCREATION_MULTIPLAYER_AUTHORITY), nullptr);
        EXPECT_TRUE(log.Contains("parent is not replicable")) << "reported before the limit";
        EXPECT_TRUE(log.Contains("too many dynamic multiplayer entities! Current limit: 3072")) << log.All();
    }
    EXPECT_NE(Create(entityTemplate), nullptr) << "entities without a role are not limited by ids";
}

// Records the events the manager posts and releases on demand.
class RecordingGame : public fakes::GameHooksStub
{
public:
    // Only records. Because the event is never acted on, an entity queued for destruction stays
    // alive for the test to inspect.
    void QueueEntityEvent(Entity* entity, i32 kind) override
    {
        Events.push_back({SafePointer<Entity>(entity), kind});
    }

    // The weak pointers let a test tell whether the entity of an old event still exists.
    std::vector<std::pair<SafePointer<Entity>, i32>> Events;
};

TEST_F(EntityManagerCreationTest, AuthoritiesAreDestroyedThroughTheGameOthersAtOnce)
{
    RecordingGame game;
    EntityGameHooks::Install(&game);
    EntityTemplate* entityTemplate = MakeTemplate("Unit");
    Entity* authority = Create(entityTemplate, nullptr, ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    ASSERT_NE(authority, nullptr);
    ASSERT_EQ(game.Events.size(), 1u);
    EXPECT_EQ(game.Events[0].second, kEntityEventCompleteMultiplayerInit);

    // An entity without a role may hang under an authority; the parent rule refuses only the
    // reverse.
    Entity* plain = Create(entityTemplate, authority);
    SafePointer<Entity> weakPlain(plain);
    Manager.DestroyEntity(plain);
    EXPECT_EQ(weakPlain.Get(), nullptr);

    Manager.DestroyEntity(authority);
    ASSERT_EQ(game.Events.size(), 2u);
    EXPECT_EQ(game.Events[1].first.Get(), authority) << "still alive until the game processes it";
    EXPECT_EQ(game.Events[1].second, kEntityEventDeferredDestroy);
    // Destroying null is accepted and posts nothing, so the count stays at 2.
    Manager.DestroyEntity(nullptr);
    EXPECT_EQ(game.Events.size(), 2u);
    // The game is a local object, so it is uninstalled before it goes out of scope.
    EntityGameHooks::Install(nullptr);
}

TEST_F(EntityManagerCreationTest, ACloneTakesItsSubtreeAlongUnderItself)
{
    EntityTemplate* entityTemplate = MakeTemplate("Tower");
    Entity* source = Create(entityTemplate);
    source->SetName("Keep");
    Entity* child = Create(entityTemplate, source);
    child->SetName("Keep gate");
    // The third level shows that cloning descends the whole subtree and not just the direct
    // children.
    Create(entityTemplate, child)->SetName("Keep gate bolt");

    Entity* clone = Manager.CloneEntity(source, true);
    ASSERT_NE(clone, nullptr);
    // The clone becomes a sibling of its source. Names are copied as they are, while each cloned
    // entity checked gets a GUID of its own.
    EXPECT_EQ(clone->GetParent(), source->GetParent());
    EXPECT_FALSE(clone->GetGUID() == source->GetGUID());
    EXPECT_STREQ(clone->GetName().c_str(), "Keep");
    ASSERT_EQ(clone->GetChildCount(), 1);
    Entity* clonedChild = clone->GetChild(0);
    EXPECT_STREQ(clonedChild->GetName().c_str(), "Keep gate");
    EXPECT_FALSE(clonedChild->GetGUID() == child->GetGUID());
    ASSERT_EQ(clonedChild->GetChildCount(), 1);
    EXPECT_STREQ(clonedChild->GetChild(0)->GetName().c_str(), "Keep gate bolt");
    EXPECT_EQ(source->GetChildCount(), 1) << "the source keeps only its own child";
    EXPECT_EQ(child->GetChildCount(), 1);
}
} // namespace
