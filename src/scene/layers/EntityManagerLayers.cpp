/*
 * Answers layer questions for the entity manager: an id that no layer holds counts as not visible,
 * and without a layer system the current layer is 1.
 */
#include "scene/EntityManager.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/layers/EntityLayerTable.h"

bool EntityManager::IsLayerVisibleInGame(u8 layer)
{
    const EntityLayer* holder = EntityLayerTable::Find(layer);
    return holder != nullptr && holder->IsVisibleInGame();
}

u8 EntityManager::GetCurrentLayer()
{
    return m_layerSystem != nullptr ? m_layerSystem->GetActiveLayerId() : EntityLayerSystem::kDefaultLayerId;
}
