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

// The keys to blend and the blend parameter: `to` is used only when `blend`.
struct KeyChoice
{
    u32 from = 0;
    u32 to = 0;
    float s = 0.0f;
    bool blend = false;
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

// Finds the first key after the progress (the search resumes at `cursor`
// unless the progress lies before the key ahead of it, as after a jump back),
// updates the cursor and answers the keys to blend. `count` is at least 2.
KeyChoice ChooseKeys(const Channel& channel, u16& cursor, float progress, bool looping)
{
    const AnimationKey* keys = channel.keys;
    const u32 n = channel.count;
    u32 next = cursor;
    if (next >= n || (next > 0 && keys[next - 1].t > channel.code))
        next = 0;
    while (next < n && keys[next].t <= channel.code)
        ++next;
    cursor = static_cast<u16>(next < n ? next : n - 1);

    KeyChoice choice;
    const BoundingBox4& box = *channel.box;
    if (next > 0 && next < n)
    {
        const float from = KeyTime(keys[next - 1], box);
        choice = KeyChoice{next - 1, next, Ratio(progress - from, KeyTime(keys[next], box) - from), true};
    }
    else if (!looping)
    {
        choice.from = next == 0 ? 0 : n - 1;
    }
    else
    {
        // Across the seam: from the last key to the first, the time running
        // on past 1 into the next loop.
        const float last = KeyTime(keys[n - 1], box);
        const float first = KeyTime(keys[0], box);
        const float elapsed = next == 0 ? progress + 1.0f - last : progress - last;
        choice = KeyChoice{n - 1, 0, Ratio(elapsed, 1.0f - last + first), true};
    }
    return choice;
}

Quaternion SampleRotation(const Channel& channel, u16& cursor, float progress, bool looping)
{
    if (channel.count == 0)
        return Quaternion();
    if (channel.count == 1)
        return DecodeAnimationRotation(channel.keys[0], *channel.box);
    const KeyChoice choice = ChooseKeys(channel, cursor, progress, looping);
    const Quaternion from = DecodeAnimationRotation(channel.keys[choice.from], *channel.box);
    if (!choice.blend)
        return from;
    Quaternion result;
    result.Slerp(from, DecodeAnimationRotation(channel.keys[choice.to], *channel.box), choice.s);
    return result;
}

// Position or scale: x, y, z interpolated linearly; w is 0.
Vector SampleVector(const Channel& channel, u16& cursor, float progress, bool looping, const Vector& none)
{
    if (channel.count == 0)
        return none;
    Vector value;
    if (channel.count == 1)
    {
        value = DecodeAnimationKey(channel.keys[0], *channel.box);
    }
    else
    {
        const KeyChoice choice = ChooseKeys(channel, cursor, progress, looping);
        value = DecodeAnimationKey(channel.keys[choice.from], *channel.box);
        if (choice.blend)
            value += (DecodeAnimationKey(channel.keys[choice.to], *channel.box) - value) * choice.s;
    }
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

        const Channel rotation{keys, track.rotationCount, &data->GetRotationBox(), rotationCode};
        keys += track.rotationCount;
        const Channel position{keys, track.positionCount, &data->GetPositionBox(), positionCode};
        keys += track.positionCount;
        const Channel scale{keys, track.scaleCount, &data->GetScaleBox(), scaleCode};

        AnimationBonePose& out = poses[pose];
        out.rotation = SampleRotation(rotation, cursors[0], progress, looping);
        const float translationScale = hierarchy.GetBone(static_cast<i32>(bone)).parent == MeshBone::kNoParent
                                           ? workspace.RootTranslationScale
                                           : workspace.HierarchyTranslationScale;
        out.position = SampleVector(position, cursors[1], progress, looping, Vector(0.0f, 0.0f, 0.0f, 0.0f)) *
                       translationScale;
        out.scale = SampleVector(scale, cursors[2], progress, looping, Vector(1.0f, 1.0f, 1.0f, 0.0f));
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
