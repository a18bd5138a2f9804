#include "scene/InGameUIEntity.h"

#include "scene/rendering/InGameUIEntityRenderingContext.h"
#include "scene/templates/InGameUITemplate.h"
#include "ui/UIElement.h"

static const RTTIRegistration<InGameUIEntity> s_inGameUIEntityRegistration;

void InGameUIEntity::RegisterRTTI(RTTIClassBuilder<InGameUIEntity>& builder)
{
    (void)builder;
}

InGameUIEntity::~InGameUIEntity()
{
    // The context goes first: its release reaches the render thread before
    // the tree's destruction does.
    DeleteRenderingContext();
    UIElement* element = m_element.Get();
    m_element = nullptr;
    if (element != nullptr)
        element->Release();
}

void InGameUIEntity::SetUIElement(UIElement* element, float edgeX, float edgeY)
{
    if (element != nullptr && element->IsReleased())
        element = nullptr;
    UIElement* current = m_element.Get();
    if (element == current && edgeX == m_edgeX && edgeY == m_edgeY)
        return;
    DeleteRenderingContext();
    // Only a tree that is being replaced is released: new edges for the same
    // tree keep it.
    if (current != nullptr && current != element)
    {
        // Cleared first: releasing the widget clears this pointer as well.
        m_element = nullptr;
        // Releasing the widget also drops its script value, so a script
        // still holding it fails instead of reaching freed memory.
        current->Release();
    }
    m_element = element;
    m_edgeX = edgeX;
    m_edgeY = edgeY;
    RebuildRenderingContext();
}

UIElement* InGameUIEntity::GetUIElement() const
{
    return m_element.Get();
}

EntityRenderingContext* InGameUIEntity::CreateRenderingContext()
{
    UIElement* element = m_element.Get();
    if (element == nullptr)
    {
        SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() & ~kRenderStateDrawsUI);
        return nullptr;
    }
    SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() | kRenderStateDrawsUI);
    const InGameUITemplate* panel = InGameUITemplate::Of(GetTemplate());
    const Vector& size = panel != nullptr ? panel->GetSize() : InGameUITemplate::kDefaultSize;
    return new InGameUIEntityRenderingContext(GetReusableId(), this, element, size, m_edgeX, m_edgeY);
}

void InGameUIEntity::CheckRenderingContext()
{
    if (GetRenderingContext() != nullptr && m_element.Get() == nullptr)
        RebuildRenderingContext();
}

void InGameUIEntity::RebuildRenderingContext()
{
    RecreateRenderingContext(true);
    // An entity that takes no context (ENTITYFLAG_NORENDERINGCONTEXT) never
    // asks for one, so the bit is cleared here as well.
    if (GetRenderingContext() == nullptr)
        SetEnforcedRenderingFlags(GetEnforcedRenderingFlags() & ~kRenderStateDrawsUI);
}
