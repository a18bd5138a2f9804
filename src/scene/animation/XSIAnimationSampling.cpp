#include "resources/animation/AnimationData.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/TargetingPoseTable.h"
#include "scene/animation/XSIAnimation.h"

#include <cmath>

namespace
{
// One channel (rotation, position or scale) of one track: its keys in time
// order, their range box and the time code of the progress being sampled.
struct Channel
{
    const AnimationKey* keys = nullptr;
    u32 count = 0;
    const BoundingBox4* box = nullptr;
    i32 code = 0;
};

float KeyTime(const AnimationKey& key, const BoundingBox4& box)
{
    return DecodeAnimationLane(key.t, box.min.w, box.max.w);
}

float Ratio(float numerator, float denominator)
{
    // Two keys of one quantised time cannot bracket a progress, but a seam
    // whose keys lie at 1 and 0 can meet a progress of exactly 0.
    const float s = numerator / denominator;
    return std::isfinite(s) ? s : 0.0f;
}

// The first key after the progress (the search resumes at `cursor` unless
// the progress lies before the key ahead of it, as after a jump back), `count`
// when none; updates the cursor. `count` is at least 2.
u32 FindNextKey(const Channel& channel, u16& cursor)
{
    const AnimationKey* keys = channel.keys;
    const u32 n = channel.count;
    u32 next = cursor;
    if (next >= n || (next > 0 && keys[next - 1].t > channel.code))
        next = 0;
    while (next < n && keys[next].t <= channel.code)
        ++next;
    cursor = static_cast<u16>(next < n ? next : n - 1);
    return next;
}

Quaternion AsQuaternion(const Vector& v)
{
    return Quaternion(v.x, v.y, v.z, v.w);
}

// Fills `span` for the search result `next` of a channel of at least one key:
// which keys to blend, decoded, and where the progress starts between them.
// The seam runs from the last key to the first, the time running on past 1
// into the next loop.
void MakeSpan(XSIKeySpan& span, const Channel& channel, u32 next, bool looping, bool rotation)
{
    const AnimationKey* keys = channel.keys;
    const u32 n = channel.count;
    const BoundingBox4& box = *channel.box;
    span.Next = next;
    span.Looping = looping;
    u32 from = 0;
    u32 to = 0;
    if (n == 1)
    {
        span.Mode = XSIKeySpan::kHold;
    }
    else if (next > 0 && next < n)
    {
        from = next - 1;
        to = next;
        span.Mode = XSIKeySpan::kBetween;
    }
    else if (!looping)
    {
        from = next == 0 ? 0 : n - 1;
        span.Mode = XSIKeySpan::kHold;
    }
    else
    {
        from = n - 1;
        span.Mode = next == 0 ? XSIKeySpan::kSeamBefore : XSIKeySpan::kBetween;
    }

    if (rotation)
        span.From = DecodeAnimationRotation(keys[from], box);
    else
        span.From = AsQuaternion(DecodeAnimationKey(keys[from], box));
    if (span.Mode == XSIKeySpan::kHold)
        return;
    span.Start = KeyTime(keys[from], box);
    span.Length = from < to ? KeyTime(keys[to], box) - span.Start : 1.0f - span.Start + KeyTime(keys[0], box);
    if (!rotation)
    {
        const Vector first(span.From.x, span.From.y, span.From.z, span.From.w);
        const Vector step = DecodeAnimationKey(keys[to], box) - first;
        span.To = AsQuaternion(step);
        return;
    }
    // The slerp's set-up (Quaternion::Slerp): the shorter arc, and its angle
    // unless the keys are close enough for linear weights.
    Quaternion target = DecodeAnimationRotation(keys[to], box);
    float cosine = Quaternion::Dot(span.From, target);
    if (cosine < 0.0f)
    {
        cosine = -cosine;
        target = Quaternion(-target.x, -target.y, -target.z, -target.w);
    }
    span.To = target;
    span.Angle = 0.0f;
    span.InverseSine = 0.0f;
    if (cosine < 0.999f)
    {
        span.Angle = std::acos(cosine);
        span.InverseSine = 1.0f / std::sin(span.Angle);
    }
}

// The span for the channel's current progress, made again only when the
// search lands elsewhere than last time (or the looping state changed).
const XSIKeySpan& CurrentSpan(XSIKeySpan& span, const Channel& channel, u16& cursor, bool looping,
                              bool rotation)
{
    const u32 next = channel.count == 1 ? 0 : FindNextKey(channel, cursor);
    if (span.Next != next || span.Looping != looping)
        MakeSpan(span, channel, next, looping, rotation);
    return span;
}

float SpanRatio(const XSIKeySpan& span, float progress)
{
    const float elapsed = span.Mode == XSIKeySpan::kSeamBefore ? progress + 1.0f - span.Start
                                                                : progress - span.Start;
    return Ratio(elapsed, span.Length);
}

Quaternion SampleRotation(const Channel& channel, XSIKeySpan& cache, u16& cursor, float progress, bool looping)
{
    if (channel.count == 0)
        return Quaternion();
    const XSIKeySpan& span = CurrentSpan(cache, channel, cursor, looping, true);
    if (span.Mode == XSIKeySpan::kHold)
        return span.From;
    // Quaternion::Slerp's weights, with the angle and its sine kept.
    const float t = SpanRatio(span, progress);
    float w0 = 1.0f - t;
    float w1 = t;
    if (span.Angle != 0.0f)
    {
        w0 = std::sin((1.0f - t) * span.Angle) * span.InverseSine;
        w1 = std::sin(t * span.Angle) * span.InverseSine;
    }
    const Quaternion& q0 = span.From;
    const Quaternion& q1 = span.To;
    return Quaternion(w0 * q0.x + w1 * q1.x, w0 * q0.y + w1 * q1.y, w0 * q0.z + w1 * q1.z,
                      w0 * q0.w + w1 * q1.w);
}

// Position or scale: x, y, z interpolated linearly; w is 0.
Vector SampleVector(const Channel& channel, XSIKeySpan& cache, u16& cursor, float progress, bool looping,
                    const Vector& none)
{
    if (channel.count == 0)
        return none;
    const XSIKeySpan& span = CurrentSpan(cache, channel, cursor, looping, false);
    Vector value(span.From.x, span.From.y, span.From.z, span.From.w);
    if (span.Mode != XSIKeySpan::kHold)
        value += Vector(span.To.x, span.To.y, span.To.z, span.To.w) * SpanRatio(span, progress);
    return Vector(value.x, value.y, value.z, 0.0f);
}
} // namespace

void XSIAnimation::SamplePoses(const MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy)
{
    const AnimationData* data = GetData();
    AnimationBonePose* poses = GetMutablePoses();
    if (data == nullptr || poses == nullptr)
        return;
    const float progress = GetProgress();
    const bool looping = (GetParams().Flags & ANIMFLAG_LOOP) != 0;
    const i32 rotationCode = AnimationTimeCode(progress, data->GetRotationBox());
    const i32 positionCode = AnimationTimeCode(progress, data->GetPositionBox());
    const i32 scaleCode = AnimationTimeCode(progress, data->GetScaleBox());
    const u8* boneList = GetBoneList();
    const u32 boneCount = hierarchy.GetBoneCount();
    const u32 poseCount = GetPoseCount();

    for (u32 pose = 0; pose < poseCount; ++pose)
    {
        const u32 bone = boneList[pose];
        if (bone >= boneCount)
            continue;
        const XSITrackBinding& binding = m_bindings[static_cast<i32>(pose)];
        const AnimationTrack& track = data->GetTrack(binding.Track);
        const AnimationKey* keys = data->GetKeys() + binding.FirstKey;
        u16* cursors = m_keyCursors.Data + 3 * pose;
        XSIKeySpan* spans = m_keySpans.Data + 3 * pose;

        const Channel rotation{keys, track.rotationCount, &data->GetRotationBox(), rotationCode};
        keys += track.rotationCount;
        const Channel position{keys, track.positionCount, &data->GetPositionBox(), positionCode};
        keys += track.positionCount;
        const Channel scale{keys, track.scaleCount, &data->GetScaleBox(), scaleCode};

        AnimationBonePose& out = poses[pose];
        out.rotation = SampleRotation(rotation, spans[0], cursors[0], progress, looping);
        const float translationScale = hierarchy.GetBone(static_cast<i32>(bone)).parent == MeshBone::kNoParent
                                           ? workspace.RootTranslationScale
                                           : workspace.HierarchyTranslationScale;
        out.position =
            SampleVector(position, spans[1], cursors[1], progress, looping, Vector(0.0f, 0.0f, 0.0f, 0.0f)) *
            translationScale;
        out.scale = SampleVector(scale, spans[2], cursors[2], progress, looping, Vector(1.0f, 1.0f, 1.0f, 0.0f));
    }
}

void XSIAnimation::ApplyTargetingMode(MeshEvaluationWorkspace& workspace, const TargetingMode& mode)
{
    const MeshHierarchy* hierarchy = workspace.Hierarchy;
    AnimationBonePose* poses = GetMutablePoses();
    if (hierarchy == nullptr || poses == nullptr)
        return;
    const i32 directions[2] = {workspace.HorizontalDirection, workspace.VerticalDirection};
    const float weights[2] = {workspace.HorizontalWeight, workspace.VerticalWeight};
    const u32 boneCount = hierarchy->GetBoneCount();
    for (i32 turn = 0; turn < 2; ++turn)
    {
        const i32 direction = directions[turn];
        if (direction < 0 || direction >= kTargetingRangeCount)
            continue;
        const TargetingRange& range = mode.ranges[direction];
        u32 searchFrom = 0;
        for (i32 pair = range.first; pair < range.end && pair < mode.pairs.Size(); ++pair)
        {
            const TargetingPair& target = mode.pairs[pair];
            u32 bone = searchFrom;
            while (bone < boneCount && !(hierarchy->GetBone(static_cast<i32>(bone)).name == target.boneName))
                ++bone;
            if (bone == boneCount)
                break;
            searchFrom = bone;
            const u8 slot = GetBoneSlot(static_cast<i32>(bone));
            if (slot == kNoBone || slot >= GetPoseCount())
                continue;
            Quaternion turnBy;
            turnBy.Slerp(Quaternion(), target.rotation, weights[turn]);
            poses[slot].rotation.Mul(turnBy);
        }
    }
}
