/*
 * Checks when an entity destroys the gameplay delegate attached to it and when it merely lets go
 * of it. A counting delegate raises and lowers one global number as it is built and destroyed, so
 * a deletion can be seen without touching freed memory; the fixture zeroes that number before its
 * tests. The second argument of SetGameplayDelegate separates the owned case from the borrowed
 * one. The last test reads the class's reflection record and builds a delegate through it.
 */
#include "scene/entities/EntityGameplayDelegate.h"
#include "reflection/RTTIClass.h"
#include "scene/entities/Entity.h"

#include <gtest/gtest.h>

namespace
{
int g_delegatesAlive = 0;

class CountedDelegate : public EntityGameplayDelegate
{
public:
    CountedDelegate() { ++g_delegatesAlive; }
    ~CountedDelegate() override { --g_delegatesAlive; }
};

class GameplayDelegateOwnership : public ::testing::Test
{
protected:
    void SetUp() override { g_delegatesAlive = 0; }
};

TEST_F(GameplayDelegateOwnership, AnOwnedDelegateDiesWhenReplacedOrWithItsEntity)
{
    {
        Entity entity;
        auto* first = new CountedDelegate;
        entity.SetGameplayDelegate(first, true);
        EXPECT_EQ(first->GetOwner(), &entity);
        EXPECT_EQ(entity.GetGameplayDelegate(), first);
        EXPECT_TRUE(entity.OwnsGameplayDelegate());

        // The owned first delegate is deleted by this call: the count reaches 2 while both exist
        // and falls back to 1. From here on `first` dangles.
        entity.SetGameplayDelegate(new CountedDelegate, true);
        EXPECT_EQ(g_delegatesAlive, 1);
        // Attaching the same delegate again keeps it alive.
        entity.SetGameplayDelegate(entity.GetGameplayDelegate(), true);
        EXPECT_EQ(g_delegatesAlive, 1);
    }
    EXPECT_EQ(g_delegatesAlive, 0);
}

TEST_F(GameplayDelegateOwnership, ABorrowedDelegateIsOnlyDetached)
{
    // Stands outside the entity's block so that its owner can still be read after the entity is
    // gone. Being on the stack, it must never be attached with true.
    CountedDelegate borrowed;
    {
        Entity entity;
        entity.SetGameplayDelegate(&borrowed, false);
        EXPECT_EQ(borrowed.GetOwner(), &entity);
        EXPECT_FALSE(entity.OwnsGameplayDelegate());
        entity.SetGameplayDelegate(nullptr, false);
        EXPECT_EQ(borrowed.GetOwner(), nullptr);
        EXPECT_EQ(entity.GetGameplayDelegate(), nullptr);

        entity.SetGameplayDelegate(&borrowed, false);
    }
    // The entity died: the borrowed delegate lives on without an owner.
    EXPECT_EQ(g_delegatesAlive, 1);
    EXPECT_EQ(borrowed.GetOwner(), nullptr);
}

TEST_F(GameplayDelegateOwnership, ADelegateDestroyedElsewhereIsForgotten)
{
    Entity entity;
    auto* borrowed = new CountedDelegate;
    entity.SetGameplayDelegate(borrowed, false);
    // The entity still refers to the delegate at this point, so the delegate's destruction has to
    // clear that reference.
    delete borrowed;
    EXPECT_EQ(entity.GetGameplayDelegate(), nullptr);
    // Replacing the vanished delegate touches nothing.
    entity.SetGameplayDelegate(nullptr, false);
    EXPECT_EQ(g_delegatesAlive, 0);
}

TEST(EntityGameplayDelegate, IsAReflectedRootThatTheRecordCanCreate)
{
    const RTTIClass* record = EntityGameplayDelegate::GetStaticRTTIClass();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->GetClassName(), "EntityGameplayDelegate");
    EXPECT_EQ(record->GetBaseClass(), nullptr);
    EXPECT_EQ(record->GetProperties().Size(), 0);
    ASSERT_NE(record->GetCreateFunction(), nullptr);
    // The object made here belongs to the test, which deletes it below.
    auto* created = static_cast<EntityGameplayDelegate*>(
        static_cast<RTTIPolyBaseClass*>(record->GetCreateFunction()(nullptr)));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetOwner(), nullptr);
    delete created;
}
} // namespace
