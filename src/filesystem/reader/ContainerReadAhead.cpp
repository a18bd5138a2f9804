/*
 * Streams the stored bytes of one entry through a ring of buffers. Chunk i uses buffer i %
 * kBufferCount: IssueReads posts chunks at m_chunksIssued, GetChunk waits for and hands out the
 * one at m_currentChunk, and Consume shrinks it. m_requested is the position in the entry shared
 * by buffered and direct reads, which lets a consumer alternate between them. A short read or a
 * failed allocation sets m_failed for good.
 */
#include "filesystem/reader/ContainerReadAhead.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/reader/PhysicalFileReader.h"

#include <cstring>

namespace
{
void CopyPath(char (&to)[kMaxPathLength], const char* from)
{
    const size_t length = from ? strnlen(from, kMaxPathLength - 1) : 0;
    if (length)
        std::memcpy(to, from, length);
    to[length] = '\0';
}
} // namespace

ContainerReadAhead::ContainerReadAhead(PhysicalFileReader& reader, u32 slot, u32 part, const char* path,
                                       const char* partPath, u32 startOffset, u32 total,
                                       FirstReads firstReads)
    : m_reader(reader), m_startOffset(startOffset), m_slot(slot), m_part(part), m_total(total)
{
    CopyPath(m_path, path);
    CopyPath(m_partPath, partPath);
    if (firstReads == FirstReads::AtOnce)
        IssueReads();
}

ContainerReadAhead::~ContainerReadAhead()
{
    // Pending reads write into m_buffers and into each chunk's delivered count, so neither may go
    // away before they finish.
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
    MemFree(m_buffers);
}

bool ContainerReadAhead::AllocateBuffers()
{
    // Callers get here only with bytes left to read, so size is not 0 in the division. An entry of
    // 5,000 bytes gets one buffer of that size; one of 70,000 gets three of 32,768. The sum is
    // 64-bit because m_total may be close to the u32 limit.
    const u32 size = m_total < kBufferSize ? m_total : kBufferSize;
    const u64 chunks = (static_cast<u64>(m_total) + size - 1) / size;
    const u32 count = chunks < kBufferCount ? static_cast<u32>(chunks) : kBufferCount;
    m_buffers = static_cast<u8*>(MemAlloc(static_cast<size_t>(size) * count));
    if (!m_buffers)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Out of memory for the read-ahead of container entry %s", m_path);
        m_failed = true;
        return false;
    }
    m_bufferSize = size;
    return true;
}

void ContainerReadAhead::IssueReads()
{
    // The current chunk counts as busy until GetChunk moves past it: with chunk 0 current and
    // three issued, 3 - 0 exceeds 2 and nothing is posted.
    if (m_failed || m_chunksIssued - m_currentChunk > kBufferCount - 1)
        return;
    while (m_requested < m_total)
    {
        if (!m_buffers && !AllocateBuffers())
            return;
        const u32 k = m_chunksIssued % kBufferCount;
        const u32 remaining = m_total - m_requested;
        const u32 count = remaining < kBufferSize ? remaining : kBufferSize;
        Chunk& chunk = m_chunks[k];
        // Set before the post, since the read may complete before ReadAsync returns.
        chunk.requestedLength = count;
        chunk.delivered.store(0, std::memory_order_relaxed);
        chunk.requestNumber = m_reader.ReadAsync(m_slot, m_part, m_partPath, m_startOffset + m_requested,
                                                 m_buffers + k * m_bufferSize, count, &chunk.delivered);
        m_requested += count;
        ++m_chunksIssued;
        if (m_chunksIssued - m_currentChunk > kBufferCount - 1)
            break;
    }
}

bool ContainerReadAhead::GetChunk(const u8*& span, u32& length, Refill refill)
{
    span = nullptr;
    length = 0;
    if (m_failed)
        return false;
    // Posts the first reads when the constructor left them, and the next
    // ones after direct reads; otherwise every buffer is already busy.
    if (refill == Refill::Yes)
    {
        // Only for an untouched entry that fits one buffer; otherwise reads go through the reader
        // thread.
        if (m_requested == 0 && m_total != 0 && m_total <= kBufferSize && CanReadDirect())
            ReadWholeEntryHere();
        else
            IssueReads();
        if (m_failed)
            return false;
    }
    u32 i = m_currentChunk;
    u32 k = i % kBufferCount;
    for (;;)
    {
        k = i % kBufferCount;
        Chunk& chunk = m_chunks[k];
        if (chunk.available != 0)
            break;
        // Nothing is held, so the span comes out empty. With Refill::Yes that means the end of the
        // entry; with Refill::No unrequested bytes may remain.
        if (i == m_chunksIssued)
            break;
        if (chunk.requestNumber != 0)
        {
            // Seeing the request completed also makes the reader's earlier stores visible, so a
            // relaxed load of the count is enough.
            m_reader.WaitUntilDone(chunk.requestNumber);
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
        // This chunk has neither bytes nor a pending read. Moving on frees its buffer for
        // IssueReads.
        ++i;
        m_currentChunk = i;
    }
    const Chunk& chunk = m_chunks[k];
    span = m_buffers + k * m_bufferSize + chunk.consumedOffset;
    length = chunk.available;
    // Refills a buffer freed by the loop while the caller works on the span. The new read cannot
    // land in the span's own buffer, as at most the two chunks after the current one are posted.
    if (refill == Refill::Yes)
        IssueReads();
    return true;
}

void ContainerReadAhead::ReadWholeEntryHere()
{
    if (!m_buffers && !AllocateBuffers())
        return;
    const u32 delivered = m_reader.ReadDirect(m_slot, m_part, m_partPath, m_startOffset, m_buffers, m_total);
    if (delivered != m_total)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Container read failed (%u of %u bytes): %s", delivered,
                                       m_total, m_path);
        m_failed = true;
        return;
    }
    // Leaves chunk 0 as a completed buffered read would, so GetChunk's loop finds its bytes at
    // once.
    Chunk& chunk = m_chunks[0];
    chunk.available = m_total;
    chunk.consumedOffset = 0;
    chunk.requestedLength = 0;
    chunk.requestNumber = 0;
    m_requested = m_total;
    m_chunksIssued = 1;
}

bool ContainerReadAhead::CanReadDirect() const
{
    return !m_failed && m_reader.CanReadDirect();
}

bool ContainerReadAhead::ReadDirect(u8* destination, u32 count)
{
    // Held bytes lie before m_requested in the entry, so a direct read past them would deliver
    // data out of order.
    if (m_failed || GetHeldBytes() != 0 || count > GetUnrequestedBytes())
        return false;
    const u32 delivered =
        m_reader.ReadDirect(m_slot, m_part, m_partPath, m_startOffset + m_requested, destination, count);
    if (delivered != count)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Container read failed (%u of %u bytes): %s",
                                       delivered, count, m_path);
        m_failed = true;
        return false;
    }
    // Raising both keeps the held count at 0: after 40,000 bytes read directly from the start, the
    // next chunk begins at entry offset 40,000.
    m_requested += count;
    m_consumed += count;
    return true;
}

void ContainerReadAhead::Consume(u32 count)
{
    Chunk& chunk = m_chunks[m_currentChunk % kBufferCount];
    // Clamped so that available cannot wrap below 0. A used-up chunk stays current until the next
    // GetChunk.
    if (count > chunk.available)
        count = chunk.available;
    chunk.consumedOffset += count;
    chunk.available -= count;
    m_consumed += count;
}
