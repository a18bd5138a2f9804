#pragma once
#include "core/math/BoundingBox4.h"
#include "platform/Types.h"
#include "resources/animation/AnimationData.h"

#include <string>
#include <vector>

// Animation files built in memory, field by field in the file's layout, so
// that tests can also cut them short or make their counts lie.
namespace animationtest
{
struct TrackSpec
{
    std::string name;
    u16 rotations = 0;
    u16 positions = 0;
    u16 scales = 0;
};

struct AnimationFileSpec
{
    u32 magic = 0xA3B9550F;
    u32 version = 4;
    u8 headerExtra[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<TrackSpec> tracks;
    // Written as the key count; by default the sum over the tracks.
    i64 keyCountOverride = -1;
    std::vector<AnimationKey> keys;
    BoundingBox4 rotationBox{{-1, -1, -1, 0}, {1, 1, 1, 1}};
    BoundingBox4 positionBox{{-2, -4, -8, 0}, {2, 4, 8, 1}};
    BoundingBox4 scaleBox{{0, 0, 0, 0}, {2, 2, 2, 1}};
    u32 trailer = 0x11111111;
    u32 secondTrailer = 0x22222222;
};

std::string MakeAnimationFile(const AnimationFileSpec& spec);
// Two tracks ("Hips": 2 rotation, 1 position key; "Head": 1 scale key) with
// keys whose lanes are distinct.
AnimationFileSpec TwoTrackSpec(u32 version);
} // namespace animationtest
