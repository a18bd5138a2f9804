#pragma once
#include "core/sync/CriticalSection.h"
#include "platform/Types.h"

#include <vector>

class SystemMemoryPool;

// One span of a pool's buffer: used (handed out by Allocate) or free. The
// pool owns every chunk record; a used chunk is held by whoever allocated it
// until it goes back through Free.
class SystemMemoryChunk
{
public:
    SystemMemoryChunk() = default;
    virtual ~SystemMemoryChunk() = default;
    SystemMemoryChunk(const SystemMemoryChunk&) = delete;
    SystemMemoryChunk& operator=(const SystemMemoryChunk&) = delete;

    // The name the dump shows beside a used chunk; null for none.
    virtual const char* GetOwnerName() const { return nullptr; }
    bool IsUsed() const { return !m_free; }
    // Offset and length in bytes inside the pool's buffer.
    u32 GetStart() const { return m_start; }
    u32 GetLength() const { return m_length; }
    // Set from allocation until the pool's FinishLoading.
    bool IsLoading() const { return m_loading; }

protected:
    // The pool is being released while this chunk is still in use: the
    // record is deleted right after, so its holder must forget it now.
    virtual void OnPoolReleased() {}

private:
    friend class SystemMemoryPool;

    u32 m_start = 0;
    u32 m_length = 0;
    bool m_free = false;
    bool m_loading = false;
    SystemMemoryChunk* m_previous = nullptr; // address order
    SystemMemoryChunk* m_next = nullptr;
    SystemMemoryChunk* m_previousFree = nullptr; // free list, address order
    SystemMemoryChunk* m_nextFree = nullptr;
    SystemMemoryChunk* m_previousInBin = nullptr; // free chunks of one size class
    SystemMemoryChunk* m_nextInBin = nullptr;
};

// A fixed buffer reserved once and handed out in chunks: best fit over the
// free chunks (an exact fit, else the smallest surplus; the lowest address
// among equals), neighbouring free chunks merged as soon as a chunk is freed.
// The chunks tile the buffer in address order; the free list holds exactly
// the free chunks, in address order, and no two of them are neighbours.
// Free chunks are also kept in bins by size class (powers of two), so that
// the search looks at one or two bins instead of the whole free list.
//
// Threading: Allocate, Free, FinishLoading, Dump, Describe and Release take
// the pool's own lock, so any thread may call them. GetChunkData takes none:
// a chunk's start never moves while it is used.
class SystemMemoryPool
{
public:
    // What Describe reports of one chunk.
    struct ChunkSpan
    {
        u32 start;
        u32 length;
        bool used;
        bool loading;
        bool operator==(const ChunkSpan&) const = default;
    };

    SystemMemoryPool() = default;
    // Releases the buffer (see Release).
    virtual ~SystemMemoryPool();
    SystemMemoryPool(const SystemMemoryPool&) = delete;
    SystemMemoryPool& operator=(const SystemMemoryPool&) = delete;

    // Reserves `size` bytes as one free chunk; a pool already initialised is
    // released first. `alignment` (non-zero) rounds every allocation's size,
    // so every used chunk starts and ends on a multiple of it. `flags` is
    // kept for callers and not used. A size above 4 GiB - 1 is cut to the
    // largest multiple of the alignment below it (logged). False, logged
    // "[SystemMemoryPool::Init] Out of system memory", when the buffer cannot
    // be had; false for a zero size or alignment.
    bool Init(u64 size, u32 alignment, u32 flags);
    // A chunk of `size` bytes rounded up to the alignment (-1: the pool's; a
    // smaller one is raised to the pool's so that later chunks stay aligned),
    // marked loading; null when no free chunk is large enough, for a zero
    // size and before Init.
    SystemMemoryChunk* Allocate(u64 size, i32 alignment = -1);
    // Returns a used chunk and merges it with its free neighbours. Null and
    // chunks already free are ignored (the latter logged).
    void Free(SystemMemoryChunk* chunk);
    void FinishLoading(SystemMemoryChunk* chunk);
    // The chunk's first byte in the buffer.
    u8* GetChunkData(const SystemMemoryChunk* chunk) const;
    // Logs the used chunks and the high watermark (severity 1, channel 2).
    void Dump();
    // Frees the buffer and every chunk record. Chunks still in use are told
    // first (OnPoolReleased) and their number logged as a warning.
    void Release();

    bool IsInitialised() const { return m_buffer != nullptr; }
    u32 GetSize() const { return m_size; }
    u32 GetAlignment() const { return m_alignment; }
    u32 GetFlags() const { return m_flags; }
    // The end of the highest used chunk; 0 when none is used.
    u32 GetHighWatermark();
    // Every chunk in address order, and the free list in its order.
    std::vector<ChunkSpan> Describe();
    std::vector<ChunkSpan> DescribeFreeList();

protected:
    // A new, blank chunk record of the pool's kind; null when none can be made.
    virtual SystemMemoryChunk* CreateChunk() = 0;

private:
    void UnlinkFromAddressList(SystemMemoryChunk* chunk);
    void UnlinkFromFreeList(SystemMemoryChunk* chunk);
    // Inserts a free chunk after the nearest free chunk before it.
    void InsertIntoFreeList(SystemMemoryChunk* chunk);
    u32 HighWatermarkLocked() const;
    void AddToBin(SystemMemoryChunk* chunk);
    void RemoveFromBin(SystemMemoryChunk* chunk);
    // The free chunk an allocation of `length` bytes takes, or null.
    SystemMemoryChunk* FindBestFit(u32 length) const;

    static constexpr u32 kBinCount = 32;

    CriticalSection m_lock;
    u8* m_buffer = nullptr;
    u32 m_size = 0;
    u32 m_alignment = 0;
    u32 m_flags = 0;
    SystemMemoryChunk* m_first = nullptr;
    SystemMemoryChunk* m_last = nullptr;
    SystemMemoryChunk* m_firstFree = nullptr;
    SystemMemoryChunk* m_lastFree = nullptr;
    SystemMemoryChunk* m_bins[kBinCount] = {};
    u32 m_nonEmptyBins = 0; // bit b set when bin b holds a chunk
};
