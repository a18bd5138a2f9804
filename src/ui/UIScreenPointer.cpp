// INTERIM (Y)
#include "ui/UIScreen.h"

bool UIScreen::OnPointerDown(const Vector& position, u32 tapId, i32 key)
{
    (void)position;
    (void)tapId;
    (void)key;
    return false;
}

bool UIScreen::SimulateTapBegin(UIElement* element)
{
    (void)element;
    return false;
}

bool UIScreen::OnPointerUp(const Vector& position, u32 tapId, i32 key)
{
    (void)position;
    (void)tapId;
    (void)key;
    return false;
}

bool UIScreen::SimulateTapEnd(UIElement* element)
{
    (void)element;
    return false;
}

void UIScreen::SimulateClick(UIElement* element)
{
    (void)element;
}

bool UIScreen::OnPointerMove(const Vector& position, u32 tapId, i32 key)
{
    (void)position;
    (void)tapId;
    (void)key;
    return false;
}

void UIScreen::CollectElementsWithExtraFlags(u32 bits, Dynarray<UIElement*>& out)
{
    (void)bits;
    (void)out;
}
