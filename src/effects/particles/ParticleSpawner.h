#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointerRoot.h"
#include "platform/Types.h"

class ParticleSystemContext;
struct ParticleRecord;

// Writes newly born particles into the pool: birth and death, random bits,
// a start position in the emitter's box and a start velocity, each advanced
// to the end of the emission interval. The base emits in world space with
// the box velocity; the three kinds below add local space, the circle
// velocity or both. The render thread keeps one of each; a context may be
// given a spawner object of its own instead, which then also hears the
// context's bounds every frame.
//
// Random draws follow the kind's fixed order on the pool's generator, so
// one generator state gives one particle stream. Render thread only.
class ParticleSpawner : public SafePointerRoot
{
public:
    // What one emission hands the spawner besides the context.
    struct Emission
    {
        // The first particle is born one step after `StartTime`.
        float StartTime = 0.0f;
        float TimeStep = 0.0f;
        // (emitter size, w = 1) and (-emitter size, w = 1).
        Vector BoxCornerA;
        Vector BoxCornerB;
        // Fraction of the way from the previous transform to the current
        // one (all lanes), advanced by InterpolationStep after each
        // particle by the world kinds; in and out, so that a wrapped ring is
        // filled by two calls.
        Vector Interpolation;
        Vector InterpolationStep;
        u32 RandomMask = 0xFFFFFFFFu;
        // Seconds from the next particle's birth to the end of the interval
        // (all lanes); decreases by the time step after each particle.
        Vector RemainingSpan;
    };

    ~ParticleSpawner() override = default;

    // Writes `count` records from `destination` on; answers the birth time
    // of the last one written. The caller guarantees room.
    virtual float Spawn(const ParticleSystemContext& context, u32 count, ParticleRecord* destination,
                        Emission& emission);
    // May change the spawn rate before each emission; nothing here.
    virtual void AdjustSpawnRate(float& rate) { (void)rate; }
    // The context's smoothed local bounds after each update; nothing here.
    virtual void OnBoundsUpdated(const BoundingBox4& bounds) { (void)bounds; }
};

class LocalSpaceParticleSpawner : public ParticleSpawner
{
public:
    float Spawn(const ParticleSystemContext& context, u32 count, ParticleRecord* destination,
                Emission& emission) override;
};

class CircleVelParticleSpawner : public ParticleSpawner
{
public:
    float Spawn(const ParticleSystemContext& context, u32 count, ParticleRecord* destination,
                Emission& emission) override;
};

class CircleVelLocalSpaceParticleSpawner : public ParticleSpawner
{
public:
    float Spawn(const ParticleSystemContext& context, u32 count, ParticleRecord* destination,
                Emission& emission) override;
};
