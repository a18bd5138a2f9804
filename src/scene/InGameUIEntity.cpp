#include "scene/InGameUIEntity.h"

#include "ui/UIElement.h"

static const RTTIRegistration<InGameUIEntity> s_inGameUIEntityRegistration;

void InGameUIEntity::RegisterRTTI(RTTIClassBuilder<InGameUIEntity>& builder)
{
    (void)builder;
}

void InGameUIEntity::SetUIElement(UIElement* element, i32 edgeX, i32 edgeY)
{
    UIElement* current = m_element.Get();
    if (element == current)
        return;
    DeleteRenderingContext();
    // Cleared first: releasing the widget clears this pointer as well.
    m_element = nullptr;
    // Releasing the widget also drops its script value, so a script still
    // holding it fails instead of reaching freed memory.
    if (current != nullptr)
        current->Release();
    m_element = element;
    m_edgeX = edgeX;
    m_edgeY = edgeY;
    RecreateRenderingContext(true);
}
