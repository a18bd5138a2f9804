#include "game/ui/panels/DravonItemGroupList.h"

#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"

void DravonItemGroupList::Build(const DravonInventoryContainer& container, const DravonItemConfig& config)
{
    (void)container;
    (void)config;
    Clear();
}

void DravonItemGroupList::Clear()
{
    m_groups.Clear();
    m_otherGroupIndex = -1;
}
