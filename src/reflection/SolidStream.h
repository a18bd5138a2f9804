#pragma once
#include "filesystem/checksum/LittleEndian.h"
#include "platform/Types.h"

#include <cstring>

// Little-endian byte sink of the solid form. With a null destination it only
// measures. Values the form marks as swappable are byte-swapped in mode bit
// kModeByteSwap; the *Raw writers never swap (level markers, versions, GUIDs,
// bit-vector words).
class SolidWriter
{
public:
    SolidWriter(u8* destination, u32 capacity, u32 mode)
        : m_destination(destination), m_capacity(capacity), m_mode(mode)
    {
    }

    u32 GetMode() const { return m_mode; }
    void SetMode(u32 mode) { m_mode = mode; }
    bool IsMeasuring() const { return m_destination == nullptr; }
    u32 GetSize() const { return m_size; }
    // True when a write ran past the destination's capacity (nothing was
    // written beyond it).
    bool HasOverflowed() const { return m_overflow; }

    void WriteBytes(const void* data, u32 count)
    {
        if (count == 0)
        {
            return;
        }
        if (m_destination == nullptr)
        {
            m_size += count;
        }
        else if (!m_overflow && count <= m_capacity - m_size)
        {
            std::memcpy(m_destination + m_size, data, count);
            m_size += count;
        }
        else
        {
            Overflow(count);
        }
    }
    // Room for `count` bytes that the caller fills at once: one bounds check
    // for a whole run. While measuring, counts them and answers null. Answers
    // null and changes nothing when they do not fit; the caller then writes
    // the run piece by piece, so what fits is written exactly as it would be.
    u8* Reserve(u32 count)
    {
        if (m_destination == nullptr)
        {
            m_size += count;
            return nullptr;
        }
        if (m_overflow || count > m_capacity - m_size)
        {
            return nullptr;
        }
        u8* at = m_destination + m_size;
        m_size += count;
        return at;
    }
    void WriteU8(u8 value) { WriteBytes(&value, 1); }
    void WriteU16(u16 value);
    void WriteU32(u32 value);
    void WriteF32(float value);
    void WriteU32Raw(u32 value);
    void WriteF32Raw(float value);

    // Writing follows live objects: nothing to bound.
    void EnterNestedObject() {}
    void LeaveNestedObject() {}

private:
    void Overflow(u32 count);

    u8* m_destination;
    u32 m_capacity;
    u32 m_size = 0;
    u32 m_mode;
    bool m_overflow = false;
};

// Bounds-checked little-endian cursor over a solid payload. Every read
// checks the bytes that remain; the first short read logs one error and
// marks the reader failed, after which every read fails. Readers never swap.
class SolidReader
{
public:
    SolidReader(const u8* data, u32 size, u32 mode) : m_data(data), m_size(size), m_mode(mode) {}

    u32 GetMode() const { return m_mode; }
    void SetMode(u32 mode) { m_mode = mode; }
    u32 GetPosition() const { return m_position; }
    u32 GetRemaining() const { return m_size - m_position; }
    bool HasFailed() const { return m_failed; }
    // Marks the payload inconsistent and logs `reason` once, as an error on
    // the serialisation channel. Always returns false.
    bool Fail(const char* reason);

    bool ReadBytes(void* out, u32 count)
    {
        const u8* at = Take(count);
        if (at == nullptr)
        {
            return false;
        }
        if (count > 0)
        {
            std::memcpy(out, at, count);
        }
        return true;
    }
    // The next `count` bytes in place, or null (and failed) when fewer remain.
    const u8* Take(u32 count)
    {
        if (m_failed || count > m_size - m_position)
        {
            return TakeFailed();
        }
        const u8* at = m_data + m_position;
        m_position += count;
        return at;
    }
    // The next `count` bytes in place, or null when fewer remain or the reader
    // has failed; unlike Take, a short payload neither fails nor logs here,
    // so the caller can read the run piece by piece and fail where that does.
    const u8* TryTake(u32 count)
    {
        if (m_failed || count > m_size - m_position)
        {
            return nullptr;
        }
        const u8* at = m_data + m_position;
        m_position += count;
        return at;
    }
    // The next `count` bytes without consuming them, or null as for TryTake.
    const u8* Peek(u32 count) const
    {
        return m_failed || count > m_size - m_position ? nullptr : m_data + m_position;
    }
    bool ReadU8(u8& out) { return ReadBytes(&out, 1); }
    bool ReadU16(u16& out)
    {
        const u8* at = Take(2);
        if (at == nullptr)
        {
            return false;
        }
        out = static_cast<u16>(at[0] | (at[1] << 8));
        return true;
    }
    bool ReadU32(u32& out)
    {
        const u8* at = Take(4);
        if (at == nullptr)
        {
            return false;
        }
        out = LoadLE32(at);
        return true;
    }
    bool ReadF32(float& out)
    {
        u32 bits;
        if (!ReadU32(bits))
        {
            return false;
        }
        std::memcpy(&out, &bits, 4);
        return true;
    }
    bool PeekU32(u32& out) const;
    // A count of elements each at least `minElementSize` bytes long: refused
    // when the remaining bytes cannot hold that many.
    bool ReadCount(u32& out, u32 minElementSize);
    // A 0-terminated run of 8-bit characters; `out` points into the payload
    // and `length` excludes the terminator.
    bool ReadCString(const char*& out, u32& length);
    // A run of little-endian UTF-16 units ended by a 0 unit; `units` points at
    // the first unit's bytes in the payload, `length` counts units without the
    // terminator.
    bool ReadWideCString(const u8*& units, u32& length);

    // A payload can describe objects nested as deeply as its bytes allow,
    // each level a few stack frames: past kMaxNestedObjects the reader fails.
    static constexpr u32 kMaxNestedObjects = 256;
    void EnterNestedObject()
    {
        if (++m_nesting > kMaxNestedObjects)
        {
            Fail("objects nested too deeply");
        }
    }
    void LeaveNestedObject() { --m_nesting; }

private:
    const u8* TakeFailed();

    const u8* m_data;
    u32 m_size;
    u32 m_position = 0;
    u32 m_mode;
    u32 m_nesting = 0;
    bool m_failed = false;
};

// How many more of `count` announced elements a reader makes room for once
// `done` of them are read: as many as it has read (kFirstElementBatch to
// start), so storage grows with the bytes that back it rather than with what
// a count claims, and ends at exactly `count`.
constexpr u32 kFirstElementBatch = 16;
constexpr u32 NextElementBatch(u32 done, u32 count)
{
    const u32 left = count - done;
    const u32 step = done > kFirstElementBatch ? done : kFirstElementBatch;
    return step < left ? step : left;
}

// A nested object's own payload holds all of its class levels: mode bit 0x8
// applies to the outermost object only. Clears it for the scope, and counts
// the nesting depth.
template <class Stream> class NestedObjectMode
{
public:
    explicit NestedObjectMode(Stream& stream) : m_stream(stream), m_saved(stream.GetMode())
    {
        stream.SetMode(m_saved & ~0x8u);
        stream.EnterNestedObject();
    }
    ~NestedObjectMode()
    {
        m_stream.LeaveNestedObject();
        m_stream.SetMode(m_saved);
    }
    NestedObjectMode(const NestedObjectMode&) = delete;
    NestedObjectMode& operator=(const NestedObjectMode&) = delete;

private:
    Stream& m_stream;
    u32 m_saved;
};
