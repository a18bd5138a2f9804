#include "core/thread/CommandBuffer.h"

#include "core/memory/Memory.h"

#include <cstring>

namespace
{
u32 LoadU32(const u8* at)
{
    u32 value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

void StoreU32(u8* at, u32 value)
{
    std::memcpy(at, &value, sizeof(value));
}

// Bytes from `address` to the next 16-byte boundary.
u32 PaddingTo16(const u8* address)
{
    return static_cast<u32>((16 - (reinterpret_cast<uintptr_t>(address) & 15)) & 15);
}
} // namespace

CommandBuffer::CommandBuffer(u32 capacity, u32 fillerId) : m_fillerId(fillerId)
{
    capacity &= ~3u;
    m_storage = static_cast<u8*>(MemAlloc(capacity));
    m_capacity = m_storage ? capacity : 0;
}

CommandBuffer::~CommandBuffer()
{
    if (!m_keepStorage)
        MemFree(m_storage);
}

bool CommandBuffer::CanEverHold(u32 size) const
{
    // After a wrap the record must also end before the reader's offset, which
    // leaves 8 bytes of header and the 512 free bytes besides the payload.
    return static_cast<u64>(size) + kReservedBytes + kHeaderBytes < m_capacity;
}

u32 CommandBuffer::NextRecordOffset(u32 offset, u32 length, u32 capacity)
{
    const u64 next = (static_cast<u64>(offset) + length + 11) & ~u64{3};
    if (next + kHeaderBytes > capacity)
        return 0;
    return static_cast<u32>(next);
}

CommandBuffer::Placement CommandBuffer::Place(u32 writeOffset, u32 readOffset, u32 size) const
{
    const u32 used =
        writeOffset >= readOffset ? writeOffset - readOffset : writeOffset + m_capacity - readOffset;
    // 64-bit sums: the test must not wrap around for large payloads.
    if (static_cast<u64>(used) + size + kReservedBytes >= m_capacity)
        return Placement::NoRoom;
    if (static_cast<u64>(m_capacity - writeOffset) >= static_cast<u64>(size) + kHeaderBytes)
        return Placement::AtWriteOffset;
    if (static_cast<u64>(size) + kReservedBytes + kHeaderBytes >= readOffset)
        return Placement::AfterFillerNoRoom;
    return Placement::AfterFiller;
}

bool CommandBuffer::BeginWrite(u32 id, u32 size)
{
    if (m_writeRecord || !CanEverHold(size))
        return false;
    u32 writeOffset = m_writeHead;
    // The known read offset lags the real one, never passes it: the room it
    // shows is a lower bound, so only a refusal needs the shared offset.
    Placement placement = Place(writeOffset, m_knownReadOffset, size);
    if (placement == Placement::NoRoom || placement == Placement::AfterFillerNoRoom)
    {
        m_knownReadOffset = m_readOffset.load(std::memory_order_seq_cst);
        placement = Place(writeOffset, m_knownReadOffset, size);
    }
    if (placement == Placement::NoRoom)
        return false;

    if (placement != Placement::AtWriteOffset)
    {
        if (m_capacity - writeOffset >= kHeaderBytes)
        {
            u8* filler = m_storage + writeOffset;
            StoreU32(filler, m_fillerId);
            StoreU32(filler + 4, m_capacity - writeOffset - kHeaderBytes);
        }
        // Publishes the filler (release): the reader may consume it at once.
        m_writeHead = 0;
        m_writeOffset.store(0, std::memory_order_release);
        writeOffset = 0;
        if (placement == Placement::AfterFillerNoRoom)
            return false;
    }

    m_writeRecord = m_storage + writeOffset;
    StoreU32(m_writeRecord, id);
    StoreU32(m_writeRecord + 4, 0);
    m_writeCursor = m_writeRecord + kHeaderBytes;
    m_written = 0;
    m_writeRemaining = size;
    return true;
}

void CommandBuffer::EndWrite()
{
    if (!m_writeRecord)
        return;
    StoreU32(m_writeRecord + 4, m_written);
    const u32 start = static_cast<u32>(m_writeRecord - m_storage);
    const u32 next = NextRecordOffset(start, m_written, m_capacity);
    m_writeRecord = nullptr;
    m_writeCursor = nullptr;
    m_written = 0;
    m_writeRemaining = 0;
    m_writeHead = next;
    // Releases the record to a reader that acquires the new offset; sequentially
    // consistent for the wake-up handshake (see the header).
    m_writeOffset.store(next, std::memory_order_seq_cst);
}

bool CommandBuffer::Write(const void* bytes, u32 n)
{
    if (!m_writeRecord || n > m_writeRemaining)
        return false;
    if (n)
        std::memcpy(m_writeCursor, bytes, n);
    return SkipWrite(n);
}

bool CommandBuffer::SkipWrite(u32 n)
{
    if (!m_writeRecord || n > m_writeRemaining)
        return false;
    m_writeCursor += n;
    m_written += n;
    m_writeRemaining -= n;
    return true;
}

bool CommandBuffer::AlignWrite16()
{
    return SkipWrite(PaddingTo16(m_writeCursor));
}

bool CommandBuffer::HasRecord()
{
    if (m_readRecord)
        return true;
    if (m_capacity == 0)
        return false;
    if (m_knownWriteOffset == m_readHead)
    {
        // Acquire (within seq_cst): every record up to this offset is visible.
        m_knownWriteOffset = m_writeOffset.load(std::memory_order_seq_cst);
    }
    return m_knownWriteOffset != m_readHead;
}

bool CommandBuffer::BeginRead()
{
    if (m_readRecord)
        return true;
    if (!HasRecord())
        return false;
    m_readRecord = m_storage + m_readHead;
    m_readCursor = m_readRecord + kHeaderBytes;
    m_readRemaining = LoadU32(m_readRecord + 4);
    return true;
}

void CommandBuffer::EndRead()
{
    if (!m_readRecord)
        return;
    const u32 length = LoadU32(m_readRecord + 4);
    const u32 start = static_cast<u32>(m_readRecord - m_storage);
    m_readRecord = nullptr;
    m_readCursor = nullptr;
    m_readRemaining = 0;
    // A filler spans the tail exactly, so its end lands on the capacity.
    u64 next = (static_cast<u64>(start) + length + 11) & ~u64{3};
    next %= m_capacity;
    if (next + kHeaderBytes > m_capacity)
        next = 0;
    m_readHead = static_cast<u32>(next);
    // Release: the writer that acquires the new offset reuses the bytes only
    // after this side has finished reading them.
    m_readOffset.store(m_readHead, std::memory_order_release);
}

u32 CommandBuffer::FreeBytes() const
{
    const u32 writeOffset = m_writeOffset.load(std::memory_order_relaxed);
    const u32 used =
        writeOffset >= m_readHead ? writeOffset - m_readHead : writeOffset + m_capacity - m_readHead;
    return m_capacity - used;
}

void CommandBuffer::PublishReadOffset()
{
    m_readOffset.store(m_readHead, std::memory_order_seq_cst);
}

u32 CommandBuffer::ReadId() const
{
    return m_readRecord ? LoadU32(m_readRecord) : 0;
}

u32 CommandBuffer::ReadLength() const
{
    return m_readRecord ? LoadU32(m_readRecord + 4) : 0;
}

bool CommandBuffer::Read(void* destination, u32 n)
{
    if (!m_readRecord || n > m_readRemaining)
        return false;
    if (n)
        std::memcpy(destination, m_readCursor, n);
    return SkipRead(n);
}

bool CommandBuffer::SkipRead(u32 n)
{
    if (!m_readRecord || n > m_readRemaining)
        return false;
    m_readCursor += n;
    m_readRemaining -= n;
    return true;
}

bool CommandBuffer::AlignRead16()
{
    return SkipRead(PaddingTo16(m_readCursor));
}

bool CommandBuffer::IsEmpty() const
{
    return m_writeOffset.load(std::memory_order_acquire) == m_readOffset.load(std::memory_order_acquire);
}
