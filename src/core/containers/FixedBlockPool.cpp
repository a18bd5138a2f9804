#include "core/containers/FixedBlockPool.h"

#include "core/memory/Memory.h"

bool FixedBlockPool::Construct(u32 blockSize, u32 count)
{
    Destroy();
    if (count == 0 || count > kMaxBlocks || blockSize == 0)
        return false;
    m_base = static_cast<u8*>(MemAlloc(static_cast<size_t>(blockSize) * count));
    m_freeIndices = static_cast<u16*>(MemAlloc(sizeof(u16) * count));
    if (!m_base || !m_freeIndices)
    {
        Destroy();
        return false;
    }
    for (u32 i = 0; i < count; ++i)
        m_freeIndices[i] = static_cast<u16>(i);
    m_blockSize = blockSize;
    m_blockCount = count;
    m_freeCount = count;
    return true;
}

void FixedBlockPool::Destroy()
{
    MemFree(m_freeIndices);
    MemFree(m_base);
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
    return m_base + static_cast<size_t>(index) * m_blockSize;
}

void FixedBlockPool::Free(void* block)
{
    if (!block || !m_base || m_freeCount >= m_blockCount)
        return;
    const size_t offset = static_cast<size_t>(static_cast<u8*>(block) - m_base);
    if (static_cast<u8*>(block) < m_base || offset % m_blockSize != 0 || offset / m_blockSize >= m_blockCount)
        return;
    m_freeIndices[m_freeCount++] = static_cast<u16>(offset / m_blockSize);
}
