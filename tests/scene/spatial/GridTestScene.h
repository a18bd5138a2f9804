#pragma once
#include "core/math/Matrix.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/EntityGridMembership.h"

#include <memory>
#include <utility>
#include <vector>

namespace gridtest
{
// The scene services a grid test needs: reusable ids handed out in order and
// grid membership kept in the test's grid. Everything else answers "none".
class GridServices : public EntityServices
{
public:
    explicit GridServices(EntityGrid& grid) : m_grid(grid) {}

    Entity* GetRootEntity() override { return nullptr; }
    Entity* FindEntityByGUID(const SimpleGUID&) override { return nullptr; }
    Entity* FindEntityByName(const char*) override { return nullptr; }
    void AddToNameIndex(Entity&) override {}
    void RemoveFromNameIndex(Entity&) override {}
    void AddToGUIDIndex(Entity&) override {}
    void RemoveFromGUIDIndex(Entity&) override {}
    u32 OnEntityConstructed(Entity&) override
    {
        if (NextReusedId != 0)
            return std::exchange(NextReusedId, 0u);
        return m_nextId++;
    }
    void OnEntityDestroyed(Entity&, u32) override {}
    u32 GetCreatedSinceNewScene() override { return m_nextId; }
    void DestroyEntity(Entity& entity) override { delete &entity; }
    void NetDestroyWalk(Entity&) override {}
    void UpdateGridMembership(Entity& entity, const BoundingBox4& worldBox) override
    {
        ::UpdateGridMembership(m_grid, entity, worldBox);
    }
    void RemoveFromGrid(Entity& entity) override { ::RemoveFromGrid(m_grid, entity); }
    EntityGrid* GetSceneGrid() override { return &m_grid; }
    bool IsLayerVisibleInGame(u8 layer) override { return layer == 1; }
    u8 GetCurrentLayer() override { return 1; }
    void MarkForReplication(Entity&) override {}
    void OnEntityTornOff(Entity&) override {}

    // The id the next entity constructed gets, as when the manager hands out
    // a freed id again; 0 gives a new id.
    u32 NextReusedId = 0;

private:
    EntityGrid& m_grid;
    u32 m_nextId = 1;
};

// The world box of an entity's local bounds under its global matrix.
inline BoundingBox4 WorldBoxOf(const Entity& entity)
{
    BoundingBox4 box = BoundingBox4::INVALID;
    box.Expand3D(entity.GetLocalBounds(), entity.GetGlobalLocationMatrix());
    return box;
}

// A 100 x 100 scene (Y from -10 to 10) of 10 x 10 cells with the services
// installed; entities are placed with their default 2 x 2 x 2 local bounds.
class GridScene
{
public:
    GridScene() : Services(Grid)
    {
        Grid.Rebuild(BoundingBox4{Vector(0.0f, -10.0f, 0.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f)},
                     10.0f);
        EntityServices::Install(&Services);
    }
    ~GridScene()
    {
        while (!Entities.empty())
            Destroy(Entities.back());
        EntityServices::Install(nullptr);
    }
    GridScene(const GridScene&) = delete;
    GridScene& operator=(const GridScene&) = delete;

    Entity* Place(const Vector& position, u32 group = 1)
    {
        Entity* entity = new Entity();
        entity->SetGroup(group);
        Entities.push_back(entity);
        MoveTo(*entity, position);
        return entity;
    }
    void MoveTo(Entity& entity, const Vector& position)
    {
        Matrix location = Matrix::ONE;
        location.rows[3] = Vector(position.x, position.y, position.z, 1.0f);
        entity.SetGlobalLocationMatrix(location);
        ::UpdateGridMembership(Grid, entity, WorldBoxOf(entity));
    }
    // Takes the entity out of the grid and deletes it.
    void Destroy(Entity* entity)
    {
        ::RemoveFromGrid(Grid, *entity);
        delete entity;
        std::erase(Entities, entity);
    }

    EntityGrid Grid;
    GridServices Services;
    std::vector<Entity*> Entities;
};
} // namespace gridtest
