/*
 * Steps whole particle systems and checks their records after movement, bouncing, death, emission
 * and rebasing. ReferenceRun repeats the simulation in plain scalar code from the same seed and
 * starting clocks, and the first test compares it with the context after each step. The other
 * tests set up one situation and compare the outcome with figures worked out by hand or with an
 * earlier snapshot. Record times are float seconds from the context's time origin, so that origin
 * is subtracted from the clock before the two are compared.
 */
#include "ParticleReference.h"

#include <cmath>

namespace simulationtest
{
using namespace particletest;

// The emitter glides along x, low over the ground.
Matrix EmitterAt(float x)
{
    Matrix m = Matrix::ONE;
    // With an emitter half-height of 0.2, particles start between 0.4 and 0.8 above the ground,
    // close enough to fall through it within their lives.
    m.rows[3] = Vector(x, 0.6f, 0.0f, 1.0f);
    return m;
}

// One system run by the rules: spawn, move, damp, bounce, die. Only what a
// world-box system with one context in a pool of `Capacity` needs.
struct ReferenceRun
{
    const ParticleSystemParameters& P;
    u32 Capacity;
    ReferenceRandom Random;
    ReferencePlacement Place;
    Time Simulated;
    Time Origin;
    Time LastEmission;
    // Oldest first: survivors keep their order and births are appended, so index i here pairs with
    // record i of the context's block.
    std::vector<ParticleRecord> Live;
    u32 Bounces = 0;
    u32 Born = 0;

    void Step(float dt, const Matrix& transform)
    {
        Place.Current = transform;
        // Counted before the dead are removed, so slots freed in this step do not help emission
        // until the next one. The rate drops once less than a fifth of the pool is free: 4 free of
        // 64 gives 4 / 64 * 5 = 0.3125.
        const u32 freeCount = Capacity - static_cast<u32>(Live.size());
        const float factor =
            std::min(static_cast<float>(freeCount) / static_cast<float>(Capacity) * 5.0f, 1.0f);
        Simulated += Time::FromSeconds(dt);

        const float now = Time::ToSeconds(Simulated - Origin);
        // Local gravity turns with the emitter, and w = 0 keeps the emitter's position out of it.
        // Global gravity is added afterwards, in world axes.
        Xyz gravity = TimesMatrix({{P.LocalGravity.x, P.LocalGravity.y, P.LocalGravity.z}}, 0.0f, transform);
        for (int c = 0; c < 3; ++c)
            gravity.v[c] += P.GlobalGravity[c];
        // Damping is the share of velocity kept over a whole second. For 0.7 a step of 1/30 s
        // keeps about 0.988, and thirty such steps multiply back to 0.7.
        const float k = std::pow(P.VelocityDamping, dt);
        std::vector<ParticleRecord> survivors;
        for (ParticleRecord r : Live)
        {
            // A death time equal to now already counts as dead.
            if (!(r.DeathTime > now))
                continue;
            for (int c = 0; c < 3; ++c)
            {
                // Velocity changes first and the position then uses the new value; swapping the
                // two lines would give different positions from the first step on.
                r.Velocity[c] = (r.Velocity[c] + gravity.v[c] * dt) * k;
                r.Position[c] += r.Velocity[c] * dt;
            }
            if (P.FakeTerrainCollision && r.Position[1] < 0.0f)
            {
                r.Velocity[1] = -r.Velocity[1];
                for (float& v : r.Velocity)
                    v *= P.BounceStrength;
                // The smallest positive normal float. It is not below zero, so the particle
                // bounces again only if a later step carries it down.
                r.Position[1] = 1.17549435e-38f;
                ++Bounces;
            }
            survivors.push_back(r);
        }
        Live = survivors;

        float elapsed = Time::ToSeconds(Simulated - LastEmission);
        // A gap longer than the base life is cut to that life, and LastEmission moves up with it
        // so that the births end at the present moment.
        if (elapsed > P.LifeBase)
        {
            LastEmission = Simulated - Time::FromSeconds(P.LifeBase);
            elapsed = P.LifeBase;
        }
        // The cast drops fractions: 2.9 wanted particles become 2. When the result is 0 the
        // function returns with LastEmission unchanged, so the time keeps adding up until a whole
        // particle is due.
        const u32 wanted = static_cast<u32>(P.SpawnRate * factor * (1.0f * 0.7f + 0.3f) * elapsed);
        const u32 ceiling = static_cast<u32>((1.0f * P.LifeBase + P.LifeRange) * P.SpawnRate);
        const u32 count = static_cast<u32>(Live.size());
        if (ceiling < count)
            return;
        // freeCount - 1 leaves at least one slot empty, so Live stays below Capacity and freeCount
        // stays above 0 in a run that starts empty.
        const u32 n = std::min({wanted, ceiling - count, freeCount - 1});
        if (n == 0)
            return;
        const float step = elapsed / static_cast<float>(n);
        ReferenceEmission e{Time::ToSeconds(LastEmission - Origin), step,
                            1.0f / static_cast<float>(n),           1.0f / static_cast<float>(n),
                            static_cast<float>(n - 1) * step,       0xFFFF00FFu};
        // Births come after the movement loop because ReferenceSpawnOne already carries them up to
        // now through Span; moving them again would count that time twice.
        for (u32 i = 0; i < n; ++i)
            Live.push_back(ReferenceSpawnOne(ReferenceKind::WorldBox, P, Place, Random, e));
        Born += n;
        // Reached only when something was born. After steps without births, the next emission
        // still blends from the place of the last one.
        Place.Previous = transform;
        LastEmission = Origin + Time::FromSeconds(e.Time);
    }
};

class ParticleSimulationTest : public ParticlePoolTest
{
};
} // namespace simulationtest

using namespace simulationtest;

TEST_F(ParticleSimulationTest, ThirtyStepsMatchAPlainRunOfTheRulesRecordByRecord)
{
    // A small ring, so that blocks and emissions wrap round its end.
    constexpr u32 kCapacity = 64;
    MakePool(kCapacity);
    ParticleSystem& definition = Definition(
        [](ParticleSystem& d)
        {
            d.m_spawnRate = 90.0f;
            d.m_lifeTime = 0.8f;
            d.m_lifeTimeVariable = 0.3f;
            d.m_emitterSize = Vector(0.5f, 0.2f, 0.5f, 0.0f);
            d.m_initialVelocity = Vector(0.5f, 1.0f, 0.0f, 0.0f);
            d.m_initialVelocityVar = Vector(1.0f, 1.0f, 1.0f, 0.0f);
            d.m_globalGravity = Vector(0.0f, -9.8f, 0.0f, 0.0f);
            d.m_localGravity = Vector(0.5f, 0.0f, 0.0f, 0.0f);
            d.m_velocityDamping = 0.7f;
            d.m_fakeTerrainCollision = true;
            d.m_bounceStrength = 0.6f;
        });
    ParticleSystemContext& context = Make(definition, EmitterAt(0.0f));
    context._Start();
    // Seeded after the start, just before the reference copies kSeed and the context's clocks, so
    // both runs begin from one state.
    SetSeed();

    ReferenceRun reference{context.GetParameters(),
                           kCapacity,
                           {{kSeed[0], kSeed[1], kSeed[2], kSeed[3]}},
                           ReferencePlacement::Of(context),
                           context.GetSimulatedTime(),
                           context.GetTimeOrigin(),
                           context.GetLastEmissionTime()};
    const float dt = 1.0f / 30.0f;
    for (int step = 1; step <= 30; ++step)
    {
        const Matrix transform = EmitterAt(0.1f * static_cast<float>(step));
        context._SetTransform(transform);
        Step(dt);
        reference.Step(dt, transform);

        const std::vector<ParticleRecord> block = Block(context);
        ASSERT_EQ(block.size(), reference.Live.size()) << "step " << step;
        // The reported index holds both numbers: 7012 is record 12 of step 7. Blocks are smaller
        // than 64, so two records cannot share an index.
        for (size_t i = 0; i < block.size(); ++i)
            ExpectRecordNear(block[i], reference.Live[i], "step", static_cast<size_t>(step) * 1000 + i);
        // This is the one context in the pool, so the pool's total and ring start must equal the
        // context's own count and first slot.
        EXPECT_EQ(GetParticlePool().LiveTotal, context.GetCount());
        EXPECT_EQ(GetParticlePool().RingStart, context.GetFirst());
    }
    // The run did what it is meant to show.
    EXPECT_GT(reference.Born, kCapacity);
    // More births than slots shows that the ring was reused. Without a bounce and a death, the
    // comparison would have left those rules untested.
    EXPECT_GT(reference.Bounces, 0u);
    EXPECT_LT(reference.Live.size(), reference.Born);
}

TEST_F(ParticleSimulationTest, AParticleThroughTheGroundBouncesAtTheSmallestHeight)
{
    ParticleSystem& definition = Definition(
        [](ParticleSystem& d)
        {
            d.m_fakeTerrainCollision = true;
            d.m_bounceStrength = 0.8f;
        });
    ParticleSystemContext& context = Make(definition);
    context._Start();
    ParticleSystemContextTestAccess::SetSpawning(context, false);
    ParticleRecord& record = GetParticlePool().Ring[0];
    // Dies at 10 s, so it outlives the step. In 0.1 s its height goes from 0.01 to 0.01 - 5 * 0.1
    // = -0.49, which triggers the bounce: -5 turns into 5 and is scaled by 0.8 to 4.
    record = {10.0f, 0.0f, 0.1f, 7u, {1.0f, 0.01f, 2.0f}, {1.0f, -5.0f, 2.0f}};
    ParticleSystemContextTestAccess::SetBlock(context, 0, 1);
    // The record is placed by hand, so the context's block and the pool's total both have to be
    // told about it.
    GetParticlePool().LiveTotal = 1;

    Step(0.1f);
    ASSERT_EQ(context.GetCount(), 1u);
    const ParticleRecord moved = Block(context)[0];
    EXPECT_FLOAT_EQ(moved.Velocity[0], 0.8f);
    EXPECT_FLOAT_EQ(moved.Velocity[1], 4.0f);
    EXPECT_FLOAT_EQ(moved.Velocity[2], 1.6f);
    EXPECT_EQ(moved.Position[1], 1.17549435e-38f);
    // The move came before the bounce, so x advanced at the full speed of 1 and not at the damped
    // 0.8.
    EXPECT_FLOAT_EQ(moved.Position[0], 1.1f);
    EXPECT_EQ(moved.RandomBits, 7u);
    EXPECT_EQ(moved.DeathTime, 10.0f);
}

TEST_F(ParticleSimulationTest, AFrozenClockNeitherAgesMovesNorEmits)
{
    ParticleSystem& definition =
        Definition([](ParticleSystem& d) { d.m_globalGravity = Vector(0.0f, -1.0f, 0.0f, 0.0f); });
    ParticleSystemContext& context = Make(definition, Matrix::ONE, kParticleClockGameplay);
    context._Start();
    for (int i = 0; i < 10; ++i)
        Step(0.1f);
    // Without live particles the comparison of records below would prove nothing.
    ASSERT_GT(context.GetCount(), 0u);
    const std::vector<ParticleRecord> before = Block(context);
    const Time simulated = context.GetSimulatedTime();

    // The first two deltas keep running and the third is 0; a context on the gameplay clock is
    // expected to follow the third.
    for (int i = 0; i < 20; ++i)
        ParticleSystemContext::UpdateAll(0.1f, 0.1f, 0.0f);
    EXPECT_TRUE(SameRecords(Block(context), before));
    EXPECT_EQ(context.GetSimulatedTime(), simulated);
}

TEST_F(ParticleSimulationTest, ARebaseMovesTheOriginAndKeepsEveryParticlesAge)
{
    ParticleSystem& definition = Definition(
        [](ParticleSystem& d)
        {
            d.m_lifeTime = 2.0f;
            d.m_lifeTimeVariable = 0.5f;
        });
    ParticleSystemContext& context = Make(definition);
    context.SetLifeMultiplier(2.0f);
    context._Start();
    for (int i = 0; i < 30; ++i)
        Step(0.1f);
    const std::vector<ParticleRecord> before = Block(context);
    ASSERT_FALSE(before.empty());
    const float nowBefore = Time::ToSeconds(context.GetSimulatedTime() - context.GetTimeOrigin());

    // With spawning off the extra step adds no records, so before and after can be paired by
    // index.
    ParticleSystemContextTestAccess::SetSpawning(context, false);
    // A rebase time equal to the present makes the next step perform the rebase.
    ParticleSystemContextTestAccess::SetNextRebaseTime(context, context.GetSimulatedTime());
    Step(0.1f);
    const Time simulated = context.GetSimulatedTime();
    // The origin trails by the longest life (2 x 1.5 + 1) plus a second.
    EXPECT_NEAR(Time::ToSeconds(simulated - context.GetTimeOrigin()), 5.0f, 1e-5f);
    const float untilRebase = Time::ToSeconds(context.GetNextRebaseTime() - simulated);
    EXPECT_GE(untilRebase, 120.0f);
    EXPECT_LT(untilRebase, 180.0f);

    const float nowAfter = Time::ToSeconds(simulated - context.GetTimeOrigin());
    const std::vector<ParticleRecord> after = Block(context);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
    {
        // Both times in a record must shift with the origin: the age grows by just the 0.1 s step,
        // and the span from birth to death stays the same.
        EXPECT_NEAR(nowAfter - after[i].BirthTime, nowBefore - before[i].BirthTime + 0.1f, 1e-4f) << i;
        EXPECT_NEAR(after[i].DeathTime - after[i].BirthTime, before[i].DeathTime - before[i].BirthTime, 1e-5f)
            << i;
    }
}

TEST_F(ParticleSimulationTest, ALongGapEmitsOneBaseLifeSpreadOverThatLife)
{
    struct Case
    {
        const char* Name;
        float LastDrawnAt;
        u32 Expected;
    };
    // Rate 20 over the one base life (1 s) that a 10 s gap is cut to; seen
    // within 3 s the whole rate, unseen for 8 s or more 0.3 of it.
    const Case cases[] = {{"seen", 9.5f, 20}, {"unseen", 0.0f, 6}};
    for (const Case& c : cases)
    {
        ParticleSystem& definition = Definition(
            [](ParticleSystem& d)
            {
                d.m_spawnRate = 20.0f;
                d.m_lifeTime = 1.0f;
                d.m_lifeTimeVariable = 0.0f;
            });
        ParticleSystemContext& context = Make(definition);
        // A ceiling well above one base life's worth: only the cap holds it.
        context.SetLifeMultiplier(3.0f);
        context._Start();
        // The step ends at 10 s. Drawn at 9.5 the system was seen 0.5 s ago and emits 20 * 1 = 20;
        // drawn at 0 it was unseen for 10 s and emits 20 * 0.3 = 6.
        ParticleSystemContextTestAccess::SetLastDrawClock(context, Time::FromSeconds(c.LastDrawnAt));
        Step(10.0f);
        const std::vector<ParticleRecord> block = Block(context);
        ASSERT_EQ(block.size(), c.Expected) << c.Name;
        const float now = Time::ToSeconds(context.GetSimulatedTime() - context.GetTimeOrigin());
        const float spacing = 1.0f / static_cast<float>(c.Expected);
        // The first birth comes one spacing after the start of the shortened gap and the last one
        // at its end: for 20 births, from now - 0.95 to now.
        EXPECT_NEAR(block.front().BirthTime, now - 1.0f + spacing, 1e-4f) << c.Name;
        EXPECT_NEAR(block.back().BirthTime, now, 1e-4f) << c.Name;
        for (const ParticleRecord& record : block)
            EXPECT_EQ(record.RandomBits & 0xFF00u, 0u) << "no random rotation at start";
        Destroy(context);
    }
}

TEST_F(ParticleSimulationTest, TheCeilingHoldsASystemAtItsLongestLifeOrTheConfiguredCap)
{
    struct Case
    {
        const char* Name;
        u32 PerSystem;
        u32 Expected;
    };
    // Rate 100 and lives of 0.5 s: at most 50 alive at once.
    const Case cases[] = {{"longest life", 10922, 50}, {"particles per system", 20, 20}};
    for (const Case& c : cases)
    {
        // 50 particles use little of 4096 slots, so a filling pool does not slow emission here.
        MakePool(4096, c.PerSystem);
        ParticleSystem& definition = Definition(
            [](ParticleSystem& d)
            {
                d.m_spawnRate = 100.0f;
                d.m_lifeTime = 0.5f;
                d.m_lifeTimeVariable = 0.0f;
            });
        ParticleSystemContext& context = Make(definition);
        context._Start();
        u32 most = 0;
        // Forty steps of 0.05 s cover 2 s, four whole lives, so the count has time to level off.
        // Keeping the highest count makes both an overshoot and a shortfall fail.
        for (int i = 0; i < 40; ++i)
        {
            Step(0.05f);
            most = std::max(most, context.GetCount());
        }
        EXPECT_EQ(most, c.Expected) << c.Name;
        Destroy(context);
    }
}

TEST_F(ParticleSimulationTest, ADrawLateInTheSystemsLifeCountsInItsOwnTime)
{
    // A system far into its own time, drawn a second ago, emits at its full
    // rate: the draw is stamped in the time emission compares it with.
    ParticleSystem& definition = Definition(
        [](ParticleSystem& d)
        {
            d.m_spawnRate = 20.0f;
            d.m_lifeTime = 1.0f;
            d.m_lifeTimeVariable = 0.0f;
        });
    ParticleSystemContext& context = Make(definition);
    ParticleSystemContextTestAccess::SetSimulatedTime(context, Time::FromSeconds(1000.0));
    context._Start();
    // Never drawn yet: a thin emission, all of it dead a second later.
    Step(2.5f);
    // Stamps the draw at about 1002.5 s of the system's own time. Measured on a clock that began
    // near 0 it would look about 1000 s old, and the next step would emit 20 * 0.3 = 6 instead of
    // 20.
    context._Render(Matrix::ONE);
    Step(1.0f);
    EXPECT_EQ(Block(context).size(), 20u) << "seen a second ago: the whole rate over one base life";
    Destroy(context);
}
