#pragma once
#include "core/containers/Dynarray.h"
#include "core/memory/Allocator.h"

// Fixed-size blocks carved from 64 KiB chunks. Allocation and release are
// constant time: the most recently freed block is handed out first, then
// never-used blocks of the newest chunk. Blocks go back to the heap only when
// the pool is destroyed (every block still handed out becomes invalid then).
//
// No lock: a pool is used by one thread at a time or under its user's lock.
class PoolAllocator final : public Allocator
{
public:
    static constexpr size_t kChunkBytes = 65536;

    // Block sizes below 9 become 8, so every block can hold the free-list
    // link. The first chunk is allocated at once.
    explicit PoolAllocator(size_t blockSize);
    ~PoolAllocator() override;

    PoolAllocator(const PoolAllocator&) = delete;
    PoolAllocator& operator=(const PoolAllocator&) = delete;

    // One block; the arguments are ignored. Null only when a new chunk cannot
    // be allocated.
    void* Alloc(size_t size = 0, size_t alignment = 0) override;
    void Free(void* block, size_t size = 0, size_t alignment = 0) override;
    // A pool cannot resize: always null, the old block stays valid.
    void* Realloc(void* block, size_t newSize, size_t oldSize, size_t alignment, bool allowed) override;
    size_t GetUsableSize(void* block, size_t size) override;
    size_t GetAlignment(void* block, size_t size, size_t alignment) override;

    size_t GetBlockSize() const { return m_blockSize; }
    size_t GetChunkSize() const { return m_chunkSize; }
    i32 GetChunkCount() const { return m_chunks.CurrentSize; }

private:
    bool AddChunk();

    size_t m_blockSize;
    size_t m_chunkSize;
    DynarrayInPlace<u8*> m_chunks;
    void* m_freeHead = nullptr;
    u8* m_bump = nullptr;
    u8* m_chunkEnd = nullptr;
};
