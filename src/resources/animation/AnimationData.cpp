#include "resources/animation/AnimationData.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/stream/FileReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Size of the fixed fields of a track record after its name.
constexpr u32 kTrackCountsSize = 3 * sizeof(u16);
constexpr u32 kTrackRecordMinimum = sizeof(u32) + kTrackCountsSize;
constexpr u32 kKeySize = 8;
constexpr u32 kBoxSize = 8 * sizeof(float);

u16 LE16(const u8* bytes)
{
    return static_cast<u16>(bytes[0] | bytes[1] << 8);
}

u32 LE32(const u8* bytes)
{
    return u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
}
} // namespace

// The file's body in memory, read in order and never past its end: each read
// first checks that the bytes it needs are left, so a count taken from the
// file cannot make the reader allocate or read more than the file holds.
class AnimationFileCursor
{
public:
    AnimationFileCursor(const u8* bytes, u32 size, const char* fileName)
        : m_next(bytes), m_left(size), m_fileName(fileName != nullptr ? fileName : "")
    {
    }

    // True when `count` items of `itemSize` bytes are left; logs `what` when not.
    bool Holds(u64 count, u32 itemSize, const char* what)
    {
        if (count * itemSize <= m_left)
            return true;
        GameConsole::PrintErrorMessage(
            kChannelResources, "Animation file %s is truncated: %s needs %llu bytes, %u are left", m_fileName,
            what, static_cast<unsigned long long>(count * itemSize), m_left);
        return false;
    }

    // The next `size` bytes, or null (logged) when fewer are left.
    const u8* Take(u32 size, const char* what)
    {
        if (!Holds(1, size, what))
            return nullptr;
        const u8* taken = m_next;
        m_next += size;
        m_left -= size;
        return taken;
    }

    bool ReadU32(u32& value, const char* what)
    {
        const u8* bytes = Take(sizeof(u32), what);
        if (bytes == nullptr)
            return false;
        value = LE32(bytes);
        return true;
    }

    bool ReadBox(BoundingBox4& box, const char* what)
    {
        const u8* bytes = Take(kBoxSize, what);
        if (bytes == nullptr)
            return false;
        float lanes[8];
        for (u32 i = 0; i < 8; ++i)
        {
            const u32 bits = LE32(bytes + 4 * i);
            std::memcpy(&lanes[i], &bits, sizeof(float));
        }
        box.min = Vector(lanes[0], lanes[1], lanes[2], lanes[3]);
        box.max = Vector(lanes[4], lanes[5], lanes[6], lanes[7]);
        return true;
    }

    // A u32 length and that many bytes, interned up to the first zero byte.
    bool ReadName(NameString& name)
    {
        u32 length = 0;
        if (!ReadU32(length, "a track name length"))
            return false;
        const u8* text = Take(length, "a track name");
        if (text == nullptr)
            return false;
        const auto* characters = reinterpret_cast<const char*>(text);
        name.Set(characters, static_cast<u32>(strnlen(characters, length)));
        return true;
    }

    bool RejectKeyCount(u32 keyCount, u64 keysOfTracks)
    {
        GameConsole::PrintErrorMessage(kChannelResources,
                                       "Animation file %s holds %u keys, but its tracks own %llu", m_fileName,
                                       keyCount, static_cast<unsigned long long>(keysOfTracks));
        return false;
    }

    bool OutOfMemory(const char* what, u32 count)
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Animation file %s: out of memory for %s (%u)",
                                       m_fileName, what, count);
        return false;
    }

private:
    const u8* m_next;
    u32 m_left;
    const char* m_fileName;
};

AnimationData::AnimationData()
    : m_rotationBox(BoundingBox4::INVALID), m_positionBox(BoundingBox4::INVALID),
      m_scaleBox(BoundingBox4::INVALID)
{
}

void AnimationData::Clear()
{
    m_tracks.Free();
    m_keys.Free();
    ++m_revision;
}

bool AnimationData::Read(FileReader& reader, u32 bytesLeft, u32 version, const char* fileName)
{
    Clear();
    // One read of the whole body, then the fields from memory: the body is
    // small, and its many small fields would each be a stream call.
    auto* body = static_cast<u8*>(MemAlloc(bytesLeft > 0 ? bytesLeft : 1));
    if (body == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Animation file %s: out of memory for its %u bytes",
                                       fileName != nullptr ? fileName : "", bytesLeft);
        return false;
    }
    bool read = bytesLeft == 0 || reader.Read(body, bytesLeft);
    if (!read)
        GameConsole::PrintErrorMessage(kChannelResources, "Animation file %s could not be read (%u bytes)",
                                       fileName != nullptr ? fileName : "", bytesLeft);
    else
        read = ReadFromMemory(body, bytesLeft, version, fileName);
    MemFree(body);
    return read;
}

bool AnimationData::ReadFromMemory(const u8* body, u32 size, u32 version, const char* fileName)
{
    Clear();
    AnimationFileCursor cursor(body, size, fileName);
    if (ReadBody(cursor, version))
    {
        ++m_revision;
        return true;
    }
    Clear();
    return false;
}

bool AnimationData::ReadBody(AnimationFileCursor& cursor, u32 version)
{
    u32 trackCount = 0;
    if (!cursor.ReadU32(trackCount, "the track count") ||
        !cursor.Holds(trackCount, kTrackRecordMinimum, "the track table"))
        return false;
    if (!m_tracks.SetSize(static_cast<i32>(trackCount)))
        return cursor.OutOfMemory("the track table", trackCount);
    u64 keysOfTracks = 0;
    for (AnimationTrack& track : m_tracks)
    {
        const u8* counts = nullptr;
        if (!cursor.ReadName(track.name) ||
            (counts = cursor.Take(kTrackCountsSize, "a track's key counts")) == nullptr)
            return false;
        track.rotationCount = LE16(counts);
        track.positionCount = LE16(counts + 2);
        track.scaleCount = LE16(counts + 4);
        keysOfTracks += track.KeyCount();
    }
    u32 keyCount = 0;
    if (!cursor.ReadU32(keyCount, "the key count"))
        return false;
    if (keyCount != keysOfTracks)
        return cursor.RejectKeyCount(keyCount, keysOfTracks);
    if (!cursor.Holds(keyCount, kKeySize, "the key array"))
        return false;
    if (!m_keys.SetSize(static_cast<i32>(keyCount)))
        return cursor.OutOfMemory("the key array", keyCount);
    const u8* keys = cursor.Take(keyCount * kKeySize, "the key array");
    if (keys == nullptr)
        return false;
    for (AnimationKey& key : m_keys)
    {
        key = AnimationKey{static_cast<i16>(LE16(keys)), static_cast<i16>(LE16(keys + 2)),
                           static_cast<i16>(LE16(keys + 4)), static_cast<i16>(LE16(keys + 6))};
        keys += kKeySize;
    }
    m_secondTrailer = 0;
    return cursor.ReadBox(m_rotationBox, "the rotation range box") &&
           cursor.ReadBox(m_positionBox, "the position range box") &&
           cursor.ReadBox(m_scaleBox, "the scale range box") && cursor.ReadU32(m_trailer, "the trailer") &&
           (version < kAnimationSecondTrailerVersion ||
            cursor.ReadU32(m_secondTrailer, "the second trailer"));
}

i32 AnimationTimeCode(float progress, const BoundingBox4& box)
{
    const float start = box.min.w;
    const float end = box.max.w;
    float f = 2.0f * (progress - start) / (end - start) - 1.0f;
    // An empty time range divides by zero: +-inf clamps below, the NaN of a
    // progress on that one time (or of a NaN progress) counts as after.
    if (std::isnan(f))
        f = 2.0f;
    f = std::clamp(f, -2.0f, 2.0f);
    return static_cast<i32>(f > 0.0f ? f * 32767.0f : f * 32768.0f);
}
