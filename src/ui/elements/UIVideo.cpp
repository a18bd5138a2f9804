#include "ui/elements/UIVideo.h"

UIVideo::UIVideo()
{
    RenderState().drawTechnique = 2;
    RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
}
