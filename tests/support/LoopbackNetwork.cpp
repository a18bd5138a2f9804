/*
 * Joins two multiplayer engines in one process, with byte queues in place of a network.
 * ProcessCommand turns a side's commands into messages that are either posted to its own engine or
 * framed by Send onto the link to the other side. Pump runs both sides first and then passes each
 * link through its frame reader into the receiving engine. Entity states are the exception to
 * immediate sending: they wait for the next tick command, which stamps them.
 */
#include "support/LoopbackNetwork.h"

#include "net/NetConstants.h"
#include "scene/replication/WireBytes.h"

#include <cstring>

namespace nettest
{
LoopbackTransport::LoopbackTransport(LoopbackNetwork& network, bool isServer)
    : BaseThread(isServer ? "NetServer" : "NetClient", 64 * 1024, false, -1, 0), m_network(network),
      m_isServer(isServer)
{
}

// The command is recorded in Commands even when no engine is attached; in that case nothing
// answers it.
void LoopbackTransport::ProcessCommand(CommandBuffer& ring, u32 id)
{
    std::vector<u8> payload(ring.ReadRemaining());
    if (!payload.empty())
        ring.Read(payload.data(), static_cast<u32>(payload.size()));
    Commands.emplace_back(id, payload);
    if (!m_engine)
        return;
    const u8* p = payload.data();
    const u32 size = static_cast<u32>(payload.size());
    LoopbackTransport& other = m_isServer ? m_network.Client : m_network.Server;

    switch (id)
    {
    case kNetCmdHost:
    {
        const u32 ok = 0;
        m_engine->PostMessage(kNetMsgHosted, &ok, 4);
        break;
    }
    case kNetCmdJoin:
    {
        const u32 ok = 0;
        m_engine->PostMessage(kNetMsgJoined, &ok, 4);
        // The server hears of a connecting peer (peer id 1).
        u8 peer[4];
        PutU32(peer, 1);
        m_network.Send(*this, kNetMsgPlayerConnecting, peer, 4);
        break;
    }
    case kNetCmdAnswerConnecting:
        // The payload is a peer id followed by an answer byte. When that byte is not zero, both
        // sides learn of the connection under the same id; otherwise nothing is sent.
        if (size >= 5 && p[4] != 0)
        {
            u8 peer[4];
            PutU32(peer, GetU32(p));
            m_engine->PostMessage(kNetMsgPlayerConnected, peer, 4);
            m_network.Send(*this, kNetMsgPlayerConnected, peer, 4);
        }
        break;
    case kNetCmdDisconnect:
        m_network.EndLink(0);
        break;
    case kNetCmdEntityState:
    {
        EntityStateRecord record;
        if (EntityStateRecord::Read(p, size, record))
            m_pendingStates.push_back(record);
        break;
    }
    case kNetCmdTick:
    {
        if (size < 8)
            break;
        const i64 tick = static_cast<i64>(GetU64(p));
        // The receiver holds values until the previous tick's time.
        u8 times[16];
        // Ticks at 1000 and then 2000 send the pair (1000, 2000), so m_lastTickUs may only be
        // updated after this.
        PutU64(times, static_cast<u64>(m_lastTickUs));
        PutU64(times + 8, static_cast<u64>(tick));
        for (EntityStateRecord& sent : m_pendingStates)
        {
            // All states queued since the last tick share this tick's time, whenever they were
            // issued.
            sent.TimeUs = tick;
            EntityStateRecord packed;
            const bool ownedByReceiver = (sent.Flags & kReplicateState) && sent.OwnerPeerId != 0;
            if (!PackEntityStateForReceiver(sent, ownedByReceiver, packed))
                continue;
            u8 bytes[EntityStateRecord::kWireSize];
            packed.Write(bytes);
            m_network.Send(*this, kNetMsgEntityState, bytes, sizeof(bytes));
        }
        // The times follow the states they belong to, and a tick with no queued states sends
        // neither.
        if (!m_pendingStates.empty())
            m_network.Send(*this, kNetMsgReplicationTimes, times, 16);
        m_pendingStates.clear();
        m_lastTickUs = tick;
        break;
    }
    case kNetCmdMethodCall:
    {
        if (size < 4 + MPMethodCall::kWireSize)
            break;
        // Received from peer 1 on either side; stamped with the last tick.
        u8 message[12 + MPMethodCall::kWireSize];
        // Layout: peer id in 4 bytes, time in 8, then the call record at offset 12. The first 4
        // bytes of the command are not passed on.
        PutU32(message, 1);
        PutU64(message + 4, static_cast<u64>(m_lastTickUs));
        std::memcpy(message + 12, p + 4, MPMethodCall::kWireSize);
        m_network.Send(*this, kNetMsgMethodCall, message, sizeof(message));
        break;
    }
    case kNetCmdChat:
    {
        if (size < 4)
            break;
        const u32 units = GetU32(p);
        // The command holds a unit count, the UTF-16 units and one trailing byte, so a text of 2
        // units needs 4 + 4 + 1 = 9 bytes.
        if (4 + 2 * units + 1 > size)
            break;
        const char16_t name[] = u"Peer";
        const u32 nameBytes = sizeof(name);
        const u32 textBytes = 2 * units + 2;
        // Both lengths include a terminator: "Peer" takes 10 bytes and a text of 2 units takes 6,
        // making 12 + 10 + 6 + 1 = 29. The zero fill supplies the text's terminator.
        std::vector<u8> message(12 + nameBytes + textBytes + 1, 0);
        PutU32(message.data(), ECHATENTRYTYPE_PEER_MSG);
        PutU32(message.data() + 4, nameBytes);
        PutU32(message.data() + 8, textBytes);
        for (u32 i = 0; i < nameBytes / 2; ++i)
            PutU16(message.data() + 12 + 2 * i, name[i]);
        std::memcpy(message.data() + 12 + nameBytes, p + 4, 2 * units);
        message.back() = p[4 + 2 * units];
        m_network.Send(*this, kNetMsgChat, message.data(), static_cast<u32>(message.size()));
        break;
    }
    default:
        break;
    }
    (void)other;
}

// The sender's address picks the direction. If the frame can't be written, the link stays as it
// was.
void LoopbackNetwork::Send(const LoopbackTransport& from, u32 id, const void* payload, u32 size)
{
    std::vector<u8>& link = &from == &Server ? m_toClient : m_toServer;
    std::vector<u8> frame(NetFrameReader::kHeaderBytes + size);
    u32 written = 0;
    if (NetFrameReader::WriteFrame(static_cast<u8>(id), payload, size, frame.data(),
                                   static_cast<u32>(frame.size()), written))
        link.insert(link.end(), frame.begin(), frame.begin() + written);
}

// Takes the receiver, where Send takes the sender, and adds no framing, so a test can inject
// partial or malformed frames.
void LoopbackNetwork::SendRaw(const LoopbackTransport& to, const std::vector<u8>& bytes)
{
    std::vector<u8>& link = &to == &Server ? m_toServer : m_toClient;
    link.insert(link.end(), bytes.begin(), bytes.end());
}

// Both sides run before either link is delivered, so whatever they send here arrives within the
// same call.
void LoopbackNetwork::Pump()
{
    Server.Pump();
    Client.Pump();
    Deliver(m_toServer, m_serverReader, Server);
    Deliver(m_toClient, m_clientReader, Client);
}

void LoopbackNetwork::Deliver(std::vector<u8>& link, NetFrameReader& reader, LoopbackTransport& to)
{
    size_t offset = 0;
    while (!LinkEnded && offset < link.size())
    {
        // A frame may be split between calls: the reader keeps the part it was fed, which is why
        // the link can be cleared at the end.
        offset += reader.Feed(link.data() + offset, static_cast<u32>(link.size() - offset));
        const NetFrameReader::Status status = reader.Poll();
        if (status == NetFrameReader::Status::Malformed)
        {
            EndLink(NETERROR_UNRECOVERABLE);
            break;
        }
        if (status != NetFrameReader::Status::Complete)
            continue;
        if (MultiplayerEngine* engine = to.Engine())
        {
            // The server accepts the peer only when the test lets it.
            if (reader.Id() != kNetMsgPlayerConnecting || AcceptPeers)
                engine->PostMessage(reader.Id(), reader.Payload(), reader.PayloadSize());
        }
        // Frames that were not posted are consumed too, or the reader could not move on to the
        // next one.
        reader.Consume();
    }
    link.clear();
}

// Tells both engines the same reason and drops the bytes under way in both directions. LinkEnded
// is not reset here, and while it is set Deliver discards whatever is sent.
void LoopbackNetwork::EndLink(u32 reason)
{
    LinkEnded = true;
    u8 bytes[4];
    PutU32(bytes, reason);
    for (LoopbackTransport* side : {&Server, &Client})
    {
        if (side->Engine())
            side->Engine()->PostMessage(kNetMsgGameEnded, bytes, 4);
    }
    m_toServer.clear();
    m_toClient.clear();
}
} // namespace nettest
