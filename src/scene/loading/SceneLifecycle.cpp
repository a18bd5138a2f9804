#include "core/log/GameConsole.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/VornexRenderer.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/walkmap/WalkMap.h"

#include <new>

// The scene-wide parts of the entity manager beyond its entities: bounds and
// height range, the layer system, the walk map and the scene's shut-down.

namespace
{
// The top of the box replicated positions are quantised over.
constexpr float kReplicationCeiling = 200.0f;
} // namespace

void EntityManager::NewScene(const BoundingBox4& bounds, float cellSize)
{
    if (!m_initialised)
        return;
    if (!(cellSize > 0.0f) || !(bounds.min.x < bounds.max.x) || !(bounds.min.y < bounds.max.y) ||
        !(bounds.min.z < bounds.max.z))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "EntityManager::NewScene - bad scene bounds or cell size");
        return;
    }
    EntityLayerSystem* layers = new (std::nothrow) EntityLayerSystem();
    if (!layers)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "EntityManager::NewScene - out of memory for the layers");
        return;
    }
    delete m_layerSystem;
    m_layerSystem = layers;
    m_worldMin = bounds.min;
    m_worldMax = bounds.max;
    m_sceneBounds = bounds;
    m_cellSize = cellSize;
    NewScene();
}

void EntityManager::CloseScene()
{
    MeshEntity::ReturnAllMeshesToDefaultShaderPreset();
    ReleaseScene();
    m_creationCount = 0;
    SetSceneFileName(nullptr);
    DeleteAllSets();
    delete m_layerSystem;
    m_layerSystem = nullptr;
    SetWalkMap(nullptr);
    // Empty cells over the same box, so late grid updates find a grid.
    if (m_cellSize > 0.0f)
        m_grid->Rebuild(m_sceneBounds, m_cellSize);
    // The render thread deletes the released contexts; hand it their
    // releases now, so that none is left pending after the scene.
    RenderTaskStream::FlushTasks(true);
}

void EntityManager::SetSceneHeightRange(float minY, float maxY)
{
    m_sceneBounds.min.y = minY;
    m_sceneBounds.max.y = maxY;
    m_grid->SetHeightRange(minY, maxY);
    GetVornexRenderer().SetShadowCasterGridHeight(minY, maxY);
    // Handed over at once, as at a new scene: scene loading goes on with
    // blocking loads.
    RenderTaskStream::FlushTasks(false);
    m_replicationBounds = m_sceneBounds;
    if (m_replicationBounds.max.y > kReplicationCeiling)
        m_replicationBounds.max.y = kReplicationCeiling;
}

void EntityManager::SetWalkMap(WalkMap* walkMap)
{
    if (walkMap == m_walkMap)
        return;
    delete m_walkMap;
    m_walkMap = walkMap;
}

bool EntityManager::AddSet(EntitySet* set)
{
    return set && m_sets.Add(set) >= 0;
}
