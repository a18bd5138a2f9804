#include "ReplicationFixture.h"

#include <gtest/gtest.h>

namespace nettest
{
namespace
{
constexpr i32 kScriptInt = 3;

class ReplicationTest : public ReplicationFixture
{
protected:
    void SetUp() override
    {
        server.World.AddTemplate(TemplateGuid(1), "Crate");
        client.World.AddTemplate(TemplateGuid(1), "Crate");
        server.SetTime(1'000'000);
        client.SetTime(1'000'000);
    }
};

TEST_F(ReplicationTest, HostAndJoinReplicateCreationStateAndDestruction)
{
    Connect();
    EXPECT_EQ(server.Delegate.Hooks, (std::vector<std::string>{"Hosted0", "Connecting", "Connected1:0/1"}));

    NetEntity* crate = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    const u16 id = crate->GetMultiplayerId();
    ASSERT_LT(id, kDynamicMultiplayerIdCount);
    crate->Properties->SetVec(0, Vector(10.0f, 0.0f, -20.0f, 1.0f), false);
    crate->Properties->SetInt(kScriptInt, 42, false);
    crate->MarkChanged(0);
    crate->MarkChanged(kScriptInt);
    server.GameObject.RegisterUpdatingEntity(crate, true);
    Tick(1'066'666);

    auto* proxy = static_cast<NetEntity*>(client.World.GetEntityByMID(id));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->Name, "Crate");
    EXPECT_EQ(proxy->Replication.Role, kMultiplayerRoleProxy);
    EXPECT_TRUE(proxy->Introduced);
    EXPECT_TRUE(proxy->GetFlags() & ENTITYFLAG_DISABLE_UPDATE);
    EXPECT_EQ(proxy->Properties->Get(kScriptInt)->Current.Int, 42);
    EXPECT_NEAR(proxy->Position.x, 10.0f, 0.01f);
    EXPECT_NEAR(proxy->Position.z, -20.0f, 0.01f);
    ASSERT_EQ(client.GameObject.GetSortedEntityEvents().Size(), 1);
    EXPECT_EQ(client.GameObject.GetSortedEntityEvents()[0].Kind, kNetEventInit);

    // A state update reaches the proxy's history and shows once its time came.
    crate->Properties->SetInt(kScriptInt, 99, false);
    crate->MarkChanged(kScriptInt);
    server.GameObject.RegisterUpdatingEntity(crate, true);
    Tick(1'133'332);
    const MPProperty* value = proxy->Properties->Get(kScriptInt);
    EXPECT_EQ(value->History[0].Int, 99);
    EXPECT_EQ(value->History[0].TimeUs, server.Clock.GetCurrentTime());
    proxy->UpdateReplicatedProperties(server.Clock.GetCurrentTime());
    EXPECT_EQ(value->Current.Int, 99);

    // Destruction: sent at once, applied on the client by its event.
    server.World.Destroy(crate);
    Tick(1'199'998);
    client.GameObject._ProcessEntityEvents(true);
    EXPECT_EQ(client.World.GetEntityByMID(id), nullptr);
    EXPECT_TRUE(client.World.Owned.empty());
    const auto states = SentStates();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].second, kReplicateState | kReplicateCreated);
    EXPECT_EQ(states[1].second, kReplicateState);
    EXPECT_EQ(states[2].second, kReplicateDestroyed);
}

TEST_F(ReplicationTest, HostingQueuesEveryLiveAuthority)
{
    NetEntity* early = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    EXPECT_TRUE(SentStates().empty());
    Connect();
    const auto states = SentStates();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], std::make_pair(early->GetMultiplayerId(), u8{5}));
}

TEST_F(ReplicationTest, CreatedAndDestroyedBeforeAFlushSendsNothingAndFreesTheId)
{
    Connect();
    NetEntity* brief = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    const u16 id = brief->GetMultiplayerId();
    server.World.Destroy(brief);
    Tick(1'066'666);
    EXPECT_TRUE(SentStates().empty());
    EXPECT_TRUE(server.Multiplayer.GetSlots().IsEmpty());
    // The id is free again.
    EXPECT_EQ(server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority)->GetMultiplayerId(),
              id);
}

TEST_F(ReplicationTest, DestroyingAParentSendsItsReplicatedChildrenAfterIt)
{
    Connect();
    NetEntity* parent = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    NetEntity* first = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    NetEntity* second = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    first->SetParent(parent);
    second->SetParent(parent);
    Tick(1'066'666);
    net.Server.Commands.clear();

    const std::vector<u16> ids{parent->GetMultiplayerId(), first->GetMultiplayerId(),
                               second->GetMultiplayerId()};
    server.World.Destroy(parent);
    const auto states = SentStates();
    ASSERT_EQ(states.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(states[i], std::make_pair(ids[i], u8{kReplicateDestroyed}));
}

TEST_F(ReplicationTest, StaticEntitiesSendOnlyStateAndClientsGiveNoDynamicIds)
{
    Connect();
    NetEntity* door = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority, true);
    EXPECT_GE(door->GetMultiplayerId(), kFirstStaticMultiplayerId);
    server.Multiplayer.SendEntityState(door, kReplicateState | kReplicateCreated);
    ASSERT_EQ(SentStates().size(), 1u);
    EXPECT_EQ(SentStates()[0].second, kReplicateState);

    NetEntity* local = client.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    EXPECT_EQ(local->GetMultiplayerId(), NULL_ENTITY_MULTIPLAYER_ID);
}

TEST_F(ReplicationTest, ReceivedRecordsFollowTheirFlags)
{
    Connect();
    EntityStateRecord record;
    record.MultiplayerId = 7;
    record.TimeUs = 1'100'000;
    record.TemplateGUID = TemplateGuid(1);

    record.Flags = kReplicateCreated | kReplicateDestroyed; // 6: ignored
    client.Multiplayer.ApplyEntityState(record);
    EXPECT_EQ(client.World.GetEntityByMID(7), nullptr);

    record.TemplateGUID = TemplateGuid(9); // unknown template: nothing made
    record.Flags = kReplicateState | kReplicateCreated;
    client.Multiplayer.ApplyEntityState(record);
    EXPECT_EQ(client.World.GetEntityByMID(7), nullptr);

    client.World.SetCreationFails(true);
    record.TemplateGUID = TemplateGuid(1);
    client.Multiplayer.ApplyEntityState(record);
    EXPECT_EQ(client.World.GetEntityByMID(7), nullptr);
    client.World.SetCreationFails(false);

    client.Multiplayer.ApplyEntityState(record);
    ASSERT_NE(client.World.GetEntityByMID(7), nullptr);

    // Torn off: the properties first, then a tear-off event at the time.
    record.Flags = kReplicateTearOffFlags;
    record.TimeUs = 1'200'000;
    client.Multiplayer.ApplyEntityState(record);
    const auto& events = client.GameObject.GetSortedEntityEvents();
    ASSERT_EQ(events.Size(), 2);
    EXPECT_EQ(events[1].Kind, kNetEventTearOff);
    EXPECT_EQ(events[1].TimeUs, 1'200'000);
}

TEST_F(ReplicationTest, AClientOwnedValueStaysOutOfTheServersRecordUnlessTheOwnerIsLocal)
{
    Connect();
    NetEntity* avatar = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    const i32 owned = avatar->Properties->AddBool(true, MPPROPTYPE_BOOL, MPPROPFLAG_OWNEDBYCLIENT);
    MPPropertyStream stream;
    u64 included = 0;
    u64 snap = 0;
    avatar->Properties->Serialize(stream, false, included, snap);
    EXPECT_EQ(included & (u64{1} << owned), 0u);
    avatar->Properties->Serialize(stream, true, included, snap);
    EXPECT_NE(included & (u64{1} << owned), 0u);
}

TEST_F(ReplicationTest, DisconnectClearsIdsSlotsAndEvents)
{
    Connect();
    NetEntity* crate = server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority);
    Tick(1'066'666);
    server.World.Spawn("Crate", TemplateGuid(1), kMultiplayerRoleAuthority); // still queued
    ASSERT_FALSE(server.Multiplayer.GetSlots().IsEmpty());
    ASSERT_EQ(client.GameObject.GetSortedEntityEvents().Size(), 1);

    server.Multiplayer.Disconnect(false);
    EXPECT_EQ(server.Multiplayer.GetConnectionState(), kConnectionDisconnecting);
    Pump();
    EXPECT_FALSE(server.Multiplayer.IsMultiplayerGame());
    EXPECT_FALSE(client.Multiplayer.IsMultiplayerGame());
    EXPECT_TRUE(server.Multiplayer.GetSlots().IsEmpty());
    EXPECT_EQ(crate->GetMultiplayerId(), NULL_ENTITY_MULTIPLAYER_ID);
    EXPECT_EQ(client.GameObject.GetSortedEntityEvents().Size(), 0);
    EXPECT_FALSE(server.Multiplayer.GetRemotePlayer(0)->IsConnected());
    EXPECT_EQ(server.Delegate.Hooks.back(), "Disconnected0");
}
} // namespace
} // namespace nettest
