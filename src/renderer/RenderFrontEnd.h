#pragma once
#include "platform/Types.h"

// What the scene and the mesh code read of the renderer's frame: the number
// of the frame being built and the quality level. The scene's passes hand
// their contexts to the renderer itself (VornexRenderer::BeginSceneGathering,
// GatherRenderingContext, RenderScenePass).
//
// The frame number is raised by the render thread's frame end and read from
// both threads; the quality level is the main thread's.
namespace RenderFrontEnd
{
// The number of the frame being built; the end of each frame raises it.
u32 GetFrameNumber();
void AdvanceFrame();

// 0 ("Ultra low") to 4 ("Very high", the default): the device settings'
// level once the renderer has computed them.
u8 GetQualityLevel();
void SetQualityLevel(u8 level);
} // namespace RenderFrontEnd
