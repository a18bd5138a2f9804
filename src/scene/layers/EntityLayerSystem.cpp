/*
 * Sets up a scene's starting layer tree, switches the in-game visibility of layers by name, group
 * or pattern, and condenses layer switches into bit masks. The hide methods walk the tree under
 * m_root, whereas the masks are static and ask EntityLayerTable, so they do not depend on one
 * system's tree.
 */
#include "scene/layers/EntityLayerSystem.h"

#include "scene/layers/EntityLayerTable.h"

#include <cstring>
#include <new>

static const RTTIRegistration<EntityLayerSystem> s_entityLayerSystemRegistration;

void EntityLayerSystem::RegisterRTTI(RTTIClassBuilder<EntityLayerSystem>& builder)
{
    builder.Add("Root", &EntityLayerSystem::m_root);
    builder.Add("ActiveLayerId", &EntityLayerSystem::m_activeLayerId);
}

EntityLayerSystem::EntityLayerSystem()
{
    Reset();
}

void EntityLayerSystem::Reset()
{
    m_root.Clear();
    m_root.SetName("LAYERS");
    m_root.SetExpanded(true);
    EntityLayer* layer = new (std::nothrow) EntityLayer();
    if (layer != nullptr)
    {
        layer->SetName("Default");
        SimpleGUID guid;
        guid.Generate();
        layer->SetGUID(guid);
        layer->SetId(kDefaultLayerId);
        layer->SetPersistent(true);
        // Added last, since AddLayer deletes the layer when it fails and the pointer must not be
        // used after that. If the allocation above failed, the tree stays empty while the active
        // id still becomes 1.
        m_root.AddLayer(layer);
    }
    m_activeLayerId = kDefaultLayerId;
}

EntityLayer* EntityLayerSystem::HideLayerInGame(const char* name, bool hide)
{
    EntityLayer* layer = m_root.FindLayer(name);
    if (layer != nullptr)
    {
        layer->SetVisibleInGame(!hide);
    }
    return layer;
}

void EntityLayerSystem::HideLayerGroupInGame(const char* name, bool hide)
{
    if (const EntityLayerGroup* group = m_root.FindGroup(name))
    {
        group->ForEachLayer([hide](EntityLayer& layer) { layer.SetVisibleInGame(!hide); });
    }
}

void EntityLayerSystem::HideLayersInGameByPattern(const char* pattern, bool hide)
{
    const char* wanted = pattern != nullptr ? pattern : "";
    m_root.ForEachLayer(
        [wanted, hide](EntityLayer& layer)
        {
            const char* name = layer.GetName();
            // strstr finds an empty pattern in any text, so an empty or null `pattern` selects
            // every layer that has a name; the first test keeps unnamed layers out.
            if (name[0] != 0 && std::strstr(name, wanted) != nullptr)
            {
                layer.SetVisibleInGame(!hide);
            }
        });
}

namespace
{
// Bit 0 as `zeroBit`; each other id set when `test` answers true for its
// layer, or `unclaimed` when no layer holds it.
template <class Test> LayerMask BuildMask(bool zeroBit, bool unclaimed, Test test)
{
    LayerMask mask;
    if (zeroBit)
    {
        mask.Set(0);
    }
    // The counter is wider than u8 because it must reach 256 to end the loop; a u8 would wrap from
    // 255 to 0.
    for (u32 id = 1; id < EntityLayerTable::kSize; ++id)
    {
        const EntityLayer* layer = EntityLayerTable::Find(static_cast<u8>(id));
        if (layer != nullptr ? test(*layer) : unclaimed)
        {
            mask.Set(static_cast<u8>(id));
        }
    }
    return mask;
}
} // namespace

LayerMask EntityLayerSystem::GetVisibleLayersMask()
{
    return BuildMask(true, true, [](const EntityLayer& layer) { return layer.IsVisible(); });
}

LayerMask EntityLayerSystem::GetVisibleInGameLayersMask()
{
    return BuildMask(true, true, [](const EntityLayer& layer) { return layer.IsVisibleInGame(); });
}

LayerMask EntityLayerSystem::GetFrozenLayersMask()
{
    return BuildMask(false, false, [](const EntityLayer& layer) { return layer.IsFrozen(); });
}
