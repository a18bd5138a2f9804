#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"

// Interim: the property commands' bodies come next.

void UIElement::_ExecutePropertyCommand(u32, RenderTaskReader&) {}

void UIElement::_ApplySize(const Vector& size)
{
    m_render.size = size;
}
