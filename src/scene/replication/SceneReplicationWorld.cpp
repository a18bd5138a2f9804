/*
 * Connects the replication interface to the running scene by passing each call on to the entity
 * manager or the template manager. The class holds no data of its own; ids, entities and bounds
 * live in those managers, which are fetched anew on each call. One shared instance is handed out
 * by GetSceneReplicationWorld.
 */
#include "scene/replication/SceneReplicationWorld.h"

#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

EntityReplicationData* SceneReplicationWorld::GetReplicationData(Entity* entity)
{
    // Gives the address of the entity's data rather than a copy, so writes through the pointer
    // reach the entity. A null entity gives null.
    return entity ? &entity->GetReplicationData() : nullptr;
}

Entity* SceneReplicationWorld::GetEntityByMID(u16 id)
{
    return GetEntityManager().GetEntityByMID(id);
}

u16 SceneReplicationWorld::AllocateDynamicMultiplayerId()
{
    return GetEntityManager().GetMultiplayerIds().AllocateDynamic();
}

u16 SceneReplicationWorld::AllocateStaticMultiplayerId()
{
    return GetEntityManager().GetMultiplayerIds().AllocateStatic();
}

void SceneReplicationWorld::FreeDynamicMultiplayerId(u16 id)
{
    GetEntityManager().GetMultiplayerIds().FreeDynamic(id);
}

void SceneReplicationWorld::ResetMultiplayerIds()
{
    GetEntityManager().GetMultiplayerIds().Reset();
}

void SceneReplicationWorld::GetMultiplayerIdCounts(u32& dynamicCount, u32& staticCount)
{
    const MultiplayerIdTable& ids = GetEntityManager().GetMultiplayerIds();
    dynamicCount = ids.GetDynamicCount();
    staticCount = ids.GetStaticCount();
}

Entity* SceneReplicationWorld::GetRootEntity()
{
    return GetEntityManager().GetRootEntity();
}

ReplicationBounds SceneReplicationWorld::GetReplicationBounds()
{
    const BoundingBox4& box = GetEntityManager().GetReplicationBounds();
    // Returned by value, so the caller's bounds do not follow later changes to the manager's box.
    return ReplicationBounds{box.min, box.max};
}

Entity* SceneReplicationWorld::CreateProxyFromTemplate(const SimpleGUID& guid, bool& templateFound)
{
    EntityTemplate* entityTemplate = GetTemplateManager().GetTemplateByGUID(guid, true);
    // Set before either return, so the caller can tell an unknown template (false) from a creation
    // that failed (true with a null result).
    templateFound = entityTemplate != nullptr;
    if (!entityTemplate)
        return nullptr;
    return GetEntityManager()._CreateEntity(entityTemplate, nullptr, Matrix::ONE,
                                            ENTITYCREATION_MULTIPLAYER_PROXY, SafePointer<Player>());
}

void SceneReplicationWorld::InitMPProperties(Entity* entity)
{
    GetEntityManager().InitMPEntity(entity);
}

void SceneReplicationWorld::IntroduceEntityInGame(Entity* entity)
{
    GetEntityManager()._InitEntityInGame(entity);
}

void SceneReplicationWorld::ApplyReplicatedLocation(Entity* entity, const Vector& position,
                                                    const Vector& angles)
{
    // A null entity is ignored.
    if (!entity)
        return;
    entity->SetLocalPosition(position);
    entity->SetLocalRotation(angles);
}

SceneReplicationWorld& GetSceneReplicationWorld()
{
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held.
    static SceneReplicationWorld world;
    return world;
}
