#pragma once
#include "platform/Types.h"

// Equal-sized blocks carved from one buffer (the sound system's decode
// buffers). At most 65,536 blocks: free blocks are kept as a stack of 16-bit
// indices, and the first allocation returns the last block.
// No lock: the owner guards it.
class FixedBlockPool
{
public:
    static constexpr u32 kMaxBlocks = 65536;

    FixedBlockPool() = default;
    ~FixedBlockPool() { Destroy(); }
    FixedBlockPool(const FixedBlockPool&) = delete;
    FixedBlockPool& operator=(const FixedBlockPool&) = delete;

    // Allocates the buffer and the free stack. False (the pool left empty)
    // when the heap is exhausted or the count is 0 or above kMaxBlocks; the
    // owner logs the failure.
    bool Construct(u32 blockSize, u32 count);
    void Destroy();

    // A free block, or null when none is left.
    void* Allocate();
    // `block` must come from this pool and be freed once. A foreign block or
    // a second free of one block is ignored with a logged warning, so the
    // free stack never holds a block twice (which would hand it out twice).
    void Free(void* block);

    u32 GetFreeCount() const { return m_freeCount; }
    u32 GetBlockSize() const { return m_blockSize; }
    u32 GetBlockCount() const { return m_blockCount; }

private:
    u8* m_base = nullptr;
    u32 m_freeCount = 0;
    u16* m_freeIndices = nullptr;
    // One bit per block, set while the block is handed out.
    u8* m_inUse = nullptr;
    u32 m_blockSize = 0;
    u32 m_blockCount = 0;
};
