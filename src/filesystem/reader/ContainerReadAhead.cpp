#include "filesystem/reader/ContainerReadAhead.h"

#include "core/log/GameConsole.h"
#include "filesystem/reader/PhysicalFileReader.h"

#include <cstdio>
#include <thread>

ContainerReadAhead::ContainerReadAhead(PhysicalFileReader& reader, u32 slot, u32 part, const char* path,
                                       const char* partPath, u32 startOffset, u32 total)
    : m_reader(reader), m_startOffset(startOffset), m_slot(slot), m_part(part), m_total(total)
{
    std::snprintf(m_path, sizeof(m_path), "%s", path ? path : "");
    std::snprintf(m_partPath, sizeof(m_partPath), "%s", partPath ? partPath : "");
    IssueReads();
}

ContainerReadAhead::~ContainerReadAhead()
{
    for (Chunk& chunk : m_chunks)
    {
        if (chunk.requestNumber != 0 && !m_reader.IsDone(chunk.requestNumber))
        {
            // The flush completes every earlier request, so this happens at most once.
            m_reader.Flush();
            GameConsole::PrintWarningMessage(
                kChannelEngine, "Incorrect usage of container file reader is causing delay. File: %s",
                m_path);
        }
    }
}

void ContainerReadAhead::IssueReads()
{
    if (m_chunksIssued - m_currentChunk > kBufferCount - 1)
        return;
    while (m_requested < m_total)
    {
        const u32 k = m_chunksIssued % kBufferCount;
        const u32 remaining = m_total - m_requested;
        const u32 count = remaining < kBufferSize ? remaining : kBufferSize;
        Chunk& chunk = m_chunks[k];
        chunk.requestedLength = count;
        chunk.delivered.store(0, std::memory_order_relaxed);
        chunk.requestNumber = m_reader.ReadAsync(m_slot, m_part, m_partPath, m_startOffset + m_requested,
                                                 m_buffers[k], count, &chunk.delivered);
        m_requested += count;
        ++m_chunksIssued;
        if (m_chunksIssued - m_currentChunk > kBufferCount - 1)
            break;
    }
}

bool ContainerReadAhead::GetChunk(const u8*& span, u32& length)
{
    span = nullptr;
    length = 0;
    if (m_failed)
        return false;
    u32 i = m_currentChunk;
    u32 k = i % kBufferCount;
    for (;;)
    {
        k = i % kBufferCount;
        Chunk& chunk = m_chunks[k];
        if (chunk.available != 0)
            break;
        if (i == m_chunksIssued)
            break;
        if (chunk.requestNumber != 0)
        {
            while (!m_reader.IsDone(chunk.requestNumber))
                std::this_thread::yield();
            const u32 delivered = chunk.delivered.load(std::memory_order_relaxed);
            chunk.requestNumber = 0;
            if (delivered != chunk.requestedLength)
            {
                // Never hand out what an earlier read left in the buffer.
                GameConsole::PrintErrorMessage(kChannelEngine, "Container read failed (%u of %u bytes): %s",
                                               delivered, chunk.requestedLength, m_path);
                chunk.requestedLength = 0;
                m_failed = true;
                return false;
            }
            chunk.available = chunk.requestedLength;
            chunk.consumedOffset = 0;
            chunk.requestedLength = 0;
            continue;
        }
        ++i;
        m_currentChunk = i;
    }
    const Chunk& chunk = m_chunks[k];
    span = m_buffers[k] + chunk.consumedOffset;
    length = chunk.available;
    IssueReads();
    return true;
}

void ContainerReadAhead::Consume(u32 count)
{
    Chunk& chunk = m_chunks[m_currentChunk % kBufferCount];
    if (count > chunk.available)
        count = chunk.available;
    chunk.consumedOffset += count;
    chunk.available -= count;
    m_consumed += count;
}
