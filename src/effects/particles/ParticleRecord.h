#pragma once
#include "platform/Types.h"

// One live particle: ten tightly packed 32-bit fields, shared by the pool,
// the spawners and the vertex builders. Times are seconds relative to the
// owning context's time origin; the age fraction at time t is
// (t - BirthTime) * InverseLife, 0 at birth and 1 at death.
struct ParticleRecord
{
    float DeathTime;
    float BirthTime;
    float InverseLife;
    // Four bytes chosen at birth: byte 0 picks the quad size between the
    // shape's extremes, byte 1 the start angle (0 without random rotation at
    // start), byte 2 the rotation speed between its extremes, byte 3 the
    // atlas frame in "Random frame" mode.
    u32 RandomBits;
    // World axes, or the emitter's axes for a local-space system.
    float Position[3];
    // Units per second, in the same axes as the position.
    float Velocity[3];
};
static_assert(sizeof(ParticleRecord) == 40, "the pool, spawners and builders share the 40-byte record");

// The particle generator: four 32-bit lanes, stepped only on the render
// thread. Lane 0 is a linear congruential generator whose upper 16 bits give
// lives, rebase times and start times; lanes 1 and 2 are a multiply-with-carry
// pair for the random bits, and lanes 1 to 3 also give uniform vectors. The
// spawners draw from it in the exact order of their kind, so one seed gives
// one particle stream.
struct ParticleRandomState
{
    u32 Lanes[4] = {};

    // One congruential step: x * 214013 + 2531011 (mod 2^32).
    static constexpr u32 Step(u32 x) { return x * 214013u + 2531011u; }
    // The upper 16 bits of lane 0, after which lane 0 steps.
    u32 NextLane0High16()
    {
        const u32 value = Lanes[0] >> 16;
        Lanes[0] = Step(Lanes[0]);
        return value;
    }
    // Lane 0's next value in [0, 1).
    float NextLane0Unit() { return static_cast<float>(NextLane0High16()) * (1.0f / 65536.0f); }
};
