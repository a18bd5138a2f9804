/*
 * Runs the game's side of a multiplayer session. Outgoing work is written to the network layer's
 * command buffer between BeginCommand and EndCommand; incoming messages enter m_messages through
 * PostMessage and are handled when Update runs. Hosting, joining and the end of a game change
 * m_role and m_state, which decide what is sent, accepted or ignored. Replicated calls run at once
 * on a server when they come from a peer; otherwise they wait in m_heldCalls for
 * DeliverHeldMethodCalls. ResetMultiplayerData brings the session's shared state back to its
 * start.
 */
#include "net/MultiplayerEngine.h"
#include "core/clock/SimulationClock.h"

#include "core/clock/SimulationClock.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "core/thread/BaseThread.h"
#include "net/EntityStateRecord.h"
#include "net/LocalisedText.h"
#include "net/MultiplayerEvents.h"
#include "net/NetworkEntityEvent.h"
#include "net/Player.h"
#include "net/ReplicatedMethodRegistry.h"
#include "scene/entities/Entity.h"
#include "scene/replication/ReplicationWorld.h"
#include "scene/replication/WireBytes.h"

#include <cstring>

MultiplayerEngine::MultiplayerEngine() : MultiplayerEngine(Collaborators{}) {}

// Clock and profiler fall back to the global ones, so they are used without checks. Network, game,
// delegate, world and method registry may stay null and are tested where they are needed.
MultiplayerEngine::MultiplayerEngine(const Collaborators& c)
    : m_network(c.Network), m_game(c.EntityEvents), m_delegate(c.Delegate),
      m_clock(c.Clock ? c.Clock : &GetSimulationClock()), m_world(c.World), m_strings(c.Strings),
      m_methods(c.Methods), m_profiler(c.Counters ? c.Counters : &GetProfiler()),
      m_slots(std::make_unique<ReplicationSlots>()), m_localPlayer(std::make_unique<Player>(true, 0, 0)),
      m_messages(kIncomingRingBytes, kCommandNone)
{
    // The property environment holds its own copies of these pointers; SetDelegate and SetWorld
    // must change both.
    m_propertyEnv.Clock = m_clock;
    m_propertyEnv.World = m_world;
    m_propertyEnv.Delegate = m_delegate;
    m_propertyEnv.Counters = m_profiler;
    MultiplayerEntityHooks::Install(this);
}

MultiplayerEngine::~MultiplayerEngine()
{
    // Another engine may have installed itself since; its hooks must stay.
    if (MultiplayerEntityHooks::GetInstalled() == this)
        MultiplayerEntityHooks::Install(nullptr);
    // Scripts may still hold the players: their values are released with
    // them, so a later use is a script error rather than freed memory.
    DestroyRemotePlayers();
    // release() gives up ownership first, so the unique_ptr does not delete the player a second
    // time.
    if (m_localPlayer)
        m_localPlayer.release()->DestroyFromScript();
}

void MultiplayerEngine::SetDelegate(MultiplayerEvents* gameDelegate)
{
    m_delegate = gameDelegate;
    m_propertyEnv.Delegate = gameDelegate;
}

void MultiplayerEngine::SetWorld(ReplicationWorld* world)
{
    m_world = world;
    m_propertyEnv.World = world;
}

// ---------------------------------------------------------------- commands

bool MultiplayerEngine::BeginCommand(u32 id, u32 size)
{
    // False also when there is no network layer. The caller must then write nothing and skip
    // EndCommand; after true it writes the `size` bytes announced here.
    return m_network && m_network->BeginCommand(id, size);
}

void MultiplayerEngine::EndCommand()
{
    // Needs no null check, since it is called only after BeginCommand succeeded.
    m_network->EndCommand();
}

void MultiplayerEngine::PostEmpty(u32 id)
{
    if (BeginCommand(id, 0))
        EndCommand();
}

void MultiplayerEngine::PostU32(u32 id, u32 value)
{
    if (!BeginCommand(id, 4))
        return;
    u8 bytes[4];
    PutU32(bytes, value);
    m_network->Ring().Write(bytes, 4);
    EndCommand();
}

void MultiplayerEngine::PostTwoFloats(u32 id, float a, float b)
{
    if (!BeginCommand(id, 8))
        return;
    u8 bytes[8];
    PutF32(bytes, a);
    PutF32(bytes + 4, b);
    m_network->Ring().Write(bytes, 8);
    EndCommand();
}

void MultiplayerEngine::Host(u32 port)
{
    // Port 0 selects the default port.
    PostU32(kNetCmdHost, port ? port : m_defaultPort);
}

// The payload is the port, the join value, the address and a zero byte: a 4-character address
// makes 8 + 4 + 1 = 13 bytes. A null address is sent as an empty one.
void MultiplayerEngine::Join(const char* address, u32 port, u32 joinValue)
{
    const char* text = address ? address : "";
    // The bounded scan stops one past the limit, enough to see that the text is too long; it is
    // then cut.
    u32 length = static_cast<u32>(strnlen(text, kMaxAddressBytes + 1));
    if (length > kMaxAddressBytes)
        length = kMaxAddressBytes;
    const u32 size = 8 + length + 1;
    if (!BeginCommand(kNetCmdJoin, size))
        return;
    u8 header[8];
    PutU32(header, port ? port : m_defaultPort);
    PutU32(header + 4, joinValue);
    CommandBuffer& ring = m_network->Ring();
    ring.Write(header, 8);
    ring.Write(text, length);
    const u8 terminator = 0;
    ring.Write(&terminator, 1);
    EndCommand();
}

void MultiplayerEngine::Disconnect(bool flag)
{
    // Set even if the command cannot be posted, so handlers that need a connection stop at once.
    // The role stays until OnGameEnded.
    m_state = kConnectionDisconnecting;
    if (!BeginCommand(kNetCmdDisconnect, 1))
        return;
    const u8 byte = flag ? 1 : 0;
    m_network->Ring().Write(&byte, 1);
    EndCommand();
}

void MultiplayerEngine::SendChatMessageUnicharPtr(bool flag, const unichar* text)
{
    if (!text || text[0] == 0)
        return;
    // At most what a receiving engine accepts (its text buffer, terminator
    // included): a longer message would be dropped there whole, so the peer
    // gets its beginning rather than nothing.
    u32 units = 0;
    while (text[units] != 0 && units < kChatTextBytes / 2 - 1)
        ++units;
    // Unit count, text without a terminator, then the flag: two characters make 4 + 4 + 1 = 9
    // bytes.
    if (BeginCommand(kNetCmdChat, 4 + 2 * units + 1))
    {
        CommandBuffer& ring = m_network->Ring();
        u8 bytes[4];
        PutU32(bytes, units);
        ring.Write(bytes, 4);
        for (u32 i = 0; i < units; ++i)
        {
            PutU16(bytes, text[i]);
            ring.Write(bytes, 2);
        }
        const u8 flagByte = flag ? 1 : 0;
        ring.Write(&flagByte, 1);
        EndCommand();
    }
    // The sender's own line: ": " and up to kMaxChatSendUnits of the text,
    // one unit more than a received line holds.
    unichar line[2 + kMaxChatSendUnits + 1] = {u':', u' '};
    // Counted apart from `units`, because the echo and the sent text have different limits. The
    // echo appears whether or not the command was posted.
    u32 echoed = 0;
    while (echoed < kMaxChatSendUnits && text[echoed] != 0)
        ++echoed;
    for (u32 i = 0; i < echoed; ++i)
        line[2 + i] = text[i];
    line[2 + echoed] = 0;
    if (m_delegate)
        m_delegate->OnChatMessage(flag, ECHATENTRYTYPE_HOST_MSG, line);
}

void MultiplayerEngine::SynchronizePlayer(Player* player)
{
    // Only a connected server may ask for this; other calls do nothing.
    if (player && IsConnectedServer())
        PostU32(kNetCmdSynchronizePlayer, player->GetPeerID());
}

void MultiplayerEngine::SetNetworkParams(float a, float b, float c, float d, float e, float f)
{
    if (!BeginCommand(kNetCmdSetNetworkParams, 24))
        return;
    const float values[6] = {a, b, c, d, e, f};
    u8 bytes[24];
    for (int i = 0; i < 6; ++i)
        PutF32(bytes + 4 * i, values[i]);
    m_network->Ring().Write(bytes, 24);
    EndCommand();
}

void MultiplayerEngine::LobbySetReady(bool ready)
{
    if (!BeginCommand(kNetCmdLobbySetReady, 1))
        return;
    const u8 byte = ready ? 1 : 0;
    m_network->Ring().Write(&byte, 1);
    EndCommand();
}

void MultiplayerEngine::LobbyAutoMatch(const float (&numbers)[9], bool flag)
{
    if (!BeginCommand(kNetCmdLobbyAutoMatch, 40))
        return;
    // Nine 4-byte integers fill bytes 0 to 35, the flag is byte 36, and the last three stay zero.
    u8 bytes[40] = {};
    for (int i = 0; i < 9; ++i)
    {
        // Truncated; values no integer holds become 0.
        const float n = numbers[i];
        // The range test comes first because converting an out-of-range float is undefined. NaN
        // fails it too and becomes 0; 3.9 becomes 3.
        const i32 value = (n > -2147483648.0f && n < 2147483648.0f) ? static_cast<i32>(n) : 0;
        PutU32(bytes + 4 * i, static_cast<u32>(value));
    }
    bytes[36] = flag ? 1 : 0;
    m_network->Ring().Write(bytes, 40);
    EndCommand();
}

void MultiplayerEngine::LobbySetSelectedMap(i32 index)
{
    // An index outside 0 to 4 is ignored without a message.
    if (index >= 0 && index <= 4)
        PostU32(kNetCmdLobbySetSelectedMap, static_cast<u32>(index));
}

// ----------------------------------------------------------------- players

Player* MultiplayerEngine::GetRemotePlayer(i32 index) const
{
    // There is one remote slot, so any other index gives null.
    return index == 0 && m_remoteCount > 0 ? m_remotePlayer.get() : nullptr;
}

void MultiplayerEngine::DestroyRemotePlayers()
{
    if (m_remotePlayer)
        m_remotePlayer.release()->DestroyFromScript();
    m_remoteCount = 0;
}

void MultiplayerEngine::InitRemotePlayers(i32 count)
{
    // Refused before the old player is destroyed, so a bad count changes nothing.
    if (count < 0 || count > 1)
    {
        GameConsole::PrintErrorMessage(
            kChannelNetwork,
            "MultiplayerEngine::InitRemotePlayers - room for one remote player, %d "
            "asked",
            count);
        return;
    }
    // An existing player is replaced even when the count stays 1; pointers to the old one must not
    // be kept across this call.
    DestroyRemotePlayers();
    if (count == 1)
    {
        m_remotePlayer.reset(new Player(false, 256, 1));
        m_remoteCount = m_remotePlayer ? 1 : 0;
    }
}

// On a miss `index` is the player count, one past the last valid index. Message handlers pass that
// on to the delegate along with a null player.
Player* MultiplayerEngine::FindRemotePlayer(u32 peerId, u32& index) const
{
    if (m_remoteCount > 0 && m_remotePlayer && m_remotePlayer->GetPeerID() == peerId)
    {
        index = 0;
        return m_remotePlayer.get();
    }
    index = m_remoteCount;
    return nullptr;
}

// ---------------------------------------------------------------- messages

bool MultiplayerEngine::PostMessage(u32 id, const void* payload, u32 size)
{
    // False means the buffer did not take the message and nothing was queued.
    if (!m_messages.BeginWrite(id, size))
        return false;
    if (size)
        m_messages.Write(payload, size);
    m_messages.EndWrite();
    return true;
}

bool MultiplayerEngine::IsIdle() const
{
    // A waiting message could still start a session, so having no role is not enough.
    return m_role == kRoleNone && m_messages.IsEmpty();
}

void MultiplayerEngine::SendUpdate(i64 offsetUs)
{
    // Posted before the tick, so the entity states come ahead of it in the command buffer.
    FlushPendingEntities();
    if (!BeginCommand(kNetCmdTick, 8))
        return;
    u8 bytes[8];
    // The tick carries a time set back by the offset: 50000 stamps it 50 ms in the past.
    PutU64(bytes, static_cast<u64>(m_clock->GetCurrentTime() - offsetUs));
    m_network->Ring().Write(bytes, 8);
    EndCommand();
}

void MultiplayerEngine::Update()
{
    // Runs first, so the counters include ids taken or freed by this round of messages.
    ProcessMessages();
    if (m_world)
    {
        u32 dynamicCount = 0;
        u32 staticCount = 0;
        m_world->GetMultiplayerIdCounts(dynamicCount, staticCount);
        m_profiler->SetCounterValue(kCounterNetDynamicMID, static_cast<float>(dynamicCount));
        m_profiler->SetCounterValue(kCounterNetStaticMID, static_cast<float>(staticCount));
    }
}

void MultiplayerEngine::ProcessMessages()
{
    while (m_messages.BeginRead())
    {
        const u32 id = m_messages.ReadId();
        const u32 size = m_messages.ReadLength();
        // The payload is read in place, so EndRead must wait until the handler returns, and
        // handlers copy what they want to keep.
        HandleMessage(id, m_messages.ReadCursor(), size);
        m_messages.EndRead();
    }
}

namespace
{
// Checks a fixed-size payload; logs and refuses a shorter one.
bool HasBytes(u32 id, u32 size, u32 needed)
{
    if (size >= needed)
        return true;
    GameConsole::PrintWarningMessage(
        kChannelNetwork, "MultiplayerEngine::ProcessMessages - message %u has %u bytes, %u needed", id, size,
        needed);
    return false;
}
} // namespace

// Dispatches one message. Sizes are checked before the switch, so the cases with a fixed payload
// read it without further tests.
void MultiplayerEngine::HandleMessage(u32 id, const u8* p, u32 size)
{
    // Minimum payload size, indexed by message id; longer payloads pass. A new message needs an
    // entry here as well as a case below.
    static constexpr u32 kFixedSize[] = {
        0, 0,  0, 0, 0,  0, 0, 0, 0,    // 0..8 ignored
        4, 4,  4, 4, 4,  4, 8, 8, 4, 4, // 9..18
        0, 0,  0,                       // 19..21 checked by their handlers
        4, 16, 0, 0, 10, 4,             // 22..27
    };
    if (id <= 8)
        return;
    // Ids beyond the table skip the size check and end in the default case, which reads no
    // payload.
    if (id < sizeof(kFixedSize) / sizeof(kFixedSize[0]) && !HasBytes(id, size, kFixedSize[id]))
        return;

    u32 index = 0;
    Player* player = nullptr;
    // These messages all begin with a peer id, and the table demands at least its four bytes. The
    // player stays null if the peer is unknown.
    if (id >= kNetMsgPlayerConnecting && id <= kNetMsgConnectionResume)
        player = FindRemotePlayer(GetU32(p), index);
    const bool connected = m_state == kConnectionConnected;

    switch (id)
    {
    case kNetMsgHosted:
        OnHosted(GetU32(p));
        break;
    case kNetMsgJoined:
    {
        const u32 result = GetU32(p);
        // A failed join leaves role and state alone, but the delegate still hears the result.
        if (result == 0)
        {
            m_role = kRoleClient;
            m_state = kConnectionConnected;
        }
        if (m_delegate)
            m_delegate->OnGameJoined(static_cast<i32>(result));
        break;
    }
    case kNetMsgGameEnded:
        OnGameEnded(GetU32(p));
        break;
    case kNetMsgPlayerConnecting:
        OnPlayerConnecting(GetU32(p));
        break;
    case kNetMsgPlayerConnected:
        // The player's flag is kept up to date even when the session state stops the delegate from
        // being told.
        if (player)
            player->SetConnected(true);
        if (connected && m_delegate)
            m_delegate->OnPlayerConnected(player, index, m_remoteCount);
        break;
    case kNetMsgPlayerReady:
        if (connected && m_delegate)
            m_delegate->OnPlayerReady(player, index, m_remoteCount);
        break;
    case kNetMsgReliableAck:
        if (player)
            player->AddReliableMethodAck(static_cast<i32>(GetU32(p + 4)));
        break;
    case kNetMsgPlayerDisconnected:
        if (player)
            player->SetConnected(false);
        if (m_delegate)
            m_delegate->OnPlayerDisconnected(player, GetU32(p + 4), index);
        break;
    case kNetMsgConnectionStall:
        if (m_delegate)
            m_delegate->OnPlayerConnectionStall(player, index, m_remoteCount);
        break;
    case kNetMsgConnectionResume:
        if (m_delegate)
            m_delegate->OnPlayerConnectionResume(player, index, m_remoteCount);
        break;
    case kNetMsgMethodCall:
        if (connected)
            OnMethodCallReceived(p, size);
        break;
    case kNetMsgChat:
        OnChatReceived(p, size);
        break;
    case kNetMsgEntityState:
    {
        if (!connected)
            break;
        // Together with the lower limit in EntityStateRecord::Read this admits only blocks of
        // exactly the wire size.
        if (size > EntityStateRecord::kWireSize)
        {
            GameConsole::PrintWarningMessage(
                kChannelNetwork,
                "MultiplayerEngine::ProcessMessages - entity state block of %u bytes "
                "is larger than the %u-byte record; dropped",
                size, EntityStateRecord::kWireSize);
            break;
        }
        EntityStateRecord record;
        if (EntityStateRecord::Read(p, size, record))
            ApplyEntityState(record);
        break;
    }
    case kNetMsgFreeMultiplayerId:
        // Large values are clamped, not cut: 0x10005 would otherwise become 5 and free another
        // entity's id.
        if (m_world)
            m_world->FreeDynamicMultiplayerId(static_cast<u16>(GetU32(p) > 0xFFFF ? 0xFFFF : GetU32(p)));
        break;
    case kNetMsgReplicationTimes:
        m_propertyEnv.ReplicationTimeBaseUs = static_cast<i64>(GetU64(p));
        m_propertyEnv.LatestStateTimeUs = static_cast<i64>(GetU64(p + 8));
        break;
    case kNetMsgLobbyUpdated:
        if (m_delegate)
            m_delegate->OnLobbyUpdated();
        break;
    case kNetMsgLobbyJoinRequested:
        if (m_delegate)
            m_delegate->OnLobbyJoinRequested();
        break;
    case kNetMsgLobbyGameStartRequest:
        if (m_delegate)
            m_delegate->OnLobbyGameStartRequest(GetU32(p), static_cast<i32>(GetU32(p + 4)), p[8] != 0,
                                                p[9] != 0);
        break;
    case kNetMsgLobbyError:
        if (m_delegate)
            m_delegate->OnLobbyError(static_cast<i32>(GetU32(p)));
        break;
    default:
        GameConsole::PrintErrorMessage(kChannelNetwork,
                                       "MultiplayerEngine::ProcessMessages - unknown message id:%u", id);
        break;
    }
}

void MultiplayerEngine::OnHosted(u32 result)
{
    if (result == 0)
    {
        // Role and state must be set before the flush at the end, which does nothing unless this
        // is a connected server.
        m_role = kRoleServer;
        m_state = kConnectionConnected;
        if (m_world)
        {
            // A copy: queuing never changes the live list, but be safe
            // against entities that the world drops meanwhile.
            DynarraySafe<SafePointer<Entity>> live;
            for (Entity* entity : GetLiveEntities())
                live.Add(SafePointer<Entity>(entity));
            for (SafePointer<Entity>& entry : live)
            {
                Entity* entity = entry.Get();
                EntityReplicationData* data = entity ? DataOf(entity) : nullptr;
                // Entities made before hosting already have ids but were never queued, so each one
                // is announced now as a creation.
                if (data && data->Role == kMultiplayerRoleAuthority &&
                    entity->GetMultiplayerId() != NULL_ENTITY_MULTIPLAYER_ID)
                {
                    m_slots->Queue(entity->GetMultiplayerId(), kReplicateState | kReplicateCreated, entity);
                    data->Queued = true;
                }
            }
            // Done before the delegate hears of the hosting, so these creations precede anything
            // it sends in response.
            FlushPendingEntities();
        }
    }
    if (m_delegate)
        m_delegate->OnGameHosted(static_cast<i32>(result));
}

void MultiplayerEngine::OnGameEnded(u32 reason)
{
    // Held calls are delivered while the role is still the old one, because DeliverCall picks the
    // player by it. Their time is not checked, as no later chance comes. Calls whose entity still
    // has an event pending stay, and the reset below frees them.
    for (i32 i = 0; i < m_heldCalls.Size();)
    {
        u16 id = NULL_ENTITY_MULTIPLAYER_ID;
        if (m_game && m_heldCalls[i].FirstArgEntity(id) && m_game->IsEntityEventPending(id))
        {
            ++i;
            continue;
        }
        // Removes by moving the last call into the gap: delivering A from [A, B, C] leaves [C, B].
        // `i` stays, so the moved call is looked at next. The list is consistent again before the
        // call runs, since the delegate may add to it.
        MPMethodCall call = m_heldCalls[i];
        m_heldCalls[i] = m_heldCalls.Last();
        m_heldCalls.SetSize(m_heldCalls.Size() - 1);
        DeliverCall(call);
    }
    // Remembered because the role is cleared before the delegate is told, and without a session it
    // is not told at all.
    const i32 oldRole = m_role;
    m_role = kRoleNone;
    m_state = kConnectionNone;
    if (oldRole != kRoleNone && m_delegate)
        m_delegate->OnGameDisconnected(static_cast<i32>(reason));
    ResetMultiplayerData();
}

void MultiplayerEngine::OnPlayerConnecting(u32 peerId)
{
    if (m_state != kConnectionConnected)
        return;
    u32 index = 0;
    Player* player = FindRemotePlayer(peerId, index);
    bool answer = false;
    // Yes requires a server, a known player who is not yet connected, and a delegate that agrees.
    // In every other case the answer posted is no.
    if (m_role == kRoleServer && player && !player->IsConnected() && m_delegate)
        answer = m_delegate->OnPlayerConnecting();
    if (!BeginCommand(kNetCmdAnswerConnecting, 5))
        return;
    u8 bytes[5];
    PutU32(bytes, peerId);
    bytes[4] = answer ? 1 : 0;
    m_network->Ring().Write(bytes, 5);
    EndCommand();
}

void MultiplayerEngine::OnChatReceived(const u8* p, u32 size)
{
    if (!HasBytes(kNetMsgChat, size, 12))
        return;
    const i32 type = static_cast<i32>(GetU32(p));
    const u32 nameBytes = GetU32(p + 4);
    const u32 textBytes = GetU32(p + 8);
    // The two limits are tested first, so the sum cannot wrap: it is at most 12 + 64 + 336 + 1 =
    // 413. Odd counts are refused because a unit takes two bytes. A 4-byte name and a 6-byte text
    // need 23 bytes, with the flag at 22.
    if (nameBytes > kChatNameBytes || textBytes > kChatTextBytes || (nameBytes & 1) || (textBytes & 1) ||
        12 + nameBytes + textBytes + 1 > size)
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork,
            "MultiplayerEngine::ProcessMessages - chat message with %u name and %u "
            "text bytes in %u bytes; dropped",
            nameBytes, textBytes, size);
        return;
    }
    // The buffers need not be terminated; their unit counts go along to ComposeChatLine.
    unichar name[kChatNameBytes / 2];
    unichar text[kChatTextBytes / 2];
    for (u32 i = 0; i < nameBytes / 2; ++i)
        name[i] = GetU16(p + 12 + 2 * i);
    for (u32 i = 0; i < textBytes / 2; ++i)
        text[i] = GetU16(p + 12 + nameBytes + 2 * i);
    const bool flag = p[12 + nameBytes + textBytes] != 0;
    unichar line[kChatLineUnits];
    ComposeChatLine(type, name, nameBytes / 2, text, textBytes / 2, m_strings, line);
    if (m_delegate)
        m_delegate->OnChatMessage(flag, type, line);
}

// ---------------------------------------------------------- replicated calls

void MultiplayerEngine::SendReplicatedMethodCall(Player* target, const MPMethodCall& call, bool reliable)
{
    const bool targetIsLocal = target && target == m_localPlayer.get();
    // A call to our own player never reaches the network. It is held like a received one, so it
    // runs from DeliverHeldMethodCalls and not inside this function.
    if ((m_role == kRoleNone || m_role == kRoleServer) && targetIsLocal)
    {
        MPMethodCall held = call;
        held.PeerId = static_cast<i32>(target->GetPeerID());
        held.TimeUs = m_clock->GetCurrentTime();
        m_heldCalls.Add(held);
        return;
    }
    if (m_state != kConnectionConnected)
        return;
    // Peer id 0 stands for no particular target, and also for the local player when a client makes
    // the call.
    const u32 peerId = (target && !targetIsLocal) ? target->GetPeerID() : 0;
    if (BeginCommand(kNetCmdMethodCall, 4 + MPMethodCall::kWireSize + 1))
    {
        u8 bytes[4 + MPMethodCall::kWireSize + 1];
        PutU32(bytes, peerId);
        call.Write(bytes + 4);
        bytes[4 + MPMethodCall::kWireSize] = reliable ? 1 : 0;
        m_network->Ring().Write(bytes, sizeof(bytes));
        EndCommand();
    }
    if (reliable)
    {
        // A call without a remote target is counted on the one remote player, if there is one.
        Player* counted = targetIsLocal || !target ? GetRemotePlayer(0) : target;
        if (counted)
            counted->SetReliableMethodSendID(counted->GetReliableMethodSendID() + 1);
    }
}

void MultiplayerEngine::OnMethodCallReceived(const u8* p, u32 size)
{
    // Peer id (4) and delivery time (8) come before the 328-byte call, 340 in all.
    if (!HasBytes(kNetMsgMethodCall, size, 12 + MPMethodCall::kWireSize))
        return;
    const u32 peerId = GetU32(p);
    MPMethodCall call;
    if (!MPMethodCall::Read(p + 12, size - 12, call))
        return;
    u32 index = 0;
    const Player* sender = FindRemotePlayer(peerId, index);
    // The sender must be a connected player, and below the method must be registered for this
    // side, before the call is kept or run. Without a registry no call is accepted.
    if (!sender || !sender->IsConnected())
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork,
            "Replicated call of method %u from peer %u, which is not a connected "
            "player; ignored",
            static_cast<u32>(call.MethodId), peerId);
        return;
    }
    if (!m_methods || !m_methods->AcceptsFromPeer(call.MethodId, m_role))
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork,
            "Replicated call of method %u is not registered to run on this side; "
            "ignored",
            static_cast<u32>(call.MethodId));
        return;
    }
    call.PeerId = static_cast<i32>(peerId);
    call.TimeUs = static_cast<i64>(GetU64(p + 4));
    // A server runs the call now; a client holds it until its local time reaches the call's time.
    if (m_role == kRoleServer)
        DeliverCall(call);
    else
        m_heldCalls.Add(call);
}

// `all` lifts only the time condition. A call whose first argument is an entity with a pending
// event waits in either case, so it does not run ahead of, say, that entity's introduction.
void MultiplayerEngine::DeliverHeldMethodCalls(bool all)
{
    const i64 localUs = m_clock->GetLocalTime();
    for (i32 i = 0; i < m_heldCalls.Size();)
    {
        const MPMethodCall& held = m_heldCalls[i];
        u16 id = NULL_ENTITY_MULTIPLAYER_ID;
        const bool waitsForEvent = m_game && held.FirstArgEntity(id) && m_game->IsEntityEventPending(id);
        if (waitsForEvent || (!all && held.TimeUs > localUs))
        {
            ++i;
            continue;
        }
        // `held` refers to the list slot that the next line overwrites, so the call is copied out
        // first.
        MPMethodCall call = held;
        m_heldCalls[i] = m_heldCalls.Last();
        m_heldCalls.SetSize(m_heldCalls.Size() - 1);
        DeliverCall(call);
    }
}

// Chooses the player a call runs for. On a client that is the local player whatever the peer id;
// on a server an unknown peer gives null, and the delegate is still called.
void MultiplayerEngine::DeliverCall(MPMethodCall& call)
{
    Player* player = nullptr;
    if (m_role == kRoleClient || call.PeerId == -1)
        player = m_localPlayer.get();
    // A call this machine held for its own player carries the local peer id
    // (remote peers count from 1): it runs for the local player, not for none.
    else if (m_localPlayer && static_cast<u32>(call.PeerId) == m_localPlayer->GetPeerID())
        player = m_localPlayer.get();
    else
    {
        u32 index = 0;
        player = FindRemotePlayer(static_cast<u32>(call.PeerId), index);
    }
    if (m_delegate)
        m_delegate->CallReplicatedMethod(player, &call);
}

// ------------------------------------------------------------------ reset

void MultiplayerEngine::ResetMultiplayerData()
{
    if (m_world)
        m_world->ResetMultiplayerIds();
    // Queued must be cleared along with each slot; otherwise QueueForReplication would take the
    // entity for pending in the next session and never queue it.
    for (i32 id = m_slots->First(); id >= 0; id = m_slots->First())
    {
        // A reference into the list, so it is used up before Remove.
        const ReplicationSlots::Slot& slot = m_slots->Get(static_cast<u16>(id));
        if (EntityReplicationData* data = slot.Target ? DataOf(slot.Target) : nullptr)
            data->Queued = false;
        m_slots->Remove(static_cast<u16>(id));
    }
    m_slots->Clear();
    if (m_game)
        m_game->ClearEntityEvents();
    m_heldCalls.Free();
    if (m_remotePlayer)
    {
        // The player object itself is kept, since scripts may hold it; only its connection and
        // send count start over.
        m_remotePlayer->SetConnected(false);
        m_remotePlayer->SetReliableMethodSendID(0);
    }
}
