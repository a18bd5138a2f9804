#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Quaternion.h"
#include "core/names/NameString.h"

class AnimationData;

// Targeting pose tables: for each aiming mode of a mesh template, per
// direction (up, down, left, right), the bones whose rotation differs from the
// centre pose, each with the rotation that takes the centre pose to that
// direction. Built from the first keys of the template's "targeting-" animation
// definitions when the template loads; playback blends the rotations by the
// aiming angles. Main thread only.

// Direction indices; the first four own a range of pairs, the centre is only
// the reference the others are compared against.
enum class TargetingDirection : i32
{
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    Center = 4,
};

inline constexpr i32 kTargetingRangeCount = 4;
inline constexpr i32 kTargetingPoseCount = 5;
// A bone takes part in a direction when the sum of its rotation's component
// differences from the centre rotation is greater than this.
inline constexpr float kTargetingPoseThreshold = 0.001f;
// Mode names are copied through a buffer of this size (terminator and a
// spare byte included): names longer than kTargetingModeNameMaxLength are
// skipped with a warning.
inline constexpr u32 kTargetingModeNameBufferSize = 1024;
inline constexpr u32 kTargetingModeNameMaxLength = kTargetingModeNameBufferSize - 2;

struct TargetingPair
{
    Quaternion rotation;
    NameString boneName;
};

// Pairs first to end - 1 of the mode's pair array belong to the direction.
struct TargetingRange
{
    i32 first = 0;
    i32 end = 0;

    i32 Count() const { return end - first; }
};

// One aiming mode. The pairs hold the up pairs first, then down, left and
// right; within a direction they follow bone order.
struct TargetingMode
{
    NameString name;
    TargetingRange ranges[kTargetingRangeCount];
    DynarraySafe<TargetingPair> pairs;

    // Empty name, zero ranges, no pairs (the pair storage is kept).
    void Reset();
};

// What an animation definition's name says under the naming rule:
// "targeting-" + mode + "-" + one of "up", "down", "left", "right", "center".
// The prefix and the suffix compare case-insensitively; the mode (possibly
// empty, possibly holding "-") is what lies between them.
enum class TargetingNameMatch
{
    NotTargeting,
    Matched,
    // The name follows the rule but its mode is longer than
    // kTargetingModeNameMaxLength.
    ModeTooLong,
};

// Parses `definitionName` (null counts as empty). On Matched, `mode` holds
// the interned mode name and `direction` the suffix's direction; on anything
// else both are left unchanged.
TargetingNameMatch ParseTargetingAnimationName(const char* definitionName, NameString& mode,
                                               TargetingDirection& direction);

// Whether two rotations differ by more than kTargetingPoseThreshold (sum of
// the absolute component differences).
bool TargetingRotationsDiffer(const Quaternion& centre, const Quaternion& pose);

// The rotation taking `centre` to `pose`: conjugate(centre) x pose.
Quaternion TargetingDelta(const Quaternion& centre, const Quaternion& pose);

// Collects the poses of the targeting definitions of one template against one
// skeleton, then writes the template's table. Use: construct with the bone
// names of the level-0 hierarchy in bone order, AddDefinition for every
// definition in array order, then Finish.
class TargetingPoseTableBuilder
{
public:
    // `boneNames` must outlive the builder.
    TargetingPoseTableBuilder(const NameString* boneNames, i32 boneCount);

    // Takes part when `definitionName` follows the naming rule: finds or
    // appends the mode (with every pose at the identity) and, when `data` is
    // given, stores the first rotation key of every track naming a bone as that
    // bone's pose for the direction. Tracks naming no bone are skipped. A mode
    // name that is too long is skipped with a warning naming `templateName`.
    // Answers whether the definition took part.
    bool AddDefinition(const char* definitionName, const AnimationData* data, const char* templateName);

    // Resets every record of `table`, then fills one record per mode in order
    // of first appearance.
    void Finish(DynarraySafe<TargetingMode>& table) const;

    i32 GetModeCount() const { return m_modes.Size(); }

private:
    struct WorkingMode
    {
        NameString name;
        // kTargetingPoseCount x bone count rotations, direction-major.
        Dynarray<Quaternion> poses;
    };

    i32 FindOrAddMode(const NameString& name);
    i32 FindBone(const NameString& name) const;
    void StoreFirstKeys(WorkingMode& mode, TargetingDirection direction, const AnimationData& data) const;

    const NameString* m_boneNames;
    i32 m_boneCount;
    DynarraySafe<WorkingMode> m_modes;
};
