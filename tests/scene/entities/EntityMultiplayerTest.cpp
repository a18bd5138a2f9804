/*
 * Checks the part of replication that lies on the entity itself: marking changed properties,
 * queueing for a send, tearing off and passing flags to children. A mark sets a bit in both masks
 * and asks the scene services to queue the entity, but only if it is an authority that is not
 * queued yet. ClearReplicationQueue stands for the send and opens the entity for queueing again.
 * The results are read from the masks and from the lists kept by RecordingServices.
 */
#include "scene/entities/EntityTestScene.h"

#include <gtest/gtest.h>

using entitytest::RecordingServices;

namespace
{
// The role comes in with the creation flags, before the entity gets its parent. Tests keep the
// root and release that; children go with it.
Entity* NewWithRole(u32 creationFlags, Entity* parent = nullptr)
{
    Entity* entity = new Entity();
    entity->InitFromTemplate(nullptr, ENTITYCREATION_NOGUIDGENERATION | creationFlags);
    if (parent != nullptr)
        entity->_SetParent(parent, false, true);
    return entity;
}
} // namespace

TEST(EntityMultiplayer, PropertyIndicesMarkBothMasksModulo64)
{
    RecordingServices services;
    Entity* entity = NewWithRole(ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    entity->ClearReplicationQueue();

    struct
    {
        // The masks have 64 bits, so the bit is the index modulo 64: 65 gives bit 1, value 2, and
        // 128 gives bit 0, value 1. Indices 64 apart share a bit.
        i32 index;
        u64 bit;
    } const cases[] = {{0, 1}, {1, 2}, {63, u64{1} << 63}, {65, 2}, {128, 1}};
    for (const auto& c : cases)
    {
        EntityReplicationData& data = entity->GetReplicationData();
        // Marks add up in the masks, so both are emptied before each case.
        data.NetworkChangedMask = 0;
        data.DirtyMask = 0;
        entity->_MarkMPPropChanged(c.index);
        EXPECT_EQ(data.DirtyMask, c.bit) << c.index;
        EXPECT_EQ(data.NetworkChangedMask, c.bit) << c.index;
    }
    entity->Release();
}

TEST(EntityMultiplayer, OnlyAnUnqueuedAuthorityIsQueuedAndOnlyOnce)
{
    RecordingServices services;
    Entity* authority = NewWithRole(ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    Entity* proxy = NewWithRole(ENTITYCREATION_MULTIPLAYER_PROXY);

    // New entities start queued: their first changes go with their creation.
    authority->_MarkMPPropChanged(3);
    EXPECT_TRUE(services.Queued.empty());

    authority->ClearReplicationQueue();
    // The clear also drops the bit set by the mark on index 3 above.
    EXPECT_EQ(authority->GetReplicationData().DirtyMask, 0u);
    authority->_MarkMPPropChanged(3);
    // The entity is already queued by the mark before, so this one only adds its bit.
    authority->_MarkMPPropChanged(4);
    proxy->ClearReplicationQueue();
    // The proxy is cleared first, so its role is the only thing that keeps it out of the queue.
    proxy->_MarkMPPropChanged(3);
    EXPECT_EQ(services.Queued, (std::vector<Entity*>{authority}));
    EXPECT_TRUE(authority->GetReplicationData().Queued);
    EXPECT_FALSE(proxy->GetReplicationData().Queued);

    // A new owner queues the entity again after a send.
    authority->ClearReplicationQueue();
    authority->SetPlayerOwner(SafePointer<Player>());
    EXPECT_EQ(services.Queued.size(), 1u);
    authority->Release();
    proxy->Release();
}

TEST(EntityMultiplayer, TearingOffGoesToReplicatedChildrenFirstAndOnlyOnce)
{
    RecordingServices services;
    Entity* parent = NewWithRole(ENTITYCREATION_MULTIPLAYER_AUTHORITY);
    Entity* replicated = NewWithRole(ENTITYCREATION_MULTIPLAYER_AUTHORITY, parent);
    Entity* grandchild = NewWithRole(ENTITYCREATION_MULTIPLAYER_AUTHORITY, replicated);
    Entity* local = NewWithRole(0, parent);
    Entity* destroyed = NewWithRole(ENTITYCREATION_MULTIPLAYER_AUTHORITY, parent);
    // Marked before the parent tears off, so the walk must pass over it although it has the
    // authority role.
    destroyed->MarkNetworkDestroyed();

    parent->SetTornOff();
    // Children come before their parent at every level: grandchild, then replicated, then parent.
    // The child without a role is left out.
    EXPECT_EQ(services.TornOff, (std::vector<Entity*>{grandchild, replicated, parent}));
    EXPECT_FALSE(local->IsTornOff());
    EXPECT_FALSE(destroyed->IsTornOff());

    // The parent is torn off already, so a second call must not report it or its children again.
    parent->SetTornOff();
    EXPECT_EQ(services.TornOff.size(), 3u);
    parent->Release();
}

TEST(EntityMultiplayer, ReplicationFlagsReachTheChildrenWhenRecursive)
{
    Entity parent;
    Entity* child = new Entity();
    child->SetParent(&parent);
    // Without recursion the flag stays on the parent, and the child still reads 0.
    parent.RaiseReplicationFlag(ENTITYREPLICATION_ONLY_OWNER_RELEVANT, false);
    EXPECT_EQ(child->CheckReplicationFlag(ENTITYREPLICATION_ONLY_OWNER_RELEVANT), 0u);
    parent.RaiseReplicationFlag(ENTITYREPLICATION_ONLY_OWNER_RELEVANT, true);
    EXPECT_EQ(child->CheckReplicationFlag(ENTITYREPLICATION_ONLY_OWNER_RELEVANT), 1u);
    parent.ClearReplicationFlag(ENTITYREPLICATION_ONLY_OWNER_RELEVANT, true);
    EXPECT_EQ(child->CheckReplicationFlag(ENTITYREPLICATION_ONLY_OWNER_RELEVANT), 0u);
    EXPECT_EQ(parent.CheckReplicationFlag(ENTITYREPLICATION_ONLY_OWNER_RELEVANT), 0u);
}
