#include "effects/EffectSoftness.h"

#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"

Vector EffectSoftnessRow(const Matrix& model)
{
    VornexRenderer& renderer = GetVornexRenderer();
    const float distance = renderer.GetFrameState().effectSoftnessDistance;
    if (!(distance > 0.0f))
        return Vector(0.0f, 0.0f, 0.0f, 0.0f);
    Matrix modelView;
    modelView.Mul(renderer.GetDevice().GetCameraMatrix(0), model); // the model acts first
    // The view-space depth row: the third column.
    const Vector depth(modelView[0][2], modelView[1][2], modelView[2][2], modelView[3][2]);
    return depth * (-1.0f / distance);
}
