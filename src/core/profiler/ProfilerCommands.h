#pragma once
#include "platform/Types.h"

#include <cstring>

// The profiler's render tasks: one handler, four kinds. Every payload starts
// with the address of the profiler it is for (8 bytes), then the kind's own
// fields:
//   Selection       three u32 mask words, u32 ProfilerSelectionOp
//   Draw            u32 width, u32 height (client pixels)
//   MainSamples     u32 count, then count x (u32 counter index, f32 sample)
//   ResetHistories  nothing
// Payloads live only in this process's memory, between two of its threads.
enum class ProfilerCommandKind : u32
{
    Selection = 0,
    Draw = 1,
    MainSamples = 2,
    ResetHistories = 3,
};

// Builds a payload in place; large enough for every main-thread counter's
// sample. Writes past the end are dropped and reported by Overflowed().
class ProfilerCommandWriter
{
public:
    static constexpr u32 kCapacity = 1024;

    void WriteU32(u32 value) { WriteBytes(&value, sizeof(value)); }
    void WriteF32(float value) { WriteBytes(&value, sizeof(value)); }
    void WriteU64(u64 value) { WriteBytes(&value, sizeof(value)); }

    const u8* Data() const { return m_bytes; }
    u32 Size() const { return m_size; }
    bool Overflowed() const { return m_overflowed; }

private:
    void WriteBytes(const void* source, u32 count)
    {
        if (m_size + count > kCapacity)
        {
            m_overflowed = true;
            return;
        }
        std::memcpy(m_bytes + m_size, source, count);
        m_size += count;
    }

    u8 m_bytes[kCapacity];
    u32 m_size = 0;
    bool m_overflowed = false;
};

// Reads a payload field by field; a read past the end answers false and
// leaves the output untouched.
class ProfilerCommandReader
{
public:
    ProfilerCommandReader(const u8* data, u32 size) : m_data(data), m_size(data ? size : 0) {}

    bool ReadU32(u32& out) { return ReadBytes(&out, sizeof(out)); }
    bool ReadF32(float& out) { return ReadBytes(&out, sizeof(out)); }
    bool ReadU64(u64& out) { return ReadBytes(&out, sizeof(out)); }
    u32 Remaining() const { return m_size - m_offset; }

private:
    bool ReadBytes(void* out, u32 count)
    {
        if (count > m_size - m_offset)
            return false;
        std::memcpy(out, m_data + m_offset, count);
        m_offset += count;
        return true;
    }

    const u8* m_data;
    u32 m_size;
    u32 m_offset = 0;
};
