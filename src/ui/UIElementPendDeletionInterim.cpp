// Interim: the pending-deletion hand-over replaces this body (and this file)
// with the release path. Until then a delete action only marks the element.
#include "ui/UIElement.h"

void UIElement::_PendDeletion()
{
    m_render.state |= UIElementRenderState::kRenderStatePendingDeletion;
    m_render.flags |= UIFLAG_HIDDEN;
}
