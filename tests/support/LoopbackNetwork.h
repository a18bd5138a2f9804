#pragma once
#include "core/thread/BaseThread.h"
#include "net/EntityStateRecord.h"
#include "net/MultiplayerEngine.h"
#include "net/NetFrameReader.h"

#include <string>
#include <vector>

namespace nettest
{
class LoopbackNetwork;

// One machine's network thread, run by the test on its own thread: Pump
// handles the commands the engine posted. Its duties are the transport's:
// answer host and join, carry calls and chat, pack each entity state record
// for the receiver by the changed and included masks, stamp it with the
// tick's time, and send it over a framed byte link.
class LoopbackTransport : public BaseThread
{
public:
    LoopbackTransport(LoopbackNetwork& network, bool isServer);

    void Pump() { ProcessCommands(); }
    void Attach(MultiplayerEngine* engine) { m_engine = engine; }
    MultiplayerEngine* Engine() const { return m_engine; }

    // Every command seen: id and payload bytes.
    std::vector<std::pair<u32, std::vector<u8>>> Commands;

protected:
    void ProcessCommand(CommandBuffer& ring, u32 id) override;

private:
    LoopbackNetwork& m_network;
    bool m_isServer;
    MultiplayerEngine* m_engine = nullptr;
    std::vector<EntityStateRecord> m_pendingStates;
    i64 m_lastTickUs = 0;
};

// Two transports joined by a byte link in each direction.
class LoopbackNetwork
{
public:
    LoopbackNetwork() : Server(*this, true), Client(*this, false) {}

    // Frames a message for the other side of `from`.
    void Send(const LoopbackTransport& from, u32 id, const void* payload, u32 size);
    // Injects raw bytes on the link towards `to` (tests of hostile peers).
    void SendRaw(const LoopbackTransport& to, const std::vector<u8>& bytes);
    // Pumps both transports, then delivers the links' bytes as messages.
    void Pump();
    // Ends the link: both engines hear the game ended.
    void EndLink(u32 reason);

    LoopbackTransport Server;
    LoopbackTransport Client;
    bool AcceptPeers = true;
    bool LinkEnded = false;

private:
    void Deliver(std::vector<u8>& link, NetFrameReader& reader, LoopbackTransport& to);

    std::vector<u8> m_toServer;
    std::vector<u8> m_toClient;
    NetFrameReader m_serverReader;
    NetFrameReader m_clientReader;
};
} // namespace nettest
