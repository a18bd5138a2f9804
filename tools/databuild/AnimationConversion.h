#pragma once
#include "platform/Types.h"

#include <string>
#include <vector>

// Animation files ("<name>.bin" in the animations container) from readable
// key tables ("<name>.keys" in the animations source folder). A key table is
// UTF-8 text, one statement a line; "#" starts a comment:
//
//     version 4                      optional; 4 by default (3: one trailer)
//     track Hips                     starts a track, named after its bone
//     rotation 0.0  0 0 0 1          time, quaternion x y z w
//     rotation 1.0  0 0.7071 0 0.7071
//     position 0.0  0 1.2 0          time, x y z (relative to the bind pose)
//     scale    0.5  1 1 1            time, x y z
//
// Times are playback progress, 0 to 1. Within a track each channel's keys
// must come in increasing time; rotations must be unit quaternions and are
// stored with w >= 0 (a key with w < 0 is negated: the same rotation). Each
// channel's range box is the smallest box around its keys (lanes x, y, z and
// the time), and every lane is quantised against it as the engine decodes
// it: a lane at the box minimum is stored as -32768, at the maximum as
// 32767. A channel without keys gets the empty box.
namespace databuild
{
constexpr const char* kAnimationKeyTableExtension = ".keys";
constexpr const char* kAnimationFileExtension = ".bin";

bool IsAnimationKeyTable(const std::string& pathInMount);
// "Walk.keys" -> "Walk.bin".
std::string AnimationFileName(const std::string& pathInMount);

// False, with `error` naming the source and line, for a statement that does
// not parse, keys out of time order, more than 65,535 keys in one run, or a
// key before the first track.
bool ConvertAnimationKeyTable(const std::string& text, const std::string& sourceName, std::vector<u8>& image,
                              std::string& error);

// The quantised lane that decodes closest to `value` in `min`..`max`.
i16 QuantiseAnimationLane(float value, float min, float max);
} // namespace databuild
