#include "audio/mixing/SpatialMix.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Shorter vectors count as no direction at all.
constexpr float kNoLength = 1e-6f;
constexpr float kQuarterTurn = 1.5707964f;

// `v` scaled to length 1, or zero when it has no direction.
Vector UnitOrZero(const Vector& v)
{
    const float length = std::sqrt(v.LengthSquared3());
    if (!(length > kNoLength))
        return Vector();
    return v.XYZ0() * (1.0f / length);
}

// Where across the listener `point` lies: -1 straight left, 1 straight
// right, 0 ahead, behind, above, below or at the listener.
float Lateral(const Vector& point, const Vector& listenerPosition, const Vector& right, const Vector& front)
{
    const Vector toPoint = point - listenerPosition;
    const float across = Vector::Dot3(toPoint, right);
    const float along = Vector::Dot3(toPoint, front);
    const float horizontal = std::sqrt(across * across + along * along);
    if (!(horizontal > kNoLength))
        return 0.0f;
    return std::clamp(across / horizontal, -1.0f, 1.0f);
}

float DopplerFactor(const SpatialListener& listener, const SpatialEmitter& emitter)
{
    const Vector toListener = UnitOrZero(listener.Position - emitter.Position);
    const float limit = kSpeedOfSound * 0.5f;
    const float listenerSpeed =
        std::clamp(emitter.DopplerScaler * Vector::Dot3(listener.Velocity, toListener), -limit, limit);
    const float emitterSpeed =
        std::clamp(emitter.DopplerScaler * Vector::Dot3(emitter.Velocity, toListener), -limit, limit);
    const float factor = (kSpeedOfSound - listenerSpeed) / (kSpeedOfSound - emitterSpeed);
    // NaN velocities (clamp keeps them) leave the pitch alone.
    return std::isfinite(factor) ? factor : 1.0f;
}
} // namespace

float SpatialCurveGain(const SpatialEmitter& emitter, float distance)
{
    const float scaler = emitter.CurveDistanceScaler;
    if (std::isnan(distance))
        return 0.0f;
    float scaled = 0.0f;
    if (distance > 0.0f)
        scaled = scaler > 0.0f && std::isfinite(scaler) ? distance / scaler
                                                        : std::numeric_limits<float>::infinity();

    float gain = 0.0f;
    const u32 count = std::min(emitter.CurvePointCount, 2u);
    if (count == 0)
        gain = scaled <= 1.0f ? 1.0f : 1.0f / scaled;
    else
    {
        const SpatialCurvePoint* points = emitter.Curve;
        const SpatialCurvePoint& last = points[count - 1];
        // The last point wins over the first: a curve whose zero range lies
        // inside its full range is silent from the zero range on.
        if (scaled >= last.Distance)
            gain = last.Value;
        else if (scaled <= points[0].Distance)
            gain = points[0].Value;
        else
        {
            // Two points with first < scaled < last: between them.
            const float span = last.Distance - points[0].Distance;
            const float t = (scaled - points[0].Distance) / span;
            gain = points[0].Value + (last.Value - points[0].Value) * t;
        }
    }
    return std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
}

bool CalculateSpatialMix(const SpatialListener& listener, const SpatialEmitter& emitter, u32 sourceChannels,
                         u32 outputChannels, bool doppler, SpatialMixResult& out)
{
    out = SpatialMixResult();
    if (doppler)
        out.DopplerFactor = DopplerFactor(listener, emitter);
    if (sourceChannels == 0 || outputChannels == 0 || sourceChannels > kMaxSpatialCoefficients ||
        sourceChannels * outputChannels > kMaxSpatialCoefficients)
        return false;

    const float gain =
        SpatialCurveGain(emitter, std::sqrt((emitter.Position - listener.Position).LengthSquared3()));
    const Vector listenerFront = UnitOrZero(listener.Front);
    const Vector listenerRight = UnitOrZero(Vector::Cross3(listener.Top, listener.Front));
    const Vector emitterFront = UnitOrZero(emitter.Front);
    const Vector emitterRight = UnitOrZero(Vector::Cross3(emitter.Top, emitter.Front));

    // Data of two channels on a stereo emitter is heard channel by channel;
    // any other data from the emitter's single (first) channel.
    const u32 emitterChannels = emitter.ChannelCount == 2 && sourceChannels == 2 ? 2u : 1u;
    float left[2] = {};
    float right[2] = {};
    for (u32 channel = 0; channel < emitterChannels; ++channel)
    {
        Vector place = emitter.Position;
        if (emitterChannels == 2)
        {
            const float azimuth = emitter.Azimuths[channel];
            place +=
                (emitterRight * std::sin(azimuth) + emitterFront * std::cos(azimuth)) * emitter.ChannelRadius;
        }
        const float lateral = Lateral(place, listener.Position, listenerRight, listenerFront);
        const float angle = (lateral + 1.0f) * 0.5f * kQuarterTurn;
        left[channel] = gain * std::cos(angle);
        right[channel] = gain * std::sin(angle);
    }

    for (u32 in = 0; in < sourceChannels; ++in)
    {
        const u32 channel = emitterChannels == 2 ? in : 0u;
        for (u32 output = 0; output < outputChannels; ++output)
        {
            float coefficient = 0.0f;
            if (outputChannels == 1)
                coefficient = gain; // the power of both sides
            else if (output == 0)
                coefficient = left[channel];
            else if (output == 1)
                coefficient = right[channel];
            coefficient *= 2.0f;
            out.Matrix[output * sourceChannels + in] =
                std::isfinite(coefficient) ? std::clamp(coefficient, 0.0f, 1.0f) : 0.0f;
        }
    }
    return true;
}
