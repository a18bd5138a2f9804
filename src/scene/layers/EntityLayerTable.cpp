/*
 * Stores one layer pointer per id in a static array; a u8 index cannot leave its 256 entries, and
 * each method turns id 0 away.
 */
#include "scene/layers/EntityLayerTable.h"

namespace
{
EntityLayer* s_layers[EntityLayerTable::kSize] = {};
} // namespace

EntityLayer* EntityLayerTable::Find(u8 id)
{
    return id != 0 ? s_layers[id] : nullptr;
}

void EntityLayerTable::Claim(u8 id, EntityLayer* layer)
{
    if (id != 0)
    {
        s_layers[id] = layer;
    }
}

void EntityLayerTable::Release(u8 id, const EntityLayer* layer)
{
    if (id != 0 && s_layers[id] == layer)
    {
        s_layers[id] = nullptr;
    }
}
