#pragma once
#include "audio/resources/SystemMemoryPool.h"

class ResourceSound;

// A chunk of the sound memory pool: the bytes of one sound resource.
class SoundMemoryChunk final : public SystemMemoryChunk
{
public:
    // The owner's resource name; null without an owner.
    const char* GetOwnerName() const override;
    ResourceSound* GetOwner() const { return m_owner; }
    void SetOwner(ResourceSound* owner) { m_owner = owner; }

protected:
    // Tells the owner its bytes are gone.
    void OnPoolReleased() override;

private:
    ResourceSound* m_owner = nullptr;
};

// The pool every sound resource loads into: one buffer of "Sound pool MB"
// reserved at start-up, aligned to 16 bytes.
class SoundMemoryPool final : public SystemMemoryPool
{
public:
    static constexpr u32 kAlignment = 16;
    static constexpr u32 kDefaultMegabytes = 128;

protected:
    SystemMemoryChunk* CreateChunk() override;
};

// The program's one sound memory pool (constructed on first use, initialised
// by InitSoundResources, released with the resource manager's sound pool).
SoundMemoryPool& GetSoundMemoryPool();
