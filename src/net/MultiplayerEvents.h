#pragma once
#include "platform/Types.h"
#include "scene/replication/ReplicatedPropertyEvents.h"

class Player;
struct MPMethodCall;

// What the network game tells the game and asks of it: lobby, connection and
// player events, chat lines and, through its base, replicated property changes. The game's
// delegate implements it; every hook has a default (nothing, or the answer
// noted), and callers test their pointer for null first. Main thread only.
class MultiplayerEvents : public ReplicatedPropertyEvents
{
public:
    virtual ~MultiplayerEvents() = default;

    virtual void OnChatMessage(bool flag, i32 entryType, const unichar* line)
    {
        (void)flag;
        (void)entryType;
        (void)line;
    }
    virtual void OnLobbyUpdated() {}
    virtual void OnLobbyJoinRequested() {}
    virtual void OnLobbyGameStartRequest(u32 a, i32 b, bool c, bool d)
    {
        (void)a;
        (void)b;
        (void)c;
        (void)d;
    }
    virtual void OnLobbyError(i32 code) { (void)code; }
    virtual void OnGameHosted(i32 result) { (void)result; }
    virtual void OnGameJoined(i32 result) { (void)result; }
    virtual void OnGameDisconnected(i32 reason) { (void)reason; }
    // The server's verdict on a known, not yet connected player: false refuses.
    virtual bool OnPlayerConnecting() { return false; }
    virtual void OnPlayerConnected(Player* player, u32 index, u32 count)
    {
        (void)player;
        (void)index;
        (void)count;
    }
    virtual void OnPlayerReady(Player* player, u32 index, u32 count)
    {
        (void)player;
        (void)index;
        (void)count;
    }
    virtual void OnPlayerDisconnected(Player* player, u32 reason, u32 index)
    {
        (void)player;
        (void)reason;
        (void)index;
    }
    virtual void OnPlayerConnectionStall(Player* player, u32 index, u32 count)
    {
        (void)player;
        (void)index;
        (void)count;
    }
    virtual void OnPlayerConnectionResume(Player* player, u32 index, u32 count)
    {
        (void)player;
        (void)index;
        (void)count;
    }
    // A replicated method call arrived for `target` (null: no known player).
    virtual void CallReplicatedMethod(Player* target, MPMethodCall* call)
    {
        (void)target;
        (void)call;
    }
};
