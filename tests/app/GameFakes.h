#pragma once
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "app/game/GameFrameServices.h"
#include "core/time/Time.h"
#include "net/MultiplayerEngine.h"
#include "scene/SceneFakes.h"

#include <string>
#include <vector>

namespace fakes
{
// A clock the test steps by hand, in hardware ticks (10 MHz).
struct SteppedClock
{
    static i64 Ticks;
    static Time Now() { return Time(Ticks); }
    static void AdvanceSeconds(double seconds) { Ticks += static_cast<i64>(seconds * 10'000'000.0); }
};

// A game under test reads "now" from SteppedClock and runs on the test's own
// clocks, profiler and trigger queue.
inline Game::Collaborators SteppedGameCollaborators(EngineClock& engine, SimulationClock& network,
                                                    Profiler& profiler, TriggerCheckQueue& triggers)
{
    Game::Collaborators c;
    c.Now = &SteppedClock::Now;
    c.Engine = &engine;
    c.Network = &network;
    c.Counters = &profiler;
    c.TriggerChecks = &triggers;
    return c;
}

// Records the hooks the frame update calls, in order.
class RecordingDelegate : public GameDelegate
{
public:
    bool UsesFixedTimeStep() override { return Fixed; }
    bool OnBigFrameTick() override
    {
        Hooks.push_back("OnBigFrameTick");
        return BigFrameTick;
    }
    void OnTick() override { Hooks.push_back("OnTick"); }
    void OnAfterTick() override { Hooks.push_back("OnAfterTick"); }
    void OnSmoothTick() override { Hooks.push_back("OnSmoothTick"); }
    void OnPauseTick() override { Hooks.push_back("OnPauseTick"); }
    void OnTickInput() override { Hooks.push_back("OnTickInput"); }
    void OnInputEvent(i32 kind, u32 value) override
    {
        Hooks.push_back("OnInputEvent" + std::to_string(kind) + ":" + std::to_string(value));
    }
    void OnAfterUpdate() override { Hooks.push_back("OnAfterUpdate"); }
    void OnTornOff(Entity* entity) override
    {
        Hooks.push_back(std::string("OnTornOff.") + entity->GetLuaClassName());
    }
    void InitEntityScript(Entity* entity) override
    {
        Hooks.push_back(std::string("InitEntityScript.") + entity->GetLuaClassName());
    }

    i32 Count(const std::string& hook) const;
    void Clear() { Hooks.clear(); }

    bool Fixed = true;
    bool BigFrameTick = true;
    std::vector<std::string> Hooks;
};

// Frame services with the UI pause and scene-hidden answers under test control.
class FakeServices : public GameFrameServices
{
public:
    bool IsGameplayPausedByScreen() override { return UIPausesGameplay; }
    void EngineUpdate(const GameTimer&, float, const GameTimer&, float, bool) override { ++EngineUpdates; }
    i32 GetQueuedInputEventCount() override { return static_cast<i32>(Events.size()); }
    InputEvent GetQueuedInputEvent(i32 index) override { return Events[static_cast<size_t>(index)]; }
    void ClearInputEvents() override { Events.clear(); }

    bool UIPausesGameplay = false;
    i32 EngineUpdates = 0;
    std::vector<InputEvent> Events;
};

// A multiplayer engine that records the calls of the network tick.
class FakeMultiplayer : public MultiplayerEngine
{
public:
    bool IsClient() const override { return Client; }
    void SendUpdate(i64) override { ++Updates; }
    void Update() override {}
    void DeliverHeldMethodCalls(bool) override {}
    bool IsIdle() const override { return true; }

    bool Client = false;
    i32 Updates = 0;
};
} // namespace fakes
