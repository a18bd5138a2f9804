#include "core/containers/FixedBlockPool.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"

#include <cstring>

bool FixedBlockPool::Construct(u32 blockSize, u32 count)
{
    Destroy();
    if (count == 0 || count > kMaxBlocks || blockSize == 0)
        return false;
    m_base = static_cast<u8*>(MemAlloc(static_cast<size_t>(blockSize) * count));
    m_freeIndices = static_cast<u16*>(MemAlloc(sizeof(u16) * count));
    const size_t maskBytes = (count + 7) / 8;
    m_inUse = static_cast<u8*>(MemAlloc(maskBytes));
    if (!m_base || !m_freeIndices || !m_inUse)
    {
        Destroy();
        return false;
    }
    for (u32 i = 0; i < count; ++i)
        m_freeIndices[i] = static_cast<u16>(i);
    std::memset(m_inUse, 0, maskBytes);
    m_blockSize = blockSize;
    m_blockCount = count;
    m_freeCount = count;
    return true;
}

void FixedBlockPool::Destroy()
{
    MemFree(m_inUse);
    MemFree(m_freeIndices);
    MemFree(m_base);
    m_inUse = nullptr;
    m_freeIndices = nullptr;
    m_base = nullptr;
    m_freeCount = 0;
    m_blockSize = 0;
    m_blockCount = 0;
}

void* FixedBlockPool::Allocate()
{
    if (m_freeCount == 0)
        return nullptr;
    const u32 index = m_freeIndices[--m_freeCount];
    m_inUse[index / 8] |= static_cast<u8>(1u << (index % 8));
    return m_base + static_cast<size_t>(index) * m_blockSize;
}

void FixedBlockPool::Free(void* block)
{
    if (!block || !m_base)
        return;
    const u8* address = static_cast<u8*>(block);
    const size_t offset = static_cast<size_t>(address - m_base);
    if (address < m_base || offset % m_blockSize != 0 || offset / m_blockSize >= m_blockCount)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "FixedBlockPool - ignoring a block that is not the pool's");
        return;
    }
    const u32 index = static_cast<u32>(offset / m_blockSize);
    const u8 bit = static_cast<u8>(1u << (index % 8));
    if (!(m_inUse[index / 8] & bit))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "FixedBlockPool - ignoring block %u freed twice",
                                         index);
        return;
    }
    m_inUse[index / 8] &= static_cast<u8>(~bit);
    m_freeIndices[m_freeCount++] = static_cast<u16>(index);
}
