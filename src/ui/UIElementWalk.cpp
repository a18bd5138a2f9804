// INTERIM (walk): replaced by the render walk.
#include "ui/UIElement.h"

void UIElement::_RenderHierarchy(const Matrix&, const Vector&, u8, u32) {}
void UIElement::_RenderAndFlush(const Matrix&, const Vector&, u8, u32) {}
void UIElement::_BeginInWorldUIFrame(float, float) {}
bool UIElement::_ApplyWindowAlignment(Matrix&, u32&, float&, float&) const
{
    return false;
}
void UIElement::_AddHitArea(const Matrix&) {}
