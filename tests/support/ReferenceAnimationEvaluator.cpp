/*
 * Computes bone and palette matrices for a set of playing clips at a given time, one scalar step
 * after another. ReferenceClip decodes the packed keys once; the sampling functions then turn a
 * playback and a time into progress, a fade weight and one value per channel. ReferenceEvaluator
 * joins these: playbacks are added first, then Evaluate weighs them per bone, blends their poses
 * and walks the hierarchy into m_model and m_palette. Each Evaluate works from the absolute time
 * passed in, so calls need not be in time order.
 */
#include "support/ReferenceAnimationEvaluator.h"

#include "resources/animation/AnimationData.h"
#include "scene/animation/MeshHierarchy.h"

#include <algorithm>
#include <cmath>

namespace testsupport
{
namespace
{
constexpr float kPi = 3.14159265358979f;

// The box's x, y and z span the channel's values and its w spans the key times, so one box decodes
// all four lanes.
ReferenceKey DecodeKey(const AnimationKey& key, const BoundingBox4& box, bool rotation)
{
    ReferenceKey decoded;
    decoded.x = ReferenceDecodeLane(key.x, box.min.x, box.max.x);
    decoded.y = ReferenceDecodeLane(key.y, box.min.y, box.max.y);
    decoded.z = ReferenceDecodeLane(key.z, box.min.z, box.max.z);
    decoded.time = ReferenceDecodeLane(key.t, box.min.w, box.max.w);
    decoded.storedTime = key.t;
    if (rotation)
    {
        // A rotation's w follows from unit length and is taken as non-negative. Rounding in the
        // lanes can push the sum of squares above 1; the clamp then gives w = 0 where the root
        // would give NaN.
        const float ww = 1.0f - decoded.x * decoded.x - decoded.y * decoded.y - decoded.z * decoded.z;
        decoded.w = std::sqrt(std::max(0.0f, ww));
    }
    return decoded;
}

ReferenceKeys DecodeRun(const AnimationKey* keys, u32 count, const BoundingBox4& box, bool rotation)
{
    ReferenceKeys run;
    // Sampling needs this range to put progress on the same scale as each key's storedTime.
    run.timeMin = box.min.w;
    run.timeMax = box.max.w;
    for (u32 i = 0; i < count; ++i)
        run.keys.push_back(DecodeKey(keys[i], box, rotation));
    return run;
}

Quaternion AsQuaternion(const ReferenceKey& key)
{
    return Quaternion(key.x, key.y, key.z, key.w);
}
Vector AsVector(const ReferenceKey& key)
{
    return Vector(key.x, key.y, key.z, 0.0f);
}

// Only the value lanes are blended. The result carries no key time, so it can't serve as a key to
// search by.
ReferenceKey Interpolate(const ReferenceKey& from, const ReferenceKey& to, ReferenceChannel channel, float s)
{
    ReferenceKey out;
    if (channel == ReferenceChannel::Rotation)
    {
        const Quaternion q = ReferenceSlerp(AsQuaternion(from), AsQuaternion(to), s);
        out.x = q.x;
        out.y = q.y;
        out.z = q.z;
        out.w = q.w;
        return out;
    }
    out.x = from.x + (to.x - from.x) * s;
    out.y = from.y + (to.y - from.y) * s;
    out.z = from.z + (to.z - from.z) * s;
    return out;
}

Vector Lerp(const Vector& from, const Vector& to, float s)
{
    return from + (to - from) * s;
}
} // namespace

ReferenceClip::ReferenceClip(const AnimationData& data)
{
    // One key array serves all tracks, each track's rotations, positions and scales following one
    // another. The pointer must advance by every count, even for channels nobody samples: with
    // counts 3, 2 and 1, the next track starts at key 6.
    const AnimationKey* keys = data.GetKeys();
    for (u32 i = 0; i < data.GetTrackCount(); ++i)
    {
        const AnimationTrack& source = data.GetTrack(i);
        ReferenceTrack track;
        track.name = source.name;
        track.rotations = DecodeRun(keys, source.rotationCount, data.GetRotationBox(), true);
        keys += source.rotationCount;
        track.positions = DecodeRun(keys, source.positionCount, data.GetPositionBox(), false);
        keys += source.positionCount;
        track.scales = DecodeRun(keys, source.scaleCount, data.GetScaleBox(), false);
        keys += source.scaleCount;
        m_tracks.push_back(track);
    }
}

// Returns the first track of that name, or null if there is none. The pointer leads into m_tracks,
// so it must not outlive the clip.
const ReferenceTrack* ReferenceClip::FindTrack(const NameString& name) const
{
    for (const ReferenceTrack& track : m_tracks)
    {
        if (track.name == name)
            return &track;
    }
    return nullptr;
}

float ReferenceDecodeLane(i16 lane, float min, float max)
{
    // Each sign has its own divisor so that both ends of the i16 range land exactly on the box:
    // -32768 gives min, 32767 gives max, and 0 the midpoint.
    const float s = lane < 0 ? static_cast<float>(lane) / 32768.0f : static_cast<float>(lane) / 32767.0f;
    const float f = 0.5f * s + 0.5f;
    return (1.0f - f) * min + f * max;
}

Quaternion ReferenceSlerp(const Quaternion& from, const Quaternion& to, float t)
{
    float cosine = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    Quaternion target = to;
    // A quaternion and its negation are the same rotation, so flipping the target on a negative
    // cosine takes the shorter arc.
    if (cosine < 0.0f)
    {
        cosine = -cosine;
        target = Quaternion(-to.x, -to.y, -to.z, -to.w);
    }
    float a = 1.0f - t;
    float b = t;
    // Near-equal rotations keep the linear weights, since sin(angle) would be close to zero as a
    // divisor. The result is not renormalised.
    if (cosine < 0.999f)
    {
        const float angle = std::acos(cosine);
        a = std::sin((1.0f - t) * angle) / std::sin(angle);
        b = std::sin(t * angle) / std::sin(angle);
    }
    return Quaternion(a * from.x + b * target.x, a * from.y + b * target.y, a * from.z + b * target.z,
                      a * from.w + b * target.w);
}

// Inverse of the lane decoding, for comparing progress with storedTime. It returns i32 because
// progress outside the range must sort before or after every i16 key: with a range of 0 to 0.5,
// progress 0.25 gives 0 and 0.75 gives 65534. An empty range has no scale, so progress goes
// straight to one of the extremes.
i32 ReferenceTimeCode(float progress, float timeMin, float timeMax)
{
    float f = 0.0f;
    if (timeMax > timeMin)
        f = 2.0f * (progress - timeMin) / (timeMax - timeMin) - 1.0f;
    else
        f = progress < timeMin ? -2.0f : 2.0f;
    f = std::clamp(f, -2.0f, 2.0f);
    return static_cast<i32>(f > 0.0f ? f * 32767.0f : f * 32768.0f);
}

// Keys must be in ascending storedTime, as the search stops at the first later key. Without a
// loop, progress outside the keys holds the nearest end key.
ReferenceKey SampleReferenceChannel(const ReferenceKeys& channelKeys, ReferenceChannel channel,
                                    float progress, bool loop)
{
    const std::vector<ReferenceKey>& keys = channelKeys.keys;
    const size_t n = keys.size();
    if (n == 0)
    {
        // A channel without keys yields its neutral value: no rotation, zero position or unit
        // scale.
        ReferenceKey none;
        if (channel == ReferenceChannel::Rotation)
            none.w = 1.0f;
        if (channel == ReferenceChannel::Scale)
            none.x = none.y = none.z = 1.0f;
        return none;
    }
    if (n == 1)
        return keys[0];
    const i32 code = ReferenceTimeCode(progress, channelKeys.timeMin, channelKeys.timeMax);
    // Ends as the index of the first key later than progress: 0 means before all keys, n means at
    // or past the last.
    size_t after = 0;
    while (after < n && keys[after].storedTime <= code)
        ++after;
    if (after > 0 && after < n)
    {
        const ReferenceKey& from = keys[after - 1];
        const ReferenceKey& to = keys[after];
        return Interpolate(from, to, channel, (progress - from.time) / (to.time - from.time));
    }
    if (!loop)
        return after == 0 ? keys.front() : keys.back();
    // Across the loop seam: from the last key to the first, one progress
    // unit later.
    const ReferenceKey& last = keys.back();
    const ReferenceKey& first = keys.front();
    // With the last key at 0.9 and the first at 0.1, the gap is 0.2. Progress 0.95 is 0.05 into it
    // (share 0.25); progress 0.05 has already wrapped and is 0.15 into it (share 0.75).
    const float span = 1.0f - last.time + first.time;
    const float into = after == 0 ? progress + 1.0f - last.time : progress - last.time;
    return Interpolate(last, first, channel, into / span);
}

double ReferencePosition(const ReferencePlayback& playback, double seconds)
{
    const double length = playback.length;
    double played = length - playback.trimmedTime;
    // A trim that leaves nothing to play is ignored.
    if (played <= 0.0)
        played = length;
    // The entry point is measured in playing direction, so backwards playback counts it from the
    // clip's end.
    const double entry = length * playback.startProgress + playback.startTimeOffset;
    const double start = playback.backwards ? std::max(length - entry, 0.0) : std::min(entry, length);
    const double moved = seconds * playback.speed;
    const double t = playback.backwards ? start - moved : start + moved;
    if (playback.loop)
    {
        // fmod keeps the sign of t, so backwards playback needs the correction: with 1.5 seconds
        // played per loop, t = -0.25 becomes 1.25.
        const double wrapped = std::fmod(t, played);
        return wrapped < 0.0 ? wrapped + played : wrapped;
    }
    return std::clamp(t, 0.0, played);
}

// Divides by the full length, not the trimmed one, because key times refer to the whole clip: 2
// seconds trimmed by 0.5 ends at progress 0.75.
float ReferenceProgress(const ReferencePlayback& playback, double seconds)
{
    return static_cast<float>(ReferencePosition(playback, seconds) / playback.length);
}

float ReferenceFadeWeight(const ReferencePlayback& playback, double seconds)
{
    if (playback.attackTime <= 0.0f)
        return 1.0f;
    const double d = std::max(seconds, 0.0) / playback.attackTime;
    if (d >= 1.0)
        return 1.0f;
    // A sine ease from 0 to 1 that is flat at both ends: a quarter of the way through the attack
    // the weight is about 0.15, halfway it is 0.5.
    return static_cast<float>((std::sin((d - 0.5) * kPi) + 1.0) / 2.0);
}

// Vectors are rows here, so in a * b the transform a applies first.
Matrix ReferenceMultiply(const Matrix& a, const Matrix& b)
{
    Matrix out = Matrix::ZERO;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[row][k] * b[k][column];
            out[row][column] = sum;
        }
    }
    return out;
}

// Rows 0 to 2 are the rotated axes, each times its scale, and row 3 is the position: a point is
// scaled, then rotated, then moved.
Matrix ReferencePoseMatrix(const Quaternion& q, const Vector& position, const Vector& scale)
{
    Matrix m;
    m[0] = Vector(1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.z * q.w),
                  2.0f * (q.x * q.z - q.y * q.w), 0.0f) *
           scale.x;
    m[1] = Vector(2.0f * (q.x * q.y - q.z * q.w), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
                  2.0f * (q.y * q.z + q.x * q.w), 0.0f) *
           scale.y;
    m[2] = Vector(2.0f * (q.x * q.z + q.y * q.w), 2.0f * (q.y * q.z - q.x * q.w),
                  1.0f - 2.0f * (q.x * q.x + q.y * q.y), 0.0f) *
           scale.z;
    m[3] = Vector(position.x, position.y, position.z, 1.0f);
    return m;
}

ReferenceEvaluator::ReferenceEvaluator(const MeshHierarchy& hierarchy, float rootTranslationScale,
                                       float hierarchyTranslationScale)
    : m_hierarchy(hierarchy), m_rootTranslationScale(rootTranslationScale),
      m_hierarchyTranslationScale(hierarchyTranslationScale)
{
    for (u32 bone = 0; bone < hierarchy.GetBoneCount(); ++bone)
        m_chains.push_back(NodeChain(static_cast<i32>(bone)));
    m_model.assign(hierarchy.GetBoneCount(), Matrix::ONE);
    // Each entry takes 12 floats and starts as identity. Entries that no bone writes stay that
    // way.
    for (u32 entry = 0; entry < hierarchy.GetPaletteCount(); ++entry)
    {
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 4; ++column)
                m_palette.push_back(row == column ? 1.0f : 0.0f);
        }
    }
}

void ReferenceEvaluator::Add(const ReferencePlayback& playback)
{
    m_playbacks.push_back(playback);
}

// Lists tree nodes from the deepest one covering the bone up to its root; on equal depth the lower
// index wins. A bone outside every node gets an empty chain and so keeps its bind pose.
std::vector<i32> ReferenceEvaluator::NodeChain(i32 bone) const
{
    // The deepest node whose bones include this one, then its ancestors.
    i32 deepest = -1;
    i32 deepestDepth = -1;
    for (u32 node = 0; node < m_hierarchy.GetTreeNodeCount(); ++node)
    {
        const AnimationTreeNode& tree = m_hierarchy.GetTreeNode(static_cast<i32>(node));
        if (bone < tree.firstBone || bone >= tree.firstBone + tree.boneCount)
            continue;
        i32 depth = 0;
        for (i32 up = tree.parent; up >= 0; up = m_hierarchy.GetTreeNode(up).parent)
            ++depth;
        if (depth > deepestDepth)
        {
            deepest = static_cast<i32>(node);
            deepestDepth = depth;
        }
    }
    std::vector<i32> chain;
    for (i32 node = deepest; node >= 0; node = m_hierarchy.GetTreeNode(node).parent)
        chain.push_back(node);
    return chain;
}

void ReferenceEvaluator::Evaluate(double seconds)
{
    const size_t count = m_playbacks.size();
    std::vector<float> progress(count);
    std::vector<float> raw(count);
    for (size_t i = 0; i < count; ++i)
    {
        progress[i] = ReferenceProgress(m_playbacks[i], seconds);
        raw[i] = ReferenceFadeWeight(m_playbacks[i], seconds) * m_playbacks[i].weightMultiplier;
    }

    // A parent must have a lower index than its children, because its m_model entry is read while
    // it is computed in this same pass.
    for (u32 b = 0; b < m_hierarchy.GetBoneCount(); ++b)
    {
        const i32 bone = static_cast<i32>(b);
        const MeshBone& record = m_hierarchy.GetBone(bone);
        const std::vector<i32>& chain = m_chains[b];

        // Weights: the deepest node takes its share first, each ancestor
        // what its descendants left.
        std::vector<float> weight(count, 0.0f);
        float remaining = 1.0f;
        for (const i32 node : chain)
        {
            float sum = 0.0f;
            for (size_t i = 0; i < count; ++i)
            {
                if (m_playbacks[i].treeNode != node || raw[i] <= 0.0f)
                    continue;
                weight[i] = raw[i] * remaining;
                sum += raw[i];
            }
            // If a child node's playbacks sum to 0.75, its parent node shares the remaining 0.25.
            // A sum of 1 or more leaves ancestors nothing.
            remaining *= std::max(0.0f, 1.0f - sum);
        }

        Matrix local = m_hierarchy.GetBindMatrix(bone);
        // Driving bones ignore the clips and keep their bind matrix, but still follow their parent
        // and fill their palette entry.
        if ((record.flags & MeshBone::kFlagDriving) == 0)
        {
            // Blend in attachment order, the root node's animations first.
            Quaternion rotation;
            Vector position;
            Vector scale;
            // Sums only the weights of playbacks that have a track for this bone, so the blend is
            // relative to those: a lone pose applies in full whatever its weight.
            float total = 0.0f;
            for (auto node = chain.rbegin(); node != chain.rend(); ++node)
            {
                for (size_t i = 0; i < count; ++i)
                {
                    const ReferencePlayback& playback = m_playbacks[i];
                    if (playback.treeNode != *node || weight[i] <= 0.0f || playback.clip == nullptr)
                        continue;
                    const ReferenceTrack* track = playback.clip->FindTrack(record.name);
                    if (track == nullptr)
                        continue;
                    const ReferenceKey r = SampleReferenceChannel(
                        track->rotations, ReferenceChannel::Rotation, progress[i], playback.loop);
                    const ReferenceKey p = SampleReferenceChannel(
                        track->positions, ReferenceChannel::Position, progress[i], playback.loop);
                    const ReferenceKey s = SampleReferenceChannel(track->scales, ReferenceChannel::Scale,
                                                                  progress[i], playback.loop);
                    const float translationScale = record.parent == MeshBone::kNoParent
                                                       ? m_rootTranslationScale
                                                       : m_hierarchyTranslationScale;
                    const Quaternion poseRotation = AsQuaternion(r);
                    const Vector posePosition = AsVector(p) * translationScale;
                    const Vector poseScale = AsVector(s);
                    if (total == 0.0f)
                    {
                        rotation = poseRotation;
                        position = posePosition;
                        scale = poseScale;
                        total = weight[i];
                        continue;
                    }
                    total += weight[i];
                    // A running average: three equal weights give shares 1, 1/2 and 1/3. Chained
                    // slerps depend on their order, so the loops' order is part of the result.
                    const float share = weight[i] / total;
                    rotation = ReferenceSlerp(rotation, poseRotation, share);
                    position = Lerp(position, posePosition, share);
                    scale = Lerp(scale, poseScale, share);
                }
            }
            // The pose applies within the bind frame, so it is an offset from the bind matrix and
            // not a replacement.
            if (total > 0.0f)
                local = ReferenceMultiply(ReferencePoseMatrix(rotation, position, scale), local);
        }

        const Matrix& parent = record.parent == MeshBone::kNoParent ? Matrix::ONE : m_model[record.parent];
        m_model[b] = ReferenceMultiply(local, parent);

        if (record.paletteIndex < 0 || static_cast<u32>(record.paletteIndex) >= m_hierarchy.GetPaletteCount())
            continue;
        const Matrix skin = ReferenceMultiply(m_hierarchy.GetPaletteMatrix(record.paletteIndex), m_model[b]);
        float* out = &m_palette[static_cast<size_t>(record.paletteIndex) * 12];
        for (int row = 0; row < 3; ++row)
        {
            // Transposed, so that the position in skin's row 3 ends up as the fourth float of each
            // output row. The dropped column is the constant 0, 0, 0, 1 of an affine matrix.
            for (int column = 0; column < 4; ++column)
                out[row * 4 + column] = skin[column][row];
        }
    }
}
} // namespace testsupport
