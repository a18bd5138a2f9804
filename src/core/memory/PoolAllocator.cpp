/*
 * Supplies the default allocator behaviour and a pool that hands out blocks of one fixed size. The
 * pool reuses freed blocks first, then carves new ones from the current chunk, and adds a chunk
 * when that is used up. Chunks are released only by the destructor, which ends the life of every
 * block. No lock is taken, so callers must not use one pool from several threads at once.
 */
#include "core/memory/PoolAllocator.h"

#include <cstring>
#include <new>

void* Allocator::Realloc(void* block, size_t newSize, size_t oldSize, size_t alignment, bool allowed)
{
    if (!allowed)
        return nullptr;
    void* fresh = Alloc(newSize, alignment);
    if (!fresh)
        return nullptr;
    if (block)
    {
        // Shrinking from 100 to 40 bytes copies 40, and growing from 40 to 100 also copies 40,
        // leaving the rest unset.
        std::memcpy(fresh, block, newSize < oldSize ? newSize : oldSize);
        Free(block, oldSize, alignment);
    }
    return fresh;
}

size_t Allocator::GetUsableSize(void* /*block*/, size_t size)
{
    return size;
}

size_t Allocator::GetAlignment(void* /*block*/, size_t /*size*/, size_t alignment)
{
    return alignment;
}

// Sizes up to 8, zero included, become 8 so that a free block can hold the list pointer. The chunk
// size is rounded down to a multiple of the block size, which the end test in Alloc depends on.
PoolAllocator::PoolAllocator(size_t blockSize)
    : m_blockSize(blockSize < 9 ? 8 : blockSize), m_chunkSize(kChunkBytes - kChunkBytes % m_blockSize)
{
    // A block larger than a chunk would give empty chunks: take one block per chunk.
    if (m_chunkSize < m_blockSize)
        m_chunkSize = m_blockSize;
    AddChunk();
}

PoolAllocator::~PoolAllocator()
{
    for (u8* chunk : m_chunks)
        ::operator delete(chunk);
}

bool PoolAllocator::AddChunk()
{
    // Chunks come from the engine's operator new so the frame statistics count them.
    u8* chunk = static_cast<u8*>(::operator new(m_chunkSize, std::nothrow));
    if (!chunk)
        return false;
    // The chunk must be recorded before use, since the destructor frees only what m_chunks holds.
    if (m_chunks.Add(chunk) < 0)
    {
        ::operator delete(chunk);
        return false;
    }
    m_bump = chunk;
    m_chunkEnd = chunk + m_chunkSize;
    return true;
}

void* PoolAllocator::Alloc(size_t /*size*/, size_t /*alignment*/)
{
    if (m_freeHead)
    {
        void* block = m_freeHead;
        // The first bytes of a free block hold the address of the next free one, which becomes the
        // new head.
        std::memcpy(&m_freeHead, block, sizeof(void*));
        return block;
    }
    if (m_bump == m_chunkEnd && !AddChunk())
        return nullptr;
    void* block = m_bump;
    m_bump += m_blockSize;
    return block;
}

void PoolAllocator::Free(void* block, size_t /*size*/, size_t /*alignment*/)
{
    if (!block)
        return;
    // Overwrites the start of the block, so its contents are gone. The block must come from this
    // pool and be freed once; a second free would link it to itself.
    std::memcpy(block, &m_freeHead, sizeof(void*));
    m_freeHead = block;
}

void* PoolAllocator::Realloc(void*, size_t, size_t, size_t, bool)
{
    // Blocks cannot change size; the null result leaves the old block untouched and still owned by
    // the caller.
    return nullptr;
}

size_t PoolAllocator::GetUsableSize(void* /*block*/, size_t /*size*/)
{
    return m_blockSize;
}

size_t PoolAllocator::GetAlignment(void* /*block*/, size_t /*size*/, size_t /*alignment*/)
{
    return 0;
}
