/*
 * Finds a cell's stack again: the remembered index is tried first and accepted only if the name
 * there still matches, then the container is searched by name without adding anything.
 */
#include "game/ui/panels/DravonUIItemElementInfo.h"

#include "game/items/DravonInventoryContainer.h"

DravonInventoryElement* DravonUIItemElementInfo::FindElement(DravonInventoryContainer* container) const
{
    if (container == nullptr || m_itemName.IsEmpty())
        return nullptr;
    DynarraySafe<DravonInventoryElement>& elements = container->GetElements();
    if (m_elementIndex >= 0 && m_elementIndex < elements.Size() && elements[m_elementIndex].GetName() == m_itemName)
        return &elements[m_elementIndex];
    const i32 index = container->FindOrAddElement(m_itemName, false);
    return index >= 0 ? &elements[index] : nullptr;
}
