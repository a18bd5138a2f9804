#pragma once
// The one quad loop the twelve particle vertex builders share, specialised
// at compile time by axis kind, rotation and texture animation so that each
// builder's loop does only the work its system needs. Include only where
// builders are defined (ParticleVertexBuilders.cpp).
#include "core/math/Vector.h"
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleVertex.h"
#include "platform/Types.h"

#include <cmath>
#include <cstdint>

namespace particlevertices
{
// Where a builder's quad axes come from.
enum class AxisKind
{
    // The chunk's A and B, the same for every particle.
    Given,
    // A = normalise(velocity x (P - camera)), B = -normalise(velocity).
    VelocityAligned,
    // A = normalise(velocity x k), B = normalise(velocity x A).
    VelocityNormal,
};

// The fixed reference direction of the velocity-normal builders, close to
// up so that a rising particle still gets a well-defined frame.
inline constexpr Vector kVelocityNormalReference{-0.0124f, 1.0f, 0.131f, 0.0f};
// 2 pi / 255: random byte 1 as a start angle.
inline constexpr float kStartAngleStep = 0.024639944f;
inline constexpr float kByteToUnit = 1.0f / 255.0f;

// What a chunk's particles share, read from the context once per chunk.
struct ChunkConstants
{
    float NodeTimes[4];
    float Spans[4];
    float Sizes[4];
    // The quad extents times the context's scale: (minimum width, minimum
    // height, maximum width, maximum height).
    float Extents[4];
    float AnchorX;
    float AnchorY;
    float RotationMinimum;
    float RotationRange;
    float FrameCount;
    float FrameStepX;
    float FrameStepY;
    u32 Frames;
    u32 FramesX;
    bool RandomFrame;
    // The first atlas cell's corners as bytes, for the builders that do not
    // animate (current and next frame alike).
    u8 FixedTexCoords[4][4];
};

// A value clamped to [0, 1] as a texture byte (truncated); NaN gives 0.
inline u8 UnitByte(float value)
{
    const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
    return static_cast<u8>(clamped * 255.0f);
}

// The x, y, z of `v` at unit length; a zero (or non-finite) vector gives
// zero, so a particle without velocity collapses instead of spreading NaN.
inline Vector NormalisedOrZero(const Vector& v)
{
    const float lengthSquared = v.x * v.x + v.y * v.y + v.z * v.z;
    const float scale = lengthSquared > 0.0f ? 1.0f / std::sqrt(lengthSquared) : 0.0f;
    return Vector(v.x * scale, v.y * scale, v.z * scale, 0.0f);
}

inline ChunkConstants PrepareChunk(const ParticleSystemContext& context, bool scaleByDepth)
{
    const ParticleSystemParameters& p = context.GetParameters();
    const Vector& scale = context.GetScale();
    // The velocity-aligned quads stretch along the velocity: their height
    // follows the emitter's z scale instead of its y scale.
    const float heightScale = scaleByDepth ? scale.z : scale.y;
    ChunkConstants k{};
    for (int i = 0; i < 4; ++i)
    {
        k.NodeTimes[i] = p.NodeTimes[i];
        k.Spans[i] = p.NodeTimeSpans[i];
        k.Sizes[i] = p.NodeSizes[i];
    }
    k.Extents[0] = p.QuadExtents.x * scale.x;
    k.Extents[1] = p.QuadExtents.y * heightScale;
    k.Extents[2] = p.QuadExtents.z * scale.x;
    k.Extents[3] = p.QuadExtents.w * heightScale;
    k.AnchorX = p.AnchorAndRotation.x;
    k.AnchorY = p.AnchorAndRotation.y;
    k.RotationMinimum = p.AnchorAndRotation.z;
    k.RotationRange = p.AnchorAndRotation.w - p.AnchorAndRotation.z;
    k.Frames = p.FrameCount;
    k.FramesX = p.FramesX;
    k.FrameCount = static_cast<float>(p.FrameCount);
    k.FrameStepX = p.FrameSteps.x;
    k.FrameStepY = p.FrameSteps.y;
    k.RandomFrame = p.RandomFrame;
    const u8 right = UnitByte(p.FrameSteps.x);
    const u8 bottom = UnitByte(p.FrameSteps.y);
    const u8 fixed[4][2] = {{0, 0}, {right, 0}, {right, bottom}, {0, bottom}};
    for (int corner = 0; corner < 4; ++corner)
    {
        k.FixedTexCoords[corner][0] = fixed[corner][0];
        k.FixedTexCoords[corner][1] = fixed[corner][1];
        k.FixedTexCoords[corner][2] = fixed[corner][0];
        k.FixedTexCoords[corner][3] = fixed[corner][1];
    }
    return k;
}

// Where a particle stands in its colour and size nodes at age fraction t.
struct LifePoint
{
    u32 Segment;
    float Fraction;
    float Size;
};

inline LifePoint LifeAt(const ChunkConstants& k, float t)
{
    LifePoint life;
    life.Segment = static_cast<u32>(t > k.NodeTimes[1]) + static_cast<u32>(t > k.NodeTimes[2]);
    // A segment of zero length has an infinite span: 0 x infinity is NaN,
    // which the clamp below turns into 0.
    const float raw = (t - k.NodeTimes[life.Segment]) * k.Spans[life.Segment];
    life.Fraction = raw > 0.0f ? (raw < 1.0f ? raw : 1.0f) : 0.0f;
    const float from = k.Sizes[life.Segment];
    life.Size = from + (k.Sizes[life.Segment + 1] - from) * life.Fraction;
    return life;
}

// The four corners' texture bytes of the atlas frame at `phase` and the
// frame blend byte.
inline u32 AnimatedTexCoords(const ChunkConstants& k, float phase, u8 (&out)[4][4])
{
    const float clampedPhase = phase > 0.0f ? phase : 0.0f;
    const u32 frame = static_cast<u32>(clampedPhase) % k.Frames;
    const u32 next = frame + 1 < k.Frames ? frame + 1 : k.Frames - 1;
    const float left0 = static_cast<float>(frame % k.FramesX) * k.FrameStepX;
    const float top0 = static_cast<float>(frame / k.FramesX) * k.FrameStepY;
    const float left1 = static_cast<float>(next % k.FramesX) * k.FrameStepX;
    const float top1 = static_cast<float>(next / k.FramesX) * k.FrameStepY;
    const u8 u0[2] = {UnitByte(left0), UnitByte(left0 + k.FrameStepX)};
    const u8 v0[2] = {UnitByte(top0), UnitByte(top0 + k.FrameStepY)};
    const u8 u1[2] = {UnitByte(left1), UnitByte(left1 + k.FrameStepX)};
    const u8 v1[2] = {UnitByte(top1), UnitByte(top1 + k.FrameStepY)};
    // Corners (left, top), (right, top), (right, bottom), (left, bottom).
    constexpr int kU[4] = {0, 1, 1, 0};
    constexpr int kV[4] = {0, 0, 1, 1};
    for (int corner = 0; corner < 4; ++corner)
    {
        out[corner][0] = u0[kU[corner]];
        out[corner][1] = v0[kV[corner]];
        out[corner][2] = u1[kU[corner]];
        out[corner][3] = v1[kV[corner]];
    }
    return static_cast<u32>(clampedPhase * 256.0f) & 0xFFu;
}

inline void WriteCorner(ParticleVertex& vertex, const Vector& p, const Vector& u, const Vector& v, float x,
                        float y, u32 colour, const u8 (&tex)[4])
{
    vertex.Position[0] = p.x + x * u.x + y * v.x;
    vertex.Position[1] = p.y + x * u.y + y * v.y;
    vertex.Position[2] = p.z + x * u.z + y * v.z;
    vertex.Colour = colour;
    vertex.TexCoords[0] = tex[0];
    vertex.TexCoords[1] = tex[1];
    vertex.TexCoords[2] = tex[2];
    vertex.TexCoords[3] = tex[3];
}

// The loop of every builder: for each record of the chunk, in its direction,
// the quad's four corners (0..3 = (x0, y0), (x1, y0), (x1, y1), (x0, y1)).
template <AxisKind kAxes, bool kRotated, bool kAnimated>
inline void BuildQuads(const ParticleSystemContext& context, const ParticleBuildChunk& chunk)
{
    const ChunkConstants k = PrepareChunk(context, kAxes == AxisKind::VelocityAligned);
    const ParticleRecord* record = chunk.First;
    ParticleVertex* out = chunk.Out;
    const std::intptr_t prefetchBytes = 128 * static_cast<std::intptr_t>(chunk.Direction);
    for (u32 i = 0; i < chunk.Count; ++i, record += chunk.Direction, out += 4)
    {
        __builtin_prefetch(
            reinterpret_cast<const void*>(reinterpret_cast<std::intptr_t>(record) + prefetchBytes));
        const float t = (chunk.Now - record->BirthTime) * record->InverseLife;
        const LifePoint life = LifeAt(k, t);
        const u32 bits = record->RandomBits;
        const float r0 = static_cast<float>(bits & 0xFFu) * kByteToUnit;
        const float width = (k.Extents[0] + (k.Extents[2] - k.Extents[0]) * r0) * life.Size;
        const float height = (k.Extents[1] + (k.Extents[3] - k.Extents[1]) * r0) * life.Size;
        const float x0 = -k.AnchorX * width;
        const float x1 = (1.0f - k.AnchorX) * width;
        const float y0 = -k.AnchorY * height;
        const float y1 = (1.0f - k.AnchorY) * height;
        const Vector p(record->Position[0], record->Position[1], record->Position[2], 1.0f);

        Vector a = chunk.AxisA;
        Vector b = chunk.AxisB;
        if constexpr (kAxes != AxisKind::Given)
        {
            const Vector velocity(record->Velocity[0], record->Velocity[1], record->Velocity[2], 0.0f);
            if constexpr (kAxes == AxisKind::VelocityAligned)
            {
                a = NormalisedOrZero(Vector::Cross3(velocity, p - chunk.CameraPosition));
                b = -NormalisedOrZero(velocity);
            }
            else
            {
                a = NormalisedOrZero(Vector::Cross3(velocity, kVelocityNormalReference));
                b = NormalisedOrZero(Vector::Cross3(velocity, a));
            }
        }
        if constexpr (kRotated)
        {
            // P + (x c + y n) A + (y c - x n) B = P + x (c A - n B) + y (n A + c B).
            const float turn =
                k.RotationMinimum + static_cast<float>((bits >> 16) & 0xFFu) * kByteToUnit * k.RotationRange;
            const float angle = turn * t + static_cast<float>((bits >> 8) & 0xFFu) * kStartAngleStep;
            const float c = std::cos(angle);
            const float n = std::sin(angle);
            const Vector u = a * c - b * n;
            b = a * n + b * c;
            a = u;
        }

        const u32 f = static_cast<u32>(life.Fraction * 255.0f);
        u32 blend = 0;
        u8 animated[4][4];
        const u8(*tex)[4] = k.FixedTexCoords;
        if constexpr (kAnimated)
        {
            const float unit = k.RandomFrame ? static_cast<float>(bits >> 24) * kByteToUnit : t;
            blend = AnimatedTexCoords(k, unit * k.FrameCount, animated);
            tex = animated;
        }
        const u32 colour = life.Segment | f << 8 | blend << 16 | (255u - f) << 24;
        WriteCorner(out[0], p, a, b, x0, y0, colour, tex[0]);
        WriteCorner(out[1], p, a, b, x1, y0, colour, tex[1]);
        WriteCorner(out[2], p, a, b, x1, y1, colour, tex[2]);
        WriteCorner(out[3], p, a, b, x0, y1, colour, tex[3]);
    }
}
} // namespace particlevertices
