#include "scene/EntityManager.h"

#include "core/log/GameConsole.h"

bool EntityManager::Init(const Vector& worldMin, const Vector& worldMax, float cellSize)
{
    if (!(cellSize > 0.0f) || !(worldMin.x < worldMax.x) || !(worldMin.y < worldMax.y) ||
        !(worldMin.z < worldMax.z))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "EntityManager::Init - bad world bounds or cell size");
        return false;
    }
    m_worldMin = worldMin;
    m_worldMax = worldMax;
    m_cellSize = cellSize;
    m_initialised = true;
    return true;
}

void EntityManager::Close()
{
    m_initialised = false;
}

EntityManager& GetEntityManager()
{
    static EntityManager manager;
    return manager;
}

void PathDebugGeometry::ReleaseDeviceBuffers()
{
    // No debug path lines hold device buffers yet.
}
