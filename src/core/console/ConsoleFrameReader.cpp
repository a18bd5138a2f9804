#include "core/console/ConsoleFrameReader.h"

#include "core/console/ConsoleProtocol.h"

#include <algorithm>

ConsoleFrameReader::ConsoleFrameReader(u32 maxLength)
    : m_buffer(new u8[kBufferSize]),
      m_maxLength(std::clamp<u32>(maxLength, kConsoleHeaderSize, kConsoleMaxMessageLength))
{
}

u32 ConsoleFrameReader::BytesWanted() const
{
    if (!m_buffer || m_status != Status::NeedMore)
        return 0;
    return m_length == 0 ? 2 - m_received : m_length - m_received;
}

ConsoleFrameReader::Status ConsoleFrameReader::Commit(u32 count)
{
    if (m_status != Status::NeedMore)
        return m_status;
    if (count > BytesWanted())
        return m_status = Status::Malformed;
    m_received += count;
    if (m_length == 0)
    {
        if (m_received < 2)
            return m_status;
        const u32 length = ReadConsoleLength(m_buffer.get());
        if (length < kConsoleHeaderSize || length > m_maxLength)
            return m_status = Status::Malformed;
        m_length = length;
    }
    if (m_received == m_length)
        m_status = Status::Complete;
    return m_status;
}

void ConsoleFrameReader::Reset()
{
    m_received = 0;
    m_length = 0;
    m_status = Status::NeedMore;
}
