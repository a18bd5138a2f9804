#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

class ParticleSystem;

// What a running particle system derives from its definition when it is
// made, and never changes afterwards: the definition may be edited (or die)
// while the system lives on. Times in seconds, angles in radians.
struct ParticleSystemParameters
{
    Vector EmitterSize;
    // initial velocity - variation and 2 x variation, w = 0.
    Vector VelocityMinimum;
    Vector VelocityRange;
    Vector GlobalGravity;
    Vector LocalGravity;
    // (yaw range, pitch range, circle speed variation, 0).
    Vector CircleAngles;
    float CircleSpeed = 1.0f;
    bool CircleVelocity = false;
    bool FakeTerrainCollision = false;
    float BounceStrength = 0.8f;
    u32 SortMode = 0;
    // (0, node 1 time, node 2 time, 1) and the reciprocal span of each
    // segment: (1 / t1, 1 / (t2 - t1), 1 / (1 - t2), 1); a span of zero
    // length gives an infinite reciprocal.
    Vector NodeTimes;
    Vector NodeTimeSpans;
    // Linear colours, desaturated by the definition's factor.
    Vector NodeColors[4];
    Vector NodeSizes;
    // (anchor x, anchor y, minimum and maximum turn over a particle's life).
    Vector AnchorAndRotation;
    // From the shape (x, y, z, w): (x - z, y - w, x + z, y + w).
    Vector QuadExtents;
    // (1 / frames X, 1 / frames Y, frames X * frames Y, frames X).
    Vector FrameSteps;
    u32 FrameCount = 1;
    u32 FramesX = 1;
    u32 FramesY = 1;
    bool LocalSpace = false;
    // Random rotation at start, or a rotation speed or variation.
    bool Rotating = false;
    bool RandomFrame = false;
    bool NoSpawnRateReduction = false;
    float SpawnRate = 10.0f;
    // max(life - variation, 0.0001) and 2 x variation.
    float LifeBase = 1.0f;
    float LifeRange = 0.0f;
    float VelocityDamping = 1.0f;
    u32 BlendingMode = 3;
    u32 FaceCameraMode = 3;
    // (desaturation factor, alpha test sign, alpha test offset, 0): the
    // pixel stage keeps a pixel when alpha * sign + offset > 0.
    Vector PixelConstants;
    bool RandomRotationAtStart = false;
    bool ZBufferRead = true;
    // (m, m, m, 0): half the largest quad side at the largest node size.
    Vector BoundingRadius;

    // Everything above from `definition`. Colours go through the
    // process-wide linear-colour setting as they do everywhere else.
    static ParticleSystemParameters Derive(const ParticleSystem& definition);
};
