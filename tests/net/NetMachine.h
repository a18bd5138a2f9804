/*
 * Assembles one complete machine for network tests, with its own clocks, game, world and engine,
 * attached to a transport that the caller owns. The engine reports to a delegate that stores what
 * it receives, so tests compare plain lists instead of setting up expectations. Game and engine
 * hold pointers to the other members, which makes declaration order matter.
 */
#pragma once
#include "NetTestWorld.h"
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "net/LocalisedText.h"
#include "net/MultiplayerEngine.h"
#include "net/Player.h"
#include "net/ReplicatedMethodRegistry.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "support/LoopbackNetwork.h"

#include <string>
#include <vector>

namespace nettest
{
// Records the multiplayer hooks.
class NetDelegate : public GameDelegate
{
public:
    void OnGameHosted(i32 result) override { Hooks.push_back("Hosted" + std::to_string(result)); }
    void OnGameJoined(i32 result) override { Hooks.push_back("Joined" + std::to_string(result)); }
    void OnGameDisconnected(i32 reason) override { Hooks.push_back("Disconnected" + std::to_string(reason)); }
    bool OnPlayerConnecting() override
    {
        Hooks.push_back("Connecting");
        return Accept;
    }
    void OnPlayerConnected(Player* player, u32 index, u32 count) override
    {
        // The first digit tells whether a player was passed: a player with index 0 and count 1
        // gives "Connected1:0/1".
        Hooks.push_back("Connected" + std::to_string(player != nullptr) + ":" + std::to_string(index) + "/" +
                        std::to_string(count));
    }
    void OnChatMessage(bool flag, i32 entryType, const unichar* line) override
    {
        std::string text;
        // Keeps only the low byte of a character, which is enough for the ASCII texts used in
        // tests.
        for (const unichar* c = line; *c; ++c)
            text.push_back(static_cast<char>(*c));
        Chat.push_back(std::to_string(flag) + ":" + std::to_string(entryType) + ":" + text);
    }
    void CallReplicatedMethod(Player* target, MPMethodCall* call) override
    {
        // The call is copied, so the record stays readable after the engine is done with it.
        // CallTargets grows in step, so equal indices belong together.
        Calls.push_back(*call);
        CallTargets.push_back(target);
    }
    void SetEntityReplicatedProperty(MPPropertyMessage* message) override
    {
        PropertyCallbacks.push_back(message->Target);
    }

    // The answer given to a connecting player; clear it to have players refused.
    bool Accept = true;
    std::vector<std::string> Hooks;
    std::vector<std::string> Chat;
    std::vector<MPMethodCall> Calls;
    std::vector<Player*> CallTargets;
    std::vector<Entity*> PropertyCallbacks;
};

// Localised texts of the chat keys, in ASCII.
class FakeStrings : public LocalisedTextSource
{
public:
    const unichar* GetString(const char* key) override;

private:
    std::u16string m_text;
};

// One machine of the game: its clocks, game object, world and engine.
struct NetMachine
{
    explicit NetMachine(LoopbackTransport& transport);
    ~NetMachine();

    // Sets the network clock: local time `localUs`, current = local + lag.
    void SetTime(i64 localUs) { Clock.Update(-1, 1.0f, localUs); }

    static Time Now() { return Time(0); }

    // Members down to GameObject must precede Multiplayer, whose constructor is given their
    // addresses, and World must follow it because it is built from the engine's property
    // environment.
    SimulationClock Clock;
    EngineClock Engine;
    Profiler Counters{&NetMachine::Now};
    TriggerCheckQueue Triggers;
    NetDelegate Delegate;
    FakeStrings Strings;
    ReplicatedMethodRegistry Methods;
    Game GameObject{Game::Collaborators{&NetMachine::Now, &Engine, &Clock, &Counters, &Triggers}};
    MPPropertyEnvironment* Env = nullptr;
    MultiplayerEngine Multiplayer;
    NetWorld World;
    LoopbackTransport& Transport;
};
} // namespace nettest
