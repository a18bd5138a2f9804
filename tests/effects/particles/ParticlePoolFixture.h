#pragma once
#include "core/math/Matrix.h"
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleTestAccess.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/VornexRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace particletest
{
// The Part's generator written out plainly for the reference computations.
struct ReferenceRandom
{
    u32 Lane[4];

    static u32 Lcg(u32 x) { return x * 214013u + 2531011u; }
    static float High(u32 x) { return static_cast<float>(x >> 16) / 65536.0f; }
};

// Places a pool of a chosen size, contexts made from definitions without a
// device, and a fixed generator state; frees all of it afterwards.
class ParticlePoolTest : public ::testing::Test
{
protected:
    static constexpr u32 kSeed[4] = {0x12345678u, 0x9ABCDEF0u, 0x0F1E2D3Cu, 0xA5A5F00Du};

    void SetUp() override
    {
        GetVornexRenderer()._SetEffectsQualityLevel(4);
        MakePool(4096);
    }
    void TearDown() override
    {
        for (ParticleSystemContext* context : m_contexts)
            context->_DestroyNow();
        m_contexts.clear();
        ParticleSystemContext::ShutdownParticlePool();
        GetVornexRenderer()._SetEffectsQualityLevel(-1);
        EXPECT_EQ(GetParticlePool().ActiveHead, nullptr);
        EXPECT_EQ(GetParticlePool().PausedHead, nullptr);
    }

    static void MakePool(u32 capacity, u32 perSystem = 10922, bool pausing = true, float multiplier = 1.0f)
    {
        ParticlePoolLimits limits;
        limits.MaxParticles = capacity;
        limits.ParticlesPerSystem = perSystem;
        limits.SpawnRateMultiplier = multiplier;
        limits.Pausing = pausing;
        ASSERT_TRUE(InitParticlePoolWithLimits(limits));
        SetSeed();
    }
    static void SetSeed()
    {
        for (u32 i = 0; i < 4; ++i)
            GetParticlePool().Random.Lanes[i] = kSeed[i];
    }

    // A context of `definition` in the active list (its init ran), not yet
    // started. The init call goes to the render thread when the test
    // program runs one; the waiting flush has it run before the test goes
    // on touching the context from this thread.
    ParticleSystemContext& Make(const ParticleSystem& definition, const Matrix& transform = Matrix::ONE,
                                u32 flags = 0, u8 minimumQuality = 0)
    {
        auto* context = new ParticleSystemContext(definition, transform, flags, minimumQuality);
        RenderTaskStream::FlushTasks(true);
        if (!context->IsInActiveList())
            ParticleSystemContextTestAccess::Init(*context);
        m_contexts.push_back(context);
        return *context;
    }
    void Destroy(ParticleSystemContext& context)
    {
        std::erase(m_contexts, &context);
        context._DestroyNow();
    }

    // A definition with no resources (a plain upward fountain unless
    // `configure` says otherwise), kept until the test ends.
    ParticleSystem& Definition(const std::function<void(ParticleSystem&)>& configure = {})
    {
        auto& definition = *m_definitions.emplace_back(std::make_unique<ParticleSystem>());
        definition.m_textureFileName = NameString();
        if (configure)
            configure(definition);
        return definition;
    }

    static void Step(float seconds) { ParticleSystemContext::UpdateAll(seconds, seconds, seconds); }

    // The context's block, in ring order.
    static std::vector<ParticleRecord> Block(const ParticleSystemContext& context)
    {
        const ParticlePool& pool = GetParticlePool();
        std::vector<ParticleRecord> records;
        for (u32 i = 0; i < context.GetCount(); ++i)
            records.push_back(pool.Ring[(context.GetFirst() + i) % pool.Capacity]);
        return records;
    }
    static std::vector<ParticleRecord> PausedBlock(const ParticleSystemContext& context)
    {
        const ParticlePool& pool = GetParticlePool();
        return {pool.PausedPool + context.GetPausedFirst(),
                pool.PausedPool + context.GetPausedFirst() + context.GetPausedCount()};
    }

    std::vector<std::unique_ptr<ParticleSystem>> m_definitions;
    std::vector<ParticleSystemContext*> m_contexts;
};

inline bool SameRecord(const ParticleRecord& a, const ParticleRecord& b)
{
    return std::memcmp(&a, &b, sizeof(ParticleRecord)) == 0;
}

inline bool SameRecords(const std::vector<ParticleRecord>& a, const std::vector<ParticleRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameRecord(a[i], b[i]))
            return false;
    return true;
}
} // namespace particletest
