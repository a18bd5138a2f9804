/*
 * Runs Lua calls against a MultiplayerEngine and compares the commands it queues, byte for byte,
 * with payloads built by hand. A call passes through the binding into the engine, and TakeCommands
 * then pumps the transport and empties its record. The transport's answers travel back separately
 * and reach the engine in ProcessMessages, so a test that needs a session must pump first and
 * process second. Chat echoes take a third way, through the delegate. The engine, transport and
 * recorder belong to the fixture, so state left by one call is seen by the next one in the same
 * test.
 */
#include "bindings/entities/EntityScriptScene.h"
#include "support/LittleEndianBytes.h"
#include "support/LogCapture.h"
#include "support/LoopbackNetwork.h"

#include "net/MultiplayerEngine.h"
#include "net/MultiplayerEvents.h"
#include "net/NetConstants.h"
#include "net/Player.h"
#include "scene/replication/WireBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <lua.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The players and network package through the real host. No global hands
// scripts a multiplayer engine, so each test gives its own as the global
// `mp`. Its network thread is a loopback transport that the test pumps by
// hand, recording every command the engine queued.

namespace
{
using Command = std::pair<u32, std::vector<u8>>;
using Commands = std::vector<Command>;

using Payload = LittleEndianBytes;

// The default payload stands for a command that carries its id alone. Comparison covers id and
// bytes, so Cmd(kNetCmdLobbyLeave) fails to match if even one stray byte follows the id.
Command Cmd(u32 id, const Payload& payload = Payload())
{
    return {id, payload.Data};
}

struct ChatLine
{
    bool Flag;
    i32 EntryType;
    std::u16string Text;
};

// The engine's delegate: records the chat lines it hears.
class ChatRecorder : public MultiplayerEvents
{
public:
    void OnChatMessage(bool flag, i32 entryType, const unichar* line) override
    {
        // Text copies the characters up to the terminator, so a recorded line does not depend on
        // how long the engine keeps its buffer.
        Lines.push_back({flag, entryType, line});
    }
    std::vector<ChatLine> Lines;
};

class NetworkPackageTest : public EntityScriptScene
{
protected:
    void SetUp() override
    {
        EntityScriptScene::SetUp();
        // The constructor gave the engine its transport; this gives the transport its engine, so
        // that answers have somewhere to go.
        m_network.Server.Attach(&m_engine);
        m_host.PushUserType(&m_engine, "MultiplayerEngine");
        lua_setglobal(m_state, "mp");
        m_host.RegisterClass("Crate", "Entity");
        EntityTemplate* crate = MakeTemplate("Crate", "Crate");
        Spawn(crate, "crate", "crate");
        Spawn(crate, "barrel", "barrel");
    }

    void TearDown() override
    {
        // The transport is declared before the engine and so outlives it; detaching keeps it from
        // holding a pointer to a destroyed engine.
        m_network.Server.Attach(nullptr);
        EntityScriptScene::TearDown();
    }

    // The commands queued since the last call.
    Commands TakeCommands()
    {
        // Pumping comes first, since it moves what the engine queued into the record read below.
        m_network.Server.Pump();
        Commands taken = std::move(m_network.Server.Commands);
        // A moved-from vector has no guaranteed content, so the clear is what makes the next call
        // start from nothing.
        m_network.Server.Commands.clear();
        return taken;
    }

    // Hosts and hears the transport's answer: this machine is a connected
    // server.
    void BecomeConnectedServer()
    {
        m_engine.Host(0);
        // The result is dropped on purpose: the call delivers the host command and keeps it out of
        // the commands a test checks later.
        TakeCommands();
        m_engine.ProcessMessages();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(m_engine.IsConnectedServer());
    }

    // Order matters: the engine takes the addresses of the two members above it, and being
    // declared last it is destroyed first.
    nettest::LoopbackNetwork m_network;
    ChatRecorder m_chat;
    MultiplayerEngine m_engine{
        MultiplayerEngine::Collaborators{.Network = &m_network.Server, .Delegate = &m_chat}};
};
} // namespace

TEST_F(NetworkPackageTest, ConstantCases)
{
    RunCases("network/NetworkConstantCases.lua");
}

TEST_F(NetworkPackageTest, PlayerCases)
{
    RunCases("network/PlayerCases.lua");
}

TEST_F(NetworkPackageTest, LobbyAnswerCases)
{
    RunCases("network/LobbyAnswerCases.lua");
}

TEST_F(NetworkPackageTest, RequestsQueueTheirCommands)
{
    const u32 port = MultiplayerEngine::kDefaultPort;
    // Longer than the address field allows: of 200 characters the join command carries 128, then
    // the terminating zero.
    const std::string longAddress(200, 'a');
    // Each row lists everything its call may queue, and an empty list means the request is
    // dropped. Map 4 is sent while 5 and -1 are not, yet variant 7 and grade -3 pass. Left-out
    // network parameters go out as -1. Auto-match numbers lose their fraction towards zero, 1.9
    // becoming 1 and -2.5 becoming -2, and its three missing flags are sent as 0.
    const struct
    {
        const char* call;
        Commands expected;
    } cases[] = {
        {"mp:Host()", {Cmd(kNetCmdHost, Payload().U32(port))}},
        {"mp:Host(0)", {Cmd(kNetCmdHost, Payload().U32(port))}},
        {"mp:Host(7000)", {Cmd(kNetCmdHost, Payload().U32(7000))}},
        {"mp:Join('10.0.0.2')", {Cmd(kNetCmdJoin, Payload().U32(port).U32(0).Ascii("10.0.0.2").U8(0))}},
        {"mp:Join('host', 7000)", {Cmd(kNetCmdJoin, Payload().U32(7000).U32(0).Ascii("host").U8(0))}},
        {"mp:Join('host', 0, 3)", {Cmd(kNetCmdJoin, Payload().U32(port).U32(3).Ascii("host").U8(0))}},
        {"mp:Join(string.rep('a', 200), 7000, 1)",
         {Cmd(kNetCmdJoin, Payload().U32(7000).U32(1).Ascii(longAddress.substr(0, 128)).U8(0))}},
        {"mp:Disconnect()", {Cmd(kNetCmdDisconnect, Payload().U8(0))}},
        {"mp:Disconnect(true)", {Cmd(kNetCmdDisconnect, Payload().U8(1))}},
        {"mp:SetNetworkParams(1, 2.5, 3)",
         {Cmd(kNetCmdSetNetworkParams, Payload().F32(1).F32(2.5f).F32(3).F32(-1).F32(-1).F32(-1))}},
        {"mp:SetNetworkParams(1, 2, 3, 4, 5, 6)",
         {Cmd(kNetCmdSetNetworkParams, Payload().F32(1).F32(2).F32(3).F32(4).F32(5).F32(6))}},
        {"mp:OnMainMenuShowForTheFirstTime()", {}},
        {"mp:LobbyCreatePrivate()", {Cmd(kNetCmdLobbyCreatePrivate)}},
        {"mp:LobbyAcceptJoinRequest()", {Cmd(kNetCmdLobbyAcceptJoinRequest)}},
        {"mp:LobbyLeave()", {Cmd(kNetCmdLobbyLeave)}},
        {"mp:LobbyRestore()", {Cmd(kNetCmdLobbyRestore)}},
        {"mp:LobbyInviteFriend()", {Cmd(kNetCmdLobbyInviteFriend)}},
        {"mp:LobbySwitchSides()", {Cmd(kNetCmdLobbySwitchSides)}},
        {"mp:LobbyStopAutoMatch()", {Cmd(kNetCmdLobbyStopAutoMatch)}},
        {"mp:LobbySetSelectedMap(4)", {Cmd(kNetCmdLobbySetSelectedMap, Payload().U32(4))}},
        {"mp:LobbySetSelectedMap(0)", {Cmd(kNetCmdLobbySetSelectedMap, Payload().U32(0))}},
        {"mp:LobbySetSelectedMap(5)", {}},
        {"mp:LobbySetSelectedMap(-1)", {}},
        {"mp:LobbySetSelectedMapVariant(7)", {Cmd(kNetCmdLobbySetSelectedMapVariant, Payload().U32(7))}},
        {"mp:LobbySetGrade(-3)", {Cmd(kNetCmdLobbySetGrade, Payload().I32(-3))}},
        {"mp:LobbySetReady(true)", {Cmd(kNetCmdLobbySetReady, Payload().U8(1))}},
        {"mp:LobbySetReady(false)", {Cmd(kNetCmdLobbySetReady, Payload().U8(0))}},
        {"mp:LobbySetSkill(1.5, -2)", {Cmd(kNetCmdLobbySetSkill, Payload().F32(1.5f).F32(-2))}},
        {"mp:LobbySetRankedSkill(0.25, 8)", {Cmd(kNetCmdLobbySetRankedSkill, Payload().F32(0.25f).F32(8))}},
        {"mp:LobbySetOwner(1)", {}},
        {"mp:LobbyAutoMatch(1.9, -2.5, 3, 4, 5, 6, 7, 8, 9, true)",
         {Cmd(kNetCmdLobbyAutoMatch,
              Payload().I32(1).I32(-2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8).I32(9).U8(1).U8(0).U8(0).U8(
                  0))}},
        // Requests go out in the order of the calls.
        {"mp:LobbyLeave() mp:LobbyCreatePrivate()", {Cmd(kNetCmdLobbyLeave), Cmd(kNetCmdLobbyCreatePrivate)}},
    };
    for (const auto& c : cases)
    {
        Run(c.call);
        EXPECT_EQ(TakeCommands(), c.expected) << c.call;
    }
}

TEST_F(NetworkPackageTest, SessionStateFollowsHostingAndDisconnectingAtOnce)
{
    // Gives one letter per role or a dash, so "MS-" is a multiplayer game on a server that is not
    // a client.
    const auto roles = [this]
    {
        EXPECT_TRUE(m_host.ExecuteString(
            "return (mp:IsMultiplayerGame() and 'M' or '-') .. (mp:IsServer() and 'S' or '-') .. "
            "(mp:IsClient() and 'C' or '-')",
            1));
        // The text is copied before the pop, because the pointer belongs to a Lua string that may
        // be collected once it leaves the stack.
        std::string text = m_host.ToString(-1) ? m_host.ToString(-1) : "";
        m_host.Pop(1);
        return text;
    };
    EXPECT_EQ(roles(), "---");
    BecomeConnectedServer();
    EXPECT_EQ(roles(), "MS-");

    Run("mp:Disconnect(true)");
    EXPECT_EQ(m_engine.GetConnectionState(), kConnectionDisconnecting);
    EXPECT_EQ(roles(), "MS-") << "the role stays until the game has ended";
    // Besides checking the command, this pumps it to the transport; without that, ProcessMessages
    // would have no answer to end the session with.
    EXPECT_EQ(TakeCommands(), (Commands{Cmd(kNetCmdDisconnect, Payload().U8(1))}));
    m_engine.ProcessMessages();
    EXPECT_EQ(roles(), "---");
}

TEST_F(NetworkPackageTest, AClientJoinsThroughTheScript)
{
    Run("mp:Join('10.0.0.2')");
    TakeCommands();
    m_engine.ProcessMessages();
    // The sum tells the roles apart: 1 is client only, 2 server only, 3 both and 0 neither.
    EXPECT_EQ(Number("return (mp:IsClient() and 1 or 0) + (mp:IsServer() and 2 or 0)"), 1.0);
}

TEST_F(NetworkPackageTest, ChatSendsWhatAPeerAcceptsAndEchoesTheLongerLine)
{
    // No text, a string without a buffer, and an empty text: nothing at all.
    Run("local s = LuaUnicodeString() "
        "mp:SendChatMessageUnicharPtr(true) "
        "mp:SendChatMessageUnicharPtr(true, nil) "
        "mp:SendChatMessageUnicharPtr(true, s:GetUnicharPtr()) "
        "s:AppendChar(65) s:RemoveLastChar() "
        "assert(s:GetUnicharPtr() ~= nil) "
        "mp:SendChatMessageUnicharPtr(true, s:GetUnicharPtr())");
    EXPECT_TRUE(TakeCommands().empty());
    EXPECT_TRUE(m_chat.Lines.empty());

    std::u16string text;
    // The repeating alphabet shows where a cut falls: unit 167 is K and unit 254 is T. The Lua
    // loop below builds the same text from code 65.
    for (int i = 0; i < 300; ++i)
        text.push_back(static_cast<char16_t>(u'A' + i % 26));
    Run("message = LuaUnicodeString() "
        "for i = 0, 299 do message:AppendChar(65 + i % 26) end "
        "mp:SendChatMessageUnicharPtr(true, message:GetUnicharPtr())");
    // A peer accepts 167 units; the echo shows 254.
    EXPECT_EQ(TakeCommands(),
              (Commands{Cmd(kNetCmdChat, Payload().U32(167).Units(text.substr(0, 167)).U8(1))}));
    ASSERT_EQ(m_chat.Lines.size(), 1u);
    EXPECT_TRUE(m_chat.Lines[0].Flag);
    EXPECT_EQ(m_chat.Lines[0].EntryType, ECHATENTRYTYPE_HOST_MSG);
    // The ": " prefix is not counted in the limit, so the echoed line is 256 units long.
    EXPECT_EQ(m_chat.Lines[0].Text, u": " + text.substr(0, 254));

    Run("local s = LuaUnicodeString() s:AppendChar(104) s:AppendChar(105) "
        "mp:SendChatMessageUnicharPtr(false, s:GetUnicharPtr())");
    EXPECT_EQ(TakeCommands(), (Commands{Cmd(kNetCmdChat, Payload().U32(2).Units(u"hi").U8(0))}));
    ASSERT_EQ(m_chat.Lines.size(), 2u);
    EXPECT_FALSE(m_chat.Lines[1].Flag);
    EXPECT_EQ(m_chat.Lines[1].Text, u": hi");
}

TEST_F(NetworkPackageTest, SynchronizePlayerQueuesOnlyOnAConnectedServer)
{
    Run("mp:InitRemotePlayers(1) other = mp:GetRemotePlayer(0)");
    Run("mp:SynchronizePlayer(other)");
    EXPECT_TRUE(TakeCommands().empty()) << "no session";

    BecomeConnectedServer();
    Run("mp:SynchronizePlayer(other) mp:SynchronizePlayer(mp:GetLocalPlayer())");
    // The payload is the player's number: 1 for the first remote player, 0 for the local one.
    EXPECT_EQ(TakeCommands(), (Commands{Cmd(kNetCmdSynchronizePlayer, Payload().U32(1)),
                                        Cmd(kNetCmdSynchronizePlayer, Payload().U32(0))}));

    Run("mp:Disconnect()");
    // Removes the disconnect command from the record. ProcessMessages is left out, so the engine
    // is still disconnecting when the next request is refused.
    TakeCommands();
    Run("mp:SynchronizePlayer(other)");
    EXPECT_TRUE(TakeCommands().empty()) << "disconnecting";
}

TEST_F(NetworkPackageTest, SynchronizePlayerRefusesAValueThatIsNoPlayer)
{
    // With a session in place, a valid player would be queued, so the refusals below come from the
    // argument alone.
    BecomeConnectedServer();
    LogCapture log;
    for (const char* call :
         {"mp:SynchronizePlayer(nil)", "mp:SynchronizePlayer()", "mp:SynchronizePlayer(crate)"})
        EXPECT_FALSE(m_host.ExecuteString(call)) << call;
    EXPECT_EQ(log.Count("'Player' expected"), 3) << log.All();
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(NetworkPackageTest, PlayersHeldByAScriptFailCleanlyOnceTheirEngineIsGone)
{
    // A separate engine, so that it can be destroyed mid-test while the fixture's own stays
    // intact.
    auto engine = std::make_unique<MultiplayerEngine>();
    engine->InitRemotePlayers(1);
    m_host.PushUserType(engine.get(), "MultiplayerEngine");
    lua_setglobal(m_state, "gone");
    // The globals keep both player values reachable from Lua after the engine is destroyed.
    Run("localPlayer = gone:GetLocalPlayer() remotePlayer = gone:GetRemotePlayer(0)");
    engine.reset();
    for (const char* player : {"localPlayer", "remotePlayer"})
    {
        // The pcall turns the expected error into a result, so the chunk itself succeeds and
        // returns text such as "false" followed by the message.
        const std::string text = std::string("local ok, message = pcall(function() return ") + player +
                                 ":IsLocal() end) return tostring(ok) .. ' ' .. tostring(message)";
        ASSERT_TRUE(m_host.ExecuteString(text.c_str(), 1));
        const std::string answer = m_host.ToString(-1);
        m_host.Pop(1);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        EXPECT_EQ(answer.rfind("false ", 0), 0u) << player << ": " << answer;
        EXPECT_NE(answer.find("released"), std::string::npos) << player << ": " << answer;
    }
}
