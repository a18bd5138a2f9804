/*
 * Serialises an AnimationFileSpec into the bytes of an animation file, little-endian and field
 * after field without padding. The counts follow from the spec's tracks unless overridden, so a
 * test can take the consistent spec from TwoTrackSpec, change one field and keep the rest intact.
 */
#include "resources/animation/AnimationTestFiles.h"
#include "filesystem/checksum/LittleEndian.h"

#include <cstring>

namespace animationtest
{
namespace
{
void PutBox(std::string& out, const BoundingBox4& box)
{
    for (int i = 0; i < 4; ++i)
        AppendLEFloat(out, box.min[i]);
    for (int i = 0; i < 4; ++i)
        AppendLEFloat(out, box.max[i]);
}
} // namespace

std::string MakeAnimationFile(const AnimationFileSpec& spec)
{
    std::string out;
    AppendLE32(out, spec.magic);
    AppendLE32(out, spec.version);
    out.append(reinterpret_cast<const char*>(spec.headerExtra), sizeof(spec.headerExtra));
    AppendLE32(out, static_cast<u32>(spec.tracks.size()));
    u32 keys = 0;
    for (const TrackSpec& track : spec.tracks)
    {
        AppendLE32(out, static_cast<u32>(track.name.size()));
        out += track.name;
        AppendLE16(out, track.rotations);
        AppendLE16(out, track.positions);
        AppendLE16(out, track.scales);
        keys += u32(track.rotations) + track.positions + track.scales;
    }
    // Zero is a valid override; only a negative value means the sum. The number of keys written
    // below does not depend on it.
    AppendLE32(out, spec.keyCountOverride >= 0 ? static_cast<u32>(spec.keyCountOverride) : keys);
    for (const AnimationKey& key : spec.keys)
    {
        AppendLE16(out, static_cast<u16>(key.x));
        AppendLE16(out, static_cast<u16>(key.y));
        AppendLE16(out, static_cast<u16>(key.z));
        AppendLE16(out, static_cast<u16>(key.t));
    }
    PutBox(out, spec.rotationBox);
    PutBox(out, spec.positionBox);
    PutBox(out, spec.scaleBox);
    AppendLE32(out, spec.trailer);
    // A version 3 file ends after the first trailer.
    if (spec.version > 3)
        AppendLE32(out, spec.secondTrailer);
    return out;
}

AnimationFileSpec TwoTrackSpec(u32 version)
{
    AnimationFileSpec spec;
    spec.version = version;
    spec.tracks = {{"Hips", 2, 1, 0}, {"Head", 0, 0, 1}};
    // Four keys match the tracks' 2 + 1 + 1. The negative lanes go through the u16 cast unchanged
    // in bits: -200 becomes 0xFF38.
    spec.keys = {{100, -200, 300, -32768}, {-1, 2, -3, 32767}, {32767, -32768, 0, 0}, {7, 8, 9, 10}};
    return spec;
}
} // namespace animationtest
