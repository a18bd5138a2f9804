#pragma once
#include "core/math/Vector.h"
#include "effects/particles/ParticleRecord.h"
#include "platform/Types.h"

// The draws the spawners make on the particle generator's lanes 1 to 3.
// Callers keep the lanes in locals across a particle and store them back,
// so that these stay plain arithmetic on values.
namespace particlerandom
{
// One multiply-with-carry draw of lanes 1 and 2: a and b. The particle's
// random bits are ((a << 16) + b) and the lanes then step from a and b.
struct CarryDraw
{
    u32 A;
    u32 B;
};

inline CarryDraw DrawWithCarry(u32 lane1, u32 lane2)
{
    return {(lane1 & 0xFFFFu) * 36969u + (lane1 >> 16), (lane2 & 0xFFFFu) * 18000u + (lane2 >> 16)};
}

inline u32 RandomBitsOf(const CarryDraw& draw)
{
    return (draw.A << 16) + draw.B;
}

// The upper 16 bits of three values, each / 65536, with w = 0: a uniform
// vector in [0, 1) on x, y and z.
inline Vector UnitVector(u32 x, u32 y, u32 z)
{
    constexpr float kScale = 1.0f / 65536.0f;
    return {static_cast<float>(x >> 16) * kScale, static_cast<float>(y >> 16) * kScale,
            static_cast<float>(z >> 16) * kScale, 0.0f};
}

// Lanes 1 to 3 in locals; Step advances all three by the congruential step.
struct Lanes123
{
    u32 L1;
    u32 L2;
    u32 L3;

    static Lanes123 From(const ParticleRandomState& state)
    {
        return {state.Lanes[1], state.Lanes[2], state.Lanes[3]};
    }
    void StoreTo(ParticleRandomState& state) const
    {
        state.Lanes[1] = L1;
        state.Lanes[2] = L2;
        state.Lanes[3] = L3;
    }
    Vector Unit() const { return UnitVector(L1, L2, L3); }
    void Step()
    {
        L1 = ParticleRandomState::Step(L1);
        L2 = ParticleRandomState::Step(L2);
        L3 = ParticleRandomState::Step(L3);
    }
};
} // namespace particlerandom
