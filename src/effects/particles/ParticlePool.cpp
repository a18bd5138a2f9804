// The shared particle pool: making and freeing it with the device, the
// per-frame update pass over the active list, and parking blocks in the
// paused pool.

#include "effects/particles/ParticlePool.h"

#include "core/containers/RandomState.h"
#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCounters.h"
#include "effects/particles/ParticleSpawner.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleVertex.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "renderer/VornexRenderer.h"

#include <algorithm>
#include <cstring>

namespace particlepool
{
// Below a fifth of the pool free, emission slows down in proportion.
constexpr float kFreeFractionForFullRate = 5.0f;
// Graphics quality levels 0 to 2 emit less; 3 and 4 at the full rate.
constexpr float kQualitySpawnFactors[] = {0.4f, 0.55f, 0.7f};
// Seconds between two rebases of a context's time origin: 120 plus up to 60.
constexpr float kRebaseBaseSeconds = 120.0f;
constexpr float kRebaseSpreadSeconds = 60.0f;

// The generator is seeded once, at program start, from the clock.
struct ParticleRandomSeeding
{
    // Runs during static initialisation. GetParticlePool builds its static on first call, so the
    // pool exists here whatever the initialisation order. Making or freeing the pool later leaves
    // Random alone, so a remade pool continues the same stream.
    ParticleRandomSeeding()
    {
        RandomState state;
        state.Seed();
        for (u32 lane = 0; lane < 4; ++lane)
            GetParticlePool().Random.Lanes[lane] = state.Words[lane];
    }
};
const ParticleRandomSeeding s_seeding;

ParticleRecord* AllocateRecords(u32 count)
{
    return static_cast<ParticleRecord*>(MemAlloc(static_cast<size_t>(count) * sizeof(ParticleRecord)));
}

// Copies `count` records of the ring from `first` on, wrapping at its end,
// to `out`.
void CopyFromRing(const ParticlePool& pool, u32 first, u32 count, ParticleRecord* out)
{
    // Needs `first` below the capacity, or the subtraction wraps. With capacity 100, first 90 and
    // count 30, head is 10: records 90 to 99 are copied first, then the 20 at the start of the
    // ring. Without a wrap the second copy has zero bytes.
    const u32 head = std::min(count, pool.Capacity - first);
    std::memcpy(out, pool.Ring + first, static_cast<size_t>(head) * sizeof(ParticleRecord));
    std::memcpy(out + head, pool.Ring, static_cast<size_t>(count - head) * sizeof(ParticleRecord));
}
} // namespace particlepool

ParticlePool& GetParticlePool()
{
    static ParticlePool s_pool;
    return s_pool;
}

Time NextParticleRebaseTime(Time simulatedTime)
{
    // r lies in 0 to 65535, so the spread stays just under its full 60 seconds; r = 32768 gives
    // 120 + 30 = 150 seconds.
    const float r = static_cast<float>(GetParticlePool().Random.NextLane0High16());
    return simulatedTime +
           Time::FromSeconds(static_cast<double>(particlepool::kRebaseBaseSeconds +
                                                 r * particlepool::kRebaseSpreadSeconds / 65536.0f));
}

ParticlePoolLimits ParticlePoolLimits::FromProjectConfig()
{
    ParticlePoolLimits limits;
    limits.MaxParticles = g_projectConfig.GetMaxParticles();
    limits.ParticlesPerSystem = g_projectConfig.GetParticlesPerSystem();
    limits.SpawnRateMultiplier = g_projectConfig.GetParticleSpawnRateMultiplier();
    limits.Pausing = g_projectConfig.GetParticlePausing();
    return limits;
}

bool InitParticlePoolWithLimits(const ParticlePoolLimits& limits)
{
    ParticlePool& pool = GetParticlePool();
    // Contexts stay linked across a remake, so their block positions must be reset before a new
    // ring, perhaps a smaller one, takes the old one's place.
    if (pool.IsInitialised())
        ParticleSystemContext::ShutdownParticlePool();
    if (limits.MaxParticles == 0)
    {
        GameConsole::PrintWarningMessage(kChannelRenderer,
                                         "Particle pool of 0 particles: no particles are made");
        return false;
    }
    pool.Ring = particlepool::AllocateRecords(limits.MaxParticles);
    pool.PausedPool =
        limits.Pausing && pool.Ring != nullptr ? particlepool::AllocateRecords(limits.MaxParticles) : nullptr;
    // One allocation can fail without the other, so both pointers are released and cleared. The
    // null Ring is what makes IsInitialised answer false.
    if (pool.Ring == nullptr || (limits.Pausing && pool.PausedPool == nullptr))
    {
        GameConsole::PrintErrorMessage(kChannelRenderer, "Out of memory for a particle pool of %u particles",
                                       limits.MaxParticles);
        MemFree(pool.Ring);
        MemFree(pool.PausedPool);
        pool.Ring = nullptr;
        pool.PausedPool = nullptr;
        return false;
    }
    // Written only once the arrays exist; on the failure paths above it is still 0, which the
    // update pass also checks.
    pool.Capacity = limits.MaxParticles;
    pool.ParticlesPerSystem = limits.ParticlesPerSystem;
    pool.ConfiguredSpawnRateMultiplier = limits.SpawnRateMultiplier;
    pool.RingStart = 0;
    pool.LiveTotal = 0;
    pool.PausedUsed = 0;
    pool.GlobalSpawnFactor = 1.0f;
    // The pool owns these four objects, indexed by ParticleSpawnerKind; ShutdownParticlePool
    // deletes them.
    pool.BuiltInSpawners[kParticleSpawnerWorldBox] = new ParticleSpawner();
    pool.BuiltInSpawners[kParticleSpawnerLocalBox] = new LocalSpaceParticleSpawner();
    pool.BuiltInSpawners[kParticleSpawnerWorldCircle] = new CircleVelParticleSpawner();
    pool.BuiltInSpawners[kParticleSpawnerLocalCircle] = new CircleVelLocalSpaceParticleSpawner();
    return true;
}

void ParticleSystemContext::InitParticlePool()
{
    InitParticlePoolWithLimits(ParticlePoolLimits::FromProjectConfig());
}

void ParticleSystemContext::ShutdownParticlePool()
{
    ParticlePool& pool = GetParticlePool();
    // The records go with the arrays: contexts that outlive the pool (the
    // device released while systems live) start again empty instead of
    // reading freed blocks.
    for (ParticleSystemContext* context = pool.ActiveHead; context != nullptr;
         context = context->m_activeNext)
    {
        context->m_first = 0;
        context->m_count = 0;
    }
    for (ParticleSystemContext* context = pool.PausedHead; context != nullptr;
         context = context->m_pausedNext)
    {
        // The context stays in the paused list with an empty block. A later restore then copies 0
        // records and unlinks it as usual.
        context->m_pausedFirst = 0;
        context->m_pausedCount = 0;
    }
    MemFree(pool.Ring);
    MemFree(pool.PausedPool);
    pool.Ring = nullptr;
    pool.PausedPool = nullptr;
    pool.Capacity = 0;
    pool.RingStart = 0;
    pool.LiveTotal = 0;
    pool.PausedUsed = 0;
    for (ParticleSpawner*& spawner : pool.BuiltInSpawners)
    {
        delete spawner;
        spawner = nullptr;
    }
}

// Moves every active block once, in list order, packing each behind the one before. Writing starts
// just past the live records, so the whole live range travels round the ring from pass to pass,
// and the space of blocks already moved becomes free for later ones.
void ParticleSystemContext::UpdateAll(float engineStep, float gameStep, float gameplayStep)
{
    ParticlePool& pool = GetParticlePool();
    if (!pool.IsInitialised() || pool.Capacity == 0)
        return;
    ProfilerScope timing(GetProfiler(), kCounterParticleTime);

    const u32 capacity = pool.Capacity;
    // Live and parked records never exceed the capacity; a pool that says
    // otherwise is read as full rather than wrapping round.
    const u64 used = static_cast<u64>(pool.PausedUsed) + pool.LiveTotal;
    // Parked records count as used, which reserves ring space for them to come back to.
    i64 freeCount = used < capacity ? static_cast<i64>(capacity - used) : 0;
    // With capacity 100, RingStart 80 and LiveTotal 30, the live records end at 9 after the wrap
    // and writing starts at 10. The sum is taken in 64 bits so that it cannot overflow before the
    // modulo.
    u32 destination = static_cast<u32>((static_cast<u64>(pool.RingStart) + pool.LiveTotal) % capacity);

    // With 100 of 1000 records free this gives 0.1 * 5 = 0.5, and quality level 1 lowers it to
    // 0.275. The cap of 1 applies before the configured multiplier, so a multiplier above 1 can
    // still raise the result past 1.
    float factor = std::min(static_cast<float>(freeCount) / static_cast<float>(capacity) *
                                particlepool::kFreeFractionForFullRate,
                            1.0f);
    const u32 quality = GetVornexRenderer().GetEffectsQualityLevel();
    if (quality < std::size(particlepool::kQualitySpawnFactors))
        factor *= particlepool::kQualitySpawnFactors[quality];
    factor *= pool.ConfiguredSpawnRateMultiplier;
    pool.GlobalSpawnFactor = factor;
    GetProfiler().SetCounterValue(kCounterParticleMultiplier, factor);

    u32 liveSum = 0;
    for (ParticleSystemContext* context = pool.ActiveHead; context != nullptr;)
    {
        // The update may unlink the context (parking).
        ParticleSystemContext* next = context->m_activeNext;
        // Both counts are read before _Update changes them, because the free count below is
        // corrected by the difference.
        const u32 count = context->m_count;
        const u32 paused = context->m_pausedCount;
        // One free record is held back from what the context is told it may emit, so a context
        // that keeps to it does not fill the ring completely.
        const u32 room = freeCount > 0 ? static_cast<u32>(freeCount - 1) : 0;
        const u32 written = context->_Update(destination, room, engineStep, gameStep, gameplayStep);
        // If 5 of 50 particles die and 8 are born, 53 are written and the free count drops by 3.
        // Parking all 50 changes nothing (50 + 0 - 50 - 0), nor does restoring them (0 + 50 - 0 -
        // 50); records that did not fit in the paused pool are gained as free.
        freeCount += static_cast<i64>(count) + paused - context->m_pausedCount - written;
        freeCount = std::max<i64>(freeCount, 0);
        liveSum += written;
        destination = static_cast<u32>((static_cast<u64>(destination) + written) % capacity);
        context = next;
    }

    // The head is read again after the loop, since the previous one may have parked and left the
    // list.
    pool.RingStart = pool.ActiveHead != nullptr ? pool.ActiveHead->m_first : 0;
    pool.LiveTotal = std::min(liveSum, capacity);
    GetParticleDrawingObjects().SwitchBuffers();
}

void ParticleSystemContext::OnFrameTiming(void* owner, const RenderFrameTiming& timing)
{
    (void)owner;
    // A paused tick skips the whole pass, so no context parks, restores or emits and the drawing
    // buffers are not switched.
    if (!timing.IsPaused())
        UpdateAll(timing.systemStep, timing.gameStep, timing.gameplayStep);
}

// _Update takes the context off the active list before calling this. The block is appended behind
// the used part of the paused pool, and the context is linked afterwards so that list order
// matches block order, which _RemoveFromPausedPool relies on.
void ParticleSystemContext::_Pause()
{
    ParticlePool& pool = GetParticlePool();
    if (m_inPausedList)
    {
        // Still parked with a restore pending (drawn, then dropped below its
        // quality again before the restore ran): its block stays where it
        // is; a second block would orphan the first.
        m_restorePending = false;
        m_count = 0;
        return;
    }
    u32 copied = 0;
    if (pool.PausedPool != nullptr && pool.Capacity != 0)
    {
        // Particles that do not fit are dropped: with capacity 100, 95 records parked and 20 live,
        // 5 are copied and 15 are lost. The inner min keeps the subtraction from wrapping.
        copied = std::min({m_count, pool.Capacity, pool.Capacity - std::min(pool.PausedUsed, pool.Capacity)});
        particlepool::CopyFromRing(pool, m_first % pool.Capacity, copied, pool.PausedPool + pool.PausedUsed);
    }
    m_pausedFirst = pool.PausedUsed;
    m_pausedCount = copied;
    m_count = 0;
    pool.PausedUsed += copied;
    _LinkPaused();
}

// Call this before _UnlinkPaused, because it walks the contexts behind this one through
// m_pausedNext. With blocks at 0 to 9, 10 to 29 and 30 to 44, removing the middle one moves 15
// records down to 10, sets the last context's m_pausedFirst to 10 and leaves PausedUsed at 25.
void ParticleSystemContext::_RemoveFromPausedPool()
{
    ParticlePool& pool = GetParticlePool();
    const u32 length = m_pausedCount;
    // Cleared even when nothing is removed, so a repeated call returns early and UpdateAll sees
    // the records as no longer parked.
    m_pausedCount = 0;
    if (length == 0 || pool.PausedPool == nullptr)
        return;
    const u32 end = std::min(m_pausedFirst + length, pool.PausedUsed);
    if (m_pausedFirst >= end)
        return;
    const u32 removed = end - m_pausedFirst;
    // The gap may be shorter than the tail that moves into it, so the two ranges can overlap and
    // memcpy would not do.
    std::memmove(pool.PausedPool + m_pausedFirst, pool.PausedPool + end,
                 static_cast<size_t>(pool.PausedUsed - end) * sizeof(ParticleRecord));
    if (m_inPausedList)
        for (ParticleSystemContext* later = m_pausedNext; later != nullptr; later = later->m_pausedNext)
            later->m_pausedFirst -= std::min(removed, later->m_pausedFirst);
    pool.PausedUsed -= removed;
}
