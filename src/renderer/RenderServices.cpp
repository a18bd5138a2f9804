#include "renderer/RenderServices.h"

#include "core/memory/Memory.h"

namespace
{
bool g_postprocessInitialised = false;

void* g_animationBuffer = nullptr;
u32 g_animationCapacity = 0;
u32 g_animationUsed = 0;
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
    g_animationBuffer = MemAlloc(bytes);
    if (g_animationBuffer == nullptr)
        return false;
    g_animationCapacity = bytes;
    return true;
}

void AnimationBuffer::ResetFrame()
{
    g_animationUsed = 0;
}

void AnimationBuffer::Free()
{
    MemFree(g_animationBuffer);
    g_animationBuffer = nullptr;
    g_animationCapacity = 0;
    g_animationUsed = 0;
}

u32 AnimationBuffer::GetCapacity()
{
    return g_animationCapacity;
}

u32 AnimationBuffer::GetUsed()
{
    return g_animationUsed;
}
