#pragma once
#include "platform/Types.h"

class RenderingDeviceBase;
class RenderingPipelineStateBase;

// A pipeline state that draws screen quads (ScreenQuadVertex, its
// declaration) with the built-in shader `builtInShader` (ShaderManager's
// BuiltInShader) and the blend table's `blendMode`, writing colour or not;
// `name` is the state's debug name. Carries one reference for the caller;
// null while the shader's objects do not exist. Render thread.
RenderingPipelineStateBase* MakeScreenQuadPipelineState(RenderingDeviceBase& device, u32 builtInShader,
                                                        u32 blendMode, bool writesColour, const char* name);
