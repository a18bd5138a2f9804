/*
 * Works out, one scalar particle at a time, the records a spawner should write, and compares them
 * with the records the engine produced. A caller fills a ReferencePlacement and a
 * ReferenceEmission once, then calls ReferenceSpawnOne in birth order, because a call leaves the
 * generator lanes and the emission ready for the next particle. ExpectRecordNear then reports
 * differences under a label and an index.
 */
#pragma once
#include "ParticlePoolFixture.h"

#include <cmath>

// A plain, scalar reading of how particles are born and move, written from
// the rules rather than from the engine's code, for record-by-record
// comparisons.
namespace particletest
{
// Three floats of x, y, z and a row-vector product with w given.
struct Xyz
{
    float v[3];
};

// A point takes w = 1, so row 3 moves it; a direction takes w = 0, so it is turned and scaled but
// not moved.
inline Xyz TimesMatrix(const Xyz& p, float w, const Matrix& m)
{
    Xyz out{};
    for (int c = 0; c < 3; ++c)
        out.v[c] = p.v[0] * m.rows[0][c] + p.v[1] * m.rows[1][c] + p.v[2] * m.rows[2][c] + w * m.rows[3][c];
    return out;
}

// What a spawner is given besides the context.
struct ReferenceEmission
{
    float Time; // the first birth is one step later
    float TimeStep;
    float Interpolation;
    float InterpolationStep;
    // Seconds from this particle's birth to the end of the emission. With four births 0.05 s apart
    // it runs 0.15, 0.10, 0.05 and 0.
    float Span;
    u32 Mask;
};

enum class ReferenceKind
{
    WorldBox,
    LocalBox,
    WorldCircle,
    LocalCircle,
};

// Where the emitter was at its last emission and is now, and what scales
// its particles.
struct ReferencePlacement
{
    Matrix Previous;
    Matrix Current;
    Vector Scale;
    float LifeMultiplier;

    static ReferencePlacement Of(const ParticleSystemContext& context)
    {
        return {context.GetPreviousTransform(), context.GetTransform(), context.GetScale(),
                context.GetLifeMultiplier()};
    }
};

// One particle, following the rules step by step; advances `e` and the
// generator as a spawner does.
inline ParticleRecord ReferenceSpawnOne(ReferenceKind kind, const ParticleSystemParameters& p,
                                        const ReferencePlacement& place, ReferenceRandom& random,
                                        ReferenceEmission& e)
{
    e.Time += e.TimeStep;
    // Lane 0 feeds the lifetime alone and is read before it advances, so the fraction comes from
    // the state the previous particle left.
    const float r = ReferenceRandom::High(random.Lane[0]);
    random.Lane[0] = ReferenceRandom::Lcg(random.Lane[0]);
    const float life = (p.LifeBase + r * p.LifeRange) * place.LifeMultiplier;

    const u32 l1 = random.Lane[1];
    const u32 l2 = random.Lane[2];
    const u32 a = (l1 & 0xFFFF) * 36969u + (l1 >> 16);
    const u32 b = (l2 & 0xFFFF) * 18000u + (l2 >> 16);
    // The mask touches the stored bits but not a or b, so the generator sequence is the same under
    // any mask. 0xFFFF00FF clears bits 8 to 15.
    const u32 bits = ((a << 16) + b) & e.Mask;
    const float u[3] = {ReferenceRandom::High(a), ReferenceRandom::High(b),
                        ReferenceRandom::High(random.Lane[3])};
    random.Lane[1] = ReferenceRandom::Lcg(a);
    random.Lane[2] = ReferenceRandom::Lcg(b);
    random.Lane[3] = ReferenceRandom::Lcg(random.Lane[3]);
    Xyz local{};
    // u = 0 gives +EmitterSize and u = 1 gives -EmitterSize, so a size of 0.5 covers a width of 1
    // about the emitter.
    for (int c = 0; c < 3; ++c)
        local.v[c] = (1.0f - u[c]) * p.EmitterSize[c] + u[c] * -p.EmitterSize[c];

    // Reads lanes 1 to 3 without advancing them; step has to follow, or the next read returns the
    // same three numbers.
    auto unit = [&](float out[3])
    {
        for (int c = 0; c < 3; ++c)
            out[c] = ReferenceRandom::High(random.Lane[c + 1]);
    };
    auto step = [&]
    {
        for (int c = 1; c < 4; ++c)
            random.Lane[c] = ReferenceRandom::Lcg(random.Lane[c]);
    };
    float r2[3];
    float r3[3];
    unit(r2);
    step();
    // A world circle draws a second triple for its angles, while a local circle reuses the
    // velocity triple. Lanes 1 to 3 therefore advance three times for a world circle and twice for
    // the other kinds; a different number would shift the random values of the particles that
    // follow.
    if (kind == ReferenceKind::WorldCircle)
    {
        unit(r3);
        step();
    }
    else
        std::copy(r2, r2 + 3, r3);

    Xyz velocity{};
    for (int c = 0; c < 3; ++c)
        velocity.v[c] = p.VelocityMinimum[c] + r2[c] * p.VelocityRange[c];
    if (kind == ReferenceKind::WorldCircle || kind == ReferenceKind::LocalCircle)
    {
        const float halfPi = 1.5707963705062866f;
        // With no spread the angles are half pi and 0, which sends the particle along +z at
        // CircleSpeed.
        const float low[3] = {halfPi - p.CircleAngles.x, -p.CircleAngles.y, p.CircleSpeed - p.CircleAngles.z};
        const float high[3] = {halfPi + p.CircleAngles.x, p.CircleAngles.y, p.CircleSpeed + p.CircleAngles.z};
        float angle[3];
        for (int c = 0; c < 3; ++c)
            angle[c] = (1.0f - r3[c]) * low[c] + r3[c] * high[c];
        velocity.v[0] += angle[2] * std::cos(angle[0]) * std::cos(angle[1]);
        velocity.v[1] += angle[2] * std::sin(angle[1]);
        velocity.v[2] += angle[2] * std::sin(angle[0]) * std::cos(angle[1]);
    }

    const Vector& scale = place.Scale;
    Xyz position{};
    if (kind == ReferenceKind::LocalBox || kind == ReferenceKind::LocalCircle)
    {
        position = local;
        for (int c = 0; c < 3; ++c)
            velocity.v[c] *= scale[c];
    }
    else
    {
        // Blending both transforms spreads births along the emitter's path: f = 0.25 lies a
        // quarter of the way from Previous to Current. Local kinds skip this and stay in emitter
        // space.
        const float f = e.Interpolation;
        const Xyz p0 = TimesMatrix(local, 1.0f, place.Previous);
        const Xyz p1 = TimesMatrix(local, 1.0f, place.Current);
        const Xyz v0 = TimesMatrix(velocity, 0.0f, place.Previous);
        const Xyz v1 = TimesMatrix(velocity, 0.0f, place.Current);
        for (int c = 0; c < 3; ++c)
        {
            position.v[c] = (1.0f - f) * p0.v[c] + f * p1.v[c];
            velocity.v[c] = (1.0f - f) * v0.v[c] + f * v1.v[c];
        }
    }
    const float t = e.Span;
    for (int c = 0; c < 3; ++c)
    {
        position.v[c] += (velocity.v[c] + 0.5f * t * scale[c]) * t;
        velocity.v[c] += t * scale[c];
    }

    ParticleRecord record{};
    record.DeathTime = e.Time + life;
    record.BirthTime = e.Time;
    record.InverseLife = 1.0f / life;
    record.RandomBits = bits;
    for (int c = 0; c < 3; ++c)
    {
        record.Position[c] = position.v[c];
        record.Velocity[c] = velocity.v[c];
    }
    e.Span -= e.TimeStep;
    // Four world births that start at 0.25 use 0.25, 0.5, 0.75 and 1; local kinds leave the value
    // as it was.
    if (kind == ReferenceKind::WorldBox || kind == ReferenceKind::WorldCircle)
        e.Interpolation += e.InterpolationStep;
    return record;
}

// Close enough for records computed in a different order of operations;
// times, lives and random bits must match exactly.
inline void ExpectRecordNear(const ParticleRecord& actual, const ParticleRecord& expected, const char* label,
                             size_t index)
{
    EXPECT_EQ(actual.DeathTime, expected.DeathTime) << label << " #" << index;
    EXPECT_EQ(actual.BirthTime, expected.BirthTime) << label << " #" << index;
    EXPECT_EQ(actual.InverseLife, expected.InverseLife) << label << " #" << index;
    EXPECT_EQ(actual.RandomBits, expected.RandomBits) << label << " #" << index;
    for (int c = 0; c < 3; ++c)
    {
        // The allowance grows with the expected value: 1e-4 at 0 and 1e-3 at 9.
        EXPECT_NEAR(actual.Position[c], expected.Position[c],
                    1e-4f * (1.0f + std::fabs(expected.Position[c])))
            << label << " #" << index << " position " << c;
        EXPECT_NEAR(actual.Velocity[c], expected.Velocity[c],
                    1e-4f * (1.0f + std::fabs(expected.Velocity[c])))
            << label << " #" << index << " velocity " << c;
    }
}
} // namespace particletest
