// The particle update pass against a plain loop doing the same arithmetic.
// Four systems in a steady state (emission balancing deaths) keep about
// 10,000 particles alive in the pool; each iteration runs one pass
// (ParticleSystemContext::UpdateAll, 1/60 s) and, on the same records, a
// plain scalar loop that applies gravity and damping, moves each particle
// and copies the survivors. "ratio" = our pass / the plain loop,
// "ns_per_particle" = our pass per live particle.
#include "BenchRatio.h"
#include "core/math/Matrix.h"
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"
#include "renderer/VornexRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

// The bench places its systems on the render thread's side by hand.
class ParticleSystemContextTestAccess
{
public:
    static void Init(ParticleSystemContext& c) { c._Init(nullptr); }
    static void SeenNow(ParticleSystemContext& c) { c.m_lastDrawClock = c.m_simulatedTime; }
};

namespace
{
constexpr u32 kSystems = 4;
constexpr float kStep = 1.0f / 60.0f;
constexpr float kGravityY = -9.8f;
constexpr float kDamping = 0.8f;

class SteadySystems
{
public:
    SteadySystems()
    {
        GetVornexRenderer()._SetEffectsQualityLevel(4);
        ParticlePoolLimits limits;
        limits.MaxParticles = 65536;
        InitParticlePoolWithLimits(limits);
        for (u32 i = 0; i < kSystems; ++i)
        {
            auto& d = *m_definitions.emplace_back(std::make_unique<ParticleSystem>());
            d.m_textureFileName = NameString();
            d.m_spawnRate = 2500.0f;
            d.m_lifeTime = 1.0f;
            d.m_lifeTimeVariable = 0.2f;
            d.m_emitterSize = Vector(0.5f, 0.5f, 0.5f, 0.0f);
            d.m_initialVelocity = Vector(0.0f, 4.0f, 0.0f, 0.0f);
            d.m_initialVelocityVar = Vector(1.0f, 1.0f, 1.0f, 0.0f);
            d.m_globalGravity = Vector(0.0f, kGravityY, 0.0f, 0.0f);
            d.m_velocityDamping = kDamping;
            Matrix place = Matrix::ONE;
            place.rows[3] = Vector(static_cast<float>(i) * 3.0f, 1.0f, 0.0f, 1.0f);
            auto* context = new ParticleSystemContext(d, place, 0, 0);
            ParticleSystemContextTestAccess::Init(*context);
            context->_Start();
            m_contexts.push_back(context);
        }
        for (int frame = 0; frame < 180; ++frame)
            Update();
    }
    ~SteadySystems()
    {
        for (ParticleSystemContext* context : m_contexts)
            context->_DestroyNow();
        ParticleSystemContext::ShutdownParticlePool();
        GetVornexRenderer()._SetEffectsQualityLevel(-1);
    }

    void Update()
    {
        for (ParticleSystemContext* context : m_contexts)
            ParticleSystemContextTestAccess::SeenNow(*context);
        ParticleSystemContext::UpdateAll(kStep, kStep, kStep);
    }

    // The live records in block order and the first system's clock.
    std::vector<ParticleRecord> Snapshot(float& now) const
    {
        const ParticlePool& pool = GetParticlePool();
        std::vector<ParticleRecord> records;
        for (const ParticleSystemContext* context : m_contexts)
            for (u32 i = 0; i < context->GetCount(); ++i)
                records.push_back(pool.Ring[(context->GetFirst() + i) % pool.Capacity]);
        now = Time::ToSeconds(m_contexts[0]->GetSimulatedTime() - m_contexts[0]->GetTimeOrigin());
        return records;
    }

private:
    std::vector<std::unique_ptr<ParticleSystem>> m_definitions;
    std::vector<ParticleSystemContext*> m_contexts;
};

// Gravity, damping, move, copy survivors: the pass's arithmetic without
// its bookkeeping.
u32 PlainPass(const ParticleRecord* in, u32 count, ParticleRecord* out, float now)
{
    const float k = std::pow(kDamping, kStep);
    const float gravityStep = kGravityY * kStep;
    u32 written = 0;
    for (u32 i = 0; i < count; ++i)
    {
        ParticleRecord r = in[i];
        if (!(r.DeathTime > now))
            continue;
        r.Velocity[0] = r.Velocity[0] * k;
        r.Velocity[1] = (r.Velocity[1] + gravityStep) * k;
        r.Velocity[2] = r.Velocity[2] * k;
        for (int c = 0; c < 3; ++c)
            r.Position[c] += r.Velocity[c] * kStep;
        out[written++] = r;
    }
    return written;
}

void BM_ParticleUpdatePass(benchmark::State& state)
{
    SteadySystems systems;
    float now = 0.0f;
    std::vector<ParticleRecord> source = systems.Snapshot(now);
    std::vector<ParticleRecord> target(source.size());
    u32 live = 0;
    u32 plainSurvivors = 0;
    AlternatingRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            systems.Update();
            live = GetParticlePool().LiveTotal;
        },
        [&]
        {
            plainSurvivors =
                PlainPass(source.data(), static_cast<u32>(source.size()), target.data(), now + kStep);
            benchmark::DoNotOptimize(target.data());
        });
    state.counters["live"] = live;
    state.counters["plain_records"] = static_cast<double>(source.size());
    state.counters["plain_survivors"] = plainSurvivors;
    const double iterations = static_cast<double>(state.iterations());
    const double oursNs = iterations > 0.0 ? state.counters["ours_ns"].value / iterations : 0.0;
    const double baselineNs = iterations > 0.0 ? state.counters["baseline_ns"].value / iterations : 0.0;
    if (oursNs > 0.0 && baselineNs > 0.0 && live > 0)
    {
        state.counters["ratio"] = oursNs / baselineNs;
        state.counters["ns_per_particle"] = oursNs / live;
        state.counters["plain_ns_per_particle"] = baselineNs / static_cast<double>(source.size());
    }
}
BENCHMARK(BM_ParticleUpdatePass)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
