// INTERIM (walk): replaced by the placement operations.
#include "ui/UIElement.h"

void UIElement::_PlaceAtPointer() {}
void UIElement::_PlaceAtProjectedPosition(const Vector&, float, u32) {}
void UIElement::_MorphIntoConnection(UIElement*, UIElement*) {}
