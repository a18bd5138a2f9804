#pragma once
#include "core/math/Vector.h"

// The scene: the entity manager's world bounds and grid as the engine core
// sets them up and releases them. Main thread.
class EntityManager
{
public:
    // The world box (minimum and maximum corners) and the grid's cell size in
    // world units. False, with nothing set up, for an empty box or a cell
    // size that is not positive.
    bool Init(const Vector& worldMin, const Vector& worldMax, float cellSize);
    // Releases the scene; nothing when it was never set up.
    void Close();
    bool IsInitialised() const { return m_initialised; }

    const Vector& GetWorldMin() const { return m_worldMin; }
    const Vector& GetWorldMax() const { return m_worldMax; }
    float GetCellSize() const { return m_cellSize; }

private:
    bool m_initialised = false;
    Vector m_worldMin{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_worldMax{0.0f, 0.0f, 0.0f, 0.0f};
    float m_cellSize = 0.0f;
};

// The program's entity manager.
EntityManager& GetEntityManager();

// The character controllers' debug path lines.
class PathDebugGeometry
{
public:
    // Releases the lines' device buffers through the renderer, waiting.
    static void ReleaseDeviceBuffers();
};
