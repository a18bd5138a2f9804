#pragma once
#include "platform/Types.h"

// Framing of messages on a network link: u16 frame length (the whole frame,
// header included), u8 message id, then the payload, little-endian. A frame
// length below the 3-byte header cannot be followed: the reader reports the
// link malformed and the transport ends the link.
//
// Used by one transport thread per link.
class NetFrameReader
{
public:
    static constexpr u32 kHeaderBytes = 3;
    static constexpr u32 kMaxFrameBytes = 4096;

    enum class Status
    {
        NeedMore,
        Complete,
        Malformed,
    };

    // Writes one frame into `out` (kHeaderBytes + size bytes); false when the
    // payload does not fit a frame.
    static bool WriteFrame(u8 id, const void* payload, u32 size, u8* out, u32 capacity, u32& written);

    // Appends received bytes; answers how many it took (it stops at the end
    // of a complete frame, or when the buffer is full).
    u32 Feed(const u8* bytes, u32 size);
    // The state after the bytes fed so far.
    Status Poll();
    // Valid after Complete until Consume.
    u8 Id() const { return m_buffer[2]; }
    const u8* Payload() const { return m_buffer + kHeaderBytes; }
    u32 PayloadSize() const { return FrameLength() - kHeaderBytes; }
    // Drops the complete frame; the reader waits for the next one.
    void Consume() { m_filled = 0; }

private:
    u32 FrameLength() const { return static_cast<u32>(m_buffer[0] | (m_buffer[1] << 8)); }

    u8 m_buffer[kMaxFrameBytes] = {};
    u32 m_filled = 0;
};
