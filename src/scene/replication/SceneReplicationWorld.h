#pragma once
#include "scene/replication/ReplicationWorld.h"

// Replication's world as the running program has it: the entity manager,
// called directly. The program hands it to the multiplayer engine it creates
// (MultiplayerEngine::SetWorld); tests give the engine worlds of their own.
class SceneReplicationWorld : public ReplicationWorld
{
public:
    EntityReplicationData* GetReplicationData(Entity* entity) override;
    Entity* GetEntityByMID(u16 id) override;
    u16 AllocateDynamicMultiplayerId() override;
    u16 AllocateStaticMultiplayerId() override;
    void FreeDynamicMultiplayerId(u16 id) override;
    void ResetMultiplayerIds() override;
    void GetMultiplayerIdCounts(u32& dynamicCount, u32& staticCount) override;
    Entity* GetRootEntity() override;
    ReplicationBounds GetReplicationBounds() override;
    Entity* CreateProxyFromTemplate(const SimpleGUID& guid, bool& templateFound) override;
    // EntityManager::InitMPEntity.
    void InitMPProperties(Entity* entity) override;
    // EntityManager::_InitEntityInGame.
    void IntroduceEntityInGame(Entity* entity) override;
    void ApplyReplicatedLocation(Entity* entity, const Vector& position, const Vector& angles) override;
};

SceneReplicationWorld& GetSceneReplicationWorld();
