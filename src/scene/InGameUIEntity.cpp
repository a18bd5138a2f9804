#include "scene/InGameUIEntity.h"

#include "script/ScriptCallInterface.h"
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
    if (current != nullptr)
    {
        // A script may still hold the widget: its value is released first,
        // so that it fails instead of reaching freed memory.
        if (ScriptCallInterface* scripts = ScriptCallInterface::GetInstalled())
            scripts->ReleaseUserType(current, kWidgetScriptClassName);
        current->Release();
    }
    m_element = element;
    m_edgeX = edgeX;
    m_edgeY = edgeY;
    RecreateRenderingContext(true);
}
