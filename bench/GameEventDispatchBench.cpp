// A host event raised with recursion on a game entity's host whose three
// child hosts (the entity's child game entities) have ten listening
// components each (DravonComponentHost::SendGameEvent), against a plain loop
// of the same 30 virtual calls through an array of pointers. Each listener
// adds to a counter in the payload, so neither side can skip a call. The
// "speedup" counter is the loop's time divided by the dispatch's; the goal
// is a dispatch less than twice the loop's time (speedup above 0.5).
#include "BenchRatio.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kChildHosts = 3;
constexpr int kListenersPerHost = 10;
constexpr int kDispatchesPerStep = 1000;

class CountingComponent : public DravonComponent
{
public:
    CountingComponent() { SubscribeTo(DRAVON_EVENT_UPDATE); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        ++*static_cast<u64*>(payload);
    }
};

// The baseline's listener: the same work behind one virtual call. The
// compiler sees this class whole, so the call is kept out of line and the
// pointer hidden from it at each call: otherwise it would fold the loop
// into one addition, which no dispatch of listeners it cannot see can do.
class PlainListener
{
public:
    virtual ~PlainListener() = default;
    [[gnu::noinline]] virtual void Handle(void* payload) { ++*static_cast<u64*>(payload); }
};

void BM_SendGameEventVsVirtualCallLoop(benchmark::State& state)
{
    DravonComponentHost parent;
    DravonComponentHost children[kChildHosts];
    for (DravonComponentHost& child : children)
    {
        parent.AddChildHost(&child);
        for (int i = 0; i < kListenersPerHost; ++i)
            child.AddComponent(new CountingComponent());
    }
    std::vector<std::unique_ptr<PlainListener>> owned;
    std::vector<PlainListener*> listeners;
    for (int i = 0; i < kChildHosts * kListenersPerHost; ++i)
    {
        owned.push_back(std::make_unique<PlainListener>());
        listeners.push_back(owned.back().get());
    }
    benchmark::DoNotOptimize(listeners.data());

    u64 heard = 0;
    u64 plain = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int i = 0; i < kDispatchesPerStep; ++i)
                parent.SendGameEvent(DRAVON_EVENT_UPDATE, &heard, true);
        },
        [&]
        {
            for (int i = 0; i < kDispatchesPerStep; ++i)
            {
                for (PlainListener* listener : listeners)
                {
                    benchmark::DoNotOptimize(listener);
                    listener->Handle(&plain);
                }
            }
        });
    if (heard != plain)
        state.SkipWithError("the two sides did different work");
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kDispatchesPerStep);
}
} // namespace

BENCHMARK(BM_SendGameEventVsVirtualCallLoop);
BENCHMARK_MAIN();
