#include "effects/EffectViewContext.h"

#include "core/math/BoundingBox4.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/rendering/EntityRenderingContext.h"

void DrawEffectViewContext(EntityRenderingContext* context, const Matrix& matrix, const HDRColor& color,
                           u32 selector)
{
    if (context == nullptr)
        return;
    Matrix inverse;
    inverse.Inverse(matrix);
    context->PostSetLocation(matrix, inverse, false, BoundingBox4::UNITCUBE3D);
    if (DebugDrawQueue* queue = GetDebugDrawQueue())
    {
        Vector colour;
        color.ToLinearVector(colour);
        queue->DrawDebugObject(context, matrix, colour, selector);
    }
}
