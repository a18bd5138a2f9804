/*
 * Calls the spawners directly, without a running simulation, and checks the records, the returned
 * time, the generator lanes and the emission they leave behind. The first test gives a spawner and
 * ReferenceSpawnOne the same seed, transforms and emission values, then compares them particle by
 * particle. The second uses settings that leave no randomness in position or velocity, so its
 * results can be compared with exact numbers.
 */
#include "effects/particles/ParticleSpawner.h"
#include "ParticleReference.h"

namespace spawnertest
{
using namespace particletest;

// Rotated a quarter turn about y, scaled by 2 and lifted by 3; the emitter
// came from (1, 0, 0) unrotated.
Matrix CurrentTransform()
{
    Matrix m;
    // The local point (1, 0, 0) lands on (0, 3, -2) here and on (2, 0, 0) under PreviousTransform,
    // so a blend with wrong weights shows up in the positions.
    m.Set(Vector(0.0f, 0.0f, -2.0f, 0.0f), Vector(0.0f, 2.0f, 0.0f, 0.0f), Vector(2.0f, 0.0f, 0.0f, 0.0f),
          Vector(0.0f, 3.0f, 0.0f, 1.0f));
    return m;
}

Matrix PreviousTransform()
{
    Matrix m = Matrix::ONE;
    m.rows[3] = Vector(1.0f, 0.0f, 0.0f, 1.0f);
    return m;
}

// LocalSpace and Circle configure the definition, Kind selects the reference rules and Spawner the
// engine object; the four must describe the same kind or the comparison is meaningless.
struct SpawnCase
{
    const char* Name;
    bool LocalSpace;
    bool Circle;
    ReferenceKind Kind;
    ParticleSpawnerKind Spawner;
    u32 Count;
    u32 Mask;
};

class ParticleSpawnerTest : public ParticlePoolTest
{
};
} // namespace spawnertest

using namespace spawnertest;

TEST_F(ParticleSpawnerTest, EachSpawnerKindWritesWhatTheRulesGiveForAFixedGeneratorState)
{
    // The single-particle case covers the edge where the fraction is 1 and the span is 0: no
    // blending and no catching up.
    const SpawnCase cases[] = {
        {"world box", false, false, ReferenceKind::WorldBox, kParticleSpawnerWorldBox, 4, 0xFFFFFFFFu},
        {"local box", true, false, ReferenceKind::LocalBox, kParticleSpawnerLocalBox, 4, 0xFFFF00FFu},
        {"world circle", false, true, ReferenceKind::WorldCircle, kParticleSpawnerWorldCircle, 4,
         0xFFFFFFFFu},
        {"local circle", true, true, ReferenceKind::LocalCircle, kParticleSpawnerLocalCircle, 4, 0xFFFFFFFFu},
        {"world box, one particle", false, false, ReferenceKind::WorldBox, kParticleSpawnerWorldBox, 1,
         0xFFFFFFFFu},
    };
    for (const SpawnCase& c : cases)
    {
        ParticleSystem& definition = Definition(
            [&](ParticleSystem& d)
            {
                d.m_emitterSize = Vector(1.0f, 0.5f, 2.0f, 0.0f);
                d.m_initialVelocity = Vector(0.5f, 1.0f, -0.25f, 0.0f);
                d.m_initialVelocityVar = Vector(0.3f, 0.2f, 0.4f, 0.0f);
                d.m_lifeTime = 1.0f;
                d.m_lifeTimeVariable = 0.4f;
                d.m_circleVelocityYawRange = 45.0f;
                d.m_circleVelocityPitchRange = 30.0f;
                d.m_circleVelocityConst = 2.0f;
                d.m_circleVelocityVar = 0.5f;
                d.m_circleVelocityEnabled = c.Circle;
                d.m_localSpace = c.LocalSpace;
            });
        ParticleSystemContext& context = Make(definition, PreviousTransform());
        // Made at one transform and then moved, the context holds different previous and current
        // transforms for the world kinds to blend.
        context._SetTransform(CurrentTransform());
        context.SetLifeMultiplier(1.5f);
        // Reseeded for each case, since the spawner of the case before has advanced the lanes.
        SetSeed();

        const float step = 0.05f;
        const float fraction = 1.0f / static_cast<float>(c.Count);
        ParticleSpawner::Emission emission;
        emission.StartTime = 0.25f;
        emission.TimeStep = step;
        // The corners are plus and minus m_emitterSize, as the reference computes them from the
        // parameters; w = 1 lets the transforms move them.
        emission.BoxCornerA = Vector(1.0f, 0.5f, 2.0f, 1.0f);
        emission.BoxCornerB = Vector(-1.0f, -0.5f, -2.0f, 1.0f);
        emission.Interpolation = Vector(fraction, fraction, fraction, fraction);
        emission.InterpolationStep = emission.Interpolation;
        emission.RandomMask = c.Mask;
        // For four particles 3 * 0.05 = 0.15 s: births fall at 0.30, 0.35, 0.40 and 0.45, and the
        // last needs no catching up.
        const float span = static_cast<float>(c.Count - 1) * step;
        emission.RemainingSpan = Vector(span, span, span, span);

        std::vector<ParticleRecord> out(c.Count);
        ParticleSpawner* spawner = GetParticlePool().BuiltInSpawners[c.Spawner];
        const float last = spawner->Spawn(context, c.Count, out.data(), emission);

        ReferenceRandom random{{kSeed[0], kSeed[1], kSeed[2], kSeed[3]}};
        ReferenceEmission expected{0.25f, step, fraction, fraction, span, c.Mask};
        const ReferencePlacement place = ReferencePlacement::Of(context);
        // Each call advances random and expected, so the particles must be generated in this
        // order.
        for (u32 i = 0; i < c.Count; ++i)
            ExpectRecordNear(out[i],
                             ReferenceSpawnOne(c.Kind, context.GetParameters(), place, random, expected),
                             c.Name, i);
        EXPECT_EQ(last, out.back().BirthTime) << c.Name;
        // Equal lanes at the end show that the spawner drew as many numbers as the rules do, which
        // matching records alone would not prove.
        for (u32 lane = 0; lane < 4; ++lane)
            EXPECT_EQ(GetParticlePool().Random.Lanes[lane], random.Lane[lane]) << c.Name << " lane " << lane;
        EXPECT_FLOAT_EQ(emission.Interpolation.x, expected.Interpolation) << c.Name;
        // The span ends one step below zero: 0.15 - 4 * 0.05 = -0.05 for four particles.
        EXPECT_FLOAT_EQ(emission.RemainingSpan.x, expected.Span) << c.Name;
        if (c.Mask == 0xFFFF00FFu)
        {
            for (const ParticleRecord& record : out)
                EXPECT_EQ(record.RandomBits & 0xFF00u, 0u) << c.Name;
        }
        Destroy(context);
    }
}

TEST_F(ParticleSpawnerTest, OneParticlePerEmissionSitsAtTheCurrentTransformWithoutCatchUp)
{
    ParticleSystem& definition = Definition([](ParticleSystem& d) { d.m_initialVelocityVar = Vector(); });
    ParticleSystemContext& context = Make(definition, PreviousTransform());
    context._SetTransform(CurrentTransform());
    ParticleSpawner::Emission emission;
    emission.StartTime = 2.0f;
    emission.TimeStep = 0.1f;
    emission.BoxCornerA = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    // Equal corners shrink the box to a point, so the random values cannot move the particle.
    emission.BoxCornerB = emission.BoxCornerA;
    // A blend of 1 uses the current transform alone. RemainingSpan keeps its default, and the
    // exact position below holds only if that is zero.
    emission.Interpolation = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    emission.InterpolationStep = emission.Interpolation;
    ParticleRecord record{};
    ParticleSpawner spawner;
    // The birth falls one step after the start, 2.0 + 0.1, and a life of 1 s puts the death at
    // 3.1.
    EXPECT_FLOAT_EQ(spawner.Spawn(context, 1, &record, emission), 2.1f);
    // The emitter's origin under the current transform; the velocity (0, 1,
    // 0) turned into (0, 2, 0) by it.
    EXPECT_EQ(record.Position[0], 0.0f);
    EXPECT_EQ(record.Position[1], 3.0f);
    EXPECT_EQ(record.Position[2], 0.0f);
    EXPECT_EQ(record.Velocity[1], 2.0f);
    EXPECT_FLOAT_EQ(record.DeathTime, 3.1f);
}
