// Replicated script methods between a server and a client in one process:
// each machine has its own script host and multiplayer engine, joined by the
// loop-back link.
#include "bindings/replication/ScriptMachine.h"
#include "support/LogCapture.h"

#include "bindings/replication/MPMethodCallArgs.h"
#include "net/MPMethodCall.h"
#include "net/NetConstants.h"
#include "net/Player.h"
#include "net/ReplicatedMethodRegistry.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace reptest
{
namespace
{
// The methods both machines decorate, in the same order. Each records its
// call in `calls` as "<name>(<self is the crate or player expected>,<args>)".
const char* const kCrateMethods = R"(
calls = {}
function describe(...)
    local parts = {}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        if type(v) == 'userdata' then
            if v == crateA then v = 'crateA' elseif v == crateB then v = 'crateB'
            elseif v.x then v = string.format('V(%g,%g,%g,%g)', v.x, v.y, v.z, v.w) else v = 'object' end
        end
        parts[#parts + 1] = tostring(v)
    end
    return table.concat(parts, ',')
end
function Crate:Fire(...) calls[#calls + 1] = 'Fire(' .. describe(self, ...) .. ')'; return 7, 'seven' end
function Crate:Show(...) calls[#calls + 1] = 'Show(' .. describe(self, ...) .. ')' end
function Crate:Hush(...) calls[#calls + 1] = 'Hush(' .. describe(self, ...) .. ')' end
function Player:Greet(...) calls[#calls + 1] = 'Greet(' .. tostring(self == sender) .. ',' .. describe(...) .. ')' end
ReplicateMethod(Crate, 'Fire', toServer, reliable)
ReplicateMethod(Crate, 'Show', toClient, reliable)
ReplicateMethod(Crate, 'Hush', toServer, unreliable, REPLICATEMETHOD_NOLOG or 1)
ReplicateMethod(Player, 'Greet', toServer, reliable)
)";

// Joins two script machines over the loop-back link before each test and mirrors crateA, with id
// 5, on both. A call record names its method and entities by number, so a test works when both
// sides agree on the method ids and on the entities' multiplayer ids.
class ReplicatedMethodTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.Multiplayer.InitRemotePlayers(1);
        client.Multiplayer.InitRemotePlayers(1);
        // The server has to be hosting before the client joins. The Pump after each step carries
        // the handshake across, and the two assertions stop the set-up if either side did not get
        // through.
        server.Multiplayer.Host();
        Pump();
        client.Multiplayer.Join("loopback");
        Pump();
        ASSERT_TRUE(server.Multiplayer.IsConnectedServer());
        ASSERT_TRUE(client.Multiplayer.IsClient());

        // crateA belongs to the client's player; crateB to the server's.
        Player* clientOnServer = server.Multiplayer.GetRemotePlayer(0);
        // The id 5 is what ties the two crateA objects together. The server's copy has the
        // authority role and names the client's remote player as owner, which lets calls from that
        // client about crateA be accepted.
        server.AddCrate("crateA", 5, kMultiplayerRoleAuthority, clientOnServer);
        client.AddCrate("crateA", 5, kMultiplayerRoleProxy, client.Multiplayer.GetLocalPlayer());
        // The client gets no crate with id 6 here. A test that needs crateB there adds its own
        // proxy.
        server.AddCrate("crateB", 6, kMultiplayerRoleAuthority, server.Multiplayer.GetLocalPlayer());
        client.SetGlobal("me", client.Multiplayer.GetLocalPlayer());
        // `sender` is the server's object for the joined client, while `me` is the client's object
        // for itself. Greet compares its self with `sender`.
        server.SetGlobal("sender", clientOnServer);
        // Ids are handed out in decoration order, so both machines must run the same script: Fire
        // is 0, Show 1, Hush 2 and Greet 3. Tests that decorate one more method get id 4, and
        // several expected log lines depend on these numbers.
        for (ScriptMachine* machine : {&server, &client})
            machine->Run(kCrateMethods);
    }

    // Carries what both engines posted to the other side and delivers it,
    // the client's held calls included.
    void Pump()
    {
        // The second round carries what the engines posted during the updates of the first, such
        // as the answer to a join.
        for (int round = 0; round < 2; ++round)
        {
            net.Pump();
            server.Multiplayer.Update();
            client.Multiplayer.Update();
        }
        // Held calls are delivered after the rounds, because they must have arrived through the
        // updates first.
        client.Multiplayer.DeliverHeldMethodCalls(true);
        server.Multiplayer.DeliverHeldMethodCalls(true);
    }

    // The record grows through the whole test, so an expectation lists each call made so far on
    // that machine, joined by semicolons. An empty string means that no method body ran.
    std::string Calls(ScriptMachine& machine) { return machine.Eval("return table.concat(calls, ';')"); }

    // The link is declared before the machines because they keep references to its two ends.
    // Members are destroyed in reverse order, so the link is still alive when each machine
    // detaches from it in its destructor.
    LoopbackNetwork net;
    ScriptMachine server{net.Server};
    ScriptMachine client{net.Client};
};

TEST_F(ReplicatedMethodTest, AToServerMethodCalledOnAClientRunsOnceOnTheServer)
{
    // The nil sits in the middle on purpose: `describe` counts with select('#'), so a dropped or
    // shortened argument list would show in the result. The last argument checks that an entity
    // arrives as the server's own crateA.
    client.Run("crateA:Fire(3, true, nil, 'text', Vector:Instance(1, 2, 3, 4), crateA)");
    EXPECT_EQ(Calls(client), "");
    Pump();
    EXPECT_EQ(Calls(server), "Fire(crateA,3,true,nil,text,V(1,2,3,4),crateA)");
    EXPECT_EQ(Calls(client), "");
}

TEST_F(ReplicatedMethodTest, AToClientMethodAlwaysSendsEvenOnTheServer)
{
    // The server has authority over crateA, yet the body does not run there. That differs from a
    // toServer method, which the authority runs in place.
    server.Run("crateA:Show(1)");
    EXPECT_EQ(Calls(server), "");
    Pump();
    EXPECT_EQ(Calls(client), "Show(crateA,1)");
    EXPECT_EQ(Calls(server), "");
}

TEST_F(ReplicatedMethodTest, TheAuthorityRunsAToServerMethodAtOnceWithItsResults)
{
    // The call runs inside the script's own statement, so both results come back: 7 joined with
    // 'seven' gives "7seven". The zero count below shows that nothing was posted as well.
    EXPECT_EQ(server.Eval("local n, text = crateA:Fire(2); return n .. text"), "7seven");
    EXPECT_EQ(Calls(server), "Fire(crateA,2)");
    EXPECT_EQ(server.SentCallCount(), 0);
}

TEST_F(ReplicatedMethodTest, APlayerMethodRunsWithTheSenderAsSelf)
{
    client.Run("me:Greet('hello')");
    Pump();
    // `true` means that self was the server's object for the calling client. The player is not
    // among the described arguments, as Greet passes `describe` only what follows self.
    EXPECT_EQ(Calls(server), "Greet(true,hello)");
}

TEST_F(ReplicatedMethodTest, TheQuietFlagSilencesOnlyTheCallingLines)
{
    LogCapture log;
    client.Run("crateA:Hush(1)");
    Pump();
    EXPECT_EQ(Calls(server), "Hush(crateA,1)");
    // Fire serves as the control. Its lines are logged once each, which shows that the zero counts
    // for Hush come from the flag and not from a pattern that would match nothing.
    client.Run("crateA:Fire(1)");
    Pump();
    EXPECT_EQ(log.Count("Calling replicated method Crate:Hush"), 0) << log.All();
    EXPECT_EQ(log.Count("Calling received replicated method 2"), 0) << log.All();
    EXPECT_EQ(log.Count("Calling replicated method Crate:Fire remotely"), 1) << log.All();
    EXPECT_EQ(log.Count("Calling received replicated method 0 remotely 0"), 1) << log.All();
    // Errors are still logged for a quiet method.
    client.Run("Crate.Hush()");
    EXPECT_EQ(log.Count("calling replicated method without player owner! [function:Crate:Hush 2]"), 1)
        << log.All();
}

TEST_F(ReplicatedMethodTest, IdsAgreeOnBothSidesAfterAReset)
{
    const char* const redecorate = R"(
gLua:ResetReplication()
function Crate:Jump(...) calls[#calls + 1] = 'Jump(' .. tostring(...) .. ')' end
ReplicateMethod(Crate, 'Jump', toServer, reliable)
)";
    // Capturing starts after SetUp, so the decorations made there are not counted.
    LogCapture log;
    server.Run(redecorate);
    // Both machines must reset together. If only one did, id 0 would mean Jump on one side and
    // Fire on the other.
    client.Run(redecorate);
    EXPECT_EQ(server.Bindings.GetReplicatedMethods().GetCount(), 1u);
    // One line per decoration and machine.
    EXPECT_EQ(log.Count("Decorating replicated method Jump of class Crate with proxy method id 0"), 2)
        << log.All();
    client.Run("crateA:Jump(9)");
    Pump();
    // Jump takes id 0, which was Fire's before the reset. A server still holding the old entry
    // would have recorded Fire here.
    EXPECT_EQ(Calls(server), "Jump(9)");
    // The methods decorated before the reset are unknown to the engine now.
    EXPECT_FALSE(server.Bindings.GetReplicatedMethods().AcceptsFromPeer(1, kRoleServer));
}

TEST_F(ReplicatedMethodTest, AReceivedCallThatCannotBeRunIsSkippedWithItsWarning)
{
    const struct
    {
        u8 id;
        u16 entityId;
        const char* warning;
    } cases[] = {
        {200, 5, "Tried to call replicated method with id 200, but there is no methodinfo for this id"},
        {1, 999, "Tried to set entity pointer, but target entity could not be found [id:999]"},
        {1, NULL_ENTITY_MULTIPLAYER_ID, "target entity could not be found [id:4095]"},
    };
    // The records go straight to the script side, without the link, so they can hold ids that a
    // sending script would not produce. Method 200 lies beyond the four decorated ones; method 1
    // is Show, whose entity is then looked up and not found.
    lua_State* state = client.Host.GetState();
    for (const auto& c : cases)
    {
        LogCapture log;
        MPMethodCall call;
        call.MethodId = c.id;
        ASSERT_TRUE(call.AppendEntity(c.entityId));
        // This value stands for whatever a caller has on the Lua stack. The later check for a top
        // of 1 fails if a skipped call leaves something behind or pops too much.
        lua_pushstring(state, "caller's value");
        client.Bindings.GetReplication().CallReplicatedMethod(client.Multiplayer.GetLocalPlayer(), call);
        EXPECT_EQ(log.Count(c.warning), 1) << log.All();
        EXPECT_EQ(Calls(client), "");
        EXPECT_EQ(lua_gettop(state), 1);
        lua_pop(state, 1);
    }
}

TEST_F(ReplicatedMethodTest, AnEmptyEntityPointerMakesTheReceiverSkipTheCall)
{
    LogCapture log;
    server.Run("crateA:Show(LuaEntityPointer.Instance())");
    Pump();
    EXPECT_EQ(Calls(client), "");
    // The empty pointer is sent as the null id, 4095, and the call is dropped by the receiver, not
    // the sender. The receiver counts self as argument 1, so the first argument after it is
    // reported as 2.
    EXPECT_EQ(log.Count("target entity could not be found [id:4095]"), 1) << log.All();
    EXPECT_EQ(log.Count("error while pushing argument [function:1] [arg:2]"), 1) << log.All();
}

TEST_F(ReplicatedMethodTest, TheServerRefusesACallAboutAnEntityTheSenderDoesNotOwn)
{
    // The client claims the server's crate as its own.
    client.AddCrate("crateB", 6, kMultiplayerRoleProxy, client.Multiplayer.GetLocalPlayer());
    LogCapture log;
    client.Run("crateB:Fire(1)");
    Pump();
    // The client's script believes it owns crateB and sends the call. The server decides by its
    // own copy, whose owner is the server's local player, and refuses it.
    EXPECT_EQ(Calls(server), "");
    EXPECT_EQ(log.Count("Replicated method 0 from peer 1 refused"), 1) << log.All();

    // A forged record whose first argument is no entity at all.
    MPMethodCall forged;
    forged.MethodId = 0;
    ASSERT_TRUE(forged.AppendNumber(5.0f));
    server.Bindings.GetReplication().CallReplicatedMethod(server.Multiplayer.GetRemotePlayer(0), forged);
    EXPECT_EQ(Calls(server), "");
    // The capture still holds the first refusal, so the total is two: one for the wrong owner and
    // one for the record that begins with a number.
    EXPECT_EQ(log.Count("refused"), 2) << log.All();

    // The server's own calls are not questioned.
    server.Bindings.GetReplication().CallReplicatedMethod(server.Multiplayer.GetLocalPlayer(), forged);
    // The same record runs when the local player is the target, so the ownership check applies to
    // the remote sender. The number 5 simply becomes self, hence "Fire(5)".
    EXPECT_EQ(Calls(server), "Fire(5)");
}

TEST_F(ReplicatedMethodTest, AReceivedCallRunsOnlyOnAnObjectOfItsMethodsClass)
{
    // A second entity class with a method of its own, and a method of the
    // base class every entity shares, decorated alike on both machines.
    for (ScriptMachine* machine : {&server, &client})
    {
        machine->Host.RegisterClass("Barrel", "Entity");
        // Both machines decorate in the same order, so Roll gets id 4 and Wave id 5, following
        // Greet's 3.
        machine->Run("function Barrel:Roll(...) calls[#calls + 1] = 'Roll(' .. describe(self, ...) .. ')' end\n"
                     "function Entity:Wave(...) calls[#calls + 1] = 'Wave(' .. describe(self, ...) .. ')' end\n"
                     "ReplicateMethod(Barrel, 'Roll', toServer, reliable)\n"
                     "ReplicateMethod(Entity, 'Wave', toServer, reliable)");
    }
    LogCapture log;
    // The client runs the barrel's method on its own crate.
    client.Run("Barrel.Roll(crateA, 1)");
    Pump();
    EXPECT_EQ(Calls(server), "");
    // The sending side lets the mismatched object through, and the receiver compares the object's
    // class with the class the method was decorated on.
    EXPECT_EQ(log.Count("Replicated method 4 of class Barrel refused: it was called on an object of class Crate"), 1)
        << log.All();

    // A method of a base class runs on an entity of a derived class.
    client.Run("crateA:Wave(2)");
    Pump();
    EXPECT_EQ(Calls(server), "Wave(crateA,2)");
}

TEST_F(ReplicatedMethodTest, AnArgumentThatDoesNotFitTheRecordIsRefusedAtSending)
{
    // These two crates fail for different reasons: `plain` has an id but no multiplayer role,
    // while `unnumbered` has a role but no id.
    server.AddCrate("plain", 7, kMultiplayerRoleNone, server.Multiplayer.GetLocalPlayer());
    server.AddCrate("unnumbered", NULL_ENTITY_MULTIPLAYER_ID, kMultiplayerRoleAuthority, nullptr);
    const struct
    {
        const char* call;
        const char* reason;
    } cases[] = {
        {"crateA:Show(string.rep('x', 300))", "[arg:1] [type:string]"},
        {"crateA:Show(1, 2, 3, 4, 5, 6, 7, 8)", "[arg:8] [type:number]"},
        {"crateA:Show({})", "Replication argument is of unsupported type [type:table]"},
        {"crateA:Show(print)", "Replication argument is of unsupported type [type:function]"},
        {"crateA:Show(plain)", "Cannot replicate non-multiplayer entity [name:plain] [luaclass:Crate]"},
        {"crateA:Show(unnumbered)", "Cannot replicate multiplayer entity without assigned multiplayer Id"},
        {"crateA:Show(gGame)", "Replication argument is not an entity [type:Game]"},
    };
    // Comparing with a count taken beforehand shows that a refused argument drops the whole call,
    // with no partly filled record posted. In the second case self and seven numbers are accepted,
    // and the eighth number is refused.
    const int sentBefore = server.SentCallCount();
    for (const auto& c : cases)
    {
        LogCapture log;
        server.Run(c.call);
        EXPECT_EQ(
            log.Count("LuaReplicateMethodDecorator - Error while retriving argument [function:Crate:Show 1]"),
            1)
            << c.call << "\n"
            << log.All();
        EXPECT_EQ(log.Count(c.reason), 1) << c.call << "\n" << log.All();
    }
    EXPECT_EQ(server.SentCallCount(), sentBefore);
    Pump();
    EXPECT_EQ(Calls(client), "");
}

TEST_F(ReplicatedMethodTest, ReplicateMethodRaisesForWhatItCannotDecorate)
{
    const struct
    {
        const char* call;
        const char* error;
    } cases[] = {
        {"ReplicateMethod(nil, 'Fire', toServer, reliable)", "excepted to be a class table"},
        {"ReplicateMethod('Crate', 'Fire', toServer, reliable)", "excepted to be a class table"},
        {"ReplicateMethod({}, 'Fire', toServer, reliable)", "excepted to be a class table"},
        {"ReplicateMethod(Crate, 'Nope', toServer, reliable)",
         "Field Nope of class Crate is not a function! It is a nil."},
        {"ReplicateMethod(Crate, 'Fire', toServer)",
         "expects a class table, a method name and the two flags"},
    };
    for (const auto& c : cases)
    {
        // pcall turns the raised error into a value, so each answer reads "false <message>" and
        // can be searched for both parts.
        const std::string text = std::string("local ok, message = pcall(function() ") + c.call +
                                 " end); return tostring(ok) .. ' ' .. tostring(message)";
        const std::string answer = server.Eval(text);
        EXPECT_NE(answer.find(std::string("false ")), std::string::npos) << c.call << ": " << answer;
        EXPECT_NE(answer.find(c.error), std::string::npos) << c.call << ": " << answer;
    }
    // Ids 0..254: the 256th decoration since the reset has none left.
    const std::string full = server.Eval(R"(
for i = 5, 255 do ReplicateMethod(Crate, 'Show', toClient, reliable) end
local ok, message = pcall(ReplicateMethod, Crate, 'Show', toClient, reliable)
return tostring(ok) .. ' ' .. message)");
    // Four decorations from SetUp and 251 from the loop (5 to 255) use up the 255 ids. The loop
    // runs outside pcall, so it also shows that the failed attempts above took no id. Decorating
    // Show again takes a new id each time.
    EXPECT_NE(full.find("false "), std::string::npos) << full;
    EXPECT_NE(full.find("no id left"), std::string::npos) << full;
}

TEST_F(ReplicatedMethodTest, AppliedPropertiesReachTheEntitysScriptHook)
{
    server.Run("function Crate:OnPropertiesReplicated() calls[#calls + 1] = 'applied ' .. tostring(self == "
               "crateA) end");
    // The front crate is crateA, the first one SetUp adds on the server.
    server.Bindings.GetReplication().SetEntityReplicatedProperty(server.Crates.front().get());
    EXPECT_EQ(Calls(server), "applied true");

    // An entity whose script class does not exist cannot be pushed.
    class Stranger final : public Entity
    {
    public:
        // No script class is registered under this name, so the host has no class to give the
        // pushed object.
        const char* GetLuaClassName() const override { return "Stranger"; }
    } stranger;
    LogCapture log;
    server.Bindings.GetReplication().SetEntityReplicatedProperty(&stranger);
    EXPECT_EQ(log.Count("couldn't push entity on lua stack class:Stranger"), 1) << log.All();
}
TEST_F(ReplicatedMethodTest, AFailingReceivedMethodOrPropertyHookIsReportedUnderItsOwnName)
{
    server.Run("function Crate:Boom() error('boom') end ReplicateMethod(Crate, 'Boom', toServer, reliable) "
               "function Crate:OnPropertiesReplicated() error('hook failed') end");
    lua_State* state = server.Host.GetState();
    // The error count belongs to LuaWrapper and not to one host, so the test compares it with its
    // earlier value instead of zero.
    const i32 errorsBefore = LuaWrapper::GetErrorCount();
    LogCapture log;
    lua_pushstring(state, "caller's value");

    MPMethodCall call;
    // Boom is the fifth decoration, hence id 4. The entity is crateB, id 6, owned by the local
    // player the call is made for.
    call.MethodId = 4;
    ASSERT_TRUE(call.AppendEntity(6));
    server.Bindings.GetReplication().CallReplicatedMethod(server.Multiplayer.GetLocalPlayer(), call);
    server.Bindings.GetReplication().SetEntityReplicatedProperty(server.Crates.front().get());

    EXPECT_EQ(log.Count("LUA: error in 'CallReplicatedMethod'"), 1) << log.All();
    EXPECT_EQ(log.Count("LUA: error in 'SetEntityReplicatedProperty - callback'"), 1) << log.All();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), errorsBefore + 2);
    // Both errors were caught and cleared, leaving just the caller's value.
    EXPECT_EQ(lua_gettop(state), 1);
    lua_pop(state, 1);
}

TEST_F(ReplicatedMethodTest, AReleasedSelfHasNoOwnerAndRunsNowhere)
{
    server.Host.ReleaseObject(server.Crates.front().get());
    LogCapture log;
    server.Run("crateA:Fire(1)");
    // The script global still exists after the release, but no owner can be reached through it.
    // Without an owner the call is neither run locally, although the server had authority, nor
    // sent.
    EXPECT_EQ(log.Count("without player owner! [function:Crate:Fire 0]"), 1) << log.All();
    EXPECT_EQ(Calls(server), "");
    EXPECT_EQ(server.SentCallCount(), 0);
}

TEST_F(ReplicatedMethodTest, EachReceivedCallAndPropertyNoticeIsOneProfiledHostCall)
{
    server.Run("function Crate:OnPropertiesReplicated() end");
    server.Host.ProfilerCommand("disable");
    server.Host.ProfilerCommand("grab");
    MPMethodCall call;
    call.MethodId = 0;
    ASSERT_TRUE(call.AppendEntity(6));
    server.Bindings.GetReplication().CallReplicatedMethod(server.Multiplayer.GetLocalPlayer(), call);
    server.Bindings.GetReplication().SetEntityReplicatedProperty(server.Crates.front().get());
    server.Host.ProfilerCommand("disable");
    server.Host.ProfilerCommand("reportLuaTable");
    // One received call and one property notice add up to the count of 2. A nested host call
    // inside either would raise it.
    EXPECT_EQ(
        server.Eval("local context = gLuaProfilerReport[1]; return context.source .. ' ' .. context.count"),
        "ProfilerContext 2");
}
} // namespace
} // namespace reptest
