/*
 * Drives a multiplayer engine from both ends: messages go in as raw little-endian payloads, and
 * results are read back as commands recorded by the transport or as calls, hooks and chat lines
 * recorded by the delegate. The fixture owns one machine on a loop-back network, and its helpers
 * bring that machine into the server or client state that a test starts from. A posted message is
 * handled before the helper returns, so a test can check the outcome on the next line. The frame
 * test builds two linked machines of its own, and the focus test needs no machine.
 */
#include "NetMachine.h"
#include "net/EntityStateRecord.h"
#include "net/MultiplayerLink.h"
#include "net/NetConstants.h"
#include "net/NetFrameReader.h"
#include "scene/replication/WireBytes.h"
#include "support/LittleEndianBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace nettest
{
namespace
{
using Bytes = LittleEndianBytes;

class EngineMessagesTest : public ::testing::Test
{
protected:
    // Update runs right after the message is queued, so its effects are visible when Post returns.
    // Consecutive posts are therefore handled one at a time, in the order written.
    void Post(u32 id, const Bytes& payload = Bytes())
    {
        machine.Multiplayer.PostMessage(id, payload.Data.data(), static_cast<u32>(payload.Data.size()));
        machine.Multiplayer.Update();
    }

    // The commands posted so far, as the network thread receives them.
    std::vector<std::pair<u32, std::vector<u8>>> Commands()
    {
        // Posted commands reach the recorded list only once the transport is pumped. The list is
        // returned by value, so a test can keep it while it goes on using the machine.
        machine.Transport.Pump();
        return machine.Transport.Commands;
    }

    // The player slot must exist before the connected message arrives, since that message only
    // names peer 1 and the tests find it in slot 0. Passing false leaves the slot unconnected, for
    // tests of what happens before a peer has connected.
    void BecomeServerWithPeer(bool peerConnected = true)
    {
        machine.Multiplayer.InitRemotePlayers(1);
        Post(kNetMsgHosted, Bytes().U32(0));
        if (peerConnected)
            Post(kNetMsgPlayerConnected, Bytes().U32(1));
    }

    void BecomeClient()
    {
        machine.Multiplayer.InitRemotePlayers(1);
        Post(kNetMsgJoined, Bytes().U32(0));
        Post(kNetMsgPlayerConnected, Bytes().U32(1));
    }

    // Builds a call with one number argument. The method id is not checked here, so a test can
    // also name an id that was never registered.
    static MPMethodCall CallOf(u8 methodId)
    {
        MPMethodCall call;
        call.MethodId = methodId;
        call.AppendNumber(2.5f);
        return call;
    }

    // Declared before the machine, which keeps a reference to net.Server and detaches from it in
    // its destructor. The network must therefore be built first and destroyed last.
    LoopbackNetwork net; // its transports only record commands here
    NetMachine machine{net.Server};
};

// Seven calls leave four commands: the three map selections end as a single command with the last
// value, 4, and synchronizing the local player sends nothing.
TEST_F(EngineMessagesTest, CommandsCarryTheirPayloads)
{
    machine.Multiplayer.Host(0);
    machine.Multiplayer.Join(std::string(200, 'a').c_str(), 7000, 3);
    machine.Multiplayer.LobbySetSelectedMap(5);
    machine.Multiplayer.LobbySetSelectedMap(-1);
    machine.Multiplayer.LobbySetSelectedMap(4);
    machine.Multiplayer.SetNetworkParams(1.0f, 2.0f, 3.0f);
    machine.Multiplayer.SynchronizePlayer(machine.Multiplayer.GetLocalPlayer()); // not a connected server

    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].first, kNetCmdHost);
    EXPECT_EQ(GetU32(commands[0].second.data()), 9876u);
    EXPECT_EQ(commands[1].first, kNetCmdJoin);
    // Two 32-bit values take 8 bytes, then come 128 characters and a terminator, 137 bytes in all.
    // The 200-character name is cut to fit, and the last byte must still be zero.
    ASSERT_EQ(commands[1].second.size(), 8u + 128u + 1u);
    EXPECT_EQ(GetU32(commands[1].second.data()), 7000u);
    EXPECT_EQ(GetU32(commands[1].second.data() + 4), 3u);
    EXPECT_EQ(commands[1].second.back(), 0);
    EXPECT_EQ(commands[2].first, kNetCmdLobbySetSelectedMap);
    EXPECT_EQ(GetU32(commands[2].second.data()), 4u);
    ASSERT_EQ(commands[3].second.size(), 24u);
    // Offset 12 is the fourth float. The test passes only three values, so the -1 is filled in by
    // the engine's side of the call.
    EXPECT_EQ(GetF32(commands[3].second.data() + 12), -1.0f);
}

// Peer ids and slot indices differ: peer 1 of the messages is slot 0 of the engine. A connecting
// message gets a reply even when it is refused, but the delegate is consulted only for a known
// peer that is not yet connected.
TEST_F(EngineMessagesTest, PlayersAreLookedUpByPeerAndAnsweredOnlyOnce)
{
    EXPECT_EQ(machine.Multiplayer.GetRemotePlayer(0), nullptr);
    machine.Multiplayer.InitRemotePlayers(1);
    EXPECT_NE(machine.Multiplayer.GetRemotePlayer(0), nullptr);
    EXPECT_EQ(machine.Multiplayer.GetRemotePlayer(1), nullptr);
    machine.Multiplayer.InitRemotePlayers(2); // refused: room for one
    EXPECT_EQ(machine.Multiplayer.GetRemotePlayerCount(), 1u);

    Post(kNetMsgHosted, Bytes().U32(0));
    Post(kNetMsgPlayerConnecting, Bytes().U32(1)); // asks the delegate
    Post(kNetMsgPlayerConnected, Bytes().U32(1));
    Post(kNetMsgPlayerConnecting, Bytes().U32(1)); // already connected: no question
    Post(kNetMsgPlayerConnecting, Bytes().U32(5)); // unknown peer
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 3u);
    // Byte 4 follows the 32-bit peer id and holds the answer. The first is 1 because the delegate
    // accepts by default; the other two are refusals it was not asked about.
    EXPECT_EQ(commands[0].second[4], 1);
    EXPECT_EQ(commands[1].second[4], 0);
    EXPECT_EQ(commands[2].second[4], 0);
    EXPECT_EQ(std::count(machine.Delegate.Hooks.begin(), machine.Delegate.Hooks.end(), "Connecting"), 1);

    // The value 0xFFFFFFFE must be stored unchanged, which shows that an acknowledged id is
    // neither clamped nor treated as negative.
    Post(kNetMsgReliableAck, Bytes().U32(1).U32(static_cast<u32>(-2)));
    EXPECT_EQ(machine.Multiplayer.GetRemotePlayer(0)->GetReliableMethodAckID(), static_cast<u32>(-2));
    Post(kNetMsgPlayerDisconnected, Bytes().U32(1).U32(4));
    EXPECT_FALSE(machine.Multiplayer.GetRemotePlayer(0)->IsConnected());
}

// Expected lines read flag, entry type, then text. An unknown type still yields a line, but an
// empty one, while sending an empty text yields neither a local line nor a command.
TEST_F(EngineMessagesTest, ChatLinesAreComposedByEntryType)
{
    const auto chat = [&](u32 type, const char* name, const char* text)
    {
        Bytes b;
        // Sizes are in bytes of two-byte characters and include the terminator, so "Ann" gives 2 *
        // (3 + 1) = 8. The byte written after both texts is the flag that starts the recorded
        // line.
        const u32 nameBytes = 2 * static_cast<u32>(std::strlen(name) + 1);
        const u32 textBytes = 2 * static_cast<u32>(std::strlen(text) + 1);
        b.U32(type).U32(nameBytes).U32(textBytes).Text(name, true).Text(text, true).U8(1);
        Post(kNetMsgChat, b);
    };
    chat(ECHATENTRYTYPE_HOST_MSG, "Ann", "hello");
    chat(ECHATENTRYTYPE_PEER_JOINS, "Bob", "");
    chat(ECHATENTRYTYPE_CHANGED_MAP, "Bob", "ignored");
    chat(9, "Bob", "unknown type");
    machine.Multiplayer.SendChatMessageUnicharPtr(false, u"hi");
    machine.Multiplayer.SendChatMessageUnicharPtr(false, u"");
    EXPECT_EQ(machine.Delegate.Chat, (std::vector<std::string>{"1:0:Ann: hello", "1:2:Bob PlayerJoins",
                                                               "1:5:MapChanged", "1:9:", "0:0:: hi"}));
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, kNetCmdChat);
    EXPECT_EQ(GetU32(commands[0].second.data()), 2u);
}

TEST_F(EngineMessagesTest, MalformedMessagesAreRefusedWithoutACrash)
{
    BecomeServerWithPeer();
    // Id 0 is registered towards the server and peer 1 is connected, so a call below can be
    // refused only for its malformed record, not for its sender or direction.
    machine.Methods.Register("Door", "Open", true, true, 0);
    // Taken after the set-up hooks have run. Comparing with it at the end shows that none of the
    // bad messages reached a hook.
    const size_t hooks = machine.Delegate.Hooks.size();

    // Chat: counts beyond the buffers, odd, or past the payload.
    Post(kNetMsgChat, Bytes().U32(0).U32(100).U32(2).Text("x", true));
    Post(kNetMsgChat, Bytes().U32(0).U32(3).U32(0).U8(0).U8(0).U8(0).U8(0));
    Post(kNetMsgChat, Bytes().U32(0).U32(8).U32(8).Text("ab", true));
    Post(kNetMsgChat, Bytes().U32(0));
    EXPECT_TRUE(machine.Delegate.Chat.empty());

    // Calls: short, or with a record that breaks its limits.
    Post(kNetMsgMethodCall, Bytes().U32(1).U64(0));
    MPMethodCall tooMany = CallOf(0);
    // The count is written directly because the append methods refuse a ninth argument and could
    // not build this record.
    tooMany.ArgCount = 9;
    Post(kNetMsgMethodCall, Bytes().U32(1).U64(0).Call(tooMany));
    EXPECT_TRUE(machine.Delegate.Calls.empty());

    // Entity states: short, or a property block larger than the buffer.
    Post(kNetMsgEntityState, Bytes().U32(7));
    EntityStateRecord record;
    record.MultiplayerId = 1;
    record.Flags = kReplicateState | kReplicateCreated;
    // The record claims 300 property bytes. It is sent once at exactly the fixed size and once
    // with 40 bytes more, and neither may create an entity.
    record.Stream.BytesUsed = 300;
    Bytes big;
    big.Data.resize(EntityStateRecord::kWireSize);
    record.Write(big.Data.data());
    Post(kNetMsgEntityState, big);
    big.Data.resize(EntityStateRecord::kWireSize + 40);
    Post(kNetMsgEntityState, big);
    EXPECT_TRUE(machine.World.Owned.empty());

    // Fixed-size messages that are too short, and unknown ids.
    Post(kNetMsgReliableAck, Bytes().U32(1));
    // The peer id is valid but the reason is absent. Acting on this message anyway would
    // disconnect the player, which the check below would catch.
    Post(kNetMsgPlayerDisconnected, Bytes().U32(1));
    Post(kNetMsgReplicationTimes, Bytes().U64(5));
    Post(kNetMsgLobbyGameStartRequest, Bytes().U32(1));
    Post(200, Bytes().U32(1));
    EXPECT_TRUE(machine.Multiplayer.GetRemotePlayer(0)->IsConnected());
    EXPECT_EQ(machine.Delegate.Hooks.size(), hooks);
}

// Writes a valid record, reads it back, then damages one field at a time. The offsets used below
// show the layout: argument data from byte 1, the count at 257, the used length at 260 and 8-byte
// argument entries from 264.
TEST_F(EngineMessagesTest, CallRecordsCheckEveryCountOffsetAndLength)
{
    MPMethodCall valid;
    valid.MethodId = 3;
    ASSERT_TRUE(valid.AppendBool(true));
    ASSERT_TRUE(valid.AppendString("door", 4));
    ASSERT_TRUE(valid.AppendVector(Vector(1, 2, 3, 4)));
    ASSERT_TRUE(valid.AppendEntity(12));
    u8 wire[MPMethodCall::kWireSize];
    valid.Write(wire);
    MPMethodCall read;
    ASSERT_TRUE(MPMethodCall::Read(wire, sizeof(wire), read));
    const char* text = nullptr;
    u32 length = 0;
    ASSERT_TRUE(read.GetString(1, text, length));
    EXPECT_EQ(std::string(text, length), "door");
    u16 id = 0;
    EXPECT_TRUE(read.FirstArgEntity(id) == false);
    EXPECT_TRUE(read.GetEntity(3, id));
    EXPECT_EQ(id, 12);
    float number = 0.0f;
    EXPECT_FALSE(read.GetNumber(0, number)); // wrong type
    EXPECT_FALSE(read.GetNumber(8, number)); // no such argument

    // Data offset 0 holds the bool and offset 1 the string's length byte. That is why w[1 + 1]
    // changes the string length, and why 7 is a wrong offset for the second argument, which starts
    // at 1.
    const struct
    {
        const char* name;
        void (*corrupt)(u8*);
    } cases[] = {
        {"nine arguments", [](u8* w) { w[257] = 9; }},
        {"data beyond 256 bytes", [](u8* w) { PutU32(w + 260, 257); }},
        {"unknown type", [](u8* w) { w[264] = 6; }},
        {"offset out of order", [](u8* w) { PutU32(w + 264 + 8 + 4, 7); }},
        {"string longer than the data", [](u8* w) { w[1 + 1] = 200; }},
        {"data length longer than the arguments", [](u8* w) { PutU32(w + 260, 40); }},
        {"data length shorter than the arguments", [](u8* w) { PutU32(w + 260, 10); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        u8 bad[MPMethodCall::kWireSize];
        // A fresh copy for each case keeps the damage separate, so a refusal can come only from
        // the field named in the trace.
        std::memcpy(bad, wire, sizeof(bad));
        c.corrupt(bad);
        EXPECT_FALSE(MPMethodCall::Read(bad, sizeof(bad), read));
    }
    EXPECT_FALSE(MPMethodCall::Read(wire, MPMethodCall::kWireSize - 1, read));

    // Building refuses what the record cannot hold.
    MPMethodCall full;
    // Nil arguments use up slots, so this reaches the limit of eight arguments independently of
    // the data limit tested next.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(full.AppendNil());
    EXPECT_FALSE(full.AppendNil());
    MPMethodCall strings;
    const std::string long300(300, 's');
    // A refused append must leave the record as it was: the 255-character string still fits
    // afterwards, as 1 length byte + 255 = 256 bytes.
    EXPECT_FALSE(strings.AppendString(long300.c_str(), 300));
    EXPECT_TRUE(strings.AppendString(long300.c_str(), 255));
    EXPECT_FALSE(strings.AppendVector(Vector())); // 256 bytes already in use
}

// The four refused calls each break a single condition. The first is identical to the accepted
// one, so connecting the peer later must not revive a call that was already dropped.
TEST_F(EngineMessagesTest, ACallRunsOnlyFromAConnectedPeerInItsRegisteredDirection)
{
    BecomeServerWithPeer(false);
    machine.Methods.Register("Door", "ShowOnClient", false, true, 0); // id 0: to the client
    machine.Methods.Register("Door", "Open", true, true, 0);          // id 1: to the server

    Post(kNetMsgMethodCall, Bytes().U32(1).U64(0).Call(CallOf(1))); // peer not connected yet
    Post(kNetMsgPlayerConnected, Bytes().U32(1));
    Post(kNetMsgMethodCall, Bytes().U32(1).U64(0).Call(CallOf(0))); // wrong direction
    Post(kNetMsgMethodCall, Bytes().U32(1).U64(0).Call(CallOf(7))); // never registered
    Post(kNetMsgMethodCall, Bytes().U32(2).U64(0).Call(CallOf(1))); // unknown peer
    ASSERT_TRUE(machine.Delegate.Calls.empty());

    Post(kNetMsgMethodCall, Bytes().U32(1).U64(0).Call(CallOf(1)));
    ASSERT_EQ(machine.Delegate.Calls.size(), 1u);
    EXPECT_EQ(machine.Delegate.Calls[0].MethodId, 1);
    EXPECT_EQ(machine.Delegate.CallTargets[0], machine.Multiplayer.GetRemotePlayer(0));
}

// Two separate conditions hold a call on a client: its time lies ahead, or it names an entity
// whose event is still pending. The second call is due at once, yet it stays held after the first
// one has run.
TEST_F(EngineMessagesTest, AClientHoldsCallsUntilTheirTimeAndAPendingEntityEvent)
{
    BecomeClient();
    machine.Methods.Register("Door", "ShowOnClient", false, true, 0);
    machine.SetTime(1'000'000);
    Post(kNetMsgMethodCall, Bytes().U32(1).U64(1'050'000).Call(CallOf(0)));

    // An entity with a pending creation event keeps a call that names it.
    NetEntity* door = machine.World.Spawn("Door", TemplateGuid(1), kMultiplayerRoleProxy);
    door->SetMultiplayerId(40);
    door->NetworkEventMark = true;
    machine.GameObject.InsertEntityEvent(door, 1'010'000, kNetEventInit);
    MPMethodCall aboutDoor;
    aboutDoor.MethodId = 0;
    aboutDoor.AppendEntity(40);
    Post(kNetMsgMethodCall, Bytes().U32(1).U64(1'000'000).Call(aboutDoor));

    machine.Multiplayer.DeliverHeldMethodCalls(false);
    EXPECT_TRUE(machine.Delegate.Calls.empty());
    machine.SetTime(1'050'000);
    machine.Multiplayer.DeliverHeldMethodCalls(false);
    ASSERT_EQ(machine.Delegate.Calls.size(), 1u);
    EXPECT_EQ(machine.Delegate.CallTargets[0], machine.Multiplayer.GetLocalPlayer());

    // The creation event, due at 1'010'000, has to be processed first; only then does the next
    // delivery release the call that names entity 40.
    machine.GameObject._ProcessEntityEvents(false);
    machine.Multiplayer.DeliverHeldMethodCalls(false);
    EXPECT_EQ(machine.Delegate.Calls.size(), 2u);
}

// The call is stamped five seconds ahead of the clock, so only the end of the game can release it.
// It must be delivered rather than discarded by the reset.
TEST_F(EngineMessagesTest, TheEndOfAGameDeliversHeldCallsAndResets)
{
    BecomeClient();
    machine.Methods.Register("Door", "ShowOnClient", false, true, 0);
    machine.SetTime(0);
    Post(kNetMsgMethodCall, Bytes().U32(1).U64(5'000'000).Call(CallOf(0)));
    ASSERT_EQ(machine.Multiplayer.GetHeldCallCount(), 1);
    Post(kNetMsgGameEnded, Bytes().U32(3));
    EXPECT_EQ(machine.Delegate.Calls.size(), 1u);
    EXPECT_EQ(machine.Multiplayer.GetHeldCallCount(), 0);
    EXPECT_FALSE(machine.Multiplayer.IsMultiplayerGame());
    EXPECT_TRUE(machine.Multiplayer.IsIdle());
    EXPECT_EQ(machine.Delegate.Hooks.back(), "Disconnected3");
}

// No method is registered here, so neither holding a local call nor sending one depends on the
// registry. The local call produces no command, and of the two remote sends only the reliable one
// advances the id.
TEST_F(EngineMessagesTest, LocalCallsOfAServerAreHeldAndSentCallsCountReliableIds)
{
    BecomeServerWithPeer();
    Player* local = machine.Multiplayer.GetLocalPlayer();
    Player* remote = machine.Multiplayer.GetRemotePlayer(0);
    machine.Multiplayer.SendReplicatedMethodCall(local, CallOf(0), true);
    EXPECT_EQ(machine.Multiplayer.GetHeldCallCount(), 1);
    machine.Multiplayer.DeliverHeldMethodCalls(true);
    ASSERT_EQ(machine.Delegate.Calls.size(), 1u);
    EXPECT_EQ(machine.Delegate.CallTargets[0], local);

    machine.Multiplayer.SendReplicatedMethodCall(remote, CallOf(0), true);
    machine.Multiplayer.SendReplicatedMethodCall(remote, CallOf(0), false);
    EXPECT_EQ(remote->GetReliableMethodSendID(), 1u);
    const auto commands = Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].first, kNetCmdMethodCall);
    EXPECT_EQ(GetU32(commands[0].second.data()), 1u);
    EXPECT_EQ(commands[0].second.back(), 1);
}

TEST_F(EngineMessagesTest, AFrameLengthBelowItsHeaderEndsTheLink)
{
    LoopbackNetwork link;
    NetMachine a{link.Server};
    NetMachine b{link.Client};
    a.Multiplayer.InitRemotePlayers(1);
    b.Multiplayer.InitRemotePlayers(1);
    a.Multiplayer.Host();
    link.Pump();
    a.Multiplayer.Update();
    // The first two bytes are the frame length, low byte first, here 2. Both machines update after
    // the pump so that each can react to the ended link.
    link.SendRaw(link.Client, {2, 0, 9, 1, 2, 3});
    link.Pump();
    a.Multiplayer.Update();
    b.Multiplayer.Update();
    EXPECT_TRUE(link.LinkEnded);
    EXPECT_FALSE(a.Multiplayer.IsMultiplayerGame());

    NetFrameReader reader;
    // A length of 65535 is rejected as soon as it is read; the reader must not wait for the
    // remaining bytes.
    const u8 huge[] = {0xFF, 0xFF, 1};
    reader.Feed(huge, sizeof(huge));
    EXPECT_EQ(reader.Poll(), NetFrameReader::Status::Malformed);
}
// Losing focus while the link is disabled must leave no trace, so enabling it afterwards does not
// suspend it until the focus is lost again.
TEST(MultiplayerLinkTest, OnlyAnEnabledLinkSuspendsWithTheFocus)
{
    MultiplayerLink link;
    link.OnFocusLost();
    EXPECT_FALSE(link.Suspended);
    link.Enabled = true;
    link.OnFocusLost();
    EXPECT_TRUE(link.Suspended);
    link.OnFocusRegained();
    EXPECT_FALSE(link.Suspended);
}
} // namespace
} // namespace nettest
