// The post-processor's shaders, pipeline states and lookup textures, and
// what every pass shares.
#include "renderer/post/PostProcessor.h"

void PostProcessor::LoadShaders() {}
void PostProcessor::ReleaseShaders() {}
void PostProcessor::CreatePipelineStates() {}
void PostProcessor::ReleasePipelineStates() {}
void PostProcessor::CreateLookupTextures() {}
void PostProcessor::ReleaseLookupTextures() {}
void PostProcessor::DrawTexturedScreenQuad() {}

RenderingTarget* const* PostProcessor::GetReducedTargets() const
{
    return nullptr;
}

bool PostProcessor::IsEntryReady(u32 entry) const
{
    return entry < kPostShaderEntryCount && m_entries[entry].state != nullptr &&
           m_entries[entry].shaders.IsReady();
}

bool PostProcessor::_ApplyEntry(u32 entry)
{
    (void)entry;
    return false;
}

void PostProcessor::_DrawScreenQuad() {}
