#pragma once
#include "core/containers/Dynarray.h"
#include "core/thread/CommandBuffer.h"
#include "net/MPMethodCall.h"
#include "net/NetConstants.h"
#include "net/ReplicationSlots.h"
#include "platform/Types.h"
#include "scene/hooks/MultiplayerEntityHooks.h"
#include "scene/replication/MPPropertySet.h"

#include <memory>

class BaseThread;
class Entity;
class MultiplayerEvents;
class NetworkEntityEventQueue;
class LocalisedTextSource;
class Player;
class Profiler;
class ReplicatedMethodRegistry;
class ReplicationWorld;
class SimulationClock;
struct EntityReplicationData;
struct EntityStateRecord;

// The network game: one machine hosts (the server), the other joins (the
// client). Game logic stays on the main thread, traffic on the network
// thread: the main thread posts commands into the network thread's ring, and
// the network thread posts messages into this engine's incoming ring, which
// ProcessMessages drains once per frame.
//
// The network layer creates the engine with its thread; without a transport
// no engine exists and the game is single-player (every caller tests its
// pointer). Collaborators are injected and may be null: the calls that need
// them are skipped.
//
// Threads: everything here runs on the main thread except Messages() and
// PostMessage, which belong to the network thread.
class MultiplayerEngine : public MultiplayerEntityHooks
{
public:
    struct Collaborators
    {
        BaseThread* Network = nullptr;                   // the network thread; null drops commands
        NetworkEntityEventQueue* EntityEvents = nullptr; // the game object
        MultiplayerEvents* Delegate = nullptr;
        SimulationClock* Clock = nullptr; // null: the engine's network clock
        ReplicationWorld* World = nullptr;
        LocalisedTextSource* Strings = nullptr;
        ReplicatedMethodRegistry* Methods = nullptr;
        Profiler* Counters = nullptr; // null: the engine's profiler
    };

    static constexpr u32 kIncomingRingBytes = 256 * 1024;
    static constexpr u32 kDefaultPort = 9876;
    static constexpr u32 kMaxAddressBytes = 128;
    static constexpr u32 kMaxChatSendUnits = 254;

    // An engine without collaborators: no commands go anywhere.
    MultiplayerEngine();
    explicit MultiplayerEngine(const Collaborators& collaborators);
    ~MultiplayerEngine() override;
    MultiplayerEngine(const MultiplayerEngine&) = delete;
    MultiplayerEngine& operator=(const MultiplayerEngine&) = delete;

    void SetDelegate(MultiplayerEvents* gameDelegate);
    // The entity manager's services (also the property sets' world).
    void SetWorld(ReplicationWorld* world);
    // Null until SetWorld.
    ReplicationWorld* GetWorld() const { return m_world; }
    // The configured network port that replaces port 0.
    void SetDefaultPort(u32 port) { m_defaultPort = port; }

    // Commands (script class operations).
    void Host(u32 port = 0);
    void Join(const char* address, u32 port = 0, u32 joinValue = 0);
    void Disconnect(bool flag);
    void SendChatMessageUnicharPtr(bool flag, const unichar* text);
    void SynchronizePlayer(Player* player);
    void SetNetworkParams(float a, float b, float c, float d = -1.0f, float e = -1.0f, float f = -1.0f);
    void LobbyCreatePrivate() { PostEmpty(kNetCmdLobbyCreatePrivate); }
    void LobbyRestore() { PostEmpty(kNetCmdLobbyRestore); }
    void LobbyAcceptJoinRequest() { PostEmpty(kNetCmdLobbyAcceptJoinRequest); }
    void LobbyLeave() { PostEmpty(kNetCmdLobbyLeave); }
    void LobbySetReady(bool ready);
    void LobbySetSkill(float a, float b) { PostTwoFloats(kNetCmdLobbySetSkill, a, b); }
    void LobbySetRankedSkill(float a, float b) { PostTwoFloats(kNetCmdLobbySetRankedSkill, a, b); }
    void LobbySetGrade(u32 grade) { PostU32(kNetCmdLobbySetGrade, grade); }
    void LobbyInviteFriend() { PostEmpty(kNetCmdLobbyInviteFriend); }
    void LobbySwitchSides() { PostEmpty(kNetCmdLobbySwitchSides); }
    void LobbyAutoMatch(const float (&numbers)[9], bool flag);
    void LobbyStopAutoMatch() { PostEmpty(kNetCmdLobbyStopAutoMatch); }
    // Indices outside 0..4 post nothing.
    void LobbySetSelectedMap(i32 index);
    void LobbySetSelectedMapVariant(u32 variant) { PostU32(kNetCmdLobbySetSelectedMapVariant, variant); }

    // Lobby questions: constants until a lobby layer answers them.
    void OnMainMenuShowForTheFirstTime() {}
    void LobbySetOwner() {}
    bool LobbyIsOwner() const { return false; }
    bool LobbyGetMemberPresent(i32) const { return false; }
    bool LobbyGetMemberReady(i32) const { return false; }
    bool LobbyGetMemberFriend(i32) const { return false; }
    i32 LobbyTeamToMemberID(i32) const { return 0; }
    i32 LobbyGetMemberMapMask(i32) const { return 0; }
    i32 LobbyGetSelectedMap() const { return 0; }
    i32 LobbyGetAutomatchId() const { return 0; }
    i32 LobbyGetSelectedMapVariant() const { return 0; }
    i32 LobbyGetMemberAvatar(i32) const { return -1; }
    i32 LobbyGetMemberGrade(i32) const { return -1; }
    float LobbyGetMemberSquadSkill(i32) const { return -1.0f; }
    float LobbyGetMemberTowersSkill(i32) const { return -1.0f; }
    float LobbyGetMemberRankedSquadSkill(i32) const { return -1.0f; }
    float LobbyGetMemberRankedTowersSkill(i32) const { return -1.0f; }
    i32 LobbyGetMemberTeamFilter(i32) const { return ELOBBYTEAM_ANY; }

    i32 GetRole() const { return m_role; }
    i32 GetConnectionState() const { return m_state; }
    bool IsMultiplayerGame() const { return m_role != kRoleNone; }
    bool IsServer() const { return m_role == kRoleServer; }
    // This machine joined another's game: it never commits or sends state.
    virtual bool IsClient() const { return m_role == kRoleClient; }
    bool IsConnectedServer() const { return m_role == kRoleServer && m_state == kConnectionConnected; }

    Player* GetLocalPlayer() const { return m_localPlayer.get(); }
    // The remote player for index 0; null for any other index.
    Player* GetRemotePlayer(i32 index) const;
    u32 GetRemotePlayerCount() const { return m_remoteCount; }
    // Replaces the remote players by `count` new ones (0 or 1; more is
    // refused with an error): not local, controller index 256, peer ids 1..n.
    void InitRemotePlayers(i32 count);

    // Per frame and per network tick (the game object).
    // Flushes the entities pending replication and posts the network tick for
    // the network clock's current time minus `offsetUs`.
    virtual void SendUpdate(i64 offsetUs);
    // Handles the messages the network thread posted, then the id counters.
    virtual void Update();
    void ProcessMessages();
    // Delivers the held replicated calls that are due (every one with `all`,
    // except those waiting for an entity event).
    virtual void DeliverHeldMethodCalls(bool all);
    // No game role and no message waiting: the inactive game may sleep.
    virtual bool IsIdle() const;
    // Sends (or holds for local delivery) one replicated call.
    void SendReplicatedMethodCall(Player* target, const MPMethodCall& call, bool reliable);
    // The script host's name for the same operation.
    void SendMethodCall(Player* target, const MPMethodCall& call, bool reliable)
    {
        SendReplicatedMethodCall(target, call, reliable);
    }
    i32 GetHeldCallCount() const { return m_heldCalls.Size(); }

    // Entity replication (the entity manager calls these).
    // The engine installs itself as the scene's multiplayer hooks for its
    // lifetime.
    void OnEntityCreated(Entity* entity) override;
    void OnEntityDestroyed(Entity* entity) override;
    void OnEntityTornOff(Entity* entity) override;
    // A replicated property or the owner of an authority changed.
    void QueueForReplication(Entity* entity) override;
    MPPropertyEnvironment* GetMPPropertyEnvironment() override { return &m_propertyEnv; }
    bool IsLocalPlayer(const SafePointer<Player>& player) override;
    void FlushPendingEntities();
    void SendEntityState(Entity* entity, u8 flags);
    // Applies a received record (message 21) in the connected state.
    void ApplyEntityState(const EntityStateRecord& record);
    const ReplicationSlots& GetSlots() const { return *m_slots; }

    // The environment the entities' property sets work in (clock, world,
    // replication times).
    MPPropertyEnvironment& GetPropertyEnvironment() { return m_propertyEnv; }

    // Network thread: the incoming ring, and a whole message posted at once.
    CommandBuffer& Messages() { return m_messages; }
    bool PostMessage(u32 id, const void* payload, u32 size);

private:
    bool BeginCommand(u32 id, u32 size);
    void EndCommand();
    void PostEmpty(u32 id);
    void PostU32(u32 id, u32 value);
    void PostTwoFloats(u32 id, float a, float b);

    // Message handlers; `payload` holds `size` bytes.
    void HandleMessage(u32 id, const u8* payload, u32 size);
    void OnHosted(u32 result);
    void OnGameEnded(u32 reason);
    void OnPlayerConnecting(u32 peerId);
    void OnMethodCallReceived(const u8* payload, u32 size);
    void OnChatReceived(const u8* payload, u32 size);
    void ResetMultiplayerData();
    Player* FindRemotePlayer(u32 peerId, u32& index) const;
    void DeliverCall(MPMethodCall& call);
    void DestroyRemotePlayers();

    // Replication helpers.
    EntityReplicationData* DataOf(Entity* entity) const;
    void GiveBackId(Entity* entity);
    // The shared start of a destruction or tear-off on the server: the
    // entity's data when the departure must be sent, else null (not ours to
    // send; without a connection its id is given back at once).
    EntityReplicationData* BeginLeavingReplication(Entity* entity);
    void SendDestroyed(Entity* entity, u8 flags);
    bool IsOwnerLocal(const EntityReplicationData& data) const;

    BaseThread* m_network = nullptr;
    NetworkEntityEventQueue* m_game = nullptr;
    MultiplayerEvents* m_delegate = nullptr;
    SimulationClock* m_clock = nullptr;
    ReplicationWorld* m_world = nullptr;
    LocalisedTextSource* m_strings = nullptr;
    ReplicatedMethodRegistry* m_methods = nullptr;
    Profiler* m_profiler = nullptr;

    i32 m_role = kRoleNone;
    i32 m_state = kConnectionNone;
    std::unique_ptr<ReplicationSlots> m_slots;
    std::unique_ptr<Player> m_localPlayer;
    std::unique_ptr<Player> m_remotePlayer;
    u32 m_remoteCount = 0;
    CommandBuffer m_messages;
    DynarraySafe<MPMethodCall> m_heldCalls;
    MPPropertyEnvironment m_propertyEnv;
    u32 m_defaultPort = kDefaultPort;
};
