// Cost of the frame update's script schedulers: 10,000 update steps of an
// empty game (no delegate, no services) against the same steps with 1,000
// calls pending on the game scheduler. Two loads: calls that stay pending for
// the whole run (the cost of holding them), and repeating entity callbacks
// with spread intervals that keep coming due and going back in (the cost of
// running and re-sorting them).
#include "app/game/Game.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "scene/entities/Entity.h"
#include "scene/entities/TriggerCheckQueue.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
constexpr int kSteps = 10'000;
constexpr int kPendingCalls = 1'000;
constexpr i64 kFrameTicks = 10'000'000 / 60;

i64 g_ticks = 0;
Time SteppedNow()
{
    return Time(g_ticks);
}

class CallbackEntity : public Entity
{
public:
    void OnPlaybackFinished(i32 code, i32, i32) override { Runs += code; }
    i64 Runs = 0;
};

enum class Load
{
    Empty,
    Pending,
    Repeating,
};

void RunSteps(benchmark::State& state, Load load)
{
    EngineClock engine;
    SimulationClock network;
    Profiler profiler(&SteppedNow);
    TriggerCheckQueue triggers;
    CallbackEntity entity;

    for (auto _ : state)
    {
        state.PauseTiming();
        g_ticks = 0;
        engine.Reset(Time(0));
        auto game =
            std::make_unique<Game>(Game::Collaborators{&SteppedNow, &engine, &network, &profiler, &triggers});
        ScriptSchedulerHelper& scheduler = game->GetGameScheduler();
        for (int i = 0; i < kPendingCalls && load != Load::Empty; ++i)
        {
            if (load == Load::Pending)
                scheduler.ScheduleCallback(&entity, 1, Time(0), 1.0e6f + static_cast<float>(i), 0);
            else
                scheduler.ScheduleCallback(&entity, 1, Time(0), 0.5f + 0.01f * static_cast<float>(i),
                                           SCRIPTCALL_REPEAT);
        }
        state.ResumeTiming();

        for (int step = 0; step < kSteps; ++step)
        {
            g_ticks += kFrameTicks;
            game->Update(true);
        }
        benchmark::DoNotOptimize(entity.Runs);

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["callbacks_run"] =
        static_cast<double>(entity.Runs) / static_cast<double>(state.iterations());
}

void BM_UpdateEmptyScheduler(benchmark::State& state)
{
    RunSteps(state, Load::Empty);
}
void BM_UpdatePendingCalls(benchmark::State& state)
{
    RunSteps(state, Load::Pending);
}
void BM_UpdateRepeatingCallbacks(benchmark::State& state)
{
    RunSteps(state, Load::Repeating);
}

BENCHMARK(BM_UpdateEmptyScheduler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdatePendingCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateRepeatingCallbacks)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
