/*
 * Serves scratch memory from one process-wide buffer by moving a write offset forward: blocks are
 * never freed singly, and each restart at offset 0 bumps the generation, by which holders of older
 * blocks can tell that theirs are stale.
 */
#include "renderer/passes/FrameScratchArena.h"

#include "core/memory/Memory.h"

namespace
{
struct ArenaState
{
    u8* data = nullptr;
    u32 size = 0;
    u32 offset = 0;
    u32 generation = 0;
};

ArenaState g_arena;
} // namespace

bool FrameScratchArena::Init(u32 size)
{
    if (g_arena.data == nullptr)
    {
        g_arena.data = static_cast<u8*>(MemAlloc(size));
        if (g_arena.data == nullptr)
            return false;
        g_arena.size = size;
    }
    // Blocks of an earlier life of the arena must never look current: the
    // generation moves on rather than starting over.
    g_arena.offset = 0;
    ++g_arena.generation;
    return true;
}

bool FrameScratchArena::Alloc(u32 bytes, void*& block, u32& generation)
{
    block = nullptr;
    // The sum is taken in 64 bits, so a request near the u32 limit cannot wrap to a small size. 17
    // bytes become 32; 0 bytes stay 0 and do not move the offset.
    const u64 rounded = (static_cast<u64>(bytes) + kAlignment - 1) & ~u64{kAlignment - 1};
    if (g_arena.data == nullptr || rounded > g_arena.size)
        return false;
    // The offset never passes the size, so the subtraction cannot wrap. With 64 bytes and offset
    // 48, a request for 32 restarts at 0.
    if (rounded > g_arena.size - g_arena.offset)
    {
        ++g_arena.generation;
        g_arena.offset = 0;
    }
    block = g_arena.data + g_arena.offset;
    generation = g_arena.generation;
    g_arena.offset += static_cast<u32>(rounded);
    return true;
}

void FrameScratchArena::NextFrame()
{
    ++g_arena.generation;
    g_arena.offset = 0;
}

void FrameScratchArena::Free()
{
    MemFree(g_arena.data);
    g_arena.data = nullptr;
    g_arena.size = 0;
    g_arena.offset = 0;
    ++g_arena.generation;
}

u32 FrameScratchArena::GetSize()
{
    return g_arena.size;
}

u32 FrameScratchArena::GetOffset()
{
    return g_arena.offset;
}

u32 FrameScratchArena::GetGeneration()
{
    return g_arena.generation;
}
