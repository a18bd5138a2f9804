// INTERIM (X1)
#include "ui/UIScreen.h"

void UIScreen::CaptureModal(UIEventData& event)
{
    (void)event;
}

bool UIScreen::FilterEvent(UIEventData& event)
{
    return UIElement::FilterEvent(event);
}

bool UIScreen::HandleEvent(UIEventData& event)
{
    return UIElement::HandleEvent(event);
}
