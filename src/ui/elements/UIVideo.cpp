#include "ui/elements/UIVideo.h"

UIVideo::UIVideo()
{
    RenderState().drawTechnique = 2;
    RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
}

void UIVideo::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    // Drawn once the video engine hands out decoded frames.
    (void)anchoredMatrix;
    (void)color;
    (void)parity;
}
