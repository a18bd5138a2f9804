/*
 * Ties the general memory pool to sounds: a chunk can point back to its resource, to name it in a
 * dump and to tell it when the pool is released.
 */
#include "audio/resources/SoundMemoryPool.h"

#include "audio/resources/ResourceSound.h"

#include <new>

const char* SoundMemoryChunk::GetOwnerName() const
{
    return m_owner != nullptr ? m_owner->GetName() : nullptr;
}

void SoundMemoryChunk::OnPoolReleased()
{
    if (m_owner != nullptr)
        m_owner->ForgetMemory();
    m_owner = nullptr;
}

SystemMemoryChunk* SoundMemoryPool::CreateChunk()
{
    // Gives null instead of throwing, which Init and Allocate test for.
    return new (std::nothrow) SoundMemoryChunk();
}

SoundMemoryPool& GetSoundMemoryPool()
{
    static SoundMemoryPool s_pool;
    return s_pool;
}
