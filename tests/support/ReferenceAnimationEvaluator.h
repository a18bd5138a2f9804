#pragma once
#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <vector>

class AnimationData;
class MeshHierarchy;

// A deliberately plain evaluation of keyframe animations on a skeleton, kept
// beside the tests and benches to check the runtime against: every key is
// decoded to floats up front, every sample searches its channel from the
// first key (placing the progress among the keys by their stored times, as
// the file format defines), the playback position is computed in closed
// form from the time played, and each bone gathers its blend from the tree
// nodes that contain it. It shares nothing with the runtime but the math
// types and the skeleton and key records it reads, and it makes no attempt
// to be fast.
//
// What it covers: looping and one-shot playback, forwards and backwards,
// with a trimmed loop end; the sine fade-in of a start; weight multipliers;
// blends per tree node with deeper nodes on top; translation scales by
// parentage; the driving bone held at its bind pose; the skinning palette.
// Not covered: procedural animations, root motion, targeting modes,
// finishing and fading out.
namespace testsupport
{
// One decoded key: its time (playback progress) and value lanes, and the
// time as stored, which decides where a progress falls among the keys.
// Rotations carry their rebuilt w; positions and scales leave w at 0.
struct ReferenceKey
{
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    i16 storedTime = 0;
};

// One channel of a track: its keys in time order and the time range of the
// channel's box.
struct ReferenceKeys
{
    std::vector<ReferenceKey> keys;
    float timeMin = 0.0f;
    float timeMax = 1.0f;
};

struct ReferenceTrack
{
    NameString name;
    ReferenceKeys rotations;
    ReferenceKeys positions;
    ReferenceKeys scales;
};

// Every track of an animation, every key decoded against its channel's box.
class ReferenceClip
{
public:
    explicit ReferenceClip(const AnimationData& data);

    // The first track named `name`, null when none.
    const ReferenceTrack* FindTrack(const NameString& name) const;
    const std::vector<ReferenceTrack>& GetTracks() const { return m_tracks; }

private:
    std::vector<ReferenceTrack> m_tracks;
};

// A quantised lane against its box bounds (-32768 the minimum, 32767 the
// maximum).
float ReferenceDecodeLane(i16 lane, float min, float max);
// The stored-time code of `progress` in a channel whose box spans `timeMin`
// to `timeMax`: a key lies after the progress when its stored time is above
// it. Progress beyond the box codes beyond every key.
i32 ReferenceTimeCode(float progress, float timeMin, float timeMax);

enum class ReferenceChannel
{
    Rotation,
    Position,
    Scale,
};

// A channel's value at `progress`: identity, zero or one without keys, the
// key itself with one; otherwise the pair around the progress, interpolated
// by the decoded times (rotations along the shorter arc). The pair is found
// from the first key on by stored time against the progress's time code, so
// a progress within one code step before a key already counts as past it.
// Before the first or after the last key a looping channel interpolates
// across the loop seam; a one-shot one holds that key.
ReferenceKey SampleReferenceChannel(const ReferenceKeys& channelKeys, ReferenceChannel channel,
                                    float progress, bool loop);

// Spherical interpolation along the shorter arc, linear weights when the
// inputs are within a cosine of 0.999, not renormalised.
Quaternion ReferenceSlerp(const Quaternion& from, const Quaternion& to, float t);

// One animation as the reference plays it.
struct ReferencePlayback
{
    const ReferenceClip* clip = nullptr;
    i32 treeNode = 0;
    // Seconds; the played length of a loop is length - trimmedTime.
    float length = 1.0f;
    float trimmedTime = 0.0f;
    // Start position: length x startProgress + startTimeOffset seconds.
    float startProgress = 0.0f;
    float startTimeOffset = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    bool backwards = false;
    // Seconds of the sine-shaped fade-in from 0 to 1 at the start.
    float attackTime = 0.0f;
    float weightMultiplier = 1.0f;
};

// The playback position (seconds) after `seconds` of play.
double ReferencePosition(const ReferencePlayback& playback, double seconds);
// Position over length.
float ReferenceProgress(const ReferencePlayback& playback, double seconds);
// The fade value (without the weight multiplier) after `seconds`.
float ReferenceFadeWeight(const ReferencePlayback& playback, double seconds);

// Row-vector helpers of the reference, written from their formulas: a x b
// (a acts first); the rotation, position and scale matrix.
Matrix ReferenceMultiply(const Matrix& a, const Matrix& b);
Matrix ReferencePoseMatrix(const Quaternion& rotation, const Vector& position, const Vector& scale);

// Plays animations on one skeleton, all started together at time 0, and
// evaluates the model-space bone matrices and the skinning palette.
class ReferenceEvaluator
{
public:
    // Positions of bones without parent are scaled by `rootTranslationScale`,
    // every other bone's by `hierarchyTranslationScale`.
    ReferenceEvaluator(const MeshHierarchy& hierarchy, float rootTranslationScale,
                       float hierarchyTranslationScale);

    // Attached in call order (the order of the blend within a node).
    void Add(const ReferencePlayback& playback);

    // The skeleton after `seconds` of play.
    void Evaluate(double seconds);

    const Matrix& GetModelMatrix(i32 bone) const { return m_model[static_cast<size_t>(bone)]; }
    // Per palette entry the first three rows of the transposed skinning
    // matrix, 12 floats.
    const std::vector<float>& GetPalette() const { return m_palette; }

private:
    // The tree nodes containing `bone`, deepest first.
    std::vector<i32> NodeChain(i32 bone) const;

    const MeshHierarchy& m_hierarchy;
    float m_rootTranslationScale;
    float m_hierarchyTranslationScale;
    std::vector<ReferencePlayback> m_playbacks;
    std::vector<std::vector<i32>> m_chains;
    std::vector<Matrix> m_model;
    std::vector<float> m_palette;
};
} // namespace testsupport
