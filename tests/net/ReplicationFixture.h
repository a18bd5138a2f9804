#pragma once
#include "NetMachine.h"
#include "net/NetConstants.h"
#include "scene/replication/WireBytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace nettest
{
inline constexpr i64 kTick = 66666;

// A server and a client joined over the loop-back transport, with their
// clocks at the same local time.
class ReplicationFixture : public ::testing::Test
{
protected:
    void Pump()
    {
        net.Pump();
        server.Multiplayer.Update();
        client.Multiplayer.Update();
        // Answers posted while handling messages travel on.
        net.Pump();
        server.Multiplayer.Update();
        client.Multiplayer.Update();
    }

    void Connect()
    {
        server.Multiplayer.InitRemotePlayers(1);
        client.Multiplayer.InitRemotePlayers(1);
        server.Multiplayer.Host();
        Pump();
        client.Multiplayer.Join("loopback");
        Pump();
        ASSERT_TRUE(server.Multiplayer.IsConnectedServer());
        ASSERT_TRUE(client.Multiplayer.IsClient());
        ASSERT_TRUE(server.Multiplayer.GetRemotePlayer(0)->IsConnected());
    }

    // One network tick of the server at local time `localUs`.
    void Tick(i64 localUs)
    {
        server.SetTime(localUs);
        client.SetTime(localUs);
        server.GameObject._SendReplicatedEntities(server.Clock.GetCurrentTime(),
                                                  server.Clock.GetCurrentTime() - kTick);
        server.Multiplayer.SendUpdate(0);
        Pump();
    }

    // The entity-state commands the server posted, in order: (id, flags).
    std::vector<std::pair<u16, u8>> SentStates()
    {
        net.Server.Pump();
        std::vector<std::pair<u16, u8>> states;
        for (const auto& [id, payload] : net.Server.Commands)
        {
            if (id == kNetCmdEntityState)
                states.emplace_back(GetU16(payload.data()), payload[8]);
        }
        return states;
    }

    LoopbackNetwork net;
    NetMachine server{net.Server};
    NetMachine client{net.Client};
};
} // namespace nettest
