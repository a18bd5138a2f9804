// The particle update pass against a plain loop doing the same arithmetic.
// Four systems in a steady state (emission balancing deaths) keep about
// 10,000 particles alive in the pool; each iteration runs one pass
// (ParticleSystemContext::UpdateAll, 1/60 s) and a plain scalar loop over
// the same live blocks of the ring that applies gravity and damping, moves
// each particle, grows a box around the positions and copies the survivors
// to where the pass writes them (the free records behind the live ones, so
// the pool's state is untouched). "ratio" = our pass / the plain loop,
// "ns_per_particle" = our pass per live particle.
#include "BenchRatio.h"
#include "core/math/Matrix.h"
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"
#include "renderer/VornexRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

    // Where each system's block lies now, and its clock one step on.
    struct Block
    {
        u32 First;
        u32 Count;
        float Now;
    };
    std::vector<Block> Blocks() const
    {
        std::vector<Block> blocks;
        for (const ParticleSystemContext* context : m_contexts)
            blocks.push_back(
                {context->GetFirst(), context->GetCount(),
                 Time::ToSeconds(context->GetSimulatedTime() - context->GetTimeOrigin()) + kStep});
        return blocks;
    }

private:
    std::vector<std::unique_ptr<ParticleSystem>> m_definitions;
    std::vector<ParticleSystemContext*> m_contexts;
};

// Gravity, damping, move, box, copy survivors: the pass's arithmetic
// without its bookkeeping, read from the ring's live blocks and written to
// the records behind them, wrapping at the ring's end as the pass does.
u32 PlainPass(const std::vector<SteadySystems::Block>& blocks, float box[6])
{
    const ParticlePool& pool = GetParticlePool();
    const u32 capacity = pool.Capacity;
    ParticleRecord* ring = pool.Ring;
    const float k = std::pow(kDamping, kStep);
    const float gx = 0.0f * kStep;
    const float gy = kGravityY * kStep;
    const float gz = 0.0f * kStep;
    u32 write = (pool.RingStart + pool.LiveTotal) % capacity;
    u32 written = 0;
    for (const SteadySystems::Block& block : blocks)
    {
        u32 read = block.First;
        for (u32 i = 0; i < block.Count; ++i)
        {
            ParticleRecord r = ring[read];
            if (++read == capacity)
                read = 0;
            if (!(r.DeathTime > block.Now))
                continue;
            const float vx = (r.Velocity[0] + gx) * k;
            const float vy = (r.Velocity[1] + gy) * k;
            const float vz = (r.Velocity[2] + gz) * k;
            const float px = r.Position[0] + vx * kStep;
            const float py = r.Position[1] + vy * kStep;
            const float pz = r.Position[2] + vz * kStep;
            r.Velocity[0] = vx;
            r.Velocity[1] = vy;
            r.Velocity[2] = vz;
            r.Position[0] = px;
            r.Position[1] = py;
            r.Position[2] = pz;
            box[0] = std::min(box[0], px);
            box[1] = std::min(box[1], py);
            box[2] = std::min(box[2], pz);
            box[3] = std::max(box[3], px);
            box[4] = std::max(box[4], py);
            box[5] = std::max(box[5], pz);
            ring[write] = r;
            if (++write == capacity)
                write = 0;
            ++written;
        }
    }
    return written;
}

void BM_ParticleUpdatePass(benchmark::State& state)
{
    SteadySystems systems;
    u32 live = 0;
    u32 plainRecords = 0;
    u32 plainSurvivors = 0;
    // Where the blocks lie is read untimed before either side runs.
    std::vector<SteadySystems::Block> blocks;
    AlternatingRatio ratio;
    ratio.Run(
        state, [&] { blocks = systems.Blocks(); },
        [&]
        {
            systems.Update();
            live = GetParticlePool().LiveTotal;
        },
        [&]
        {
            plainRecords = 0;
            for (const SteadySystems::Block& block : blocks)
                plainRecords += block.Count;
            float box[6] = {1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
            plainSurvivors = PlainPass(blocks, box);
            benchmark::DoNotOptimize(box);
            benchmark::ClobberMemory();
        });
    state.counters["live"] = live;
    state.counters["plain_records"] = plainRecords;
    state.counters["plain_survivors"] = plainSurvivors;
    const double iterations = static_cast<double>(state.iterations());
    const double oursNs = iterations > 0.0 ? state.counters["ours_ns"].value / iterations : 0.0;
    const double baselineNs = iterations > 0.0 ? state.counters["baseline_ns"].value / iterations : 0.0;
    if (oursNs > 0.0 && baselineNs > 0.0 && live > 0)
    {
        state.counters["ratio"] = oursNs / baselineNs;
        state.counters["ns_per_particle"] = oursNs / live;
        state.counters["plain_ns_per_particle"] = baselineNs / std::max(plainRecords, 1u);
    }
}
BENCHMARK(BM_ParticleUpdatePass)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
