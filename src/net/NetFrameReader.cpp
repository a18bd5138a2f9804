/*
 * Builds outgoing frames and reassembles incoming ones, one frame at a time, from pieces of any
 * size. Feed copies bytes into m_buffer, Poll judges what has gathered there, and Consume resets
 * m_filled. A complete frame blocks further input until Consume, so a caller repeats Feed, Poll
 * and Consume while received bytes remain.
 */
#include "net/NetFrameReader.h"

#include "core/log/GameConsole.h"
#include "net/NetConstants.h"
#include "scene/replication/WireBytes.h"

#include <cstring>

bool NetFrameReader::WriteFrame(u8 id, const void* payload, u32 size, u8* out, u32 capacity, u32& written)
{
    written = 0;
    const u32 length = kHeaderBytes + size;
    if (length > kMaxFrameBytes || length > capacity)
        return false;
    // A 5-byte payload gives length 8: the frame starts with bytes 8 and 0, then the id, then the
    // payload.
    PutU16(out, static_cast<u16>(length));
    out[2] = id;
    if (size)
        std::memcpy(out + kHeaderBytes, payload, size);
    written = length;
    return true;
}

u32 NetFrameReader::Feed(const u8* bytes, u32 size)
{
    // Up to the header first, then up to the frame's end.
    u32 wanted = kHeaderBytes;
    if (m_filled >= 2)
    {
        const u32 length = FrameLength();
        // With a bad length, wanted equals m_filled, so the loop below takes nothing more and Poll
        // keeps answering Malformed.
        wanted = (length < kHeaderBytes || length > kMaxFrameBytes) ? m_filled : length;
    }
    if (wanted > kMaxFrameBytes)
        wanted = kMaxFrameBytes;
    u32 taken = 0;
    while (taken < size && m_filled < wanted)
    {
        m_buffer[m_filled++] = bytes[taken++];
        if (m_filled == 2)
        {
            // A length the buffer cannot hold is malformed, as is one below
            // the header: stop and let Poll report it.
            const u32 length = FrameLength();
            if (length < kHeaderBytes || length > kMaxFrameBytes)
                break;
            wanted = length;
        }
    }
    return taken;
}

NetFrameReader::Status NetFrameReader::Poll()
{
    // Before both length bytes are in, FrameLength would mix in a byte left from an earlier frame.
    if (m_filled < 2)
        return Status::NeedMore;
    const u32 length = FrameLength();
    if (length < kHeaderBytes)
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork, "Network frame length %u is below its %u-byte header; ending the link", length,
            kHeaderBytes);
        return Status::Malformed;
    }
    if (length > kMaxFrameBytes)
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork, "Network frame length %u is above the %u-byte limit; ending the link", length,
            kMaxFrameBytes);
        return Status::Malformed;
    }
    return m_filled >= length ? Status::Complete : Status::NeedMore;
}
