#pragma once
#include "ui/UIElement.h"

// Shows the current frame of the playing video (draw technique 2). Its
// script constructor pushes it as "UIVideo", but the element itself keeps
// the script class name "UIElement", which is what it reports afterwards.
class UIVideo : public UIElement
{
public:
    UIVideo();
};
