#pragma once
#include "ui/UIElement.h"

// Shows the current frame of the playing video (draw technique 2). Its
// script constructor pushes it as "UIVideo", but the element itself keeps
// the script class name "UIElement", which is what it reports afterwards.
class UIVideo : public UIElement
{
public:
    UIVideo();

    // Render thread: the video engine's current frame, its three planes on
    // stages 0 to 2, drawn at once inside the video phase (which clears the
    // back buffer first). Without a decoded frame nothing is drawn (in
    // particular not the plain rectangle, which the video technique cannot
    // draw).
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;
};
