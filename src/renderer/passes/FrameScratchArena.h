#pragma once
#include "platform/Types.h"

// The per-frame scratch memory of mesh draw preparation and CPU skinning:
// created at engine start, reset at every engine frame, freed at engine
// close. One global arena; no lock (the main thread resets it while the
// preparation allocates from it).
//
// A block stays valid while the arena's generation is the one Alloc handed
// out with it: a reset, and a request that no longer fits behind the write
// offset (the arena then restarts at offset 0), start a new generation.
class FrameScratchArena
{
public:
    // On the desktop; the other visualisation modes take the project
    // configuration's size.
    static constexpr u32 kDefaultBytes = 1024 * 1024;
    static constexpr u32 kAlignment = 16;

    // Allocates `size` bytes when no buffer exists (false when memory runs
    // out; an existing buffer is kept with its size) and restarts at offset
    // 0 with a new generation. Generations only ever move on, so a block of
    // a freed or restarted arena never passes for a current one.
    static bool Init(u32 size);
    // `bytes` rounded up to 16: false (nothing handed out) when that exceeds
    // the arena or no buffer exists; otherwise the block and the generation
    // it belongs to.
    static bool Alloc(u32 bytes, void*& block, u32& generation);
    // A new generation from offset 0.
    static void NextFrame();
    // Releases the buffer; the size becomes 0 and a new generation starts.
    static void Free();

    static u32 GetSize();
    static u32 GetOffset();
    static u32 GetGeneration();
};
