#include "filesystem/container/InflateStream.h"

#include "filesystem/container/ContainerIndex.h"

bool InflateStream::Init(u8 method)
{
    End();
    m_method = method;
    if (method != kContainerCompressionGzip)
        return false;
    m_stream = z_stream{};
    m_initialised = inflateInit2(&m_stream, 31) == Z_OK;
    return m_initialised;
}

bool InflateStream::Inflate(const u8* input, u32& inputCount, u8* output, u32& outputCount)
{
    if (!m_initialised)
        return false;
    m_stream.next_in = const_cast<Bytef*>(input);
    m_stream.avail_in = inputCount;
    m_stream.next_out = output;
    m_stream.avail_out = outputCount;
    const int result = inflate(&m_stream, Z_SYNC_FLUSH);
    inputCount = m_stream.avail_in;
    outputCount = m_stream.avail_out;
    return result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR;
}

void InflateStream::End()
{
    if (m_initialised)
        inflateEnd(&m_stream);
    m_initialised = false;
}
