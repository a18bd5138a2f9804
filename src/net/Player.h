#pragma once
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "script/ScriptObject.h"

class Entity;

// A participant of the multiplayer game: this machine's player or the other
// machine's. Created by the multiplayer engine (the local player lives as
// long as the engine; remote players are replaced by InitRemotePlayers).
// Main thread only.
class Player : public RTTIReflected<Player, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "Player";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<Player>&) {}

    Player() = default;
    Player(bool isLocal, u32 controllerIndex, u32 peerId);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    const char* GetLuaClassName() const override { return "Player"; }

    bool IsLocal() const { return m_isLocal; }
    bool IsConnected() const { return m_connected; }
    void SetConnected(bool connected) { m_connected = connected; }
    // The entity this player controls (null when none or gone).
    Entity* GetPlayerController() const;
    void SetPlayerControllerRaw(Entity* entity);
    u32 GetControllerIndex() const { return m_controllerIndex; }
    u32 GetPeerID() const { return m_peerId; }
    u32 GetReliableMethodSendID() const { return m_reliableSendId; }
    u32 GetReliableMethodAckID() const { return m_reliableAckId; }
    void SetReliableMethodSendID(u32 id) { m_reliableSendId = id; }
    void AddReliableMethodAck(i32 delta) { m_reliableAckId += static_cast<u32>(delta); }

private:
    bool m_isLocal = false;
    bool m_connected = false;
    SafePointer<Entity> m_controller;
    u32 m_controllerIndex = 0;
    u32 m_peerId = 0;
    u32 m_reliableSendId = 0;
    u32 m_reliableAckId = 0;
};
