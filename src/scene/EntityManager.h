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
#include "scene/spatial/LOSCandidateArray.h"

class Entity;
class EntityGrid;
class EntityLayerSystem;
class EntitySet;
class EntityTemplate;
class FlagEntity;
class Player;
struct LOSResult;
struct PointerRay;
struct MainSideCamera;
class WalkMap;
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
    // A new layer system, then a new scene laid out over `bounds` with grid
    // cells of `cellSize`. Nothing for an empty box or a cell size that is
    // not positive (logged).
    void NewScene(const BoundingBox4& bounds, float cellSize);
    // Shut-down of the scene: releases the root with every entity, the sets
    // and the layer system, and leaves the grid empty. NewScene starts again.
    void CloseScene();
    // The scene's vertical extent: scene bounds, grid cells and the
    // replication bounds (whose top stays at most 200) follow it.
    void SetSceneHeightRange(float minY, float maxY);
    // Takes `walkMap` (null: none), deleting the previous one.
    void SetWalkMap(WalkMap* walkMap);
    WalkMap* GetWalkMap() const { return m_walkMap; }
    EntityLayerSystem* GetLayerSystem() const { return m_layerSystem; }
    // Reads "<name>.BinaryScene" from `mountPath` whole and builds the scene
    // from it (ReadBinaryScene). False, logged, when the file cannot be
    // opened or read; an empty file does nothing and answers true.
    bool LoadBinaryScene(const char* name, const char* mountPath, u32 loadFlags, u32 mode, u32 filterIndex);
    // Builds the scene from a "BinaryScene" image (scene/loading/
    // BinarySceneFormat.h): load flags kSceneLoad*, the solid mode of the
    // blocks, and the filter index (kSceneFilterAll: every record). Sizes
    // and counts are checked against the bytes left: a record that does not
    // fit is skipped, a section that does not fit ends the load, both logged.
    // True when the whole image was read.
    bool ReadBinaryScene(const u8* data, u32 size, u32 loadFlags, u32 mode, u32 filterIndex);
    Entity* GetRootEntity() override { return m_root; }
    const char* GetSceneFileName() const { return m_sceneFileName; }
    // Null or empty text gives none.
    void SetSceneFileName(const char* name);

    // Creation. Missing templates are logged and give null.
    Entity* CreateEntity(const char* templatePath, Entity* parent, const Matrix& location, u32 flags);
    Entity* CreateEntity(const SimpleGUID& templateGUID, Entity* parent, const Matrix& location, u32 flags);
    // `owner`: the player the new entity belongs to (none by default).
    Entity* CreateEntityInGame(const char* templatePath, Entity* parent, const Matrix& location, u32 flags,
                               const SafePointer<Player>& owner = SafePointer<Player>());
    Entity* CreateEntityInGame(const SimpleGUID& templateGUID, Entity* parent, const Matrix& location,
                               u32 flags, const SafePointer<Player>& owner = SafePointer<Player>());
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
    // The box the scene root names as its active scene parameters, when it
    // exists and is of that kind; else null.
    Entity* GetActiveSceneParamsEntity();
    void AddToGUIDIndex(Entity& entity) override { m_guids.Insert(&entity); }
    void RemoveFromGUIDIndex(Entity& entity) override { m_guids.Remove(&entity); }

    // Multiplayer ids.
    MultiplayerIdTable& GetMultiplayerIds() { return m_multiplayerIds; }
    Entity* GetEntityByMID(u32 id) const { return m_multiplayerIds.Get(id); }
    // Called by the entity when its multiplayer id changes.
    void MoveMultiplayerId(Entity& entity, u16 currentId, u16 newId) override
    {
        m_multiplayerIds.Move(&entity, currentId, newId);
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
    // While suspended (during a scene load), entities that move keep their
    // cells: every record would otherwise pass through the cell at the origin
    // and then its parent's. The loader refreshes what it loaded afterwards.
    void SuspendGridUpdates(bool suspended) { m_gridUpdatesSuspended = suspended; }
    void RemoveFromGrid(Entity& entity) override;
    EntityGrid* GetSceneGrid() override { return m_grid; }
    WalkMap* GetSceneWalkMap() override { return m_walkMap; }
    // The "Visible in game" switch of the layer holding that id in the
    // process-wide layer table; false for 0 and for an id no layer holds.
    bool IsLayerVisibleInGame(u8 layer) override;
    // The layer system's active layer (1 without a layer system).
    u8 GetCurrentLayer() override;

    // Spatial queries over the grid.
    // The flag nearest to `position`, closer than `radius`, other than
    // `ignored` and not at the position itself; ties keep the first met.
    // With a direction, only flags whose unit offset from the position has a
    // dot product of at least `minimumDot` with it count.
    FlagEntity* GetNearestFlag(const Vector& position, float radius, const FlagEntity* ignored);
    FlagEntity* GetNearestFlag(const Vector& position, float radius, const FlagEntity* ignored,
                               const Vector& direction, float minimumDot = -1.0f);
    // Whether nothing blocks the segment from-to (scene/spatial/
    // LineOfSight.h); `flags` are LOSFLAG_ bits, `mask` goes to every
    // entity's test. Not re-entrant: the query holds the manager's candidate
    // buffer.
    bool LOS(const Vector& from, const Vector& to, u32 flags, LOSResult& result, u32 mask,
             const Entity* ignored1, const Entity* ignored2);

    // Sets.
    EntitySet* FindSet(const char* name) const;
    EntitySet* CreateSet();
    void PurgeEmptySets();
    void DeleteAllSets();
    // Appends a set read from a scene; the manager owns it from here on.
    bool AddSet(EntitySet* set);
    i32 GetSetCount() const { return m_sets.Size(); }
    EntitySet* GetSet(i32 index) const { return m_sets[index]; }

    // Scene-wide objects.
    EntityGrid& GetEntityGrid() { return *m_grid; }
    const BoundingBox4& GetSceneBounds() const { return m_sceneBounds; }
    const BoundingBox4& GetReplicationBounds() const { return m_replicationBounds; }
    Dynarray<Entity*>& GetVisibleEntities() { return m_visibleEntities; }
    Dynarray<Entity*>& GetLatePassEntities() { return m_latePassEntities; }

    // The frame's scene passes (order and arguments: scene/rendering/
    // SceneRenderPasses.h). Gathering fills the visible list from the grid
    // cells of the camera's ground rectangle, by layer mask, exclusion
    // flags, frustum (cell, then entity), block mask and quality level.
    void GatherVisibleEntities(bool editorView, u32 gatherFlags, u32 blockMask);
    // Each visible pickable entity whose world box a ray's segment meets has
    // its pick listener told, once per ray.
    void NotifyPointerHits(const PointerRay* rays, i32 count);
    void AnimateVisibleEntities(u32 drawFlags, u32 passFlags);
    // The main pass: late-pass entities are set aside, the rest handed to
    // the renderer inside a scene pass of their own (a gathering window,
    // then the pass with the draw flags) unless the flags say otherwise.
    void RenderVisibleEntities(u32 drawFlags, u32 passFlags, const MainSideCamera* camera);
    // Draws the set-aside entities whose flags under `mask` equal `value`,
    // in a scene pass of their own.
    void RenderLatePass(u32 drawFlags, u32 unused, u32 mask, u32 value);
    // Empties both frame lists, keeping their capacity. (The scene's light
    // list is the render thread's; each gathering window starts it empty.)
    void ClearFrameLists();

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
    // The main pass's entities that drew nothing (kept for its capacity).
    Dynarray<Entity*> m_notRenderedEntities;
    u32 m_liveCount = 0;
    u32 m_creationCount = 0;
    BoundingBox4 m_sceneBounds = BoundingBox4::INVALID;
    BoundingBox4 m_replicationBounds = BoundingBox4::INVALID;
    EntityGrid* m_grid = nullptr;
    Dynarray<EntitySet*> m_sets;
    EntityLayerSystem* m_layerSystem = nullptr;
    WalkMap* m_walkMap = nullptr;
    LOSCandidateArray m_losCandidates;
    bool m_gridUpdatesSuspended = false;

    bool m_initialised = false;
    Vector m_worldMin{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_worldMax{0.0f, 0.0f, 0.0f, 0.0f};
    float m_cellSize = 0.0f;
};

// The program's entity manager.
EntityManager& GetEntityManager();
