#pragma once
#include "scene/hooks/EntityGameHooks.h"

namespace fakes
{
// A game that is there and does nothing: no schedulers, clocks at zero,
// events and listeners dropped. Tests derive from it and override the calls
// they watch.
class GameHooksStub : public EntityGameHooks
{
public:
    void QueueEntityEvent(Entity*, i32) override {}
    ScriptSchedulerHelper* GetGameScheduler(bool) override { return nullptr; }
    Time GetGameClockTime(bool) override { return Time::ZERO; }
    void AddTickListener(Entity*) override {}
    void RemoveTickListener(Entity*) override {}
    bool HasScriptDelegate() override { return false; }
    void OnEntityCreatedInGame(Entity*) override {}
    void SetHiddenTargetingRotation(Entity*, bool) override {}
};
} // namespace fakes
