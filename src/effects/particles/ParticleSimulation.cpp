// One context's part of the update pass: parking and restoring its block,
// advancing its clock, moving its survivors to their new place in the ring,
// its smoothed bounds, and moving its time origin forward.

#include "core/math/Matrix.h"
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSpawner.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleVectorMath.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace particlesimulation
{
using particlemath::Times;

// Frames a context that may park stays in the ring without being drawn.
constexpr u32 kUndrawnFramesBeforeParking = 3;
// Where a particle that bounced off the ground is put: the smallest positive
// normal float, so that it counts as above the ground.
constexpr float kAboveGround = 1.17549435e-38f;
// Bounds grow at once and shrink by this share of the gap per frame.
constexpr float kBoundsKeep = 0.99f;
constexpr float kBoundsTake = 0.01f;
// The origin trails the simulated time by the longest life plus this.
constexpr float kRebaseMarginSeconds = 1.0f;

// What moving a block needs, per second and per step.
struct Motion
{
    float GravityStep[3]; // gravity x the step
    float Step;
    float Damping; // velocity damping ^ step
    float Now;
    float Bounce;
};

struct Extent
{
    float Min[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::max()};
    float Max[3] = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                    -std::numeric_limits<float>::max()};
};

// Moves the survivors of `count` contiguous records from `source` to `out`
// (which may be the same records or lie before them: each record is read
// before anything is written over it) and grows `extent` around their
// positions. Answers the survivors written.
template <bool kTerrainCollision>
u32 MoveRun(const ParticleRecord* source, u32 count, ParticleRecord* out, const Motion& motion,
            Extent& extent)
{
    ParticleRecord* write = out;
    float minX = extent.Min[0], minY = extent.Min[1], minZ = extent.Min[2];
    float maxX = extent.Max[0], maxY = extent.Max[1], maxZ = extent.Max[2];
    for (u32 i = 0; i < count; ++i)
    {
        ParticleRecord record = source[i];
        if (!(record.DeathTime > motion.Now))
            continue;
        float vx = (record.Velocity[0] + motion.GravityStep[0]) * motion.Damping;
        float vy = (record.Velocity[1] + motion.GravityStep[1]) * motion.Damping;
        float vz = (record.Velocity[2] + motion.GravityStep[2]) * motion.Damping;
        const float px = record.Position[0] + vx * motion.Step;
        float py = record.Position[1] + vy * motion.Step;
        const float pz = record.Position[2] + vz * motion.Step;
        if constexpr (kTerrainCollision)
        {
            if (py < 0.0f)
            {
                vx = vx * motion.Bounce;
                vy = -vy * motion.Bounce;
                vz = vz * motion.Bounce;
                py = kAboveGround;
            }
        }
        record.Position[0] = px;
        record.Position[1] = py;
        record.Position[2] = pz;
        record.Velocity[0] = vx;
        record.Velocity[1] = vy;
        record.Velocity[2] = vz;
        minX = std::min(minX, px);
        minY = std::min(minY, py);
        minZ = std::min(minZ, pz);
        maxX = std::max(maxX, px);
        maxY = std::max(maxY, py);
        maxZ = std::max(maxZ, pz);
        *write++ = record;
    }
    extent.Min[0] = minX;
    extent.Min[1] = minY;
    extent.Min[2] = minZ;
    extent.Max[0] = maxX;
    extent.Max[1] = maxY;
    extent.Max[2] = maxZ;
    return static_cast<u32>(write - out);
}
} // namespace particlesimulation

u32 ParticleSystemContext::_Update(u32 destination, u32 freeCount, float engineStep, float gameStep,
                                   float gameplayStep)
{
    ParticlePool& pool = GetParticlePool();
    if (!pool.IsInitialised() || pool.Capacity == 0)
        return 0;
    const u32 capacity = pool.Capacity;
    destination %= capacity;
    // A block never holds more than the ring.
    m_first %= capacity;
    m_count = std::min(m_count, capacity);

    // Parking: out of sight for more than three frames (when allowed), or
    // below its quality.
    if (pool.PausedPool != nullptr)
    {
        const bool undrawn = (m_flags & kParticleFlagPauseWhenNotDrawn) != 0 &&
                             RenderFrontEnd::GetFrameNumber() >
                                 m_lastDrawnFrame + particlesimulation::kUndrawnFramesBeforeParking;
        if (undrawn || GetVornexRenderer().GetEffectsQualityLevel() < m_minimumQuality)
        {
            _UnlinkActive();
            _Pause();
            return 0;
        }
    }

    // Restore: the parked block comes back unchanged; no time passes.
    if (m_restorePending)
    {
        m_restorePending = false;
        u32 restored = 0;
        if (pool.PausedPool != nullptr && m_inPausedList)
        {
            restored = std::min(
                {m_pausedCount, capacity, pool.PausedUsed - std::min(m_pausedFirst, pool.PausedUsed)});
            const u32 head = std::min(restored, capacity - destination);
            std::memcpy(pool.Ring + destination, pool.PausedPool + m_pausedFirst,
                        head * sizeof(ParticleRecord));
            std::memcpy(pool.Ring, pool.PausedPool + m_pausedFirst + head,
                        (restored - head) * sizeof(ParticleRecord));
        }
        m_count = restored;
        m_first = destination;
        _RemoveFromPausedPool();
        _UnlinkPaused();
        return m_count;
    }

    // The step of the chosen clock.
    float step = gameStep;
    switch (m_flags & kParticleClockMask)
    {
    case kParticleClockGameplay:
        step = gameplayStep;
        break;
    case kParticleClockEngine:
        step = engineStep;
        break;
    default:
        break;
    }
    float dt = step + m_pendingTime;
    m_pendingTime = 0.0f;
    dt *= m_speedMultiplier;
    m_simulatedTime += Time::FromSeconds(static_cast<double>(dt));
    if (m_simulatedTime > m_nextRebaseTime)
        _RebaseTime(m_simulatedTime);

    particlesimulation::Extent extent;
    if (m_count != 0)
    {
        const ParticleSystemParameters& p = m_parameters;
        Vector gravity =
            p.LocalSpace
                ? particlesimulation::Times(p.GlobalGravity.XYZ0(), m_inverseTransform) + p.LocalGravity
                : particlesimulation::Times(p.LocalGravity.XYZ0(), m_transform) + p.GlobalGravity;
        gravity = Vector::Mul4(gravity, m_scale);

        particlesimulation::Motion motion;
        motion.GravityStep[0] = gravity.x * dt;
        motion.GravityStep[1] = gravity.y * dt;
        motion.GravityStep[2] = gravity.z * dt;
        motion.Step = dt;
        motion.Damping = std::pow(p.VelocityDamping, dt);
        motion.Now = Time::ToSeconds(m_simulatedTime - m_timeOrigin);
        motion.Bounce = p.BounceStrength;

        // Runs that are contiguous on both sides, so the inner loop never
        // wraps.
        u32 read = m_first;
        u32 write = destination;
        u32 remaining = m_count;
        u32 written = 0;
        while (remaining != 0)
        {
            const u32 run = std::min({remaining, capacity - read, capacity - write});
            const u32 moved = p.FakeTerrainCollision
                                  ? particlesimulation::MoveRun<true>(pool.Ring + read, run,
                                                                      pool.Ring + write, motion, extent)
                                  : particlesimulation::MoveRun<false>(pool.Ring + read, run,
                                                                       pool.Ring + write, motion, extent);
            read += run;
            if (read == capacity)
                read = 0;
            write += moved;
            if (write == capacity)
                write = 0;
            remaining -= run;
            written += moved;
        }
        m_count = written;
    }

    // The new box in the emitter's axes, then the smoothed bounds.
    BoundingBox4 box{Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 1.0f)};
    if (m_count != 0)
    {
        const Vector& radius = m_parameters.BoundingRadius;
        const BoundingBox4 particles{
            Vector(extent.Min[0] - radius.x, extent.Min[1] - radius.y, extent.Min[2] - radius.z, 1.0f),
            Vector(extent.Max[0] + radius.x, extent.Max[1] + radius.y, extent.Max[2] + radius.z, 1.0f)};
        if (m_parameters.LocalSpace)
            box = particles;
        else
        {
            box = BoundingBox4::INVALID;
            box.Expand3D(particles, m_inverseTransform);
        }
    }
    BoundingBox4 grown = m_localBounds;
    grown.Expand(box);
    m_localBounds.min =
        grown.min * particlesimulation::kBoundsKeep + box.min * particlesimulation::kBoundsTake;
    m_localBounds.max =
        grown.max * particlesimulation::kBoundsKeep + box.max * particlesimulation::kBoundsTake;

    if (ParticleSpawner* own = m_spawner.Get())
        own->OnBoundsUpdated(m_localBounds);
    _PublishBounds();

    m_first = destination;
    if (m_spawning)
        _Emit(m_simulatedTime, freeCount);
    return m_count;
}

void ParticleSystemContext::_RebaseTime(Time simulatedTime)
{
    const float keep = m_lifeMultiplier * m_parameters.LifeBase + m_parameters.LifeRange +
                       particlesimulation::kRebaseMarginSeconds;
    const Time origin = simulatedTime - Time::FromSeconds(static_cast<double>(keep));
    const float shift = Time::ToSeconds(origin - m_timeOrigin);
    ParticlePool& pool = GetParticlePool();
    if (pool.Ring != nullptr && pool.Capacity != 0)
    {
        u32 index = m_first % pool.Capacity;
        const u32 count = std::min(m_count, pool.Capacity);
        for (u32 i = 0; i < count; ++i)
        {
            ParticleRecord& record = pool.Ring[index];
            record.DeathTime -= shift;
            record.BirthTime -= shift;
            if (++index == pool.Capacity)
                index = 0;
        }
    }
    m_timeOrigin = origin;
    m_nextRebaseTime = NextParticleRebaseTime(simulatedTime);
}
