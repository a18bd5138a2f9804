/*
 * Sources and sinks that let the font reader and writer work on memory or files alike. A source
 * that fails drops its remaining count to zero, so later reads of one byte or more fail too.
 */
#include "resources/fonts/FontByteStream.h"

#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"

#include <cstring>

bool MemoryFontSource::Read(void* destination, u32 size)
{
    // Comparing with what remains, rather than adding to the position, cannot overflow.
    if (size > Remaining())
    {
        m_position = m_size;
        return false;
    }
    if (size > 0)
        std::memcpy(destination, m_data + m_position, size);
    m_position += size;
    return true;
}

bool MemoryFontSource::Skip(u64 size)
{
    if (size > Remaining())
    {
        m_position = m_size;
        return false;
    }
    m_position += size;
    return true;
}

FileFontSource::FileFontSource(FileReader& reader) : m_reader(reader), m_remaining(reader.GetSize()) {}

bool FileFontSource::Read(void* destination, u32 size)
{
    // The size test comes first, so an oversized request never reaches the file.
    if (size > m_remaining || !m_reader.Read(destination, size))
    {
        m_remaining = 0;
        return false;
    }
    m_remaining -= size;
    return true;
}

bool VectorFontSink::Write(const void* data, u32 size)
{
    const u8* bytes = static_cast<const u8*>(data);
    Bytes.insert(Bytes.end(), bytes, bytes + size);
    return true;
}

bool FileFontSink::Write(const void* data, u32 size)
{
    return m_writer.Write(data, size);
}
