#include "app/game/Game.h"
#include "core/log/LogSettings.h"

#include <mutex>

namespace
{
// The game whose counters stamp the log; null outside its initialised life.
// Logging threads read the counters under the lock, so once the game has
// taken its counters away no thread is still reading a game that may be
// going.
std::mutex g_stampingLock;
const Game* g_stampingGame = nullptr;

u32 StampStepCount()
{
    std::lock_guard lock(g_stampingLock);
    return g_stampingGame ? g_stampingGame->GetFixedStepCount() : 0;
}

u32 StampFrameCount()
{
    std::lock_guard lock(g_stampingLock);
    return g_stampingGame ? g_stampingGame->GetFrameCount() : 0;
}
} // namespace

void Game::InstallLogFrameCounters()
{
    {
        std::lock_guard lock(g_stampingLock);
        g_stampingGame = this;
    }
    SetLogFrameCounters(&StampStepCount, &StampFrameCount);
}

void Game::RemoveLogFrameCounters()
{
    // Only the game that installed the counters takes them away again.
    std::lock_guard lock(g_stampingLock);
    if (g_stampingGame != this)
        return;
    g_stampingGame = nullptr;
    SetLogFrameCounters(nullptr, nullptr);
}
