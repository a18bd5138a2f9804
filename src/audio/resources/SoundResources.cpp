/*
 * Connects the sound memory pool to the resource manager's sound pool. The hooks and the creator
 * are registered before the buffer is reserved, so they stay in place even when the reservation
 * fails.
 */
#include "audio/resources/SoundResources.h"

#include "audio/resources/ResourceSound.h"
#include "audio/resources/SoundMemoryPool.h"
#include "resources/pools/ResourceTypedPools.h"

namespace
{
void ReleaseSoundMemoryPool()
{
    GetSoundMemoryPool().Release();
}

void DumpSoundMemoryPool()
{
    GetSoundMemoryPool().Dump();
}
} // namespace

bool InitSoundResources(u32 poolMegabytes)
{
    const u32 megabytes = poolMegabytes != 0 ? poolMegabytes : SoundMemoryPool::kDefaultMegabytes;
    SoundMemoryPoolHooks hooks;
    hooks.release = &ReleaseSoundMemoryPool;
    hooks.dump = &DumpSoundMemoryPool;
    ResourceSoundPool::SetMemoryPoolHooks(hooks);
    ResourceSoundPool::SetCreator(&ResourceSound::Create);
    // Widened before multiplying, as 4096 MiB would already wrap to 0 in 32 bits.
    return GetSoundMemoryPool().Init(u64(megabytes) * 1048576u, SoundMemoryPool::kAlignment, 0);
}
