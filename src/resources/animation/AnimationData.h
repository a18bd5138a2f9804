#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Quaternion.h"
#include "core/names/NameString.h"

#include <cmath>

class AnimationFileCursor;
class FileReader;

// One animated node: its name, matched to a skeleton bone, and how many
// rotation, position and scale keys it owns in the key array.
struct AnimationTrack
{
    NameString name;
    u16 rotationCount = 0;
    u16 positionCount = 0;
    u16 scaleCount = 0;

    u32 KeyCount() const { return u32(rotationCount) + positionCount + scaleCount; }
};

// A key as stored: four quantised lanes (x, y, z, t), decoded against the
// range box of its channel only when sampled.
struct AnimationKey
{
    i16 x = 0;
    i16 y = 0;
    i16 z = 0;
    i16 t = 0;
};

// The decoded body of an animation file ("Animations/<name>.bin"): the tracks
// in file order and every key, track after track, each track's rotation keys
// first, then its position keys, then its scale keys, each run in time order.
// Readers walk the tracks and advance a key cursor by KeyCount per track.
//
// Key times are playback progress, 0 at the start and 1 at the end; the range
// boxes map the quantised lanes back to floats (x, y, z bound the values, t
// the key times of that channel).
//
// Filled once by the resource worker, then only read: no lock.
class AnimationData
{
public:
    // No tracks or keys, empty boxes (min above max) and zero trailers.
    AnimationData();
    ~AnimationData() { Clear(); }
    AnimationData(const AnimationData&) = delete;
    AnimationData& operator=(const AnimationData&) = delete;

    // Reads the body that follows the file header: the tracks, the keys, the
    // three range boxes and the trailer words (the second only for version
    // > 3). `bytesLeft` is what the file holds after the header; every count
    // and length is checked against it before anything is allocated, and a key
    // count that is not the sum of the tracks' counts is refused. On failure
    // the data is left empty and the reason is logged with `fileName`.
    bool Read(FileReader& reader, u32 bytesLeft, u32 version, const char* fileName);
    // The same for a body already in memory.
    bool ReadFromMemory(const u8* body, u32 size, u32 version, const char* fileName);
    // Drops the tracks and keys; the boxes and trailers keep their values
    // until the next Read.
    void Clear();

    u32 GetTrackCount() const { return static_cast<u32>(m_tracks.Size()); }
    const AnimationTrack& GetTrack(u32 index) const { return m_tracks[static_cast<i32>(index)]; }
    u32 GetKeyCount() const { return static_cast<u32>(m_keys.Size()); }
    const AnimationKey* GetKeys() const { return m_keys.Data; }
    const BoundingBox4& GetRotationBox() const { return m_rotationBox; }
    const BoundingBox4& GetPositionBox() const { return m_positionBox; }
    const BoundingBox4& GetScaleBox() const { return m_scaleBox; }
    u32 GetTrailer() const { return m_trailer; }
    // Changes whenever the tracks or keys are dropped or read again (a
    // reload): readers that keep anything derived from the keys compare it.
    u32 GetRevision() const { return m_revision; }
    // 0 for files of version 3 and below, which do not store it.
    u32 GetSecondTrailer() const { return m_secondTrailer; }

private:
    bool ReadBody(AnimationFileCursor& cursor, u32 version);

    DynarraySafe<AnimationTrack> m_tracks;
    Dynarray<AnimationKey> m_keys;
    BoundingBox4 m_rotationBox;
    BoundingBox4 m_positionBox;
    BoundingBox4 m_scaleBox;
    u32 m_trailer = 0;
    u32 m_secondTrailer = 0;
    u32 m_revision = 0;
};

// Files older than this end with one trailer word, the rest with two.
inline constexpr u32 kAnimationSecondTrailerVersion = 4;

// One quantised lane against its box bounds: -32768 gives `min`, 32767
// `max`, 0 the middle.
inline float DecodeAnimationLane(i16 lane, float min, float max)
{
    const float s = lane < 0 ? static_cast<float>(lane) / 32768.0f : static_cast<float>(lane) / 32767.0f;
    const float f = 0.5f * s + 0.5f;
    return (1.0f - f) * min + f * max;
}

// All four lanes of a key against its channel's box (t is the key time).
inline Vector DecodeAnimationKey(const AnimationKey& key, const BoundingBox4& box)
{
    return Vector(
        DecodeAnimationLane(key.x, box.min.x, box.max.x), DecodeAnimationLane(key.y, box.min.y, box.max.y),
        DecodeAnimationLane(key.z, box.min.z, box.max.z), DecodeAnimationLane(key.t, box.min.w, box.max.w));
}

// A rotation key as a unit quaternion: w is rebuilt from x, y and z (never
// negative).
inline Quaternion DecodeAnimationRotation(const AnimationKey& key, const BoundingBox4& box)
{
    const Vector v = DecodeAnimationKey(key, box);
    const float wSquared = 1.0f - v.x * v.x - v.y * v.y - v.z * v.z;
    return Quaternion(v.x, v.y, v.z, std::sqrt(wSquared > 0.0f ? wSquared : 0.0f));
}

// The stored-time code of progress `progress` in a channel: a key lies after
// the progress when its t lane is greater than the code. Progress outside the
// box's time range is clamped to codes beyond every stored key (-65536 before,
// 65534 after); so is a box whose time range is empty, and a NaN progress
// counts as after.
i32 AnimationTimeCode(float progress, const BoundingBox4& box);
