#include "resources/animation/AnimationTestFiles.h"

#include <cstring>

namespace animationtest
{
namespace
{
void Put32(std::string& out, u32 value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

void Put16(std::string& out, u16 value)
{
    out.push_back(static_cast<char>(value));
    out.push_back(static_cast<char>(value >> 8));
}

void PutFloat(std::string& out, float value)
{
    u32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Put32(out, bits);
}

void PutBox(std::string& out, const BoundingBox4& box)
{
    for (int i = 0; i < 4; ++i)
        PutFloat(out, box.min[i]);
    for (int i = 0; i < 4; ++i)
        PutFloat(out, box.max[i]);
}
} // namespace

std::string MakeAnimationFile(const AnimationFileSpec& spec)
{
    std::string out;
    Put32(out, spec.magic);
    Put32(out, spec.version);
    out.append(reinterpret_cast<const char*>(spec.headerExtra), sizeof(spec.headerExtra));
    Put32(out, static_cast<u32>(spec.tracks.size()));
    u32 keys = 0;
    for (const TrackSpec& track : spec.tracks)
    {
        Put32(out, static_cast<u32>(track.name.size()));
        out += track.name;
        Put16(out, track.rotations);
        Put16(out, track.positions);
        Put16(out, track.scales);
        keys += u32(track.rotations) + track.positions + track.scales;
    }
    Put32(out, spec.keyCountOverride >= 0 ? static_cast<u32>(spec.keyCountOverride) : keys);
    for (const AnimationKey& key : spec.keys)
    {
        Put16(out, static_cast<u16>(key.x));
        Put16(out, static_cast<u16>(key.y));
        Put16(out, static_cast<u16>(key.z));
        Put16(out, static_cast<u16>(key.t));
    }
    PutBox(out, spec.rotationBox);
    PutBox(out, spec.positionBox);
    PutBox(out, spec.scaleBox);
    Put32(out, spec.trailer);
    if (spec.version > 3)
        Put32(out, spec.secondTrailer);
    return out;
}

AnimationFileSpec TwoTrackSpec(u32 version)
{
    AnimationFileSpec spec;
    spec.version = version;
    spec.tracks = {{"Hips", 2, 1, 0}, {"Head", 0, 0, 1}};
    spec.keys = {{100, -200, 300, -32768}, {-1, 2, -3, 32767}, {32767, -32768, 0, 0}, {7, 8, 9, 10}};
    return spec;
}
} // namespace animationtest
