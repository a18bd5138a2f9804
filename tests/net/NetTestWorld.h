#pragma once
#include "scene/entities/Entity.h"
#include "scene/replication/MPPropertySet.h"
#include "scene/replication/ReplicationWorld.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class MultiplayerEngine;

namespace nettest
{
class NetWorld;

// A replicated entity of the test world: it carries its replication data and
// property set, and records what replication does to it.
class NetEntity : public Entity
{
public:
    NetEntity(NetWorld& world, std::string name);
    ~NetEntity() override;

    const char* GetLuaClassName() const override { return Name.c_str(); }
    void SetMultiplayerId(u16 id) override;
    bool UpdateReplicatedProperties(i64 timeUs) override;
    void RunReplicatedCallbacks(i64 nowUs, i64 holdUs) override;
    // The world owns its entities: destruction goes through it.
    void DestroyFromScript() override;
    void DeleteMe() override { DestroyFromScript(); }

    // The entity's multiplayer-property setters: a change marks the property
    // and queues the entity.
    void MarkChanged(i32 index);

    NetWorld& World;
    std::string Name;
    EntityReplicationData Replication;
    std::unique_ptr<MPPropertySet> Properties;
    Vector Position;
    Vector Angles;
    i32 LocationUpdates = 0;
    bool Introduced = false;
};

// The entity manager as replication sees it, for one machine.
class NetWorld : public ReplicationWorld
{
public:
    explicit NetWorld(MPPropertyEnvironment& environment);
    ~NetWorld() override;

    // An authority (or, with `isStatic`, a static entity) made from the
    // template `guid` and reported to `engine` when not null.
    NetEntity* Spawn(const char* name, const SimpleGUID& guid, u8 role, bool isStatic = false);
    void AddTemplate(const SimpleGUID& guid, const char* name) { m_templates[guid.m_bytes[0]] = name; }
    void SetCreationFails(bool fails) { m_creationFails = fails; }

    EntityReplicationData* GetReplicationData(Entity* entity) override;
    Entity* GetEntityByMID(u16 id) override;
    u16 AllocateDynamicMultiplayerId() override;
    u16 AllocateStaticMultiplayerId() override;
    void FreeDynamicMultiplayerId(u16 id) override;
    void ResetMultiplayerIds() override;
    void GetMultiplayerIdCounts(u32& dynamicCount, u32& staticCount) override;
    Entity* GetRootEntity() override { return m_root.get(); }
    ReplicationBounds GetReplicationBounds() override { return Bounds; }
    Entity* CreateProxyFromTemplate(const SimpleGUID& guid, bool& templateFound) override;
    void InitMPProperties(Entity* entity) override;
    void IntroduceEntityInGame(Entity* entity) override;
    void ApplyReplicatedLocation(Entity* entity, const Vector& position, const Vector& angles) override;

    void Register(NetEntity* entity, u16 id);
    void Unregister(NetEntity* entity, u16 id);
    // Destroys an entity as the entity manager does: reports it first.
    void Destroy(NetEntity* entity);

    MPPropertyEnvironment& Environment;
    MultiplayerEngine* Engine = nullptr;
    ReplicationBounds Bounds{{-100.0f, -25.0f, -100.0f, 1.0f}, {100.0f, 200.0f, 100.0f, 1.0f}};
    std::vector<std::unique_ptr<NetEntity>> Owned;
    // Script "InitMPProperties": an int property 0..255 after the defaults.
    bool AddScriptInt = true;

private:
    std::unique_ptr<Entity> m_root;
    std::map<u16, NetEntity*> m_byId;
    std::map<u8, std::string> m_templates;
    bool m_usedDynamic[3072] = {};
    u32 m_dynamicCount = 0;
    u32 m_staticCount = 0;
    bool m_creationFails = false;
};

// A GUID whose first byte names the template.
SimpleGUID TemplateGuid(u8 id);
} // namespace nettest
