/*
 * Turns a text table of animation keys into the binary image of an animation resource. The text is
 * parsed line by line into tracks, each with separate runs of rotation, position and scale keys,
 * and the first bad line ends the conversion with its file name and line number. One bounding box
 * per channel is then taken over all tracks, and each key is stored as four 16-bit lanes relative
 * to its channel's box. The boxes must therefore be complete before the first key is written,
 * although they follow the keys in the image.
 */
#include "AnimationConversion.h"

#include "core/math/BoundingBox4.h"
#include "filesystem/checksum/LittleEndian.h"
#include "resources/ResourceAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace databuild
{
namespace
{
// The order is part of the file format: run lengths, keys and boxes are all written in it. The
// values also index kChannelNames and SourceTrack::keys.
enum Channel
{
    kRotation,
    kPosition,
    kScale,
    kChannelCount,
};
constexpr const char* kChannelNames[kChannelCount] = {"rotation", "position", "scale"};
// Used when the text has no version line.
constexpr u32 kDefaultVersion = 4;
// A run's length is written as 16 bits, so this is the longest run the format can express.
constexpr size_t kMaxRunLength = 65535;

struct SourceTrack
{
    std::string name;
    std::vector<Vector> keys[kChannelCount]; // x, y, z and the time in w
};

// The fourth lane is the time range, because keys carry their time in w.
void PutBox(std::vector<u8>& out, const BoundingBox4& box)
{
    for (int lane = 0; lane < 4; ++lane)
        AppendLEFloat(out, box.min[lane]);
    for (int lane = 0; lane < 4; ++lane)
        AppendLEFloat(out, box.max[lane]);
}

// Reads "time a b c [d]" for a key of `channel` into `key` (time in w).
bool ParseKey(std::istringstream& line, Channel channel, Vector& key, std::string& problem)
{
    float time = 0.0f;
    float lanes[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // Position and scale leave the fourth lane at 0, which passes the finite check below.
    const int count = channel == kRotation ? 4 : 3;
    line >> time;
    for (int i = 0; i < count; ++i)
        line >> lanes[i];
    std::string rest;
    // A word that can still be read after the last number is an extra value and is refused as
    // well.
    if (line.fail() || (line >> rest))
    {
        problem =
            std::string(kChannelNames[channel]) + " needs a time and " + (count == 4 ? "x y z w" : "x y z");
        return false;
    }
    if (!std::isfinite(time) || !std::isfinite(lanes[0]) || !std::isfinite(lanes[1]) ||
        !std::isfinite(lanes[2]) || !std::isfinite(lanes[3]))
    {
        problem = "values must be finite";
        return false;
    }
    if (channel == kRotation)
    {
        const float length =
            std::sqrt(lanes[0] * lanes[0] + lanes[1] * lanes[1] + lanes[2] * lanes[2] + lanes[3] * lanes[3]);
        // Only checked, not corrected: a length of 1.0005 passes and is stored as it is, 1.002 is
        // refused.
        if (std::fabs(length - 1.0f) > 1e-3f)
        {
            problem = "a rotation must be a unit quaternion";
            return false;
        }
        // The engine rebuilds w >= 0: store the same rotation with that sign.
        const float sign = lanes[3] < 0.0f ? -1.0f : 1.0f;
        // Negating all four lanes keeps the rotation: (0, 0, 0.6, -0.8) becomes (0, 0, -0.6, 0.8).
        for (float& lane : lanes)
            lane *= sign;
    }
    // The w of a rotation is dropped here and the time takes its place, which is why its sign had
    // to be settled first.
    key = Vector(lanes[0], lanes[1], lanes[2], time);
    return true;
}

// On failure `tracks` may hold what was read before the bad line. A repeated version line replaces
// the earlier one.
bool Parse(const std::string& text, const std::string& sourceName, u32& version,
           std::vector<SourceTrack>& tracks, std::string& error)
{
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw))
    {
        ++number;
        const std::string where = sourceName + ":" + std::to_string(number) + ": ";
        const size_t comment = raw.find('#');
        // Without a '#' the position is npos and substr keeps the whole line.
        std::istringstream line(raw.substr(0, comment));
        std::string word;
        // Blank and comment-only lines are skipped but already counted, so line numbers in errors
        // match the source.
        if (!(line >> word))
            continue;
        if (word == "version")
        {
            std::string rest;
            if (!(line >> version) || (line >> rest))
            {
                error = where + "version needs one number";
                return false;
            }
            continue;
        }
        if (word == "track")
        {
            SourceTrack track;
            std::string rest;
            if (!(line >> track.name) || (line >> rest))
            {
                error = where + "track needs one name without spaces";
                return false;
            }
            tracks.push_back(std::move(track));
            continue;
        }
        const Channel* channel = nullptr;
        static constexpr Channel kChannels[kChannelCount] = {kRotation, kPosition, kScale};
        for (const Channel& candidate : kChannels)
            if (word == kChannelNames[candidate])
                channel = &candidate;
        if (channel == nullptr)
        {
            error = where + "unknown statement \"" + word + "\"";
            return false;
        }
        if (tracks.empty())
        {
            error = where + "a key before the first track";
            return false;
        }
        Vector key;
        std::string problem;
        if (!ParseKey(line, *channel, key, problem))
        {
            error = where + problem;
            return false;
        }
        // A key belongs to the track named last, and each channel has its own timeline.
        std::vector<Vector>& run = tracks.back().keys[*channel];
        // Equal times are refused too, so no two keys of a run share a moment.
        if (!run.empty() && key.w <= run.back().w)
        {
            error = where + "keys of a channel must come in increasing time";
            return false;
        }
        // Tested before the push: one more key would make the 16-bit length wrap to 0.
        if (run.size() == kMaxRunLength)
        {
            error = where + "more than 65535 keys in one run";
            return false;
        }
        run.push_back(key);
    }
    return true;
}

BoundingBox4 BoxAround(const std::vector<SourceTrack>& tracks, Channel channel)
{
    // A channel without any keys keeps this value, and it is written to the image as it stands.
    BoundingBox4 box = BoundingBox4::INVALID;
    for (const SourceTrack& track : tracks)
    {
        for (const Vector& key : track.keys[channel])
        {
            for (int lane = 0; lane < 4; ++lane)
            {
                box.min[lane] = std::min(box.min[lane], key[lane]);
                box.max[lane] = std::max(box.max[lane], key[lane]);
            }
        }
    }
    return box;
}
} // namespace

bool IsAnimationKeyTable(const std::string& pathInMount)
{
    const size_t length = std::strlen(kAnimationKeyTableExtension);
    // The path must be longer than the extension, so a bare extension is not a table.
    return pathInMount.size() > length &&
           pathInMount.compare(pathInMount.size() - length, length, kAnimationKeyTableExtension) == 0;
}

std::string AnimationFileName(const std::string& pathInMount)
{
    // Cuts off the length of the extension without looking at it, so the path must be one that
    // IsAnimationKeyTable accepts.
    return pathInMount.substr(0, pathInMount.size() - std::strlen(kAnimationKeyTableExtension)) +
           kAnimationFileExtension;
}

i16 QuantiseAnimationLane(float value, float min, float max)
{
    // The decoding is lane -> s in [-1, 1] -> f = (s + 1) / 2 -> min + f (max - min).
    const float f = max > min ? (value - min) / (max - min) : 0.5f;
    // For 2.5 in 0..10, f is 0.25 and s is -0.5. When min equals max, f is 0.5 and s is 0, which
    // decodes to exactly min.
    const float s = std::clamp(2.0f * f - 1.0f, -1.0f, 1.0f);
    // The two halves scale differently because a 16-bit value reaches -32768 but only 32767: s =
    // -0.5 gives -16384 and s = 1 gives 32767.
    const float scaled = s < 0.0f ? s * 32768.0f : s * 32767.0f;
    return static_cast<i16>(std::clamp(std::lround(scaled), -32768L, 32767L));
}

bool ConvertAnimationKeyTable(const std::string& text, const std::string& sourceName, std::vector<u8>& image,
                              std::string& error)
{
    u32 version = kDefaultVersion;
    std::vector<SourceTrack> tracks;
    // Returns before `image` is touched, so a failed conversion leaves the caller's bytes as they
    // were.
    if (!Parse(text, sourceName, version, tracks, error))
        return false;
    BoundingBox4 boxes[kChannelCount];
    for (int channel = 0; channel < kChannelCount; ++channel)
        boxes[channel] = BoxAround(tracks, static_cast<Channel>(channel));

    image.clear();
    AppendLE32(image, ResourceAnimation::kMagic);
    AppendLE32(image, version);
    image.insert(image.end(), ResourceAnimation::kHeaderExtraSize, 0);
    AppendLE32(image, static_cast<u32>(tracks.size()));
    // Counted while the run lengths are written, since the total comes after the track table and
    // before the keys.
    u32 keyCount = 0;
    for (const SourceTrack& track : tracks)
    {
        AppendLE32(image, static_cast<u32>(track.name.size()));
        image.insert(image.end(), track.name.begin(), track.name.end());
        for (const std::vector<Vector>& run : track.keys)
        {
            AppendLE16(image, static_cast<u16>(run.size()));
            keyCount += static_cast<u32>(run.size());
        }
    }
    AppendLE32(image, keyCount);
    for (const SourceTrack& track : tracks)
    {
        // Same nesting as the track table above, tracks first and then channels, so the run
        // lengths there tell where each run of keys ends.
        for (int channel = 0; channel < kChannelCount; ++channel)
        {
            const BoundingBox4& box = boxes[channel];
            for (const Vector& key : track.keys[channel])
            {
                // Eight bytes per key; the time is quantised like the other lanes, against the
                // range of its channel over all tracks.
                for (int lane = 0; lane < 4; ++lane)
                    AppendLE16(image, static_cast<u16>(
                                          QuantiseAnimationLane(key[lane], box.min[lane], box.max[lane])));
            }
        }
    }
    for (const BoundingBox4& box : boxes)
        PutBox(image, box);
    AppendLE32(image, 0); // the trailer words mean nothing to the engine
    // The version alone decides whether the image ends with one trailer word or two.
    if (version >= kAnimationSecondTrailerVersion)
        AppendLE32(image, 0);
    return true;
}
} // namespace databuild
