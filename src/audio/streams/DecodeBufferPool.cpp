/*
 * Splits one allocation into equal blocks and tracks them by number, with a stack of free numbers
 * and a taken flag for each block. Take pops a number and sets its flag; GiveBack turns the
 * address back into a number, checks the flag and pushes it. The flags keep a number from being on
 * the stack twice, so the stack cannot outgrow its N entries.
 */
#include "audio/streams/DecodeBufferPool.h"

#include "core/log/GameConsole.h"

#include <cstdint>
#include <cstdlib>

namespace
{
constexpr u8 kPoolLogChannel = 2;
} // namespace

DecodeBufferPool* DecodeBufferPool::Create(u32 blockCount)
{
    if (blockCount > kMaxBlocks)
    {
        GameConsole::PrintWarningMessage(kPoolLogChannel, "Too many sound decoders (%u): using %u",
                                         blockCount, kMaxBlocks);
        blockCount = kMaxBlocks;
    }
    DecodeBufferPool* pool = new DecodeBufferPool();
    if (pool == nullptr)
        return nullptr;
    if (blockCount > 0)
    {
        pool->m_blocks = static_cast<u8*>(std::malloc(static_cast<size_t>(blockCount) * kBlockSize));
        pool->m_freeStack = static_cast<u16*>(std::malloc(blockCount * sizeof(u16)));
        pool->m_taken = static_cast<u8*>(std::calloc(blockCount, 1));
        // The destructor frees whichever arrays were obtained: the members start null, and free
        // accepts null.
        if (pool->m_blocks == nullptr || pool->m_freeStack == nullptr || pool->m_taken == nullptr)
        {
            delete pool;
            return nullptr;
        }
    }
    // The stack holds 0 ... N-1 from bottom to top.
    for (u32 i = 0; i < blockCount; ++i)
        pool->m_freeStack[i] = static_cast<u16>(i);
    pool->m_freeCount = blockCount;
    pool->m_blockCount = blockCount;
    return pool;
}

DecodeBufferPool::~DecodeBufferPool()
{
    std::free(m_blocks);
    std::free(m_freeStack);
    std::free(m_taken);
}

u8* DecodeBufferPool::Take()
{
    if (m_freeCount == 0)
        return nullptr;
    // A fresh pool of 4 hands out block 3 first, at byte 98,304.
    const u32 index = m_freeStack[--m_freeCount];
    m_taken[index] = 1;
    return m_blocks + static_cast<size_t>(index) * kBlockSize;
}

void DecodeBufferPool::GiveBack(u8* block)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(m_blocks);
    const uintptr_t at = reinterpret_cast<uintptr_t>(block);
    const uintptr_t offset = at - start;
    // The range tests come before the flag is read, so a foreign address never indexes m_taken.
    // Offset 32,768 is block 1; 40,000 lies inside a block and is refused.
    if (block == nullptr || m_blocks == nullptr || at < start ||
        offset >= static_cast<uintptr_t>(m_blockCount) * kBlockSize || offset % kBlockSize != 0 ||
        m_taken[offset / kBlockSize] == 0)
    {
        GameConsole::PrintErrorMessage(kPoolLogChannel,
                                       "Decode buffer returned that the pool did not hand out");
        return;
    }
    const u32 index = static_cast<u32>(offset / kBlockSize);
    m_taken[index] = 0;
    m_freeStack[m_freeCount++] = static_cast<u16>(index);
}
