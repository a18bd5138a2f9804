/*
 * Passes non-empty reads on to the current reader and returns its count unchanged.
 */
#include "audio/streams/SoundStreamStreamedDataSource.h"

#include "rendercore/files/StreamingFileReader.h"

u32 SoundStreamStreamedDataSource::Read(void* buffer, u32 n)
{
    if (m_reader == nullptr || n == 0)
        return 0;
    return m_reader->Read(buffer, n);
}
