#pragma once
#include "core/math/BoundingBox4.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

class Entity;
class EntityGrid;
class WalkMap;

// What entity code needs of the scene that holds it: the entity manager's
// indexes, ids and destruction, the grid, the layers and the multiplayer
// engine. The entity manager implements it and installs it for its lifetime;
// without one (entities made outside a scene, as in tests) every call is
// skipped and the queries answer "none". Main thread only.
class EntityServices
{
public:
    virtual ~EntityServices() = default;

    // The scene root; null before a scene exists.
    virtual Entity* GetRootEntity() = 0;
    virtual Entity* FindEntityByGUID(const SimpleGUID& guid) = 0;
    // The first entity with that name (case-sensitive); null for none.
    virtual Entity* FindEntityByName(const char* name) = 0;

    // Name and GUID indexes: entities call these around every change of a
    // non-empty name or a non-null GUID.
    virtual void AddToNameIndex(Entity& entity) = 0;
    virtual void RemoveFromNameIndex(Entity& entity) = 0;
    virtual void AddToGUIDIndex(Entity& entity) = 0;
    virtual void RemoveFromGUIDIndex(Entity& entity) = 0;

    // Entity construction and destruction: the live count, the reusable id
    // and the multiplayer id table. An entity that these services did not
    // count at its construction (made before they were installed, or under
    // others) ends with kNoReusableId: neither a live count nor an id of
    // theirs is its to give back.
    static constexpr u32 kNoReusableId = 0xFFFFFFFFu;
    virtual u32 OnEntityConstructed(Entity& entity) = 0;
    virtual void OnEntityDestroyed(Entity& entity, u32 reusableId) = 0;
    // How many entities were created since the last new scene, this one
    // included (the suffix of in-game unique names).
    virtual u32 GetCreatedSinceNewScene() = 0;

    // Ends the entity: at once, or after the multiplayer engine has processed
    // the destruction of an authority.
    virtual void DestroyEntity(Entity& entity) = 0;
    // The network-destroy walk over the entity's subtree, run on release.
    virtual void NetDestroyWalk(Entity& entity) = 0;

    // Grid membership with the entity's world box, and removal from both
    // grid lists.
    virtual void UpdateGridMembership(Entity& entity, const BoundingBox4& worldBox) = 0;
    virtual void RemoveFromGrid(Entity& entity) = 0;
    // The grid that spatial walkers (the trigger checks) read, and that
    // UpdateGridMembership lists entities in: an entity whose groups change
    // updates its entries there. Null for none.
    virtual EntityGrid* GetSceneGrid() { return nullptr; }
    // The scene's walk map, which dynamic obstacles block; null for none.
    virtual WalkMap* GetSceneWalkMap() { return nullptr; }

    // Layers: whether a layer is visible in game (false for layer 0 and for
    // a missing layer), and the layer new editor entities go to.
    virtual bool IsLayerVisibleInGame(u8 layer) = 0;
    virtual u8 GetCurrentLayer() = 0;

    // Multiplayer: the entity waits to be sent; it was torn off.
    virtual void MarkForReplication(Entity& entity) = 0;
    virtual void OnEntityTornOff(Entity& entity) = 0;
    // The entity's multiplayer id changes from `currentId` to `newId`; the
    // id lookup follows it.
    virtual void MoveMultiplayerId(Entity& entity, u16 currentId, u16 newId)
    {
        (void)entity;
        (void)currentId;
        (void)newId;
    }

    static EntityServices* GetInstalled() { return s_installed; }
    static void Install(EntityServices* services) { s_installed = services; }

private:
    static inline EntityServices* s_installed = nullptr;
};
