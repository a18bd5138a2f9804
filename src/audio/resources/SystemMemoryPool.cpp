/*
 * Hands out pieces of one fixed buffer through chunk records kept apart from the bytes. Init lays
 * one free chunk over the whole buffer; Allocate takes the chunk FindBestFit picks, whole or
 * split, and Free merges it back with free neighbours. A free record is linked into the address
 * list, the free list and a size bin at once, a used one into the address list only, so each
 * change must keep them in agreement under m_lock. The private helpers take no lock and count on
 * the caller holding it.
 */
#include "audio/resources/SystemMemoryPool.h"

#include "core/log/GameConsole.h"

#include <cstdlib>

namespace
{
// The buffer itself starts on a cache line, or on the pool's alignment when
// that is a larger power of two.
constexpr u64 kBufferAlignment = 64;

u64 RoundUp(u64 value, u64 alignment)
{
    // Works for an alignment that is not a power of two, as it uses a remainder and no mask: 100
    // to 48 gives 147 - 3 = 144. The alignment must not be zero.
    return (value + alignment - 1) - (value + alignment - 1) % alignment;
}

// Bin b holds the free chunks of 2^b to 2^(b+1) - 1 bytes.
u32 BinOf(u32 length)
{
    // The index of the highest set bit: 5000 has 19 leading zeros, so it goes to bin 12 (4096 to
    // 8191). Zero is handled apart because __builtin_clz is undefined for it.
    return length != 0 ? 31u - static_cast<u32>(__builtin_clz(length)) : 0u;
}
} // namespace

SystemMemoryPool::~SystemMemoryPool()
{
    // Release makes virtual calls on chunks but none on the pool, so it still works here, after
    // the derived part is gone.
    Release();
}

bool SystemMemoryPool::Init(u64 size, u32 alignment, u32 flags)
{
    // Runs before m_lock is taken below, as Release takes it too. A failure after this point
    // leaves an empty pool, not the previous one.
    Release();
    if (size == 0 || alignment == 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[SystemMemoryPool::Init] Invalid size %llu or alignment %u",
                                       static_cast<unsigned long long>(size), alignment);
        return false;
    }
    constexpr u64 kLargest = 0xFFFFFFFFull;
    if (size > kLargest)
    {
        // With an alignment of 16 the remainder is 15, so 4294967280 bytes are kept; offsets and
        // lengths then fit u32.
        const u64 cut = kLargest - kLargest % alignment;
        GameConsole::PrintWarningMessage(
            kChannelEngine, "[SystemMemoryPool::Init] %llu bytes asked for, %llu reserved",
            static_cast<unsigned long long>(size), static_cast<unsigned long long>(cut));
        size = cut;
    }
    const bool powerOfTwo = (alignment & (alignment - 1)) == 0;
    const u64 bufferAlignment = powerOfTwo && alignment > kBufferAlignment ? alignment : kBufferAlignment;
    SystemMemoryChunk* chunk = CreateChunk();
    // std::aligned_alloc wants a size that is a multiple of the alignment, so 100 bytes become 128
    // here. m_size keeps the unrounded figure, so the padding is not handed out.
    void* buffer =
        chunk != nullptr ? std::aligned_alloc(bufferAlignment, RoundUp(size, bufferAlignment)) : nullptr;
    if (buffer == nullptr)
    {
        delete chunk;
        GameConsole::PrintErrorMessage(kChannelEngine, "[SystemMemoryPool::Init] Out of system memory");
        return false;
    }
    ScopedLock lock(&m_lock);
    m_buffer = static_cast<u8*>(buffer);
    m_size = static_cast<u32>(size);
    m_alignment = alignment;
    m_flags = flags;
    chunk->m_start = 0;
    chunk->m_length = m_size;
    chunk->m_free = true;
    chunk->m_loading = false;
    m_first = m_last = chunk;
    m_firstFree = m_lastFree = chunk;
    AddToBin(chunk);
    return true;
}

SystemMemoryChunk* SystemMemoryPool::Allocate(u64 size, i32 alignment)
{
    ScopedLock lock(&m_lock);
    if (m_buffer == nullptr || size == 0)
        return nullptr;
    // Sizes are whole multiples of the pool's alignment, so every chunk
    // starts on one.
    u64 rounded = size;
    // The caller's alignment stretches the length only: in a pool aligned to 16, 100 bytes at 24
    // become 120, then 128. The start follows the pool's alignment.
    if (alignment > 0)
        rounded = RoundUp(rounded, static_cast<u64>(alignment));
    rounded = RoundUp(rounded, m_alignment);
    if (rounded > m_size)
        return nullptr;
    const u32 wanted = static_cast<u32>(rounded);

    SystemMemoryChunk* best = FindBestFit(wanted);
    if (best == nullptr)
        return nullptr;
    // An exact fit reuses the free record itself, which keeps its place in the address list but
    // must leave the free list and its bin.
    if (best->m_length == wanted)
    {
        UnlinkFromFreeList(best);
        RemoveFromBin(best);
        best->m_free = false;
        best->m_loading = true;
        return best;
    }
    // Made before any link changes, so a failure here leaves the lists and bins as they were.
    SystemMemoryChunk* chunk = CreateChunk();
    if (chunk == nullptr)
        return nullptr;
    chunk->m_start = best->m_start;
    chunk->m_length = wanted;
    chunk->m_free = false;
    chunk->m_loading = true;
    // The new chunk takes the front of the free one.
    chunk->m_previous = best->m_previous;
    chunk->m_next = best;
    if (best->m_previous != nullptr)
        best->m_previous->m_next = chunk;
    else
        m_first = chunk;
    best->m_previous = chunk;
    // The bin is derived from the length, so the chunk leaves it before shrinking and joins again
    // afterwards. Taking 128 from 1024 bytes at 256 leaves 896 at 384, a move from bin 10 to bin
    // 9. Its place in the free list stays right, since it passes no other free chunk.
    RemoveFromBin(best);
    best->m_start += wanted;
    best->m_length -= wanted;
    AddToBin(best);
    return chunk;
}

void SystemMemoryPool::Free(SystemMemoryChunk* chunk)
{
    if (chunk == nullptr)
        return;
    ScopedLock lock(&m_lock);
    if (chunk->m_free)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "[SystemMemoryPool::Free] Chunk at %u (%u bytes) is already free",
                                       chunk->m_start, chunk->m_length);
        return;
    }
    chunk->m_loading = false;
    SystemMemoryChunk* before = chunk->m_previous;
    SystemMemoryChunk* after = chunk->m_next;
    // A free chunk in front absorbs this one and keeps its start and its place in the free list;
    // only its length and bin change.
    if (before != nullptr && before->m_free)
    {
        RemoveFromBin(before);
        before->m_length += chunk->m_length;
        UnlinkFromAddressList(chunk);
        delete chunk;
        // The unlink above made this the freed chunk's old successor. If it is free too, it must
        // be absorbed as well, or two free chunks would be neighbours: 64 free, 32 freed and 128
        // free become one of 224.
        SystemMemoryChunk* next = before->m_next;
        if (next != nullptr && next->m_free)
        {
            UnlinkFromFreeList(next);
            RemoveFromBin(next);
            before->m_length += next->m_length;
            UnlinkFromAddressList(next);
            delete next;
        }
        AddToBin(before);
    }
    else if (after != nullptr && after->m_free)
    {
        RemoveFromBin(after);
        // The free chunk behind grows downwards over the freed one. It needs no new place in the
        // free list, as only the freed chunk lay in the gap.
        after->m_start -= chunk->m_length;
        after->m_length += chunk->m_length;
        AddToBin(after);
        UnlinkFromAddressList(chunk);
        delete chunk;
    }
    else
    {
        chunk->m_free = true;
        InsertIntoFreeList(chunk);
        AddToBin(chunk);
    }
}

void SystemMemoryPool::FinishLoading(SystemMemoryChunk* chunk)
{
    if (chunk == nullptr)
        return;
    ScopedLock lock(&m_lock);
    // The pool only reports this flag; neither Allocate nor Free decides anything by it.
    chunk->m_loading = false;
}

u8* SystemMemoryPool::GetChunkData(const SystemMemoryChunk* chunk) const
{
    return chunk != nullptr && m_buffer != nullptr ? m_buffer + chunk->m_start : nullptr;
}

void SystemMemoryPool::Dump()
{
    ScopedLock lock(&m_lock);
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Dump of memory pool of size %u and alignment %u",
                              m_size, m_alignment);
    u32 index = 0;
    for (const SystemMemoryChunk* chunk = m_first; chunk != nullptr; chunk = chunk->m_next)
    {
        if (chunk->m_free)
            continue;
        const char* owner = chunk->GetOwnerName();
        GameConsole::PrintMessage(
            kLogSuccess, kChannelEngine, "Chunk: %06u    start: %08u, length: %08u, loading: %d [%s]", index,
            chunk->m_start, chunk->m_length, chunk->m_loading ? 1 : 0, owner != nullptr ? owner : "");
        ++index;
    }
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "High watermark: %u", HighWatermarkLocked());
}

void SystemMemoryPool::Release()
{
    ScopedLock lock(&m_lock);
    u32 inUse = 0;
    for (SystemMemoryChunk* chunk = m_first; chunk != nullptr;)
    {
        SystemMemoryChunk* next = chunk->m_next;
        if (!chunk->m_free)
        {
            ++inUse;
            // The holder is told while its record still exists, and m_lock is held during the
            // call.
            chunk->OnPoolReleased();
        }
        delete chunk;
        chunk = next;
    }
    if (inUse != 0)
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "[SystemMemoryPool::Release] %u chunks were still in use", inUse);
    m_first = m_last = nullptr;
    m_firstFree = m_lastFree = nullptr;
    for (SystemMemoryChunk*& bin : m_bins)
        bin = nullptr;
    m_nonEmptyBins = 0;
    std::free(m_buffer);
    m_buffer = nullptr;
    m_size = 0;
}

u32 SystemMemoryPool::GetHighWatermark()
{
    ScopedLock lock(&m_lock);
    return HighWatermarkLocked();
}

std::vector<SystemMemoryPool::ChunkSpan> SystemMemoryPool::Describe()
{
    ScopedLock lock(&m_lock);
    std::vector<ChunkSpan> spans;
    for (const SystemMemoryChunk* chunk = m_first; chunk != nullptr; chunk = chunk->m_next)
        spans.push_back({chunk->m_start, chunk->m_length, !chunk->m_free, chunk->m_loading});
    return spans;
}

std::vector<SystemMemoryPool::ChunkSpan> SystemMemoryPool::DescribeFreeList()
{
    ScopedLock lock(&m_lock);
    std::vector<ChunkSpan> spans;
    for (const SystemMemoryChunk* chunk = m_firstFree; chunk != nullptr; chunk = chunk->m_nextFree)
        spans.push_back({chunk->m_start, chunk->m_length, !chunk->m_free, chunk->m_loading});
    return spans;
}

void SystemMemoryPool::UnlinkFromAddressList(SystemMemoryChunk* chunk)
{
    if (chunk->m_previous != nullptr)
        chunk->m_previous->m_next = chunk->m_next;
    else
        m_first = chunk->m_next;
    if (chunk->m_next != nullptr)
        chunk->m_next->m_previous = chunk->m_previous;
    else
        m_last = chunk->m_previous;
    chunk->m_previous = chunk->m_next = nullptr;
}

void SystemMemoryPool::UnlinkFromFreeList(SystemMemoryChunk* chunk)
{
    if (chunk->m_previousFree != nullptr)
        chunk->m_previousFree->m_nextFree = chunk->m_nextFree;
    else
        m_firstFree = chunk->m_nextFree;
    if (chunk->m_nextFree != nullptr)
        chunk->m_nextFree->m_previousFree = chunk->m_previousFree;
    else
        m_lastFree = chunk->m_previousFree;
    chunk->m_previousFree = chunk->m_nextFree = nullptr;
}

// Looks for the place by walking back over the address list, so the cost is the run of used chunks
// directly before this one. With no free chunk before it, it becomes the head.
void SystemMemoryPool::InsertIntoFreeList(SystemMemoryChunk* chunk)
{
    SystemMemoryChunk* before = chunk->m_previous;
    while (before != nullptr && !before->m_free)
        before = before->m_previous;
    chunk->m_previousFree = before;
    chunk->m_nextFree = before != nullptr ? before->m_nextFree : m_firstFree;
    if (before != nullptr)
        before->m_nextFree = chunk;
    else
        m_firstFree = chunk;
    if (chunk->m_nextFree != nullptr)
        chunk->m_nextFree->m_previousFree = chunk;
    else
        m_lastFree = chunk;
}

u32 SystemMemoryPool::HighWatermarkLocked() const
{
    // Chunks tile the buffer in address order: the last used one ends highest.
    for (const SystemMemoryChunk* chunk = m_last; chunk != nullptr; chunk = chunk->m_previous)
    {
        if (!chunk->m_free)
            return chunk->m_start + chunk->m_length;
    }
    return 0;
}

// Puts the chunk at the front, so a bin is in no order by size or address and FindBestFit has to
// look through all of it.
void SystemMemoryPool::AddToBin(SystemMemoryChunk* chunk)
{
    const u32 bin = BinOf(chunk->m_length);
    chunk->m_previousInBin = nullptr;
    chunk->m_nextInBin = m_bins[bin];
    if (m_bins[bin] != nullptr)
        m_bins[bin]->m_previousInBin = chunk;
    m_bins[bin] = chunk;
    m_nonEmptyBins |= 1u << bin;
}

// The length must still give the bin the chunk was added to. A head chunk removed after its length
// moved to another size class would overwrite the wrong bin's head.
void SystemMemoryPool::RemoveFromBin(SystemMemoryChunk* chunk)
{
    const u32 bin = BinOf(chunk->m_length);
    if (chunk->m_previousInBin != nullptr)
        chunk->m_previousInBin->m_nextInBin = chunk->m_nextInBin;
    else
        m_bins[bin] = chunk->m_nextInBin;
    if (chunk->m_nextInBin != nullptr)
        chunk->m_nextInBin->m_previousInBin = chunk->m_previousInBin;
    chunk->m_previousInBin = chunk->m_nextInBin = nullptr;
    if (m_bins[bin] == nullptr)
        m_nonEmptyBins &= ~(1u << bin);
}

SystemMemoryChunk* SystemMemoryPool::FindBestFit(u32 length) const
{
    // The smallest length that fits, the lowest address among equals: what a
    // walk of the address-ordered free list keeping the first best finds.
    // Every chunk of a higher bin is longer than any of a lower one, so the
    // first bin that holds a fit holds the best.
    auto better = [](const SystemMemoryChunk* a, const SystemMemoryChunk* b)
    {
        return b == nullptr || a->m_length < b->m_length ||
               (a->m_length == b->m_length && a->m_start < b->m_start);
    };
    // For 100 bytes BinOf gives 6, and the mask drops bins 0 to 5. Bin 6 holds 64 to 127 bytes, so
    // its chunks may still be too short; from bin 7 up each one fits, and the search ends at the
    // first such bin.
    u32 bins = m_nonEmptyBins & ~((1u << BinOf(length)) - 1u);
    while (bins != 0)
    {
        const u32 bin = static_cast<u32>(__builtin_ctz(bins));
        SystemMemoryChunk* best = nullptr;
        for (SystemMemoryChunk* chunk = m_bins[bin]; chunk != nullptr; chunk = chunk->m_nextInBin)
        {
            if (chunk->m_length >= length && better(chunk, best))
                best = chunk;
        }
        if (best != nullptr)
            return best;
        bins &= bins - 1;
    }
    return nullptr;
}
