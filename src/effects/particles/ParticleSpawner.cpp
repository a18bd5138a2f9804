// The four built-in spawners: one loop, specialised by space and by how the
// circle velocity draws its angles. The order of the generator draws is part
// of the contract (one seed gives one particle stream), so each kind's
// sequence is spelled out in SpawnParticles.

#include "effects/particles/ParticleSpawner.h"

#include "core/math/MathConstants.h"
#include "core/math/Matrix.h"
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleRandom.h"
#include "effects/particles/ParticleRecord.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleVectorMath.h"

#include <cmath>

namespace particlespawning
{
using particlemath::Splat;
using particlemath::Times;

constexpr float kHalfPi = kPi * 0.5f;

// How a kind finds its circle angles: none, a random vector of their own
// drawn after the box velocity's (world circle), or the box velocity's own
// vector (local circle).
enum class CircleAngles
{
    None,
    OwnVector,
    SharedVector,
};

// The kind is chosen at compile time, so the branches a kind doesn't use vanish from its loop.
// `emission` carries state between calls: Interpolation and RemainingSpan are written back, but
// StartTime isn't, so a caller that splits one emission must pass the returned time as the next
// StartTime.
template <bool kLocalSpace, CircleAngles kCircle>
float SpawnParticles(const ParticleSystemContext& context, u32 count, ParticleRecord* destination,
                     ParticleSpawner::Emission& emission)
{
    // Returning here leaves the generator and the emission untouched, so an empty call doesn't
    // shift the particle stream.
    if (count == 0 || destination == nullptr)
        return emission.StartTime;

    const ParticleSystemParameters& parameters = context.GetParameters();
    ParticleRandomState& random = GetParticlePool().Random;
    // Lanes 1 to 3 are worked on in this copy until StoreTo at the end, while lane 0 is drawn from
    // `random` itself inside the loop.
    particlerandom::Lanes123 lanes = particlerandom::Lanes123::From(random);

    const Matrix& previous = context.GetPreviousTransform();
    const Matrix& current = context.GetTransform();
    const Vector scale = context.GetScale().XYZ0();
    const float lifeMultiplier = context.GetLifeMultiplier();
    const Vector one = Splat(1.0f);

    // Circle angles run from low to high: (yaw, pitch, speed, 0), yaw about
    // +z (pi / 2).
    const Vector& spread = parameters.CircleAngles;
    // The spreads are in radians, since the angles go straight to sin and cos. With a yaw spread
    // of pi, CircleSpeed 1 and spread.z 0.2, yaw runs from -pi/2 to 3pi/2 and speed from 0.8 to
    // 1.2.
    const Vector low(kHalfPi - spread.x, -spread.y, parameters.CircleSpeed - spread.z, 0.0f);
    const Vector high(kHalfPi + spread.x, spread.y, parameters.CircleSpeed + spread.z, 0.0f);

    float time = emission.StartTime;
    float interpolation = emission.Interpolation.x;
    float span = emission.RemainingSpan.x;
    for (u32 i = 0; i < count; ++i)
    {
        // Time advances before it is used: StartTime 10 and TimeStep 0.5 give births at 10.5, 11.0
        // and so on.
        time += emission.TimeStep;
        const float r = random.NextLane0Unit();
        const float life = (parameters.LifeBase + r * parameters.LifeRange) * lifeMultiplier;

        const particlerandom::CarryDraw draw = particlerandom::DrawWithCarry(lanes.L1, lanes.L2);
        const u32 bits = particlerandom::RandomBitsOf(draw) & emission.RandomMask;
        const Vector u = particlerandom::UnitVector(draw.A, draw.B, lanes.L3);
        // Lanes 1 and 2 go on from the values the carry draw produced, not from those it was
        // given. Lane 3 may step only after UnitVector has read it.
        lanes.L1 = ParticleRandomState::Step(draw.A);
        lanes.L2 = ParticleRandomState::Step(draw.B);
        lanes.L3 = ParticleRandomState::Step(lanes.L3);
        // u = 0 gives corner A and u = 1 corner B, axis by axis. Both corners have w = 1, so the
        // blend keeps w at 1 and the world kinds' matrices can apply their translation.
        const Vector local =
            Vector::Mul4(one - u, emission.BoxCornerA) + Vector::Mul4(u, emission.BoxCornerB);

        const Vector r2 = lanes.Unit();
        lanes.Step();
        Vector velocity = parameters.VelocityMinimum + Vector::Mul4(r2, parameters.VelocityRange);
        if constexpr (kCircle != CircleAngles::None)
        {
            Vector r3 = r2;
            if constexpr (kCircle == CircleAngles::OwnVector)
            {
                // This extra step lengthens the stream per particle. The shared kind skips it, so
                // its circle direction is tied to the box velocity drawn from the same numbers.
                r3 = lanes.Unit();
                lanes.Step();
            }
            const Vector angles = Vector::Mul4(one - r3, low) + Vector::Mul4(r3, high);
            const float cosPitch = std::cos(angles.y);
            // The direction has length 1, so angles.z is the speed added. Yaw pi/2 with pitch 0
            // gives (0, 0, 1), and pitch pi/2 gives (0, 1, 0).
            velocity += Vector(std::cos(angles.x) * cosPitch, std::sin(angles.y),
                               std::sin(angles.x) * cosPitch, 0.0f) *
                        angles.z;
        }
        // A velocity is a direction: with w = 0 the transforms below rotate and scale it but don't
        // translate it.
        velocity.w = 0.0f;

        Vector position;
        if constexpr (kLocalSpace)
        {
            position = local;
            velocity = Vector::Mul4(velocity, scale);
        }
        else
        {
            // An interpolation of 0.25 takes 75% of the previous transform's result and 25% of the
            // current one's, which spreads births along the path of a moving emitter.
            const float keep = 1.0f - interpolation;
            position = Times(local, previous) * keep + Times(local, current) * interpolation;
            velocity = Times(velocity, previous) * keep + Times(velocity, current) * interpolation;
        }

        // Catch up to the end of the interval, accelerating by the scale.
        position += (velocity + scale * (0.5f * span)) * span;
        // This must follow the position update, which needs the velocity at birth. On one axis,
        // velocity 2, scale 1 and span 0.5 move the position by (2 + 0.25) * 0.5 = 1.125 and leave
        // a velocity of 2.5.
        velocity += scale * span;

        ParticleRecord& record = destination[i];
        record.DeathTime = time + life;
        record.BirthTime = time;
        record.InverseLife = 1.0f / life;
        record.RandomBits = bits;
        record.Position[0] = position.x;
        record.Position[1] = position.y;
        record.Position[2] = position.z;
        record.Velocity[0] = velocity.x;
        record.Velocity[1] = velocity.y;
        record.Velocity[2] = velocity.z;

        // Later births have less time to catch up: a span of 1.0 with a step of 0.5 goes 1.0, 0.5,
        // 0.
        span -= emission.TimeStep;
        if constexpr (!kLocalSpace)
            interpolation += emission.InterpolationStep.x;
    }
    // Without this, the next call would draw the same lane 1 to 3 values again.
    lanes.StoreTo(random);
    emission.Interpolation = Splat(interpolation);
    emission.RemainingSpan = Splat(span);
    return time;
}
} // namespace particlespawning

using particlespawning::CircleAngles;
using particlespawning::SpawnParticles;

float ParticleSpawner::Spawn(const ParticleSystemContext& context, u32 count, ParticleRecord* destination,
                             Emission& emission)
{
    return SpawnParticles<false, CircleAngles::None>(context, count, destination, emission);
}

float LocalSpaceParticleSpawner::Spawn(const ParticleSystemContext& context, u32 count,
                                       ParticleRecord* destination, Emission& emission)
{
    return SpawnParticles<true, CircleAngles::None>(context, count, destination, emission);
}

float CircleVelParticleSpawner::Spawn(const ParticleSystemContext& context, u32 count,
                                      ParticleRecord* destination, Emission& emission)
{
    return SpawnParticles<false, CircleAngles::OwnVector>(context, count, destination, emission);
}

float CircleVelLocalSpaceParticleSpawner::Spawn(const ParticleSystemContext& context, u32 count,
                                                ParticleRecord* destination, Emission& emission)
{
    return SpawnParticles<true, CircleAngles::SharedVector>(context, count, destination, emission);
}
