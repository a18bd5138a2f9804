#include "renderer/RenderServices.h"

#include "core/memory/Memory.h"

namespace
{
bool g_postprocessInitialised = false;

void* g_animationBuffer = nullptr;
u32 g_animationCapacity = 0;
u32 g_animationUsed = 0;
u32 g_animationGeneration = 0;
constexpr u32 kAnimationAlignment = 16;
} // namespace

void PostprocessEffects::Init()
{
    g_postprocessInitialised = true;
}

void PostprocessEffects::Release()
{
    g_postprocessInitialised = false;
}

bool PostprocessEffects::IsInitialised()
{
    return g_postprocessInitialised;
}

bool AnimationBuffer::Allocate(u32 bytes)
{
    Free();
    ++g_animationGeneration;
    g_animationBuffer = MemAlloc(bytes);
    if (g_animationBuffer == nullptr)
        return false;
    g_animationCapacity = bytes;
    return true;
}

void AnimationBuffer::ResetFrame()
{
    g_animationUsed = 0;
    ++g_animationGeneration;
}

void AnimationBuffer::Free()
{
    MemFree(g_animationBuffer);
    g_animationBuffer = nullptr;
    g_animationCapacity = 0;
    g_animationUsed = 0;
    ++g_animationGeneration;
}

u32 AnimationBuffer::GetCapacity()
{
    return g_animationCapacity;
}

u32 AnimationBuffer::GetUsed()
{
    return g_animationUsed;
}

void* AnimationBuffer::Alloc(u32 bytes)
{
    if (g_animationBuffer == nullptr)
        return nullptr;
    // The base is aligned by the allocator; keeping every size a multiple
    // of the alignment keeps every block aligned.
    const u64 rounded = (static_cast<u64>(bytes) + kAnimationAlignment - 1) & ~u64{kAnimationAlignment - 1};
    if (rounded > g_animationCapacity - g_animationUsed)
        return nullptr;
    void* block = static_cast<u8*>(g_animationBuffer) + g_animationUsed;
    g_animationUsed += static_cast<u32>(rounded);
    return block;
}

u32 AnimationBuffer::GetGeneration()
{
    return g_animationGeneration;
}
