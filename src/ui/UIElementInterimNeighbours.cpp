// Interim: empty bodies of operations that the element model and the UI
// actions define in their own files. This file goes when they land.
#include "ui/UIElement.h"

void UIElement::_UnregisterInteractive(UIElement*) {}
void UIElement::DisableUIMemoryGuard() {}
