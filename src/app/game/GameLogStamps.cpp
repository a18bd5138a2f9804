#include "app/game/Game.h"
#include "core/log/LogSettings.h"

#include <atomic>

namespace
{
// The game whose counters stamp the log; null outside its initialised life.
std::atomic<const Game*> g_stampingGame{nullptr};

u32 StampStepCount()
{
    const Game* game = g_stampingGame.load(std::memory_order_acquire);
    return game ? game->GetFixedStepCount() : 0;
}

u32 StampFrameCount()
{
    const Game* game = g_stampingGame.load(std::memory_order_acquire);
    return game ? game->GetFrameCount() : 0;
}
} // namespace

void Game::InstallLogFrameCounters()
{
    g_stampingGame.store(this, std::memory_order_release);
    SetLogFrameCounters(&StampStepCount, &StampFrameCount);
}

void Game::RemoveLogFrameCounters()
{
    // Only the game that installed the counters takes them away again.
    const Game* installed = this;
    if (g_stampingGame.compare_exchange_strong(installed, nullptr, std::memory_order_acq_rel))
        SetLogFrameCounters(nullptr, nullptr);
}
