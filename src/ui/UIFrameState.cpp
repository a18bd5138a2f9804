#include "ui/UIFrameState.h"

#include "ui/actions/UIActionClocks.h"

void UIFrameState::Set(const Matrix& perspectiveMatrix, const Matrix& orthographicMatrix, Time gameClock,
                       Time gameplayClockValue, Time hardwareClockValue, float width, float height,
                       float fitXValue, float fitYValue, const Vector& normalisedPointer)
{
    perspective = perspectiveMatrix;
    orthographic = orthographicMatrix;
    defaultClock = gameClock;
    gameplayClock = gameplayClockValue;
    hardwareClock = hardwareClockValue;
    canvasWidth = width;
    canvasHeight = height;
    // The fit divides the canvas below; a factor that is not above 0 (or not
    // a number) would make the visible size infinite.
    fitX = fitXValue > 0.0f ? fitXValue : 1.0f;
    fitY = fitYValue > 0.0f ? fitYValue : 1.0f;
    visibleWidth = canvasWidth / fitX;
    visibleHeight = canvasHeight / fitY;
    alignmentOffsetX = 1.0f - fitX;
    alignmentOffsetY = fitY - 1.0f;
    for (Matrix& edge : edgeMatrices)
        edge = Matrix::ONE;
    pointer = Vector(normalisedPointer.x * canvasWidth, normalisedPointer.y * canvasHeight,
                     normalisedPointer.z, normalisedPointer.w);
    UIActionClocks::_SetFrameClocks(defaultClock, gameplayClock, hardwareClock);
}

UIFrameState& GetUIFrameState()
{
    static UIFrameState state;
    return state;
}
