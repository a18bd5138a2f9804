// Particle vertex building for 10,000 particles: the default camera-facing
// builder and the rotated, animated one, each against a plain loop in the
// same run that does the same work (the same quads, colour and texture
// bytes) written the straightforward way. "speedup" above 1: the builder is
// faster; ours_ns / 10,000 is the cost per particle.
#include "BenchRatio.h"
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleVertex.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Times the builder that SelectParticleVertexBuilder picks against PlainBuild, both fed the same
// records, axes and context. RunBuilder does all the setup once, then hands two lambdas to
// InterleavedRatio; each copies the shared chunk and points it at its own output array, four
// vertices per particle. After the run the two arrays are compared and the largest position
// difference is published as a counter beside the timings.
constexpr u32 kParticles = 10000;

std::vector<ParticleRecord> MakeRecords()
{
    std::vector<ParticleRecord> records(kParticles);
    // The fixed seed gives each run the same random bits, so sizes and angles repeat between runs.
    u32 seed = 12345;
    for (u32 i = 0; i < kParticles; ++i)
    {
        seed = ParticleRandomState::Step(seed);
        // Births run from 0 to 0.9999, so with the chunk's Now of 1.0 the particles are spread
        // over the first half of life: particle 5000 is born at 0.5 and gets t = (1.0 - 0.5) * 0.5
        // = 0.25.
        const float birth = static_cast<float>(i) * 0.0001f;
        records[i] = ParticleRecord{
            birth + 2.0f,      birth, 0.5f, seed, {float(i % 100) * 0.1f, float(i / 100) * 0.1f, 1.0f},
            {0.0f, 1.0f, 0.2f}};
    }
    return records;
}

// The same quads, plainly: every value read from the parameters where it
// is used, the rotation and the frames always worked out.
void PlainBuild(const ParticleSystemContext& context, const ParticleBuildChunk& chunk, bool rotated,
                bool animated)
{
    const ParticleSystemParameters& p = context.GetParameters();
    const Vector& scale = context.GetScale();
    for (u32 i = 0; i < chunk.Count; ++i)
    {
        const ParticleRecord& r = chunk.First[i];
        const float t = (chunk.Now - r.BirthTime) * r.InverseLife;
        // Finds the segment of the size curve holding t. s ends as 0, 1 or 2, so the read of s + 1
        // below reaches at most node 3.
        u32 s = 0;
        if (t > p.NodeTimes[1])
            ++s;
        if (t > p.NodeTimes[2])
            ++s;
        // NodeTimeSpans is multiplied in, so it acts as the reciprocal of the segment's length.
        float g = (t - p.NodeTimes[s]) * p.NodeTimeSpans[s];
        // The clamp also keeps f within 0 to 255 further down, so 255 - f cannot wrap.
        g = std::fmin(std::fmax(g, 0.0f), 1.0f);
        const float size = p.NodeSizes[s] + (p.NodeSizes[s + 1] - p.NodeSizes[s]) * g;
        // One byte drives both width and height, so they vary together; the next two bytes give
        // the start angle and the rotation speed.
        const float r0 = float(r.RandomBits & 0xFF) / 255.0f;
        const float w =
            (p.QuadExtents.x * scale.x + (p.QuadExtents.z - p.QuadExtents.x) * scale.x * r0) * size;
        const float h =
            (p.QuadExtents.y * scale.y + (p.QuadExtents.w - p.QuadExtents.y) * scale.y * r0) * size;
        // Offsets from the anchor, which stays at the particle's position: anchor 0.5 and w = 2
        // give -1, 1, 1, -1. The uv rows follow this corner order.
        const float xs[4] = {-p.AnchorAndRotation.x * w, (1 - p.AnchorAndRotation.x) * w,
                             (1 - p.AnchorAndRotation.x) * w, -p.AnchorAndRotation.x * w};
        const float ys[4] = {-p.AnchorAndRotation.y * h, -p.AnchorAndRotation.y * h,
                             (1 - p.AnchorAndRotation.y) * h, (1 - p.AnchorAndRotation.y) * h};
        float c = 1.0f, n = 0.0f;
        if (rotated)
        {
            // The speed is scaled by t, the fraction of life, not by elapsed time. The start angle
            // spans one turn: 255 * 0.024639944 is about 6.2832.
            const float angle =
                (p.AnchorAndRotation.z + float((r.RandomBits >> 16) & 0xFF) / 255.0f *
                                             (p.AnchorAndRotation.w - p.AnchorAndRotation.z)) *
                    t +
                float((r.RandomBits >> 8) & 0xFF) * 0.024639944f;
            c = std::cos(angle);
            n = std::sin(angle);
        }
        u8 uv[4][4] = {{0, 0, 0, 0}, {255, 0, 255, 0}, {255, 255, 255, 255}, {0, 255, 0, 255}};
        u32 blend = 0;
        if (animated)
        {
            // A negative t is raised to 0 because converting a negative float to unsigned is
            // undefined.
            const float phase = std::fmax(t, 0.0f) * float(p.FrameCount);
            const u32 frame = u32(phase) % p.FrameCount;
            // The following frame stops at the last one, while frame itself wraps. With 8 frames,
            // t = 0.45 gives phase 3.6, frame 3, next 4 and blend 153.
            const u32 next = std::min(frame + 1, p.FrameCount - 1);
            const u32 frames[2] = {frame, next};
            for (int k = 0; k < 2; ++k)
            {
                const float left = float(frames[k] % p.FramesX) / float(p.FramesX);
                const float top = float(frames[k] / p.FramesX) / float(p.FramesY);
                const float right = left + 1.0f / float(p.FramesX);
                const float bottom = top + 1.0f / float(p.FramesY);
                const float us[4] = {left, right, right, left};
                const float vs[4] = {top, top, bottom, bottom};
                for (int corner = 0; corner < 4; ++corner)
                {
                    uv[corner][k * 2] = u8(std::fmin(std::fmax(us[corner], 0.0f), 1.0f) * 255.0f);
                    uv[corner][k * 2 + 1] = u8(std::fmin(std::fmax(vs[corner], 0.0f), 1.0f) * 255.0f);
                }
            }
            blend = u32(phase * 256.0f) & 0xFF;
        }
        const u32 f = u32(g * 255.0f);
        // Packed from the low byte up: segment, weight of its end node, frame blend, weight of its
        // start node.
        const u32 colour = s | f << 8 | blend << 16 | (255 - f) << 24;
        for (int corner = 0; corner < 4; ++corner)
        {
            const float x = xs[corner] * c + ys[corner] * n;
            const float y = ys[corner] * c - xs[corner] * n;
            ParticleVertex& v = chunk.Out[i * 4 + corner];
            v.Position[0] = r.Position[0] + x * chunk.AxisA.x + y * chunk.AxisB.x;
            v.Position[1] = r.Position[1] + x * chunk.AxisA.y + y * chunk.AxisB.y;
            v.Position[2] = r.Position[2] + x * chunk.AxisA.z + y * chunk.AxisB.z;
            v.Colour = colour;
            for (int k = 0; k < 4; ++k)
                v.TexCoords[k] = uv[corner][k];
        }
    }
}

void RunBuilder(benchmark::State& state, bool rotatedAnimated)
{
    ParticleSystem definition;
    definition.m_textureFileName = NameString();
    if (rotatedAnimated)
    {
        definition.m_rotationSpeed = 90.0f;
        definition.m_rotationSpeedVar = 30.0f;
        definition.m_randomRotationAtStart = true;
        definition.m_textureFramesX = 4;
        definition.m_textureFramesY = 2;
    }
    // Without a running render thread the context's commands are dropped:
    // it stays a plain record.
    std::unique_ptr<ParticleSystemContext> context(new ParticleSystemContext(definition, Matrix::ONE, 0, 0));
    const std::vector<ParticleRecord> records = MakeRecords();
    std::vector<ParticleVertex> ours(kParticles * 4);
    std::vector<ParticleVertex> plain(kParticles * 4);
    ParticleBuildChunk chunk;
    chunk.First = records.data();
    chunk.Count = kParticles;
    chunk.Direction = 1;
    chunk.Now = 1.0f;
    chunk.AxisA = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    chunk.AxisB = Vector(0.0f, -1.0f, 0.0f, 0.0f);
    // Chosen once, outside the measured lambdas, so the selection costs nothing in the timings.
    const ParticleVertexBuilder builder = SelectParticleVertexBuilder(*context);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            ParticleBuildChunk mine = chunk;
            mine.Out = ours.data();
            builder(*context, mine);
            benchmark::DoNotOptimize(ours.data());
        },
        [&]
        {
            ParticleBuildChunk theirs = chunk;
            theirs.Out = plain.data();
            PlainBuild(*context, theirs, rotatedAnimated, rotatedAnimated);
            benchmark::DoNotOptimize(plain.data());
        });
    // Both sides wrote the same quads (within rounding).
    float largestDifference = 0.0f;
    for (size_t i = 0; i < ours.size(); ++i)
        for (int k = 0; k < 3; ++k)
            largestDifference =
                std::max(largestDifference, std::fabs(ours[i].Position[k] - plain[i].Position[k]));
    state.counters["position_difference"] = largestDifference;
}

void BM_ParticleVerticesFacing(benchmark::State& state)
{
    RunBuilder(state, false);
}
void BM_ParticleVerticesRotatedAnimated(benchmark::State& state)
{
    RunBuilder(state, true);
}
} // namespace

BENCHMARK(BM_ParticleVerticesFacing);
BENCHMARK(BM_ParticleVerticesRotatedAnimated);
BENCHMARK_MAIN();
