#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "reflection/EntityLookup.h"
#include "scene/entities/EntityServices.h"
#include "scene/manager/EntityGUIDIndex.h"
#include "scene/manager/EntityNameIndex.h"
#include "scene/manager/MultiplayerIdTable.h"

class Entity;
class EntityGrid;
class EntitySet;
class EntityTemplate;
class Player;
struct SimpleGUID;

// At most this many entities live at once; reusable ids stay below it.
inline constexpr u32 kMaxLiveEntities = 32768;

// The scene object (scripts: gEntityManager): owns the root entity and
// through it every entity, creates entities from templates under fixed
// limits, keeps the name, GUID and multiplayer-id indexes, destroys entities
// (at once, or through the game for multiplayer authorities), clones them and
// keeps the scene's sets. Main thread only.
class EntityManager : public EntityLookup, public EntityServices
{
public:
    EntityManager();
    ~EntityManager() override;
    EntityManager(const EntityManager&) = delete;
    EntityManager& operator=(const EntityManager&) = delete;

    // The world box and the grid's cell size: the first scene is laid out
    // over them. False, with nothing set up, for an empty box or a cell size
    // that is not positive. Installs the manager as the entity lookup, the
    // entities' services and the templates' entity hooks, and makes the
    // first (empty) scene.
    bool Init(const Vector& worldMin, const Vector& worldMax, float cellSize);
    // Destroys the scene and the sets and uninstalls the hooks; nothing when
    // never set up.
    void Close();
    bool IsInitialised() const { return m_initialised; }

    const Vector& GetWorldMin() const { return m_worldMin; }
    const Vector& GetWorldMax() const { return m_worldMax; }
    float GetCellSize() const { return m_cellSize; }

    // Destroys the old root (and with it every entity below it), makes a
    // plain root "SCENE ROOT", empties both indexes and the per-frame lists,
    // resets the creation count and rebuilds the grid over the world box.
    // Nothing before Init.
    void NewScene();
    Entity* GetRootEntity() override { return m_root; }
    const char* GetSceneFileName() const { return m_sceneFileName; }
    // Null or empty text gives none.
    void SetSceneFileName(const char* name);

    // Creation. Missing templates are logged and give null.
    Entity* CreateEntity(const char* templatePath, Entity* parent, const Matrix& location, u32 flags);
    Entity* CreateEntity(const SimpleGUID& templateGUID, Entity* parent, const Matrix& location, u32 flags);
    Entity* CreateEntityInGame(const char* templatePath, Entity* parent, const Matrix& location, u32 flags);
    Entity* CreateEntityInGame(const SimpleGUID& templateGUID, Entity* parent, const Matrix& location,
                               u32 flags);
    // Creation from a template under the multiplayer and live limits; a null
    // parent means the scene root.
    Entity* _CreateEntity(EntityTemplate* entityTemplate, Entity* parent, const Matrix& location, u32 flags,
                          const SafePointer<Player>& owner);
    // _CreateEntity, the multiplayer property set and then _InitEntityInGame.
    Entity* _CreateEntityInGame(EntityTemplate* entityTemplate, Entity* parent, const Matrix& location,
                                u32 flags, const SafePointer<Player>& owner);
    // Unique name, in-game initialisation and the script "OnInit" passes, in
    // an initialisation batch this call opens when none is open.
    void _InitEntityInGame(Entity* entity);
    // Authorities go through the multiplayer engine and the game's event
    // queue; any other entity is released at once with its subtree.
    void DestroyEntity(Entity* entity);
    void DestroyEntity(Entity& entity) override { DestroyEntity(&entity); }
    // A copy of the entity (and with `recursive` of its subtree) under the
    // same parent, with new GUIDs; references among the copies point at the
    // copies.
    Entity* CloneEntity(Entity* entity, bool recursive);

    // Script hooks around multiplayer.
    // Children first, then the entity: entities with a role get
    // "OnNetDestroy" and lose the role.
    void NetDestroyWalk(Entity* entity);
    void NetDestroyWalk(Entity& entity) override { NetDestroyWalk(&entity); }
    // The multiplayer property set and "InitMPProperties" of an entity the
    // multiplayer engine made from a network message.
    void InitMPEntity(Entity* entity);
    void _MarkForReplication(Entity* entity);
    void MarkForReplication(Entity& entity) override { _MarkForReplication(&entity); }
    // Frees the entity's multiplayer id through the multiplayer engine.
    void OnEntityTornOff(Entity& entity) override;

    // Name index. Lookups by name ignore case; lists by name do not.
    Entity* FindEntityByName(const char* name) override { return m_names.FindFirst(name); }
    void FindEntitiesByName(const char* name, Dynarray<Entity*>& out) const { m_names.FindAll(name, out); }
    void FindEntitiesByNamePart(const char* part, Dynarray<Entity*>& out) const
    {
        m_names.FindAllContaining(part, out);
    }
    i32 GetNamedEntityCount() const { return m_names.Size(); }
    Entity* GetNamedEntityByIndex(i32 index) const { return m_names.Get(index); }
    void AddToNameIndex(Entity& entity) override { m_names.Insert(&entity); }
    void RemoveFromNameIndex(Entity& entity) override { m_names.Remove(&entity); }

    // GUID index: entity references resolve through the const lookup.
    Entity* FindEntityByGUID(const SimpleGUID& guid) override { return m_guids.Find(guid); }
    ReflectedEntity* FindEntityByGUID(const SimpleGUID& guid) const override;
    void AddToGUIDIndex(Entity& entity) override { m_guids.Insert(&entity); }
    void RemoveFromGUIDIndex(Entity& entity) override { m_guids.Remove(&entity); }

    // Multiplayer ids.
    MultiplayerIdTable& GetMultiplayerIds() { return m_multiplayerIds; }
    Entity* GetEntityByMID(u32 id) const { return m_multiplayerIds.Get(id); }
    // Called by the entity when its multiplayer id changes.
    void _MoveMultiplayerId(Entity* entity, u16 currentId, u16 newId)
    {
        m_multiplayerIds.Move(entity, currentId, newId);
    }

    // Every entity constructor and destructor: the live count and the
    // reusable id.
    u32 OnEntityConstructed(Entity& entity) override;
    void OnEntityDestroyed(Entity& entity, u32 reusableId) override;
    u32 GetLiveEntityCount() const { return m_liveCount; }
    // Entities created since the last new scene, for generated names.
    u32 GetCreatedSinceNewScene() override { return m_creationCount; }

    // Grid and layers, for the entities.
    void UpdateGridMembership(Entity& entity, const BoundingBox4& worldBox) override;
    void RemoveFromGrid(Entity& entity) override;
    // Until scenes bring layers, one default layer (1) is visible in game.
    bool IsLayerVisibleInGame(u8 layer) override { return layer == 1; }
    u8 GetCurrentLayer() override { return 1; }

    // Sets.
    EntitySet* FindSet(const char* name) const;
    EntitySet* CreateSet();
    void PurgeEmptySets();
    void DeleteAllSets();
    i32 GetSetCount() const { return m_sets.Size(); }
    EntitySet* GetSet(i32 index) const { return m_sets[index]; }

    // Scene-wide objects.
    EntityGrid& GetEntityGrid() { return *m_grid; }
    const BoundingBox4& GetSceneBounds() const { return m_sceneBounds; }
    const BoundingBox4& GetReplicationBounds() const { return m_replicationBounds; }
    Dynarray<Entity*>& GetVisibleEntities() { return m_visibleEntities; }
    Dynarray<Entity*>& GetLatePassEntities() { return m_latePassEntities; }

private:
    // Releases the root (and with it every entity) and empties the indexes
    // and per-frame lists.
    void ReleaseScene();
    char* m_sceneFileName = nullptr;
    Entity* m_root = nullptr;
    EntityNameIndex m_names;
    EntityGUIDIndex m_guids;
    MultiplayerIdTable m_multiplayerIds;
    Dynarray<Entity*> m_visibleEntities;
    Dynarray<Entity*> m_latePassEntities;
    u32 m_liveCount = 0;
    u32 m_creationCount = 0;
    BoundingBox4 m_sceneBounds = BoundingBox4::INVALID;
    BoundingBox4 m_replicationBounds = BoundingBox4::INVALID;
    EntityGrid* m_grid = nullptr;
    Dynarray<EntitySet*> m_sets;

    bool m_initialised = false;
    Vector m_worldMin{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_worldMax{0.0f, 0.0f, 0.0f, 0.0f};
    float m_cellSize = 0.0f;
};

// The program's entity manager.
EntityManager& GetEntityManager();
