/*
 * Turns an editable particle definition into the plain values a running system keeps. Derive reads
 * the definition once and returns the result by value, so later edits to the definition do not
 * reach it. Ranges become a minimum and a width, degrees become radians, and spans and frame
 * counts become reciprocals, which leaves the per-particle work mostly multiplying and adding.
 */
#include "effects/particles/ParticleSystemParameters.h"

#include "core/math/MathConstants.h"
#include "effects/particles/ParticleSystem.h"

#include <algorithm>
#include <limits>

namespace
{
// Lives never reach zero: the inverse life and the ceiling divide by them.
constexpr float kShortestLife = 0.0001f;

float Reciprocal(float span)
{
    // A zero span, such as a first node at time 0, gives infinity explicitly rather than through a
    // division by zero.
    return span != 0.0f ? 1.0f / span : std::numeric_limits<float>::infinity();
}

// The linear node colour, pulled towards its grey by `desaturation`.
Vector NodeColour(const HDRColor& colour, float desaturation)
{
    Vector linear;
    colour.ToLinearVector(linear);
    const float grey = 0.2126f * linear.x + 0.7152f * linear.y + 0.0722f * linear.z;
    // The three grey weights add up to 1, so a grey colour is unchanged by any factor. At 0 the
    // colour is kept, at 1 it is fully grey; alpha is never touched.
    const float keep = 1.0f - desaturation;
    return Vector(keep * linear.x + desaturation * grey, keep * linear.y + desaturation * grey,
                  keep * linear.z + desaturation * grey, linear.w);
}
} // namespace

ParticleSystemParameters ParticleSystemParameters::Derive(const ParticleSystem& d)
{
    ParticleSystemParameters p;
    p.EmitterSize = d.m_emitterSize;
    const Vector& v = d.m_initialVelocity;
    const Vector& var = d.m_initialVelocityVar;
    // A speed of 5 with variation 2 gives minimum 3 and range 4, so a random factor from 0 to 1
    // covers 3 to 7.
    p.VelocityMinimum = Vector(v.x - var.x, v.y - var.y, v.z - var.z, 0.0f);
    p.VelocityRange = Vector(2.0f * var.x, 2.0f * var.y, 2.0f * var.z, 0.0f);
    p.GlobalGravity = d.m_globalGravity;
    p.LocalGravity = d.m_localGravity;
    p.CircleAngles = Vector(d.m_circleVelocityYawRange * kDegToRad, d.m_circleVelocityPitchRange * kDegToRad,
                            d.m_circleVelocityVar, 0.0f);
    p.CircleSpeed = d.m_circleVelocityConst;
    p.CircleVelocity = d.m_circleVelocityEnabled;
    p.FakeTerrainCollision = d.m_fakeTerrainCollision;
    p.BounceStrength = d.m_bounceStrength;
    p.SortMode = d.m_sortMode;

    const float t1 = d.m_node1Time;
    const float t2 = d.m_node2Time;
    p.NodeTimes = Vector(0.0f, t1, t2, 1.0f);
    // Node times 0.25 and 0.75 give 4, 2 and 4.
    p.NodeTimeSpans = Vector(Reciprocal(t1), Reciprocal(t2 - t1), Reciprocal(1.0f - t2), 1.0f);
    const HDRColor* colours[4] = {&d.m_node0Color, &d.m_node1Color, &d.m_node2Color, &d.m_node3Color};
    for (u32 i = 0; i < 4; ++i)
        p.NodeColors[i] = NodeColour(*colours[i], d.m_desaturationFactor);
    p.NodeSizes = Vector(d.m_node0Size, d.m_node1Size, d.m_node2Size, d.m_node3Size);

    // A rotation speed of 90 with variation 30 becomes 60 to 120 degrees, stored in radians.
    p.AnchorAndRotation =
        Vector(d.m_anchor.x, d.m_anchor.y, (d.m_rotationSpeed - d.m_rotationSpeedVar) * kDegToRad,
               (d.m_rotationSpeed + d.m_rotationSpeedVar) * kDegToRad);
    const Vector& shape = d.m_shape;
    p.QuadExtents = Vector(shape.x - shape.z, shape.y - shape.w, shape.x + shape.z, shape.y + shape.w);
    p.FramesX = d.m_textureFramesX;
    p.FramesY = d.m_textureFramesY;
    p.FrameCount = p.FramesX * p.FramesY;
    const float framesX = static_cast<float>(p.FramesX);
    const float framesY = static_cast<float>(p.FramesY);
    // A sheet of 4 by 2 frames gives (0.25, 0.5, 8, 4).
    p.FrameSteps = Vector(Reciprocal(framesX), Reciprocal(framesY), framesX * framesY, framesX);

    p.LocalSpace = d.m_localSpace;
    p.Rotating = d.m_randomRotationAtStart || d.m_rotationSpeed != 0.0f || d.m_rotationSpeedVar != 0.0f;
    p.RandomFrame = d.m_animationMode == kParticleAnimationRandomFrame;
    p.NoSpawnRateReduction = d.m_noSpawnRateReduction;
    p.SpawnRate = d.m_spawnRate;
    // Life 2 with variation 0.5 gives base 1.5 and range 1. When the variation exceeds the life
    // only the base is clamped; the range keeps its full width.
    p.LifeBase = std::max(d.m_lifeTime - d.m_lifeTimeVariable, kShortestLife);
    p.LifeRange = 2.0f * d.m_lifeTimeVariable;
    p.VelocityDamping = d.m_velocityDamping;
    p.BlendingMode = d.m_blendingMode;
    p.FaceCameraMode = d.m_faceCameraMode;

    // These defaults make the test 0 * alpha + 1 > 0, which keeps every pixel. With reference 0.5,
    // mode 1 keeps alpha above 0.5 and mode 2 keeps alpha below it; alpha equal to the reference
    // fails in both.
    float sign = 0.0f;
    float offset = 1.0f;
    if (d.m_alphaTestMode == 1)
    {
        sign = 1.0f;
        offset = -d.m_alphaReferenceValue;
    }
    else if (d.m_alphaTestMode == 2)
    {
        sign = -1.0f;
        offset = d.m_alphaReferenceValue;
    }
    p.PixelConstants = Vector(d.m_desaturationFactor, sign, offset, 0.0f);
    p.RandomRotationAtStart = d.m_randomRotationAtStart;
    p.ZBufferRead = d.m_zBufferRead;

    const float largestSide = std::max(shape.x + shape.z, shape.y + shape.w);
    const float largestSize =
        std::max(std::max(d.m_node0Size, d.m_node1Size), std::max(d.m_node2Size, d.m_node3Size));
    // One radius serves the whole life, so it uses the largest node size, not the current one.
    const float radius = largestSide * largestSize * 0.5f;
    p.BoundingRadius = Vector(radius, radius, radius, 0.0f);
    return p;
}
