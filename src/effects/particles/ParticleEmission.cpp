// One context's emission: how many particles are due since the last one,
// held to the ceiling and the room in the ring, spread evenly over that
// interval by the chosen spawner.

#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleSpawner.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleVectorMath.h"

#include <algorithm>
#include <cmath>

namespace particleemission
{
using particlemath::Splat;

// Seconds after the last draw before emission slows, and how fast it slows:
// full up to 3 s, none of the visible share from 8 s on.
constexpr float kVisibleSeconds = 3.0f;
constexpr float kVisibilityFade = 0.2f;
// The share of the rate that is always emitted, seen or not.
constexpr float kUnseenShare = 0.3f;
constexpr float kSeenShare = 0.7f;
// Without random rotation at start, byte 1 of the random bits (the start
// angle) is cleared.
constexpr u32 kNoStartAngleMask = 0xFFFF00FFu;

// Truncates a particle count computed in floats; negative and NaN give 0,
// values beyond the u32 range its top.
u32 TruncateCount(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967040.0f)
        return 0xFFFFFFFFu;
    return static_cast<u32>(value);
}
} // namespace particleemission

void ParticleSystemContext::_Emit(Time simulatedTime, u32 freeCount)
{
    ParticlePool& pool = GetParticlePool();
    if (!pool.IsInitialised() || pool.Capacity == 0)
        return;
    const ParticleSystemParameters& p = m_parameters;

    // Never more than one base life of missed emission.
    float elapsed = Time::ToSeconds(simulatedTime - m_lastEmissionTime);
    if (elapsed > p.LifeBase)
    {
        m_lastEmissionTime = simulatedTime - Time::FromSeconds(static_cast<double>(p.LifeBase));
        elapsed = p.LifeBase;
    }

    ParticleSpawner* spawner = m_spawner.Get();
    if (spawner == nullptr)
    {
        const u32 kind = p.LocalSpace
                             ? (p.CircleVelocity ? kParticleSpawnerLocalCircle : kParticleSpawnerLocalBox)
                             : (p.CircleVelocity ? kParticleSpawnerWorldCircle : kParticleSpawnerWorldBox);
        spawner = pool.BuiltInSpawners[kind];
        if (spawner == nullptr)
            return;
    }

    float rate = p.SpawnRate;
    spawner->AdjustSpawnRate(rate);
    float effectiveRate = rate * m_spawnRateMultiplier;
    if (!p.NoSpawnRateReduction)
        effectiveRate *= pool.GlobalSpawnFactor;

    const float sinceDrawn = Time::ToSeconds(simulatedTime - m_lastDrawClock);
    const float visibility = std::clamp(1.0f - (sinceDrawn - particleemission::kVisibleSeconds) *
                                                   particleemission::kVisibilityFade,
                                        0.0f, 1.0f);

    const u32 wanted = particleemission::TruncateCount(
        effectiveRate * (visibility * particleemission::kSeenShare + particleemission::kUnseenShare) *
        elapsed);
    const u32 ceiling =
        std::min(particleemission::TruncateCount((m_lifeMultiplier * p.LifeBase + p.LifeRange) * rate *
                                                 m_spawnRateMultiplier),
                 pool.ParticlesPerSystem);
    if (ceiling < m_count)
        return;
    const u32 count = std::min({wanted, ceiling - m_count, freeCount, pool.Capacity - m_count});
    if (count == 0)
        return;

    ParticleSpawner::Emission emission;
    emission.StartTime = Time::ToSeconds(m_lastEmissionTime - m_timeOrigin);
    emission.TimeStep = elapsed / static_cast<float>(count);
    emission.BoxCornerA = Vector(p.EmitterSize.x, p.EmitterSize.y, p.EmitterSize.z, 1.0f);
    emission.BoxCornerB = Vector(-p.EmitterSize.x, -p.EmitterSize.y, -p.EmitterSize.z, 1.0f);
    const float interpolationStep = 1.0f / static_cast<float>(count);
    emission.Interpolation = particleemission::Splat(interpolationStep);
    emission.InterpolationStep = particleemission::Splat(interpolationStep);
    emission.RandomMask = p.RandomRotationAtStart ? 0xFFFFFFFFu : particleemission::kNoStartAngleMask;
    emission.RemainingSpan = particleemission::Splat(static_cast<float>(count - 1) * emission.TimeStep);

    // The ring may wrap inside the new particles: then two calls, the second
    // from the ring's start where the first ended.
    const u32 start = static_cast<u32>((static_cast<u64>(m_first) + m_count) % pool.Capacity);
    const u32 head = std::min(count, pool.Capacity - start);
    float last = spawner->Spawn(*this, head, pool.Ring + start, emission);
    if (head < count)
    {
        emission.StartTime = last;
        last = spawner->Spawn(*this, count - head, pool.Ring, emission);
    }

    m_count += count;
    m_previousTransform = m_transform;
    m_lastEmissionTime = m_timeOrigin + Time::FromSeconds(static_cast<double>(last));
}
