#pragma once
#include "platform/Types.h"

// The blocks decoding sounds decode into: one allocation of N blocks of
// kBlockSize bytes, made once, so that playing a sound never allocates. Each
// decoding sound holds one block and alternates between its two halves of
// kHalfSize bytes (one queued on the voice while the other fills). Blocks are
// handed out last-returned first. Sound thread only: no lock.
class DecodeBufferPool
{
public:
    static constexpr u32 kBlockSize = 32'768;
    static constexpr u32 kHalfSize = kBlockSize / 2;
    // Block numbers are stored in 16 bits.
    static constexpr u32 kMaxBlocks = 65'536;

    // A pool of `blockCount` blocks (the project's "Sound decoders"), at most
    // kMaxBlocks: a larger count is logged and cut to that. Null when the
    // memory cannot be had. A pool of 0 blocks hands out none.
    static DecodeBufferPool* Create(u32 blockCount);
    ~DecodeBufferPool();
    DecodeBufferPool(const DecodeBufferPool&) = delete;
    DecodeBufferPool& operator=(const DecodeBufferPool&) = delete;

    // A free block of kBlockSize bytes (16-byte aligned), or null when every
    // block is taken.
    u8* Take();
    // Returns a block Take handed out. A pointer that is not such a block,
    // or a block already returned, is logged and ignored: pushing it would
    // let two sounds decode into one block.
    void GiveBack(u8* block);

    u32 GetBlockCount() const { return m_blockCount; }
    u32 GetFreeCount() const { return m_freeCount; }

private:
    DecodeBufferPool() = default;

    u8* m_blocks = nullptr;
    // Free block numbers, the next to hand out on top.
    u16* m_freeStack = nullptr;
    // One flag a block: whether it is handed out.
    u8* m_taken = nullptr;
    u32 m_freeCount = 0;
    u32 m_blockCount = 0;
};
