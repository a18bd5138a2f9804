/*
 * Runs the life of a scene and of the entities in it. Init installs the manager behind the lookup,
 * service and template hooks and then calls NewScene, which tears the old scene down and lays out
 * an empty one. The public creation calls find a template and meet in _CreateEntity, where the
 * limits are checked; the in-game variants then run script initialisation, after which the entity
 * may be gone. Entities report back through OnEntityConstructed and OnEntityDestroyed, which keep
 * the live count and the reusable ids in step.
 */
#include "scene/EntityManager.h"

#include "platform/Clock.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/VornexRenderer.h"

#include "core/log/GameConsole.h"
#include "core/random/Rand.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/NameCompare.h"
#include "reflection/SerializationMode.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateEntityHooks.h"
#include "resources/templates/TemplateManager.h"
#include "scene/MeshEntity.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "scene/hooks/InitBatch.h"
#include "scene/hooks/MultiplayerEntityHooks.h"
#include "scene/hooks/SceneTemplateHooks.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/manager/EntityIdAllocator.h"
#include "scene/replication/MPPropertySet.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/EntityGridMembership.h"
#include "scene/walkmap/WalkMap.h"

#include <cstring>
#include <new>

namespace
{
// The top of the box replicated positions are quantised over.
constexpr float kReplicationCeiling = 200.0f;
// State snapshots leave out the GUID and the random id.
constexpr u32 kStateSnapshotMode = kModeSkipFlagged;

// Built on first use and the same object ever after, so Close can compare addresses to tell
// whether these hooks are still the installed ones.
SceneTemplateHooks& TemplateHooks()
{
    static SceneTemplateHooks hooks;
    return hooks;
}

// Never gives null, so the result can go straight to a %s in a log message.
const char* TemplateNameOf(const EntityTemplate* entityTemplate)
{
    const char* name = entityTemplate ? entityTemplate->GetName() : nullptr;
    return name ? name : "";
}
} // namespace

EntityManager::EntityManager() : m_grid(new EntityGrid) {}

EntityManager::~EntityManager()
{
    delete m_walkMap;
    delete m_layerSystem;
    delete m_grid;
    delete[] m_sceneFileName;
}

bool EntityManager::Init(const Vector& worldMin, const Vector& worldMax, float cellSize)
{
    // The tests are negated so that a NaN fails them too: NaN > 0 is false, and the call is
    // refused. Equal bounds on an axis are refused as well.
    if (!(cellSize > 0.0f) || !(worldMin.x < worldMax.x) || !(worldMin.y < worldMax.y) ||
        !(worldMin.z < worldMax.z))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "EntityManager::Init - bad world bounds or cell size");
        return false;
    }
    m_worldMin = worldMin;
    m_worldMax = worldMax;
    m_sceneBounds = BoundingBox4{worldMin, worldMax};
    m_cellSize = cellSize;
    // Has to be set before NewScene, which returns at once without it. The hooks also go in first,
    // because the root built there already reports its construction to the entity services.
    m_initialised = true;
    SetEntityLookup(this);
    EntityServices::Install(this);
    TemplateEntityHooks::Install(&TemplateHooks());
    NewScene();
    return true;
}

void EntityManager::ReleaseScene()
{
    // The indexes go first: the whole scene is leaving, and each entity
    // taking itself out of the sorted indexes would cost time quadratic in
    // the scene's size.
    m_names.Clear();
    m_guids.Clear();
    if (m_root)
    {
        // The member is cleared before the release, so code that asks for the root during the
        // teardown gets null and not an entity being destroyed.
        Entity* root = m_root;
        m_root = nullptr;
        root->Release();
    }
    // Both lists hold plain pointers into the scene just released, so they must not survive it.
    m_visibleEntities.Clear();
    m_latePassEntities.Clear();
}

void EntityManager::Close()
{
    if (!m_initialised)
        return;
    // The scene goes while the services are still installed, since the destructors of its entities
    // report to OnEntityDestroyed through them.
    CloseScene();
    m_grid->Reset();
    // Each hook is taken out only if it is still this manager's; one installed by someone else in
    // the meantime stays.
    if (TemplateEntityHooks::GetInstalled() == &TemplateHooks())
        TemplateEntityHooks::Install(nullptr);
    if (EntityServices::GetInstalled() == this)
        EntityServices::Install(nullptr);
    if (GetEntityLookup() == this)
        SetEntityLookup(nullptr);
    m_initialised = false;
}

void EntityManager::NewScene()
{
    if (!m_initialised)
        return;
    const i64 start = platform::ReadMonotonicClock();
    // A preset forced on all meshes does not outlive its scene.
    MeshEntity::ReturnAllMeshesToDefaultShaderPreset();
    SetWalkMap(nullptr);
    SetSceneFileName(nullptr);
    ReleaseScene();
    // The root made below does not pass through _CreateEntity, so an empty scene starts with a
    // count of 0 although one entity is live.
    m_creationCount = 0;

    // Only the top is lowered: a scene reaching y = 350 replicates up to 200, one ending at 80
    // keeps 80. The scene bounds themselves stay as they are.
    m_replicationBounds = m_sceneBounds;
    if (m_replicationBounds.max.y > kReplicationCeiling)
        m_replicationBounds.max.y = kReplicationCeiling;
    m_grid->Rebuild(m_sceneBounds, m_cellSize);

    m_root = new (std::nothrow) SceneEntity();
    if (!m_root)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "EntityManager::NewScene - out of memory for the root");
        return;
    }
    m_root->SetName("SCENE ROOT");

    // The layer system outlives a scene change and is only reset, so pointers to it stay good from
    // one NewScene to the next.
    if (!m_layerSystem)
        m_layerSystem = new (std::nothrow) EntityLayerSystem();
    else
        m_layerSystem->Reset();
    DeleteAllSets();
    // The old contexts' releases are handed over first; the renderer's
    // shadow-caster grid is rebuilt after them, in task order. The grid's
    // tasks are handed over at once: a blocking load that may follow waits
    // for render-thread jobs, which run only after the tasks written before
    // them.
    RenderTaskStream::FlushTasks(true);
    GetVornexRenderer().ResetShadowCasterGrid(m_sceneBounds, m_cellSize);
    GetVornexRenderer().SetShadowCasterGridHeight(m_sceneBounds.min.y, m_sceneBounds.max.y);
    RenderTaskStream::FlushTasks(false);
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "NewScene in %f sec",
                              static_cast<double>(platform::ReadMonotonicClock() - start) /
                                  static_cast<double>(platform::kClockFrequency));
}

void EntityManager::SetSceneFileName(const char* name)
{
    // The old text goes first, so null, empty text and a failed allocation all end with no name.
    delete[] m_sceneFileName;
    m_sceneFileName = nullptr;
    if (!name || name[0] == '\0')
        return;
    const size_t length = std::strlen(name);
    m_sceneFileName = new (std::nothrow) char[length + 1];
    // The extra byte carries the terminator along.
    if (m_sceneFileName)
        std::memcpy(m_sceneFileName, name, length + 1);
}

namespace
{
// The template of a creation by path or GUID, or null after logging why.
EntityTemplate* FindTemplateToCreate(const char* templatePath)
{
    // A null path skips the lookup but is logged like an unknown one, with an empty name. The
    // callers pass the null on to _CreateEntity or _CreateEntityInGame, which return null without
    // a second message.
    EntityTemplate* entityTemplate =
        templatePath ? GetTemplateManager().GetTemplate(templatePath, true) : nullptr;
    if (!entityTemplate)
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to find template: %s",
                                       templatePath ? templatePath : "");
    return entityTemplate;
}

EntityTemplate* FindTemplateToCreate(const SimpleGUID& templateGUID)
{
    EntityTemplate* entityTemplate = GetTemplateManager().GetTemplateByGUID(templateGUID, true);
    if (!entityTemplate)
        GameConsole::PrintErrorMessage(kChannelEngine, "Unable to find template by guid: %s",
                                       templateGUID.ToStringUnsafe());
    return entityTemplate;
}
} // namespace

Entity* EntityManager::CreateEntity(const char* templatePath, Entity* parent, const Matrix& location,
                                    u32 flags)
{
    return _CreateEntity(FindTemplateToCreate(templatePath), parent, location, flags, SafePointer<Player>());
}

Entity* EntityManager::CreateEntity(const SimpleGUID& templateGUID, Entity* parent, const Matrix& location,
                                    u32 flags)
{
    return _CreateEntity(FindTemplateToCreate(templateGUID), parent, location, flags, SafePointer<Player>());
}

Entity* EntityManager::CreateEntityInGame(const char* templatePath, Entity* parent, const Matrix& location,
                                          u32 flags, const SafePointer<Player>& owner)
{
    return _CreateEntityInGame(FindTemplateToCreate(templatePath), parent, location, flags, owner);
}

Entity* EntityManager::CreateEntityInGame(const SimpleGUID& templateGUID, Entity* parent,
                                          const Matrix& location, u32 flags, const SafePointer<Player>& owner)
{
    return _CreateEntityInGame(FindTemplateToCreate(templateGUID), parent, location, flags, owner);
}

// All refusals come before the template makes anything, so a refused creation leaves the counts,
// the grid and the indexes untouched. After that the order matters: template data, owner, location
// and parent are in place before the multiplayer engine and OnCreated see the entity.
Entity* EntityManager::_CreateEntity(EntityTemplate* entityTemplate, Entity* parent, const Matrix& location,
                                     u32 flags, const SafePointer<Player>& owner)
{
    if (!entityTemplate)
        return nullptr;
    // The parent refusal is reported before the limits but takes effect after
    // them, so a refused creation at a limit logs both.
    bool parentRefused = false;
    // A null parent passes this test, although the entity will then hang below the scene root.
    if ((flags & ENTITYCREATION_MULTIPLAYER_AUTHORITY) && parent && !parent->IsMultiplayerAuthority())
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "CreateEntity MULTIPLAYER_AUTHORITY - parent is not replicable while "
                                       "child is template:%s parent:%s",
                                       TemplateNameOf(entityTemplate), parent->GetName().c_str());
        parentRefused = true;
    }
    // The static flag is tested first, so a creation with both flags counts against the static
    // limit only and is not held to the dynamic one.
    if (flags & ENTITYCREATION_MULTIPLAYER_STATIC)
    {
        if (m_multiplayerIds.GetStaticCount() >= kMaxStaticMultiplayerIds)
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "CreateEntity MULTIPLAYER_AUTHORITY - too many static multiplayer "
                                           "entities! Current limit: %d",
                                           static_cast<int>(kMaxStaticMultiplayerIds));
            return nullptr;
        }
    }
    else if (flags & ENTITYCREATION_MULTIPLAYER_AUTHORITY)
    {
        if (m_multiplayerIds.GetDynamicCount() >= kMaxDynamicMultiplayerIds)
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "CreateEntity MULTIPLAYER_AUTHORITY - too many dynamic "
                                           "multiplayer entities! Current limit: %d",
                                           static_cast<int>(kMaxDynamicMultiplayerIds));
            return nullptr;
        }
    }
    if (parentRefused)
        return nullptr;
    // With 32767 entities alive one more is let through and makes 32768; the next is refused. The
    // count itself is raised by OnEntityConstructed, not here.
    if (m_liveCount >= kMaxLiveEntities)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Too many entities! Current limit: %d",
                                       static_cast<int>(kMaxLiveEntities));
        return nullptr;
    }

    Entity* entity = entityTemplate->CreateEntity();
    if (!entity)
        return nullptr;
    // Counts only creations that produced an entity; unlike the live count it does not drop when
    // one is destroyed.
    ++m_creationCount;
    entity->InitFromTemplate(entityTemplate, flags);
    entity->SetPlayerOwner(owner);
    entity->SetLocalLocationMatrix(location);
    entity->_SetParent(parent ? parent : m_root, false, true);

    if (MultiplayerEntityHooks* multiplayer = MultiplayerEntityHooks::GetInstalled())
        multiplayer->OnEntityCreated(entity);
    if (entity->IsMultiplayerAuthority())
    {
        // Updates are switched off even when no game is installed; the event that completes the
        // initialisation is queued only when there is one.
        entity->RaiseFlag(ENTITYFLAG_DISABLE_UPDATE, true);
        if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
            game->QueueEntityEvent(entity, kEntityEventCompleteMultiplayerInit);
    }
    entity->OnCreated();
    return entity;
}

Entity* EntityManager::_CreateEntityInGame(EntityTemplate* entityTemplate, Entity* parent,
                                           const Matrix& location, u32 flags,
                                           const SafePointer<Player>& owner)
{
    if (!entityTemplate)
        return nullptr;
    Entity* entity = _CreateEntity(entityTemplate, parent, location, flags, owner);
    if (!entity)
        return nullptr;
    // Scripts run from here on and may destroy the entity: the answer is
    // null then.
    SafePointer<Entity> alive(entity);
    // The property set is made before _InitEntityInGame, so it exists by the time the in-game
    // initialisation scripts run.
    if (entity->IsMultiplayerEntity())
        InitMPEntity(entity);
    // InitMPProperties is a script call too, so the entity is checked again before the next stage.
    if (alive.Get())
        _InitEntityInGame(alive.Get());
    return alive.Get();
}

void EntityManager::_InitEntityInGame(Entity* entity)
{
    if (!entity)
        return;
    // True only for the call that opened the batch. An entity created by another one's
    // initialisation finds it open, joins it and leaves RunPending to the outer call.
    const bool openedBatch = InitBatch::Begin();
    SafePointer<Entity> alive(entity);
    entity->_GenerateUniqueName();
    entity->InitInGame();
    // InitInGame may have destroyed the entity, and the game must not be handed a dead pointer.
    if (alive.Get())
    {
        if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
            game->OnEntityCreatedInGame(entity);
    }
    // Runs even if this entity is gone: the batch was opened here, no other call will run it, and
    // it may hold further entities.
    if (openedBatch)
        InitBatch::RunPending();
}

void EntityManager::DestroyEntity(Entity* entity)
{
    if (!entity)
        return;
    // A script may destroy the entity from its own replicated-property
    // callback, while the property set is still walking its properties: the
    // destruction then waits for the game, as an authority's always does.
    const MPPropertySet* properties = entity->GetMPPropertySet();
    const bool inPropertyCallback = properties && properties->IsInCallback();
    const bool authority = entity->IsMultiplayerAuthority();
    // The multiplayer engine hears of the destruction now, while the entity itself lives on until
    // the game handles the queued event.
    if (authority)
    {
        if (MultiplayerEntityHooks* multiplayer = MultiplayerEntityHooks::GetInstalled())
            multiplayer->OnEntityDestroyed(entity);
    }
    EntityGameHooks* game = EntityGameHooks::GetInstalled();
    if (game && (authority || inPropertyCallback))
    {
        game->QueueEntityEvent(entity, kEntityEventDeferredDestroy);
        return;
    }
    // Without a game nothing would ever process the event: release at once.
    if (entity == m_root)
        m_root = nullptr;
    entity->Release();
}

Entity* EntityManager::CloneEntity(Entity* entity, bool recursive)
{
    if (!entity)
        return nullptr;
    // Only the outermost call opens the scope. The recursive calls for the children add their GUID
    // replacements to it, so references between copies are resolved once all the copies exist.
    const bool openedScope = BeginEntityPointerDeserialization();
    // With flags 0 the clone skips both multiplayer limits, but the live limit still applies. A
    // source without a template gives a null clone, and its children are then not cloned either.
    Entity* clone =
        _CreateEntity(entity->GetTemplate(), entity->GetParent(), Matrix::ONE, 0, SafePointer<Player>());
    if (clone)
    {
        clone->OnCreatedInEditor();
        // Recorded before the clone reads the snapshot, so a reference to the source inside the
        // copied data can be redirected to the clone.
        AddGUIDReplacement(entity->GetGUID(), clone->GetGUID(), true);

        // One scratch image shared by every clone: it only grows.
        static Dynarray<u8> scratch;
        const SimpleGUID cloneGUID = clone->GetGUID();
        // The image is written and read back before the recursion below starts, so a child's clone
        // may overwrite the shared buffer. An empty image is passed as null, as there is no first
        // element to point at.
        if (entity->SolidSerializeToImage(scratch, kStateSnapshotMode))
            clone->SolidDeserializeFromImage(scratch.Size() > 0 ? &scratch[0] : nullptr,
                                             static_cast<u32>(scratch.Size()), kStateSnapshotMode);
        // The snapshot leaves the GUID out, but keep the clone's own for sure.
        if (!(clone->GetGUID() == cloneGUID))
            clone->SetGUID(cloneGUID);
        clone->CopyRenderingStateFrom(entity);

        if (recursive)
        {
            // Children added while cloning (none of the source's) are left out.
            const i32 childCount = entity->GetChildCount();
            // A child's clone is created under the child's parent, which is this source, so the
            // source's own child list can grow during the loop. Walking a copied list keeps those
            // clones from being cloned in turn.
            Dynarray<Entity*> children;
            for (i32 i = 0; i < childCount; ++i)
                children.Add(entity->GetChild(i));
            for (Entity* child : children)
                CloneEntity(child, true);
        }
    }
    // With a parent and two children, the two inner calls get false and skip this; the parent's
    // call resolves the references of all three copies.
    if (openedScope)
        ResolveDeserializedEntityPointers();
    return clone;
}

void EntityManager::NetDestroyWalk(Entity* entity)
{
    if (!entity)
        return;
    SafePointer<Entity> alive(entity);
    // The count is read again on each pass, because the scripts called below may change the child
    // list.
    for (i32 i = 0; i < entity->GetChildCount(); ++i)
    {
        NetDestroyWalk(entity->GetChild(i));
        // A child's script may have destroyed this entity, and then neither its children nor its
        // role may be touched.
        if (!alive.Get())
            return;
    }
    if (entity->IsMultiplayerEntity())
    {
        EntityScriptHooks::CallOnNetDestroy(entity);
        // The role is dropped after the script call, so OnNetDestroy still sees the role the
        // entity had.
        if (alive.Get())
            entity->GetReplicationData().Role = kMultiplayerRoleNone;
    }
}

void EntityManager::InitMPEntity(Entity* entity)
{
    if (!entity)
        return;
    if (MultiplayerEntityHooks* multiplayer = MultiplayerEntityHooks::GetInstalled())
    {
        if (MPPropertyEnvironment* environment = multiplayer->GetMPPropertyEnvironment())
            entity->CreateMPPropertySet(*environment);
    }
    // The script method is called even when no multiplayer engine is installed and no property set
    // was made.
    EntityScriptHooks::CallMethod(entity, "InitMPProperties");
}

void EntityManager::_MarkForReplication(Entity* entity)
{
    // Null and entities without authority are ignored, so callers need not check first.
    if (!entity || !entity->IsMultiplayerAuthority())
        return;
    if (MultiplayerEntityHooks* multiplayer = MultiplayerEntityHooks::GetInstalled())
        multiplayer->QueueForReplication(entity);
}

void EntityManager::OnEntityTornOff(Entity& entity)
{
    if (MultiplayerEntityHooks* multiplayer = MultiplayerEntityHooks::GetInstalled())
        multiplayer->OnEntityTornOff(&entity);
}

ReflectedEntity* EntityManager::FindEntityByGUID(const SimpleGUID& guid) const
{
    return m_guids.Find(guid);
}

Entity* EntityManager::GetActiveSceneParamsEntity()
{
    const SceneEntity* root = SceneEntity::From(m_root);
    return root != nullptr ? root->FindActiveSceneParamBox(*this) : nullptr;
}

u32 EntityManager::OnEntityConstructed(Entity& entity)
{
    (void)entity;
    // Entities made outside _CreateEntity, such as the scene root, count here too, so they use up
    // part of the live limit without being checked against it.
    ++m_liveCount;
    return GetEntityIdAllocator().Allocate();
}

void EntityManager::OnEntityDestroyed(Entity& entity, u32 reusableId)
{
    // Covers a root destroyed by any path, so GetRootEntity does not hand out a dead pointer.
    if (m_root == &entity)
        m_root = nullptr;
    m_multiplayerIds.Forget(&entity, entity.GetMultiplayerId());
    // Without a reusable id only the root and the multiplayer id are dealt with. The count and the
    // allocator change together or not at all, mirroring OnEntityConstructed.
    if (reusableId == kNoReusableId)
        return;
    --m_liveCount;
    GetEntityIdAllocator().Return(reusableId);
}

void EntityManager::UpdateGridMembership(Entity& entity, const BoundingBox4& worldBox)
{
    // RemoveFromGrid has no such test, so an entity destroyed while updates are suspended still
    // leaves its cells.
    if (m_gridUpdatesSuspended)
        return;
    ::UpdateGridMembership(*m_grid, entity, worldBox);
}

// The leading :: in the body picks the free function; without it the name would find this method
// instead.
void EntityManager::RemoveFromGrid(Entity& entity)
{
    ::RemoveFromGrid(*m_grid, entity);
}

EntitySet* EntityManager::FindSet(const char* name) const
{
    if (!name)
        return nullptr;
    // Names need not be unique: the first match in list order wins, and PurgeEmptySets can change
    // that order.
    for (EntitySet* set : m_sets)
    {
        // Sets without a name never match.
        if (set->GetName() && CompareNamesNoCase(set->GetName(), name) == 0)
            return set;
    }
    return nullptr;
}

EntitySet* EntityManager::CreateSet()
{
    EntitySet* set = new (std::nothrow) EntitySet();
    if (!set)
        return nullptr;
    set->InitNew();
    // A set that did not get into the list would have no owner, so it is deleted here.
    if (m_sets.Add(set) < 0)
    {
        delete set;
        return nullptr;
    }
    return set;
}

void EntityManager::PurgeEmptySets()
{
    // Dead members are dropped from every set first, so a set holding nothing but dead entities
    // counts as empty below.
    for (EntitySet* set : m_sets)
        set->PurgeDeadEntities();
    // The last set fills the gap and the index stays put, so the moved set is tested too. With A,
    // B, C and B empty, C moves to index 1 and is looked at next. The order of the sets is not
    // kept.
    for (i32 i = 0; i < m_sets.Size();)
    {
        if (m_sets[i]->GetEntityCount() == 0)
        {
            delete m_sets[i];
            m_sets[i] = m_sets.Last();
            m_sets.RemoveAt(m_sets.Size() - 1);
        }
        else
        {
            ++i;
        }
    }
}

void EntityManager::DeleteAllSets()
{
    for (EntitySet* set : m_sets)
        delete set;
    m_sets.Clear();
    // Gives the array's storage back as well, so a new scene does not keep the capacity of the old
    // one.
    m_sets.SetCapacity(0);
}

EntityManager& GetEntityManager()
{
    // Built on the first call, but it has no scene or world bounds until Init has succeeded.
    static EntityManager manager;
    return manager;
}
