/*
 * Turns the "targeting-" animation definitions of a mesh template into per-direction bone
 * rotations relative to a centre pose. AddDefinition parses a name, finds or creates its mode and
 * copies the first rotation keys into that mode's flat pose array. Finish then compares the four
 * directions with the centre and writes the bones that differ. It has to run after the last
 * definition, because the centre pose may arrive after the poses measured against it.
 */
#include "scene/animation/TargetingPoseTable.h"

#include "core/log/GameConsole.h"
#include "resources/animation/AnimationData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char kTargetingPrefix[] = "targeting-";
constexpr u32 kTargetingPrefixLength = sizeof(kTargetingPrefix) - 1;

// In direction order: the index of a suffix is its direction.
constexpr const char* kTargetingSuffixes[kTargetingPoseCount] = {"up", "down", "left", "right", "center"};

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first `length` characters of `a` and `b` are the same, ASCII letters
// compared ignoring case.
bool EqualsNoCase(const char* a, const char* b, u32 length)
{
    for (u32 i = 0; i < length; ++i)
    {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

// The pose tables state their lane decode as min + (max - min) * t, which
// rounds differently from the playback decode (DecodeAnimationLane
// interpolates both ends so that the extreme codes give the box bounds
// exactly); the tables keep their own so their rotations are the stated ones.
float DecodeTargetingLane(i16 lane, float min, float max)
{
    // The i16 range is lopsided, so each sign has its own divisor: -32768 gives t = 0 and 32767
    // gives t = 1. In a box from -1 to 1, code -16384 gives s = -0.5, t = 0.25 and the value -0.5.
    const float s = lane < 0 ? static_cast<float>(lane) / 32768.0f : static_cast<float>(lane) / 32767.0f;
    const float t = 0.5f + 0.5f * s;
    return min + (max - min) * t;
}

Quaternion DecodeTargetingRotation(const AnimationKey& key, const BoundingBox4& box)
{
    const float x = DecodeTargetingLane(key.x, box.min.x, box.max.x);
    const float y = DecodeTargetingLane(key.y, box.min.y, box.max.y);
    const float z = DecodeTargetingLane(key.z, box.min.z, box.max.z);
    // The key holds three components; w follows from unit length, so x = 0.6 with y = z = 0 gives
    // w = 0.8. The max keeps rounding from passing a negative number to sqrt, and w is never
    // negative.
    return Quaternion(x, y, z, std::sqrt(std::max(0.0f, 1.0f - x * x - y * y - z * z)));
}
} // namespace

void TargetingMode::Reset()
{
    name.Clear();
    for (TargetingRange& range : ranges)
        range = TargetingRange();
    pairs.Clear();
}

TargetingNameMatch ParseTargetingAnimationName(const char* definitionName, NameString& mode,
                                               TargetingDirection& direction)
{
    if (!definitionName)
        return TargetingNameMatch::NotTargeting;
    const u32 length = static_cast<u32>(std::strlen(definitionName));
    if (length < kTargetingPrefixLength ||
        !EqualsNoCase(definitionName, kTargetingPrefix, kTargetingPrefixLength))
        return TargetingNameMatch::NotTargeting;

    for (i32 d = 0; d < kTargetingPoseCount; ++d)
    {
        const char* suffix = kTargetingSuffixes[d];
        const u32 suffixLength = static_cast<u32>(std::strlen(suffix));
        // The "-" before the suffix may be the prefix's own ("targeting-up").
        if (length < suffixLength + 1)
            continue;
        // For "targeting-aim-up" (16 characters) the dash is expected at index 13, which leaves
        // the mode "aim" at 10 to 12.
        const u32 dash = length - suffixLength - 1;
        if (definitionName[dash] != '-' || !EqualsNoCase(definitionName + dash + 1, suffix, suffixLength))
            continue;

        // The prefix's single "-" is at index 9, so a matching dash is never earlier. At 9 the
        // mode is empty, and the test keeps the unsigned subtraction from wrapping round.
        const u32 modeLength = dash > kTargetingPrefixLength ? dash - kTargetingPrefixLength : 0;
        if (modeLength > kTargetingModeNameMaxLength)
            return TargetingNameMatch::ModeTooLong;
        mode.Set(definitionName + kTargetingPrefixLength, modeLength);
        direction = static_cast<TargetingDirection>(d);
        return TargetingNameMatch::Matched;
    }
    return TargetingNameMatch::NotTargeting;
}

bool TargetingRotationsDiffer(const Quaternion& centre, const Quaternion& pose)
{
    // This compares components, not turns: q and -q are the same rotation but count as different.
    // Identity against (0.6, 0, 0, 0.8) sums to 0.6 + 0.2 = 0.8, well over the threshold.
    const float difference = std::fabs(centre.x - pose.x) + std::fabs(centre.y - pose.y) +
                             std::fabs(centre.z - pose.z) + std::fabs(centre.w - pose.w);
    return difference > kTargetingPoseThreshold;
}

Quaternion TargetingDelta(const Quaternion& centre, const Quaternion& pose)
{
    // The conjugate equals the inverse for unit quaternions, which is what both poses are expected
    // to be. The factor order matters: centre times the delta gives the pose back.
    Quaternion inverse = centre;
    inverse.Conjugate();
    Quaternion delta;
    delta.Mul(inverse, pose);
    return delta;
}

TargetingPoseTableBuilder::TargetingPoseTableBuilder(const NameString* boneNames, i32 boneCount)
    : m_boneNames(boneNames), m_boneCount(boneNames && boneCount > 0 ? boneCount : 0)
{
}

bool TargetingPoseTableBuilder::AddDefinition(const char* definitionName, const AnimationData* data,
                                              const char* templateName)
{
    NameString modeName;
    TargetingDirection direction = TargetingDirection::Up;
    switch (ParseTargetingAnimationName(definitionName, modeName, direction))
    {
    case TargetingNameMatch::NotTargeting:
        return false;
    case TargetingNameMatch::ModeTooLong:
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "Mesh template %s: targeting animation mode name longer than %u "
                                         "characters skipped (%.40s...)",
                                         templateName ? templateName : "", kTargetingModeNameMaxLength,
                                         definitionName);
        return false;
    case TargetingNameMatch::Matched:
        break;
    }

    const i32 index = FindOrAddMode(modeName);
    if (index < 0)
        return false;
    // A definition without data still creates its mode, whose poses then stay at the identity. A
    // second definition for the same mode and direction overwrites the bones its tracks name and
    // leaves the others as they were.
    if (data)
        StoreFirstKeys(m_modes[index], direction, *data);
    return true;
}

i32 TargetingPoseTableBuilder::FindOrAddMode(const NameString& name)
{
    for (i32 i = 0; i < m_modes.Size(); ++i)
    {
        if (m_modes[i].name == name)
            return i;
    }
    const i32 index = m_modes.Grow(1, false);
    if (index < 0)
        return -1;
    // Take this reference after Grow, not before, since growing an array may move its elements.
    WorkingMode& mode = m_modes[index];
    mode.name = name;
    const i32 poseCount = kTargetingPoseCount * m_boneCount;
    if (!mode.poses.SetSize(poseCount))
    {
        // Drops the half-made record, so that a mode in the list has a full pose array and Finish
        // can index it without checking.
        m_modes.SetSize(index);
        return -1;
    }
    // Bones that no track names keep this identity in every direction, so they match the centre
    // and produce no pair. A bone keyed in one direction but not in the centre is measured against
    // the identity.
    for (Quaternion& pose : mode.poses)
        pose = Quaternion();
    return index;
}

i32 TargetingPoseTableBuilder::FindBone(const NameString& name) const
{
    for (i32 i = 0; i < m_boneCount; ++i)
    {
        if (m_boneNames[i] == name)
            return i;
    }
    return -1;
}

void TargetingPoseTableBuilder::StoreFirstKeys(WorkingMode& mode, TargetingDirection direction,
                                               const AnimationData& data) const
{
    const AnimationKey* keys = data.GetKeys();
    const u32 keyCount = data.GetKeyCount();
    // Poses are grouped by direction: with 30 bones, Left (2) starts at 60 and its bone 5 is at
    // 65.
    const i32 base = static_cast<i32>(direction) * m_boneCount;
    u32 cursor = 0;
    for (u32 t = 0; t < data.GetTrackCount(); ++t)
    {
        const AnimationTrack& track = data.GetTrack(t);
        const i32 bone = track.name.IsEmpty() ? -1 : FindBone(track.name);
        // The pose is the track's first rotation key. A track without
        // rotation keys leaves its bone at the identity: decoding its first
        // position or scale key (or the next track's key) as a rotation would
        // bend the bone by garbage.
        if (bone >= 0 && track.rotationCount > 0 && cursor < keyCount)
            mode.poses[base + bone] = DecodeTargetingRotation(keys[cursor], data.GetRotationBox());
        // The keys of all tracks lie end to end, so the cursor must also pass tracks that were
        // skipped. If the first track has 6 keys, the second one starts at keys[6].
        cursor += track.KeyCount();
    }
}

void TargetingPoseTableBuilder::Finish(DynarraySafe<TargetingMode>& table) const
{
    // Records are emptied before the resize because they are reused: pairs left from an earlier
    // build would otherwise stay in front of the new ones.
    for (TargetingMode& record : table)
        record.Reset();
    if (!table.SetSize(m_modes.Size()))
    {
        table.SetSize(0);
        GameConsole::PrintErrorMessage(kChannelEngine, "Out of memory building %d targeting modes",
                                       m_modes.Size());
        return;
    }

    const i32 centreBase = static_cast<i32>(TargetingDirection::Center) * m_boneCount;
    for (i32 m = 0; m < m_modes.Size(); ++m)
    {
        const WorkingMode& mode = m_modes[m];
        TargetingMode& record = table[m];
        record.name = mode.name;
        for (i32 d = 0; d < kTargetingRangeCount; ++d)
        {
            // Directions append to one shared array, so each range starts where the previous one
            // ended: 3 up pairs and 2 down pairs give 0 to 3 and 3 to 5.
            record.ranges[d].first = record.pairs.Size();
            for (i32 j = 0; j < m_boneCount; ++j)
            {
                const Quaternion& centre = mode.poses[centreBase + j];
                const Quaternion& pose = mode.poses[d * m_boneCount + j];
                if (!TargetingRotationsDiffer(centre, pose))
                    continue;
                const i32 slot = record.pairs.Grow(1, false);
                // Running out of memory ends this direction early, but its end is still set below,
                // so the range covers exactly the pairs that were stored.
                if (slot < 0)
                    break;
                record.pairs[slot].rotation = TargetingDelta(centre, pose);
                record.pairs[slot].boneName = m_boneNames[j];
            }
            record.ranges[d].end = record.pairs.Size();
        }
    }
}
