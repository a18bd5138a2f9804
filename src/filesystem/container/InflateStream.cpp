/*
 * Feeds gzip data through zlib one pair of buffers at a time. Init prepares the stream, Inflate
 * advances it and latches the first End or Corrupt in m_final, and End frees zlib's state, so one
 * object can serve several entries in turn.
 */
#include "filesystem/container/InflateStream.h"

#include "filesystem/container/ContainerIndex.h"

bool InflateStream::Init(u8 method)
{
    // Frees the state of an earlier use first; clearing m_stream below would otherwise leak it.
    End();
    m_method = method;
    m_final = Result::Continue;
    if (method != kContainerCompressionGzip)
        return false;
    m_stream = z_stream{};
    m_initialised = inflateInit2(&m_stream, 31) == Z_OK;
    return m_initialised;
}

InflateStream::Result InflateStream::Inflate(const u8* input, u32& inputCount, u8* output, u32& outputCount)
{
    if (!m_initialised)
        return Result::Corrupt;
    if (m_final != Result::Continue)
        return m_final;
    m_stream.next_in = const_cast<Bytef*>(input);
    m_stream.avail_in = inputCount;
    m_stream.next_out = output;
    m_stream.avail_out = outputCount;
    const int result = inflate(&m_stream, Z_SYNC_FLUSH);
    // zlib counts both fields down: 100 input bytes of which 70 were used come back as 30.
    inputCount = m_stream.avail_in;
    outputCount = m_stream.avail_out;
    if (result == Z_STREAM_END)
        m_final = Result::End;
    // Z_BUF_ERROR only says that no progress was possible with these buffers.
    else if (result != Z_OK && result != Z_BUF_ERROR)
        m_final = Result::Corrupt;
    return m_final;
}

const char* InflateStream::ErrorText() const
{
    if (!m_initialised)
        return "inflater not set up";
    return m_stream.msg ? m_stream.msg : "inflate failed";
}

void InflateStream::End()
{
    if (m_initialised)
        inflateEnd(&m_stream);
    m_initialised = false;
}
