#include "NetTestWorld.h"

#include "net/MultiplayerEngine.h"
#include "net/NetConstants.h"
#include "net/Player.h"

#include <algorithm>

namespace nettest
{
namespace
{
class RootEntity : public Entity
{
public:
    const char* GetLuaClassName() const override { return "Root"; }
};
} // namespace

SimpleGUID TemplateGuid(u8 id)
{
    SimpleGUID guid;
    guid.m_bytes[0] = id;
    guid.m_bytes[15] = 0x7E;
    return guid;
}

NetEntity::NetEntity(NetWorld& world, std::string name) : World(world), Name(std::move(name)) {}

NetEntity::~NetEntity()
{
    if (GetMultiplayerId() != NULL_ENTITY_MULTIPLAYER_ID)
        World.Unregister(this, GetMultiplayerId());
}

void NetEntity::SetMultiplayerId(u16 id)
{
    const u16 old = GetMultiplayerId();
    if (old != NULL_ENTITY_MULTIPLAYER_ID)
        World.Unregister(this, old);
    _StoreMultiplayerId(id);
    if (id != NULL_ENTITY_MULTIPLAYER_ID)
        World.Register(this, id);
}

bool NetEntity::UpdateReplicatedProperties(i64 timeUs)
{
    if (!Properties)
        return false;
    const bool ownerLocal = World.Engine && Replication.Owner.Get() == World.Engine->GetLocalPlayer();
    return Properties->UpdateEntity(this, nullptr, timeUs, ownerLocal);
}

void NetEntity::RunReplicatedCallbacks(i64 nowUs, i64 holdUs)
{
    u64& changed = GetReplicationData().NetworkChangedMask;
    if (Properties)
        Properties->CommitChanged(changed, nowUs, holdUs);
    changed = 0;
}

void NetEntity::DestroyFromScript()
{
    World.Destroy(this);
}

void NetEntity::MarkChanged(i32 index)
{
    const u64 bit = u64{1} << index;
    GetReplicationData().NetworkChangedMask |= bit;
    Replication.DirtyMask |= bit;
    if (World.Engine)
        World.Engine->QueueForReplication(this);
}

NetWorld::NetWorld(MPPropertyEnvironment& environment)
    : Environment(environment), m_root(std::make_unique<RootEntity>())
{
}

NetWorld::~NetWorld()
{
    while (!Owned.empty())
    {
        std::unique_ptr<NetEntity> entity = std::move(Owned.back());
        Owned.pop_back();
    }
}

NetEntity* NetWorld::Spawn(const char* name, const SimpleGUID& guid, u8 role, bool isStatic)
{
    Owned.push_back(std::make_unique<NetEntity>(*this, name));
    NetEntity* entity = Owned.back().get();
    entity->Replication.Role = role;
    entity->Replication.Static = isStatic;
    entity->Replication.TemplateGUID = guid;
    entity->SetParent(m_root.get());
    InitMPProperties(entity);
    if (Engine)
        Engine->OnEntityCreated(entity);
    return entity;
}

void NetWorld::Destroy(NetEntity* entity)
{
    // Children released with their parent were already sent as destroyed
    // with it.
    if (Engine && !entity->Replication.DestroyedForReplication)
        Engine->OnEntityDestroyed(entity);
    for (auto it = Owned.begin(); it != Owned.end(); ++it)
    {
        if (it->get() == entity)
        {
            std::unique_ptr<NetEntity> dying = std::move(*it);
            Owned.erase(it);
            return;
        }
    }
}

EntityReplicationData* NetWorld::GetReplicationData(Entity* entity)
{
    if (!entity || entity == m_root.get())
        return nullptr;
    for (const std::unique_ptr<NetEntity>& owned : Owned)
    {
        if (owned.get() == entity)
            return &owned->Replication;
    }
    return nullptr;
}

Entity* NetWorld::GetEntityByMID(u16 id)
{
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

u16 NetWorld::AllocateDynamicMultiplayerId()
{
    for (u16 id = 0; id < kDynamicMultiplayerIdCount; ++id)
    {
        if (!m_usedDynamic[id])
        {
            m_usedDynamic[id] = true;
            ++m_dynamicCount;
            return id;
        }
    }
    return NULL_ENTITY_MULTIPLAYER_ID;
}

u16 NetWorld::AllocateStaticMultiplayerId()
{
    if (m_staticCount >= 1023)
        return NULL_ENTITY_MULTIPLAYER_ID;
    return static_cast<u16>(kFirstStaticMultiplayerId + m_staticCount++);
}

void NetWorld::FreeDynamicMultiplayerId(u16 id)
{
    if (id < kDynamicMultiplayerIdCount && m_usedDynamic[id])
    {
        m_usedDynamic[id] = false;
        --m_dynamicCount;
    }
}

void NetWorld::ResetMultiplayerIds()
{
    const std::map<u16, NetEntity*> registered = m_byId;
    for (const auto& [id, entity] : registered)
        entity->SetMultiplayerId(NULL_ENTITY_MULTIPLAYER_ID);
    m_byId.clear();
    std::fill(std::begin(m_usedDynamic), std::end(m_usedDynamic), false);
    m_dynamicCount = 0;
    m_staticCount = 0;
}

void NetWorld::GetMultiplayerIdCounts(u32& dynamicCount, u32& staticCount)
{
    dynamicCount = m_dynamicCount;
    staticCount = m_staticCount;
}

Entity* NetWorld::CreateProxyFromTemplate(const SimpleGUID& guid, bool& templateFound)
{
    const auto it = m_templates.find(guid.m_bytes[0]);
    templateFound = it != m_templates.end() && guid.m_bytes[15] == 0x7E;
    if (!templateFound || m_creationFails)
        return nullptr;
    Owned.push_back(std::make_unique<NetEntity>(*this, it->second));
    NetEntity* entity = Owned.back().get();
    entity->Replication.Role = kMultiplayerRoleProxy;
    entity->Replication.TemplateGUID = guid;
    if (Engine)
        Engine->OnEntityCreated(entity);
    return entity;
}

void NetWorld::InitMPProperties(Entity* entity)
{
    NetEntity* net = nullptr;
    for (const std::unique_ptr<NetEntity>& owned : Owned)
    {
        if (owned.get() == entity)
            net = owned.get();
    }
    if (!net)
        return;
    net->Properties = std::make_unique<MPPropertySet>(Environment);
    net->Replication.Properties = net->Properties.get();
    net->Properties->AddVec(Vector(), kMPPropTypeVecPosXZ, MPPROPFLAG_NULL);
    net->Properties->AddFloat(0.0f, MPPROPTYPE_FLOAT_POSY, MPPROPFLAG_NULL, 0.0f, 1.0f, 0.01f);
    net->Properties->AddVec(Vector(), MPPROPTYPE_VEC_ANGLEY, MPPROPFLAG_NULL);
    if (AddScriptInt)
        net->Properties->AddInt(0, MPPROPTYPE_INT, MPPROPFLAG_CALLBACK, 0, 255);
}

void NetWorld::IntroduceEntityInGame(Entity* entity)
{
    if (NetEntity* net = static_cast<NetEntity*>(GetReplicationData(entity) ? entity : nullptr))
        net->Introduced = true;
}

void NetWorld::ApplyReplicatedLocation(Entity* entity, const Vector& position, const Vector& angles)
{
    if (NetEntity* net = static_cast<NetEntity*>(GetReplicationData(entity) ? entity : nullptr))
    {
        net->Position = position;
        net->Angles = angles;
        ++net->LocationUpdates;
    }
}

void NetWorld::Register(NetEntity* entity, u16 id)
{
    m_byId[id] = entity;
}

void NetWorld::Unregister(NetEntity* entity, u16 id)
{
    const auto it = m_byId.find(id);
    if (it != m_byId.end() && it->second == entity)
        m_byId.erase(it);
}
} // namespace nettest
