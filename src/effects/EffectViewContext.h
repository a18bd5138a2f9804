#pragma once
#include "core/math/HDRColor.h"
#include "core/math/Matrix.h"
#include "platform/Types.h"

class EntityRenderingContext;

// Places an effect template's view context (the editor's preview) at
// `matrix` and asks the debug queue to draw it with `selector`. Nothing for a
// null context.
void DrawEffectViewContext(EntityRenderingContext* context, const Matrix& matrix, const HDRColor& color,
                           u32 selector);
