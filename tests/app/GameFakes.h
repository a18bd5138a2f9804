#pragma once
#include "app/delegate/GameDelegate.h"
#include "app/entities/Entity.h"
#include "app/game/GameFrameServices.h"
#include "app/net/MultiplayerEngine.h"
#include "app/scripting/ScriptCallInterface.h"
#include "core/time/Time.h"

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

// Records every script call as "text", "Class.Method" or "Class.Method(arg)",
// and lets a test react to a call.
class RecordingScripts : public ScriptCallInterface
{
public:
    bool ExecuteString(const char* text) override
    {
        Calls.push_back(text);
        return true;
    }
    bool CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument) override;

    std::vector<std::string> Calls;
    // Called for each object method call, after it was recorded.
    void (*OnObjectCall)(ScriptObject* object, const char* method) = nullptr;
};

// An entity with a name that records what the game object does to it.
class TestEntity : public Entity
{
public:
    explicit TestEntity(std::string name, std::vector<std::string>* log = nullptr)
        : Name(std::move(name)), Log(log)
    {
    }

    const char* GetLuaClassName() const override { return Name.c_str(); }
    void InitInGame() override { Record("InitInGame"); }
    void OnPlaybackFinished(i32 code) override
    {
        Record("Callback" + std::to_string(code));
        if (OnCallback)
            OnCallback(this, code);
    }
    bool IsLoadedClientSide() const override { return LoadedClientSide; }
    void Animate() override { Record("Animate"); }
    void PostUpdate() override { Record("PostUpdate"); }
    void RunTriggerCheck() override { Record("TriggerCheck"); }
    bool UpdateReplicatedState(i64 timeUs) override
    {
        LastReplicatedTime = timeUs;
        Record("UpdateState");
        return StillUpdating;
    }
    void CommitChangedProperties(u64 mask, i64 nowUs, i64 holdUs) override
    {
        (void)holdUs;
        Record("Commit" + std::to_string(mask));
        LastCommitTime = nowUs;
    }

    void Record(const std::string& what)
    {
        if (Log)
            Log->push_back(Name + "." + what);
    }

    std::string Name;
    std::vector<std::string>* Log;
    bool LoadedClientSide = true;
    bool StillUpdating = true;
    i64 LastReplicatedTime = -1;
    i64 LastCommitTime = -1;
    void (*OnCallback)(TestEntity* self, i32 code) = nullptr;
};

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
    bool BeginEntityInitBatch() override
    {
        ++BatchesOpened;
        return true;
    }
    void EndEntityInitBatch() override { ++BatchesClosed; }

    bool UIPausesGameplay = false;
    i32 EngineUpdates = 0;
    i32 BatchesOpened = 0;
    i32 BatchesClosed = 0;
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
