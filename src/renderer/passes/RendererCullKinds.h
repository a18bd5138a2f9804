#pragma once
#include "platform/Types.h"

// The cull kinds VornexRenderer::SetCullMode takes (0 and kinds past these
// change nothing).
inline constexpr u32 kRendererCullNone = 1;
inline constexpr u32 kRendererCullClockwise = 2;
inline constexpr u32 kRendererCullCounterClockwise = 3;
