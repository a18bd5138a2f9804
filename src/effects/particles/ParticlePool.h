#pragma once
#include "core/time/Time.h"
#include "effects/particles/ParticleRecord.h"
#include "platform/Types.h"

class ParticleSpawner;
class ParticleSystemContext;

// Which built-in spawner an emission uses (ParticlePool::BuiltInSpawners).
enum ParticleSpawnerKind : u32
{
    kParticleSpawnerWorldBox = 0,
    kParticleSpawnerLocalBox = 1,
    kParticleSpawnerWorldCircle = 2,
    kParticleSpawnerLocalCircle = 3,
    kParticleSpawnerKinds = 4,
};

// The render thread's one ring of particle records that every running
// system shares, the paused pool that parks the particles of systems nobody
// looks at, the two context lists, the built-in spawners and the generator.
// Made at device initialisation (ParticleSystemContext::InitParticlePool)
// and freed at device release; never touched by the main thread, so there
// are no locks. The pool never grows: when it is nearly full, the global
// spawn factor throttles emission and the free count caps it.
struct ParticlePool
{
    ParticleRecord* Ring = nullptr;
    // Null unless particle pausing is on.
    ParticleRecord* PausedPool = nullptr;
    u32 Capacity = 0;
    // The active list head's first particle after the last pass, the sum of
    // the active contexts' counts, and the records in use at the front of
    // the paused pool (the paused contexts' blocks, packed in list order).
    u32 RingStart = 0;
    u32 LiveTotal = 0;
    u32 PausedUsed = 0;

    ParticleSystemContext* ActiveHead = nullptr;
    ParticleSystemContext* ActiveTail = nullptr;
    ParticleSystemContext* PausedHead = nullptr;
    ParticleSystemContext* PausedTail = nullptr;

    ParticleSpawner* BuiltInSpawners[kParticleSpawnerKinds] = {};
    // Seeded once at program start from the clock.
    ParticleRandomState Random;
    // Computed by every pass: min(free / capacity * 5, 1) times the quality
    // multiplier and the configured spawn rate multiplier.
    float GlobalSpawnFactor = 1.0f;
    // The limits the pool was made with (ParticlePoolLimits): the cap per
    // system and the configured spawn rate multiplier.
    u32 ParticlesPerSystem = 10922;
    float ConfiguredSpawnRateMultiplier = 1.0f;

    bool IsInitialised() const { return Ring != nullptr; }
};

// The program's pool (render thread).
ParticlePool& GetParticlePool();

// Render thread. When a context next moves its time origin forward: 120 to
// 180 seconds after `simulatedTime`, the spread drawn from the generator's
// lane 0 (which it steps).
Time NextParticleRebaseTime(Time simulatedTime);

// What the pool is made with: the project configuration's "Max particles",
// "Particles per system", "Particle spawn rate multiplier" and "Particle
// pausing" (which answer fixed values outside the small-device modes).
struct ParticlePoolLimits
{
    u32 MaxParticles = 262144;
    u32 ParticlesPerSystem = 10922;
    float SpawnRateMultiplier = 1.0f;
    bool Pausing = true;

    static ParticlePoolLimits FromProjectConfig();
};

// Render thread. Makes the pool with `limits` (InitParticlePool passes the
// project's; tests and benches their own): the ring, the paused pool when
// pausing is on, the four built-in spawners, an empty pass state. A pool
// already made is shut down first. False, leaving no pool, when the
// capacity is 0 or memory runs out.
bool InitParticlePoolWithLimits(const ParticlePoolLimits& limits);
