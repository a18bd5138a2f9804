/*
 * Checks what identifies an entity, namely its generated names, GUID, script class and ids, and
 * how entities end. Most entities are made from a template on the stack and released by the test,
 * so that the template outlives them. The recording services supply the creation count and the
 * reusable ids, and they log the freed ids, from which the lifetime tests read the order of
 * destruction.
 */
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/entities/EntityTestScene.h"

#include <gtest/gtest.h>

#include <string>

using entitytest::RecordingServices;

namespace
{
constexpr u32 kQuietCreation = ENTITYCREATION_NOGUIDGENERATION | ENTITYCREATION_DONOTCREATERENDERINGCONTEXT;

// The caller must release the result before the template goes out of scope, since the entity
// counts as a use of it.
Entity* MadeFrom(EntityTemplate& entityTemplate, u32 flags = kQuietCreation)
{
    Entity* entity = new Entity();
    entity->InitFromTemplate(&entityTemplate, flags);
    return entity;
}

// A template with a resource name, as the template manager gives one.
class NamedTemplate : public EntityTemplate
{
public:
    explicit NamedTemplate(const char* name) { SetResourceName(name); }
};

// Counts the delegate calls it receives.
class CountingDelegate : public EntityGameplayDelegate
{
public:
    // Joins the values into one string, so one comparison checks both their content and their
    // order. A later call overwrites an earlier one.
    void OnGameLogicValues(i32 first, i32 second, i32 third) override
    {
        Received = std::to_string(first) + "," + std::to_string(second) + "," + std::to_string(third);
    }
    std::string Received;
};
} // namespace

TEST(EntityNames, UniqueNamesCountTheEntitiesCreatedSinceTheNewScene)
{
    RecordingServices services;
    NamedTemplate barrel("Barrel");
    // The suffix is the count plus one: 11 gives 12 here, and 0 gives 1 below.
    services.CreatedSinceNewScene = 11;
    Entity* first = MadeFrom(barrel);
    first->_GenerateUniqueName();
    EXPECT_STREQ(first->GetName().c_str(), "Barrel*12");
    // A new scene restarts the count.
    services.CreatedSinceNewScene = 0;
    Entity* second = MadeFrom(barrel);
    second->_GenerateUniqueName();
    EXPECT_STREQ(second->GetName().c_str(), "Barrel*1");
    first->Release();
    second->Release();
}

TEST(EntityNames, IndexedNamesFillTheFirstGapAndKeepLongTemplateNames)
{
    RecordingServices services;
    NamedTemplate box("Box");
    // These two live entities occupy indices 000 and 002. The first new name therefore takes 001,
    // and the next finds 000 to 002 in use and takes 003.
    Entity zero;
    zero.SetName("Box_000");
    Entity two;
    two.SetName("Box_002");

    Entity* gap = MadeFrom(box);
    gap->_GenerateUniqueIndexedName();
    EXPECT_STREQ(gap->GetName().c_str(), "Box_001");
    Entity* next = MadeFrom(box);
    next->_GenerateUniqueIndexedName();
    EXPECT_STREQ(next->GetName().c_str(), "Box_003");

    // A name of this length must come through uncut, with the index still appended.
    const std::string longName(300, 'L');
    NamedTemplate wide(longName.c_str());
    Entity* widest = MadeFrom(wide);
    widest->_GenerateUniqueIndexedName();
    EXPECT_EQ(std::string(widest->GetName().c_str()), longName + "_000");
    for (Entity* entity : {gap, next, widest})
        entity->Release();
}

TEST(EntityNames, WithoutGenerationTheGUIDStaysNullAndGeneratedOnesAreUnique)
{
    RecordingServices services;
    EntityTemplate crate;
    Entity* quiet = MadeFrom(crate);
    EXPECT_TRUE(quiet->GetGUID().IsNull());
    // Leaving out the no-GUID flag is what makes the entity generate one.
    Entity* first = MadeFrom(crate, ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
    Entity* second = MadeFrom(crate, ENTITYCREATION_DONOTCREATERENDERINGCONTEXT);
    EXPECT_FALSE(first->GetGUID().IsNull());
    EXPECT_FALSE(first->GetGUID() == second->GetGUID());
    // Each of the three entities holds one use of the template, and releasing them must bring the
    // count back to zero.
    EXPECT_EQ(crate.GetUseCount(), 3u);
    for (Entity* entity : {quiet, first, second})
        entity->Release();
    EXPECT_EQ(crate.GetUseCount(), 0u);
}

TEST(EntityIdentity, ScriptClassComesFromTheTemplate)
{
    Entity bare;
    EXPECT_STREQ(bare.GetLuaClassName(), "Entity");
    EntityTemplate plain;
    Entity* fromPlain = MadeFrom(plain);
    // A template without a script class falls back on its own entity class name.
    EXPECT_STREQ(fromPlain->GetLuaClassName(), plain.GetEntityClassName());
    EntityTemplate scripted;
    ASSERT_TRUE(scripted.SetPropertyFromString("Lua class", "Lantern"));
    Entity* fromScripted = MadeFrom(scripted);
    EXPECT_STREQ(fromScripted->GetLuaClassName(), "Lantern");
    fromPlain->Release();
    fromScripted->Release();
}

TEST(EntityIdentity, ConstructionDefaultsAndTheRandomId)
{
    RecordingServices services;
    Entity first;
    Entity second;
    EXPECT_EQ(first.GetReusableId(), 1u);
    EXPECT_EQ(second.GetReusableId(), 2u);
    EXPECT_LE(first.GetRandomId(), 32767u);
    EXPECT_EQ(first.GetMultiplayerId(), NULL_ENTITY_MULTIPLAYER_ID);
    EXPECT_EQ(first.GetLayer(), 1);
    EXPECT_TRUE(first.GetReplicationData().Queued);
    EXPECT_TRUE(first.OwnsGameplayDelegate());
    EXPECT_EQ(first.GetLocalBounds().max, Vector(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST(EntityLifetime, ReleasingAParentReleasesItsSubtreeAndReturnsTheIds)
{
    // Created first so that the entities take ids 1, 2 and 3 from it, in the order they are
    // constructed.
    RecordingServices services;
    Entity* parent = new Entity();
    Entity* child = new Entity();
    child->SetParent(parent);
    Entity* grandchild = new Entity();
    grandchild->SetParent(child);
    // Safe pointers read as null once their target is gone, so they can be checked after the
    // release.
    SafePointer<Entity> weakChild(child);
    SafePointer<Entity> weakGrandchild(grandchild);
    const i32 liveBefore = GetLiveEntities().Size();

    parent->Release();

    EXPECT_EQ(weakChild.Get(), nullptr);
    EXPECT_EQ(weakGrandchild.Get(), nullptr);
    EXPECT_EQ(GetLiveEntities().Size(), liveBefore - 3);
    // The last child goes first, deepest first within it.
    EXPECT_EQ(services.FreedIds, (std::vector<u32>{3, 2, 1}));
}

TEST(EntityLifetime, PlaybackCodeZeroDestroysOtherCodesGoToTheDelegate)
{
    RecordingServices services;
    Entity* entity = new Entity();
    auto* gameplay = new CountingDelegate();
    // Passing false leaves ownership with the test, which is why it deletes the delegate at the
    // end.
    entity->SetGameplayDelegate(gameplay, false);
    entity->OnPlaybackFinished(7, 8, 9);
    EXPECT_EQ(gameplay->Received, "7,8,9");
    SafePointer<Entity> weak(entity);
    // This call destroys the entity, so the test must not release it as well.
    entity->OnPlaybackFinished(0, 0, 0);
    EXPECT_EQ(weak.Get(), nullptr);
    // A borrowed delegate survives its entity and loses its owner.
    EXPECT_EQ(gameplay->GetOwner(), nullptr);
    delete gameplay;
}

TEST(EntityLifetime, DeleteChildrenGoesFromTheLastToTheFirst)
{
    RecordingServices services;
    Entity parent;
    for (int i = 0; i < 3; ++i)
        (new Entity())->SetParent(&parent);
    // Forgets any ids freed so far. The parent holds id 1 and its children 2 to 4, so deleting
    // from the last gives 4, 3, 2.
    services.FreedIds.clear();
    parent.DeleteChildren();
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(services.FreedIds, (std::vector<u32>{4, 3, 2}));
}
