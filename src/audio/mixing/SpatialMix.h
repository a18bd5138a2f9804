#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// Where a sound is heard from: the gains from each channel of a sound's data
// to each output channel, and its Doppler shift, computed from the listener
// and the emitter alone. Pure functions with no state: any thread.
//
// Space is left-handed (x right, y up, z forward): the right of a listener or
// an emitter is top x front. Distances are in metres, velocities in metres
// per second.

// The speed of sound the Doppler shift is computed with, in metres per second.
inline constexpr float kSpeedOfSound = 343.5f;
// Azimuths (radians, from the emitter's front towards its right) of the two
// channels of a stereo emitter; a mono emitter's one channel sits at 0.
inline constexpr float kStereoEmitterAzimuths[2] = {1.5707964f, 4.712389f};
// Most source x output coefficients one calculation fills.
inline constexpr u32 kMaxSpatialCoefficients = 64;

struct SpatialListener
{
    Vector Front{0.0f, 0.0f, 1.0f, 0.0f};
    Vector Top{0.0f, 1.0f, 0.0f, 0.0f};
    Vector Position;
    Vector Velocity;
};

// One point of a volume curve: the gain at a distance (in units of the
// curve's distance scaler).
struct SpatialCurvePoint
{
    float Distance = 0.0f;
    float Value = 0.0f;
};

struct SpatialEmitter
{
    Vector Front{0.0f, 0.0f, 1.0f, 0.0f};
    Vector Top{0.0f, 1.0f, 0.0f, 0.0f};
    Vector Position;
    Vector Velocity;
    // 1 or 2. The channels of a stereo emitter stand ChannelRadius from
    // Position at their azimuths, in the emitter's plane across its top.
    u32 ChannelCount = 1;
    float ChannelRadius = 0.0f;
    float Azimuths[2] = {0.0f, 0.0f};
    // The gain against distance / CurveDistanceScaler. Without points: full
    // up to 1, then the inverse of the distance (full up to the scaler in
    // metres, half at twice it). With points (ascending in distance): the
    // first point's value up to its distance, straight lines between points,
    // the last point's value from the last distance on; so the two points
    // (full range, 1) and (zero range, 0) with a scaler of 1 are full up to
    // the full range, fade linearly and are silent from the zero range on.
    SpatialCurvePoint Curve[2];
    u32 CurvePointCount = 0;
    float CurveDistanceScaler = 1.0f;
    // Multiplies both velocities along the line between emitter and listener
    // for the Doppler shift; 0 leaves the pitch alone.
    float DopplerScaler = 0.0f;
};

struct SpatialMixResult
{
    // matrix[out * sourceChannels + in]: the gain from data channel `in` to
    // output channel `out`, each in 0..1.
    float Matrix[kMaxSpatialCoefficients] = {};
    // The frequency ratio the movement adds: 1 at rest, above 1 while the
    // two approach, below while they part.
    float DopplerFactor = 1.0f;
};

// The volume curve's gain at `distance` metres from the emitter, 0..1.
float SpatialCurveGain(const SpatialEmitter& emitter, float distance);

// Fills `out` for data of `sourceChannels` channels heard through
// `outputChannels` output channels (the first two are left and right, any
// further ones stay silent; a single output hears the curve's gain).
//
// Every data channel is heard from its emitter channel (data of two channels
// on a stereo emitter, channel by channel; any other count from the one
// channel of a mono emitter), at the volume curve's gain for the emitter's
// distance, panned between left and right with a constant-power law by its
// direction across the listener: the gains are cos and sin of an angle that
// runs from 0 (all left) through a quarter turn (all right), so a sound
// straight ahead or behind gets 0.707 of the gain on each side and the
// power heard stays the gain squared wherever it stands. Every coefficient
// is then doubled and held to 1, so that a sound in front of the listener and
// inside its full range plays at full volume on both sides.
//
// With `doppler` the Doppler factor is (c - s * vl) / (c - s * ve), c the
// speed of sound, s the emitter's Doppler scaler and vl, ve the listener's
// and the emitter's velocities along the line from the emitter to the
// listener, each held within half the speed of sound (a source at that
// speed would otherwise silence or invert the pitch); otherwise, or when the
// two stand at one place, 1.
//
// False, with a silent matrix, when the channel counts are 0 or their
// product exceeds kMaxSpatialCoefficients; the Doppler factor is computed
// either way.
bool CalculateSpatialMix(const SpatialListener& listener, const SpatialEmitter& emitter, u32 sourceChannels,
                         u32 outputChannels, bool doppler, SpatialMixResult& out);
